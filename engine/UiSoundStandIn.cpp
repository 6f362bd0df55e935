#include "engine/PluginProcessor.h"

// Until the UI-sound voice lands: the plug-in's own output never opens, so UI sounds stay off.
// Delete this file when the UI-sound voice arrives.

QSUiSpeaker::QSUiSpeaker (NewProjectAudioProcessor& owner) : processor (&owner) {}

QSUiSpeaker::~QSUiSpeaker()
{
    deviceManager.removeAudioCallback (this);
    deviceManager.closeAudioDevice();
}

void QSUiSpeaker::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData,
                                                    int numOutputChannels, int numSamples,
                                                    const juce::AudioIODeviceCallbackContext&)
{
    for (int ch = 0; ch < numOutputChannels; ++ch)
        if (outputChannelData[ch] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);
}

void QSUiSpeaker::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    if (device != nullptr)
        sampleRate = device->getCurrentSampleRate();
}

bool QSUiSpeaker::open()
{
    return false;
}

// The chain's UI-sound steps until the voice lands: queued events are taken off the queue; the one the chain
// owns, the start-up chime (kind 2, standalone only), starts; the rest are dropped.
void NewProjectAudioProcessor::renderUiSoundsForBlock (int) noexcept
{
    const bool standalone = wrapperType == wrapperType_Standalone;
    const bool render = standalone && ! isNonRealtime();
    if (! render && uiSpeakerOpen.load())
        return; // the plug-in's own speaker reads the queue

    const int ready = uiSoundQueue.getNumReady();
    if (ready <= 0)
        return;
    const auto scope = uiSoundQueue.read (ready);
    auto start = [this, render] (int first, int count)
    {
        for (int i = first; i < first + count; ++i)
            if (render && uiSoundEvents[(size_t) i].kind == 2)
                startStartupChime();
    };
    start (scope.startIndex1, scope.blockSize1);
    start (scope.startIndex2, scope.blockSize2);
}

void NewProjectAudioProcessor::mixUiSoundsIntoOutput (juce::AudioBuffer<float>& buffer, int numChannels,
                                                      int numSamples) noexcept
{
    if (wrapperType != wrapperType_Standalone || uiSoundBuffer.getNumSamples() < numSamples)
        return;
    for (int ch = 0; ch < numChannels; ++ch)
        buffer.addFrom (ch, 0, uiSoundBuffer, juce::jmin (ch, 1), 0, numSamples);
}

// The scale query that the chime needs; it belongs to the UI-sound voice and moves there with the rest.
int NewProjectAudioProcessor::getScaleNote (int degree, int octave) const noexcept
{
    const auto& scale = scaleIntervalsOf (juce::jmax (0, scaleIndex.load()));
    const int size = static_cast<int> (scale.size());
    degree = juce::jmax (0, degree);
    const int note = scale[(size_t) (degree % size)] + 12 * (degree / size) + 12 * octave + 48 + rootNote.load();
    return juce::jlimit (0, 127, note);
}
