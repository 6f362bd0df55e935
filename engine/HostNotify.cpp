#include "engine/PluginProcessor.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <utility>

// The framework's VST3 wrapper tells the host's component handler of a parameter change only when the change is
// made on the plug-in's message thread. A host without an editor open calls from a thread that is not it (on
// Linux the plug-in runs a message thread of its own until a view attaches to the host's loop), and the changes
// then reach only the processor: the host's own copies of the values stay as they were.
namespace
{
// The id the wrapper gives a parameter: the hash of its string id with the sign bit clear, for hosts that take
// ids as signed numbers.
Steinberg::Vst::ParamID vst3IdOf (const juce::AudioProcessorParameter& parameter)
{
    if (auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
        return static_cast<Steinberg::Vst::ParamID> (withId->paramID.hashCode()) & 0x7fffffffu;
    return 0;
}
}

void NewProjectAudioProcessor::setIComponentHandler (Steinberg::FUnknown* handler)
{
    Steinberg::Vst::IComponentHandler* found = nullptr;
    if (handler != nullptr
        && handler->queryInterface (Steinberg::Vst::IComponentHandler::iid, reinterpret_cast<void**> (&found))
               != Steinberg::kResultOk)
        found = nullptr;

    Steinberg::Vst::IComponentHandler* previous = nullptr;
    {
        const std::lock_guard<std::mutex> lock (hostHandlerLock);
        previous = std::exchange (hostHandler, found);
    }
    if (previous != nullptr)
        previous->release();
}

std::vector<float> NewProjectAudioProcessor::normalisedValues() const
{
    std::vector<float> values;
    values.reserve ((size_t) getParameters().size());
    for (auto* parameter : getParameters())
        values.push_back (parameter->getValue());
    return values;
}

void NewProjectAudioProcessor::tellHostOfChanges (const std::vector<float>& before)
{
    const std::lock_guard<std::mutex> lock (hostHandlerLock);
    if (hostHandler == nullptr)
        return;

    const auto& parameters = getParameters();
    for (int i = 0; i < parameters.size() && (size_t) i < before.size(); ++i)
    {
        const float value = parameters[i]->getValue();
        if (value == before[(size_t) i])
            continue;
        const auto id = vst3IdOf (*parameters[i]);
        hostHandler->beginEdit (id);
        hostHandler->performEdit (id, value);
        hostHandler->endEdit (id);
    }
}
