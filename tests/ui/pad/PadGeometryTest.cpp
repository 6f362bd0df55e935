/*
 * Checks the pad's shared geometry against fixed numbers: the outline, knob and stick positions,
 * pills, plates, speaker strips and stars, and then the alpha masks, the blur and the relief
 * shadow made from the outline. Coordinates are pad units on a 1320 x 990 canvas with y pointing
 * down, and much of the layout is mirrored about x = 660. The shadow is an image at half that
 * size. The knob offsets are shared, changeable state, so the test that sets them clears them
 * before and after.
 */
#include <gtest/gtest.h>

#include "ui/pad/PadGeometry.h"

#include <cmath>

namespace
{
// Compares to within 0.01 with EXPECT, so a wrong rectangle reports each side that is off,
// together with the given name.
void expectRect (juce::Rectangle<float> actual, float x, float y, float w, float h, const char* what)
{
    EXPECT_NEAR (actual.getX(), x, 0.01f) << what;
    EXPECT_NEAR (actual.getY(), y, 0.01f) << what;
    EXPECT_NEAR (actual.getWidth(), w, 0.01f) << what;
    EXPECT_NEAR (actual.getHeight(), h, 0.01f) << what;
}

// Clears the shared knob offsets when the scope ends, also if a failed assertion leaves the test
// early. Tests that run later then see the knobs in their normal places.
struct KnobOffsetsReset
{
    ~KnobOffsetsReset() { knobOffsets.fill ({}); }
};
} // namespace

TEST (PadGeometry, OutlineBoundsAndInsidePoints)
{
    const auto& outline = controllerOutline();
    // Equal addresses mean that both calls return the same stored path instead of parsing it
    // again.
    EXPECT_EQ (&outline, &controllerOutline()) << "parsed once";
    expectRect (outline.getBounds(), 2.0f, 72.0f, 1316.0f, 909.6f, "bounds with control points");

    struct Probe { float x, y; bool inside; };
    // The points lie close to edges where a wrong path would show. (660, 700) falls in the gap
    // between the grips, (10, 500) is inside the bounds but outside the shape, and (1319, 500) is
    // just past the right bound of 2 + 1316 = 1318.
    const Probe probes[] = { { 660, 300, true },  { 660, 660, true },  { 660, 700, false }, { 155, 960, true },
                             { 1165, 960, true }, { 660, 60, false },  { 10, 500, false },  { 30, 500, true },
                             { 200, 80, true },   { 1300, 500, true }, { 1319, 500, false } };

    for (auto& p : probes)
        EXPECT_EQ (outline.contains (p.x, p.y, 1.0f), p.inside) << p.x << ", " << p.y;

    // Symmetric about x = 660.
    for (float y = 80.0f; y < 980.0f; y += 37.0f)
        for (float x = 5.0f; x < 660.0f; x += 23.0f)
            EXPECT_EQ (outline.contains (x, y, 1.0f), outline.contains (1320.0f - x, y, 1.0f)) << x << ", " << y;
}

TEST (PadGeometry, KnobCentresTable)
{
    const KnobOffsetsReset reset;
    knobOffsets.fill ({});

    // Rows 0 to 7 are the real knobs. The indices -3 and 12 must be limited to knobs 0 and 7 and
    // not read past the table.
    struct Row { int k; float x, y; };
    const Row rows[] = { { 0, 122, 470 },  { 1, 238, 470 },  { 2, 122, 660 },  { 3, 238, 660 },
                         { 4, 1082, 470 }, { 5, 1198, 470 }, { 6, 1082, 660 }, { 7, 1198, 660 },
                         { -3, 122, 470 }, { 12, 1198, 660 } };

    for (auto& r : rows)
        EXPECT_EQ (knobCentre (r.k), juce::Point<float> (r.x, r.y)) << "knob " << r.k;

    // Offsets are added to the table position: 122 + 5 = 127 and 470 - 2 = 468. The out-of-range
    // indices must use the offset of the knob they are limited to, while knob 3, without an
    // offset, stays put.
    knobOffsets[0] = { 5.0f, -2.0f };
    knobOffsets[7] = { -1.0f, 3.0f };
    EXPECT_EQ (knobCentre (-3), juce::Point<float> (127.0f, 468.0f)) << "below 0 takes knob 0's offset";
    EXPECT_EQ (knobCentre (12), juce::Point<float> (1197.0f, 663.0f)) << "above 7 takes knob 7's offset";
    EXPECT_EQ (knobCentre (3), juce::Point<float> (238.0f, 660.0f));
}

