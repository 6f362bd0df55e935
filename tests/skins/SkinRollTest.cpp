/*
 * Checks how seeds are rolled: a draw picks a tier from a weighted pool, a seed is made for that
 * tier, and two pity counters narrow the pool when luck runs out. Generators start from chosen
 * states, so a test can force an exact draw and then read the tier back from the seed. The caller
 * owns the counters and the list of found creatures, and rollSkinSeed updates them in place. Long
 * runs then confirm that the guarantees hold over thousands of rolls.
 */
#include <gtest/gtest.h>

#include "skins/model/SkinRoll.h"
#include "skins/SkinTestSupport.h"

#include <numeric>
#include <set>

namespace
{
SkinSeed seedOf (std::uint32_t bits) { return static_cast<SkinSeed> (bits); }

/** A state whose next nextInt (total) is x. */
std::uint64_t stateForDraw (int x, int total)
{
    // nextInt computes draw * total >> 32, so the smallest draw giving x is x * 2^32 / total
    // rounded up. For 3000 of 10000 that is 1288490188.8, hence 1288490189. Rounding down would
    // give 2999. x must be below total, or the result no longer fits 32 bits.
    const auto next = (std::uint32_t) ((((std::uint64_t) x << 32) + (std::uint64_t) total - 1) / (std::uint64_t) total);
    return skintest::stateBefore (next);
}
}

TEST (SkinRoll, WeightsAndPools)
{
    // The weights are in ten-thousandths. The top pool's 85 are tiers 5 and 6 with 35 together and
    // tier 9 with 50.
    EXPECT_EQ (std::accumulate (rollWeights.begin(), rollWeights.end(), 0), 10000);
    EXPECT_EQ (rollPoolWeight (openPool), 10000);
    EXPECT_EQ (rollPoolWeight (creaturePool), 1000);
    EXPECT_EQ (rollPoolWeight (topPool), 85);
}

TEST (SkinRoll, SeedsForEachTierFromAFixedState)
{
    // From state 0 the first draw is 0, so each row expects the lowest seed of its tier.
    // stateAfter pins the number of draws: 11 is one step, 277363943098 two. An extra draw would
    // shift every later roll from the same generator.
    struct Row { int tier; std::uint32_t seed; std::uint64_t stateAfter; };
    const Row rows[] = {
        { 5, 0x40000000, 11 }, { 6, 0x80000000, 11 },
        { 7, 0xC0000000, 277363943098ull }, { 8, 0xC000003C, 277363943098ull }, { 9, 0xC000005A, 277363943098ull },
    };

    for (const auto& row : rows)
    {
        Random48 state (0);
        EXPECT_EQ ((std::uint32_t) makeSeedForTier (row.tier, state), row.seed) << row.tier;
        EXPECT_EQ (state.state, row.stateAfter) << row.tier;
    }

    // Ordinary tiers repeat until the tier matches; out-of-range tiers read as 0 and 4.
    for (int tier : { -3, 0, 1, 2, 3, 4, 10 })
    {
        Random48 state (12345);
        for (int i = 0; i < 20; ++i)
        {
            const auto seed = makeSeedForTier (tier, state);
            EXPECT_EQ (skinClassOf (seed), SkinClass::ordinary);
            EXPECT_EQ ((int) skinTier (seed), juce::jlimit (0, 4, tier)) << tier;
        }
    }

    Random48 state (99);
    for (int i = 0; i < 2000; ++i)
    {
        // A legendary seed has 01 as its top two bits.
        EXPECT_EQ ((std::uint32_t) makeSeedForTier (5, state) >> 30, 1u);
        const auto beast = makeSeedForTier (9, state);
        // Low bits 100 to 127 would fold onto creatures 0 to 27, so a rolled beast must stay below
        // 100 to keep its tier.
        EXPECT_TRUE (creatureIndexOf (beast) >= 90 && ((std::uint32_t) beast & 0x7Fu) < 100u);
        const auto epic = makeSeedForTier (8, state);
        EXPECT_EQ (skinTier (epic), beastEpicTier);
    }
}

TEST (SkinRoll, PoolDrawsWalkTheTiersInOrder)
{
    struct Row { int pool; int draw; int tier; };
    // The draws probe the borders of the cumulative weights: in the open pool 8964 is the last
    // ordinary draw and 8965 the first of tier 5. The smaller pools walk only their own tiers, so
    // top pool draw 35 goes from tier 6 straight to 9.
    const Row rows[] = { { openPool, 0, 0 }, { openPool, 2999, 0 }, { openPool, 3000, 1 }, { openPool, 8964, 4 },
                         { openPool, 8965, 5 }, { openPool, 8990, 6 }, { openPool, 9000, 7 }, { openPool, 9949, 8 },
                         { openPool, 9950, 9 }, { openPool, 9999, 9 }, { creaturePool, 0, 7 }, { creaturePool, 700, 8 },
                         { creaturePool, 999, 9 }, { topPool, 0, 5 }, { topPool, 25, 6 }, { topPool, 35, 9 }, { topPool, 84, 9 } };

    for (const auto& row : rows)
    {
        Random48 state (stateForDraw (row.draw, rollPoolWeight (row.pool)));
        const auto seed = drawSeedFromPool (state, row.pool);
        EXPECT_EQ ((int) skinTier (seed), row.tier) << "pool " << row.pool << " draw " << row.draw;
    }
}

