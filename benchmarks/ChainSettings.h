#pragma once

#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"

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
    set (p, qsParamId::rate, 16000.0f);
    set (p, qsParamId::bits, 10.0f);
    set (p, qsParamId::crunch, 0.5f);
    set (p, qsParamId::tone, 9000.0f);
    set (p, qsParamId::verb, 0.5f);
    set (p, qsParamId::memory, 0.5f);
    set (p, qsParamId::disc, 0.6f);
    set (p, qsParamId::mix, 1.0f);
    set (p, qsParamId::era, 4.0f);
    set (p, qsParamId::accurate, 1.0f);
    set (p, qsParamId::os, 1.0f);
    set (p, qsParamId::alias, 2.0f);
    for (int band = 1; band <= 6; ++band)
        set (p, qsParamId::eqGain[band - 1], 3.0f);
    set (p, qsParamId::compOn, 1.0f);
    set (p, qsParamId::limOn, 1.0f);
    set (p, qsParamId::moWater, 0.4f);
    set (p, qsParamId::moLoad, 0.2f);
    set (p, qsParamId::glide, 0.5f);
    set (p, qsParamId::glideY, 0.3f);
    p.glideSettings.enabled.store (true);
}
} // namespace chainSettings
