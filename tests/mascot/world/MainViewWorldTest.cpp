/*
 * Drives a live main view through its world events and checks the state they leave in the view,
 * its overlay, the mascot, the saved settings and the pad's rumble level. A test first creates a
 * catalogue fixture, because events are started by their index in the catalogue in force at that
 * moment, and then advances time by hand in ticks of 10 ms. Expectations read the view's fields
 * directly between ticks, so the order of the runTo calls is part of the test: the clock only
 * moves forward. Some tests skip the running event and call a single step, such as firing one move
 * or building the crack, to check it alone. Most events are run with rewards off, so that their
 * end does not roll a new skin.
 */
#include <gtest/gtest.h>

#include "input/PadEngine.h"
#include "input/PulseState.h"
#include "mascot/StarBuddy.h"
#include "skins/model/SkinNames.h"
#include "support/MessagePump.h"
#include "ui/pad/PadGeometry.h"
#include "support/WorldEventFixtures.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

// The mascot's world on a real view: the empty catalogue of the product, and the test catalogues of
// WorldEventFixtures.h driven through the view's own tick, keys, pad and desktop listener.

namespace
{
using namespace worldfix;
using K = juce::KeyPress;

// Adds time control and a few probes to the pad-fed view. Time passes through explicit ticks, so
// expected values can be worked out from tick counts.
struct WorldView : editortest::PadFedView
{
    // Roaming is turned off so that the mascot is absent until an event or roamer() brings him on;
    // several tests assert his absence first. The fallback rumble level lives outside the view, so
    // it is zeroed here or a previous test's value could be read by pulse().
    void SetUp() override
    {
        startView (false, [] (AppSettings& s)
        {
            s.bootIntro = false;
            s.tourDone = true;
            s.freeStarzy = false;
        });
        xinputPulseLevel.store (0.0f);
    }

    // The view goes first and the messages are pumped after it, so callbacks it had posted run
    // while it is already gone and do not spill into the next test.
    void TearDown() override
    {
        view.reset();
        testenv::pumpMessages (5);
    }

    /** Ticks the whole view until the running event's clock passes the time. */
    void runTo (float seconds)
    {
        // Stops at the first tick at or past the time, so the clock may overshoot by up to one
        // tick; hence the tolerances of 0.011 in the tests. It also stops when the event ends,
        // which makes runTo (100.0f) mean "to the end" for a shorter event, and it returns at once
        // when no event runs. The guard keeps a clock that is held back from looping forever.
        for (int guard = 0; guard < 100000 && view->overlayState.worldEventIndex >= 0 && view->world.worldClock < seconds; ++guard)
            tick();
    }

    // Unlike runTo this needs no running event, so it serves for what happens after an end. One
    // tick is 0.01 s: seconds (0.15f) makes 15 ticks.
    void seconds (float s)
    {
        for (int i = 0; i < juce::roundToInt (s * 100.0f); ++i)
            tick();
    }

    // Loads a fresh settings object from storage, so a value found here was really written and not
    // merely changed in the view's memory.
    static AppSettings saved()
    {
        AppSettings s;
        s.load();
        return s;
    }

    // The rumble goes to one of two places, depending on whether the pad engine runs on this
    // machine; reading the one in use lets the same expectation hold in both cases.
    float pulse() const
    {
        auto& engine = QSPadEngine::getInstance();
        return engine.isRunning() ? engine.pulseLevel.load() : xinputPulseLevel.load();
    }

    /** The UI sounds queued since the last call. */
    std::vector<UiSoundEvent> sounds()
    {
        std::vector<UiSoundEvent> list;
        auto& q = processor->uiSoundQueue;
        // The queue is a ring, so a read that passes its end comes in two blocks: five events
        // starting two slots before the end give blocks of 2 and 3. The scope marks them as
        // consumed when it is destroyed, which is after both loops have copied them.
        const auto scope = q.read (q.getNumReady());
        for (int i = 0; i < scope.blockSize1; ++i)
            list.push_back (processor->uiSoundEvents[(size_t) (scope.startIndex1 + i)]);
        for (int i = 0; i < scope.blockSize2; ++i)
            list.push_back (processor->uiSoundEvents[(size_t) (scope.startIndex2 + i)]);
        return list;
    }

    // Brings the mascot on if he is not there yet. The reference points into the overlay's own
    // object, so it must not be used once the view has been reset.
    HelpOverlay::StarBuddy& roamer()
    {
        if (! view->overlay.isStarBuddyOnView())
            view->overlay.setStarBuddyOnView (view.get(), true);
        return *view->overlay.roamingBuddy;
    }

    // Builds a single click without a drag: the press position equals the current one, and the
    // component is both target and originator. The point is in that component's own coordinates,
    // so a point known in the view has to be converted first.
    juce::MouseEvent pressOn (juce::Component& c, juce::Point<float> at)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), at,
                                 juce::Time::getCurrentTime(), 1, false);
    }
};
} // namespace

