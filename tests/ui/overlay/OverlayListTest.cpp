#include <gtest/gtest.h>

#include <cmath>

#include "mascot/StarBuddy.h"
#include "support/OverlayHost.h"
#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/overlay/WrappedText.h"

// Where the settings page puts its rows and texts, and how the list scrolls: row heights measured from the
// translated texts, the scroll model with the preview card's room, the scrollbar, the collision report, and the
// wrapped text routines the rows are measured with.

namespace
{
constexpr int english = 0, japanese = 6;

struct LanguageScope
{
    explicit LanguageScope (int language) { currentLanguage = language; }
    ~LanguageScope()
    {
        currentLanguage = 0;
        LookState::textScale = textScale;
    }
    const float textScale = LookState::textScale;
};

/** The geometry of a row of the current tab by its label. */
const RowGeometry* geometryOf (HelpOverlay& o, const char* label)
{
    const auto tabRows = o.rowsOfTab (o.tab);
    for (size_t i = 0; i < tabRows.size() && i < o.rowGeometry.size(); ++i)
        if (juce::String (o.rows[(size_t) tabRows[i]].label) == label)
            return &o.rowGeometry[i];
    return nullptr;
}

/** A picture of the whole host, painted as its window would. */
juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}
} // namespace

TEST (OverlayList, RowsAreMeasuredFromTheirTranslatedTexts)
{
    // At 1320 x 990 the list is 658 high: a pitch of 131, rows at least 125 high, taller where the help needs it
    // (the default LARGE text).
    struct Case { int language, tab; const char* label; float height; int helpLines; float y; };
    const Case cases[] {
        { english, 0, "LANGUAGE", 125.0f, 2, 0.0f },
        { english, 0, "TEXT SIZE", 125.0f, 1, 161.0f },   // below a heading band of 30 and a gap of 6
        { english, 0, "TOUR", 125.0f, 1, 2216.0f },
        { english, 3, "BUTTON HINTS", 125.0f, 3, 685.0f },
        { english, 3, "DELETE YOUR PROGRESS", 125.0f, 3, 2478.0f },
        { japanese, 3, "BLUETOOTH", 125.0f, 3, 161.0f },
        { japanese, 3, "DELETE YOUR PROGRESS", 147.0f, 4, 2478.0f },   // four lines of help need 147
        { japanese, 1, "WINDOW MODE", 125.0f, 3, 715.0f },
    };
    for (const auto& c : cases)
    {
        overlaytest::OverlayHost host (true);
        LanguageScope language (c.language);
        auto& o = *host.overlay;
        host.openSettings (c.tab);
        SCOPED_TRACE (juce::String (c.label) + " in language " + juce::String (c.language));
        EXPECT_EQ (o.rowPitch, 131.0f);
        const auto* g = geometryOf (o, c.label);
        ASSERT_NE (g, nullptr);
        EXPECT_EQ (g->height, c.height);
        EXPECT_EQ (g->helpLines, c.helpLines);
        EXPECT_EQ (g->y, c.y);
    }
}

TEST (OverlayList, EveryTextFitsItsColumnInEveryTabAndLanguage)
{
    // The label column is 364 px wide at 1320; at HUGE text the labels shrink to 0.8 and take more lines.
    for (const float scale : { 1.2f, 1.45f, 1.7f })
        for (const int lang : { english, japanese })
        {
            overlaytest::OverlayHost host (true);
            LanguageScope language (lang);
            LookState::textScale = scale;
            auto& o = *host.overlay;
            for (int tab = 0; tab < 5; ++tab)
            {
                host.openSettings (tab);
                const auto tabRows = o.rowsOfTab (tab);
                ASSERT_EQ (o.rowGeometry.size(), tabRows.size());
                float y = 0.0f;
                for (size_t i = 0; i < tabRows.size(); ++i)
                {
                    const auto& row = o.rows[(size_t) tabRows[i]];
                    const auto& g = o.rowGeometry[i];
                    const auto& text = o.rowText[i];
                    SCOPED_TRACE (juce::String (row.label) + " at " + juce::String (scale) + " in language " + juce::String (lang));
                    EXPECT_EQ (g.y, y);
                    EXPECT_EQ (g.headingHeight, row.heading != nullptr ? 30.0f : 0.0f);
                    EXPECT_LE (text.label.getWidth(), 364.5f);
                    EXPECT_LE (text.help.getWidth(), 364.5f);
                    EXPECT_EQ (text.label.getNumLines(), g.labelLines);
                    EXPECT_EQ (text.help.getNumLines(), g.helpLines);
                    const float label0 = bodyFont (16.0f, true).getHeight(), help0 = bodyFontPlain (14.5f, false).getHeight();
                    EXPECT_GE (g.labelFontHeight, 0.8f * label0 - 0.02f);
                    EXPECT_LE (g.labelFontHeight, label0);
                    EXPECT_GE (g.helpFontHeight, 0.85f * help0 - 0.02f);
                    if (g.labelLines > 2)
                        EXPECT_NEAR (g.labelFontHeight, 0.8f * label0, 0.02f) << "more lines only at the smallest size";
                    // The label, the help and their margins fit inside the row.
                    EXPECT_GE (g.height, g.labelHeight + 12.0f + 4.0f + g.helpHeight + 12.0f - 0.001f);
                    EXPECT_GE (g.height, o.rowPitch - 6.0f);
                    EXPECT_LE (text.label.getHeight(), g.labelHeight + 0.01f);
                    EXPECT_LE (text.help.getHeight(), g.helpHeight + 0.01f);
                    y += g.height + g.headingHeight + 6.0f;
                }
            }
        }
}

