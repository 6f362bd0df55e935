#include "engine/ChainRig.h"
#include "engine/ConverterStage.h"
#include "engine/ParameterIds.h"
#include "engine/dsp/CpuFeatures.h"

#include <cstring>
#include <iomanip>
#include <limits>

// RATE and BITS measured through the whole chain at 48 kHz, fully wet and otherwise neutral.

using namespace chaintest;

namespace
{
constexpr double rate = 48000.0;
constexpr int settleSamples = 24000;  // the 40 ms knob ramps and the 30 ms wet ramp are long over
constexpr int measureSamples = 48000;

juce::AudioBuffer<float> runNeutral (const std::function<void (ChainRig&)>& setUp, double frequency, double amplitude)
{
    ChainRig rig;
    rig.neutralWet();
    setUp (rig);
    return rig.run (sine (frequency, amplitude, rate), settleSamples + measureSamples);
}

// A hold of 6 samples (8 kHz on a 48 kHz grid) weights each component by the discrete sinc.
double holdGain (double frequency)
{
    const double x = pi * frequency / rate;
    return std::abs (std::sin (6.0 * x) / (6.0 * std::sin (x)));
}
}

TEST (ConverterRate, ASineAboveTheConsoleNyquistFoldsDownWithTheHoldImages)
{
    // 6 kHz held at 8 kHz: the alias at 2 kHz and the held 6 kHz itself, both with the hold's sinc weight.
    const auto dirty = runNeutral ([] (ChainRig& r) { r.set (qsParamId::rate, 8000.0f); r.set (qsParamId::alias, 0.0f); },
                                   6000.0, 0.5);
    const double alias = toneAmplitude (dirty, 0, settleSamples, measureSamples, 2000.0, rate) / 0.5;
    const double held = toneAmplitude (dirty, 0, settleSamples, measureSamples, 6000.0, rate) / 0.5;
    EXPECT_NEAR (toDb (alias), toDb (holdGain (2000.0)), 1.0);
    EXPECT_NEAR (toDb (held), toDb (holdGain (6000.0)), 1.0);

    // CLEAN's Butterworth filters take the alias down by at least 30 dB more.
    const auto clean = runNeutral ([] (ChainRig& r) { r.set (qsParamId::rate, 8000.0f); r.set (qsParamId::alias, 2.0f); },
                                   6000.0, 0.5);
    const double cleanAlias = toneAmplitude (clean, 0, settleSamples, measureSamples, 2000.0, rate) / 0.5;
    EXPECT_LT (toDb (cleanAlias), toDb (alias) - 30.0);

    // At the top of the range RATE does nothing: no component at the image frequency.
    const auto open = runNeutral ([] (ChainRig& r) { r.set (qsParamId::rate, 48000.0f); r.set (qsParamId::alias, 0.0f); },
                                  6000.0, 0.5);
    EXPECT_LT (toDb (toneAmplitude (open, 0, settleSamples, measureSamples, 2000.0, rate)), -100.0);
}

TEST (ConverterBits, QuantisationResidualFollowsTheBitDepth)
{
    auto residualDb = [] (float bits)
    {
        const auto out = runNeutral ([bits] (ChainRig& r) { r.set (qsParamId::bits, bits); r.set (qsParamId::alias, 0.0f); },
                                     997.0, 0.5);
        return toDb (residualRms (out, 0, settleSamples, measureSamples, 997.0, rate));
    };

    // 8 bits: steps of 1/128, pre- and de-emphasised (x 1.12 in rms), plus a little hiss: about 0.324 / 128.
    const double eight = residualDb (8.0f);
    EXPECT_NEAR (eight, toDb (0.324 / 128.0), 2.0);

    const double twelve = residualDb (12.0f);
    EXPECT_NEAR (eight - twelve, 24.1, 2.0);

    // 16 bits: no quantiser and no hiss, only the float arithmetic of the filters.
    EXPECT_LT (residualDb (16.0f), -110.0);
}

TEST (ConverterBits, FifteenPointNineQuantisesAndSixteenDoesNot)
{
    auto residual = [] (float bits)
    {
        const auto out = runNeutral ([bits] (ChainRig& r) { r.set (qsParamId::bits, bits); r.set (qsParamId::alias, 0.0f); },
                                     997.0, 0.5);
        return residualRms (out, 0, settleSamples, measureSamples, 997.0, rate);
    };
    EXPECT_GT (toDb (residual (15.9f)), -110.0);
    EXPECT_LT (toDb (residual (16.0f)), -110.0);
}

