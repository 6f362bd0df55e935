#include "engine/dsp/FilterLayer.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float damping = 1.1111112f; // Q 0.9
constexpr int updateInterval = 16;

struct SvfGains
{
    float a1, a2, a3;
};

SvfGains svfGains (double g) noexcept
{
    const double a1 = 1.0 / (1.0 + g * (g + damping));
    const double a2 = g * a1;
    return { static_cast<float> (a1), static_cast<float> (a2), static_cast<float> (g * a2) };
}

// One trapezoidal state-variable step; returns the low output and leaves the band output in bp.
inline float svfStep (float x, float& ic1, float& ic2, const SvfGains& s, float& bp) noexcept
{
    const float t = x - ic2;
    bp = s.a1 * ic1 + s.a2 * t;
    const float lp = ic2 + s.a2 * ic1 + s.a3 * t;
    ic1 = 2.0f * bp - ic1;
    ic2 = 2.0f * lp - ic2;
    return lp;
}
}

FilterLayer::FilterLayer() noexcept
{
    prepare (48000.0);
}

void FilterLayer::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 1000.0 ? newSampleRate : 48000.0;
    smoothing = 1.0 - std::exp (-1.0 / (0.025 * sampleRate));
    wetStep = 1.0 / (0.004 * sampleRate);
    reset();
}

void FilterLayer::reset() noexcept
{
    smoothedLowPass = smoothedHighPass = wet = 0.0f;
    lowPassG = highPassG = 0.0;
    for (auto& c : channels)
        c = ChannelState();
    flags.exchange (0);
}

void FilterLayer::process (float* left, float* right, int count, float lowPassAmount, float highPassAmount) noexcept
{
    if (count <= 0 || left == nullptr)
        return;

    // A NaN amount counts as 0.
    const float lowTarget = std::isfinite (lowPassAmount) ? juce::jlimit (0.0f, 1.0f, lowPassAmount) : 0.0f;
    const float highTarget = std::isfinite (highPassAmount) ? juce::jlimit (0.0f, 1.0f, highPassAmount) : 0.0f;

    if (lowTarget <= 0.0f && highTarget <= 0.0f && wet <= 0.0f
        && smoothedLowPass <= 0.0001f && smoothedHighPass <= 0.0001f)
    {
        flags.exchange (0);
        return;
    }

    const auto smoothingF = static_cast<float> (smoothing);
    const auto wetStepF = static_cast<float> (wetStep);
    const double pi = juce::MathConstants<double>::pi;
    const double maxCutoff = 0.45 * sampleRate;
    SvfGains lowGains {}, highGains {}; // set at the first sample

    float* const channelData[2] = { left, right };

    for (int i = 0; i < count; ++i)
    {
        smoothedLowPass += (lowTarget - smoothedLowPass) * smoothingF;
        smoothedHighPass += (highTarget - smoothedHighPass) * smoothingF;

        const bool sounding = lowTarget > 0.0f || highTarget > 0.0f
                              || smoothedLowPass > 0.001f || smoothedHighPass > 0.001f;
        wet = juce::jlimit (0.0f, 1.0f, wet + (sounding ? wetStepF : -wetStepF));

        if (i % updateInterval == 0)
        {
            const double sL = juce::jlimit (0.0f, 1.0f, smoothedLowPass);
            const double sH = juce::jlimit (0.0f, 1.0f, smoothedHighPass);
            const double lowCutoff = std::min (maxCutoff, 20000.0 * std::pow (0.009, std::pow (sL, 0.85)));
            const double highCutoff = std::min (maxCutoff, 20.0 * std::pow (275.0, std::pow (sH, 0.9)));
            lowPassG = std::tan (pi * lowCutoff / sampleRate);
            highPassG = std::tan (pi * highCutoff / sampleRate);
            lowGains = svfGains (lowPassG);
            highGains = svfGains (highPassG);
        }

        for (int ch = 0; ch < 2; ++ch)
        {
            float* data = channelData[ch];
            if (data == nullptr)
                continue;

            auto& state = channels[ch];
            const float x = data[i];
            float bp = 0.0f;
            const float lowPassed = svfStep (x, state.lowPass1, state.lowPass2, lowGains, bp);
            const float lp = svfStep (lowPassed, state.highPass1, state.highPass2, highGains, bp);
            const float filtered = lowPassed - damping * bp - lp;
            data[i] = x + (filtered - x) * wet;
        }
    }

    int newFlags = 0;
    if (smoothedLowPass > 0.01f)
        newFlags |= lowPassSounding;
    if (smoothedHighPass > 0.01f)
        newFlags |= highPassSounding;
    flags.exchange (newFlags);
}
