/*
 * Tests the pad's behaviour without looking at much of its drawing: geometry and hit testing,
 * hover and tooltips, press springs, stick gestures, stickers, repaint queuing and the keys of its
 * caches. Mouse events go in through a synthetic mouse, time advances through tick, and the
 * results are read from getters and from recorded callbacks. Clock time decides between tap and
 * hold, while tick time moves springs and ripples, so the two are advanced separately. A closing
 * random test mixes these actions and checks that gestures stay balanced.
 */
#include <gtest/gtest.h>

#include "PadTestSupport.h"
#include "ui/look/ThemeTables.h"

#include <cmath>

using padtest::Mouse;
using padtest::Recorder;

namespace
{
// The recorder is attached before a test runs, so the lists hold every callback since the pad was
// built, and the counts below are totals.
struct PadFixture : ::testing::Test
{
    PadFixture()
    {
        pad.setBounds (0, 0, 1320, 990);
        recorder.attach (pad);
    }

    /** Ticks at 60 Hz for the seconds given. */
    void run (float seconds)
    {
        // Rounds to whole frames: 0.5 seconds is 30 ticks.
        for (int i = 0; i < (int) std::lround (seconds * 60.0f); ++i)
            pad.tick (1.0f / 60.0f);
    }

    LookRecord look;
    QSPad pad { &look };
    Recorder recorder;
    Mouse mouse { pad };
};

void expectRect (juce::Rectangle<float> r, float x, float y, float w, float h, int index)
{
    EXPECT_EQ (r, juce::Rectangle<float> (x, y, w, h)) << "control " << index;
}
} // namespace

TEST_F (PadFixture, ControlTable)
{
    struct Row { int i; float x, y, w, h; };
    // Controls 15 and 16 have empty rectangles because they stand for the stick clicks, whose
    // place follows the caps.
    const Row rows[] = { { 0, 190, 172, 50, 62 },   { 1, 190, 266, 50, 62 },   { 2, 137, 225, 62, 50 },  { 3, 231, 225, 62, 50 },
                         { 4, 1074, 149, 62, 62 },  { 5, 1144, 219, 62, 62 },  { 6, 1074, 289, 62, 62 }, { 7, 1004, 219, 62, 62 },
                         { 8, 330, 121, 34, 34 },   { 9, 956, 121, 34, 34 },   { 10, 140, 44, 330, 30 }, { 11, 168, 20, 280, 34 },
                         { 12, 850, 44, 330, 30 },  { 13, 872, 20, 280, 34 },  { 14, 630, 518, 60, 60 }, { 15, 0, 0, 0, 0 },
                         { 16, 0, 0, 0, 0 },        { 17, 546, 664, 110, 24 }, { 18, 762, 636, 96, 24 }, { 19, 408, 636, 124, 24 },
                         { 20, 788, 636, 124, 24 }, { 21, 1188, 114, 28, 28 }, { 22, 1152, 114, 28, 28 } };

    for (auto& r : rows)
        expectRect (pad.controlRects[(size_t) r.i], r.x, r.y, r.w, r.h, r.i);

    struct Active { int i; bool windowButtons, active; };
    // Control 18 has a rectangle but is never active. Controls 21 and 22 depend on the window
    // button flag, and the indices 23 and -1 must be answered with false instead of being looked
    // up.
    const Active active[] = { { 0, false, true }, { 15, false, false }, { 16, true, false }, { 18, true, false },
                              { 21, false, false }, { 21, true, true }, { 22, true, true }, { 23, true, false }, { -1, true, false } };

    for (auto& a : active)
    {
        pad.showWindowButtons = a.windowButtons;
        EXPECT_EQ (pad.isControlActive (a.i), a.active) << a.i;
    }

    // The well's centre is (850, 525), the point the right stick's hit tests and ripples are
    // measured from.
    EXPECT_EQ (pad.stickWellRect (1), juce::Rectangle<float> (790, 465, 120, 120));
}

