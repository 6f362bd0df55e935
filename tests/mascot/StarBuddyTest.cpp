/*
 * Drives the companion through scripted situations and checks the resulting fields, the calls the
 * host recorded and the text layout. Companion builds him on a seeded generator; its visit()
 * installs steps and begins the first, run() feeds him ticks, and mouse() makes pointer events for
 * his handlers. Some tests go through update() and others call a single method such as
 * applyStepMotion or placeBubble on hand-set fields, so that one formula can be checked on exact
 * numbers. The beat and the said lines are globals: a test with music sets the beat itself, and
 * Companion restores them at the end.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <set>

#include "mascot/BuddyBubble.h"
#include "mascot/SaidLines.h"
#include "mascot/StarBuddy.h"
#include "support/OverlayHost.h"
#include "ui/editor/TempoTracker.h"
#include "ui/look/Fonts.h"

// STARZY as the companion: his speech queue, pokes, throws, the visit script, the rap, the motion of his steps and
// where his bubble goes. Every case runs on a seeded generator with fixed frame times.

namespace
{
constexpr float frame = 1.0f / 60.0f;
constexpr float pi = juce::MathConstants<float>::pi;

/** A companion of the real overlay (its callbacks recorded by the host), 924 x 693 at scale 1.65, on a seeded
    generator, with the said lines and the shared beat put back afterwards. */
struct Companion
{
    // These copies come before host and buddy in declaration order, so they hold the values from
    // before either was built.
    juce::StringArray saidBefore = saidLines();
    bool beatValidBefore = sharedBeatValid;
    double beatPositionBefore = sharedBeatPosition, beatBpmBefore = sharedBeatBpm;
    overlaytest::OverlayHost host { true };
    HelpOverlay::StarBuddy buddy { *host.overlay };

    explicit Companion (int width = 924, int height = 693)
    {
        // Lines said earlier influence what he picks, as the rap test shows, so he starts with an
        // empty memory whichever tests ran before.
        saidLines().clear();
        sharedBeatValid = false;
        buddy.setBounds (0, 0, width, height);
        buddy.scale = 1.65f;
        buddy.random.setSeed (20240611);
    }
    ~Companion()
    {
        saidLines() = saidBefore;
        sharedBeatValid = beatValidBefore;
        sharedBeatPosition = beatPositionBefore;
        sharedBeatBpm = beatBpmBefore;
    }

    /** Runs ticks of the given length for about that many seconds. */
    void run (float seconds, float dt = frame)
    {
        // The small slack keeps rounding in the running sum from adding a tick: 0.5 s at 1/60 s is
        // 30 ticks even if the sum ends a hair below 0.5. A time that is no multiple of dt is
        // rounded up, so 1.52 s takes 92 ticks.
        for (float t = 0.0f; t < seconds - 1.0e-4f; t += dt)
            buddy.update (dt);
    }
    /** A visit of the given steps, begun at the first. */
    void visit (std::vector<VisitStep> steps, float atX = 400.0f)
    {
        // beginStep reads the current step, so the position, steps and index must be set before
        // it. It may replace a step with a dance while a beat is running; passing true as the
        // step's last field prevents that.
        buddy.visiting = true;
        buddy.x = atX;
        buddy.steps = std::move (steps);
        buddy.stepIndex = 0;
        buddy.beginStep();
    }
    // Compares the whole recorded call including its arguments, so "playCue 72" does not match
    // another cue number.
    int count (const juce::String& call) const { return (int) std::count (host.calls.begin(), host.calls.end(), call); }
    /** The cues played since the calls were last cleared. */
    juce::String cues() const
    {
        juce::StringArray played;
        for (const auto& call : host.calls)
            if (call.startsWith ("playCue"))
                played.add (call);
        return played.joinIntoString (",");
    }
    juce::MouseEvent mouse (juce::Point<float> at) const
    {
        // The press position is given as the same point as the current one, so the event itself
        // reports no drag distance. The casts are needed because this method is const while
        // MouseEvent takes non-const components.
        return { juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 const_cast<HelpOverlay::StarBuddy*> (&buddy), const_cast<HelpOverlay::StarBuddy*> (&buddy),
                 juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false };
    }
};

bool inBank (const juce::String& line, const juce::StringArray& bank) { return bank.contains (line); }
} // namespace

//==============================================================================
// Speech.

TEST (StarBuddySpeech, QueueHoldsFourLinesHurriesAndShowsEachLate)
{
    Companion c;
    // Sixty seconds is far longer than the test runs, so no step change can bring in a line of its
    // own.
    c.visit ({ { 14, 60.0f, 0.0f, true } });
    auto& b = c.buddy;
    // Beginning the step may have queued something, and the count of four below needs an empty
    // queue.
    b.speechQueue.clear();
    b.showLine ("first line that takes a while to type out");
    ASSERT_FALSE (b.speech.isDone());
    // Five lines arrive while the first is still typing. "two" to "five" fill the four places and
    // "six" is lost; the waiting lines also raise the typing speed to 1.8.
    for (const char* line : { "two", "three", "four", "five", "six" })
        b.speak (line);
    EXPECT_EQ (b.speechQueue, juce::StringArray ({ "two", "three", "four", "five" })) << "a fifth waiting line is dropped";
    EXPECT_FLOAT_EQ (b.speech.speed, 1.8f);

    // The queued line comes 0.55 s after the current one finished typing, with the typing still fast.
    while (! b.speech.isDone())
        b.update (frame);
    // Stops short of the 0.55 s gap, and the 0.1 s run below then crosses it at 0.6 s in all.
    c.run (0.5f);
    EXPECT_EQ (b.sourceLine, "first line that takes a while to type out");
    EXPECT_NEAR (b.bubbleHold, 3.8f, 1.0e-4f) << "the hold waits while lines wait";
    c.run (0.1f);
    EXPECT_EQ (b.sourceLine, "two");
    EXPECT_FLOAT_EQ (b.speech.speed, 1.8f);
    EXPECT_EQ (b.speechQueue.size(), 3);

    // A line that arrives once the current one is typed replaces it at once.
    b.speechQueue.clear();
    // Marks the current line as typed. With the queue empty too, speak has nothing to wait for and
    // shows the new line directly.
    b.speech.finish();
    b.speak ("now");
    EXPECT_EQ (b.sourceLine, "now");
    EXPECT_NEAR (b.bubbleHold, 3.8f, 1.0e-4f);
    // indexOf finds the first match, so being equal to the last index means the line was added at
    // the end and was not there before.
    EXPECT_EQ (saidLines().indexOf ("now"), saidLines().size() - 1) << "shown lines are remembered";

    // An empty line empties the bubble.
    b.speech.finish();
    b.speak ({});
    b.placeBubble();
    EXPECT_TRUE (b.shownLine.isEmpty());
    EXPECT_TRUE (b.bubbleRect.isEmpty());
}

