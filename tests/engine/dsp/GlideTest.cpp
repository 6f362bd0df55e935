/*
 * Checks a pitch shifter and a tilt filter that share one glide control, first by what is heard
 * (spectral peak, tone levels, delay) and then by exact samples. Two helpers copy the input to
 * both channels, process it in place block by block and return the left one; the tests that need
 * mono, moving controls or both channels drive the processors themselves. Shifter and filter carry
 * state across blocks, so each comparison starts from fresh instances. The bit-for-bit tests
 * switch AVX2 off and on through a setting outside the instances, and put it back to allowed.
 */
#include <gtest/gtest.h>

#include "engine/dsp/GlideFilter.h"
#include "engine/dsp/GlideShifter.h"
#include "engine/dsp/CpuFeatures.h"
#include "support/Signals.h"

#include <algorithm>
#include <cmath>

namespace
{
// The shifter's arguments at rest: a glide of 0 is in tune, and a glide of 1 shifts up by the
// whole range, here 5 semitones. Tests change only the field they are about.
struct GlideSettings
{
    float glide = 0.0f;
    float range = 5.0f;
    bool enabled = true;
    bool keepBass = true;
    float glideTime = 0.12f;
};

signals::Samples shift (GlideShifter& shifter, const signals::Samples& input, const GlideSettings& s, int blockSize = 512)
{
    auto left = input, right = input;
    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        const int n = static_cast<int> (std::min ((size_t) blockSize, input.size() - start));
        shifter.process (left.data() + start, right.data() + start, n, s.glide, s.range, s.enabled, s.keepBass, s.glideTime);
    }
    return left;
}

signals::Samples tilt (GlideFilter& filter, const signals::Samples& input, float amount, bool enabled, int blockSize = 512)
{
    auto left = input, right = input;
    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        const int n = static_cast<int> (std::min ((size_t) blockSize, input.size() - start));
        filter.process (left.data() + start, right.data() + start, n, amount, enabled);
    }
    return left;
}

class GlideAtRate : public ::testing::TestWithParam<double> {};
}

TEST_P (GlideAtRate, FullTiltShiftsBySemitonesOfTheRange)
{
    const double rate = GetParam();
    // The analysis takes 2^order samples. The longer one above 50 kHz keeps the bins about as
    // narrow: 48000 / 16384 and 96000 / 32768 both give 2.93 Hz, well inside the 1 % tolerance.
    const int order = rate > 50000.0 ? 15 : 14;
    const int n = static_cast<int> (1.5 * rate);

    for (const float glide : { 1.0f, -1.0f, 0.5f })
    {
        SCOPED_TRACE (glide);
        GlideShifter shifter;
        shifter.prepare (rate);
        GlideSettings settings;
        settings.glide = glide;
        const auto out = shift (shifter, signals::sine (1000.0, rate, n, 0.5f), settings);
        // The glide scales the range in semitones, 12 to the octave: 1 gives 5 semitones and
        // 1334.8 Hz, -1 gives 749.2 Hz, and 0.5 gives 2.5 semitones and 1155.4 Hz.
        const double expected = 1000.0 * std::pow (2.0, 5.0 * glide / 12.0);
        // The stretch ends with the last sample, so the start of the glide stays out of it: at 48
        // kHz it begins at 72000 - 16384 = 55616, more than a second in.
        EXPECT_NEAR (signals::spectralPeakHz (out, rate, order, n - (1 << order)), expected, 0.01 * expected);
        EXPECT_NEAR (shifter.currentGlide(), glide, 0.01);
    }
}

