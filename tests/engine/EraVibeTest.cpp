/*
 * Checks the calls that rewrite many parameters at once: applying an era, rolling a vibe,
 * randomising effects or flips, and resetting. An independent copy of the random generator replays
 * a seed and predicts each written value, so the order and number of draws is part of what the
 * tests pin down. Single seeds are compared value by value, then runs of several hundred seeds
 * check ranges and rules. The tests also set parameters to unusual values beforehand, to show what
 * a call overwrites and what it leaves alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "engine/StateTestSupport.h"

using namespace statetest;

namespace
{
/** The 48-bit generator as the draws are defined: state = state * 0x5DEECE66D + 11 (mod 2^48), r = bits 16..47. */
struct ReferenceDraws
{
    // The seed goes in unscrambled. A negative one such as -5 wraps to a large unsigned number,
    // which is harmless because the first step masks the state to 48 bits.
    explicit ReferenceDraws (juce::int64 seed) : state ((juce::uint64) seed) {}

    juce::uint32 next()
    {
        // The product may overflow 64 bits; the wrap does not disturb the low 48 bits that the
        // mask keeps.
        state = (state * 0x5DEECE66Dull + 11) & ((1ull << 48) - 1);
        return (juce::uint32) (state >> 16);
    }

    // Scales the 32-bit draw instead of taking a remainder, so the high bits decide. A draw of
    // 0x80000000 with n = 7 gives 3, and the result stays within 0 to n - 1 for positive n.
    int nextInt (int n) { return (int) (((juce::uint64) next() * (juce::uint64) n) >> 32); }
    // Draws close to 2^32 round up to 1.0 as a float; the cap keeps the result below 1.
    float nextFloat() { return std::min ((float) next() / 4294967296.0f, 0.99999988f); }

    juce::uint64 state;
};

// Indexed by the same family number as the families table, so both must keep the same order.
const char* familyNames[] { "DUSTY", "DREAMY", "CRUNCHY", "TAPE", "SMALL SPEAKER", "GLOSSY", "MENU" };

// Family ranges for rate, bits, crunch, verb, memory; era choices; mood direction.
struct Family
{
    // Each pair is the low and high end of a range.
    float rate[2], bits[2], crunch[2], verb[2], memory[2];
    // Era numbers as the parameter holds them, counting from 1. A repeated entry raises its odds:
    // { 1, 2, 1 } picks era 1 two times in three.
    int eras[3];
    // Counts 60-degree steps clockwise from straight up: 0 points along positive Y, while 5 gives
    // -210 degrees, which is up and to the left.
    int mood;
};
const Family families[] {
    { { 20000, 30000 }, { 11, 13 }, { 0.15f, 0.35f }, { 0.08f, 0.25f }, { 0.1f, 0.3f }, { 1, 2, 1 }, 5 },
    { { 26000, 40000 }, { 13, 16 }, { 0, 0.1f }, { 0.4f, 0.7f }, { 0.25f, 0.55f }, { 4, 5, 2 }, 0 },
    { { 12000, 22050 }, { 9, 12 }, { 0.3f, 0.5f }, { 0.05f, 0.2f }, { 0, 0.15f }, { 1, 3, 7 }, 2 },
    { { 22050, 32000 }, { 12, 14 }, { 0.12f, 0.3f }, { 0.1f, 0.35f }, { 0.35f, 0.65f }, { 2, 1, 5 }, 5 },
    { { 11025, 20000 }, { 9, 12 }, { 0.15f, 0.35f }, { 0.05f, 0.18f }, { 0, 0.15f }, { 6, 7, 7 }, 4 },
    { { 36000, 48000 }, { 14, 16 }, { 0, 0.08f }, { 0.25f, 0.55f }, { 0, 0.15f }, { 3, 4, 5 }, 1 },
    { { 16000, 32000 }, { 10, 14 }, { 0.08f, 0.25f }, { 0.3f, 0.55f }, { 0.1f, 0.3f }, { 1, 2, 7 }, 0 },
};