// With no entries, any index is out of range, whether negative, zero or positive, and starting
// must leave the world as it was.
TEST_F (WorldView, TheEmptyCatalogueKeepsTheWorldAtRest)
{
    ASSERT_TRUE (worldCatalogue().empty());
    for (int index : { -1, 0, 3 })
        view->startWorldEvent (index);
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);

    // A chained wait with nothing to run ends the world and clears the message.
    view->showScreenMessage ("HELLO");
    view->world.worldChain = true;
    view->world.chainCountdown = 0.02f;
    // Three ticks make 0.03 s, which outlasts the 0.02 s wait.
    tick (3);
    EXPECT_EQ (view->world.chainCountdown, -1.0f);
    EXPECT_FALSE (view->world.worldChain);
    EXPECT_EQ (view->screenMessage, "");

    tick (200);
    EXPECT_EQ (view->world.chainCountdown, -1.0f);
    EXPECT_EQ (view->dimLayer.getParentComponent(), nullptr);
    EXPECT_EQ (view->worldLayer.getParentComponent(), nullptr);
    EXPECT_EQ (view->resetGameButtons[QSMainView::starzyButton].getButtonText(), "STARZY: OFF");

    // Its tick asks for no paint by itself; a running event repaints every tick. The requests are counted where
    // they leave the view, in a holder around it, so that a window system's own exposes never count.
    struct Requests : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
        void releaseResources() override {}
        int count = 0;
    };
    // Both timers are stopped so that ticks come from the loops below alone; a timer firing in
    // between could add repaint requests to the count.
    view->stopTimer();
    view->guardTimer.stopTimer();
    juce::Component holder;
    holder.setBounds (view->getBounds());
    // JUCE drops repaint requests of an invisible component, so without this the count would stay
    // at zero and the first check would prove nothing.
    holder.setVisible (true);
    holder.addAndMakeVisible (*view);
    // The holder takes ownership of this object, so it is not deleted here and the pointer is good
    // as long as the holder lives.
    auto* requests = new Requests();
    holder.setCachedComponentImage (requests);
    requests->count = 0;  // its own arrival repaints the holder
    for (int i = 0; i < 20; ++i)
        view->tickWorld (0.01f);
    EXPECT_EQ (requests->count, 0) << "the view's own tick is stopped here";

    SayDimRumble fixture;
    view->world.worldRewards = false;
    view->startWorldEvent (0);
    for (int i = 1; i <= 3; ++i)
    {
        // Cleared before every tick, so one large burst at the start cannot hide a later tick that
        // asks for nothing.
        requests->count = 0;
        view->tickWorld (0.01f);
        EXPECT_GT (requests->count, 0) << "tick " << i;
    }
    view->endWorldEvent (false);
    // The holder does not own the view. It is detached here, before the holder leaves scope,
    // because the fixture still has to reset it.
    holder.removeChildComponent (view.get());
}

