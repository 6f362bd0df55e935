#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"
#include "input/PadButtonMap.h"

/** Stand-in for the remap panel until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class PadMapPanel : public juce::Component
{
public:
    std::function<void()> onChange;
    std::function<void()> onClose;

    PadMapPanel (AppSettings& s, PadButtonMap& p, KeyboardMap& k) : settings (s), padMap (p), keyMap (k)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    AppSettings& settings;
    PadButtonMap& padMap;
    KeyboardMap& keyMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadMapPanel)
};