TEST (PadGeometry, PillsStickCentresAndConstants)
{
    // The pills leave 8 units between them, from 656 to 664, centred on x = 660.
    expectRect (mediaPillRect (false), 546, 664, 110, 24, "left pill");
    expectRect (mediaPillRect (true), 664, 664, 110, 24, "right pill");
    expectRect (screenRect, 392, 80, 536, 296, "screen");
    EXPECT_EQ (stickCentre (0), juce::Point<float> (470.0f, 525.0f));
    EXPECT_EQ (stickCentre (1), juce::Point<float> (850.0f, 525.0f));
    // Full deflection moves the cap 21 units on each axis. Upward means a smaller y, so (1, 1)
    // gives 470 + 21 and 525 - 21.
    EXPECT_EQ (stickCapPosition (0, 1.0f, 1.0f), juce::Point<float> (491.0f, 504.0f)) << "stick y points up";
    EXPECT_EQ (stickCapPosition (1, -0.5f, -1.0f), juce::Point<float> (839.5f, 546.0f));
}

TEST (PadGeometry, StickPlatesAndMoodSectors)
{
    const auto plates = stickPlateLayout();
    ASSERT_EQ (plates.size(), 10u);

    const char* const texts[] = { "CRUSH", "VERB", "WOBBLE", "FILTER", "DREAM", "DISC", "CART", "CORRUPT", "8-BIT", "TAPE" };

    for (size_t i = 0; i < plates.size(); ++i)
    {
        EXPECT_EQ (plates[i].first, texts[i]);
        EXPECT_FLOAT_EQ (plates[i].second.getWidth(), 96.0f);
        EXPECT_FLOAT_EQ (plates[i].second.getHeight(), 24.0f);
    }

    // The diagonal offset on a circle of radius 76, about 53.74. The lower left corner of CRUSH
    // lies at (523.74, 471.26), and taking off its height of 24 gives the top edge.
    const auto d = 76.0f * std::sqrt (0.5f);
    expectRect (plates[0].second, 470.0f + d, 525.0f - d - 24.0f, 96, 24, "CRUSH touches the circle at its lower left corner");
    expectRect (plates[2].second, 470.0f - d - 96.0f, 525.0f + d, 96, 24, "WOBBLE touches it at its upper right corner");
    // The plate's centre is (850, 429), which is 96 above the stick centre at y = 525.
    expectRect (plates[4].second, 802, 417, 96, 24, "DREAM straight up at distance 96");
    expectRect (plates[7].second, 802, 609, 96, 24, "CORRUPT straight down");

    // The right plates follow the mood sectors.
    for (int j = 0; j < 6; ++j)
    {
        const auto c = plates[(size_t) (4 + j)].second.getCentre();
        const auto p = moodSectorPoint (j, 1.0f);
        const auto dir = juce::Point<float> (p.x - 850.0f, p.y - 525.0f);
        // Dividing by the distance leaves the direction alone, so plates at different distances
        // can be compared with the sector point, which is already 1 unit from the centre.
        const auto toPlate = (c - juce::Point<float> (850.0f, 525.0f)) / c.getDistanceFrom ({ 850.0f, 525.0f });
        EXPECT_NEAR (dir.x, toPlate.x, 1.0e-4f);
        EXPECT_NEAR (dir.y, toPlate.y, 1.0e-4f);
    }

    EXPECT_NEAR (moodSectorPoint (1, 100.0f).x, 850.0f + 86.6025f, 1.0e-3f) << "sector 1 at 30 degrees";
    EXPECT_NEAR (moodSectorPoint (1, 100.0f).y, 525.0f - 50.0f, 1.0e-3f);
    EXPECT_NEAR (moodSectorPoint (3, 10.0f).y, 535.0f, 1.0e-3f) << "sector 3 straight down";
}

