#include <gtest/gtest.h>

#include "journey/Journey.h"
#include "skins/locker/SkinLocker.h"
#include "ui/screen/mainview/paint/EraColours.h"
#include "ui/overlay/HelpOverlay.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

// What a user picks for the look is what the window shows.
namespace
{
using journey::Journey;

// A plain stretch of the body left of the d-pad, clear of knobs, labels and stickers.
const juce::Rectangle<float> bodyArea { 60.0f, 320.0f, 50.0f, 50.0f };

/** The mean difference of two pictures of one size, 0..255 per channel. */
double pictureDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getWidth() * a.getHeight() == 0)
        return 255.0;
    double sum = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
        }
    return sum / (3.0 * a.getWidth() * a.getHeight());
}

int distance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
}
}

// However the finish changes, the painted body takes it: the body's colour moves toward the new finish.
TEST (LookJourney, AShellChangeRepaintsTheBody)
{
    struct Row
    {
        const char* how;
        int from, to;
        std::function<void (Journey&)> act;
    };
    const Row rows[] {
        { "the B button (Backspace)", 5, 6, [] (Journey& j) { j.press (juce::KeyPress::backspaceKey); } },
        { "SHELL on the SYSTEM page", 15, 16, [] (Journey& j)
          {
              j.press ('2');
              j.wait (30);
              auto* shell = j.button ("SHELL");
              ASSERT_NE (shell, nullptr);
              ASSERT_TRUE (j.wheelUntilClickable (*shell, { 660.0f, 240.0f }));
              j.click (*shell);
          } },
        { "the previous preset (LOADING...)", 6, 19, [] (Journey& j) { j.press (','); } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.how);
        journey::Start start;
        start.settings = [&row] (AppSettings& s) { s.shell = row.from; };
        Journey j (start);
        j.click ({ 660.0f, 800.0f });   // the user clicks the controller first, as one does before typing
        j.wait (10);
        const auto before = j.meanColour (bodyArea);
        EXPECT_LT (distance (before, juce::Colour (shellFinishColour (row.from))), 120) << "the saved shell shows";

        j.keepPicture ("shell_" + juce::String (row.from) + "_before");
        row.act (j);
        // The window paints the change (the new body starts its reveal there), then the reveal plays out.
        for (int frames = 0; frames < 300 && (frames < 60 || j.view().pad.transition < 1.0f); frames += 10)
        {
            j.snapshot();
            j.wait (10);
        }
        j.keepPicture ("shell_" + juce::String (row.from) + "_after");
        EXPECT_EQ (j.savedSetting ("shell"), juce::String (row.to));
        const auto after = j.meanColour (bodyArea);
        const juce::Colour oldFinish (shellFinishColour (row.from)), newFinish (shellFinishColour (row.to));
        EXPECT_LT (distance (after, newFinish), distance (after, oldFinish))
            << "body " << after.toDisplayString (false) << ", " << shellFinishName (row.to) << " "
            << newFinish.toDisplayString (false) << ", was " << before.toDisplayString (false);
        EXPECT_GT (distance (after, before), 20);
    }
}

