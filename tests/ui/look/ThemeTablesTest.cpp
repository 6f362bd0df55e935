/*
 * Checks the look tables against literal expected values: finish names and colours, ink colours,
 * text sizes, background gradients, brightness and the animation wave. Most lookups are pure
 * functions of an index, but finish 18 also reads the global activeSkinSeed and background 7 reads
 * LookState::bgHue. Tests that write those globals first create a guard that puts them back, so
 * later tests, including the one on start values, see them unchanged. Where a colour is computed
 * from the seed, the test repeats the calculation itself and compares the results.
 */
#include <gtest/gtest.h>

#include "ui/look/LookState.h"
#include "ui/look/ThemeTables.h"
#include "skins/model/SkinColours.h"

namespace
{
// Restores the process-wide look values a test changes.
struct LookStateGuard
{
    std::int32_t seed = activeSkinSeed;
    float bgHue = LookState::bgHue;
    ~LookStateGuard()
    {
        activeSkinSeed = seed;
        LookState::bgHue = bgHue;
    }
};

// Packs the class into the top two bits and keeps 30 bits of low, so low can never alter the
// class. For example, a low of 0x3fffffff fills every remaining bit.
std::int32_t seedOfClass (SkinClass skinClass, std::uint32_t low)
{
    return (std::int32_t) ((static_cast<std::uint32_t> (skinClass) << 30) | (low & 0x3fffffffu));
}
}

TEST (ThemeTables, FinishNamesAndColoursClampTheIndex)
{
    struct Row { int index; const char* name; juce::uint32 colour; };
    // Indices below 0 act as 0 and those above 20 act as 20, hence -3 gives JET BLACK and 40 gives
    // ORVEK. Index 18 is left out because its colour depends on the active seed.
    const Row rows[] = { { -3, "JET BLACK", 0xff17181c }, { -1, "JET BLACK", 0xff17181c }, { 0, "JET BLACK", 0xff17181c },
                         { 1, "SLATE", 0xff1f222b }, { 2, "MIDNIGHT", 0xff111a33 }, { 3, "SMOKE", 0xff15171d },
                         { 4, "CARBON", 0xff1b1b1c }, { 5, "DEEP WAVE", 0xff1b1430 }, { 6, "SUPER WHITE", 0xffe9ebf0 },
                         { 7, "SUPER BLACK", 0xff060607 }, { 8, "CAMO", 0xff2e3624 }, { 9, "GALAXY", 0xff140c2a },
                         { 10, "TIGER", 0xffc9731d }, { 11, "CHECKER", 0xff1c1c20 }, { 12, "HOLOGRAM", 0xff2b3048 },
                         { 13, "LAVA", 0xff2a0d09 }, { 14, "MATRIX", 0xff06140b }, { 15, "GOLD", 0xffb48c3c },
                         { 16, "PINK", 0xffff8cc6 }, { 17, "GAME BALL", 0xffd4621c }, { 19, "ALIEN TECH", 0xff0b100d },
                         { 20, "ORVEK", 0xff160607 }, { 27, "ORVEK", 0xff160607 }, { 40, "ORVEK", 0xff160607 } };

    for (auto& row : rows)
    {
        EXPECT_STREQ (shellFinishName (row.index), row.name) << row.index;
        EXPECT_EQ (shellFinishColour (row.index), row.colour) << row.index;
    }

    EXPECT_STREQ (shellFinishName (18), "RANDOM");
}

TEST (ThemeTables, ExactlyTheLightFinishesAreBright)
{
    LookStateGuard guard;
    // Without a fixed seed, the result for finish 18 would depend on whatever seed was active.
    activeSkinSeed = seedOfClass (SkinClass::darkMatter, 7); // finish 18 dark

    for (int i = 0; i <= 20; ++i)
    {
        const bool expected = i == 6 || i == 10 || i == 15 || i == 16 || i == 17;
        EXPECT_EQ (isBrightFinish (i), expected) << "finish " << i;
    }
}

TEST (ThemeTables, BrightnessRuleByTable)
{
    struct Row { juce::uint32 colour; bool bright; };
    // The two greys sit on either side of the 0.45 limit: 0x80 is 128/255 = 0.502 and 0x70 is
    // 112/255 = 0.439. The pure colours show that channels are weighted unequally, since a plain
    // average would give 0.333 for all three and call none of them bright.
    const Row rows[] = { { 0xffffffff, true }, { 0xff808080, true }, { 0xff707070, false }, { 0xff000000, false },
                         { 0xff00ff00, true }, { 0xffff0000, true }, { 0xff0000ff, false } };

    for (auto& row : rows)
        EXPECT_EQ (perceivedBrightness (row.colour) > 0.45f, row.bright) << std::hex << row.colour;

    EXPECT_NEAR (perceivedBrightness (0xff808080), 0.502f, 0.001f);
    EXPECT_NEAR (perceivedBrightness (0xff707070), 0.439f, 0.001f);
}

