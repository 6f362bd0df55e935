/*
 * Builds the curves the guide figures draw, as functions of x. guideWave picks a case and returns
 * a lambda that holds its values by copy, so the result can outlive the parameter struct and be
 * called for one plotted x after another. The longer formulas sit in the helpers above it. A clean
 * wave and its altered partner use the same base frequency, which keeps them aligned when drawn
 * together.
 */
#include "ui/editor/GuideWave.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounds to thirds before the 0.8 gain, so inputs in -1..1 give seven levels: 0.5 becomes round
// (1.5) = 2, then 0.8 * 2 / 3 = 0.53.
float stepped3 (float v) { return 0.8f * std::round (3.0f * v) / 3.0f; }

float crunchDriven (float x, float d)
{
    const float b = 2.0f * d;
    // The first half of d raises the tanh gain from 1 to 6; dividing by tanh (c) keeps the peak
    // from growing with it.
    const float c = 1.0f + 5.0f * std::min (b, 1.0f);
    const float v = 0.8f * std::tanh (0.8f * std::sin (16.0f * x) * c) / std::tanh (c);
    const float e = std::max (b - 1.0f, 0.0f);
    if (e > 0.0f)
    {
        // Above d = 0.5 the curve is also quantised: d = 0.75 gives e = 0.5 and 7.5 levels, d = 1
        // gives 3.
        const float levels = 12.0f - 9.0f * e;
        return std::round (v * levels) / levels;
    }
    return v;
}

float stickCorner (float x, int k, float a, float p)
{
    const float base = 0.8f * std::sin (20.0f * x);
    if (a < 0.03f)
        return base;
    switch (k)
    {
        case 0:
        {
            // Holds x and rounds the height together: a = 1 leaves 20 holds across 0..1 and 3
            // levels each side of zero.
            const float n = 80.0f - 60.0f * a, levels = 12.0f - 9.0f * a;
            return std::round (levels * 0.8f * std::sin (20.0f * std::floor (n * x) / n)) / levels;
        }
        case 1: return base + 0.35f * a * std::sin (20.0f * x - 2.0f) * std::exp (-1.5f * x);
        case 2:
        {
            const float s = std::sin (2.0f * p + 5.0f * x);
            return 0.8f * (1.0f - 0.3f * a) * std::sin (1.6f * a * s + 20.0f * x);
        }
        default: return (1.0f - 0.55f * a) * base;
    }
}
} // namespace

std::function<float (float)> guideWave (GuideWaveKind kind, GuideWaveParams q)
{
    const float p = q.phase;
    switch (kind)
    {
        case GuideWaveKind::rateClean: return [p] (float x) { return std::sin (12.0f * x + p); };
        case GuideWaveKind::rateHeld:
        {
            // At least one step, since n divides. With n = 4, x = 0.3 is held at 0.25.
            const float n = (float) std::max (1, q.steps);
            return [p, n] (float x) { return std::sin (12.0f * std::floor (n * x) / n + p); };
        }
        case GuideWaveKind::bitsClean: return [] (float x) { return std::sin (9.0f * x); };
        case GuideWaveKind::bitsStepped:
        {
            const float levels = q.levels > 0.0f ? q.levels : 1.0f;
            return [levels] (float x) { return std::round (levels * std::sin (9.0f * x)) / levels; };
        }
        case GuideWaveKind::crunchClean: return [] (float x) { return 0.8f * std::sin (16.0f * x); };
        case GuideWaveKind::crunchDriven: return [d = q.drive] (float x) { return crunchDriven (x, d); };
        case GuideWaveKind::memory:
            return [t = q.time] (float x)
            {
                // c sways the frequency by 8 percent either way, while the last factor moves the
                // height between 0.1 and 1.
                const float c = std::sin (1.5f * t + 6.0f * x);
                return std::sin ((1.0f + 0.08f * c) * 30.0f * x) * (0.55f + 0.45f * std::sin (3.0f * x - 0.8f * t));
            };
        case GuideWaveKind::mixDry: return [] (float x) { return 0.8f * std::sin (14.0f * x); };
        case GuideWaveKind::mixWet: return [] (float x) { return stepped3 (std::sin (14.0f * x + 0.3f)); };
        case GuideWaveKind::stickClean: return [] (float x) { return 0.8f * std::sin (20.0f * x); };
        case GuideWaveKind::stickCorner:
            return [k = q.corner, a = q.amount, p] (float x) { return stickCorner (x, k, a, p); };
        case GuideWaveKind::recordedHit: return [] (float x) { return std::exp (-2.0f * x) * std::sin (40.0f * x); };
        case GuideWaveKind::movingClean: return [p] (float x) { return 0.8f * std::sin (14.0f * x - p); };
        case GuideWaveKind::movingWet: return [p] (float x) { return stepped3 (std::sin (14.0f * x + 0.3f - p)); };
        case GuideWaveKind::movingStepped: return [p] (float x) { return stepped3 (std::sin (14.0f * x - p)); };
    }
    return [] (float) { return 0.0f; };
}
