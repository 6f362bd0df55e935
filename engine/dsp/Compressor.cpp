#include "engine/dsp/Compressor.h"

#include <algorithm>
#include <cmath>

namespace
{
inline float timeCoefficient (double milliseconds, double sampleRate) noexcept
{
    return static_cast<float> (std::exp (-1.0 / (milliseconds * 0.001 * sampleRate)));
}
}

void Compressor::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    amount.reset (sampleRate, 0.05);
    onLevel.reset (sampleRate, 0.03);
    amount.setCurrentAndTargetValue (0.5f);
    onLevel.setCurrentAndTargetValue (0.0f);
    updateModeCoefficients();
    reset();
}

void Compressor::reset() noexcept
{
    envelope = 0.0f;
    reductionDb = 0.0f;
    tapeState = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        previousInput[ch] = sideChain[ch] = tapeLowPass[ch] = 0.0f;
    amount.setCurrentAndTargetValue (amount.getTargetValue());
    onLevel.setCurrentAndTargetValue (onLevel.getTargetValue());
}

void Compressor::setMode (int newMode) noexcept
{
    const int clamped = juce::jlimit (0, static_cast<int> (compModes.size()) - 1, newMode);
    if (clamped != mode)
    {
        mode = clamped;
        updateModeCoefficients();
    }
}

void Compressor::updateModeCoefficients() noexcept
{
    const auto& m = compModes[(size_t) mode];
    sideChainPole = static_cast<float> (std::exp (-juce::MathConstants<double>::twoPi * m.sideChainHighPassHz / sampleRate));
    attackCoefficient = timeCoefficient (m.attackMs, sampleRate);
    releaseCoefficient = timeCoefficient (m.releaseMs, sampleRate);
    tapeLowPassCoefficient = static_cast<float> (1.0 - std::exp (-87964.59 / sampleRate));
}

bool Compressor::isActive() const noexcept
{
    return onLevel.getTargetValue() > 0.0f || onLevel.isSmoothing() || envelope > 1.0e-6f;
}

void Compressor::process (float& left, float& right) noexcept
{
    const float b = onLevel.getNextValue();
    const float d = amount.getNextValue();

    if (b <= 0.0001f && envelope < 1.0e-6f)
    {
        reductionDb = 0.0f;
        return;
    }

    const auto& m = compModes[(size_t) mode];
    float* const samples[2] = { &left, &right };

    float level = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
    {
        const float x = *samples[ch];
        sideChain[ch] = (x + sideChain[ch] - previousInput[ch]) * sideChainPole;
        previousInput[ch] = x;
        level = std::max (level, std::abs (sideChain[ch]));
    }
    const float levelDb = level > 0.0f ? std::max (20.0f * std::log10 (level), -120.0f) : -120.0f;

    const float over = levelDb - m.depthDb * d;
    const float slope = 1.0f - 1.0f / m.ratio;
    const float knee = m.kneeDb;
    float gr = 0.0f;
    if (over > knee * 0.5f)
        gr = slope * over;
    else if (over > -knee * 0.5f)
        gr = slope * (over + knee * 0.5f) * (over + knee * 0.5f) / (2.0f * knee);

    float release = releaseCoefficient;
    if (mode == glue)
    {
        release = timeCoefficient (120.0 + 300.0 * juce::jlimit (0.0f, 1.0f, reductionDb / 6.0f), sampleRate);
    }
    else if (mode == tape)
    {
        tapeState += ((gr > 1.0f ? 1.0f : 0.0f) - tapeState) * 0.0005f;
        release = timeCoefficient (60.0 + 900.0 * tapeState, sampleRate);
    }

    if (gr > envelope)
        envelope = (1.0f - attackCoefficient) * gr + attackCoefficient * envelope;
    else
        envelope = (1.0f - release) * gr + release * envelope;

    reductionDb = envelope * b;

    // Makes up half the reduction that a 0 dBFS signal would get at this amount.
    const float gainDb = slope * (-m.depthDb * d) * 0.5f - envelope;
    const float gain = gainDb <= -100.0f ? 0.0f : std::pow (10.0f, gainDb / 20.0f);

    for (int ch = 0; ch < 2; ++ch)
    {
        const float x = *samples[ch];
        float p = gain * x;
        if (m.drive > 0.0f)
        {
            const float k = m.drive * 2.5f * d + 1.0f;
            p = std::tanh (k * p) / k * (m.drive * 0.3f + 1.0f);
        }
        if (mode == tape)
        {
            tapeLowPass[ch] += (p - tapeLowPass[ch]) * tapeLowPassCoefficient;
            p = tapeLowPass[ch];
        }
        *samples[ch] = x + (p - x) * m.mix * b;
    }
}
