#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "settings/AppSettings.h"
#include "ui/look/LookState.h"

/** Stand-in for the particle overlay until its issue lands: it emits nothing and lets clicks through. */
class FXOverlay : public juce::Component
{
public:
    FXOverlay (const LookRecord* record, AppSettings& s) : lookRecord (record), settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

    void emitBurst (juce::Point<float>, juce::uint32, juce::uint32, int) {}
    void emitSparks (juce::Point<float>, juce::uint32, float) {}
    void clear() {}
    void tick (float) {}

private:
    const LookRecord* lookRecord;
    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXOverlay)
};
