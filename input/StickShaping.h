#pragma once

#include "input/PadState.h"

/** Turns the raw sticks and triggers of a reading into the shaped values and phases of the owning processor's
    PadStickState: dead zone, a power curve, the 45-degree turn of the left stick, and the spring-back test that
    lets a stuck stick keep its deflection when it is let go. The state belongs to the pad engine. */
class StickShaper
{
public:
    static constexpr float curveExponent = 1.3f;
    static constexpr double lagSampleMs = 16.0;
    static constexpr float springBackDrop = 0.12f;
    static constexpr float springBackRatio = 0.8f;
    static constexpr double springBackPatienceMs = 80.0;
    static constexpr float triggerThreshold = 0.005f;
    static constexpr float turnFactor = 0.70710677f;

    /** One axis through the dead zone d and the curve: 0 below d, exactly 1 at full deflection. */
    static float shapeAxis (float v, float deadZone) noexcept;

    /** Shapes one reading into sink (the active client's); nowMs is the clock of the pass. */
    void shape (const PadState& state, double nowMs, PadStickState& sink) noexcept;

    /** Back to the start state (nothing active, no spring-back under way). */
    void reset() noexcept { *this = StickShaper(); }

    struct Stick
    {
        bool active = false;
        float lagMagnitude = 0.0f, magnitude = 0.0f;
        double lagTime = 0.0, releaseStart = -1.0;
        float historyX[8] {}, historyY[8] {};
        int historyIndex = 0;
    };

    Stick sticks[2];
    bool triggerHeld[2] { false, false };

private:
    void shapeStick (int index, float x, float y, double nowMs, PadStickState& sink) noexcept;
    static void writeStick (Stick&, int index, float x, float y, PadStickState& sink) noexcept;
};
