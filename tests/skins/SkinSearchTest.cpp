#include <gtest/gtest.h>

#include "skins/model/SkinColours.h"
#include "skins/model/SkinSearch.h"

#include <atomic>
#include <thread>

namespace
{
std::uint32_t bitsOf (SkinSeed seed) { return static_cast<std::uint32_t> (seed); }

/** The seed the theme search tries first from a generator: one draw dropped, then a 30-bit draw. */
SkinSeed firstCandidate (Random48 generator)
{
    generator.next32();
    return static_cast<SkinSeed> (generator.next32() >> 2);
}
}

TEST (SkinSearch, BranchesByTheQuery)
{
    struct Row
    {
        const char* query;
        const char* label;     // nullptr: the label stays as it was
        std::uint32_t seed;    // exact seed, or 0 with a class check
        SkinClass kind;
        bool exact;
    };
    const Row rows[] = {
        { "ADDER", "EMBER ADDER", 0xC0000000, SkinClass::beast, true },
        { "adder", "EMBER ADDER", 0xC0000000, SkinClass::beast, true },
        { "BEAST ADDER", "EMBER ADDER", 0xC0000000, SkinClass::beast, true },
        { "fire salamander", "FIRE SALAMANDER", 0xC0000021, SkinClass::beast, true },
        { "BONE", "BONE CRAWLER", 0xC000002F, SkinClass::beast, true },
        { "ELECTRIC", "ELECTRIC EEL", 0xC0000004, SkinClass::beast, true },
        { "kumonryu", "KUMONRYU", 0xC0000063, SkinClass::beast, true },
        { "LEGENDARY DRAGON", "LEGENDARY", 0, SkinClass::legendary, false },
        { "creatures", "CREATURE", 0, SkinClass::beast, false },
        { "", nullptr, 0, SkinClass::ordinary, false },
        { " + ", nullptr, 0, SkinClass::ordinary, false },
        { "-/,+", nullptr, 0, SkinClass::ordinary, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.query);
        juce::String label ("UNCHANGED");
        Random48 generator (77);
        const auto seed = findSkinForQuery (row.query, label, generator);

        EXPECT_EQ (label, row.label != nullptr ? juce::String (row.label) : juce::String ("UNCHANGED"));
        EXPECT_EQ (skinClassOf (seed), row.kind);
        if (row.exact)
            EXPECT_EQ (bitsOf (seed), row.seed);
        if (row.kind == SkinClass::beast)
            EXPECT_LT (bitsOf (seed) & 0x7Fu, 100u);
    }

    // Random branches differ from run to run when nothing is fixed.
    juce::String label;
    EXPECT_NE (findSkinForQuery ("", label), findSkinForQuery ("", label));
}

TEST (SkinSearch, ThemeSearchLabelsAndTargets)
{
    // Words that no skin can describe: every candidate scores 0, the first is returned.
    for (const char* query : { "QWERTY", "X", "qw" })
    {
        juce::String label;
        Random48 generator (1234);
        const auto expected = firstCandidate (generator);
        EXPECT_EQ (findSkinForQuery (query, label, generator), expected) << query;
        EXPECT_EQ (label, "0% MATCH") << query;
    }

    // HURT: the best reachable candidate carries the BAND-AID (listed twice, so 4), DENIM and the classic sticks:
    // 6.5 of a target of 7.5.
    juce::String label;
    Random48 generator (5);
    const auto hurt = findSkinForQuery ("HURT", label, generator);
    EXPECT_EQ (label, "87% MATCH");
    const auto spec = decodeSkin (hurt);
    const auto stickers = skinStickers (hurt);
    EXPECT_EQ (skinClassOf (hurt), SkinClass::ordinary);
    EXPECT_NE (std::find (stickers.begin(), stickers.end(), 20), stickers.end());
    EXPECT_EQ (spec.material, 1);
    EXPECT_EQ (spec.stickShape, 0);

    // FIRE names no creature: the theme search runs and finds a skin that fits.
    Random48 fire (6);
    const auto fiery = findSkinForQuery ("FIRE", label, fire);
    EXPECT_EQ (skinClassOf (fiery), SkinClass::ordinary);
    EXPECT_TRUE (label.endsWith ("% MATCH")) << label;
    EXPECT_GT (label.getIntValue(), 50);
}

TEST (SkinSearch, AnyTextGivesASeedAndALabel)
{
    std::string words;
    for (int i = 0; i < 20000; ++i)
        words += "WORD" + std::to_string (i) + " ";
    const juce::String huge (words);

    const juce::String queries[] = { huge, juce::String::charToString (1) + "\x02\x7f", "\t\n\r",
                                     juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac \xe3\x83\x89\xe3\x83\xa9\xe3\x82\xb4\xe3\x83\xb3"),
                                     juce::CharPointer_UTF8 ("\xf0\x9f\x90\x89 GOLD"), "RED RED RED", "%%%" };

    for (const auto& query : queries)
    {
        juce::String label;
        Random48 generator (9);
        const auto seed = findSkinForQuery (query, label, generator);
        EXPECT_TRUE (label.endsWith ("% MATCH") || label.isEmpty()) << label;
        EXPECT_EQ (skinClassOf (seed), SkinClass::ordinary);
    }
}

TEST (SkinSearch, WorkerSearchesWhileClassicSeedsAreAdded)
{
    std::atomic<bool> done { false };
    SkinSeed found = -1;
    juce::String label;

    std::thread worker ([&] {
        found = findSkinForQuery ("QWERTY", label);
        done = true;
    });

    // The set stays small (the seeds repeat), so every round is a real merge and publish, not a long copy.
    for (int round = 0; ! done; ++round)
    {
        const auto next = (SkinSeed) (0x3000000 + 2 * (round % 400));
        classicSeeds().addAll ({ next, next + 1 });
        std::this_thread::yield();
    }

    worker.join();
    EXPECT_EQ (label, "0% MATCH");
    EXPECT_EQ (skinClassOf (found), SkinClass::ordinary);
    EXPECT_TRUE (classicSeeds().contains (0x3000000));
}