TEST (StarBuddySpeech, ChatOffSilencesHimUnlessTheWorldForcesOneLine)
{
    Companion c;
    c.host.settings.starzyChat = false;
    c.visit ({ { 14, 60.0f, 0.0f, true } });
    auto& b = c.buddy;
    b.speak ("hello");
    EXPECT_TRUE (b.shownLine.isEmpty());

    const auto centre = b.bodyCentre();
    b.mouseDown (c.mouse (centre));
    b.mouseUp (c.mouse (centre));
    EXPECT_TRUE (b.shownLine.isEmpty()) << "not even a poke makes him talk";

    // The flag lets one line through although chat is off, and speak clears it when it uses it.
    b.forceSpeakOnce = true;
    b.speak ("forced");
    EXPECT_EQ (b.sourceLine, "forced");
    EXPECT_FALSE (b.forceSpeakOnce);
    // Finishing the forced line first means that "again" cannot just be waiting in the queue; it
    // is the chat setting that stops it.
    b.speech.finish();
    b.speak ("again");
    EXPECT_EQ (b.sourceLine, "forced") << "only the one line";
}

TEST (StarBuddySpeech, VoiceBlipsCarryLineEndFlagsLoudnessAndThePosesVoice)
{
    // The blip's flags hold the voice in the low byte and the marks above it: 0x1 start of line,
    // 0x2 question, 0x4 exclamation, 0x8 plain end, 0x10 loud. A loud plain ending in voice 4 is
    // therefore 0x1804, and a question ending in voice 5 is 0x205.
    struct Case
    {
        const char* line;
        int pose;
        float heat;
        int lastEnd;  // the end flag of the line's last blip
        int voice;
    };
    const Case cases[] {
        { "okay buddy yes!", 0, 0.0f, 0x4, 0 },
        { "okay buddy yes?", 4, 0.0f, 0x2, 5 },
        { "okay buddy yes", 8, 0.0f, 0x8, 7 },
        { "okay buddy yes", 9, 0.5f, 0x8, 4 },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.line);
        Companion c;
        c.visit ({ { 14, 60.0f, 0.0f, true } });
        c.buddy.pose = k.pose;
        c.buddy.heat = k.heat;
        // Sounds made while the visit began are dropped here, so the first blip found below
        // belongs to this line.
        c.host.calls.clear();
        c.buddy.showLine (k.line);
        c.run (1.5f, 0.01f);
        juce::StringArray blips;
        for (const auto& call : c.host.calls)
            if (call.startsWith ("playVoiceBlip"))
                blips.add (call);
        // Three blips are the least that leave one in the middle for the loop at the end to check.
        ASSERT_GE (blips.size(), 3);
        const auto flagsOf = [] (const juce::String& call) { return call.fromLastOccurrenceOf (" ", false, false).getIntValue(); };
        const int first = flagsOf (blips[0]), last = flagsOf (blips[blips.size() - 1]);
        EXPECT_EQ (first & 0xff, k.voice);
        EXPECT_EQ (first >> 8 & 0x1, 1) << "the line's start";
        // The mask 0xe keeps the three kinds of ending and leaves out the start and loudness bits,
        // which have their own checks.
        EXPECT_EQ (last >> 8 & 0xe, k.lastEnd);
        EXPECT_EQ ((last >> 8 & 0x10) != 0, k.heat > 0.35f);
        for (int i = 1; i + 1 < blips.size(); ++i)
            EXPECT_EQ (flagsOf (blips[i]) >> 8 & 0x1, 0) << "only the first letters are a start";
    }
}

//==============================================================================
// The mouse.

TEST (StarBuddyMouse, PokesHurryThenFinishThenMakeHimSpeak)
{
    Companion c;
    c.visit ({ { 14, 60.0f, 0.0f, true } });
    auto& b = c.buddy;
    b.showLine ("a fairly long line to keep the typing busy");
    const auto poke = [&c, &b]
    {
        // A little off centre but well inside his disc, whose radius is 30 units or 49.5 px at
        // this scale. Pressing and releasing at one point counts as a poke and not as a drag.
        const auto at = b.bodyCentre() + juce::Point<float> (3.0f, 2.0f);
        b.mouseDown (c.mouse (at));
        b.mouseUp (c.mouse (at));
    };
    poke();
    EXPECT_FLOAT_EQ (b.speech.speed, 4.0f) << "the first poke types faster";
    EXPECT_FALSE (b.speech.isDone());
    poke();
    EXPECT_TRUE (b.speech.isDone()) << "the second finishes the line";
    EXPECT_EQ (b.sourceLine, "a fairly long line to keep the typing busy");
    c.host.calls.clear();
    poke();
    EXPECT_TRUE (inBank (b.sourceLine, HelpOverlay::StarBuddy::lineBank (23))) << b.sourceLine;
    EXPECT_EQ (b.pose, 1);
    EXPECT_EQ (c.cues(), "playCue 84,playCue 88,playCue 91,playCue 95");

    // Clicks land only on his disc, and nowhere while he is away.
    const auto centre = b.bodyCentre().toInt();
    // 29 units come to 47 px after truncation and 31 units to 51 px, one on each side of the 49.5
    // px radius.
    EXPECT_TRUE (b.hitTest (centre.x + (int) (29.0f * b.scale), centre.y));
    EXPECT_FALSE (b.hitTest (centre.x + (int) (31.0f * b.scale), centre.y));
    b.visiting = false;
    EXPECT_FALSE (b.hitTest (centre.x, centre.y));
}

