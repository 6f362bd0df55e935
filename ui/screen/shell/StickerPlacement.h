#pragma once

#include "ui/screen/shell/OpenShellSpots.h"
#include "ui/collect/stickers/PlacedSticker.h"
#include "ui/collect/stickers/StickerId.h"

#include <optional>
#include <vector>

// Where a sticker from the book may sit on the shell: the spot test, the search around a drop point and the
// "id:x:y:rotation:size" records kept in the customStickers setting.

inline constexpr float stickerSizes[4] { 24.0f, 30.0f, 38.0f, 50.0f };

/** 24, 30, 38 or 50, from a hash of the id. */
float stickerSizeFor (StickerId id) noexcept;

/** Inside the outline, out of the lower-centre band, covering no blocking zone and at most 10 % of tolerant ones,
    with the ring at size + 4 on the shell. */
bool stickerSpotClear (juce::Point<float> p, float r, const std::vector<ShellZone>& zones, const OutlinePolygon& outline);

/** Every step-6 offset within 110 units but (0, 0), shortest first. */
const std::vector<juce::Point<float>>& stickerFitOffsets();

/** No placed sticker (not peeled, not falling, other slot) nearer than 0.8 x the two sizes. */
bool clearOfPlacedStickers (juce::Point<float> q, float size, const std::vector<PlacedSticker>& placed, int ignoredSlot);

/** The drop point when it is free, else the nearest free offset around it; nothing when none fits. */
std::optional<juce::Point<float>> fitSticker (juce::Point<float> p, float size, const std::vector<ShellZone>& zones,
                                              const OutlinePolygon& outline, const std::vector<PlacedSticker>& placed,
                                              int ignoredSlot);

/** "id:x:y:rotation:size" with 1, 1, 3 and 1 decimals. */
juce::String stickerRecord (StickerId id, float x, float y, float rotation, float size);

/** A stored record read back; nothing for a hole "x", a malformed, non-finite or out-of-range entry. */
struct StickerEntry
{
    StickerId id = 0;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, size = 0.0f;
};
std::optional<StickerEntry> parseStickerEntry (const juce::String& entry);

/** What a drop did: the (English) screen message and whether the list changed. */
struct StickerDropResult
{
    bool stuck = false;
    juce::String message;
};

/** Sticks a new sticker near p, removing the "x" holes and appending its record; rotationU is a uniform 0..1. */
StickerDropResult dropStickerInto (juce::StringArray& customStickers, StickerId id, juce::Point<float> p,
                                   const std::vector<ShellZone>& zones, const OutlinePolygon& outline,
                                   const std::vector<PlacedSticker>& placed, float rotationU);
