#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"

/** Eye kinds: 0 almond slit, 1 oval round, 2 almond bar, 3 glossy dark, 4 compound, 5 glowing bead,
    6 almond round; any other value draws as 1. */
using EyeKind = int;

/** The single eye of a creature in the caller's frame. The turn (radians) turns the outline and the pupil
    about the centre, never the catch-lights. */
void paintCreatureEye (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> centre, float halfWidth,
                       float halfHeight, float turn, EyeKind kind, int detail);
