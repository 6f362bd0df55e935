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
#include "skins/creature/BodyPoints.h"
#include "skins/model/SkinRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace legendary
{
using P = juce::Point<float>;
using paintkit::Body;
using paintkit::circle;
using paintkit::fill;
using paintkit::fillCircle;
using paintkit::linear;
using paintkit::radialGlow;
using paintkit::stroke;
using paintkit::unit;

constexpr float pi = juce::MathConstants<float>::pi;

/** Draws from the caller's 48-bit state, each draw stepping it once. */
struct Draws
{
    std::uint64_t& state;

    float uniform() noexcept
    {
        Random48 r (state);
        const float u = r.nextFloat();
        state = r.state;
        return u;
    }

    int below (int n) noexcept
    {
        Random48 r (state);
        const int k = r.nextInt (n);
        state = r.state;
        return k;
    }
};

inline P across (P d) noexcept { return { -d.y, d.x }; }
inline int clampIndex (int i, int n) noexcept { return juce::jlimit (0, n - 1, i); }
/** (n - 1) x fraction truncated and clamped. */
inline int indexOf (float fraction, int n) noexcept { return clampIndex ((int) ((float) (n - 1) * fraction), n); }
/** The point step of a row of marks f x width apart, at least 8 units, in whole points of 6. */
inline int pointStep (float f, float w) noexcept { return std::max (1, (int) (std::max (8.0f, f * w) / 6.0f + 0.5f)); }

/** One special being drawn: the random draws, the body reads and the colours every special uses. */
struct Special
{
    Special (juce::Graphics& graphics, const CreatureSkin& s, const BodyPath& ribbon, int level, std::uint64_t& state)
        : g (graphics), skin (s), body (ribbon), detail (level), draw { state }, B { ribbon, ribbon.size() }, n (B.n),
          high (level >= 2), ink (creatureInkColour (s)), glowDeep (s.colour (15)), glow (s.colour (16)),
          glowLight (s.colour (17))
    {
    }

    juce::Graphics& g;
    const CreatureSkin& skin;
    const BodyPath& body;
    const int detail;
    Draws draw;
    const Body B;
    const int n;
    const bool high;
    const juce::Colour ink, glowDeep, glow, glowLight;

    void paintFins();
    void paintBlossoms();
    void paintLightning();
    void paintGoldPlates();
    void paintNight();
    void paintHood();
    void paintCircuit();
    void paintSun();
    void paintPlumes();
    void paintClouds();
};

inline juce::Colour ramp (const CreatureSkin& skin, int which, float t)
{
    return rampColour (which == 0 ? skin.bodyRamp : which == 1 ? skin.accentRamp : skin.bellyRamp, t);
}

/** The colour with its hue turned half way round (saturation, brightness and alpha kept). */
inline juce::Colour complementOf (juce::Colour c) { return c.withRotatedHue (0.5f); }
} // namespace legendary
