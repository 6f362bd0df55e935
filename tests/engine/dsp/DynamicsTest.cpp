#include <gtest/gtest.h>

#include "engine/dsp/Compressor.h"
#include "engine/dsp/Limiter.h"
#include "support/Signals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace
{
template <typename Stage>
signals::Samples run (Stage& stage, const signals::Samples& input)
{
    signals::Samples out (input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        float left = input[i], right = input[i];
        stage.process (left, right);
        out[i] = left;
    }
    return out;
}

/** A square at a quarter of the sample rate: after the side chain's high-pass its level stays within
    0.1 dB, so the detector sees a steady level. */
signals::Samples steadyTone (double sampleRate, int n, double levelDb)
{
    return signals::square (sampleRate / 4.0, sampleRate, n, static_cast<float> (std::pow (10.0, levelDb / 20.0)));
}

class DynamicsAtRate : public ::testing::TestWithParam<double> {};
}

TEST_P (DynamicsAtRate, LimiterHoldsItsCeilingWithHotNoise)
{
    const double rate = GetParam();
    for (const float ceilingDb : { -0.3f, -6.0f, -12.0f })
    {
        SCOPED_TRACE (ceilingDb);
        Limiter limiter;
        limiter.prepare (rate);
        limiter.setCeilingDb (ceilingDb);
        limiter.setOn (true);
        run (limiter, signals::noise (static_cast<int> (0.1 * rate), 4.0f, 5)); // the ramps settle

        const auto out = run (limiter, signals::noise (static_cast<int> (rate), 4.0f, 6));
        EXPECT_LE (signals::peak (out), std::pow (10.0, ceilingDb / 20.0) * (1.0 + 1.0e-6));
        EXPECT_GT (signals::peakDb (out), ceilingDb - 0.01);
    }
}

TEST_P (DynamicsAtRate, LimiterReleasesWithSixtyMillisecondTimeConstant)
{
    const double rate = GetParam();
    Limiter limiter;
    limiter.prepare (rate);
    limiter.setCeilingDb (-6.0f);
    limiter.setOn (true);
    run (limiter, signals::Samples ((size_t) (0.1 * rate), 0.1f));

    // One peak of 1.0 pulls the gain to the ceiling at once; a small steady signal then shows the gain.
    const float ceiling = std::pow (10.0f, -6.0f / 20.0f);
    signals::Samples probe ((size_t) rate, 0.1f);
    probe[0] = 1.0f;
    const auto out = run (limiter, probe);
    EXPECT_FLOAT_EQ (out[0], ceiling);
    const double gainAfter60ms = out[(size_t) (0.06 * rate)] / 0.1;
    EXPECT_NEAR (gainAfter60ms, 1.0 - (1.0 - ceiling) * std::exp (-1.0), 0.01);
    EXPECT_NEAR (limiter.getReductionDb(), 0.0, 0.01);
}

