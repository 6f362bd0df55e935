#pragma once

#include <juce_graphics/juce_graphics.h>

/** Paints profile picture kind (clamped to 0..19) into the square: a coloured tile with a gloss and a border and one
    of twenty emblems. Stateless; everything scales with the rectangle. */
void drawProfileAvatar (juce::Graphics& g, juce::Rectangle<float> box, int kind);

/** The tile's hue of a picture kind: fmod (0.137 k + 0.55, 1), k clamped to 0..19. */
float profileAvatarHue (int kind) noexcept;
