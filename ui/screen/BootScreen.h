#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/look/LookState.h"

/** Stand-in for the boot intro until its issue lands: it plays no intro, asks for no chime and counts as over,
    so the main view removes it at its first tick. */
class BootScreen : public juce::Component
{
public:
    explicit BootScreen (const LookRecord* record) : lookRecord (record) { setInterceptsMouseClicks (false, false); }

    std::function<void()> onChime;

    bool isFinished() const { return true; }

private:
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BootScreen)
};
