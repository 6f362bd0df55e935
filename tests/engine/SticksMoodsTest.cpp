#include "engine/ChainRig.h"
#include "engine/ParameterIds.h"

// The two sticks bend the knobs (published as the block's effective RATE and BITS), the pad overrides them, and
// the motion loop records a stick and plays it back in time.

using namespace chaintest;

namespace
{
struct StickCase
{
    const char* name;
    float perfX, perfY, moodX, moodY;
    float rate, bits; // effective values with every knob at its default (48000 Hz, 16 bits)
};

class Sticks : public ::testing::TestWithParam<StickCase> {};

void oneBlock (ChainRig& rig)
{
    rig.run (sine (440.0, 0.3, 48000.0), 512);
}
}

TEST_P (Sticks, BendTheKnobsAsTheirCornersAndMoodsSay)
{
    const auto c = GetParam();
    ChainRig rig;
    rig.set (qsParamId::perfX, c.perfX);
    rig.set (qsParamId::perfY, c.perfY);
    rig.set (qsParamId::moodX, c.moodX);
    rig.set (qsParamId::moodY, c.moodY);
    rig.prepare(); // the first block after prepare takes the sticks without smoothing
    oneBlock (rig);
    EXPECT_NEAR (rig.processor->effectiveRate.load(), c.rate, 0.5f);
    EXPECT_NEAR (rig.processor->effectiveBits.load(), c.bits, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (
    Corners, Sticks,
    ::testing::Values (StickCase { "dream", 0.0f, 0.0f, 0.0f, 1.0f, 30000.0f, 14.0f },
                       StickCase { "dreamAndDisc", 0.0f, 0.0f, 0.5f, 0.8660254f, 25719.64f, 13.0f },
                       StickCase { "eightBit", 0.0f, 0.0f, -0.8660254f, -0.5f, 11025.0f, 8.0f },
                       StickCase { "barelyMoved", 0.0f, 0.0f, 0.015f, 0.0f, 48000.0f, 16.0f },
                       StickCase { "crush", 1.0f, 0.0f, 0.0f, 0.0f, 5500.0f, 8.0f },
                       StickCase { "tapeWobble", -1.0f, 0.0f, 0.0f, 0.0f, 48000.0f, 16.0f }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (Sticks, PushingPerformBringsTheEffectInEvenWithMixAtZero)
{
    ChainRig rig;
    rig.set (qsParamId::autoGain, 0.0f);
    rig.set (qsParamId::mix, 0.0f);
    rig.set (qsParamId::bits, 4.0f);
    const int latency = rig.processor->getLatencySamples();
    const auto signal = sine (440.0, 0.3, 48000.0);
    auto wetShare = [&] (const juce::AudioBuffer<float>& out, juce::int64 offset)
    {
        float d = 0.0f;
        for (int i = 4800; i < out.getNumSamples(); ++i)
            d = std::max (d, std::abs (out.getSample (0, i) - signal (0, i + offset - latency)));
        return d;
    };
    EXPECT_LT (wetShare (rig.run (signal, 9600), 0), 1.0e-5f);
    rig.set (qsParamId::perfY, 0.6f);
    EXPECT_GT (wetShare (rig.run ([&] (int ch, juce::int64 i) { return signal (ch, i + 9600); }, 9600), 9600), 0.02f);
}

TEST (Sticks, ThePadOverridesTheStickItIsRoutedTo)
{
    ChainRig rig;
    auto& pad = rig.processor->stickState;
    pad.leftX.store (1.0f);
    pad.leftPhase.store (1);
    oneBlock (rig);
    EXPECT_NEAR (rig.processor->effectiveRate.load(), 48000.0f, 0.5f); // not routed yet

    pad.directMask.store (1);
    rig.prepare();
    oneBlock (rig);
    EXPECT_NEAR (rig.processor->effectiveRate.load(), 5500.0f, 0.5f);

    pad.leftPhase.store (0); // let go: back to the parameters
    rig.prepare();
    oneBlock (rig);
    EXPECT_NEAR (rig.processor->effectiveRate.load(), 48000.0f, 0.5f);
}

TEST (MotionLoop, RecordsOneBarOfThePerformStickAndPlaysItBack)
{
    ChainRig rig ({ 48000.0, 480 });
    auto& p = *rig.processor;
    rig.set (qsParamId::motionBars, 0.0f); // one bar: 4 beats, 2 s at 120 bpm, 64 steps of 1500 samples
    auto quiet = [] (int, juce::int64) { return 0.1f; };

    // Crush for the first half of the bar, rest for the second: set before each block from the phase it will have.
    auto followTheBar = [&] (juce::int64)
    {
        const double phase = std::fmod (p.motionPhase.load() + 480.0 / 96000.0, 1.0);
        rig.set (qsParamId::perfX, phase < 0.5 ? 1.0f : 0.0f);
    };
    rig.run (quiet, 96000, {}, followTheBar);

    // Armed, the loop records from where it is until it comes round to that step again.
    p.motionRecMask.store (1);
    p.motionState.store (1);
    rig.run (quiet, 96000 + 960, {}, followTheBar);
    EXPECT_EQ (p.motionState.load(), 3);
    EXPECT_EQ (p.motionMask.load(), 1);

    // Play back with the stick parameter at rest: the loop drives the crush.
    rig.set (qsParamId::perfX, 0.0f);
    int crushed = 0, clean = 0;
    rig.run (quiet, 96000, {}, [&] (juce::int64)
             {
                 const double phase = p.motionPhase.load();
                 const float rate = p.effectiveRate.load();
                 if (phase > 0.05 && phase < 0.45)
                     crushed += rate < 6000.0f ? 1 : 0;
                 if (phase > 0.55 && phase < 0.95)
                     clean += rate > 47000.0f ? 1 : 0;
             });
    EXPECT_GT (crushed, 60);
    EXPECT_GT (clean, 60);

    // Clearing the loop hands the stick back.
    p.motionState.store (0);
    oneBlock (rig);
    oneBlock (rig);
    EXPECT_NEAR (p.effectiveRate.load(), 48000.0f, 1.0f);
}
