#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "rt/AllocationCounter.h"

TEST (AudioThreadAllocation, ProcessBlockDoesNotAllocate)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, 0.25f * std::sin (0.05f * static_cast<float> (i + block * 512)));

        for (int i = 0; i < 40; ++i)
            processor.postUiMidi (0xB0, i, block); // the block empties the UI MIDI queue without allocating

        rt::AllocationCounter counter;
        processor.processBlock (buffer, midi);
        EXPECT_EQ (counter.count(), 0u) << "block " << block;
    }
    processor.releaseResources();
}
