#include "engine/ToneMemoryStage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/FastMath.h"

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

inline simd::Float4 load4 (const float* p) noexcept
{
    simd::Float4 v;
    std::memcpy (&v, p, sizeof v);
    return v;
}

inline void store4 (float* p, simd::Float4 v) noexcept { std::memcpy (p, &v, sizeof v); }

using simd::Double4;
using simd::Long4;
using simd::Int4;

inline Int4 load4i (const int* p) noexcept
{
    Int4 v;
    std::memcpy (&v, p, sizeof v);
    return v;
}

inline void store4i (int* p, Int4 v) noexcept { std::memcpy (p, &v, sizeof v); }

#if GLIMMERKNOLL_AVX2_PATHS && defined (__SSE2__)
 #define GLIMMERKNOLL_TONE_MEMORY_WIDE 1
using simd::Float8;
using simd::Int8;


forcedinline Float8 load8 (const float* p) noexcept
{
    Float8 v;
    std::memcpy (&v, p, sizeof v);
    return v;
}

forcedinline void store8 (float* p, Float8 v) noexcept { std::memcpy (p, &v, sizeof v); }

// In place over whole groups of eight.
GLIMMERKNOLL_TARGET_AVX2 void sinesAvx2 (float* a, float* b, float* c, int count) noexcept
{
    for (int j = 0; j < count; j += 8)
    {
        store8 (a + j, fastmath::detail::sinfLanes<Float8, Int8> (load8 (a + j)));
        store8 (b + j, fastmath::detail::sinfLanes<Float8, Int8> (load8 (b + j)));
        store8 (c + j, fastmath::detail::sinfLanes<Float8, Int8> (load8 (c + j)));
    }
}

GLIMMERKNOLL_TARGET_AVX2 void tanhsAvx2 (float* a, float* b, int count) noexcept
{
    for (int j = 0; j < count; j += 8)
    {
        store8 (a + j, fastmath::detail::tanhfLanes<Float8, Int8> (load8 (a + j)));
        store8 (b + j, fastmath::detail::tanhfLanes<Float8, Int8> (load8 (b + j)));
    }
}
#else
 #define GLIMMERKNOLL_TONE_MEMORY_WIDE 0
#endif

// Where a chunk whose every sample modulates reads the line, four samples at a time: the same operations as the
// per-sample form (the positions are never negative after the wrap, so truncation is the floor).
struct ReadPositions
{
    const float *flutterSin, *wowSin, *wobbleSin, *drifts, *amounts;
    float *levels, *mixes, *fractions;
    int *reads, *nextReads;
    int writeIndex, lineLength, count, rounded;
    double depthScale, baseDelay;

