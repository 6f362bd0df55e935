// Every translated text measured in the box its painter draws it in, at the default text size (at the design size
// and, for the SCREEN, the controls card and the tour, in the default 924-pixel window too), with the font the painter
// asks for (Japanese and Korean in the CJK face, as fontForText picks it). A text may be fitted by the look kit, but
// no smaller than a box's readable floor; a box that grows with its text must stay inside its frame.

#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "input/screens/ControlsScreen.h"
#include "mascot/BuddyBubble.h"
#include "mascot/BuddyTour.h"
#include "mascot/TourSteps.h"
#include "ui/screen/ScreenTips.h"
#include "support/OverlayHost.h"
#include "ui/i18n/SourceWalk.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/i18n/gen/TranslationFiles.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/LookState.h"
#include "ui/look/ThemeTables.h"

#include <cmath>
#include <functional>
#include <regex>
#include <set>

namespace
{
constexpr float minSqueeze = 0.7f;   // the narrowest squeeze of the look kit and of the framework's fitted text

const i18nfiles::DataSet& data()
{
    static const auto set = i18nfiles::loadDataSet (GLIMMERKNOLL_I18N_DATA_DIR);
    return set;
}

/** The default text size (the "textSize" setting's middle step) in a window at the design size or larger. */
struct DefaultTextSize
{
    DefaultTextSize() { LookState::textScale = 1.45f; LookState::textBoost = 1.0f; LookState::boldText = false; }
    ~DefaultTextSize() { LookState::textScale = scale; LookState::textBoost = boost; LookState::boldText = bold; }
    const float scale = LookState::textScale, boost = LookState::textBoost;
    const bool bold = LookState::boldText;
};

/** The larger text of the default 924-pixel window, as the view boosts text for windows below the design size. */
float defaultWindowBoost()
{
    return std::pow (1.0f / (924.0f / (float) QSMainView::designWidth), 0.47f);
}

struct LanguageScope
{
    explicit LanguageScope (int language) : before (currentLanguage.load()) { currentLanguage = language; }
    ~LanguageScope() { currentLanguage = before; }
    const int before;
};

/** How a painter lets a one-line text fit. */
enum class Fit
{
    grows,     // the box is the text's width plus a margin (the SCREEN message): it must stay inside its frame
    shrinks,   // drawFitText: squeezed to 0.7, then a smaller font, here no smaller than the box's floor
    squeezes   // the framework's fitted text in a fixed font: squeezed to 0.7, then cut
};

/** One box that holds translated text, as its painter draws it. */
struct Box
{
    const char* name;
    std::function<juce::Font()> font;
    float width;             // the width the text may take (for a growing box: its frame less the margin)
    float height;            // the box's height (limits the font)
    Fit fit;
    float floor = 1.0f;      // the smallest share of the font's height a shrinking fit may reach and stay readable
};

/** "" when the text fits the box, else how it fails. */
std::string misfit (const Box& box, const juce::String& text)
{
    auto font = fontForText (box.font(), text);
    if (font.getHeight() > box.height && box.fit == Fit::shrinks)
        font.setHeight (box.height);
    const auto nominal = font.getHeight();
    const auto tw = font.getStringWidthFloat (text);
    const auto at = [] (float v) { return juce::String (v, 1).toStdString(); };

    switch (box.fit)
    {
        case Fit::grows:
            return tw <= box.width ? "" : "width " + at (tw) + " > " + at (box.width);
        case Fit::squeezes:
            return minSqueeze * tw <= box.width ? "" : "squeezed width " + at (minSqueeze * tw) + " > " + at (box.width);
        case Fit::shrinks:
        {
            const auto fitted = minSqueeze * tw > box.width ? nominal * box.width / (minSqueeze * tw) : nominal;
            return fitted >= box.floor * nominal - 0.01f ? ""
                                                        : "fitted to " + at (fitted) + " px of " + at (nominal);
        }
    }
    return "";
}

/** "" when a hint line fits its box as drawHintLine draws it: the font no taller than 0.72 of the box, shrunk to the
    box's width or broken onto two lines at its best gap when that reads larger, and no smaller than 0.8 of it. */
std::string hintMisfit (const juce::Font& contextFont, float width, float height, const juce::String& text)
{
    auto font = fontForText (contextFont, text);
    if (font.getHeight() > 0.72f * height)
        font.setHeight (0.72f * height);
    const auto h = font.getHeight();
    const auto total = hintLineWidth (font, text);
    if (total <= width || total <= 0.0f)
        return "";
    const auto single = width * h / total;
    float best = single;
    for (int i = 1; i < text.length() - 1; ++i)
    {
        if (text[i] != ' ' || text[i - 1] == ' ')
            continue;
        int j = i;
        while (j < text.length() && text[j] == ' ')
            ++j;
        const auto widest = juce::jmax (hintLineWidth (font, text.substring (0, i).trim()), hintLineWidth (font, text.substring (j).trim()));
        const auto two = juce::jmin (widest > 0.0f ? width * h / widest : h, 0.36f * height, h);
        if (two > 1.12f * single)
            best = juce::jmax (best, two);
    }
    return best >= 0.8f * h - 0.01f ? "" : "fitted to " + juce::String (best, 1).toStdString() + " px of " + juce::String (h, 1).toStdString();
}

/** Measures the English texts in every other language where a translation differs from the English; returns
    one line per misfit. */
std::vector<std::string> misfits (const Box& box, const std::vector<juce::String>& english,
                                  const std::function<juce::String (const juce::String&)>& shown)
{
    std::vector<std::string> problems;
    for (int language = 1; language < translationLanguageCount; ++language)
    {
        const LanguageScope scope (language);
        for (const auto& e : english)
        {
            const auto text = shown (e);
            if (text == e)
                continue;
            if (const auto why = misfit (box, text); ! why.empty())
                problems.push_back (std::string (languageCodes[language]) + " \"" + text.toStdString() + "\": " + why);
        }
    }
    return problems;
}

/** The English texts with words that no language translates: they have no row and nothing composes them. */
std::vector<std::string> withoutRows (const std::vector<juce::String>& english,
                                      const std::function<juce::String (const juce::String&)>& shown)
{
    std::vector<std::string> missing;
    for (const auto& e : english)
    {
        // Button glyphs and era names ("L1 / R1", "MF3") read the same everywhere; words have four letters or more.
        static const std::regex word ("[A-Za-z]{4}");
        if (hasTranslation (e) || ! std::regex_search (e.toStdString(), word))
            continue;
        bool changed = false;
        for (int language = 1; language < translationLanguageCount && ! changed; ++language)
        {
            const LanguageScope scope (language);
            changed = shown (e) != e;
        }
        if (! changed)
            missing.push_back ("\"" + e.toStdString() + "\"");
    }
    return missing;
}

std::string joined (const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += "\n  " + l;
    return s;
}

/** An upper-case one-line message; hint lines (groups three spaces apart) are drawn in their own bars. */
bool isMessage (const std::string& key)
{
    const auto k = juce::String::fromUTF8 (key.c_str());
    return k.isNotEmpty() && k == k.toUpperCase() && ! k.containsAnyOf ("\n\t") && ! k.contains ("   ");
}
}

