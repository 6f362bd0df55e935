// The controller body at scale 1: painted cold (the shell renderer, as after a skin change) and from the
// cached body picture (every other frame), into a 1320 x 990 offscreen frame.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "PadBenchRig.h"

namespace
{
using padbench::startJuce;
using padbench::PadBench;

void BM_PadBodyCold (benchmark::State& state)
{
    startJuce();
    PadBench bench ((int) state.range (0));
    for (auto _ : state)
    {
        bench.pad.invalidateBodyCache();
        bench.paintFrame();
    }
}

void BM_PadBodyCached (benchmark::State& state)
{
    startJuce();
    PadBench bench ((int) state.range (0));
    bench.paintFrame();
    for (auto _ : state)
        bench.paintFrame();
}
} // namespace

// Finish 0 has no art, 17 ("GAME BALL", 5200 pebbles) the most.
BENCHMARK (BM_PadBodyCold)->Arg (0)->Arg (17)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PadBodyCached)->Arg (0)->Arg (17)->Unit (benchmark::kMillisecond);
