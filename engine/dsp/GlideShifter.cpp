#include "engine/dsp/GlideShifter.h"

#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/FastMath.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif
#if GLIMMERKNOLL_AVX2_PATHS
 #include <immintrin.h>
#endif
#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
constexpr double crossoverHz = 180.0;
constexpr double crossoverQ = 0.7071;

using simd::Float4;
using simd::Double2;
using simd::Int4;

inline Float4 loadSlot (const float* ring, unsigned slot) noexcept
{
    Float4 q;
    std::memcpy (&q, ring + 4 * static_cast<size_t> (slot), sizeof q);
    return q;
}

// Linear interpolation between a slot and the next one, all four lanes at once; the ring's extra last slot
// mirrors slot 0, so the next slot needs no wrap.
inline Float4 interpolateSlots (const float* ring, unsigned slot, float frac) noexcept
{
    const Float4 a = loadSlot (ring, slot);
    const Float4 b = loadSlot (ring, slot + 1);
    return a + (b - a) * frac;
}

// The crossfade's gains for a chunk (rounded up to whole vectors): f and g the squared sine and cosine of the phase,
// and their power, which the callers turn into its inverse square root, limited; lane by lane the same operations
// at either vector width.
forcedinline void crossfadePowers (const double* phases, double* fs, double* gs, double* norms, int rounded) noexcept
{
    for (int j = 0; j < rounded; ++j)
    {
        const double s = fastmath::sinPi (phases[j]);
        const double f = s * s;
        const double g = 1.0 - f;
        fs[j] = f;
        gs[j] = g;
        norms[j] = std::max (f * f + g * g, 0.5);
    }
}

void crossfadeGainsBaseline (const double* phases, double* fs, double* gs, double* norms, int rounded) noexcept
{
    crossfadePowers (phases, fs, gs, norms, rounded);
    for (int j = 0; j < rounded; j += 2)
    {
        const Double2 power { norms[j], norms[j + 1] };
       #if defined (__SSE2__)
        const Double2 root = _mm_sqrt_pd (power);
       #else
        const Double2 root { std::sqrt (power[0]), std::sqrt (power[1]) };
       #endif
        const Double2 norm = 1.0 / root;
        norms[j] = std::min (norm[0], 1.35);
        norms[j + 1] = std::min (norm[1], 1.35);
    }
}

#if GLIMMERKNOLL_AVX2_PATHS
GLIMMERKNOLL_TARGET_AVX2 void crossfadeGainsAvx2 (const double* phases, double* fs, double* gs, double* norms,
                                                  int rounded) noexcept
{
    crossfadePowers (phases, fs, gs, norms, rounded);
    for (int j = 0; j < rounded; j += 4)
    {
        const __m256d norm = _mm256_div_pd (_mm256_set1_pd (1.0), _mm256_sqrt_pd (_mm256_loadu_pd (norms + j)));
        // min (norm, 1.35) as std::min picks: 1.35 only where it is less.
        _mm256_storeu_pd (norms + j, _mm256_blendv_pd (norm, _mm256_set1_pd (1.35),
                                                       _mm256_cmp_pd (_mm256_set1_pd (1.35), norm, _CMP_LT_OQ)));
    }
}
#endif

// The taps and the mix for a chunk whose bands are in the ring; left and right (may be null) start at the chunk.
struct TapPass
{
    const float* ring;
    const int *slotsA, *slotsB;
    const float *fracsA, *fracsB;
    const double *fs, *gs, *norms;
    const float *fades, *wets;
    float *left, *right;
    int position, mask, directBack;
    float directFrac;
};