//==============================================================================
TEST (TranslationFit, ScreenMessagesStayInsideTheScreen)
{
    const DefaultTextSize size;
    // The message box is the text's width plus 20 px, centred on the SCREEN, and clipped by it.
    const Box screen { "SCREEN message", [] { return bodyFont (12.0f, true); },
                       QSMainView::screenArea().getWidth() - 20.0f, 18.0f, Fit::grows };

    // At the design size and in the default window: the upper-case messages of the message blocks whose English
    // fits the SCREEN there, the ones it can show.
    for (const float boost : { 1.0f, defaultWindowBoost() })
    {
        LookState::textBoost = boost;
        std::vector<juce::String> english;
        for (const auto& block : data().blocks)
            if (block.info.name.rfind ("messages-", 0) == 0)
                for (const auto& key : block.keys)
                    if (isMessage (key))
                        if (const auto e = juce::String::fromUTF8 (key.c_str()); misfit (screen, e).empty())
                            english.push_back (e);
        ASSERT_GT (english.size(), 200u);

        const auto problems = misfits (screen, english, [] (const juce::String& e) { return ::translate (e); });
        EXPECT_TRUE (problems.empty()) << screen.name << " at text boost " << boost << ":" << joined (problems);
    }
}

/** The longest values a caller fills into a SCREEN text: a version, a slot or count, a name of 16 characters
    (one that no row translates, so it stays as long). */
const juce::String longestVersion = "10.10.10", longestNumber = "8", longestName = "USB AUDIO DEVICE";

/** A SCREEN text as the walk found it, with its unknown values filled with the longest they can take, as a
    language shows it. */
juce::String screenTextShown (const std::string& walked)
{
    const auto text = juce::String::fromUTF8 (walked.c_str());
    if (text.contains ("%1"))
        return ::translateArgs (text, longestName, longestName);
    const juce::String unknown (sourcewalk::unknown);
    if (! text.contains (unknown))
        return ::translate (text);
    // A number where a number template holds one, a version after "v", else a name.
    const bool numbered = hasTranslation (sourcewalk::numberTemplate (text.replace (unknown, "0")));
    juce::String filled;
    for (int i = 0; i < text.length(); ++i)
    {
        if (text.substring (i, i + 1) != unknown)
            filled << text.substring (i, i + 1);
        else if (i > 0 && text[i - 1] == 'v')
            filled << longestVersion;
        else
            filled << (numbered ? longestNumber : longestName);
    }
    return ::translate (filled);
}

