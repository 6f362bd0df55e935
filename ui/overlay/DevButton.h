#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stand-in for the developer button until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class DevButton : public juce::Component, public juce::SettableTooltipClient
{
public:
    std::function<void()> onClick;
    /** Lit while the developer panel is open. */
    bool lit = false;

    DevButton()
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DevButton)
};