TEST (SkinRoll, PityLimitsAndCreaturesFound)
{
    struct Row
    {
        int pityBeast, pityTop;
        bool guaranteed;
        int pool;
    };
    // The counters hold the misses so far: 9 makes the tenth roll a sure creature, 49 the fiftieth
    // a sure top tier. When both are due, the top pool wins. Counters far beyond the limit still
    // trigger the guarantee.
    const Row rows[] = { { 8, 0, false, openPool }, { 9, 0, true, creaturePool }, { 9, 49, true, topPool },
                         { 0, 49, true, topPool }, { 9999, 9999, true, topPool }, { 9999, 10, true, creaturePool } };

    for (const auto& row : rows)
    {
        for (std::uint64_t start = 1; start < 200; start += 13)
        {
            // rollSkinSeed changes the counters, so each start works on copies and the row keeps
            // its original values for the comparison.
            int pityBeast = row.pityBeast, pityTop = row.pityTop;
            juce::StringArray found;
            bool guaranteed = false;
            Random48 random (start);
            const auto seed = rollSkinSeed (random, pityBeast, pityTop, found, guaranteed);
            const auto tier = (int) skinTier (seed);
            SCOPED_TRACE (testing::Message() << row.pityBeast << "/" << row.pityTop << " start " << start);

            EXPECT_EQ (guaranteed, row.guaranteed);
            EXPECT_TRUE (tierInPool (tier, row.pool)) << tier;

            const bool creature = skinClassOf (seed) == SkinClass::beast;
            EXPECT_EQ (pityBeast, creature ? 0 : row.pityBeast + 1);
            // Tier 9 is both a creature and a top tier, so it clears both counters. Tiers 7 and 8
            // clear only the creature one.
            EXPECT_EQ (pityTop, (tier == 5 || tier == 6 || tier == 9) ? 0 : row.pityTop + 1);
            EXPECT_EQ (found.size(), creature ? 1 : 0);
            if (creature)
                EXPECT_EQ (found[0], juce::String (creatureIndexOf (seed)));
        }
    }

    // Fifty rolls in a row never pass without a top tier, ten never without a creature, unless the top
    // guarantee took the tenth (then the eleventh is the creature).
    int pityBeast = 0, pityTop = 0, sinceCreature = 0, sinceTop = 0;
    juce::StringArray found;
    Random48 random (4242);

    for (int i = 0; i < 20000; ++i)
    {
        bool guaranteed = false;
        const auto tier = (int) skinTier (rollSkinSeed (random, pityBeast, pityTop, found, guaranteed));
        // These streaks are counted from the tiers alone, so an error in the pity counters cannot
        // hide itself.
        sinceCreature = tier >= 7 ? 0 : sinceCreature + 1;
        sinceTop = (tier == 5 || tier == 6 || tier == 9) ? 0 : sinceTop + 1;
        ASSERT_LE (sinceCreature, 10);
        ASSERT_LT (sinceTop, 50);
    }

    // Every creature is listed once, however often it came.
    std::set<juce::String> unique (found.begin(), found.end());
    // A set drops duplicates, so equal sizes mean that the list had none. Of the 100 creatures,
    // more than 90 must turn up.
    EXPECT_EQ (unique.size(), (size_t) found.size());
    EXPECT_GT (found.size(), 90);

    // An already found creature leaves the list alone but still resets the creature counter.
    const Random48 start (stateForDraw (0, 1000));
    // A copy of the generator reveals which creature the state yields, and that creature is listed
    // before the real roll. With the creature counter at 9 the roll uses the same pool and so
    // repeats the same draw.
    auto probe = start;
    const auto creature = juce::String (creatureIndexOf (drawSeedFromPool (probe, creaturePool)));
    juce::StringArray listed { "77", creature };
    int beast = 9, top = 0;
    bool guaranteed = false;
    auto fixed = start;
    rollSkinSeed (fixed, beast, top, listed, guaranteed);
    EXPECT_EQ (listed, (juce::StringArray { "77", creature }));
    EXPECT_EQ (beast, 0);
    // Draw 0 of the creature pool is tier 7, which is no top tier, so this counter goes up.
    EXPECT_EQ (top, 1);
}

TEST (SkinRoll, SystemRollsDrawFromThisThreadsGenerator)
{
    const auto before = skinSystemRandom().state;
    // With both counters at 0 no guarantee applies. The flag starts as true to show that the roll
    // writes false and does not just leave it alone.
    int pityBeast = 0, pityTop = 0;
    juce::StringArray found;
    bool guaranteed = true;
    const auto seed = rollSkinSeed (pityBeast, pityTop, found, guaranteed);
    EXPECT_FALSE (guaranteed);
    EXPECT_NE (skinSystemRandom().state, before);
    // The draw is the machine's own: a creature clears the creature count, a top-tier skin the top count.
    EXPECT_EQ (pityBeast, skinClassOf (seed) == SkinClass::beast ? 0 : 1);
    const auto tier = skinTier (seed);
    EXPECT_EQ (pityTop, tier == legendaryTier || tier == darkMatterTier || tier == beastLegendaryTier ? 0 : 1);
}
