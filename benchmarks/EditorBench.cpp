// Editor benchmarks: building the editor and one main-view frame (tick + paint at 924 x 693 into an offscreen
// picture). Its main starts JUCE; no display is needed.

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "support/PrivateHome.h"
#include "ui/editor/PluginEditor.h"

namespace
{
NewProjectAudioProcessor& sharedProcessor()
{
    static NewProjectAudioProcessor processor;
    return processor;
}

void BM_EditorConstruct (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    for (auto _ : state)
    {
        auto editor = std::make_unique<NewProjectAudioProcessorEditor> (processor);
        benchmark::DoNotOptimize (editor.get());
        editor.reset();
    }
}
BENCHMARK (BM_EditorConstruct)->Unit (benchmark::kMillisecond);

void BM_MainViewFrame (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    NewProjectAudioProcessorEditor editor (processor);
    auto& view = editor.getView();
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        view.tick();
        juce::Graphics g (frame);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (frame.getPixelData());
    }
}
BENCHMARK (BM_MainViewFrame)->Unit (benchmark::kMillisecond);

// The same frame while a burst of 70 around a button runs (a new one every second of frames).
void BM_MainViewFrameWithBurst (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    NewProjectAudioProcessorEditor editor (processor);
    auto& view = editor.getView();
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    int n = 0;
    for (auto _ : state)
    {
        if (n++ % 60 == 0)
            view.fxOverlay.emitBurst (juce::Rectangle<float> (600, 500, 120, 40), 0xff3d7bffu, 0xffffffffu, 70);
        view.tick();
        juce::Graphics g (frame);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (frame.getPixelData());
    }
}
BENCHMARK (BM_MainViewFrameWithBurst)->Unit (benchmark::kMillisecond);
}

int main (int argc, char** argv)
{
    const auto home = testenv::usePrivateHome ("glimmerknoll-editor-bench");
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    home.deleteRecursively (false);
    return result;
}
