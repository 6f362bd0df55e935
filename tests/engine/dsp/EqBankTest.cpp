#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/EqBank.h"
#include "support/Signals.h"

namespace
{
/** Runs a mono signal through both channels of the bank; returns the left output. */
signals::Samples run (EqBank& bank, const signals::Samples& input)
{
    signals::Samples output (input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        float left = input[i], right = input[i];
        bank.process (left, right);
        output[i] = left;
    }
    return output;
}

struct BandCase
{
    int band;
    float frequency;
    float gainDb;
    float q;
    double measureHz;
    double expectedDb;
};

class EqBandResponse : public ::testing::TestWithParam<double> {};
}

TEST_P (EqBandResponse, CentreShelfAndCornerGains)
{
    const double sampleRate = GetParam();
    const BandCase cases[] = {
        { 2, 600.0f, 6.0f, 1.0f, 600.0, 6.0 },         // peak at its centre
        { 3, 2000.0f, -12.0f, 2.0f, 2000.0, -12.0 },   // cut at its centre
        { 2, 600.0f, 6.0f, 1.0f, 20.0, 0.0 },          // far from the peak
        { 0, 200.0f, 12.0f, 0.71f, 200.0, 6.0 },       // low shelf: half its gain at the corner
        { 0, 200.0f, 12.0f, 0.71f, 20.0, 12.0 },       // and all of it well below
        { 5, 2000.0f, -9.0f, 0.71f, 2000.0, -4.5 },    // high shelf: half at the corner
        { 5, 2000.0f, -9.0f, 0.71f, 16000.0, -9.0 },   // and all of it well above
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "band " << c.band << " at " << c.measureHz << " Hz");
        EqBank bank;
        bank.prepare (sampleRate);
        bank.setBand (c.band, c.frequency, c.gainDb, c.q);
        const int n = static_cast<int> (sampleRate);
        const auto out = run (bank, signals::sine (c.measureHz, sampleRate, n, 0.25f));
        EXPECT_NEAR (signals::toneLevelDb (out, c.measureHz, sampleRate, n / 2) - signals::toDb (0.25), c.expectedDb, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, EqBandResponse, ::testing::Values (44100.0, 48000.0, 96000.0));

TEST (EqBank, IsIdleAndBitExactUntilABandLeavesZero)
{
    EqBank bank;
    bank.prepare (48000.0);
    EXPECT_FALSE (bank.isActive());

    bank.setBand (2, 600.0f, 0.0005f, 1.0f); // under the bypass threshold
    EXPECT_FALSE (bank.isActive());
    const auto noise = signals::noise (4800, 0.5f);
    EXPECT_EQ (run (bank, noise), noise);

    bank.setBand (2, 600.0f, 3.0f, 1.0f);
    EXPECT_TRUE (bank.isActive());
    EXPECT_NE (run (bank, noise), noise);
}

TEST (EqBank, ABandGivenAgainAfterPrepareSoundsAgain)
{
    // The chain gives every band each block; prepare puts the bands back to 0 dB, so the same call must count again.
    EqBank bank;
    bank.prepare (48000.0);
    bank.setBand (3, 2000.0f, 6.0f, 1.0f);
    EXPECT_TRUE (bank.isActive());
    bank.prepare (44100.0);
    EXPECT_FALSE (bank.isActive());
    bank.setBand (3, 2000.0f, 6.0f, 1.0f);
    EXPECT_TRUE (bank.isActive());
}

TEST (EqBank, SetBandClampsToItsRanges)
{
    EqBank clamped, limits;
    clamped.prepare (48000.0);
    limits.prepare (48000.0);
    clamped.setBand (1, 5.0f, 30.0f, 20.0f);
    limits.setBand (1, 20.0f, 18.0f, 8.0f);
    const auto noise = signals::noise (9600, 0.5f);
    EXPECT_EQ (run (clamped, noise), run (limits, noise));
}

TEST (EqBank, ABandBackFromBypassStartsFromSilence)
{
    EqBank bank;
    bank.prepare (48000.0);
    // A narrow low band rings for a long time, so stale state would be loud.
    bank.setBand (1, 20.0f, 18.0f, 8.0f);
    run (bank, signals::noise (24000, 0.5f));
    bank.setBand (1, 20.0f, 0.0f, 8.0f);
    run (bank, signals::noise (4800, 0.5f)); // ramps down and is bypassed with its state frozen

    bank.setBand (1, 20.0f, 18.0f, 8.0f);
    const auto out = run (bank, signals::Samples (4800, 0.0f));
    EXPECT_EQ (signals::peak (out), 0.0);
}

TEST (EqBank, GainStepsRampWithoutClicks)
{
    struct RampCase
    {
        int band;
        float frequency;
        double toneHz;
        float fromDb;
        float toDb;
    };

    const RampCase cases[] = {
        { 1, 100.0f, 100.0, 0.0f, 18.0f },
        { 1, 100.0f, 100.0, 18.0f, -18.0f },
        { 0, 200.0f, 60.0, 0.0f, 18.0f },
        { 5, 200.0f, 800.0, -18.0f, 18.0f },
    };

    constexpr double sampleRate = 48000.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "band " << c.band << " " << c.fromDb << " -> " << c.toDb);
        EqBank bank;
        bank.prepare (sampleRate);
        bank.setBand (c.band, c.frequency, c.fromDb, 1.0f);
        // The step comes at a crest of the tone, where switching without a ramp would jump most.
        const auto tone = signals::sine (c.toneHz, sampleRate, 48000, 0.05f);
        const auto split = tone.begin() + 24000 + static_cast<int> (sampleRate / (4.0 * c.toneHz));
        const signals::Samples before (tone.begin(), split);
        const signals::Samples after (split, tone.end());

        const auto settledBefore = run (bank, before);
        bank.setBand (c.band, c.frequency, c.toDb, 1.0f);
        const auto transition = run (bank, after);

        // A ramp may overshoot a little, but a click (an unramped switch) jumps by about the whole
        // change of the output, over ten times the steady signal's largest step here.
        const double steadyJump = std::max (signals::largestJump (settledBefore, 12000),
                                            signals::largestJump (transition, 12000));
        EXPECT_LE (signals::largestJump (transition, 0, 4800), 3.0 * steadyJump);
    }
}

