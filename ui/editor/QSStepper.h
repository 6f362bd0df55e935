#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/look/LookState.h"

/** The FLIP page's parameter stepper. Until the stepper is built it only names its parameter and draws nothing. */
class QSStepper : public juce::Component
{
public:
    QSStepper (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, const LookRecord* record)
        : parameters (state), paramId (parameterId), lookRecord (record)
    {
    }

    const juce::String& getParameterId() const noexcept { return paramId; }

private:
    juce::AudioProcessorValueTreeState& parameters;
    juce::String paramId;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSStepper)
};
