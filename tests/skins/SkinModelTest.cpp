/*
 * Pins the skin model to exact results: the generator's arithmetic, then what a 32-bit seed
 * decodes to as look, tier, name, spec line, stickers and colours. Known seeds are checked against
 * literal values, while wide ranges of seeds are checked against rules that must hold whatever the
 * look. A seed is the only input for most calls, but some also read process-wide state: the active
 * seed, the wear fraction, the language and the set of classic seeds. Tests that write one of the
 * first three hold a ProcessValuesGuard, so the order in which tests run does not matter for those
 * values.
 */
#include <gtest/gtest.h>

#include "skins/model/SkinColours.h"
#include "skins/model/SkinNames.h"
#include "skins/model/SkinRandom.h"
#include "skins/SkinTestSupport.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"

#include <atomic>
#include <thread>

namespace
{
// SkinSeed is signed, so a bit pattern from 0x80000000 up becomes a negative seed. Tests write
// seeds as unsigned hex and convert here, which keeps the bits as they are.
SkinSeed seedOf (std::uint32_t bits) { return static_cast<SkinSeed> (bits); }

// Restores the process-wide values a test changes.
struct ProcessValuesGuard
{
    // The members copy the current values when the guard is constructed, so it has to be declared
    // before the test changes anything. The destructor also runs when a failed ASSERT leaves the
    // test early.
    std::int32_t seed = activeSkinSeed;
    float wear = skinWearFraction;
    int language = currentLanguage.load();
    ~ProcessValuesGuard()
    {
        activeSkinSeed = seed;
        skinWearFraction = wear;
        currentLanguage = language;
    }
};
}

TEST (SkinRandom, StepsSeedingAndDrawsFollowDrand48)
{
    // A step is state * 0x5DEECE66D + 11, kept to 48 bits, and a draw is the new state shifted
    // right by 16. From 0 the first state is 11, and 11 >> 16 is 0. The second is 11 * 25214903917
    // + 11 = 277363943098.
    Random48 zero (0);
    EXPECT_EQ (zero.next32(), 0u);
    EXPECT_EQ (zero.state, 11u);
    EXPECT_EQ (zero.next32(), (std::uint32_t) (277363943098ull >> 16));
    EXPECT_EQ (zero.state, 277363943098ull);

    // The 32-bit seed is sign-extended before the multiplication; the state keeps 48 bits.
    EXPECT_EQ (Random48::seeded (-1, 1, 0).state, Random48::stateMask);
    // The arguments combine as seed * multiplier + addend: 5 * 31 + 2 = 157. For -2 the result is
    // -60, which has to wrap within 48 bits rather than 32.
    EXPECT_EQ (Random48::seeded (5, 31, 2).state, 157u);
    EXPECT_EQ (Random48::seeded (-2, 31, 2).state, (std::uint64_t) (-60) & Random48::stateMask);

    // nextInt keeps the top of the 64-bit product; a state whose next draw is all ones gives n - 1 and a capped float.
    const auto before = skintest::stateBefore (0xFFFFFFFFu);

    // A draw advances the state, so top is put back before each call that needs the all-ones draw.
    // For nextInt, 10000 * 0xFFFFFFFF shifted right by 32 gives 9999, so n itself is never
    // reached. The float is the largest one below 1.
    Random48 top (before);
    EXPECT_EQ (top.next32(), 0xFFFFFFFFu);
    top = Random48 (before);
    EXPECT_EQ (top.nextInt (10000), 9999);
    top = Random48 (before);
    EXPECT_EQ (top.nextFloat(), 0.99999988f);
    EXPECT_EQ (Random48 (before).nextInt (0), 0);
}

TEST (SkinRandom, SystemGeneratorIsOnePerThread)
{
    // Repeated calls on one thread must return the same object. A fresh generator per call would
    // restart the sequence.
    auto* mine = &skinSystemRandom();
    EXPECT_EQ (mine, &skinSystemRandom());

    // The worker draws once to show that its generator is usable there. After the join only the
    // address is compared; theirs is not dereferenced, because a per-thread object ends with its
    // thread.
    Random48* theirs = nullptr;
    std::thread worker ([&theirs] { theirs = &skinSystemRandom(); theirs->next32(); });
    worker.join();
    EXPECT_NE (mine, theirs);
}

