#include <gtest/gtest.h>

#include <cmath>

#include "input/StickShaping.h"

namespace
{
    /** A shaper and a sink driven one 1 ms poll at a time. */
    struct ShapingRig
    {
        StickShaper shaper;
        PadStickState sink;
        double now = 1000.0;

        void poll (float lx, float ly, float rx, float ry, float lt = 0.0f, float rt = 0.0f)
        {
            PadState s;
            s.connected = true;
            s.leftX = lx; s.leftY = ly; s.rightX = rx; s.rightY = ry;
            s.leftTrigger = lt; s.rightTrigger = rt;
            shaper.shape (s, now, sink);
            now += 1.0;
        }

        void right (float x, int polls = 1) { for (int i = 0; i < polls; ++i) poll (0, 0, x, 0); }
    };

    float shaped (float v) { return StickShaper::shapeAxis (v, 0.16f); }
}

TEST (StickShaping, DeadZoneAndCurve)
{
    struct Row { float v, d, expected; };
    const Row rows[] {
        { 0.16f, 0.16f, 0.0f },                                  // exactly the dead zone
        { 0.1599f, 0.16f, 0.0f },
        { 1.0f, 0.16f, 1.0f },                                   // full deflection stays exactly 1
        { -1.0f, 0.16f, -1.0f },
        { 0.58f, 0.16f, std::pow (0.5f, 1.3f) },                 // half way through the range
        { -0.58f, 0.16f, -std::pow (0.5f, 1.3f) },
        { 0.5f, 0.0f, std::pow (0.5f, 1.3f) },
        { 1.2f, 0.16f, 1.0f },                                   // beyond full is limited
    };

    for (auto& r : rows)
        EXPECT_NEAR (StickShaper::shapeAxis (r.v, r.d), r.expected, 1.0e-6f) << r.v << " / " << r.d;
}

TEST (StickShaping, LeftStickIsTurnedRightStickIsNot)
{
    ShapingRig rig;
    rig.poll (1.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_NEAR (rig.sink.leftX.load(), 0.70710677f, 1.0e-6f);
    EXPECT_NEAR (rig.sink.leftY.load(), -0.70710677f, 1.0e-6f);
    EXPECT_FLOAT_EQ (rig.sink.rightX.load(), 1.0f);
    EXPECT_FLOAT_EQ (rig.sink.rightY.load(), 0.0f);
    EXPECT_EQ (rig.sink.leftPhase.load(), 1);
    EXPECT_EQ (rig.sink.rightPhase.load(), 1);

    rig.poll (0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR (rig.sink.leftX.load(), 0.70710677f, 1.0e-6f);
    EXPECT_NEAR (rig.sink.leftY.load(), 0.70710677f, 1.0e-6f);
}

TEST (StickShaping, ReleasedSticksCentreOrStay)
{
    // left stick: not stuck by default, comes back to (0, 0) with phase 2
    ShapingRig rig;
    for (int i = 0; i < 30; ++i)
        rig.poll (0.8f, 0.0f, 0.0f, 0.0f);
    rig.poll (0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ (rig.sink.leftX.load(), 0.0f);
    EXPECT_EQ (rig.sink.leftY.load(), 0.0f);
    EXPECT_EQ (rig.sink.leftPhase.load(), 2);

    // the phase stays 2 until the stick moves again
    rig.poll (0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ (rig.sink.leftPhase.load(), 2);

    // right stick: stuck by default; a flick to the centre in one poll keeps the deflection
    rig.right (0.9f, 30);
    const float held = rig.sink.rightX.load();
    EXPECT_FLOAT_EQ (held, shaped (0.9f));
    rig.right (0.0f);
    EXPECT_FLOAT_EQ (rig.sink.rightX.load(), held);
    EXPECT_EQ (rig.sink.rightPhase.load(), 2);
}

TEST (StickShaping, SpringBackKeepsTheLargestRecentDeflection)
{
    ShapingRig rig;
    rig.right (1.0f, 30);
    // easing off slowly is followed: the ring now holds 1.0 and smaller values
    for (float x : { 0.99f, 0.98f, 0.97f, 0.96f })
    {
        rig.right (x);
        EXPECT_FLOAT_EQ (rig.sink.rightX.load(), shaped (x));
    }

    // the spring carries the stick towards the centre: the largest entry of the ring is written back
    rig.right (0.4f);
    EXPECT_FLOAT_EQ (rig.sink.rightX.load(), 1.0f);
    rig.right (0.3f);
    EXPECT_FLOAT_EQ (rig.sink.rightX.load(), 1.0f);
    EXPECT_EQ (rig.sink.rightPhase.load(), 1);

    // reaching the centre: released, the values stay
    rig.right (0.0f);
    EXPECT_FLOAT_EQ (rig.sink.rightX.load(), 1.0f);
    EXPECT_EQ (rig.sink.rightPhase.load(), 2);
}

TEST (StickShaping, ASpringBackThatLastsIsFollowedAgain)
{
    ShapingRig rig;
    rig.right (1.0f, 30);
    rig.right (0.4f);                     // spring-back starts
    EXPECT_FLOAT_EQ (rig.sink.rightX.load(), 1.0f);

    rig.right (0.4f, 79);                 // 79 ms later still waiting
    EXPECT_FLOAT_EQ (rig.sink.rightX.load(), 1.0f);

    rig.right (0.4f);                     // 80 ms after the start the stick is followed again
    EXPECT_FLOAT_EQ (rig.sink.rightX.load(), shaped (0.4f));
}

TEST (StickShaping, AStuckStickMovedSlowlyFollows)
{
    ShapingRig rig;
    rig.right (1.0f, 30);

    // at most 0.1 less in 16 ms: below the drop that counts as a spring-back
    for (float x = 1.0f; x > 0.3f; x -= 0.004f)
    {
        rig.right (x);
        ASSERT_FLOAT_EQ (rig.sink.rightX.load(), shaped (x)) << x;
    }
}

TEST (StickShaping, TriggerThreshold)
{
    ShapingRig rig;
    rig.poll (0, 0, 0, 0, 0.005f, 0.006f);
    EXPECT_EQ (rig.sink.leftTriggerPhase.load(), 0);
    EXPECT_EQ (rig.sink.leftTrigger.load(), 0.0f);
    EXPECT_EQ (rig.sink.rightTriggerPhase.load(), 1);
    EXPECT_FLOAT_EQ (rig.sink.rightTrigger.load(), 0.006f);

    rig.poll (0, 0, 0, 0, 0.0f, 0.005f);
    EXPECT_EQ (rig.sink.rightTriggerPhase.load(), 2);
    EXPECT_EQ (rig.sink.rightTrigger.load(), 0.0f);
    EXPECT_EQ (rig.sink.leftTriggerPhase.load(), 0);
}