namespace
{
struct LaneCase
{
    int os, alias;
    bool sampler, lowCpu;
    float rate, bits, crunch;
};

// Fresh stages, one per entry of channels, each given as many channels as its entry holds; block by block, each
// stage in turn runs its 512 samples with the one shared generator.
std::vector<std::vector<std::vector<float>>> runStages (const LaneCase& lc, std::vector<std::vector<std::vector<float>>> inputs,
                                                        juce::uint32& seed)
{
    std::vector<std::unique_ptr<ConverterStage>> stages;
    ConverterStage::Settings settings;
    settings.alias = lc.alias;
    settings.accurate = lc.sampler;
    settings.lowCpu = lc.lowCpu;
    settings.machine = machineForEra (lc.sampler ? 1 : 4);
    settings.blockRate = lc.rate;
    for (size_t s = 0; s < inputs.size(); ++s)
    {
        stages.push_back (std::make_unique<ConverterStage>());
        stages.back()->prepare (rate, 512);
        stages.back()->setOversampling (lc.os);
        stages.back()->setTargets (lc.rate, lc.bits, lc.crunch, false);
    }
    for (int start = 0; start < (int) inputs[0][0].size(); start += 512)
        for (size_t s = 0; s < inputs.size(); ++s)
        {
            auto& channels = inputs[s];
            float* pointers[2] = { channels[0].data() + start, channels.size() > 1 ? channels[1].data() + start : nullptr };
            stages[s]->process (pointers, (int) channels.size(), 512, settings, seed);
        }
    return inputs;
}
}

TEST (ConverterStage, EachChannelSoundsAsIfAloneAndTheGeneratorKeepsItsOrder)
{
    // In every block left draws first and right goes on where left ends, as two mono stages taking turns would.
    // Right is quieter, so the hiss's level follower (the louder channel) does not tell left from its mono twin;
    // without the hiss (low CPU) right matches its own mono run too.
    const LaneCase cases[] = {
        { 0, 0, false, true, 8000.0f, 6.0f, 0.8f },  { 0, 1, false, false, 8000.0f, 6.0f, 0.8f },
        { 1, 2, false, false, 16000.0f, 10.0f, 0.5f }, { 1, 2, false, true, 16000.0f, 10.0f, 0.5f },
        { 2, 1, false, true, 12000.0f, 11.0f, 0.3f }, { 2, 2, false, false, 7000.0f, 5.0f, 0.9f },
        { 0, 2, true, false, 48000.0f, 8.0f, 0.4f },  { 1, 1, true, true, 30000.0f, 12.0f, 0.0f },
    };
    const int length = 4 * 512;
    std::vector<float> left ((size_t) length), right ((size_t) length);
    juce::Random random (5);
    for (int i = 0; i < length; ++i)
    {
        left[(size_t) i] = 0.7f * std::sin (0.031f * (float) i) + 0.05f * (random.nextFloat() - 0.5f);
        right[(size_t) i] = 0.3f * std::sin (0.17f * (float) i) + 0.1f * (random.nextFloat() - 0.5f);
    }

    for (const auto& lc : cases)
    {
        SCOPED_TRACE (testing::Message() << "os " << lc.os << " alias " << lc.alias << " sampler " << lc.sampler
                                         << " lowCpu " << lc.lowCpu << " bits " << lc.bits);
        juce::uint32 stereoSeed = 77, monoSeed = 77;
        const auto stereo = runStages (lc, { { left, right } }, stereoSeed)[0];
        const auto mono = runStages (lc, { { left }, { right } }, monoSeed);
        const auto& monoLeft = mono[0];
        const auto& monoRight = mono[1];

        EXPECT_EQ (stereoSeed, monoSeed);
        EXPECT_NE (stereo[0], left) << "the stage did nothing";
        int leftDifferences = 0, rightDifferences = 0;
        for (size_t i = 0; i < (size_t) length; ++i)
        {
            leftDifferences += stereo[0][i] != monoLeft[0][i];
            rightDifferences += stereo[1][i] != monoRight[0][i];
        }
        EXPECT_EQ (leftDifferences, 0);
        if (lc.lowCpu)
            EXPECT_EQ (rightDifferences, 0);
    }
}