TEST (SkinModel, DecodesKnownSeedsIntoLookTierNameLineAndStickers)
{
    // The spec's values are, in order, pattern, overlay, palette, finish, stick shape, stick
    // colour, material and stickers. An overlay of -1 means none. A null line skips the spec line
    // check for that row.
    struct Row
    {
        std::uint32_t seed;
        SkinSpec spec;
        RarityTier tier;
        const char* name;
        const char* line; // a full line, or the start of it when the row ends with "..."
        const char* lineEnd;
    };

    // The top two bits choose the class: 00 ordinary, 01 legendary, 10 dark matter, 11 beast. Most
    // rows sit at the edges of these quarters. In a beast seed the low 7 bits pick the creature
    // and bits 8 to 29 give its number: 0xFFFFFFE3 has low bits 99, and 22 set bits make 4194303.
    const Row rows[] = {
        { 0, { 49, -1, 13, 9, 9, 0, 12, 0 }, uncommonTier, "FUR GOLD RECORD DELUXE",
          "FEATHERS  /  FUR  /  SPOOKY  /  BATTLE WORN  /  SPIRAL STICKS", nullptr },
        { 12345, { 41, -1, 9, 0, 7, 1, 6, 0 }, epicTier, "GOLD LEAF SUPERNOVA",
          "GIRAFFE  /  GOLD LEAF  /  TOXIC  /  GLOSS  /  X STICKS", nullptr },
        { 0x3FFFFFFF, { 0, 19, 1, 3, 2, 0, 6, 47 }, rareTier, "FOREVER HIDDEN TRACK",
          "STRIPES + STARFIELD  /  GOLD LEAF  /  ARCTIC  /  METAL FLAKE  /  SKULL STICKS  /  1 STICKERS", nullptr },
        { 0x40000000, { 25, -1, 11, 7, 2, 1, 0, 1 }, legendaryTier, "LEGENDARY",
          "INK FLASH  /  STICKER BOMB  /  GOLD HOLO  /  SKULL STICKS", nullptr },
        { 0x7FFFFFFF, { 25, -1, 11, 7, 2, 1, 0, 1 }, legendaryTier, "LEGENDARY",
          "INK FLASH  /  STICKER BOMB  /  GOLD HOLO  /  SKULL STICKS", nullptr },
        { 0x80000000, { 26, -1, -1, 3, 12, 0, 0, 0 }, darkMatterTier, "DARK MATTER SINGULARITY",
          "DARK MATTER CAMO  /  VOID BLACK  /  STAR DUST  /  7-STAR STICKS", nullptr },
        { 0xBFFFFFFF, { 26, -1, -1, 3, 12, 0, 0, 0 }, darkMatterTier, "DARK MATTER DEEP FIELD",
          "DARK MATTER CAMO  /  VOID BLACK  /  STAR DUST  /  7-STAR STICKS", nullptr },
        { 0xC0000000, { 0, -1, -1, 0, 9, 0, 0, 0 }, beastTier, "EMBER ADDER", "SERPENT  /  FIRE  /  No. 0000000", nullptr },
        { 0xC0007A7F, { 0, -1, -1, 0, 3, 0, 0, 0 }, beastTier, "CINDER CROW", nullptr, nullptr }, // low bits 127: row 27
        { 0xFFFFFFE3, { 0, -1, -1, 0, 9, 0, 0, 0 }, beastLegendaryTier, "KUMONRYU", "SERPENT  /  STORM  /  No. 4194303", nullptr },
    };

    // The trace prints the seed in hex, so a failure in any of the checks names its row.
    for (const auto& row : rows)
    {
        const auto seed = seedOf (row.seed);
        SCOPED_TRACE (juce::String::toHexString ((int) row.seed).toStdString());
        EXPECT_EQ (decodeSkin (seed), row.spec);
        EXPECT_EQ (skinTier (seed), row.tier);
        EXPECT_EQ (skinName (seed), row.name);

        if (row.line != nullptr)
            EXPECT_EQ (skinSpecLine (seed), row.line);
    }

    // Seed 7 carries the sticker flag but, as an UNCOMMON skin here, no sticker: the line says so.
    EXPECT_EQ (decodeSkin (7).stickers, 21);
    EXPECT_EQ (skinName (7), "SUEDE SUPERNOVA VOL. 2");
    EXPECT_TRUE (skinSpecLine (7).endsWith ("  /  0 STICKERS")) << skinSpecLine (7);
    EXPECT_TRUE (skinStickers (7).empty());

    // Seed 12345 carries three stickers although its flag is off, so its line has five parts.
    EXPECT_EQ (skinStickers (12345), (std::vector<std::int32_t> { 544, 273, -1628407659 }));
    // The spec's stickers field is not a count. This seed holds 47 there, yet it yields one
    // sticker, which is the number its spec line prints. Legendary and dark matter skins carry
    // many more, and beasts none.
    EXPECT_EQ (skinStickers (0x3FFFFFFF), (std::vector<std::int32_t> { 29 }));
    EXPECT_EQ (skinStickers (0x40000000).size(), 14u);
    EXPECT_EQ (skinStickers (seedOf (0x80000000)).size(), 5u);
    EXPECT_TRUE (skinStickers (seedOf (0xC0000000)).empty());
}

