#include "engine/dsp/CodecVoice.h"
#include "engine/dsp/CpuFeatures.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double fullScale = 32767.0;

inline double toSixteenBit (float x) noexcept
{
    return juce::jlimit (-1.0, 1.0, static_cast<double> (x)) * fullScale;
}

// 2^0 .. 2^12 and their reciprocals, exact: the codec's steps.
constexpr double powersOfTwo[13] { 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0, 256.0, 512.0, 1024.0, 2048.0, 4096.0 };
constexpr double inversePowersOfTwo[13] { 1.0, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625, 0.0078125, 0.00390625,
                                          0.001953125, 0.0009765625, 0.00048828125, 0.000244140625 };

// std::round (halves away from zero, the sign of zero kept) without the library call or a branch.
inline double roundHalfAway (double x) noexcept
{
    const double a = std::abs (x);
    const bool small = a < 4503599627370496.0; // else already an integer, or not finite
    const auto t = static_cast<double> (static_cast<long long> (small ? a : 0.0));
    const double rounded = std::copysign (t + (a - t >= 0.5 ? 1.0 : 0.0), x);
    return small ? rounded : x;
}

// One predictor and shift over the block's samples already in the 16-bit scale; see runAdpcmBlock.
double runBlock (CodecVoice& voice, const double* input, int predictor, int shift, float* out) noexcept
{
    const auto& p = adpcmPredictors[(size_t) juce::jlimit (0, 4, predictor)];
    const int exponent = 12 - juce::jlimit (0, 12, shift);
    const double step = powersOfTwo[exponent];
    const double inverseStep = inversePowersOfTwo[exponent]; // dividing by a power of two is this product, exactly
    double s1 = voice.s1, s2 = voice.s2;
    double errorSum = 0.0;

    for (int k = 0; k < CodecVoice::blockLength; ++k)
    {
        const double v = input[k];
        const double prediction = p.c1 * s1 + p.c2 * s2;
        const double nibble = juce::jlimit (-8.0, 7.0, roundHalfAway ((v - prediction) * inverseStep));
        const double decoded = juce::jlimit (-32768.0, 32767.0, nibble * step + prediction);
        errorSum += (v - decoded) * (v - decoded);

        if (out != nullptr)
            out[k] = static_cast<float> (decoded / fullScale);

        s2 = s1;
        s1 = decoded;
    }

    if (out != nullptr)
    {
        voice.s1 = s1;
        voice.s2 = s2;
    }

    return errorSum;
}

void toSixteenBit (const CodecVoice& voice, double* input) noexcept
{
    for (int k = 0; k < CodecVoice::blockLength; ++k)
        input[k] = toSixteenBit (voice.inputBlock[(size_t) k]);
}
}

const GaussianKernel& gaussianKernel() noexcept
{
    static const GaussianKernel table = []
    {
        GaussianKernel rows {};
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const double t = static_cast<double> (i) / 256.0;
            double w[4];
            double sum = 0.0;
            for (int j = 0; j < 4; ++j)
            {
                const double d = static_cast<double> (j) - 1.0 - t;
                w[j] = std::exp (-d * d * 0.5 / 0.5184);
                sum += w[j];
            }
            for (int j = 0; j < 4; ++j)
                rows[i][(size_t) j] = static_cast<float> (w[j] / sum);
        }
        return rows;
    }();
    return table;
}

void CodecVoice::reset() noexcept
{
    inputBlock.fill (0.0f);
    decodedBlock.fill (0.0f);
    blockPosition = 0;
    s1 = s2 = 0.0;
    history.fill (0.0f);
    phase = 0.0;
    y1 = y2 = 0.0f;
    (void) gaussianKernel(); // built here, on the preparing thread, not in the first audio block
}

float CodecVoice::process (float x, double step, float smoothing, bool codecOn, bool halfStrength, bool gaussian) noexcept
{
    simd::Float4 out;
    processRun (*this, *this, &x, &x, 1, step, smoothing, codecOn, halfStrength, gaussian, &out);
    return out[0];
}

double runAdpcmBlock (CodecVoice& voice, int predictor, int shift, float* out) noexcept
{
    double input[CodecVoice::blockLength];
    toSixteenBit (voice, input);
    return runBlock (voice, input, predictor, shift, out);
}

