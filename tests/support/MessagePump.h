#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its message loop (modal loops are off in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace testenv
{
/** Delivers the pending messages (posted calls, timers, window events) for about milliseconds. */
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    do
    {
        // A view whose frames take longer than its timers' periods (a sanitizer build) always has another message
        // waiting: give up draining a second past the end rather than never returning.
        while (juce::dispatchNextMessageOnSystemQueue (true))
            if (juce::Time::getMillisecondCounterHiRes() > end + 1000.0)
                break;
        juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounterHiRes() < end);
}
}
