#include <gtest/gtest.h>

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
    EXPECT_EQ (changedParameters (before, j), std::vector<juce::String> { "eq_on" });
}