TEST (SkinModel, ClassicLookDropsOnlyTheAnimalPrintAndFur)
{
    // Seed 0 normally decodes to pattern 49 and material 12, FEATHERS and FUR. The classic look
    // replaces them with pattern 23 and material 0 and leaves the remaining values alone.
    const SkinSpec classicZero { 23, -1, 13, 9, 9, 0, 0, 0 };
    EXPECT_EQ (decodeSkinLook (0, true), classicZero);

    int changed = 0;

    for (SkinSeed seed = 1000; seed < 3000; ++seed)
    {
        const auto plain = decodeSkinLook (seed, false), classic = decodeSkinLook (seed, true);
        // Only pattern, overlay and material may differ between the two looks. Copying those three
        // from the classic look and comparing whole specs proves that the other five fields match,
        // without naming them.
        auto same = plain;
        same.pattern = classic.pattern;
        same.overlay = classic.overlay;
        same.material = classic.material;
        EXPECT_EQ (same, classic) << seed;
        // Animal prints are patterns 40 to 49 and fur is material 12, so a classic look must show
        // neither.
        EXPECT_TRUE (classic.pattern < 40 && classic.material != 12) << seed;
        changed += plain != classic ? 1 : 0;
    }

    // Without this the loop would also pass if the classic flag did nothing.
    EXPECT_GT (changed, 200);

    // The fixed looks ignore the set.
    for (auto bits : { 0x40000000u, 0x7FFFFFFFu, 0x80000000u, 0xBFFFFFFFu })
        EXPECT_EQ (decodeSkinLook (seedOf (bits), true), decodeSkinLook (seedOf (bits), false));

    // Through the process-wide set, with a seed nothing else uses: 1001 is a fur-free animal print outside it.
    const SkinSeed member = 0x2345678;
    // The seed must look different in the two decodings, or the checks after the insertion would
    // prove nothing. The look is also read before the seed joins the set, because decodeSkin
    // consults the set on each call.
    ASSERT_NE (decodeSkinLook (member, false), decodeSkinLook (member, true));
    const auto before = decodeSkin (member);
    // The seed is passed twice on purpose: the set must keep one copy. Nothing here takes the
    // seeds out again, and ProcessValuesGuard does not cover this set, so they remain classic for
    // later tests in the same process.
    classicSeeds().addAll ({ member, member, 3 });
    EXPECT_TRUE (classicSeeds().contains (member));
    EXPECT_EQ (decodeSkin (member), decodeSkinLook (member, true));
    EXPECT_NE (decodeSkin (member), before);

    // With the list sorted, equal seeds would be neighbours, so adjacent_find returning the end
    // means there are no duplicates.
    const auto sorted = classicSeeds().sortedCopy();
    EXPECT_TRUE (std::is_sorted (sorted.begin(), sorted.end()));
    EXPECT_EQ (std::adjacent_find (sorted.begin(), sorted.end()), sorted.end());
}

