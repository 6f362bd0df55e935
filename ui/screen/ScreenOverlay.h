#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** Stand-in for the save-slot picker over the SCREEN until its issue lands: it paints nothing and lets clicks through. */
class ScreenOverlay : public juce::Component
{
public:
    std::function<void (int note, float gain, float delaySeconds)> onSound;
    std::function<void (int slot, bool overwrote)> onSaved;
    /** The picker's save of a slot failed; the picker stays open and unchanged. */
    std::function<void (int slot)> onSaveFailed;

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
