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
