#include <gtest/gtest.h>

#include "journey/Journey.h"

// The buttons in the SCREEN's top right corner, clicked where they are drawn.
namespace
{
using journey::Journey;

// Where the corner buttons sit over the SCREEN (its right edge 916, top 92) with 4-UP shown.
const juce::Point<float> fullButton { 882.0f, 103.0f }, fourUpButton { 824.0f, 103.0f }, tipsButton { 783.0f, 105.0f };
const juce::Point<float> exitFullScreen { 660.0f, 103.0f };
}

// FULL fills the controller with the SCREEN; the EXIT FULL SCREEN button it shows then takes the user back.
// At the smallest and the default window the buttons land where they are drawn.
TEST (ScreenCornerJourney, FullScreenIsEnteredAndLeftWithItsButtons)
{
    for (int width : { 396, 924 })
    {
        SCOPED_TRACE (width);
        journey::Start start;
        start.width = width;
        Journey j (start);
        auto& v = j.view();

        auto* full = j.button ("FULL");
        ASSERT_NE (full, nullptr);
        EXPECT_TRUE (j.canBeClicked (*full)) << "drawn above the tab strip and the SCREEN";
        EXPECT_GT (j.brightnessRange (j.designBounds (*full).reduced (4.0f, 3.0f)), 80) << "its label is drawn";

        j.click (fullButton);
        j.wait (10);
        EXPECT_TRUE (v.playState.bigScreen);
        EXPECT_EQ (full->getButtonText(), "EXIT FULL SCREEN");
        EXPECT_EQ (j.designBounds (*full), juce::Rectangle<float> (570, 84, 180, 38));
        EXPECT_TRUE (j.canBeClicked (*full)) << "above the enlarged SCREEN";

        j.click (exitFullScreen);
        j.wait (10);
        EXPECT_FALSE (v.playState.bigScreen);
        EXPECT_EQ (full->getButtonText(), "FULL");
        EXPECT_TRUE (v.pageTabs.isShowing());
        EXPECT_TRUE (j.canBeClicked (*full));
    }
}

// 4-UP and "?" each switch a setting, keep it in the settings file and say so; a second click switches it back.
TEST (ScreenCornerJourney, FourUpAndTooltipsSwitchAndKeepTheirSetting)
{
    struct Row
    {
        const char* name;
        juce::Point<float> at;
        const char* attribute;
        const char* onMessage;
        const char* offMessage;
    };
    const Row rows[] {
        { "4-UP", fourUpButton, "quadView", "4-UP VIEW", "SINGLE VIEW" },
        { "?", tipsButton, "tipsOn", "TOOLTIPS ON - HOVER ANYTHING", "TOOLTIPS OFF" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        Journey j;
        auto* b = j.button (row.name);
        ASSERT_NE (b, nullptr);
        ASSERT_TRUE (j.canBeClicked (*b));
        EXPECT_TRUE (j.designBounds (*b).contains (row.at));
        EXPECT_FALSE (b->getTooltip().isEmpty());
        const auto screenBefore = j.meanColour ({ 404, 118, 512, 246 });

        j.click (row.at);
        j.wait (5);
        EXPECT_TRUE (b->getToggleState());
        EXPECT_EQ (j.savedSetting (row.attribute), "1");
        EXPECT_EQ (j.message(), row.onMessage);
        if (juce::String (row.name) == "4-UP")
        {
            EXPECT_TRUE (j.button ("SHUFFLE")->isShowing()) << "SHUFFLE comes with 4-UP";
            EXPECT_NE (j.meanColour ({ 404, 118, 512, 246 }), screenBefore) << "the SCREEN shows four views";
        }

        j.click (j.designBounds (*b).getCentre());
        j.wait (5);
        EXPECT_FALSE (b->getToggleState());
        EXPECT_EQ (j.savedSetting (row.attribute), "0");
        EXPECT_EQ (j.message(), row.offMessage);
    }
}
