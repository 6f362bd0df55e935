// Rolled-shell art at scale 1: single pattern kinds into a 1320 x 990 frame, the blue-noise scatter in its
// grid and plain forms, and a whole rolled body painted cold and from the cached body picture.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "skins/model/SkinColours.h"
#include "skins/model/SkinModel.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"

#include "PadBenchRig.h"
#include "ui/pad/shell/ShellLayers.h"
#include "ui/pad/shell/ShellPattern.h"

namespace
{
using padbench::startJuce;

SkinSeed firstSeed (bool (*wanted) (SkinSeed))
{
    for (SkinSeed s = 1;; ++s)
        if (skinClassOf (s) == SkinClass::ordinary && ! classicSeeds().contains (s) && wanted (s))
            return s;
}

// Kinds: 43 SNAKESKIN (the most shapes at size 0.75), 49 FEATHERS, 26 DARK MATTER CAMO, 25 INK FLASH,
// 44 CROC, 24 CHINESE DRAGON, 40 CHEETAH.
void BM_ShellPatternKind (benchmark::State& state)
{
    startJuce();
    const auto kind = (int) state.range (0);
    activeSkinSeed = firstSeed ([] (SkinSeed s) { return animalPrintVariant (s) == 0; }); // size 0.75
    const ShellPalette palette { juce::Colour (0xff1c2a48), juce::Colour (0xffe0503a), juce::Colour (0xff3ad0a0), juce::Colour (0xfff0d060) };
    juce::Image frame (juce::Image::ARGB, 1320, 990, true);
    for (auto _ : state)
    {
        juce::Graphics g (frame);
        juce::Random rng (1351);
        ShellPatternContext context (rng, g, palette);
        paintShellPattern (context, kind, 0.6f);
    }
}

// A surface finish (range 1..9) or material (101..112) alone, clipped to the outline as on the pad.
void BM_ShellLayer (benchmark::State& state)
{
    startJuce();
    const auto which = (int) state.range (0);
    const ShellPalette palette { juce::Colour (0xff8a3050), juce::Colour (0xff3070c0), juce::Colour (0xffe0b040), juce::Colour (0xff40c080) };
    juce::Image frame (juce::Image::ARGB, 1320, 990, true);
    for (auto _ : state)
    {
        juce::Graphics g (frame);
        g.reduceClipRegion (controllerOutline());
        if (which < 100)
            paintSurfaceFinish (g, which, palette, 1351);
        else
            paintSkinMaterial (g, which - 100, palette, 1351);
    }
}

void BM_ScatterPoints (benchmark::State& state)
{
    const auto grid = state.range (0) != 0;
    for (auto _ : state)
    {
        juce::Random rng (7);
        const ScatterPoints scatter (rng);
        const auto points = grid ? scatter (924, 19.5f, 60.0f, 990.0f) : scatter.plain (924, 19.5f, 60.0f, 990.0f);
        benchmark::DoNotOptimize (points.data());
    }
}

// SNAKESKIN under the 16,000 specks of MATTE.
struct RolledBody : padbench::PadBench
{
    RolledBody() : PadBench (18)
    {
        activeSkinSeed = firstSeed ([] (SkinSeed s) {
            const auto spec = decodeSkin (s);
            return spec.pattern == 43 && spec.finish == 4;
        });
    }
};

void BM_RolledBodyCold (benchmark::State& state)
{
    startJuce();
    RolledBody body;
    for (auto _ : state)
    {
        body.pad.invalidateBodyCache();
        body.paintFrame();
    }
}

void BM_RolledBodyCached (benchmark::State& state)
{
    startJuce();
    RolledBody body;
    body.paintFrame();
    for (auto _ : state)
        body.paintFrame();
}
} // namespace

BENCHMARK (BM_ShellPatternKind)->Arg (43)->Arg (49)->Arg (26)->Arg (25)->Arg (44)->Arg (24)->Arg (40)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ShellLayer)->DenseRange (1, 9)->DenseRange (101, 112)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ScatterPoints)->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RolledBodyCold)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RolledBodyCached)->Unit (benchmark::kMillisecond);
