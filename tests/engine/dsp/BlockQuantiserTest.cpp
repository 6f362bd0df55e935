#include <gtest/gtest.h>

#include "engine/dsp/BlockQuantiser.h"
#include "engine/dsp/CpuFeatures.h"
#include "support/Signals.h"

#include <cmath>
#include <string>
#include <vector>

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

namespace
{
// Two coders fed sample by sample, the reference for the block forms.
struct CoderPair
{
    BlockQuantiser coders[2];

    explicit CoderPair (juce::int64 seed)
    {
        coders[0].setSeed (seed);
        coders[1].setSeed (seed + 1);
    }
};
}

TEST (BlockQuantiser, BlockAndPairFormsCodeLikeTheSampleForm)
{
    constexpr double rate = 48000.0;
    const float split = fiveKilohertzSplit (rate);
    // Runs that start and end inside blocks, cross one or several block ends, and a head start for one coder, so that
    // the two stand at different places in their blocks.
    struct Case { float amount; int headStart; std::vector<int> runs; };
    const Case cases[] = {
        { 0.25f, 0, { 512, 512 } },
        { 0.7f, 0, { 1, 5, 63, 64, 65, 2, 129, 300, 7 } },
        { 1.0f, 0, { 64, 64, 1, 127, 128, 256 } },
        { 0.55f, 17, { 3, 61, 200, 64, 100 } },
        { 0.7f, 64, { 40, 24, 128, 333 } },
    };

    for (const auto& c : cases)
    {
        int total = 0;
        for (int r : c.runs)
            total += r;
        const auto left = signals::noise (total, 0.9f, 3);
        const auto right = signals::noise (total, 0.4f, 4);
        const auto head = signals::noise (c.headStart, 0.6f, 5);

        CoderPair reference (21), singles (21), pair (21);
        for (float x : head)
        {
            reference.coders[1].process (x, c.amount, split);
            singles.coders[1].process (x, c.amount, split);
            pair.coders[1].process (x, c.amount, split);
        }

        auto expectedLeft = left, expectedRight = right;
        for (int i = 0; i < total; ++i)
        {
            expectedLeft[(size_t) i] = reference.coders[0].process (left[(size_t) i], c.amount, split);
            expectedRight[(size_t) i] = reference.coders[1].process (right[(size_t) i], c.amount, split);
        }

        auto singleLeft = left, singleRight = right, pairLeft = left, pairRight = right;
        int start = 0;
        for (int r : c.runs)
        {
            singles.coders[0].processBlock (singleLeft.data() + start, r, c.amount, split);
            singles.coders[1].processBlock (singleRight.data() + start, r, c.amount, split);
            BlockQuantiser::processPair (pair.coders[0], pair.coders[1], pairLeft.data() + start,
                                         pairRight.data() + start, r, c.amount, split);
            start += r;
        }

        for (int i = 0; i < total; ++i)
        {
            SCOPED_TRACE ("amount " + std::to_string (c.amount) + ", head start " + std::to_string (c.headStart)
                          + ", sample " + std::to_string (i));
            ASSERT_EQ (singleLeft[(size_t) i], expectedLeft[(size_t) i]);
            ASSERT_EQ (singleRight[(size_t) i], expectedRight[(size_t) i]);
            ASSERT_EQ (pairLeft[(size_t) i], expectedLeft[(size_t) i]);
            ASSERT_EQ (pairRight[(size_t) i], expectedRight[(size_t) i]);
        }
    }
}

TEST (BlockQuantiser, WidePathCodesLikeTheBaseline)
{
    // Quiet, loud and very loud blocks, and one loud sample in a quiet block (the largest steps).
    auto input = signals::noise (64 * 40, 0.9f, 8);
    for (int i = 64 * 10; i < 64 * 20; ++i)
        input[(size_t) i] *= 1.0e-6f;
    for (int i = 64 * 20; i < 64 * 30; ++i)
        input[(size_t) i] *= 1.0e30f;
    input[64 * 12 + 5] = 0.8f;

    const float split = fiveKilohertzSplit (48000.0);
    signals::Samples outputs[2];
    for (int wide = 0; wide < 2; ++wide)
    {
        cpu::allowAvx2 (wide != 0);
        BlockQuantiser coder;
        coder.setSeed (77);
        outputs[wide] = input;
        coder.processBlock (outputs[wide].data(), (int) input.size(), 0.4f, split);
    }
    cpu::allowAvx2 (true);

    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ (outputs[0][i], outputs[1][i]) << "sample " << i;
}
