#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** One channel of a lossy block coder on the band above a split: 64-sample blocks of the high band are
    quantised against their own RMS level, and whole blocks drop out at random. The coded band is one
    block (64 samples) late. Audio thread only. */
class BlockQuantiser
{
public:
    static constexpr int blockLength = 64;

    /** Seeds the drop-out generator randomly. */
    BlockQuantiser();

    /** A fixed seed for the drop-out generator. */
    void setSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    /** Clears the split and both blocks; the generator keeps its state. */
    void reset() noexcept;

    /** One sample. amount 0..1 is the era's block-coder amount (0 returns x unchanged); split is the
        one-pole coefficient of the band split, e.g. 1 - exp (-2 pi 5000 / sr). */
    float process (float x, float amount, float split) noexcept
    {
        low += (x - low) * split;
        const float high = x - low;

        const float coded = outputBlock[(size_t) position];
        inputBlock[(size_t) position] = high;
        squares += static_cast<double> (high) * high;

        if (++position >= blockLength)
        {
            position = 0;
            codeBlock (amount);
        }

        return x + (coded - high) * amount;
    }

    /** n samples in place, each exactly what process gives for it. */
    void processBlock (float* samples, int n, float amount, float split) noexcept;

    /** Two coders over their own channels side by side: the same as processBlock on each. */
    static void processPair (BlockQuantiser& first, BlockQuantiser& second, float* firstSamples, float* secondSamples,
                             int n, float amount, float split) noexcept;

private:
    /** Codes the full input block into the output block (or drops it out). */
    void codeBlock (float amount) noexcept;

    float low = 0.0f;
    double squares = 0.0; // of the input block so far, in order: a very loud block cannot overflow it
    std::array<float, blockLength> inputBlock {};
    std::array<float, blockLength> outputBlock {};
    int position = 0;
    juce::Random random;
};