    // True when every read lies behind every slot that the chunk writes up to its sample.
    bool run() const noexcept
    {
        using simd::Float4;
        const double length = lineLength;
        Int4 ahead = Int4 {} - 1;
        for (int j = 0; j < rounded; j += 4)
        {
            const Float4 m = load4 (amounts + j);
            const Float4 modulation = 0.18f * load4 (flutterSin + j) + 0.55f * load4 (wowSin + j) + 0.35f * load4 (drifts + j);
            store4 (levels + j, 1.0f - (0.5f * load4 (wobbleSin + j) + 0.5f) * 0.1f * m);
            const Float4 five = 5.0f * m;
            store4 (mixes + j, fastmath::detail::select (five < 1.0f, five, Float4 {} + 1.0f));
            const Double4 depth = depthScale * __builtin_convertvector (m, Double4);

            const Int4 lane = Int4 { 0, 1, 2, 3 } + j;
            Int4 w = lane + writeIndex;
            w -= (w >= lineLength) & lineLength;
            Double4 position = __builtin_convertvector (w, Double4)
                             - (depth * __builtin_convertvector (modulation, Double4) + baseDelay);
#if defined (__SSE2__)
            // In two SSE2 halves: the four-lane masks would go through memory one lane at a time.
            {
                __m128d low, high;
                std::memcpy (&low, &position, sizeof low);
                std::memcpy (&high, reinterpret_cast<const char*> (&position) + sizeof low, sizeof high);
                const __m128d zero = _mm_setzero_pd(), lengths = _mm_set1_pd (length);
                for (;;)
                {
                    const __m128d negativeLow = _mm_cmplt_pd (low, zero), negativeHigh = _mm_cmplt_pd (high, zero);
                    if (_mm_movemask_pd (_mm_or_pd (negativeLow, negativeHigh)) == 0)
                        break;
                    low = _mm_or_pd (_mm_and_pd (negativeLow, _mm_add_pd (low, lengths)), _mm_andnot_pd (negativeLow, low));
                    high = _mm_or_pd (_mm_and_pd (negativeHigh, _mm_add_pd (high, lengths)),
                                      _mm_andnot_pd (negativeHigh, high));
                }
                std::memcpy (&position, &low, sizeof low);
                std::memcpy (reinterpret_cast<char*> (&position) + sizeof low, &high, sizeof high);
            }
#else
            for (;;)
            {
                const Long4 negative = position < 0.0;
                if (! (negative[0] | negative[1] | negative[2] | negative[3]))
                    break;
                const Double4 wrapped = position + length;
                position = (Double4) ((negative & (Long4) wrapped) | (~negative & (Long4) position));
            }
#endif
            const Int4 whole = __builtin_convertvector (position, Int4);
            const Double4 floorPosition = __builtin_convertvector (whole, Double4);
            const Int4 i0 = whole - ((whole >= lineLength) & lineLength);
            const Int4 i1 = (i0 + 1) & (i0 + 1 < lineLength);
            store4i (reads + j, i0);
            store4i (nextReads + j, i1);
            store4 (fractions + j, __builtin_convertvector (position - floorPosition, Float4));

            Int4 behind = w - i0 - 1;
            behind += (behind < 0) & lineLength;
            ahead &= (behind > lane) | (lane >= count);
        }
        return (ahead[0] & ahead[1] & ahead[2] & ahead[3]) != 0;
    }
};

inline void advancePhase (double& phase, double increment) noexcept
{
    phase += increment;
    if (phase > twoPi)
        phase -= twoPi;
}
}

void ToneMemoryStage::prepare (double newSampleRate, int)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    toneFilter.resonance = 0.85f;
    memoryFilter.resonance = 0.6f;

    const auto startCutoff = static_cast<float> (std::min (0.45 * sampleRate, 20000.0));
    const auto ramp = static_cast<int> (0.05 * sampleRate);
    for (auto* smoother : { &toneCutoff, &memoryCutoff })
    {
        smoother->reset (ramp);
        smoother->setCurrentAndTargetValue (startCutoff);
    }
    toneFilter.setCutoff (sampleRate, startCutoff);
    memoryFilter.setCutoff (sampleRate, startCutoff);
    memoryAmount.reset (sampleRate, 0.05);
    memoryAmount.setCurrentAndTargetValue (0.0f);

    const int newLength = static_cast<int> (0.05 * sampleRate) + 4;
    if (newLength != lineLength || line[0].size() != (size_t) newLength)
    {
        lineLength = newLength;
        for (auto& channel : line)
            channel.assign ((size_t) lineLength, 0.0f);
    }

    clear();
}

void ToneMemoryStage::setMemoryTarget (float memory, bool bypassed) noexcept
{
    if (bypassed)
        memoryAmount.setCurrentAndTargetValue (0.0f);
    else
        memoryAmount.setTargetValue (juce::jlimit (0.0f, 1.0f, memory));
}

void ToneMemoryStage::clear() noexcept
{
    toneFilter.reset();
    memoryFilter.reset();
    for (auto& channel : line)
        std::fill (channel.begin(), channel.end(), 0.0f);
    writeIndex = 0;
    wowPhase = flutterPhase = wobblePhase = 0.0;
    drift = driftTarget = 0.0f;
    driftCountdown = 0;
}