TEST_P (DynamicsAtRate, CompressorFollowsItsModesRatioAndThreshold)
{
    const double rate = GetParam();
    const int n = static_cast<int> (rate);

    for (int mode = 0; mode < static_cast<int> (compModes.size()); ++mode)
    {
        const auto& m = compModes[(size_t) mode];
        SCOPED_TRACE (m.name);
        const auto measure = [&] (double levelDb, float amount, double& outputDb)
        {
            Compressor comp;
            comp.prepare (rate);
            comp.setMode (mode);
            comp.setAmount (amount);
            comp.setOn (true);
            const auto out = run (comp, steadyTone (rate, n, levelDb));
            outputDb = signals::rmsDb (out, n / 2);
            return static_cast<double> (comp.getReductionDb());
        };

        // Full amount: the threshold sits at the mode's depth; 12 and 22 dB above it are past the knee.
        double out12 = 0.0, out22 = 0.0, below = 0.0;
        const double slope = 1.0 - 1.0 / m.ratio;
        EXPECT_NEAR (measure (m.depthDb + 12.0, 1.0f, out12), slope * 12.0, 0.25);
        EXPECT_NEAR (measure (m.depthDb + 22.0, 1.0f, out22), slope * 22.0, 0.25);
        EXPECT_LT (measure (m.depthDb - 10.0, 1.0f, below), 0.01);

        // Without drive the output rises by 1/ratio dB per dB over the threshold.
        if (m.drive == 0.0f && m.mix == 1.0f)
            EXPECT_NEAR (out22 - out12, 10.0 / m.ratio, 0.25);

        // Amount 0 puts the threshold at 0 dB: a tone at -6 dBFS stays below the knee.
        double unused = 0.0;
        EXPECT_LT (measure (-6.0, 0.0f, unused), 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, DynamicsAtRate, ::testing::Values (44100.0, 48000.0, 96000.0));

TEST (Compressor, MakesUpHalfTheReductionOfAFullScaleSignal)
{
    constexpr double rate = 48000.0;
    struct MakeUpCase
    {
        int mode;
        float amount;
        double makeUpDb; // (1 - 1/ratio) * |depth| * amount / 2
    };
    const MakeUpCase cases[] = { { Compressor::glue, 1.0f, 6.0 }, { Compressor::glue, 0.5f, 3.0 }, { Compressor::punch, 1.0f, 10.5 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << compModes[(size_t) c.mode].name << " amount " << c.amount);
        Compressor comp;
        comp.prepare (rate);
        comp.setMode (c.mode);
        comp.setAmount (c.amount);
        comp.setOn (true);
        const auto tone = signals::sine (1000.0, rate, 48000, 0.001f); // -60 dBFS, far under any threshold
        const auto out = run (comp, tone);
        EXPECT_NEAR (signals::toneLevelDb (out, 1000.0, rate, 24000) - signals::toDb (0.001), c.makeUpDb, 0.05);
    }
}

TEST (Compressor, SmashBlendsWithTheDrySignal)
{
    constexpr double rate = 48000.0;
    Compressor comp;
    comp.prepare (rate);
    comp.setMode (Compressor::smash);
    comp.setAmount (0.0f); // no make-up and no reduction for a quiet tone
    comp.setOn (true);
    const auto tone = signals::sine (1000.0, rate, 48000, 0.01f);
    const auto out = run (comp, tone);

    // What remains is the drive, tanh (p) * 1.045 at amount 0, on 55 % of the signal.
    EXPECT_NEAR (signals::toneLevelDb (out, 1000.0, rate, 24000) - signals::toDb (0.01), signals::toDb (1.0 + 0.55 * 0.045), 0.01);
}

TEST (Compressor, OffPassesTheSignalAndTheReductionReturnsToZero)
{
    constexpr double rate = 48000.0;
    Compressor comp;
    comp.prepare (rate);
    comp.setMode (Compressor::punch);
    comp.setAmount (1.0f);
    comp.setOn (true);
    run (comp, steadyTone (rate, 24000, -6.0));
    EXPECT_GT (comp.getReductionDb(), 10.0f);

    comp.setOn (false);
    run (comp, signals::Samples (96000, 0.0f)); // the ramp falls and the envelope decays
    EXPECT_FALSE (comp.isActive());
    EXPECT_EQ (comp.getReductionDb(), 0.0f);
    const auto noise = signals::noise (4800, 0.5f);
    EXPECT_EQ (run (comp, noise), noise);
}

TEST (Limiter, OffPassesTheSignalUntouched)
{
    Limiter limiter;
    limiter.prepare (48000.0);
    limiter.setCeilingDb (-12.0f);
    limiter.setOn (true);
    run (limiter, signals::noise (4800, 2.0f));
    limiter.setOn (false);
    run (limiter, signals::noise (4800, 2.0f));
    EXPECT_FALSE (limiter.isActive());
    const auto noise = signals::noise (4800, 2.0f, 9);
    EXPECT_EQ (run (limiter, noise), noise);
    EXPECT_EQ (limiter.getReductionDb(), 0.0f);
}

namespace
{
/** Runs a stereo signal through the block version in uneven blocks; with block 1 through the one-sample version. */
template <typename Stage>
std::pair<signals::Samples, signals::Samples> runStereo (Stage& stage, signals::Samples left, signals::Samples right,
                                                         int block, const std::function<void (Stage&, size_t)>& atStart)
{
    // The settings move every 250 samples; a block is cut there so that both runs move them at the same sample.
    for (size_t start = 0; start < left.size();)
    {
        const auto end = std::min (left.size(), start + static_cast<size_t> (block == 1 ? 1 : block + (int) (start % 7)));
        for (size_t from = start; from < end;)
        {
            if (from % 250 == 0)
                atStart (stage, from);
            const size_t to = std::min (end, from - from % 250 + 250);
            if (block == 1)
                stage.process (left[from], right[from]);
            else
                stage.process (left.data() + from, right.data() + from, static_cast<int> (to - from));
            from = to;
        }
        start = end;
    }
    return { left, right };
}
}

// The chain runs whole blocks, the meters and tests single samples: both must give the same samples, also
// while the stage switches on and off and its amount or ceiling moves within a block.
TEST (Dynamics, WholeBlocksGiveWhatSingleSamplesGive)
{
    constexpr double rate = 48000.0;
    auto left = signals::noise (9000, 0.9f, 3);
    auto right = signals::noise (9000, 0.4f, 4);
    for (size_t i = 3000; i < 4000; ++i)
        left[i] = right[i] = 0.0f; // lets an envelope decay while off

    for (int mode = 0; mode < 4; ++mode)
        for (int block : { 5, 32, 61, 512 })
        {
            SCOPED_TRACE (::testing::Message() << compModes[(size_t) mode].name << " in blocks of about " << block);
            std::function<void (Compressor&, size_t)> moves = [] (Compressor& c, size_t start)
            {
                c.setOn (start < 2000 || start >= 3500);
                c.setAmount (start < 6000 ? 0.9f : 0.2f);
            };
            Compressor one, whole;
            for (auto* c : { &one, &whole })
            {
                c->prepare (rate);
                c->setMode (mode);
            }
            const auto expected = runStereo (one, left, right, 1, moves);
            const auto got = runStereo (whole, left, right, block, moves);
            EXPECT_EQ (got.first, expected.first);
            EXPECT_EQ (got.second, expected.second);
            EXPECT_EQ (whole.getReductionDb(), one.getReductionDb());
        }

    for (int block : { 7, 512 })
    {
        std::function<void (Limiter&, size_t)> moves = [] (Limiter& l, size_t start)
        {
            l.setOn (start < 5000 || start >= 7000);
            l.setCeilingDb (start < 3000 ? -6.0f : -1.0f);
        };
        Limiter one, whole;
        one.prepare (rate);
        whole.prepare (rate);
        const auto expected = runStereo (one, left, right, 1, moves);
        const auto got = runStereo (whole, left, right, block, moves);
        EXPECT_EQ (got.first, expected.first) << "limiter, blocks of about " << block;
        EXPECT_EQ (got.second, expected.second) << "limiter, blocks of about " << block;
    }
}