TEST (PadGeometry, SpeakerStripsMirrorAndNarrow)
{
    const auto left = speakerStripPath (0, 0).getBounds();
    const auto right = speakerStripPath (1, 0).getBounds();
    const auto leftNarrow = speakerStripPath (0, 1).getBounds();
    const auto rightNarrow = speakerStripPath (1, 1).getBounds();

    EXPECT_FALSE (left.isEmpty());
    EXPECT_EQ (&speakerStripPath (0, 0), &speakerStripPath (0, 0)) << "built once";

    for (auto [l, r] : { std::pair (left, right), std::pair (leftNarrow, rightNarrow) })
    {
        // Mirroring about x = 660 turns the left strip's right edge into the right strip's left
        // edge, hence 1320 - getRight().
        EXPECT_NEAR (r.getX(), 1320.0f - l.getRight(), 0.01f);
        EXPECT_NEAR (r.getY(), l.getY(), 0.01f);
        EXPECT_NEAR (r.getWidth(), l.getWidth(), 0.01f);
        EXPECT_NEAR (r.getHeight(), l.getHeight(), 0.01f);
    }

    // The same centre line, 7 units less on every side.
    EXPECT_NEAR (leftNarrow.getX() - left.getX(), 7.0f, 0.5f);
    EXPECT_NEAR (left.getRight() - leftNarrow.getRight(), 7.0f, 1.5f);
    EXPECT_NEAR (leftNarrow.getY() - left.getY(), 7.0f, 0.5f);
    EXPECT_NEAR (leftNarrow.getCentreY(), left.getCentreY(), 0.5f);

    // The strip runs 68 units inside the lower left grip, rows 766..916.
    EXPECT_NEAR (left.getY(), 766.0f - 28.0f, 0.5f);
    // The lowest row of the centre line plus half the strip's width, 916 + 28 = 944. The tolerance
    // is wider here than at the top.
    EXPECT_NEAR (left.getBottom(), 916.0f + 28.0f, 5.0f);
    EXPECT_TRUE (controllerOutline().contains (left.getCentre(), 1.0f));
    EXPECT_TRUE (speakerStripPath (1, 0).contains (1320.0f - left.getCentreX(), left.getCentreY())
                 == speakerStripPath (0, 0).contains (left.getCentreX(), left.getCentreY()));
}

TEST (PadGeometry, StarUsesTheSmallerSide)
{
    const juce::Rectangle<float> wide (100.0f, 200.0f, 80.0f, 40.0f);
    const auto star = starPathInRect (wide, 0.5f);
    const auto b = star.getBounds();
    // Half of the smaller side, 40 / 2. The width of 80 must not make the star larger.
    const auto r = 20.0f;

    EXPECT_LE (b.getWidth(), 2.0f * r + 0.01f);
    EXPECT_LE (b.getHeight(), 2.0f * r + 0.01f);
    EXPECT_NEAR (b.getCentreX(), wide.getCentreX(), 0.5f);
    // The top point sits 0.94 R above the centre before the corners are rounded, so the rounded one lies below it.
    EXPECT_GE (b.getY(), wide.getCentreY() - 0.94f * r - 0.01f);
    // With the centre at y = 220 the rounded tip has to lie between 201.2 and 206: not above the
    // sharp point, but not worn down too far either.
    EXPECT_LT (b.getY(), wide.getCentreY() - 0.7f * r);
    EXPECT_TRUE (star.contains (wide.getCentre()));
}

