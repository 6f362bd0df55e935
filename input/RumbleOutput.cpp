/*
 * Starts feedback pulses, mixes haptic events into motor levels, builds the trigger report and
 * decides when levels are sent. A pulse is handed over as a level and an end time, stored in the
 * engine while it runs and otherwise in the XInput fallback. The other functions work from their
 * arguments alone and keep no state.
 */
#include "input/RumbleOutput.h"

#include <cmath>

#include "input/FallbackReaders.h"
#include "input/PadEngine.h"
#include "input/PulseState.h"

void rumblePulse (QSPadEngine& engine, float strength, int durationMs)
{
    if (! padPulsesEnabled.load())
        return;

    // The finite test comes before the clamp because NaN would pass through its comparisons;
    // infinity also gives 0, not 1.
    const float level = std::isfinite (strength) ? juce::jlimit (0.0f, 1.0f, strength) : 0.0f;

    if (engine.isRunning())
    {
        // The end time is on the engine's own clock, whereas the fallback below uses
        // qsPlatform::nowMs().
        engine.pulseUntil.store (engine.clockNow() + durationMs);
        engine.pulseLevel.store (level);
        return;
    }

    xinputPulseLevel.store (level);
    xinputPulseUntil.store (qsPlatform::nowMs() + durationMs);
    updateXInputRumble();
}

void rumblePulse (float strength, int durationMs)
{
    rumblePulse (QSPadEngine::getInstance(), strength, durationMs);
}

void mixRumbleMotors (const HapticEvent& e, int controllerType, float& low, float& high,
                      float& triggerLeft, float& triggerRight) noexcept
{
    triggerLeft = triggerRight = 0.0f;

    if (controllerType == 7)
    {
        low = e.lowLeft + 0.75f * e.highLeft;
        high = e.lowRight + 0.75f * e.highRight;
        return;
    }

    const float l = e.lowLeft + e.lowRight;
    const float h = e.highLeft + e.highRight;
    // A share of 0.5 stands in when the sum is near zero, which avoids dividing by it. With
    // lowLeft alone at 1, low is 1 and high 0; with lowRight alone at 1, low is 0.5 and high 0.6.
    const float leftShare = l > 0.0001f ? e.lowLeft / l : 0.5f;
    const float rightShare = h > 0.0001f ? e.highRight / h : 0.5f;
    low = 0.7f * h * (1.0f - rightShare) + (0.5f * leftShare + 0.5f) * l;
    high = 0.6f * l * (1.0f - leftShare) + (0.5f * rightShare + 0.25f) * h;

    if (controllerType == 1 || controllerType == 2)
    {
        triggerLeft = 0.4f * e.lowLeft + e.highLeft;
        triggerRight = 0.4f * e.lowRight + e.highRight;
    }
}

std::array<uint8_t, 47> dualSenseTriggerReport (int amplitude) noexcept
{
    std::array<uint8_t, 47> r {};
    r[0] = 0x0C;

    if (amplitude < 1)
    {
        r[10] = 0x05;
        r[21] = 0x05;
        return r;
    }

    // Amplitudes 1 to 59 are raised to 60, and the upper limit keeps the value within a byte.
    const auto a = (uint8_t) juce::jlimit (60, 255, amplitude);
    r[10] = 0x06; r[11] = 0x28; r[12] = a;
    r[21] = 0x06; r[22] = 0x28; r[23] = a;
    return r;
}

bool RumbleSendRule::shouldSend (const float levels[4], const float lastSent[4], double nowMs, double lastSendMs,
                                 bool bluetooth) noexcept
{
    bool changed = false;
    float sum = 0.0f, lastSum = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        changed = changed || std::abs (levels[i] - lastSent[i]) > 0.01f;
        sum += levels[i];
        lastSum += lastSent[i];
    }

    const bool silent = sum < 0.002f;
    const bool wasSilent = lastSum < 0.002f;
    const double interval = bluetooth ? bluetoothIntervalMs : usbIntervalMs;

    // Changes wait for the interval, but falling silent goes out at once. On Bluetooth a new level
    // 10 ms after the last send waits, while a stop does not. Unchanged sounding levels are
    // repeated after refreshMs.
    return (changed && nowMs - lastSendMs >= interval)
           || (silent && ! wasSilent)
           || (! silent && nowMs - lastSendMs > refreshMs);
}
