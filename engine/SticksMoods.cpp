/*
 * Bends the knob values in place in two steps: first toward a blend of the moods nearest the
 * stick's angle, then by the PERFORM axes, which work on the already blended values. The strength
 * of both steps then sets the returned wet amount.
 */
#include "engine/SticksMoods.h"

#include <algorithm>
#include <cmath>

namespace
{
inline float signedPower (float v, float exponent) noexcept
{
    // A negative base with a fractional exponent gives NaN, so the sign is put back afterwards.
    const float magnitude = std::pow (std::abs (v), exponent);
    return v < 0.0f ? -magnitude : magnitude;
}

inline float clampUnit (float v) noexcept
{
    return std::min (1.0f, std::max (0.0f, v));
}
}

float applyMoodsAndPerform (KnobValues& k, const StickValues& s) noexcept
{
    const float moodMagnitude = std::min (1.0f, std::sqrt (s.moodX * s.moodX + s.moodY * s.moodY));
    const float pull = moodMagnitude * clampUnit (s.moodMix);

    if (pull > 0.02f)
    {
        const float theta = std::atan2 (s.moodY, s.moodX) * 57.2957763671875f;
        float logRate = 0.0f, logTone = 0.0f, bits = 0.0f, crunch = 0.0f, verb = 0.0f, memory = 0.0f;
        for (const auto& mood : moodTargets)
        {
            float d = std::abs (theta - mood.direction);
            // Takes the short way round: 170 against -150 differs by 320, which becomes 40.
            while (d > 180.0f)
                d = std::abs (d - 360.0f);
            // Moods sit 60 degrees apart, so the weights add up to 1: at 45 degrees DISC gets 0.75
            // and DREAM 0.25.
            const float w = std::max (0.0f, 1.0f - d / 60.0f);
            logRate += w * std::log (mood.rate);
            logTone += w * std::log (mood.tone);
            bits += w * mood.bits;
            crunch += w * mood.crunch;
            verb += w * mood.verb;
            memory += w * mood.memory;
        }

        // Frequencies blend as logarithms, by ratio; the floor of 1 keeps the logarithm finite.
        const float lnRate = std::log (std::max (1.0f, k.rate));
        const float lnTone = std::log (std::max (1.0f, k.tone));
        k.rate = std::exp (lnRate + (logRate - lnRate) * pull);
        k.tone = std::exp (lnTone + (logTone - lnTone) * pull);
        k.bits += (bits - k.bits) * pull;
        k.crunch += (crunch - k.crunch) * pull;
        k.verb += (verb - k.verb) * pull;
        k.memory += (memory - k.memory) * pull;
    }

    const float pm = clampUnit (s.perfMix);
    const float q = pm * signedPower (s.perfX, 0.8f);
    const float r = pm * signedPower (s.perfY, 0.8f);

    if (q > 0.0f)
    {
        k.rate = std::max (5500.0f, k.rate * std::exp2 (-3.2f * q));
        k.bits = std::max (6.0f, k.bits - 8.0f * q);
        k.crunch = std::min (1.0f, k.crunch + 0.15f * q);
    }
    else if (q < 0.0f)
    {
        // q is negative here, so subtracting it raises memory.
        k.memory = std::min (1.0f, k.memory - q);
    }

    if (r > 0.0f)
        k.verb = std::min (1.0f, k.verb + 0.75f * r);
    else if (r < 0.0f)
        k.tone = std::max (250.0f, k.tone * std::exp2 (6.0f * r));

    // The dry shares multiply; PERFORM alone reaches full wet once the two amounts add up to 0.5.
    return 1.0f - (1.0f - k.mix) * (1.0f - pull) * (1.0f - std::min (1.0f, 2.0f * (std::abs (q) + std::abs (r))));
}
