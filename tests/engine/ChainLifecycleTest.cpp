#include "engine/ChainRig.h"
#include "engine/ParameterIds.h"

// The chain over time: it sleeps after three seconds of silence and wakes cleanly, the program's own sounds keep
// it awake, and a host that prepares again (new rate or block size) loses nothing and races nothing.

using namespace chaintest;

namespace
{
constexpr double rate = 48000.0;

bool ringsSilent (const NewProjectAudioProcessor& p)
{
    auto silent = [] (const auto& ring) { return std::all_of (ring.begin(), ring.end(), [] (float v) { return v == 0.0f; }); };
    return silent (p.analysisRingL) && silent (p.analysisRingR) && silent (p.scopeRingDry) && silent (p.scopeRingWet)
        && p.inputLevel.load() == 0.0f && p.outputLevel.load() == 0.0f;
}
}

TEST (ChainSleep, AfterThreeSecondsOfSilenceTheOutputIsExactlyZero)
{
    ChainRig rig;
    rig.set (qsParamId::verb, 1.0f);
    rig.set (qsParamId::mix, 1.0f);
    rig.run (sine (500.0, 0.5, rate), 4800);

    // 512-sample blocks: the count of silent samples passes 144000 in the block that brings it to 144384.
    const auto tail = rig.run ([] (int, juce::int64) { return 0.0f; }, 160000);
    const float ringing = peakOf (tail, 140000, 3584);
    EXPECT_GT (ringing, 0.001f); // the reverb still rings just before
    EXPECT_EQ (peakOf (tail, 144384 - 512, 160000 - 144384 + 512), 0.0f);
    EXPECT_TRUE (rig.processor->sleeping.load());
    EXPECT_TRUE (ringsSilent (*rig.processor));

    // The first sound wakes it, with no reverb left over from before.
    const auto woken = rig.run ([] (int, juce::int64 i) { return i == 0 ? 1.0e-4f : 0.0f; }, 2048);
    EXPECT_FALSE (rig.processor->sleeping.load());
    EXPECT_GT (peakOf (woken), 0.0f);
    EXPECT_LT (peakOf (woken), 0.1f * ringing);
}

TEST (ChainSleep, TheProgramsOwnSoundKeepsItAwake)
{
    ChainRig rig;
    rig.processor->mediaKind.store (1);
    rig.processor->mediaPlaying.store (true);
    rig.run ([] (int, juce::int64) { return 0.0f; }, 200000);
    EXPECT_FALSE (rig.processor->sleeping.load());

    rig.processor->mediaPlaying.store (false);
    rig.processor->loadScreenOn.store (true);
    rig.run ([] (int, juce::int64) { return 0.0f; }, 200000);
    EXPECT_FALSE (rig.processor->sleeping.load());

    rig.processor->loadScreenOn.store (false);
    rig.run ([] (int, juce::int64) { return 0.0f; }, 200000);
    EXPECT_TRUE (rig.processor->sleeping.load());
}

TEST (ChainPrepare, ASecondPreparationKeepsTheTakeTheLoopAndTheLatency)
{
    ChainRig rig;
    auto& p = *rig.processor;
    rig.set (qsParamId::era, 4.0f);
    rig.set (qsParamId::os, 2.0f);
    const int latency = p.getLatencySamples();

    // A recording in progress and a recorded motion loop.
    p.recordBuffer.setSize (2, 96000);
    p.recordBuffer.clear();
    p.recordPosition.store (0);
    p.recordingActive.store (true);
    p.motionPoints[0][5] = 0.75f;
    p.motionMask.store (1);
    p.motionState.store (3);

    rig.run (sine (440.0, 0.5, rate), 24000);
    const int recorded = p.recordPosition.load();
    EXPECT_EQ (recorded, 24000);

    for (const auto& [newRate, block] : { std::pair { 96000.0, 128 }, std::pair { 44100.0, 4096 }, std::pair { 48000.0, 512 } })
    {
        rig.opts.sampleRate = newRate;
        rig.opts.blockSize = block;
        rig.prepare();
        EXPECT_EQ (p.getLatencySamples(), latency);
        const auto out = rig.run (sine (440.0, 0.5, newRate), 9000);
        EXPECT_TRUE (allFinite (out));
        EXPECT_GT (peakOf (out, 4500), 0.05f);
    }

    // Samples at another rate cannot join the take: it stops at the first change of rate and keeps what it holds.
    EXPECT_FALSE (p.recordingActive.load());
    EXPECT_EQ (p.recordPosition.load(), recorded);
    EXPECT_GT (p.recordBuffer.getMagnitude (0, 0, recorded), 0.05f); // the first part is still there
    EXPECT_EQ (p.motionPoints[0][5], 0.75f);
    EXPECT_EQ (p.motionState.load(), 3);
}

