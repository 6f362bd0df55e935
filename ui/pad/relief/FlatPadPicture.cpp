#include "ui/pad/relief/FlatPadPicture.h"

#include "ui/pad/PadGeometry.h"

#include <atomic>
#include <thread>

namespace
{
struct SampleMaskEntry
{
    int width, height;
    float scale;
    std::vector<std::uint8_t> mask;
};

std::atomic<std::int32_t> sampleMaskLock { 0 };
std::atomic<std::int64_t> sampleMaskBuilds { 0 };

std::vector<SampleMaskEntry>& sampleMaskEntries()
{
    static std::vector<SampleMaskEntry> entries;
    return entries;
}

/** The one spin lock of the cache: a few immediate retries, then yields between attempts. */
struct SampleMaskLock
{
    SampleMaskLock()
    {
        for (int attempt = 0; ! tryTake(); ++attempt)
            if (attempt >= 20)
                std::this_thread::yield();
    }

    ~SampleMaskLock() { sampleMaskLock.exchange (0); }

    static bool tryTake()
    {
        std::int32_t expected = 0;
        return sampleMaskLock.compare_exchange_strong (expected, 1);
    }
};

constexpr juce::uint32 noRimColour = 0xff1a1e28;
} // namespace

std::vector<std::uint8_t> outlineSampleMask (int width, int height, float scale)
{
    const SampleMaskLock lock;
    auto& entries = sampleMaskEntries();

    for (auto& e : entries)
        if (e.width == width && e.height == height && e.scale == scale)
            return e.mask;

    if (entries.size() >= 4)
        entries.erase (entries.begin());

    std::vector<std::uint8_t> mask;

    if (width > 0 && height > 0)
    {
        const auto& outline = controllerOutline();
        mask.reserve ((size_t) ((width + 4) / 5) * (size_t) ((height + 4) / 5));

        for (int y = 0; y < height; y += 5)
            for (int x = 0; x < width; x += 5)
                mask.push_back (outline.contains ((float) x / scale, (float) y / scale, 1.0f) ? 1 : 0);
    }

    ++sampleMaskBuilds;
    entries.push_back ({ width, height, scale, mask });
    return mask;
}

std::int64_t outlineSampleMaskBuildCount()
{
    return sampleMaskBuilds.load();
}

FlatPadPicture renderFlatPadPicture (const juce::Image& source, float scale)
{
    FlatPadPicture result;
    result.scale = scale;

    if (! source.isValid())
        return result;

    const auto w = source.getWidth(), h = source.getHeight();
    result.picture = juce::Image (juce::Image::ARGB, w, h, true);

    // The rim takes the skin's own colour inside the outline, darkened.
    juce::Colour rim (noRimColour);
    {
        const auto samples = outlineSampleMask (w, h, scale);
        const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::readOnly);
        double weight = 0.0, red = 0.0, green = 0.0, blue = 0.0;
        size_t index = 0;

        for (int y = 0; y < h; y += 5)
        {
            for (int x = 0; x < w; x += 5, ++index)
            {
                if (index >= samples.size() || samples[index] != 1)
                    continue;

                const auto c = pixels.getPixelColour (x, y);
                const auto a = (double) c.getFloatAlpha();

                if (a < 0.05)
                    continue;

                weight += a;
                red += c.getFloatRed() * a;
                green += c.getFloatGreen() * a;
                blue += c.getFloatBlue() * a;
            }
        }

        if (weight > 0.0)
        {
            const auto mean = juce::Colour::fromFloatRGBA ((float) (red / weight), (float) (green / weight), (float) (blue / weight), 1.0f);
            const auto darken = [] (juce::uint8 v) { return (juce::uint8) ((float) v * 0.8695652f); };
            rim = juce::Colour (darken (mean.getRed()), darken (mean.getGreen()), darken (mean.getBlue()));
        }
    }

    const auto& outline = controllerOutline();
    const auto t = juce::AffineTransform::scale (scale);

    {
        juce::Graphics g (result.picture);
        g.setColour (rim);
        g.fillPath (outline, t);
        g.strokePath (outline, juce::PathStrokeType (5.0f), t);
        g.reduceClipRegion (outline, t);
        g.drawImageAt (source, 0, 0);
    }

    result.mask = juce::Image (juce::Image::SingleChannel, w, h, true);
    {
        juce::Graphics g (result.mask);
        g.setColour (juce::Colours::white);
        g.fillPath (outline, t);
        g.strokePath (outline, juce::PathStrokeType (3.0f), t);
    }

    // The shoulder buttons stand above the body's top edge.
    {
        juce::Path strip;
        strip.addRectangle (140.0f, 18.0f, 1040.0f, 60.0f);
        juce::Graphics g (result.picture);
        g.reduceClipRegion (strip, t);
        g.setColour (rim);
        g.fillPath (strip, t);
        g.drawImageAt (source, 0, 0);
    }

    {
        const juce::Image::BitmapData pixels (result.picture, juce::Image::BitmapData::readOnly);
        double red = 0.0, green = 0.0, blue = 0.0;
        int count = 0;

        for (int y = 0; y < h; y += 7)
        {
            for (int x = 0; x < w; x += 7)
            {
                const auto c = pixels.getPixelColour (x, y);

                if (c.getAlpha() < 250)
                    continue;

                red += c.getFloatRed();
                green += c.getFloatGreen();
                blue += c.getFloatBlue();
                ++count;
            }
        }

        if (count > 0)
            result.averageColour = juce::Colour::fromFloatRGBA ((float) (red / count), (float) (green / count), (float) (blue / count), 1.0f);
    }

    return result;
}
