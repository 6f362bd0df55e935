#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// Stand-in for the sticker layer's records: the sticker issue replaces it in place.

/** One sticker on the controller shell, a plain value record (centre and size in design units). */
struct PlacedSticker
{
    std::int32_t id = 0;
    std::int32_t skinIndex = 0;
    std::int32_t userIndex = -1;               ///< -1 for a skin sticker
    float x = 0.0f, y = 0.0f;
    float size = 30.0f;
    float rotation = 0.0f;
    float lift = 0.0f;                         ///< peel progress as shown, 0..1
    float liftTarget = 0.0f;
    float liftVelocity = 0.0f;
    bool overControl = false;
    juce::Point<float> peelDir { 0.7f, -0.7f };
    bool peeledOff = false;
    float fallTime = -1.0f;                    ///< below 0 while not falling
    bool grabbedAtCentre = false;              ///< the first drag chooses the peel direction
    juce::Point<float> grabDir { 0.7f, -0.7f };
    juce::Point<float> fallStart, fallExit;
    juce::Point<float> fallDir { 0.0f, 1.0f };
    float slideDuration = 0.5f;
    float spin = 1.0f;
};

/** A copy of a sticker at the moment it came off, with the seconds since then. */
struct PeelResidue
{
    PlacedSticker sticker;
    float age = 0.0f;
};

/** An open spot of the shell where a skin sticker may sit. */
struct StickerSlot
{
    float x = 0.0f, y = 0.0f, radius = 0.0f;
};

/** The die-cut outline of a sticker at that centre and size (stand-in: empty). */
juce::Path stickerOutline (std::int32_t id, juce::Point<float> centre, float size);