// Indexed by era number minus one. The families offer eras 1 to 7 only, so a roll's text does not
// reach the last name.
const char* eraNames[] { "MF1", "MF2", "MF3", "MF4", "MF5", "MF PORTABLE", "MF POCKET", "MEMORY CORRUPTED" };

/** The values that a roll with this seed must write, following the roll's draw order step by step. */
struct ExpectedVibe
{
    int family;
    std::vector<std::pair<const char*, float>> values;
    juce::String text;
};

ExpectedVibe expectedVibe (juce::int64 seed)
{
    // All draws below come from this one generator, so adding, dropping or reordering a draw
    // changes every value after it.
    ReferenceDraws r (seed);
    // Holds the generator by reference: each call uses up one draw.
    auto lerp = [&r] (const float (&range)[2]) { return range[0] + (range[1] - range[0]) * r.nextFloat(); };

    ExpectedVibe e;
    e.family = r.nextInt (7);
    const auto& f = families[e.family];
    // Interpolates on a logarithmic scale, so a middle draw gives the geometric mean: 0.5 between
    // 20000 and 30000 yields about 24495, not 25000.
    const float rate = std::exp (std::log (f.rate[0]) + (std::log (f.rate[1]) - std::log (f.rate[0])) * r.nextFloat());
    float bits = lerp (f.bits);
    const float crunch = lerp (f.crunch);
    // Only the CRUNCHY ranges go past 0.35 crunch, and their bits start at 9, so 9.4 bits with 0.4
    // crunch becomes 10. No draw is used here.
    if (crunch > 0.35f)
        bits = std::max (bits, 10.0f);
    // Follows the drawn rate at 0.3 to 0.42 of it. A rate of 48000 with a high draw would give
    // about 20160 and is held at 18000.
    const float tone = juce::jlimit (3000.0f, 18000.0f, rate * (0.3f + 0.12f * r.nextFloat()));
    const float verb = lerp (f.verb);
    const float memory = lerp (f.memory);
    // The second draw happens only when the first is 0.7 or more, so the position of all later
    // draws depends on this outcome.
    const float disc = r.nextFloat() < 0.7f ? 0.0f : 0.03f + 0.1f * r.nextFloat();
    const float mix = 0.55f + 0.35f * r.nextFloat();
    const int era = f.eras[r.nextInt (3)];
    // The short circuit matters: eras other than 1 and 7 use no draw here.
    const float accurate = (era == 1 || era == 7) && r.nextFloat() < 0.3f ? 1.0f : 0.0f;
    // Length of the mood vector, 0.1 to 0.3 in six rolls out of ten. Otherwise it is 0 and the
    // second draw is skipped.
    const float amount = r.nextFloat() < 0.6f ? 0.1f + 0.2f * r.nextFloat() : 0.0f;
    const double angle = (90.0 - 60.0 * f.mood) * juce::MathConstants<double>::pi / 180.0;
    const float memDiv = r.nextFloat() < 0.7f ? 0.0f : 1.0f;
    const float discDiv = r.nextFloat() < 0.6f ? 4.0f : 3.0f;

    e.values = { { qsParamId::rate, rate }, { qsParamId::bits, bits }, { qsParamId::crunch, crunch },
                 { qsParamId::tone, tone }, { qsParamId::verb, verb }, { qsParamId::memory, memory },
                 { qsParamId::disc, disc }, { qsParamId::mix, mix }, { qsParamId::era, (float) era },
                 { qsParamId::accurate, accurate }, { qsParamId::perfX, 0.0f }, { qsParamId::perfY, 0.0f },
                 { qsParamId::moodX, (float) (std::cos (angle) * amount) },
                 { qsParamId::moodY, (float) (std::sin (angle) * amount) }, { qsParamId::perfMix, 1.0f },
                 { qsParamId::moodMix, 1.0f }, { qsParamId::memSync, 1.0f }, { qsParamId::memDiv, memDiv },
                 { qsParamId::discSync, 1.0f }, { qsParamId::discDiv, discDiv }, { qsParamId::flipAll, 0.0f },
                 { qsParamId::fxAll, 1.0f } };
    e.text = juce::String (familyNames[e.family]) + " - " + eraNames[juce::jlimit (0, 6, era - 1)];
    return e;
}

