#pragma once

#include <juce_events/juce_events.h>

namespace qsPulse
{
/** The process-wide usage-ping timer: the first tick reports an opening ("open" set), later ticks every 30 s
    report that the program is still in use. Deleting it stops the timer and sends nothing. */
class Beat : public juce::Timer
{
public:
    Beat() = default;
    ~Beat() override { stopTimer(); }

    void timerCallback() override;

    bool open = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Beat)
};
}

/** Sends the usage ping when the user allows it; called only by qsPulse::Beat. */
void sendPing (bool open);
