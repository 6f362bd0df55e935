#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stand-in for the star dust meter until the skin issue lands: shows no progress. */
class StarDustMeter : public juce::Component
{
public:
    std::function<void()> onClick;

    StarDustMeter() { setInterceptsMouseClicks (false, false); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StarDustMeter)
};
