#include "engine/ToneMemoryStage.h"

#include <algorithm>
#include <cmath>

#include "engine/dsp/FastMath.h"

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

void ToneMemoryStage::prepare (double newSampleRate, int)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    toneFilter.resonance = 0.85f;
    memoryFilter.resonance = 0.6f;

    const auto startCutoff = static_cast<float> (std::min (0.45 * sampleRate, 20000.0));
    const auto ramp = static_cast<int> (0.05 * sampleRate);
    for (auto* smoother : { &toneCutoff, &memoryCutoff })
    {
        smoother->reset (ramp);
        smoother->setCurrentAndTargetValue (startCutoff);
    }
    toneFilter.setCutoff (sampleRate, startCutoff);
    memoryFilter.setCutoff (sampleRate, startCutoff);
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

    // The filters work on local copies, so that the loop keeps them in registers; the LFO sines are worked out a
    // chunk at a time ahead of the per-sample loop.
    LowPass toneLowPass = toneFilter, memoryLowPass = memoryFilter;
    constexpr int chunk = 64;
    float flutterSin[chunk], wowSin[chunk], wobbleSin[chunk];

    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = std::min (chunk, numSamples - start);

        // A linear ramp stays between its ends: below the threshold at both, no sample of the chunk modulates.
        const bool mayModulate = std::max (memoryAmount.getCurrentValue(), memoryAmount.getTargetValue()) > 0.0009f;
        if (mayModulate)
        {
            double flutter = flutterPhase, wow = wowPhase, wobble = wobblePhase;
            for (int j = 0; j < n; ++j)
            {
                flutterSin[j] = static_cast<float> (flutter);
                wowSin[j] = static_cast<float> (wow);
                wobbleSin[j] = static_cast<float> (wobble);
                advancePhase (wow, wowIncrement);
                advancePhase (flutter, flutterIncrement);
                advancePhase (wobble, wobbleIncrement);
            }
            for (int j = 0; j < n; ++j)
            {
                flutterSin[j] = std::sin (flutterSin[j]);
                wowSin[j] = std::sin (wowSin[j]);
                wobbleSin[j] = std::sin (wobbleSin[j]);
            }
        }

        for (int j = 0; j < n; ++j)
        {
            const int i = start + j;
            const float m = memoryAmount.getNextValue();

            if (i == 0 || toneCutoff.isSmoothing())
                toneLowPass.setCutoff (sampleRate, toneCutoff.getNextValue());
            if (i == 0 || memoryCutoff.isSmoothing())
                memoryLowPass.setCutoff (sampleRate, memoryCutoff.getNextValue());

            if (--driftCountdown <= 0)
            {
                driftCountdown = driftPeriod;
                driftTarget = random.nextFloat() * 2.0f - 1.0f;
            }
            drift += (driftTarget - drift) * driftRate;

            advancePhase (wowPhase, wowIncrement);
            advancePhase (flutterPhase, flutterIncrement);
            advancePhase (wobblePhase, wobbleIncrement);

            if (m > 0.001f)
            {
                const double modulation = 0.18f * flutterSin[j] + 0.55f * wowSin[j] + 0.35f * drift;
                const float level = 1.0f - (0.5f * wobbleSin[j] + 0.5f) * 0.1f * m;
                const double depth = 0.0022 * sampleRate * m;
                const float mix = std::min (1.0f, 5.0f * m);

                double position = writeIndex - (depth * modulation + baseDelay);
                while (position < 0.0)
                    position += length;
                const double floorPosition = fastmath::floor (position);
                int i0 = static_cast<int> (floorPosition);
                if (i0 >= lineLength)
                    i0 -= lineLength;
                const int i1 = i0 + 1 < lineLength ? i0 + 1 : 0;
                const auto u = static_cast<float> (position - floorPosition);

                const float k = 1.2f * m + 1.0f;
                float toned[2] = {}, saturated[2] = {};
                for (int ch = 0; ch < c; ++ch)
                {
                    toned[ch] = toneLowPass.process (ch, channels[ch][i]);
                    auto& delay = line[(size_t) ch];
                    delay[(size_t) writeIndex] = toned[ch];
                    saturated[ch] = k * (delay[(size_t) i0] + (delay[(size_t) i1] - delay[(size_t) i0]) * u);
                }
                for (auto& v : saturated)
                    v = std::tanh (v);
                for (int ch = 0; ch < c; ++ch)
                {
                    float v = saturated[ch] / k * (0.15f * m + 1.0f);
                    v = memoryLowPass.process (ch, v);
                    channels[ch][i] = toned[ch] + (v * level - toned[ch]) * mix;
                }
            }
            else
            {
                for (int ch = 0; ch < c; ++ch)
                {
                    const float t = toneLowPass.process (ch, channels[ch][i]);
                    line[(size_t) ch][(size_t) writeIndex] = t;
                    channels[ch][i] = t;
                }
            }

            if (++writeIndex >= lineLength)
                writeIndex = 0;
        }
    }

    toneFilter = toneLowPass;
    memoryFilter = memoryLowPass;
    toneFilter.snapToZero();
    memoryFilter.snapToZero();
}