TEST_P (GlideAtRate, KeepBassLeavesTheBassInTune)
{
    const double rate = GetParam();
    const int n = static_cast<int> (1.5 * rate);
    const auto bass = signals::sine (60.0, rate, n, 0.5f);
    // Five semitones above 60 Hz is 80.1 Hz. Comparing the levels at these two frequencies tells
    // whether the bass stayed in place or moved with the rest.
    const double shiftedHz = 60.0 * std::pow (2.0, 5.0 / 12.0);

    GlideSettings settings;
    settings.glide = 1.0f;
    for (const bool keepBass : { true, false })
    {
        SCOPED_TRACE (keepBass);
        GlideShifter shifter;
        shifter.prepare (rate);
        settings.keepBass = keepBass;
        const auto out = shift (shifter, bass, settings);
        const double inTune = signals::toneLevelDb (out, 60.0, rate, n / 2);
        const double shifted = signals::toneLevelDb (out, shiftedHz, rate, n / 2);
        if (keepBass)
        {
            EXPECT_GT (inTune - shifted, 20.0);
            EXPECT_NEAR (inTune, signals::toDb (0.5), 0.5);
        }
        else
        {
            EXPECT_GT (shifted - inTune, 10.0); // the short window leaves some bass artefacts
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, GlideAtRate, ::testing::Values (44100.0, 48000.0, 96000.0));

TEST (GlideShifter, InTuneItBecomesAPlainDelay)
{
    for (const double rate : { 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        GlideShifter shifter;
        shifter.prepare (rate);
        GlideSettings settings;
        // Without the bass split the output can be held against the input sample by sample; the
        // split has a test of its own below, which looks at levels only.
        settings.keepBass = false;
        const auto noise = signals::noise (static_cast<int> (0.5 * rate), 0.5f);
        const auto out = shift (shifter, noise, settings);

        // At 48 kHz the window is 30 ms or 1440 samples, so the delay is 722; at 96 kHz it is
        // 1442. The check that follows ties the window length to the rate, so a changed window
        // fails here and not only as a mismatch in the audio.
        const int delay = shifter.getWindowLength() / 2 + 2;
        EXPECT_EQ (delay, static_cast<int> (0.03 * rate) / 2 + 2);
        double worst = 0.0;
        // Starting 0.2 s in skips the start-up and keeps the unsigned index i - delay from
        // wrapping below zero: at 48 kHz the first pair is out[9600] and noise[8878].
        for (size_t i = (size_t) (0.2 * rate); i < out.size(); ++i)
            worst = std::max (worst, static_cast<double> (std::abs (out[i] - noise[i - (size_t) delay])));
        EXPECT_LT (worst, 1.0e-6);
    }
}

TEST (GlideShifter, KeepBassSplitSumsFlatWhenInTune)
{
    constexpr double rate = 48000.0;
    GlideShifter shifter;
    shifter.prepare (rate);
    GlideSettings settings;
    // One shifter plays all three tones in turn, so what is left of the previous tone must be gone
    // by the second half, where the level is measured.
    for (const double hz : { 60.0, 180.0, 400.0 })
    {
        SCOPED_TRACE (hz);
        const auto out = shift (shifter, signals::sine (hz, rate, 48000, 0.5f), settings);
        EXPECT_NEAR (signals::toneLevelDb (out, hz, rate, 24000), signals::toDb (0.5), 0.05);
    }
}

TEST (GlideShifter, DisablingFadesOutThenStops)
{
    constexpr double rate = 48000.0;
    GlideShifter shifter;
    shifter.prepare (rate);
    GlideSettings settings;
    settings.glide = 1.0f;
    shift (shifter, signals::sine (1000.0, rate, 24000, 0.5f), settings);

    settings.enabled = false;
    shift (shifter, signals::sine (1000.0, rate, 960, 0.5f), settings); // 20 ms of fade
    const auto noise = signals::noise (4800, 0.5f);
    // The noise must come back bit for bit, without the window's delay, so the fade has to be
    // complete within those 960 samples.
    EXPECT_EQ (shift (shifter, noise, settings), noise);
    // The settings still ask for a glide of 1; a disabled shifter must report exactly 0 all the
    // same.
    EXPECT_EQ (shifter.currentGlide(), 0.0f);
}

TEST (GlideShifter, OutputDoesNotDependOnTheBlockSize)
{
    constexpr double rate = 44100.0;
    GlideSettings settings;
    settings.glide = 0.7f;
    const auto input = signals::noise (20000, 0.5f);
    GlideShifter a, b, c;
    a.prepare (rate);
    b.prepare (rate);
    c.prepare (rate);
    const auto reference = shift (a, input, settings, 512);
    // Neither 37 nor 512 divides 20000, so both runs also end on a short block, of 20 and 32
    // samples.
    EXPECT_EQ (shift (b, input, settings, 37), reference);
    EXPECT_EQ (shift (c, input, settings, 1), reference);
}

TEST (GlideFilter, TiltSweepsLowPassOneWayAndHighPassTheOther)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        const int n = static_cast<int> (rate);
        const auto level = [&] (float amount, double hz)
        {
            GlideFilter filter;
            filter.prepare (rate);
            const auto out = tilt (filter, signals::sine (hz, rate, n, 0.5f), amount, true);
            return signals::toneLevelDb (out, hz, rate, n / 2) - signals::toDb (0.5);
        };

        // Q 0.83; the bilinear warp deepens the low-pass a little at the lower rates.
        EXPECT_NEAR (level (1.0f, 5000.0), -37.2, 0.5);  // low-pass at 600 Hz
        // The tone lies a factor of 12 below the cutoff, and a second-order slope goes with the
        // square: 1 / 144 is -43.2 dB.
        EXPECT_NEAR (level (-1.0f, 100.0), -43.1, 0.5);  // high-pass at 1200 Hz
        // The same tilts must leave the far side of each cutoff alone: lows under the low-pass,
        // highs above the high-pass.
        EXPECT_NEAR (level (1.0f, 100.0), 0.0, 0.1);
        EXPECT_NEAR (level (-1.0f, 12000.0), 0.0, 0.1);
    }
}

TEST (GlideFilter, LevelOrDisabledLeavesTheAudioUntouched)
{
    GlideFilter filter;
    filter.prepare (48000.0);
    const auto noise = signals::noise (4800, 0.5f);
    EXPECT_EQ (tilt (filter, noise, 0.0f, true), noise);

    tilt (filter, noise, 1.0f, true);
    // Shows that the filter really was at work, so that the untouched audio further down means it
    // has settled back.
    EXPECT_GT (filter.currentTilt(), 0.5f);
    tilt (filter, signals::noise (24000, 0.5f, 3), 1.0f, false); // settles back over 30 ms
    EXPECT_EQ (tilt (filter, noise, 1.0f, false), noise);
    EXPECT_EQ (filter.currentTilt(), 0.0f);
}

TEST (GlideFilter, OutputDoesNotDependOnTheBlockSize)
{
    const auto input = signals::noise (9000, 0.5f);
    GlideFilter a, b;
    a.prepare (96000.0);
    b.prepare (96000.0);
    // Since the design changes every 16 samples, its count has to run on across block borders: a
    // block of 37 ends 5 samples into a step.
    EXPECT_EQ (tilt (b, input, -0.6f, true, 37), tilt (a, input, -0.6f, true, 512));
}

// Each channel is shifted and filtered on its own: a stereo pair comes out as the two channels run alone, and a
// mono call (no right channel) gives the same left channel.
TEST (Glide, ChannelsStayApart)
{
    constexpr double rate = 48000.0;
    const auto leftIn = signals::noise (9000, 0.5f, 11);
    const auto rightIn = signals::sine (330.0, rate, 9000, 0.7f);
    for (const bool keepBass : { true, false })
    {
        SCOPED_TRACE (keepBass);
        // Without a right channel the processors get a null pointer and the second result stays
        // empty. That also lets the right input be run alone, in the left channel's place, for the
        // comparison below.
        auto run = [&] (const signals::Samples& l, const signals::Samples* r)
        {
            GlideShifter shifter;
            shifter.prepare (rate);
            GlideFilter filter;
            filter.prepare (rate);
            auto left = l;
            auto right = r != nullptr ? *r : signals::Samples();
            for (size_t start = 0; start < left.size(); start += 300)
            {
                const int n = static_cast<int> (std::min ((size_t) 300, left.size() - start));
                float* rightData = r != nullptr ? right.data() + start : nullptr;
                // The glide jumps with each block and changes sign on the way: 0, 0.14, -0.28,
                // 0.41 for the first four. The filter gets the opposite tilt, so both of its sides
                // come into play.
                const auto glide = static_cast<float> (std::sin (0.01 * (double) start));
                shifter.process (left.data() + start, rightData, n, glide, 7.0f, true, keepBass, 0.05f);
                filter.process (left.data() + start, rightData, n, -glide, true);
            }
            return std::make_pair (left, right);
        };
        const auto stereo = run (leftIn, &rightIn);
        EXPECT_EQ (stereo.first, run (leftIn, nullptr).first);
        EXPECT_EQ (stereo.second, run (rightIn, nullptr).first);
        // Guards the two equalities above, which processors that pass the audio through would meet
        // as well.
        EXPECT_NE (stereo.first, leftIn);
    }
}

TEST (GlideShifter, WidePathMatchesTheBaselineBitForBit)
{
    // A glide that moves (the crossfade's gains change every sample) and one that has settled, with and without
    // the bass split, stereo and mono; block lengths that are not a multiple of the vector width.
    struct Case { float glide; bool keepBass; bool stereo; int blockSize; };
    const auto run = [] (const Case& c, const signals::Samples& input)
    {
        GlideShifter shifter;
        shifter.prepare (48000.0);
        auto left = input, right = input;
        for (size_t start = 0; start < input.size(); start += (size_t) c.blockSize)
        {
            const int n = static_cast<int> (std::min ((size_t) c.blockSize, input.size() - start));
            shifter.process (left.data() + start, c.stereo ? right.data() + start : nullptr, n, c.glide, 5.0f, true,
                             c.keepBass, 0.12f);
        }
        // Both channels go into one result, so that a single comparison covers them. In the mono
        // case the second half is the untouched input, the same in both runs.
        left.insert (left.end(), right.begin(), right.end());
        return left;
    };
    // Blocks of 37 and 61 leave 5 samples over after whole groups of 8 floats, and a block of 1
    // never fills a vector at all.
    for (const auto& c : { Case { 0.9f, true, true, 512 }, Case { -0.6f, false, true, 37 }, Case { 0.3f, true, true, 1 },
                           Case { 0.5f, true, false, 61 } })
    {
        const auto input = signals::noise (20000, 0.5f, 7);
        cpu::allowAvx2 (false);
        const auto expected = run (c, input);
        cpu::allowAvx2 (true);
        EXPECT_EQ (run (c, input), expected) << "glide " << c.glide;
    }
    cpu::allowAvx2 (true);
}

// Once the glide has come to rest the shifter takes a shorter way through each chunk and carries the rest over to the
// next block; it must give what the long way gives, whatever the block size and vector width.
TEST (GlideShifter, SettledGlideMatchesAcrossBlockSizesAndPaths)
{
    const auto input = signals::noise (30000, 0.5f, 9);
    // The short glide time of 0.005 lets the glide come to rest early, so that much of the 30000
    // samples runs settled. AVX2 is allowed again before returning, whichever path was asked for.
    const auto run = [&] (int blockSize, bool avx2, bool keepBass)
    {
        cpu::allowAvx2 (avx2);
        GlideShifter shifter;
        shifter.prepare (48000.0);
        auto left = input, right = input;
        for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
        {
            const int n = static_cast<int> (std::min ((size_t) blockSize, input.size() - start));
            shifter.process (left.data() + start, right.data() + start, n, 0.4f, 5.0f, true, keepBass, 0.005f);
        }
        cpu::allowAvx2 (true);
        left.insert (left.end(), right.begin(), right.end());
        return left;
    };
    for (const bool keepBass : { true, false })
    {
        // One sample at a time on the baseline path is the yardstick for all eight combinations of
        // block size and path. The combination that repeats it checks that two fresh shifters
        // agree.
        const auto reference = run (1, false, keepBass);
        for (const int blockSize : { 512, 64, 37, 1 })
            for (const bool avx2 : { false, true })
                EXPECT_EQ (run (blockSize, avx2, keepBass), reference) << blockSize << " " << avx2 << " " << keepBass;
    }
    cpu::allowAvx2 (true);
}

// The smoothed tilt must settle on the asked tilt itself at every rate, not a rounding away from it: a biased
// smoothing leaves the filter's cutoff off for as long as the tilt is held.
TEST (GlideFilter, SmoothedTiltSettlesOnTheTarget)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const float target : { 0.37f, -0.83f, 1.0f, 0.004f })
        {
            GlideFilter filter;
            filter.prepare (rate);
            tilt (filter, signals::noise (static_cast<int> (rate), 0.5f, 5), target, true);
            // The bound grows with the target because float steps do: 2.0e-7 at a tilt of 1, but
            // only about 1.8e-9 at 0.004, where a fixed bound of 2.0e-7 would let a bias through.
            EXPECT_NEAR (filter.currentTilt(), target, 2.0e-7f * std::abs (target) + 1.0e-9f) << rate << " " << target;
        }
}

