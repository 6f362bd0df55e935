#include "engine/dsp/CodecVoice.h"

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
    jassert (step <= 1.0);
    phase += std::min (step, 1.0);
    y1 += (x - y1) * smoothing;
    y2 += (y1 - y2) * smoothing;

    while (phase >= 1.0)
    {
        phase -= 1.0;
        float taken = y2;

        if (codecOn)
        {
            // The decoded block is the previous one, so the codec delays by one block.
            taken = decodedBlock[(size_t) blockPosition];
            inputBlock[(size_t) blockPosition] = y2;
            if (++blockPosition >= blockLength)
            {
                encodeAdpcmBlock (*this, halfStrength);
                blockPosition = 0;
            }
        }

        history[0] = history[1];
        history[1] = history[2];
        history[2] = history[3];
        history[3] = taken;
    }

    if (! gaussian)
        return history[2] + (history[3] - history[2]) * static_cast<float> (phase);

    const auto row = (size_t) juce::jlimit (0, 255, static_cast<int> (phase * 256.0));
    const auto& w = gaussianKernel()[row];
    return w[0] * history[0] + w[1] * history[1] + w[2] * history[2] + w[3] * history[3];
}

double runAdpcmBlock (CodecVoice& voice, int predictor, int shift, float* out) noexcept
{
    double input[CodecVoice::blockLength];
    toSixteenBit (voice, input);
    return runBlock (voice, input, predictor, shift, out);
}

AdpcmChoice encodeAdpcmBlock (CodecVoice& voice, bool halfStrength) noexcept
{
    AdpcmChoice best { 0, 12 };
    double bestError = 1.0e30;
    double input[CodecVoice::blockLength];
    toSixteenBit (voice, input);

    constexpr int count = static_cast<int> (adpcmPredictors.size());
    double c1[count], c2[count], step[count], inverseStep[count], s1[count], s2[count], error[count];
    double decodedTrial[count][CodecVoice::blockLength];
    int shifts[count];

    for (int p = 0; p < count; ++p)
    {
        const auto& c = adpcmPredictors[(size_t) p];
        double x1 = voice.s1, x2 = voice.s2;
        double largest = 0.0;

        for (int k = 0; k < CodecVoice::blockLength; ++k)
        {
            const double x = input[k];
            largest = std::max (largest, std::abs (x - (c.c1 * x1 + c.c2 * x2)));
            x2 = x1;
            x1 = x;
        }

        int exponent = 0;
        while (exponent < 12 && largest > 7.0 * powersOfTwo[exponent])
            ++exponent;

        shifts[p] = 12 - exponent;
        c1[p] = c.c1;
        c2[p] = c.c2;
        step[p] = powersOfTwo[exponent];
        inverseStep[p] = inversePowersOfTwo[exponent];
        s1[p] = voice.s1;
        s2[p] = voice.s2;
        error[p] = 0.0;
    }

    // The trial runs of runBlock, all predictors side by side so that their decoder chains overlap.
    for (int k = 0; k < CodecVoice::blockLength; ++k)
    {
        const double v = input[k];
        for (int p = 0; p < count; ++p)
        {
            const double prediction = c1[p] * s1[p] + c2[p] * s2[p];
            const double nibble = juce::jlimit (-8.0, 7.0, roundHalfAway ((v - prediction) * inverseStep[p]));
            const double decoded = juce::jlimit (-32768.0, 32767.0, nibble * step[p] + prediction);
            error[p] += (v - decoded) * (v - decoded);
            decodedTrial[p][k] = decoded;
            s2[p] = s1[p];
            s1[p] = decoded;
        }
    }

    for (int p = 0; p < count; ++p)
    {
        if (error[p] < bestError)
        {
            bestError = error[p];
            best = { p, shifts[p] };
        }
    }

    // The chosen trial is the block: the same steps runBlock would take again. With no trial chosen (a
    // non-finite input), the first predictor at the finest shift.
    if (bestError < 1.0e30)
    {
        for (int k = 0; k < CodecVoice::blockLength; ++k)
            voice.decodedBlock[(size_t) k] = static_cast<float> (decodedTrial[best.predictor][k] / fullScale);
        voice.s1 = s1[best.predictor];
        voice.s2 = s2[best.predictor];
    }
    else
    {
        runBlock (voice, input, best.predictor, best.shift, voice.decodedBlock.data());
    }

    if (halfStrength)
        for (int k = 0; k < CodecVoice::blockLength; ++k)
            voice.decodedBlock[(size_t) k] = static_cast<float> (
                (juce::jlimit (-1.0f, 1.0f, voice.inputBlock[(size_t) k]) + voice.decodedBlock[(size_t) k]) * 0.5);

    return best;
}
