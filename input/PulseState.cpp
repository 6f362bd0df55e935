/*
 * Defines the shared pulse globals once: pulses enabled, level and end time zero.
 */
#include "input/PulseState.h"

std::atomic<bool> padPulsesEnabled { true };
std::atomic<float> xinputPulseLevel { 0.0f };
std::atomic<double> xinputPulseUntil { 0.0 };