TEST (StarBuddyMouse, DragFollowsThePointerWithinTheWallsAndAThrowIsClamped)
{
    Companion c;
    c.visit ({ { 14, 60.0f, 0.0f, true } });
    auto& b = c.buddy;
    const auto start = b.bodyCentre();
    b.mouseDown (c.mouse (start));
    // Finishes whatever is being typed, so that the line for being picked up shows at once and
    // does not wait in the queue.
    b.speech.finish();
    b.mouseDrag (c.mouse (start + juce::Point<float> (3.0f, 0.0f)));
    EXPECT_FALSE (b.dragging) << "under 5 px it is still a press";
    c.host.calls.clear();
    // The pointer goes far past the top left corner, so both limits act in one event: the side
    // wall on x and the ceiling on lift.
    b.mouseDrag (c.mouse ({ -300.0f, -500.0f }));
    EXPECT_TRUE (b.dragging);
    EXPECT_EQ (b.pose, 3);
    EXPECT_TRUE (inBank (b.sourceLine, HelpOverlay::StarBuddy::lineBank (19)));
    EXPECT_EQ (c.cues(), "playCue 79,playCue 86");
    EXPECT_FLOAT_EQ (b.x, 26.0f) << "dragged past the edge he stays 26 px in";
    // Lift is in figure units, so the pixel height is divided by the scale before 22 units are
    // held back from the top.
    const float ceiling = (b.groundY() - 30.0f * b.scale) / b.scale - 22.0f;
    EXPECT_FLOAT_EQ (b.lift, ceiling);
    // The point is far from his place at the left wall. Keeping hold of the mouse there lets a
    // fast drag go on when the pointer leaves his disc.
    EXPECT_TRUE (b.hitTest (900, 600)) << "while dragged he keeps the mouse";

    // Overwrites the speed the drag gave him, so the limit of 1600 is tested on known values in
    // both directions. Positive vy is downward, so -7000 is a throw upwards.
    b.vx = 5000.0f;
    b.vy = -7000.0f;
    b.speech.finish();
    c.host.calls.clear();
    b.mouseUp (c.mouse ({ 0.0f, 0.0f }));
    EXPECT_TRUE (b.flying);
    EXPECT_FALSE (b.dragging);
    EXPECT_FLOAT_EQ (b.vx, 1600.0f);
    EXPECT_FLOAT_EQ (b.vy, -1600.0f);
    EXPECT_TRUE (inBank (b.sourceLine, HelpOverlay::StarBuddy::lineBank (20)));
    EXPECT_EQ (c.cues(), "playCue 91,playCue 96");

    // A tiny view: he stays put between walls that meet.
    Companion narrow (40, 120);
    // With 26 px kept free at each side, a 40 px view puts the left limit at 26 and the right one
    // at 14, so the limits cross. The test asks that his position stays finite and that he still
    // lands.
    narrow.visit ({ { 14, 60.0f, 0.0f, true } }, 20.0f);
    auto& n = narrow.buddy;
    n.mouseDown (narrow.mouse (n.bodyCentre()));
    n.mouseDrag (narrow.mouse ({ 500.0f, 10.0f }));
    EXPECT_TRUE (std::isfinite (n.x) && std::isfinite (n.lift));
    n.mouseUp (narrow.mouse ({ 500.0f, 10.0f }));
    narrow.run (2.0f);
    EXPECT_TRUE (std::isfinite (n.x) && std::isfinite (n.lift));
    EXPECT_FALSE (n.flying) << "he comes down";
}

TEST (StarBuddyMouse, FlightBouncesOffWallsAndFloorThenLands)
{
    struct Case
    {
        const char* name;
        float x, lift, vx, vy;
        bool roaming;
        float expectX, expectVx;    // after one tick (NaN: not checked)
        bool bounces, lands;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In one 1/60 s tick the left case goes from 30 to 13.3, is put back to 26 and turns -1000
    // into 600. On the floor gravity first adds 1400 / 60 = 23.3 to vy: 600 becomes 623.3 and
    // bounces to about -280.5, while 100 becomes 123.3, which is slow enough to land.
    const Case cases[] {
        { "left wall", 30.0f, 100.0f, -1000.0f, 0.0f, false, 26.0f, 600.0f, false, false },
        { "right wall", 894.0f, 100.0f, 1000.0f, 0.0f, false, 898.0f, -600.0f, false, false },
        { "fast onto the floor", 400.0f, 0.5f, 0.0f, 600.0f, false, nan, nan, true, false },
        { "slow onto the floor, visiting", 300.0f, 0.05f, 0.0f, 100.0f, false, nan, nan, false, true },
        { "slow onto the floor, roaming", 700.0f, 0.05f, 0.0f, 100.0f, true, nan, nan, false, true },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.name);
        Companion c;
        // Set before the visit begins, since landing takes a different path for a roaming
        // companion.
        c.buddy.roaming = k.roaming;
        c.visit ({ { 14, 60.0f, 0.0f, true } }, k.x);
        auto& b = c.buddy;
        b.flying = true;
        b.lift = k.lift;
        b.vx = k.vx;
        b.vy = k.vy;
        b.speech.finish();
        c.host.calls.clear();
        b.update (frame);
        // Not a number marks an expectation that does not apply to the case, and it has to be
        // asked for with isnan because NaN compares unequal even to itself.
        if (! std::isnan (k.expectX))
        {
            EXPECT_FLOAT_EQ (b.x, k.expectX);
            EXPECT_FLOAT_EQ (b.vx, k.expectVx) << "40 % of the sideways speed is lost";
        }
        if (k.bounces)
        {
            EXPECT_TRUE (b.flying);
            EXPECT_NEAR (b.vy, -0.45f * (k.vy + 1400.0f * frame), 0.01f);
            EXPECT_EQ (b.pose, 3);
            EXPECT_EQ (c.count ("playCue 72"), 1);
        }
        if (k.lands)
        {
            EXPECT_FALSE (b.flying);
            EXPECT_TRUE (b.visiting);
            EXPECT_EQ (c.count ("playCue 72"), 0);
            if (k.roaming)
            {
                // Roaming, landing speaks from another bank and plans new steps without an exit,
                // whose kinds start at 18.
                EXPECT_TRUE (inBank (b.sourceLine, HelpOverlay::StarBuddy::lineBank (22))) << b.sourceLine;
                ASSERT_FALSE (b.steps.empty());
                for (const auto& s : b.steps)
                    EXPECT_LT (s.kind, 18) << "he carries on";
            }
            else
            {
                EXPECT_TRUE (inBank (b.sourceLine, HelpOverlay::StarBuddy::lineBank (21))) << b.sourceLine;
                // On a plain visit the landing replaces the plan with a single exit step. From x =
                // 300 in a 924 px view the left edge is nearer, hence direction -1 and a target 80
                // px outside.
                ASSERT_EQ (b.steps.size(), 1u);
                EXPECT_EQ (b.steps[0].kind, 18);
                EXPECT_FLOAT_EQ (b.steps[0].duration, 1.1f);
                EXPECT_FLOAT_EQ (b.steps[0].param, -1.0f) << "toward the nearer edge";
                EXPECT_FLOAT_EQ (b.targetX, -80.0f);
            }
        }
    }
}