// The chain runs whole blocks: in any block size, with bands ramping, leaving and coming back within blocks, the
// two channels must come out as the one-sample version gives them.
TEST (EqBank, WholeBlocksGiveWhatSingleSamplesGive)
{
    auto left = signals::noise (12000, 0.5f, 5);
    auto right = signals::noise (12000, 0.3f, 6);
    auto settings = [] (EqBank& bank, size_t start)
    {
        const bool late = start >= 6000;
        bank.setBand (0, 90.0f, late ? 0.0f : 6.0f, 0.71f);  // low shelf, leaves half way
        bank.setBand (2, 700.0f, late ? -9.0f : 4.0f, 2.0f); // peak, ramps
        bank.setBand (4, 5000.0f, late ? 3.0f : 0.0f, 1.0f); // peak, joins half way
        bank.setBand (5, 11000.0f, -5.0f, 0.71f);            // high shelf
    };

    for (int block : { 3, 16, 50, 512 })
    {
        EqBank one, whole;
        one.prepare (48000.0);
        whole.prepare (48000.0);
        auto l1 = left, r1 = right, l2 = left, r2 = right;
        for (size_t i = 0; i < l1.size(); ++i)
        {
            settings (one, i - i % 256);
            one.process (l1[i], r1[i]);
        }
        for (size_t start = 0; start < l2.size();)
        {
            const auto end = std::min (l2.size(), start + static_cast<size_t> (block + (int) (start % 5)));
            // Settings change where the one-sample run changes them, so a block is cut there.
            for (size_t from = start; from < end;)
            {
                if (from % 256 == 0)
                    settings (whole, from);
                const size_t to = std::min (end, from - from % 256 + 256);
                whole.process (l2.data() + from, r2.data() + from, static_cast<int> (to - from));
                from = to;
            }
            start = end;
        }
        EXPECT_EQ (l2, l1) << "blocks of about " << block;
        EXPECT_EQ (r2, r1) << "blocks of about " << block;
    }
}

// The wide path runs two bands side by side a sample apart; for every number of bands in use, with bands ramping,
// joining and leaving inside blocks, it must give the baseline path's output bit for bit.
TEST (EqBank, WidePathMatchesTheBaselineBitForBit)
{
    auto left = signals::noise (9000, 0.5f, 11);
    auto right = signals::noise (9000, 0.4f, 12);
    for (size_t i = 2000; i < 2600; ++i)
        left[i] = right[i] = (i & 1) != 0 ? -0.0f : 0.0f; // silence of both signs
    struct Setup
    {
        const char* name;
        std::array<float, EqBank::numBands> early, late; // gain per band before and after sample 4500
    };
    const Setup setups[] = {
        { "one band", { 0, 0, 4, 0, 0, 0 }, { 0, 0, -6, 0, 0, 0 } },
        { "two bands", { 6, 0, 0, 0, 0, -5 }, { 6, 0, 0, 0, 0, 3 } },
        { "three, then four", { 6, 3, 0, 0, 0, -5 }, { 6, 3, 0, 2, 0, -5 } },
        { "five, then two", { 6, 3, -4, 2, 5, 0 }, { 0, 3, 0, 0, 5, 0 } },
        { "all six, then five", { 6, 3, -4, 2, 5, -5 }, { 6, -3, 4, 2, 5, 0 } },
        { "none, then all six", { 0, 0, 0, 0, 0, 0 }, { -6, 3, -4, 2, 5, 5 } },
    };

    for (const auto& setup : setups)
        for (int block : { 7, 16, 61, 512 })
        {
            SCOPED_TRACE (::testing::Message() << setup.name << ", blocks of " << block);
            signals::Samples outputs[2][2];
            for (int wide = 0; wide < 2; ++wide)
            {
                cpu::allowAvx2 (wide != 0);
                EqBank bank;
                bank.prepare (48000.0);
                auto l = left, r = right;
                for (size_t start = 0; start < l.size(); start += (size_t) block)
                {
                    const auto& gains = start < 4500 ? setup.early : setup.late;
                    for (int b = 0; b < EqBank::numBands; ++b)
                        bank.setBand (b, eqBandDefaults[(size_t) b].frequency * (start < 4500 ? 1.0f : 1.3f), gains[(size_t) b],
                                      eqBandDefaults[(size_t) b].q);
                    const int n = static_cast<int> (std::min (l.size() - start, (size_t) block));
                    bank.process (l.data() + start, r.data() + start, n);
                }
                outputs[wide][0] = l;
                outputs[wide][1] = r;
            }
            cpu::allowAvx2 (true);
            for (int ch = 0; ch < 2; ++ch)
            {
                ASSERT_EQ (outputs[0][ch].size(), outputs[1][ch].size());
                EXPECT_EQ (std::memcmp (outputs[0][ch].data(), outputs[1][ch].data(), outputs[0][ch].size() * sizeof (float)), 0)
                    << "channel " << ch;
                EXPECT_NE (outputs[0][ch], ch == 0 ? left : right); // the bands did something
            }
        }
}
