/*
 * Writes a 600 Hz tone into a circular delay line and sums two moving taps half a cycle apart,
 * whose spectral peak must lie at 1200 Hz.
 */
#include <gtest/gtest.h>

#include "engine/dsp/OctaveTap.h"
#include "support/Signals.h"

#include <cmath>

TEST (OctaveTap, TwoTapsHalfACycleApartSoundAnOctaveUp)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        DelayLine line;
        line.setSize (static_cast<int> (0.1 * rate));
        const auto tone = signals::sine (600.0, rate, static_cast<int> (rate), 0.5f);

        float phase = 0.0f;
        signals::Samples out;
        for (float x : tone)
        {
            line.samples[(size_t) line.position] = x;
            phase += 1.0f / static_cast<float> (line.size());
            if (phase >= 1.0f)
                phase -= 1.0f;
            // The position moves on after the write and before the tap is built from the line.
            // Phase takes as many samples per cycle as the line holds, 4800 at 48 kHz.
            line.position = (line.position + 1) % line.size();
            const OctaveTap tap (line);
            out.push_back (tap.read (std::fmod (phase + 0.5f, 1.0f)) + tap.read (phase));
        }

        const int order = rate > 50000.0 ? 15 : 14;
        EXPECT_NEAR (signals::spectralPeakHz (out, rate, order, static_cast<int> (rate) - (1 << order)), 1200.0, 12.0);
    }
}
