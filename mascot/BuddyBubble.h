#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"

/** Stand-in for the mascot's speech bubble until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class BuddyBubble : public juce::Component
{
public:
    std::function<void (juce::juce_wchar code, int mood)> onChar;

    explicit BuddyBubble (AppSettings& s) : settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

    /** Centres the bubble on its anchor inside the parent; the stand-in only keeps the anchor. */
    void placeAt (juce::Point<int> anchor, int) { anchorPoint = anchor; }

    juce::Point<int> anchorPoint;
    int bottomLimit = 1048576;  ///< lowest bottom edge the bubble may take; 1048576 = no limit

private:
    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuddyBubble)
};
