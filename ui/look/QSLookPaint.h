#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/look/PaintKit.h"

// Small colour and stroke helpers shared by QSLook's painters.
namespace qsLookPaint
{
/** The colour with its alpha replaced by round (255 f), f clamped to 0..1. */
inline juce::Colour alpha (juce::Colour c, float f)
{
    return c.withAlpha (juce::jlimit (0.0f, 1.0f, f));
}

/** The colour with an alpha byte. */
inline juce::Colour alphaByte (juce::Colour c, int a)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, a));
}

using paintkit::plainStroke;
using paintkit::roundStroke;

/** A filled circle of radius r around (cx, cy). */
inline void fillCircle (juce::Graphics& g, float cx, float cy, float r)
{
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
}

inline void strokeCircle (juce::Graphics& g, float cx, float cy, float r, float thickness)
{
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, thickness);
}

/** The rectangle with its edges rounded to whole pixels. */
inline juce::Rectangle<int> snapped (juce::Rectangle<float> r)
{
    return juce::Rectangle<int>::leftTopRightBottom (juce::roundToInt (r.getX()), juce::roundToInt (r.getY()),
                                                     juce::roundToInt (r.getRight()), juce::roundToInt (r.getBottom()));
}
}
