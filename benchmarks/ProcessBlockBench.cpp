#include <benchmark/benchmark.h>

#include "engine/PluginProcessor.h"

#include <cmath>

// processBlock at 48 kHz stereo, 512 frames; "rtf" is how many times faster than real time it runs.
static void BM_ProcessBlockDefault (benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int frames = 512;
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, rate, frames);
    processor.prepareToPlay (rate, frames);

    juce::AudioBuffer<float> buffer (2, frames);
    juce::MidiBuffer midi;
    float phase = 0.0f;
    for (auto _ : state)
    {
        for (int i = 0; i < frames; ++i, phase += 0.0575f)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, 0.3f * std::sin (phase));
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.counters["rtf"] = benchmark::Counter (static_cast<double> (state.iterations()) * frames / rate,
                                                benchmark::Counter::kIsRate);
    processor.releaseResources();
}
BENCHMARK (BM_ProcessBlockDefault);
