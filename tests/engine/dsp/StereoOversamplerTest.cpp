#include <gtest/gtest.h>

#include "engine/dsp/StereoOversampler.h"
#include "engine/dsp/CpuFeatures.h"
#include "support/Signals.h"

#include <cmath>
#include <string>

namespace
{
using JuceOversampling = juce::dsp::Oversampling<float>;

struct Case
{
    std::string name;
    size_t factorLog2;
    int numChannels;
    int maxBlock;
    std::vector<int> blocks; // lengths of the successive blocks, cycled
    float level;
};

void PrintTo (const Case& c, std::ostream* os) { *os << c.name; }

// Runs both oversamplers over the same blocks with the same non-linear processing at the high rate and checks
// that every upsampled and every downsampled sample is the same, bit for bit.
void expectSameAsJuce (StereoOversampler& ours, JuceOversampling& theirs, const Case& c, const signals::Samples& left,
                       const signals::Samples& right)
{
    juce::AudioBuffer<float> a (2, c.maxBlock), b (2, c.maxBlock);
    size_t blockIndex = 0;
    long mismatches = 0;
    for (size_t start = 0; start < left.size() && mismatches == 0; ++blockIndex)
    {
        const int n = std::min (c.blocks[blockIndex % c.blocks.size()], static_cast<int> (left.size() - start));
        for (auto* buffer : { &a, &b })
        {
            buffer->copyFrom (0, 0, left.data() + start, n);
            buffer->copyFrom (1, 0, right.data() + start, n);
        }
        juce::dsp::AudioBlock<float> blockA (a.getArrayOfWritePointers(), (size_t) c.numChannels, (size_t) n);
        juce::dsp::AudioBlock<float> blockB (b.getArrayOfWritePointers(), (size_t) c.numChannels, (size_t) n);

        auto upA = ours.processSamplesUp (blockA);
        auto upB = theirs.processSamplesUp (blockB);
        ASSERT_EQ (upA.getNumSamples(), upB.getNumSamples());
        for (int ch = 0; ch < c.numChannels; ++ch)
            for (size_t i = 0; i < upA.getNumSamples(); ++i)
            {
                float& x = upA.getChannelPointer ((size_t) ch)[i];
                float& y = upB.getChannelPointer ((size_t) ch)[i];
                mismatches += x != y;
                x = y = std::tanh (3.0f * y); // the same distortion on both, so that the way down sees harmonics
            }
        ASSERT_EQ (mismatches, 0) << "upsampled, block " << blockIndex;

        ours.processSamplesDown (blockA);
        theirs.processSamplesDown (blockB);
        for (int ch = 0; ch < c.numChannels; ++ch)
            for (int i = 0; i < n; ++i)
                mismatches += a.getSample (ch, i) != b.getSample (ch, i);
        ASSERT_EQ (mismatches, 0) << "downsampled, block " << blockIndex;
        start += (size_t) n;
    }
}

class StereoOversamplerMatchesJuce : public ::testing::TestWithParam<Case> {};
}

TEST_P (StereoOversamplerMatchesJuce, SameSamplesLatencyAndReset)
{
    const auto& c = GetParam();
    StereoOversampler ours (c.factorLog2, (size_t) c.numChannels);
    JuceOversampling theirs ((size_t) c.numChannels, c.factorLog2, JuceOversampling::filterHalfBandPolyphaseIIR, true, true);
    ours.initProcessing ((size_t) c.maxBlock);
    theirs.initProcessing ((size_t) c.maxBlock);

    EXPECT_EQ (ours.getLatencyInSamples(), theirs.getLatencyInSamples());
    EXPECT_EQ (ours.getOversamplingFactor(), theirs.getOversamplingFactor());

    // Noise, a sine in the other channel, and a tail that decays towards the snap-to-zero threshold.
    const int length = 6000;
    auto left = signals::noise (length, c.level, 7);
    auto right = signals::sine (1234.5, 48000.0, length, c.level);
    for (int i = length / 2; i < length; ++i)
    {
        const auto fade = static_cast<float> (std::pow (1.0e-6, (i - length / 2) / (0.4 * length)));
        left[(size_t) i] *= fade;
        right[(size_t) i] *= fade;
    }
    {
        SCOPED_TRACE ("fresh");
        expectSameAsJuce (ours, theirs, c, left, right);
    }

    // After a reset both start from silence again: the same result as two fresh instances.
    ours.reset();
    theirs.reset();
    std::reverse (left.begin(), left.end());
    SCOPED_TRACE ("after reset");
    expectSameAsJuce (ours, theirs, c, left, right);
}

// The runs are compiled for the baseline and for AVX2; the baseline form must match JUCE's just the same.
TEST_P (StereoOversamplerMatchesJuce, BaselinePathToo)
{
    const auto& c = GetParam();
    cpu::allowAvx2 (false);
    StereoOversampler ours (c.factorLog2, (size_t) c.numChannels);
    JuceOversampling theirs ((size_t) c.numChannels, c.factorLog2, JuceOversampling::filterHalfBandPolyphaseIIR, true, true);
    ours.initProcessing ((size_t) c.maxBlock);
    theirs.initProcessing ((size_t) c.maxBlock);
    expectSameAsJuce (ours, theirs, c, signals::noise (3000, c.level, 11), signals::sine (987.6, 48000.0, 3000, c.level));
    cpu::allowAvx2 (true);
}

INSTANTIATE_TEST_SUITE_P (
    FactorsChannelsAndBlocks, StereoOversamplerMatchesJuce,
    ::testing::Values (Case { "x2Stereo512", 1, 2, 512, { 512 }, 0.5f },
                       Case { "x4Stereo512", 2, 2, 512, { 512 }, 0.5f },
                       Case { "x2StereoRaggedBlocks", 1, 2, 700, { 1, 700, 37, 256, 3 }, 0.9f },
                       Case { "x4StereoRaggedBlocks", 2, 2, 700, { 1, 700, 37, 256, 3 }, 0.9f },
                       Case { "x8StereoQuiet", 3, 2, 512, { 480, 64 }, 1.0e-3f },
                       Case { "x2Mono", 1, 1, 512, { 512, 100 }, 0.5f },
                       Case { "x4Mono", 2, 1, 512, { 512, 100 }, 0.5f }),
    [] (const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