// Braces mark a word and are removed with or without the mask. With the mask one letter becomes a
// star: the first vowel after the first letter, or the second letter if there is none. So "idea"
// skips the d and gives "id*a", while "xyz" gives "x*z". A single letter stays whole, empty braces
// vanish, and a brace without its partner is plain text.
TEST_F (WorldView, ExpandTemplateTable)
{
    struct Case { const char* text; bool mask; const char* expected; };
    static const Case cases[] {
        { "oh {kitten} ok", true, "oh k*tten ok" },
        { "{hello}", true, "h*llo" },
        { "{xyz}", true, "x*z" },
        { "{a}", true, "a" },
        { "{ab}", true, "a*" },
        { "{idea}", true, "id*a" },
        { "oh {kitten} ok", false, "oh kitten ok" },
        { "two {cats} and {dogs}", true, "two c*ts and d*gs" },
        { "an {open brace", true, "an {open brace" },
        { "} then {x}", true, "} then x" },
        { "{}", true, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (expandTemplate (juce::String::fromUTF8 (c.text), c.mask), juce::String::fromUTF8 (c.expected)) << c.text;
    // Letters are code points, not bytes.
    EXPECT_EQ (expandTemplate (juce::String::fromUTF8 (u8"{über} {日本語}"), true), juce::String::fromUTF8 (u8"üb*r 日*語"));
}

// Follows one event of 4 s from start to reward. It leaves rewards on, so the end also has to
// change the skin.
TEST_F (WorldView, SayDimAndRumbleRunsEasesBackAndRewards)
{
    SayDimRumble fixture;
    // The look before the start is kept, since both the first move and the reward are judged by
    // what they changed.
    const auto hue = view->settings.starzyHue;
    const auto hat = view->settings.starzyHat;
    const auto seed = view->settings.skinSeed;
    ASSERT_FALSE (view->overlay.isStarBuddyOnView());

    view->startWorldEvent (0);
    ASSERT_EQ (view->overlayState.worldEventIndex, 0);
    ASSERT_EQ (view->world.shownEvents, std::vector<bool> { true });
    // The first move fires inside the start: STARZY is brought on and says the masked line.
    ASSERT_TRUE (view->overlay.isStarBuddyOnView());
    EXPECT_TRUE (view->world.mascotBroughtOn);
    // The reference is taken after the start, which is what brings him on, and it is still read
    // after he was sent home: leaving the view does not destroy him.
    auto& b = *view->overlay.roamingBuddy;
    EXPECT_EQ (b.shownLine, "hello k*tten");
    EXPECT_EQ (b.steps.size(), 1u);
    EXPECT_EQ (b.steps[0].kind, 16);
    EXPECT_FLOAT_EQ (b.steps[0].duration, 4.0f + 0.4f) << "no later line: it talks until the end, plus 0.4 s";
    const float moved = std::abs (view->settings.starzyHue - hue);
    // Hue is a circle from 0 to 1, so the shorter way round counts. From 0.95 to 0.05 the plain
    // difference is 0.9 but the distance is 0.1, which would be too close.
    EXPECT_GT (juce::jmin (moved, 1.0f - moved), 0.15f) << "a colour far enough round the wheel";
    EXPECT_NE (view->settings.starzyHat, hat);
    EXPECT_GE (view->settings.starzySat, 0.6f);
    EXPECT_EQ (saved().starzyHue, view->settings.starzyHue) << "the new colour is saved";

    runTo (0.5f);
    EXPECT_NEAR (view->world.worldClock, 0.5f, 0.011f);
    EXPECT_FLOAT_EQ (view->world.worldLayerTarget, 0.6f);
    // The amount moves toward its target by rate times tick length: 2.5 * 0.01 of the 0.6 gap is
    // 0.015 after the first step.
    EXPECT_NEAR (view->world.worldLayerAmount, 0.6f * 2.5f * 0.01f, 1.0e-5f) << "one ease step";
    EXPECT_FLOAT_EQ (pulse(), 0.5f);
    ASSERT_EQ (view->dimLayer.getParentComponent(), view.get());
    EXPECT_TRUE (view->dimLayer.isVisible());
    EXPECT_EQ (view->dimLayer.getBounds(), juce::Rectangle<int> (0, 0, 1320, 990));
    EXPECT_GT (view->getIndexOfChildComponent (&b), view->getIndexOfChildComponent (&view->dimLayer))
        << "STARZY stays in front of the dimming";

    runTo (2.9f);
    // By now 240 more steps have closed 2.5 % of the remaining gap each, leaving about 0.6 *
    // 0.975^240 = 0.0014, which is why 0.002 is enough as a tolerance.
    EXPECT_NEAR (view->world.worldLayerAmount, 0.6f, 0.002f);
    // The layer shows 0.85 of the eased amount, so a target of 0.6 gives an opacity of about 0.51.
    EXPECT_NEAR (view->dimLayer.amount, 0.85f * 0.6f, 0.005f);
    runTo (3.0f);
    EXPECT_EQ (view->world.worldLayerTarget, 0.0f) << "reset";
    // Longer than the event, so this returns on the tick that ends it.
    runTo (10.0f);

    // The end: world at rest, STARZY sent home, a new rolled skin.
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);
    EXPECT_FALSE (view->overlay.isStarBuddyOnView());
    EXPECT_FALSE (view->world.mascotBroughtOn);
    EXPECT_EQ (view->settings.shell, 18);
    // The reward must roll a different seed from the one before, of tier 4 or higher, and announce
    // it under its translated name.
    EXPECT_NE (view->settings.skinSeed, seed);
    EXPECT_GE (skinTier (view->settings.skinSeed), 4);
    EXPECT_EQ (view->screenMessage, translateSkinName (skinName (view->settings.skinSeed)));
    // The dimming eases out after the end instead of vanishing with it, so the layer is checked
    // only after two more seconds.
    seconds (2.0f);
    EXPECT_FALSE (view->dimLayer.isVisible());
    EXPECT_EQ (b.worldAct, 0);
    EXPECT_FALSE (b.firstWorldLine);
}

// Runs to each flag's own move and looks at the state right then. Clocks are compared with a small
// upper bound to prove that they started just now and were not left running from earlier.
TEST_F (WorldView, EveryFlagSetsItsStateInTurn)
{
    EveryFlag fixture;
    view->world.worldRewards = false;
    view->startWorldEvent (0);
    auto& w = view->world;
    const auto& moves = worldCatalogue()[0].moves;

    struct Check { std::uint32_t flag; std::function<bool()> holds; const char* what; };
    // Listed in the order in which the moves fire, because runTo cannot go back: a row out of
    // order would be judged against a later state. The reset row therefore follows the effects it
    // clears, and the virus comes after the reset.
    const std::vector<Check> checks {
        { fxShake, [&] { return true; }, "nothing to see" },
        { fxRedAlarm, [&] { return w.redAlarmTarget == 0.8f; }, "alarm target" },
        { fxNoise, [&] { return view->drawState.touchFlash >= 0.3f; }, "pad flash" },
        { fxCrack, [&] { return w.crackAmount == 1.0f && w.crackBranches.size() >= 13 && w.crackBranches.size() <= 17; }, "crack" },
        { fxCrash, [&] { return w.crashTarget == 1.0f && view->overlayState.crashAmount == 1.0f; }, "fatal error" },
        { fxCaption, [&] { return w.bigStarzyTarget == 1.0f && w.captionText == "b*g news"; }, "caption" },
        { fxRumble, [&] { return pulse() == 0.8f; }, "rumble" },
        { fxDim, [&] { return w.worldLayerTarget == 0.8f; }, "dim" },
        { fxDelete, [&] { return w.deleteClock >= 0.0f && w.deleteClock < 0.05f; }, "deleting dialog" },
        { fxFlash, [&] { return w.whiteFlash > 0.9f; }, "flash" },
        { fxClip, [&] { return w.clipAmount == 1.0f; }, "clip" },
        { fxAd, [&] { return w.adClock >= 0.0f && w.adClock < 0.05f; }, "advert" },
        { fxReset, [&] { return w.redAlarmTarget == 0.0f && w.clipAmount == 0.0f && w.deleteClock == -1.0f
                                && w.adClock == -1.0f && w.captionText.isEmpty() && w.crashTarget == 0.0f
                                && w.bigStarzyTarget == 0.0f; }, "reset" },
        { fxVarer, [&] { return w.varerPhase == 1; }, "virus" },
    };
    for (const auto& c : checks)
    {
        size_t i = 0;
        // The search ends only on an exact match, so the fixture has to hold a move carrying this
        // flag and no other.
        while (moves[i].flags != c.flag)
            ++i;
        runTo (moves[i].at);
        EXPECT_TRUE (c.holds()) << c.what;
    }
    for (int channel = 0; channel < sceneCount; ++channel)
    {
        size_t i = 0;
        // Scene flags are consecutive bits starting at fxSky, in the order of the channels:
        // channel 2 is fxSky shifted left by 2 and is stored in sceneTarget[2]. A new channel has
        // to keep both orders in step.
        while (moves[i].flags != ((std::uint32_t) fxSky << channel))
            ++i;
        runTo (moves[i].at);
        EXPECT_EQ (w.sceneTarget[(size_t) channel], 0.8f) << "channel " << channel;
    }
    EXPECT_EQ (view->drawState.feedRows[0].text, "b*g news");
    EXPECT_EQ (view->drawState.feedRows[0].avatar, 0);
    EXPECT_GE (w.confettiClock, 0.0f);
    EXPECT_TRUE (view->worldLayer.isVisible());
    EXPECT_EQ (view->worldLayer.getParentComponent(), view.get());

    // The end lets every amount and channel ease out, and the layer goes.
    runTo (100.0f);
    seconds (4.0f);
    EXPECT_FALSE (view->worldLayer.isVisible());
    // Compared exactly, so levels have to arrive at zero and not merely come close; a tiny
    // remainder would fail here.
    EXPECT_EQ (w.sceneLevel, (std::array<float, sceneCount> {}));
    EXPECT_EQ (w.crackAmount, 0.0f);
    EXPECT_EQ (view->overlayState.crashAmount, 0.0f);
    EXPECT_EQ (w.confettiClock, -1.0f);
    EXPECT_EQ (view->drawState.feedRows[0].age, -1.0f);
}

// One move can carry several flags. If the reset ran after the others it would wipe what they had
// just set, so a combined move could not replace one scene with another.
TEST_F (WorldView, FlagsOfOneMoveApplyResetFirstAndVirusLast)
{
    EveryFlag fixture;
    struct Case { std::uint32_t flags; float value; std::function<bool (const WorldState&)> holds; const char* what; };
    // The value is read by kind of flag. For a scene, 0 stands for full strength and small values
    // are raised, so 0.02 becomes 0.1; for the virus it is rounded to a phase number, so 2.6 gives
    // 3.
    const Case cases[] {
        { fxReset | fxSky, 0.5f, [] (const WorldState& w) { return w.sceneTarget[sceneSky] == 0.5f; }, "scene after reset" },
        { fxReset | fxRain, 0.0f, [] (const WorldState& w) { return w.sceneTarget[sceneRain] == 1.0f; }, "no value is full" },
        { fxReset | fxRoom, 0.02f, [] (const WorldState& w) { return w.sceneTarget[sceneRoom] == 0.1f; }, "at least 0.1" },
        { fxReset | fxCaption, 1.0f, [] (const WorldState& w) { return w.bigStarzyTarget == 1.0f; }, "caption after reset" },
        { fxReset | fxVarer, 2.6f, [] (const WorldState& w) { return w.varerPhase == 3 && w.varerNextHit == 0.2f; }, "2.6 is phase 3" },
        { fxReset | fxRedAlarm | fxDim, 0.7f, [] (const WorldState& w) { return w.redAlarmTarget == 0.7f && w.worldLayerTarget == 0.7f; }, "after reset" },
    };
    for (const auto& c : cases)
    {
        // A fresh state for each case, otherwise a target left by the previous one could satisfy
        // the check.
        view->world = {};
        view->fireWorldMove (move (0.0f, c.flags, c.value), 1.0f);
        EXPECT_TRUE (c.holds (view->world)) << c.what;
    }
}

// Calls the builder without an event. The geometry is random, so counts are checked as ranges and
// the relations between its parts exactly.
TEST_F (WorldView, ACrackIsBuiltWholeAndReplacedByTheNext)
{
    view->buildCrack();
    const auto& w = view->world;
    const auto count = w.crackBranches.size();
    ASSERT_GE (count, 13u);
    ASSERT_LE (count, 17u);
    EXPECT_GE (w.crackColumns.size(), 4u);
    EXPECT_LE (w.crackColumns.size(), 7u);
    // The cracks go round the impact in a circle, so there are as many gaps as cracks: 13 cracks
    // give 65 shards and 17 give 85.
    EXPECT_EQ (w.crackShards.size(), 5 * count) << "five rings of shards between neighbouring cracks";
    EXPECT_EQ (w.crackBlocks.size(), 18u);
    EXPECT_TRUE (juce::Rectangle<float> (404.0f, 92.0f, 512.0f, 272.0f).contains (w.crackImpact));
    for (const auto& crack : w.crackBranches)
    {
        EXPECT_EQ (crack.front(), w.crackImpact);
        // The start point counts too: 120 px in steps of 8 are 15 steps and 16 points. 440 px are
        // 55 steps, with a little room above their 56 points.
        EXPECT_GE (crack.size(), 16u);
        EXPECT_LE (crack.size(), 57u) << "8-px steps, 120..440 px long";
    }
    EXPECT_FALSE (w.crackCrater.isEmpty());
    EXPECT_EQ (w.crackAmount, 1.0f);

    view->buildCrack();
    // Measured against the new branches, since the second crack may have a different number of
    // them than the first.
    EXPECT_EQ (w.crackShards.size(), 5 * w.crackBranches.size()) << "the old geometry is gone, not added to";
}

// Maps act numbers to the single step they queue. Acts such as 12 or 20 share the step kind 16 and
// are told apart by worldAct, whereas the others leave worldAct at 0, as does the number 25.
TEST_F (WorldView, ActsChooseTheMascotsStep)
{
    auto& b = roamer();
    b.x = 600.0f;
    struct Case { int act; int kind; int worldAct; int phones; bool hidden; };   // phones: -1 kept, 0 off, 1 on
    static const Case cases[] {
        { 0, 16, 0, -1, false }, { 1, 16, 0, 0, false }, { 2, 9, 0, -1, false }, { 3, 14, 0, 0, false },
        { 4, 10, 0, 0, false }, { 5, 15, 0, -1, false }, { 6, 11, 0, 0, false }, { 7, 11, 0, -1, false },
        { 8, 12, 0, -1, false }, { 9, 16, 0, 0, true }, { 10, 16, 0, -1, false }, { 11, 19, 0, -1, false },
        { 12, 16, 12, 0, false }, { 14, 16, 14, 0, false }, { 16, 16, 16, 1, false }, { 17, 16, 17, 1, false },
        { 18, 16, 18, 0, false }, { 20, 16, 20, 0, false }, { 25, 16, 0, 0, false },
    };
    // Run with the headphones both off and on, because "kept" could not be told from "off" or "on"
    // with one starting state.
    for (bool phonesBefore : { false, true })
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("act " + juce::String (c.act) + (phonesBefore ? " with headphones" : ""));
            // Act 10 starts from a hidden mascot, so its row proves that it shows him again; the
            // others start visible, so act 9 proves the hiding.
            b.hidden = c.act == 10;
            b.headphonesOn = phonesBefore;
            // Put back for each case, well inside the view, so that the correction at the edges
            // stays out of this table.
            b.x = 600.0f;
            b.perform (c.act, 2.0f, {}, 5);
            ASSERT_EQ (b.steps.size(), 1u);
            EXPECT_EQ (b.steps[0].kind, c.kind);
            EXPECT_FLOAT_EQ (b.steps[0].duration, 2.0f);
            EXPECT_EQ (b.worldAct, c.worldAct);
            EXPECT_EQ (b.hidden, c.hidden);
            EXPECT_EQ (b.headphonesOn, c.phones < 0 ? phonesBefore : c.phones == 1);
        }
    b.perform (6, 1.0f, {}, 0);
    EXPECT_EQ (b.steps[0].param, 2.0f);
    b.perform (4, 1.0f, {}, 0);
    EXPECT_EQ (b.theme, 8);
    // The number passed in is 3, yet the pose becomes 4: this act sets its own face and ignores
    // the argument, while act 2 below uses it.
    b.perform (14, 1.0f, {}, 3);
    EXPECT_EQ (b.pose, 4) << "the sleep act's face";
    b.perform (2, 1.0f, {}, 42);
    EXPECT_EQ (b.pose, 10) << "the emote is limited to 0..10";

    // At an edge he is brought back in; the peek act only turns toward that edge.
    b.x = 20.0f;
    b.perform (1, 1.0f, {}, 0);
    EXPECT_GE (b.x, 0.3f * 1320.0f);
    EXPECT_LE (b.x, 0.7f * 1320.0f);
    b.x = 1300.0f;
    b.perform (20, 1.0f, {}, 0);
    EXPECT_EQ (b.x, 1300.0f);
    EXPECT_EQ (b.facing, 1.0f);
    b.x = 660.0f;
    b.perform (20, 1.0f, {}, 0);
    EXPECT_EQ (b.facing, 0.0f);

    // Sets leftovers by hand first, so that the zeros afterwards come from leaving the mode and
    // not from values that were never changed.
    b.worldMood = 3;
    b.heat = 0.5f;
    b.shakeX = 4.0f;
    b.worldProps = { 1, 2 };
    b.leaveWorldMode();
    EXPECT_EQ (b.worldMood, 0);
    EXPECT_EQ (b.heat, 0.0f);
    EXPECT_EQ (b.shakeX, 0.0f);
    EXPECT_EQ (b.worldAct, 0);
    EXPECT_TRUE (b.worldProps.empty());
}

