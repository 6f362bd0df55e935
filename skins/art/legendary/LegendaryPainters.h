#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/art/BodyPath.h"
#include "skins/creature/CreatureSkin.h"

#include <cstdint>

// The specials of the ten legendary rows, drawn in the design frame over the finished creature. Each draws its
// random values from the shared 48-bit state in a fixed order, so one skin gives one picture on every repaint.

using LegendaryPainter = void (*) (juce::Graphics&, const CreatureSkin&, const BodyPath&, int detail,
                                   std::uint64_t& randomState);

void paintLegendaryFins (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&);      // 1 MAKO
void paintLegendaryBlossoms (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&);  // 2 HANA
void paintLegendaryLightning (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&); // 3 VOLT
void paintLegendaryGoldPlates (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&); // 4 ORO
void paintLegendaryNight (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&);     // 5 NYX
void paintLegendaryHood (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&);      // 6 NAGA
void paintLegendaryCircuit (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&);   // 7 NOVA
void paintLegendarySun (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&);       // 8 SOL
void paintLegendaryPlumes (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&);    // 9 QUETZAL
void paintLegendaryClouds (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t&);    // 10 KUMONRYU

/** The painters of legendary types 1..10. */
extern const LegendaryPainter legendaryPainters[10];

/** The random state a legendary starts from: index x 7919 + variant x 131 + type, in 64-bit arithmetic. */
std::uint64_t legendarySeed (std::int32_t index, std::int32_t variant, int type) noexcept;

/** One notched petal from base along direction: length long, width wide, the notch bottom at 0.88 of the length. */
juce::Path notchedPetalPath (juce::Point<float> base, juce::Point<float> direction, float length, float width);

/** A soft nine-lobed blob about centre, half length a along direction and half width b along normal; the lobes'
    sizes come from the seed's hash. */
juce::Path cloudBlobPath (juce::Point<float> centre, juce::Point<float> direction, juce::Point<float> normal, float a,
                          float b, int seed);