TEST_F (PadFixture, HitTestsControlsAndSticks)
{
    struct Probe { float x, y; int control; int stick; bool hit; };
    // Arm 0 starts at (190, 172), so its box grown by 3 starts at (187, 169), and 186 is just
    // outside. The left stick rests at (470, 525): 39 units away still hits it and 41 does not.
    // Points with neither control nor stick can still hit the shell, which the last column tells
    // apart from empty space.
    const Probe probes[] = {
        { 215, 200, 0, -1, true },    // d-pad up
        { 187, 169, 0, -1, true },    // grown by 3
        { 186, 169, -1, -1, true },   // outside the grown box, still on the shell
        { 1105, 250, -1, -1, true },  // the middle of the face buttons
        { 770, 648, -1, -1, true },   // control 18 is never hit
        { 470, 525, -1, 0, true },
        { 509, 525, -1, 0, true },
        { 511, 525, -1, -1, true },
        { 850, 560, -1, 1, true },
        { 1202, 128, -1, -1, true },  // POWER while window buttons are off
        { 660, 700, -1, -1, false },  // below the bottom edge, between the grips
        { 300, 30, 11, -1, true },    // L2 above the outline
        { 300, 10, -1, -1, false },
    };

    for (auto& p : probes)
    {
        const juce::Point<float> at (p.x, p.y);
        EXPECT_EQ (pad.controlAt (at), p.control) << p.x << ", " << p.y;
        EXPECT_EQ (pad.stickAt (at), p.stick) << p.x << ", " << p.y;
        EXPECT_EQ (pad.hitTest ((int) p.x, (int) p.y), p.hit) << p.x << ", " << p.y;
    }

    // The centre of control 6.
    EXPECT_EQ (pad.controlAt ({ 1105.0f, 320.0f }), 6);
    pad.showWindowButtons = true;
    EXPECT_EQ (pad.controlAt ({ 1202.0f, 128.0f }), 21);
    // The cap now rests at x 491, so 530 is 39 away from it although it is 60 from the well's
    // centre. The hit test has to follow the cap and not the well.
    pad.setStick (0, 1.0f, 0.0f);
    EXPECT_EQ (pad.stickAt ({ 530.0f, 525.0f }), 0) << "the cap moved 21 to the right";
}

TEST_F (PadFixture, TooltipsFollowTheHover)
{
    // The tips are looked up by control index, so the list must be filled in the same order as the
    // controls.
    for (int i = 0; i < QSPad::numControls; ++i)
        pad.tooltips.add (i == 5 ? "B - next controller shell" : "tip " + juce::String (i));

    mouse.move ({ 1175.0f, 250.0f });
    EXPECT_EQ (pad.getHoverControl(), 5);
    EXPECT_EQ (pad.getTooltip(), "B - next controller shell");

    // The stick texts are not in the list filled above. The pad supplies them itself when the
    // hover is on a stick.
    mouse.move ({ 470.0f, 525.0f });
    EXPECT_EQ (pad.getTooltip(), "LEFT STICK / PERFORM - up-right = crush, up-left = verb, down-left = tape wobble, "
                                 "down-right = filter. Hold SHIFT to fine-tune. Double-click = centre.");
    mouse.move ({ 850.0f, 525.0f });
    EXPECT_EQ (pad.getTooltip(), "RIGHT STICK / MOODS - push toward DREAM, DISC, CART, CORRUPT, 8-BIT or TAPE - it clicks "
                                 "into each one, in between blends two. Distance = how much. Hold SHIFT to fine-tune.");

    // Leaving the pad clears the hover and queues the old stick's area.
    pad.tick (0.0f);
    pad.mouseExit (mouse.event ({ 850.0f, 525.0f }, {}, 1, false));
    EXPECT_EQ (pad.getHoverControl(), -1);
    EXPECT_EQ (pad.getHoverStick(), -1);
    EXPECT_EQ (pad.getTooltip(), "");
    EXPECT_TRUE (pad.getQueuedRepaints().containsRectangle ({ 700, 375, 300, 270 }));
}

TEST_F (PadFixture, PressRippleAndItsEdges)
{
    // 23 and -1 lie just outside the range of controls. They must add no ripple and start no
    // animation.
    pad.pressRipple (23);
    pad.pressRipple (-1);
    EXPECT_TRUE (pad.getRipples().empty());
    EXPECT_FALSE (pad.isAnimatingControls());

    pad.pressRipple (5);
    ASSERT_EQ (pad.getRipples().size(), 1u);
    // The centre of control 5: 1144 + 31.
    EXPECT_EQ (pad.getRipples()[0].x, 1175.0f);
    EXPECT_EQ (pad.getRipples()[0].colour, 0xffff5f6du);
    EXPECT_EQ (pad.getPressLevel (5), 1.0f);

    // The stick clicks ripple on their caps, not at the frame's corner.
    pad.setStick (1, 0.0f, 1.0f);
    pad.pressRipple (16);
    ASSERT_EQ (pad.getRipples().size(), 2u);
    EXPECT_EQ (pad.getRipples()[1].x, 850.0f);
    EXPECT_EQ (pad.getRipples()[1].y, 504.0f);
    EXPECT_EQ (pad.getRipples()[1].colour, 0xffd8dbe2u);

    run (0.5f);
    EXPECT_TRUE (pad.getRipples().empty()) << "a ripple lives 0.45 s";
}

