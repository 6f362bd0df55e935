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

    /** Sends one ping (unless the previous one still runs) and re-arms with the period. */
    void timerCallback() override;

    bool open = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Beat)
};

/** The first interval after the first processor: 20000 ms, or the configured interval. */
int firstIntervalMs();

/** The interval between later pings: 30000 ms, or the configured interval. */
int periodMs();

/** True while a ping's request runs; a tick meanwhile sends nothing. Any thread. */
bool pingInFlight();
}

/** Sends the usage ping when the user allows usage statistics; called only by qsPulse::Beat. Message thread. */
void sendPing (bool open);

/** The ping body, members in the service's order: "id", "v", "os", "host", "open" and, with chat, "chat": 1. */
juce::String buildPingBody (const juce::String& id, const juce::String& version, const juce::String& os,
                            const juce::String& host, bool open, bool chat);
