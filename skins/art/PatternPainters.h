#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/art/BodyPath.h"
#include "skins/creature/CreatureSkin.h"

// The head patterns, drawn in the head frame the caller has set, and the legendary specials, drawn in the
// design frame.

void paintCreaturePattern0 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern1 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern2 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern3 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern4 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern5 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern6 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern7 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern8 (juce::Graphics& g, const CreatureSkin& skin, int detail);
void paintCreaturePattern9 (juce::Graphics& g, const CreatureSkin& skin, int detail);

using CreaturePatternPainter = void (*) (juce::Graphics&, const CreatureSkin&, int);

/** The pattern painters by pattern byte 0..9. */
extern const CreaturePatternPainter creaturePatternPainters[10];

/** Calls the painter of a pattern byte; values above 9 count as 9. */
void paintCreaturePattern (int pattern, juce::Graphics& g, const CreatureSkin& skin, int detail);

/** The special of a legendary row (types 1..10), inside a saved state; nothing for other rows or bodies under
    16 points. */
void paintLegendary (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail);
