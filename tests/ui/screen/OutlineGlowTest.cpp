#include <gtest/gtest.h>

#include "ui/pad/PadGeometry.h"
#include "ui/screen/OutlineGlow.h"

#include <cmath>
#include <cstdlib>

namespace
{
const juce::Colour backdrop (0xff10141cu);

/** The outline's glow at a device scale, over a plain backdrop and cut by the outline, as the big screen draws it:
    by the glow picture, or stroked as paths. */
juce::Image glowPicture (OutlineGlow* glow, float scale, float width, float alpha, juce::Colour skin, juce::Colour rim)
{
    const auto& outline = controllerOutline();
    juce::Image image (juce::Image::ARGB, (int) std::ceil (1320.0f * scale), (int) std::ceil (990.0f * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.fillAll (backdrop);
    g.reduceClipRegion (outline);
    if (glow != nullptr)
    {
        EXPECT_TRUE (glow->draw (g, outline, skin, alpha, width, rim));
        return image;
    }
    for (int n = 4; n >= 1; --n)
    {
        g.setColour (skin.withAlpha (juce::jlimit (0.0f, 1.0f, alpha / (float) n)));
        g.strokePath (outline, juce::PathStrokeType (width * (float) n, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    g.setColour (rim);
    g.strokePath (outline, juce::PathStrokeType (2.0f));
    return image;
}

struct Difference
{
    int largest = 0, beyondEight = 0;
    double mean = 0.0;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            int most = 0;
            for (const int e : { std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                 std::abs (p.getBlue() - q.getBlue()) })
            {
                most = std::max (most, e);
                sum += e;
            }
            d.largest = std::max (d.largest, most);
            d.beyondEight += most > 8 ? 1 : 0;
        }
    d.mean = sum / (3.0 * a.getWidth() * a.getHeight());
    return d;
}
} // namespace

// The glow laid down from each pixel's distance to the outline looks as the five strokes do: a few pixels of the
// rim's smoothed edge differ by more than a few levels, the rest hardly at all, at the sizes the window takes,
// quiet and loud.
TEST (OutlineGlow, LooksAsTheStrokedOutlineDoes)
{
    struct Case { float scale, width, alpha, loud; };
    const Case cases[] = { { 0.3f, 6.0f, 0.05f, 0.0f }, { 0.7f, 6.0f, 0.05f, 0.0f }, { 0.7f, 16.0f, 0.17f, 1.0f },
                           { 1.2f, 11.0f, 0.11f, 0.5f } };
    const juce::Colour skin (0xff3d7bffu);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " " + juce::String (c.width));
        const auto rim = skin.brighter (0.4f).withAlpha (0.5f + 0.4f * c.loud);
        OutlineGlow glow;
        const auto fast = glowPicture (&glow, c.scale, c.width, c.alpha, skin, rim);
        const auto stroked = glowPicture (nullptr, c.scale, c.width, c.alpha, skin, rim);
        const auto d = compare (fast, stroked);
        EXPECT_LE (d.largest, 40) << "an edge pixel of the thin rim";
        EXPECT_LT (d.beyondEight, fast.getWidth() * fast.getHeight() / 200);
        EXPECT_LT (d.mean, 0.2);
    }
}

// The distances are measured once per placement: frames at the same scale and offset reuse them, a new scale
// measures again; and a stroke wider than the picture reaches, or a turned context, is left to the caller.
TEST (OutlineGlow, MeasuresOncePerPlacementAndLeavesWhatItCannotDraw)
{
    const auto& outline = controllerOutline();
    const juce::Colour skin (0xff3d7bffu);
    juce::Image image (juce::Image::ARGB, 700, 520, true, juce::SoftwareImageType());
    OutlineGlow glow;
    for (const float scale : { 0.5f, 0.5f, 0.5f, 0.52f })
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        EXPECT_TRUE (glow.draw (g, outline, skin, 0.1f, 8.0f, skin));
    }
    EXPECT_EQ (glow.builds, 2);

    juce::Graphics g (image);
    EXPECT_FALSE (glow.draw (g, outline, skin, 0.1f, OutlineGlow::widestStroke / 4.0f + 1.0f, skin));
    g.addTransform (juce::AffineTransform::rotation (0.1f));
    EXPECT_FALSE (glow.draw (g, outline, skin, 0.1f, 8.0f, skin));
}
