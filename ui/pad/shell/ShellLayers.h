#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// The layers a rolled shell adds over its finish body. They are called from the shell renderer in a fixed
// order; the painters that are not drawn yet are empty calls (see ShellLayers.cpp).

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

/** The pattern layer of a rolled shell; the generator continues from the caller's state. */
void paintShellPattern (juce::Graphics& g, juce::Random& random, const ShellPalette& palette, int kind, float strength);
void paintSurfaceFinish (juce::Graphics& g, int finish, const ShellPalette& palette);
void paintSkinMaterial (juce::Graphics& g, int material, const ShellPalette& palette);
void paintScratchMarks (juce::Graphics& g, std::int32_t seed);
void paintShellWear (juce::Graphics& g, int material, juce::Colour base);
