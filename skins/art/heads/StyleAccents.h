#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"

/** Where a head painter wants its style accents: along the back, at the snout, mouth and chin, and the eye. */
struct AccentAnchors
{
    juce::Point<float> dorsal[3];
    juce::Point<float> snout;
    juce::Point<float> mouth;
    juce::Point<float> chin[2];
    juce::Point<float> eye;
    float eyeSize = 0.0f;
};

/** The decoration of the skin's style byte (no row: style 0; above 7: style 7). */
void paintStyleAccents (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& anchors, int detail);

/** A five-petal flower turned by turn (radians). */
void paintBlossom (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> centre, float radius, float turn,
                   int detail);

/** One leaf about its centre, half length along the angle (radians); no outline. */
void paintLeaf (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> centre, float halfLength, float angle);

/** A glowing teardrop bulb on a short stalk from base along direction. */
void paintLure (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> base, float size,
                juce::Point<float> direction);

/** A jagged open line from a to b in n segments, hashed sideways offsets up to amplitude; n <= 1 is straight. */
juce::Path boltPath (juce::Point<float> a, juce::Point<float> b, int segments, float amplitude, int seed);

/** A bolt path as a glowing line: a wide deep under-stroke (detail 2), the glow, a bright core. */
void strokeBolt (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& path, float width, int detail);