TEST (ConverterStage, PairedAntiderivativeFollowsTheScalarOne)
{
    // Both lanes at once must agree with the scalar form wherever the crunch can drive it, and keep NaN and infinity.
    const double values[] = { 0.0, -0.0, 1.0e-300, 1.0e-9, -3.0e-5, 0.001, 0.25, -0.5, 0.7, 1.0, -1.5, 2.9, 7.5,
                              -12.0, 18.5, 19.5, 40.0, -200.0, 354.0, 360.0, 1.0e4, -1.0e12 };
    for (double a : values)
        for (double b : { 0.3, -a * 0.5 })
        {
            const simd::Double2 pair = logCoshAntiderivative (simd::Double2 { a, b });
            EXPECT_NEAR (pair[0], logCoshAntiderivative (a), 4.0e-16 * std::max (1.0, std::abs (a))) << a;
            EXPECT_NEAR (pair[1], logCoshAntiderivative (b), 4.0e-16 * std::max (1.0, std::abs (b))) << b;
        }

    const double inf = std::numeric_limits<double>::infinity();
    const simd::Double2 special = logCoshAntiderivative (simd::Double2 { -inf, std::nan ("") });
    EXPECT_EQ (special[0], inf);
    EXPECT_TRUE (std::isnan (special[1]));
}

TEST (ConverterStage, WidePathsSoundExactlyAsTheBaselineOnes)
{
    // The AVX2 antiderivative pass against the baseline one, bit for bit: stereo and mono, loud and quiet parts, held stretches where the drive barely moves, full crunch, the console sampler. Passes trivially without AVX2.
    const LaneCase cases[] = {
        { 1, 2, false, false, 16000.0f, 10.0f, 0.5f }, { 2, 2, false, true, 7000.0f, 5.0f, 0.9f },
        { 0, 2, false, false, 20000.0f, 16.0f, 0.3f }, { 1, 2, false, false, 48000.0f, 16.0f, 1.0f },
        // the console sampler with its codec in place of RATE
        { 1, 1, true, false, 30000.0f, 6.0f, 0.5f },   { 2, 0, true, false, 12000.0f, 10.0f, 0.8f },
    };
    const int length = 3 * 512;
    std::vector<float> left ((size_t) length), right ((size_t) length);
    juce::Random random (11);
    for (int i = 0; i < length; ++i)
    {
        const float loud = i < length / 2 ? 3.0f : 0.02f;
        left[(size_t) i] = loud * std::sin (0.013f * (float) i) + 0.2f * (random.nextFloat() - 0.5f);
        right[(size_t) i] = (i / 97) % 2 == 0 ? 0.4f : -1.7f * std::sin (0.21f * (float) i);
    }

    for (const auto& lc : cases)
    {
        SCOPED_TRACE (testing::Message() << "os " << lc.os << " rate " << lc.rate << " crunch " << lc.crunch);
        std::vector<std::vector<std::vector<float>>> results[2];
        juce::uint32 seeds[2] = { 9, 9 };
        for (int wide = 0; wide < 2; ++wide)
        {
            cpu::allowAvx2 (wide != 0);
            results[wide] = runStages (lc, { { left, right }, { right } }, seeds[wide]);
        }
        cpu::allowAvx2 (true);

        EXPECT_EQ (seeds[0], seeds[1]);
        EXPECT_NE (results[0][0][0], left) << "the stage did nothing";
        for (size_t s = 0; s < 2; ++s)
            for (size_t ch = 0; ch < results[0][s].size(); ++ch)
            {
                int differences = 0;
                for (size_t i = 0; i < (size_t) length; ++i)
                    differences += std::memcmp (&results[0][s][ch][i], &results[1][s][ch][i], sizeof (float)) != 0;
                EXPECT_EQ (differences, 0) << "stage " << s << " channel " << ch;
            }
    }
}

