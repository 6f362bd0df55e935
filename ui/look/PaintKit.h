#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <initializer_list>
#include <vector>

// The painters' small fill and stroke kit. Each call sets the fill and draws under the current transform;
// none saves or restores state. Strokes skip the outline work when nothing could show.
namespace paintkit
{
inline float clamp01 (float x) noexcept { return juce::jlimit (0.0f, 1.0f, x); }

/** An alpha fraction as its byte, rounded half away from zero. */
inline juce::uint8 alphaByte (float f) noexcept { return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (f * 255.0f)); }

/** Mitred joints, flat ends. */
inline juce::PathStrokeType plainStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

/** Curved joints, rounded ends. */
inline juce::PathStrokeType roundStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

/** The closed path through the corners. */
inline juce::Path polygon (std::initializer_list<juce::Point<float>> corners)
{
    juce::Path p;
    bool first = true;
    for (auto c : corners)
    {
        if (first)
            p.startNewSubPath (c);
        else
            p.lineTo (c);
        first = false;
    }
    p.closeSubPath();
    return p;
}

/** The open path through the points. */
inline juce::Path polyline (const std::vector<juce::Point<float>>& pts)
{
    juce::Path p;
    for (size_t i = 0; i < pts.size(); ++i)
        i == 0 ? p.startNewSubPath (pts[i]) : p.lineTo (pts[i]);
    return p;
}

inline juce::Path circle (juce::Point<float> c, float r)
{
    juce::Path p;
    p.addEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
    return p;
}

inline bool canDraw (juce::Graphics& g, const juce::Path& p) { return ! p.isEmpty() && ! g.getClipBounds().isEmpty(); }

inline void fill (juce::Graphics& g, const juce::Path& p, juce::Colour c, const juce::AffineTransform& t = {})
{
    g.setColour (c);
    g.fillPath (p, t);
}

inline void fill (juce::Graphics& g, const juce::Path& p, const juce::ColourGradient& gradient)
{
    g.setGradientFill (gradient);
    g.fillPath (p);
}

inline void linear (juce::Graphics& g, const juce::Path& p, juce::Colour c1, juce::Point<float> p1, juce::Colour c2,
                    juce::Point<float> p2)
{
    fill (g, p, juce::ColourGradient (c1, p1, c2, p2, false));
}

/** A plain stroke, or a round one. */
inline void stroke (juce::Graphics& g, const juce::Path& p, float width, juce::Colour c, bool round = false,
                    const juce::AffineTransform& t = {})
{
    g.setColour (c);
    if (canDraw (g, p))
        g.strokePath (p, round ? roundStroke (width) : plainStroke (width), t);
}

/** The path in black at the alpha, moved by (dx, dy). */
inline void shadow (juce::Graphics& g, const juce::Path& p, juce::uint8 alpha, float dx, float dy)
{
    fill (g, p, juce::Colours::black.withAlpha (alpha), juce::AffineTransform::translation (dx, dy));
}

inline void shadow (juce::Graphics& g, const juce::Path& p, float alpha, float dx, float dy)
{
    fill (g, p, juce::Colours::black.withAlpha (alpha), juce::AffineTransform::translation (dx, dy));
}

inline void line (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, float width, juce::Colour c)
{
    juce::Path p;
    p.startNewSubPath (a);
    p.lineTo (b);
    stroke (g, p, width, c);
}

inline void ellipse (juce::Graphics& g, float x, float y, float w, float h, juce::Colour c)
{
    juce::Path p;
    p.addEllipse (x, y, w, h);
    fill (g, p, c);
}

inline void fillCircle (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour colour)
{
    ellipse (g, c.x - r, c.y - r, 2 * r, 2 * r, colour);
}

/** The circle of radius r filled from the colour at the centre to the same colour clear at r. */
inline void radialGlow (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour colour)
{
    g.setGradientFill (juce::ColourGradient (colour, c, colour.withAlpha ((juce::uint8) 0), { c.x + r, c.y }, true));
    g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
}
} // namespace paintkit
