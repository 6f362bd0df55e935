#pragma once

#include <juce_events/juce_events.h>

#ifdef _WIN32
struct HWND__;
#endif

namespace juce
{
// The framework's own step of its message loop (modal loops are off in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
#ifdef _WIN32
// The framework's hidden message window, which its posted calls wake.
extern ::HWND__* juce_messageWindowHandle;
#endif
}

#ifdef _WIN32
extern "C" __declspec (dllimport) int __stdcall PostMessageW (::HWND__*, unsigned int, unsigned long long, long long);
#endif

namespace testenv
{
/** Delivers one waiting message; false when none waits. */
inline bool dispatchOneMessage()
{
#ifdef _WIN32
    // Under Wine the window message that a call posted from another thread wakes the framework's queue with is at
    // times lost, and the framework posts none for later calls while its queue still holds one: every posted call
    // of the process then waits for ever. Now and then post the framework's own wake-up (its message number)
    // first; with nothing queued it does nothing.
    static double lastWake = 0.0;
    const auto now = juce::Time::getMillisecondCounterHiRes();
    if (now - lastWake >= 10.0 && juce::juce_messageWindowHandle != nullptr)
    {
        lastWake = now;
        PostMessageW (juce::juce_messageWindowHandle, 0x0400 + 123, 0, 0);
    }
#endif
    return juce::dispatchNextMessageOnSystemQueue (true);
}

/** Delivers the pending messages (posted calls, timers, window events) for about milliseconds. */
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    do
    {
        // A view whose frames take longer than its timers' periods (a sanitizer build) always has another message
        // waiting: give up draining a second past the end rather than never returning.
        while (dispatchOneMessage())
            if (juce::Time::getMillisecondCounterHiRes() > end + 1000.0)
                break;
        juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounterHiRes() < end);
}
}
