// Skin motion: one frame of the motion at 924 x 693 (its tick, then the pad repainted inside the areas that
// tick asked for, as the window would), off and in its busiest modes; the whole pad painted for comparison
// (both after one untimed frame that makes the body picture);
// the relief renderer at the locker's hero and card sizes.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "skins/model/SkinColours.h"
#include "ui/look/LookState.h"
#include "ui/pad/QSPad.h"
#include "ui/pad/relief/ReliefRenderer.h"

namespace
{
void startJuce()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
}

std::int32_t beastSeed()
{
    for (std::uint32_t bits = 0xc0000000u + 17u;; bits += 7919u)
        if (skinMotionMode (18, (std::int32_t) bits) == 10)
            return (std::int32_t) bits;
}

// Arg: -1 motion off, 0..9 an ambient mode forced on finish 1, 20 the outline track, 18 a creature track.
void BM_PadFrameSkinMotion (benchmark::State& state)
{
    startJuce();
    const auto arg = (int) state.range (0);
    const auto savedSeed = activeSkinSeed;
    LookRecord look;
    look.finish = arg >= 18 ? arg : 1;
    activeSkinSeed = arg == 18 ? beastSeed() : 0;
    QSPad pad (&look);
    pad.setBounds (0, 0, 1320, 990);
    pad.skinMotionEnabled = arg != -1;
    pad.tick (1.0f / 60.0f);

    if (arg >= 0 && arg <= 9)
    {
        pad.skinMotion.mode = arg;
        pad.skinMotion.particles.clear();
    }

    for (int i = 0; i < 240; ++i)
        pad.tick (1.0f / 60.0f);

    juce::Image frame (juce::Image::ARGB, 924, 693, true, juce::SoftwareImageType());
    const auto whole = state.range (1) != 0;

    // The body picture is made once, before timing: its cold cost is measured with the pad body.
    {
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (0.7f));
        pad.paintEntireComponent (g, false);
    }
    double areas = 0.0;

    for (auto _ : state)
    {
        juce::RectangleList<int> dirty;
        pad.skinMotion.tick (1.0f / 60.0f, look, arg != -1, dirty);
        juce::Graphics g (frame);

        if (! whole)
        {
            if (dirty.isEmpty())
                continue;

            // The window's invalid region, in its own pixels.
            juce::RectangleList<int> device;
            for (const auto& r : dirty)
                device.add (r.toFloat().transformedBy (juce::AffineTransform::scale (0.7f)).getSmallestIntegerContainer());
            g.reduceClipRegion (device);
        }

        g.addTransform (juce::AffineTransform::scale (0.7f));

        pad.paintEntireComponent (g, false);
        areas += dirty.getNumRectangles();
        benchmark::DoNotOptimize (frame.getPixelData());
    }

    state.counters["areas"] = areas / (double) std::max<std::int64_t> (1, state.iterations());

    state.counters["particles"] = (double) pad.skinMotion.particles.size();
    activeSkinSeed = savedSeed;
}

void BM_ReliefPicture (benchmark::State& state)
{
    startJuce();
    static const auto mesh = qs3d::buildReliefMesh ({});
    juce::Image skin (juce::Image::ARGB, 660, 495, true);
    juce::Graphics (skin).fillAll (juce::Colour (0xff3d7bff));
    const auto texture = renderFlatPadPicture (skin, 0.5f);
    qs3d::View view;
    view.yaw = 0.4f;
    view.pitch = 0.15f;
    view.rimStrength = 0.45f;
    view.sheenStrength = 0.6f;
    view.stripeCount = 7;
    qs3d::Scratch scratch;
    const auto w = (int) state.range (0), h = (int) state.range (1), s = (int) state.range (2);

    for (auto _ : state)
    {
        view.yaw += 0.01f;
        auto image = qs3d::renderReliefPicture (scratch, *mesh, texture, w, h, view, s);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
} // namespace

BENCHMARK (BM_PadFrameSkinMotion)
    ->Args ({ -1, 0 })->Args ({ 1, 0 })->Args ({ 8, 0 })->Args ({ 20, 0 })->Args ({ 18, 0 })
    ->Args ({ -1, 1 })->Args ({ 8, 1 })->Args ({ 20, 1 })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReliefPicture)->Args ({ 640, 620, 2 })->Args ({ 300, 225, 2 })->Args ({ 640, 620, 1 })->Unit (benchmark::kMillisecond);

namespace
{
// The hero card's picture in the locker at 1200 x 700: a patterned skin (most texels differ from their
// neighbours, unlike a plain colour), glint stripes, sheen and rim, supersampled twice.
void BM_ReliefPictureSkin (benchmark::State& state)
{
    startJuce();
    static const auto mesh = qs3d::buildReliefMesh ({});
    juce::Image skin (juce::Image::ARGB, 660, 495, true);
    {
        juce::Graphics g (skin);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd04030), 0.0f, 0.0f, juce::Colour (0xff3060e0), 660.0f, 300.0f, false));
        g.fillAll();
        juce::Random r (7);
        for (int i = 0; i < 300; ++i)
        {
            g.setColour (juce::Colour (r.nextInt()).withAlpha ((juce::uint8) r.nextInt (256)));
            g.fillEllipse ((float) r.nextInt (660), (float) r.nextInt (495), 5.0f + (float) r.nextInt (40), 5.0f + (float) r.nextInt (40));
        }
    }
    const auto texture = renderFlatPadPicture (skin, 0.5f);
    qs3d::Scratch scratch;
    qs3d::View view;
    view.yaw = 0.2f;
    view.pitch = 0.1f;
    view.rimStrength = 0.45f;
    view.sheenStrength = 0.85f;
    view.stripeCount = 7;
    for (int i = 0; i < 7; ++i)
    {
        view.stripeOffset[(size_t) i] = 0.1f * (float) i;
        view.stripeSlope[(size_t) i] = 0.3f - 0.1f * (float) i;
    }
    view.stripeWidth = 9.0f / 378.0f;
    for (auto _ : state)
    {
        view.yaw += 0.001f;
        auto image = qs3d::renderReliefPicture (scratch, *mesh, texture, 378, 284, view, 2);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
} // namespace

BENCHMARK (BM_ReliefPictureSkin)->Unit (benchmark::kMillisecond);
