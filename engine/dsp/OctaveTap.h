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
};
