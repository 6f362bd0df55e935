/*
 * Ticks a view by hand, 16 ms at a time, and checks that its settings overlay and the view stay in
 * step. The tests call the overlay's callbacks directly and then look at the view's state, the
 * settings file or painted pixels. Fades, delayed saves and the search for a controller move only
 * with these ticks, so each wait is a chosen number of frames.
 */
#include <gtest/gtest.h>

#include "settings/SettingsTestSupport.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

// The main view's side of the settings overlay: what the overlay's callbacks do in the view that binds them.

namespace
{
struct ViewOverlay : editortest::HandClockedView
{
    // Runs whole frames and rounds up: 300 ms becomes 19 ticks, or 304 ms. The clock moves before
    // each tick, so every tick sees 16 ms pass.
    void tickFor (double ms)
    {
        for (double t = 0.0; t < ms; t += 16.0)
        {
            nowMs += 16.0;
            view->tick();
        }
    }

    void TearDown() override { view.reset(); }
};
} // namespace

TEST_F (ViewOverlay, TheOverlayOpensClosesAndSavesOnTheViewsClock)
{
    make();
    auto& o = view->overlay;
    o.openPage (17);
    EXPECT_TRUE (view->playState.settingsOverlayOpen);
    EXPECT_TRUE (view->isAnyPanelOpen());
    tickFor (800.0);
    EXPECT_TRUE (o.isFullyShown());

    // A row change reaches the file 400 ms later, timed by the view's own clock.
    o.boldTextToggle.setToggleState (false, juce::dontSendNotification);
    // The toggle was set without a notification, so its click handler is called by hand.
    o.boldTextToggle.onClick();
    tickFor (300.0);
    EXPECT_TRUE (settingstest::readSettingsFile()->getBoolAttribute ("boldText"));
    // Together the two waits make 512 ms, past the 400 ms delay; after the first 304 ms the file
    // must still hold the old value.
    tickFor (200.0);
    EXPECT_FALSE (settingstest::readSettingsFile()->getBoolAttribute ("boldText"));

    o.closeOverlay();
    // The flag drops at once, while the fade still needs the ticks that follow.
    EXPECT_FALSE (view->playState.settingsOverlayOpen);
    tickFor (800.0);
    EXPECT_EQ (o.fade, 0.0f);
    EXPECT_FALSE (o.hitTest (600, 400)) << "closed, the view underneath takes the clicks";
}

TEST_F (ViewOverlay, PicturesAndLiveSourcesComeFromTheView)
{
    make ([] (AppSettings& s) { s.shell = 3; s.skinSeed = 4321; });
    auto& o = view->overlay;
    EXPECT_EQ (o.snapshotProvider().getBounds(), juce::Rectangle<int> (0, 0, 396, 297));
    EXPECT_EQ (o.renderSkinPicture (18, 77).getBounds(), juce::Rectangle<int> (0, 0, 792, 594));
    // Rendering skin 18 with seed 77 must leave the view's own look at the values set above.
    EXPECT_EQ (view->lookRecord.finish, 3);
    EXPECT_EQ (activeSkinSeed, 4321);
    EXPECT_TRUE (o.skinBaker.spec.containsChar (':')) << "the build's date and time: " << o.skinBaker.spec;

    auto& meters = o.getRumbleMeters();
    ASSERT_TRUE (meters.eventSource && meters.leftMotorSource && meters.rightMotorSource);
    EXPECT_EQ (meters.eventSource().timeMs, 0.0) << "no sound, a silent event";
    auto& readings = o.getPadReadings();
    view->lastPadState.connected = true;
    // The state is changed after the sources were bound, which shows that they read the view at
    // each call and hold no old copy.
    view->lastPadState.leftX = 0.1f;
    EXPECT_FLOAT_EQ (readings.stateSource().leftX, 0.1f);
    EXPECT_FLOAT_EQ (readings.deadZoneSource(), view->settings.stickDeadzone);
    EXPECT_TRUE (readings.titleSource().isNotEmpty());

    juce::Image image (juce::Image::ARGB, 200, 100, true);
    juce::Graphics g (image);
    o.paintScreenInto (g, { 0.0f, 0.0f, 200.0f, 100.0f });
    o.paintControllerInto (g, { 0.0f, 0.0f, 200.0f, 100.0f });
    EXPECT_FALSE (view->screenPreview) << "the preview flag lasts only while it paints";
}

