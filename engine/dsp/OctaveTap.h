#pragma once

#include "engine/dsp/DelayLine.h"

/** A reader of a shimmer line: a sine-windowed, interpolated read whose delay sweeps once per line
    length. Two reads half a cycle apart, summed, give a copy an octave up. */
struct OctaveTap
{
    const float* samples = nullptr;
    int length = 0;
    int writePosition = 0; // already advanced past the newest sample

    OctaveTap (const float* lineSamples, int lineLength, int lineWritePosition) noexcept
        : samples (lineSamples), length (lineLength), writePosition (lineWritePosition) {}

    explicit OctaveTap (const DelayLine& line) noexcept
        : OctaveTap (line.samples.data(), line.size(), line.position) {}

    /** The windowed read at a sweep phase 0..1. */
    float read (float phase) const noexcept;

    /** The read before the window: read (phase) is this times sin (pi * phase), which a caller may work out
        for many phases at once. */
    float readUnwindowed (float phase) const noexcept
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
        return samples[i] + frac * (samples[next] - samples[i]);
    }
};
