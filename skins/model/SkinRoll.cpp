/*
 * Picks a tier by weight from a pool, then builds a seed that falls in that tier. A roll first
 * chooses the pool from the two pity counters, then draws, then updates the counters from the seed
 * it got. The counters and the list of found creatures belong to the caller, so they must be
 * passed back in unchanged for the guarantees to hold across rolls.
 */
#include "skins/model/SkinRoll.h"

// Indexed by tier. The creature tiers sum to 1000 and the top pool to 85, so a guaranteed creature
// is tier 9 in 50 of 1000 draws.
const std::array<int, 10> rollWeights = { 3000, 3000, 1800, 900, 265, 25, 10, 700, 250, 50 };

bool tierInPool (int tier, int pool)
{
    switch (pool)
    {
        case creaturePool: return tier == 7 || tier == 8 || tier == 9;
        case topPool:      return tier == 5 || tier == 6 || tier == 9;
        default:           return tier >= 0 && tier <= 9;
    }
}

int rollPoolWeight (int pool)
{
    int total = 0;

    for (int tier = 0; tier < 10; ++tier)
        if (tierInPool (tier, pool))
            total += rollWeights[(size_t) tier];

    return total;
}

SkinSeed drawSeedFromPool (Random48& generator, int pool)
{
    // One draw is walked down the weights: in the open pool 6500 loses 3000 twice, and the
    // remaining 500 is below 1800, giving tier 2. The jmax keeps the bound positive for a pool
    // without weight, which ends in the fallback below.
    int x = generator.nextInt (juce::jmax (rollPoolWeight (pool), 1));

    for (int tier = 0; tier < 10; ++tier)
    {
        if (! tierInPool (tier, pool))
            continue;

        if (x < rollWeights[(size_t) tier])
            return makeSeedForTier (tier, generator);

        x -= rollWeights[(size_t) tier];
    }

    return makeSeedForTier (0, generator);
}

SkinSeed makeSeedForTier (int tier, Random48& generator)
{
    if (tier == 5 || tier == 6)
    {
        const auto classBits = tier == 5 ? 0x40000000u : 0x80000000u;
        return static_cast<SkinSeed> (classBits | (generator.next32() >> 2));
    }

    if (tier >= 7 && tier <= 9)
    {
        // First row and row count per creature tier: 0..59, 60..89 and 90..99.
        static const int bases[3][2] = { { 0, 60 }, { 60, 30 }, { 90, 10 } };
        // The 23 variant bits land in bits 7..29, between the class bits and the 7-bit row, so
        // neither is disturbed.
        const auto variant = generator.next32() >> 9;
        const auto* row = bases[tier - 7];
        const auto index = static_cast<std::uint32_t> ((row[0] + generator.nextInt (row[1])) % 100);
        return static_cast<SkinSeed> (0xC0000000u | (variant << 7) | index);
    }

    const int wanted = juce::jlimit (0, 4, tier);
    SkinSeed candidate = 0;

    // Ordinary tiers have no bit pattern to set, so seeds are drawn until skinTier agrees. The cap
    // bounds the loop; if it runs out, the last candidate is returned whatever its tier.
    for (int draw = 0; draw < 20000; ++draw)
    {
        candidate = static_cast<SkinSeed> (generator.next32() >> 2);

        if (skinTier (candidate) == wanted)
            break;
    }

    return candidate;
}

SkinSeed rollSkinSeed (Random48& generator, int& pityBeast, int& pityTop, juce::StringArray& beastsFound,
                       bool& guaranteed)
{
    // With pityBeast at 9 the tenth roll is forced, with pityTop at 49 the fiftieth. The top
    // guarantee goes first; if it yields no creature, pityBeast keeps growing and the creature
    // guarantee applies to the next roll.
    const int pool = pityTop + 1 >= topPityLimit ? topPool : (pityBeast + 1 >= creaturePityLimit ? creaturePool : openPool);
    guaranteed = pool != openPool;

    const auto seed = drawSeedFromPool (generator, pool);
    ++pityBeast;
    ++pityTop;

    if (skinClassOf (seed) == SkinClass::beast)
    {
        pityBeast = 0;
        const auto index = juce::String (creatureIndexOf (seed));

        if (! beastsFound.contains (index))
            beastsFound.add (index);
    }

    const auto tier = skinTier (seed);

    // Tests the seed, not the pool, so a lucky open roll resets the counter as well.
    if (tier == legendaryTier || tier == darkMatterTier || tier == beastLegendaryTier)
        pityTop = 0;

    return seed;
}

SkinSeed rollSkinSeed (int& pityBeast, int& pityTop, juce::StringArray& beastsFound, bool& guaranteed)
{
    return rollSkinSeed (skinSystemRandom(), pityBeast, pityTop, beastsFound, guaranteed);
}
