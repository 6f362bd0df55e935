/*
 * Works out what a seed stands for: its class picks a fixed look or a series of keyed random
 * draws, and the tier follows from the class, the seed and the decoded material. Seeds in the
 * shared classic set skip the last group of draws, so membership can change both look and tier.
 * That set is published as immutable snapshots, which lets readers search it without holding the
 * lock.
 */
#include "skins/model/SkinModel.h"
#include "skins/model/SkinRandom.h"

#include <algorithm>

//==============================================================================
Random48& skinSystemRandom()
{
    // juce::Random's own system generator is one object for the whole process and asserts on setSeed.
    thread_local Random48 generator (static_cast<std::uint64_t> (juce::Random().nextInt64()));
    return generator;
}

//==============================================================================
ClassicSeedSet::ClassicSeedSet() : current (std::make_shared<const std::vector<SkinSeed>>()) {}

ClassicSeedSet::Snapshot ClassicSeedSet::snapshot() const
{
    const juce::SpinLock::ScopedLockType hold (lock);
    // Only the pointer is copied under the lock. The vector behind it is never changed after
    // publication, and the snapshot keeps it alive when addAll installs a new one.
    return current;
}

bool ClassicSeedSet::contains (SkinSeed seed) const
{
    const auto seeds = snapshot();
    // Relies on the ascending order that addAll establishes.
    return std::binary_search (seeds->begin(), seeds->end(), seed);
}

void ClassicSeedSet::addAll (const std::vector<SkinSeed>& seeds)
{
    if (seeds.empty())
        return;

    auto merged = std::make_shared<std::vector<SkinSeed>> (*snapshot());
    merged->insert (merged->end(), seeds.begin(), seeds.end());
    // std::unique removes only neighbouring equals, so the sort has to come first: 3, 5 plus
    // another 5 ends as 3, 5. All of this happens before the lock is taken, which is then held
    // just for the swap.
    std::sort (merged->begin(), merged->end());
    merged->erase (std::unique (merged->begin(), merged->end()), merged->end());

    const juce::SpinLock::ScopedLockType hold (lock);
    current = std::move (merged);
}

std::vector<SkinSeed> ClassicSeedSet::sortedCopy() const
{
    return *snapshot();
}

size_t ClassicSeedSet::size() const
{
    return snapshot()->size();
}

ClassicSeedSet& classicSeeds()
{
    static ClassicSeedSet seeds;
    return seeds;
}

//==============================================================================
namespace
{
bool isOneOf (int value, std::initializer_list<int> values)
{
    return std::find (values.begin(), values.end(), value) != values.end();
}

SkinSpec fixedLegendaryLook()
{
    SkinSpec s;
    s.pattern = 25; s.overlay = -1; s.palette = 11; s.finish = 7;
    s.stickShape = 2; s.stickColour = 1; s.material = 0; s.stickers = 1;
    return s;
}

SkinSpec fixedDarkMatterLook()
{
    SkinSpec s;
    s.pattern = 26; s.overlay = -1; s.palette = -1; s.finish = 3;
    s.stickShape = 12; s.stickColour = 0; s.material = 0; s.stickers = 0;
    return s;
}

int beastStickShape (int family)
{
    static const int shapes[6] = { 9, 5, 3, 2, 8, 11 };
    return shapes[juce::jlimit (0, 5, family)];
}
}

SkinSpec decodeSkin (SkinSeed seed)
{
    return decodeSkinLook (seed, skinClassOf (seed) == SkinClass::ordinary && classicSeeds().contains (seed));
}

