#include "engine/PluginProcessor.h"

// Until the plug-in state lands: the host gets an empty state and a state it hands back changes nothing.
// Delete this file when the state, slots and A/B arrive.

void NewProjectAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData.reset();
}

void NewProjectAudioProcessor::setStateInformation (const void*, int) {}
