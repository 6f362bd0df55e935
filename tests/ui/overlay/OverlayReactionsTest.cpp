/*
 * Clicks settings controls in a test host and checks what follows: the line and pose STARZY picks
 * after a delay, the hat and colour reactions, and the preview card's size, picture and snapshots.
 * Time passes only when a test calls advance, so each wait is chosen against a delay or cooldown.
 * Results are read from the overlay's fields, from the buddy's log of lines and poses, and from
 * the host's list of calls. No test empties the log, so the expected sizes build up from step to
 * step and the steps can't be reordered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "mascot/SaidLines.h"
#include "mascot/StarBuddy.h"
#include "support/OverlayHost.h"
#include "support/RecordingContext.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/overlay/PreviewCard.h"

// What the settings page does around a change: STARZY's line about the changed row, the hats row, the colour
// wheel's lines, and the preview card under the changed row.

namespace
{
using Lines = std::vector<const char*>;

/** The standalone program's overlay (true) or the plug-in's (false). */
struct OverlayReactions : ::testing::TestWithParam<bool>
{
    overlaytest::OverlayHost host { GetParam() };
    // Refers to an object the host holds, so host has to be declared first: members are built in
    // the order they are declared.
    HelpOverlay& o = *host.overlay;
    // A copy of the shared list of remembered lines, taken before SetUp empties it. TearDown puts
    // it back, so one test's lines don't affect what another test may hear.
    juce::StringArray saidBefore = saidLines();

    void SetUp() override
    {
        saidLines().clear();
        host.openSettings (0);
        // Emptied after the page has opened, so nothing logged by opening it counts towards the
        // sizes the tests expect.
        o.buddy->saidLog.clear();
    }
    void TearDown() override { saidLines() = saidBefore; }

    /** The lines said so far, oldest first. */
    juce::StringArray said() const
    {
        juce::StringArray lines;
        for (const auto& [line, pose] : o.buddy->saidLog)
            lines.add (line);
        return lines;
    }
    // The pose logged with the newest line, or -1 when nothing was said, which keeps back() from
    // being called on an empty log.
    int lastPose() const { return o.buddy->saidLog.empty() ? -1 : o.buddy->saidLog.back().second; }

    // The title has to match a topic letter for letter, as the result of the search is
    // dereferenced directly. Wrapping it in juce::String makes the comparison one of text and not
    // of pointers.
    static const ReactionTopic& topicOf (const char* title)
    {
        const auto& topics = starzyReactionLines();
        return *std::find_if (topics.begin(), topics.end(), [&] (const ReactionTopic& t) { return juce::String (t.title) == title; });
    }
    static bool isIn (const juce::String& line, const Lines& lines)
    {
        return std::any_of (lines.begin(), lines.end(), [&] (const char* l) { return line == l; });
    }
    // Counts whole entries only, so a call recorded with an argument has to be given with it, as
    // in "playCue 55".
    int count (const juce::String& call) const
    {
        return (int) std::count (host.calls.begin(), host.calls.end(), call);
    }
};
} // namespace

TEST_P (OverlayReactions, ALineComesAfterTheChangeAndWaitsOutTheCooldown)
{
    // BOLD TEXT switched on: an "on" line 0.9 s later, not before.
    const bool wasBold = host.settings.boldText;
    // The test doesn't assume how the setting starts. It only requires that the click flips it,
    // and below it picks the list by the value after the click.
    host.click (o.boldTextToggle);
    ASSERT_NE (host.settings.boldText, wasBold);
    host.advance (850.0);
    EXPECT_TRUE (said().isEmpty());
    host.advance (100.0);
    ASSERT_EQ (said().size(), 1);
    const auto& bold = topicOf ("BOLD TEXT");
    EXPECT_TRUE (isIn (said()[0], host.settings.boldText ? bold.on : bold.off)) << said()[0];
    // The pose may differ from run to run, so any of these four passes.
    EXPECT_TRUE (lastPose() == 0 || lastPose() == 1 || lastPose() == 3 || lastPose() == 5);

    // Switched back within the 5 s cooldown: the other list, said right after the cooldown ends.
    host.advance (1000.0);
    host.click (o.boldTextToggle);
    // In total 950 + 1000 + 2000 = 3950 ms have passed. The first line came at about 900 ms, so
    // its cooldown lasts until about 5900 ms. The next wait ends at 6450 ms, just beyond that.
    host.advance (2000.0);
    EXPECT_EQ (said().size(), 1) << "the cooldown still runs";
    EXPECT_TRUE (saidLines().contains (said()[0])) << "he came in and said it, and it is remembered";
    host.advance (2500.0);
    ASSERT_EQ (said().size(), 2);
    EXPECT_TRUE (isIn (said()[1], host.settings.boldText ? bold.on : bold.off)) << said()[1];

    // A choice row says one of its "changed" lines; lines he said lately are not repeated while fresh ones remain.
    host.advance (6000.0);
    host.click (o.textSizeButtons[2]);
    host.advance (1000.0);
    ASSERT_EQ (said().size(), 3);
    EXPECT_TRUE (isIn (said()[2], topicOf ("TEXT SIZE").changed));
    host.advance (6000.0);
    host.click (o.textSizeButtons[1]);
    host.advance (1000.0);
    ASSERT_EQ (said().size(), 4);
    EXPECT_TRUE (isIn (said()[3], topicOf ("TEXT SIZE").changed));
    EXPECT_NE (said()[3], said()[2]);

    // A change long after the last click has no topic; a new change before the line re-arms it.
    host.advance (6000.0);
    host.advance (4100.0);
    // Called directly, with no click before it: the last click is 1000 + 6000 + 4100 = 11100 ms
    // back. The 2000 ms after it are well over the 0.9 s delay, so a line would have shown up in
    // the log by then.
    o.settingsChanged();
    host.advance (2000.0);
    EXPECT_EQ (said().size(), 4);
}

