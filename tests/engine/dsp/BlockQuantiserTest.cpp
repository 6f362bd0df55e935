#include <gtest/gtest.h>

#include "engine/dsp/BlockQuantiser.h"
#include "support/Signals.h"

#include <cmath>

namespace
{
float fiveKilohertzSplit (double sampleRate)
{
    return static_cast<float> (1.0 - std::exp (-31415.928 / sampleRate));
}
}

TEST (BlockQuantiser, AmountZeroReturnsTheInput)
{
    BlockQuantiser coder;
    const auto noise = signals::noise (6400, 0.9f);
    for (float x : noise)
        ASSERT_EQ (coder.process (x, 0.0f, fiveKilohertzSplit (48000.0)), x);
}

TEST (BlockQuantiser, FullAmountDropsAboutOneBlockInSix)
{
    constexpr double rate = 48000.0;
    BlockQuantiser coder;
    coder.setSeed (1234);
    const int blocks = 4000;
    const auto tone = signals::sine (12000.0, rate, blocks * BlockQuantiser::blockLength, 0.5f);
    signals::Samples out;
    for (float x : tone)
        out.push_back (coder.process (x, 1.0f, fiveKilohertzSplit (rate)));

    // A dropped block keeps only the band under the split (about a third of this tone), a coded one
    // keeps all of it; the coded band runs one block late, so blocks are read one block on.
    int dropped = 0;
    for (int b = 2; b < blocks; ++b)
        dropped += signals::rms (out, b * BlockQuantiser::blockLength, BlockQuantiser::blockLength) < 0.25;
    EXPECT_NEAR (dropped / static_cast<double> (blocks - 2), 0.18, 0.025);
}

TEST (BlockQuantiser, CodedBlocksKeepTheLevelOfTheHighBand)
{
    constexpr double rate = 48000.0;
    BlockQuantiser coder;
    coder.setSeed (99);
    const auto tone = signals::sine (9000.0, rate, 64 * 500, 0.5f);
    signals::Samples out;
    // Amount 0.5 quantises with 5 levels per 2.5 RMS and drops 9 % of blocks.
    for (float x : tone)
        out.push_back (coder.process (x, 0.5f, fiveKilohertzSplit (rate)));
    EXPECT_NEAR (signals::toneLevelDb (out, 9000.0, rate, 128), signals::toDb (0.5), 1.5);
}
