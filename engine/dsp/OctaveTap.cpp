#include "engine/dsp/OctaveTap.h"

#include <juce_core/juce_core.h>

#include <cmath>

float OctaveTap::read (float phase) const noexcept
{
    if (samples == nullptr || length < 2)
        return 0.0f;

    const int n = length;
    double b = writePosition - (n - 2) * (1.0 - static_cast<double> (phase));
    while (b < 0.0)
        b += n;

    const int i = static_cast<int> (b) % n;
    const float frac = static_cast<float> (b - std::floor (b));
    const float v = samples[i] + frac * (samples[(i + 1) % n] - samples[i]);
    return v * std::sin (juce::MathConstants<float>::pi * phase);
}
