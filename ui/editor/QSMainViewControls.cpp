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
    knob.onValueChange = [this, index] { stickMixChanged (index); };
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
    // Every button exists and is attached by now: give the toggles their click behaviour and first states.
    for (juce::Button* b : std::initializer_list<juce::Button*> { &screenButtons[fourUpButton], &soundButtons[autoViewButton],
                                                                  &soundButtons[cleanAbButton], &soundButtons[autoGainButton],
                                                                  &accuracyButton, &motionSyncButtons[0], &motionSyncButtons[1],
                                                                  &systemButtons[shapedWindowButton] })
        b->setClickingTogglesState (true);
    screenButtons[fourUpButton].setToggleState (settings.quadView, juce::dontSendNotification);
    soundButtons[autoViewButton].setToggleState (settings.autoCycle > 0, juce::dontSendNotification);
    systemButtons[shapedWindowButton].setToggleState (settings.shapedWindow2, juce::dontSendNotification);
    for (size_t i = 0; i < lightBarSwatches.size(); ++i)
    {
        lightBarSwatches[i].setClickingTogglesState (true);
        lightBarSwatches[i].setRadioGroupId (1001);
        lightBarSwatches[i].setToggleState (i == 0, juce::dontSendNotification);
    }
    static const char* const motionLabels[5] { "REC LEFT", "REC RIGHT", "REC DUAL", "2 BARS", "CLEAR" };
    for (size_t i = 0; i < motionLoopButtons.size(); ++i)
        motionLoopButtons[i].setButtonText (motionLabels[i]);
    updateMotionBarButtons();
}

void QSMainView::refreshChoiceButtons()
{
    auto choiceOf = [this] (const char* id) -> std::pair<int, juce::String>
    {
        if (auto* c = dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter (id)))
            return { c->getIndex(), juce::isPositiveAndBelow (c->getIndex(), c->choices.size()) ? c->choices[c->getIndex()] : juce::String() };
        return { -1, {} };
    };
    const auto os = choiceOf ("os");
    const auto alias = choiceOf ("alias");
    auto setText = [] (juce::Button& b, const juce::String& text)
    {
        if (b.getButtonText() != text)
            b.setButtonText (text);
    };
    setText (soundButtons[oversampleButton], "OVERSAMPLE: " + os.second);
    setText (soundButtons[aliasButton], "ALIAS: " + alias.second);
    soundButtons[oversampleButton].setToggleState (os.first > 0, juce::dontSendNotification);
    soundButtons[aliasButton].setToggleState (alias.first != 1, juce::dontSendNotification);
    const bool cleanAb = processor->cleanAbOn.load();
    if (soundButtons[cleanAbButton].getToggleState() != cleanAb)
        soundButtons[cleanAbButton].setToggleState (cleanAb, juce::dontSendNotification);
}

void QSMainView::updateMotionBarButtons()
{
    auto& params = processor->parameters;
    auto valueText = [&params] (const char* id)
    {
        if (auto* p = params.getParameter (id))
            return p->getCurrentValueAsText();
        return juce::String();
    };
    static const char* const divIds[2] { "mem_div", "disc_div" };
    static const char* const hzIds[2] { "mem_hz", "disc_hz" };
    for (int bar = 0; bar < 2; ++bar)
    {
        const bool sync = motionSyncButtons[(size_t) bar].getToggleState();
        motionSyncButtons[(size_t) bar].setButtonText (juce::String (bar == 0 ? "MEMORY " : "DISC ") + (sync ? "SYNC" : "FREE"));
        juce::String rate;
        if (sync)
            rate = valueText (divIds[bar]);
        else if (auto* hz = params.getRawParameterValue (hzIds[bar]))
            rate = juce::String (hz->load(), 2) + " HZ";
        motionRateButtons[(size_t) bar].setButtonText (rate);
    }
    motionLoopButtons[loopBarsButton].setButtonText (valueText ("motion_bars"));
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