// A value written through the parameter lands on the parameter's step.
void expectWritten (NewProjectAudioProcessor& p, const char* id, float value)
{
    // The expected value is snapped like the stored one, with one step of tolerance. The floor of
    // 1.0e-6 covers ranges whose interval is 0.
    const auto& range = param (p, id).getNormalisableRange();
    EXPECT_NEAR (raw (p, id), range.snapToLegalValue (value), juce::jmax (range.interval, 1.0e-6f)) << id;
}
}

//==============================================================================
TEST (Eras, EachEraSetsItsKnobs)
{
    // One row per era; the columns follow the order of the knobs array below.
    const float table[8][8] {
        { 24000, 12, 0.22f, 10000, 0.35f, 0.1f, 0.04f, 0.85f }, { 32000, 14, 0.12f, 14000, 0.5f, 0.06f, 0.02f, 0.8f },
        { 44100, 16, 0.06f, 17000, 0.4f, 0.03f, 0, 0.75f },     { 48000, 16, 0.03f, 19000, 0.6f, 0.02f, 0, 0.75f },
        { 48000, 16, 0, 20000, 0.5f, 0, 0, 0.7f },              { 16000, 10, 0.3f, 7000, 0.12f, 0.08f, 0.03f, 0.9f },
        { 22050, 12, 0.18f, 10000, 0.15f, 0.04f, 0, 0.9f },     { 9000, 5, 0.55f, 4500, 0.7f, 0.85f, 0.25f, 1 },
    };
    const char* knobs[] { qsParamId::rate, qsParamId::bits, qsParamId::crunch, qsParamId::tone, qsParamId::verb,
                          qsParamId::memory, qsParamId::disc, qsParamId::mix };

    for (int era = 0; era < 8; ++era)
    {
        SCOPED_TRACE (era);
        NewProjectAudioProcessor p;
        p.setParameterValue (qsParamId::accurate, 1.0f);
        p.setParameterValue (qsParamId::moodX, 0.3f);
        p.setParameterValue (qsParamId::fchop, 4.0f);
        p.setParameterValue (qsParamId::memDiv, 2.0f);
        // Every knob starts switched off, so finding it on afterwards proves that the era did it.
        for (const char* knob : knobs)
            p.setParameterValue (onParamId (knob), 0.0f);

        // Takes an index from 0, whereas the era parameter counts from 1 and uses 0 for no era.
        // currentEra holds the index, with -1 for none.
        p.applyEra (era);
        EXPECT_EQ (raw (p, qsParamId::era), (float) (era + 1));
        for (int k = 0; k < 8; ++k)
        {
            EXPECT_NEAR (raw (p, knobs[k]), table[era][k], 1.0e-4f) << knobs[k];
            EXPECT_EQ (raw (p, onParamId (knobs[k])), 1.0f);
        }
        EXPECT_EQ (p.currentEra.load(), era);
        EXPECT_EQ (p.currentPreset.load(), -1);
        EXPECT_EQ (raw (p, qsParamId::accurate), 1.0f) << "nothing else changes";
        EXPECT_NEAR (raw (p, qsParamId::moodX), 0.3f, 1.0e-6f);
        EXPECT_EQ (raw (p, qsParamId::fchop), 4.0f);
        EXPECT_EQ (raw (p, qsParamId::memDiv), 2.0f);
    }

    NewProjectAudioProcessor p;
    const auto before = blobOf (p);
    // Indices just below, just above and far beyond the table must leave the state untouched,
    // including the preset and era a new processor starts with.
    for (int outside : { -1, 8, 100 })
        p.applyEra (outside);
    EXPECT_EQ (blobOf (p), before);
    EXPECT_EQ (p.currentPreset.load(), 0);
    EXPECT_EQ (p.currentEra.load(), 1);
}