TEST_F (PadFixture, HeldControlRisesAndSpringsBackBelowZero)
{
    // One bit per control, here control 4. The press is driven by this mask alone, without a mouse
    // event.
    pad.heldMask = 1u << 4;
    std::vector<float> rise;

    for (int i = 0; i < 4; ++i)
    {
        pad.tick (1.0f / 60.0f);
        rise.push_back (pad.getPressLevel (4));
    }

    // The level rises by 22 per second: 0.367 after one frame, 0.733 after two, and the third
    // would give 1.1 and is held at 1.
    EXPECT_NEAR (rise[0], 22.0f / 60.0f, 1.0e-5f);
    EXPECT_LT (rise[1], 1.0f) << "not yet at 33 ms";
    EXPECT_EQ (rise[2], 1.0f) << "at 1 by 50 ms";
    EXPECT_EQ (rise[3], 1.0f) << "stays while held";

    pad.heldMask = 0;
    float lowest = 1.0f;
    int ticks = 0;

    // Compares with exactly 0 because the spring has to end there and not merely come close. The
    // limit of 600 ticks, ten seconds, keeps a spring that never settles from hanging the test.
    while (pad.getPressLevel (4) != 0.0f && ticks < 600)
    {
        pad.tick (1.0f / 60.0f);
        lowest = juce::jmin (lowest, pad.getPressLevel (4));
        ++ticks;
    }

    EXPECT_LT (lowest, 0.0f) << "the release overshoots";
    EXPECT_EQ (pad.getPressLevel (4), 0.0f) << "and settles at exactly 0";
    EXPECT_LT (ticks, 600);
}

// A value set from outside is accepted only when it differs enough and the stick is free. The
// steps go through each refusal in turn: too small, held, and springing back.
TEST_F (PadFixture, SetStickRules)
{
    pad.setStick (0, 0.5f, -0.25f);
    EXPECT_EQ (pad.getStick (0), juce::Point<float> (0.5f, -0.25f));
    pad.setStick (0, 0.5002f, -0.2502f);
    EXPECT_EQ (pad.getStick (0), juce::Point<float> (0.5f, -0.25f)) << "a change below 0.0005 is ignored";

    mouse.down (padtest::capOf (pad, 0));
    EXPECT_TRUE (pad.isStickHeld (0));
    pad.setStick (0, -1.0f, 0.0f);
    EXPECT_EQ (pad.getStick (0), juce::Point<float> (0.5f, -0.25f)) << "ignored while the pointer holds it";

    mouse.drag (mouse.downPos + juce::Point<float> (10.0f, 0.0f));
    // Half a second is too long for a tap, so the release starts the spring instead of restoring
    // the stick.
    mouse.now += 500;
    mouse.up (mouse.downPos + juce::Point<float> (10.0f, 0.0f));
    EXPECT_TRUE (pad.isStickHeld (0)) << "springing back";
    pad.setStick (0, -1.0f, 0.0f);
    EXPECT_NE (pad.getStick (0).x, -1.0f) << "ignored while returning";
    // The single entry comes from the drag. The accepted setStick at the top of the test added
    // none.
    EXPECT_TRUE (recorder.moved.size() == 1u) << "setStick fires nothing";
}

TEST_F (PadFixture, SpringStickReturnsAndEndsItsGestureOnce)
{
    mouse.down (padtest::capOf (pad, 0));
    // 21 units is the full travel, so the value is exactly 1.
    mouse.drag (mouse.downPos + juce::Point<float> (21.0f, 0.0f));
    EXPECT_EQ (pad.getStick (0), juce::Point<float> (1.0f, 0.0f));
    // Long enough not to be a tap. The gesture stays open after the release and ends only when the
    // spring comes to rest, which is why no end has been recorded yet.
    mouse.now += 400;
    mouse.up (mouse.downPos + juce::Point<float> (21.0f, 0.0f));
    EXPECT_EQ (recorder.heldCount (0, false), 0) << "still moving";

    run (2.0f);
    EXPECT_EQ (pad.getStick (0), juce::Point<float> (0.0f, 0.0f));
    EXPECT_FALSE (pad.isStickHeld (0));
    EXPECT_EQ (recorder.heldCount (0, true), 1);
    // Exactly one begin and one end for the press and the whole way back, however many ticks the
    // spring takes.
    EXPECT_EQ (recorder.heldCount (0, false), 1);
    ASSERT_FALSE (recorder.moved.empty());
    EXPECT_EQ (recorder.moved.back().x, 0.0f) << "the final (0, 0) is reported";

    // A zero frame time takes no spring step, and no NaN.
    mouse.down (padtest::capOf (pad, 0));
    mouse.drag (mouse.downPos + juce::Point<float> (0.0f, 10.0f));
    mouse.now += 400;
    mouse.up (mouse.downPos + juce::Point<float> (0.0f, 10.0f));
    const auto before = pad.getStick (0);
    pad.tick (0.0f);
    EXPECT_EQ (pad.getStick (0), before);
    EXPECT_TRUE (pad.getQueuedRepaints().isEmpty()) << "queued areas are flushed";
}