// Steady: the direct tap faded out and fully wet, where the fade's blend leaves the shifted taps as they are and the
// wet mix multiplies by one.
template <bool Steady>
forcedinline void tapOne (const TapPass& p, int j) noexcept
{
    const float xLeft = p.left[j];
    const float xRight = p.right != nullptr ? p.right[j] : 0.0f;
    const Float4 x { xLeft, xRight, xLeft, xRight };
    const int position = (p.position + j) & p.mask;
    const Float4 tapA = interpolateSlots (p.ring, static_cast<unsigned> (p.slotsA[j]), p.fracsA[j]);
    const Float4 tapB = interpolateSlots (p.ring, static_cast<unsigned> (p.slotsB[j]), p.fracsB[j]);
    const Float4 direct = interpolateSlots (p.ring, static_cast<unsigned> ((position - p.directBack) & p.mask), p.directFrac);

    const Double2 a { tapA[0], tapA[1] }, b { tapB[0], tapB[1] };
    const Double2 mixed = (b * p.gs[j] + a * p.fs[j]) * p.norms[j];
    // Both channels' output in lanes 0 and 1 (lanes 2 and 3 are worked out and dropped).
    const Float4 shifted { static_cast<float> (mixed[0]), static_cast<float> (mixed[1]), 0.0f, 0.0f };
    const Float4 directLow = __builtin_shuffle (direct, Int4 { 2, 3, 2, 3 });
    Float4 y;
    if constexpr (Steady)
        y = x + ((shifted + directLow) - x);
    else
        y = x + ((((direct - shifted) * p.fades[j] + shifted) + directLow) - x) * p.wets[j];

    p.left[j] = y[0];
    if (p.right != nullptr)
        p.right[j] = y[1];
}

template <bool Steady>
void tapsBaseline (const TapPass& p, int length) noexcept
{
    for (int j = 0; j < length; ++j)
        tapOne<Steady> (p, j);
}

#if GLIMMERKNOLL_AVX2_PATHS
// Two slots' interpolation, one sample in each half.
GLIMMERKNOLL_TARGET_AVX2 forcedinline __m256 slotsAvx2 (const float* r, unsigned first, unsigned second,
                                                       float fracFirst, float fracSecond) noexcept
{
    const __m256 a = _mm256_set_m128 (_mm_loadu_ps (r + 4 * static_cast<size_t> (second)),
                                      _mm_loadu_ps (r + 4 * static_cast<size_t> (first)));
    const __m256 b = _mm256_set_m128 (_mm_loadu_ps (r + 4 * static_cast<size_t> (second + 1)),
                                      _mm_loadu_ps (r + 4 * static_cast<size_t> (first + 1)));
    const __m256 frac = _mm256_set_m128 (_mm_set1_ps (fracSecond), _mm_set1_ps (fracFirst));
    return _mm256_add_ps (a, _mm256_mul_ps (_mm256_sub_ps (b, a), frac));
}

// Lanes 0, 1, 4, 5 (both channels of both samples) as four doubles.
GLIMMERKNOLL_TARGET_AVX2 forcedinline __m256d channelsAvx2 (__m256 v) noexcept
{
    return _mm256_cvtps_pd (_mm_castpd_ps (_mm256_castpd256_pd128 (_mm256_permute4x64_pd (_mm256_castps_pd (v), 0x08))));
}

GLIMMERKNOLL_TARGET_AVX2 forcedinline __m256 twiceAvx2 (float first, float second) noexcept
{
    return _mm256_set_m128 (_mm_set1_ps (second), _mm_set1_ps (first));
}