//==============================================================================
// The tick.

TEST (StarBuddyTick, IdleFrozenAndOddFrameTimes)
{
    Companion c;
    auto& b = c.buddy;
    b.x = 123.0f;
    b.update (0.5f);
    EXPECT_FLOAT_EQ (b.x, 123.0f) << "not visiting: nothing moves";
    EXPECT_TRUE (b.embers.empty());
    EXPECT_FALSE (b.hitTest (123, 600));

    // Paused, he frosts over at 4 a second and nothing else happens; let go, he thaws as fast.
    c.visit ({ { 0, 2.0f, 600.0f, false } }, 100.0f);
    b.paused = true;
    // At 4 a second, 0.1 s gives 0.4. The next 0.5 s would add 2.0 and is held at 1, and 0.1 s of
    // thawing then leaves 0.6.
    b.update (0.1f);
    EXPECT_NEAR (b.frost, 0.4f, 1.0e-5f);
    EXPECT_FLOAT_EQ (b.x, 100.0f);
    EXPECT_FLOAT_EQ (b.stepTime, 0.0f);
    b.update (0.5f);
    EXPECT_FLOAT_EQ (b.frost, 1.0f);
    b.paused = false;
    b.update (0.1f);
    EXPECT_NEAR (b.frost, 0.6f, 1.0e-5f);
    EXPECT_GT (b.x, 100.0f);

    // A zero frame changes no step; a half-second frame moves on by half a second.
    const float before = b.stepTime;
    b.update (0.0f);
    EXPECT_FLOAT_EQ (b.stepTime, before);
    // A long frame is taken whole and not shortened, so the step time has to grow by the full 0.5
    // s while his position stays finite.
    b.update (0.5f);
    EXPECT_NEAR (b.stepTime, before + 0.5f, 1.0e-5f);
    EXPECT_TRUE (std::isfinite (b.x) && std::isfinite (b.lift) && std::isfinite (b.tilt));

    // Outside his walk bounds he drifts back in.
    b.maxX = 200.0f;
    b.x = 300.0f;
    // Sitting has no sideways motion of its own, so the change in x comes from the bound alone. In
    // 0.05 s he makes up 60 % of the 100 px he is beyond it: 300 - 60 = 240.
    b.steps = { { 14, 60.0f, 0.0f, true } };
    b.stepIndex = 0;
    b.beginStep();
    b.update (0.05f);
    EXPECT_NEAR (b.x, 300.0f - 100.0f * 0.6f, 1.0e-3f);
}

//==============================================================================
// Visits.

TEST (StarBuddyVisits, AVisitIsAnEntranceTwoToFourStepsAPropOutAndAnExit)
{
    Companion c;
    std::set<int> lengths, themes;
    // One companion plays all 300 visits and his generator runs on between them, so the visits
    // differ while the whole sequence stays repeatable.
    for (int visit = 0; visit < 300; ++visit)
    {
        // Clears what the previous visit left, so an old line still on show cannot hold up the new
        // greeting.
        c.buddy.speechQueue.clear();
        c.buddy.bubbleHold = 0.0f;
        c.buddy.startVisit();
        const auto& steps = c.buddy.steps;
        SCOPED_TRACE (visit);
        // The shortest plan is an entrance, two steps and an exit, which makes 4. The longest has
        // four steps and a prop-out between them, which makes 7.
        ASSERT_GE (steps.size(), 4u);
        ASSERT_LE (steps.size(), 7u);
        lengths.insert ((int) steps.size());
        themes.insert (c.buddy.theme);
        EXPECT_LE (steps.front().kind, 4);
        EXPECT_GE (steps.back().kind, 18);
        // Being further than half the width from the middle means x is below 0 or above 924. An
        // entrance at -70 gives |-70 - 462| = 532, more than 462.
        EXPECT_TRUE (std::isfinite (c.buddy.x) && std::abs (c.buddy.x - c.buddy.getWidth() / 2.0f) > c.buddy.getWidth() / 2.0f)
            << "he comes in from outside";
        bool out = false;
        int propOuts = 0;
        // Skips the entrance and the exit. Writing i + 1 < size avoids subtracting from an
        // unsigned size.
        for (size_t i = 1; i + 1 < steps.size(); ++i)
        {
            const int k = steps[i].kind;
            if (k == 6)
            {
                ++propOuts;
                out = true;
            }
            if (k == 7 || k == 8 || k == 9 || k == 10 || k == 13 || k == 15)
                EXPECT_TRUE (out) << "a prop step after the prop came out";
        }
        EXPECT_LE (propOuts, 1) << "a second prop-out becomes an emote";
        EXPECT_TRUE (inBank (c.buddy.sourceLine, HelpOverlay::StarBuddy::lineBank (0)) || c.buddy.speechQueue.size() == 1)
            << "he greets";
    }
    // Comparing the whole set shows that each length from 4 to 7 really turned up, not just that
    // none fell outside.
    EXPECT_EQ (lengths, (std::set<int> { 4, 5, 6, 7 }));
    EXPECT_EQ (themes.size(), 9u);

    // Roaming, the visit has no exit and never runs out.
    c.buddy.roaming = true;
    c.buddy.random.setSeed (3);
    c.buddy.startVisit();
    EXPECT_LT (c.buddy.steps.back().kind, 18);
    // Sixty seconds in steps of 0.05 s are 1200 ticks, long enough for the first plan to run out
    // and for new steps to be planned.
    c.run (60.0f, 0.05f);
    EXPECT_TRUE (c.buddy.visiting);
    EXPECT_GT (c.buddy.stepIndex + c.buddy.steps.size(), 4u);
}