TEST_F (PadFixture, StuckStickStaysAndEndsAtOnce)
{
    // The right stick starts out stuck, and the test relies on that: its release has no spring to
    // wait for, so the gesture ends inside the mouse up.
    ASSERT_TRUE (pad.stickStuck[1]);
    mouse.down (padtest::capOf (pad, 1));
    mouse.drag (mouse.downPos + juce::Point<float> (-15.0f, 0.0f));
    pad.startSpringBack (1); // a spring asked for while the pointer holds it is decided on release
    mouse.now += 400;
    mouse.up (mouse.downPos + juce::Point<float> (-15.0f, 0.0f));
    EXPECT_EQ (recorder.heldCount (1, true), 1);
    EXPECT_EQ (recorder.heldCount (1, false), 1);
    EXPECT_FALSE (pad.isStickHeld (1));
    const auto left = pad.getStick (1);
    run (1.0f);
    EXPECT_EQ (pad.getStick (1), left);
    // 15 of 21 units is about -0.71.
    EXPECT_LT (left.x, -0.5f);
}

// A tap needs both a short time and little movement, so each limit is tested with the other one
// satisfied.
TEST_F (PadFixture, StickTapsByTimeAndDistance)
{
    struct Case { const char* what; juce::uint32 ms; float moveBy; bool tap; };
    const Case cases[] = { { "200 ms still", 200, 0.0f, true }, { "400 ms still", 400, 0.0f, false },
                           { "moved 3", 100, 3.0f, true },      { "moved 4", 100, 4.0f, false } };

    for (auto& c : cases)
    {
        // Every case gets its own pad, recorder and mouse, so a spring or gesture left from one
        // case cannot reach the next.
        LookRecord lr;
        QSPad p (&lr);
        Recorder rec;
        rec.attach (p);
        Mouse m (p);

        // Starting off centre makes a restored stick, at 0.4, distinguishable from a centred one.
        p.setStick (0, 0.4f, 0.0f);
        m.down (padtest::capOf (p, 0));
        if (c.moveBy > 0.0f)
            m.drag (m.downPos + juce::Point<float> (c.moveBy, 0.0f));
        m.now += c.ms;
        // The release is back at the press point in every case. For the case moved by 4 it is
        // therefore the drag on the way that rules out a tap, not where the pointer ends.
        m.up (m.downPos);

        // A tap on the left stick is reported as control 15. Otherwise no control may fire at all.
        EXPECT_EQ (rec.controls, c.tap ? std::vector<int> { 15 } : std::vector<int> {}) << c.what;

        if (c.tap)
        {
            EXPECT_EQ (p.getStick (0), juce::Point<float> (0.4f, 0.0f)) << "a tap restores the stick: " << c.what;
            EXPECT_TRUE (p.isStickHeld (0)) << "an off-centre SPRING stick then springs back";
            for (int i = 0; i < 120; ++i)
                p.tick (1.0f / 60.0f);
            EXPECT_EQ (p.getStick (0), juce::Point<float> (0.0f, 0.0f));
        }

        // Begins and ends alternate, and every gesture is closed at rest.
        for (int i = 0; i < 120; ++i)
            p.tick (1.0f / 60.0f);
        ASSERT_FALSE (rec.held.empty());
        // Even entries must be begins and odd ones ends, and with the check on the last entry this
        // shows that each begin was closed.
        for (size_t i = 0; i < rec.held.size(); ++i)
            EXPECT_EQ (rec.held[i].held, i % 2 == 0) << c.what << " event " << i;
        EXPECT_FALSE (rec.held.back().held) << c.what;
    }
}

