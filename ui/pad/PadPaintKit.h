#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/look/PaintKit.h"

#include <cmath>

// Small colour and stroke helpers shared by the controller's live layer painters.
namespace padpaint
{
/** The colour with its alpha replaced by the fraction (0 at or below 0, 255 at or above 1, else rounded). */
inline juce::Colour alpha (juce::Colour c, float fraction)
{
    const auto a = fraction <= 0.0f ? 0 : fraction >= 1.0f ? 255 : (int) std::lround (fraction * 255.0f);
    return c.withAlpha ((juce::uint8) a);
}

inline juce::Colour alpha (juce::uint32 argb, float fraction) { return alpha (juce::Colour (argb), fraction); }

inline juce::Colour transparent (juce::Colour c) { return c.withAlpha ((juce::uint8) 0); }

inline juce::PathStrokeType plain (float width) { return paintkit::plainStroke (width); }

inline juce::PathStrokeType rounded (float width) { return paintkit::roundStroke (width); }

inline float perceived (juce::Colour c)
{
    const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

/** Saturation multiplied by the factor (at most 1), hue and brightness kept. */
inline juce::Colour saturated (juce::Colour c, float factor)
{
    return juce::Colour (c.getHue(), juce::jmin (1.0f, c.getSaturation() * factor), c.getBrightness(), c.getFloatAlpha());
}
} // namespace padpaint
