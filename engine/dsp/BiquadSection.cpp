/*
 * Turns a corner frequency and Q into normalised section coefficients; both designs share one
 * helper for the angles and the same denominator, and differ in the numerator.
 */
#include "engine/dsp/BiquadSection.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
struct SectionAngles
{
    double c;
    double alpha;
};

SectionAngles anglesFor (double sampleRate, double frequency, double q) noexcept
{
    jassert (sampleRate > 0.0 && q > 0.0);
    if (sampleRate <= 0.0)
        sampleRate = 48000.0;
    // The negated test also catches a NaN q.
    if (! (q > 0.0))
        q = 0.7071;

    // Below half the rate sin (w), and so alpha, stays positive, which keeps the filter stable; at
    // 48 kHz the ceiling is 23520 Hz.
    const double f = frequency < 5.0 ? 5.0 : std::min (frequency, 0.49 * sampleRate);
    const double w = juce::MathConstants<double>::twoPi * f / sampleRate;
    return { std::cos (w), std::sin (w) / (2.0 * q) };
}
}

void designLowPass (BiquadSection& section, double sampleRate, double frequency, double q) noexcept
{
    const auto [c, alpha] = anglesFor (sampleRate, frequency, q);
    const double norm = 1.0 / (1.0 + alpha);
    // b0 + b1 + b2 equals 1 + a1 + a2, both 2 (1 - c) norm, so the gain at 0 Hz is 1.
    section.b0 = static_cast<float> ((1.0 - c) * 0.5 * norm);
    section.b1 = static_cast<float> ((1.0 - c) * norm);
    section.b2 = section.b0;
    section.a1 = static_cast<float> (-2.0 * c * norm);
    section.a2 = static_cast<float> ((1.0 - alpha) * norm);
}

void designHighPass (BiquadSection& section, double sampleRate, double frequency, double q) noexcept
{
    const auto [c, alpha] = anglesFor (sampleRate, frequency, q);
    const double norm = 1.0 / (1.0 + alpha);
    section.b0 = static_cast<float> ((1.0 + c) * 0.5 * norm);
    // The minus makes the three b sum to zero, which blocks 0 Hz.
    section.b1 = static_cast<float> (-(1.0 + c) * norm);
    section.b2 = section.b0;
    section.a1 = static_cast<float> (-2.0 * c * norm);
    section.a2 = static_cast<float> ((1.0 - alpha) * norm);
}
