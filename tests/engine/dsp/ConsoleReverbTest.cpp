/*
 * Feeds impulses, noise and silence to the reverb and checks its tail, its half-rate computation,
 * its clearing and its block form. Most tests send one signal to both channels with run, and
 * decaySeconds turns an impulse response into a time that can be compared between settings and
 * rates. Each reverb is prepared for its rate before it processes anything, and its tail lives on
 * from one run to the next.
 */
#include <gtest/gtest.h>

#include "engine/dsp/ConsoleReverb.h"
#include "support/Signals.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
struct StereoOut
{
    signals::Samples left, right;
};

StereoOut run (ConsoleReverb& reverb, const signals::Samples& input, float room, bool shortTail)
{
    // Both channels start as copies of the input and are overwritten in place. The reverb comes in
    // by reference, so a second run continues with the tail of the first.
    StereoOut out { input, input };
    for (size_t i = 0; i < input.size(); ++i)
        reverb.process (out.left[i], out.right[i], room, shortTail);
    return out;
}

/** Seconds until the impulse response's short-term level falls 30 dB below its loudest. */
double decaySeconds (const signals::Samples& response, double sampleRate)
{
    // Windows of 10 ms, 480 samples at 48 kHz, so the result moves in steps of that length. A
    // shorter remainder at the end is ignored.
    const int window = static_cast<int> (0.01 * sampleRate);
    double loudest = -400.0;
    for (size_t start = 0; start + (size_t) window <= response.size(); start += (size_t) window)
        loudest = std::max (loudest, signals::rmsDb (response, (int) start, window));
    double last = 0.0;
    // A second pass is needed because the loudest window has to be known first. The last window
    // above the limit counts, even if the level dipped below it earlier.
    for (size_t start = 0; start + (size_t) window <= response.size(); start += (size_t) window)
        if (signals::rmsDb (response, (int) start, window) > loudest - 30.0)
            last = static_cast<double> (start) / sampleRate;
    return last;
}
}

TEST (ConsoleReverb, RingsEvenWithRoomZeroAndTheShortTailIsShorter)
{
    constexpr double rate = 48000.0;
    const auto impulse = signals::impulse (static_cast<int> (rate * 4), 1.0f);

    // Two separate reverbs, so that one tail cannot ring into the other.
    ConsoleReverb longRoom, shortRoom;
    longRoom.prepare (rate);
    shortRoom.prepare (rate);
    const auto longTail = run (longRoom, impulse, 0.0f, false);
    const auto shortTail = run (shortRoom, impulse, 0.0f, true);

    // Measures 12000 samples from sample 12000 on, which is 0.25 s to 0.5 s after the impulse.
    EXPECT_GT (signals::rmsDb (longTail.left, 12000, 12000), -90.0) << "still ringing after 0.25 s";
    EXPECT_LT (decaySeconds (shortTail.left, rate), decaySeconds (longTail.left, rate));
    EXPECT_LE (signals::peak (longTail.left), 1.0);
}

TEST (ConsoleReverb, TailLengthFollowsTheSampleRate)
{
    double reference = 0.0;
    for (const double rate : { 48000.0, 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        ConsoleReverb reverb;
        reverb.prepare (rate);
        const auto response = run (reverb, signals::impulse (static_cast<int> (rate * 4), 1.0f), 1.0f, false);
        const double seconds = decaySeconds (response.right, rate);
        // Zero means that no reference is set yet: the first rate, 48 kHz, provides it and the
        // others must come within 15 %. A reference of 2 s would allow 1.7 s to 2.3 s.
        if (reference == 0.0)
            reference = seconds;
        EXPECT_NEAR (seconds, reference, 0.15 * reference);
    }
}

TEST (ConsoleReverb, ComputesEverySecondSampleAndInterpolatesBetween)
{
    ConsoleReverb reverb;
    reverb.prepare (48000.0);
    const auto out = run (reverb, signals::noise (4000, 0.8f), 0.7f, false);
    // Odd outputs must be the mean of their even neighbours. Sample 3999 is left out because
    // nothing follows it.
    for (size_t i = 1; i + 1 < out.left.size(); i += 2)
        ASSERT_NEAR (out.left[i], 0.5f * (out.left[i - 1] + out.left[i + 1]), 1.0e-6f) << i;
}

TEST (ConsoleReverb, ClearGivesExactSilenceForSilentInput)
{
    ConsoleReverb reverb;
    reverb.prepare (48000.0);
    // Half a second of full-level noise at the largest room fills the reverb, so anything clear
    // leaves behind would show as a value other than exact zero.
    run (reverb, signals::noise (24000, 1.0f), 1.0f, false);
    reverb.clear();
    const auto out = run (reverb, signals::Samples (4800, 0.0f), 1.0f, false);
    EXPECT_EQ (signals::peak (out.left), 0.0);
    EXPECT_EQ (signals::peak (out.right), 0.0);
}

// The block form gives the per-sample form's samples bit for bit, whatever the cuts (odd ones move the half-rate
// phase across block starts), in place, and with both channels read from one buffer.
TEST (ConsoleReverb, BlocksMatchSampleBySampleCalls)
{
    constexpr int total = 5000;
    const auto left = signals::noise (total, 0.9f), right = signals::noise (total, 0.4f);
    std::vector<float> rooms ((size_t) total);
    // The room rises from 0.2 to just under 0.9 and differs at each sample, so a block form that
    // held one value for a whole block would not match.
    for (int i = 0; i < total; ++i)
        rooms[(size_t) i] = 0.2f + 0.7f * (float) i / total;

    for (const bool shortTail : { false, true })
        for (const bool mono : { false, true })
            for (const auto& cuts : { std::vector<int> { 1 }, std::vector<int> { 3, 64, 7, 1000 }, std::vector<int> { 2, 511 } })
            {
                SCOPED_TRACE (::testing::Message() << "short " << shortTail << " mono " << mono << " first cut " << cuts.front());
                ConsoleReverb single, block;
                single.prepare (48000.0);
                block.prepare (48000.0);
                StereoOut expected { left, mono ? left : right };
                for (int i = 0; i < total; ++i)
                    single.process (expected.left[(size_t) i], expected.right[(size_t) i], rooms[(size_t) i], shortTail);

                auto inLeft = left, inRight = mono ? left : right;
                std::vector<float> outRight ((size_t) total);
                size_t cut = 0;
                for (int start = 0; start < total; ++cut)
                {
                    // The cuts repeat until the signal is used up, and the last is shortened. With
                    // 3, 64, 7, 1000 four full rounds cover 4296 samples, and the fifth ends with
                    // 630 instead of 1000.
                    const int n = std::min (cuts[cut % cuts.size()], total - start);
                    // In mono the right input is the same memory as the left input, which is also
                    // the left output. The block form therefore has to read a right sample before
                    // it writes the left one.
                    const float* r = mono ? inLeft.data() + start : inRight.data() + start;
                    block.processBlock (inLeft.data() + start, r, rooms.data() + start, inLeft.data() + start,
                                        outRight.data() + start, n, shortTail);
                    start += n;
                }
                // The left result lies in inLeft, which was overwritten in place; the right one
                // has its own buffer. Comparing bytes also catches a zero with the wrong sign.
                EXPECT_EQ (0, std::memcmp (expected.left.data(), inLeft.data(), sizeof (float) * (size_t) total));
                EXPECT_EQ (0, std::memcmp (expected.right.data(), outRight.data(), sizeof (float) * (size_t) total));
            }
}
