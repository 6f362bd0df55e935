#include "ui/editor/QSMainView.h"

#include "engine/Parameters.h"

void QSMainView::setupKnob (int index)
{
    auto& knob = knobs[(size_t) index];
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knobAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        processor->parameters, paramIds[index], knob);
}

void QSMainView::setupStickMixKnob (int index)
{
    auto& knob = stickMixKnobs[(size_t) index];
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    stickMixAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        processor->parameters, index == 0 ? "perf_mix" : "mood_mix", knob);
}

void QSMainView::setupFlipSlider (int index)
{
    auto& slider = flipSliders[(size_t) index];
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    flipAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        processor->parameters, flipIds[index], slider);
}

void QSMainView::setupPowerSwitch (int index, const juce::String& parameterId)
{
    auto& button = powerButtons[(size_t) index];
    button.setClickingTogglesState (true);
    button.getProperties().set ("power", true);
    powerAttachments[(size_t) index] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        processor->parameters, parameterId, button);
}

void QSMainView::setupEqSection()
{
}

void QSMainView::refreshChoiceButtons()
{
}

void QSMainView::updateMotionBarButtons()
{
}

void QSMainView::refreshStarzyToggle()
{
}

void QSMainView::updateGyroGlideButton()
{
}

void QSMainView::refreshUsageStatsToggle()
{
}

void QSMainView::refreshAllowMessagesToggle()
{
}

void QSMainView::setPadTooltips()
{
}
