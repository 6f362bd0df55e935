/*
 * Plays UI sounds over a built-in song and then over a file, with recording on throughout, and
 * expects processBlock to make no operator new call on the test's own thread. The helper prepares
 * each block's input and UI sounds first and arms the counter just before processBlock, so the
 * preparation is not measured. One processor serves both phases, so the recording started at the
 * top is still running at the end.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "rt/AllocationCounter.h"
#include "support/TestEnvironment.h"

#include <cmath>

namespace
{
void runBlocks (NewProjectAudioProcessor& processor, int blocks, const char* what)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < blocks; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, 0.25f * std::sin (0.05f * static_cast<float> (i + block * 512)));
        // block & 3 runs through 0, 1, 2, 3 and starts again, while the last argument alternates
        // between 0 and 3000.
        processor.playUiClick (1500.0f, 0.5f, block & 3, block % 2 == 0 ? 0.0f : 3000.0f);
        processor.playUiNoise (0.5f);

        rt::AllocationCounter counter;
        processor.processBlock (buffer, midi);
        EXPECT_EQ (counter.count(), 0u) << what << ", block " << block;
    }
}
}

TEST (AudioThreadAllocation, UiSoundsMediaAndRecorderDoNotAllocate)
{
    // The JUCE base constructor reads this setting. It is put back right afterwards so that
    // processors made later do not come up as standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    NewProjectAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    processor.inputOn.store (true);
    processor.startRecording();

    processor.selectSong (4);
    processor.musicThruFx.store (false);
    runBlocks (processor, 8, "built-in song");

    // A file through the transport: the read-ahead has filled its buffer before the blocks run.
    const auto file = testenv::homeFolder().getChildFile ("allocation.wav");
    {
        // The end of this scope destroys the writer, which completes the WAV header and closes the
        // stream before loadMediaFile opens the file.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), 48000.0, 2, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        juce::AudioBuffer<float> tone (2, 96000);
        for (int i = 0; i < 96000; ++i)
            for (int ch = 0; ch < 2; ++ch)
                tone.setSample (ch, i, 0.5f * std::sin (0.06f * (float) i));
        writer->writeFromAudioSampleBuffer (tone, 0, 96000);
    }
    ASSERT_TRUE (processor.loadMediaFile (file));
    processor.musicThruFx.store (true);
    runBlocks (processor, 8, "file");

    EXPECT_TRUE (processor.isRecording());
    processor.releaseResources();
}
