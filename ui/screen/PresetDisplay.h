#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** What the preset name display shows (era text, changed mark, flash); it paints nothing and lets clicks through. */
class PresetDisplay : public juce::Component
{
public:
    std::function<void()> onClick;
    /** The era name the view last handed over (translated), empty below era 0. */
    juce::String eraText;
    /** The loaded factory preset has been changed since it was loaded. */
    bool presetChanged = false;
    /** Flash after a preset step; the view runs it down. */
    float flashLevel = 0.0f;

    PresetDisplay (NewProjectAudioProcessor& p, const LookRecord* record) : processor (p), lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    NewProjectAudioProcessor& processor;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDisplay)
};
