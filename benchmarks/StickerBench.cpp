// Sticker costs: tracing the outlines of all 40 designs (the text designs are rounded rectangles, never
// traced), which the outline cache does once per process, and painting one sticker of each kind.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "settings/AppSettings.h"
#include "ui/collect/stickers/PlacedSticker.h"
#include "ui/collect/stickers/StickerBook.h"
#include "ui/collect/stickers/StickerArt.h"
#include "ui/look/LookState.h"
#include "ui/pad/QSPad.h"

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

// One sticker lying on the shell as the pad paints it (shadow, paper, art, shade, shine, bevel), flat or half
// peeled, its lighting already worked out; at the pad's scale in a 924-wide window.
void BM_PlacedStickerPaint (benchmark::State& state)
{
    startJuce();
    LookRecord look;
    QSPad pad (&look);
    PlacedSticker s;
    s.id = (StickerId) state.range (0);
    s.userIndex = 0;
    s.x = 660.0f;
    s.y = 600.0f;
    s.size = 38.0f;
    s.rotation = 0.1f;
    s.lift = (float) state.range (1) / 100.0f;
    s.peelDir = { 0.6f, -0.8f };
    juce::Image image (juce::Image::ARGB, 120, 120, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::translation (-600.0f, -540.0f).scaled (0.7f));
        paintPlacedSticker (pad, g, s, 1.0f);
    }
}
BENCHMARK (BM_PlacedStickerPaint)->ArgsProduct ({ { 22, 41, 1040 }, { 0, 50 } })->Unit (benchmark::kMicrosecond);

// A sticker half way through its slide off the shell, and a fading peel mark, at the same scale.
void BM_FallingStickerAndMarkPaint (benchmark::State& state)
{
    startJuce();
    LookRecord look;
    QSPad pad (&look);
    PlacedSticker s;
    s.id = (StickerId) state.range (0);
    s.userIndex = 0;
    s.x = 660.0f;
    s.y = 600.0f;
    s.size = 38.0f;
    s.peelDir = { 0.6f, -0.8f };
    pad.startStickerFall (s);
    s.fallTime = 0.4f * s.slideDuration;
    const auto pose = fallPose (s);
    const bool mark = state.range (1) != 0;
    pad.peelResidues.front().age = 6.0f;
    juce::Image image (juce::Image::ARGB, 120, 120, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::translation (60.0f / 0.7f - (mark ? s.x : pose.x),
                                                            60.0f / 0.7f - (mark ? s.y : pose.y)).scaled (0.7f));
        if (mark)
            pad.paintPeelResidue (g);
        else
            paintTumblingSticker (pad, g, s);
    }
}
// A full page of the sticker book (remixes and generated stickers, a few iridescent), painted whole at the
// scale of a 924-wide window, as the main view's repaint of the book every third tick does.
void BM_StickerBookPage (benchmark::State& state)
{
    startJuce();
    AppSettings settings;
    LookRecord look;
    settings.stickersOwned.clear();
    for (int i = 0; i < 40; ++i)
        settings.stickersOwned.add (juce::String (i % 2 == 0 ? 40 + 37 * i : 5000 + 977 * i));
    StickerBook book (settings, &look);
    book.setBounds (0, 0, 720, 292);
    book.slide = 1.0f;
    juce::Image image (juce::Image::ARGB, 504, 205, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (0.7f));
        book.paint (g);
    }
}
BENCHMARK (BM_StickerBookPage)->Unit (benchmark::kMillisecond);

BENCHMARK (BM_FallingStickerAndMarkPaint)->ArgsProduct ({ { 22, 1040 }, { 0, 1 } })->Unit (benchmark::kMicrosecond);
} // namespace
