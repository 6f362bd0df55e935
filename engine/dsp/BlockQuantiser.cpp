#include "engine/dsp/BlockQuantiser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/FastMath.h"

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif
#if GLIMMERKNOLL_AVX2_PATHS
 #include <immintrin.h>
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

#if GLIMMERKNOLL_AVX2_PATHS
// The coding of the block four values at a time, each lane the same operations as roundHalfAway2's; stops at the
// first four with a lane of 2^31 or more (or NaN) and returns how many values it wrote.
GLIMMERKNOLL_TARGET_AVX2 int quantiseFourAtATime (const float* in, float* out, int length, double toSteps,
                                                  double fromSteps) noexcept
{
    const __m256d into = _mm256_set1_pd (toSteps), back = _mm256_set1_pd (fromSteps);
    const __m256d signBit = _mm256_set1_pd (-0.0), limit = _mm256_set1_pd (2147483647.0);
    const __m256d half = _mm256_set1_pd (0.5), minusHalf = _mm256_set1_pd (-0.5), one = _mm256_set1_pd (1.0);
    int i = 0;
    for (; i + 4 <= length; i += 4)
    {
        const __m256d x = _mm256_cvtps_pd (_mm_loadu_ps (in + i));
        const __m256d v = _mm256_mul_pd (x, into);
        const __m256d magnitude = _mm256_andnot_pd (signBit, v);
        if (_mm256_movemask_pd (_mm256_cmp_pd (magnitude, limit, _CMP_LT_OQ)) != 15)
            break;
        const __m256d t = _mm256_cvtepi32_pd (_mm256_cvttpd_epi32 (v));
        const __m256d rest = _mm256_sub_pd (v, t);
        __m256d r = _mm256_blendv_pd (t, _mm256_add_pd (t, one), _mm256_cmp_pd (rest, half, _CMP_GE_OQ));
        r = _mm256_blendv_pd (r, _mm256_sub_pd (t, one), _mm256_cmp_pd (rest, minusHalf, _CMP_LE_OQ));
        r = _mm256_or_pd (_mm256_andnot_pd (signBit, r), _mm256_and_pd (signBit, v)); // copysign
        const __m256d y = _mm256_mul_pd (r, back);
        _mm_storeu_ps (out + i, _mm256_cvtpd_ps (y));
    }
    return i;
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
    squares = 0.0;
}

void BlockQuantiser::processBlock (float* samples, int n, float amount, float split) noexcept
{
    int done = 0;
    while (done < n)
    {
        // Up to the end of the block; the coding happens between the runs.
        const int run = std::min (n - done, blockLength - position);
        float* x = samples + done;
        float* in = inputBlock.data() + position;
        const float* coded = outputBlock.data() + position;
        float l = low;
        double sum = squares;
        for (int j = 0; j < run; ++j)
        {
            l = (l + x[j] * split) - l * split;
            const float high = x[j] - l;
            in[j] = high;
            sum += static_cast<double> (high) * high;
            x[j] = x[j] + (coded[j] - high) * amount;
        }
        low = l;
        squares = sum;
        done += run;
        position += run;
        if (position >= blockLength)
        {
            position = 0;
            codeBlock (amount);
        }
    }
}

void BlockQuantiser::processPair (BlockQuantiser& first, BlockQuantiser& second, float* firstSamples,
                                  float* secondSamples, int n, float amount, float split) noexcept
{
    processPair (first, second, firstSamples, secondSamples, n, amount, split,
                 [] (simd::Float4 y) noexcept { return y; });
}

void BlockQuantiser::codeBlock (float amount) noexcept
{
    const double rms = std::sqrt (squares / blockLength) + 1.0e-6;
    squares = 0.0;

    const float u = random.nextFloat();
    if (amount * 0.18f > u)
    {
        outputBlock.fill (0.0f); // a drop-out
    }
    else
    {
        const double levels = 8.0 - 6.0 * amount;
        const double scale = 2.5 * rms;
        // One factor each way in place of two divisions per value.
        const double toSteps = levels / scale, fromSteps = scale / levels;
        int i = 0;
#if GLIMMERKNOLL_AVX2_PATHS
        if (cpu::avx2())
            i = quantiseFourAtATime (inputBlock.data(), outputBlock.data(), blockLength, toSteps, fromSteps);
#endif
#if defined (__SSE2__)
        const __m128d into = _mm_set1_pd (toSteps), back = _mm_set1_pd (fromSteps);
        for (; i + 2 <= blockLength; i += 2)
        {
            const __m128d x = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (inputBlock.data() + i))));
            __m128d q;
            if (! roundHalfAway2 (_mm_mul_pd (x, into), q))
                break; // the rest the scalar way
            const __m128d y = _mm_mul_pd (q, back);
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (outputBlock.data() + i), _mm_castps_si128 (_mm_cvtpd_ps (y)));
        }
#endif
        for (; i < blockLength; ++i)
            outputBlock[(size_t) i] = static_cast<float> (roundHalfAway (inputBlock[(size_t) i] * toSteps) * fromSteps);
    }
}
