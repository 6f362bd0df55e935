#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>

#include "engine/dsp/FastMath.h"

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
        // low += (x - low) * split, with the state's products side by side (a shorter wait per sample).
        low = (low + x * split) - low * split;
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

    /** processPair, and then after (lanes 0 and 1 the two coded samples) on each pair of samples in order; what it
        returns (lanes 0 and 1) is stored. Lets a caller's own recursion run in the same loop as the split's. */
    template <typename After>
    static void processPair (BlockQuantiser& first, BlockQuantiser& second, float* firstSamples, float* secondSamples,
                             int n, float amount, float split, After&& after) noexcept;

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

template <typename After>
forcedinline void BlockQuantiser::processPair (BlockQuantiser& first, BlockQuantiser& second, float* firstSamples,
                                  float* secondSamples, int n, float amount, float split, After&& after) noexcept
{
    if (first.position != second.position)
    {
        first.processBlock (firstSamples, n, amount, split);
        second.processBlock (secondSamples, n, amount, split);
        for (int j = 0; j < n; ++j)
        {
            const simd::Float4 y = after (simd::Float4 { firstSamples[j], secondSamples[j], 0.0f, 0.0f });
            firstSamples[j] = y[0];
            secondSamples[j] = y[1];
        }
        return;
    }

    // Both channels in lanes 0 and 1, so that their recursions run side by side.
    using simd::Float4;
    using simd::Double2;
    const Float4 splits = { split, split, split, split }, amounts = { amount, amount, amount, amount };
    Float4 low = { first.low, second.low, 0.0f, 0.0f };
    Double2 sum = { first.squares, second.squares };
    int done = 0;
    while (done < n)
    {
        const int position = first.position;
        const int run = std::min (n - done, blockLength - position);
        float* a = firstSamples + done;
        float* b = secondSamples + done;
        float* inA = first.inputBlock.data() + position;
        float* inB = second.inputBlock.data() + position;
        const float* codedA = first.outputBlock.data() + position;
        const float* codedB = second.outputBlock.data() + position;
        for (int j = 0; j < run; ++j)
        {
            const Float4 x = { a[j], b[j], 0.0f, 0.0f };
            low = (low + x * splits) - low * splits;
            const Float4 high = x - low;
            inA[j] = high[0];
            inB[j] = high[1];
            const Double2 h = { static_cast<double> (high[0]), static_cast<double> (high[1]) };
            sum += h * h;
            const Float4 coded = { codedA[j], codedB[j], 0.0f, 0.0f };
            const Float4 y = after (x + (coded - high) * amounts);
            a[j] = y[0];
            b[j] = y[1];
        }
        done += run;
        first.squares = sum[0];
        second.squares = sum[1];
        first.position = second.position = position + run;
        if (first.position >= blockLength)
        {
            first.position = second.position = 0;
            first.codeBlock (amount);
            second.codeBlock (amount);
            sum = Double2 { 0.0, 0.0 };
        }
    }
    first.low = low[0];
    second.low = low[1];
}
