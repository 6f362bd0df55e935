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

    // b is at least 0 here, so the cast floors; one wrap stands in for the modulo.
    int i = static_cast<int> (b);
    const auto frac = static_cast<float> (b - static_cast<double> (i));
    while (i >= n)
        i -= n;
    const int next = i + 1 < n ? i + 1 : 0;
    const float v = samples[i] + frac * (samples[next] - samples[i]);
    return v * std::sin (juce::MathConstants<float>::pi * phase);
}
