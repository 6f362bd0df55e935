/*
 * Runs a stereo signal through a low-pass and then a high-pass state-variable filter, and blends
 * the result with the input. The process method hands one shared body to the CPU dispatch. That
 * body smooths both amounts on every sample, turns them into filter gains every 16 samples, and
 * ramps the wet level. Filter states, smoothed amounts and wet level carry over between calls, so
 * a signal can be fed in blocks of any size. The last step of a call publishes which half sounds
 * through an atomic.
 */
#include "engine/dsp/FilterLayer.h"

#include "engine/dsp/CpuFeatures.h"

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

// g is the tangent-warped cutoff. With g = 0 this gives 1, 0, 0, so a step outputs its states
// unchanged; with g = 1 all three are about 0.321.
SvfGains svfGains (double g) noexcept
{
    const double a1 = 1.0 / (1.0 + g * (g + damping));
    const double a2 = g * a1;
    return { static_cast<float> (a1), static_cast<float> (a2), static_cast<float> (g * a2) };
}

using simd::Float4; // left, right and two unused lanes

inline Float4 both (float x) noexcept { return Float4 { x, x, x, x }; }

struct StereoSvf
{
    Float4 a1, a2, a3;
};

inline StereoSvf stereo (const SvfGains& s) noexcept { return { both (s.a1), both (s.a2), both (s.a3) }; }

// One trapezoidal state-variable step on both channels; returns the low output and leaves the band output in bp.
forcedinline Float4 svfStep (Float4 x, Float4& ic1, Float4& ic2, const StereoSvf& s, Float4& bp) noexcept
{
    const Float4 two = both (2.0f);
    const Float4 t = x - ic2;
    bp = s.a1 * ic1 + s.a2 * t;
    const Float4 lp = ic2 + s.a2 * ic1 + s.a3 * t;
    // Both state updates need the previous states, so they come after bp and lp are worked out.
    ic1 = two * bp - ic1;
    ic2 = two * lp - ic2;
    return lp;
}
}

FilterLayer::FilterLayer() noexcept
{
    prepare (48000.0);
}

void FilterLayer::prepare (double newSampleRate) noexcept
{
    // A NaN rate fails this comparison too and becomes 48000.
    sampleRate = newSampleRate > 1000.0 ? newSampleRate : 48000.0;
    // One-pole coefficient for a 25 ms time constant: at 48000 that is 1200 samples, about 0.00083
    // per sample.
    smoothing = 1.0 - std::exp (-1.0 / (0.025 * sampleRate));
    wetStep = 1.0 / (0.004 * sampleRate);
    reset();
}

void FilterLayer::reset() noexcept
{
    smoothedLowPass = smoothedHighPass = wet = 0.0f;
    lowPassG = highPassG = 0.0;
    // Smoothed amounts are clamped to 0..1 before the comparison, so -1 never matches and the next
    // block designs both filters.
    designedLowPass = designedHighPass = -1.0;
    for (auto& c : channels)
        c = ChannelState();
    flags.exchange (0);
}

void FilterLayer::process (float* left, float* right, int count, float lowPassAmount, float highPassAmount) noexcept
{
    cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2 { processWith (left, right, count, lowPassAmount, highPassAmount); },
                   [&] { processWith (left, right, count, lowPassAmount, highPassAmount); });
}