// The fixture plays act n at n seconds, so 0.05 s later that act is in force and the next has not
// begun. Act 9 hides him, and he must be visible again by the end.
TEST_F (WorldView, EveryActRunsThroughTheCatalogue)
{
    EveryAct fixture;
    view->world.worldRewards = false;
    view->startWorldEvent (0);
    auto& b = *view->overlay.roamingBuddy;
    EXPECT_EQ (b.shownLine, "ready");
    for (int act : { 3, 9, 12, 16, 20 })
    {
        runTo ((float) act + 0.05f);
        EXPECT_EQ (b.worldAct, act >= 12 ? act : 0) << act;
        EXPECT_EQ (b.hidden, act == 9) << act;
    }
    runTo (100.0f);
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);
    EXPECT_FALSE (b.hidden);
}

// Speech is not cut off by the schedule. While a line is typing, the clock stops 1 ms short of the
// next move or of the end, and it goes on once the text is complete.
TEST_F (WorldView, TheMascotHoldsTheClockWhileHisLineTypes)
{
    static const WorldEvent talk = event ("talk", 2.0f, { move (0.0f, 0, 0.0f, 1, "a rather long first line to type out"),
                                                          move (0.2f, 0, 0.0f, 1, "second") });
    ScopedCatalogue fixture ({ talk });
    view->world.worldRewards = false;
    view->startWorldEvent (0);
    auto& b = *view->overlay.roamingBuddy;
    EXPECT_FLOAT_EQ (b.steps[0].duration, 0.2f + 0.4f) << "until the next line, plus 0.4 s";
    // 40 ticks would be 0.4 s, twice the time of the second move, so the clock would have passed
    // it if it were not held. moveIndex counts the next move to fire: 1 means that only the first
    // has run.
    tick (40);
    EXPECT_FLOAT_EQ (view->world.worldClock, 0.2f - 0.001f) << "the next line waits";
    EXPECT_EQ (view->world.moveIndex, 1u);
    b.speech.finish();
    tick();
    EXPECT_EQ (view->world.moveIndex, 2u);
    // The last line still typing holds the end 1 ms before it.
    b.speech.setText ("a line that keeps typing for a while");
    // Half a tick before the end, so the first of the five ticks would already finish the event
    // without the hold.
    view->world.worldClock = 1.995f;
    tick (5);
    EXPECT_EQ (view->overlayState.worldEventIndex, 0);
    EXPECT_FLOAT_EQ (view->world.worldClock, 2.0f - 0.001f);
    b.speech.finish();
    tick();
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);
}