TEST (SkinModel, ClassBoundariesAndFoldedCreatures)
{
    struct Row { std::uint32_t seed; SkinClass kind; };
    const Row rows[] = { { 0x3FFFFFFF, SkinClass::ordinary }, { 0x40000000, SkinClass::legendary },
                         { 0x7FFFFFFF, SkinClass::legendary }, { 0x80000000, SkinClass::darkMatter },
                         { 0xBFFFFFFF, SkinClass::darkMatter }, { 0xC0000000, SkinClass::beast },
                         { 0xFFFFFFFF, SkinClass::beast } };

    for (const auto& row : rows)
        EXPECT_EQ (skinClassOf (seedOf (row.seed)), row.kind) << std::hex << row.seed;

    // Low bits 100..127 fold onto creatures 0..27 and take their tiers.
    for (std::uint32_t low = 100; low < 128; ++low)
    {
        const auto seed = seedOf (0xC0000000u | low);
        EXPECT_EQ (creatureIndexOf (seed), (int) low - 100);
        EXPECT_EQ (skinTier (seed), beastTier);
        EXPECT_EQ (skinName (seed), creatureAt ((int) low - 100).name);
    }

    // The creature's index sets its tier: 0 to 59 beast, 60 to 89 beast epic, 90 to 99 beast
    // legendary. The low bytes tested here are 59, 60, 89 and 90, the two sides of both borders.
    EXPECT_EQ (skinTier (seedOf (0xC000003B)), beastTier);
    EXPECT_EQ (skinTier (seedOf (0xC000003C)), beastEpicTier);
    EXPECT_EQ (skinTier (seedOf (0xC0000059)), beastEpicTier);
    EXPECT_EQ (skinTier (seedOf (0xC000005A)), beastLegendaryTier);

    // A creature number below a million keeps its leading zeros, a longer one shows none.
    EXPECT_TRUE (skinSpecLine (seedOf (0xC0000000u | (31337u << 8))).endsWith ("No. 0031337"));
    EXPECT_TRUE (skinSpecLine (seedOf (0xC0000000u | (1234567u << 8))).endsWith ("No. 1234567"));
    EXPECT_TRUE (skinSpecLine (seedOf (0xC0000000u | (4000000u << 8))).endsWith ("No. 4000000"));

    // Out-of-range tiers and creature indices clamp to the nearest end instead of reading outside
    // the tables. Comparing addresses also shows that creatureAt returns the table's own entry and
    // not a copy.
    EXPECT_STREQ (rarityName (-5), "UNCOMMON");
    EXPECT_STREQ (rarityName (42), "BEAST LEGENDARY");
    EXPECT_EQ (rarityColour (4).getARGB(), 0xFFFF5FA2u);
    EXPECT_EQ (rarityColour (99).getARGB(), 0xFFE6F2FFu);
    EXPECT_EQ (&creatureAt (-1), &creatureTable[0]);
    EXPECT_EQ (&creatureAt (100), &creatureTable[99]);
}

