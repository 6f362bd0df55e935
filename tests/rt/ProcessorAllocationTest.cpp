/*
 * Counts the operator new calls that processBlock makes on the calling thread, first with a plain
 * processor and a full UI MIDI queue, then with the effect stages, recording, media and motion
 * switched on together. Both tests share one helper that feeds a sine with clicks in blocks of
 * changing size and sums the count over all blocks. Settings change in a callback that runs before
 * the counter is armed, so only the audio work itself has to be free of allocation.
 */
#include <gtest/gtest.h>

#include "engine/ChainRig.h"
#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "rt/AllocationCounter.h"

namespace
{
// Runs blocks of the given sizes (none longer than prepared) and counts what each processBlock allocates.
std::size_t allocationsOver (NewProjectAudioProcessor& processor, const std::vector<int>& sizes, int numBlocks,
                             const std::function<void (int)>& beforeBlock = {})
{
    // Made once at the largest size, so that the setSize call in the loop, which avoids
    // reallocating, only narrows or widens the view of this memory.
    juce::AudioBuffer<float> buffer (2, *std::max_element (sizes.begin(), sizes.end()));
    juce::MidiBuffer midi;
    std::size_t total = 0;
    juce::int64 clock = 0;
    for (int block = 0; block < numBlocks; ++block)
    {
        if (beforeBlock)
            beforeBlock (block);
        // The sizes repeat in turn: with five of them, block 5 uses the first again.
        const int n = sizes[(size_t) block % sizes.size()];
        buffer.setSize (2, n, false, false, true);
        // The sine continues across blocks through clock. The left channel also gets a click of
        // 0.9 at sample 7, so its peak can pass 1.0; a block shorter than 8 samples has no click.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, 0.4f * std::sin (0.05f * static_cast<float> (clock + i)) + (ch == 0 && i == 7 ? 0.9f : 0.0f));
        clock += n;

        // Lives for one processBlock only, because its destructor disarms the counting that its
        // constructor armed.
        rt::AllocationCounter counter;
        processor.processBlock (buffer, midi);
        total += counter.count();
    }
    return total;
}
}

TEST (AudioThreadAllocation, ProcessBlockDoesNotAllocate)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    // Each block also empties the UI MIDI queue.
    EXPECT_EQ (allocationsOver (processor, { 512 }, 8, [&processor] (int block)
                                {
                                    for (int i = 0; i < 40; ++i)
                                        processor.postUiMidi (0xB0, i, block);
                                }),
               0u);
    processor.releaseResources();
}

TEST (AudioThreadAllocation, EveryStageOnDoesNotAllocate)
{
    // The standalone program, so that the UI-sound steps and the start-up chime run on this thread too.
    chaintest::ChainRig rig ({ 48000.0, 1024, 2, true });
    auto& p = *rig.processor;
    rig.set (qsParamId::rate, 11025.0f);
    rig.set (qsParamId::bits, 7.0f);
    rig.set (qsParamId::crunch, 0.8f);
    rig.set (qsParamId::tone, 8000.0f);
    rig.set (qsParamId::verb, 0.7f);
    rig.set (qsParamId::memory, 0.6f);
    rig.set (qsParamId::disc, 0.9f);
    rig.set (qsParamId::mix, 1.0f);
    rig.set (qsParamId::era, 4.0f);
    rig.set (qsParamId::accurate, 1.0f);
    rig.set (qsParamId::os, 2.0f);
    rig.set (qsParamId::alias, 2.0f);
    rig.set (qsParamId::moodX, 0.4f);
    rig.set (qsParamId::perfY, 0.3f);
    // Bands are numbered from 1, but the id array is indexed from 0.
    for (int band = 1; band <= 6; ++band)
        rig.set (qsParamId::eqGain[band - 1], 4.0f);
    rig.set (qsParamId::compOn, 1.0f);
    rig.set (qsParamId::compMode, 3.0f);
    rig.set (qsParamId::limOn, 1.0f);
    rig.set (qsParamId::moWater, 0.5f);
    rig.set (qsParamId::moLoad, 0.2f);
    rig.set (qsParamId::glide, 0.7f);
    rig.set (qsParamId::glideY, -0.4f);
    p.glideSettings.enabled.store (true);
    p.inputOn.store (true);
    p.mediaKind.store (1);
    p.mediaPlaying.store (true);
    p.pendingSong.store (3);
    // Four seconds at 48000 Hz, or 192000 frames. The 400 blocks below are 80 rounds of 1024 + 1 +
    // 17 + 256 + 999 = 2297 frames, 183760 in all, which is less than that.
    p.recordBuffer.setSize (2, 48000 * 4);
    p.recordingActive.store (true);
    p.motionRecMask.store (3);
    p.motionState.store (1);
    {
        // The write scope publishes the slot when it is destroyed at the closing brace, so the
        // event has to be stored inside these braces.
        const auto scope = p.uiSoundQueue.write (1);
        UiSoundEvent chime;
        chime.kind = 2;
        p.uiSoundEvents[(size_t) scope.startIndex1] = chime;
    }

    // Eras, accuracy and oversampling switch, HOLD and the compare come and go while it plays.
    auto parameter = [&p] (const char* id) { return p.parameters.getRawParameterValue (id); };
    const auto changes = [&] (int block)
    {
        // Blocks 10, 50, 90 and so on select 1, 2, 3 up to 8; block 330 gives 1 + 8 % 8 = 1 again.
        // The store goes straight into the parameter's atomic, as the audio thread reads it.
        if (block % 40 == 10)
            parameter (qsParamId::era)->store (static_cast<float> (1 + (block / 40) % 8));
        if (block % 60 == 30)
            parameter (qsParamId::os)->store (static_cast<float> ((block / 60) % 3));
        if (block % 50 == 25)
            parameter (qsParamId::accurate)->store ((block / 50) % 2 == 0 ? 0.0f : 1.0f);
        // True for blocks 81 to 99 of each hundred, and the compare below for blocks 61 to 69 of
        // each seventy, so the two overlap at some times and not at others.
        p.loadScreenOn.store (block % 100 > 80);
        p.cleanAbOn.store (block % 70 > 60);
    };
    EXPECT_EQ (allocationsOver (p, { 1024, 1, 17, 256, 999 }, 400, changes), 0u);
    // Shows that the queued chime event was really taken up; otherwise a count of 0 would say
    // nothing about that path.
    EXPECT_TRUE (p.startupChime.active || p.startupChime.timeSeconds > 0.0);
}