TEST (OverlayList, ScrollModelWithAndWithoutThePreviewCard)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (2);   // SOUND: six rows, 846 px of content in a list of 658

    EXPECT_EQ (o.maxScroll(), 188.0f);
    o.selectedRow = 5;
    EXPECT_EQ (o.maxScroll(), 188.0f + 344.0f) << "room for the card under the last row";
    o.selectedRow = -1;

    // The first row whose top shows: the top may sit up to 0.5 px above the list.
    const auto& second = o.rowGeometry[1];
    EXPECT_EQ (o.firstVisibleRow (0.0f), 0);
    EXPECT_EQ (o.firstVisibleRow (second.y + 4.5f), 1);
    EXPECT_EQ (o.firstVisibleRow (second.y + 5.0f), 2);
    EXPECT_EQ (o.firstVisibleRow (10000.0f), 5) << "none shows: the last";
    EXPECT_TRUE (o.isRowFullyVisible (0, 0.0f));
    EXPECT_FALSE (o.isRowFullyVisible (5, 0.0f));
    EXPECT_TRUE (o.isRowFullyVisible (5, 188.0f));

    // Scrollbar ends: the track starts at y 204 and is 24 px shorter than the list.
    struct Bar { float y, scroll; };
    for (const auto& bar : { Bar { 150.0f, 0.0f }, Bar { 204.0f, 0.0f }, Bar { 204.0f + 634.0f / 2.0f, 94.0f },
                             Bar { 204.0f + 634.0f, 188.0f }, Bar { 5000.0f, 188.0f } })
    {
        o.scrollToBarPosition (bar.y);
        EXPECT_EQ (o.scroll, bar.scroll) << bar.y;
        EXPECT_EQ (o.scrollTarget, bar.scroll) << bar.y;
        EXPECT_EQ (o.listContent.getY(), -juce::roundToInt (bar.scroll));
    }
    EXPECT_EQ (o.cursorRow, 2) << "the cursor row scrolled out of sight moves to the first visible one";

    // Picking the last row scrolls its card into view.
    o.scroll = o.scrollTarget = 0.0f;
    o.selectRowOf (&o.menuClicksToggle);
    EXPECT_EQ (o.scrollTarget, 715.0f + 125.0f + 8.0f + 330.0f + 6.0f - 658.0f);

    // A tab without rows has nothing to scroll, with or without a picked row.
    o.showTab (5);
    EXPECT_EQ (o.maxScroll(), 0.0f);
}

