/*
 * Checks the low-pass design and running state of BiquadSection: limits on the cutoff, reset, and
 * the response of four sections in series. The response test sends one-second sines through a
 * freshly designed cascade and reads the level at the sine's own frequency, skipping the first
 * half, where the filters still ring from the start.
 */
#include <gtest/gtest.h>

#include "engine/dsp/BiquadSection.h"
#include "support/Signals.h"

#include <array>

namespace
{
bool sameCoefficients (const BiquadSection& a, const BiquadSection& b)
{
    // Exact comparison is intended: a limited cutoff must yield the very coefficients of the limit
    // itself.
    return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2;
}

signals::Samples throughButterworth (const signals::Samples& input, double sampleRate, double cutoff)
{
    std::array<BiquadSection, 4> bank;
    // The sections share one cutoff and differ only in Q; the four Qs of an eighth-order
    // Butterworth multiply to 0.7071, hence -3.01 dB at the corner.
    for (size_t k = 0; k < bank.size(); ++k)
        designLowPass (bank[k], sampleRate, cutoff, butterworthQ8[k]);

    auto output = input;
    for (auto& x : output)
        for (auto& section : bank)
            x = section.process (x);
    return output;
}
}

TEST (BiquadSection, LowPassDesignKeepsItsFrequencyInRange)
{
    BiquadSection tooLow, floor, tooHigh, ceiling;
    designLowPass (tooLow, 48000.0, 2.0, 0.7071);
    designLowPass (floor, 48000.0, 5.0, 0.7071);
    designLowPass (tooHigh, 48000.0, 30000.0, 0.7071);
    // 23520 is 0.49 of 48000, just under the Nyquist frequency of 24000.
    designLowPass (ceiling, 48000.0, 23520.0, 0.7071);
    EXPECT_TRUE (sameCoefficients (tooLow, floor));
    EXPECT_TRUE (sameCoefficients (tooHigh, ceiling));
}

TEST (BiquadSection, ResetClearsTheStateButKeepsTheDesign)
{
    BiquadSection section;
    designLowPass (section, 48000.0, 1000.0, 0.7071);
    const auto impulse = signals::impulse (64);
    signals::Samples first, second;
    for (float x : impulse)
        first.push_back (section.process (x));
    // Leaves non-zero state behind, which would leak into the second impulse response if reset
    // missed any of it.
    for (float x : signals::noise (100, 1.0f))
        section.process (x);
    section.reset();
    for (float x : impulse)
        second.push_back (section.process (x));
    EXPECT_EQ (first, second);
}

class ButterworthAtRate : public ::testing::TestWithParam<double> {};

TEST_P (ButterworthAtRate, EighthOrderCornerAndOctaveAbove)
{
    const double sampleRate = GetParam();
    const int n = static_cast<int> (sampleRate); // one second; measure the settled second half
    const int settled = n / 2;

    for (const double cutoff : { 1000.0, 3360.0 })
    {
        SCOPED_TRACE (cutoff);
        const auto atCorner = throughButterworth (signals::sine (cutoff, sampleRate, n), sampleRate, cutoff);
        const auto passband = throughButterworth (signals::sine (cutoff / 4.0, sampleRate, n), sampleRate, cutoff);
        const auto octaveUp = throughButterworth (signals::sine (cutoff * 2.0, sampleRate, n), sampleRate, cutoff);

        EXPECT_NEAR (signals::toneLevelDb (atCorner, cutoff, sampleRate, settled), -3.01, 0.1);
        EXPECT_NEAR (signals::toneLevelDb (passband, cutoff / 4.0, sampleRate, settled), 0.0, 0.05);

        // 8th order: 48 dB per octave; the bilinear warp only adds attenuation near Nyquist.
        const double octaveDb = signals::toneLevelDb (octaveUp, cutoff * 2.0, sampleRate, settled);
        EXPECT_LT (octaveDb, -48.0);
        // An ideal octave gives 10 log10(1 + 2^16), about 48.2 dB; warping at 44100 with cutoff
        // 3360 raises it to about 52.4.
        EXPECT_GT (octaveDb, -55.0);
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, ButterworthAtRate, ::testing::Values (44100.0, 48000.0, 96000.0));
