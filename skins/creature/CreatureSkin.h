#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/art/CreatureTable.h"

#include <cstdint>

/** The colour set of one creature skin, derived once from a BEAST creature code; the painters only read it. */
struct CreatureSkin
{
    std::int32_t code = 0;
    std::int32_t index = 0;
    std::int32_t variant = 0;  // bits 8..29 of the code
    std::uint8_t mirrored = 0; // bit 7 of the code
    const Creature* row = nullptr;

    // 18 colours in this order; colour (i) reads them as one array.
    juce::Colour bodyRamp[5], accentRamp[5], bellyRamp[5], glow[3];

    /** Colours 0..17: bodyRamp, accentRamp, bellyRamp, glow (15 deep, 16 plain, 17 light). */
    juce::Colour colour (int i) const noexcept;

    /** The row, or the row of the clamped index when none is set. */
    const Creature& creature() const noexcept { return row != nullptr ? *row : creatureAt (index); }
};

/** Creature index, mirror flag, variant and the 18 colours of a creature code. */
CreatureSkin makeCreatureSkin (std::uint32_t code);

/** c itself when its perceived brightness reaches floor, else c brightened toward it (hue and saturation kept). */
juce::Colour liftBrightness (juce::Colour c, float floor);
