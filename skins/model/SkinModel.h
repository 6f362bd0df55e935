#pragma once

#include "skins/art/CreatureTable.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>
#include <vector>

// A rolled controller shell is one 32-bit SkinSeed; everything about it is derived from that number.

/** A shell's seed; its top two bits give the class (00 ordinary, 01 legendary, 10 dark matter, 11 beast). */
using SkinSeed = std::int32_t;

enum class SkinClass { ordinary = 0, legendary = 1, darkMatter = 2, beast = 3 };

inline SkinClass skinClassOf (SkinSeed seed) noexcept
{
    return static_cast<SkinClass> ((static_cast<std::uint32_t> (seed) >> 30) & 3u);
}

/** The creature row of a BEAST seed: (seed & 0x7F) mod 100, so 100..127 fold onto 0..27. */
inline int creatureIndexOf (SkinSeed seed) noexcept
{
    return static_cast<int> ((static_cast<std::uint32_t> (seed) & 0x7Fu) % 100u);
}

/** The creature number shown for a BEAST seed: bits 8..29. */
inline int creatureNumberOf (SkinSeed seed) noexcept
{
    return static_cast<int> ((static_cast<std::uint32_t> (seed) >> 8) & 0x3FFFFFu);
}

/** The decoded look of a seed. */
struct SkinSpec
{
    int pattern = 0;     // 0..24, 40..49; 25 and 26 for the fixed looks
    int overlay = -1;    // -1, or 4, 18, 19, 22
    int palette = 0;     // -3..13; -3..-1 are generated harmonies
    int finish = 0;      // 0..9
    int stickShape = 0;  // 0..12
    int stickColour = 0; // 0 matched, 1 white, 2 black
    int material = 0;    // 0..12
    int stickers = 0;    // 0 none, else 1 + a draw 0..59 (a flag, not the count)

    bool operator== (const SkinSpec& o) const noexcept
    {
        return pattern == o.pattern && overlay == o.overlay && palette == o.palette && finish == o.finish
            && stickShape == o.stickShape && stickColour == o.stickColour && material == o.material
            && stickers == o.stickers;
    }
    bool operator!= (const SkinSpec& o) const noexcept { return ! operator== (o); }
};

/** Rarity tiers 0..9. */
enum RarityTier : int
{
    uncommonTier = 0, rareTier, epicTier, exoticTier, mythicTier,
    legendaryTier, darkMatterTier, beastTier, beastEpicTier, beastLegendaryTier
};

/** The seeds that keep the classic look. Readable from any thread: readers binary-search an immutable
    snapshot; writers (the settings store, message thread) publish a new merged copy. Never emptied. */
class ClassicSeedSet
{
public:
    ClassicSeedSet();

    bool contains (SkinSeed seed) const;

    /** Merges the seeds in (duplicates are harmless). */
    void addAll (const std::vector<SkinSeed>& seeds);

    /** The members in ascending order. */
    std::vector<SkinSeed> sortedCopy() const;

    size_t size() const;

private:
    using Snapshot = std::shared_ptr<const std::vector<SkinSeed>>;
    Snapshot snapshot() const;

    mutable juce::SpinLock lock;
    Snapshot current;
};

/** The process-wide set, created empty on first use. */
ClassicSeedSet& classicSeeds();

SkinSpec decodeSkin (SkinSeed seed);

/** The look of a seed as it reads inside (classicLook true) or outside classicSeeds, whatever the set holds. */
SkinSpec decodeSkinLook (SkinSeed seed, bool classicLook);

RarityTier skinTier (SkinSeed seed);

/** Tier name and colour; a tier below 0 reads as 0, above 9 as 9. */
const char* rarityName (int tier);
juce::Colour rarityColour (int tier);
