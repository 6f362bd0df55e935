/*
 * Renders 40 blocks of each radio song through one synth, with two seeks on the way, and expects
 * no operator new call in any block. The counter is created after the seek requests, so only
 * rendering is measured.
 */
#include <gtest/gtest.h>

#include "media/radio/RadioSynth.h"
#include "rt/AllocationCounter.h"

#include <memory>

TEST (AudioThreadAllocation, TheRadioRendersChangesAndSeeksWithoutAllocating)
{
    auto synth = std::make_unique<RadioSynth>();
    synth->prepare (48000.0, 512);
    const std::vector<int> dorian { 0, 2, 3, 5, 7, 9, 10 };
    const std::vector<int> none;
    juce::AudioBuffer<float> stereo (2, 512), mono (1, 512);

    for (int song = 0; song < RadioSynth::numSongs; ++song)
    {
        // Every song's first block, its busy middle, a fade into a seek, and its end, in stereo and mono.
        synth->pendingSong.store (song);
        synth->pendingSeekSeconds.store (0.0);
        for (int block = 0; block < 40; ++block)
        {
            // Blocks 4, 9, 14 and so on are mono. The scale alternates between dorian and empty on
            // even and odd blocks, so mono meets both.
            auto& buffer = block % 5 == 4 ? mono : stereo;
            buffer.clear();
            if (block == 10)
                synth->requestSeek (70.0);
            if (block == 30)
                synth->requestSeek (songLengthSeconds (song) - 8.0);

            rt::AllocationCounter counter;
            renderRadioBlock (*synth, buffer, 512, block % 2 == 0 ? dorian : none, song % 12);
            ASSERT_EQ (counter.count(), 0u) << "song " << song << ", block " << block;
        }
    }
}