// The filter is compiled for the baseline and for AVX2: the same result bit for bit while the tilt sweeps across
// both sides (the design changes every 16 samples and at once on a change of side), settles and fades out.
TEST (GlideFilter, WidePathMatchesTheBaselineBitForBit)
{
    struct Case { bool stereo; int blockSize; };
    const auto input = signals::noise (12000, 0.5f, 3);
    const auto run = [&input] (const Case& c)
    {
        GlideFilter filter;
        filter.prepare (48000.0);
        auto left = input, right = input;
        for (size_t start = 0; start < input.size(); start += (size_t) c.blockSize)
        {
            const int n = static_cast<int> (std::min ((size_t) c.blockSize, input.size() - start));
            // Low-pass side, high-pass side, level, then disabled. The choice falls at block
            // starts, so with 512 the changes come at 4096, 8192 and 10240, and each case is
            // compared only with itself.
            const float amount = start < 4000 ? 0.8f : start < 8000 ? -0.7f : 0.0f;
            filter.process (left.data() + start, c.stereo ? right.data() + start : nullptr, n, amount, start < 10000);
        }
        left.insert (left.end(), right.begin(), right.end());
        return left;
    };
    for (const auto& c : { Case { true, 512 }, Case { true, 37 }, Case { false, 61 }, Case { true, 1 } })
    {
        cpu::allowAvx2 (false);
        const auto expected = run (c);
        cpu::allowAvx2 (true);
        EXPECT_EQ (run (c), expected) << c.stereo << " " << c.blockSize;
    }
    cpu::allowAvx2 (true);
}
