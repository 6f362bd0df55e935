#include <gtest/gtest.h>

#include "ui/screen/views/ViewContext.h"

#include <algorithm>
#include <cstdint>

using namespace screenviews;

namespace
{
/** A faded trace picture: soft lines of several alphas over transparency, reaching its edges. */
juce::Image tracePicture (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    juce::Random random (11);
    for (int k = 0; k < 40; ++k)
    {
        g.setColour (juce::Colour (0xff80c0ffu).withAlpha (0.1f + 0.9f * random.nextFloat()));
        g.drawLine (random.nextFloat() * (float) size, random.nextFloat() * (float) size,
                    random.nextFloat() * (float) size, random.nextFloat() * (float) size, 0.6f + 2.0f * random.nextFloat());
    }
    g.setColour (juce::Colours::white);
    g.fillRect (0, 0, size, 2);
    return image;
}

/** The largest difference of any channel between two pictures of one size. */
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = da.getPixelColour (x, y), q = db.getPixelColour (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
        }
    return largest;
}
} // namespace

// The stretched picture laid down unscaled must be what the framework's resampler draws: at scales up and down,
// at origins off the pixel grid, inside a rectangle and inside a smooth outline, over an opaque backdrop.
TEST (StretchedPicture, MatchesTheFrameworksResampling)
{
    const auto source = tracePicture (220);
    struct Case { float scale, originX, originY; juce::Rectangle<float> box; bool outline; };
    const Case cases[] {
        { 0.7f, 0.0f, 0.0f, { 40.3f, 20.7f, 304.9f, 304.9f }, false },
        { 0.7f, 0.35f, 0.6f, { 12.0f, 8.0f, 150.0f, 150.0f }, true },
        { 1.0f, 0.0f, 0.0f, { 10.5f, 5.25f, 221.0f, 221.0f }, true },
        { 1.5f, 0.25f, 0.0f, { 3.0f, 4.0f, 180.0f, 180.0f }, false },
        { 2.0f, 0.0f, 0.5f, { 20.0f, 10.0f, 100.0f, 100.0f }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " " + c.box.toString());
        juce::Image framework (juce::Image::ARGB, 520, 520, true, juce::SoftwareImageType());
        juce::Image fast (juce::Image::ARGB, 520, 520, true, juce::SoftwareImageType());
        juce::Image scratch;
        std::vector<int> columns;

        const auto paint = [&] (juce::Image& target, bool ours)
        {
            juce::Graphics g (target);
            g.fillAll (juce::Colour (0xff101828u));
            g.addTransform (juce::AffineTransform::scale (c.scale).translated (c.originX, c.originY));
            if (c.outline)
            {
                juce::Path round;
                round.addRoundedRectangle (c.box.reduced (c.box.getWidth() * 0.1f), c.box.getWidth() * 0.2f);
                g.reduceClipRegion (round);
            }
            g.setOpacity (1.0f);
            if (ours)
                return drawStretchedPicture (g, source, c.box, scratch, columns);
            g.drawImage (source, c.box, juce::RectanglePlacement::stretchToFit);
            return true;
        };

        paint (framework, false);
        ASSERT_TRUE (paint (fast, true));
        // The picture's own edges take their share of a pixel from its exact bounds, the framework from an
        // 8-bit coverage table: a step or two there, nothing anywhere else.
        EXPECT_LE (largestDifference (framework, fast), 2);
    }
}

// A context that turns the picture is left to the framework.
TEST (StretchedPicture, LeavesTurnedContextsToTheFramework)
{
    const auto source = tracePicture (64);
    juce::Image target (juce::Image::ARGB, 200, 200, true, juce::SoftwareImageType());
    juce::Image scratch;
    std::vector<int> columns;
    juce::Graphics g (target);
    g.addTransform (juce::AffineTransform::rotation (0.1f, 100.0f, 100.0f));
    EXPECT_FALSE (drawStretchedPicture (g, source, { 20.0f, 20.0f, 120.0f, 120.0f }, scratch, columns));
}
