#include <gtest/gtest.h>

#include "tests/ui/screen/ScreenScenes.h"
#include "engine/PluginProcessor.h"

#include <cmath>
#include <limits>

using namespace screenscenes;

namespace
{
bool allFinite (const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (! std::isfinite (values[i]))
            return false;

    return true;
}

template <typename Array>
bool allFinite (const Array& a) { return allFinite (a.data(), a.size()); }

void expectCleanState (const ScreenAnalyser& a)
{
    EXPECT_TRUE (allFinite (a.bins));
    EXPECT_TRUE (allFinite (a.bands));
    EXPECT_TRUE (allFinite (a.bandPeaks));
    EXPECT_TRUE (allFinite (a.recentL));
    EXPECT_TRUE (allFinite (a.recentR));
    EXPECT_TRUE (allFinite (a.columnPeak));
    EXPECT_TRUE (allFinite (a.columnRms));
    EXPECT_TRUE (allFinite (a.loudnessHistory));

    for (float v : { a.loudness(), a.bassLevel(), a.midLevel(), a.highLevel() })
    {
        EXPECT_GE (v, 0.0f);
        EXPECT_LE (v, 1.0f);
    }

    for (float v : { a.correlation, a.onset, a.peakL, a.peakR, a.stereoGain, a.scopeGain, a.spectrumNorm, a.meanPower })
        EXPECT_TRUE (std::isfinite (v));

    EXPECT_LE (a.stereoGain, 64.0f);
    EXPECT_LE (a.scopeGain, 64.0f);
}

/** The newest spectrogram column's brightest row. */
int brightestRow (const ScreenAnalyser& a)
{
    int best = 0;
    float bestLevel = -1.0f;

    for (int y = 0; y < a.spectrogram.getHeight(); ++y)
    {
        const float level = a.spectrogram.getPixelAt (a.spectrogram.getWidth() - 1, y).getPerceivedBrightness();

        if (level > bestLevel)
        {
            bestLevel = level;
            best = y;
        }
    }

    return best;
}
} // namespace

TEST (ScreenAnalyser, StartsAsAnIdleScreen)
{
    auto a = std::make_unique<ScreenAnalyser>();
    EXPECT_EQ (a->stereoGain, 64.0f);
    EXPECT_EQ (a->scopeGain, 64.0f);
    EXPECT_EQ (a->lastWritePos, -1);
    EXPECT_EQ (a->spectrogram.getWidth(), 300);
    EXPECT_EQ (a->spectrogram.getHeight(), 128);
    EXPECT_EQ (a->spectrogram.getPixelAt (150, 64).getARGB(), 0xff000000u);

    float sum = 0.0f;

    for (float w : a->window)
        sum += w;

    EXPECT_NEAR (sum, 8192.0f, 0.5f);
    EXPECT_NEAR (a->window[0], 0.0f, 1e-6f);
    EXPECT_NEAR (a->window[4095], a->window[4096], 1e-3f);   // symmetric
}

// A sine of amplitude 0.1 centred on a bin reads full scale near 1 kHz, but the tilt takes 13.5 dB off
// near 125 Hz.
TEST (ScreenAnalyser, SineOnABinReadsItsTiltedLevel)
{
    const double rate = 48000.0;
    struct Case { int bin; float expected; };
    const Case cases[] = { { 171, 1.0f }, { 21, 0.0f } };

    for (const auto& c : cases)
    {
        Scene scene;
        scene.rate = rate;
        const double hz = c.bin * rate / 8192.0;
        scene.rings->write (sine (hz, 0.1f), rate, 8192);
        scene.update();

        const float tilt = (float) (4.5 * std::log2 (hz / 1000.0));
        const float expected = c.expected > 0.0f ? 1.0f : (-20.0f + tilt + 86.0f) / 60.0f;
        SCOPED_TRACE (hz);
        EXPECT_NEAR (scene.analyser->bins[(size_t) c.bin], expected, 0.01f);
        EXPECT_NEAR (scene.analyser->tiltDb[(size_t) c.bin], tilt, 1e-3f);

        if (c.bin == 21)
            EXPECT_NEAR (expected, 0.875f, 0.01f);

        // Two bins away the window has dropped the sine far below the peak.
        EXPECT_LT (scene.analyser->bins[(size_t) c.bin + 3], scene.analyser->bins[(size_t) c.bin] - 0.3f);
    }
}

TEST (ScreenAnalyser, FirstUpdateTakesNoOverviewSamples)
{
    Scene scene;
    scene.rings->write (sine (440.0, 0.8f), scene.rate, 8192);
    scene.update();

    EXPECT_EQ (scene.analyser->columnCount, 0);
    EXPECT_EQ (scene.analyser->columnFill, 0);
    EXPECT_FLOAT_EQ (scene.analyser->scopeGain, 64.0f);
    EXPECT_EQ (scene.analyser->lastWritePos, scene.rings->writePos);
}

