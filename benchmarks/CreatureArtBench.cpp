// Shell art costs: one creature skin tile rendered cold (cache emptied first) and the signature finish at
// full detail painted at scale 1 into a 1320 x 990 picture.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "skins/art/SignatureFinish.h"
#include "skins/creature/CreatureSkin.h"
#include "skins/creature/SkinTile.h"

namespace
{
void startJuce()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
}

void BM_CreatureTileCold (benchmark::State& state)
{
    startJuce();
    const auto skin = makeCreatureSkin (0xC0000000u | (std::uint32_t) state.range (0));
    for (auto _ : state)
    {
        clearCreatureTileCache();
        auto tile = cachedCreatureTile (skin);
        benchmark::DoNotOptimize (tile.getWidth());
    }
}
// One row of each body family: scales, round scales, feathers, scutes, plates, spots.
BENCHMARK (BM_CreatureTileCold)->Arg (0)->Arg (12)->Arg (27)->Arg (29)->Arg (42)->Arg (51)->Unit (benchmark::kMillisecond);

void BM_SignatureFinishFull (benchmark::State& state)
{
    startJuce();
    juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        paintSignatureFinish (g, { 392.0f, 80.0f, 536.0f, 296.0f });
    }
}
BENCHMARK (BM_SignatureFinishFull)->Unit (benchmark::kMillisecond);
} // namespace