//==============================================================================
TEST (Vibe, FixedSeedsWriteTheDefinedDraws)
{
    // Includes a negative seed and seeds wider than 32 bits, so cutting or sign handling in the
    // seed would show.
    for (juce::int64 seed : { (juce::int64) 1, (juce::int64) 42, (juce::int64) 0x123456789LL, (juce::int64) 987654321987LL,
                              (juce::int64) -5, (juce::int64) 7777 })
    {
        SCOPED_TRACE (juce::String (seed));
        const auto expected = expectedVibe (seed);
        NewProjectAudioProcessor p;
        p.setParameterValue (qsParamId::fpitch, 3.0f);
        // Starts at 1 so that the expected 0 has to come from the roll.
        p.setParameterValue (qsParamId::flipAll, 1.0f);

        EXPECT_EQ (p.rollVibe (seed), expected.text);
        for (const auto& [id, value] : expected.values)
            expectWritten (p, id, value);
        for (const auto& id : flipIds)
            EXPECT_EQ (raw (p, id), 0.0f);
        for (const auto& id : paramIds)
            EXPECT_EQ (raw (p, onParamId (id)), 1.0f);
        EXPECT_EQ (p.currentEra.load(), p.getEra());
        EXPECT_EQ (p.currentPreset.load(), -1);

        NewProjectAudioProcessor again;
        again.rollVibe (seed);
        // The first processor had fpitch and flipAll changed before its roll and this one did not,
        // so equal blobs also show that those earlier settings leave no trace.
        EXPECT_EQ (blobOf (again), blobOf (p)) << "the same seed always gives the same sound";
    }
}

TEST (Vibe, RollsStayMusical)
{
    NewProjectAudioProcessor p;
    std::array<int, 7> familiesSeen {};

    // One processor takes all 600 rolls, so a value left over from the previous roll would break
    // the checks too.
    for (juce::int64 seed = 1000; seed < 1600; ++seed)
    {
        SCOPED_TRACE (juce::String (seed));
        // The factor spreads the first draws. Neighbouring seeds move the first draw by only about
        // 0.00009 of its range, so 600 of them would cover some 5% and meet two families at most;
        // times 7919 the step is about 0.71 of the range.
        const auto text = p.rollVibe (seed * 7919);

        // The family follows the first draw: ((state after one step) >> 16) * 7 >> 32.
        const auto state = (((juce::uint64) (seed * 7919) * 0x5DEECE66Dull) + 11) & ((1ull << 48) - 1);
        const int family = (int) (((state >> 16) * 7) >> 32);
        ++familiesSeen[(size_t) family];
        ASSERT_TRUE (text.startsWith (juce::String (familyNames[family]) + " - ")) << text;
        EXPECT_FALSE (text.contains ("MEMORY CORRUPTED"));

        const float tone = raw (p, qsParamId::tone), bits = raw (p, qsParamId::bits), crunch = raw (p, qsParamId::crunch);
        EXPECT_GE (tone, 3000.0f);
        EXPECT_LE (tone, 18000.0f);
        // The limit sits slightly above 0.35 because the rule looks at the drawn crunch, while
        // this reads the stored value after rounding to its step.
        if (crunch > 0.3505f)
            EXPECT_GE (bits, 10.0f) << "heavy crunch keeps at least 10 bits";

        const int era = (int) raw (p, qsParamId::era);
        const auto& eras = families[family].eras;
        EXPECT_TRUE (era == eras[0] || era == eras[1] || era == eras[2]) << era;
        if (era != 1 && era != 7)
            EXPECT_EQ (raw (p, qsParamId::accurate), 0.0f) << "only eras 1 and 7 may be accurate";
        // Cosine and sine of one angle times the amount give back the amount, which stays below
        // 0.3; the rest is room for rounding.
        EXPECT_LE (std::hypot (raw (p, qsParamId::moodX), raw (p, qsParamId::moodY)), 0.3005f);
        EXPECT_GE (raw (p, qsParamId::mix), 0.55f - 0.001f);
    }

    for (int family = 0; family < 7; ++family)
        EXPECT_GT (familiesSeen[(size_t) family], 0) << familyNames[family];
}

