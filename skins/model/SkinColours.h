#pragma once

#include "skins/model/SkinModel.h"

#include <array>
#include <vector>

// Colours, stickers and motion of a skin: pure functions of the seed (and of activeSkinSeed and the wear
// fraction where said).

/** paletteTable[clamp (palette, 0, 13)][i & 3]. */
juce::Colour paletteColour (int palette, int i);

/** The four colours of a skin. */
std::array<juce::Colour, 4> skinColours (SkinSeed seed);

/** Colour 0 of the creature row of a seed. */
juce::Colour creatureBaseColour (SkinSeed seed);

/** The single base colour of a skin. */
juce::Colour skinBaseColour (SkinSeed seed);

/** A colour harmonised with the skin for one sticker slot. */
juce::Colour stickerColourFor (SkinSeed seed, int slot);

/** The stick cap colour for a shell finish; finish 18 (a rolled skin) reads activeSkinSeed. */
juce::Colour stickCapColour (int finish, juce::Colour shellColour);
/** The stick colour of a stick colour style (1 white, 2 black, else the most vivid of the skin's four colours,
    brightened). */
juce::Colour stickColourFrom (int style, const std::array<juce::Colour, 4>& colours);

/** The stickers that come with a skin, in draw order (none for a BEAST). */
std::vector<std::int32_t> skinStickers (SkinSeed seed);

/** The shell animation 0..10 of a finish (18 = rolled skin, 20 = signature finish) and seed. */
int skinMotionMode (int finish, SkinSeed seed);
/** The motion mode an ordinary skin's pattern and palette give it (the mode of skinMotionMode for a rolled ordinary
    shell). */
int ordinarySkinMotion (SkinSeed seed);

/** Colour variant 0..19 of an animal print. */
int animalPrintVariant (SkinSeed seed);

/** The wear fraction of the worn shell, written by the main view on the message thread. */
extern float skinWearFraction;

/** skinWearFraction clamped to 0..1, times 10, rounded half to even: 0..10. */
int skinWearLevel();
