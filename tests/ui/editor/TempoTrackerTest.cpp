/*
 * Feeds the tempo tracker synthetic kicks, silence and constant rings, then checks its frames and
 * its tempo estimate. KickFeed writes samples into a stereo ring and hands it to pushAudio tick by
 * tick; the tests call estimateTempo themselves and read the tracker's fields. The write index
 * links consecutive pushes, so a second feed on one tracker continues at the index where the first
 * stopped.
 */
#define _USE_MATH_DEFINES  // M_PI on Windows too
#include "ui/editor/TempoTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Plays a kick drum at a steady tempo into 8192-sample rings the way the processor's scope does, and feeds the
// tracker once per 60 Hz tick.
struct KickFeed
{
    // The rate and the tempo stay first, since the tests brace-initialise the struct by position.
    double sampleRate;
    double bpm;
    std::vector<float> left = std::vector<float> (TempoTracker::sourceRingSize, 0.0f);
    std::vector<float> right = std::vector<float> (TempoTracker::sourceRingSize, 0.0f);
    int writeIndex = 0;
    long long played = 0;

    float sampleAt (long long n) const
    {
        // The running sample number gives the time, so the beat carries on across ticks and ring
        // wraps. At 120 BPM a beat is 0.5 s: 1.03 s lies 0.03 s after a kick and sounds, 1.1 s
        // lies 0.1 s after one and is silent.
        const double t = n / sampleRate;
        const double beat = 60.0 / bpm;
        const double sinceKick = std::fmod (t, beat);
        if (sinceKick > 0.08)
            return 0.0f;
        return (float) (0.8 * std::exp (-sinceKick * 40.0) * std::sin (2.0 * M_PI * 55.0 * sinceKick));
    }

    void play (TempoTracker& tracker, double seconds)
    {
        // 735 samples at 44100 Hz and 800 at 48000, so one tick stays far below the ring's length.
        const int perTick = (int) std::lround (sampleRate / 60.0);
        for (double done = 0.0; done < seconds; done += 1.0 / 60.0)
        {
            for (int i = 0; i < perTick; ++i)
            {
                const float s = sampleAt (played++);
                left[(size_t) writeIndex] = right[(size_t) writeIndex] = s;
                writeIndex = (writeIndex + 1) % TempoTracker::sourceRingSize;
            }
            tracker.pushAudio (left.data(), right.data(), writeIndex, sampleRate, 1.0f / 60.0f);
        }
    }
};
} // namespace

TEST (TempoTracker, SteadyKickAt120IsFoundOnTheFirstEstimate)
{
    for (double rate : { 44100.0, 48000.0 })
    {
        TempoTracker tracker;
        KickFeed feed { rate, 120.0 };
        feed.play (tracker, 8.0);
        ASSERT_GE (tracker.frameCount, 256);
        tracker.estimateTempo();
        EXPECT_TRUE (tracker.hasTempo) << rate;
        EXPECT_NEAR (tracker.bpm, 120.0, 1.5) << rate;
        EXPECT_GT (tracker.confidence, 0.2f) << rate;
    }
}

TEST (TempoTracker, AcceptedTempoIsNotReplacedByItsDouble)
{
    TempoTracker tracker;
    KickFeed slow { 44100.0, 75.0 };
    slow.play (tracker, 8.0);
    tracker.estimateTempo();
    ASSERT_TRUE (tracker.hasTempo);
    ASSERT_NEAR (tracker.bpm, 75.0, 1.5);

    KickFeed fast { 44100.0, 150.0 };
    // The tracker keeps the last index it was given; a restart at 0 would look like a jump in the
    // ring.
    fast.writeIndex = slow.writeIndex;
    fast.left = slow.left;
    fast.right = slow.right;
    fast.play (tracker, 8.0);
    tracker.estimateTempo();
    // Kicks 0.4 s apart also line up at 0.8 s, the beat of 75 BPM, so the held tempo still fits.
    EXPECT_NEAR (tracker.bpm, 75.0, 1.5);
}