TEST (TranslationFit, EveryTextTheScreenShowsFitsWithItsLongestValues)
{
    const DefaultTextSize size;
    const Box screen { "SCREEN message", [] { return bodyFont (12.0f, true); },
                       QSMainView::screenArea().getWidth() - 20.0f, 18.0f, Fit::grows };

    // Every text the code hands to the SCREEN's message, whatever block its row stands in, and the texts filled
    // in before they are handed over ("%1 ON").
    const auto sources = sourcewalk::programSources();
    std::vector<sourcewalk::Shown> texts;
    for (const auto& s : sourcewalk::shownTexts (sources, sourcewalk::showers (sources)))
        if ((s.call == "showScreenMessage" || s.call == "playerMessage") && ! sourcewalk::needsNoRow (juce::String::fromUTF8 (s.text.c_str())))
            texts.push_back (s);
    ASSERT_GT (texts.size(), 100u);

    std::vector<std::string> problems;
    for (const float boost : { 1.0f, defaultWindowBoost() })
    {
        LookState::textBoost = boost;
        for (int language = 0; language < translationLanguageCount; ++language)
        {
            const LanguageScope scope (language);
            std::set<juce::String> seen;
            for (const auto& t : texts)
            {
                const auto shown = screenTextShown (t.text);
                if (! seen.insert (shown).second)
                    continue;
                // The English must fit at the design size. In the smaller default window a long name can push
                // even the English out; there a language may take no more room than the English does.
                const auto width = [] (const juce::String& x) { return fontForText (bodyFont (12.0f, true), x).getStringWidthFloat (x); };
                const auto english = [&] { const LanguageScope en (0); return screenTextShown (t.text); }();
                if (boost > 1.0f && ! misfit (screen, english).empty()
                    && (language > 0 ? width (shown) <= width (english) + 0.5f : t.text.find (sourcewalk::unknown) != std::string::npos))
                    continue;
                if (const auto why = misfit (screen, shown); ! why.empty())
                    problems.push_back (std::string (languageCodes[language]) + " \"" + shown.toStdString() + "\" ("
                                        + t.where + ", text boost " + juce::String (boost, 2).toStdString() + "): " + why);
            }
        }
    }

    // The SCREEN's drifting lines (its mood lines and whispers): one line in widely spaced type, at most the
    // SCREEN's width less its margins.
    const Box drift { "SCREEN drifting line", []
                      {
                          auto f = bodyFont (10.5f, false);
                          f.setExtraKerningFactor (f.getExtraKerningFactor() + 0.25f);
                          return f;
                      },
                      QSMainView::screenArea().getWidth() - 20.0f - 8.0f, 14.0f, Fit::grows };
    // The frozen LOAD SCREEN's lines share its title bar with "NOW LOADING...", right of it.
    const auto loadScreenTexts = sourcewalk::literalsOfFunction (sources, "ui/screen/mainview/QSMainViewScreen.cpp", "QSMainView::paintLoadScreen");
    const auto* whispers = data().find ("screen-whispers");
    ASSERT_NE (whispers, nullptr);
    std::vector<juce::String> lines, loadLines;
    for (const auto& key : whispers->keys)
        (std::find (loadScreenTexts.begin(), loadScreenTexts.end(), key) != loadScreenTexts.end() ? loadLines : lines)
            .push_back (juce::String::fromUTF8 (key.c_str()));
    ASSERT_GE (loadLines.size(), 4u);
    for (const float boost : { 1.0f, defaultWindowBoost() })
    {
        LookState::textBoost = boost;
        for (int language = 0; language < translationLanguageCount; ++language)
        {
            const LanguageScope scope (language);
            const auto title = ::translate ("NOW LOADING") + "...";
            const auto room = QSMainView::screenArea().getWidth() - 12.0f - fontForText (bodyFont (13.0f, true), title).getStringWidthFloat (title) - 12.0f;
            const Box bar { "LOAD SCREEN line", [] { return bodyFont (9.5f, false); }, room, 20.0f, Fit::shrinks, 0.8f };
            for (const auto& e : loadLines)
                if (const auto why = misfit (bar, ::translate (e)); ! why.empty())
                    problems.push_back (std::string (languageCodes[language]) + " \"" + ::translate (e).toStdString() + "\" beside \""
                                        + title.toStdString() + "\": " + why + " (text boost " + juce::String (boost, 2).toStdString() + ")");
            for (const auto& e : lines)
                if (const auto why = misfit (drift, ::translate (e)); ! why.empty())
                    problems.push_back (std::string (languageCodes[language]) + " \"" + ::translate (e).toStdString() + "\": " + why
                                        + " (text boost " + juce::String (boost, 2).toStdString() + ")");
        }
    }
    LookState::textBoost = 1.0f;
    EXPECT_TRUE (problems.empty()) << problems.size() << " SCREEN texts overflow:" << joined (problems);
}

TEST (TranslationFit, ControlsCardRowsAndTitles)
{
    const DefaultTextSize size;
    ControlsScreen card (nullptr);
    card.setSize (QSMainView::designWidth, QSMainView::designHeight);
    const auto list = card.listArea();
    const auto rw = list.getWidth() - 10.0f;
    const auto rowHeight = ControlsScreen::rowHeight;

    const Box keys { "controls card key", [] { return bodyFont (11.5f, true); }, 0.4f * rw, rowHeight, Fit::shrinks, 0.8f };
    const Box descriptions { "controls card description", [] { return bodyFont (11.3f, false); },
                             rw - 6.0f - 22.0f - 0.42f * rw, rowHeight, Fit::shrinks, 0.8f };
    const Box titles { "controls card section title", [] { auto f = displayFont (9.5f); f.setExtraKerningFactor (0.06f); return f; },
                       list.getWidth() * 0.6f - 2.0f, ControlsScreen::headerHeight, Fit::grows };

    std::vector<juce::String> keyTexts, descriptionTexts, titleTexts;
    for (const auto& section : card.getSections())
    {
        titleTexts.push_back (section.title);
        for (const auto& row : section.rows)
        {
            keyTexts.push_back (row.key);
            descriptionTexts.push_back (row.description);
        }
    }

    const auto translated = [] (const juce::String& e) { return ::translate (e); };
    for (const auto& [box, texts, shown] : { std::tuple { keys, keyTexts, std::function<juce::String (const juce::String&)> (ControlsScreen::keyLabel) },
                                             std::tuple { descriptions, descriptionTexts, std::function<juce::String (const juce::String&)> (translated) },
                                             std::tuple { titles, titleTexts, std::function<juce::String (const juce::String&)> (translated) } })
    {
        for (const float boost : { 1.0f, defaultWindowBoost() })
        {
            LookState::textBoost = boost;
            const auto problems = misfits (box, texts, shown);
            EXPECT_TRUE (problems.empty()) << box.name << " at text boost " << boost << ":" << joined (problems);
        }
        const auto missing = withoutRows (texts, shown);
        EXPECT_TRUE (missing.empty()) << box.name << " without a translation:" << joined (missing);
    }
}