TEST (StarBuddyVisits, SayComesInTalksAndLeavesOrStopsHimOnHisWayOut)
{
    Companion c;
    auto& b = c.buddy;
    const float W = (float) b.getWidth();

    // Not visiting: in from a side in 1.5 s, the line as the talk begins, out at the far side 4.2 s later.
    b.say ("hello there", 4);
    ASSERT_EQ (b.steps.size(), 3u);
    EXPECT_TRUE (b.steps[0].kind == 0 || b.steps[0].kind == 4);
    EXPECT_FLOAT_EQ (b.steps[0].duration, 1.5f);
    EXPECT_EQ (b.steps[1].kind, 16);
    EXPECT_FLOAT_EQ (b.steps[1].duration, 4.2f);
    EXPECT_EQ (b.steps[2].kind, 18);
    // The exit takes the direction he came in with, so he crosses the view and leaves on the far
    // side.
    EXPECT_FLOAT_EQ (b.steps[2].param, b.facing);
    EXPECT_EQ (b.x, b.facing > 0.0f ? -70.0f : W + 70.0f);
    EXPECT_TRUE (b.sourceLine.isEmpty());
    // Just over the 1.5 s of the entrance, so the talk step has begun and has shown the line and
    // put on the pose that came with it.
    c.run (1.52f);
    EXPECT_EQ (b.sourceLine, "hello there");
    EXPECT_EQ (b.pose, 4);

    // Said while he walks off: he stops, talks, then walks off the same way in 2 s.
    c.visit ({ { 18, 2.0f, -1.0f, false } });
    b.speech.finish();
    b.say ("one more thing", 2);
    // The exit under way is replaced by a talk and a shorter exit. The talk is the current step,
    // so the line shows without a tick in between.
    ASSERT_EQ (b.steps.size(), 2u);
    EXPECT_EQ (b.steps[0].kind, 16);
    EXPECT_EQ (b.steps[1].kind, 18);
    EXPECT_FLOAT_EQ (b.steps[1].duration, 2.0f);
    EXPECT_FLOAT_EQ (b.steps[1].param, -1.0f);
    EXPECT_EQ (b.sourceLine, "one more thing") << "at once";

    // Dragged or thrown he hears nothing; an empty line is nothing.
    const auto before = b.steps.size();
    b.flying = true;
    b.say ("ignored", 1);
    // Flight is switched off again before the empty line is tried, so the unchanged plan there is
    // due to the empty text.
    b.flying = false;
    b.say ({}, 1);
    EXPECT_EQ (b.steps.size(), before);

    // Roaming, the talk is put in after an entrance he finishes first, and before the rest.
    b.roaming = true;
    c.visit ({ { 0, 2.0f, 500.0f, false }, { 14, 2.0f, 0.0f, false } }, 100.0f);
    // He is on the entrance at index 0, so the talk goes in at index 1 and the sit moves to index
    // 2. The talk is marked as inserted, which keeps it from being turned into a dance.
    b.say ("roaming line", 3);
    ASSERT_EQ (b.steps.size(), 3u);
    EXPECT_EQ (b.steps[0].kind, 0);
    EXPECT_EQ (b.steps[1].kind, 16);
    EXPECT_TRUE (b.steps[1].inserted);
    EXPECT_EQ (b.steps[2].kind, 14);
}

TEST (StarBuddyVisits, WithMusicStrollsEmotesAndSitsMostlyBecomeDances)
{
    Companion c;
    sharedBeatValid = true;
    sharedBeatPosition = 10.25;
    int dances = 0, insertedDances = 0;
    for (int i = 0; i < 200; ++i)
    {
        c.visit ({ { 11, 2.0f, 3.0f, false } });
        dances += c.buddy.steps[0].kind == 12;
        c.visit ({ { 14, 2.0f, 0.0f, true } });
        insertedDances += c.buddy.steps[0].kind == 12;
    }
    // The limits allow 141 to 179 of 200, a band around 160 or 80 %. The generator is seeded, so
    // the count is the same on each run.
    EXPECT_GT (dances, 140);
    EXPECT_LT (dances, 180);
    EXPECT_EQ (insertedDances, 0);
    // Beginning a dance notes the whole beat it starts in, 10 for position 10.25, so the beat
    // already under way is not counted as a new one.
    EXPECT_EQ (c.buddy.lastWholeBeat, 10);
}

TEST (StarBuddyVisits, ARapIsSixLinesFixedByItsSeedAndWhatWasSaid)
{
    Companion c;
    auto& b = c.buddy;
    std::set<juce::String> distinct;
    for (int seed : { 0, 1, 2, 99, 1048575 })
    {
        SCOPED_TRACE (seed);
        saidLines().clear();
        rememberSaid (HelpOverlay::StarBuddy::rapVerses()[6]);
        b.composeRap (seed);
        const auto first = b.rapLines;
        // Reseeding his own generator between two calls with one seed shows that the rap is drawn
        // from a separate source.
        b.random.setSeed (seed * 31 + 5);
        b.composeRap (seed);
        EXPECT_EQ (b.rapLines, first) << "his own generator plays no part";
        ASSERT_EQ (first.size(), 6);
        EXPECT_TRUE (HelpOverlay::StarBuddy::rapIntros().contains (first[0]));
        EXPECT_TRUE (HelpOverlay::StarBuddy::rapOutros().contains (first[5]));
        const auto& verses = HelpOverlay::StarBuddy::rapVerses();
        const int g1 = verses.indexOf (first[1]), g2 = verses.indexOf (first[3]);
        EXPECT_EQ (g1 % 2, 0);
        EXPECT_EQ (verses[g1 + 1], first[2]);
        EXPECT_EQ (verses[g2 + 1], first[4]);
        EXPECT_NE (g1, g2) << "two different couplets";
        EXPECT_NE (g1, 6) << "a said couplet is avoided";
        EXPECT_NE (g2, 6);
        distinct.insert (first.joinIntoString ("|"));
    }
    EXPECT_GT (distinct.size(), 2u);

    // Every couplet said: the draw still ends, with two different couplets.
    for (const auto& line : HelpOverlay::StarBuddy::rapVerses())
        rememberSaid (line);
    // With no unsaid couplet left the wish to avoid repeats cannot be met, so the draw must give
    // it up yet still keep the two couplets apart.
    b.composeRap (7);
    EXPECT_NE (b.rapLines[1], b.rapLines[3]);
}

TEST (StarBuddyVisits, BanksAndThemeListsAreClampedAndComplete)
{
    int lines = 0;
    for (int n = 0; n < 24; ++n)
        lines += HelpOverlay::StarBuddy::lineBank (n).size();
    // Pins the total over the 24 banks, so adding or removing a line needs this number changed
    // too. Bank numbers outside 0 to 23 are clamped, while themes outside 1 to 9 give an empty
    // list.
    EXPECT_EQ (lines, 122);
    EXPECT_EQ (HelpOverlay::StarBuddy::lineBank (-3), HelpOverlay::StarBuddy::lineBank (0));
    EXPECT_EQ (HelpOverlay::StarBuddy::lineBank (40), HelpOverlay::StarBuddy::lineBank (23));
    EXPECT_TRUE (HelpOverlay::StarBuddy::themeLines (0).isEmpty());
    EXPECT_TRUE (HelpOverlay::StarBuddy::themeLines (10).isEmpty());
    EXPECT_EQ (HelpOverlay::StarBuddy::lineBank (15).size(), 5) << "one name per dance move";
    EXPECT_EQ (HelpOverlay::StarBuddy::lineBank (18).size(), 10) << "one line per emote";
    EXPECT_EQ (HelpOverlay::StarBuddy::rapVerses().size(), 32);
}

