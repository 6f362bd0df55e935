#include "media/radio/RadioSynth.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// One 512-frame block of a built-in song at 48 kHz, from a busy section (drums, bass, lead, arpeggio and pads).
void BM_RadioBlock512 (benchmark::State& state)
{
    constexpr int blockLength = 512;
    auto synth = std::make_unique<RadioSynth>();
    synth->prepare (48000.0, blockLength);
    synth->pendingSong.store ((int) state.range (0));
    synth->pendingSeekSeconds.store (40.0);
    const std::vector<int> minor { 0, 2, 3, 5, 7, 8, 10 };
    juce::AudioBuffer<float> block (2, blockLength);
    for (auto _ : state)
    {
        block.clear();
        renderRadioBlock (*synth, block, blockLength, minor, 9);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        if (synth->getPositionSeconds() > 150.0)
            synth->requestSeek (40.0);
    }
    state.SetItemsProcessed (state.iterations() * blockLength);
}
} // namespace

// lo-fi, trap, chiptune, synthwave, bossa, cloud trap
BENCHMARK (BM_RadioBlock512)->Arg (0)->Arg (3)->Arg (5)->Arg (12)->Arg (2)->Arg (15)->Unit (benchmark::kMicrosecond);

namespace
{
// The reverb alone, for comparison: the part of the block the synthesiser cannot make cheaper.
void BM_RadioReverbOnly512 (benchmark::State& state)
{
    juce::Reverb reverb;
    reverb.setSampleRate (48000.0);
    std::vector<float> left (512, 0.01f), right (512, -0.01f);
    for (auto _ : state)
    {
        reverb.processStereo (left.data(), right.data(), 512);
        benchmark::DoNotOptimize (left.data());
    }
}
} // namespace
BENCHMARK (BM_RadioReverbOnly512)->Unit (benchmark::kMicrosecond);
