#pragma once

#include <array>
#include <cstdint>

#include "input/HapticEvent.h"

class QSPadEngine;

/** A feedback pulse of strength 0..1 for durationMs; a newer pulse replaces the running one. Does nothing while
    padPulsesEnabled is off. Goes through the process-wide engine when it runs, else through the fallback outputs. */
void rumblePulse (float strength, int durationMs);
/** The same through a given engine (tests use their own). */
void rumblePulse (QSPadEngine& engine, float strength, int durationMs);

/** The motor mix of an event for an SDL controller type: type 7 drives the two actuators of a PS5 pad as left
    and right; types 1 and 2 (Xbox) also get trigger motors. */
void mixRumbleMotors (const HapticEvent& event, int controllerType, float& low, float& high,
                      float& triggerLeft, float& triggerRight) noexcept;

/** The 47-byte DualSense trigger-effect report: both triggers vibrating at amplitude (60..255), or both off for an
    amplitude below 1. */
std::array<uint8_t, 47> dualSenseTriggerReport (int amplitude) noexcept;

/** Rules of one rumble pass, kept apart from SDL so they can be checked as a table. */
struct RumbleSendRule
{
    /** Whether levels (low, high, trigger left, trigger right) go out now, given the last sent ones. */
    static bool shouldSend (const float levels[4], const float lastSent[4], double nowMs, double lastSendMs,
                            bool bluetooth) noexcept;
    static constexpr double usbIntervalMs = 4.0, bluetoothIntervalMs = 16.0, refreshMs = 60.0;
    static constexpr int commandMs = 150;
    static constexpr float musicCap = 0.85f;
};