TEST (StarBuddyVisits, WithChatOffARoamingVisitNeverRaps)
{
    Companion c;
    c.host.settings.starzyChat = false;
    c.buddy.roaming = true;
    for (bool music : { false, true })
    {
        sharedBeatValid = music;
        for (int plan = 0; plan < 200; ++plan)
        {
            // Each plan starts from nothing, so 200 plans with a beat and 200 without are all
            // looked through for a rap step, kind 17.
            c.buddy.steps.clear();
            c.buddy.planMoreSteps();
            ASSERT_FALSE (c.buddy.steps.empty());
            for (const auto& s : c.buddy.steps)
                EXPECT_NE (s.kind, 17);
        }
    }
}

//==============================================================================
// Motion.

TEST (StarBuddyMotion, EachStepKindMovesTheBodyAsItShould)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        int kind;
        float duration, param;
        int move;           // emote or dance move
        float stepTime, clock;
        bool music;
        double position;
        float x, lift, tilt, bob;  // NaN: not checked
    };
    // Walks go from 100 toward 300; he faces right.
    const Case cases[] {
        { "walk at half time", 0, 2.0f, 300.0f, 0, 1.0f, 0.0f, false, 0.0, 200.0f, 0.0f, 0.0f, 0.0f },
        { "strut at half time", 3, 2.0f, 300.0f, 0, 1.0f, 0.0f, false, 0.0, 200.0f, nan, nan, nan },
        { "strut starts slowly", 3, 2.0f, 300.0f, 0, 0.5f, 0.0f, false, 0.0, 131.25f, nan, nan, nan },
        { "skate between hops", 1, 2.0f, 300.0f, 0, 0.6f, 0.0f, false, 0.0, nan, 0.0f, nan, nan },
        { "skate at the top of the first hop", 1, 2.0f, 300.0f, 0, 0.9f, 0.0f, false, 0.0, nan, 10.0f, nan, nan },
        { "roll ends three turns round", 2, 2.0f, 300.0f, 0, 2.0f, 0.0f, false, 0.0, 300.0f, nan, -6.0f * pi, nan },
        { "hover", 4, 2.0f, 300.0f, 0, 1.0f, 0.0f, false, 0.0, 200.0f, 14.0f, nan, nan },
        { "sit", 14, 2.0f, 0.0f, 0, 1.0f, 0.3f, false, 0.0, 100.0f, 0.0f, 0.0f, 6.0f },
        { "backflip at its peak", 11, 2.0f, 8.0f, 8, 0.82f, 0.0f, false, 0.0, 100.0f, 62.0f, -pi, 0.0f },
        { "backflip once round", 11, 2.0f, 8.0f, 8, 1.3199f, 0.0f, false, 0.0, nan, nan, -2.0f * pi, nan },
        { "cartwheel stops 30 px from the edge", 11, 2.0f, 9.0f, 9, 1.8f, 0.0f, false, 0.0, 894.0f, 0.0f, nan, nan },
        { "bounce peaks mid-beat", 12, 6.0f, 0.0f, 0, 1.0f, 0.0f, true, 3.5, nan, 12.0f, nan, nan },
        { "moonwalk stands the first half beat", 12, 6.0f, 2.0f, 2, 1.0f, 0.0f, true, 1.25, 70.0f, nan, nan, nan },
        { "moonwalk glides the second half", 12, 6.0f, 2.0f, 2, 1.0f, 0.0f, true, 1.75, 55.0f, nan, nan, nan },
        { "moonwalk without a beat", 12, 6.0f, 2.0f, 2, 0.5f, 0.0f, false, 0.0, 77.0f, nan, nan, nan },
        { "jump on the one", 12, 6.0f, 3.0f, 3, 1.0f, 0.0f, true, 5.0, nan, 30.0f, nan, nan },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.name);
        Companion c;
        auto& b = c.buddy;
        sharedBeatValid = k.music;
        // The step begins at beat 0, so the dance counts from there; the position under test is
        // set after that.
        sharedBeatPosition = 0.0;
        // The cartwheel starts near the right edge.
        c.visit ({ { k.kind, k.duration, k.param, true } }, k.move == 9 ? 860.0f : 100.0f);
        b.facing = 1.0f;
        // Beginning the step may pick a move of its own, so the wanted emote or dance move is put
        // in by hand afterwards.
        b.emote = k.kind == 11 ? k.move : b.emote;
        b.danceMove = k.kind == 12 ? k.move : b.danceMove;
        b.stepTime = k.stepTime;
        b.clock = k.clock;
        sharedBeatPosition = k.position;
        b.lift = b.tilt = b.bob = 0.0f;
        // Calls the motion directly and not through update, which would first advance stepTime and
        // miss the exact instant in the table.
        b.applyStepMotion (b.steps[0], frame);
        if (! std::isnan (k.x)) EXPECT_NEAR (b.x, k.x, 0.01f);
        if (! std::isnan (k.lift)) EXPECT_NEAR (b.lift, k.lift, 0.01f);
        if (! std::isnan (k.tilt)) EXPECT_NEAR (b.tilt, k.tilt, 0.01f);
        if (! std::isnan (k.bob)) EXPECT_NEAR (b.bob, k.bob, 0.01f);
    }
}

TEST (StarBuddyMotion, DancesAddOneNotePerBeatOnlyWithMusic)
{
    Companion c;
    auto& b = c.buddy;
    sharedBeatValid = true;
    sharedBeatPosition = 7.9;
    c.visit ({ { 12, 8.0f, 0.0f, true } });
    b.notes.clear();
    // Eleven ticks move the beat on by 0.02 each. The whole part changes from 7 to 8 once, so one
    // note is expected however many ticks fall within a beat.
    for (double p = 7.9; p <= 8.1001; p += 0.02)
    {
        sharedBeatPosition = p;
        b.update (0.01f);
    }
    EXPECT_EQ (b.notes.size(), 1u) << "beat 7.9 to 8.1 crosses one beat";

    sharedBeatValid = false;
    c.visit ({ { 12, 8.0f, 0.0f, true } });
    b.notes.clear();
    c.run (3.0f);
    EXPECT_TRUE (b.notes.empty());
}

