#include "engine/ChainRig.h"
#include "engine/ParameterIds.h"
#include "ui/screen/ScreenScenes.h"

#include <algorithm>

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

// The same input through three processors: one that switches, and one each staying in the era before and after.
// A click is a sample-to-sample step in the 50 ms after the switch larger than any the input or the two steady
// eras have there. MEMORY's delay and the reverbs carry whatever the switch does to the converter well past the
// moment of the switch.
TEST (EraSwitch, NoStepInTheFiftyMillisecondsAfterItBeyondTheSteadySignals)
{
    struct Case
    {
        const char* name;
        int preset;        // the starting sound
        int switchTo;      // an era, or -1 - n for preset n
        bool music;
        int blockSize;
    };
    const Case cases[] {
        { "dreamy double, era 5 to 7, sine", 12, 7, false, 512 },
        { "dirty glide, era 2 to none, sine", 7, 0, false, 256 },
        { "tape thump to memory choir, sine", 9, -1 - 10, false, 512 },
        { "worn dub, era 2 to 5, music", 24, 5, true, 512 },
        { "worn dub, era 2 to none, music", 24, 0, true, 256 },
        { "warped keys to worn dub, music", 16, -1 - 24, true, 512 },
    };
    constexpr double rate = 44100.0;
    // The recorded music through a gentle low-pass, so that its own sawtooth edges do not hide what the switch does.
    const auto music = [] {
        const auto recorded = screenscenes::recorded (screenscenes::chordWithDrums(), rate, (int) rate * 2);
        auto smooth = std::make_shared<std::vector<std::pair<float, float>>> ((size_t) rate * 2);
        const float k = 1.0f - std::exp (-2.0f * (float) pi * 2000.0f / (float) rate);
        std::pair<float, float> state {};
        for (size_t i = 0; i < smooth->size(); ++i)
        {
            const auto [l, r] = recorded ((std::int64_t) i, rate);
            state.first += (1.5f * l - state.first) * k;
            state.second += (1.5f * r - state.second) * k;
            (*smooth)[i] = state;
        }
        return screenscenes::Source ([smooth] (std::int64_t n, double) { return (*smooth)[(size_t) n % smooth->size()]; });
    }();
    const auto tone = screenscenes::sine (220.0, 0.4f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& source = c.music ? music : tone;
        const auto input = [&] (int ch, juce::int64 i) { const auto v = source (i, rate); return ch == 0 ? v.first : v.second; };

        // The switch at the first block from 1.1 s, after the kick of beat 3 has died down and before the next hat.
        // Auto gain off: it would lift the dry signal while the wet one is away, a swell rather than a step.
        const auto switchAt = [] (int blockSize) { return (int) (1.1 * rate) / blockSize * blockSize; };
        int latency = 0;
        auto render = [&] (bool switchFirst, bool switchLater)
        {
            ChainRig rig ({ rate, c.blockSize });
            latency = rig.processor->getLatencySamples();
            rig.processor->setCurrentProgram (c.preset);
            rig.set (qsParamId::autoGain, 0.0f);
            rig.processor->setRandomSeeds (3);
            auto change = [&]
            {
                if (c.switchTo >= 0)
                    rig.set (qsParamId::era, (float) c.switchTo);
                else
                {
                    rig.processor->setCurrentProgram (-1 - c.switchTo);
                    rig.set (qsParamId::autoGain, 0.0f);
                }
            };
            if (switchFirst)
                change();
            const juce::int64 before = switchAt (c.blockSize);
            return rig.run (input, before + (juce::int64) (0.1 * rate), {}, [&] (juce::int64 at)
                            { if (switchLater && at == before) change(); });
        };
        const auto switched = render (false, true);
        const auto fromEra = render (false, false);
        const auto toEra = render (true, false);

        // The input as the output carries it, delayed by the chain's latency.
        const int start = switchAt (c.blockSize);
        const int end = start + (int) (0.05 * rate);
        juce::AudioBuffer<float> in (2, end);
        in.clear();
        for (int ch = 0; ch < 2; ++ch)
            for (int i = start - 1; i < end; ++i)
                in.setSample (ch, i, input (ch, i - latency));
        const float steady = std::max ({ largestStep (in, start, end), largestStep (fromEra, start, end), largestStep (toEra, start, end) });
        EXPECT_LE (largestStep (switched, start, end), steady * 1.05f);
    }
}
