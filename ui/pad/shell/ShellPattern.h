#pragma once

#include "ui/pad/shell/ShellLayers.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The pattern layer of a rolled shell. Every draw comes from the skin's generator in a fixed order, so a
// seed paints the same shell on every machine, and an overlay continues where the main pattern stopped.

/** An ink that stands out against base, made from tone, with the given alpha (clamped to 0..1). */
juce::Colour contrastInk (juce::Colour base, juce::Colour tone, float alpha);

/** Blue-noise points over the frame width, drawn from one generator. */
class ScatterPoints
{
public:
    explicit ScatterPoints (juce::Random& r) noexcept : rng (r) {}

    /** Up to 30 x count attempts, y drawn before x; a candidate closer than minDistance to an accepted
        point is dropped. The neighbours are looked up on a grid. */
    std::vector<juce::Point<float>> operator() (int count, float minDistance, float yLow, float yHigh) const;

    /** The same points, draws and order, checked against every accepted point (kept to test the grid). */
    std::vector<juce::Point<float>> plain (int count, float minDistance, float yLow, float yHigh) const;

    juce::Random& rng;
};

struct ContrastInk
{
    juce::Colour operator() (juce::Colour base, juce::Colour tone, float alpha) const
    {
        return contrastInk (base, tone, alpha);
    }
};

struct ShellPatternContext
{
    ShellPatternContext (juce::Random& r, juce::Graphics& graphics, const ShellPalette& colours) noexcept
        : rng (r), g (graphics), palette (colours), scatter (r)
    {
    }

    juce::Random& rng;
    juce::Graphics& g;
    const ShellPalette& palette;
    ContrastInk ink;
    ScatterPoints scatter;
};

/** Kinds 0..26 and 40..49; every other kind paints the rings of kind 5. */
void paintShellPattern (ShellPatternContext& context, int kind, float strength);
