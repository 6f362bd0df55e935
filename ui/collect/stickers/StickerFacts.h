#pragma once

#include "ui/collect/stickers/StickerId.h"

// What the sticker preview card says about a sticker: its rarity tier and the COLORS, FINISH and SIZE words.

inline constexpr int stickerTierCount = 5;
extern const char* const stickerTierNames[stickerTierCount];
extern const juce::uint32 stickerTierColours[stickerTierCount];

/** 0 COMMON .. 4 LEGENDARY: base designs RARE, remixes EPIC when iridescent else UNCOMMON, generated stickers by
    their finish, one in 32 raised a tier. */
int stickerRarity (StickerId id) noexcept;

juce::String stickerColoursWord (StickerId id);
juce::String stickerFinishWord (StickerId id);
/** SMALL, MEDIUM, LARGE or XL: the size the sticker gets on the shell. */
juce::String stickerSizeWord (StickerId id);