TEST (SkinModel, EverySeedDecodesWithinItsRanges)
{
    // The boundaries of every class and a dense sample of the whole 32-bit range.
    std::vector<std::uint32_t> seeds;
    // Each edge is sampled 300 seeds up and 300 down. For edge 0 the unsigned subtraction wraps,
    // so 0 - 1 - d covers the top of the range from 0xFFFFFFFF downwards.
    for (std::uint32_t edge : { 0u, 0x40000000u, 0x80000000u, 0xC0000000u })
        for (std::uint32_t d = 0; d < 300; ++d)
        {
            seeds.push_back (edge + d);
            seeds.push_back (edge - 1 - d);
        }
    // The counter has 64 bits because a 32-bit one would wrap before reaching 2^32 and the loop
    // would not end. A step of 16411 gives about 261,700 seeds.
    for (std::uint64_t s = 17; s < (1ull << 32); s += 16411)
        seeds.push_back ((std::uint32_t) s);

    // Only these four patterns may lie over another one, and only on the ten base patterns listed
    // below. The two lists share no value.
    static const int allowedOverlays[] = { 4, 18, 19, 22 };
    static const int overlayPatterns[] = { 0, 2, 3, 6, 7, 9, 14, 16, 17, 20 };
    auto isIn = [] (int v, const auto& list) { return std::find (std::begin (list), std::end (list), v) != std::end (list); };

    for (auto bits : seeds)
    {
        const auto seed = seedOf (bits);
        const auto spec = decodeSkin (seed);
        const auto tier = skinTier (seed);
        SCOPED_TRACE (bits);

        // Patterns 27 to 39 do not exist: plain patterns end at 26 and animal prints start at 40.
        // ASSERT stops at the first bad seed, so one broken rule does not print thousands of
        // failures.
        ASSERT_TRUE ((spec.pattern >= 0 && spec.pattern <= 26) || (spec.pattern >= 40 && spec.pattern <= 49));
        ASSERT_NE (spec.overlay, spec.pattern);
        ASSERT_TRUE (spec.overlay == -1 || (isIn (spec.overlay, allowedOverlays) && isIn (spec.pattern, overlayPatterns)));
        ASSERT_TRUE (spec.palette >= -3 && spec.palette <= 13);
        ASSERT_TRUE (spec.finish >= 0 && spec.finish <= 9 && spec.stickShape >= 0 && spec.stickShape <= 12);
        ASSERT_TRUE (spec.stickColour >= 0 && spec.stickColour <= 2 && spec.material >= 0 && spec.material <= 12);
        ASSERT_TRUE (spec.stickers >= 0 && spec.stickers <= 60);
        ASSERT_TRUE (tier >= 0 && tier <= 9);
        // This holds in both directions: a seed is mythic exactly when all three conditions are
        // met. 0x3FFFFFFF has material 6, but 1073741823 % 100 is 23, so it is only rare. The
        // class is tested first, so the remainder is taken only of non-negative seeds.
        ASSERT_EQ (tier == mythicTier, skinClassOf (seed) == SkinClass::ordinary && seed % 100 >= 92
                                           && isIn (spec.material, std::array<int, 4> { 2, 5, 6, 11 }));
        ASSERT_TRUE (skinName (seed).isNotEmpty());
        ASSERT_TRUE (skinSpecLine (seed).isNotEmpty());

        const auto stickers = skinStickers (seed);
        std::vector<int> plain;
        for (auto id : stickers)
        {
            // Ids below 40 are plain stickers, and a skin must not repeat one. Larger ids such as
            // 544 are left out of this check. The unsigned cast sends negative ids such as
            // -1628407659 above 40 as well.
            const auto u = (std::uint32_t) id;
            if (u < 40)
                plain.push_back (id);
        }
        std::sort (plain.begin(), plain.end());
        ASSERT_EQ (std::adjacent_find (plain.begin(), plain.end()), plain.end());
        if (tier == uncommonTier)
            ASSERT_LE (stickers.size(), 1u);
        if (tier == mythicTier)
            ASSERT_TRUE (stickers.size() >= 4 && stickers.size() <= 6);
    }
}

