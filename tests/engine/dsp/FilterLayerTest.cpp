/*
 * Sends tones and noise through a layer with a low-pass and a high-pass sweep and checks tone
 * levels, flags and exact samples. The shared helper passes a copy of the input through in blocks
 * and demands that two equal channels stay equal. A layer keeps its state from block to block, so
 * tests that feed one layer several times depend on the order of those runs, while the level
 * measurements build a fresh layer each time. The baseline and AVX2 comparison has its own helper,
 * which also covers a mono bus.
 */
#include <gtest/gtest.h>

#include "engine/dsp/FilterLayer.h"
#include "engine/dsp/CpuFeatures.h"
#include "support/Signals.h"

#include <algorithm>

namespace
{
/** Stereo run in blocks; returns the left output (right gets the same signal). */
signals::Samples run (FilterLayer& layer, const signals::Samples& input, float lowPass, float highPass, int blockSize = 512)
{
    auto left = input, right = input;
    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        // The last block takes what is left: 9600 samples in blocks of 512 give 18 full blocks and
        // one of 384.
        const int n = static_cast<int> (std::min ((size_t) blockSize, input.size() - start));
        layer.process (left.data() + start, right.data() + start, n, lowPass, highPass);
    }
    EXPECT_EQ (left, right);
    return left;
}

class FilterLayerAtRate : public ::testing::TestWithParam<double> {};
}

TEST_P (FilterLayerAtRate, SweepsSettleAtTheirEndCutoffs)
{
    const double sampleRate = GetParam();
    const int n = static_cast<int> (sampleRate);
    // A fresh layer per tone keeps one measurement out of the next. The level is taken from n / 2
    // on, half a second in, when the sweep has settled; subtracting the input's own -6.02 dB
    // leaves the gain.
    const auto level = [&] (float lowPass, float highPass, double hz)
    {
        FilterLayer layer;
        layer.prepare (sampleRate);
        const auto out = run (layer, signals::sine (hz, sampleRate, n, 0.5f), lowPass, highPass);
        return signals::toneLevelDb (out, hz, sampleRate, n / 2) - signals::toDb (0.5);
    };

    // The state-variable filters have Q 0.9: -0.92 dB at the cutoff (at 96 kHz the idle low-pass at
    // 20 kHz lifts 5.5 kHz by 0.18 dB), and about -30 dB at 1 kHz.
    EXPECT_NEAR (level (1.0f, 0.0f, 180.0), -0.92, 0.1);
    EXPECT_NEAR (level (0.0f, 1.0f, 5500.0), -0.92, 0.25);
    // From 180 Hz to 1 kHz is 2.47 octaves, which at 12 dB each makes about -29.8 dB.
    EXPECT_NEAR (level (1.0f, 0.0f, 1000.0), -30.0, 0.6);
    EXPECT_NEAR (level (0.0f, 1.0f, 1000.0), -30.0, 0.6);
}

INSTANTIATE_TEST_SUITE_P (Rates, FilterLayerAtRate, ::testing::Values (44100.0, 48000.0, 96000.0));

TEST (FilterLayer, FlagsShowWhichHalfSounds)
{
    FilterLayer layer;
    layer.prepare (48000.0);
    const auto noise = signals::noise (9600, 0.5f);
    EXPECT_EQ (layer.getFlags(), 0);
    run (layer, noise, 1.0f, 0.0f);
    EXPECT_EQ (layer.getFlags(), FilterLayer::lowPassSounding);
    run (layer, noise, 1.0f, 1.0f);
    EXPECT_EQ (layer.getFlags(), FilterLayer::lowPassSounding | FilterLayer::highPassSounding);
    // The 9600 samples last 200 ms, within which the released low-pass must die away and clear its
    // flag.
    run (layer, noise, 0.0f, 1.0f);
    EXPECT_EQ (layer.getFlags(), FilterLayer::highPassSounding);
}

TEST (FilterLayer, LeavesTheAudioUntouchedWhenIdleAndAfterARelease)
{
    FilterLayer layer;
    layer.prepare (48000.0);
    const auto noise = signals::noise (4800, 0.5f);
    EXPECT_EQ (run (layer, noise, 0.0f, 0.0f), noise);

    run (layer, noise, 1.0f, 1.0f);
    run (layer, signals::noise (48000, 0.5f, 7), 0.0f, 0.0f); // the release plays out
    EXPECT_EQ (run (layer, noise, 0.0f, 0.0f), noise);
    EXPECT_EQ (layer.getFlags(), 0);
}

TEST (FilterLayer, MonoAndOddBlocksGiveTheSameSettledSound)
{
    constexpr double sampleRate = 48000.0;
    const auto tone = signals::sine (1000.0, sampleRate, 48000, 0.5f);

    FilterLayer stereo, mono;
    stereo.prepare (sampleRate);
    mono.prepare (sampleRate);
    const auto reference = run (stereo, tone, 0.6f, 0.3f, 512);

    auto monoOut = tone;
    for (size_t start = 0; start < monoOut.size(); start += 37)
        mono.process (monoOut.data() + start, nullptr, static_cast<int> (std::min ((size_t) 37, monoOut.size() - start)), 0.6f, 0.3f);

    EXPECT_NEAR (signals::toneLevelDb (monoOut, 1000.0, sampleRate, 24000),
                 signals::toneLevelDb (reference, 1000.0, sampleRate, 24000), 0.05);
}

// The layer is compiled for the baseline and for AVX2: the same result bit for bit while both sweeps move, hold
// and release (the fade in and out included), stereo and on a mono bus.
TEST (FilterLayer, WidePathMatchesTheBaselineBitForBit)
{
    struct Case { bool stereo; int blockSize; };
    const auto input = signals::noise (12000, 0.5f, 5);
    const auto run = [&input] (const Case& c)
    {
        FilterLayer layer;
        layer.prepare (48000.0);
        auto left = input, right = input;
        for (size_t start = 0; start < input.size(); start += (size_t) c.blockSize)
        {
            const int n = static_cast<int> (std::min ((size_t) c.blockSize, input.size() - start));
            // Decided once per block, so the switches move with the block size: at 512 the
            // high-pass starts at 2048 and both release at 7168, at 37 it is 2035 and 7030.
            // Results can therefore be compared only within one case.
            const bool held = start < 7000;
            layer.process (left.data() + start, c.stereo ? right.data() + start : nullptr, n, held ? 0.6f : 0.0f,
                           held && start > 2000 ? 0.4f : 0.0f);
        }
        left.insert (left.end(), right.begin(), right.end());
        return left;
    };
    for (const auto& c : { Case { true, 512 }, Case { true, 37 }, Case { false, 61 }, Case { true, 1 } })
    {
        // Set before the run builds its layer, so prepare and process both happen under the same
        // setting.
        cpu::allowAvx2 (false);
        const auto expected = run (c);
        cpu::allowAvx2 (true);
        EXPECT_EQ (run (c), expected) << c.stereo << " " << c.blockSize;
    }
    cpu::allowAvx2 (true);
}
