#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

#include "ui/look/LookState.h"

/** The FLIP page's parameter stepper: a label, a dark display with the value text and two arrows. One step per arrow
    click, per 14 px of vertical drag on the display or per 0.12 of wheel; a double click on the display restores the
    default. The value text slides in when it changes; the main view's tick drives the animation. */
class QSStepper : public juce::Component, public juce::SettableTooltipClient
{
public:
    QSStepper (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, const LookRecord* record);
    ~QSStepper() override;

    const juce::String& getParameterId() const noexcept { return paramId; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Changes the value by n steps of the parameter's interval, stopping at the ends. */
    void step (int n);
    /** Advances the slide and the arrow flashes by dt seconds. */
    void tick (float dt);

    juce::String label;
    juce::String valueText, previousText;
    float lastValue = 0.0f;
    float slide = 0.0f;
    float flashUp = 0.0f, flashDown = 0.0f;
    float dragSteps = 0.0f;
    float wheelAccumulator = 0.0f;
    juce::Rectangle<float> upArrowArea, downArrowArea, displayArea;
    bool dimmed = false;
    std::function<void (int steps)> onStep;

private:
    void parameterChanged (float value);
    void paintArrow (juce::Graphics& g, juce::Rectangle<float> area, bool up, float flash, float dim);

    juce::String paramId;
    const LookRecord* lookRecord;
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSStepper)
};