TEST (SkinColours, FixedColoursPalettesAndHarmonies)
{
    // Palette 11 is the one the legendary look decodes to, so its colours must come straight from
    // that table.
    const auto legendary = skinColours (0x40000000);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (legendary[(size_t) i], paletteColour (11, i));

    const juce::uint32 darkMatter[4] = { 0xFF140C2A, 0xFF7A3CFF, 0xFF3CE8FF, 0xFFC43CFF };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (skinColours (seedOf (0x80000000))[(size_t) i].getARGB(), darkMatter[i]);
    // The base colour of dark matter is a separate value, not one of its four skin colours. A
    // beast instead uses its creature's first colour for both.
    EXPECT_EQ (skinBaseColour (seedOf (0x80000000)).getARGB(), 0xFF0B0814u);

    // The creature's table holds more than four colours. The skin takes entries 0, 1, 4 and 5, so
    // a reordered table would change how beasts look.
    const auto& ember = creatureAt (0);
    const auto beast = skinColours (seedOf (0xC0000000));
    EXPECT_EQ (beast[0].getARGB(), ember.colours[0]);
    EXPECT_EQ (beast[1].getARGB(), ember.colours[1]);
    EXPECT_EQ (beast[2].getARGB(), ember.colours[4]);
    EXPECT_EQ (beast[3].getARGB(), ember.colours[5]);
    EXPECT_EQ (skinBaseColour (seedOf (0xC0000000)).getARGB(), ember.colours[0]);

    // Colour index 5 reads as colour 1, and palette 99 gives the same first colour as the last
    // palette, SPOOKY.
    EXPECT_EQ (paletteColour (-2, 5).getARGB(), 0xFF6B5A3Au); // EARTH, colour 1
    EXPECT_EQ (paletteColour (99, 0).getARGB(), 0xFF1A1024u);
    EXPECT_EQ (skinColours (0)[0].getARGB(), 0xFF1A1024u); // seed 0 is SPOOKY

    // A generated harmony: the seed itself is the state, base hue first, then brightness and saturation per colour.
    SkinSeed harmony = 1;
    // Palette -3 marks a harmony generated from the seed. The search takes the first such seed
    // from 1 up, so the test does not depend on a hard-coded one.
    while (decodeSkin (harmony).palette != -3)
        ++harmony;
    Random48 random ((std::uint64_t) harmony);
    const auto h0 = random.nextFloat();
    const auto colours = skinColours (harmony);
    for (int i = 0; i < 4; ++i)
    {
        // The order of draws is part of the result: brightness must be drawn before saturation,
        // although fromHSV takes saturation first. Hues lie 0.08 apart, and subtracting the floor
        // wraps them into 0 to 1: with i = 3 and h0 = 0.9 the sum 2.14 becomes 0.14.
        const auto b = 0.45f + 0.5f * random.nextFloat();
        const auto s = 0.5f + 0.4f * random.nextFloat();
        const auto h = (float) i * 0.08f + h0 + 1.0f;
        EXPECT_EQ (colours[(size_t) i], juce::Colour::fromHSV (h - std::floor (h), s, b, 1.0f)) << i;
    }
}

TEST (SkinColours, StickersCapsMotionAndWear)
{
    ProcessValuesGuard guard;

    // The same slot gives the same colour, another slot another one.
    EXPECT_EQ (stickerColourFor (12345, 3), stickerColourFor (12345, 3));
    EXPECT_NE (stickerColourFor (12345, 3), stickerColourFor (12345, 4));
    EXPECT_TRUE (stickerColourFor (12345, 3).isOpaque());

    // Seed 12345 has the white stick style: finish 18 ignores the shell colour.
    activeSkinSeed = 12345;
    EXPECT_EQ (stickCapColour (18, juce::Colours::red).getARGB(), 0xFFF2F4F8u);
    EXPECT_EQ (stickCapColour (18, juce::Colours::blue).getARGB(), 0xFFF2F4F8u);
    // Finish 3 does derive the cap from the shell: the hue stays, while the brightness rises from
    // about 0.25 to about 0.85 so that the cap stands out on a dark shell.
    const auto cap = stickCapColour (3, juce::Colour (0xFF402020));
    EXPECT_NEAR (cap.getBrightness(), 0.85f, 0.01f);
    EXPECT_NEAR (cap.getHue(), juce::Colour (0xFF402020).getHue(), 0.01f);

    // The plain finishes have a mode of their own, and 20 gives mode 10 for both seeds tried.
    // Finish 18 depends on the seed's class: 10 for a beast, 8 for dark matter, 9 for a legendary.
    struct Motion { int finish; std::uint32_t seed; int mode; };
    const Motion motions[] = { { 0, 5, 4 }, { 3, 5, 4 }, { 1, 5, 0 }, { 20, 0x40000000, 10 }, { 20, 7, 10 },
                               { 18, 0xC0000001, 10 }, { 18, 0x80000000, 8 }, { 18, 0x40000000, 9 },
                               { 18, 0x3FFFFFFF, 4 } }; // STRIPES
    for (const auto& m : motions)
        EXPECT_EQ (skinMotionMode (m.finish, seedOf (m.seed)), m.mode) << m.finish << " " << m.seed;

    for (SkinSeed seed = 0; seed < 200; ++seed)
        EXPECT_TRUE (animalPrintVariant (seed) >= 0 && animalPrintVariant (seed) < 20);

    // The level is the fraction times ten, rounded and held within 0 to 10. Ties go to the even
    // level: 2.5 becomes 2, but 3.5 becomes 4. Rounding halves up would break the first row.
    const std::pair<float, int> wear[] = { { 0.25f, 2 }, { 0.35f, 4 }, { 0.0f, 0 }, { 1.0f, 10 }, { 7.0f, 10 },
                                           { -0.5f, 0 }, { 0.61f, 6 } };
    for (auto [fraction, level] : wear)
    {
        skinWearFraction = fraction;
        EXPECT_EQ (skinWearLevel(), level) << fraction;
    }
}

