/*
 * Supplies the vector arithmetic, ribbon reads and path painting that the body painters build on.
 * Body turns an index and an across-factor into a point, clamping the index so that callers may
 * step past either end. The fill, stroke and shadow helpers ask canDraw first, then set a colour
 * or gradient on the caller's Graphics, which keeps it afterwards. The linear, line and ellipse
 * helpers build a gradient or path and hand it to those.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/art/BodyPath.h"

#include <cmath>
#include <vector>

// Small shared pieces of the creature body painters: clamped ribbon reads and fills that skip empty clips.
namespace paintkit
{
inline const juce::Colour black { 0xff000000 }, white { 0xffffffff };

inline float clamp01 (float x) noexcept { return juce::jlimit (0.0f, 1.0f, x); }
inline juce::Point<float> mid (juce::Point<float> a, juce::Point<float> b) noexcept { return (a + b) * 0.5f; }

// A vector shorter than floor is divided by floor, so a zero vector gives zero instead of a
// division by zero, and a tiny one stays shorter than 1.
inline juce::Point<float> unit (juce::Point<float> v, float floor = 0.0001f) noexcept
{
    return v / std::max (v.getDistanceFromOrigin(), floor);
}

// Turns by a radians from +x toward +y, which is clockwise on screen, where y grows downward.
inline juce::Point<float> rot (juce::Point<float> v, float a) noexcept
{
    const float c = std::cos (a), s = std::sin (a);
    return { v.x * c - v.y * s, v.x * s + v.y * c };
}

/** Clamped reads of a body ribbon. */
struct Body
{
    // Held by reference, so the ribbon has to outlive the Body.
    const BodyPath& r;
    // Has to be at least 1 and no larger than the ribbon's arrays, because at() clamps into 0..n-1
    // and the reads make no further check.
    int n;
    int at (int i) const noexcept { return juce::jlimit (0, n - 1, i); }
    juce::Point<float> pt (int i) const noexcept { return r.points[(size_t) at (i)]; }
    juce::Point<float> nrm (int i) const noexcept { return r.normals[(size_t) at (i)]; }
    float W (int i) const noexcept { return r.widths[(size_t) at (i)]; }
    float rad (int i) const noexcept { return 0.5f * W (i); }
    juce::Point<float> T (int i) const noexcept { return r.tangentAt (at (i)); }
    /** The point at across-factor k at index i. */
    juce::Point<float> at (int i, float k) const noexcept { return pt (i) + nrm (i) * (k * W (i) * 0.5f); }
};

inline juce::PathStrokeType plainStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

inline bool canDraw (juce::Graphics& g, const juce::Path& p) { return ! p.isEmpty() && ! g.getClipBounds().isEmpty(); }

inline void fill (juce::Graphics& g, const juce::Path& p, juce::Colour c)
{
    if (! canDraw (g, p))
        return;
    g.setColour (c);
    g.fillPath (p);
}

inline void fill (juce::Graphics& g, const juce::Path& p, const juce::ColourGradient& gradient)
{
    if (! canDraw (g, p))
        return;
    g.setGradientFill (gradient);
    g.fillPath (p);
}

inline void linear (juce::Graphics& g, const juce::Path& p, juce::Colour c1, juce::Point<float> p1, juce::Colour c2,
                    juce::Point<float> p2)
{
    fill (g, p, juce::ColourGradient (c1, p1, c2, p2, false));
}

inline void stroke (juce::Graphics& g, const juce::Path& p, float width, juce::Colour c)
{
    if (! canDraw (g, p))
        return;
    g.setColour (c);
    g.strokePath (p, plainStroke (width));
}

// The offset is applied while filling and the caller's path stays as it was. Call this before
// filling the same path, or the shadow lands on top of it.
inline void shadow (juce::Graphics& g, const juce::Path& p, juce::uint8 alpha, float dx, float dy)
{
    if (! canDraw (g, p))
        return;
    g.setColour (black.withAlpha (alpha));
    g.fillPath (p, juce::AffineTransform::translation (dx, dy));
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

/** An alpha fraction as its byte, rounded. */
inline juce::uint8 alphaByte (float f) noexcept { return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (f * 255.0f)); }

/** The open path through the points. */
inline juce::Path polyline (const std::vector<juce::Point<float>>& pts)
{
    juce::Path p;
    for (size_t i = 0; i < pts.size(); ++i)
        i == 0 ? p.startNewSubPath (pts[i]) : p.lineTo (pts[i]);
    return p;
}
} // namespace paintkit
