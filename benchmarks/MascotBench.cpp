// STARZY's drawing costs: one mood drawn at the colour wheel's size and at the settings strip's size, wearing the
// bonnet (the busiest hat), and the hats row's fitted hat once its bounds are kept.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "mascot/StarzyDrawing.h"
#include "mascot/StarzyHats.h"
#include "ui/look/LookState.h"

namespace
{
void startJuce()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
}

void BM_StarzyMood (benchmark::State& state)
{
    startJuce();
    const int size = (int) state.range (0);
    LookState::starzyHat = 17;
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    float t = 0.0f;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        drawStarzyMood (g, image.getBounds().toFloat(), 6, t += 0.016f, true, 2);
    }
    LookState::starzyHat = 0;
}
BENCHMARK (BM_StarzyMood)->Arg (110)->Arg (240)->Unit (benchmark::kMicrosecond);

void BM_StarzyHatFitted (benchmark::State& state)
{
    startJuce();
    juce::Image image (juce::Image::ARGB, 90, 60, true, juce::SoftwareImageType());
    starzyHatBounds (17);
    float t = 0.0f;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        drawStarzyHatFitted (g, image.getBounds().toFloat(), 17, t += 0.016f);
    }
}
BENCHMARK (BM_StarzyHatFitted)->Unit (benchmark::kMicrosecond);
} // namespace
