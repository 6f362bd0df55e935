#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/** A skin picture made into the texture of the relief renderer. */
struct FlatPadPicture
{
    juce::Image picture;       ///< the skin cut to the outline over a rim of its darkened colour; null without a source
    juce::Image mask;          ///< single channel: the outline filled and stroked 3 pixels wide
    float scale = 0.0f;        ///< picture pixels per design unit
    juce::Colour averageColour { 0xff30343c };
};

/** 1 per sample point (every 5 pixels, row by row) inside the controller outline at that picture size
    and scale, else 0. Kept in a small process-wide cache of four sizes; any thread. */
std::vector<std::uint8_t> outlineSampleMask (int width, int height, float scale);

/** How many sample masks were built so far (cache misses). */
std::int64_t outlineSampleMaskBuildCount();

/** The texture of a skin picture that covers the design frame at scale (source width / 1320). */
FlatPadPicture renderFlatPadPicture (const juce::Image& source, float scale);
