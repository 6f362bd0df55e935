#include "engine/PluginProcessor.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <cmath>
#include <utility>

// The framework's VST3 wrapper tells the host's component handler of a parameter change only when the change is
// made on the plug-in's message thread. A host without an editor open calls from a thread that is not it (on
// Linux the plug-in runs a message thread of its own until a view attaches to the host's loop), and a program
// change would then reach only the processor: the host's own copies of the values would stay as they were.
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

void NewProjectAudioProcessor::applyPresetThroughHost (int index)
{
    // The host may call back into the plug-in from the handler's calls: the lock is not held while they run.
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    {
        const std::lock_guard<std::mutex> lock (hostHandlerLock);
        handler = hostHandler;
        if (handler != nullptr)
            handler->addRef();
    }

    // The host hears of each value first. A host passes such an edit back into the plug-in's controller, which
    // applies it as it applies every change of the host's; a change the plug-in made itself off the message thread
    // would instead be kept by the wrapper and sent to the host with the next block, by then perhaps out of date.
    // What the host did not pass back is set here.
    applyPreset (index, true, [this, handler] (const juce::String& id, float value)
    {
        auto* param = parameters.getParameter (id);
        if (param == nullptr)
            return;
        const auto& range = param->getNormalisableRange();
        const float normalised = range.convertTo0to1 (range.snapToLegalValue (value));
        if (handler != nullptr)
        {
            const auto vstId = vst3IdOf (*param);
            handler->beginEdit (vstId);
            handler->performEdit (vstId, normalised);
            handler->endEdit (vstId);
        }
        if (std::abs (param->getValue() - normalised) > 1.0e-6f)
            setValueAsGesture (*param, normalised);
    });

    if (handler != nullptr)
        handler->release();
}