TEST (ConverterStage, WideCleanRateSoundsExactlyAsTheBaselineWhileRateMovesAndSwitches)
{
    // CLEAN's RATE pass, whose banks run a call or two behind in the wide path: the knob sweeps, RATE turns off and
    // on again inside blocks (bank B's pending samples flushed, the banks cleared), blocks of odd sizes split the
    // chunks at other places, stereo and mono, 1x and 2x.
    const float targets[] = { 12000.0f, 48000.0f, 3000.0f, 44500.0f, 48000.0f, 1500.0f, 30000.0f, 48000.0f, 9000.0f };
    const int sizes[] = { 512, 37, 300, 5, 129, 480, 64, 1, 250, 511 };
    const int length = 9000;
    std::vector<float> left ((size_t) length), right ((size_t) length);
    juce::Random random (5);
    for (int i = 0; i < length; ++i)
    {
        left[(size_t) i] = 0.8f * std::sin (0.031f * (float) i) + 0.3f * (random.nextFloat() - 0.5f);
        right[(size_t) i] = (i / 61) % 2 == 0 ? -0.6f : 1.2f * std::sin (0.17f * (float) i);
    }

    for (int os = 0; os < 2; ++os)
        for (int channels = 1; channels <= 2; ++channels)
        {
            SCOPED_TRACE (testing::Message() << "os " << os << " channels " << channels);
            std::vector<float> results[2][2];
            int rateOff = 0;
            for (int wide = 0; wide < 2; ++wide)
            {
                cpu::allowAvx2 (wide != 0);
                ConverterStage stage;
                stage.prepare (rate, 512);
                stage.setOversampling (os);
                ConverterStage::Settings settings;
                settings.alias = 2;
                settings.machine = machineForEra (4);
                results[wide][0] = left;
                results[wide][1] = right;
                juce::uint32 seed = 3;
                for (int start = 0, block = 0; start < length; ++block)
                {
                    const int n = std::min (sizes[block % 10], length - start);
                    const float target = targets[(block / 3) % 9];
                    rateOff += target > 44000.0f ? 1 : 0;
                    settings.blockRate = target;
                    stage.setTargets (target, 12.0f, 0.6f, false);
                    float* pointers[2] = { results[wide][0].data() + start, results[wide][1].data() + start };
                    stage.process (pointers, channels, n, settings, seed);
                    start += n;
                }
            }
            cpu::allowAvx2 (true);

            EXPECT_GT (rateOff, 0);
            EXPECT_NE (results[0][0], left) << "the stage did nothing";
            for (int ch = 0; ch < channels; ++ch)
            {
                int differences = 0;
                for (size_t i = 0; i < (size_t) length; ++i)
                    differences += std::memcmp (&results[0][ch][i], &results[1][ch][i], sizeof (float)) != 0;
                EXPECT_EQ (differences, 0) << "channel " << ch;
            }
        }
}

TEST (ConverterStage, PairedAntiderivativeFollowsTheScalarOneAcrossItsTables)
{
    // Densely over every interval of the exp and log tables and over the whole range the crunch reaches.
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 5; ++i)
    {
        const double magnitude = std::exp (-30.0 + 37.0 * i / 200000.0); // 1e-13 .. 1100
        const double a = (i % 2 == 0 ? magnitude : -magnitude) * (1.0 + 1.0e-3 * (i % 7));
        const double b = 0.5 + 0.5 * std::sin (0.37 * i);
        const simd::Double2 pair = logCoshAntiderivative (simd::Double2 { a, b });
        const bool ok = std::abs (pair[0] - logCoshAntiderivative (a)) <= 4.0e-16 * std::max (1.0, std::abs (a))
                     && std::abs (pair[1] - logCoshAntiderivative (b)) <= 4.0e-16;
        if (! ok)
        {
            ++failures;
            ADD_FAILURE() << std::setprecision (17) << a << " or " << b;
        }
    }
}

#if GLIMMERKNOLL_AVX2_PATHS
namespace
{
GLIMMERKNOLL_TARGET_AVX2 void antiderivativesFourWide (const double* in, double* out)
{
    simd::Double4 x;
    std::memcpy (&x, in, sizeof x);
    logcosh::antiderivativeLanes (x);
    std::memcpy (out, &x, sizeof x);
}
}

