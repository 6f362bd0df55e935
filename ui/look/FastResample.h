#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace fastblend
{
/** Rows of a premultiplied ARGB picture resampled through a transform, the way the framework's software renderer
    samples them (its stepping of source positions in 1/256 pixel and its weighted sum of the four neighbours,
    edges and corners included), so the pixels are the same, and with the weighting done on several channels at
    once. The picture is not tiled; smooth is false for the framework's nearest-pixel quality. */
class ResampledRows
{
public:
    ResampledRows (const juce::Image::BitmapData& source, const juce::AffineTransform& pictureToDevice, bool smooth) noexcept;

    /** count pixels of device row y from device column x on. */
    void generate (std::uint32_t* out, int x, int y, int count) noexcept;

private:
    struct Stepper
    {
        void set (int from, int to, int steps, int offset) noexcept;
        int n = 0;
        int numSteps = 1, step = 0, modulo = 0, remainder = 0;

        void next() noexcept
        {
            modulo += remainder;
            n += step;
            if (modulo > 0)
            {
                modulo -= numSteps;
                ++n;
            }
        }
    };

    const juce::Image::BitmapData& src;
    const juce::AffineTransform inverse;
    const bool smooth;
    const int maxX, maxY;
    Stepper xs, ys;
};
}