TEST (OverlayList, ControlsByKindAndButtonLines)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    const auto onOverlay = [&o] (juce::Component& c) { return o.getLocalArea (c.getParentComponent(), c.getBounds()); };

    // Buttons: four or fewer on one line across the value column (x 448, 808 wide); five or more on two lines.
    host.openSettings (0);
    const auto size0 = onOverlay (o.textSizeButtons[0]), size2 = onOverlay (o.textSizeButtons[2]);
    EXPECT_EQ (size0.getX(), 448);
    EXPECT_EQ (size2.getRight(), 448 + 808);
    EXPECT_EQ (size0.getY(), size2.getY());
    EXPECT_EQ (onOverlay (o.cursorButtons[2]).getY(), onOverlay (o.cursorButtons[0]).getY());
    EXPECT_GT (onOverlay (o.cursorButtons[3]).getY(), onOverlay (o.cursorButtons[2]).getY()) << "MOUSE POINTER: 3 over 2";
    EXPECT_EQ (onOverlay (o.cursorButtons[3]).getX(), 448);

    // A toggle row is clickable over its whole width, the label included.
    EXPECT_EQ (onOverlay (o.boldTextToggle).getX(), 48);
    EXPECT_EQ (onOverlay (o.boldTextToggle).getWidth(), 1208);

    // Seven buttons lay out as four over three.
    host.openSettings (1);
    for (auto& row : o.rows)
        if (juce::String (row.label) == "BACKGROUND")
            row.controls.pop_back();
    o.layoutSettingsPage();
    const auto first = onOverlay (o.backgroundButtons[0]), fourth = onOverlay (o.backgroundButtons[3]),
               fifth = onOverlay (o.backgroundButtons[4]), seventh = onOverlay (o.backgroundButtons[6]);
    EXPECT_EQ (fourth.getY(), first.getY());
    EXPECT_GT (fifth.getY(), first.getY());
    EXPECT_EQ (fifth.getX(), first.getX());
    EXPECT_EQ (seventh.getX(), onOverlay (o.backgroundButtons[2]).getX());

    // Every button of a tab shares one text height.
    const auto fontH = o.backgroundButtons[0].getProperties()["fontH"];
    EXPECT_FALSE (fontH.isVoid());
    EXPECT_EQ (o.zoomButtons[0].getProperties()["fontH"], fontH);
    EXPECT_TRUE (o.textSizeButtons[0].getProperties()["fontH"].isVoid()) << "another tab's buttons keep none";
}

TEST (OverlayList, ZoomValuesBetweenTheButtonsLightNone)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    struct Case { float zoom; int lit; };
    for (const auto& c : { Case { 0.71f, -1 }, Case { 0.61f, 1 }, Case { 0.98f, 3 }, Case { 0.4f, 0 }, Case { 0.5f, -1 } })
    {
        host.settings.zoom2 = c.zoom;
        o.refreshRows();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (o.zoomButtons[(size_t) i].getToggleState(), i == c.lit) << c.zoom << " button " << i;
    }
}

TEST (OverlayList, TheCollisionReportFindsOnlyTheTogglesOverTheirOwnLabels)
{
    for (const int lang : { english, japanese })
    {
        overlaytest::OverlayHost host (true);
        LanguageScope language (lang);
        auto& o = *host.overlay;
        host.openSettings (3);
        o.scroll = o.scrollTarget = 40.0f;
        const auto report = o.settingsLayoutReport();
        auto lines = juce::StringArray::fromLines (report.trimEnd());
        ASSERT_FALSE (lines.isEmpty());
        EXPECT_EQ (lines[lines.size() - 1], juce::String (lines.size() - 1) + " settings collisions");
        lines.remove (lines.size() - 1);
        EXPECT_FALSE (lines.isEmpty()) << "a toggle covers its whole row";
        for (const auto& line : lines)
        {
            EXPECT_FALSE (line.contains ("SCROLLBAR")) << line;
            const auto label = line.fromFirstOccurrenceOf (": ", false, false).upToFirstOccurrenceOf (" text x ", false, false);
            EXPECT_EQ (line.fromFirstOccurrenceOf (": ", false, false), label + " text x " + label + " ctl0") << line;
            for (const auto& row : o.rows)
                if (label == row.label)
                    EXPECT_EQ (row.kind, SettingsRowKind::toggle) << line;
        }
        EXPECT_EQ (o.tab, 3);
        EXPECT_EQ (o.scroll, 40.0f) << "the report puts the tab and the scroll back";
    }
}

TEST (OverlayList, ScrollingAndRepaintingLayOutNoText)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (3);
    render (host);
    const auto layouts = wrappedTextLayoutCount();
    const auto builds = o.geometryBuilds;

    o.scrollTarget = o.maxScroll();
    for (int frame = 0; frame < 30; ++frame)
    {
        host.advance (16.0);
        render (host);
    }
    EXPECT_EQ (o.scroll, o.maxScroll());
    EXPECT_EQ (wrappedTextLayoutCount(), layouts);
    EXPECT_EQ (o.geometryBuilds, builds);

    // A language change measures again; so does a tab change.
    currentLanguage = japanese;
    render (host);
    EXPECT_EQ (o.geometryBuilds, builds + 1);
    currentLanguage = english;
    o.showTab (4);
    EXPECT_EQ (o.geometryBuilds, builds + 2);

    // A new text factor (the window grew or shrank) measures again on the next tick, and the controls move with
    // their rows.
    o.showTab (3);
    const float boost = LookState::textBoost;
    LookState::textBoost = 1.4f;
    host.advance (16.0);
    const auto toggle = o.getLocalArea (o.knobTrailsToggle.getParentComponent(), o.knobTrailsToggle.getBounds());
    EXPECT_NEAR ((float) toggle.getY(), o.rowArea (15).getY(), 1.0f);
    EXPECT_NEAR ((float) toggle.getHeight(), o.rowArea (15).getHeight(), 1.0f);
    LookState::textBoost = boost;
}

