#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/dsp/FastMath.h"
#include "engine/dsp/SeededRandom.h"

// Small helpers that several stages of the signal chain share.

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

#if defined (__SSE2__)
// roundHalfAway on four values at once, lane by lane the same result.
forcedinline simd::Float4 roundHalfAway4 (simd::Float4 x) noexcept
{
    const simd::Float4 magnitude = (simd::Float4) ((simd::Int4) x & 0x7fffffff);
    const simd::Int4 inRange = magnitude < 8388608.0f; // false for NaN
    const simd::Float4 t = __builtin_convertvector (__builtin_convertvector (x, simd::Int4), simd::Float4);
    const simd::Float4 fraction = x - t;
    const simd::Float4 rounded = fraction >= 0.5f ? t + 1.0f : (fraction <= -0.5f ? t - 1.0f : t);
    return inRange ? rounded : x;
}
#endif

/** std::exp that keeps its last argument and result: a block's coefficients follow the sample rate and settings that
    seldom change, and on short blocks the library call is a share worth saving. The same value as std::exp. */
class RememberedExp
{
public:
    double operator() (double x) noexcept
    {
        if (! (x == argument))
        {
            argument = x;
            value = std::exp (x);
        }
        return value;
    }

private:
    double argument = std::numeric_limits<double>::quiet_NaN(), value = 0.0;
};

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

/** A choice parameter's block value: clamped to lo..hi, then rounded half away from zero as lround rounds
    (x +- 0.5 is exact in double): the same choice as rounding first, without a library call for each of a block's
    choices. A missing or non-finite value counts as fallback. */
inline int roundedChoice (const std::atomic<float>* p, int fallback, int lo, int hi) noexcept
{
    const double x = juce::jlimit (static_cast<double> (lo), static_cast<double> (hi),
                                   static_cast<double> (readParameter (p, static_cast<float> (fallback))));
    return static_cast<int> (x < 0.0 ? x - 0.5 : x + 0.5);
}

/** ln cosh, the antiderivative of tanh, in a form that never overflows. log (1 + e) in place of log1p is
    exact to about 2e-16 absolute, all that the antiderivative differences need, and much cheaper. */
inline double logCoshAntiderivative (double x) noexcept
{
    const double a = std::abs (x);
    return a + std::log (1.0 + std::exp (-2.0 * a)) - 0.69314718055994530942;
}


// Everything in here is forced inline, so its wide vectors never cross a call: no ABI to keep.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
namespace logcosh
{
/** The antiderivative's tables: 2^(j/64) for the exp, and by the top 7 mantissa bits of a number m in [1, 2)
    the centre c of its interval, with ln c and 1/c, for the log. Worked out in long double when the library loads. */
struct Tables
{
    double exp2[64];
    double logCentre[128], inverseCentre[128];

