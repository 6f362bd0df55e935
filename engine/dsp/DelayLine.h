#pragma once

#include <algorithm>
#include <vector>

/** A plain circular line of floats with one read/write position and a damping state; the era colour's
    shimmer and side lines own them. Sized on the message thread, used on the audio thread. */
struct DelayLine
{
    std::vector<float> samples;
    int position = 0;
    float damping = 0.0f;

    /** Allocates length zeros (at least 1) and rewinds. */
    void setSize (int length)
    {
        samples.assign (static_cast<size_t> (std::max (1, length)), 0.0f);
        position = 0;
        damping = 0.0f;
    }

    /** Zero-fills the line and the damping state; the position stays. */
    void clear() noexcept
    {
        std::fill (samples.begin(), samples.end(), 0.0f);
        damping = 0.0f;
    }

    int size() const noexcept { return static_cast<int> (samples.size()); }
};
