#include "engine/ChainRig.h"
#include "engine/ParameterIds.h"

// Every era, with accuracy on and off, at the common rates, every oversampling setting and block sizes from 1 to
// 4096: the output stays finite, an era switch does not click, and the reported latency never moves.

using namespace chaintest;

namespace
{
const std::vector<int> blockSizes { 1, 7, 64, 512, 4096, 333, 2048, 96 };

struct SweepCase
{
    double rate;
    int os;
};

class EraSweep : public ::testing::TestWithParam<SweepCase> {};

float largestStep (const juce::AudioBuffer<float>& b, int start, int end)
{
    float step = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = std::max (1, start); i < end; ++i)
            step = std::max (step, std::abs (b.getSample (ch, i) - b.getSample (ch, i - 1)));
    return step;
}
}

TEST_P (EraSweep, EveryEraPlaysCleanlyAndSwitchesWithoutAClick)
{
    const auto param = GetParam();
    const double rate = param.rate;
    ChainRig rig ({ rate, 4096 });
    rig.set (qsParamId::os, static_cast<float> (param.os));
    rig.set (qsParamId::verb, 0.4f);
    rig.set (qsParamId::crunch, 0.2f);
    rig.set (qsParamId::mix, 1.0f);
    rig.prepare();
    const int latency = rig.processor->getLatencySamples();

    const auto signal = sine (220.0, 0.4, rate);
    juce::int64 clock = 0;
    auto play = [&] (double seconds)
    {
        const auto length = static_cast<juce::int64> (seconds * rate);
        const juce::int64 offset = clock;
        auto out = rig.run ([&] (int ch, juce::int64 i) { return signal (ch, i + offset); }, length, blockSizes);
        clock += length;
        return out;
    };
    play (0.1);

    // The switch waits for the fade-out (6 ms) and the end of that block, then fades in over 12 ms.
    const int window = static_cast<int> (0.024 * rate) + 4096;
    const int steady = static_cast<int> (0.05 * rate);

    for (int era = 1; era <= 8; ++era)
        for (const bool accurate : { false, true })
        {
            const auto before = play (0.05);
            rig.set (qsParamId::era, static_cast<float> (era));
            rig.set (qsParamId::accurate, accurate ? 1.0f : 0.0f);
            const auto after = play (0.024 + 4096.0 / rate + 0.1);

            SCOPED_TRACE ("era " + std::to_string (era) + (accurate ? " accurate" : ""));
            ASSERT_TRUE (allFinite (before));
            ASSERT_TRUE (allFinite (after));
            EXPECT_LE (peakOf (after), 1.0f);

            const float natural = std::max (largestStep (before, 0, steady),
                                            largestStep (after, window, after.getNumSamples()));
            EXPECT_LE (largestStep (after, 0, window), natural + 0.02f);
            EXPECT_EQ (rig.processor->getLatencySamples(), latency);
        }
}

INSTANTIATE_TEST_SUITE_P (RatesAndOversampling, EraSweep,
                          ::testing::Values (SweepCase { 44100.0, 0 }, SweepCase { 44100.0, 1 }, SweepCase { 44100.0, 2 },
                                             SweepCase { 48000.0, 0 }, SweepCase { 48000.0, 1 }, SweepCase { 48000.0, 2 },
                                             SweepCase { 96000.0, 0 }, SweepCase { 96000.0, 1 }, SweepCase { 96000.0, 2 }),
                          [] (const auto& info)
                          { return std::to_string ((int) info.param.rate) + "Hz_os" + std::to_string (info.param.os); });

TEST (EraSwitch, TheWetSignalDipsWithinSixMillisecondsAndReturnsOverTwelve)
{
    ChainRig rig ({ 48000.0, 64 });
    rig.set (qsParamId::autoGain, 0.0f);
    rig.set (qsParamId::era, 3.0f);
    rig.set (qsParamId::rate, 8000.0f);
    rig.set (qsParamId::bits, 6.0f);
    const auto signal = sine (500.0, 0.5, 48000.0);
    rig.run (signal, 24000);

    // While the era switches, the output runs through the dry signal: the difference to it tells the wet share.
    rig.set (qsParamId::era, 6.0f);
    const int latency = rig.processor->getLatencySamples();
    const auto out = rig.run ([&] (int ch, juce::int64 i) { return signal (ch, i + 24000); }, 4800);
    auto wetShare = [&] (int from, int to)
    {
        float d = 0.0f;
        for (int i = from; i < to; ++i)
            d = std::max (d, std::abs (out.getSample (0, i) - signal (0, i + 24000 - latency)));
        return d;
    };
    EXPECT_GT (wetShare (0, 64), 0.05f);        // the old era sounds,
    EXPECT_LT (wetShare (292, 320), 1.0e-5f);   // is gone after 6 ms (288 samples) until the block ends,
    EXPECT_GT (wetShare (320 + 576, 4800), 0.05f); // and the new one is fully back 12 ms (576 samples) later
}

TEST (EraSwitch, ChangingOversamplingWhilePlayingKeepsTheLatency)
{
    ChainRig rig ({ 48000.0, 256 });
    const int latency = rig.processor->getLatencySamples();
    for (int os : { 2, 0, 1, 2 })
    {
        rig.set (qsParamId::os, static_cast<float> (os));
        const auto out = rig.run (sine (440.0, 0.3, 48000.0), 9600);
        EXPECT_TRUE (allFinite (out));
        EXPECT_EQ (rig.processor->getLatencySamples(), latency);
    }
}