// Two samples per 256-bit vector (lanes 0-3 the first, 4-7 the second), the same operations lane by lane.
template <bool Steady>
GLIMMERKNOLL_TARGET_AVX2 void tapsAvx2 (const TapPass& p, int length) noexcept
{
    int j = 0;
    for (; j + 2 <= length; j += 2)
    {
        const float l0 = p.left[j], l1 = p.left[j + 1];
        const float r0 = p.right != nullptr ? p.right[j] : 0.0f, r1 = p.right != nullptr ? p.right[j + 1] : 0.0f;
        const __m256 x = _mm256_setr_ps (l0, r0, l0, r0, l1, r1, l1, r1);
        const auto position = static_cast<unsigned> ((p.position + j) & p.mask);
        const __m256 tapA = slotsAvx2 (p.ring, static_cast<unsigned> (p.slotsA[j]), static_cast<unsigned> (p.slotsA[j + 1]),
                                   p.fracsA[j], p.fracsA[j + 1]);
        const __m256 tapB = slotsAvx2 (p.ring, static_cast<unsigned> (p.slotsB[j]), static_cast<unsigned> (p.slotsB[j + 1]),
                                   p.fracsB[j], p.fracsB[j + 1]);
        const __m256 direct = slotsAvx2 (p.ring, static_cast<unsigned> ((static_cast<int> (position) - p.directBack) & p.mask),
                                     static_cast<unsigned> ((static_cast<int> (position) + 1 - p.directBack) & p.mask),
                                     p.directFrac, p.directFrac);

        const __m256d g = _mm256_setr_pd (p.gs[j], p.gs[j], p.gs[j + 1], p.gs[j + 1]);
        const __m256d f = _mm256_setr_pd (p.fs[j], p.fs[j], p.fs[j + 1], p.fs[j + 1]);
        const __m256d norm = _mm256_setr_pd (p.norms[j], p.norms[j], p.norms[j + 1], p.norms[j + 1]);
        const __m256d mixed = _mm256_mul_pd (_mm256_add_pd (_mm256_mul_pd (channelsAvx2 (tapB), g),
                                                            _mm256_mul_pd (channelsAvx2 (tapA), f)), norm);
        const __m128 narrow = _mm256_cvtpd_ps (mixed); // first sample in lanes 0 and 1, second in 2 and 3
        const __m256 shifted = _mm256_set_m128 (_mm_castpd_ps (_mm_unpackhi_pd (_mm_castps_pd (narrow), _mm_setzero_pd())),
                                                _mm_castpd_ps (_mm_move_sd (_mm_setzero_pd(), _mm_castps_pd (narrow))));
        const __m256 directLow = _mm256_permute_ps (direct, _MM_SHUFFLE (3, 2, 3, 2));
        __m256 y;
        if constexpr (Steady)
        {
            y = _mm256_add_ps (x, _mm256_sub_ps (_mm256_add_ps (shifted, directLow), x));
        }
        else
        {
            const __m256 fade = twiceAvx2 (p.fades[j], p.fades[j + 1]);
            const __m256 wet = twiceAvx2 (p.wets[j], p.wets[j + 1]);
            const __m256 blend = _mm256_add_ps (_mm256_mul_ps (_mm256_sub_ps (direct, shifted), fade), shifted);
            y = _mm256_add_ps (x, _mm256_mul_ps (_mm256_sub_ps (_mm256_add_ps (blend, directLow), x), wet));
        }

        alignas (32) float out[8];
        _mm256_store_ps (out, y);
        p.left[j] = out[0];
        p.left[j + 1] = out[4];
        if (p.right != nullptr)
        {
            p.right[j] = out[1];
            p.right[j + 1] = out[5];
        }
    }
    for (; j < length; ++j)
        tapOne<Steady> (p, j);
}
#endif

#if GLIMMERKNOLL_AVX2_PATHS
// Where the two taps read, four samples at a time: lane by lane the operations of the two-lane loop in process.
// Returns how many samples it did.
GLIMMERKNOLL_TARGET_AVX2 int tapPositionsAvx2 (const double* phases, int length, int position, int mask, double n,
                                               int* slotsA, int* slotsB, float* fracsA, float* fracsB) noexcept
{
    int j = 0;
    const __m256d one = _mm256_set1_pd (1.0), two = _mm256_set1_pd (2.0), half = _mm256_set1_pd (0.5);
    const __m256d window = _mm256_set1_pd (n);
    const __m128i maskV = _mm_set1_epi32 (mask);
    for (; j + 4 <= length; j += 4)
    {
        const __m256d ph = _mm256_loadu_pd (phases + j);
        __m256d second = _mm256_add_pd (ph, half);
        second = _mm256_sub_pd (second, _mm256_and_pd (_mm256_cmp_pd (second, one, _CMP_GE_OQ), one));
        const __m128i hereInts = _mm_and_si128 (_mm_add_epi32 (_mm_set1_epi32 (position + j), _mm_setr_epi32 (0, 1, 2, 3)),
                                                maskV);
        const __m256d here = _mm256_cvtepi32_pd (hereInts);
        const __m256d readA = _mm256_sub_pd (here, _mm256_add_pd (_mm256_mul_pd (window, ph), two));
        const __m256d readB = _mm256_sub_pd (here, _mm256_add_pd (_mm256_mul_pd (window, second), two));
        const __m256d tA = _mm256_cvtepi32_pd (_mm256_cvttpd_epi32 (readA));
        const __m256d tB = _mm256_cvtepi32_pd (_mm256_cvttpd_epi32 (readB));
        const __m256d floorA = _mm256_sub_pd (tA, _mm256_and_pd (_mm256_cmp_pd (tA, readA, _CMP_GT_OQ), one));
        const __m256d floorB = _mm256_sub_pd (tB, _mm256_and_pd (_mm256_cmp_pd (tB, readB, _CMP_GT_OQ), one));
        // The floors are whole numbers well inside int: converting them gives the truncation less one where below.
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (slotsA + j), _mm_and_si128 (_mm256_cvttpd_epi32 (floorA), maskV));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (slotsB + j), _mm_and_si128 (_mm256_cvttpd_epi32 (floorB), maskV));
        _mm_storeu_ps (fracsA + j, _mm256_cvtpd_ps (_mm256_sub_pd (readA, floorA)));
        _mm_storeu_ps (fracsB + j, _mm256_cvtpd_ps (_mm256_sub_pd (readB, floorB)));
    }
    return j;
}
#endif

