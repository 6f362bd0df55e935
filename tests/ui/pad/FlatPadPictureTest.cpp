/*
 * Renders flat pad pictures from plain one-colour skins and reads single pixels of the picture and
 * its mask, so each expected colour can be worked out by hand. Positions are given in the 1320 x
 * 990 frame and multiplied by the scale to reach pixels. The last test watches a build counter to
 * pin down how the cache of sample masks finds and drops its entries.
 */
#include <gtest/gtest.h>

#include "ui/pad/PadGeometry.h"
#include "ui/pad/relief/FlatPadPicture.h"

#include <limits>

namespace
{
juce::Image filled (int w, int h, juce::Colour c)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), c);
    return image;
}
} // namespace

TEST (FlatPadPicture, RimAverageAndMissingSource)
{
    // An empty source still gives a usable result: invalid images, the scale passed through and a
    // fixed average colour.
    const auto none = renderFlatPadPicture ({}, 0.5f);
    EXPECT_FALSE (none.picture.isValid());
    EXPECT_FALSE (none.mask.isValid());
    EXPECT_EQ (none.scale, 0.5f);
    EXPECT_EQ (none.averageColour, juce::Colour (0xff30343c));

    // A nearly transparent skin gets the dark default rim.
    const auto faint = renderFlatPadPicture (filled (264, 198, juce::Colours::red.withAlpha ((juce::uint8) 12)), 0.2f);
    const auto faintRim = faint.picture.getPixelAt (132, 60);
    EXPECT_EQ (faintRim.getAlpha(), 255);
    // 12/255 of full red over the rim's 0x1a: 26 + 229 * 12 / 255 is 36. Green comes from the rim
    // alone, 30 * 243 / 255, about 28.
    EXPECT_NEAR (faintRim.getRed(), 0x1a + (255 - 0x1a) * 12 / 255, 2) << "the faint skin over the default rim";
    EXPECT_NEAR (faintRim.getGreen(), 0x1e * 243 / 255, 2);
    EXPECT_EQ (renderFlatPadPicture (filled (264, 198, juce::Colours::transparentBlack), 0.2f).picture.getPixelAt (132, 60),
               juce::Colour (0xff1a1e28));

    // An opaque skin: the rim is its colour darkened by 20/23.
    const auto red = renderFlatPadPicture (filled (264, 198, juce::Colours::red), 0.2f);
    // Not quite 255, because some of the averaged samples can fall on the darker rim.
    EXPECT_GE (red.averageColour.getRed(), 250) << "the rim shows only in a thin band";
    EXPECT_EQ (red.averageColour.getGreen(), 0);
    EXPECT_EQ (red.picture.getWidth(), 264);
    EXPECT_EQ (red.mask.getFormat(), juce::Image::SingleChannel);

    const auto green = renderFlatPadPicture (filled (264, 198, juce::Colour (0xff00c864)), 0.2f);
    // The bottom edge between the grips (y 669.6, pixel row 133.9) on the middle column.
    int edge = 100;
    // Walks down from row 100 until the outline ends. Row 133 is y 665 and still inside, row 134
    // is y 670 and just outside 669.6. The limit of 190 stops the walk if the outline never ends.
    while (controllerOutline().contains (132.5f / 0.2f, (float) edge / 0.2f) && edge < 190)
        ++edge;
    ASSERT_EQ (edge, 134);
    EXPECT_EQ (green.picture.getPixelAt (132, edge - 4), juce::Colour (0xff00c864));
    // 200 * 20 / 23 is 173.9 and 100 * 20 / 23 is 86.96, both cut down to whole numbers.
    EXPECT_EQ (green.picture.getPixelAt (132, edge + 1), juce::Colour (0, 173, 86)) << "the darkened rim, 2.5 pixels wide";
    EXPECT_TRUE (green.picture.getPixelAt (132, edge + 4).isTransparent());
    EXPECT_EQ (green.mask.getPixelAt (132, edge).getAlpha(), 255);
    EXPECT_EQ (green.mask.getPixelAt (132, edge + 3).getAlpha(), 0) << "the mask reaches 1.5 pixels out";

    // A tiny picture has no opaque pixel on the 7-pixel grid.
    EXPECT_EQ (renderFlatPadPicture (filled (2, 2, juce::Colours::white), 2.0f / 1320.0f).averageColour, juce::Colour (0xff30343c));
}

