#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "input/PadState.h"

/** The PAD tab's live controller readings. Stand-in until the readings panel is built: it keeps its four sources
    and draws nothing. Message thread only. */
class QSPadReadings : public juce::Component
{
public:
    QSPadReadings() { setInterceptsMouseClicks (false, false); }

    /** The controller frame's raw snapshot. */
    std::function<PadState()> stateSource;
    /** The same frame after the dead zone. */
    std::function<PadState()> shapedStateSource;
    std::function<float()> deadZoneSource;
    /** The status line over the readings, translated. */
    std::function<juce::String()> titleSource;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSPadReadings)
};
