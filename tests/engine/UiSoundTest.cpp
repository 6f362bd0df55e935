#include <gtest/gtest.h>

#include "engine/MediaTestSupport.h"

using signals::Samples;

namespace
{
constexpr double rate = 48000.0;

/** Renders UI sounds straight into a zeroed stereo pair, in blocks as a device would ask for them. */
std::array<Samples, 2> render (NewProjectAudioProcessor& p, int numSamples, int block = 480, double sr = rate)
{
    std::array<Samples, 2> out { Samples ((size_t) numSamples, 0.0f), Samples ((size_t) numSamples, 0.0f) };
    for (int start = 0; start < numSamples; start += block)
    {
        const int n = juce::jmin (block, numSamples - start);
        renderUiSounds (p, out[0].data() + start, out[1].data() + start, n, sr);
    }
    return out;
}

int lastNonZero (const Samples& x)
{
    for (int i = (int) x.size(); --i >= 0;)
        if (x[(size_t) i] != 0.0f)
            return i;
    return -1;
}

int activeToneVoices (const NewProjectAudioProcessor& p)
{
    int count = 0;
    for (const auto& v : p.uiToneVoices)
        count += v.active ? 1 : 0;
    return count;
}
}

TEST (UiSoundVoice, NoteIsAPulseOfItsShapeThatDecaysToSilence)
{
    for (const float shape : { 0.5f, 0.25f })
    {
        NewProjectAudioProcessor p;
        p.playUiNote (69, 1.0f, shape); // 440 Hz
        const auto out = render (p, (int) (1.5 * rate));
        const auto& left = out[0];
        EXPECT_EQ (left, out[1]) << "a UI sound is the same on both channels";

        // Right after the 2 ms attack the pulse stands at +-0.18 times the game-sound volume.
        const double expectedPeak = 0.18 * 0.45;
        EXPECT_NEAR (signals::peak (left, 0, 200), expectedPeak, 0.002) << shape;

        int positive = 0, counted = 0;
        for (int i = 96; i < 96 + 4800; ++i, ++counted)
            positive += left[(size_t) i] > 0.0f ? 1 : 0;
        EXPECT_NEAR ((double) positive / counted, shape, 0.01) << "pulse width " << shape;

        // 0.12 s decay: the level falls below 0.0001 after about 1.1 s and the voice goes idle.
        const double endSeconds = lastNonZero (left) / rate;
        EXPECT_GT (endSeconds, 1.0) << shape;
        EXPECT_LT (endSeconds, 1.2) << shape;
        EXPECT_EQ (activeToneVoices (p), 0);
    }
}

TEST (UiSoundVoice, ClickSweepGlidesToItsTargetAndDecaysLonger)
{
    NewProjectAudioProcessor plain, swept;
    plain.playUiClick (1000.0f, 1.0f, 1, 0.0f);
    swept.playUiClick (1000.0f, 1.0f, 1, 2000.0f);
    const auto a = render (plain, (int) (2 * rate))[0];
    const auto b = render (swept, (int) (2 * rate))[0];

    EXPECT_NEAR (signals::spectralPeakHz (a, rate, 11, 0, 200.0, 5000.0), 1000.0, 15.0);
    // After five 30 ms time constants the pitch stands within 1 % of the sweep's target.
    EXPECT_NEAR (signals::spectralPeakHz (b, rate, 10, (int) (0.15 * rate), 200.0, 5000.0), 2000.0, 40.0);

    const double ratio = (double) lastNonZero (b) / (double) lastNonZero (a);
    EXPECT_GT (ratio, 1.7);
    EXPECT_LT (ratio, 1.82);
}

TEST (UiSoundVoice, NoiseBurstFollowsTheEffectsRateAndBits)
{
    struct Case
    {
        float effectiveBits;
        double steps; // quantiser steps per unit
    };
    for (const auto& c : { Case { 4.0f, 8.0 }, Case { 12.0f, 128.0 } })
    {
        for (int burst = 0; burst < 20; ++burst)
        {
            NewProjectAudioProcessor p;
            p.uiSoundRandom.setSeed (1000 + burst);
            p.effectiveRate.store (8000.0f);
            p.effectiveBits.store (c.effectiveBits);
            p.playUiNoise (1.0f);
            const auto out = render (p, 2048);

            // The renderer's own float arithmetic, so that the value behind each sample comes back exactly.
            const float decay = (float) std::exp (-1.0 / (0.035 * rate));
            const float volume = 0.12f * 0.45f; // glitch volume
            float level = 1.0f;
            long first = 0;
            int firstChange = -1;
            for (int i = 0; i < 2048; ++i)
            {
                const double value = out[0][(size_t) i] / (level * volume);
                const long k = std::lround (value * c.steps);
                ASSERT_NEAR (value * c.steps, (double) k, 1.0e-3) << "sample " << i;
                ASSERT_LE (std::abs (k), (long) c.steps);
                if (i == 0)
                    first = k;
                else if (firstChange < 0 && k != first)
                    firstChange = i;
                level *= decay;
            }
            // 48 kHz over an 8 kHz effect: each value holds 6 samples times 2..7 at first.
            if (firstChange >= 0)
                EXPECT_GE (firstChange, 12) << "burst " << burst;
        }
    }
}