// BOLD TEXT and HIGH CONTRAST, switched on the settings page, change the letters on the controller once the page
// closes: the ink of the knob labels thins without bold text and stands out with high contrast.
TEST (LookJourney, BoldTextAndHighContrastChangeTheLetters)
{
    struct Row
    {
        const char* name;
        const char* attribute;
        bool from;
        juce::ToggleButton HelpOverlay::*toggle;
    };
    const Row rows[] {
        { "BOLD TEXT", "boldText", true, &HelpOverlay::boldTextToggle },
        { "HIGH CONTRAST", "highContrast", false, &HelpOverlay::highContrastToggle },
    };
    // The labels RATE and BITS above the left grip's knobs.
    const juce::Rectangle<float> labels { 80.0f, 392.0f, 170.0f, 26.0f };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        Journey j;
        j.click ({ 660.0f, 800.0f });
        j.wait (10);
        const auto before = j.meanColour (labels);
        j.keepPicture (juce::String ("letters_") + row.attribute + "_before");

        j.press (juce::KeyPress::F2Key);
        j.wait (40);
        auto& toggle = j.view().overlay.*row.toggle;
        ASSERT_TRUE (j.wheelUntilClickable (toggle, { 660.0f, 500.0f }));
        j.click (toggle);
        j.wait (5);
        j.press (juce::KeyPress::escapeKey);
        j.wait (60);
        ASSERT_FALSE (j.view().overlay.isOpen());
        EXPECT_EQ (j.savedSetting (row.attribute), juce::String (row.from ? "0" : "1"));

        const auto after = j.meanColour (labels);
        j.keepPicture (juce::String ("letters_") + row.attribute + "_after");
        EXPECT_GT (distance (after, before), 6) << "labels " << before.toDisplayString (false) << " -> "
                                                << after.toDisplayString (false);
    }
}

// A language picked on the first start labels the sticks at once: each plate around the sticks looks as it does in a
// window opened in that language, with no resize in between.
TEST (LookJourney, ThePickedLanguageLabelsTheSticksAtOnce)
{
    const auto plates = stickPlateLayout();
    const auto platePictures = [&plates] (Journey& j)
    {
        std::vector<juce::Image> pictures;
        for (const auto& plate : plates)
            pictures.push_back (j.picture (plate.second));
        return pictures;
    };
    const auto opened = [&platePictures] (int language)
    {
        journey::Start start;
        start.settings = [language] (AppSettings& s) { s.language = language; };
        Journey j (start);
        j.wait (10);
        return platePictures (j);
    };
    const auto english = opened (0), japanese = opened (6);

    journey::Start start;
    start.firstRun = true;
    Journey j (start);
    auto& v = j.view();
    j.wait (40);
    ASSERT_TRUE (v.langPick.isShowing());
    j.click (v.getLocalArea (&v.langPick, v.langPick.cellBounds (6)).getCentre());
    // The picker fades out over a few frames, then the tour starts.
    for (int frames = 0; frames < 600 && ! v.tour.isShowing(); ++frames)
        j.wait();
    ASSERT_TRUE (v.tour.isShowing());
    j.press (juce::KeyPress::escapeKey);
    j.wait (30);
    ASSERT_FALSE (v.tour.isShowing());
    j.keepPicture ("language_picked");
    const auto picked = platePictures (j);

    int differing = 0;
    for (size_t i = 0; i < plates.size(); ++i)
    {
        SCOPED_TRACE (plates[i].first);
        const auto apart = pictureDifference (english[i], japanese[i]);
        if (apart < 4.0)
            continue;   // a label both languages write alike
        ++differing;
        EXPECT_LT (pictureDifference (picked[i], japanese[i]), pictureDifference (picked[i], english[i]));
    }
    EXPECT_GE (differing, 5) << "most stick labels have a Japanese name";
}

