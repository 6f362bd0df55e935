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

/** Sets a parameter by its host-normalised value 0..1, as a host does. */
inline void setNormalised (NewProjectAudioProcessor& p, const char* id, float normalised)
{
    if (auto* parameter = p.parameters.getParameter (id))
        parameter->setValueNotifyingHost (normalised);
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
/** Every stage on, as host-normalised values on top of the state a fresh instance loads: era 0..8, os 1 (2x) or
    2 (4x). Accuracy is asked for in every era; the chain grants it in eras 1..7. */
inline void everyStageOnAt (NewProjectAudioProcessor& p, int era, int os)
{
    setNormalised (p, qsParamId::rate, 0.3f);
    setNormalised (p, qsParamId::bits, 0.3f);
    setNormalised (p, qsParamId::crunch, 0.5f);
    setNormalised (p, qsParamId::tone, 0.5f);
    setNormalised (p, qsParamId::verb, 0.5f);
    setNormalised (p, qsParamId::memory, 0.5f);
    setNormalised (p, qsParamId::disc, 0.5f);
    setNormalised (p, qsParamId::mix, 1.0f);
    setNormalised (p, qsParamId::accurate, 1.0f);
    setNormalised (p, qsParamId::eqOn, 1.0f);
    setNormalised (p, qsParamId::eqGain[2], 0.7f);
    setNormalised (p, qsParamId::compOn, 1.0f);
    setNormalised (p, qsParamId::limOn, 1.0f);
    setNormalised (p, qsParamId::moLayer, 1.0f);
    setNormalised (p, qsParamId::moWater, 0.5f);
    setNormalised (p, qsParamId::moLoad, 0.3f);
    setNormalised (p, qsParamId::glide, 0.3f);
    setNormalised (p, qsParamId::era, (float) era / 8.0f);
    setNormalised (p, qsParamId::os, os == 1 ? 0.5f : 1.0f);
}

/** RATE and BITS alone on top of the state a fresh instance loads: about 6 kHz and 8 bits with CLASSIC
    anti-aliasing at 1x, fully wet, every other stage off or at rest. */
inline void rateAndBitsOnly (NewProjectAudioProcessor& p)
{
    set (p, qsParamId::rate, 6000.0f);
    set (p, qsParamId::bits, 8.0f);
    set (p, qsParamId::crunch, 0.0f);
    set (p, qsParamId::toneOn, 0.0f);
    set (p, qsParamId::verb, 0.0f);
    set (p, qsParamId::memory, 0.0f);
    set (p, qsParamId::disc, 0.0f);
    set (p, qsParamId::mix, 1.0f);
    set (p, qsParamId::era, 0.0f);
    set (p, qsParamId::accurate, 0.0f);
    set (p, qsParamId::os, 0.0f);
    set (p, qsParamId::alias, 1.0f);
}
} // namespace chainSettings
