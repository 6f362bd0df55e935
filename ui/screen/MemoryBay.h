#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** Holds the selected save slot for the view's SAVE, LOAD and CLEAR actions. Built by the main view but kept out of
    its component tree: it draws nothing and takes no clicks. */
class MemoryBay : public juce::Component, public juce::SettableTooltipClient
{
public:
    std::function<void (int slot)> onSlotSelected;
    int selectedSlot = 0;   ///< 0..7
    /** Per slot, the flash being shown: 0 none, 1 saved, 2 loaded, 3 cleared; and its age in seconds. */
    std::array<int, 8> slotFlash {};
    std::array<float, 8> slotFlashTime {};

    void flashSlot (int slot, int kind)
    {
        if (! juce::isPositiveAndBelow (slot, (int) slotFlash.size()))
            return;
        slotFlash[(size_t) slot] = kind;
        slotFlashTime[(size_t) slot] = 0.0f;
    }

    MemoryBay (NewProjectAudioProcessor& p, const LookRecord* record) : processor (p), lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    NewProjectAudioProcessor& processor;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MemoryBay)
};
