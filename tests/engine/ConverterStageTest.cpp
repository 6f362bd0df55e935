#include "engine/ChainRig.h"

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
    const auto dirty = runNeutral ([] (ChainRig& r) { r.set ("rate", 8000.0f); r.set ("alias", 0.0f); }, 6000.0, 0.5);
    const double alias = toneAmplitude (dirty, 0, settleSamples, measureSamples, 2000.0, rate) / 0.5;
    const double held = toneAmplitude (dirty, 0, settleSamples, measureSamples, 6000.0, rate) / 0.5;
    EXPECT_NEAR (toDb (alias), toDb (holdGain (2000.0)), 1.0);
    EXPECT_NEAR (toDb (held), toDb (holdGain (6000.0)), 1.0);

    // CLEAN's Butterworth filters take the alias down by at least 30 dB more.
    const auto clean = runNeutral ([] (ChainRig& r) { r.set ("rate", 8000.0f); r.set ("alias", 2.0f); }, 6000.0, 0.5);
    const double cleanAlias = toneAmplitude (clean, 0, settleSamples, measureSamples, 2000.0, rate) / 0.5;
    EXPECT_LT (toDb (cleanAlias), toDb (alias) - 30.0);

    // At the top of the range RATE does nothing: no component at the image frequency.
    const auto open = runNeutral ([] (ChainRig& r) { r.set ("rate", 48000.0f); r.set ("alias", 0.0f); }, 6000.0, 0.5);
    EXPECT_LT (toDb (toneAmplitude (open, 0, settleSamples, measureSamples, 2000.0, rate)), -100.0);
}

TEST (ConverterBits, QuantisationResidualFollowsTheBitDepth)
{
    auto residualDb = [] (float bits)
    {
        const auto out = runNeutral ([bits] (ChainRig& r) { r.set ("bits", bits); r.set ("alias", 0.0f); }, 997.0, 0.5);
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
        const auto out = runNeutral ([bits] (ChainRig& r) { r.set ("bits", bits); r.set ("alias", 0.0f); }, 997.0, 0.5);
        return residualRms (out, 0, settleSamples, measureSamples, 997.0, rate);
    };
    EXPECT_GT (toDb (residual (15.9f)), -110.0);
    EXPECT_LT (toDb (residual (16.0f)), -110.0);
}