TEST_F (PadFixture, RightStickSnapsIntoMoods)
{
    pad.stickStuck[1] = true;
    // All drags below are offsets from this press point, not from the drag before.
    const auto cap = padtest::capOf (pad, 1);
    mouse.down (cap);
    const auto pressRipples = pad.getRipples().size();

    // 10 degrees left of straight up snaps to 90 degrees with one ripple.
    mouse.drag (cap + juce::Point<float> (-3.0f, -17.0f));
    // Only the direction snaps. The length stays that of the pointer, hypot(3, 17) / 21 = 0.82, so
    // x becomes 0 and y takes all of it.
    EXPECT_NEAR (pad.getStick (1).x, 0.0f, 1.0e-5f);
    EXPECT_NEAR (pad.getStick (1).y, std::hypot (3.0f, 17.0f) / 21.0f, 1.0e-5f);
    EXPECT_EQ (pad.getSnapSector(), 0);
    EXPECT_EQ (pad.getRipples().size(), pressRipples + 1);
    // The click's ripple appears 68 units out from the well's centre in the direction of the
    // sector, not on the cap.
    EXPECT_NEAR (pad.getRipples().back().y, 525.0f - 68.0f, 1.0e-3f);

    mouse.drag (cap + juce::Point<float> (-2.0f, -18.0f));
    EXPECT_EQ (pad.getRipples().size(), pressRipples + 1) << "the same sector clicks once";

    // 20 degrees from every sector: no snap.
    mouse.drag (cap + juce::Point<float> (6.0f, -16.0f));
    // Without a snap x is the plain 6 / 21, and the sector goes back to -1.
    EXPECT_NEAR (pad.getStick (1).x, 6.0f / 21.0f, 1.0e-5f);
    EXPECT_EQ (pad.getSnapSector(), -1);

    // SHIFT turns the snapping off and moves 0.22 as far.
    mouse.drag (cap + juce::Point<float> (-13.0f, -75.0f), true);
    EXPECT_NEAR (pad.getStick (1).x, -13.0f * 0.22f / 21.0f, 1.0e-5f);
    EXPECT_NEAR (pad.getStick (1).y, 75.0f * 0.22f / 21.0f, 1.0e-5f);

    // Near the centre the right stick reads exactly (0, 0).
    mouse.drag (cap + juce::Point<float> (1.0f, 0.0f));
    EXPECT_EQ (pad.getStick (1), juce::Point<float> (0.0f, 0.0f));

    // Far beyond the well the value stays on the unit circle.
    mouse.drag (cap + juce::Point<float> (300.0f, 300.0f));
    EXPECT_NEAR (pad.getStick (1).getDistanceFromOrigin(), 1.0f, 1.0e-5f);
    mouse.up (cap);
}

// Sends the events in the order a real double-click has: a full click, a second press and release,
// and then the double-click itself. The first click is a tap on an off-centre stick and so starts
// a spring, which the later events have to take over without leaving a gesture open.
TEST_F (PadFixture, DoubleClickCentresInOneGesture)
{
    pad.setStick (0, 0.6f, 0.6f);
    const auto cap = padtest::capOf (pad, 0);
    mouse.click (cap, 30);
    mouse.down (cap, false, 2);
    mouse.now += 30;
    mouse.up (cap);
    mouse.doubleClick (cap);

    EXPECT_EQ (pad.getStick (0), juce::Point<float> (0.0f, 0.0f));
    EXPECT_FALSE (pad.isStickHeld (0));
    ASSERT_FALSE (recorder.moved.empty());
    EXPECT_EQ (recorder.moved.back().x, 0.0f);
    EXPECT_FALSE (recorder.held.back().held);
    // The number of gestures is left open; what counts is that begins and ends are equal.
    EXPECT_EQ (recorder.heldCount (0, true), recorder.heldCount (0, false));
    EXPECT_FALSE (pad.isGestureOpen (0));
}

