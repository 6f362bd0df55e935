#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>

#include "engine/dsp/CpuFeatures.h"

/** One ADPCM prediction filter: prediction = c1 * s1 + c2 * s2 (s1 the last decoded sample). */
struct AdpcmPredictor
{
    double c1;
    double c2;
};

/** The five prediction filters of the console's 4-bit ADPCM, in format order. */
inline constexpr std::array<AdpcmPredictor, 5> adpcmPredictors { {
    { 0.0, 0.0 }, { 0.9375, 0.0 }, { 1.796875, -0.8125 }, { 1.53125, -0.859375 }, { 1.90625, -0.9375 } } };

/** 256 rows of four interpolation weights for the console's Gaussian resampler, each row summing to 1. */
using GaussianKernel = std::array<std::array<float, 4>, 256>;

/** The Gaussian table, built once per process on first use (thread-safe). */
const GaussianKernel& gaussianKernel() noexcept;

/** One channel of a console sampler: takes the signal down to the console rate by a fractional
    sample and hold, optionally through a 4-bit ADPCM round trip in blocks of 28 samples (which delays
    it by one block), and back up with linear or Gaussian interpolation. Audio thread only. */
struct CodecVoice
{
    static constexpr int blockLength = 28;

    std::array<float, blockLength> inputBlock {};
    std::array<float, blockLength> decodedBlock {};
    int blockPosition = 0;
    double s1 = 0.0, s2 = 0.0;      // decoder history, 16-bit scale
    std::array<float, 4> history {}; // interpolation history, oldest first
    double phase = 0.0;
    float y1 = 0.0f, y2 = 0.0f;      // anti-alias smoothing

    /** Every field back to zero. */
    void reset() noexcept;

    /** One output sample for input x. step is the console rate over the processing rate (at most 1),
        smoothing the one-pole coefficient of the anti-alias smoothing. */
    float process (float x, double step, float smoothing, bool codecOn, bool halfStrength, bool gaussian) noexcept;

    /** process for two voices over n samples, a on left and b on right, both results in lanes 0 and 1 of out
        (lanes 2 and 3 zero): the same results as a call per voice and sample, but the blocks that the two voices
        finish together are encoded side by side. For one channel b is a and right is left: lane 1 then repeats
        lane 0. Inline, so that it compiles for the caller's instruction set. */
    static void processRun (CodecVoice& a, CodecVoice& b, const float* left, const float* right, int n, double step,
                            float smoothing, bool codecOn, bool halfStrength, bool gaussian, simd::Float4* out) noexcept;
};

/** What encodeAdpcmBlock chose for a block: predictor 0..4 and the format's shift 0..12. */
struct AdpcmChoice
{
    int predictor;
    int shift;
};

/** Encodes the voice's input block with the predictor and shift of least squared error and overwrites
    its decoded block (halfStrength: the mean of input and decoded). */
AdpcmChoice encodeAdpcmBlock (CodecVoice& voice, bool halfStrength) noexcept;

/** encodeAdpcmBlock for two voices at once (a and b distinct), each choosing exactly as it would alone. */
void encodeAdpcmBlocks (CodecVoice& a, CodecVoice& b, bool halfStrength, AdpcmChoice* choices = nullptr) noexcept;

/** Runs the input block through one predictor (0..4) and shift (0..12). With out, writes the decoded
    samples (-1..1 scale) and advances the decoder history; without, only measures. Returns the sum of
    squared errors in the 16-bit scale. */
double runAdpcmBlock (CodecVoice& voice, int predictor, int shift, float* out) noexcept;

forcedinline void CodecVoice::processRun (CodecVoice& a, CodecVoice& b, const float* left, const float* right, int n,
                                          double step, float smoothing, bool codecOn, bool halfStrength, bool gaussian,
                                          simd::Float4* out) noexcept
{
    // Both voices in lanes 0 and 1, so that their recursions run side by side; the codec's blocks lane by lane.
    using simd::Float4;
    using simd::Int4;
    using simd::Double2;
    using simd::Long2;
    jassert (step <= 1.0);
    CodecVoice* const voices[2] = { &a, &b };
    const bool single = &a == &b;
    const double advance = std::min (step, 1.0);
    const Float4 k { smoothing, smoothing, smoothing, smoothing };
    const GaussianKernel& kernel = gaussianKernel();
    Double2 phase { a.phase, b.phase };
    Float4 y1 { a.y1, b.y1, 0.0f, 0.0f }, y2 { a.y2, b.y2, 0.0f, 0.0f };
    Float4 history[4];
    for (size_t j = 0; j < 4; ++j)
        history[j] = Float4 { a.history[j], b.history[j], 0.0f, 0.0f };
    int positions[2] = { a.blockPosition, b.blockPosition };

    for (int i = 0; i < n; ++i)
    {
        const Float4 x { left[i], right[i], 0.0f, 0.0f };
        phase += advance;
        y1 += (x - y1) * k;
        y2 += (y1 - y2) * k;
        const Long2 took = phase >= 1.0; // a step of at most 1 takes at most one console sample
        if ((took[0] | took[1]) != 0)
        {
            phase = took ? phase - 1.0 : phase;
            Float4 taken = y2;
            if (codecOn)
            {
                // The decoded block is the previous one, so the codec delays by one block.
                bool full[2] = { false, false };
                for (int lane = 0; lane < 2; ++lane)
                {
                    if (took[lane] == 0)
                        continue;
                    CodecVoice& voice = *voices[lane];
                    taken[lane] = voice.decodedBlock[(size_t) positions[lane]];
                    voice.inputBlock[(size_t) positions[lane]] = y2[lane];
                    full[lane] = ++positions[lane] >= blockLength;
                }
                if (full[0] && full[1] && ! single)
                    encodeAdpcmBlocks (a, b, halfStrength);
                else if (full[0])
                    encodeAdpcmBlock (a, halfStrength);
                else if (full[1])
                    encodeAdpcmBlock (b, halfStrength);
                for (int lane = 0; lane < 2; ++lane)
                    positions[lane] = full[lane] ? 0 : positions[lane];
            }
            const Int4 take { (int) took[0], (int) took[1], 0, 0 };
            history[0] = take ? history[1] : history[0];
            history[1] = take ? history[2] : history[1];
            history[2] = take ? history[3] : history[2];
            history[3] = take ? taken : history[3];
        }

        if (! gaussian)
        {
            const Float4 fraction { static_cast<float> (phase[0]), static_cast<float> (phase[1]), 0.0f, 0.0f };
            out[i] = history[2] + (history[3] - history[2]) * fraction;
        }
        else
        {
            const auto& wa = kernel[(size_t) juce::jlimit (0, 255, static_cast<int> (phase[0] * 256.0))];
            const auto& wb = kernel[(size_t) juce::jlimit (0, 255, static_cast<int> (phase[1] * 256.0))];
            Float4 sum = Float4 { wa[0], wb[0], 0.0f, 0.0f } * history[0];
            for (size_t j = 1; j < 4; ++j)
                sum += Float4 { wa[j], wb[j], 0.0f, 0.0f } * history[j];
            out[i] = sum;
        }
    }

    for (int lane = 1; lane >= 0; --lane) // lane 0 last: for one channel it is the one kept
    {
        CodecVoice& voice = *voices[lane];
        voice.phase = phase[lane];
        voice.y1 = y1[lane];
        voice.y2 = y2[lane];
        for (size_t j = 0; j < 4; ++j)
            voice.history[j] = history[j][lane];
        voice.blockPosition = positions[lane];
    }
}
