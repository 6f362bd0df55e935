#include "engine/dsp/BlockQuantiser.h"

#include <cmath>

BlockQuantiser::BlockQuantiser() = default; // juce::Random seeds itself randomly

void BlockQuantiser::reset() noexcept
{
    low = 0.0f;
    inputBlock.fill (0.0f);
    outputBlock.fill (0.0f);
    position = 0;
}

float BlockQuantiser::process (float x, float amount, float split) noexcept
{
    low += (x - low) * split;
    const float high = x - low;

    const float coded = outputBlock[(size_t) position];
    inputBlock[(size_t) position] = high;

    if (++position >= blockLength)
    {
        position = 0;

        // In double, so that a very loud block cannot overflow the sum of squares.
        double sum = 0.0;
        for (const float v : inputBlock)
            sum += static_cast<double> (v) * v;
        const double rms = std::sqrt (sum / blockLength) + 1.0e-6;

        const float u = random.nextFloat();
        if (amount * 0.18f > u)
        {
            outputBlock.fill (0.0f); // a drop-out
        }
        else
        {
            const double levels = 8.0 - 6.0 * amount;
            const double scale = 2.5 * rms;
            for (int i = 0; i < blockLength; ++i)
                outputBlock[(size_t) i] = static_cast<float> (std::round (inputBlock[(size_t) i] / scale * levels) / levels * scale);
        }
    }

    return x + (coded - high) * amount;
}
