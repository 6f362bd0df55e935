#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// A sticker is one 32-bit number: 0..39 a base design, 40..1039 a remix look of a design, every other value
// (read unsigned) a generated sticker whose looks come from a hash of the id.

using StickerId = std::int32_t;

/** The looks of a generated sticker, cut from stickerHash as mixed-radix digits. */
struct StickerLooks
{
    int design = 0;   // 0..39
    int cutShape = 0; // 0..21
    int tone = 0;     // 0..11
    int pattern = 0;  // 0..9
    int accent = 0;   // 0..7
    int finish = 0;   // 0..7
    int tilt = 0;     // 0..6, the design turned by (tilt - 3) * 0.12 radians
    float hue = 0.0f; // 0, 1/91 .. 90/91
};

std::uint32_t stickerHash (StickerId id) noexcept;

StickerLooks decodeSticker (StickerId id) noexcept;

/** The base design 0..39 of any id. */
int stickerDesign (StickerId id) noexcept;

/** The remix look 0..24, -1 for a base design, -2 for a generated sticker. */
int stickerVariant (StickerId id) noexcept;

/** The English display name, upper case. */
juce::String stickerName (StickerId id);

bool isIridescentSticker (StickerId id) noexcept;

/** A stored id read as the C library reads a decimal long: leading white space, an optional sign, digits up to
    the first other character (0 when there are none), saturating at the 32-bit limits. */
StickerId stickerIdFromText (const juce::String& text);

/** The opaque base colour of a generated sticker (hue of its looks, saturation and brightness of its tone). */
juce::Colour stickerBaseColour (StickerId id);

extern const char* const stickerDesignNames[40];
extern const char* const stickerLookWords[25];
extern const char* const stickerColourWords[17];
extern const char* const stickerToneWords[12];
extern const float stickerToneLevels[12][2];
extern const char* const stickerFinishWords[8];
