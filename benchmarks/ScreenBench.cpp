// The SCREEN's cost per frame: one analysis update, one animation step and one view painted at full size
// (494 x 221) into an offscreen picture, fed a chord with drums at 48 kHz and 60 frames per second.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/PrivateHome.h"
#include "tests/ui/screen/ScreenScenes.h"
#include "ui/screen/mainview/ScreenRig.h"

using namespace screenscenes;

namespace
{
// Eight seconds of the music, generated once: the benchmarks time the SCREEN, not the test signal.
const Source& music()
{
    static const Source loop = recorded (chordWithDrums(), 48000.0, 8 * 48000);
    return loop;
}

// JUCE is started once and left running: shutting it down from a static destructor at exit would run
// after other statics of the process have gone.
void startJuce()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
}

Scene& warmScene()
{
    static auto* scene = [] {
        auto* s = new Scene();
        s->tick (music(), 240);
        return s;
    }();
    return *scene;
}

void BM_ScreenAnalyserUpdate (benchmark::State& state)
{
    startJuce();
    auto& scene = warmScene();

    for (auto _ : state)
    {
        scene.rings->write (music(), scene.rate, 800);
        scene.update();
        benchmark::DoNotOptimize (scene.analyser->bands[10]);
    }
}
BENCHMARK (BM_ScreenAnalyserUpdate)->Unit (benchmark::kMicrosecond);

void BM_ScreenFrame (benchmark::State& state)
{
    startJuce();
    auto& scene = warmScene();
    const int view = (int) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) fullW, (int) fullH, true, juce::SoftwareImageType());
    const juce::Colour accent (0xff3d7bffu);
    scene.visuals->setView (view);
    scene.visuals->transition = 0.0f;

    for (auto _ : state)
    {
        scene.rings->write (music(), scene.rate, 800);
        scene.update();
        scene.visuals->advance (*scene.analyser, 1.0f / 60.0f, scene.rings->feed(), true);
        scene.visuals->transition = 0.0f;
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        scene.visuals->paintCurrentView (g, { 0.0f, 0.0f, fullW, fullH }, *scene.analyser, scene.rings->feed(), 2, accent);
    }

    state.SetLabel (screenViewNames[juce::jlimit (0, screenViewCount - 1, view)]);
}
BENCHMARK (BM_ScreenFrame)->DenseRange (0, screenViewCount - 1)->Unit (benchmark::kMicrosecond);
} // namespace

namespace
{
// The parts of a frame on their own: the animation step, and one view painted from a fixed state.
void BM_ScreenAdvance (benchmark::State& state)
{
    startJuce();
    auto& scene = warmScene();

    for (auto _ : state)
        scene.visuals->advance (*scene.analyser, 1.0f / 60.0f, scene.rings->feed(), true);
}
BENCHMARK (BM_ScreenAdvance)->Unit (benchmark::kMicrosecond);

void BM_ScreenViewPaint (benchmark::State& state)
{
    startJuce();
    auto& scene = warmScene();
    const int view = (int) state.range (0);
    juce::Image image (juce::Image::ARGB, (int) fullW, (int) fullH, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        paintView (*scene.visuals, g, { 0.0f, 0.0f, fullW, fullH }, view, *scene.analyser, scene.rings->feed(), 2,
                   juce::Colour (0xff3d7bffu), true);
    }

    state.SetLabel (screenViewNames[juce::jlimit (0, screenViewCount - 1, view)]);
}
BENCHMARK (BM_ScreenViewPaint)->DenseRange (0, screenViewCount - 1)->Unit (benchmark::kMicrosecond);
} // namespace

namespace
{
// The whole SCREEN painter inside a main view (backdrop, view, corners, scan lines, sheen, vignette), timed
// without the view's tick that analyses each block of real music first: single view (METERS, WATERFALL), 4-UP.
void BM_ScreenPainter (benchmark::State& state)
{
    // The view reads and writes its settings: keep them out of the user's folders.
    static const auto home = testenv::usePrivateHome ("glimmerknoll-screen-bench");
    startJuce();
    const int view = (int) state.range (0);
    screenrig::Rig rig ([view] (AppSettings& s) { s.quadView = view < 0; });
    if (view >= 0)
        rig.view->visuals.setView (view);
    rig.tick (90);
    juce::Image image (juce::Image::ARGB, 512, 272, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        state.PauseTiming();
        rig.tick();
        state.ResumeTiming();
        juce::Graphics g (image);
        rig.view->drawScreen (g, { 0.0f, 0.0f, 512.0f, 272.0f });
    }
    state.SetLabel (view < 0 ? "4-UP" : screenViewNames[view]);
}
BENCHMARK (BM_ScreenPainter)->Arg (10)->Arg (5)->Arg (-1)->Unit (benchmark::kMicrosecond);
} // namespace