TEST (TranslationFit, TourPanelLinesAndButtons)
{
    const DefaultTextSize size;
    // The tour as it is drawn: each step's line typed out in the real panel (its width less the figure box of the
    // step), where it must fit the line's window without scrolling, at the design size and in the default window.
    AppSettings settings;
    BuddyTour tour (settings);
    tour.setSize (QSMainView::designWidth, QSMainView::designHeight);
    std::vector<std::string> problems;
    juce::Image image (juce::Image::ARGB, QSMainView::designWidth, QSMainView::designHeight, true, juce::SoftwareImageType());
    for (const float boost : { 1.0f, defaultWindowBoost() })
    {
        LookState::textBoost = boost;
        for (int language = 0; language < translationLanguageCount; ++language)
        {
            const LanguageScope scope (language);
            for (int i = 0; i < (int) tourSteps().size(); ++i)
            {
                tour.stepIndex = i;
                tour.showStep();
                tour.finishText();
                juce::Graphics g (image);
                tour.paint (g);
                if (tour.contentHeight > tour.visibleHeight + 0.5f)
                    problems.push_back (std::string (languageCodes[language]) + " \"" + tour.stepText().toStdString() + "\": "
                                        + juce::String (tour.contentHeight, 0).toStdString() + " px in a "
                                        + juce::String (tour.visibleHeight, 0).toStdString() + " px window at text boost "
                                        + juce::String (boost, 2).toStdString());
            }
        }
    }
    LookState::textBoost = 1.0f;
    EXPECT_TRUE (problems.empty()) << "tour line:" << joined (problems);
    std::vector<juce::String> lines;
    for (const auto& step : tourSteps())
        lines.push_back (step.text);
    const auto missing = withoutRows (lines, [] (const juce::String& e) { return translateTip (e); });
    EXPECT_TRUE (missing.empty()) << "tour line without a translation:" << joined (missing);

    // The buttons and the line under the text, in the panel's boxes and fonts; the line's texts are the ones
    // the tour's bottom line returns.
    const float scale = tour.tourScale();
    const auto buttonFont = [scale] { return bodyFont (12.0f * scale, true); };
    const auto width = [&tour] (int which) { return tour.buttonBounds (which).reduced (4.0f).getWidth(); };
    tour.stepIndex = (int) tourSteps().size() - 1;
    const Box last { "tour LET'S GO! button", buttonFont, width (1), 22.0f, Fit::shrinks, 0.8f };
    tour.stepIndex = 0;
    const Box back { "tour BACK / NEXT button", buttonFont, width (0), 22.0f, Fit::shrinks, 0.8f };
    const Box skip { "tour SKIP TOUR button", buttonFont, width (2), 22.0f, Fit::shrinks, 0.8f };
    const Box prompt { "tour prompt line", [scale] { return bodyFont (11.5f * scale, true); }, 660.0f, 18.0f, Fit::shrinks, 0.8f };
    std::vector<juce::String> bottomLines;
    const auto sources = sourcewalk::programSources();
    for (const auto& t : sourcewalk::literalsOfFunction (sources, "mascot/BuddyTour.cpp", "BuddyTour::bottomLine"))
        bottomLines.push_back (juce::String::fromUTF8 (t.c_str()));
    ASSERT_GE (bottomLines.size(), 8u);
    const auto translated = [] (const juce::String& e) { return ::translate (e); };
    for (const auto& [box, texts] : { std::pair { back, std::vector<juce::String> { "BACK", "NEXT" } },
                                      std::pair { last, std::vector<juce::String> { "LET'S GO!" } },
                                      std::pair { skip, std::vector<juce::String> { "SKIP TOUR" } },
                                      std::pair { prompt, bottomLines } })
        for (const float boost : { 1.0f, defaultWindowBoost() })
        {
            LookState::textBoost = boost;
            auto found = misfits (box, texts, translated);
            for (const auto& e : texts)
                if (const auto why = misfit (box, e); ! why.empty())
                    found.push_back ("en \"" + e.toStdString() + "\": " + why);
            EXPECT_TRUE (found.empty()) << box.name << " at text boost " << boost << ":" << joined (found);
            const auto missing = withoutRows (texts, translated);
            EXPECT_TRUE (missing.empty()) << box.name << " without a translation:" << joined (missing);
        }
    LookState::textBoost = 1.0f;
}

TEST (TranslationFit, StarzysBubblesHoldTheirLines)
{
    const DefaultTextSize size;
    std::vector<juce::String> tips;
    for (const int i : tipIndexList())
        tips.push_back (tipTable[i]);
    if (const auto* more = data().find ("screen-tips-more"))
        for (const auto& key : more->keys)
            tips.push_back (juce::String::fromUTF8 (key.c_str()));
    std::vector<juce::String> everyLine;
    for (int i = 0; i < tipTableSize; ++i)
        everyLine.push_back (tipTable[i]);

    // The hint bubble on the main view grows downwards from the SCREEN's middle and must end inside the SCREEN.
    AppSettings settings;
    BuddyBubble bubble (settings);
    bubble.setSize (470, 104);
    const float most = QSMainView::screenArea().getBottom() - QSMainView::screenArea().getCentreY();
    // STARZY's own bubble in his world: his line laid out at most 442 px wide; it must keep to four lines.
    const auto ownLines = [] (const juce::String& text)
    {
        const auto font = fontForText (bodyFont (18.0f, true), text);
        const float width = juce::jmin (font.getStringWidthFloat (text) + 4.0f, 470.0f - 28.0f);
        return layOutSpeech (text, text, font, juce::Colours::white, width).getNumLines();
    };
    std::vector<std::string> problems;
    for (const float boost : { 1.0f, defaultWindowBoost() })
    {
        LookState::textBoost = boost;
        const auto at = " at text boost " + juce::String (boost, 2).toStdString();
        for (int language = 0; language < translationLanguageCount; ++language)
        {
            const LanguageScope scope (language);
            for (const auto& tip : tips)
            {
                bubble.show (tip, 2);
                bubble.typewriter.finish();
                bubble.retranslate();
                if ((float) bubble.getHeight() > most)
                    problems.push_back (std::string (languageCodes[language]) + " hint bubble \"" + translateTip (tip).toStdString()
                                        + "\": " + std::to_string (bubble.getHeight()) + " px, the SCREEN's half is "
                                        + juce::String (most, 0).toStdString() + at);
            }
            for (const auto& line : everyLine)
                if (const auto n = ownLines (translateTip (line)); n > 4)
                    problems.push_back (std::string (languageCodes[language]) + " STARZY's bubble \"" + translateTip (line).toStdString()
                                        + "\": " + std::to_string (n) + " lines" + at);
        }
    }
    LookState::textBoost = 1.0f;
    EXPECT_TRUE (problems.empty()) << problems.size() << " lines overflow:" << joined (problems);
}

