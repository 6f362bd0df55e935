#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/dsp/FastMath.h"

// Small helpers that several stages of the signal chain share.

/** The chain's shared 32-bit generator (the converter, the era noise and the disc clicks draw from it):
    seed = seed * 1664525 + 1013904223, value = seed as a signed integer * 2^-31, in -1..1 (below 1). */
inline float stepChainRandom (juce::uint32& seed) noexcept
{
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float> (static_cast<juce::int32> (seed)) * (1.0f / 2147483648.0f);
}

/** Rounds to the nearest integer, halves away from zero (std::round without the library call). */
inline float roundHalfAway (float x) noexcept
{
    if (! (std::abs (x) < 8388608.0f)) // already an integer, or not finite
        return x;
    const auto t = static_cast<float> (static_cast<int> (x));
    const float fraction = x - t;
    if (fraction >= 0.5f)
        return t + 1.0f;
    if (fraction <= -0.5f)
        return t - 1.0f;
    return t;
}

/** A knob's block value: the knob while its "_on" twin is above 0.5, else offValue. A missing or non-finite
    value counts as offValue; a missing twin counts as on. */
inline float knobOrOff (const std::atomic<float>* value, const std::atomic<float>* on, float offValue) noexcept
{
    if (value == nullptr || (on != nullptr && ! (on->load (std::memory_order_relaxed) > 0.5f)))
        return offValue;
    const float v = value->load (std::memory_order_relaxed);
    return std::isfinite (v) ? v : offValue;
}

/** A parameter's raw value, or fallback when it is missing or not finite (a host can hand over NaN). */
inline float readParameter (const std::atomic<float>* value, float fallback) noexcept
{
    if (value == nullptr)
        return fallback;
    const float v = value->load (std::memory_order_relaxed);
    return std::isfinite (v) ? v : fallback;
}

/** ln cosh, the antiderivative of tanh, in a form that never overflows. log (1 + e) in place of log1p is
    exact to about 2e-16 absolute, all that the antiderivative differences need, and much cheaper. */
inline double logCoshAntiderivative (double x) noexcept
{
    const double a = std::abs (x);
    return a + std::log (1.0 + std::exp (-2.0 * a)) - 0.69314718055994530942;
}

/** Two doubles side by side (a GCC vector, one SSE2 register): the converter's two channels in one. */
using DoublePair = fastmath::V2d;

/** logCoshAntiderivative for two values at once, with the exp and the log worked out inline (fastmath's exp and
    the series of fastmath::log) in place of four library calls: within a few units in the last place of the
    scalar form (absolute below 1), NaN stays NaN and infinity stays infinity. */
inline DoublePair logCoshAntiderivative (DoublePair x) noexcept
{
    typedef long long Bits __attribute__ ((vector_size (16)));
    typedef unsigned long long UnsignedBits __attribute__ ((vector_size (16)));
    const DoublePair a = (DoublePair) ((Bits) x & 0x7fffffffffffffffLL);

    const DoublePair e = fastmath::exp2Lanes (-2.0 * a); // in (0, 1]

    // log (1 + e) with 1 + e in [1, 2]: m 2^j with m in [sqrt 1/2, sqrt 2) and j 0 or 1, so the shifts need
    // no sign; then 2 atanh s with s = (m - 1) / (m + 1).
    const DoublePair u = 1.0 + e;
    const Bits bits = (Bits) u;
    const Bits j = (Bits) ((UnsignedBits) (bits - 0x3fe6a09e667f3bcdLL) >> 52);
    const DoublePair m = (DoublePair) (bits - (j << 52));
    const DoublePair s = (m - 1.0) / (m + 1.0);
    const DoublePair s2 = s * s;
    const DoublePair q = fastmath::atanhSeries (s2);
    const DoublePair exponent = (DoublePair) (j | 0x4330000000000000LL) - 4503599627370496.0; // j, exactly
    const DoublePair logarithm = exponent * 6.93147180369123816490e-01 + (2.0 * s * q + exponent * 1.90821492927058770002e-10);

    return a + logarithm - 0.69314718055994530942;
}

/** A 32-bit mixing hash (the avalanche step of MurmurHash3): equal inputs give equal outputs, neighbours differ
    in about half their bits. */
inline juce::uint32 hashSample (juce::uint32 x) noexcept
{
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    x *= 0xc2b2ae35u;
    x ^= x >> 16;
    return x;
}

/** The output soft clip: identity up to 0.9, then 0.9 + 0.1 tanh (10 (|y| - 0.9)), so nothing passes 1.0. */
inline float softClip (float y) noexcept
{
    const float a = std::abs (y);
    if (a <= 0.9f)
        return y;
    const float clipped = 0.9f + 0.1f * fastmath::tanhf (10.0f * (a - 0.9f));
    return y < 0.0f ? -clipped : clipped;
}

/** A ring of 64 samples per channel that delays a signal by 0..63 samples; the dry and the wet alignment. */
struct AlignmentRing
{
    static constexpr int length = 64;

    float samples[2][length] {};
    int writeIndex = 0;

    void clear() noexcept
    {
        for (auto& channel : samples)
            std::fill (std::begin (channel), std::end (channel), 0.0f);
        writeIndex = 0;
    }

    /** Delays numChannels (1 or 2) channels of numSamples in place by delay samples. */
    void process (float* const* channels, int numChannels, int numSamples, int delay) noexcept
    {
        delay = juce::jlimit (0, length - 1, delay);
        numChannels = juce::jlimit (0, 2, numChannels);
        if (numSamples <= 0)
            return;
        // Sample i comes out as input i - delay: the first delay ones from the ring, the rest moved in place; the
        // ring keeps the last inputs. The same as one sample at a time, in straight copies.
        const int w = writeIndex;
        const int head = std::min (delay, numSamples);
        for (int ch = 0; ch < numChannels; ++ch)
        {
            float* x = channels[ch];
            float* ring = samples[ch];
            float early[length];
            for (int i = 0; i < head; ++i)
                early[i] = ring[(w + i - delay) & (length - 1)];
            for (int i = std::max (0, numSamples - length); i < numSamples; ++i)
                ring[(w + i) & (length - 1)] = x[i];
            if (numSamples > delay && delay > 0)
                std::memmove (x + delay, x, sizeof (float) * (size_t) (numSamples - delay));
            std::copy (early, early + head, x);
        }
        writeIndex = (w + numSamples) & (length - 1);
    }

    /** The same as copying numChannels channels of numSamples from inputs to outputs and delaying them there, in
        one pass; inputs and outputs must not overlap. */
    void process (const float* const* inputs, float* const* outputs, int numChannels, int numSamples, int delay) noexcept
    {
        delay = juce::jlimit (0, length - 1, delay);
        numChannels = juce::jlimit (0, 2, numChannels);
        if (numSamples <= 0)
            return;
        const int w = writeIndex;
        const int head = std::min (delay, numSamples);
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float* x = inputs[ch];
            float* y = outputs[ch];
            float* ring = samples[ch];
            for (int i = 0; i < head; ++i)
                y[i] = ring[(w + i - delay) & (length - 1)];
            if (numSamples > delay)
                std::memcpy (y + delay, x, sizeof (float) * (size_t) (numSamples - delay));
            for (int i = std::max (0, numSamples - length); i < numSamples; ++i)
                ring[(w + i) & (length - 1)] = x[i];
        }
        writeIndex = (w + numSamples) & (length - 1);
    }
};
