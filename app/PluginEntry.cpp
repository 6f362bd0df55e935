#include "engine/PluginProcessor.h"

#include "platform/TerminateSignal.h"

// The framework's standalone holder and VST3 client create the processor through this.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // A plug-in leaves the host's signals alone; the standalone program quits cleanly on SIGTERM.
    if (juce::JUCEApplicationBase::isStandaloneApp())
        qsPlatform::quitOnTerminateSignal();
    return new NewProjectAudioProcessor();
}
