/*
 * Shapes a pad reading and publishes it through the atomics of the sink, where phase 1 means in
 * use and 2 just let go. Each stick passes through shapeStick, which applies the dead zone and
 * curve, tests for a spring-back and leaves the output to writeStick. The per-stick state spans
 * passes, so shape must be called repeatedly with a clock that moves forward.
 */
#include "input/StickShaping.h"

#include <cmath>

float StickShaper::shapeAxis (float v, float deadZone) noexcept
{
    const float magnitude = std::abs (v);
    if (magnitude < deadZone)
        return 0.0f;

    const float range = 1.0f - deadZone;
    // With a dead zone of 0.2, an input of 0.6 gives a = 0.5 and a result of about 0.41. A dead
    // zone of 1 or more would make the divisor zero or negative, so full output is used instead.
    const float a = range > 0.0f ? std::min ((magnitude - deadZone) / range, 1.0f) : 1.0f;
    const float curved = std::pow (a, curveExponent);
    return v < 0.0f ? -curved : curved;
}

void StickShaper::shape (const PadState& state, double nowMs, PadStickState& sink) noexcept
{
    shapeStick (0, state.leftX, state.leftY, nowMs, sink);
    shapeStick (1, state.rightX, state.rightY, nowMs, sink);

    const float triggers[2] { state.leftTrigger, state.rightTrigger };
    std::atomic<float>* values[2] { &sink.leftTrigger, &sink.rightTrigger };
    std::atomic<int>* phases[2] { &sink.leftTriggerPhase, &sink.rightTriggerPhase };

    for (int t = 0; t < 2; ++t)
    {
        if (triggers[t] > triggerThreshold)
        {
            values[t]->store (triggers[t]);
            phases[t]->store (1);
            triggerHeld[t] = true;
        }
        else if (triggerHeld[t])
        {
            // The release is written once, on the pass where the trigger drops to the threshold;
            // later idle passes leave the sink alone.
            triggerHeld[t] = false;
            values[t]->store (0.0f);
            phases[t]->store (2);
        }
    }
}

void StickShaper::writeStick (Stick& s, int index, float x, float y, PadStickState& sink) noexcept
{
    if (index == 0)
    {
        // Both results need the unturned x and y, hence the temporaries. Input (1, 0) becomes
        // about (0.71, -0.71), so the length is kept. The history stores turned values, which can
        // go back to the sink as they are.
        const float turnedX = (x + y) * turnFactor;
        const float turnedY = (y - x) * turnFactor;
        x = turnedX;
        y = turnedY;
    }

    (index == 0 ? sink.leftX : sink.rightX).store (x);
    (index == 0 ? sink.leftY : sink.rightY).store (y);
    s.historyX[s.historyIndex] = x;
    s.historyY[s.historyIndex] = y;
    s.historyIndex = (s.historyIndex + 1) % 8;
    (index == 0 ? sink.leftPhase : sink.rightPhase).store (1);
    s.active = true;
}

void StickShaper::shapeStick (int index, float x, float y, double nowMs, PadStickState& sink) noexcept
{
    auto& s = sticks[index];
    const float d = sink.deadZone.load();
    const float sx = shapeAxis (x, d);
    const float sy = shapeAxis (y, d);
    const float m = std::hypot (sx, sy);
    const bool held = (index == 0 ? sink.stuckLeft : sink.stuckRight).load();

    // This must run before magnitude is overwritten, as it samples the previous pass. Sampling
    // stops during a spring-back, so the comparison stays with the deflection before the release.
    if (s.releaseStart < 0.0 && nowMs - s.lagTime >= lagSampleMs)
    {
        s.lagMagnitude = s.magnitude;
        s.lagTime = nowMs;
    }
    s.magnitude = m;

    // Both limits must be passed: from 1.0 to 0.85 the drop is large enough but the ratio is not,
    // while 0.9 to 0.7 passes both.
    const bool springingBack = held && s.active && m > 0.0f && s.lagMagnitude - m > springBackDrop
                               && m < s.lagMagnitude * springBackRatio;

    if (! springingBack)
    {
        s.releaseStart = -1.0;

        if (m > 0.0f)
        {
            writeStick (s, index, sx, sy, sink);
        }
        else if (s.active)
        {
            s.active = false;
            // A held stick keeps its last output on reaching the centre, though its phase still
            // becomes 2.
            if (! held)
            {
                (index == 0 ? sink.leftX : sink.rightX).store (0.0f);
                (index == 0 ? sink.leftY : sink.rightY).store (0.0f);
            }
            (index == 0 ? sink.leftPhase : sink.rightPhase).store (2);
        }
        return;
    }

    if (s.releaseStart < 0.0)
    {
        s.releaseStart = nowMs;

        // keep the stick where it was before it was let go: the largest of the recent values (first on ties)
        int best = 0;
        float bestLength = -1.0f;
        for (int i = 0; i < 8; ++i)
        {
            const float length = std::hypot (s.historyX[i], s.historyY[i]);
            if (length > bestLength)
            {
                bestLength = length;
                best = i;
            }
        }
        (index == 0 ? sink.leftX : sink.rightX).store (s.historyX[best]);
        (index == 0 ? sink.leftY : sink.rightY).store (s.historyY[best]);
    }

    // A stick that stays partly deflected for 80 ms was moved, not let go, so its real position is
    // written again.
    if (nowMs - s.releaseStart >= springBackPatienceMs)
        writeStick (s, index, sx, sy, sink);
}