struct TranslationFitView : editortest::HandClockedView {};

TEST_F (TranslationFitView, SystemHeadersAndEveryButton)
{
    const DefaultTextSize size;
    make();
    auto& page = view->systemPage;
    page.setSize ((int) QSMainView::screenArea().getWidth(), (int) QSMainView::screenArea().getHeight());
    view->layoutSettingsPage();

    const Box headers { "SYSTEM page header", [] { return bodyFont (11.5f, true); }, (float) page.getWidth() - 60.0f, 20.0f,
                        Fit::shrinks, 0.8f };
    const std::vector<juce::String> names { "ERA", "COLLECTION", "SOUND", "LOOK", "OPEN", "TEMPO SYNC", "STICK MOTION",
                                            "SCREEN", "QUALITY", "APP" };
    const auto translated = [] (const juce::String& e) { return ::translate (e); };
    auto problems = misfits (headers, names, translated);
    EXPECT_TRUE (problems.empty()) << headers.name << ":" << joined (problems);

    // Every labelled button of the column, in the font and text box of the look's button painter; the buttons
    // that name a setting are measured with every value it can show.
    const auto choices = [this] (const char* id)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter (id));
        return choice != nullptr ? choice->choices : juce::StringArray();
    };
    const auto textsOf = [&] (juce::TextButton& button)
    {
        std::vector<juce::String> texts { button.getButtonText() };
        const auto every = [&texts] (const juce::String& lead, const juce::StringArray& values)
        {
            for (const auto& v : values)
                texts.push_back (lead + v);
        };
        if (&button == &view->soundButtons[QSMainView::oversampleButton])
            every ("OVERSAMPLE: ", choices (qsParamId::os));
        if (&button == &view->soundButtons[QSMainView::aliasButton])
            every ("ALIAS: ", choices (qsParamId::alias));
        if (&button == &view->pageButtons[QSMainView::shellButton])
            for (int finish = 0; finish <= 20; ++finish)
                texts.push_back (juce::String ("SHELL: ") + shellFinishName (finish));
        for (const auto* on : { "EQ: ", "COMP: ", "LIMITER: " })
            if (button.getButtonText().startsWith (on))
                every (on, { "ON", "OFF" });
        return texts;
    };
    problems.clear();
    int measured = 0;
    // The column's buttons, then the buttons shown around the controller (the SCREEN's tabs and switches, the pills).
    std::vector<juce::TextButton*> buttons;
    const std::function<void (juce::Component&, bool)> collect = [&] (juce::Component& c, bool column)
    {
        for (auto* child : c.getChildren())
        {
            if (! child->isVisible() || (! column && child == &page))
                continue;
            if (auto* b = dynamic_cast<juce::TextButton*> (child))
                buttons.push_back (b);
            collect (*child, column);
        }
    };
    collect (page, true);
    view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    collect (*view, false);
    for (auto* button : buttons)
    {
        if (button == nullptr || ! button->isVisible() || button->getWidth() <= 0 || button->getButtonText().isEmpty())
            continue;
        const auto& p = button->getProperties();
        if (p.contains ("swatch") || p.contains ("power") || p.contains ("tipsIcon") || p.contains ("hitOnly")
            || (int) p.getWithDefault ("tile", 0) >= 1)
            continue;
        const auto W = (float) button->getWidth(), H = (float) button->getHeight();
        auto width = juce::jmax (W - 8.0f, 0.0f);
        if ((int) p.getWithDefault ("eraIcon", 0) > 0)
        {
            width -= juce::jmin (width, 30.0f);
            width -= juce::jmin (width, 8.0f);
        }
        const auto fontH = p.contains ("fontH") ? (float) (double) p["fontH"] : -1.0f;
        const Box box { "button",
                        [H, fontH]
                        {
                            auto f = bodyFont (juce::jmin (0.42f * H, 14.0f), true);
                            f.setHeight (fontH > 0.0f ? fontH : juce::jmin (f.getHeight(), 0.72f * H));
                            return f;
                        },
                        width, H, Fit::squeezes };
        ++measured;
        for (const auto& line : withoutRows (textsOf (*button), translated))
            problems.push_back (line + " has no translation");
        for (const auto& line : misfits (box, textsOf (*button), translated))
            problems.push_back (line + " (" + juce::String (W, 0).toStdString() + " px button)");
    }
    EXPECT_GT (measured, 30);
    EXPECT_TRUE (problems.empty()) << "button:" << joined (problems);
}

