#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stand-in for the pad-driven preset list until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class QSPresetScreen : public juce::Component
{
public:
    std::function<void (int index)> onPick;
    std::function<void()> onVibe;
    std::function<void()> onInit;
    std::function<int()> getCurrentPreset;
    std::function<void (int note)> onSound;
    std::function<void()> onClosed;

    QSPresetScreen()
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSPresetScreen)
};