TEST (StarBuddyMotion, RapTypesALinePerBarAndDropsTheMic)
{
    struct Case
    {
        bool music;
        float bar;  // seconds per bar
    };
    // At 120 BPM a bar of four beats lasts 2 s. Without a beat he raps at 92 BPM, where a bar is
    // 240 / 92, about 2.61 s.
    for (const auto& k : { Case { true, 2.0f }, Case { false, 4.0f * 60.0f / 92.0f } })
    {
        SCOPED_TRACE (k.music ? "120 BPM" : "no beat");
        Companion c;
        auto& b = c.buddy;
        sharedBeatValid = k.music;
        sharedBeatBpm = 120.0;
        sharedBeatPosition = 0.0;
        // The param is the seed the rap is composed from. The 999 s duration is never reached,
        // since the step ends by itself after the outro.
        c.visit ({ { 17, 999.0f, 4242.0f, true } });
        ASSERT_EQ (b.rapLines.size(), 6);
        std::vector<float> shownAt;
        float t = 0.0f, micDrop = -1.0f, ended = -1.0f;
        juce::String last;
        c.host.calls.clear();
        while (t < 20.0f && ended < 0.0f)
        {
            t += 0.01f;
            // At 120 BPM there are two beats a second. The position is moved before the tick so
            // that he sees the beat for that moment.
            sharedBeatPosition = 2.0 * t;
            b.update (0.01f);
            if (b.sourceLine != last && b.rapLines.contains (b.sourceLine))
            {
                last = b.sourceLine;
                shownAt.push_back (t);
                if (shownAt.size() == 1 && k.music)
                {
                    // Typing normally runs at 22 letters a second and should fit into 60 % of the
                    // 2 s bar, which is 1.2 s. A line of 44 letters needs 44 / 22 / 1.2 = 1.67
                    // times the speed, and one of up to 26 letters keeps speed 1.
                    const float expect = juce::jmax (1.0f, (float) b.shownLine.length() / 22.0f / 1.2f);
                    EXPECT_NEAR (b.speech.speed, expect, 1.0e-4f) << "typed within 60 % of a bar";
                }
            }
            if (micDrop < 0.0f && c.count ("playCue 40") > 0)
                micDrop = t;
            // The rap is over when the index moves on or when a new plan has replaced the step, so
            // both ways of leaving it are covered.
            if (b.stepIndex > 0 || b.steps.empty() || b.steps[0].kind != 17)
                ended = t;
        }
        ASSERT_EQ (shownAt.size(), 6u);
        EXPECT_LT (shownAt[0], 0.02f) << "the first line at once";
        for (size_t i = 1; i < shownAt.size(); ++i)
            EXPECT_NEAR (shownAt[i], k.bar * (float) i, 0.03f);
        // With music the mic falls at 12.34 s and the step ends at 13.5 s; without it at about
        // 15.99 s and 17.15 s, both inside the 20 s limit. The tolerance of 0.03 s is three ticks.
        EXPECT_NEAR (micDrop, 6.0f * k.bar + 0.34f, 0.03f);
        EXPECT_NEAR (ended, 6.0f * k.bar + 1.5f, 0.03f);
    }
}

//==============================================================================
// The bubble.