TEST_F (TranslationFitView, LockerStickerBookPlayerAndHintBars)
{
    const DefaultTextSize size;
    make();
    // Boxes as their painters lay them out at the design size: the skin locker's header, sort and action buttons,
    // the sticker book (720 x 292 on the view), the media player bar, and the hint bars of those panels and of the
    // keyboard, the toggle menu, the button sets and the skin search.
    const auto player = view->player.computeLayout();
    const float titleWidth = player.shuffleButton.getX() - 96.0f;
    const auto body = [] (float size, bool bold = true) { return [size, bold] { return bodyFont (size, bold); }; };
    const auto display = [] (float size) { return [size] { return displayFont (size); }; };
    struct Case
    {
        Box box;
        std::vector<juce::String> texts;
    };
    const std::vector<Case> cases {
        { { "locker header button", display (9.5f), 96.0f - 3.0f, 28.0f, Fit::shrinks, 0.8f }, { "L1/R1 SPIN", "L1/R1 ALL", "SPIN VIEW", "VIEW ALL" } },
        { { "locker header button", display (9.5f), 104.0f - 3.0f, 28.0f, Fit::shrinks, 0.8f },
          { "DROP RATES", "UP  RATES", "ROLLING...", "Y  ROLL NEW", "ROLL NEW", "ROLL IN 29:59" } },
        { { "locker sort button", body (11.0f), 118.0f, 26.0f, Fit::shrinks, 0.8f }, { "SAVED ORDER" } },
        { { "locker sort button", body (11.0f), 90.0f, 26.0f, Fit::shrinks, 0.8f }, { "RARITY", "NEWEST" } },
        { { "locker sort button", body (11.0f), 170.0f, 26.0f, Fit::shrinks, 0.8f }, { "RECENTLY EQUIPPED" } },
        { { "locker action button (4)", display (10.5f), (500.0f - 30.0f) / 4.0f - 3.0f, 34.0f, Fit::shrinks, 0.8f },
          { "A  SAVE", "SAVE", "DOWN  EQUIP", "EQUIP", "Y  ROLL AGAIN", "ROLL AGAIN", "ROLL IN 29:59", "X  BACK", "BACK" } },
        { { "locker action button (3)", display (10.5f), (500.0f - 20.0f) / 3.0f - 3.0f, 34.0f, Fit::shrinks, 0.8f },
          { "A  EQUIP", "EQUIP", "RIGHT  NEXT", "NEXT", "X AGAIN = DELETE", "X  DELETE", "DELETE" } },
        { { "sticker book title", body (14.0f), 200.0f, 24.0f, Fit::shrinks, 0.8f }, { "STICKER BOOK" } },
        { { "sticker book peel button", body (10.5f), 70.0f, 24.0f, Fit::shrinks, 0.8f }, { "X  PEEL" } },
        { { "sticker book page", body (11.0f), 90.0f, 26.0f, Fit::shrinks, 0.8f }, { "PAGE 8 / 8" } },
        { { "sticker book bottom line", body (10.0f), 720.0f - 28.0f, 24.0f, Fit::shrinks, 0.8f }, { "DROP IT ON THE CONTROLLER" } },
        { { "sticker book bottom line", body (11.5f), 720.0f - 28.0f, 24.0f, Fit::shrinks, 0.8f },
          { "DRAG ONTO THE CONTROLLER   CLICK = LOCK PREVIEW   WHEEL = PAGES   X PEEL = PEEL MODE" } },
        { { "player title", body (13.0f), titleWidth, 18.0f, Fit::shrinks, 0.8f }, { "NOTHING PLAYING" } },
        { { "player subtitle", [] { return bodyFontPlain (12.0f, false); }, titleWidth, 16.0f, Fit::shrinks, 0.8f },
          { "pick something from the list" } },
        { { "player caption", body (9.0f), 160.0f, 13.0f, Fit::shrinks, 0.8f },
          { "ADD SONGS", "ADD A FOLDER", "FROM DOWNLOADS", "LIBRARY", "HIDE" } },
        { { "player THRU FX pill", body (9.5f), player.thruFx.getWidth(), player.thruFx.getHeight(), Fit::shrinks, 0.8f },
          { "THRU FX: ON", "THRU FX: OFF" } },
        { { "library legend", body (10.5f), player.library.getWidth() - 24.0f, 18.0f, Fit::shrinks, 0.8f },
          { "click songs to pick them      REMOVE takes them out of the library (your files stay on disk)",
            "click a song to play / pause      right-click a file for options      +  songs      "
            "FOLDER  a whole folder      DOWNLOADS  from your downloads" } },
    };
    ASSERT_GT (player.library.getWidth(), 400.0f);
    const auto toggleMenu = QSMainView::toggleMenuBounds().toFloat();
    view->buttonsPanel.setSize (QSMainView::designWidth, QSMainView::designHeight);
    view->skinSearchPanel.setSize (QSMainView::designWidth, QSMainView::designHeight);
    const auto buttonsCard = view->buttonsPanel.cardBounds (0.0f);
    const auto skinSearch = view->skinSearchPanel.panelBox();
    ASSERT_GT (view->keyboard.getWidth(), 400);
    struct HintCase
    {
        const char* name;
        float size, width, height;
        std::vector<juce::String> lines;
    };
    const std::vector<HintCase> hints {
        { "sticker book hint bar", 11.5f, 720.0f - 28.0f, 24.0f,
          { "D-PAD PICK   A STICK IT ON   Y LOCK PREVIEW   X PEEL MODE   L1 / R1 PAGES   B CLOSE" } },
        { "locker sort hint", 11.0f, 120.0f, 26.0f, { "L1 / R1 = sort" } },
        // The locker in the overlay (1224 wide), its footer 18 px tall.
        { "locker footer hint", 11.0f, (float) QSMainView::designWidth - 96.0f, 18.0f,
          { "D-PAD pick the one it replaces  -  A choose  -  A confirm  -  B cancel",
            "D-PAD pick  -  A look at it  -  X twice = delete  -  L1 / R1 sort  -  Y back",
            "click the skin the new one replaces  -  it's gone once you confirm",
            "click a skin to look at it  -  the bin on a card deletes it  -  scroll for more" } },
        // The locker's drop rates page, 22 px in from each side; its footer 26 px at the page's scale, which is 0.85
        // at the smallest.
        { "drop rates footer", 10.5f, (float) QSMainView::designWidth - 96.0f - 44.0f, 26.0f * 0.85f,
          { "D-PAD scroll  -  Y roll  -  B back", "scroll for more  -  ROLL NEW up top  -  ESC back" } },
        // The preset screen fills the SCREEN (512 wide).
        { "preset screen hint", 11.0f, QSMainView::screenArea().getWidth() - 20.0f, 22.0f,
          { "UP / DOWN PICK   A LOAD   L1 / R1 TYPE   B CLOSE", "CLICK PICK   DOUBLE-CLICK LOAD   ARROWS TYPE   ESC CLOSE" } },
        // The challenges card: 900 wide, its hint right of the 74 px badge.
        { "challenges hint", 10.0f, 900.0f - 48.0f - 74.0f, 16.0f, { "10 HATS FOR STARZY + FREE SKIN ROLLS.  D-PAD SCROLL   B CLOSE" } },
        // The on-screen keyboard: its panel 8 px in from the component, the hint 14 px in from the panel, 18 tall.
        { "keyboard hint", 9.5f, (float) view->keyboard.getWidth() - 36.0f, 18.0f,
          { "D-PAD MOVE   A TYPE   B DELETE   X SPACE   Y DONE", "CLICK THE KEYS OR JUST TYPE   ENTER = DONE   ESC = CLOSE" } },
        // The toggle menu's footer: under its title row, at most 15 tall.
        { "toggle menu footer", 8.5f, toggleMenu.getWidth() - 20.0f,
          std::min (toggleMenu.getHeight() - 12.0f - std::min (toggleMenu.getHeight() - 12.0f, 18.0f), 15.0f),
          { "D-PAD / L-STICK  MOVE      R-STICK UP / DOWN  TUNE      HOLD A  ON / OFF      B  CLOSE" } },
        // The button sets card: the legend under the list column, which takes 0.4 of the card's inner width less a
        // 14 px gap.
        { "button sets legend", 10.5f, 0.4f * (buttonsCard.getWidth() - 40.0f) - 14.0f, 20.0f,
          { "D-PAD PICK   A KEEP IT   X DELETE   B PUT IT BACK   WHEEL / STICK SCROLL" } },
        // The skin search: the hint right of the 220 px title, 22 px in from the panel, 30 tall.
        { "skin search hint", 10.5f, skinSearch.getWidth() - 44.0f - 220.0f, 30.0f,
          { "D-PAD MOVE   A ADD / APPLY   B REMOVE   Y CLEAR ALL   L1 / R1 CHIPS <> RESULTS   ESC CLOSE" } },
    };

    const auto translated = [] (const juce::String& e) { return ::translate (e); };
    std::vector<std::string> problems;
    for (const float boost : { 1.0f, defaultWindowBoost() })
    {
        LookState::textBoost = boost;
        const auto at = " at text boost " + juce::String (boost, 2).toStdString();
        for (const auto& c : cases)
        {
            for (const auto& line : misfits (c.box, c.texts, translated))
                problems.push_back (std::string (c.box.name) + " " + line + at);
            for (const auto& e : c.texts)
                if (const auto why = misfit (c.box, e); ! why.empty())
                    problems.push_back (std::string (c.box.name) + " en \"" + e.toStdString() + "\": " + why + at);
            for (const auto& line : withoutRows (c.texts, translated))
                problems.push_back (std::string (c.box.name) + " " + line + " has no translation");
        }
        for (const auto& h : hints)
            for (int language = 0; language < translationLanguageCount; ++language)
            {
                const LanguageScope scope (language);
                for (const auto& e : h.lines)
                {
                    const auto text = translateHintLine (e);
                    if (const auto why = hintMisfit (bodyFont (h.size, true), h.width, h.height, text); ! why.empty())
                        problems.push_back (std::string (h.name) + " " + languageCodes[language] + " \"" + text.toStdString() + "\": " + why + at);
                }
            }
    }
    LookState::textBoost = 1.0f;
    EXPECT_TRUE (problems.empty()) << problems.size() << " texts overflow:" << joined (problems);
}

