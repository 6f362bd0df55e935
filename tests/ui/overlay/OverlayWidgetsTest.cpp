/*
 * Drives the overlay's widgets without a real window: components are painted into software images
 * and their pixels read back, or handed made-up mouse, key and pad input. Time moves only when a
 * test moves it, through a fake clock or the host's advance, so delays and expiry can be checked
 * to the millisecond. The hosting tests share one overlay through a whole session, and their steps
 * depend on the state left by the steps before. Recorded calls and public fields show what
 * happened.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "input/HapticAnalyzer.h"
#include "mascot/StarBuddy.h"
#include "skins/locker/SkinLocker.h"
#include "support/GalleryFiles.h"
#include "support/OverlayHost.h"
#include "support/Signals.h"

// The overlay's live widgets (the rumble meters and the colour wheel) and what it hosts: the skin locker with its
// backdrop, the two companions, and callbacks or delayed checks that find nothing to talk to.

namespace
{
// Paints the component with its children into a cleared image held in main memory, so that tests
// can read pixels. Both sides are at least 1 because an empty image has nothing to draw into; the
// 0 x 0 case below depends on that.
juce::Image paintOf (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

// The colour just above the bottom of a meter bar: its fill when it shows a level, else its empty base.
juce::Colour barBottom (const juce::Image& image, int bar)
{
    // The bar's place comes from the widget's own layout function, so the probe follows any change
    // of layout. Three pixels up from the bottom keeps the probe off the bar's edge.
    const auto b = QSRumbleMeters::barArea (bar, (float) image.getWidth(), (float) image.getHeight());
    return image.getPixelAt ((int) b.getCentreX(), (int) b.getBottom() - 3);
}

// Has to equal the colour the meters paint for a bar without a level, since the tests tell lit
// from unlit by comparing with it exactly.
const juce::Colour emptyBar (0xff141824);
} // namespace

TEST (RumbleMeters, ShowTheAnalysersLayersWhileFreshAndTheMotorsAlways)
{
    FakeClock clock;
    qsHaptic::Analyzer analyser (clock.fn());
    analyser.sampleRate = 48000.0;
    analyser.resetAnalyzerBands();
    // With no latency the event can be shown at the very time it was pushed; the clock does not
    // move before the first paint.
    analyser.setDisplayLatencyMs (0.0f);
    // 4800 samples at 48 kHz are 100 ms of a loud 55 Hz tone.
    const auto tone = signals::sine (55.0, 48000.0, 4800, 0.9f);
    analyser.pushAnalyzerSamples (tone.data(), nullptr, (int) tone.size());
    // Works through the queued samples here on the test's own thread, until a call reports that no
    // block was left.
    while (analyser.runOneBlock()) {}

    QSRumbleMeters meters;
    meters.setSize (420, 100);
    // The clock is read at each paint, so moving it ages the same event without pushing new
    // samples.
    meters.eventSource = [&] { return analyser.latestEvent (clock.now); };
    meters.leftMotorSource = [] { return 0.7f; };
    meters.rightMotorSource = [] { return 1.4f; };   // above 1 is drawn as full

    auto live = paintOf (meters);
    // Only some layer has to light up; which of the five a 55 Hz tone moves is left open.
    int lit = 0;
    for (int bar = 0; bar < 5; ++bar)
        lit += barBottom (live, bar) != emptyBar ? 1 : 0;
    EXPECT_GT (lit, 0) << "a loud low tone moves the layers";

    // One millisecond past the 120 ms for which the last event counts as fresh.
    clock.advance (121.0);
    const auto stopped = paintOf (meters);
    for (int bar = 0; bar < 5; ++bar)
        EXPECT_EQ (barBottom (stopped, bar), emptyBar) << "bar " << bar << " after 120 ms of nothing";
    // Bars 5 and 6 are the motors, which have sources of their own and do not expire with the
    // analyser's event.
    for (int bar = 5; bar < 7; ++bar)
        EXPECT_NE (barBottom (stopped, bar), emptyBar) << "the motors keep their levels";
    // Bar 6 is the right motor. A lit pixel one below its top edge shows that 1.4 was drawn as a
    // full bar.
    const auto top = QSRumbleMeters::barArea (6, 420.0f, 100.0f);
    EXPECT_NE (stopped.getPixelAt ((int) top.getCentreX(), (int) top.getY() + 1), emptyBar) << "1.4 fills the whole bar";

    // Squeezed below its layout the widget clamps every part at zero and still paints.
    for (const auto size : { juce::Point<int> (20, 100), juce::Point<int> (420, 30), juce::Point<int> (3, 3), juce::Point<int> (0, 0) })
    {
        meters.setSize (size.x, size.y);
        for (int bar = 0; bar < 7; ++bar)
        {
            // The areas are checked before painting, so a failure names the layout and not the
            // drawing code.
            const auto b = QSRumbleMeters::barArea (bar, (float) size.x, (float) size.y);
            EXPECT_GE (b.getWidth(), 0.0f);
            EXPECT_GE (b.getHeight(), 0.0f);
        }
        paintOf (meters);
    }
    EXPECT_EQ (QSRumbleMeters::barArea (0, 420.0f, 30.0f).getHeight(), 0.0f) << "30 px high: labels only";
}

TEST (ColourWheel, PicksByAngleAndDistanceAndBuildsItsDiscOncePerSize)
{
    // The presses run round the disc: hue is the angle divided by a full turn, starting at the
    // right and growing clockwise as y points down, and saturation is the distance divided by the
    // radius. Half a radius straight down is a quarter turn, so hue 0.25 and saturation 0.5.
    StarzyWheel wheel;
    wheel.setSize (600, 120);
    std::vector<std::pair<float, float>> picks;
    wheel.onPick = [&] (float h, float s) { picks.emplace_back (h, s); };
    const auto c = wheel.discCentre();
    // Half of 96 is 48, so the two presses above the disc land 51 and 55 pixels from the centre.
    // The first still counts, with saturation held at 1; the second is too far out and picks
    // nothing.
    const float r = wheel.discDiameter() / 2.0f;
    ASSERT_EQ (wheel.discDiameter(), 96.0f);

    struct Press { juce::Point<float> at; bool picks; float hue, sat; };
    for (const auto& p : { Press { c, true, 0.0f, 0.0f }, Press { c + juce::Point<float> (0.0f, r * 0.5f), true, 0.25f, 0.5f },
                           Press { c + juce::Point<float> (r, 0.0f), true, 0.0f, 1.0f }, Press { c + juce::Point<float> (-r, 0.0f), true, 0.5f, 1.0f },
                           Press { c + juce::Point<float> (0.0f, -(r + 3.0f)), true, 0.75f, 1.0f },
                           Press { c + juce::Point<float> (0.0f, -(r + 7.0f)), false, 0.0f, 0.0f },
                           Press { wheel.defaultButtonArea().getCentre(), true, 0.078f, 0.88f } })
    {
        picks.clear();
        // No mouse-up is sent between presses, so the drag state is cleared by hand. Otherwise the
        // press outside the rim could pass as part of the drag before it.
        wheel.picking = false;
        // A single click without a drag; its mouse-down position equals its current one.
        wheel.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                           &wheel, &wheel, juce::Time(), p.at, juce::Time(), 1, false));
        ASSERT_EQ (picks.size(), p.picks ? 1u : 0u) << p.at.toString();
        if (p.picks)
        {
            EXPECT_NEAR (picks[0].first, p.hue, 1.0e-4);
            EXPECT_NEAR (picks[0].second, p.sat, 1.0e-4);
        }
    }

    // A drag that began on the disc keeps picking far outside it, its saturation held at 1.
    wheel.pickAt (c);
    // Drops the pick made at the centre, so that only the far one is counted. That one lies 300 /
    // 48 = 6.25 radii out.
    picks.clear();
    wheel.pickAt (c + juce::Point<float> (300.0f, 0.0f));
    ASSERT_EQ (picks.size(), 1u);
    EXPECT_FLOAT_EQ (picks[0].second, 1.0f);

    // The disc is built once per pixel size.
    for (int i = 0; i < 3; ++i)
        paintOf (wheel);
    // Three paints at one size share a single build. The count is a running total, so the new size
    // below brings it to 2 and the second paint there adds nothing.
    EXPECT_EQ (wheel.discBuilds, 1);
    wheel.setSize (600, 60);
    paintOf (wheel);
    paintOf (wheel);
    EXPECT_EQ (wheel.discBuilds, 2);
    EXPECT_EQ (wheel.wheelImage.getWidth(), 56) << "60 px high: a 56 px disc";
}

// One locker session from opening to closing.
TEST (OverlayHosting, TheLockerTakesTheInputAndTheOverlayClosesWithIt)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    juce::Component parent;
    parent.setSize (1320, 990);
    parent.addAndMakeVisible (host);   // the backdrop goes behind the overlay, in the overlay's parent

    o.openLockerWithMessage ("ROLL A NEW SKIN");
    ASSERT_TRUE (o.isLockerShowing());
    EXPECT_TRUE (o.isOpen());
    EXPECT_TRUE (o.lockerOnly);
    host.advance (500.0);
    auto& locker = *o.skinLocker;
    EXPECT_GT (locker.clock, 0.0f) << "ticked";
    // In the 1320 x 990 parent this leaves 14 pixels at the left, right and bottom and 54 at the
    // top: 1320 - 28 = 1292 and 990 - 54 - 14 = 922.
    EXPECT_EQ (locker.getBounds(), juce::Rectangle<int> (14, 54, 1292, 922));
    EXPECT_EQ (locker.toastText, "ROLL A NEW SKIN");

    // Right moves the carousel; X and Y page the settings list instead of arming a delete or rolling.
    host.settings.locker = { "3:0", "5:0", "7:0" };
    // 3 is right, 8 and 9 are X and Y. With three skins in the locker, one step right takes the
    // carousel's target from 0 to 1.
    for (const int code : { 3, 8, 9 })
        o.handleNavInput (code);
    EXPECT_FLOAT_EQ (locker.carouselTarget, 1.0f);
    EXPECT_EQ (locker.deleteArmTime, 0.0f) << "paging stays with the settings list";
    // A negative reveal time means that no reveal is running, so nothing was rolled.
    EXPECT_LT (locker.revealTime, 0.0f);

    // The keyboard takes the same path as the pad: left moves the target back from 1 to 0.
    o.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    EXPECT_TRUE (locker.oddsCursorShown);
    EXPECT_FLOAT_EQ (locker.carouselTarget, 0.0f);
    o.handleNavInput (0);
    EXPECT_TRUE (locker.oddsOpen) << "up opens the drop rates";
    locker.showOdds (false);

    // B asks the locker first: it closes the locker's own drop-rates page; with nothing of its own left to close
    // the locker goes, and the overlay follows it.
    locker.showOdds (true);
    EXPECT_TRUE (o.backPressed());
    EXPECT_FALSE (locker.oddsOpen);
    EXPECT_TRUE (o.isLockerShowing());
    EXPECT_TRUE (o.backPressed());
    EXPECT_FALSE (o.isLockerShowing());
    EXPECT_TRUE (o.isOpen());
    // The second B only hides the locker. The overlay notices on its next tick and closes then,
    // which is why it was still open just above.
    host.advance (16.0);
    EXPECT_FALSE (o.isOpen());
    EXPECT_FALSE (o.lockerOnly);
    // Detaches the host while both components are alive; the parent, declared later, is destroyed
    // first.
    parent.removeChildComponent (&host);
}

TEST (OverlayHosting, TheRollingDiceOpensTheLockerAndRollsUnlessItClosed)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);
    host.settings.shell = 18;
    host.click (o.skinPreviewButton);
    ASSERT_TRUE (o.isLockerShowing());
    EXPECT_EQ (o.skinLocker->toastText, "ROLLING A NEW SKIN...");
    // The recorded call is the sign of a roll. The list is searched anew at each use, and indexOf
    // gives -1 when the entry is missing.
    const auto rolled = [&host] { return host.calls.indexOf ("onChallengeEvent 9 1") >= 0; };
    // Cleared after the click, so a match can only come from the delayed roll during the 560 ms
    // that follow.
    host.calls.clear();
    host.advance (560.0);
    EXPECT_TRUE (rolled());
    EXPECT_GE (o.skinLocker->revealTime, 0.0f) << "the reveal runs";

    o.skinLocker->setVisible (false);
    host.openSettings (0);
    host.settings.freeRolls = 1;
    host.click (o.skinPreviewButton);
    // Hides the locker while the roll is still pending. The free roll must survive as well, so it
    // is not spent at the click.
    o.skinLocker->setVisible (false);
    host.calls.clear();
    host.advance (560.0);
    EXPECT_FALSE (rolled()) << "closed before the roll: nothing rolls";
    EXPECT_EQ (host.settings.freeRolls, 1);

    host.settings.shell = 3;
    o.shownFinish = -1;
    host.openSettings (0);
    // Compares before and after the click, so the check does not depend on how the earlier steps
    // left the locker.
    const int shownBefore = o.skinLocker->isVisible();
    host.click (o.skinPreviewButton);
    EXPECT_EQ ((int) o.skinLocker->isVisible(), shownBefore) << "a classic finish has no dice";
}

TEST (OverlayHosting, CompanionsVisitTheSettingsPageOrRoamTheView)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);
    host.advance (3100.0);
    ASSERT_NE (o.buddy, nullptr);
    EXPECT_TRUE (o.buddy->isVisible());
    EXPECT_TRUE (o.buddy->visiting) << "the first visit comes after 3 s";
    EXPECT_GE (o.nextVisitIn, 14.0f);
    // The wait is checked as a range, as it has no fixed length.
    EXPECT_LT (o.nextVisitIn, 34.0f);

    // Switching STARZY off and on again brings the next visit forward at once.
    host.click (o.starzyToggle);
    host.click (o.starzyToggle);
    // No time passes between the clicks and these checks, so the visit is due but has not begun.
    EXPECT_EQ (o.nextVisitIn, 0.0f);
    EXPECT_FALSE (o.buddy->visiting);

    juce::Component view;
    view.setSize (1320, 990);
    o.setStarBuddyOnView (&view, true);
    ASSERT_NE (o.roamingBuddy, nullptr);
    EXPECT_EQ (o.roamingBuddy->getParentComponent(), &view);
    EXPECT_FLOAT_EQ (o.roamingBuddy->scale, 1.65f);
    EXPECT_TRUE (o.roamingBuddy->visiting && o.roamingBuddy->roaming);
    host.advance (50.0);
    // The settings page's companion is hidden by a tick, hence the short advance after the other
    // one was sent out.
    EXPECT_FALSE (o.buddy->isVisible()) << "one STARZY at a time";

    // At x 1000 in a view 1320 wide the right edge is nearer, 320 against 1000, so the exit step
    // gets direction 1.
    o.roamingBuddy->x = 1000.0f;
    o.setStarBuddyOnView (&view, false);
    EXPECT_FALSE (o.isStarBuddyOnView());
    // Leaving replaces whatever was queued with one exit step. The companion object still exists
    // while it walks off, although it no longer counts as being on the view.
    ASSERT_EQ (o.roamingBuddy->steps.size(), 1u);
    EXPECT_EQ (o.roamingBuddy->steps[0].kind, 18);
    EXPECT_FLOAT_EQ (o.roamingBuddy->steps[0].duration, 2.2f);
    EXPECT_FLOAT_EQ (o.roamingBuddy->steps[0].param, 1.0f) << "off toward the nearer edge";
    // The overlay owns the companion but the view is its parent, and the view is destroyed before
    // the host. Resetting here removes the child while its parent still exists.
    o.roamingBuddy.reset();
}

TEST (OverlayHosting, UnboundCallbacksAndLateChecksDoNothing)
{
    // Lives outside the inner block, so the collected checks outlast the overlay that made them.
    std::vector<std::function<void()>> late;
    {
        overlaytest::WrapperType plugin (false);
        AppSettings settings;
        LookRecord look;
        // Declared last, so it is destroyed before the look, the settings and the plugin wrapper.
        HelpOverlay bare (look, settings);
        // Keeps the check and ignores the delay; nothing runs until the loop after the block.
        bare.callLater = [&late] (int, std::function<void()> check) { late.push_back (std::move (check)); };
        bare.setSize (1320, 990);
        bare.openPage (17);

        // Every control of every row, used with nothing bound.
        for (auto* c : bare.allRowControls())
        {
            // Buttons without a handler are skipped, since calling an empty std::function throws.
            if (auto* b = dynamic_cast<juce::Button*> (c); b != nullptr && b->onClick)
            {
                // Sets the state silently, so the handler runs once, by the direct call below.
                b->setToggleState (true, juce::dontSendNotification);
                b->onClick();
            }
            // The synchronous notification runs the slider's handler before the loop goes on. A
            // slider already at its maximum sends nothing.
            if (auto* slider = dynamic_cast<juce::Slider*> (c))
                slider->setValue (slider->getMaximum(), juce::sendNotificationSync);
        }
        bare.languageButton.onStep (true);
        bare.deleteButton.onClick();
        // A shell that has the dice, so the click gets as far as asking for a delayed roll.
        settings.shell = 18;
        bare.skinPreviewButton.onClick();
        for (int code = 0; code < 10; ++code)
            bare.handleNavInput (code);
        bare.starzyWheel.onPick (0.5f, 0.5f);
        bare.voiceSlider.setValue (0.2, juce::sendNotificationSync);
        bare.tick (0.016f);
        bare.closeOverlay();
        // Without at least one collected check the loop at the end would prove nothing.
        EXPECT_FALSE (late.empty());
        EXPECT_TRUE (bare.settingsLayoutReport().endsWith (" settings collisions\n"));
    }
    for (auto& check : late)
        check();   // the overlay is gone: nothing happens
}
