#include "ui/look/LayerCache.h"

#include <cmath>
#include <cstring>

void LayerCache::draw (juce::Graphics& g, juce::Rectangle<float> area, std::uint64_t contentKey, float paintScale,
                       const std::function<void (juce::Graphics&)>& painter)
{
    const auto s = juce::jmax (paintScale, 0.25f);

    const auto px0 = (int) std::floor (s * area.getX());
    const auto py0 = (int) std::floor (s * area.getY());
    const auto px1 = (int) std::ceil (s * area.getRight());
    const auto py1 = (int) std::ceil (s * area.getBottom());
    const auto w = juce::jmax (1, px1 - px0);
    const auto h = juce::jmax (1, py1 - py0);

    const auto stale = ! picture.isValid() || contentKey != key
                       || picture.getWidth() != w || picture.getHeight() != h
                       || px0 != originX || py0 != originY
                       || std::abs (s - scale) > 0.0005f;

    if (stale)
    {
        key = contentKey;
        originX = px0;
        originY = py0;
        scale = s;

        if (scratch.isValid() && scratch.getWidth() == w && scratch.getHeight() == h)
            scratch.clear (scratch.getBounds());
        else
            scratch = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());

        {
            juce::Graphics sg (scratch);
            sg.addTransform (juce::AffineTransform::scale (s).translated ((float) -px0, (float) -py0));

            if (painter)
                painter (sg);
        }

        if (picture.isValid() && picture.getWidth() == w && picture.getHeight() == h)
            storePixels (scratch);
        else
            picture = juce::NativeImageType().convert (scratch);

        ++renderCount;
    }

    g.setOpacity (1.0f);

    if (! g.isClipEmpty())
        g.drawImage (picture, juce::Rectangle<float> ((float) originX / s, (float) originY / s, (float) w / s, (float) h / s),
                     juce::RectanglePlacement::stretchToFit);
}

void LayerCache::storePixels (const juce::Image& rendered)
{
    if (! picture.isValid() || ! rendered.isValid())
        return;

    const auto width = juce::jmin (picture.getWidth(), rendered.getWidth());
    const auto height = juce::jmin (picture.getHeight(), rendered.getHeight());

    if (width <= 0 || height <= 0)
        return;

    juce::Image::BitmapData to (picture, 0, 0, width, height, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData from (rendered, 0, 0, width, height);

    // Rows can differ in layout when the formats differ; copy only what both hold.
    const auto bytes = (size_t) (width * juce::jmin (to.pixelStride, from.pixelStride));

    for (int y = 0; y < height; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), bytes);
}