// Two sections of the crossover for both channels and both bands: lanes { left high, right high, left low, right low }.
// In direct form I: each output depends on the previous one through one product and one difference, where the
// transposed form's state update puts two sums and a product on that chain.
struct CrossoverLanes
{
    Float4 b0, b1, b2, a1, a2; // both sections are the same design (a Linkwitz-Riley pair)
    Float4 history[3][2]; // the input, the first section's and the second's output, one and two samples back

    forcedinline Float4 process (Float4 x) noexcept
    {
        for (int k = 0; k < 2; ++k)
        {
            const Float4 feed = (b0 * x + b1 * history[k][0]) + b2 * history[k][1];
            const Float4 y = (feed - a2 * history[k + 1][1]) - a1 * history[k + 1][0];
            history[k][1] = history[k][0];
            history[k][0] = x;
            x = y;
        }
        history[2][1] = history[2][0];
        history[2][0] = x;
        return x;
    }
};
}

void GlideShifter::prepare (double newSampleRate)
{
    if (newSampleRate > 0.0)
    {
        sampleRate = newSampleRate;
        windowLength = std::max (256, static_cast<int> (0.03 * sampleRate));
    }
    else
    {
        sampleRate = 48000.0;
        windowLength = 1440;
    }

    bufferSize = 2;
    while (bufferSize < 4 * windowLength + 16)
        bufferSize *= 2;

    ring.assign ((size_t) (bufferSize + 1) * 4, 0.0f);

    // A Linkwitz-Riley pair: the low-passed band stays in tune, the matching high-passed band is shifted,
    // and the two sum to an all-pass, so nothing under the split is shifted or lost.
    const double frequency = std::min (0.45 * sampleRate, crossoverHz);
    for (auto& channel : crossover)
    {
        for (auto& section : channel.lowPass)
            designLowPass (section, sampleRate, frequency, crossoverQ);
        for (auto& section : channel.highPass)
            designHighPass (section, sampleRate, frequency, crossoverQ);
    }

    reset();
}

void GlideShifter::reset() noexcept
{
    std::fill (ring.begin(), ring.end(), 0.0f);

    std::fill (&crossoverHistory[0][0][0], &crossoverHistory[0][0][0] + 3 * 2 * 4, 0.0f);

    phase = 0.5;
    smoothedGlide = 0.0;
    writePosition = 0;
    inTuneCount = 0;
    wet = 0.0f;
    bypassFade = 1.0f;
    crossoverRunning = false;
    glideAtRest = false;
    ratioValid = false;
}

void GlideShifter::process (float* left, float* right, int count, float glide, float range,
                            bool enabled, bool keepBass, float glideTime) noexcept
{
    cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2 { processWith (left, right, count, glide, range, enabled, keepBass, glideTime); },
                   [&] { processWith (left, right, count, glide, range, enabled, keepBass, glideTime); });
}

