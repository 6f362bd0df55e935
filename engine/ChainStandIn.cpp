#include "engine/PluginProcessor.h"

// Until the signal chain lands: the audio passes through unchanged (non-finite samples become 0), and the
// preparation only records the rate and resets what the UI reads. Delete this file when the chain's own
// preparation and processBlock arrive; releaseResources, isBusesLayoutSupported and processBlockBypassed are
// complete and move over with them.

void NewProjectAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    preparedRate.store (sampleRate);
    prepareMediaAndRecorder (sampleRate, samplesPerBlock);
    loadMeasurer.reset (sampleRate, juce::jmax (1, samplesPerBlock));
    for (auto& entry : firedFlips)
    {
        entry.slice.exchange (-1000);
        entry.flip.exchange (-1);
    }
}

void NewProjectAudioProcessor::releaseResources()
{
    mediaTransport.releaseResources();
    if (rumbleAnalyser.isThreadRunning())
    {
        rumbleAnalyser.signalThreadShouldExit();
        rumbleAnalyser.notify();
        rumbleAnalyser.stopThread (1000);
    }
}

void NewProjectAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const juce::AudioProcessLoadMeasurer::ScopedTimer timer (loadMeasurer, buffer.getNumSamples());
    drainUiMidi (midi);

    const int inputs = getTotalNumInputChannels();
    for (int ch = inputs; ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    const int channels = juce::jmin (2, inputs, buffer.getNumChannels());
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* samples = buffer.getWritePointer (ch);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;
    }

    // The chain's steps for UI sounds, media and the recorder, in their places around the (absent) effect.
    const int n = buffer.getNumSamples();
    if (channels == 0 || n == 0)
        return;
    renderUiSoundsForBlock (n);
    addMediaToBlock (buffer, channels, n, true);
    addMediaToBlock (buffer, channels, n, false);
    captureRecordingBlock (buffer, channels, n);
    mixUiSoundsIntoOutput (buffer, channels, n);
}

void NewProjectAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (buffer.hasBeenCleared())
        return;
    const int mainInputs = getMainBusNumInputChannels();
    for (int ch = mainInputs; ch < getTotalNumOutputChannels() && ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

bool NewProjectAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    if (layouts.getMainInputChannelSet() != out)
        return false;
    if (layouts.inputBuses.size() > 1 && ! layouts.inputBuses[1].isDisabled())
    {
        const auto side = layouts.inputBuses[1];
        if (side != juce::AudioChannelSet::mono() && side != juce::AudioChannelSet::stereo())
            return false;
    }
    return true;
}
