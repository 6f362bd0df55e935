#include "engine/ChainRig.h"
#include "engine/ParameterIds.h"

// With the effect's wet share at 0 (or the effect switched off), the chain is a pure delay by the latency it
// reports, and that latency does not move with the oversampling setting.

using namespace chaintest;

namespace
{
// A signal with some of everything: an impulse, a step and noise.
float probe (int ch, juce::int64 i)
{
    if (i == 1000)
        return ch == 0 ? 0.5f : -0.5f;
    if (i < 4000)
        return 0.0f;
    juce::Random r (i * 7 + ch);
    return 0.6f * (r.nextFloat() * 2.0f - 1.0f);
}

struct LatencyCase
{
    double rate;
    int os;
    int block;
};

class WetOff : public ::testing::TestWithParam<LatencyCase> {};
}

TEST_P (WetOff, OutputIsTheInputDelayedByTheReportedLatency)
{
    const auto param = GetParam();
    ChainRig rig ({ param.rate, param.block });
    rig.set (qsParamId::autoGain, 0.0f);
    rig.set (qsParamId::mixOn, 0.0f);
    rig.set (qsParamId::os, static_cast<float> (param.os));
    rig.set (qsParamId::rate, 8000.0f); // the wet path would be far from the input
    rig.set (qsParamId::crunch, 0.7f);

    const int latency = rig.processor->getLatencySamples();
    EXPECT_GT (latency, 0);
    EXPECT_LE (latency, 60);

    const juce::int64 length = 12000;
    const auto out = rig.run (probe, length);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
        {
            const float expected = i >= latency ? probe (ch, i - latency) : 0.0f;
            ASSERT_NEAR (out.getSample (ch, i), expected, 1.0e-5f) << "channel " << ch << " sample " << i;
        }
}

INSTANTIATE_TEST_SUITE_P (RatesAndOversampling, WetOff,
                          ::testing::Values (LatencyCase { 44100.0, 0, 512 }, LatencyCase { 48000.0, 1, 256 },
                                             LatencyCase { 48000.0, 2, 1 }, LatencyCase { 96000.0, 2, 4096 },
                                             LatencyCase { 96000.0, 0, 333 }),
                          [] (const auto& info)
                          {
                              return std::to_string ((int) info.param.rate) + "Hz_os" + std::to_string (info.param.os)
                                   + "_block" + std::to_string (info.param.block);
                          });

TEST (ChainLatency, StaysTheSameForEveryOversamplingRateAndBlockSize)
{
    int reference = -1;
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int block : { 1, 64, 4096 })
            for (int os = 0; os <= 2; ++os)
            {
                ChainRig rig ({ rate, block });
                rig.set (qsParamId::os, static_cast<float> (os));
                rig.prepare();
                rig.run (sine (440.0, 0.3, rate), 2048);
                const int latency = rig.processor->getLatencySamples();
                if (reference < 0)
                    reference = latency;
                EXPECT_EQ (latency, reference) << "rate " << rate << " block " << block << " os " << os;
            }
}

TEST (ChainLatency, FxAllOffBecomesThePureDelayWithinFifteenMilliseconds)
{
    ChainRig rig;
    rig.set (qsParamId::rate, 6000.0f);
    rig.set (qsParamId::bits, 6.0f);
    rig.set (qsParamId::era, 3.0f);
    rig.set (qsParamId::verb, 0.6f);
    const auto signal = sine (330.0, 0.4, 48000.0);
    rig.run (signal, 24000);

    rig.set (qsParamId::fxAll, 0.0f);
    const int latency = rig.processor->getLatencySamples();
    const auto out = rig.run ([&] (int ch, juce::int64 i) { return signal (ch, i + 24000); }, 48000);

    // The effect fades out over 15 ms (720 samples); the reverb tail is gone with it.
    for (int i = 1024; i < 48000; ++i)
        ASSERT_NEAR (out.getSample (0, i), signal (0, i + 24000 - latency), 1.0e-5f) << "sample " << i;
}