TEST (ChainPrepare, AHostThatNeverPreparesGetsItsInputBack)
{
    NewProjectAudioProcessor p;
    p.setPlayConfigDetails (2, 2, 48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    for (int i = 0; i < 256; ++i)
    {
        buffer.setSample (0, i, 0.25f);
        buffer.setSample (1, i, i == 9 ? std::numeric_limits<float>::quiet_NaN() : -0.5f);
    }
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getSample (0, 100), 0.25f);
    EXPECT_EQ (buffer.getSample (1, 100), -0.5f);
    EXPECT_EQ (buffer.getSample (1, 9), 0.0f);
}

// What counts as silence: the largest magnitude of either channel, after non-finite samples are cleared, against
// the threshold (one channel, a negative signal or a single sample are enough to stay awake).
TEST (ChainSleep, TheInputsPeakDecidesWhetherItSleeps)
{
    struct Case
    {
        const char* name;
        std::function<float (int, juce::int64)> signal;
        bool sleeps;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { "right channel just above", [] (int ch, juce::int64) { return ch == 1 ? 1.1e-5f : 0.0f; }, false },
        { "negative just above", [] (int, juce::int64) { return -1.1e-5f; }, false },
        { "one sample per block", [] (int ch, juce::int64 i) { return ch == 0 && i % 512 == 300 ? 0.02f : 0.0f; }, false },
        { "just below on both", [] (int ch, juce::int64) { return ch == 0 ? 0.9e-5f : -0.9e-5f; }, true },
        { "NaN and infinity", [=] (int ch, juce::int64 i) { return i % 3 == 0 ? nan : (ch == 0 ? inf : -inf); }, true },
    };
    for (const auto& c : cases)
    {
        ChainRig rig;
        rig.run (c.signal, 160000);
        EXPECT_EQ (c.sleeps, rig.processor->sleeping.load()) << c.name;
    }
}

// Short blocks are timed one in every 512 samples: the DSP load and the stage spans must still be renewed, and the
// five spans still make up the whole block.
TEST (ChainLoad, ShortAndUnevenBlocksStillRenewTheLoadReadings)
{
    for (const std::vector<int> blocks : { std::vector<int> { 32 }, std::vector<int> { 7, 200, 33 } })
    {
        ChainRig rig;
        rig.run (sine (500.0, 0.5, rate), 48000, blocks);
        const auto& load = rig.processor->stageLoad;
        const float whole = load[5].load();
        float parts = 0.0f;
        for (size_t k = 0; k < 5; ++k)
            parts += load[k].load();
        EXPECT_GT (whole, 0.0f) << blocks.size();
        EXPECT_NEAR (parts, whole, 1.0e-4f * whole) << blocks.size();
        EXPECT_GT (rig.processor->getDspLoad(), 0.0) << blocks.size();
    }
}

TEST (ChainBeat, WhileTheHostPlaysEachBlockPlacesTheBeatWithAFreshStamp)
{
    // The beat-synced views project the published beat forward from its stamp: a stamp left from an earlier block
    // would run the beat ahead by the time since. The host plays, stands, and plays again.
    ChainRig rig (RigOptions { rate, 32 });
    TestPlayHead head;
    head.playing = true;
    head.ppq = 8.0;
    rig.usePlayHead (head);
    auto& p = *rig.processor;
    auto clockSeconds = [] { return juce::Time::getMillisecondCounterHiRes() * 0.001; };

    for (const bool playing : { true, false, true })
    {
        head.playing = playing;
        rig.run (sine (500.0, 0.5, rate), 4800);
        const double before = clockSeconds();
        rig.run (sine (500.0, 0.5, rate), 32);
        const double after = clockSeconds();
        EXPECT_EQ (p.beatSource.load(), playing ? 1 : 0) << playing;
        if (! playing)
            continue;
        EXPECT_GE (p.beatStamp.load(), before);
        EXPECT_LE (p.beatStamp.load(), after);
        EXPECT_NEAR (p.beatPosition.load(), head.ppq, 1.0e-9); // the beat at the end of the block
        EXPECT_EQ (p.beatTempo.load(), head.bpm);
    }
}