TEST (SkinNames, TablesClampTheirIndices)
{
    // Index 30 falls in the gap between plain patterns and animal prints and reads as the last
    // plain one, 26. Past 49 the last animal print is used, and negative indices give the first
    // entry.
    EXPECT_STREQ (patternName (30), "DARK MATTER CAMO");
    EXPECT_STREQ (patternName (55), "FEATHERS");
    EXPECT_STREQ (patternName (-1), "STRIPES");
    EXPECT_STREQ (patternName (43), "SNAKESKIN");
    EXPECT_STREQ (paletteName (-4), "ANALOG");
    EXPECT_STREQ (paletteName (13), "SPOOKY");
    EXPECT_STREQ (paletteName (20), "SPOOKY");
    EXPECT_STREQ (finishName (-1), "GLOSS");
    EXPECT_STREQ (stickShapeName (13), "7-STAR");
    EXPECT_STREQ (materialName (12), "FUR");
    EXPECT_STREQ (creatureFamilyName (9), "TENTACLED");
    EXPECT_STREQ (creatureElementName (9), "NEON");

    // A line without the sticker flag has five parts and ends with the stick shape.
    int without = 0;
    for (SkinSeed seed = 0; seed < 400; ++seed)
    {
        const auto line = skinSpecLine (seed);
        int parts = 1;
        // Parts are the separators found plus one. The search resumes 5 characters on, the length
        // of the separator, so none is counted twice. An overlay is joined with a plus sign and
        // adds no part.
        for (int at = line.indexOf ("  /  "); at >= 0; at = line.indexOf (at + 5, "  /  "))
            ++parts;

        EXPECT_EQ (parts, decodeSkin (seed).stickers > 0 ? 6 : 5) << line;
        if (decodeSkin (seed).stickers == 0)
        {
            EXPECT_TRUE (line.endsWith (" STICKS")) << line;
            ++without;
        }
    }
    // Makes sure that the branch without the flag was really exercised.
    EXPECT_GT (without, 100);
}

TEST (SkinNames, FirstWordComesFromTheMaterialAboutAThirdOfTheTime)
{
    int plastic = 0, other = 0, materialFirst = 0;

    for (SkinSeed seed = 0; seed < 4000; ++seed)
    {
        const auto spec = decodeSkin (seed);
        const auto name = skinName (seed);
        // The trailing space demands a whole word, so a longer word that merely begins with the
        // material's name does not count.
        const bool startsWithMaterial = spec.material != 0 && name.startsWith (juce::String (materialName (spec.material)) + " ");

        if (spec.material == 0)
        {
            ++plastic;
            EXPECT_FALSE (name.startsWith ("PLASTIC")) << name;
        }
        else
        {
            ++other;
            materialFirst += startsWithMaterial ? 1 : 0;
        }
    }

    EXPECT_GT (plastic, 100);
    // The cast avoids an integer division, which would give 0. The share may lie between 0.30 and
    // 0.40, and plastic skins are not part of the total because their names never lead with the
    // material.
    EXPECT_NEAR ((double) materialFirst / other, 0.35, 0.05);
}

