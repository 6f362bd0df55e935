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
    const auto& p = adpcmPredictors[(size_t) juce::jlimit (0, 4, predictor)];
    const double step = std::ldexp (1.0, 12 - juce::jlimit (0, 12, shift));
    double s1 = voice.s1, s2 = voice.s2;
    double errorSum = 0.0;

    for (int k = 0; k < CodecVoice::blockLength; ++k)
    {
        const double v = toSixteenBit (voice.inputBlock[(size_t) k]);
        const double prediction = p.c1 * s1 + p.c2 * s2;
        const double nibble = juce::jlimit (-8.0, 7.0, std::round ((v - prediction) / step));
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

AdpcmChoice encodeAdpcmBlock (CodecVoice& voice, bool halfStrength) noexcept
{
    AdpcmChoice best { 0, 12 };
    double bestError = 1.0e30;

    for (int p = 0; p < static_cast<int> (adpcmPredictors.size()); ++p)
    {
        const auto& c = adpcmPredictors[(size_t) p];
        double x1 = voice.s1, x2 = voice.s2;
        double largest = 0.0;

        for (int k = 0; k < CodecVoice::blockLength; ++k)
        {
            const double x = toSixteenBit (voice.inputBlock[(size_t) k]);
            largest = std::max (largest, std::abs (x - (c.c1 * x1 + c.c2 * x2)));
            x2 = x1;
            x1 = x;
        }

        int exponent = 0;
        while (exponent < 12 && largest > 7.0 * std::ldexp (1.0, exponent))
            ++exponent;

        const int shift = 12 - exponent;
        const double error = runAdpcmBlock (voice, p, shift, nullptr);
        if (error < bestError)
        {
            bestError = error;
            best = { p, shift };
        }
    }

    runAdpcmBlock (voice, best.predictor, best.shift, voice.decodedBlock.data());

    if (halfStrength)
        for (int k = 0; k < CodecVoice::blockLength; ++k)
            voice.decodedBlock[(size_t) k] = static_cast<float> (
                (juce::jlimit (-1.0f, 1.0f, voice.inputBlock[(size_t) k]) + voice.decodedBlock[(size_t) k]) * 0.5);

    return best;
}
