#pragma once

#include <array>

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

    /** process for two voices, each with its own input (in place); the same results as two calls, but the
        blocks that the two voices finish together are encoded side by side. */
    static void processPair (CodecVoice& a, CodecVoice& b, float& xa, float& xb, double step, float smoothing, bool codecOn,
                             bool halfStrength, bool gaussian) noexcept;

private:
    bool takeSample (float x, double step, float smoothing, bool codecOn) noexcept;
    float interpolate (bool gaussian) const noexcept;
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
