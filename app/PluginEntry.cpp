#include "engine/PluginProcessor.h"

// The framework's standalone holder and VST3 client create the processor through this.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new NewProjectAudioProcessor();
}
