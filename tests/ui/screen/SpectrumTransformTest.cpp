#include <gtest/gtest.h>

#include "ui/screen/SpectrumTransform.h"

#include <juce_core/juce_core.h>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

/** |X[k]| for k = 0 .. n/2 - 1, summed directly in double precision. */
std::vector<double> directMagnitudes (const std::vector<float>& x)
{
    const size_t n = x.size();
    std::vector<double> cosines (n), sines (n), result (n / 2);

    for (size_t i = 0; i < n; ++i)
    {
        cosines[i] = std::cos (twoPi * (double) i / (double) n);
        sines[i] = std::sin (twoPi * (double) i / (double) n);
    }

    for (size_t k = 0; k < n / 2; ++k)
    {
        double sr = 0.0, si = 0.0;

        for (size_t i = 0; i < n; ++i)
        {
            const size_t phase = (k * i) % n;
            sr += x[i] * cosines[phase];
            si -= x[i] * sines[phase];
        }

        result[k] = std::hypot (sr, si);
    }

    return result;
}

struct Signal
{
    const char* name;
    std::function<float (int i, int n, juce::Random&)> sample;
};
} // namespace

// Every bin of every block size the transform takes, against the sum written out, for signals that put their
// energy in one bin, at both ends of the spectrum, between bins and everywhere.
TEST (SpectrumTransform, MatchesTheDirectTransformInEveryBin)
{
    const Signal signals[] = {
        { "impulse late", [] (int i, int n, juce::Random&) { return i == n - 3 ? 1.0f : 0.0f; } },
        { "dc and nyquist", [] (int i, int, juce::Random&) { return 0.25f + ((i & 1) != 0 ? -0.5f : 0.5f); } },
        { "sine on bin 5", [] (int i, int n, juce::Random&) { return (float) std::sin (twoPi * 5.0 * i / n); } },
        { "sine between bins", [] (int i, int n, juce::Random&) { return (float) std::cos (twoPi * (n / 7.3) * i / n + 0.4); } },
        { "noise", [] (int, int, juce::Random& r) { return 2.0f * r.nextFloat() - 1.0f; } },
        { "quiet noise on a loud tone", [] (int i, int n, juce::Random& r)
          { return (float) (0.9 * std::sin (twoPi * 40.5 * i / n) + 1.0e-4 * (r.nextFloat() - 0.5f)); } },
    };

    for (int order : { 3, 4, 7, 10, 13 })
    {
        SpectrumTransform transform (order);
        const int n = 1 << order;
        ASSERT_EQ (transform.size(), n);

        for (const auto& signal : signals)
        {
            juce::Random random (order * 31 + 7);
            std::vector<float> block ((size_t) n);
            double total = 0.0;

            for (int i = 0; i < n; ++i)
            {
                block[(size_t) i] = signal.sample (i, n, random);
                total += std::abs (block[(size_t) i]);
            }

            const auto expected = directMagnitudes (block);
            std::vector<float> out ((size_t) n / 2, -1.0f);
            transform.magnitudes (block.data(), out.data());

            // Float rounding grows with the block's size; a tenth of a millionth of the whole block's level lies
            // far under anything the SCREEN shows (its floor is 86 dB under full scale).
            const double tolerance = 1.0e-7 * total * order + 1.0e-6;
            double worst = 0.0;

            for (size_t k = 0; k < out.size(); ++k)
                worst = std::max (worst, std::abs ((double) out[k] - expected[k]));

            EXPECT_LE (worst, tolerance) << signal.name << ", order " << order;
        }
    }
}

// The analyser hands in its own buffer as both block and result.
TEST (SpectrumTransform, WorksInPlace)
{
    SpectrumTransform transform (9);
    juce::Random random (3);
    std::vector<float> block (512);

    for (auto& v : block)
        v = random.nextFloat() - 0.5f;

    std::vector<float> apart (256);
    transform.magnitudes (block.data(), apart.data());
    transform.magnitudes (block.data(), block.data());

    for (size_t k = 0; k < apart.size(); ++k)
        ASSERT_EQ (block[k], apart[k]) << k;
}