TEST (ThemeTables, RolledFinishFollowsTheSkinClass)
{
    LookStateGuard guard;

    for (std::uint32_t low : { 0u, 1u, 0x12345u, 0x3fffffffu })
    {
        activeSkinSeed = seedOfClass (SkinClass::darkMatter, low);
        EXPECT_EQ (shellFinishColour (18), 0xff0b0814u);

        activeSkinSeed = seedOfClass (SkinClass::beast, low);
        // The low seven bits reach 127, so the modulo wraps them into 0 to 99. 0x12345 gives 0x45
        // = 69, and 0x3fffffff gives 127, which wraps to 27.
        EXPECT_EQ (shellFinishColour (18), creatureAt ((int) ((low & 0x7fu) % 100u)).colours[0]);

        activeSkinSeed = seedOfClass (SkinClass::legendary, low);
        EXPECT_EQ (shellFinishColour (18), 0xff121212u); // the fixed MONO palette
    }

    // Ordinary seeds with a palette take its first colour; generated harmonies are stable per seed.
    int palettes = 0, harmonies = 0;

    // Runs until one palette seed and two generated ones have been seen. Seeds this small leave
    // the two class bits at zero.
    for (std::int32_t seed = 1; seed < 400 && (palettes == 0 || harmonies < 2); ++seed)
    {
        activeSkinSeed = seed;
        const auto palette = decodeSkin (seed).palette;
        const auto colour = shellFinishColour (18);

        if (palette >= 0)
        {
            EXPECT_EQ (colour, paletteColour (palette, 0).getARGB());
            ++palettes;
        }
        else
        {
            EXPECT_EQ (colour, skinBaseColour (seed).getARGB());
            EXPECT_EQ (colour >> 24, 0xffu);
            const auto brightness = juce::Colour (colour).getBrightness();
            // Generated brightness runs from 0.18 to 0.80; the extra 0.01 at each end absorbs
            // rounding to 8-bit channels.
            EXPECT_GE (brightness, 0.17f);
            EXPECT_LE (brightness, 0.81f);
            ++harmonies;
        }
    }

    // Fails if the search reached 400 without covering both branches, which would otherwise pass
    // unnoticed.
    EXPECT_GT (palettes, 0);
    EXPECT_GE (harmonies, 2);
}

TEST (ThemeTables, HarmonyColourComesFromTheSeedGenerator)
{
    LookStateGuard guard;
    std::int32_t seed = 0;
    while (decodeSkin (seed).palette >= 0)
        ++seed;

    // The seed itself is the state; three draws of the 48-bit generator: brightness, saturation, hue.
    std::uint64_t s = (std::uint64_t) seed;
    float u[3];
    for (auto& value : u)
    {
        // The product may wrap at 64 bits, but the mask keeps only the low 48, which wrapping
        // leaves correct.
        s = (s * 0x5DEECE66Dull + 11ull) & ((1ull << 48) - 1);
        // Uses the top 32 bits of the state. The largest values round up to 4294967296 as floats
        // and would give exactly 1.0, so the cap keeps the draw below one. From seed 0 the first
        // state is 11, whose top bits are 0, giving a brightness of 0.18.
        value = juce::jmin ((float) (std::uint32_t) (s >> 16) / 4294967296.0f, 0.99999988f);
    }

    const auto expected = juce::Colour::fromHSV (u[2], 0.45f + 0.45f * u[1], 0.18f + 0.62f * u[0], 1.0f);
    activeSkinSeed = seed;
    EXPECT_EQ (shellFinishColour (18), expected.getARGB());
}

