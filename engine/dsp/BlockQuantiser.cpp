#include "engine/dsp/BlockQuantiser.h"

#include <cmath>

namespace
{
// std::round without the library call: truncate, then step away from zero from a half on. Exact for every double;
// beyond 2^52 every double is whole already (and NaN passes through).
inline double roundHalfAway (double x) noexcept
{
    if (! (std::abs (x) < 4.0e15))
        return x;
    const auto t = static_cast<double> (static_cast<long long> (x));
    const double rest = x - t;
    const double r = rest >= 0.5 ? t + 1.0 : (rest <= -0.5 ? t - 1.0 : t);
    return std::copysign (r, x);
}
}

BlockQuantiser::BlockQuantiser() = default; // juce::Random seeds itself randomly

void BlockQuantiser::reset() noexcept
{
    low = 0.0f;
    inputBlock.fill (0.0f);
    outputBlock.fill (0.0f);
    position = 0;
}

void BlockQuantiser::codeBlock (float amount) noexcept
{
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
            outputBlock[(size_t) i] = static_cast<float> (roundHalfAway (inputBlock[(size_t) i] / scale * levels) / levels * scale);
    }
}
