#pragma once

#include <juce_graphics/juce_graphics.h>
#include <cstdint>
#include <vector>

/** The big screen's glow round the controller outline: four strokes of one colour, each wider and fainter than the
    last, and a thin rim over them. Every pixel's distance to the outline is measured once per device placement;
    a frame then only looks the colour up by distance for the pixels the widest stroke can reach and lays the
    picture down, instead of stroking the outline five times. Message thread only. */
class OutlineGlow
{
public:
    static constexpr float widestStroke = 64.0f;   ///< the glow's widest stroke this picture reaches, in frame units

    /** Lays down the strokes of `outline` (frame units): for n = 4 .. 1 `glow` with alpha glowAlpha / n, width
        `width` x n, then `rim` at width 2. False (nothing drawn) when the context is not the software renderer,
        turns or skews the picture, or the widest stroke exceeds widestStroke: the caller strokes the path. */
    bool draw (juce::Graphics& g, const juce::Path& outline, juce::Colour glow, float glowAlpha, float width,
               juce::Colour rim);

    int builds = 0;   ///< how often the distances were measured (for tests)

private:
    void build (const juce::Path& outline, const juce::AffineTransform& device, float reach);

    std::uint64_t placement = 0;
    const juce::Path* builtFor = nullptr;
    juce::Rectangle<int> area;                ///< the device pixels the picture covers
    float scale = 0.0f;                       ///< device pixels per frame unit
    juce::Image picture;
    std::vector<std::uint32_t> offsets;       ///< the band's pixels, as offsets into the picture's pixels
    std::vector<std::uint16_t> distances;     ///< their distance to the outline in 1/16 pixel
    std::vector<juce::Rectangle<int>> pieces; ///< parts of the picture (picture pixels) that hold the band
    std::vector<std::uint32_t> colours;       ///< per 1/16 pixel of distance, this frame's premultiplied colour
};
