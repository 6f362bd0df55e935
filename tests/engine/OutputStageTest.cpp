#include "engine/ChainRig.h"
#include "engine/OutputStage.h"
#include "engine/ParameterIds.h"

#include <cmath>
#include <cstring>
#include <limits>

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
    rig.set (qsParamId::alias, 0.0f);
    rig.set (qsParamId::disc, disc);
    rig.set (qsParamId::discSync, 1.0f);
    rig.set (qsParamId::discDiv, 4.0f); // "1/16": slices of a quarter beat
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
    rig.set (qsParamId::era, 6.0f); // a small speaker: much quieter than the input
    rig.set (qsParamId::rate, 16000.0f);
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
        rig.set (qsParamId::autoGain, autoGain ? 1.0f : 0.0f);
        rig.set (qsParamId::tone, tone);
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

// The pass works out its controls ahead of the signal and takes a short cut while they rest, four samples at a
// time with a tail: how a run is cut into blocks must not change a sample, nor the scope's values.
namespace
{
struct StageRun
{
    std::vector<float> left, right, scopeDry, scopeOut;
};

StageRun runStage (int channels, int discOn, const std::vector<int>& blockPattern)
{
    const int length = discOn + 6000;
    juce::Random random (7);
    std::vector<float> wet[2], dry[2];
    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < length; ++i)
        {
            wet[ch].push_back (1.1f * (2.0f * random.nextFloat() - 1.0f)); // far enough to reach the soft clip
            dry[ch].push_back (0.5f * (2.0f * random.nextFloat() - 1.0f));
        }
    }

    const juce::ScopedNoDenormals noDenormals; // as in processBlock, so that the DISC levels come to rest
    OutputStage stage;
    stage.prepare (rate, 512, true);
    EraCrossfade crossfade;
    crossfade.state = 2; // fading in
    crossfade.level = 0.0f;
    int scopeCounter = 0;
    juce::uint32 seed = 99;
    OutputStage::BlockContext context;
    context.numChannels = channels;
    context.sliceBeats = 0.125;
    context.autoGain = false;

    // The settings change at the same samples for every cut: the wet ramp, DISC on and off, compare, the fade.
    const std::vector<std::pair<int, int>> changes { { 0, 0 }, { discOn, 1 }, { discOn + 1500, 2 }, { discOn + 3000, 3 },
                                                    { discOn + 4500, 4 } };
    StageRun out;
    int at = 0, pattern = 0;
    for (size_t c = 0; c < changes.size(); ++c)
    {
        switch (changes[c].second)
        {
            case 0: stage.setTargets (1.0f, 0.0f, false); break;
            case 1: stage.setTargets (1.0f, 0.7f, false); break;
            case 2: stage.setTargets (0.6f, 0.0f, false); break;
            case 3: context.compare = true; break;
            default: context.compare = false; context.effectOn = false; break;
        }
        const int end = c + 1 < changes.size() ? changes[c + 1].first : length;
        while (at < end)
        {
            const int n = std::min (end - at, blockPattern[(size_t) pattern++ % blockPattern.size()]);
            float* signal[2] = { wet[0].data() + at, wet[1].data() + at };
            const float* dryChannels[2] = { dry[0].data() + at, dry[1].data() + at };
            context.numSamples = n;
            const int count = stage.process (signal, dryChannels, context, crossfade, scopeCounter, seed);
            out.scopeDry.insert (out.scopeDry.end(), stage.scopeDryValues(), stage.scopeDryValues() + count);
            out.scopeOut.insert (out.scopeOut.end(), stage.scopeOutValues(), stage.scopeOutValues() + count);
            at += n;
        }
    }
    out.left = wet[0];
    out.right = wet[1];
    return out;
}
}

TEST (OutputPass, GivesTheSameSamplesHoweverTheRunIsCutIntoBlocks)
{
    // Each setting's stretch as one block: the first starts with the wet ramp moving, so it never takes the short cut.
    const std::vector<int> whole { 16384 };
    const std::vector<std::vector<int>> cuts { { 1 }, { 3, 5, 7, 1, 2 }, { 13, 64, 509, 4 }, { 512 }, { 1000 } };
    // DISC comes on after resting controls, between slices and at the first samples of slices (an eighth of a beat,
    // found as the stage's beat position counts them).
    std::vector<int> discTimes { 2048 };
    double position = 0.0;
    for (int i = 1; discTimes.size() < 5; ++i)
    {
        const double next = position + 1.0 / beat;
        if (std::floor (next / 0.125) != std::floor (position / 0.125) && i > 2048)
            discTimes.push_back (i);
        position = next;
    }
    for (const int discOn : discTimes)
    for (const int channels : { 1, 2 })
    {
        const StageRun reference = runStage (channels, discOn, whole);
        for (const auto& cut : cuts)
        {
            SCOPED_TRACE (testing::Message() << channels << " channel(s), DISC at " << discOn << ", first block " << cut.front());
            const StageRun run = runStage (channels, discOn, cut);
            EXPECT_EQ (run.left, reference.left);
            EXPECT_EQ (run.scopeDry, reference.scopeDry);
            EXPECT_EQ (run.scopeOut, reference.scopeOut);
            EXPECT_EQ (run.right, reference.right);
        }
    }
}