TEST (UiSoundVoice, QueueHolds63AndTheNextRenderStartsThemAll)
{
    NewProjectAudioProcessor p;
    for (int i = 0; i < 70; ++i)
        p.playUiNote (60 + (i % 12), 0.5f, 0.5f);
    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 63) << "the 64th and later are dropped";

    render (p, 480);
    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 0);
    EXPECT_EQ (activeToneVoices (p), 24);

    // With every voice busy a new sound takes over the oldest one.
    render (p, 480);
    p.uiToneVoices[5].age += 100000;
    p.playUiClick (3000.0f, 0.5f, 0, 0.0f);
    render (p, 1);
    EXPECT_EQ (p.uiToneVoices[5].voice, 7);
    EXPECT_EQ (p.uiToneVoices[5].age, 1);
}

TEST (UiSoundVoice, KeepAwakeNoiseWhileTheCooldownRuns)
{
    NewProjectAudioProcessor p;
    const auto quiet = render (p, 4800)[0];
    EXPECT_EQ (signals::peak (quiet), 0.0);

    p.cooldownPassed (6.0);
    const auto awake = render (p, 4800)[0];
    EXPECT_GT (signals::peak (awake), 0.0);
    EXPECT_LE (signals::peak (awake), 0.0001);
}

TEST (UiSoundVoice, ScaleNotesFollowTheChosenScaleAndRoot)
{
    NewProjectAudioProcessor p;
    struct Case
    {
        int scale, root, degree, octave, note;
    };
    const Case cases[] {
        { 2, 0, 0, 0, 48 },    // MINOR PENTA 0 3 5 7 10 from C3
        { 2, 0, 4, 0, 58 },
        { 2, 0, 7, 0, 65 },    // degree 7 of 5 notes: scale[2] one octave up
        { 2, 3, 7, 1, 80 },
        { 0, 0, 7, 0, 60 },    // MAJOR has 7 notes
        { 9, 0, 13, 0, 61 },   // CHROMATIC
        { 2, 0, 0, 10, 127 },  // clamped
        { 2, 0, 0, -10, 0 },
        { 42, 0, 1, 0, 49 },   // an index beyond the table takes the last scale (CHROMATIC)
        { -5, 0, 1, 0, 50 },   // a negative one the first (MAJOR)
    };
    for (const auto& c : cases)
    {
        p.scaleIndex.store (c.scale);
        p.rootNote.store (c.root);
        EXPECT_EQ (p.getScaleNote (c.degree, c.octave), c.note) << c.scale << " " << c.degree << " " << c.octave;
    }

    p.scaleIndex.store (2);
    p.rootNote.store (0);
    EXPECT_EQ (p.scaleSize(), 5);
    EXPECT_EQ (p.scaleLabel(), "C MINOR PENTA");
    p.rootNote.store (10);
    p.scaleIndex.store (7);
    EXPECT_EQ (p.scaleLabel(), "A# BLUES");
    p.scaleIndex.store (12);
    EXPECT_EQ (p.scaleLabel(), "A# ");
}