forcedinline void FilterLayer::processWith (float* left, float* right, int count, float lowPassAmount,
                                            float highPassAmount) noexcept
{
    if (count <= 0 || left == nullptr)
        return;

    // A NaN amount counts as 0.
    const float lowTarget = std::isfinite (lowPassAmount) ? juce::jlimit (0.0f, 1.0f, lowPassAmount) : 0.0f;
    const float highTarget = std::isfinite (highPassAmount) ? juce::jlimit (0.0f, 1.0f, highPassAmount) : 0.0f;

    // Idle needs more than zero targets: the fade must have ended and both smoothed amounts must
    // have decayed, otherwise a release would be cut short.
    if (lowTarget <= 0.0f && highTarget <= 0.0f && wet <= 0.0f
        && smoothedLowPass <= 0.0001f && smoothedHighPass <= 0.0001f)
    {
        flags.exchange (0);
        return;
    }

    const auto smoothingF = static_cast<float> (smoothing);
    const auto wetStepF = static_cast<float> (wetStep);
    const double pi = juce::MathConstants<double>::pi;
    // Keeps the argument of tan below pi / 2. At a rate of 32000 the low-pass starts from 14400 Hz
    // instead of 20000.
    const double maxCutoff = 0.45 * sampleRate;
    StereoSvf lowGains {}, highGains {}; // set at the first sample

    const bool stereoBus = right != nullptr;
    Float4 lowPass1 { channels[0].lowPass1, channels[1].lowPass1, 0.0f, 0.0f };
    Float4 lowPass2 { channels[0].lowPass2, channels[1].lowPass2, 0.0f, 0.0f };
    Float4 highPass1 { channels[0].highPass1, channels[1].highPass1, 0.0f, 0.0f };
    Float4 highPass2 { channels[0].highPass2, channels[1].highPass2, 0.0f, 0.0f };
    const Float4 dampingBoth = both (damping);

    for (int i = 0; i < count; ++i)
    {
        smoothedLowPass += (lowTarget - smoothedLowPass) * smoothingF;
        smoothedHighPass += (highTarget - smoothedHighPass) * smoothingF;

        // A target above 0 starts the fade-in at once. After release the wet level holds until
        // both smoothed amounts drop to 0.001, roughly 170 ms from full, and only then ramps down.
        const bool sounding = lowTarget > 0.0f || highTarget > 0.0f
                              || smoothedLowPass > 0.001f || smoothedHighPass > 0.001f;
        wet = juce::jlimit (0.0f, 1.0f, wet + (sounding ? wetStepF : -wetStepF));

        if (i % updateInterval == 0)
        {
            // The cutoffs depend on the smoothed amounts alone, so settled amounts keep their designs.
            const double sL = juce::jlimit (0.0f, 1.0f, smoothedLowPass);
            const double sH = juce::jlimit (0.0f, 1.0f, smoothedHighPass);
            if (sL != designedLowPass)
            {
                // An amount of 0 gives 20000 Hz, 0.5 about 1466 Hz and 1 gives 180 Hz.
                const double lowCutoff = std::min (maxCutoff, 20000.0 * std::pow (0.009, std::pow (sL, 0.85)));
                lowPassG = std::tan (pi * lowCutoff / sampleRate);
                designedLowPass = sL;
            }
            if (sH != designedHighPass)
            {
                // An amount of 0 gives 20 Hz, 0.5 about 406 Hz and 1 gives 5500 Hz.
                const double highCutoff = std::min (maxCutoff, 20.0 * std::pow (275.0, std::pow (sH, 0.9)));
                highPassG = std::tan (pi * highCutoff / sampleRate);
                designedHighPass = sH;
            }
            // Rebuilt even when neither design changed, because these locals start at zero in
            // every call.
            lowGains = stereo (svfGains (lowPassG));
            highGains = stereo (svfGains (highPassG));
        }

        const Float4 x { left[i], stereoBus ? right[i] : 0.0f, 0.0f, 0.0f };
        Float4 bp {};
        const Float4 lowPassed = svfStep (x, lowPass1, lowPass2, lowGains, bp);
        // Overwrites the low-pass's bp, so the subtraction below uses the high-pass's own band and
        // low outputs.
        const Float4 lp = svfStep (lowPassed, highPass1, highPass2, highGains, bp);
        const Float4 filtered = lowPassed - dampingBoth * bp - lp;
        const Float4 y = x + (filtered - x) * both (wet);
        left[i] = y[0];
        if (stereoBus)
            right[i] = y[1];
    }

    // A mono bus leaves the right channel's state where it was.
    for (int ch = 0; ch < (stereoBus ? 2 : 1); ++ch)
    {
        channels[ch].lowPass1 = lowPass1[ch];
        channels[ch].lowPass2 = lowPass2[ch];
        channels[ch].highPass1 = highPass1[ch];
        channels[ch].highPass2 = highPass2[ch];
    }

    int newFlags = 0;
    if (smoothedLowPass > 0.01f)
        newFlags |= lowPassSounding;
    if (smoothedHighPass > 0.01f)
        newFlags |= highPassSounding;
    flags.exchange (newFlags);
}
