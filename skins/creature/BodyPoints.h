#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/art/BodyPath.h"
#include "ui/look/PaintKit.h"

#include <cmath>
#include <vector>

// Small shared helpers of the creature body painters: clamped ribbon reads and point arithmetic; the fills and
// strokes are ui/look/PaintKit.h's.
namespace paintkit
{
inline const juce::Colour black { 0xff000000 }, white { 0xffffffff };

inline juce::Point<float> mid (juce::Point<float> a, juce::Point<float> b) noexcept { return (a + b) * 0.5f; }

inline juce::Point<float> unit (juce::Point<float> v, float floor = 0.0001f) noexcept
{
    return v / std::max (v.getDistanceFromOrigin(), floor);
}

inline juce::Point<float> rot (juce::Point<float> v, float a) noexcept
{
    const float c = std::cos (a), s = std::sin (a);
    return { v.x * c - v.y * s, v.x * s + v.y * c };
}

/** Clamped reads of a body ribbon. */
struct Body
{
    const BodyPath& r;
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
} // namespace paintkit