//==============================================================================
TEST (Randomise, FxScattersTheKnobsOnly)
{
    // One seed followed draw by draw: a normalised value per knob, a second draw for "mix" and "disc".
    {
        NewProjectAudioProcessor p;
        ReferenceDraws r (31337);
        juce::Random generator (31337);
        p.randomizeFx (generator);

        for (const auto& id : paramIds)
        {
            // Drawn for every knob, even for mix and disc, which throw it away and draw again.
            // Moving it into the last branch would shift all later knobs.
            const float u = r.nextFloat();
            auto& prm = param (p, id);
            // Mix is drawn directly as a value from 0.4 to 1, while disc is drawn as a share of
            // its normalised travel: 0.8 gives 0.2 of the way.
            if (id == qsParamId::mix)
                expectWritten (p, qsParamId::mix, 0.4f + 0.6f * r.nextFloat());
            else if (id == qsParamId::disc)
                expectWritten (p, qsParamId::disc, prm.convertFrom0to1 (0.25f * r.nextFloat()));
            else
                expectWritten (p, id.toRawUTF8(), prm.convertFrom0to1 (u));
        }
    }

    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        SCOPED_TRACE (juce::String (seed));
        NewProjectAudioProcessor p;
        // Gives the processor an era first, so that the cleared era checked below is a real
        // change.
        p.applyEra (3);
        p.setParameterValue (qsParamId::accurate, 1.0f);
        p.setParameterValue (qsParamId::perfX, 0.4f);
        p.setParameterValue (qsParamId::fstut, 2.0f);
        p.setParameterValue (qsParamId::discOn, 0.0f);

        juce::Random generator (seed);
        p.randomizeFx (generator);
        EXPECT_GE (raw (p, qsParamId::mix), 0.4f);
        EXPECT_LE (param (p, qsParamId::disc).getValue(), 0.25f) << "a quarter of the travel at most";
        EXPECT_EQ (raw (p, qsParamId::discOn), 1.0f);
        EXPECT_EQ (raw (p, qsParamId::era), 0.0f);
        EXPECT_EQ (p.currentEra.load(), -1);
        EXPECT_EQ (p.currentPreset.load(), -1);
        EXPECT_EQ (raw (p, qsParamId::accurate), 1.0f);
        EXPECT_NEAR (raw (p, qsParamId::perfX), 0.4f, 1.0e-6f);
        EXPECT_EQ (raw (p, qsParamId::fstut), 2.0f);
    }
}

