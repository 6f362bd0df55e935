#include <gtest/gtest.h>

#include "engine/ToneMemoryStage.h"
#include "engine/dsp/CpuFeatures.h"
#include "support/Signals.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double rate = 48000.0;

struct StereoOut
{
    signals::Samples left, right;
};

// Runs the stage from prepare over a stereo signal (the right channel the left one, inverted and halved).
StereoOut run (const signals::Samples& input, float tone, float memory, int blockSize)
{
    ToneMemoryStage stage;
    stage.prepare (rate, 512);
    stage.setSeed (5);
    stage.setMemoryTarget (memory, false);
    StereoOut out { input, input };
    for (auto& x : out.right)
        x *= -0.5f;
    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        const int n = static_cast<int> (std::min ((size_t) blockSize, input.size() - start));
        float* channels[2] = { out.left.data() + start, out.right.data() + start };
        stage.process (channels, 2, n, tone, memory, 0.8);
    }
    return out;
}
}

TEST (ToneMemoryStage, OutputDoesNotDependOnTheBlockSize)
{
    // From prepare the cutoffs and the memory amount ramp for 50 ms, then hold: both the sample-by-sample form and
    // the one that works on whole stretches run, and where they take over must not show.
    const auto input = signals::noise (12000, 0.5f, 3);
    for (const float memory : { 0.0f, 0.35f, 1.0f })
    {
        const auto reference = run (input, 4000.0f, memory, 512);
        for (const int blockSize : { 64, 37, 1 })
        {
            const auto other = run (input, 4000.0f, memory, blockSize);
            EXPECT_EQ (other.left, reference.left) << "memory " << memory << ", blocks of " << blockSize;
            EXPECT_EQ (other.right, reference.right) << "memory " << memory << ", blocks of " << blockSize;
        }
    }
}

TEST (ToneMemoryStage, ToneIsALowPassAtTheCutoff)
{
    // Without MEMORY, the level after the ramps (the last 0.25 s), in dB relative to the input's.
    struct Case { float tone; double hz; double minDb; double maxDb; };
    const Case cases[] = {
        { 1000.0f, 100.0, -0.5, 0.5 },    // well under the cutoff: unchanged
        { 1000.0f, 1000.0, -3.0, 3.0 },   // at the cutoff, with a little resonance
        { 1000.0f, 8000.0, -80.0, -30.0 }, // three octaves over: twelve decibels an octave
        { 20000.0f, 5000.0, -0.5, 0.5 },  // wide open
    };
    for (const auto& c : cases)
    {
        const auto input = signals::sine (c.hz, rate, 36000, 0.5f);
        const auto out = run (input, c.tone, 0.0f, 512);
        const double db = signals::rmsDb (out.left, 24000) - signals::rmsDb (input, 24000);
        const double rightDb = signals::rmsDb (out.right, 24000) - signals::rmsDb (input, 24000) - signals::toDb (0.5);
        EXPECT_GE (db, c.minDb) << c.tone << " Hz tone, " << c.hz << " Hz";
        EXPECT_LE (db, c.maxDb) << c.tone << " Hz tone, " << c.hz << " Hz";
        EXPECT_NEAR (rightDb, db, 0.1) << "the right channel filters alike";
    }
}

TEST (ToneMemoryStage, WidePathMatchesTheBaselineBitForBit)
{
    // Loud enough that the saturation works on both of its branches; ramps, then steady modulation.
    const auto input = signals::noise (12000, 1.5f, 9);
    for (const float memory : { 0.35f, 1.0f })
        for (const int blockSize : { 512, 37 })
        {
            cpu::allowAvx2 (false);
            const auto expected = run (input, 6000.0f, memory, blockSize);
            cpu::allowAvx2 (true);
            const auto wide = run (input, 6000.0f, memory, blockSize);
            EXPECT_EQ (wide.left, expected.left) << "memory " << memory << ", blocks of " << blockSize;
            EXPECT_EQ (wide.right, expected.right) << "memory " << memory << ", blocks of " << blockSize;
        }
    cpu::allowAvx2 (true);
}

TEST (ToneMemoryStage, AMonoBlockSoundsAsTheLeftChannelOfAStereoOne)
{
    // A channel's filters and delay line see only that channel: one channel alone must come out as the left one of
    // a pair, on the whole-chunk forms and on the sample-by-sample ones.
    const auto input = signals::noise (12000, 0.8f, 4);
    for (const float memory : { 0.0f, 0.35f, 1.0f })
        for (const int blockSize : { 512, 37 })
        {
            const auto stereo = run (input, 4000.0f, memory, blockSize);
            ToneMemoryStage stage;
            stage.prepare (rate, 512);
            stage.setSeed (5);
            stage.setMemoryTarget (memory, false);
            auto mono = input;
            for (size_t start = 0; start < mono.size(); start += (size_t) blockSize)
            {
                float* channels[1] = { mono.data() + start };
                stage.process (channels, 1, static_cast<int> (std::min ((size_t) blockSize, mono.size() - start)),
                               4000.0f, memory, 0.8);
            }
            EXPECT_EQ (mono, stereo.left) << "memory " << memory << ", blocks of " << blockSize;
        }
}