// Walks the creature through its phases in one event, then fires single moves to see how it takes
// its place beside a mascot.
TEST_F (WorldView, VirusPhasesSetUpAndMove)
{
    VirusPhases fixture;
    view->world.worldRewards = false;
    view->startWorldEvent (0);
    auto& w = view->world;
    EXPECT_FALSE (view->overlay.isStarBuddyOnView()) << "the creature's lines need no mascot";
    EXPECT_EQ (w.varerPhase, 1);
    EXPECT_EQ (w.varerSide, 1.0f);
    // The home lies 230 px to the side of the aim: 594 + 230 = 824.
    EXPECT_EQ (w.varerHome, juce::Point<float> (824.0f, 976.0f)) << "from the aim 594 without a mascot";
    runTo (0.5f);
    EXPECT_EQ (w.varerSpeech, "i am in ur f*les");
    EXPECT_NEAR (w.varerAlpha, 0.4f, 0.02f);
    runTo (2.5f);
    EXPECT_EQ (w.varerPhase, 3);
    // The first hit comes 0.2 s into phase 3. The word is picked at random, so any of the five is
    // accepted, but its place is fixed relative to the aim.
    runTo (2.75f);
    EXPECT_TRUE (juce::StringArray ({ "POW", "BAM", "ZAP", "WHACK", "KRAK" }).contains (w.hitWord));
    EXPECT_GT (w.hitWordClock, 0.3f);
    EXPECT_EQ (w.hitWordPos, juce::Point<float> (594.0f + 28.0f, 940.0f - 70.0f));
    runTo (3.2f);
    // The lunge goes at most 112 px from the home at 824 toward the aim and returns, so the
    // position stays between the two bounds at any moment of it.
    EXPECT_GE (w.varerPos.x, 712.0f);
    EXPECT_LE (w.varerPos.x, 824.0f) << "lunging at the mascot and back";
    runTo (5.0f);
    EXPECT_EQ (w.varerPhase, 4);
    // The can stands 200 px beyond the home, on the side away from the aim.
    EXPECT_EQ (w.trashPos, juce::Point<float> (1024.0f, 976.0f));
    runTo (7.3f);
    EXPECT_EQ (w.varerPos, juce::Point<float> (1024.0f, 986.0f)) << "dropped 70 px into the can";
    runTo (8.0f);
    EXPECT_EQ (w.varerPhase, 5);
    EXPECT_GT (w.varerToastClock, 0.0f);
    runTo (100.0f);
    EXPECT_EQ (w.varerPhase, 0);
    EXPECT_TRUE (w.varerSpeech.isEmpty());
    // From full strength a rate of 3 a second takes a third of a second, so half a second is
    // enough for an exact zero.
    seconds (0.5f);
    EXPECT_EQ (w.varerAlpha, 0.0f) << "it fades out at 3 a second";

    // With a mascot the creature takes his other side, and his walk is kept away from it.
    struct Case { float mascotX; float side; float homeX; float minX; float maxX; };
    // His range lies 150 to 230 px from the creature's home, on his own side: a home of 700 gives
    // 470 to 550, and a home of 620 with him on the right gives 770 to 850.
    static const Case cases[] { { 300.0f, 1.0f, 700.0f, 470.0f, 550.0f }, { 1000.0f, -1.0f, 620.0f, 770.0f, 850.0f } };
    auto& b = roamer();
    for (const auto& c : cases)
    {
        b.x = c.mascotX;
        // His box is centred on x plus shakeX, so a leftover shake would shift the position he is
        // judged by.
        b.shakeX = 0.0f;
        view->fireWorldMove (move (0.0f, fxVarer, 1.0f), 1.0f);
        // Firing the move chooses side and home; the limits on his walk are set by the tick, so
        // both calls are needed before they can be read.
        view->tickVarer (0.01f);
        EXPECT_EQ (w.varerSide, c.side);
        EXPECT_EQ (w.varerHome.x, c.homeX);
        EXPECT_EQ (b.minX, c.minX);
        EXPECT_EQ (b.maxX, c.maxX);
    }
    view->fireWorldMove (move (0.0f, fxVarer, 0.0f), 1.0f);
    view->tickVarer (0.01f);
    // So far left that it limits nothing: phase 0 gives him his whole walk back.
    EXPECT_EQ (b.minX, -1000000.0f);
}

