/*
 * Runs the DSP blocks as an audio callback would and fails if any of that work calls operator new.
 * Preparation, which may allocate, comes first; then eight rounds of 512 frames change settings,
 * redesign filters and process sound under a counter. The blocks keep their state from round to
 * round, so changes land on running filters and not only on fresh ones.
 */
#include <gtest/gtest.h>

#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/BlockQuantiser.h"
#include "engine/dsp/CodecVoice.h"
#include "engine/dsp/Compressor.h"
#include "engine/dsp/ConsoleReverb.h"
#include "engine/dsp/EqBank.h"
#include "engine/dsp/EraTables.h"
#include "engine/dsp/FilterLayer.h"
#include "engine/dsp/GlideFilter.h"
#include "engine/dsp/GlideShifter.h"
#include "engine/dsp/Limiter.h"
#include "engine/dsp/OctaveTap.h"
#include "rt/AllocationCounter.h"
#include "support/Signals.h"

#include <array>
#include <cmath>

TEST (AudioThreadAllocation, DspBlocksDoNotAllocateWhileProcessing)
{
    constexpr double rate = 48000.0;
    constexpr int frames = 512;

    // Everything that may allocate happens here, before counting.
    std::array<BiquadSection, 4> butterworth;
    EqBank eq;
    FilterLayer layer;
    CodecVoice voice;
    ConsoleReverb reverb;
    BlockQuantiser coder;
    DelayLine shimmerLine;
    GlideShifter shifter;
    GlideFilter tilt;
    Compressor compressor;
    Limiter limiter;

    eq.prepare (rate);
    layer.prepare (rate);
    voice.reset();
    reverb.prepare (rate);
    reverb.clear();
    coder.reset();
    // A tenth of a second at 48000 Hz is 4800 samples.
    shimmerLine.setSize (static_cast<int> (0.1 * rate));
    shifter.prepare (rate);
    tilt.prepare (rate);
    compressor.prepare (rate);
    limiter.prepare (rate);

    const auto input = signals::noise (frames, 0.9f);
    auto left = input, right = input;
    float shimmerPhase = 0.0f;

    for (int block = 0; block < 8; ++block)
    {
        // The buffers are refilled before the counter exists, so the copies are not counted.
        left = input;
        right = input;

        // A new counter for each round lets a failure name the round that allocated.
        rt::AllocationCounter counter;

        const auto machine = machineForEra (block % 9);
        const auto room = roomForEra (block % 9);
        // The cutoff moves from 3000 to 3700 Hz over the rounds, so new coefficients are designed
        // each time.
        for (size_t k = 0; k < butterworth.size(); ++k)
            designLowPass (butterworth[k], rate, 3000.0 + 100.0 * block, butterworthQ8[k]);
        for (int b = 0; b < EqBank::numBands; ++b)
            eq.setBand (b, eqBandDefaults[(size_t) b].frequency, block % 2 == 0 ? 9.0f : -9.0f, 2.0f);
        // Modes 0 to 3 each come up twice in eight rounds.
        compressor.setMode (block % 4);
        compressor.setAmount (0.8f);
        compressor.setOn (true);
        limiter.setCeilingDb (-3.0f);
        limiter.setOn (true);
        (void) designEqBand (eqPeak, rate, 1000.0, 6.0, 1.0);

        for (int i = 0; i < frames; ++i)
        {
            float& l = left[(size_t) i];
            float& r = right[(size_t) i];
            for (auto& s : butterworth)
                l = s.process (l);
            l = voice.process (l, 0.46, 0.5f, true, machine.codecHalf, true);
            r = coder.process (r, 1.0f, 0.48f);

            // The reverb works on copies, so the dry signal survives and 0.3 of the wet one is
            // added to it.
            float wetL = l, wetR = r;
            reverb.process (wetL, wetR, 0.8f, room.shortTail);
            l += 0.3f * wetL;
            r += 0.3f * wetR;

            shimmerLine.samples[(size_t) shimmerLine.position] = l;
            shimmerLine.position = (shimmerLine.position + 1) % shimmerLine.size();
            // The phase passes through 0 to 1 once per line length. The second tap reads half a
            // turn away, so phase 0.7 pairs with 0.2.
            shimmerPhase = std::fmod (shimmerPhase + 1.0f / static_cast<float> (shimmerLine.size()), 1.0f);
            const OctaveTap tap (shimmerLine);
            l += 0.1f * (tap.read (shimmerPhase) + tap.read (std::fmod (shimmerPhase + 0.5f, 1.0f)));

            eq.process (l, r);
            compressor.process (l, r);
            limiter.process (l, r);
        }

        layer.process (left.data(), right.data(), frames, 0.7f, 0.3f);
        shifter.process (left.data(), right.data(), frames, 0.8f, 5.0f, true, true, 0.12f);
        tilt.process (left.data(), right.data(), frames, -0.5f, true);

        // The count is read before a failure message is built, so the message's own allocations
        // cannot affect it.
        EXPECT_EQ (counter.count(), 0u) << "block " << block;
    }

    // Checks the last round's output, as the buffers are overwritten each time; NaN or infinity
    // carried in a filter's state would show here.
    EXPECT_TRUE (signals::allFinite (left));
    EXPECT_TRUE (signals::allFinite (right));
}
