// Sticker costs: tracing the outlines of all 40 designs (the text designs are rounded rectangles, never
// traced), which the outline cache does once per process, and painting one sticker of each kind.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/collect/stickers/StickerArt.h"

namespace
{
void startJuce()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
}

void BM_StickerTraceAllDesigns (benchmark::State& state)
{
    startJuce();
    for (auto _ : state)
        for (int design = 0; design < 40; ++design)
            if (design < 11 || design > 14)
                benchmark::DoNotOptimize (traceStickerOutline (design).getBounds());
}
BENCHMARK (BM_StickerTraceAllDesigns)->Unit (benchmark::kMillisecond);

void BM_StickerPaint (benchmark::State& state)
{
    startJuce();
    const auto id = (StickerId) state.range (0);
    juce::Image image (juce::Image::ARGB, 120, 120, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (stickerOutline (id, { 60.0f, 60.0f }, 38.0f));
        paintSticker (g, id, { 60.0f, 60.0f }, 38.0f);
    }
}
// A base design, a chrome remix with its sheen, a generated paper sticker.
BENCHMARK (BM_StickerPaint)->Arg (22)->Arg (41)->Arg (1040)->Unit (benchmark::kMicrosecond);
} // namespace