TEST_F (PadFixture, ControlsBackgroundAndStickers)
{
    mouse.down ({ 1175.0f, 250.0f });
    EXPECT_EQ (recorder.controls, std::vector<int> { 5 }) << "fires on press";
    EXPECT_EQ (pad.getPressedControl(), 5);
    // The pointer leaves the control while the button is down. The press still belongs to the
    // control, so the shell must not see this drag.
    mouse.drag ({ 1100.0f, 400.0f });
    EXPECT_EQ (recorder.backgroundDrags, 0) << "no background drag while a control is pressed";
    mouse.up ({ 1100.0f, 400.0f });
    EXPECT_EQ (recorder.controls.size(), 1u) << "release fires nothing";

    mouse.down ({ 1202.0f, 128.0f });
    EXPECT_EQ (recorder.backgroundDowns, 1) << "POWER without window buttons is shell";
    mouse.drag ({ 1210.0f, 140.0f });
    EXPECT_EQ (recorder.backgroundDrags, 1);
    mouse.up ({ 1210.0f, 140.0f });

    // A lifted sticker is grabbed near its centre, but never over a control.
    PlacedSticker over;
    over.x = 1175.0f;
    over.y = 250.0f;
    over.lift = 0.1f;
    PlacedSticker free = over;
    free.x = 660.0f;
    free.y = 450.0f;
    // Both stickers are equally lifted. The first lies exactly on control 5 and the second on bare
    // shell, so only the place decides which can be grabbed.
    pad.placedStickers = { over, free };

    mouse.down ({ 1175.0f, 250.0f });
    EXPECT_EQ (recorder.controls.back(), 5);
    EXPECT_EQ (pad.peelIndex, -1);
    mouse.up ({ 1175.0f, 250.0f });

    const auto downs = recorder.backgroundDowns;
    // 20 units to the right of the free sticker's centre, which is near enough to grab it. Its
    // index in the list is 1.
    mouse.down ({ 680.0f, 450.0f });
    EXPECT_EQ (pad.peelIndex, 1);
    EXPECT_EQ (recorder.backgroundDowns, downs) << "nothing else reacts to a sticker grab";
    EXPECT_NEAR (pad.placedStickers[1].grabDir.x, 0.7f, 1.0e-6f) << "a started peel keeps its direction";

    mouse.drag ({ 740.0f, 450.0f });
    EXPECT_GT (pad.placedStickers[1].liftTarget, 0.02f);
    EXPECT_LE (pad.placedStickers[1].liftTarget, 1.0f);
    mouse.up ({ 740.0f, 450.0f });
    EXPECT_EQ (pad.peelIndex, -1);
}

TEST_F (PadFixture, TickQueuesAndOverlayHoldsRepaints)
{
    pad.pressRipple (0);
    EXPECT_FALSE (pad.getQueuedRepaints().isEmpty());
    // While covered, the tick drops the queued areas but still advances ripples and springs, so
    // the pad is up to date when the overlay goes.
    pad.coveredByOverlay = true;
    pad.tick (0.1f);
    EXPECT_TRUE (pad.getQueuedRepaints().isEmpty()) << "emptied either way";
    EXPECT_NEAR (pad.getRipples()[0].age, 0.1f, 1.0e-6f) << "state keeps advancing";
    EXPECT_NE (pad.getPressLevel (0), 1.0f);

    // The level jumps from silence to full within one tick. The flash reacts to the rise, while
    // the smoothed level has covered only 0.4 of the way after 0.1 seconds.
    pad.level = 1.0f;
    pad.tick (0.1f);
    EXPECT_NEAR (pad.beatFlash, 0.7f, 1.0e-5f) << "a sudden rise flashes";
    EXPECT_NEAR (pad.speakerGlow, 0.8f, 1.0e-5f);
    EXPECT_NEAR (pad.smoothedLevel, 0.4f, 1.0e-5f);

    pad.rumbleTarget[1] = 1.0f;
    pad.tick (0.01f);
    EXPECT_NEAR (pad.rumbleLevel[1], 0.3f, 1.0e-5f);
    // Two ticks of 0.1 came before this one, yet the rumble clock shows only 0.01. It does not run
    // while there is no rumble.
    EXPECT_NEAR (pad.rumbleTime, 0.01f, 1.0e-6f);
}

