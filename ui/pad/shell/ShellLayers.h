#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

// The layers a rolled shell adds over its finish body, called from the shell renderer in a fixed order, and
// the wear that every shell can show. The pattern layer lives in ShellPattern.h.

using ShellPalette = std::array<juce::Colour, 4>;

/** The per-finish art of the shell, drawn clipped to the body after the grain. */
struct ShellArtInputs
{
    int finish = 0;
    juce::uint32 skinColour = 0xff3d7bff;
    std::int32_t seed = 0;   ///< activeSkinSeed, read by finish 18
    bool lowDetail = false;  ///< thumbnails and previews
    bool stillPicture = false;
};

void paintShellFinishArt (juce::Graphics& g, const ShellArtInputs& in);

/** The surface finish 1..9 of a rolled skin (others draw nothing), placed by the skin's seed. */
void paintSurfaceFinish (juce::Graphics& g, int finish, const ShellPalette& palette, std::int32_t seed);
/** The material 1..12 of a rolled skin (others draw nothing). */
void paintSkinMaterial (juce::Graphics& g, int material, const ShellPalette& palette, std::int32_t seed);
/** Groups of scratch strokes, clipped to the controller outline. */
void paintScratchMarks (juce::Graphics& g, std::int32_t seed);

/** The wear of the shell at skinWearLevel, placed by activeSkinSeed. */
void paintShellWear (juce::Graphics& g, int material, juce::Colour base);

/** How many of each mark a wear paint drew. */
struct ShellWearCounts
{
    int scratches = 0, arcScuffs = 0, chips = 0;
};

/** The wear at a given level (0..10, clamped) for a given seed. */
ShellWearCounts paintShellWear (juce::Graphics& g, int material, juce::Colour base, int level, std::int32_t seed);

/** Points every 4 units along the flattened controller outline; built once per process. */
const std::vector<juce::Point<float>>& outlineSamplePoints();
