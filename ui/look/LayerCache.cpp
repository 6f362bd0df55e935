#include "ui/look/LayerCache.h"

#include <cstring>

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
