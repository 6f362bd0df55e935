#pragma once

#include <juce_graphics/juce_graphics.h>
#include <cstdint>

/** An image-cache slot of a drawn layer. The controller view's issue adds its drawing rule (draw) here;
    the look kit supplies the pixel copy. */
struct LayerCache
{
    juce::Image picture;           ///< the display picture
    juce::Image scratch;           ///< the software picture the layer is rendered into
    std::uint64_t key = 1469598103934665603ull;
    int x0 = 0, y0 = 0;
    float scale = 0.0f;
    int renderCount = 0;

    /** Copies the rendered picture's pixels into the existing display picture, row by row, over the
        smaller of the two widths and heights. Nothing else of the slot changes. */
    void storePixels (const juce::Image& rendered);
};