forcedinline void GlideShifter::processWith (float* left, float* right, int count, float glide, float range,
                                             bool enabled, bool keepBass, float glideTime) noexcept
{
    if (bufferSize == 0 || left == nullptr || count <= 0)
        return;

    if (! enabled && wet <= 0.0f)
    {
        smoothedGlide = 0.0;
        glideAtRest = false;
        return;
    }

    if (keepBass && ! crossoverRunning)
        std::fill (&crossoverHistory[0][0][0], &crossoverHistory[0][0][0] + 3 * 2 * 4, 0.0f);
    crossoverRunning = keepBass;

    const int mask = bufferSize - 1;
    const double n = windowLength;
    const auto wetStep = static_cast<float> (1.0 / (0.02 * sampleRate));
    const auto fadeStep = static_cast<float> (1.0 / (0.015 * sampleRate));
    const double glideCoefficient = 1.0 - std::exp (-1.0 / (std::max (static_cast<double> (glideTime), 0.005) * sampleRate));
    const double directDelay = n * 0.5 + 2.0;
    // The direct tap sits a whole or a half sample behind a whole position: the same slot offset and fraction for
    // every sample, as readInterpolated would find them.
    const double directFloor = fastmath::floor (-directDelay);
    const int directBack = static_cast<int> (-directFloor);
    const auto directFrac = static_cast<float> (-directDelay - directFloor);
    const int inTuneAfter = static_cast<int> (0.05 * sampleRate);
    const double target = std::isfinite (glide) ? static_cast<double> (glide) : 0.0;
    const double semitones = std::isfinite (range) ? static_cast<double> (range) : 0.0;

    // Locals, so that the sample stores cannot alias them; written back at the end.
    float* const ringData = ring.data();
    CrossoverLanes lanes;
    {
        auto pick = [this] (float BiquadSection::*member)
        {
            const float low0 = crossover[0].lowPass[0].*member, low1 = crossover[1].lowPass[0].*member;
            const float high0 = crossover[0].highPass[0].*member, high1 = crossover[1].highPass[0].*member;
            return Float4 { high0, high1, low0, low1 };
        };
        lanes.b0 = pick (&BiquadSection::b0);
        lanes.b1 = pick (&BiquadSection::b1);
        lanes.b2 = pick (&BiquadSection::b2);
        lanes.a1 = pick (&BiquadSection::a1);
        lanes.a2 = pick (&BiquadSection::a2);
    }
    std::memcpy (lanes.history, crossoverHistory, sizeof lanes.history);
    float wetLevel = wet, fade = bypassFade;
    double currentPhase = phase, currentGlide = smoothedGlide;
    int position = writePosition, inTune = inTuneCount;
    const bool stereo = right != nullptr;
    const bool useAvx2 = cpu::avx2();

    // The ratio is only worked out again when the smoothed glide has moved.
    double ratioGlide = std::numeric_limits<double>::quiet_NaN();
    double ratio = 1.0, phaseStep = 0.0;
    bool glideSettled = glideAtRest && target == restTarget && glideCoefficient == restCoefficient;
    if (ratioValid && semitones == ratioSemitones)
    {
        ratioGlide = ratioGlideKept;
        ratio = ratioKept;
        phaseStep = phaseStepKept;
    }

    // In chunks: first the controls, one sample after the other; then the crossfade's gains, which do not depend
    // on each other; then the audio.
    constexpr int chunk = 64;
    double phases[chunk], fs[chunk], gs[chunk], norms[chunk + 1] {};
    float fades[chunk], wets[chunk], fracsA[chunk], fracsB[chunk];
    int slotsA[chunk], slotsB[chunk];

    for (int chunkStart = 0; chunkStart < count; chunkStart += chunk)
    {
        const int length = std::min (chunk, count - chunkStart);
        // Shifting steadily (the glide settled, fully wet, out of tune, the direct tap faded out): every control
        // but the phase stays where it is, and the loop below would find the same values one by one.
        const bool steady = glideSettled && currentGlide == ratioGlide && enabled && wetLevel == 1.0f && fade == 0.0f
                         && ! (std::abs (ratio - 1.0) < 0.0004);
        const int chunkPosition = position;
        // The bands into the ring for the whole chunk first: the taps lie at least two samples behind, and the ring
        // is far longer than a chunk, so they then read what they would have read sample by sample. When steady, the
        // phase's steps run in the same loop: its chain of sums then hides under the crossover's.
        auto writeBands = [&] (auto withPhase)
        {
            for (int j = 0; j < length; ++j)
            {
                const int i = chunkStart + j;
                const float xLeft = left[i];
                const float xRight = stereo ? right[i] : 0.0f;
                // Lanes: left high, right high, left low, right low.
                const Float4 x { xLeft, xRight, xLeft, xRight };
                const Float4 bands = keepBass ? lanes.process (x) : Float4 { xLeft, xRight, 0.0f, 0.0f };
                std::memcpy (ringData + 4 * static_cast<size_t> (position), &bands, sizeof bands);
                if (position == 0)
                    std::memcpy (ringData + 4 * static_cast<size_t> (bufferSize), &bands, sizeof bands);
                position = (position + 1) & mask;
                if constexpr (decltype (withPhase)::value)
                {
                    phases[j] = currentPhase;
                    currentPhase += phaseStep;
                    if (currentPhase < 0.0 || currentPhase >= 1.0)
                        currentPhase -= fastmath::floor (currentPhase);
                }
            }
        };
        if (steady)
        {
            writeBands (std::true_type {});
            std::fill (fades, fades + length, 0.0f);
            std::fill (wets, wets + length, 1.0f);
            inTune = 0;
        }
        for (int j = 0; ! steady && j < length; ++j)
        {
            // Once a step no longer moves the glide it never will again: the smoothing's chain of operations
            // stops there.
            if (! glideSettled)
            {
                const double next = currentGlide + (target - currentGlide) * glideCoefficient;
                glideSettled = next == currentGlide;
                currentGlide = next;
            }
            if (currentGlide != ratioGlide)
            {
                ratioGlide = currentGlide;
                ratio = std::exp2 (semitones * currentGlide / 12.0);
                phaseStep = (1.0 - ratio) / n;
            }
            wetLevel = juce::jlimit (0.0f, 1.0f, wetLevel + (enabled ? wetStep : -wetStep));

            inTune = std::abs (ratio - 1.0) < 0.0004 ? inTune + 1 : 0;
            if (inTune > inTuneAfter)
            {
                fade += fadeStep;
            }
            else
            {
                if (fade >= 0.999f)
                    currentPhase = 0.5; // the taps start from a clean crossfade when the shift comes back
                fade -= fadeStep;
            }
            fade = juce::jlimit (0.0f, 1.0f, fade);

            phases[j] = currentPhase;
            fades[j] = fade;
            wets[j] = wetLevel;
            currentPhase += phaseStep;
            if (currentPhase < 0.0 || currentPhase >= 1.0) // what floor would subtract is 0 otherwise
                currentPhase -= fastmath::floor (currentPhase);
        }
        if (! steady)
            writeBands (std::false_type {});

        const int rounded = (length + 3) & ~3; // the chunk has room for whole groups of four
        for (int j = length; j < rounded; ++j)
            phases[j] = 0.0;
       #if GLIMMERKNOLL_AVX2_PATHS
        if (useAvx2)
            crossfadeGainsAvx2 (phases, fs, gs, norms, rounded);
        else
       #endif
            crossfadeGainsBaseline (phases, fs, gs, norms, rounded);

        // Where the two taps read, for the whole chunk: independent of each other. The ring positions stay well
        // inside int, where truncation to int and to long long agree.
        int j0 = 0;
       #if GLIMMERKNOLL_AVX2_PATHS
        if (useAvx2)
            j0 = tapPositionsAvx2 (phases, length, chunkPosition, mask, n, slotsA, slotsB, fracsA, fracsB);
       #endif
       #if defined (__SSE2__)
        for (; j0 + 2 <= length; j0 += 2)
        {
            const __m128d ph = _mm_loadu_pd (phases + j0);
            __m128d second = _mm_add_pd (ph, _mm_set1_pd (0.5));
            second = _mm_sub_pd (second, _mm_and_pd (_mm_cmpge_pd (second, _mm_set1_pd (1.0)), _mm_set1_pd (1.0)));
            const __m128d here = _mm_set_pd (static_cast<double> ((chunkPosition + j0 + 1) & mask),
                                              static_cast<double> ((chunkPosition + j0) & mask));
            const __m128d readA = _mm_sub_pd (here, _mm_add_pd (_mm_mul_pd (_mm_set1_pd (n), ph), _mm_set1_pd (2.0)));
            const __m128d readB = _mm_sub_pd (here, _mm_add_pd (_mm_mul_pd (_mm_set1_pd (n), second), _mm_set1_pd (2.0)));
            const __m128i truncatedA = _mm_cvttpd_epi32 (readA), truncatedB = _mm_cvttpd_epi32 (readB);
            const __m128d tA = _mm_cvtepi32_pd (truncatedA), tB = _mm_cvtepi32_pd (truncatedB);
            const __m128d belowA = _mm_cmpgt_pd (tA, readA), belowB = _mm_cmpgt_pd (tB, readB);
            const __m128d floorA = _mm_sub_pd (tA, _mm_and_pd (belowA, _mm_set1_pd (1.0)));
            const __m128d floorB = _mm_sub_pd (tB, _mm_and_pd (belowB, _mm_set1_pd (1.0)));
            const __m128i maskV = _mm_set1_epi32 (mask);
            // The compare masks as ints: -1 where below, so adding them subtracts one.
            const __m128i belowIntsA = _mm_shuffle_epi32 (_mm_castpd_si128 (belowA), _MM_SHUFFLE (3, 3, 2, 0));
            const __m128i belowIntsB = _mm_shuffle_epi32 (_mm_castpd_si128 (belowB), _MM_SHUFFLE (3, 3, 2, 0));
            const __m128i slotA = _mm_and_si128 (_mm_add_epi32 (truncatedA, belowIntsA), maskV);
            const __m128i slotB = _mm_and_si128 (_mm_add_epi32 (truncatedB, belowIntsB), maskV);
            slotsA[j0] = _mm_cvtsi128_si32 (slotA);
            slotsA[j0 + 1] = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (slotA, 1));
            slotsB[j0] = _mm_cvtsi128_si32 (slotB);
            slotsB[j0 + 1] = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (slotB, 1));
            const __m128 fracA = _mm_cvtpd_ps (_mm_sub_pd (readA, floorA)), fracB = _mm_cvtpd_ps (_mm_sub_pd (readB, floorB));
            _mm_storel_pi (reinterpret_cast<__m64*> (fracsA + j0), fracA);
            _mm_storel_pi (reinterpret_cast<__m64*> (fracsB + j0), fracB);
        }
       #endif
        for (int j = j0; j < length; ++j)
        {
            double secondPhase = phases[j] + 0.5;
            secondPhase = secondPhase >= 1.0 ? secondPhase - 1.0 : secondPhase;
            const auto here = static_cast<double> ((chunkPosition + j) & mask);
            const double readA = here - (n * phases[j] + 2.0);
            const double readB = here - (n * secondPhase + 2.0);
            const int truncatedA = static_cast<int> (readA), truncatedB = static_cast<int> (readB);
            const auto tA = static_cast<double> (truncatedA), tB = static_cast<double> (truncatedB);
            const int belowA = tA > readA ? 1 : 0, belowB = tB > readB ? 1 : 0;
            slotsA[j] = (truncatedA - belowA) & mask;
            slotsB[j] = (truncatedB - belowB) & mask;
            fracsA[j] = static_cast<float> (readA - (tA - belowA));
            fracsB[j] = static_cast<float> (readB - (tB - belowB));
        }

        const TapPass taps { ringData, slotsA, slotsB, fracsA, fracsB, fs, gs, norms, fades, wets,
                             left + chunkStart, stereo ? right + chunkStart : nullptr, chunkPosition, mask,
                             directBack, directFrac };
       #if GLIMMERKNOLL_AVX2_PATHS
        if (useAvx2)
            steady ? tapsAvx2<true> (taps, length) : tapsAvx2<false> (taps, length);
        else
       #endif
            steady ? tapsBaseline<true> (taps, length) : tapsBaseline<false> (taps, length);
    }

    std::memcpy (crossoverHistory, lanes.history, sizeof crossoverHistory);
    wet = wetLevel;
    bypassFade = fade;
    phase = currentPhase;
    smoothedGlide = currentGlide;
    writePosition = position;
    inTuneCount = inTune;
    glideAtRest = glideSettled;
    restTarget = target;
    restCoefficient = glideCoefficient;
    ratioValid = ratioGlide == ratioGlide; // NaN until a ratio was worked out
    ratioGlideKept = ratioGlide;
    ratioSemitones = semitones;
    ratioKept = ratio;
    phaseStepKept = phaseStep;
}
