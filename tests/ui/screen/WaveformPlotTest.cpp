/*
 * Draws one set of synthetic level envelopes twice, once as JUCE path fills with a stroke on top
 * and once through plotWaveformEnvelopes, then compares the two software images pixel by pixel.
 * Levels supplies the heights, and both runs of the paint lambda read the same WaveformEnvelopes
 * under the same transform and clip, so a difference comes from the drawing method alone. The
 * plot's return value says whether it took the job: the first test needs true, the second turns
 * the context and needs false with the image left untouched.
 */
#include <gtest/gtest.h>

#include "ui/screen/ScreenAnalyser.h"
#include "ui/screen/views/ViewContext.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace screenviews;

namespace
{
/** Spiky envelopes like a drum loop's: a sharp rise every so often, decaying, over a noisy floor. */
struct Levels
{
    // Heights already multiplied by amp. Index 0 is the rightmost point and k counts steps to the
    // left. WaveformEnvelopes gets raw pointers into these vectors, so a Levels must outlive it.
    std::vector<float> peak, rms;

    Levels (int n, float amp)
    {
        // The fixed seed gives the same levels on each run, which keeps the difference limits
        // below repeatable. The loop includes n because n steps need n + 1 points.
        juce::Random random (5);
        float hit = 0.0f;
        for (int k = 0; k <= n; ++k)
        {
            // Hits land at k = 40, 137, 234 and so on, then lose 6 % a step: ten steps after a hit
            // about 0.54 of it is left.
            hit = (k % 97 == 40) ? 1.0f : hit * 0.94f;
            const float p = juce::jlimit (0.0f, 1.0f, 0.08f + 0.15f * random.nextFloat() + 0.8f * hit) * amp;
            // These gaps fall at k = 7, 60, 113 and so on. The rms line still uses p, so at those
            // points rms stands higher than peak.
            peak.push_back (k % 53 == 7 ? 0.0f : p);   // a few empty points, under the line's width
            rms.push_back (p * (0.4f + 0.2f * random.nextFloat()));
        }
    }
};

struct Compared
{
    // pixels counts the whole image, backdrop included, so the limits are shares of the full
    // picture. A pixel that is far off is counted as differing too.
    int pixels = 0, differing = 0, farOff = 0;
};

/** Per pixel, the largest channel difference over 8 levels counts as differing, over 96 as far off. */
Compared compare (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    Compared c;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = da.getPixelColour (x, y), q = db.getPixelColour (x, y);
            // Alpha is left out because both pictures start from an opaque fill.
            const int d = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                      std::abs (p.getBlue() - q.getBlue()) });
            ++c.pixels;
            c.differing += d > 8 ? 1 : 0;
            c.farOff += d > 96 ? 1 : 0;
        }
    return c;
}
} // namespace