TEST (ThemeTables, TextColoursSizesAndBackgrounds)
{
    const struct { int index; const char* name; juce::uint32 colour; } inks[] = {
        { -1, "WHITE", 0xffe4e8f0 }, { 0, "WHITE", 0xffe4e8f0 }, { 1, "SILVER", 0xffb4bccb }, { 2, "ICE", 0xff9cc3ff },
        { 3, "MINT", 0xff8ff0c8 }, { 4, "PINK", 0xffff9fd6 }, { 5, "AMBER", 0xffffc670 }, { 9, "AMBER", 0xffffc670 }
    };

    for (const auto& ink : inks)
    {
        EXPECT_EQ (textColour (ink.index), ink.colour) << ink.index;
        EXPECT_STREQ (textColourName (ink.index), ink.name) << ink.index;
    }

    EXPECT_FLOAT_EQ (textSizeFactor (-1), 1.2f);
    EXPECT_FLOAT_EQ (textSizeFactor (0), 1.2f);
    EXPECT_FLOAT_EQ (textSizeFactor (1), 1.45f);
    EXPECT_FLOAT_EQ (textSizeFactor (2), 1.7f);
    EXPECT_FLOAT_EQ (textSizeFactor (7), 1.7f);

    // Unlike the finish and ink tables, out-of-range types are not clamped to the nearest entry: 8
    // and -2 give the same flat colour as type 0.
    for (int type : { 0, 8, -2 })
    {
        EXPECT_EQ (backgroundColours (type).first, 0xff04060cu);
        EXPECT_EQ (backgroundColours (type).second, 0xff04060cu);
    }

    const struct { int type; juce::uint32 top, bottom; } pairs[] = {
        { 1, 0xff0a1638, 0xff030712 }, { 2, 0xff1c0b36, 0xff07030f }, { 3, 0xff2e0716, 0xff0c0206 },
        { 4, 0xff062417, 0xff020a06 }, { 5, 0xff1c2230, 0xff0a0c12 }, { 6, 0xff3a0f2e, 0xff0c0610 }
    };

    for (const auto& pair : pairs)
    {
        EXPECT_EQ (backgroundColours (pair.type).first, pair.top) << pair.type;
        EXPECT_EQ (backgroundColours (pair.type).second, pair.bottom) << pair.type;
    }
}

TEST (ThemeTables, BackgroundSevenIsTheHueRowDarkenedToFiveNinths)
{
    LookStateGuard guard;
    LookState::bgHue = 0.72f;
    const auto [top, bottom] = backgroundColours (7);
    const juce::Colour t (top), b (bottom);

    EXPECT_EQ (top, juce::Colour::fromHSV (0.72f, 0.8f, 0.28f, 1.0f).getARGB());
    EXPECT_GT (t.getBlue(), t.getGreen()); // a dark violet
    EXPECT_GT (t.getRed(), t.getGreen());
    // The cast truncates, and the factor applies to the 8-bit channel of the top colour, not to
    // the HSV value. Blue, the largest channel, is 71 at the top and 39 at the bottom.
    EXPECT_EQ (b.getRed(), (juce::uint8) (t.getRed() * 0.5555556f));
    EXPECT_EQ (b.getGreen(), (juce::uint8) (t.getGreen() * 0.5555556f));
    EXPECT_EQ (b.getBlue(), (juce::uint8) (t.getBlue() * 0.5555556f));
    EXPECT_EQ (b.getAlpha(), 255);
}

TEST (LookRecord, DimColourWaveAndBrightness)
{
    LookRecord record;
    record.finish = 6;
    const juce::Colour dim (record.dimFinishColour());
    // Finish 6 is 233, 235, 240, and four fifths of that is 186.4, 188, 192. Alpha is not dimmed.
    EXPECT_EQ (dim.getRed(), 186);
    EXPECT_EQ (dim.getGreen(), 188);
    EXPECT_EQ (dim.getBlue(), 192);
    EXPECT_EQ (dim.getAlpha(), 255);
    EXPECT_TRUE (record.isBrightFinish());

    record.animate = false;
    for (float time : { 0.0f, 0.37f, 1000.0f })
    {
        record.time = time;
        // With animation off the wave rests at its midpoint whatever the time, so exact equality
        // is expected.
        EXPECT_EQ (record.wave (3.1f, 0.4f), 0.5f);
    }

    record.animate = true;
    record.time = 0.25f;
    // Both samples fit 0.5 + 0.5 sin(2πt): the peak is at a quarter of a cycle and the trough at
    // three quarters.
    EXPECT_NEAR (record.wave (1.0f, 0.0f), 1.0f, 1e-5f);
    record.time = 0.75f;
    EXPECT_NEAR (record.wave (1.0f, 0.0f), 0.0f, 1e-5f);
}

TEST (LookState, StartValues)
{
    EXPECT_EQ (inkColour(), 0xffe4e8f0u);
    EXPECT_FLOAT_EQ (LookState::textScale, 1.2f);
    EXPECT_FLOAT_EQ (LookState::textBoost, 1.0f);
    EXPECT_TRUE (LookState::boldText);
    EXPECT_EQ (LookState::stickCap, -1);
    // Holds only if earlier tests in the same process have restored the seed they changed.
    EXPECT_EQ (activeSkinSeed, 1234);
    EXPECT_EQ (LookState::themeLight, 0xffffffffu);
    EXPECT_EQ (LookState::themeDark, 0xff000000u);
}
