#include "engine/ChainRig.h"

// The output stage through processBlock: DISC READ's pattern, HOLD's loop, the bypass compare and auto gain.

using namespace chaintest;

namespace
{
constexpr double rate = 48000.0;
constexpr int beat = 24000;       // samples per beat at the default 120 bpm
constexpr int bar = 4 * beat;

juce::AudioBuffer<float> discRun (float disc, juce::int64 length)
{
    ChainRig rig;
    rig.neutralWet();
    rig.set ("alias", 0.0f);
    rig.set ("disc", disc);
    rig.set ("disc_sync", 1.0f);
    rig.set ("disc_div", 4.0f); // "1/16": slices of a quarter beat
    return rig.run (sine (1000.0, 0.5, rate), length);
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int start, int end)
{
    float d = 0.0f;
    for (int i = start; i < end; ++i)
        d = std::max (d, std::abs (a.getSample (0, i) - b.getSample (0, i)));
    return d;
}
}

TEST (DiscRead, NeverTouchesTheDownbeatAndRepeatsEverySixteenBeats)
{
    const juce::int64 length = 2 * 16 * beat + bar;
    const auto reference = discRun (0.0f, length);
    const auto disc = discRun (1.0f, length);

    // Events happen, and the first slice of every bar is left alone: only the release (a 4 ms time constant) of
    // an event in the bar's last slice reaches into it.
    EXPECT_GT (largestDifference (disc, reference, 0, (int) length), 0.2f);
    const int slice = beat / 4;
    for (int start = 0; start + bar <= length; start += bar)
        EXPECT_EQ (largestDifference (disc, reference, start + 2400, start + slice), 0.0f) << "bar at " << start;

    // The same slices fire in every 16-beat cycle (the clicks of a misread are noise, so compare envelopes).
    const int cycle = 16 * beat;
    const int window = 240;
    for (int i = beat; i + window <= cycle; i += window)
    {
        const float a = disc.getRMSLevel (0, i, window), b = disc.getRMSLevel (0, i + cycle, window);
        ASSERT_NEAR (a, b, 0.01f) << "window at " << i;
    }
}

TEST (DiscRead, AtOrBelowTheThresholdNothingHappens)
{
    const auto reference = discRun (0.0f, 4 * bar);
    const auto quiet = discRun (0.005f, 4 * bar);
    EXPECT_LT (largestDifference (quiet, reference, 0, 4 * bar), 1.0e-6f);
}

TEST (Hold, LoopsTheLastHalfBeatWithDippedEdges)
{
    struct Case
    {
        double bpm;
        int period;
    };
    for (const auto c : { Case { 120.0, 12000 }, Case { 300.0, 4800 } })
    {
        ChainRig rig;
        rig.neutralWet();
        TestPlayHead head;
        head.bpm = c.bpm;
        head.playing = true;
        rig.usePlayHead (head);
        juce::Random random (11);
        auto noise = [&random] (int, juce::int64) { return random.nextFloat() * 0.8f - 0.4f; };
        rig.run (noise, 48000);

        rig.processor->loadScreenOn.store (true);
        const auto held = rig.run (noise, 4 * c.period + 100, { 512, 77 });
        for (int i = 0; i < 3 * c.period; ++i)
            ASSERT_EQ (held.getSample (0, i + c.period), held.getSample (0, i)) << c.bpm << " bpm, sample " << i;

        // The loop's edges dip to a quarter: its first sample is the captured one at 25 %.
        float edge = 0.0f, middle = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            edge = std::max (edge, std::abs (held.getSample (0, k * c.period)));
            for (int i = 64; i < c.period - 64; ++i)
                middle = std::max (middle, std::abs (held.getSample (0, k * c.period + i)));
        }
        EXPECT_LE (edge, 0.25f * 0.5f);
        EXPECT_GT (middle, 0.3f);
        EXPECT_GT (rig.processor->holdProgress.load(), 0.0f);

        // Letting go resumes the live signal at once.
        rig.processor->loadScreenOn.store (false);
        const auto live = rig.run ([] (int, juce::int64) { return 0.0f; }, 4800);
        EXPECT_LT (peakOf (live, 512), 1.0e-3f);
    }
}

TEST (BypassCompare, PlaysTheDryInputAtTheWetSignalsLoudness)
{
    ChainRig rig;
    rig.neutralWet();
    rig.set ("era", 6.0f); // a small speaker: much quieter than the input
    rig.set ("rate", 16000.0f);
    const auto signal = sine (700.0, 0.4, rate);
    const auto wet = rig.run (signal, 96000);
    const double wetLevel = toneAmplitude (wet, 0, 48000, 48000, 700.0, rate);

    rig.processor->cleanAbOn.store (true);
    const int latency = rig.processor->getLatencySamples();
    const auto compared = rig.run ([&] (int ch, juce::int64 i) { return signal (ch, i + 96000); }, 48000);
    const int from = 24000;
    double gain = toneAmplitude (compared, 0, from, 24000, 700.0, rate) / 0.4;
    EXPECT_NEAR (toDb (gain * 0.4), toDb (wetLevel), 2.0);

    // What plays is the input itself, scaled: nothing of the speaker's colour is left.
    double error = 0.0;
    for (int i = from; i < 48000; ++i)
    {
        const double d = compared.getSample (0, i) - gain * signal (0, i + 96000 - latency);
        error = std::max (error, std::abs (d));
    }
    EXPECT_LT (error, 0.02 * gain);
}

TEST (AutoGain, BringsTheWetSignalToTheInputsLoudnessWithinItsRange)
{
    // TONE takes a 3 kHz sine down: by about 3 dB at 2500 Hz, by about 19 dB at 1000 Hz.
    auto level = [] (bool autoGain, float tone)
    {
        ChainRig rig;
        rig.neutralWet();
        rig.set ("auto_gain", autoGain ? 1.0f : 0.0f);
        rig.set ("tone", tone);
        const auto out = rig.run (sine (3000.0, 0.4, rate), 144000);
        return std::make_pair (toDb (toneAmplitude (out, 0, 96000, 48000, 3000.0, rate) / 0.4), rig.processor->autoGainDb.load());
    };

    const auto [soft, softGainDb] = level (false, 2500.0f);
    const auto [matched, matchedGainDb] = level (true, 2500.0f);
    EXPECT_EQ (softGainDb, 0.0f);
    EXPECT_LT (soft, -1.5);
    EXPECT_NEAR (matched, 0.0, 0.5);
    EXPECT_NEAR (matchedGainDb, -soft, 0.5);

    const auto [dark, darkGainDb] = level (false, 1000.0f);
    const auto [lifted, liftedGainDb] = level (true, 1000.0f);
    EXPECT_NEAR (liftedGainDb, 20.0 * std::log10 (2.0), 0.05); // at most twice the level
    EXPECT_NEAR (lifted - dark, 20.0 * std::log10 (2.0), 0.3);
    juce::ignoreUnused (darkGainDb);
}
