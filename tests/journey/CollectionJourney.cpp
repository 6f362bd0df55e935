#include <gtest/gtest.h>

#include "journey/Journey.h"
#include "skins/locker/SkinLocker.h"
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

TEST (CollectionJourney, TheLockerTilesOpenTheLockerItsDropRatesAndSaveTheWornSkin)
{
    journey::Start start;
    start.settings = [] (AppSettings& s)
    {
        s.locker = { "3:0", "18:1234" };
        s.shell = 5;
        s.skinSeed = 77;
    };
    Journey j (start);
    auto& view = j.view();
    auto& overlay = view.overlay;

    // SKIN LOCKER opens the locker; the arrow keys move its carousel; the tile again closes it with the overlay.
    auto& lockerTile = view.collectionButtons[QSMainView::skinLockerButton];
    scrollTo (j, lockerTile);
    j.click (lockerTile);
    j.wait (20);
    ASSERT_TRUE (overlay.isLockerShowing());
    auto& locker = *overlay.skinLocker;
    EXPECT_TRUE (locker.isShowing());
    j.press (juce::KeyPress::rightKey);
    EXPECT_FLOAT_EQ (locker.carouselTarget, 1.0f);
    lockerTile.triggerClick();
    j.wait (5);
    EXPECT_FALSE (overlay.isLockerShowing());
    EXPECT_FALSE (overlay.isOpen());

    // DROP RATES opens the locker on its odds page.
    auto& ratesTile = view.collectionButtons[QSMainView::dropRatesButton];
    scrollTo (j, ratesTile);
    j.click (ratesTile);
    j.wait (20);
    ASSERT_TRUE (overlay.isLockerShowing());
    EXPECT_TRUE (overlay.skinLocker->oddsOpen);
    j.press (juce::KeyPress::escapeKey);
    j.wait (5);
    EXPECT_FALSE (overlay.skinLocker->oddsOpen);

    // SAVE SKIN keeps the worn skin and shows it in the locker.
    overlay.skinLocker->setVisible (false);
    overlay.closeOverlay();
    j.wait (5);
    auto& saveTile = view.collectionButtons[QSMainView::saveSkinButton];
    scrollTo (j, saveTile);
    j.click (saveTile);
    j.wait (40);
    EXPECT_TRUE (overlay.isLockerShowing());
    EXPECT_EQ (view.settings.locker, (juce::StringArray { "3:0", "18:1234", "5:77" }));
    EXPECT_EQ (overlay.skinLocker->toastText, "SAVED TO YOUR LOCKER");
}