namespace
{
using simd::Double2;
using simd::Long2;

// v in every lane (and -0.0 stays negative, as zero plus v would not).
template <typename V>
forcedinline V splat (double v) noexcept
{
    V lanes {};
    for (size_t i = 0; i < sizeof (V) / sizeof (double); ++i)
        lanes[i] = v;
    return lanes;
}

// jlimit (lo, hi, x) as juce has it, NaN passing through (max (lo, min (hi, x)) in the operand order of SSE).
template <typename V>
forcedinline V limit (V lo, V hi, V x) noexcept
{
    const V below = hi < x ? hi : x;
    return below < lo ? lo : below;
}

// jlimit (-8, 7, roundHalfAway (x)) on every lane without a branch, for |x| below 2^51 (and NaN).
template <typename V, typename L>
forcedinline V roundedNibble (V x) noexcept
{
    constexpr double shifter = 6755399441055744.0; // 1.5 * 2^52: adding and taking it away rounds to nearest, ties even
    const V even = (x + shifter) - shifter;
    const V rest = x - even;
    // Ties go away from zero instead: up for positive x, down for negative.
    const L up = (rest == splat<V> (0.5)) & (x > splat<V> (0.0));
    const L down = (rest == splat<V> (-0.5)) & (x < splat<V> (0.0));
    V r = even + (V) ((up & (L) splat<V> (1.0)) | (down & (L) splat<V> (-1.0)));
    const L sign = (L) splat<V> (-0.0);
    r = (V) (((L) r & ~sign) | ((L) x & sign)); // the sign of zero, as std::round keeps it
    return limit (splat<V> (-8.0), splat<V> (7.0), r);
}

// Every predictor's trial run of runBlock for two voices at once, then each voice's choice. V holds both voices
// for one predictor (Double2) or two (Double4: lanes 0, 1 one predictor and 2, 3 the next); a fifth predictor
// alone in a vector is run twice.
template <typename V, typename L>
forcedinline void encodeLanesWith (CodecVoice* const* voices, bool halfStrength, AdpcmChoice* choices) noexcept
{
    constexpr int count = static_cast<int> (adpcmPredictors.size());
    constexpr int length = CodecVoice::blockLength;
    constexpr int lanes = (int) (sizeof (V) / sizeof (double));
    constexpr int perVector = lanes / 2;
    constexpr int groups = (count + perVector - 1) / perVector;
    constexpr auto slots = static_cast<size_t> (groups); // for the arrays' sizes
    auto predictorOf = [] (int g, int lane) { return std::min (count - 1, g * perVector + lane / 2); };

    double input[2][length];
    V v[length];
    for (int voice = 0; voice < 2; ++voice)
        toSixteenBit (*voices[voice], input[voice]);
    for (int k = 0; k < length; ++k)
        for (int lane = 0; lane < lanes; ++lane)
            v[k][lane] = input[lane & 1][k];

    V start1, start2, c1[slots], c2[slots];
    for (int lane = 0; lane < lanes; ++lane)
    {
        start1[lane] = voices[lane & 1]->s1;
        start2[lane] = voices[lane & 1]->s2;
        for (int g = 0; g < groups; ++g)
        {
            c1[g][lane] = adpcmPredictors[(size_t) predictorOf (g, lane)].c1;
            c2[g][lane] = adpcmPredictors[(size_t) predictorOf (g, lane)].c2;
        }
    }

    V step[slots], inverseStep[slots], s1[slots], s2[slots], error[slots];
    V decodedTrial[slots][length];
    int shifts[slots][(size_t) lanes];

    for (int g = 0; g < groups; ++g)
    {
        V x1 = start1, x2 = start2;
        V largest = splat<V> (0.0);
        for (int k = 0; k < length; ++k)
        {
            const V x = v[k];
            const V difference = x - (c1[g] * x1 + c2[g] * x2);
            const V magnitude = (V) ((L) difference & ~(L) splat<V> (-0.0));
            largest = largest < magnitude ? magnitude : largest; // std::max: NaN leaves it
            x2 = x1;
            x1 = x;
        }

        for (int lane = 0; lane < lanes; ++lane)
        {
            int exponent = 0;
            while (exponent < 12 && largest[lane] > 7.0 * powersOfTwo[exponent])
                ++exponent;
            shifts[g][lane] = 12 - exponent;
            step[g][lane] = powersOfTwo[exponent];
            inverseStep[g][lane] = inversePowersOfTwo[exponent];
        }
        error[g] = splat<V> (0.0);
    }

    // The trial runs side by side so that their decoder chains overlap. They run in units of each trial's step:
    // scaling by a power of two commutes with every rounding here (no value comes near an overflow or a
    // denormal), so the results are runBlock's exactly, with two products fewer on each chain.
    V lowest[slots], highest[slots];
    for (int g = 0; g < groups; ++g)
    {
        s1[g] = start1 * inverseStep[g];
        s2[g] = start2 * inverseStep[g];
        lowest[g] = -32768.0 * inverseStep[g];
        highest[g] = 32767.0 * inverseStep[g];
    }
    for (int k = 0; k < length; ++k)
    {
        for (int g = 0; g < groups; ++g)
        {
            const V x = v[k] * inverseStep[g];
            const V prediction = c1[g] * s1[g] + c2[g] * s2[g];
            const V nibble = roundedNibble<V, L> (x - prediction);
            const V decoded = limit (lowest[g], highest[g], nibble + prediction);
            error[g] += (x - decoded) * (x - decoded);
            decodedTrial[g][k] = decoded;
            s2[g] = s1[g];
            s1[g] = decoded;
        }
    }

    for (int voiceIndex = 0; voiceIndex < 2; ++voiceIndex)
    {
        auto& voice = *voices[voiceIndex];
        AdpcmChoice best { 0, 12 };
        int bestGroup = 0, bestLane = voiceIndex;
        double bestError = 1.0e30;
        for (int p = 0; p < count; ++p)
        {
            const int g = p / perVector, lane = 2 * (p % perVector) + voiceIndex;
            const double e = error[g][lane] * (step[g][lane] * step[g][lane]);
            if (e < bestError)
            {
                bestError = e;
                best = { p, shifts[g][lane] };
                bestGroup = g;
                bestLane = lane;
            }
        }

        // The chosen trial is the block: the same steps runBlock would take again. With no trial chosen (a
        // non-finite input), the first predictor at the finest shift.
        if (bestError < 1.0e30)
        {
            const double chosenStep = step[bestGroup][bestLane];
            for (int k = 0; k < length; ++k)
                voice.decodedBlock[(size_t) k] = static_cast<float> (decodedTrial[bestGroup][k][bestLane] * chosenStep / fullScale);
            voice.s1 = s1[bestGroup][bestLane] * chosenStep;
            voice.s2 = s2[bestGroup][bestLane] * chosenStep;
        }
        else
        {
            runBlock (voice, input[voiceIndex], best.predictor, best.shift, voice.decodedBlock.data());
        }

        if (halfStrength)
            for (int k = 0; k < length; ++k)
                voice.decodedBlock[(size_t) k] = static_cast<float> (
                    (juce::jlimit (-1.0f, 1.0f, voice.inputBlock[(size_t) k]) + voice.decodedBlock[(size_t) k]) * 0.5);

        if (choices != nullptr)
            choices[voiceIndex] = best;
    }
}

#if GLIMMERKNOLL_AVX2_PATHS
using simd::Double4;
using simd::Long4;

GLIMMERKNOLL_TARGET_AVX2 void encodeLanesAvx2 (CodecVoice* const* voices, bool halfStrength, AdpcmChoice* choices) noexcept
{
    encodeLanesWith<Double4, Long4> (voices, halfStrength, choices);
}
#endif

void encodeLanes (CodecVoice* const* voices, bool halfStrength, AdpcmChoice* choices) noexcept
{
#if GLIMMERKNOLL_AVX2_PATHS
    if (cpu::avx2())
        return encodeLanesAvx2 (voices, halfStrength, choices);
#endif
    encodeLanesWith<Double2, Long2> (voices, halfStrength, choices);
}
}

AdpcmChoice encodeAdpcmBlock (CodecVoice& voice, bool halfStrength) noexcept
{
    // The second lane encodes a copy that is thrown away.
    CodecVoice copy = voice;
    CodecVoice* voices[2] = { &voice, &copy };
    AdpcmChoice choices[2];
    encodeLanes (voices, halfStrength, choices);
    return choices[0];
}

void encodeAdpcmBlocks (CodecVoice& a, CodecVoice& b, bool halfStrength, AdpcmChoice* choices) noexcept
{
    jassert (&a != &b);
    CodecVoice* voices[2] = { &a, &b };
    AdpcmChoice local[2];
    encodeLanes (voices, halfStrength, choices != nullptr ? choices : local);
}
