#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "input/screens/QSPresetScreen.h"
#include "journey/Journey.h"

// The keyboard as a user meets it: keys typed into the window, their effect read off the SCREEN and the sound.
namespace
{
using journey::Journey;

const juce::Rectangle<float> screen { 404, 92, 512, 272 };

/** Every parameter's plain value, by id. */
std::map<juce::String, float> allParameters (Journey& j)
{
    std::map<juce::String, float> values;
    for (auto* p : j.processor().getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->getParameterID()] = j.parameter (ranged->getParameterID());
    return values;
}

std::vector<juce::String> changedParameters (const std::map<juce::String, float>& before, Journey& j)
{
    std::vector<juce::String> changed;
    for (const auto& [id, value] : allParameters (j))
        if (std::abs (before.at (id) - value) > 1.0e-6f)
            changed.push_back (id);
    return changed;
}
}

// S opens the save-slot picker over the SCREEN and Escape closes it again, in both deliverables.
TEST (KeysJourney, SOpensTheSaveSlotPickerAndEscapeClosesIt)
{
    for (bool standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        journey::Start start;
        start.standalone = standalone;
        Journey j (start);
        auto& picker = j.view().screenOverlay;
        j.click ({ 660.0f, 800.0f });   // the user clicks the controller first, as one does before typing
        j.wait (10);
        const auto closed = j.meanColour (screen);

        j.press ('S');
        j.wait (30);
        EXPECT_TRUE (picker.isPickerOpen());
        EXPECT_NE (j.meanColour (screen), closed) << "the picker shows over the SCREEN";

        j.press (juce::KeyPress::escapeKey);
        j.wait (30);
        EXPECT_FALSE (picker.isPickerOpen());

        j.press ('S');
        j.wait (5);
        j.press ('S');
        j.wait (5);
        EXPECT_FALSE (picker.isPickerOpen()) << "S closes it too";
    }
}

// Tab enters the focus mode on the SYSTEM page, even while the EQ curve was the last thing clicked. There the arrow
// keys only move the highlight from row to row; Return presses the highlighted row, and only that one.
TEST (KeysJourney, FocusModeArrowsMoveTheHighlightAndReturnPressesOnlyThatRow)
{
    Journey j;
    auto& v = j.view();
    j.click ({ 528.0f, 105.0f });
    j.wait (20);
    ASSERT_TRUE (v.systemPage.isShowing());
    j.click (j.designBounds (v.eqView).getCentre().translated (80.0f, 30.0f));   // somewhere on the EQ curve
    j.wait (5);

    j.press (juce::KeyPress::tabKey);
    j.wait (5);
    ASSERT_EQ (v.playState.zoneMode, 1) << "Tab enters the focus mode";
    const auto lockedMessage = j.message();

    const auto before = allParameters (j);
    const auto look = j.meanColour (j.designBounds (v.systemPage));
    auto highlighted = [&v]
    {
        const auto list = v.systemFocusList();
        return juce::isPositiveAndBelow (v.padMenu.systemFocus, (int) list.size()) ? list[(size_t) v.padMenu.systemFocus] : nullptr;
    };
    EXPECT_EQ (highlighted(), &v.soundButtons[QSMainView::vibeButton]) << "the highlight starts on the first row";

    // Down twice and left: from VIBE over LAYER: FX to RESET EQ, then EQ: ON beside it.
    for (int key : { juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::leftKey })
    {
        j.press (key);
        j.wait (3);
    }
    EXPECT_TRUE (changedParameters (before, j).empty()) << "arrows change no value";
    ASSERT_EQ (highlighted(), &v.eqSectionButtons[QSMainView::eqOnButton]) << "the highlight moved down two rows and left";
    EXPECT_NE (j.meanColour (j.designBounds (v.systemPage)), look) << "and the move shows";
    EXPECT_EQ (j.message(), lockedMessage) << "nothing else answered the arrows";

    // Return presses the highlighted row, and only that one.
    j.press (juce::KeyPress::returnKey);
    j.wait (3);
    EXPECT_EQ (changedParameters (before, j), std::vector<juce::String> { qsParamId::eqOn });
}