// Columns of rate / 240 samples (at least 32); a stalled tick feeds only the newest 4096 samples.
TEST (ScreenAnalyser, OverviewColumnsFollowTheRate)
{
    struct Case { double rate; int newSamples; std::int64_t columns; int fill; };
    const Case cases[] = {
        { 48000.0, 4000, 20, 0 },      // 200 samples a column
        { 44100.0, 4000, 21, 157 },    // 183 samples a column
        { 48000.0, 6000, 20, 96 },     // stalled: 4096 of the 6000 count
        { 4000.0, 100, 3, 4 },         // never fewer than 32 samples a column
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        Scene scene;
        scene.rate = c.rate;
        scene.update();
        scene.rings->write (noise (0.5f), c.rate, c.newSamples);
        scene.update();
        EXPECT_EQ (scene.analyser->columnCount, c.columns);
        EXPECT_EQ (scene.analyser->columnFill, c.fill);
        EXPECT_EQ (scene.analyser->columnIndex, (int) c.columns);
    }
}

TEST (ScreenAnalyser, ScopeGainDropsAtOnceAndRecoversSlowly)
{
    Scene scene;
    scene.tick (silence());
    scene.tick (sine (200.0, 0.5f), 10);
    const float loudGain = scene.analyser->scopeGain;
    EXPECT_NEAR (loudGain, 0.9f / 0.5f, 0.05f);

    scene.tick (silence(), 5);
    EXPECT_NEAR (scene.analyser->scopeGain, loudGain, 1e-4f);   // the loud columns are still within 2 s

    scene.tick (silence(), 200);
    EXPECT_GT (scene.analyser->scopeGain, loudGain);
    EXPECT_LT (scene.analyser->scopeGain, 64.0f);
}

TEST (ScreenAnalyser, LoudnessRisesFastFallsSlowlyAndItsHistoryWraps)
{
    Scene scene;
    scene.tick (sine (500.0, 0.5f));
    const float first = scene.analyser->loudness();
    const float l = juce::jlimit (0.0f, 1.0f, (20.0f * std::log10 (0.5f / std::sqrt (2.0f)) + 54.0f) / 51.0f);
    EXPECT_NEAR (first, 0.6f * l, 0.02f);

    scene.tick (sine (500.0, 0.5f), 10);
    const float full = scene.analyser->loudness();
    EXPECT_NEAR (full, l, 0.02f);

    // The RMS hold falls by 8 % per update and the loudness by a tenth of the gap.
    scene.tick (silence(), 1);
    EXPECT_NEAR (scene.analyser->loudness(), full * 0.9f + 0.1f * juce::jlimit (0.0f, 1.0f, (20.0f * std::log10 (0.92f * 0.5f / std::sqrt (2.0f)) + 54.0f) / 51.0f), 0.02f);

    EXPECT_EQ (scene.analyser->historyIndex, 12);
    scene.tick (silence(), 220 - 12);
    EXPECT_EQ (scene.analyser->historyIndex, 0);
}

// Mono, left only and anti-phase signals give the correlation, peaks and levels a goniometer needs.
TEST (ScreenAnalyser, StereoFiguresFollowTheChannels)
{
    struct Case { const char* name; Source source; float correlation; bool rightSilent; };
    const Case cases[] = {
        { "mono", noise (0.3f), 1.0f, false },
        { "anti-phase", noise (0.3f, true), -1.0f, false },
        { "left only", [white = noise (0.3f)] (std::int64_t n, double r) { return std::pair<float, float> { white (n, r).first, 0.0f }; }, 0.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Scene scene;
        scene.tick (c.source, 60);
        EXPECT_NEAR (scene.analyser->correlation, c.correlation, 0.01f);
        EXPECT_GT (scene.analyser->peakL, 0.25f);
        EXPECT_EQ (scene.analyser->peakR == 0.0f, c.rightSilent);
        EXPECT_LT (scene.analyser->stereoGain, 64.0f);
    }

    Scene quiet;
    quiet.tick (silence(), 30);
    EXPECT_FLOAT_EQ (quiet.analyser->stereoGain, 64.0f * 0.55f);   // capped, scaled by the zero loudness
    EXPECT_EQ (quiet.analyser->onset, 0.0f);
    EXPECT_EQ (quiet.analyser->bands[40], 0.0f);
}

TEST (ScreenAnalyser, DrumHitAfterQuietFlashesTheOnset)
{
    Scene scene;
    scene.tick (sine (300.0, 0.01f), 30);
    EXPECT_LT (scene.analyser->onset, 0.05f);
    scene.tick (noise (0.8f), 1);
    EXPECT_GT (scene.analyser->onset, 0.9f);
}

// A 1 kHz sine lands in band 52 and in spectrogram row 57 (rows run from 18 kHz at the top to 30 Hz).
TEST (ScreenAnalyser, ToneFindsItsBandAndSpectrogramRow)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        Scene scene;
        scene.rate = rate;
        scene.tick (sine (1000.0, 0.1f), 30);

        const auto& bands = scene.analyser->bands;
        EXPECT_EQ (std::max_element (bands.begin(), bands.end()) - bands.begin(), 52);
        EXPECT_NEAR (brightestRow (*scene.analyser), 57, 1);
        EXPECT_GT (scene.analyser->midLevel(), 0.5f);
        EXPECT_GT (scene.analyser->midLevel(), scene.analyser->bassLevel());

        // The scroll moved the older columns left: the column before the newest is the same tone.
        const auto& pic = scene.analyser->spectrogram;
        EXPECT_EQ (pic.getPixelAt (298, brightestRow (*scene.analyser)).getARGB(),
                   pic.getPixelAt (299, brightestRow (*scene.analyser)).getARGB());
        EXPECT_EQ (pic.getPixelAt (0, 57).getARGB(), 0xff000000u);   // older than the sound
    }
}

