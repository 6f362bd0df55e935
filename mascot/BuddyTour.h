#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"

/** Stand-in for the guided tour until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class BuddyTour : public juce::Component
{
public:
    explicit BuddyTour (AppSettings& s) : settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuddyTour)
};
