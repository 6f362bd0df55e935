#include <benchmark/benchmark.h>

#include "benchmarks/ChainSettings.h"
#include "engine/ParameterIds.h"
#include "engine/dsp/CpuFeatures.h"

#include <cmath>
#include <functional>

// processBlock at 48 kHz stereo, 512 frames. "rtf" is how many times faster than real time it runs (100 = 1 % of one
// core); the other counters are the chain's own span timings in percent of real time.
namespace
{
constexpr double rate = 48000.0;
constexpr int frames = 512;

using chainSettings::resetParameters;
using chainSettings::set;

void runChain (benchmark::State& state, const std::function<void (NewProjectAudioProcessor&)>& setUp)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, rate, frames);
    setUp (processor);
    processor.prepareToPlay (rate, frames);

    juce::AudioBuffer<float> buffer (2, frames);
    juce::MidiBuffer midi;
    juce::Random random (1);
    float phase = 0.0f;
    auto fill = [&]
    {
        for (int i = 0; i < frames; ++i, phase += 0.0575f)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, 0.3f * std::sin (phase + ch) + 0.05f * (random.nextFloat() - 0.5f));
    };

    // Past the ramps, so that every stage runs in its steady state.
    for (int block = 0; block < 100; ++block)
    {
        fill();
        processor.processBlock (buffer, midi);
    }

    // The input blocks are made ahead: pausing the timer for every block costs more than copying one in.
    constexpr int inputBlocks = 64;
    juce::AudioBuffer<float> inputs (2, frames * inputBlocks);
    for (int block = 0; block < inputBlocks; ++block)
    {
        fill();
        for (int ch = 0; ch < 2; ++ch)
            inputs.copyFrom (ch, block * frames, buffer, ch, 0, frames);
    }

    int next = 0;
    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, inputs, ch, next * frames, frames);
        next = (next + 1) % inputBlocks;
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.counters["rtf"] = benchmark::Counter (static_cast<double> (state.iterations()) * frames / rate,
                                                benchmark::Counter::kIsRate);

    // The chain's own span timings (share of real time, smoothed over the last blocks), in percent.
    static constexpr const char* spans[] = { "conv%", "toneMem%", "verb%", "colour%", "out%", "chain%" };
    for (size_t k = 0; k < 6; ++k)
        state.counters[spans[k]] = 100.0 * processor.stageLoad[k].load();
    processor.releaseResources();
}
}

static void BM_ProcessBlockDefault (benchmark::State& state)
{
    runChain (state, [] (NewProjectAudioProcessor&) {});
}
BENCHMARK (BM_ProcessBlockDefault)->UseRealTime();

static void BM_ProcessBlockEveryStageOn2x (benchmark::State& state)
{
    runChain (state, chainSettings::everyStageOn2x);
}
BENCHMARK (BM_ProcessBlockEveryStageOn2x)->UseRealTime();

// The same on the plain vector paths, as on a processor without AVX2.
static void BM_ProcessBlockEveryStageOn2xWithoutAvx2 (benchmark::State& state)
{
    cpu::allowAvx2 (false);
    runChain (state, chainSettings::everyStageOn2x);
    cpu::allowAvx2 (true);
}
BENCHMARK (BM_ProcessBlockEveryStageOn2xWithoutAvx2)->UseRealTime();

static void BM_ProcessBlockEra1Accurate (benchmark::State& state)
{
    runChain (state, [] (NewProjectAudioProcessor& p)
    {
        resetParameters (p);
        set (p, qsParamId::era, 1.0f);
        set (p, qsParamId::accurate, 1.0f);
    });
}
BENCHMARK (BM_ProcessBlockEra1Accurate)->UseRealTime();