    Tables() noexcept
    {
        for (int j = 0; j < 64; ++j)
            exp2[j] = static_cast<double> (std::exp2 (static_cast<long double> (j) / 64.0L));
        for (int i = 0; i < 128; ++i)
        {
            const double centre = 1.0 + (i + 0.5) / 128.0; // exact
            logCentre[i] = static_cast<double> (std::log (static_cast<long double> (centre)));
            inverseCentre[i] = 1.0 / centre;
        }
    }
};

inline const Tables tables;

template <typename V> struct BitsOf;
template <> struct BitsOf<simd::Double2> { using Type = simd::Long2; };
template <> struct BitsOf<simd::Double4> { using Type = simd::Long4; };

template <typename V, typename B>
forcedinline V gather (const double* table, const B& index) noexcept
{
    V v;
    for (int k = 0; k < (int) (sizeof (V) / sizeof (double)); ++k)
        v[k] = table[index[k]];
    return v;
}

/** logCoshAntiderivative lane by lane, every lane with the same operations: e = e^(-2 |x|) as 2^k 2^(j/64) e^r
    with |r| <= ln 2 / 128, and log (1 + e) as ln c + log1p (r) with r = (m - c) / c, |r| <= 1/256, from the
    tables; no division. Within a few units in the last place of the scalar form (absolute below 1), NaN stays
    NaN and infinity stays infinity. In place, so that the AVX form passes no wide vector by value. */
template <typename V>
forcedinline void antiderivativeLanes (V& x) noexcept
{
    using Bits = typename BitsOf<V>::Type;
    const V a = (V) ((Bits) x & 0x7fffffffffffffffLL);

    // exp (-2a), -2a clamped to -708 (normal results only): n = round (-2a 64 / ln 2), j = n mod 64, k = n div 64.
    V y = -2.0 * a;
    y = y < -708.0 ? V {} - 708.0 : y;
    const V shifter = V {} + 6755399441055744.0;
    const V t = y * 92.332482616893656877 + shifter; // 64 / ln 2
    const V n = t - shifter;
    const V r = (y - n * (6.93147180369123816490e-01 / 64.0)) - n * (1.90821492927058770002e-10 / 64.0); // ln 2 / 64, hi and lo
    const Bits integer = (Bits) t - (Bits) shifter;
    const V table = gather<V> (tables.exp2, integer & 63);
    const V scale = (V) (((integer >> 6) + 1023) << 52);
    V q = r * (1.0 / 720.0) + 1.0 / 120.0;
    q = q * r + 1.0 / 24.0;
    q = q * r + 1.0 / 6.0;
    q = q * r + 0.5;
    q = (q * r) * r + r; // e^r - 1
    const V e = (table + table * q) * scale; // in (0, 1]

    // log (1 + e): 1 + e = m 2^j with m in [1, 2) and j 0 or 1 (1 only for 1 + e = 2).
    const V u = 1.0 + e;
    const V lost = e - (u - 1.0); // what the sum rounded away, exactly; its weight 1/u is taken as 1/c below
    const Bits bits = (Bits) u;
    const Bits j = (bits >> 52) - 1023;
    const Bits mantissa = bits - (j << 52);
    const Bits index = (mantissa >> 45) & 127;
    const V m = (V) mantissa;
    const V centre = (V) ((mantissa & ~0x1fffffffffffLL) | 0x100000000000LL);
    const V s = ((m - centre) + lost) * gather<V> (tables.inverseCentre, index); // m - centre is exact; for j 1, lost is below 2^-54
    V p = s * (-1.0 / 6.0) + 1.0 / 5.0;
    p = p * s - 0.25;
    p = p * s + 1.0 / 3.0;
    p = p * s - 0.5;
    const V exponent = (V) (j | 0x4330000000000000LL) - 4503599627370496.0; // j, exactly
    const V logarithm = (exponent * 0.69314718055994530942 + gather<V> (tables.logCentre, index)) + ((p * s) * s + s);

    x = a + logarithm - 0.69314718055994530942;
}
} // namespace logcosh
#pragma GCC diagnostic pop

/** logCoshAntiderivative for two values at once (see logcosh::antiderivativeLanes). */
inline simd::Double2 logCoshAntiderivative (simd::Double2 x) noexcept
{
    logcosh::antiderivativeLanes (x);
    return x;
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
            readRing (ring, w - delay, early, head);
            writeRing (ring, w, x, numSamples);
            if (numSamples > delay && delay > 0)
                std::memmove (x + delay, x, sizeof (float) * (size_t) (numSamples - delay));
            std::memcpy (x, early, sizeof (float) * (size_t) head);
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
            readRing (ring, w - delay, y, head);
            if (numSamples > delay)
                std::memcpy (y + delay, x, sizeof (float) * (size_t) (numSamples - delay));
            writeRing (ring, w, x, numSamples);
        }
        writeIndex = (w + numSamples) & (length - 1);
    }

private:
    // count (at most length) slots from slot from on, wrapping, in at most two straight copies.
    static void readRing (const float* ring, int from, float* out, int count) noexcept
    {
        from &= length - 1;
        const int first = std::min (count, length - from);
        std::memcpy (out, ring + from, sizeof (float) * (size_t) first);
        if (count > first) // mostly not: a library call even for nothing
            std::memcpy (out + first, ring, sizeof (float) * (size_t) (count - first));
    }

    // Input i goes to slot w + i; of a block longer than the ring only the last length inputs stay.
    static void writeRing (float* ring, int w, const float* x, int numSamples) noexcept
    {
        const int skipped = std::max (0, numSamples - length);
        const int to = (w + skipped) & (length - 1), count = numSamples - skipped;
        const int first = std::min (count, length - to);
        std::memcpy (ring + to, x + skipped, sizeof (float) * (size_t) first);
        if (count > first)
            std::memcpy (ring, x + skipped + first, sizeof (float) * (size_t) (count - first));
    }
};