TEST (Randomise, FlipsFollowTheWeights)
{
    {
        NewProjectAudioProcessor p;
        ReferenceDraws r (4242);
        juce::Random generator (4242);
        p.randomizeFlips (generator);

        // Repeats are the weights: periods 0 and 3 have three chances in 14, periods 5 and 6 one
        // each, and 7 none.
        const int weights[] { 0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 6 };
        for (const auto& id : flipIds)
            EXPECT_EQ (raw (p, id), (float) weights[r.nextInt (14)]) << id;
        const int semitones[] { -12, -7, -5, 5, 7, 12 };
        // The extra settings draw after all flips, in exactly this order.
        EXPECT_EQ (raw (p, qsParamId::fsemi), (float) semitones[r.nextInt (6)]);
        EXPECT_EQ (raw (p, qsParamId::fchopd), (float) (r.nextInt (4) + 1));
        EXPECT_EQ (raw (p, qsParamId::fstopl), (float) (r.nextInt (3) + 1));
        EXPECT_EQ (raw (p, qsParamId::fstutc), (float) r.nextInt (5));
        EXPECT_EQ (raw (p, qsParamId::fgated), (float) r.nextInt (3));
        EXPECT_EQ (raw (p, qsParamId::fgrid), (float) (r.nextInt (2) + 1));
    }

    // Has a slot for period 7 although it must not occur, so that a stray 7 is counted within
    // bounds and reported by the check.
    std::array<int, 8> periodsSeen {};
    for (juce::int64 seed = 1; seed <= 300; ++seed)
    {
        SCOPED_TRACE (juce::String (seed));
        NewProjectAudioProcessor p;
        p.setParameterValue (qsParamId::ffeel, 2.0f);
        p.setParameterValue (qsParamId::flipAll, 1.0f);
        p.setParameterValue (qsParamId::frevOn, 0.0f);
        // Randomising flips keeps the era, unlike randomising the effects, which clears it.
        const int eraBefore = p.currentEra.load();

        juce::Random generator (seed);
        p.randomizeFlips (generator);
        for (const auto& id : flipIds)
        {
            const int period = (int) raw (p, id);
            ++periodsSeen[(size_t) period];
            EXPECT_NE (period, 7) << "never 1/16";
            EXPECT_EQ (raw (p, onParamId (id)), 1.0f);
        }
        EXPECT_LE (raw (p, qsParamId::fstutc), 4.0f);
        EXPECT_GE (raw (p, qsParamId::fchopd), 1.0f);
        EXPECT_LE (raw (p, qsParamId::fchopd), 4.0f);
        EXPECT_GE (raw (p, qsParamId::fstopl), 1.0f);
        EXPECT_GE (raw (p, qsParamId::fgrid), 1.0f);
        EXPECT_LE (raw (p, qsParamId::fgrid), 2.0f);
        EXPECT_EQ (raw (p, qsParamId::ffeel), 2.0f);
        EXPECT_EQ (raw (p, qsParamId::flipAll), 1.0f);
        EXPECT_EQ (p.currentEra.load(), eraBefore);
        EXPECT_EQ (p.currentPreset.load(), -1);
    }
    for (int period = 0; period < 7; ++period)
        EXPECT_GT (periodsSeen[(size_t) period], 0) << period;
}

TEST (Randomise, ResetPutsEveryParameterBackButKeepsTheRest)
{
    NewProjectAudioProcessor p;
    scatter (p, 5);
    // Fills a comparison slot after the scatter, to show that the reset leaves stored states
    // alone.
    p.abStates[0] = p.writeStateTree();
    const auto points = p.motionPoints[2][17].load();
    const int root = p.rootNote.load();

    p.resetAllParameters();
    for (auto* prm : p.getParameters())
        EXPECT_FLOAT_EQ (prm->getValue(), prm->getDefaultValue()) << prm->getName (100);
    EXPECT_EQ (raw (p, qsParamId::era), 0.0f);
    // A reset is not the same as a new processor, which starts at era index 1 and preset 0.
    EXPECT_EQ (p.currentEra.load(), -1);
    EXPECT_EQ (p.currentPreset.load(), -1);
    EXPECT_EQ (p.rootNote.load(), root);
    EXPECT_EQ (p.motionPoints[2][17].load(), points);
    EXPECT_EQ (p.motionState.load(), 3);
    EXPECT_TRUE (p.getPadMap().startsWith ("A=1"));
    EXPECT_TRUE (p.abStates[0].isValid());
}

TEST (Randomise, EverythingDoesBoth)
{
    NewProjectAudioProcessor p;
    // Takes no seed, so only rules that hold for every draw can be checked: the mix floor and
    // cleared era from the effects, and no period 7 from the flips.
    p.randomizeEverything();
    EXPECT_EQ (raw (p, qsParamId::era), 0.0f);
    EXPECT_EQ (p.currentPreset.load(), -1);
    EXPECT_GE (raw (p, qsParamId::mix), 0.4f);
    for (const auto& id : flipIds)
        EXPECT_NE (raw (p, id), 7.0f);
}