void ToneMemoryStage::process (float* const* channels, int numChannels, int numSamples, float tone, float memory,
                               double wowRateHz) noexcept
{
    if (numSamples <= 0 || numChannels <= 0 || line[0].empty())
        return;

    const int c = juce::jmin (2, numChannels);
    const auto nyquistLimit = static_cast<float> (0.45 * sampleRate);
    toneCutoff.setTargetValue (std::min (tone, nyquistLimit));
    memoryCutoff.setTargetValue (std::min (nyquistLimit, 18000.0f - 14200.0f * juce::jlimit (0.0f, 1.0f, memory)));

    const double baseDelay = 0.007 * sampleRate;
    const double wowIncrement = twoPi * (std::isfinite (wowRateHz) ? wowRateHz : 0.0) / sampleRate;
    const double flutterIncrement = twoPi * 7.1 / sampleRate;
    const double wobbleIncrement = twoPi * 0.11 / sampleRate;
    // The clocks as locals, so that the stores into the chunk's arrays do not make them go through memory.
    auto amount = memoryAmount;
    float driftNow = drift, target = driftTarget;
    int countdown = driftCountdown;
    double wowNow = wowPhase, flutterNow = flutterPhase, wobbleNow = wobblePhase;
    const auto driftRate = static_cast<float> (3.0 / sampleRate);
    const auto driftPeriod = static_cast<int> (0.35 * sampleRate);
    const double length = lineLength;

    // The filters work on local copies with both channels side by side in one vector (lanes 0 and 1), so that
    // the loop keeps them in registers; everything that does not depend on the signal (the LFO sines, the driftNow,
    // the read positions and gains) is worked out a chunk at a time ahead of the per-sample loop.
    using simd::Float4;
    LowPass toneLowPass = toneFilter, memoryLowPass = memoryFilter;
    Float4 toneS1 = { toneLowPass.s1[0], toneLowPass.s1[1], 0.0f, 0.0f };
    Float4 toneS2 = { toneLowPass.s2[0], toneLowPass.s2[1], 0.0f, 0.0f };
    Float4 memoryS1 = { memoryLowPass.s1[0], memoryLowPass.s1[1], 0.0f, 0.0f };
    Float4 memoryS2 = { memoryLowPass.s2[0], memoryLowPass.s2[1], 0.0f, 0.0f };

    auto lowPass = [] (const LowPass& f, Float4& s1, Float4& s2, Float4 x) noexcept
    {
        const Float4 yLP = f.c1 * s1 + f.c2 * s2 + f.c3 * x;
        const Float4 next1 = f.a11 * s1 + f.a12 * s2 + f.b1 * x;
        s2 = f.a21 * s1 + f.a22 * s2 + f.b2 * x;
        s1 = next1;
        return yLP;
    };

    constexpr int chunk = 64;
    const bool useAvx2 = cpu::avx2();
    float flutterSin[chunk], wowSin[chunk], wobbleSin[chunk];
    float amounts[chunk], levels[chunk], mixes[chunk], fractions[chunk];
    int reads[chunk], nextReads[chunk];
    float delayedLeft[chunk], delayedRight[chunk], drifts[chunk];
    float* const left = channels[0];
    float* const right = channels[c > 1 ? 1 : 0];
    float* const lineLeft = line[0].data();
    float* const lineRight = line[1].data();

    // The memory amount, the driftNow and the modulation phases, one sample on.
    auto advanceDrift = [&]() noexcept __attribute__ ((always_inline))
    {
        if (--countdown <= 0)
        {
            countdown = driftPeriod;
            target = random.nextFloat() * 2.0f - 1.0f;
        }
        driftNow += (target - driftNow) * driftRate;
    };
    auto advancePhases = [&]() noexcept __attribute__ ((always_inline))
    {
        advancePhase (wowNow, wowIncrement);
        advancePhase (flutterNow, flutterIncrement);
        advancePhase (wobbleNow, wobbleIncrement);
    };
    auto advanceClocks = [&]() noexcept
    {
        const float m = amount.getNextValue();
        advanceDrift();
        advancePhases();
        return m;
    };
    // The drift waits on its own last value at every sample, as the steady filter loop waits on its states: that
    // loop steps the next chunk's drift beside its own work, so that the two waits overlap.
    bool driftsAhead = false;

    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = std::min (chunk, numSamples - start);
        const int rounded = (n + 3) & ~3; // the four-wide passes run over whole groups; the rest is padding
        const int rounded8 = (n + 7) & ~7; // the eight-wide ones (the chunk is a whole number of eights)

        // A linear ramp stays between its ends: below the threshold at both, no sample of the chunk modulates.
        const bool mayModulate = std::max (amount.getCurrentValue(), amount.getTargetValue()) > 0.0009f;
        // The clocks one sample after the other; everything else in passes over the chunk.
        bool allModulated = mayModulate;
        for (int j = 0; mayModulate && j < n; ++j)
        {
            flutterSin[j] = static_cast<float> (flutterNow);
            wowSin[j] = static_cast<float> (wowNow);
            wobbleSin[j] = static_cast<float> (wobbleNow);
            const float m = amount.getNextValue();
            if (! driftsAhead)
            {
                advanceDrift();
                drifts[j] = driftNow;
            }
            advancePhases();
            amounts[j] = m;
            allModulated = allModulated && m > 0.001f;
        }
        driftsAhead = false;
        if (mayModulate)
        {
            for (int j = n; j < rounded8; ++j)
                flutterSin[j] = wowSin[j] = wobbleSin[j] = 0.0f;
           #if GLIMMERKNOLL_TONE_MEMORY_WIDE
            if (useAvx2)
                sinesAvx2 (flutterSin, wowSin, wobbleSin, rounded8);
            else
           #endif
                for (int j = 0; j < rounded; j += 4)
                {
                    store4 (flutterSin + j, fastmath::sinf4 (load4 (flutterSin + j)));
                    store4 (wowSin + j, fastmath::sinf4 (load4 (wowSin + j)));
                    store4 (wobbleSin + j, fastmath::sinf4 (load4 (wobbleSin + j)));
                }
        }

        bool readsAhead = true;
        if (allModulated)
        {
            for (int j = n; j < rounded; ++j)
                amounts[j] = drifts[j] = 0.0f;
            readsAhead = ReadPositions { flutterSin, wowSin, wobbleSin, drifts, amounts, levels, mixes, fractions,
                                         reads, nextReads, writeIndex, lineLength, n, rounded, 0.0022 * sampleRate,
                                         baseDelay }.run();
        }
        for (int j = 0; mayModulate && ! allModulated && j < n; ++j)
        {
            const float m = amounts[j];

            if (m > 0.001f)
            {
                const double modulation = 0.18f * flutterSin[j] + 0.55f * wowSin[j] + 0.35f * drifts[j];
                levels[j] = 1.0f - (0.5f * wobbleSin[j] + 0.5f) * 0.1f * m;
                const double depth = 0.0022 * sampleRate * m;
                mixes[j] = std::min (1.0f, 5.0f * m);

                // The write position of this sample; the read lies at least the base delay less the depth behind.
                int w = writeIndex + j;
                if (w >= lineLength)
                    w -= lineLength;
                double position = w - (depth * modulation + baseDelay);
                while (position < 0.0)
                    position += length;
                const double floorPosition = fastmath::floor (position);
                int i0 = static_cast<int> (floorPosition);
                if (i0 >= lineLength)
                    i0 -= lineLength;
                reads[j] = i0;
                nextReads[j] = i0 + 1 < lineLength ? i0 + 1 : 0;
                fractions[j] = static_cast<float> (position - floorPosition);

                // Both reads lie behind every slot that the chunk writes up to this sample?
                int behind = w - i0 - 1;
                if (behind < 0)
                    behind += lineLength;
                readsAhead = readsAhead && behind > j;
            }
        }

        // The delayed and saturated signal ahead of the loop, where the line already holds it (always at the usual
        // rates; at very low ones a chunk may read what it writes itself, and the loop reads as it goes).
        if (readsAhead && mayModulate)
        {
            int j = 0;
            // Where every sample modulates, every read is set: four samples at a time.
            for (; allModulated && j + 4 <= n; j += 4)
            {
                const int* const i0 = reads + j;
                const int* const i1 = nextReads + j;
                using simd::gather;
                const Float4 u = load4 (fractions + j), k = 1.2f * load4 (amounts + j) + 1.0f;
                const Float4 l0 = gather (lineLeft, i0), r0 = gather (lineRight, i0);
                store4 (delayedLeft + j, k * (l0 + (gather (lineLeft, i1) - l0) * u));
                store4 (delayedRight + j, k * (r0 + (gather (lineRight, i1) - r0) * u));
            }
            for (; j < n; ++j)
            {
                const float m = amounts[j];
                const int i0 = reads[j], i1 = nextReads[j];
                const float u = fractions[j];
                const float k = 1.2f * m + 1.0f;
                delayedLeft[j] = m > 0.001f ? k * (lineLeft[i0] + (lineLeft[i1] - lineLeft[i0]) * u) : 0.0f;
                delayedRight[j] = m > 0.001f ? k * (lineRight[i0] + (lineRight[i1] - lineRight[i0]) * u) : 0.0f;
            }
            for (int j = n; j < rounded8; ++j)
                delayedLeft[j] = delayedRight[j] = 0.0f;
           #if GLIMMERKNOLL_TONE_MEMORY_WIDE
            if (useAvx2)
                tanhsAvx2 (delayedLeft, delayedRight, rounded8);
            else
           #endif
                for (int j = 0; j < rounded; j += 4)
                {
                    store4 (delayedLeft + j, fastmath::tanhf4 (load4 (delayedLeft + j)));
                    store4 (delayedRight + j, fastmath::tanhf4 (load4 (delayedRight + j)));
                }
        }

        // Every sample of the chunk modulates, reading ahead, at steady cutoffs: both filters in one vector (the
        // tone filter in lanes 0 and 1, the memory filter in lanes 2 and 3), the same operations lane by lane.
        if (allModulated && readsAhead && ! toneCutoff.isSmoothing() && ! memoryCutoff.isSmoothing())
        {
            if (start == 0)
            {
                toneLowPass.setCutoff (sampleRate, toneCutoff.getNextValue());
                memoryLowPass.setCutoff (sampleRate, memoryCutoff.getNextValue());
            }
            for (int j = 0; j < n; ++j)
            {
                const float m = amounts[j];
                const float k = 1.2f * m + 1.0f;
                const float gain = 0.15f * m + 1.0f;
                delayedLeft[j] = delayedLeft[j] / k * gain;
                delayedRight[j] = delayedRight[j] / k * gain;
            }
            auto both = [&toneLowPass, &memoryLowPass] (float LowPass::*member) noexcept
            {
                const float t = toneLowPass.*member, u = memoryLowPass.*member;
                return Float4 { t, t, u, u };
            };
            const Float4 a11 = both (&LowPass::a11), a12 = both (&LowPass::a12), b1 = both (&LowPass::b1);
            const Float4 a21 = both (&LowPass::a21), a22 = both (&LowPass::a22), b2 = both (&LowPass::b2);
            const Float4 c1 = both (&LowPass::c1), c2 = both (&LowPass::c2), c3 = both (&LowPass::c3);
            Float4 s1 = { toneS1[0], toneS1[1], memoryS1[0], memoryS1[1] };
            Float4 s2 = { toneS2[0], toneS2[1], memoryS2[0], memoryS2[1] };
            int write = writeIndex;
            // A whole next chunk that modulates takes its drifts from here (this loop no longer reads them).
            const bool stepDrift = numSamples - (start + n) >= n
                                   && std::max (amount.getCurrentValue(), amount.getTargetValue()) > 0.0009f;
            auto driftAhead = [&] (int from, int count) noexcept __attribute__ ((always_inline))
            {
                if (stepDrift)
                    for (int k = from; k < from + count; ++k)
                    {
                        advanceDrift();
                        drifts[k] = driftNow;
                    }
            };
            int j = 0;
            // Four samples at a time: their inputs and outputs go in and out of the lanes in one transpose each,
            // and the mix runs on four samples of a channel at once (the same operations sample by sample).
            for (; j + 4 <= n; j += 4)
            {
                driftAhead (j, 4);
                const int i = start + j;
                Float4 x[4] = { load4 (left + i), load4 (right + i), load4 (delayedLeft + j), load4 (delayedRight + j) };
                simd::transpose (x[0], x[1], x[2], x[3]);
                Float4 yLP[4];
                for (int k = 0; k < 4; ++k)
                {
                    yLP[k] = c1 * s1 + c2 * s2 + c3 * x[k];
                    const Float4 next1 = a11 * s1 + a12 * s2 + b1 * x[k];
                    s2 = a21 * s1 + a22 * s2 + b2 * x[k];
                    s1 = next1;
                }
                simd::transpose (yLP[0], yLP[1], yLP[2], yLP[3]); // tone left, tone right, memory left, memory right
                if (write + 4 <= lineLength)
                {
                    store4 (lineLeft + write, yLP[0]);
                    if (c > 1)
                        store4 (lineRight + write, yLP[1]);
                    write += 4;
                }
                else
                {
                    for (int k = 0; k < 4; ++k)
                    {
                        lineLeft[write] = yLP[0][k];
                        if (c > 1)
                            lineRight[write] = yLP[1][k];
                        if (++write >= lineLength)
                            write = 0;
                    }
                }
                if (write >= lineLength)
                    write = 0;
                const Float4 level = load4 (levels + j), mix = load4 (mixes + j);
                store4 (left + i, yLP[0] + (yLP[2] * level - yLP[0]) * mix);
                if (c > 1)
                    store4 (right + i, yLP[1] + (yLP[3] * level - yLP[1]) * mix);
            }
            for (; j < n; ++j)
            {
                driftAhead (j, 1);
                const int i = start + j;
                const Float4 x = { left[i], right[i], delayedLeft[j], delayedRight[j] };
                const Float4 yLP = c1 * s1 + c2 * s2 + c3 * x;
                const Float4 next1 = a11 * s1 + a12 * s2 + b1 * x;
                s2 = a21 * s1 + a22 * s2 + b2 * x;
                s1 = next1;

                lineLeft[write] = yLP[0];
                if (c > 1)
                    lineRight[write] = yLP[1];
                const Float4 filtered = __builtin_shuffle (yLP, simd::Int4 { 2, 3, 2, 3 });
                const Float4 y = yLP + (filtered * levels[j] - yLP) * mixes[j];
                left[i] = y[0];
                if (c > 1)
                    right[i] = y[1];
                if (++write >= lineLength)
                    write = 0;
            }
            writeIndex = write;
            driftsAhead = stepDrift;
            toneS1 = Float4 { s1[0], s1[1], 0.0f, 0.0f };
            toneS2 = Float4 { s2[0], s2[1], 0.0f, 0.0f };
            memoryS1 = Float4 { s1[2], s1[3], 0.0f, 0.0f };
            memoryS2 = Float4 { s2[2], s2[3], 0.0f, 0.0f };
            continue;
        }

        // No sample of the chunk modulates, at steady cutoffs: the clocks step on alone, and the tone filter runs
        // on its own with its states and coefficients in registers.
        if (! mayModulate && ! toneCutoff.isSmoothing() && ! memoryCutoff.isSmoothing())
        {
            if (start == 0)
            {
                toneLowPass.setCutoff (sampleRate, toneCutoff.getNextValue());
                memoryLowPass.setCutoff (sampleRate, memoryCutoff.getNextValue());
            }
            for (int j = 0; j < n; ++j)
                advanceClocks();
            const Float4 a11 = Float4 {} + toneLowPass.a11, a12 = Float4 {} + toneLowPass.a12;
            const Float4 a21 = Float4 {} + toneLowPass.a21, a22 = Float4 {} + toneLowPass.a22;
            const Float4 b1 = Float4 {} + toneLowPass.b1, b2 = Float4 {} + toneLowPass.b2;
            const Float4 c1 = Float4 {} + toneLowPass.c1, c2 = Float4 {} + toneLowPass.c2;
            const Float4 c3 = Float4 {} + toneLowPass.c3;
            Float4 s1 = toneS1, s2 = toneS2;
            int write = writeIndex;
            for (int j = 0; j < n; ++j)
            {
                const int i = start + j;
                const Float4 x = { left[i], right[i], 0.0f, 0.0f };
                const Float4 toned = c1 * s1 + c2 * s2 + c3 * x;
                const Float4 next1 = a11 * s1 + a12 * s2 + b1 * x;
                s2 = a21 * s1 + a22 * s2 + b2 * x;
                s1 = next1;
                lineLeft[write] = toned[0];
                left[i] = toned[0];
                if (c > 1)
                {
                    lineRight[write] = toned[1];
                    right[i] = toned[1];
                }
                if (++write >= lineLength)
                    write = 0;
            }
            writeIndex = write;
            toneS1 = s1;
            toneS2 = s2;
            continue;
        }

        for (int j = 0; j < n; ++j)
        {
            const int i = start + j;
            // Without modulation the clocks run here, alongside the filter (no sample of the chunk modulates).
            const float m = mayModulate ? amounts[j] : advanceClocks();

            if (i == 0 || toneCutoff.isSmoothing())
                toneLowPass.setCutoff (sampleRate, toneCutoff.getNextValue());
            if (i == 0 || memoryCutoff.isSmoothing())
                memoryLowPass.setCutoff (sampleRate, memoryCutoff.getNextValue());

            const Float4 x = { left[i], right[i], 0.0f, 0.0f };
            const Float4 toned = lowPass (toneLowPass, toneS1, toneS2, x);
            lineLeft[writeIndex] = toned[0];
            if (c > 1)
                lineRight[writeIndex] = toned[1];

            if (m > 0.001f)
            {
                const float k = 1.2f * m + 1.0f;
                float saturated[2] = { delayedLeft[j], delayedRight[j] };
                if (! readsAhead)
                {
                    const int i0 = reads[j], i1 = nextReads[j];
                    const float u = fractions[j];
                    saturated[0] = k * (lineLeft[i0] + (lineLeft[i1] - lineLeft[i0]) * u);
                    saturated[1] = k * (lineRight[i0] + (lineRight[i1] - lineRight[i0]) * u);
                    const Float4 both = fastmath::tanhf4 (Float4 { saturated[0], saturated[1], 0.0f, 0.0f });
                    saturated[0] = both[0];
                    saturated[1] = both[1];
                }
                const Float4 v = Float4 { saturated[0], saturated[1], 0.0f, 0.0f } / k * (0.15f * m + 1.0f);
                const Float4 filtered = lowPass (memoryLowPass, memoryS1, memoryS2, v);
                const Float4 y = toned + (filtered * levels[j] - toned) * mixes[j];
                left[i] = y[0];
                if (c > 1)
                    right[i] = y[1];
            }
            else
            {
                left[i] = toned[0];
                if (c > 1)
                    right[i] = toned[1];
            }

            if (++writeIndex >= lineLength)
                writeIndex = 0;
        }
    }

    memoryAmount = amount;
    drift = driftNow;
    driftTarget = target;
    driftCountdown = countdown;
    wowPhase = wowNow;
    flutterPhase = flutterNow;
    wobblePhase = wobbleNow;

    // A mono block leaves the second channel's states as they were.
    const int lanes = c;
    for (int ch = 0; ch < lanes; ++ch)
    {
        toneLowPass.s1[(size_t) ch] = toneS1[ch];
        toneLowPass.s2[(size_t) ch] = toneS2[ch];
        memoryLowPass.s1[(size_t) ch] = memoryS1[ch];
        memoryLowPass.s2[(size_t) ch] = memoryS2[ch];
    }
    toneFilter = toneLowPass;
    memoryFilter = memoryLowPass;
    toneFilter.snapToZero();
    memoryFilter.snapToZero();
}
