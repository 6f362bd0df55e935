#include "engine/ChainRig.h"

#include "engine/ParameterIds.h"
#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/SeededRandom.h"

#include <cstring>

// The stages' AVX2 forms must give exactly what the baseline forms give, so that a session sounds the same on
// every processor. The whole chain, with every stage doing work, is run both ways and compared bit for bit.

using namespace chaintest;

namespace
{
struct WideCase
{
    const char* name;
    float era, accurate, os, alias, compMode;
    int channels;
};

juce::AudioBuffer<float> runCase (const WideCase& wide, bool avx2)
{
    cpu::allowAvx2 (avx2);
    RigOptions options;
    options.channels = wide.channels;
    ChainRig rig (options);
    rig.processor->setRandomSeeds (7);
    rig.set (qsParamId::rate, 16000.0f);
    rig.set (qsParamId::bits, 10.0f);
    rig.set (qsParamId::crunch, 0.5f);
    rig.set (qsParamId::tone, 9000.0f);
    rig.set (qsParamId::verb, 0.5f);
    rig.set (qsParamId::memory, 0.5f);
    rig.set (qsParamId::disc, 0.6f);
    rig.set (qsParamId::mix, 1.0f);
    rig.set (qsParamId::era, wide.era);
    rig.set (qsParamId::accurate, wide.accurate);
    rig.set (qsParamId::os, wide.os);
    rig.set (qsParamId::alias, wide.alias);
    for (int band = 1; band <= 6; ++band)
        rig.set (qsParamId::eqGain[band - 1], band % 2 == 0 ? 4.0f : -3.0f);
    rig.set (qsParamId::compOn, 1.0f);
    rig.set (qsParamId::compMode, wide.compMode);
    rig.set (qsParamId::limOn, 1.0f);
    rig.set (qsParamId::moWater, 0.4f);
    rig.set (qsParamId::moLoad, 0.2f);
    rig.set (qsParamId::glide, 0.5f);
    rig.set (qsParamId::glideY, 0.3f);
    rig.processor->glideSettings.enabled.store (true);

    // Noise over a slow swell, in odd block lengths, so that every path sees loud and quiet passages and chunk ends.
    juce::uint32 state = 12345u;
    auto signal = [&state] (int, juce::int64 i)
    {
        state = nextChainRandom (state);
        const double swell = 0.6 + 0.4 * std::sin (2.0 * pi * 0.7 * static_cast<double> (i) / 48000.0);
        return static_cast<float> (swell * (static_cast<double> (static_cast<juce::int32> (state)) / 2147483648.0));
    };
    auto out = rig.run (signal, 48000, { 512, 333, 64, 1024, 7 });
    cpu::allowAvx2 (true);
    return out;
}
} // namespace

TEST (ChainWidePaths, EveryStageGivesTheBaselineOutputBitForBit)
{
    const WideCase cases[] = {
        { "era 4 accurate, 2x, CLEAN, GLUE", 4.0f, 1.0f, 1.0f, 2.0f, 0.0f, 2 },
        { "era 6, 4x, CLASSIC, SMASH", 6.0f, 0.0f, 2.0f, 1.0f, 2.0f, 2 },
        { "era 1 accurate, 1x, CLEAN, TAPE", 1.0f, 1.0f, 0.0f, 2.0f, 3.0f, 2 },
        { "era 3 mono, 2x, CLEAN, PUNCH", 3.0f, 0.0f, 1.0f, 2.0f, 1.0f, 1 },
    };
    for (const auto& wide : cases)
    {
        const auto baseline = runCase (wide, false);
        const auto avx2 = runCase (wide, true);
        ASSERT_EQ (baseline.getNumSamples(), avx2.getNumSamples());
        for (int ch = 0; ch < baseline.getNumChannels(); ++ch)
        {
            int firstDifference = -1;
            for (int i = 0; i < baseline.getNumSamples() && firstDifference < 0; ++i)
                if (std::memcmp (baseline.getReadPointer (ch) + i, avx2.getReadPointer (ch) + i, sizeof (float)) != 0)
                    firstDifference = i;
            EXPECT_EQ (firstDifference, -1) << wide.name << ", channel " << ch;
        }
    }
}