// Covers both ends of the chain: a wait that finds an unshown entry of the chosen category, and a
// wait that finds none and switches the chain off.
TEST_F (WorldView, ChainedModeWaitsFiveSecondsThenFindsNoneLeft)
{
    TwoChained fixture;
    view->world.worldRewards = false;
    view->world.categoryFilter = 2;
    view->world.worldChain = true;
    view->startWorldEvent (0);
    runTo (5.0f);
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);
    // runTo stopped on the very tick that ended the event, so nothing has been taken off the wait
    // yet.
    EXPECT_FLOAT_EQ (view->world.chainCountdown, 5.0f - 0.0f * 0.01f);
    EXPECT_TRUE (view->world.worldChain);
    seconds (4.9f);
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);
    // 4.9 s left 0.1 s of the wait; these 15 ticks pass its end and start the next entry.
    seconds (0.15f);
    ASSERT_EQ (view->overlayState.worldEventIndex, 1) << "the next unshown entry of the category";
    EXPECT_EQ (view->world.shownEvents, (std::vector<bool> { true, true }));
    EXPECT_FALSE (view->world.chainedStart);
    runTo (5.0f);
    EXPECT_GT (view->world.chainCountdown, 4.9f);
    // Puts up a message of its own, so that the empty text below shows it was cleared.
    view->showScreenMessage ("STILL HERE");
    seconds (5.1f);
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);
    EXPECT_EQ (view->world.chainCountdown, -1.0f);
    EXPECT_FALSE (view->world.worldChain);
    EXPECT_EQ (view->screenMessage, "");
}

TEST_F (WorldView, CaptionCrashDeleteAndAdvertClocks)
{
    CaptionCrashDeleteAd fixture;
    view->world.worldRewards = false;
    view->startWorldEvent (0);
    auto& w = view->world;
    EXPECT_EQ (w.captionText, "h*llo there");
    runTo (0.5f);
    // Half a second at 22 a second is 11, which is also the full length of "h*llo there".
    EXPECT_EQ (w.captionTyped, 11) << "22 characters a second";
    // Fifty steps that each close 3 % of the gap: 1 - 0.97^50 is about 0.78.
    EXPECT_NEAR (w.bigStarzy, 1.0f - std::pow (1.0f - 0.03f, 50.0f), 0.01f);
    runTo (1.5f);
    // The crash appears at full strength at once, unlike the eased amounts, and eases only on its
    // way out.
    EXPECT_EQ (view->overlayState.crashAmount, 1.0f);
    EXPECT_NEAR (w.crashClock, 0.5f, 0.011f);
    runTo (4.0f);
    // Each clock counts from its own move: the dialog started at 2 s and the advert, 7.9 s old at
    // 10.9 s, at 3 s.
    EXPECT_NEAR (w.deleteClock, 2.0f, 0.011f);
    runTo (10.9f);
    EXPECT_NEAR (w.adClock, 7.9f, 0.011f);
    runTo (100.0f);
    EXPECT_EQ (w.deleteClock, -1.0f);
    EXPECT_EQ (w.adClock, -1.0f);
    EXPECT_TRUE (w.captionText.isEmpty());
    // The tick that ends the event already takes the first step down: 9 * 0.01 = 0.09.
    EXPECT_NEAR (view->overlayState.crashAmount, 1.0f - 0.09f, 0.01f) << "falls at rate 9 once the target is 0";
    seconds (1.0f);
    EXPECT_EQ (view->overlayState.crashAmount, 0.0f);
    EXPECT_EQ (w.bigStarzy, 0.0f);
}

