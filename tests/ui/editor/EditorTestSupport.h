#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

#include "engine/PluginProcessor.h"
#include "settings/AppSettings.h"
#include "settings/DataFolder.h"

// A processor as the plug-in or the standalone program makes it, and settings written before a view reads them.
namespace editortest
{
inline std::unique_ptr<NewProjectAudioProcessor> makeProcessor (bool standalone)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (standalone ? juce::AudioProcessor::wrapperType_Standalone
                                                             : juce::AudioProcessor::wrapperType_VST3);
    auto processor = std::make_unique<NewProjectAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

/** Starts from the default settings file, changed by the given function, as the next view will load it. */
template <typename Change>
void writeSettings (Change&& change)
{
    settingsFile().deleteFile();
    AppSettings s;
    change (s);
    s.save();
}
}
