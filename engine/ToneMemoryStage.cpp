#include "engine/ToneMemoryStage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

inline void advancePhase (double& phase, double increment) noexcept
{
    phase += increment;
    if (phase > twoPi)
        phase -= twoPi;
}
}

void ToneMemoryStage::prepare (double newSampleRate, int maxBlock)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    const juce::dsp::ProcessSpec spec { sampleRate, static_cast<juce::uint32> (juce::jmax (1, maxBlock)), 2 };
    toneFilter.prepare (spec);
    memoryFilter.prepare (spec);
    toneFilter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    memoryFilter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    toneFilter.setResonance (0.85f);
    memoryFilter.setResonance (0.6f);

    const auto startCutoff = static_cast<float> (std::min (0.45 * sampleRate, 20000.0));
    const auto ramp = static_cast<int> (0.05 * sampleRate);
    for (auto* smoother : { &toneCutoff, &memoryCutoff })
    {
        smoother->reset (ramp);
        smoother->setCurrentAndTargetValue (startCutoff);
    }
    toneFilter.setCutoffFrequency (startCutoff);
    memoryFilter.setCutoffFrequency (startCutoff);
    memoryAmount.reset (sampleRate, 0.05);
    memoryAmount.setCurrentAndTargetValue (0.0f);

    const int newLength = static_cast<int> (0.05 * sampleRate) + 4;
    if (newLength != lineLength || line[0].size() != (size_t) newLength)
    {
        lineLength = newLength;
        for (auto& channel : line)
            channel.assign ((size_t) lineLength, 0.0f);
    }

    clear();
}

void ToneMemoryStage::setMemoryTarget (float memory, bool bypassed) noexcept
{
    if (bypassed)
        memoryAmount.setCurrentAndTargetValue (0.0f);
    else
        memoryAmount.setTargetValue (juce::jlimit (0.0f, 1.0f, memory));
}

void ToneMemoryStage::clear() noexcept
{
    toneFilter.reset();
    memoryFilter.reset();
    for (auto& channel : line)
        std::fill (channel.begin(), channel.end(), 0.0f);
    writeIndex = 0;
    wowPhase = flutterPhase = wobblePhase = 0.0;
    drift = driftTarget = 0.0f;
    driftCountdown = 0;
}

void ToneMemoryStage::process (float* const* channels, int numChannels, int numSamples, float tone, float memory,
                               double wowRateHz) noexcept
{
    if (numSamples <= 0 || numChannels <= 0 || line[0].empty())
        return;

    const int c = juce::jmin (2, numChannels);
    const auto nyquistLimit = static_cast<float> (0.45 * sampleRate);
    toneCutoff.setTargetValue (std::min (tone, nyquistLimit));
    memoryCutoff.setTargetValue (std::min (nyquistLimit, 18000.0f - 14200.0f * juce::jlimit (0.0f, 1.0f, memory)));

    const double baseDelay = 0.007 * sampleRate;
    const double wowIncrement = twoPi * (std::isfinite (wowRateHz) ? wowRateHz : 0.0) / sampleRate;
    const double flutterIncrement = twoPi * 7.1 / sampleRate;
    const double wobbleIncrement = twoPi * 0.11 / sampleRate;
    const auto driftRate = static_cast<float> (3.0 / sampleRate);
    const auto driftPeriod = static_cast<int> (0.35 * sampleRate);
    const double length = lineLength;

    for (int i = 0; i < numSamples; ++i)
    {
        const float m = memoryAmount.getNextValue();

        if (i == 0 || toneCutoff.isSmoothing())
            toneFilter.setCutoffFrequency (toneCutoff.getNextValue());
        if (i == 0 || memoryCutoff.isSmoothing())
            memoryFilter.setCutoffFrequency (memoryCutoff.getNextValue());

        if (--driftCountdown <= 0)
        {
            driftCountdown = driftPeriod;
            driftTarget = random.nextFloat() * 2.0f - 1.0f;
        }
        drift += (driftTarget - drift) * driftRate;

        const bool modulating = m > 0.001f;
        double modulation = 0.0;
        float level = 1.0f;
        if (modulating)
        {
            modulation = 0.18f * std::sin (static_cast<float> (flutterPhase)) + 0.55f * std::sin (static_cast<float> (wowPhase))
                       + 0.35f * drift;
            level = 1.0f - (0.5f * std::sin (static_cast<float> (wobblePhase)) + 0.5f) * 0.1f * m;
        }

        advancePhase (wowPhase, wowIncrement);
        advancePhase (flutterPhase, flutterIncrement);
        advancePhase (wobblePhase, wobbleIncrement);

        const double depth = 0.0022 * sampleRate * m;
        const float mix = std::min (1.0f, 5.0f * m);

        double position = 0.0;
        int i0 = 0, i1 = 0;
        float u = 0.0f;
        if (modulating)
        {
            position = writeIndex - (depth * modulation + baseDelay);
            while (position < 0.0)
                position += length;
            const double floorPosition = std::floor (position);
            i0 = static_cast<int> (floorPosition);
            if (i0 >= lineLength)
                i0 -= lineLength;
            i1 = i0 + 1 < lineLength ? i0 + 1 : 0;
            u = static_cast<float> (position - floorPosition);
        }

        for (int ch = 0; ch < c; ++ch)
        {
            const float t = toneFilter.processSample (ch, channels[ch][i]);
            auto& delay = line[(size_t) ch];
            delay[(size_t) writeIndex] = t;

            if (modulating)
            {
                float v = delay[(size_t) i0] + (delay[(size_t) i1] - delay[(size_t) i0]) * u;
                const float k = 1.2f * m + 1.0f;
                v = std::tanh (k * v) / k * (0.15f * m + 1.0f);
                v = memoryFilter.processSample (ch, v);
                channels[ch][i] = t + (v * level - t) * mix;
            }
            else
            {
                channels[ch][i] = t;
            }
        }

        if (++writeIndex >= lineLength)
            writeIndex = 0;
    }

    toneFilter.snapToZero();
    memoryFilter.snapToZero();
}