// Escape counts only without modifiers, while x counts in both cases, so the shift that makes a
// capital X must not block it. LB stands for a pad button that leaves the event running.
TEST_F (WorldView, EscapeXAndPadButtonsEndAnEvent)
{
    SayDimRumble fixture;
    view->world.worldRewards = false;
    struct Case { const char* what; std::function<void()> act; bool ends; };
    const Case cases[] {
        { "Escape", [&] { view->keyPressed (K (K::escapeKey)); }, true },
        { "shift+Escape", [&] { view->keyPressed (K (K::escapeKey, juce::ModifierKeys::shiftModifier, 0)); }, false },
        { "ctrl+Escape", [&] { view->keyPressed (K (K::escapeKey, juce::ModifierKeys::ctrlModifier, 0)); }, false },
        { "x", [&] { view->keyPressed (K ('x', 0, 'x')); }, true },
        { "X", [&] { view->keyPressed (K ('X', juce::ModifierKeys::shiftModifier, 'X')); }, true },
        { "pad A", [&] { press (PadButton::south); }, true },
        { "pad B", [&] { press (PadButton::east); }, true },
        { "pad X", [&] { press (PadButton::west); }, true },
        { "pad Y", [&] { press (PadButton::north); }, true },
        { "pad START", [&] { press (PadButton::start); }, true },
        { "pad LB", [&] { press (PadButton::leftShoulder); }, false },
    };
    for (const auto& c : cases)
    {
        view->startWorldEvent (0);
        tick();
        ASSERT_EQ (view->overlayState.worldEventIndex, 0);
        c.act();
        EXPECT_EQ (view->overlayState.worldEventIndex < 0, c.ends) << c.what;
        // Stops the event for the rows that do not end it. For the others it runs with nothing
        // left to end, so it has to accept that.
        view->endWorldEvent (false);
    }

    // A chained wait ends the same way.
    view->world.chainCountdown = 3.0f;
    view->keyPressed (K (K::escapeKey));
    EXPECT_EQ (view->world.chainCountdown, -1.0f);
}

TEST_F (WorldView, TheDesktopListenerEndsOnAClickAfterItsFirstMoments)
{
    SayDimRumble fixture;
    view->world.worldRewards = false;
    // Starting an event marks the panel as closing, so each part of this test has to open it again
    // before its own start.
    const auto openPanel = [&]
    {
        view->devPanel.closing = false;
        view->devPanel.setVisible (true);
    };

    // The developer panel open at the start: it closes and the listener comes on.
    openPanel();
    view->devButton.setVisible (true);
    view->startWorldEvent (0);
    EXPECT_TRUE (view->world.catcherOn);
    EXPECT_TRUE (view->devPanel.closing);
    EXPECT_FALSE (view->devButton.isVisible()) << "hidden while the event runs";
    EXPECT_TRUE ((bool) view->devShowCatcher.onDown);

    view->devShowCatcher.mouseDown (pressOn (*view, { 100.0f, 100.0f }));
    // A wrongly accepted click would end the event through a posted message. Pumping before the
    // check gives that message its chance to run, otherwise the check would pass for the wrong
    // reason.
    testenv::pumpMessages (20);
    EXPECT_EQ (view->overlayState.worldEventIndex, 0) << "not within 0.3 s";
    // 31 ticks make 0.31 s, just over the first 0.3 s in which clicks are ignored.
    tick (31);
    // The stick's centre is known in view coordinates and the event is raised on the pad, hence
    // the conversion.
    view->devShowCatcher.mouseDown (pressOn (view->pad, view->pad.getLocalPoint (view.get(), leftStickCentre)));
    testenv::pumpMessages (20);
    EXPECT_EQ (view->overlayState.worldEventIndex, 0) << "not on a pad control";
    view->devShowCatcher.mouseDown (pressOn (*view, { 100.0f, 100.0f }));
    EXPECT_EQ (view->overlayState.worldEventIndex, 0) << "the ending is posted, not run at once";
    testenv::pumpMessages (20);
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);
    EXPECT_FALSE (view->world.catcherOn);
    EXPECT_TRUE (view->devButton.isVisible());

    // Escape with the listener on releases it and ends the event.
    openPanel();
    view->startWorldEvent (0);
    ASSERT_TRUE (view->world.catcherOn);
    view->keyPressed (K (K::escapeKey));
    EXPECT_FALSE (view->world.catcherOn);
    EXPECT_EQ (view->overlayState.worldEventIndex, -1);

    // After 30 s it lets go by itself; the event runs on.
    static const WorldEvent longOne = event ("long", 40.0f, { move (0.0f, fxSky, 0.3f) });
    // While this catalogue is in force index 0 means the 40 s event, long enough to be still
    // running when the listener lets go at 30 s.
    ScopedCatalogue longFixture ({ longOne });
    openPanel();
    view->startWorldEvent (0);
    ASSERT_TRUE (view->world.catcherOn);
    runTo (30.05f);
    EXPECT_FALSE (view->world.catcherOn);
    EXPECT_EQ (view->overlayState.worldEventIndex, 0);
    view->endWorldEvent (false);

    // A click posted just before the view goes finds no view.
    openPanel();
    view->startWorldEvent (0);
    tick (31);
    view->devShowCatcher.mouseDown (pressOn (*view, { 100.0f, 100.0f }));
    // The view goes while the click's message is still waiting. Nothing is compared afterwards:
    // the test is that the message runs without touching the destroyed view. TearDown then resets
    // an empty pointer, which does nothing.
    view.reset();
    testenv::pumpMessages (20);
}