// The MOUSE POINTER row changes the pointer over the controller, its knobs and the settings page at once, over
// panels built only later too, and back to the plain one; a text field keeps its own I-beam whatever is picked.
TEST (LookJourney, TheMousePointerRowChangesThePointer)
{
    Journey j;
    auto& view = j.view();
    j.click ({ 660.0f, 800.0f });
    j.wait (10);
    j.press (juce::KeyPress::F2Key);
    j.wait (40);
    ASSERT_TRUE (view.overlay.isOpen());

    juce::TextEditor* field = nullptr;
    std::function<void (juce::Component&)> findField = [&] (juce::Component& c)
    {
        if (auto* t = dynamic_cast<juce::TextEditor*> (&c); t != nullptr && field == nullptr)
            field = t;
        for (auto* child : c.getChildren())
            findField (*child);
    };
    findField (view);
    ASSERT_NE (field, nullptr);
    j.press (juce::KeyPress::escapeKey);
    j.wait (30);

    // What the pointer shows over a component, as the window asks for it.
    const auto pointerOver = [] (juce::Component& c) { return c.getLookAndFeel().getMouseCursorFor (c); };
    const auto pointerAt = [&] (juce::Point<float> at)
    {
        auto* c = j.componentAt (at);
        return c != nullptr ? pointerOver (*c) : juce::MouseCursor();
    };
    const juce::Point<float> overBody { 60.0f, 340.0f }, overKnob = j.designBounds (view.knobs[0]).getCentre();
    const auto drawn = [&view] (const juce::MouseCursor& m) { return m == view.lookCursor && m != juce::MouseCursor::NormalCursor; };

    const struct { int button; const char* saved; std::function<bool (const juce::MouseCursor&)> shows; } rows[] {
        { 1, "1", [] (const juce::MouseCursor& m) { return m == juce::MouseCursor::CrosshairCursor; } },
        { 2, "2", drawn },
        { 4, "4", drawn },
        { 0, "0", [] (const juce::MouseCursor& m) { return m == juce::MouseCursor::NormalCursor; } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.saved);
        j.press (juce::KeyPress::F2Key);
        j.wait (40);
        auto& choice = view.overlay.cursorButtons[(size_t) row.button];
        ASSERT_TRUE (j.wheelUntilClickable (choice, { 660.0f, 500.0f }));
        j.click (choice);
        j.wait (5);
        EXPECT_TRUE (row.shows (pointerOver (choice))) << "the settings page wears it too";
        EXPECT_EQ (pointerOver (*field), juce::MouseCursor (juce::MouseCursor::IBeamCursor));
        j.press (juce::KeyPress::escapeKey);
        j.wait (30);
        ASSERT_FALSE (view.overlay.isOpen());
        EXPECT_EQ (j.savedSetting ("cursorStyle"), row.saved);
        EXPECT_TRUE (row.shows (pointerAt (overBody)));
        EXPECT_TRUE (row.shows (pointerAt (overKnob)));

        if (row.button == 2)
        {
            // The skin locker is built on its first opening, after the pick.
            j.press ('L');
            j.wait (20);
            ASSERT_TRUE (view.overlay.isLockerShowing());
            EXPECT_TRUE (row.shows (pointerOver (*view.overlay.skinLocker)));
            j.press (juce::KeyPress::escapeKey);
            j.wait (30);
            if (view.overlay.isOpen())
            {
                j.press (juce::KeyPress::escapeKey);
                j.wait (30);
            }
            ASSERT_FALSE (view.overlay.isOpen());
        }
    }
}

// A light rolled skin darkens the captions on the shell; the settings page is a dark panel of its own and keeps its
// row titles light, as do the locker's and the profiles' dark panels.
TEST (LookJourney, ALightRolledSkinKeepsTheTextOnDarkPanelsLight)
{
    int seed = 1;
    while (seed < 5000 && ! isLightSkin ((SkinSeed) seed))
        ++seed;
    ASSERT_LT (seed, 5000) << "some seed rolls a light skin";

    journey::Start start;
    start.settings = [seed] (AppSettings& s) { s.shell = 18; s.skinSeed = seed; };
    Journey j (start);
    j.click ({ 660.0f, 800.0f });
    j.wait (10);
    ASSERT_EQ (inkColour(), 0xff0e1014u) << "the shell's captions are dark";
    j.press (juce::KeyPress::F2Key);
    j.wait (60);
    ASSERT_TRUE (j.view().overlay.isOpen());
    j.keepPicture ("light_skin_settings");
    // The titles TEXT SIZE and BOLD TEXT on their dark rows: light letters give a wide spread of brightness.
    for (const auto& title : { juce::Rectangle<float> { 58.0f, 407.0f, 150.0f, 26.0f },
                               juce::Rectangle<float> { 58.0f, 581.0f, 150.0f, 26.0f } })
        EXPECT_GT (j.brightnessRange (title), 100) << title.toString();
    EXPECT_EQ (j.savedSetting ("skinSeed"), juce::String (seed)) << "nothing rolled or stepped the skin";
}
