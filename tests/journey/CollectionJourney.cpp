#include <gtest/gtest.h>

#include "journey/Journey.h"
#include "ui/pad/pictures/SkinPictures.h"

// The star dust meter, the challenges it opens and the button-set locker, as a user reaches them: the SYSTEM page
// scrolled with the wheel, then clicks and keys.
namespace
{
using journey::Journey;

const juce::Point<float> systemTab { 528.0f, 105.0f };
const juce::Point<float> pageMiddle { 660.0f, 241.0f };

void scrollTo (Journey& j, juce::Component& c)
{
    j.click (systemTab);
    j.wait (20);
    ASSERT_TRUE (j.wheelUntilClickable (c, pageMiddle));
    j.wait (20);
}
}

TEST (CollectionJourney, TheMeterOpensTheChallengesWhichTakeTheKeysTheWheelAndTheMouse)
{
    for (bool standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        journey::Start start;
        start.standalone = standalone;
        start.settings = [] (AppSettings& s) { s.starDust = 40; s.freeRolls = 1; };
        Journey j (start);
        auto& view = j.view();
        auto& panel = view.challengesPanel;
        scrollTo (j, view.starDustMeter);

        j.click (view.starDustMeter);
        j.wait (10);
        ASSERT_TRUE (panel.isShowing());
        j.press (juce::KeyPress::downKey);
        j.press (juce::KeyPress::downKey);
        EXPECT_EQ (panel.selected, 2);
        j.wheel ({ 660.0f, 600.0f }, 3);
        j.wait (5);
        EXPECT_GT (panel.scroll, 0.0f);
        j.click (panel.rowBounds (5).getCentre());
        EXPECT_EQ (panel.selected, 5);

        j.press (juce::KeyPress::escapeKey);
        j.wait (5);
        EXPECT_FALSE (panel.isVisible());
        EXPECT_TRUE (view.hasKeyboardFocus (true)) << "the keys are the view's again";
    }
}

TEST (CollectionJourney, TheButtonsTileOpensTheLockerWhereSetsPreviewAndAreWornOrPutBack)
{
    journey::Start start;
    start.settings = [] (AppSettings& s)
    {
        s.buttonStyles = { "18:1234", "3:0" };
        s.buttonStylesSeen = true;
    };
    Journey j (start);
    auto& view = j.view();
    auto& panel = view.buttonsPanel;
    auto& tile = view.collectionButtons[QSMainView::buttonsButton];
    scrollTo (j, tile);

    j.click (tile);
    j.wait (20);
    ASSERT_TRUE (panel.isShowing());
    j.press (juce::KeyPress::rightKey);
    EXPECT_EQ (panel.selection, 1);
    EXPECT_TRUE (view.pad.skinPreviewOn);
    EXPECT_EQ (view.pad.skinPreviewTint, skinTintColour ("18:1234"));
    j.press (juce::KeyPress::returnKey);
    j.wait (5);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (j.savedSetting ("buttonStyle"), "18:1234");

    // A set tried with the mouse and put back with Escape leaves the worn one on the buttons.
    scrollTo (j, tile);
    j.click (tile);
    j.wait (20);
    ASSERT_TRUE (panel.isShowing());
    j.click (panel.cellBounds (2).getCentre());
    EXPECT_EQ (view.pad.skinPreviewTint, skinTintColour ("3:0"));
    j.press (juce::KeyPress::escapeKey);
    j.wait (5);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (view.pad.skinPreviewTint, skinTintColour ("18:1234"));
    EXPECT_EQ (j.savedSetting ("buttonStyle"), "18:1234");

    // A double click wears at once.
    j.click (tile);
    j.wait (20);
    j.doubleClick (panel.cellBounds (2).getCentre());
    j.wait (5);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (j.savedSetting ("buttonStyle"), "3:0");
}
