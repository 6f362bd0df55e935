/*
 * Checks a block-based delay line against a simple model: all input is remembered and each output
 * sample is looked up directly in it. One test covers the in-place call, the other runs the
 * copying call beside it on a second ring. Both feed 40 blocks of seeded noise, and block lengths
 * and delays come from the parameter table at the end, so a new situation needs only a new row.
 */
#include <gtest/gtest.h>

#include "engine/ChainMath.h"

#include <string>
#include <vector>

namespace
{
struct RingCase
{
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    int numChannels;
    std::vector<int> blocks; // lengths, cycled
    std::vector<int> delays; // one per block, cycled; above 63 is held at 63
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RingCase; failures then show the name instead of raw bytes.
void PrintTo (const RingCase& c, std::ostream* os) { *os << c.name; }

class AlignmentRingDelays : public ::testing::TestWithParam<RingCase> {};
}

// Every output sample is the input of delay samples before (silence before the start), whatever the block lengths
// and however the delay changes from block to block; the second channel is delayed on its own.
TEST_P (AlignmentRingDelays, OutputIsTheInputDelaySamplesBefore)
{
    const auto& c = GetParam();
    AlignmentRing ring;
    // process() overwrites data, so the input since the first block is kept here, indexed by
    // absolute sample position.
    std::vector<float> history[2];
    juce::Random random (5);
    int t = 0;
    for (size_t block = 0; block < 40; ++block)
    {
        const int n = c.blocks[block % c.blocks.size()];
        const int delay = c.delays[block % c.delays.size()];
        std::vector<float> data[2];
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
            {
                data[ch].push_back (random.nextFloat() - 0.5f);
                history[ch].push_back (data[ch].back());
            }
        float* channels[2] = { data[0].data(), data[1].data() };
        ring.process (channels, c.numChannels, n, delay);

        const int held = juce::jlimit (0, AlignmentRing::length - 1, delay);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
            {
                const int source = t + i - held;
                // In "changingDelay", block 4 starts at t = 37 + 200 + 64 + 2 = 303 and asks for
                // 100, held at 63, so its first sample comes from 240. A negative source lies
                // before the start. A channel beyond numChannels must come back unchanged.
                const float expected = ch >= c.numChannels ? history[ch][(size_t) (t + i)]
                                                           : (source >= 0 ? history[ch][(size_t) source] : 0.0f);
                ASSERT_EQ (data[ch][(size_t) i], expected) << "block " << block << " channel " << ch << " sample " << i;
            }
        t += n;
    }
}

// The copying form gives what a copy followed by the in-place form gives, sample for sample and ring state for ring
// state, and leaves its input alone.
TEST_P (AlignmentRingDelays, CopyingFormMatchesCopyThenDelay)
{
    const auto& c = GetParam();
    // Each form needs its own ring, because every call also advances the stored history. A
    // difference in that state shows up in later blocks.
    AlignmentRing inPlace, copying;
    juce::Random random (9);
    for (size_t block = 0; block < 40; ++block)
    {
        const int n = c.blocks[block % c.blocks.size()];
        const int delay = c.delays[block % c.delays.size()];
        std::vector<float> input[2], expected[2], output[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < n; ++i)
                input[ch].push_back (random.nextFloat() - 0.5f);
            expected[ch] = input[ch];
            // The noise stays between -0.5 and 0.5, so a 7 left in the output marks a sample that
            // was not written.
            output[ch].assign ((size_t) n, 7.0f);
        }
        const auto untouched = input[0];
        float* expectedChannels[2] = { expected[0].data(), expected[1].data() };
        inPlace.process (expectedChannels, c.numChannels, n, delay);
        const float* in[2] = { input[0].data(), input[1].data() };
        float* out[2] = { output[0].data(), output[1].data() };
        copying.process (in, out, c.numChannels, n, delay);

        EXPECT_EQ (input[0], untouched) << "block " << block;
        for (int ch = 0; ch < c.numChannels; ++ch)
            ASSERT_EQ (output[ch], expected[ch]) << "block " << block << " channel " << ch;
        if (c.numChannels < 2)
            ASSERT_EQ (output[1], std::vector<float> ((size_t) n, 7.0f)) << "block " << block;
    }
}

// Lengths and delays cycle separately: 4 lengths with 6 delays repeat their pairing only after 12
// blocks, well within the 40 that are run.
INSTANTIATE_TEST_SUITE_P (
    BlocksAndDelays, AlignmentRingDelays,
    ::testing::Values (RingCase { "fixedDelay512", 2, { 512 }, { 17 } },
                       RingCase { "blocksAroundTheRingLength", 2, { 63, 64, 65, 1, 130 }, { 63 } },
                       RingCase { "delayLongerThanTheBlock", 2, { 5, 1, 3 }, { 40, 63 } },
                       RingCase { "changingDelay", 2, { 37, 200, 64, 2 }, { 0, 1, 33, 63, 100, 2 } },
                       RingCase { "monoLeavesTheSecondChannel", 1, { 100, 7 }, { 9, 50 } }),
    [] (const ::testing::TestParamInfo<RingCase>& info) { return info.param.name; });