TEST (FlatPadPicture, OutsideOnlyTheRimAndTheShoulderStrip)
{
    const auto scale = 0.25f;
    const auto result = renderFlatPadPicture (filled (330, 248, juce::Colours::white), scale);
    const auto& outline = controllerOutline();
    const juce::Rectangle<float> strip (140.0f, 18.0f, 1040.0f, 60.0f);
    juce::Path band;
    // A 28 unit stroke centred on the outline reaches 14 units out, which is 3.5 pixels at this
    // scale: the 2.5 pixel rim and one more for its soft edge.
    juce::PathStrokeType (7.0f / scale).createStrokedPath (band, outline);

    for (int y = 0; y < 248; y += 3)
    {
        for (int x = 0; x < 330; x += 3)
        {
            // Tests the pixel's centre, taken back to frame units.
            const juce::Point<float> frame (((float) x + 0.5f) / scale, ((float) y + 0.5f) / scale);

            // The strip is widened by one pixel, 4 units here, so its soft edge does not count as
            // a stray pixel.
            if (outline.contains (frame) || band.contains (frame) || strip.expanded (1.0f / scale).contains (frame))
                continue;

            ASSERT_TRUE (result.picture.getPixelAt (x, y).isTransparent()) << x << ", " << y;
            ASSERT_EQ (result.mask.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
        }
    }

    // This pixel's centre is (402, 42) in the frame, well within the strip.
    EXPECT_EQ (result.picture.getPixelAt (100, 10), juce::Colours::white) << "the shoulder strip shows the skin";
}

TEST (FlatPadPicture, SampleMaskCacheKeepsFourSizes)
{
    const auto mask = outlineSampleMask (132, 99, 0.1f);
    // One sample for every 5 pixels, rounded up: 132 / 5 gives 27 columns and 99 / 5 gives 20
    // rows.
    ASSERT_EQ (mask.size(), 27u * 20u);
    EXPECT_EQ (mask[0], 0);
    EXPECT_EQ (mask[(size_t) (6 * 27 + 13)], 1) << "(65, 30) is (650, 300) in the frame";
    EXPECT_TRUE (outlineSampleMask (0, 10, 1.0f).empty());

    const auto builds = [] { return outlineSampleMaskBuildCount(); };
    // The counter and the cache outlive a single test, so builds are counted from here and not
    // from zero.
    const auto start = builds();
    const float scales[] = { 0.011f, 0.012f, 0.013f, 0.014f };

    for (auto s : scales)
        outlineSampleMask (40, 30, s);
    EXPECT_EQ (builds(), start + 4);

    outlineSampleMask (40, 30, 0.011f);
    EXPECT_EQ (builds(), start + 4) << "a hit builds nothing and does not reorder";

    // A fifth scale pushes out the oldest entry, 0.011, though it was the last one asked for.
    // 0.012 stays until 0.011 is built again.
    outlineSampleMask (40, 30, 0.015f);
    EXPECT_EQ (builds(), start + 5);
    outlineSampleMask (40, 30, 0.012f);
    EXPECT_EQ (builds(), start + 5) << "the second one made is still there";
    outlineSampleMask (40, 30, 0.011f);
    EXPECT_EQ (builds(), start + 6) << "the first one made was dropped, even though it was just used";

    outlineSampleMask (40, 30, 0.5f);
    const auto before = builds();
    outlineSampleMask (40, 30, 0.50001f);
    EXPECT_EQ (builds(), before + 1) << "scales must match exactly";
    // NaN is not equal even to itself, so both calls build, which makes three builds with the one
    // before.
    outlineSampleMask (40, 30, std::numeric_limits<float>::quiet_NaN());
    outlineSampleMask (40, 30, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (builds(), before + 3) << "a NaN scale never matches";
}