TEST (OverlayList, ACardSmallerThanItsLayoutClampsEveryPart)
{
    for (const auto size : { juce::Point<int> (200, 150), juce::Point<int> (40, 30), juce::Point<int> (0, 0) })
    {
        overlaytest::OverlayHost host (true, false, size.x, size.y);
        auto& o = *host.overlay;
        for (int tab = 0; tab < 6; ++tab)
        {
            host.openSettings (tab);
            EXPECT_GE (o.contentArea().getWidth(), 0.0f);
            EXPECT_GE (o.contentArea().getHeight(), 0.0f);
            EXPECT_LT (o.listArea().getHeight(), 0.0f) << "a list of negative height shows nothing";
            EXPECT_EQ (o.maxScroll(), o.maxScroll()) << "a number";
            for (auto* c : o.allRowControls())
            {
                EXPECT_GE (c->getWidth(), 0);
                EXPECT_GE (c->getHeight(), 0);
            }
            for (const auto& g : o.rowGeometry)
            {
                EXPECT_TRUE (std::isfinite (g.height) && g.height > 0.0f);
                EXPECT_TRUE (std::isfinite (g.y));
            }
            if (size.x > 0)
                render (host);
            o.scrollToBarPosition (1000.0f);
            EXPECT_EQ (o.scroll, o.maxScroll());
        }
        o.runSearch ("a");
        if (size.x > 0)
            render (host);
    }
}

//==============================================================================
// The text routines.

/** The text size the fonts are made at, for one test. */
struct TextSizeScope
{
    TextSizeScope()
    {
        LookState::textScale = 1.2f;
        LookState::textBoost = 1.0f;
    }
    ~TextSizeScope()
    {
        LookState::textScale = scale;
        LookState::textBoost = boost;
    }
    const float scale = LookState::textScale, boost = LookState::textBoost;
};

TEST (WrappedText, LinesBreakAtSpacesBetweenJapaneseCharactersAndInsideOverlongWords)
{
    const TextSizeScope textSize;
    const auto font = bodyFontPlain (14.5f, false);
    // lines -1: more than two.
    struct Case { const char* text; float width; int lines; const char* noLineStartsWith; };
    const Case cases[] {
        { "", 200.0f, 0, nullptr },
        { "short", 200.0f, 1, nullptr },
        { "several short words that need a few lines here", 90.0f, -1, nullptr },
        { "first\nsecond", 400.0f, 2, nullptr },
        // Japanese without spaces: the line may break between any two characters, never before "。" or "、".
        { "\xe3\x83\x9c\xe3\x82\xbf\xe3\x83\xb3\xe3\x81\xa8\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc\xe3\x81\xae"
          "\xe9\x9f\xb3\xe3\x80\x82\xe3\x83\x9c\xe3\x82\xbf\xe3\x83\xb3\xe3\x80\x81\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5"
          "\xe3\x83\xbc\xe3\x80\x81\xe9\x9f\xb3\xe3\x80\x82", 100.0f, -1, "\xe3\x80\x82\xe3\x80\x81" },
        { "Unaufhaltsamkeitsbeauftragter", 60.0f, -1, nullptr },   // one word wider than the width
    };
    for (const auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.text);
        const auto layout = layoutWrappedText (text, font, juce::Colours::white, c.width);
        SCOPED_TRACE (text);
        if (c.lines >= 0)
            EXPECT_EQ (layout.getNumLines(), c.lines);
        else
            EXPECT_GT (layout.getNumLines(), 2);
        EXPECT_LE (layout.getWidth(), c.width + 0.5f);
        for (int i = 0; i < layout.getNumLines(); ++i)
        {
            const auto& line = layout.getLine (i);
            if (i == 0)
                EXPECT_EQ (line.getLineBoundsX().getStart(), 0.0f) << "the block starts at x 0";
            if (c.noLineStartsWith != nullptr && line.stringRange.getStart() > 0)
            {
                const auto first = text.removeCharacters ("\n")[line.stringRange.getStart() - i];
                EXPECT_FALSE (juce::String::fromUTF8 (c.noLineStartsWith).containsChar (first)) << "line " << i;
            }
        }
        if (c.lines == 0)
        {
            EXPECT_EQ (layout.getWidth(), 0.0f);
            EXPECT_EQ (layout.getHeight(), 0.0f);
        }
    }
}

