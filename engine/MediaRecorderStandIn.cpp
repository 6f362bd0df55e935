/*
 * Prepares the radio and the media transport, mixes one of them into the audio block, and copies
 * blocks into the recording buffer. Song and seek requests reach addMediaToBlock through atomics
 * that it empties with exchange, so each request is taken once, even while nothing plays.
 * Preparing has to come first, because it sizes the radio's send vectors and sets up its reverb
 * and sequencer.
 */
#include "engine/PluginProcessor.h"

// Until the media transport and the recorder land: the chain's media and recorder steps in their simplest
// real-time-safe form. Delete this file when they arrive.

void NewProjectAudioProcessor::prepareMediaAndRecorder (double sampleRate, int samplesPerBlock)
{
    const auto size = static_cast<size_t> (juce::jmax (1, samplesPerBlock));
    radio.sampleRate = sampleRate;
    for (auto* vector : { &radio.sendLeft, &radio.sendRight, &radio.blockGain })
        vector->assign (size, 0.0f);
    radio.reverb.setSampleRate (sampleRate);
    juce::Reverb::Parameters p;
    p.roomSize = 0.8f;
    p.damping = 0.55f;
    p.wetLevel = 0.4f;
    p.dryLevel = 0.0f;
    p.width = 1.0f;
    radio.reverb.setParameters (p);
    radio.pendingSong.store (-1);
    radio.pendingSeekSeconds.store (-1.0);
    radio.fadeLevel = 0.0f;
    radio.resetSequencer();
    mediaTransport.prepareToPlay (juce::jmax (1, samplesPerBlock), sampleRate);
    // The recorder keeps what it holds: a host that prepares again does not throw a take away.
}

void NewProjectAudioProcessor::addMediaToBlock (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                                bool) noexcept
{
    const int song = pendingSong.exchange (-1);
    if (song >= 0)
    {
        radio.pendingSong.store (juce::jmin (song, RadioSynth::numSongs - 1));
        radio.pendingSeekSeconds.store (0.0);
        // A radio that has already faded out takes the new song at once; one that still sounds
        // keeps the request pending.
        if (radio.fadeLevel <= 0.0f)
            radio.applyPending();
    }
    const double seek = pendingSeekSeconds.exchange (-1.0);
    if (seek >= 0.0)
        radio.requestSeek (seek);

    if (! mediaPlaying.load() || mediaBuffer.getNumSamples() < numSamples)
        return;

    // A mediaKind other than 1 or 2 renders nothing, so without this clearing the mix would add
    // the previous block again.
    mediaBuffer.clear (0, numSamples);
    mediaBuffer.clear (1, numSamples);
    const int kind = mediaKind.load();
    if (kind == 1)
    {
        renderRadioBlock (radio, mediaBuffer, numSamples, scaleIntervalsOf (scaleIndex.load()), juce::jlimit (0, 11, rootNote.load()));
        songPosition.store (radio.getPositionSeconds());
    }
    else if (kind == 2)
    {
        juce::AudioSourceChannelInfo info (&mediaBuffer, 0, numSamples);
        mediaTransport.getNextAudioBlock (info);
    }

    const float gain = musicVolume.load();
    for (int ch = 0; ch < numChannels; ++ch)
        buffer.addFrom (ch, 0, mediaBuffer, ch, 0, numSamples, gain);
}

void NewProjectAudioProcessor::captureRecordingBlock (const juce::AudioBuffer<float>& buffer, int numChannels,
                                                      int numSamples) noexcept
{
    if (! recordingActive.load() || recordBuffer.getNumChannels() < 2)
        return;
    const int length = recordBuffer.getNumSamples();
    const int position = recordPosition.load();
    // The last block is cut to the room left: at position 47900 of 48000, a block of 256 copies
    // 100 samples, and the end reached then switches the recording off.
    const int count = juce::jmin (numSamples, length - position);
    if (count > 0)
    {
        recordBuffer.copyFrom (0, position, buffer, 0, 0, count);
        recordBuffer.copyFrom (1, position, buffer, numChannels > 1 ? 1 : 0, 0, count);
    }
    const int end = position + juce::jmax (0, count);
    recordPosition.store (end);
    if (end >= length)
        recordingActive.store (false);
}
