#pragma once

#include <atomic>

#include "input/platform/PadPlatform.h"

/** A clock in ms that only moves when the test moves it; threads under test may read it meanwhile. */
struct FakeClock
{
    std::atomic<double> now { 1000.0 };

    void advance (double ms) noexcept { now.store (now.load() + ms); }
    ClockMs fn() { return [this] { return now.load(); }; }
};