TEST_P (OverlayReactions, WithTheMascotOffNothingIsSaidButTheChangeIsSaved)
{
    host.settings.starBuddy = false;
    // Counted before the click, since earlier steps may already have written the settings.
    const auto writes = host.writeTimes.size();
    host.calls.clear();
    host.click (o.highContrastToggle);
    // More than twice the usual 0.9 s delay, so silence here means no line is coming, not that it
    // is late.
    host.advance (2000.0);
    EXPECT_TRUE (said().isEmpty());
    EXPECT_GT (host.writeTimes.size(), writes);
    EXPECT_GE (count ("onSettingsChanged"), 1);
}

TEST_P (OverlayReactions, HatStepsWearAvailableHatsAndOnlyLookAtLockedOnes)
{
    // The three lists go with the value of hatMood: 0 to 4 picks one of the groups, 5 means a
    // locked hat and 6 the bonnet. The texts are spelled out here, so rewording the mascot's own
    // lines means changing them in both places.
    static const Lines locked { "ooh... that one's locked. CHALLENGES?", "i can see it but i can't wear it", "one day, hat. one day." };
    static const Lines bonnet { "bonnet on. time to be a NUISANCE", "i'm about to be SO annoying in this", "nuisance mode: activated",
                                "don't mind me, just being a menace", "bonnet on, manners off", "i will be clicking everything. EVERYTHING." };
    static const Lines groups[5] {
        { "this hat? LOVE.", "i was born to wear this", "heart eyes for the hat" },
        { "i look like a legend", "star quality. literally.", "the crowd goes wild" },
        { "whoa it's heavy *wobble*", "spun round to see the back", "hat hair incoming" },
        { "drip level: maximum", "fresh fit, don't touch", "certified hat moment" },
        { "wait - how do i look - no really - how do i look", "tell the hats i said thanks", "should i wear it sideways?" } };

    // Hat 3 is always available; hat 4 is the reward of an unfinished challenge.
    host.settings.starzyHat = 3;
    ASSERT_TRUE (isHatAvailable (host.settings, 3));
    ASSERT_FALSE (isHatAvailable (host.settings, 4));

    host.calls.clear();
    host.click (o.hatNextButton);
    // A locked hat is only previewed: hatPreview holds its number while starzyHat keeps the worn
    // one. Once a free hat is put on, hatPreview goes back to -1.
    EXPECT_EQ (host.settings.starzyHat, 3) << "the worn hat stays";
    EXPECT_EQ (o.hatPreview, 4);
    EXPECT_EQ (o.hatMood, 5);
    EXPECT_EQ (count ("playCue 55"), 1);
    host.advance (1000.0);
    ASSERT_EQ (said().size(), 1);
    EXPECT_TRUE (isIn (said()[0], locked)) << said()[0];
    EXPECT_EQ (lastPose(), 3);

    // The next step goes on from the locked hat (hat 5 is locked too; hat 6 is free) and the hat cooldown is 2 s.
    host.click (o.hatNextButton);
    EXPECT_EQ (o.hatPreview, 5);
    host.advance (2100.0);
    host.click (o.hatNextButton);
    EXPECT_EQ (host.settings.starzyHat, 6);
    EXPECT_EQ (o.hatPreview, -1);
    EXPECT_EQ (LookState::starzyHat, 6) << "the shared look follows";
    // Any of the five groups may be picked, so the test reads which one it was. The range check
    // comes first because the value is used as an index into groups.
    ASSERT_TRUE (juce::isPositiveAndBelow (o.hatMood, 5));
    // Kept before the clock moves on, so the checks below don't depend on hatMood staying the same
    // while the line is awaited.
    const int group = o.hatMood;
    host.advance (2000.0);
    // One line for each step: hat 4, hat 5 and hat 6.
    ASSERT_EQ (said().size(), 3);
    EXPECT_TRUE (isIn (said()[2], groups[group])) << said()[2];
    // Poses 6 to 10 belong to groups 0 to 4, so group 2 is shown with pose 8.
    EXPECT_EQ (lastPose(), 6 + group);

    // A done challenge frees its hat; "<" from 0 wraps to the bonnet.
    host.settings.chDone.add ("1");
    EXPECT_TRUE (isHatAvailable (host.settings, 4));
    host.settings.chKeptHats.add ("5");
    EXPECT_TRUE (isHatAvailable (host.settings, 5));
    host.advance (2100.0);
    // Set directly, not by a click. As hatPreview is -1 by now, the step starts from the worn hat,
    // and 0 wraps round to 17.
    host.settings.starzyHat = 0;
    host.click (o.hatPrevButton);
    EXPECT_EQ (host.settings.starzyHat, 17);
    EXPECT_EQ (o.hatMood, 6);
    host.advance (1000.0);
    ASSERT_EQ (said().size(), 4);
    EXPECT_TRUE (isIn (said()[3], bonnet)) << said()[3];
    EXPECT_EQ (lastPose(), 5);
}