TEST (WrappedText, FittingShrinksToItsLeastSizeThenTakesMoreLines)
{
    const TextSizeScope textSize;
    // The width as a share of the text's width on one line at its full size; heightFactor -1: somewhere between.
    struct Case { const char* text; float share; int maxLines; float minScale; float heightFactor; int lines; };
    const Case cases[] {
        { "FITS", 1.5f, 2, 0.8f, 1.0f, 1 },                                           // one line, font kept
        { "A LABEL THAT IS A LITTLE TOO LONG", 0.9f, 1, 0.8f, -1.0f, 1 },              // shrinks onto one line
        { "A VERY LONG LABEL THAT WILL NEVER FIT ON TWO LINES OF THIS BOX", 0.2f, 2, 0.8f, 0.8f, -1 },
        { "", 1.0f, 2, 0.8f, 1.0f, 1 },
    };
    for (const auto& c : cases)
    {
        auto font = bodyFont (16.0f, true);
        const float h0 = font.getHeight();
        const float width = juce::jmax (8.0f, c.share * font.getStringWidthFloat (c.text));
        const auto fitted = fitTextToWidth (c.text, font, width, c.maxLines, c.minScale);
        SCOPED_TRACE (c.text);
        EXPECT_EQ (fitted.fontHeight, font.getHeight());
        if (c.heightFactor > 0.0f)
            EXPECT_NEAR (fitted.fontHeight, c.heightFactor * h0, 0.02f);
        else
        {
            EXPECT_LT (fitted.fontHeight, h0);
            EXPECT_GE (fitted.fontHeight, c.minScale * h0 - 0.02f);
        }
        if (c.lines > 0)
            EXPECT_EQ (fitted.lines, c.lines);
        else
            EXPECT_GT (fitted.lines, c.maxLines);
        EXPECT_GE (fitted.textHeight, fitted.fontHeight);
        EXPECT_LE (layoutWrappedText (c.text, font, juce::Colours::white, width).getWidth(), width + 0.5f);
    }
}

TEST (OverlayList, TheLookTabRepaintsOnlyTheRowsThatMove)
{
    // Two pictures a repaint cadence apart: every pixel that differs lies in the areas the tick repaints, and those
    // stay a small part of the list (the whole list once repainted on every second tick).
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    o.wallClock = [&host] { return (juce::int64) host.clock.now.load(); };
    host.settings.lastRoll = 0;
    host.openSettings (0);
    host.keepStarzyAway();
    host.advance (100.0);
    if (o.buddy != nullptr)
        o.buddy->setVisible (false);

    struct Case { const char* what; int shell; juce::Component* row; bool moves; double apartMs; };
    const Case cases[] {
        { "the top of the list", 0, nullptr, false, 32.0 },
        { "the hat row's mascot", 0, &o.hatNextButton, true, 32.0 },
        { "the rolled skin's countdown", 18, &o.skinNextButton, true, 1000.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        host.settings.shell = c.shell;
        o.scroll = o.scrollTarget = 0.0f;
        if (c.row != nullptr)
            host.bringIntoView (*c.row);
        host.advance (400.0);
        const auto areas = o.animatedRowAreas();
        EXPECT_EQ (! areas.empty(), c.moves);
        juce::RectangleList<int> repainted;
        int height = 0;
        for (const auto& a : areas)
        {
            EXPECT_TRUE (o.listArea().expanded (4.0f, 30.0f).toNearestInt().contains (a));
            repainted.add (a);
            height += a.getHeight();
        }
        EXPECT_LT ((float) height, o.listArea().getHeight() / 3.0f);

        const auto before = render (o);
        host.advance (c.apartMs);
        const auto after = render (o);
        int changed = 0, outside = 0;
        for (int y = 0; y < before.getHeight(); ++y)
            for (int x = 0; x < before.getWidth(); ++x)
                if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                {
                    ++changed;
                    outside += repainted.containsPoint ({ x, y }) ? 0 : 1;
                }
        EXPECT_EQ (outside, 0);
        EXPECT_EQ (changed > 0, c.moves);
    }
}