// With DISC held on and the ramps at rest, the pass steps through the quiet stretches between misreads in a
// short cut; a block that starts while the DISC ramp still moves takes every sample the long way. Both must give
// the same samples, misread for misread, and the events must really sound.
namespace
{
std::vector<float> runHeldDisc (int channels, double sliceBeats, float disc, const std::vector<int>& blockPattern)
{
    constexpr int length = 40000; // the DISC ramp rests after 2400 samples
    juce::Random random (11);
    std::vector<float> wet[2], dry[2];
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
        {
            wet[ch].push_back (0.8f * (2.0f * random.nextFloat() - 1.0f));
            dry[ch].push_back (0.3f * (2.0f * random.nextFloat() - 1.0f));
        }

    const juce::ScopedNoDenormals noDenormals;
    OutputStage stage;
    stage.prepare (rate, 512, true);
    stage.ensureBlockSize (length);
    stage.setTargets (1.0f, disc, false);
    EraCrossfade crossfade;
    int scopeCounter = 0;
    juce::uint32 seed = 5;
    OutputStage::BlockContext context;
    context.numChannels = channels;
    context.sliceBeats = sliceBeats;
    context.autoGain = false;
    for (int at = 0, pattern = 0; at < length;)
    {
        const int n = std::min (length - at, blockPattern[(size_t) pattern++ % blockPattern.size()]);
        float* signal[2] = { wet[0].data() + at, wet[1].data() + at };
        const float* dryChannels[2] = { dry[0].data() + at, dry[1].data() + at };
        context.numSamples = n;
        stage.process (signal, dryChannels, context, crossfade, scopeCounter, seed);
        at += n;
    }
    std::vector<float> out = wet[0];
    if (channels > 1)
        out.insert (out.end(), wet[1].begin(), wet[1].end());
    return out;
}
}

TEST (OutputPass, HeldDiscGivesTheSameSamplesInRestingAndMovingBlocks)
{
    const std::vector<std::vector<int>> cuts { { 512 }, { 1 }, { 13, 64, 509, 4 }, { 3000 }, { 2401, 7 } };
    for (const double sliceBeats : { 0.0625, 0.125, 0.25 })
    for (const int channels : { 1, 2 })
    {
        const std::vector<float> whole = runHeldDisc (channels, sliceBeats, 0.8f, { 40000 });
        const std::vector<float> clean = runHeldDisc (channels, sliceBeats, 0.0f, { 40000 });
        int touched = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            touched += whole[i] != clean[i] ? 1 : 0;
        EXPECT_GT (touched, static_cast<int> (whole.size() / 20)) << "DISC must misread in this run";
        for (const auto& cut : cuts)
        {
            SCOPED_TRACE (testing::Message() << channels << " channel(s), slices of " << sliceBeats << " beats, first block "
                                             << cut.front());
            EXPECT_EQ (runHeldDisc (channels, sliceBeats, 0.8f, cut), whole);
        }
    }
}

// The run form of the soft clip must give every sample exactly what the per-sample curve gives, in groups that mix
// quiet and clipping lanes, at the threshold, for infinities and NaN, and in the tail after the last full group.
TEST (OutputPass, SoftClipRunMatchesTheCurveBitForBit)
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values { 0.0f, -0.0f, 0.9f, -0.9f, std::nextafter (0.9f, 1.0f), -std::nextafter (0.9f, 1.0f),
                                std::nextafter (0.9f, 0.0f), 1.0f, -1.0f, 1.0e-30f, 0.90001f, 2.5f, -40.0f, inf, -inf,
                                std::numeric_limits<float>::quiet_NaN(), 0.5f, -1.2f, 3.0e38f, -0.95f };
    for (int i = 0; i <= 3000; ++i)
        values.push_back (-1.5f + 0.001f * (float) i);

    for (const int n : { (int) values.size(), 1, 3, 4, 6, 21 })
    {
        std::vector<float> run (values.begin(), values.begin() + n);
        OutputStage::softClipInPlace (run.data(), n);
        for (int i = 0; i < n; ++i)
        {
            const float expected = softClip (values[(size_t) i]);
            ASSERT_EQ (std::memcmp (&expected, &run[(size_t) i], sizeof (float)), 0)
                << "softClip of " << values[(size_t) i] << " at " << i << " of " << n << ": " << run[(size_t) i] << " vs " << expected;
        }
    }
}