TEST (UiSoundVoice, StandaloneAddsUiSoundsAfterEverythingElse)
{
    const mediatest::ScopedWrapperType standalone (juce::AudioProcessor::wrapperType_Standalone);
    mediatest::PreparedProcessor fixture;
    auto& p = fixture.processor;
    ASSERT_EQ (p.wrapperType, juce::AudioProcessor::wrapperType_Standalone);

    p.inputOn.store (true);
    const auto tone = signals::sine (300.0, rate, 9600, 0.25f);
    p.startRecording();
    p.playUiClick (2000.0f, 1.0f, 0, 0.0f);
    const auto out = fixture.process (9600, tone);
    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 0);

    // The recorder took each block before the UI sounds were added: what the output has on top is the click.
    ASSERT_EQ (p.recordPosition.load(), 9600);
    Samples recorded (9600), added (9600);
    for (int i = 0; i < 9600; ++i)
    {
        recorded[(size_t) i] = p.recordBuffer.getSample (0, i);
        added[(size_t) i] = out[0][(size_t) i] - recorded[(size_t) i];
    }
    const double clickDb = signals::toneLevelDb (added, 2000.0, rate, 0, 2400);
    EXPECT_GT (clickDb, -40.0) << "the click is in the output";
    EXPECT_LT (signals::toneLevelDb (recorded, 2000.0, rate, 0, 2400), clickDb - 30.0) << "and not in the recording";
    EXPECT_GT (signals::toneLevelDb (recorded, 300.0, rate, 0, 9600), -40.0) << "the recording holds the input";
}

TEST (UiSoundVoice, PluginWithoutItsOwnOutputDropsQueuedSounds)
{
    mediatest::PreparedProcessor fixture;
    auto& p = fixture.processor;
    p.playUiClick (2000.0f, 1.0f, 0, 0.0f);
    p.playUiNoise (1.0f);
    const auto out = fixture.process (512);
    EXPECT_LT (signals::toneLevelDb (out[0], 2000.0, rate), -60.0) << "the host's output never carries UI sounds";
    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 0) << "nothing piles up while no output plays them";
    EXPECT_EQ (activeToneVoices (p), 0);

    // Nor while the chain sleeps after seconds of silence: sounds kept there would all sound at once the moment
    // the own output opens.
    fixture.process ((int) (3.5 * rate));
    ASSERT_TRUE (p.sleeping.load());
    for (int i = 0; i < 3; ++i)
        p.playUiClick (2000.0f, 1.0f, 0, 0.0f);
    fixture.process (512);
    EXPECT_TRUE (p.sleeping.load());
    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 0) << "a sleeping chain still drops the sounds nobody plays";
}

TEST (UiSoundVoice, PluginOutputDeviceRendersWhileTheChainLeavesTheQueueAlone)
{
    mediatest::PreparedProcessor fixture;
    auto& p = fixture.processor;
    QSUiSpeaker speaker (p); // never opened: the test plays the device's part itself
    p.uiSpeakerOpen.store (true);

    p.playUiClick (2000.0f, 1.0f, 0, 0.0f);
    fixture.process (512);
    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 1) << "while the own output is open the chain does not drain";

    std::vector<float> left (480, 1.0f), right (480, 1.0f);
    float* channels[] { left.data(), right.data() };
    speaker.audioDeviceIOCallbackWithContext (nullptr, 0, channels, 2, 480, {});
    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 0);
    EXPECT_GT (signals::peak (left), 0.01);
    EXPECT_LT (signals::peak (left), 0.2) << "the device's buffers are cleared before the sounds are added";
    EXPECT_EQ (left, right);

    EXPECT_TRUE (closeUiSounds (p)) << "closing reports that the output was open";
    EXPECT_FALSE (p.uiSpeakerOpen.load());
}

TEST (UiSoundVoice, OneReaderAtATimeWhileTheOwnOutputComesAndGoes)
{
    // The chain's drain and a device thread race for the queue while the open flag flips; every event is taken
    // exactly once (rendered or dropped) and the FIFO's indices stay whole.
    mediatest::PreparedProcessor fixture;
    auto& p = fixture.processor;
    std::atomic<bool> running { true };
    std::thread device ([&]
    {
        std::vector<float> left (64), right (64);
        while (running.load())
            renderUiSounds (p, left.data(), right.data(), 64, rate);
    });

    mediatest::AudioThread audio (p, 64);
    for (int round = 0; round < 2000; ++round)
    {
        p.uiSpeakerOpen.store ((round & 1) != 0);
        p.playUiNote (60, 0.1f, 0.5f);
        if ((round % 64) == 0)
            audio.waitForBlocks (1);
    }
    // The device goes before the last blocks: a device thread held up while it holds the queue would make the
    // chain's drain pass it by.
    p.uiSpeakerOpen.store (false);
    running.store (false);
    device.join();
    audio.waitForBlocks (2);
    audio.stop();

    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 0);
    EXPECT_EQ (p.uiSoundReader.load(), 0);
    p.playUiNote (60, 0.1f, 0.5f);
    EXPECT_EQ (p.uiSoundQueue.getNumReady(), 1);
}