TEST_F (ViewOverlay, ThePadTabShowsTheViewsControllerFrameLive)
{
    make();
    auto& o = view->overlay;
    o.openPage (17);
    o.showTab (5);
    tickFor (500.0);
    auto& readings = o.getPadReadings();
    // The pictures below take their size from the readings, so an empty box would make the
    // comparison meaningless.
    ASSERT_TRUE (readings.isVisible());
    ASSERT_FALSE (readings.getBounds().isEmpty());

    auto picture = [&readings]
    {
        juce::Image image (juce::Image::ARGB, readings.getWidth(), readings.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        readings.paint (g);
        return image;
    };
    // A controller reaches the readings through the view's own frame: the raw snapshot for the rings, trails and
    // glows, the dead-zoned one for the dots.
    const auto idle = picture();
    PadState pad;
    pad.connected = true;
    pad.source = 3;
    // The left stick is at full deflection, while 0.1 on the right is small enough to vanish in
    // the dead zone. This lets the test tell raw from shaped values.
    pad.leftX = pad.leftY = 1.0f;
    pad.rightX = 0.1f;
    pad.buttons = PadButton::leftStick;
    view->settings.gamepad = true;
    // The pad is captured by reference, so clearing it later acts as unplugging the controller.
    view->padReading = [&pad] { return pad; };
    // 60 frames of 16 ms are 960 ms, so 1100 ms is sure to include one search.
    tickFor (1100.0);   // a pad is looked for every 60th frame until one shows up
    ASSERT_TRUE (view->lastPadState.connected);
    // The readings' own timer is not waited for; one step is run by hand.
    readings.timerCallback();
    EXPECT_EQ (readings.stickTrails[0].back(), juce::Point<float> (1.0f, 1.0f));
    EXPECT_EQ (readings.stickTrails[1].back(), juce::Point<float> (0.1f, 0.0f)) << "the raw value, inside the dead zone";
    EXPECT_EQ (readings.shapedStateSource().rightX, 0.0f) << "the shaped value";
    EXPECT_EQ (readings.buttonGlow[6], 1.0f);
    const auto live = picture();
    int changed = 0;
    // Samples one pixel in nine, which is enough to tell the two pictures apart.
    for (int y = 0; y < live.getHeight(); y += 3)
        for (int x = 0; x < live.getWidth(); x += 3)
            changed += live.getPixelAt (x, y) != idle.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 1000) << "the readings replace the no-controller text";

    pad = {};
    // Losing the controller shows within a few frames, with no wait for the next search.
    tickFor (100.0);
    EXPECT_FALSE (readings.stateSource().connected);
    const auto gone = picture();
    EXPECT_EQ (gone.getPixelAt (gone.getWidth() / 2, 30), idle.getPixelAt (idle.getWidth() / 2, 30));

    o.showTab (0);
    EXPECT_FALSE (readings.isVisible());
    EXPECT_FALSE (readings.isTimerRunning());
}

TEST_F (ViewOverlay, DeletingProgressKeepsEarnedHatsAndStartsTheCountsOver)
{
    make ([] (AppSettings& s)
    {
        s.chDone = { "3" };
        // Counter 9 starts at 40, so an event of 2 must give 42. A swapped counter and amount
        // would leave it at 40.
        s.chStats[9] = 40;
        s.starDust = 77;
        s.freeRolls = 2;
        s.pityBeast = 5;
        s.pityTop = 6;
    });
    view->overlay.onChallengeEvent (9, 2);
    EXPECT_EQ (view->settings.chStats[9], 42) << "the overlay's counter and amount both arrive";

    view->overlay.onDeleteProgress();
    const auto& s = view->settings;
    EXPECT_EQ (s.chKeptHats, juce::StringArray ({ "0", "1", "3", "6", "9", "10", "11", "14", "17" }))
        << "hats no challenge gives, and the done challenge's hat";
    EXPECT_TRUE (s.chDone.isEmpty());
    for (auto v : s.chStats)
        EXPECT_EQ (v, 0);
    EXPECT_EQ (s.starDust, 0);
    EXPECT_EQ (s.freeRolls, 0);
    EXPECT_EQ (s.pityBeast + s.pityTop, 0);
    EXPECT_EQ (view->screenMessage, "PROGRESS DELETED - A FRESH START");
    // The file is read without a single tick in between, so the deletion has to be saved at once
    // and not after the delay used for row changes.
    const auto saved = settingstest::readSettingsFile();
    EXPECT_EQ (saved->getIntAttribute ("starDust"), 0);
    EXPECT_EQ (saved->getStringAttribute ("chKeptHats"), "0;1;3;6;9;10;11;14;17");
}
