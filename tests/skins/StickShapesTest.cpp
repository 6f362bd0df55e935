#include <gtest/gtest.h>

#include "skins/model/StickShapes.h"

TEST (StickShapes, ThirteenShapesWithinTheirRadius)
{
    const juce::Point<float> centre (50.0f, 40.0f);
    const float r = 20.0f;

    for (int shape : { -1, 0, 13, 100 })
        EXPECT_TRUE (stickShapePath (shape, centre, r).isEmpty()) << shape;

    for (int shape = 1; shape <= 12; ++shape)
    {
        const auto path = stickShapePath (shape, centre, r);
        const auto bounds = path.getBounds();
        SCOPED_TRACE (shape);

        EXPECT_FALSE (path.isEmpty());
        EXPECT_GT (bounds.getWidth(), r);
        EXPECT_GT (bounds.getHeight(), r);
        // The stroked spiral reaches 0.93 + 0.1 of the radius; every other shape stays within it.
        EXPECT_TRUE (juce::Rectangle<float> (centre.x - 1.05f * r, centre.y - 1.05f * r, 2.1f * r, 2.1f * r).contains (bounds));

        const bool holes = shape == 2 || shape == 6 || shape == 11;
        EXPECT_EQ (path.isUsingNonZeroWinding(), ! holes);

        // Scaling the radius scales the shape, moving the centre moves it.
        const auto twice = stickShapePath (shape, centre, 2.0f * r).getBounds();
        EXPECT_NEAR (twice.getWidth(), 2.0f * bounds.getWidth(), 0.05f * r);
        EXPECT_NEAR (twice.getCentreX() - centre.x, 2.0f * (bounds.getCentreX() - centre.x), 0.05f * r);
        const auto moved = stickShapePath (shape, centre + juce::Point<float> (30.0f, -7.0f), r).getBounds();
        EXPECT_NEAR (moved.getX(), bounds.getX() + 30.0f, 0.01f);
        EXPECT_NEAR (moved.getY(), bounds.getY() - 7.0f, 0.01f);
    }

    // Holes are holes: the skull's eye, the smiley's eye and the eye's iris are not filled, the pupil is.
    EXPECT_TRUE (stickShapePath (2, centre, r).contains (centre.x, centre.y - 0.6f * r));
    EXPECT_FALSE (stickShapePath (2, centre, r).contains (centre.x - 0.31f * r, centre.y - 0.14f * r));
    EXPECT_FALSE (stickShapePath (6, centre, r).contains (centre.x - 0.29f * r, centre.y - 0.25f * r));
    EXPECT_FALSE (stickShapePath (11, centre, r).contains (centre.x + 0.25f * r, centre.y));
    EXPECT_TRUE (stickShapePath (11, centre, r).contains (centre.x, centre.y));
    EXPECT_TRUE (stickShapePath (11, centre, r).contains (centre.x + 0.6f * r, centre.y));
    // The star points straight up.
    EXPECT_NEAR (stickShapePath (3, centre, r).getBounds().getY(), centre.y - 0.95f * r, 0.01f * r);
}