TEST (TranslationFit, GuidePagesTitlesColumnsAndButtons)
{
    const DefaultTextSize size;
    // The guide's page frame at the design size: 1224 wide. Its title and subtitle are fitted to one line; the body
    // wraps and scrolls, so there a word must only fit its column (a two-column line's key column takes at most
    // 0.38 of the page, the text the rest less a 22 px gap).
    const float pageWidth = (float) QSMainView::designWidth - 96.0f;
    const auto sources = sourcewalk::programSources();
    const auto argument = [&] (size_t index)
    {
        std::vector<juce::String> texts;
        for (const auto& t : sourcewalk::shownTexts (sources, { { "addGuidePage", index } }))
            if (t.text != sourcewalk::unknown)
                texts.push_back (juce::String::fromUTF8 (t.text.c_str()));
        return texts;
    };
    const auto titles = argument (1), subtitles = argument (2);
    ASSERT_GE (titles.size(), 15u);
    const Box title { "guide page title", [] { auto f = bodyFont (28.0f, true); if (f.getHeight() > 36.0f) f.setHeight (36.0f); return f; },
                      pageWidth - 40.0f, 38.0f, Fit::shrinks, 0.8f };
    const Box subtitle { "guide page subtitle", [] { auto f = bodyFontPlain (14.0f, false); if (f.getHeight() > 21.0f) f.setHeight (21.0f); return f; },
                         pageWidth, 20.0f, Fit::shrinks, 0.8f };
    const Box button { "guide BACK / NEXT button", [] { return bodyFont (11.0f, true); }, 118.0f - 12.0f, 36.0f, Fit::shrinks, 0.8f };

    std::vector<std::string> problems;
    const auto translated = [] (const juce::String& e) { return ::translate (e); };
    for (const float boost : { 1.0f, defaultWindowBoost() })
    {
        LookState::textBoost = boost;
        const auto at = " at text boost " + juce::String (boost, 2).toStdString();
        for (const auto& [box, texts] : { std::pair { title, titles }, std::pair { subtitle, subtitles },
                                          std::pair { button, std::vector<juce::String> { "< BACK", "NEXT >" } } })
        {
            for (const auto& line : misfits (box, texts, translated))
                problems.push_back (std::string (box.name) + " " + line + at);
            for (const auto& e : texts)
                if (const auto why = misfit (box, e); ! why.empty())
                    problems.push_back (std::string (box.name) + " en \"" + e.toStdString() + "\": " + why + at);
        }

        const auto keyColumn = 0.38f * pageWidth;
        const auto* lines = data().find ("guide-pages");
        ASSERT_NE (lines, nullptr);
        for (int language = 0; language < translationLanguageCount; ++language)
        {
            const LanguageScope scope (language);
            for (const auto& key : lines->keys)
            {
                const auto shown = ::translate (juce::String::fromUTF8 (key.c_str()));
                if (shown.isEmpty() || textNeedsCjkTypeface (shown))
                    continue;   // Japanese and Korean break between their characters
                const bool twoColumns = shown.containsChar ('\t');
                const auto check = [&] (const juce::String& part, const juce::Font& font, float width)
                {
                    for (const auto& word : juce::StringArray::fromTokens (part, " ", {}))
                        if (const auto w = fontForText (font, word).getStringWidthFloat (word); w > width)
                            problems.push_back (std::string ("guide line ") + languageCodes[language] + " \"" + word.toStdString()
                                                + "\" in \"" + shown.toStdString() + "\": " + juce::String (w, 0).toStdString()
                                                + " px in a " + juce::String (width, 0).toStdString() + " px column" + at);
                };
                if (twoColumns)
                {
                    check (shown.upToFirstOccurrenceOf ("\t", false, false), bodyFontPlain (14.0f, true), keyColumn);
                    check (shown.fromFirstOccurrenceOf ("\t", false, false), bodyFontPlain (14.0f, false), pageWidth - 16.0f - keyColumn - 22.0f);
                }
                else
                {
                    check (shown, bodyFontPlain (14.0f, false), pageWidth - 16.0f);
                }
            }
        }
    }
    LookState::textBoost = 1.0f;
    EXPECT_TRUE (problems.empty()) << problems.size() << " guide texts overflow:" << joined (problems);
}

