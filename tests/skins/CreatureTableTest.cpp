/*
 * Checks the creature table for internal consistency, using only its data and drawing nothing. The
 * first test walks the rows once, checking each row's limits while collecting names, tallies and
 * keys, then compares the totals after the loop. The second splits each name into words and holds
 * the row's style, family, pattern and hues to what those words promise. Both label failures with
 * the row's name.
 */
#include <gtest/gtest.h>

#include "skins/model/SkinNames.h"

#include <map>
#include <set>
#include <tuple>

namespace
{
// Keeps the words in name order, so "ELECTRIC EEL" gives ELECTRIC, then EEL. The element check
// looks at each word, the animal check only at the last.
juce::StringArray wordsOf (const Creature& c)
{
    juce::StringArray words;
    words.addTokens (c.name, " ", {});
    return words;
}

/** Hue in degrees of an ARGB colour. */
float hueOf (std::uint32_t argb) { return juce::Colour (argb).getHue() * 360.0f; }

// Bands are half-open, so hue 40 belongs to 40..60 and not to the band ending there. A high above
// 360 wraps past red: 350..400 accepts 350 and up, or anything below 40.
bool inBand (float hue, float low, float high)
{
    return high > 360.0f ? (hue >= low || hue < high - 360.0f) : (hue >= low && hue < high);
}
}

TEST (CreatureTable, CountsAndRangesHoldForEveryRow)
{
    int markings[5] {}, legsAtSerpents = 0;
    std::set<std::string> names;
    std::set<std::tuple<int, int, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>> tileKeys;

    for (int i = 0; i < creatureCount; ++i)
    {
        const auto& c = creatureTable[i];
        SCOPED_TRACE (c.name);

        // insert reports false for a name already in the set, which exposes duplicates.
        EXPECT_TRUE (names.insert (c.name).second);
        EXPECT_EQ (juce::String (c.name), juce::String (c.name).toUpperCase());
        EXPECT_LE (c.family, 5);
        EXPECT_LE (c.pattern, 9);
        EXPECT_LE (c.style, 7);
        EXPECT_LE (c.shape, 5);
        EXPECT_TRUE (c.size >= 34 && c.size <= 78);
        // Must be an ASSERT: the value indexes the five tallies next, so a larger one has to end
        // the test first.
        ASSERT_LE (c.marking, 4);
        ++markings[c.marking];
        for (auto colour : c.colours)
            EXPECT_EQ (colour >> 24, 0xFFu);
        // Row 90 must hold 1 and row 99 must hold 10; earlier rows hold 0.
        EXPECT_EQ (c.legendary, i >= 90 ? i - 89 : 0);
        legsAtSerpents += c.family == 0 && (c.pattern == 0 || c.pattern == 9) ? 1 : 0;
        tileKeys.insert ({ c.family, c.style, c.colours[0], c.colours[1], c.colours[2], c.colours[5] });
    }

    // Each row adds to one tally, so these five totals also fix the row count: 32 + 16 + 22 + 12 +
    // 18 = 100. Changing a row's marking means updating two of them.
    EXPECT_EQ (markings[0], 32);
    EXPECT_EQ (markings[1], 16);
    EXPECT_EQ (markings[2], 22);
    EXPECT_EQ (markings[3], 12);
    EXPECT_EQ (markings[4], 18);
    EXPECT_EQ (legsAtSerpents, 6);
    // With 100 rows, 100 distinct keys mean no two rows share family, style and these four colours
    // together.
    EXPECT_EQ (tileKeys.size(), 100u);

    // The names the rest of the program refers to by row.
    const std::pair<int, const char*> anchors[] = { { 0, "EMBER ADDER" }, { 4, "ELECTRIC EEL" }, { 33, "FIRE SALAMANDER" },
                                                    { 47, "BONE CRAWLER" }, { 70, "ELECTRIC CATFISH" }, { 89, "MOON JELLYFISH" },
                                                    { 90, "MAKO" }, { 99, "KUMONRYU" } };
    for (auto [row, name] : anchors)
        EXPECT_STREQ (creatureAt (row).name, name);
}

