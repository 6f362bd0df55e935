#include "engine/dsp/CodecVoice.h"
#include "engine/dsp/CpuFeatures.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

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

void CodecVoice::processPair (CodecVoice& a, CodecVoice& b, float& xa, float& xb, double step, float smoothing,
                              bool codecOn, bool halfStrength, bool gaussian) noexcept
{
    simd::Float4 out;
    processRun (a, b, &xa, &xb, 1, step, smoothing, codecOn, halfStrength, gaussian, &out);
    xa = out[0];
    xb = out[1];
}

double runAdpcmBlock (CodecVoice& voice, int predictor, int shift, float* out) noexcept
{
    double input[CodecVoice::blockLength];
    toSixteenBit (voice, input);
    return runBlock (voice, input, predictor, shift, out);
}

namespace
{
using simd::Double2; // one voice per lane
using simd::Long2;

inline Double2 select (Long2 mask, Double2 yes, Double2 no) noexcept { return mask ? yes : no; }
inline Double2 splat (double v) noexcept { return Double2 { v, v }; }

// jlimit (lo, hi, x) as juce has it, NaN passing through: max (lo, min (hi, x)) in the operand order of SSE2.
inline Double2 limit (Double2 lo, Double2 hi, Double2 x) noexcept
{
#if defined (__SSE2__)
    return _mm_max_pd (lo, _mm_min_pd (hi, x));
#else
    return select (x < lo, lo, select (hi < x, hi, x));
#endif
}

// jlimit (-8, 7, roundHalfAway (x)) on both lanes without a branch, for |x| below 2^51 (and NaN).
inline Double2 roundedNibble (Double2 x) noexcept
{
    constexpr double shifter = 6755399441055744.0; // 1.5 * 2^52: adding and taking it away rounds to nearest, ties even
    const Double2 even = (x + shifter) - shifter;
    const Double2 rest = x - even;
    // Ties go away from zero instead: up for positive x, down for negative.
    const Long2 up = (rest == splat (0.5)) & (x > splat (0.0));
    const Long2 down = (rest == splat (-0.5)) & (x < splat (0.0));
    Double2 r = even + (Double2) ((up & (Long2) splat (1.0)) | (down & (Long2) splat (-1.0)));
    const Long2 sign = (Long2) splat (-0.0);
    r = (Double2) (((Long2) r & ~sign) | ((Long2) x & sign)); // the sign of zero, as std::round keeps it
    return limit (splat (-8.0), splat (7.0), r);
}

void encodeLanes (CodecVoice* const* voices, bool halfStrength, AdpcmChoice* choices) noexcept
{
    constexpr int count = static_cast<int> (adpcmPredictors.size());
    constexpr int length = CodecVoice::blockLength;
    double input[2][length];
    Double2 v[length];
    for (int lane = 0; lane < 2; ++lane)
        toSixteenBit (*voices[lane], input[lane]);
    for (int k = 0; k < length; ++k)
        v[k] = Double2 { input[0][k], input[1][k] };

    const Double2 start1 { voices[0]->s1, voices[1]->s1 }, start2 { voices[0]->s2, voices[1]->s2 };
    Double2 step[count], inverseStep[count], s1[count], s2[count], error[count];
    Double2 decodedTrial[count][length];
    int shifts[count][2];

    for (int p = 0; p < count; ++p)
    {
        const auto& c = adpcmPredictors[(size_t) p];
        Double2 x1 = start1, x2 = start2;
        Double2 largest = splat (0.0);

        for (int k = 0; k < length; ++k)
        {
            const Double2 x = v[k];
            const Double2 difference = x - (c.c1 * x1 + c.c2 * x2);
            const Double2 magnitude = (Double2) ((Long2) difference & ~(Long2) splat (-0.0));
            largest = select (largest < magnitude, magnitude, largest); // std::max: NaN leaves it
            x2 = x1;
            x1 = x;
        }

        for (int lane = 0; lane < 2; ++lane)
        {
            int exponent = 0;
            while (exponent < 12 && largest[lane] > 7.0 * powersOfTwo[exponent])
                ++exponent;
            shifts[p][lane] = 12 - exponent;
            step[p][lane] = powersOfTwo[exponent];
            inverseStep[p][lane] = inversePowersOfTwo[exponent];
        }
        s1[p] = start1;
        s2[p] = start2;
        error[p] = splat (0.0);
    }

    // The trial runs of runBlock, all predictors side by side so that their decoder chains overlap. They run in
    // units of each trial's step: scaling by a power of two commutes with every rounding here (no value comes near
    // an overflow or a denormal), so the results are runBlock's exactly, with two products fewer on each chain.
    Double2 lowest[count], highest[count];
    for (int p = 0; p < count; ++p)
    {
        s1[p] *= inverseStep[p];
        s2[p] *= inverseStep[p];
        lowest[p] = -32768.0 * inverseStep[p];
        highest[p] = 32767.0 * inverseStep[p];
    }
    for (int k = 0; k < length; ++k)
    {
        for (int p = 0; p < count; ++p)
        {
            const auto& c = adpcmPredictors[(size_t) p];
            const Double2 x = v[k] * inverseStep[p];
            const Double2 prediction = c.c1 * s1[p] + c.c2 * s2[p];
            const Double2 nibble = roundedNibble (x - prediction);
            const Double2 decoded = limit (lowest[p], highest[p], nibble + prediction);
            error[p] += (x - decoded) * (x - decoded);
            decodedTrial[p][k] = decoded;
            s2[p] = s1[p];
            s1[p] = decoded;
        }
    }
    for (int p = 0; p < count; ++p)
    {
        const Double2 square = step[p] * step[p];
        error[p] *= square;
        s1[p] *= step[p];
        s2[p] *= step[p];
        for (int k = 0; k < length; ++k)
            decodedTrial[p][k] *= step[p];
    }

    for (int lane = 0; lane < 2; ++lane)
    {
        auto& voice = *voices[lane];
        AdpcmChoice best { 0, 12 };
        double bestError = 1.0e30;
        for (int p = 0; p < count; ++p)
        {
            if (error[p][lane] < bestError)
            {
                bestError = error[p][lane];
                best = { p, shifts[p][lane] };
            }
        }

        // The chosen trial is the block: the same steps runBlock would take again. With no trial chosen (a
        // non-finite input), the first predictor at the finest shift.
        if (bestError < 1.0e30)
        {
            for (int k = 0; k < length; ++k)
                voice.decodedBlock[(size_t) k] = static_cast<float> (decodedTrial[best.predictor][k][lane] / fullScale);
            voice.s1 = s1[best.predictor][lane];
            voice.s2 = s2[best.predictor][lane];
        }
        else
        {
            runBlock (voice, input[lane], best.predictor, best.shift, voice.decodedBlock.data());
        }

        if (halfStrength)
            for (int k = 0; k < length; ++k)
                voice.decodedBlock[(size_t) k] = static_cast<float> (
                    (juce::jlimit (-1.0f, 1.0f, voice.inputBlock[(size_t) k]) + voice.decodedBlock[(size_t) k]) * 0.5);

        if (choices != nullptr)
            choices[lane] = best;
    }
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
