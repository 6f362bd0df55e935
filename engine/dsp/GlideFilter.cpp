#include "engine/dsp/GlideFilter.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

void GlideFilter::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    reset();
}

void GlideFilter::reset() noexcept
{
    for (auto& channel : states)
        channel[0] = channel[1] = 0.0f;
    smoothedTilt = 0.0f;
    designed = false;
    designCountdown = 0;
}

void GlideFilter::design (float tilt) noexcept
{
    constexpr float k = 1.2f;
    const double m = std::abs (tilt);
    const bool lowPass = tilt > 0.0f;
    const double cutoff = std::min (0.45 * sampleRate, lowPass ? 20000.0 * std::pow (0.03, m) : 20.0 * std::pow (60.0, m));
    const double g = std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
    const double a1d = 1.0 / (1.0 + g * (g + k));
    a1 = static_cast<float> (a1d);
    a2 = static_cast<float> (g * a1d);
    a3 = static_cast<float> (g * g * a1d);
    designedTilt = tilt;
    designed = true;
    designCountdown = 16;
}

void GlideFilter::process (float* left, float* right, int count, float tilt, bool enabled) noexcept
{
    if (left == nullptr || count <= 0)
        return;

    const float target = enabled && std::isfinite (tilt) ? juce::jlimit (-1.0f, 1.0f, tilt) : 0.0f;
    if (target == 0.0f && std::abs (smoothedTilt) < 0.0001f)
    {
        reset();
        return;
    }

    constexpr float k = 1.2f;
    const auto coefficient = static_cast<float> (1.0 - std::exp (-1.0 / (0.03 * sampleRate)));
    float* const channelData[2] = { left, right };
    // Locals, so that the sample stores cannot alias them.
    float c1 = a1, c2 = a2, c3 = a3;

    for (int i = 0; i < count; ++i)
    {
        smoothedTilt += (target - smoothedTilt) * coefficient;
        const double m = std::abs (smoothedTilt);
        const bool lowPass = smoothedTilt > 0.0f;
        if (designCountdown > 0)
            --designCountdown;
        if (! designed || lowPass != (designedTilt > 0.0f) || (designCountdown == 0 && smoothedTilt != designedTilt))
        {
            design (smoothedTilt);
            c1 = a1;
            c2 = a2;
            c3 = a3;
        }
        const auto mix = static_cast<float> (std::min (4.0 * m, 1.0));

        for (int ch = 0; ch < 2; ++ch)
        {
            float* data = channelData[ch];
            if (data == nullptr)
                continue;

            float& ic1 = states[ch][0];
            float& ic2 = states[ch][1];
            const float x = data[i];
            const float t = x - ic2;
            const float bp = c1 * ic1 + c2 * t;
            const float lp = ic2 + c2 * ic1 + c3 * t;
            ic1 = 2.0f * bp - ic1;
            ic2 = 2.0f * lp - ic2;
            const float filtered = lowPass ? lp : x - k * bp - lp;
            data[i] = x + (filtered - x) * mix;
        }
    }
}
