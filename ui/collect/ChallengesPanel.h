#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"

/** Stand-in for the challenges panel until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class ChallengesPanel : public juce::Component
{
public:
    std::function<void (int note)> onSound;
    std::function<void()> onClose;

    explicit ChallengesPanel (AppSettings& s) : settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChallengesPanel)
};
