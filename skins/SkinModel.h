#pragma once

#include <juce_graphics/juce_graphics.h>
#include <cstdint>
#include <set>

// Stand-in for the skin model: the skin issue replaces it in place.

/** A shell's seed; its top two bits give the class (00 ordinary, 01 legendary, 10 dark matter, 11 beast). */
using SkinSeed = std::int32_t;

enum class SkinClass { ordinary = 0, legendary = 1, darkMatter = 2, beast = 3 };

inline SkinClass skinClassOf (SkinSeed seed) noexcept
{
    return static_cast<SkinClass> ((static_cast<std::uint32_t> (seed) >> 30) & 3u);
}

/** The decoded look of an ordinary or legendary seed: eight integers, the third is the palette (-3..13). */
struct SkinSpec
{
    int fields[8] {};
    int palette() const noexcept { return fields[2]; }
};

/** Seeds whose skins keep the classic look; ascending, message thread only, never cleared. */
std::set<SkinSeed>& classicSeeds();

SkinSpec decodeSkin (SkinSeed seed);

/** One of the four colours (index modulo 4) of palette 0..13, as ARGB. */
juce::uint32 paletteColour (int palette, int index);

/** The base colour of a beast seed, as ARGB. */
juce::uint32 creatureBaseColour (SkinSeed seed);