TEST (SkinNames, TranslatedNamesMoveTheNounGroupInRomanceLanguages)
{
    ProcessValuesGuard guard;
    const juce::String name ("NEON BOSS FIGHT DELUXE");

    currentLanguage = 0;
    EXPECT_EQ (translateSkinName (name), name);

    currentLanguage = 1; // es: the noun group goes first, the edition suffix stays last
    // The two words must have a row of their own for the group to be translated and moved as a
    // unit. ASSERT ends the test if the table lacks it, since the expected text below would then
    // mean little.
    ASSERT_TRUE (hasTranslation ("BOSS FIGHT"));
    EXPECT_EQ (translateSkinName (name), ::translate ("BOSS FIGHT") + " " + ::translate ("NEON") + " " + ::translate ("DELUXE"));
    EXPECT_EQ (translateSkinName (""), "");

    currentLanguage = 4; // de never reorders
    EXPECT_EQ (translateSkinName (name), ::translate ("NEON") + " " + ::translate ("BOSS FIGHT") + " " + ::translate ("DELUXE"));

    currentLanguage = 5; // it: a last group "LIVE" is a suffix and stays last
    EXPECT_EQ (translateSkinName ("CHROME MIXTAPE LIVE"),
               ::translate ("MIXTAPE") + " " + ::translate ("CHROME") + " " + ::translate ("LIVE"));

    // A whole name with a row is translated as one; an unknown word stays as translate returns it.
    currentLanguage = 1;
    // The whole-name lookup comes before the reordering. Otherwise the Spanish result would be put
    // together from ADDER and EMBER separately.
    EXPECT_EQ (translateSkinName ("EMBER ADDER"), ::translate ("EMBER ADDER"));
    EXPECT_EQ (translateSkinName ("NEON ZQXWV"), ::translate ("ZQXWV") + " " + ::translate ("NEON"));

    currentLanguage = 6; // ja: no reordering, and nothing breaks on the other script
    EXPECT_EQ (translateSkinName (name), ::translate ("NEON") + " " + ::translate ("BOSS FIGHT") + " " + ::translate ("DELUXE"));
}

// The whole 32-bit range, for a run by hand (--gtest_also_run_disabled_tests); CI runs the sample above.
TEST (SkinModel, DISABLED_EverySeedOfTheWholeRangeDecodes)
{
    // Half the hardware threads leave the machine usable during the run. hardware_concurrency may
    // return 0, so at least one worker is forced.
    const unsigned threads = juce::jmax (1u, std::thread::hardware_concurrency() / 2);
    std::atomic<std::uint64_t> bad { 0 };
    std::vector<std::thread> workers;

    for (unsigned t = 0; t < threads; ++t)
    {
        // Worker t checks t, t + threads, t + 2 * threads and so on, so together the workers visit
        // each seed once without sharing a counter. With 4 threads, worker 1 takes 1, 5, 9.
        // Failures are only counted here and asserted once at the end.
        workers.emplace_back ([t, threads, &bad] {
            for (std::uint64_t s = t; s < (1ull << 32); s += threads)
            {
                const auto seed = seedOf ((std::uint32_t) s);
                const auto spec = decodeSkin (seed);
                const auto tier = (int) skinTier (seed);
                const bool ok = ((spec.pattern >= 0 && spec.pattern <= 26) || (spec.pattern >= 40 && spec.pattern <= 49))
                             && spec.overlay != spec.pattern && spec.palette >= -3 && spec.palette <= 13
                             && spec.material >= 0 && spec.material <= 12 && spec.stickShape >= 0 && spec.stickShape <= 12
                             && tier >= 0 && tier <= 9;
                if (! ok)
                    ++bad;
            }
        });
    }

    // The joins must come before bad is read and before it goes out of scope, as the workers hold
    // a reference to it. Destroying a thread that is still joinable would terminate the program.
    for (auto& w : workers)
        w.join();

    EXPECT_EQ (bad.load(), 0u);
}
