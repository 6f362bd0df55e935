// Editor benchmarks: building the editor and one main-view frame (tick + paint at 924 x 693 into an offscreen
// picture). Its main starts JUCE; no display is needed.

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "support/PrivateHome.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/QSMainView.h"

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

// A frame with the play screen's look layers up: the input badge, the touchpad hint panel and its chips, a toast,
// a MIX pill and the sky. Range 1 adds the BUTTON LEGEND; range 2 drags the MIX knob (a new value every frame).
void BM_MainViewFrameLayers (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    NewProjectAudioProcessorEditor editor (processor);
    auto& view = editor.getView();
    view.showingNow = [] { return true; };
    view.settings.animations = true;
    view.padState.connected = true;
    view.playState.legendShown = state.range (0) == 1;
    const bool dragging = state.range (0) == 2;
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    int n = 0;
    for (auto _ : state)
    {
        view.toastText = "CONTROLLER CONNECTED";
        view.toastTime = 2.0f;
        if (dragging)
            view.stickMixKnobs[0].setValue ((n++ % 100) / 100.0, juce::dontSendNotification);
        view.tick();
        view.overlayState.stickMixReveal[0] = 1.2f;
        juce::Graphics g (frame);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (frame.getPixelData());
    }
}
BENCHMARK (BM_MainViewFrameLayers)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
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
