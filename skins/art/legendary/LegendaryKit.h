#pragma once

// What the legendary painters share while drawing one special; internal to skins/art/legendary/.

#include <juce_graphics/juce_graphics.h>

#include "skins/art/BodyPath.h"
#include "skins/art/CreaturePrimitives.h"
#include "skins/art/heads/HeadOperations.h"
#include "skins/art/heads/StyleAccents.h"
#include "skins/art/legendary/LegendaryPainters.h"
#include "skins/creature/BodyRibbon.h"
#include "skins/creature/MotionTrack.h"
#include "skins/creature/PaintKit.h"
#include "skins/model/SkinRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace legendary
{
using P = juce::Point<float>;
using paintkit::Body;

constexpr float pi = juce::MathConstants<float>::pi;

/** Draws from the caller's 48-bit state, each draw stepping it once. */
struct Draws
{
    std::uint64_t& state;

    float uniform() noexcept
    {
        SkinRandom r (state);
        const float u = r.nextFloat();
        state = r.state;
        return u;
    }

    int below (int n) noexcept
    {
        SkinRandom r (state);
        const int k = r.nextInt (n);
        state = r.state;
        return k;
    }
};

inline P unitOf (P v) noexcept { return v / std::max (v.getDistanceFromOrigin(), 0.0001f); }
inline P across (P d) noexcept { return { -d.y, d.x }; }
inline int clampIndex (int i, int n) noexcept { return juce::jlimit (0, n - 1, i); }
/** (n - 1) x fraction truncated and clamped. */
inline int indexOf (float fraction, int n) noexcept { return clampIndex ((int) ((float) (n - 1) * fraction), n); }
/** The point step of a row of marks f x width apart, at least 8 units, in whole points of 6. */
inline int pointStep (float f, float w) noexcept { return std::max (1, (int) (std::max (8.0f, f * w) / 6.0f + 0.5f)); }

inline juce::PathStrokeType stroke (float w, bool round = false)
{
    return round ? juce::PathStrokeType (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                 : juce::PathStrokeType (w, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

inline juce::Path circle (P c, float r)
{
    juce::Path p;
    p.addEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
    return p;
}

inline void fillCircle (juce::Graphics& g, P c, float r, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
}

/** The circle of radius r filled from colour at the centre to the same colour clear at r. */
inline void radialGlow (juce::Graphics& g, P c, float r, juce::Colour colour)
{
    g.setGradientFill (juce::ColourGradient (colour, c, colour.withAlpha ((juce::uint8) 0), { c.x + r, c.y }, true));
    g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
}

inline void strokeIn (juce::Graphics& g, const juce::Path& p, juce::Colour c, float w, bool round = false,
                      juce::AffineTransform t = {})
{
    g.setColour (c);
    g.strokePath (p, stroke (w, round), t);
}

inline void fillIn (juce::Graphics& g, const juce::Path& p, juce::Colour c, juce::AffineTransform t = {})
{
    g.setColour (c);
    g.fillPath (p, t);
}

inline void fillLinear (juce::Graphics& g, const juce::Path& p, juce::Colour c1, P p1, juce::Colour c2, P p2)
{
    g.setGradientFill (juce::ColourGradient (c1, p1, c2, p2, false));
    g.fillPath (p);
}

inline juce::Colour ramp (const CreatureSkin& skin, int which, float t)
{
    return rampColour (which == 0 ? skin.bodyRamp : which == 1 ? skin.accentRamp : skin.bellyRamp, t);
}

/** The colour with its hue turned half way round (saturation, brightness and alpha kept). */
inline juce::Colour complementOf (juce::Colour c) { return c.withRotatedHue (0.5f); }
} // namespace legendary