TEST (PadGeometry, MasksAndBlur)
{
    juce::Path square;
    square.addRectangle (2.0f, 2.0f, 4.0f, 4.0f);
    const auto mask = pathAlphaMask (square, 8, 8, 1.0f);
    ASSERT_EQ (mask.size(), 64u);
    // Masks are stored row by row, so the index is y * width + x. Pixel (3, 3) lies inside the
    // square from 2 to 6, while row 1 is just above it.
    EXPECT_FLOAT_EQ (mask[3 * 8 + 3], 1.0f);
    EXPECT_FLOAT_EQ (mask[0], 0.0f);
    EXPECT_FLOAT_EQ (mask[1 * 8 + 5], 0.0f);
    EXPECT_FLOAT_EQ (pathAlphaMask (square, 8, 8, 0.5f)[1 * 8 + 1], 1.0f) << "scaled by 0.5 covers (1..3)";
    EXPECT_FLOAT_EQ (pathAlphaMask (juce::Path(), 4, 4, 1.0f)[5], 0.0f);

    auto unchanged = mask;
    blurMask (unchanged, 8, 8, 0, 3);
    EXPECT_EQ (unchanged, mask) << "radius 0";

    std::vector<float> ones (30 * 20, 1.0f);
    // Radius 25 gives a window larger than the whole 30 x 20 mask. Repeating the edge values keeps
    // the mean at 1; counting outside pixels as 0 would darken the borders.
    for (int radius : { 1, 4, 25 })
    {
        auto blurred = ones;
        blurMask (blurred, 30, 20, radius, 3);
        for (auto v : blurred)
            ASSERT_NEAR (v, 1.0f, 1.0e-5f) << "edges clamp, radius " << radius;
    }

    // One spike spreads into a box of the window and keeps its sum away from the edges.
    std::vector<float> spike (21 * 21, 0.0f);
    spike[10 * 21 + 10] = 1.0f;
    // Radius 2 gives a window of 5 x 5, so one pass spreads the spike as 1/25 each. Two rows up
    // and two columns right is the box's corner; three rows up is already outside.
    blurMask (spike, 21, 21, 2, 1);
    EXPECT_NEAR (spike[10 * 21 + 10], 1.0f / 25.0f, 1.0e-6f);
    EXPECT_NEAR (spike[8 * 21 + 12], 1.0f / 25.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (spike[7 * 21 + 10], 0.0f);
    float sum = 0.0f;
    for (auto v : spike)
        sum += v;
    EXPECT_NEAR (sum, 1.0f, 1.0e-5f);
}

TEST (PadGeometry, OutlineShadowStaysInsideTheOutline)
{
    const auto shadow = outlineShadow();
    ASSERT_EQ (shadow.getWidth(), 660);
    ASSERT_EQ (shadow.getHeight(), 495);

    // Made at the shadow's own size and scale, so the same x and y name the same spot in both.
    const auto cover = pathAlphaMask (controllerOutline(), 660, 495, 0.5f);
    int lit = 0, shaded = 0;

    for (int y = 0; y < 495; ++y)
    {
        for (int x = 0; x < 660; ++x)
        {
            const auto c = shadow.getPixelAt (x, y);
            // The outermost pixels must be fully clear whatever the outline covers there.
            const auto border = x == 0 || y == 0 || x == 659 || y == 494;

            if (border || cover[(size_t) y * 660 + (size_t) x] <= 0.0f)
            {
                ASSERT_EQ (c.getAlpha(), 0) << x << ", " << y;
                continue;
            }

            // Highlights are pure white and shade is not, so the red channel alone sorts the
            // visible pixels.
            if (c.getAlpha() > 0)
                (c.getRed() == 255 ? lit : shaded) += 1;
        }
    }

    EXPECT_GT (lit, 1000) << "highlights on the upper left slopes";
    EXPECT_GT (shaded, 1000) << "shade on the lower right slopes and in the creases";

    // Light comes from the upper left: on a column through the left grip the top slope is lit and the bottom slope shaded.
    int first = -1, last = -1;
    // The inner assignment sets first once, on the first pixel above alpha 40, and last moves on
    // with every later hit. Column 100 is x = 200 in pad units.
    for (int y = 0; y < 495; ++y)
        if (shadow.getPixelAt (100, y).getAlpha() > 40)
            last = (first < 0 ? (first = y) : y);
    // If no pixel passed the limit, first is still -1, and the test has to stop before that is
    // used as a row.
    ASSERT_GE (first, 0);
    EXPECT_LT (first, 50);
    EXPECT_GT (last, 450);
    EXPECT_EQ (shadow.getPixelAt (100, first).getRed(), 255) << "top slope at row " << first;
    EXPECT_EQ (shadow.getPixelAt (100, last).getRed(), 0) << "bottom slope at row " << last;
    EXPECT_TRUE (shadow.getPixelAt (0, 0).isTransparent());
}
