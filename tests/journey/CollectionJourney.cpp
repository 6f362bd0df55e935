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

// ROLL A NEW SKIN opens the locker saying so, and its ROLL NEW button rolls a skin that lands in the locker.
TEST (CollectionJourney, RollANewSkinOpensTheLockerWhoseRollButtonRolls)
{
    for (bool standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        journey::Start start;
        start.standalone = standalone;
        Journey j (start);
        auto& view = j.view();
        auto& overlay = view.overlay;
        auto& tile = view.resetGameButtons[QSMainView::rollSkinButton];
        scrollTo (j, tile);
        j.click (tile);
        j.wait (20);
        ASSERT_TRUE (overlay.isLockerShowing());
        auto& locker = *overlay.skinLocker;
        EXPECT_EQ (locker.toastText, "ROLL A NEW SKIN");

        const auto box = j.designBounds (locker);
        const float toDesign = box.getWidth() / (float) locker.getWidth();
        j.click ({ box.getX() + (float) (locker.getWidth() - 210) * toDesign, box.getY() + 26.0f * toDesign });   // ROLL NEW
        j.wait (10);
        EXPECT_GE (locker.revealTime, 0.0f) << "the roll is revealed";
        j.waitSeconds (5.0);
        ASSERT_EQ (view.settings.locker.size(), 1);
        EXPECT_TRUE (view.settings.locker[0].startsWith ("18:")) << "a rolled skin";
    }
}

// A locker card's shell picture is drawn once and written to the picture cache on disk; on the next visit, in a
// new editor, the card takes it from there and nothing is drawn for it again.
TEST (CollectionJourney, ALockerCardsPictureIsWrittenOnceAndReadBackLater)
{
    const auto settings = [] (AppSettings& s)
    {
        s.locker = { "18:1234" };
        s.shell = 5;
        s.skinSeed = 77;
    };
    juce::File cached;
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE (visit == 0 ? "first visit" : "second visit");
        journey::Start start;
        start.settings = settings;
        Journey j (start);
        auto& view = j.view();
        auto& baker = view.overlay.skinBaker;
        if (visit == 0)
        {
            cached = baker.thumbFilePath (18, 1234, view.lookRecord.skinColour);
            cached.deleteFile();
        }
        int drawn = 0;
        baker.renderer = [&drawn, draw = baker.renderer] (int finish, int value)
        {
            ++drawn;
            return draw (finish, value);
        };

        auto& tile = view.collectionButtons[QSMainView::skinLockerButton];
        scrollTo (j, tile);
        j.click (tile);
        j.wait (20);
        ASSERT_TRUE (view.overlay.isLockerShowing());
        auto& locker = *view.overlay.skinLocker;
        for (int i = 0; i < 600 && ! locker.arePicturesReady ("18:1234"); ++i)
            j.wait (1);
        EXPECT_TRUE (locker.arePicturesReady ("18:1234"));
        ASSERT_TRUE (baker.waitUntilIdle (10000));

        EXPECT_EQ (drawn, visit == 0 ? 1 : 0);
        ASSERT_TRUE (cached.existsAsFile());
        const auto picture = juce::ImageFileFormat::loadFrom (cached);
        EXPECT_EQ (picture.getWidth(), 792);
        EXPECT_EQ (picture.getHeight(), 594);
    }
}
