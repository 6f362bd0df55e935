#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"

#include <vector>

// Drawing helpers of the crested (pattern 7), mantled (8) and armoured (9) heads, each usable on its own.

/** count beads from one point to the other, the radius running from radiusFrom to radiusTo. */
void paintBeadRow (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> from, juce::Point<float> to,
                   int count, float radiusFrom, float radiusTo, float shade);

/** A white cubic stroke (curved joints, rounded ends) at the alpha clamped to 0..1. */
void strokeHighlightCurve (juce::Graphics& g, juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                           juce::Point<float> p3, float width, float alpha);

/** One tentacle along the cubic with suckers on the side (+1 or -1) of its normals: 13 at detail 2, 5 below. */
void paintSuckerTentacle (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> p0, juce::Point<float> c1,
                          juce::Point<float> c2, juce::Point<float> p3, float startWidth, float endWidth, float side,
                          float shade, int detail);

/** A dark gem plate; at detail 2 with an inner glow of the given alpha and a light edge. */
void paintGemPlate (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& plate, float glowAlpha, int detail);

/** The steps + 1 points of a crack line: 4 units along the unit direction per step, jittered sideways by the
    seed's hash up to 1.5 units. */
std::vector<juce::Point<float>> crackLinePoints (juce::Point<float> start, juce::Point<float> direction, int steps,
                                                 int seed);

/** The crack line of crackLinePoints as a thin ink polyline. */
void strokeCrackLine (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> start,
                      juce::Point<float> direction, int steps, int seed);