TEST (StarBuddyBubble, SideAndWidthFollowTheRoomAndTheWalkBounds)
{
    const juce::String shortLine = "hi", longLine = "this is a long line that certainly needs more than one row of text inside the bubble";
    struct Case
    {
        const char* name;
        float x, minX, maxX;
        bool longText;
        bool onLeft;
        float budget;  // the text width is the budget - 28 for a long line
    };
    // Without bounds, given here as a million either way, he gets half the view: 924 / 2 = 462.
    // The right bound leaves 300 - 49.5 - 8 = 242.5 px on his left. The left bound leaves 66.5 px
    // on his right, so the minimum of 160 applies.
    const Case cases[] {
        { "left half: bubble right", 200.0f, -1.0e6f, 1.0e6f, true, false, 462.0f },
        { "right half: bubble left", 800.0f, -1.0e6f, 1.0e6f, true, true, 462.0f },
        { "right bound: left, as wide as the room", 300.0f, -1.0e6f, 600.0f, true, true, 300.0f - 30.0f * 1.65f - 8.0f },
        { "left bound: right, at least 160", 800.0f, 50.0f, 1.0e6f, true, false, 160.0f },
        { "short line", 200.0f, -1.0e6f, 1.0e6f, false, false, 462.0f },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.name);
        Companion c;
        auto& b = c.buddy;
        c.visit ({ { 14, 60.0f, 0.0f, true } }, k.x);
        b.minX = k.minX;
        b.maxX = k.maxX;
        b.showLine (k.longText ? longLine : shortLine);
        // Sets the bubble as fully opened, so its size and place are the final ones and not those
        // of the opening animation.
        b.bubblePop = 1.0f;
        b.placeBubble();
        EXPECT_EQ (b.bubbleOnLeft, k.onLeft);
        const float natural = fontForText (bodyFont (18.0f, true), b.shownLine).getStringWidthFloat (b.shownLine);
        if (k.longText)
        {
            EXPECT_NEAR (b.bubbleTextWidth, k.budget - 28.0f, 0.01f);
            EXPECT_GT (b.bubbleTextHeight, 30.0f) << "it wraps";
        }
        else
        {
            EXPECT_NEAR (b.bubbleSize.x, natural + 38.0f, 0.01f) << "one row, 38 px wider than the line";
        }
        const float X = b.x;
        // The bubble starts or ends 30 units, 49.5 px, from his centre. Where the view is too
        // narrow for that, it may come closer so as to stay 4 px inside the edge, and the limits
        // below allow for both.
        if (b.bubbleOnLeft)
            EXPECT_LE (b.bubblePos.x + b.bubbleSize.x, juce::jmax (X - 30.0f * b.scale, 4.0f + b.bubbleSize.x) + 0.01f);
        else
            EXPECT_GE (b.bubblePos.x, juce::jmin (X + 30.0f * b.scale, (float) b.getWidth() - b.bubbleSize.x - 4.0f) - 0.01f);
    }

    // Walking right, the bubble keeps its side until the other side has 120 px more room.
    Companion c;
    auto& b = c.buddy;
    c.visit ({ { 14, 60.0f, 0.0f, true } }, 400.0f);
    b.showLine (shortLine);
    b.bubblePop = 1.0f;
    b.placeBubble();
    ASSERT_FALSE (b.bubbleRect.isEmpty());
    ASSERT_FALSE (b.bubbleOnLeft);
    // At 510 there are 510 px on the left and 414 on the right, a lead of 96, so it stays. At 530
    // the lead is 530 - 394 = 136 and it changes over. The margin of 120 keeps it from jumping to
    // and fro around the middle.
    b.x = 510.0f;
    b.placeBubble();
    EXPECT_FALSE (b.bubbleOnLeft);
    b.x = 530.0f;
    b.placeBubble();
    EXPECT_TRUE (b.bubbleOnLeft);

    // With his centre beyond the edge the bubble is not pulled into the view; with no time left there is none.
    b.maxX = 600.0f;
    b.x = 10.0f;
    b.bubblePop = 1.0f;
    // The bubble glides towards its place from call to call, so it takes many calls before its
    // resting position can be checked.
    for (int i = 0; i < 120; ++i)
        b.placeBubble();
    EXPECT_FLOAT_EQ (b.bubblePos.x, 4.0f) << "inside the view it is held 4 px in";
    b.x = -10.0f;
    for (int i = 0; i < 120; ++i)
        b.placeBubble();
    EXPECT_LT (b.bubblePos.x, -100.0f);
    b.bubbleHold = 0.0f;
    b.placeBubble();
    EXPECT_TRUE (b.bubbleRect.isEmpty());

    // Japanese has no spaces: it still wraps inside the text width.
    {
        Companion wide;
        wide.visit ({ { 14, 60.0f, 0.0f, true } }, 200.0f);
        auto& w = wide.buddy;
        juce::String line;
        // Cycles through 40 neighbouring characters from U+3042 on, which makes 60 characters
        // without a single space to break at.
        for (int i = 0; i < 60; ++i)
            line += juce::String::charToString ((juce::juce_wchar) (0x3042 + i % 40));
        w.showLine (line);
        w.bubblePop = 1.0f;
        w.placeBubble();
        const auto layout = w.layoutBubbleText (w.shownLine, w.bubbleTextWidth, 1.0f);
        // Half a pixel of slack allows for rounding in the measured width.
        EXPECT_LE (layout.getWidth(), w.bubbleTextWidth + 0.5f);
        EXPECT_GE (layout.getNumLines(), 2);
    }

    // Korean breaks at its spaces, never inside a word.
    {
        Companion wide;
        wide.visit ({ { 14, 60.0f, 0.0f, true } }, 200.0f);
        auto& w = wide.buddy;
        const juce::StringArray words { juce::String::fromUTF8 ("\xea\xb7\xb8\xeb\x8b\xa4\xec\x9d\x8c\xec\x97\x90"),   // 그다음에
                                        juce::String::fromUTF8 ("\xec\xb9\x9c\xea\xb5\xac"),                               // 친구
                                        juce::String::fromUTF8 ("\xec\x95\x88\xeb\x85\x95\xed\x95\x98\xec\x84\xb8\xec\x9a\x94") }; // 안녕하세요
        juce::String line;
        for (int i = 0; i < 17; ++i)
            line += (i > 0 ? " " : "") + words[i % 3];
        w.showLine (line);
        w.bubblePop = 1.0f;
        w.placeBubble();
        const auto layout = w.layoutBubbleText (w.shownLine, w.bubbleTextWidth, 1.0f);
        ASSERT_GE (layout.getNumLines(), 2);
        for (int l = 0; l < layout.getNumLines(); ++l)
        {
            juce::String text;
            // A run stores its character range in the whole text, so the words on this row can be
            // cut from the original line by index.
            for (auto* run : layout.getLine (l).runs)
                text += line.substring (run->stringRange.getStart(), run->stringRange.getEnd());
            // A word broken across two rows would leave a fragment on each, and a fragment is not
            // in the word list.
            for (const auto& piece : juce::StringArray::fromTokens (text.trim(), " ", ""))
                EXPECT_TRUE (words.contains (piece)) << "line " << l << " ends or starts inside a word";
        }
    }

    // Japanese breaks between its characters, but a closing mark never starts a line.
    {
        const auto ten = juce::String::fromUTF8 ("\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88\xe3\x81\x8a"
                                                 "\xe3\x81\x8b\xe3\x81\x8d\xe3\x81\x8f\xe3\x81\x91\xe3\x81\x93");   // あ … こ
        const auto stop = juce::String::fromUTF8 ("\xe3\x80\x82");   // 。
        const auto comma = juce::String::fromUTF8 ("\xe3\x80\x81");   // 、
        juce::String text;
        // Builds pieces of 3 to 9 characters, each followed by a full stop or a comma in turn, so
        // that the marks fall at uneven distances.
        for (int i = 0; i < 8; ++i)
            text += ten.substring (0, 3 + i % 7) + (i % 2 == 0 ? stop : comma);
        const auto font = fontForText (bodyFont (18.0f, true), text);
        // Widths from 60 to 396 in steps of 7 move the row ends along the text, so that many
        // different characters come up for the break.
        for (float width = 60.0f; width < 400.0f; width += 7.0f)
        {
            const auto layout = layOutSpeech (text, text, font, juce::Colours::white, width);
            // Starts at the second row, because the first begins with the text itself and not
            // after a break.
            for (int l = 1; l < layout.getNumLines(); ++l)
            {
                const auto& runs = layout.getLine (l).runs;
                ASSERT_FALSE (runs.isEmpty());
                const auto first = text[runs.getFirst()->stringRange.getStart()];
                EXPECT_TRUE (first != stop[0] && first != comma[0]) << "width " << width << ", line " << l;
            }
        }
    }

    // A long line in a low view is capped at the view's height - 4.
    Companion low (924, 60);
    // Three long sentences need far more than 60 px of height, so the cap decides: 60 - 4 = 56.
    low.visit ({ { 14, 60.0f, 0.0f, true } }, 300.0f);
    low.buddy.showLine (longLine + " " + longLine + " " + longLine);
    low.buddy.bubblePop = 1.0f;
    low.buddy.placeBubble();
    EXPECT_FLOAT_EQ (low.buddy.bubbleSize.y, 56.0f);
}
