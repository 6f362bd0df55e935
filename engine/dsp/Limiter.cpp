/*
 * Holds a stereo pair under a ceiling with one shared gain, so the left/right balance stays. The
 * setters move the targets of two ramps, and process steps both once per sample, even while off.
 * The gain drops at once on a peak, recovers exponentially and carries over between blocks, where
 * getReductionDb reads it.
 */
#include "engine/dsp/Limiter.h"

#include "engine/dsp/CpuFeatures.h"

#include <algorithm>
#include <cmath>

void Limiter::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    // After 60 ms the gap to a steady target has shrunk to 1/e, about 37%.
    releaseCoefficient = static_cast<float> (1.0 - std::exp (-1.0 / (0.06 * sampleRate)));
    ceiling.reset (sampleRate, 0.05);
    onLevel.reset (sampleRate, 0.03);
    ceiling.setCurrentAndTargetValue (std::pow (10.0f, -0.015f)); // -0.3 dB
    // NaN equals nothing, so the next setCeilingDb gets past its early return.
    ceilingTargetDb = std::numeric_limits<float>::quiet_NaN();
    onLevel.setCurrentAndTargetValue (0.0f);
    reset();
}

void Limiter::reset() noexcept
{
    gain = 1.0f;
    ceiling.setCurrentAndTargetValue (ceiling.getTargetValue());
    onLevel.setCurrentAndTargetValue (onLevel.getTargetValue());
}

void Limiter::setCeilingDb (float ceilingDb) noexcept
{
    const float db = std::isfinite (ceilingDb) ? juce::jlimit (-12.0f, 0.0f, ceilingDb) : -0.3f;
    // Every block sets the ceiling; the power is worked out only when it moves.
    if (db == ceilingTargetDb)
        return;
    ceilingTargetDb = db;
    ceiling.setTargetValue (juce::Decibels::decibelsToGain (db, -100.0f));
}

float Limiter::getReductionDb() const noexcept
{
    // Worked out from the gain when the meters ask, not on every sample.
    if (gain >= 1.0f)
        return 0.0f;
    return gain > 0.0f ? -std::max (20.0f * std::log10 (gain), -100.0f) : 100.0f;
}

void Limiter::process (float* left, float* right, int count) noexcept
{
    cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2 { processWith (left, right, count); },
                   [&] { processWith (left, right, count); });
}

forcedinline void Limiter::processWith (float* left, float* right, int count) noexcept
{
    float g = gain;
    for (int i = 0; i < count; ++i)
    {
        const float b = onLevel.getNextValue();
        const float c = ceiling.getNextValue();

        if (b <= 0.0001f)
        {
            // Switching on again then starts without leftover reduction.
            g = 1.0f;
            continue;
        }

        const float l = left[i], r = right[i];
        const float peak = std::max (std::abs (l), std::abs (r));
        // Peak 2 against ceiling 0.5 gives 0.25.
        const float target = peak > c ? c / peak : 1.0f;

        if (g > target)
            g = target;
        else
            g += (target - g) * releaseCoefficient;

        // g is at most target by now, so the clamp only trims rounding.
        const float yl = juce::jlimit (-c, c, l * g);
        const float yr = juce::jlimit (-c, c, r * g);
        // At b = 0.5, a sample of 1 limited to 0.5 leaves at 0.75, still above the ceiling.
        left[i] = l + (yl - l) * b;
        right[i] = r + (yr - r) * b;
    }
    gain = g;
}
