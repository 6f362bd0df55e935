#pragma once

#include <atomic>

// The process-wide pulse of rumblePulse while the pad engine does not run: the XInput output and the raw-HID
// reader read it. Written from any thread, read without a lock.

/** Pulses are sent at all; the main view sets it from the setting "vibration". */
extern std::atomic<bool> padPulsesEnabled;

/** The level (0..1) of the running pulse and when it ends, in ms of the pad clock. */
extern std::atomic<float> xinputPulseLevel;
extern std::atomic<double> xinputPulseUntil;
