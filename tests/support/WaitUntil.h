#pragma once

#include <chrono>
#include <thread>

namespace testenv
{
/** Polls until the condition holds (what another thread does, or a child process); false when it still does not
    after the time-out. The bound is generous so that a busy machine or a sanitizer build only makes it slower. */
template <typename Condition>
bool waitUntil (Condition&& condition, double seconds = 60.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return condition();
        std::this_thread::sleep_for (std::chrono::microseconds (50));
    }
    return true;
}
}
