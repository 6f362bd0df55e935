#pragma once

#include "engine/PluginProcessor.h"

#include <string>

// Settings shared by the chain benchmarks and the output dump, so that both measure the same configurations.
namespace chainSettings
{
inline void set (NewProjectAudioProcessor& p, const char* id, float value)
{
    if (auto* parameter = p.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

inline void resetParameters (NewProjectAudioProcessor& p)
{
    for (auto* parameter : p.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
}

/** Every stage of the chain doing work, at 2x oversampling. */
inline void everyStageOn2x (NewProjectAudioProcessor& p)
{
    resetParameters (p);
    set (p, "rate", 16000.0f);
    set (p, "bits", 10.0f);
    set (p, "crunch", 0.5f);
    set (p, "tone", 9000.0f);
    set (p, "verb", 0.5f);
    set (p, "memory", 0.5f);
    set (p, "disc", 0.6f);
    set (p, "mix", 1.0f);
    set (p, "era", 4.0f);
    set (p, "accurate", 1.0f);
    set (p, "os", 1.0f);
    set (p, "alias", 2.0f);
    for (int band = 1; band <= 6; ++band)
        set (p, ("eq" + std::to_string (band) + "_g").c_str(), 3.0f);
    set (p, "comp_on", 1.0f);
    set (p, "lim_on", 1.0f);
    set (p, "mo_water", 0.4f);
    set (p, "mo_load", 0.2f);
    set (p, "glide", 0.5f);
    set (p, "glide_y", 0.3f);
    p.glideSettings.enabled.store (true);
}
} // namespace chainSettings
