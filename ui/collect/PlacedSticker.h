#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/collect/stickers/StickerArt.h"

#include <cstdint>

class QSPad;

/** The shading of the shell under a sticker: its unit normal, its light factor (1 on a flat surface) and half
    the change of the light factor one size to either side along x and y. */
struct StickerLighting
{
    float nx = 0.0f, ny = 0.0f, nz = 1.0f;
    float light = 1.0f;
    float gradX = 0.0f, gradY = 0.0f;
};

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
    bool lightingValid = false;                ///< lighting holds values for the present centre and size
    StickerLighting lighting;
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

/** Where a falling sticker is drawn at one moment; it shows its face while cos (phase) >= 0. */
struct FallPose
{
    float x = 0.0f, y = 0.0f, scale = 1.0f, angle = 0.0f, phase = 0.0f, alpha = 1.0f;
};

/** The pose of a falling sticker at its fallTime: a slide to just past the edge, then a throw that fades in 3.2 s. */
FallPose fallPose (const PlacedSticker& s);

/** The square that holds a falling sticker drawn at its pose, with its shadow. */
juce::Rectangle<float> stickerBounds (const PlacedSticker& s);

/** The area a sticker repaints: stickerBounds while falling, else the square of half-side 1.5 size + 12. */
juce::Rectangle<float> stickerRepaintArea (const PlacedSticker& s);

/** The trimmed text as a number within min..max when it is one (digits, ".-+eE" only), else the fallback. */
float parseBoundedFloat (const juce::String& text, float min, float max, float fallback);

/** A sticker lying on the shell, flat or lifted along its peelDir, at opacity alpha. */
void paintPlacedSticker (QSPad& pad, juce::Graphics& g, PlacedSticker& s, float alpha);

/** A sticker in the air at its fall pose, face or back. */
void paintTumblingSticker (QSPad& pad, juce::Graphics& g, const PlacedSticker& s);