TEST_F (PadFixture, ColoursAndLayerKeys)
{
    struct Row { int finish; int r, g, b; };
    const Row rows[] = { { 6, 197, 199, 203 }, { 7, 43, 43, 44 }, { 0, 58, 59, 62 }, { 16, 216, 118, 167 } };

    for (auto& row : rows)
    {
        look.finish = row.finish;
        const juce::Colour c (pad.buttonBaseColour());
        EXPECT_EQ ((int) c.getRed(), row.r) << row.finish;
        EXPECT_EQ ((int) c.getGreen(), row.g) << row.finish;
        EXPECT_EQ ((int) c.getBlue(), row.b) << row.finish;
        EXPECT_EQ (c.getAlpha(), 255);
    }

    // The colour stops sit at 0, 0.8 and 0.95, and anything below 0 or above 1 takes the colour of
    // that end.
    EXPECT_EQ (pad.meterColour (-1.0f), pad.meterLow);
    EXPECT_EQ (pad.meterColour (0.0f), pad.meterLow);
    EXPECT_EQ (pad.meterColour (0.8f), pad.meterMid);
    EXPECT_EQ (pad.meterColour (0.95f), pad.meterHigh);
    EXPECT_EQ (pad.meterColour (7.0f), pad.meterColour (1.0f)) << "clamped to 1";
    EXPECT_GT (juce::Colour (pad.meterColour (1.0f)).getGreen(), juce::Colour (pad.meterHigh).getGreen()) << "towards white at the top";

    // A key has to be the same for the same state, or the layer would be rendered at every paint,
    // and different for anything that changes the button's look.
    const auto key = pad.buttonLayerKey (0);
    EXPECT_EQ (key, pad.buttonLayerKey (0));
    EXPECT_NE (key, pad.buttonLayerKey (1));
    mouse.move ({ 215.0f, 200.0f });
    EXPECT_NE (key, pad.buttonLayerKey (0)) << "hover changes the arm's key";
    // The seed is a global that this fixture does not reset, so it is put back by hand. The
    // expectation in between does not end the test when it fails, so the last line still runs.
    const auto seed = activeSkinSeed;
    activeSkinSeed = seed + 1;
    EXPECT_NE (pad.buttonLayerKey (0), key);
    activeSkinSeed = seed;
}

TEST_F (PadFixture, BodyPictureValidityAndStillPaints)
{
    juce::Image frame (juce::Image::ARGB, 660, 495, true);
    {
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (0.5f));
        pad.paintEntireComponent (g, false);
    }
    EXPECT_NEAR (pad.getPaintScale(), 0.5f, 1.0e-6f);
    EXPECT_TRUE (pad.isBodyCacheValid());
    // Pixel (330, 20) is frame point (660, 40) and pixel (330, 300) is (660, 600), because the
    // picture is at half size.
    EXPECT_EQ (frame.getPixelAt (330, 20).getAlpha(), 0) << "above the shell, outside every control";
    EXPECT_EQ (frame.getPixelAt (330, 300).getAlpha(), 255);

    const auto seed = activeSkinSeed;
    activeSkinSeed = seed ^ 0x55;
    EXPECT_FALSE (pad.isBodyCacheValid()) << "the seed counts even with the same finish";
    activeSkinSeed = seed;
    // With the old seed back the same picture counts as valid again, so validity is a comparison
    // with the current state and not a flag cleared by the change.
    EXPECT_TRUE (pad.isBodyCacheValid());

    look.skinColour = 0xffff0000;
    EXPECT_FALSE (pad.isBodyCacheValid());
    look.skinColour = 0xff3d7bff;
    LookState::textBoost += 0.01f;
    EXPECT_FALSE (pad.isBodyCacheValid());
    LookState::textBoost -= 0.01f;

    const auto swatch = pad.renderShellSwatch();
    EXPECT_EQ (swatch.getWidth(), 160);
    EXPECT_EQ (swatch.getHeight(), 160);
    EXPECT_EQ (swatch.getPixelAt (80, 80).getAlpha(), 255) << "the grip is shell";

    // The cache is dropped first. Otherwise the check after the still paint could not tell a new
    // body picture from the old one.
    pad.invalidateBodyCache();
    EXPECT_FALSE (pad.isBodyCacheValid());

    // A still picture never builds the body cache.
    pad.stillPicture = true;
    juce::Image still (juce::Image::ARGB, 132, 99, true);
    {
        juce::Graphics g (still);
        g.addTransform (juce::AffineTransform::scale (0.1f));
        pad.paintEntireComponent (g, false);
    }
    EXPECT_FALSE (pad.isBodyCacheValid());
    EXPECT_EQ (still.getPixelAt (66, 30).getAlpha(), 255);
    // The picture itself is painted at 0.1. Only the scale the pad reports, and uses for its
    // pictures, has the lower limit.
    EXPECT_NEAR (pad.getPaintScale(), 0.25f, 1.0e-6f) << "the paint scale never falls below 0.25";
}