TEST_P (OverlayReactions, TheColourWheelSaysAColourLine)
{
    static const Lines colour[5] {
        { "ohh i LOVE this on me", "is it hot in here or is it just my new color", "heart eyes. heart EYES." },
        { "i look like a whole superstar", "star eyes activated", "ok THIS is my color" },
        { "whoa whoa... *spins* ...new me", "the color change made me dizzy", "wheeeee new paint" },
        { "call me shiny", "fresh drip, don't touch", "bling bling, new color just dropped" },
        { "wait wait let me see - ok yeah - no - yeah - YES", "tell everyone i got a glow up", "is this me?? this is me now" } };
    // The hues are 0.3, 0.4, 0.5 and 0.6, picked 3 s apart, and each must get its own line. A 5 s
    // cooldown could not pass: the third line would come after 10 s, but it is checked at 9 s.
    for (int round = 0; round < 4; ++round)
    {
        // Calling an empty std::function throws, so the handler is checked first.
        ASSERT_TRUE (o.starzyWheel.onPick);
        o.starzyWheel.onPick (0.1f * (float) round + 0.3f, 0.6f);
        EXPECT_FLOAT_EQ (host.settings.starzyHue, 0.1f * (float) round + 0.3f);
        EXPECT_FLOAT_EQ (LookState::starzyHue, host.settings.starzyHue);
        host.advance (3000.0);
        ASSERT_EQ (said().size(), round + 1);
        // The colour groups use the same poses as the hat groups, 6 to 10, so the pose tells which
        // list the line must come from.
        const int group = lastPose() - 6;
        ASSERT_TRUE (juce::isPositiveAndBelow (group, 5)) << lastPose();
        EXPECT_TRUE (isIn (said()[round], colour[group])) << said()[round];
    }
}