TEST_F (TranslationFitView, ToggleMenuStatusLine)
{
    const DefaultTextSize size;
    make();
    // The toggle menu's status, right of its title: what a press did to the picked item, with the item's name
    // and the longest value a knob shows.
    const auto panel = QSMainView::toggleMenuBounds().toFloat();
    const float innerW = panel.getWidth() - 20.0f;
    const Box status { "toggle menu status", [] { return bodyFont (8.5f, true); }, innerW * 0.38f,
                       std::min (panel.getHeight() - 12.0f, 18.0f), Fit::shrinks, 0.8f };
    std::vector<std::string> problems;
    for (const float boost : { 1.0f, defaultWindowBoost() })
    {
        LookState::textBoost = boost;
        for (int language = 0; language < translationLanguageCount; ++language)
        {
            const LanguageScope scope (language);
            std::vector<juce::String> shown { ::translate ("L3 + R3  =  BACK TO THE STICKS") };
            for (int item = 0; item < 10; ++item)
            {
                const auto name = ::translate (view->menuItemName (item));
                shown.push_back (::translateArgs ("%1 SET TO %2", name, "16.0-bit"));
                shown.push_back (::translateArgs (item >= 8 ? "%1 HAS NO ON / OFF" : "%1 OFF", name));
            }
            for (const auto& text : shown)
                if (const auto why = misfit (status, text); ! why.empty())
                    problems.push_back (std::string (languageCodes[language]) + " \"" + text.toStdString() + "\": " + why
                                        + " at text boost " + juce::String (boost, 2).toStdString());
        }
    }
    LookState::textBoost = 1.0f;
    EXPECT_TRUE (problems.empty()) << problems.size() << " statuses overflow:" << joined (problems);
}

TEST (TranslationFit, SettingsRowsKeepTheirLineCounts)
{
    // The overlay fits a row's label to two lines and its help to nine, shrinking to 0.8 and 0.85 of their size;
    // a text that still needs more lines makes its row taller than the list was laid out for.
    const DefaultTextSize size;
    std::vector<std::string> problems;
    for (int language = 1; language < translationLanguageCount; ++language)
    {
        overlaytest::OverlayHost host (true);
        const LanguageScope scope (language);
        auto& o = *host.overlay;
        for (int tab = 0; tab < 5; ++tab)
        {
            host.openSettings (tab);
            const auto tabRows = o.rowsOfTab (tab);
            ASSERT_EQ (o.rowGeometry.size(), tabRows.size());
            for (size_t i = 0; i < tabRows.size(); ++i)
            {
                const auto& row = o.rows[(size_t) tabRows[i]];
                const auto& g = o.rowGeometry[i];
                const auto note = [&] (const char* english, int lines, int most)
                {
                    if (lines > most)
                        problems.push_back (std::string (languageCodes[language]) + " \"" + ::translate (english).toStdString()
                                            + "\": " + std::to_string (lines) + " lines");
                };
                note (row.label, g.labelLines, 2);
                note (row.help, g.helpLines, 9);
                if (language == 1)
                    for (const auto& line : withoutRows ({ row.label, row.help }, [] (const juce::String& e) { return ::translate (e); }))
                        problems.push_back (line + " has no translation");
            }
        }
    }
    EXPECT_TRUE (problems.empty()) << "settings row:" << joined (problems);
}