// Random mouse gestures on both sticks, with STUCK toggles, resets and spring-backs between them: per stick, begins and ends strictly alternate, every stick move
// of the pointer or the spring happens inside an open gesture, and all gestures are closed at rest.
TEST (QSPadGestures, RandomMouseSequencesStayBalanced)
{
    for (int seed = 1; seed <= 40; ++seed)
    {
        // The seed fixes the whole sequence, so a failure reported for a seed can be repeated
        // exactly.
        juce::Random random (seed);
        LookRecord look;
        QSPad pad (&look);
        Mouse mouse (pad);
        bool open[2] { false, false };
        int faults = 0;
        std::string firstFault;

        // Counts every fault but keeps only the first message, since later ones may only be
        // consequences of it.
        const auto fault = [&] (const std::string& what)
        {
            if (faults++ == 0)
                firstFault = what;
        };

        pad.onStickHeld = [&] (int s, bool held)
        {
            // open[s] holds the state before this event. If it equals the new one, a begin came
            // while open or an end while closed.
            if (open[s] == held)
                fault ("stick " + std::to_string (s) + (held ? " began twice" : " ended twice"));
            open[s] = held;
        };
        pad.onStickMoved = [&] (int s, float x, float y)
        {
            if (! open[s])
                fault ("stick " + std::to_string (s) + " moved outside a gesture");
            // The small excess over 1 allows for float rounding on the unit circle. NaN and
            // infinity need their own test, because comparisons with NaN are false.
            if (! std::isfinite (x) || ! std::isfinite (y) || std::abs (x) > 1.0001f || std::abs (y) > 1.0001f)
                fault ("stick value out of range");
        };

        const auto tickSome = [&]
        {
            // Includes a zero frame and a quarter of a second, the lengths most likely to upset a
            // spring step. Each call takes between 0 and 3 of them.
            static const float steps[] = { 0.0f, 1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.25f };
            for (int n = random.nextInt (4); --n >= 0;)
                pad.tick (steps[random.nextInt (5)]);
        };

        for (int step = 0; step < 150; ++step)
        {
            const auto s = random.nextInt (2);
            const auto cap = padtest::capOf (pad, s);
            // At most 15 off on each axis, about 21 in distance, so the press still lands within
            // the cap's grab area.
            const juce::Point<float> grab (cap.x + (float) random.nextInt (31) - 15.0f, cap.y + (float) random.nextInt (31) - 15.0f);

            switch (random.nextInt (5))
            {
                case 0: // press, a few drags, release
                case 1:
                {
                    mouse.down (grab, random.nextBool());
                    for (int d = random.nextInt (5); --d >= 0;)
                    {
                        // The fake clock and the ticks advance independently, so any mix of tap
                        // timing and spring state can occur.
                        mouse.now += (juce::uint32) random.nextInt (120);
                        mouse.drag (grab + juce::Point<float> ((float) random.nextInt (121) - 60.0f, (float) random.nextInt (121) - 60.0f),
                                    random.nextInt (4) == 0);
                        if (random.nextBool())
                            tickSome();
                    }
                    // 0 to 599 ms reaches both sides of the tap limit.
                    mouse.now += (juce::uint32) random.nextInt (600);
                    mouse.up (mouse.downPos);
                    break;
                }
                case 2: // double-click: two clicks, then the double-click after the second release
                {
                    mouse.click (grab, (juce::uint32) random.nextInt (80));
                    if (random.nextBool())
                        tickSome();
                    mouse.down (grab, false, 2);
                    mouse.now += (juce::uint32) random.nextInt (80);
                    mouse.up (grab);
                    mouse.doubleClick (grab);
                    break;
                }
                case 3:
                    // These calls may arrive while the stick is still springing back from an
                    // earlier step, so switching STUCK, resetting or springing again has to close
                    // or continue the open gesture correctly.
                    switch (random.nextInt (3))
                    {
                        case 0:  pad.stickStuck[s] = ! pad.stickStuck[s]; break;
                        case 1:  pad.resetStick (s); break;
                        default: pad.startSpringBack (s); break;
                    }
                    break;
                default:
                    pad.setStick (s, random.nextFloat() * 2.0f - 1.0f, random.nextFloat() * 2.0f - 1.0f);
                    break;
            }

            tickSome();
        }

        // Five seconds for all springs to settle. A gesture that is still open after that would
        // never end.
        for (int i = 0; i < 300; ++i)
            pad.tick (1.0f / 60.0f);

        EXPECT_EQ (faults, 0) << "seed " << seed << ": " << firstFault;
        EXPECT_FALSE (open[0] || open[1]) << "seed " << seed << ": a gesture stayed open at rest";
        EXPECT_FALSE (pad.isStickHeld (0) || pad.isStickHeld (1)) << "seed " << seed;
    }
}
