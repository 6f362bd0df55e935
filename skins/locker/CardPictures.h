#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

#include "ui/pad/relief/FlatPadPicture.h"
#include "ui/pad/relief/ReliefRenderer.h"

// The pictures the skin locker keeps per SkinRef: the skin is asked of the picture sources step by step, made
// into the relief renderer's texture, and turned into relief pictures for the cards that show it.

/** Scratch buffers of the relief renderer, reused from render to render. */
using ReliefWorkspace = qs3d::Scratch;

/** The pictures of one skin. */
struct CardPictures
{
    juce::Image bodyPicture;   ///< from the skin baker, kept until the full picture is composed
    bool requested = false;    ///< a picture source has been asked
    juce::Image fullPicture;   ///< the whole controller in the skin at scale 0.6, kept until the flat picture exists
    FlatPadPicture flat;       ///< the texture of every relief picture
    bool ready = false;        ///< flat exists; relief pictures can be made
    std::array<juce::Image, 2> sideRelief;  ///< carousel side card lit from the left (0) and the right (1)
    int sideReliefWidth = 0, sideReliefHeight = 0;
    juce::Image gridRelief;
    double lastUsedMs = 0.0;   ///< the overlay's clock
};

/** The last live relief picture made with one workspace, with everything it was made for. */
struct LiveReliefSlot
{
    juce::String key;
    int pixelWidth = 0, pixelHeight = 0, quality = 0, frame = 0;
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f, sheen = 0.0f, rim = 0.0f;
    juce::Image picture;
};

/** The light of every locker card: key and rim colour. */
inline constexpr juce::uint32 cardLightColour = 0xff7df9ff;

/** The relief view of a carousel side card lit from the left (side 0) or the right (side 1). */
qs3d::View sideReliefView (int side);
/** The relief view of a grid card. */
qs3d::View gridReliefView();

/** Draws a card picture stretched into a rectangle, or blitted at a whole pixel when it already has that size. */
void drawPictureInto (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> rect);