TEST (ConverterStage, FourLaneAntiderivativeIsTheTwoLaneOneBitForBit)
{
    if (! cpu::avx2())
        GTEST_SKIP() << "no AVX2 here";
    int differences = 0;
    for (int i = 0; i < 100000; ++i)
    {
        const double in[4] = { std::ldexp (1.0 + 0.618 * (i % 1000) / 1000.0, i % 40 - 30), -0.001 * i, 1.0e-6 * i, 2.0 * std::sin (0.3 * i) };
        double wide[4];
        antiderivativesFourWide (in, wide);
        const simd::Double2 low = logCoshAntiderivative (simd::Double2 { in[0], in[1] });
        const simd::Double2 high = logCoshAntiderivative (simd::Double2 { in[2], in[3] });
        const double narrow[4] = { low[0], low[1], high[0], high[1] };
        differences += std::memcmp (wide, narrow, sizeof wide) != 0;
    }
    EXPECT_EQ (differences, 0);
}
#endif

TEST (ConverterStage, ShortBlocksSoundAsOneLongBlock)
{
    // Every state the stage carries from one call to the next (the hold, the anti-alias banks, the bit reducer's
    // filters and generators, the crunch) must come out of a call as it went on: split at odd places, the output
    // and the generator are the same as in one call, bit for bit. Stereo only without draws: two channels draw
    // in turns per call, by design.
    const LaneCase cases[] = {
        { 0, 2, false, false, 7000.0f, 6.0f, 0.7f }, { 1, 2, false, false, 16000.0f, 10.0f, 0.5f },
        { 0, 1, false, false, 11000.0f, 4.0f, 0.9f }, { 1, 0, false, true, 3000.0f, 12.0f, 0.2f },
        { 1, 2, false, true, 9000.0f, 16.0f, 0.6f },
    };
    const int length = 512;
    const int splits[] = { 37, 100, 64, 1, 200, 110 };
    std::vector<float> left ((size_t) length), right ((size_t) length);
    for (int i = 0; i < length; ++i)
    {
        left[(size_t) i] = 0.8f * std::sin (0.031f * (float) i) + (i % 13 == 0 ? 0.3f : 0.0f);
        right[(size_t) i] = -1.4f * std::sin (0.17f * (float) i);
    }

    for (const auto& lc : cases)
    {
        SCOPED_TRACE (testing::Message() << "os " << lc.os << " alias " << lc.alias << " rate " << lc.rate);
        ConverterStage::Settings settings;
        settings.alias = lc.alias;
        settings.lowCpu = lc.lowCpu;
        settings.machine = machineForEra (4);
        settings.blockRate = lc.rate;
        std::vector<float> results[2][2];
        juce::uint32 seeds[2] = { 5, 5 };
        for (int split = 0; split < 2; ++split)
        {
            ConverterStage stage;
            stage.prepare (rate, 512);
            stage.setOversampling (lc.os);
            stage.setTargets (lc.rate, lc.bits, lc.crunch, false);
            std::vector<float> l = left, r = right;
            int start = 0;
            for (int k = 0; start < length; ++k)
            {
                const int count = split == 0 ? length : std::min (splits[k], length - start);
                float* pointers[2] = { l.data() + start, r.data() + start };
                const bool draws = lc.alias != 0 || ! lc.lowCpu;
                stage.process (pointers, draws && lc.bits < 16.0f ? 1 : 2, count, settings, seeds[split]);
                start += count;
            }
            results[split][0] = l;
            results[split][1] = r;
        }
        EXPECT_EQ (seeds[0], seeds[1]);
        EXPECT_NE (results[0][0], left) << "the stage did nothing";
        for (int ch = 0; ch < 2; ++ch)
        {
            int differences = 0;
            for (size_t i = 0; i < (size_t) length; ++i)
                differences += std::memcmp (&results[0][ch][i], &results[1][ch][i], sizeof (float)) != 0;
            EXPECT_EQ (differences, 0) << "channel " << ch;
        }
    }
}

