#pragma once

#include "input/platform/PadPlatform.h"

/** A clock in ms that only moves when the test moves it. */
struct FakeClock
{
    double now = 1000.0;

    void advance (double ms) noexcept { now += ms; }
    ClockMs fn() { return [this] { return now; }; }
};
