#include "engine/dsp/BlockQuantiser.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
// std::round without the library call: truncate, then step away from zero from a half on. Exact for every double;
// beyond 2^52 every double is whole already (and NaN passes through).
inline double roundHalfAway (double x) noexcept
{
    if (! (std::abs (x) < 4.0e15))
        return x;
    const auto t = static_cast<double> (static_cast<long long> (x));
    const double rest = x - t;
    const double r = rest >= 0.5 ? t + 1.0 : (rest <= -0.5 ? t - 1.0 : t);
    return std::copysign (r, x);
}

#if defined (__SSE2__)
// roundHalfAway on two doubles at once, lane by lane the same result, for lanes below 2^31 (the whole part goes
// through 32-bit integers); false, and nothing written, when a lane is larger or NaN.
inline bool roundHalfAway2 (__m128d x, __m128d& result) noexcept
{
    const __m128d signBit = _mm_set1_pd (-0.0);
    const __m128d magnitude = _mm_andnot_pd (signBit, x);
    const __m128d small = _mm_cmplt_pd (magnitude, _mm_set1_pd (2147483647.0)); // false for NaN
    if (_mm_movemask_pd (small) != 3)
        return false;
    const __m128d t = _mm_cvtepi32_pd (_mm_cvttpd_epi32 (x));
    const __m128d rest = _mm_sub_pd (x, t);
    const __m128d up = _mm_cmpge_pd (rest, _mm_set1_pd (0.5));
    const __m128d down = _mm_cmple_pd (rest, _mm_set1_pd (-0.5));
    const __m128d one = _mm_set1_pd (1.0);
    __m128d r = _mm_or_pd (_mm_and_pd (up, _mm_add_pd (t, one)), _mm_andnot_pd (up, t));
    r = _mm_or_pd (_mm_and_pd (down, _mm_sub_pd (t, one)), _mm_andnot_pd (down, r));
    result = _mm_or_pd (_mm_andnot_pd (signBit, r), _mm_and_pd (signBit, x)); // copysign
    return true;
}
#endif
}

BlockQuantiser::BlockQuantiser() = default; // juce::Random seeds itself randomly

void BlockQuantiser::reset() noexcept
{
    low = 0.0f;
    inputBlock.fill (0.0f);
    outputBlock.fill (0.0f);
    position = 0;
}

void BlockQuantiser::codeBlock (float amount) noexcept
{
    // In double, so that a very loud block cannot overflow the sum of squares.
    double sum = 0.0;
    for (const float v : inputBlock)
        sum += static_cast<double> (v) * v;
    const double rms = std::sqrt (sum / blockLength) + 1.0e-6;

    const float u = random.nextFloat();
    if (amount * 0.18f > u)
    {
        outputBlock.fill (0.0f); // a drop-out
    }
    else
    {
        const double levels = 8.0 - 6.0 * amount;
        const double scale = 2.5 * rms;
        int i = 0;
#if defined (__SSE2__)
        const __m128d scales = _mm_set1_pd (scale), steps = _mm_set1_pd (levels);
        for (; i + 2 <= blockLength; i += 2)
        {
            const __m128d x = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (inputBlock.data() + i))));
            __m128d q;
            if (! roundHalfAway2 (_mm_mul_pd (_mm_div_pd (x, scales), steps), q))
                break; // the rest the scalar way
            const __m128d y = _mm_mul_pd (_mm_div_pd (q, steps), scales);
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (outputBlock.data() + i), _mm_castps_si128 (_mm_cvtpd_ps (y)));
        }
#endif
        for (; i < blockLength; ++i)
            outputBlock[(size_t) i] = static_cast<float> (roundHalfAway (inputBlock[(size_t) i] / scale * levels) / levels * scale);
    }
}