// No rate, not even 0 or NaN, and no sample value makes an update misbehave.
TEST (ScreenAnalyser, BadRatesAndBadSamplesGiveACleanState)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const double rates[] = { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 1.0, 1.0e9 };

    for (double rate : rates)
    {
        SCOPED_TRACE (rate);
        Scene scene;
        scene.rate = rate;
        scene.rings->write (chordWithDrums(), 48000.0, 8192);
        scene.rings->left[100] = nan;
        scene.rings->right[8000] = inf;
        scene.rings->left[(size_t) ((scene.rings->writePos + 8191) & 8191)] = -inf;   // the newest sample
        scene.rings->right[7] = 1.0e30f;

        for (int i = 0; i < 5; ++i)
        {
            scene.update();
            scene.rings->write (chordWithDrums(), 48000.0, 700);
            scene.rings->left[(size_t) ((scene.rings->writePos + 8000) & 8191)] = nan;
        }

        expectCleanState (*scene.analyser);
        EXPECT_TRUE (std::isfinite (scene.analyser->sampleRate));
        EXPECT_GT (scene.analyser->sampleRate, 0.0);
    }

    Scene zero;
    zero.rate = 0.0;
    zero.update();
    EXPECT_EQ (zero.analyser->sampleRate, 44100.0);
}

// A ring that the audio thread is overwriting while it is read: the write position handed over no longer
// matches the samples, and positions outside the ring wrap.
TEST (ScreenAnalyser, TornRingsAndOddWritePositionsStayInside)
{
    Scene scene;
    scene.rings->write (chordWithDrums(), 48000.0, 8192);
    const int positions[] = { 0, 8191, 8192, -1, -8193, 123456, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 5 };

    for (int p : positions)
    {
        // Half of the ring is a newer block than the position says.
        scene.rings->write (noise (0.9f), 48000.0, 3000);
        analyserUpdate (*scene.analyser, scene.rings->left.data(), scene.rings->right.data(), 8192, p, 48000.0);
    }

    expectCleanState (*scene.analyser);
    EXPECT_GE (scene.analyser->lastWritePos, 0);
    EXPECT_LT (scene.analyser->lastWritePos, 8192);

    analyserUpdate (*scene.analyser, nullptr, nullptr, 8192, 0, 48000.0);
    expectCleanState (*scene.analyser);
}

// The analyser reads the rings the processor publishes from processBlock.
TEST (ScreenAnalyser, ReadsTheProcessorsPublishedRings)
{
    NewProjectAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    auto analyser = std::make_unique<ScreenAnalyser>();
    auto tone = sine (1000.0, 0.3f);
    std::int64_t n = 0;

    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < 512; ++i, ++n)
        {
            const auto [l, r] = tone (n, 48000.0);
            buffer.setSample (0, i, l);
            buffer.setSample (1, i, r);
        }

        processor.processBlock (buffer, midi);

        if (block % 2 == 1)
            analyserUpdate (*analyser, processor.analysisRingL.data(), processor.analysisRingR.data(),
                            NewProjectAudioProcessor::analysisRingSize, processor.analysisWritePos.load(),
                            processor.preparedSampleRate());
    }

    expectCleanState (*analyser);
    EXPECT_GT (analyser->columnCount, 0);
    EXPECT_GT (analyser->loudness(), 0.0f);
    EXPECT_EQ (analyser->sampleRate, 48000.0);
    processor.releaseResources();
}