// The feedback ask comes up by itself. In a host it waits for a click before it takes keys, so Space still reaches
// the play screen (the big screen); the standalone program gives the card the focus, and there the card keeps Space.
TEST (KeysJourney, TheFeedbackAskTakesKeysOnlyOnceItHasTheFocus)
{
    struct Row
    {
        const char* where;
        bool standalone;
        bool playScreenGetsSpace;
    };
    const Row rows[] {
        { "in a host, before the card is clicked", false, true },
        { "in the program, which focuses the card", true, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.where);
        journey::Start start;
        start.standalone = row.standalone;
        Journey j (start);
        auto& v = j.view();
        j.click ({ 660.0f, 800.0f });
        j.wait (10);
        v.showFeedbackCard();
        j.wait (10);
        ASSERT_TRUE (v.feedbackCard.isShowing());
        ASSERT_FALSE (v.playState.bigScreen);

        j.press (juce::KeyPress::spaceKey);
        j.wait (10);
        EXPECT_EQ (v.playState.bigScreen, row.playScreenGetsSpace);
        EXPECT_TRUE (v.feedbackCard.isShowing()) << "the card stays until it is answered or closed";
    }
}

// Enter opens the settings, a click on PAD shows the controller readings, which ask for a controller while none is
// connected; the developer hotkeys never bring up the developer panel or its button.
TEST (KeysJourney, ThePadTabAsksForAControllerAndTheDeveloperKeysShowNothing)
{
    for (bool standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        journey::Start start;
        start.standalone = standalone;
        // The settings page wears the film grain and scan lines: without them "nothing else" is plain to read.
        start.settings = [] (AppSettings& s) { s.grain = false; s.scanlines = 0.0f; };
        Journey j (start);
        auto& view = j.view();
        j.click ({ 660.0f, 800.0f });
        j.wait (10);

        j.press (juce::KeyPress::F12Key);
        j.press ('D', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
        j.press ('d', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
        j.wait (30);
        EXPECT_FALSE (view.devPanel.isVisible() || view.devButton.isVisible());

        j.press (juce::KeyPress::returnKey);
        j.wait (40);
        ASSERT_TRUE (view.overlay.isOpen());
        j.click ({ 1011.0f, 156.0f });   // the PAD tab
        j.wait (20);
        auto& readings = view.overlay.getPadReadings();
        ASSERT_TRUE (readings.isVisible());
        const auto box = j.designBounds (readings);
        EXPECT_GT (j.brightnessRange (box.withSizeKeepingCentre (box.getWidth() * 0.8f, 24.0f)), 80) << "the line in the middle";
        EXPECT_EQ (j.brightnessRange (box.withSizeKeepingCentre (box.getWidth() * 0.8f, 24.0f).translated (0.0f, -120.0f)), 0)
            << "nothing else";

        j.press (juce::KeyPress::F12Key);
        j.wait (5);
        EXPECT_FALSE (view.devPanel.isVisible() || view.devButton.isVisible());
    }
}

// In the focus mode on the SCREEN page the arrow keys up and down step the SCREEN's colours; the palette is kept.
TEST (KeysJourney, FocusModeUpAndDownStepTheScreenColours)
{
    journey::Start start;
    start.settings = [] (AppSettings& s) { s.visPalette = 4; };
    Journey j (start);
    j.click ({ 660.0f, 800.0f });
    j.wait (10);
    j.press (juce::KeyPress::tabKey);
    j.wait (5);
    ASSERT_EQ (j.view().playState.zoneMode, 1);
    ASSERT_EQ (j.view().settings.page, 0) << "still the SCREEN page";

    j.press (juce::KeyPress::upKey);
    j.wait (3);
    EXPECT_EQ (j.savedSetting ("visPalette"), "5");
    j.press (juce::KeyPress::downKey);
    j.press (juce::KeyPress::downKey);
    j.wait (3);
    EXPECT_EQ (j.savedSetting ("visPalette"), "3");
}

// The preset screen opened from the PRESETS tile takes the keys its hint names: the arrows pick a type and a row,
// Return loads the row and keeps the screen open, Escape closes it. While it is open no key reaches the play screen
// behind it; once it is closed they do again.
TEST (KeysJourney, ThePresetScreenTakesItsKeysAndKeepsThemFromThePlayScreen)
{
    for (bool standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        journey::Start start;
        start.standalone = standalone;
        Journey j (start);
        auto& view = j.view();
        auto& presets = view.presetScreen;
        auto& tile = view.pageButtons[QSMainView::presetsButton];
        j.click ({ 528.0f, 105.0f });
        j.wait (20);
        ASSERT_TRUE (j.wheelUntilClickable (tile, { 660.0f, 241.0f }));
        j.click (tile);
        j.wait (20);
        ASSERT_TRUE (presets.isShowing());
        EXPECT_TRUE (presets.hasKeyboardFocus (true));
        const int pageBefore = presets.page;

        j.press (juce::KeyPress::rightKey);
        j.press (juce::KeyPress::downKey);
        j.wait (3);
        EXPECT_EQ (presets.page, (pageBefore + 1) % QSPresetScreen::pageCount);
        ASSERT_GE (presets.rowsForCurrentType().size(), 2u);
        EXPECT_EQ (presets.selected, 1);
        j.press (juce::KeyPress::returnKey);
        j.wait (5);
        EXPECT_EQ (j.processor().currentPreset.load(), presets.rowsForCurrentType()[1]);
        EXPECT_TRUE (presets.isVisible()) << "loading keeps the screen open";

        // The play screen's own keys: the skin locker, the SCREEN page, the save-slot picker.
        for (int key : { (int) 'L', (int) '1', (int) 'S' })
            j.press (key);
        j.wait (10);
        EXPECT_FALSE (view.overlay.isOpen());
        EXPECT_EQ (view.settings.page, 2);
        EXPECT_FALSE (view.screenOverlay.isPickerOpen());
        EXPECT_TRUE (presets.isVisible());

        j.press (juce::KeyPress::escapeKey);
        j.wait (10);
        EXPECT_FALSE (presets.isVisible());
        EXPECT_TRUE (view.hasKeyboardFocus (true)) << "the keys are the view's again";
        j.press ('1');
        j.wait (10);
        EXPECT_EQ (view.settings.page, 0) << "now 1 shows the SCREEN page";
    }
}

// Sticker peel mode, entered from the sticker book with the key for X, takes the keys for the d-pad, A and B for
// itself: Space grabs the picked sticker instead of opening the big screen, Backspace goes back to the book
// instead of stepping the shell, and the play screen's other keys change nothing meanwhile.
TEST (KeysJourney, PeelModeKeepsItsKeysFromThePlayScreen)
{
    journey::Start start;
    start.settings = [] (AppSettings& s)
    {
        s.shell = 18;
        s.skinSeed = 4242;
        s.customStickers = { "10:150.0:126.0:-0.200:38.0", "13:1170.0:126.0:0.100:38.0" };
    };
    Journey j (start);
    auto& v = j.view();
    j.click ({ 660.0f, 800.0f });
    j.wait (10);

    j.press ('K');
    j.wait (30);
    ASSERT_TRUE (v.stickerBook.isVisible());
    j.press ('R');
    j.wait (10);
    ASSERT_TRUE (v.peelMode);
    const int first = v.peelSelection;
    const auto stuck = v.pad.placedStickers.size();
    const auto before = allParameters (j);

    j.press (juce::KeyPress::rightKey);
    j.wait (2);
    EXPECT_NE (v.peelSelection, first) << "Right picks the next sticker";
    j.press (juce::KeyPress::spaceKey);
    j.wait (2);
    EXPECT_TRUE (v.peelGrabbed) << "Space is A: it grabs";
    EXPECT_FALSE (v.playState.bigScreen);
    j.press (juce::KeyPress::spaceKey);
    j.wait (2);
    EXPECT_FALSE (v.peelGrabbed) << "A again lays it flat";

    for (int key : { (int) '1', (int) '2', (int) ',', (int) 'L', (int) juce::KeyPress::tabKey })
    {
        j.press (key);
        j.wait (5);
    }
    EXPECT_TRUE (v.peelMode);
    EXPECT_EQ (v.settings.page, 0) << "no page opened";
    EXPECT_FALSE (v.overlay.isOpen());
    EXPECT_EQ (v.playState.zoneMode, -1);
    EXPECT_TRUE (changedParameters (before, j).empty());

    j.press (juce::KeyPress::backspaceKey);
    j.wait (30);
    EXPECT_FALSE (v.peelMode);
    EXPECT_TRUE (v.stickerBook.isVisible()) << "B goes back to the book";
    EXPECT_EQ (j.savedSetting ("shell"), "18") << "the worn rolled skin stays";
    EXPECT_EQ (j.savedSetting ("skinSeed"), "4242");
    EXPECT_EQ (v.pad.placedStickers.size(), stuck);
}
