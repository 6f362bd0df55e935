#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"

/** Stand-in for the guided tour until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class BuddyTour : public juce::Component
{
public:
    std::function<juce::Rectangle<int> (const juce::String& name)> targetBounds;
    std::function<void (const juce::String& name)> onTarget;
    std::function<void (juce::juce_wchar code, int mood)> onChar;
    std::function<void (float strength, int milliseconds)> onRumble;
    std::function<juce::Image()> takeSnapshot;
    std::function<void()> onMomentsKey;
    std::function<void (int direction)> onDpad;
    std::function<void()> onFinished;

    explicit BuddyTour (AppSettings& s) : settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuddyTour)
};