// The envelopes drawn by column must look like the framework's fills and stroke of the same outlines: at the big
// screen's scale and others, off the pixel grid, inside a rectangle and inside a smooth outline. Only edge pixels
// may differ, and hardly any by much (the stroke's spike tips end bevelled rather than mitered).
TEST (WaveformPlot, LooksLikeTheFrameworksFillsAndStroke)
{
    struct Case { float scale, originX, originY; bool outline; int n; };
    const Case cases[] {
        { 0.7f, 0.0f, 0.0f, false, 436 },
        { 0.7f, 0.35f, 0.6f, true, 436 },
        { 1.0f, 0.0f, 0.0f, true, 355 },
        { 1.5f, 0.25f, 0.0f, false, 176 },
        { 0.3f, 0.5f, 0.5f, true, 436 },
    };
    const auto analyser = std::make_unique<ScreenAnalyser>();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " n " + juce::String (c.n));
        const juce::Rectangle<float> box (10.0f, 12.0f, 605.0f, 305.0f);
        const float amp = 0.46f * box.getHeight(), mid = box.getCentreY(), right = box.getX() + 0.9f * box.getWidth();
        // With n = 436 a step is 544.5 / 436, about 1.25 units or 0.87 pixels at scale 0.7, so
        // some columns hold two points. With n = 176 at scale 1.5 a step spans about 4.6 pixels,
        // so columns fall between points as well.
        const float step = 0.9f * box.getWidth() / (float) c.n;
        const Levels levels (c.n, amp);
        juce::ColourGradient peakFill (juce::Colour (0xff2060c0u), 0.0f, mid - amp, juce::Colour (0xff2060c0u), 0.0f, mid + amp, false);
        peakFill.addColour (0.5, juce::Colour (0xffa0d8ffu));
        juce::ColourGradient rmsFill (juce::Colour (0xff70b0ffu), 0.0f, mid - 0.6f * amp, juce::Colour (0xff70b0ffu), 0.0f, mid + 0.6f * amp, false);
        rmsFill.addColour (0.5, juce::Colours::white);
        const WaveformEnvelopes e { c.n, right, step, mid, amp, levels.peak.data(), levels.rms.data(), peakFill, rmsFill,
                                    juce::Colour (0x8cf0f8ffu), 1.0f };

        // The box ends at 615 units, so 640 leaves room at the right; the 2 extra pixels take up
        // the origin shifts, which stay under one pixel.
        const int size = (int) std::ceil (640.0f * c.scale) + 2;
        juce::Image framework (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
        juce::Image ours (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
        auto visuals = std::make_unique<ScreenVisuals>();
        const auto paint = [&] (juce::Image& target, bool byColumn)
        {
            juce::Graphics g (target);
            g.fillAll (juce::Colour (0xff080c18u));
            // The scale applies first and the shift after it, so originX and originY are fractions
            // of a device pixel, not of a unit.
            g.addTransform (juce::AffineTransform::scale (c.scale).translated (c.originX, c.originY));
            if (c.outline)
            {
                // The clip is set after the transform and is therefore in box units. It cuts
                // through both ends of the envelopes, so soft clip edges get compared as well.
                juce::Path round;
                round.addRoundedRectangle (box.reduced (30.0f), 60.0f);
                g.reduceClipRegion (round);
            }
            if (byColumn)
            {
                ViewContext v (*visuals, g, box, *analyser, ScreenFeed(), 2, juce::Colour (0xff3d7bffu), true);
                return plotWaveformEnvelopes (v, e);
            }
            const auto outline = [&] (const std::vector<float>& level)
            {
                juce::Path p;
                // Runs along the upper edge from the left end (k = n) to the right, then back
                // along the mirrored lower edge, giving one closed shape around mid.
                for (int k = c.n; k >= 0; --k)
                {
                    const juce::Point<float> at (right - (float) k * step, mid - level[(size_t) k]);
                    if (k == c.n)
                        p.startNewSubPath (at);
                    else
                        p.lineTo (at);
                }
                for (int k = 0; k <= c.n; ++k)
                    p.lineTo (right - (float) k * step, mid + level[(size_t) k]);
                p.closeSubPath();
                return p;
            };
            g.setGradientFill (peakFill);
            g.fillPath (outline (levels.peak));
            g.setGradientFill (rmsFill);
            g.fillPath (outline (levels.rms));
            // The stroke colour is translucent and has to come last, since it blends with both
            // fills beneath it.
            g.setColour (e.strokeColour);
            g.strokePath (outline (levels.peak), juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
            return true;
        };
        paint (framework, false);
        ASSERT_TRUE (paint (ours, true));

        const auto result = compare (framework, ours);
        // At scale 0.7 the image is 450 by 450, or 202500 pixels: up to 6135 may differ and up to
        // 201 may be far off.
        EXPECT_LT (result.differing, result.pixels / 33);
        EXPECT_LT (result.farOff, result.pixels / 1000);
    }
}

// A turned context is left to the framework.
TEST (WaveformPlot, LeavesATurnedContextToTheFramework)
{
    const auto analyser = std::make_unique<ScreenAnalyser>();
    auto visuals = std::make_unique<ScreenVisuals>();
    // n = 60 needs 61 points. The shape would be 180 units wide and 40 high, so the 7-pixel
    // sampling grid below could not miss it.
    const std::vector<float> levels (61, 20.0f);
    const WaveformEnvelopes e { 60, 200.0f, 3.0f, 100.0f, 50.0f, levels.data(), levels.data(), {}, {}, juce::Colours::white, 1.0f };
    juce::Image image (juce::Image::ARGB, 300, 300, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::rotation (0.1f));
    ViewContext v (*visuals, g, { 0.0f, 0.0f, 240.0f, 200.0f }, *analyser, ScreenFeed(), 2, juce::Colour (0xff3d7bffu), true);
    EXPECT_FALSE (plotWaveformEnvelopes (v, e));
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 300; x += 7)
            ASSERT_EQ (pixels.getPixelColour (x, y).getAlpha(), 0);
}