// Each group of traits has a generator with its own key, so an extra draw in one group leaves the
// others unchanged. Within a group, adding or reordering draws would alter the look of existing
// seeds.
SkinSpec decodeSkinLook (SkinSeed seed, bool classicLook)
{
    const auto kind = skinClassOf (seed);

    if (kind == SkinClass::beast)
    {
        SkinSpec s;
        s.pattern = 0; s.overlay = -1; s.palette = -1; s.finish = 0;
        s.stickShape = beastStickShape (creatureAt (creatureIndexOf (seed)).family);
        return s;
    }

    SkinSpec s;
    auto a = Random48::seeded (seed, 2654435761ull, 99991ull);
    s.pattern = a.nextInt (25);
    s.overlay = a.nextInt (26) - 1;

    if (s.overlay == s.pattern)
        s.overlay = -1;
    else if (s.overlay >= 0
             && ! (isOneOf (s.overlay, { 4, 18, 19, 22 }) && isOneOf (s.pattern, { 0, 2, 3, 6, 7, 9, 14, 16, 17, 20 })))
        s.overlay = -1;

    // Gives -3 to 11. Palettes 12 and 13 come only from the 8 % draw below.
    s.palette = a.nextInt (15) - 3;
    s.finish = a.nextInt (10);
    s.stickShape = a.nextInt (13);
    s.stickColour = a.nextInt (3);

    auto b = Random48::seeded (seed, 911ull, 5ull);
    if (b.nextFloat() < 0.08f)
        s.palette = (b.next32() & (1u << 30)) == 0 ? 13 : 12;

    auto c = Random48::seeded (seed, 40503ull, 17ull);
    s.material = c.nextInt (12);

    auto d = Random48::seeded (seed, 7717ull, 3ull);
    s.stickers = d.nextFloat() < 0.4f ? 0 : 1 + d.nextInt (60);

    if (kind == SkinClass::legendary)
        return fixedLegendaryLook();

    if (kind == SkinClass::darkMatter)
        return fixedDarkMatterLook();

    // Has to return before the next generator, which brings in patterns 40 to 49 and material 12.
    // A classic seed keeps a pattern from 0 to 24 and a material from 0 to 11.
    if (classicLook)
        return s;

    auto e = Random48::seeded (seed, 48271ull, 777ull);
    if (e.nextFloat() < 0.24f)
    {
        s.overlay = -1;
        s.pattern = 40 + e.nextInt (10);
    }

    const bool furred = isOneOf (s.pattern, { 8, 12, 13 }) || (s.pattern >= 40 && s.pattern <= 49);
    const float furChance = furred ? 0.35f : 0.08f;

    // Replaces the material drawn earlier. If that was one of the four that raise the tier in
    // skinTier, the raise is lost with it.
    if (furChance > e.nextFloat())
        s.material = 12;

    return s;
}

RarityTier skinTier (SkinSeed seed)
{
    switch (skinClassOf (seed))
    {
        case SkinClass::beast:
        {
            const auto i = creatureIndexOf (seed);
            return i < 60 ? beastTier : (i < 90 ? beastEpicTier : beastLegendaryTier);
        }
        case SkinClass::legendary:  return legendaryTier;
        case SkinClass::darkMatter: return darkMatterTier;
        case SkinClass::ordinary:   break;
    }

    const int r = seed % 100;
    // The last two digits decide: 44 is uncommon, 45 rare, 75 epic and 92 exotic. Mythic has no
    // range here and is reached only through the material step below.
    int tier = r < 45 ? uncommonTier : (r < 75 ? rareTier : (r < 92 ? epicTier : exoticTier));

    if (isOneOf (decodeSkin (seed).material, { 2, 5, 6, 11 }))
        tier = juce::jmin (tier + 1, (int) mythicTier);

    return static_cast<RarityTier> (tier);
}

const char* rarityName (int tier)
{
    // Indexed by tier number, as is the table in rarityColour, so both must keep the order of the
    // tiers. Numbers outside 0 to 9 take the nearest end.
    static const char* const names[10] = { "UNCOMMON", "RARE", "EPIC", "EXOTIC", "MYTHIC", "LEGENDARY",
                                           "DARK MATTER", "BEAST", "BEAST EPIC", "BEAST LEGENDARY" };
    return names[juce::jlimit (0, 9, tier)];
}

juce::Colour rarityColour (int tier)
{
    static const juce::uint32 colours[10] = { 0xFF5AA13A, 0xFF2F8FE8, 0xFFA545E0, 0xFFE8892B, 0xFFFF5FA2,
                                              0xFFFFD24A, 0xFF9A5CFF, 0xFF35D39A, 0xFFFF5E3A, 0xFFE6F2FF };
    return juce::Colour (colours[juce::jlimit (0, 9, tier)]);
}
