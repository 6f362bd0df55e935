/*
 * Asks a fresh processor which layouts it supports, then compares pairs of rendered runs. Each
 * pair gets the same sine and the same settings and differs in one thing: the side-chain signal,
 * or a mono against a stereo main bus. Comparing channel 0 sample by sample then shows whether
 * that one thing reached the output.
 */
#include "engine/ChainRig.h"
#include "engine/ParameterIds.h"

// The bus contract: which layouts the processor accepts, that a mono bus is processed as left = right, and that
// an enabled side-chain is only ever listened to (the rumble feed), never processed into the output.

using namespace chaintest;

namespace
{
using Set = juce::AudioChannelSet;

// The order of the input buses matters: the main bus is index 0 and the side-chain index 1.
juce::AudioProcessor::BusesLayout layout (Set mainIn, Set sideChain, Set mainOut)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (mainIn);
    l.inputBuses.add (sideChain);
    l.outputBuses.add (mainOut);
    return l;
}

// A mono main bus with a stereo side-chain behind it in the buffer.
class SideChainRig : public ChainRig
{
public:
    // The layout must be set before prepare(), since a processor is prepared for the channels it
    // has at that moment.
    explicit SideChainRig (std::function<float (int, juce::int64)> sideSignal)
        : ChainRig ({ 48000.0, 256, 1 }), side (std::move (sideSignal))
    {
        EXPECT_TRUE (processor->setBusesLayout (layout (Set::mono(), Set::stereo(), Set::mono())));
        prepare();
    }

    // One main channel and two side-chain channels. JUCE lays input buses one after another in the
    // buffer, so the side-chain sits in channels 1 and 2.
    int bufferChannels() const override { return 3; }

    // The signal is asked for with the buffer channel, 1 or 2, and a position offset by start, one
    // whole channel after the other. Channel 0 is left alone.
    void fillExtraChannels (juce::AudioBuffer<float>& block, juce::int64 start) override
    {
        for (int ch = 1; ch < 3; ++ch)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample (ch, i, side (ch, start + i));
    }

    std::function<float (int, juce::int64)> side;
};

// Both rigs of a comparison need this same call, otherwise the settings would explain a
// difference.
void stereoColour (ChainRig& rig)
{
    rig.set (qsParamId::era, 5.0f); // wide, with a side delay
    rig.set (qsParamId::rate, 16000.0f);
    rig.set (qsParamId::alias, 0.0f);
    rig.set (qsParamId::crunch, 0.3f);
    rig.set (qsParamId::compOn, 1.0f);
    rig.set (qsParamId::limOn, 1.0f);
}
}

TEST (BusLayout, AcceptsMatchingMonoOrStereoMainBusesAndAMonoOrStereoSideChain)
{
    NewProjectAudioProcessor p;
    const auto disabled = Set::disabled();
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::stereo(), disabled, Set::stereo())));
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::mono(), disabled, Set::mono())));
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo(), Set::mono())));
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono(), Set::stereo())));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout (Set::mono(), disabled, Set::stereo())));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout (Set::stereo(), Set::create5point1(), Set::stereo())));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout (Set::create5point1(), disabled, Set::create5point1())));
}

TEST (BusLayout, AnEnabledSideChainNeverLeaksIntoAMonoOutput)
{
    const auto main = sine (440.0, 0.4, 48000.0);
    SideChainRig quiet ([] (int, juce::int64) { return 0.0f; });
    juce::Random random (3);
    // The generator is captured by reference, so it has to outlive this rig. The values run from
    // -0.8 to 0.8.
    SideChainRig loud ([&random] (int, juce::int64) { return random.nextFloat() * 1.6f - 0.8f; });
    stereoColour (quiet);
    stereoColour (loud);

    const auto a = quiet.run (main, 24000);
    const auto b = loud.run (main, 24000);
    // Equality is exact because the two rigs differ only in the side-chain, so even a tiny leak
    // would fail.
    for (int i = 0; i < 24000; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << "sample " << i;
}

TEST (BusLayout, AMonoBusIsProcessedAsLeftEqualsRight)
{
    ChainRig mono ({ 48000.0, 512, 1 });
    ChainRig stereo ({ 48000.0, 512, 2 });
    stereoColour (mono);
    stereoColour (stereo);
    const auto signal = sine (300.0, 0.5, 48000.0);
    const auto m = mono.run (signal, 24000);
    const auto s = stereo.run (signal, 24000);
    // Two different channel layouts are compared here, so a tolerance of 1e-5, 100 dB below full
    // scale, replaces exact equality. Only the left channel of the stereo run is read.
    for (int i = 0; i < 24000; ++i)
        ASSERT_NEAR (m.getSample (0, i), s.getSample (0, i), 1.0e-5f) << "sample " << i;
}
