#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** Stand-in for the save-slot picker over the SCREEN until its issue lands: it paints nothing and lets clicks through. */
class ScreenOverlay : public juce::Component
{
public:
    ScreenOverlay (NewProjectAudioProcessor& p, const LookRecord* record) : processor (p), lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

    bool isPickerOpen() const { return false; }
private:
    NewProjectAudioProcessor& processor;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScreenOverlay)
};
