#include "engine/dsp/GlideFilter.h"

#include "engine/dsp/CpuFeatures.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

void GlideFilter::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    lowPassTop = 20000.0 / sampleRate;
    highPassBottom = 20.0 / sampleRate;
    reset();
}

void GlideFilter::reset() noexcept
{
    for (auto& channel : states)
        channel[0] = channel[1] = 0.0f;
    smoothedTilt = 0.0f;
    preciseTilt = 0.0;
    designed = false;
    designCountdown = 0;
}

void GlideFilter::design (float tilt) noexcept
{
    constexpr float k = 1.2f;
    const double m = std::abs (tilt);
    const bool lowPass = tilt > 0.0f;
    // exp of a multiple of a constant logarithm in place of pow: the same cutoff to within the last bits of a
    // double, for a fraction of the cost (the design runs every 16 samples while the tilt moves).
    constexpr double logLowPassSpan = -3.5065578973199818, logHighPassSpan = 4.0943445622221004; // log 0.03, log 60
    // The cutoff as a fraction of the rate straight away, one division less on the way to the coefficients.
    const double w = std::min (0.45, lowPass ? lowPassTop * std::exp (m * logLowPassSpan)
                                             : highPassBottom * std::exp (m * logHighPassSpan));
    const double g = std::tan (juce::MathConstants<double>::pi * w);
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
    cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2 { processWith (left, right, count, tilt, enabled); },
                   [&] { processWith (left, right, count, tilt, enabled); });
}

forcedinline void GlideFilter::processWith (float* left, float* right, int count, float tilt, bool enabled) noexcept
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
    // The smoothing written as s * (1 - c) + t * c, one product and one sum on the recursion; in double, where
    // 1 - c keeps the coefficient exactly and the slow pole gathers no rounding.
    const double keep = 1.0 - static_cast<double> (coefficient);
    const double pull = static_cast<double> (target) * static_cast<double> (coefficient);
    double smoothed = preciseTilt;
    // Both channels side by side in one vector (lanes 2 and 3 idle); a missing right channel filters zeros.
    using simd::Float4;
    Float4 ic1 { states[0][0], states[1][0], 0.0f, 0.0f };
    Float4 ic2 { states[0][1], states[1][1], 0.0f, 0.0f };
    // The coefficients as vectors, so that the loop does not broadcast them every sample.
    Float4 c1, c2, c3, twoC1, twoC2, twoC3;
    const auto load = [&]
    {
        c1 = Float4 {} + a1;
        c2 = Float4 {} + a2;
        c3 = Float4 {} + a3;
        twoC1 = c1 + c1;
        twoC2 = c2 + c2;
        twoC3 = c3 + c3;
    };
    load();

    for (int i = 0; i < count; ++i)
    {
        smoothed = smoothed * keep + pull;
        smoothedTilt = static_cast<float> (smoothed);
        const bool lowPass = smoothedTilt > 0.0f;
        if (designCountdown > 0)
            --designCountdown;
        if (! designed || lowPass != (designedTilt > 0.0f) || (designCountdown == 0 && smoothedTilt != designedTilt))
        {
            design (smoothedTilt);
            load();
        }
        const float mix = std::min (4.0f * std::abs (smoothedTilt), 1.0f);

        const Float4 x { left[i], right != nullptr ? right[i] : 0.0f, 0.0f, 0.0f };
        const Float4 t = x - ic2;
        const Float4 bp = c1 * ic1 + c2 * t;
        const Float4 lp = ic2 + c2 * ic1 + c3 * t;
        // The states' updates written out so that each depends on the previous states through one product and
        // two sums, not through bp and lp: the recursion is what limits the speed here.
        const Float4 nextIc1 = (twoC1 * ic1 - ic1) + twoC2 * t;
        const Float4 nextIc2 = (ic2 + twoC2 * ic1) + twoC3 * t;
        ic1 = nextIc1;
        ic2 = nextIc2;
        const Float4 filtered = lowPass ? lp : x - k * bp - lp;
        const Float4 y = x + (filtered - x) * mix;
        left[i] = y[0];
        if (right != nullptr)
            right[i] = y[1];
    }

    preciseTilt = smoothed;
    states[0][0] = ic1[0];
    states[0][1] = ic2[0];
    if (right != nullptr)
    {
        states[1][0] = ic1[1];
        states[1][1] = ic2[1];
    }
}