TEST_P (OverlayReactions, ThePreviewCardShowsWhatTheChangedRowChanges)
{
    host.snapshot = juce::Image (juce::Image::ARGB, 1320, 990, true);
    juce::Array<juce::Rectangle<float>> screenBoxes, controllerBoxes;
    // Both painters are replaced by ones that only note the rectangle they are given, so the
    // layout can be checked without drawing a picture.
    o.paintScreenInto = [&] (juce::Graphics&, juce::Rectangle<float> r) { screenBoxes.add (r); };
    o.paintControllerInto = [&] (juce::Graphics&, juce::Rectangle<float> r) { controllerBoxes.add (r); };

    // Paints the card once. The boxes are emptied first, so they hold only what this paint asked
    // for.
    const auto paintCard = [&]
    {
        screenBoxes.clear();
        controllerBoxes.clear();
        testsupport::RecordingContext context;
        juce::Graphics g (context);
        o.paintPreviewCard (g, o.previewCard->getLocalBounds().toFloat());
        EXPECT_TRUE (context.balanced());
    };

    // With both flags false the card shows a still picture from the snapshot provider. The control
    // is a function so that it is looked up when the case runs, after its tab has been opened.
    struct Case
    {
        const char* name;
        int tab;
        std::function<juce::Component&()> control;
        bool screen, controller;
    };
    const Case cases[] {
        { "a SCREEN row: the live screen", 1, [&]() -> juce::Component& { return o.backgroundButtons[1]; }, true, false },
        { "JOYSTICKS: the controller", 0, [&]() -> juce::Component& { return o.stickButtons[1]; }, false, true },
        { "CONTROLLER SKIN: the snapshot with the screen in it", 0, [&]() -> juce::Component& { return o.skinNextButton; }, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        host.openSettings (c.tab);
        host.advance (500.0);
        // Cleared once the page has settled, so the snapshot count below covers this click alone.
        host.calls.clear();
        host.click (c.control());
        host.advance (400.0);
        ASSERT_GE (o.previewRow, 0);
        ASSERT_TRUE (o.previewCard->isVisible());
        EXPECT_EQ (o.previewCard->getHeight(), 330);
        EXPECT_NEAR (o.previewOpen, 1.0f, 1.0e-6f);
        EXPECT_EQ (o.previewScreen, c.screen);
        EXPECT_EQ (o.previewController, c.controller);
        // The condition groups as (screen or controller) ? 0 : 1, so only the still picture asks
        // for a snapshot.
        EXPECT_EQ (count ("snapshotProvider"), c.screen || c.controller ? 0 : 1);
        const auto row = o.rowArea (o.previewRow);
        EXPECT_NEAR ((float) o.previewCard->getY(), row.getBottom() + 8.0f, 1.0f);

        paintCard();
        const float w = (float) o.previewCard->getWidth();
        // The card's inside: 16 px free at the left and right, 14 px at the top and bottom, which
        // leaves a height of 302.
        const juce::Rectangle<float> picture (16.0f, 14.0f, w - 32.0f, 330.0f - 28.0f);
        if (c.controller)
        {
            ASSERT_EQ (controllerBoxes.size(), 1);
            EXPECT_EQ (controllerBoxes[0], picture);
            EXPECT_TRUE (screenBoxes.isEmpty());
        }
        else if (c.screen)
        {
            ASSERT_EQ (screenBoxes.size(), 1);
            // The screen keeps its 32:17 shape, the same as 512 by 272. If the height of 302 is
            // the limit, it is about 568 wide.
            EXPECT_NEAR (screenBoxes[0].getWidth() / screenBoxes[0].getHeight(), 32.0f / 17.0f, 0.01f);
            EXPECT_NEAR (screenBoxes[0].getCentreX(), picture.getCentreX(), 0.01f);
            EXPECT_TRUE (picture.expanded (0.01f).contains (screenBoxes[0]));
        }
        else
        {
            // The 4:3 controller picture, with the screen where it sits in it.
            const float qh = juce::jmin (picture.getHeight(), 0.75f * picture.getWidth());
            const float qw = juce::jmin (picture.getWidth(), picture.getHeight() * 4.0f / 3.0f);
            const auto q = juce::Rectangle<float> (qw, qh).withCentre (picture.getCentre());
            const float s = q.getWidth() / 1320.0f;
            ASSERT_EQ (screenBoxes.size(), 1);
            EXPECT_NEAR (screenBoxes[0].getX(), q.getX() + 404.0f * s, 0.01f);
            EXPECT_NEAR (screenBoxes[0].getY(), q.getY() + 92.0f * s, 0.01f);
            EXPECT_NEAR (screenBoxes[0].getWidth(), 512.0f * s, 0.01f);
            EXPECT_NEAR (screenBoxes[0].getHeight(), 272.0f * s, 0.01f);
            EXPECT_TRUE (controllerBoxes.isEmpty());
        }

        // A click elsewhere on the page closes the card; it rolls up and hides.
        host.keepStarzyAway();
        host.clickAt ({ 420.0f, 100.0f });
        ASSERT_TRUE (o.open);
        // The selection goes at once, but previewRow is checked only after 400 ms, when the card
        // has finished rolling up.
        EXPECT_EQ (o.selectedRow, -1);
        host.advance (400.0);
        EXPECT_EQ (o.previewRow, -1);
        EXPECT_FALSE (o.previewCard->isVisible());
    }

    // A burst of changes takes at most one snapshot per 60 ms, and the last change is always pictured.
    host.openSettings (0);
    host.calls.clear();
    // Six clicks 16 ms apart span about 80 ms. With at least 60 ms between snapshots that gives
    // two or three, the last one taken after the final click. Afterwards snapshotPending must be
    // false, as no picture is still owed.
    for (int i = 0; i < 6; ++i)
    {
        host.click (o.skinNextButton);
        host.advance (16.0);
    }
    host.advance (200.0);
    const int snapshots = count ("snapshotProvider");
    EXPECT_GE (snapshots, 2);
    EXPECT_LE (snapshots, 3);
    EXPECT_FALSE (o.snapshotPending);
}

// Bool() runs every test with false and with true, and the function turns the value into a
// readable suffix for the test's name.
INSTANTIATE_TEST_SUITE_P (PluginAndStandalone, OverlayReactions, ::testing::Bool(),
                          [] (const ::testing::TestParamInfo<bool>& info) { return info.param ? "Standalone" : "Plugin"; });
