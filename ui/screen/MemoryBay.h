#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** Holds the selected save slot for the view's SAVE, LOAD and CLEAR actions. Built by the main view but kept out of
    its component tree: it draws nothing and takes no clicks. */
class MemoryBay : public juce::Component, public juce::SettableTooltipClient
{
public:
    std::function<void (int slot)> onSlotSelected;
    int selectedSlot = 0;   ///< 0..7

    MemoryBay (NewProjectAudioProcessor& p, const LookRecord* record) : processor (p), lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    NewProjectAudioProcessor& processor;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MemoryBay)
};
