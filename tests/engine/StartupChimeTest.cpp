#include "engine/ChainRig.h"

// The standalone program's start-up chime: an arpeggio on the root that starts a note every 55 ms, 3.5 s long,
// added to the output after the effect.

using namespace chaintest;

namespace
{
constexpr double rate = 48000.0;

// Renders the chime directly and returns its left channel.
juce::AudioBuffer<float> renderChime (NewProjectAudioProcessor& p, int numSamples)
{
    juce::AudioBuffer<float> out (1, numSamples);
    p.startStartupChime();
    for (int done = 0; done < numSamples; done += 512)
    {
        const int n = std::min (512, numSamples - done);
        p.renderStartupChime (n);
        out.copyFrom (0, done, p.startupChime.buffers[0].data(), n);
    }
    return out;
}

double noteHz (int midi) { return 440.0 * std::pow (2.0, (midi - 69) / 12.0); }
}

TEST (StartupChime, PlaysTheRootArpeggioOneNoteEveryFiftyFiveMilliseconds)
{
    ChainRig rig ({ rate, 512, 2, true });
    rig.processor->rootNote.store (0);
    const auto chime = renderChime (*rig.processor, static_cast<int> (0.3 * rate));

    const int ms = static_cast<int> (rate / 1000.0);
    // C4 alone in its first 50 ms; G4 enters at 55 ms.
    const double c4 = toneAmplitude (chime, 0, 5 * ms, 45 * ms, noteHz (60), rate);
    const double g4Early = toneAmplitude (chime, 0, 5 * ms, 45 * ms, noteHz (67), rate);
    const double g4Late = toneAmplitude (chime, 0, 65 * ms, 40 * ms, noteHz (67), rate);
    EXPECT_GT (c4, 0.02);
    EXPECT_LT (g4Early, 0.1 * c4);
    EXPECT_GT (g4Late, 5.0 * g4Early);
    EXPECT_LE (peakOf (chime), 0.25f);
}

TEST (StartupChime, ComesFromItsQueuedEventAndEndsAfterThreeAndAHalfSeconds)
{
    ChainRig rig ({ rate, 512, 2, true });
    auto& p = *rig.processor;
    {
        const auto scope = p.uiSoundQueue.write (1);
        ASSERT_EQ (scope.blockSize1, 1);
        UiSoundEvent e;
        e.kind = 2;
        e.gain = 1.0f;
        p.uiSoundEvents[(size_t) scope.startIndex1] = e;
    }

    // The live input is off in the standalone program by default: everything heard is the chime.
    const auto out = rig.run (sine (440.0, 0.5, rate), static_cast<juce::int64> (4.0 * rate));
    EXPECT_GT (peakOf (out, 0, static_cast<int> (rate)), 0.02f);
    EXPECT_LE (peakOf (out), 0.5f);
    EXPECT_EQ (peakOf (out, static_cast<int> (3.55 * rate), static_cast<int> (0.4 * rate)), 0.0f);
    EXPECT_FALSE (p.startupChime.active);
}