TEST_F (WorldView, ChatterClicksAndTheVoiceRule)
{
    // The bubble's chatter hook starts a run only when a voice is audible.
    struct Case { bool running; int mode; float voice; bool chatters; };
    static const Case cases[] { { false, 1, 0.6f, true }, { false, 1, 0.0f, false }, { true, 1, 0.0f, true },
                                { true, 0, 0.0f, false }, { true, 0, 0.5f, true } };
    SayDimRumble fixture;
    for (const auto& c : cases)
    {
        // The index is set by hand so that no move plays and changes the voice mode; the fixture
        // gives index 0 an entry to refer to.
        view->overlayState.worldEventIndex = c.running ? 0 : -1;
        view->world.worldVoiceMode = c.mode;
        view->settings.buddyVoice = c.voice;
        view->world.chatterTime = 0.0f;
        view->overlay.onBuddyBeat();
        EXPECT_EQ (view->world.chatterTime > 0.0f, c.chatters) << c.running << c.mode << c.voice;
    }
    struct Level { bool running; int mode; float expected; };
    // In a running event modes 1 and 2 replace the user's voice level with fixed ones, even if his
    // is 0. Mode 0, or no event at all, leaves his setting in charge.
    static const Level levels[] { { true, 1, 1.4f }, { true, 2, 2.2f }, { true, 0, 0.3f }, { false, 2, 0.3f } };
    view->settings.buddyVoice = 0.3f;
    for (const auto& l : levels)
    {
        view->overlayState.worldEventIndex = l.running ? 0 : -1;
        view->world.worldVoiceMode = l.mode;
        EXPECT_FLOAT_EQ (view->worldVoiceLevel(), l.expected);
    }
    // Put back to rest, so that the ticks below play only the chatter and no event.
    view->overlayState.worldEventIndex = -1;

    // A run of 0.42 s clicks at once and then whenever 28 ms have gathered, at most once a tick.
    view->settings.buddyVoice = 0.6f;
    view->overlay.onBuddyBeat();
    // Empties the queue, so that the count below holds only what these ticks produced.
    sounds();
    for (int i = 0; i < 60; ++i)
        view->tickWorld (0.016f);
    int clicks = 0;
    for (const auto& e : sounds())
        if (e.kind == 3 && e.frequency == 1000.0f)
        {
            ++clicks;
            EXPECT_FLOAT_EQ (e.gain, 0.6f * 0.32f);
        }
    // One tick of 16 ms is short of 28 ms and two are enough, so clicks fall on ticks 1, 3, 5 and
    // so on. 0.42 s is 26.25 ticks, which makes tick 27 the last one to click: 14 in all.
    EXPECT_EQ (clicks, 14);
}

// New rows enter at index 0 and push the others down. There are four slots, and the row in the
// last one fades out.
TEST_F (WorldView, FeedRowsScrollAndTheOldestFades)
{
    auto& rows = view->drawState.feedRows;
    for (const char* text : { "one", "", "three", "four" })
        view->pushWorldFeed (text);
    EXPECT_EQ (rows[0].text, "four");
    EXPECT_EQ (rows[3].text, "one");
    EXPECT_EQ (rows[2].avatar, 2) << "an empty row's avatar follows the rows pushed before it";
    EXPECT_EQ (view->world.feedFade, 1.0f) << "the fourth slot is in use";
    view->pushWorldFeed ("five");
    // "one" was dropped by the fifth push and the empty row moved into the last slot. The new row
    // starts 96 px above its place and slides in.
    EXPECT_EQ (rows[3].text, "");
    EXPECT_EQ (rows[0].y, -96.0f);
    EXPECT_EQ (view->world.feedTimer, 2.8f);

    view->world.sceneTarget[sceneFeed] = 1.0f;
    for (int i = 0; i < 39; ++i)
        view->tickWorldScene (0.01f);
    EXPECT_GE (rows[3].age, 0.0f) << "still fading at 0.39 s";
    // 0.39 + 0.011 is 0.401 s, just past the limit even with rounding in the 39 sums before it.
    view->tickWorldScene (0.011f);
    EXPECT_EQ (rows[3].age, -1.0f) << "gone after 0.4 s";
    EXPECT_EQ (rows[2].text, "three");

    // The like pop-ups come only with a mascot to float from.
    view->world.sceneTarget[sceneLikes] = 1.0f;
    // One full second without him gives no pop-up; the same second with him gives more than one,
    // so his presence makes the difference.
    for (int i = 0; i < 100; ++i)
        view->tickWorldScene (0.01f);
    EXPECT_EQ (view->world.likeCounter, 0);
    roamer();
    for (int i = 0; i < 100; ++i)
        view->tickWorldScene (0.01f);
    EXPECT_GT (view->world.likeCounter, 1);
    const auto box = view->overlay.roamingBuddyBox();
    EXPECT_EQ (box.getWidth(), 60.0f);
    EXPECT_NEAR (view->drawState.likePopups[0].x, box.getCentreX(), 45.0f);
}

// Holding makes him drop what he is saying, forget the lines waiting and stand still for the given
// time. Without him the call has to do nothing and his box stays empty.
TEST_F (WorldView, HoldingTheRoamingMascot)
{
    view->overlay.holdRoamingBuddy (2.0f);
    EXPECT_TRUE (view->overlay.roamingBuddyBox().isEmpty()) << "nothing to hold without him";
    auto& b = roamer();
    b.showLine ("something");
    b.speechQueue.add ("later");
    view->overlay.holdRoamingBuddy (2.0f);
    EXPECT_TRUE (b.shownLine.isEmpty());
    EXPECT_TRUE (b.speechQueue.isEmpty());
    // Exactly one step: the hold replaces what he was doing and is not queued behind it.
    ASSERT_EQ (b.steps.size(), 1u);
    EXPECT_EQ (b.steps[0].kind, 16);
    EXPECT_EQ (b.steps[0].duration, 2.0f);
    EXPECT_EQ (b.pose, 2);
    const auto box = view->overlay.roamingBuddyBox();
    EXPECT_EQ (box.getCentreX(), b.x + b.shakeX);
}
