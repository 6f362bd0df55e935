/*
 * Paints a square texture for a skin and keeps recent ones in a shared list. A lookup builds a key
 * from the skin's row, searches the list under its lock, and either moves the hit to the front or
 * renders a new tile there and drops the oldest beyond the limit. The painters use no running
 * random state: variation comes from tileHash on wrapped positions or fixed indices, so whatever
 * crosses an edge is painted alike on the opposite side.
 */
#include "skins/creature/SkinTile.h"

#include "skins/art/CreaturePrimitives.h"
#include "skins/art/ScalePrimitives.h"
#include "skins/creature/BodyPoints.h"
#include "ui/look/ShutdownHooks.h"

#include <cmath>
#include <list>

using namespace paintkit;

namespace
{
constexpr size_t maxTiles = 24;
constexpr int tileSize = 128;

struct TileEntry
{
    CreatureTileKey key;
    juce::Image tile;
};

struct TileCache
{
    // Guards entries; each function that touches the list holds it for the whole access.
    juce::CriticalSection lock;
    std::list<TileEntry> entries; // most recently used first
};

TileCache& tileCache()
{
    static TileCache cache;
    // The static initialiser registers the hook once, on first use, after the cache itself exists.
    // The hook empties the list but leaves the object usable, so a later lookup can fill it again.
    static const bool hooked = [] {
        addShutdownHook ([] { clearCreatureTileCache(); });
        return true;
    }();
    juce::ignoreUnused (hooked);
    return cache;
}

float tileHash (int x, int y) noexcept
{
    // Unsigned arithmetic, so overflow wraps by definition and negative inputs are fine. The low
    // 16 bits become a value from 0 to 1, both ends included.
    std::uint32_t h = (std::uint32_t) x * 0x165667B1u + (std::uint32_t) y * 0x27D4EB2Fu + 0x68E31DA4u;
    h ^= h >> 13;
    h *= 0x4BF19F61u;
    return (float) ((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

int wrap (float v) noexcept
{
    // The remainder is shifted to be non-negative, since % keeps the sign in C++: -16 gives 112,
    // and 128 gives 0.
    const int i = (int) std::floor (v);
    return ((i % tileSize) + tileSize) % tileSize;
}

void scaleRows (juce::Graphics& g, const CreatureSkin& skin, int family, juce::Colour ink, juce::Colour sheen)
{
    const auto up = juce::Point<float> (0.0f, -1.0f), across = juce::Point<float> (1.0f, 0.0f);
    const auto tipC = skin.bodyRamp[4].interpolatedWith (skin.glow[2], 0.5f), featherC = rampColour (skin.bellyRamp, 0.8f);
    // Rows run from y = 144 up to -16, so each row overlaps the one below it. The extra rows and
    // columns outside the tile supply the parts that reach in over its edges.
    for (int r = 9; r >= -1; --r)
        for (int i = -1; i <= 4; ++i)
        {
            // Eight rows fill the tile, an even number, so the half-column shift of row 8 matches
            // row 0 and the pattern joins vertically.
            const float y = 16.0f * (float) r, x = 32.0f * (float) i + ((r & 1) != 0 ? 16.0f : 0.0f);
            const float I = tileHash (wrap (x), wrap (y));
            const auto colour = rampColour (skin.bodyRamp, juce::jlimit (0.0f, 1.0f, 0.4f * I + 0.44f));
            const float gloss = I > 0.72f ? 0.3f : 0.0f;
            const juce::Point<float> c (x, y);
            if (family == 0)
                drawKeeledScale (g, c, up, across, 28.0f, 32.0f, colour, gloss, ink, sheen);
            else if (family == 1)
                drawRoundScale (g, c, up, across, 26.0f, 34.0f, colour, gloss, ink, tipC);
            else
                drawFeatherScale (g, c, up, across, 34.0f, 26.0f, colour, gloss, ink, featherC);
        }
}

void scutes (juce::Graphics& g, const CreatureSkin& skin)
{
    for (int r = 9; r >= -1; --r)
        for (int i = -1; i <= 8; ++i)
        {
            const float y = 16.0f * (float) r, x = 16.0f * (float) i + ((r & 1) != 0 ? 8.0f : 0.0f);
            const int X = wrap (x), Y = wrap (y);
            const float H = tileHash (X, Y);
            // The jitter is hashed from the wrapped position, so the copies at opposite edges move
            // together. X stays below 128, so the offsets 131, 262 and 393 never reuse another
            // draw's input.
            const juce::Point<float> c (x + 7.0f * (tileHash (X + 131, Y) - 0.5f), y + 5.0f * (tileHash (X + 262, Y) - 0.5f));
            drawLobedScute (g, c, { 0.0f, -1.0f }, { 1.0f, 0.0f }, 22.0f, 12.0f,
                            rampColour (skin.bodyRamp, juce::jlimit (0.0f, 1.0f, 0.45f * H + 0.4f)), H > 0.8f ? 0.2f : 0.0f,
                            2.0f * tileHash (X + 393, Y) - 1.0f);
        }
}

void plateRows (juce::Graphics& g, const CreatureSkin& skin, juce::Colour ink)
{
    for (int r = 4; r >= -1; --r)
    {
        const float B = 32.0f * (float) r;
        // Bands four apart are the same band after wrapping, so they share a seed: row -1 gives 3
        // and row 4 gives 0.
        const int q = ((r % 4) + 4) % 4;
        g.setColour (black.withAlpha ((juce::uint8) 0x59));
        // Painted before the band's own fill, which covers its first 2 units. The 3 units left
        // fall on the band below, which is already painted because the rows run upward.
        g.fillRect (0.0f, B + 30.0f, 128.0f, 5.0f);
        g.setGradientFill (juce::ColourGradient (rampColour (skin.bodyRamp, 0.66f), 0.0f, B,
                                                 skin.bodyRamp[0].interpolatedWith (skin.bodyRamp[1], 0.88f), 0.0f, B + 32.0f, false));
        g.fillRect (0.0f, B, 128.0f, 32.0f);
        g.setColour (rampColour (skin.bodyRamp, 0.95f).withAlpha ((juce::uint8) 0x73));
        g.fillRect (0.0f, B + 1.0f, 128.0f, 1.2f);
        g.setColour (ink.withAlpha ((juce::uint8) 0xD9));
        g.fillRect (0.0f, B + 31.0f, 128.0f, 1.4f);
        for (int k = 0; k < 6; ++k)
        {
            const float y = B + 5.0f + 20.0f * tileHash (k, q + 50), x = 128.0f * tileHash (k, q + 40);
            ellipse (g, x - 1.2f, y - 1.0f, 2.4f, 2.0f, black.withAlpha ((juce::uint8) 0x47));
        }
        for (int k = 0; k < 4; ++k)
        {
            const float x = 32.0f * (float) k + ((r & 1) != 0 ? 16.0f : 0.0f) + 10.0f, y = B + 15.0f;
            ellipse (g, x - 2.2f, y - 1.2f, 6.0f, 4.8f, black.withAlpha ((juce::uint8) 0x66));
            ellipse (g, x - 3.0f, y - 2.4f, 6.0f, 4.8f, rampColour (skin.bellyRamp, 0.55f));
            ellipse (g, x - 1.8f, y - 1.8f, 2.0f, 1.4f, white.withAlpha ((juce::uint8) 0x59));
        }
    }
}

void spots (juce::Graphics& g, const CreatureSkin& skin)
{
    for (int k = 0; k < 46; ++k)
    {
        const float x = 128.0f * tileHash (k, 1), y = 128.0f * tileHash (k, 2), N = tileHash (k, 3);
        // The large blotches come first, so the small spots lie on top of them.
        const bool large = k < 10;
        const float A = large ? 12.0f * N + 6.0f : 2.2f * N + 1.2f;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
            {
                const float cx = x + 128.0f * (float) j, cy = y + 128.0f * (float) i;
                // Of the nine wrapped copies only those that can reach the tile are painted. With
                // x = 125 and A = 10, the copy at -3 reaches 12 and stays, while the one at 253 is
                // skipped.
                if (cx + 1.5f * A < 0.0f || cx - 1.5f * A > 128.0f || cy + 1.5f * A < 0.0f || cy - 1.5f * A > 128.0f)
                    continue;
                if (large)
                {
                    ellipse (g, cx - 1.4f * A, cy - A, 2.8f * A, 2.0f * A, rampColour (skin.bodyRamp, 0.18f).withAlpha (0.22f));
                    ellipse (g, cx - 0.8f * A, cy - 0.6f * A, 1.6f * A, 1.2f * A,
                             skin.bodyRamp[0].interpolatedWith (skin.bodyRamp[1], 0.48f).withAlpha ((juce::uint8) 0x40));
                }
                else
                {
                    ellipse (g, cx - A + 0.6f, cy - A + 0.9f, 2.0f * A, 2.0f * A, black.withAlpha ((juce::uint8) 0x4C));
                    ellipse (g, cx - A, cy - A, 2.0f * A, 2.0f * A, rampColour (skin.bodyRamp, 0.62f));
                    ellipse (g, cx - 0.5f * A, cy - 0.6f * A, 0.7f * A, 0.6f * A, white.withAlpha ((juce::uint8) 0x47));
                }
            }
    }
}
} // namespace

CreatureTileKey creatureTileKey (const CreatureSkin& skin) noexcept
{
    const auto& row = skin.row != nullptr ? *skin.row : creatureAt (juce::jlimit (0, 99, (int) skin.index));
    // Family 3 with style 2 packs to 515. Any new row value that renderCreatureTile comes to
    // depend on has to join the key, or skins that differ only there would share one tile.
    return { (std::uint32_t) row.family | ((std::uint32_t) row.style << 8), row.colours[0], row.colours[1], row.colours[2],
             row.colours[5] };
}

juce::Image renderCreatureTile (const CreatureSkin& skin)
{
    juce::Image tile (juce::Image::ARGB, tileSize, tileSize, true, juce::SoftwareImageType());
    juce::Graphics g (tile);
    const auto& row = skin.row != nullptr ? *skin.row : creatureAt (juce::jlimit (0, 99, (int) skin.index));
    const auto ink = skin.bodyRamp[0].interpolatedWith (black, 0.7f);
    const auto sheen = skin.bodyRamp[4].interpolatedWith (skin.glow[2], 0.35f);
    // A mid-ramp base under the pattern, so gaps between scales or spots don't stay transparent.
    g.setColour (rampColour (skin.bodyRamp, 0.5f));
    g.fillAll();
    const int family = row.family;
    if (family <= 2)
        scaleRows (g, skin, family, ink, sheen);
    else if (family == 3)
        scutes (g, skin);
    else if (family == 4)
        plateRows (g, skin, ink);
    else
        spots (g, skin);
    return tile;
}

juce::Image cachedCreatureTile (const CreatureSkin& skin)
{
    auto& cache = tileCache();
    const auto key = creatureTileKey (skin);
    // Held through the rendering as well, so two threads that miss on the same key don't both
    // paint it; other lookups wait meanwhile.
    const juce::ScopedLock held (cache.lock);
    auto& list = cache.entries;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->key == key)
        {
            // Relinks the node at the front without copying it; returning straight away ends the
            // loop.
            list.splice (list.begin(), list, it);
            // A juce::Image shares its pixels between copies, so callers must not paint into the
            // tile they get.
            return list.front().tile;
        }
    list.push_front ({ key, renderCreatureTile (skin) });
    if (list.size() > maxTiles)
        list.pop_back();
    return list.front().tile;
}

std::vector<CreatureTileKey> creatureTileCacheKeys()
{
    auto& cache = tileCache();
    const juce::ScopedLock held (cache.lock);
    std::vector<CreatureTileKey> keys;
    for (const auto& e : cache.entries)
        keys.push_back (e.key);
    return keys;
}

void clearCreatureTileCache()
{
    auto& cache = tileCache();
    const juce::ScopedLock held (cache.lock);
    cache.entries.clear();
}