TEST (CreatureTable, WordsDecideElementFamilyAndHead)
{
    const std::map<juce::String, int> elements = {
        { "EMBER", 0 }, { "FIRE", 0 }, { "CINDER", 0 }, { "MAGMA", 0 }, { "SOLAR", 0 }, { "FROST", 1 }, { "ARCTIC", 1 },
        { "SNOW", 1 }, { "CRYSTAL", 1 }, { "STORM", 2 }, { "TEMPEST", 2 }, { "ELECTRIC", 2 }, { "JADE", 3 }, { "ACID", 3 },
        { "BOG", 3 }, { "MARSH", 3 }, { "SWAMP", 3 }, { "BRIAR", 3 }, { "VOID", 4 }, { "ABYSS", 4 }, { "NIGHT", 4 },
        { "MIDNIGHT", 4 }, { "GRAVE", 4 }, { "GHOST", 4 }, { "PHANTOM", 4 }, { "GILDED", 5 }, { "GOLDEN", 5 },
        { "BRONZE", 5 }, { "SAKURA", 6 }, { "ROSE", 6 }, { "ORCHID", 6 }, { "CORAL", 6 }, { "LEAFY", 6 }, { "NEON", 7 },
        { "GLOW", 7 }, { "LANTERN", 7 }, { "RAINBOW", 7 } };

    // Animal word -> family and, where the word decides the head, its pattern (-1: any).
    struct Animal { int family, pattern; };
    // A family of -1, as for DRAKE, leaves the family open.
    const std::map<juce::String, Animal> animals = {
        { "ADDER", { 0, 1 } }, { "VIPER", { 0, 1 } }, { "WYRM", { 0, -1 } }, { "EEL", { 0, 5 } }, { "MORAY", { 0, 5 } },
        { "CENTIPEDE", { 0, -1 } }, { "MILLIPEDE", { 0, -1 } }, { "KOI", { 1, -1 } }, { "PIRANHA", { 1, 5 } },
        { "BARRACUDA", { 1, 5 } }, { "CATFISH", { 1, 3 } }, { "WYVERN", { 2, 0 } }, { "MOTH", { 2, -1 } },
        { "OWL", { 2, 3 } }, { "CROW", { 2, 4 } }, { "RAVEN", { 2, 4 } }, { "HARRIER", { 2, 4 } }, { "PHOENIX", { 2, 4 } },
        { "HOUND", { 3, 2 } }, { "WOLF", { 3, 2 } }, { "FOX", { 3, 2 } }, { "LYNX", { 3, 3 } }, { "LEOPARD", { 3, 3 } },
        { "GECKO", { 3, 1 } }, { "IGUANA", { 3, 1 } }, { "GRIFFIN", { 3, 4 } }, { "SCARAB", { 4, -1 } },
        { "SCORPION", { 4, -1 } }, { "TURTLE", { 4, -1 } }, { "TORTOISE", { 4, -1 } }, { "PANGOLIN", { 4, -1 } },
        { "NAUTILUS", { 4, 8 } }, { "CAIMAN", { 4, 5 } }, { "SHARK", { 4, 5 } }, { "OCTOPUS", { 5, 8 } },
        { "SQUID", { 5, 8 } }, { "KRAKEN", { 5, 8 } }, { "HYDRA", { 5, -1 } }, { "JELLY", { 5, -1 } },
        { "JELLYFISH", { 5, -1 } }, { "LAMPREY", { 5, -1 } }, { "DRAKE", { -1, 0 } } };

    // Hue bands of the elements in degrees (the csv's comment); colours 0, 1, 2 and 5 lie inside.
    const float bands[8][2] = { { 350, 400 }, { 165, 205 }, { 205, 250 }, { 70, 150 }, { 250, 285 }, { 40, 60 },
                                { 325, 350 }, { 285, 325 } };
    int checkedElements = 0, checkedAnimals = 0;

    for (int i = 0; i < creatureCount; ++i)
    {
        const auto& c = creatureTable[i];
        const auto words = wordsOf (c);
        SCOPED_TRACE (c.name);

        for (const auto& word : words)
        {
            if (auto e = elements.find (word); e != elements.end())
            {
                EXPECT_EQ (c.style, e->second) << word;
                ++checkedElements;
            }
        }

        // Animal words missing from the map are skipped, as SALAMANDER is in "FIRE SALAMANDER".
        if (auto a = animals.find (words[words.size() - 1]); a != animals.end())
        {
            if (a->second.family >= 0)
                EXPECT_EQ (c.family, a->second.family);
            // Family 0 is excused from an expected pattern 0, so a DRAKE there may have any head.
            if (a->second.pattern >= 0 && ! (c.family == 0 && a->second.pattern == 0))
                EXPECT_EQ (c.pattern, a->second.pattern);
            ++checkedAnimals;
        }

        for (int k : { 0, 1, 2, 5 })
            EXPECT_TRUE (inBand (hueOf (c.colours[k]), bands[c.style][0], bands[c.style][1]))
                << "colour " << k << " hue " << hueOf (c.colours[k]) << " " << creatureElementName (c.style);
    }

    // Unknown words are skipped silently, so these floors stop the test from passing when hardly
    // anything matched. Elements are counted per word, animals per row.
    EXPECT_GE (checkedElements, 55);
    EXPECT_GT (checkedAnimals, 55);
}
