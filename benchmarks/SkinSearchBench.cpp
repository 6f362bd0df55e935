// Skin search: one sampled skin's tags and match as the search thread does it (items per second, and the time
// of a whole 4,000,000-sample search that finds nothing), and the search panel's paint with 18 pictures cached.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "PadBenchRig.h"
#include "engine/dsp/SeededRandom.h"
#include "ui/collect/search/QSSkinSearchPanel.h"
#include "ui/collect/search/SkinTags.h"

#include <thread>

namespace
{
using padbench::startJuce;

TagBits queryOf (std::initializer_list<const char*> words)
{
    TagBits q;
    for (auto* w : words)
        q.set (tagDictionary().indexOf (w));
    return q;
}

// The sampling step: the next ordinary seed, its tags without text and the query test.
void BM_SkinSearchSample (benchmark::State& state)
{
    const auto query = queryOf ({ "red", "glossy" });
    std::uint32_t w = 12345u | 1u;
    int found = 0;
    for (auto _ : state)
    {
        w = nextChainRandom (w);
        found += buildSkinTags (18, (std::int32_t) (w >> 2), juce::Colour (0xff3d7bffu), false).matches (query) ? 1 : 0;
    }
    benchmark::DoNotOptimize (found);
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_SkinSearchSample);

// A query nothing has: the engine samples all 4,000,000 skins and ends empty.
void BM_SkinSearchWholeRun (benchmark::State& state)
{
    const auto query = queryOf ({ "creature", "plastic" });
    for (auto _ : state)
    {
        QSSkinSearchEngine engine;
        engine.startSearch (query, juce::Colour (0xff3d7bffu));
        while (! engine.getSnapshot().done)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
}
BENCHMARK (BM_SkinSearchWholeRun)->Unit (benchmark::kSecond)->Iterations (1)->UseRealTime();

// The panel as the editor shows it at a window width of 924 (the 1320 x 990 design frame scaled) or 1320: one chip,
// a full first page whose 18 pictures are cached, the results focused (so the tags line is built) and the search
// waiting for more.
void BM_SkinSearchPanelFrame (benchmark::State& state)
{
    startJuce();
    LookRecord look;
    QSSkinSearchPanel panel (&look);
    panel.setBounds (0, 0, 1320, 990);
    panel.chips.add (tagDictionary().indexOf ("glow"));
    panel.rebuildTagCloud();
    panel.restartSearch();
    while (! panel.engine.getSnapshot().waitingForMore)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    juce::Image picture (juce::Image::ARGB, 132, 99, true);
    {
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 0, 0, juce::Colours::purple, 132, 99, false));
        g.fillAll();
    }
    for (const auto& r : panel.engine.getSnapshot().results)
        panel.pictureCache[{ r.finish, r.value }] = picture;
    panel.focus = 1;
    panel.resultCursor = 3;
    panel.clock = 1.0f;

    const auto width = (int) state.range (0);
    const auto scale = (float) width / 1320.0f;
    juce::Image frame (juce::Image::ARGB, width, juce::roundToInt (990.0f * scale), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (scale));
        panel.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_SkinSearchPanelFrame)->Arg (924)->Arg (1320)->Unit (benchmark::kMillisecond);
}
