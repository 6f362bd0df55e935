#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"

#include <cstdint>
#include <vector>

/** What tells two skin tiles apart: family and style, and the row colours the tile is painted from. */
struct CreatureTileKey
{
    std::uint32_t familyStyle = 0; // family in bits 0..7, style in bits 8..15
    std::uint32_t colour0 = 0, colour1 = 0, colour2 = 0, colour5 = 0;

    bool operator== (const CreatureTileKey& o) const noexcept
    {
        return familyStyle == o.familyStyle && colour0 == o.colour0 && colour1 == o.colour1 && colour2 == o.colour2
               && colour5 == o.colour5;
    }
};

/** The key of a skin's row (or of the row of its clamped index when it has none). */
CreatureTileKey creatureTileKey (const CreatureSkin& skin) noexcept;

/** The skin's 128 x 128 seamless skin tile, from a small process-wide cache (most recently used first, 24
    tiles); rendered on a miss. Safe to call from any thread; the tile stays valid after eviction. */
juce::Image cachedCreatureTile (const CreatureSkin& skin);

/** A fresh tile; the cache is its only caller outside tests and tools. */
juce::Image renderCreatureTile (const CreatureSkin& skin);

/** The cached keys, most recently used first. */
std::vector<CreatureTileKey> creatureTileCacheKeys();

/** Drops every cached tile (the shutdown hook does the same). */
void clearCreatureTileCache();