TEST (TempoTracker, SilenceLeavesTheTempoAlone)
{
    TempoTracker tracker;
    KickFeed feed { 44100.0, 120.0 };
    feed.play (tracker, 8.0);
    tracker.estimateTempo();
    const double found = tracker.bpm;
    const double phase = tracker.beatPhase;

    // Eight silent seconds flush the ring: no peak, so only the confidence drops.
    KickFeed quiet { 44100.0, 0.001 }; // the next kick is hours away
    quiet.writeIndex = feed.writeIndex;
    // One second in, past the 0.08 s burst that begins at sample 0.
    quiet.played = 44100;
    quiet.play (tracker, 8.0);
    tracker.estimateTempo();
    EXPECT_EQ (tracker.confidence, 0.0f);
    EXPECT_EQ (tracker.bpm, found);
    // The phase was read before the silent pushes, so neither they nor the estimate may move it.
    EXPECT_EQ (tracker.beatPhase, phase);
}

TEST (TempoTracker, FrameSizeFollowsTheSampleRateAndFirstCallOnlySynchronises)
{
    struct Row { double rate; int frameSize; };
    // The first three sizes each last about 11.6 ms, as 512 / 44100 does. At 2000 Hz that would be
    // only 23 samples, and 64 is expected instead.
    for (const Row row : { Row { 44100.0, 512 }, Row { 48000.0, 557 }, Row { 96000.0, 1114 }, Row { 2000.0, 64 } })
    {
        TempoTracker tracker;
        std::vector<float> ring (TempoTracker::sourceRingSize, 0.5f);
        tracker.pushAudio (ring.data(), ring.data(), 4000, row.rate, 0.016f);
        EXPECT_EQ (tracker.frameSize, row.frameSize) << row.rate;
        EXPECT_EQ (tracker.frameCount, 0) << row.rate;
        EXPECT_EQ (tracker.lastSourceIndex, 4000) << row.rate;
    }
}

TEST (TempoTracker, LongGapAppendsSilentFramesInsteadOfReadingTheRing)
{
    TempoTracker tracker;
    std::vector<float> ring (TempoTracker::sourceRingSize, 0.5f);
    tracker.pushAudio (ring.data(), ring.data(), 100, 48000.0, 0.016f);
    tracker.pushAudio (ring.data(), ring.data(), 5000, 48000.0, 0.2f);
    // 0.2 s at 48000 Hz is 9600 samples, more than the ring holds, and 9600 / 557 gives 17 whole
    // frames. The index moved by only 4900, which would give 8.
    EXPECT_EQ (tracker.frameCount, 17);
    EXPECT_EQ (tracker.writeIndex, 17);
    EXPECT_EQ (tracker.lastSourceIndex, 5000);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ (tracker.onsets[(size_t) i], 0.0f);

    // Missing rings or no rate: nothing happens.
    tracker.pushAudio (nullptr, ring.data(), 6000, 48000.0, 0.016f);
    tracker.pushAudio (ring.data(), ring.data(), 6000, 0.0, 0.016f);
    EXPECT_EQ (tracker.lastSourceIndex, 5000);
}

TEST (TempoTracker, CloseEstimatesSteerAndFarOnesJump)
{
    // Seed an accepted tempo, then measure 120 BPM from 3 % and 10 % away.
    struct Row { double held; bool jumps; };
    // From 116.50 the expected step is 0.3 of the 3.50 difference, to 117.55; the 0.5 tolerance
    // rules out both staying put and jumping. From 109.09 the full 120 is expected.
    for (const Row row : { Row { 120.0 / 1.03, false }, Row { 120.0 / 1.10, true } })
    {
        TempoTracker tracker;
        KickFeed feed { 44100.0, 120.0 };
        feed.play (tracker, 8.0);
        tracker.hasTempo = true;
        tracker.bpm = row.held;
        tracker.estimateTempo();
        if (row.jumps)
            EXPECT_NEAR (tracker.bpm, 120.0, 1.5);
        else
            EXPECT_NEAR (tracker.bpm, row.held + (120.0 - row.held) * 0.3, 0.5);
    }
}