TEST (ConverterStage, BitsDrawItsDitherAndHissFromTheSharedGeneratorSampleBySample)
{
    // Each processed sample of each channel takes two draws for the dither (not with DIRTY) and one for the hiss
    // (not with low CPU): after a block the shared generator stands exactly that many steps on, on either path.
    struct Case
    {
        int os, alias;
        bool lowCpu;
        int channels, drawsPerSample;
    };
    const Case cases[] = {
        { 0, 0, false, 2, 1 }, { 0, 0, true, 2, 0 }, { 1, 1, true, 2, 2 },
        { 2, 2, false, 2, 3 }, { 1, 2, false, 1, 3 }, { 0, 1, false, 1, 3 },
    };
    for (const auto& c : cases)
        for (int wide = 0; wide < 2; ++wide)
        {
            SCOPED_TRACE (testing::Message() << "os " << c.os << " alias " << c.alias << " lowCpu " << c.lowCpu
                                             << " channels " << c.channels << " wide " << wide);
            cpu::allowAvx2 (wide != 0);
            ConverterStage stage;
            stage.prepare (rate, 512);
            stage.setOversampling (c.os);
            stage.setTargets (48000.0f, 9.0f, 0.0f, false);
            ConverterStage::Settings settings;
            settings.alias = c.alias;
            settings.lowCpu = c.lowCpu;
            settings.machine = machineForEra (4);
            std::vector<float> left (512), right (512);
            juce::uint32 seed = 12345;
            for (int block = 0; block < 6; ++block) // the last one after the knob ramps
            {
                for (int i = 0; i < 512; ++i)
                    left[(size_t) i] = right[(size_t) i] = 0.5f * std::sin (0.05f * (float) (i + 512 * block));
                float* pointers[2] = { left.data(), right.data() };
                const juce::uint32 before = seed;
                stage.process (pointers, c.channels, 512, settings, seed);
                if (block == 5)
                {
                    juce::uint32 expected = before;
                    for (int k = 0; k < (512 << c.os) * c.channels * c.drawsPerSample; ++k)
                        stepChainRandom (expected);
                    EXPECT_EQ (seed, expected);
                }
            }
        }
    cpu::allowAvx2 (true);
}

TEST (ConverterStage, AtRestAfterCrushingPassesTheSignalAsIfSkipped)
{
    // RATE at the cap, BITS at 16 and CRUNCH at 0 do nothing to a sample: once the knobs have glided there after a
    // stretch of heavy crushing, the stage must hand every sample back untouched and draw nothing from the shared
    // generator, as if it were not in the chain, whatever its filters, holds and tables still held.
    for (int alias = 0; alias <= 2; ++alias)
        for (const int channels : { 1, 2 })
        {
            SCOPED_TRACE (testing::Message() << "alias " << alias << ", " << channels << " channels");
            ConverterStage stage;
            stage.prepare (rate, 512);
            ConverterStage::Settings settings;
            settings.alias = alias;
            settings.machine = machineForEra (0);
            juce::uint32 seed = 11;
            juce::Random random (3);
            std::vector<float> left (512), right (512);
            auto block = [&]
            {
                for (size_t i = 0; i < left.size(); ++i)
                {
                    left[i] = 0.9f * (2.0f * random.nextFloat() - 1.0f);
                    right[i] = 0.5f * (2.0f * random.nextFloat() - 1.0f);
                }
                float* pointers[2] = { left.data(), right.data() };
                stage.process (pointers, channels, (int) left.size(), settings, seed);
            };

            settings.blockRate = 6000.0f;
            stage.setTargets (6000.0f, 5.0f, 0.8f, false);
            for (int b = 0; b < 20; ++b)
                block();
            settings.blockRate = 48000.0f;
            stage.setTargets (48000.0f, 16.0f, 0.0f, false);
            for (int b = 0; b < 6; ++b) // the 40 ms ramps
                block();

            for (int b = 0; b < 4; ++b)
            {
                const juce::uint32 seedBefore = seed;
                random.setSeed (100 + b);
                std::vector<float> expectedLeft (512), expectedRight (512);
                for (size_t i = 0; i < left.size(); ++i)
                {
                    expectedLeft[i] = 0.9f * (2.0f * random.nextFloat() - 1.0f);
                    expectedRight[i] = 0.5f * (2.0f * random.nextFloat() - 1.0f);
                }
                random.setSeed (100 + b);
                block();
                EXPECT_EQ (left, expectedLeft) << "block " << b;
                if (channels == 2)
                    EXPECT_EQ (right, expectedRight) << "block " << b;
                EXPECT_EQ (seed, seedBefore) << "block " << b;
            }
        }
}
