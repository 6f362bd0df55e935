#include "engine/VerbStage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr float idleBelow = 0.001f;
}

void VerbStage::prepare (double newSampleRate, int maxBlock)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    amount.reset (sampleRate, 0.05);
    amount.setCurrentAndTargetValue (0.0f);

    const int newLength = static_cast<int> (0.08 * sampleRate) + 4;
    if (newLength != preDelayLength || preDelayLine[0].size() != (size_t) newLength)
    {
        preDelayLength = newLength;
        for (auto& channel : preDelayLine)
            channel.assign ((size_t) preDelayLength, 0.0f);
    }

    const int wetSize = juce::jmax (maxBlock, 16384);
    if (wetBuffer.getNumChannels() != 2 || wetBuffer.getNumSamples() != wetSize)
        wetBuffer.setSize (2, wetSize);

    reverb.setSampleRate (sampleRate);
    consoleReverb.prepare (sampleRate);
    consoleReverb.clear();
    clear();
}

void VerbStage::ensureBlockSize (int numSamples)
{
    if (wetBuffer.getNumSamples() < numSamples)
        wetBuffer.setSize (2, numSamples, false, true, true);
}

void VerbStage::clear() noexcept
{
    reverb.reset();
    for (auto& channel : preDelayLine)
        std::fill (channel.begin(), channel.end(), 0.0f);
    writeIndex = 0;
    currentPreDelay = -1.0f;
    for (auto& t : tail)
        t = TailFilter();
    wetBuffer.clear();
}

void VerbStage::process (float* const* channels, int numChannels, int numSamples, float verb, bool bypassed,
                         const EraRoom& room, bool lowCpu) noexcept
{
    if (numSamples <= 0 || numChannels <= 0)
        return;

    const int c = juce::jmin (2, numChannels);
    const float target = bypassed ? 0.0f : juce::jlimit (0.0f, 1.0f, verb);
    amount.setTargetValue (target);

    if (bypassed || (target <= idleBelow && amount.getCurrentValue() <= idleBelow))
    {
        amount.setCurrentAndTargetValue (target);
        currentPreDelay = -1.0f;
        return;
    }

    if (! room.chipVerb && ! lowCpu && wetBuffer.getNumSamples() >= numSamples)
    {
        juce::Reverb::Parameters p;
        p.roomSize = juce::jlimit (0.0f, 0.98f, room.roomBase + room.roomScale * target);
        p.damping = juce::jlimit (0.0f, 1.0f, room.damping);
        p.wetLevel = 1.0f;
        p.dryLevel = 0.0f;
        p.width = room.width;
        p.freezeMode = 0.0f;
        reverb.setParameters (p);

        const auto preDelayTarget = static_cast<float> (juce::jlimit (
            1.0, static_cast<double> (preDelayLength - 2),
            (room.preDelayMs + room.preDelayScaleMs * target) * sampleRate / 1000.0));
        if (currentPreDelay < 0.0f)
            currentPreDelay = preDelayTarget;
        const auto preDelayGlide = static_cast<float> (1.0 - std::exp (-1.0 / (0.05 * sampleRate)));
        const auto highPassPole = static_cast<float> (std::exp (-twoPi * room.tailHighPassHz / sampleRate));
        const auto lowPassCoefficient = static_cast<float> (
            1.0 - std::exp (-twoPi * std::min (static_cast<double> (room.tailLowPassHz), 0.45 * sampleRate) / sampleRate));

        float* wet[2] = { wetBuffer.getWritePointer (0), wetBuffer.getWritePointer (1) };
        for (int i = 0; i < numSamples; ++i)
        {
            currentPreDelay += (preDelayTarget - currentPreDelay) * preDelayGlide;
            float position = static_cast<float> (writeIndex) - currentPreDelay;
            if (position < 0.0f)
                position += static_cast<float> (preDelayLength);
            const auto floorPosition = std::floor (position);
            int i0 = static_cast<int> (floorPosition);
            if (i0 >= preDelayLength)
                i0 -= preDelayLength;
            const int i1 = i0 + 1 < preDelayLength ? i0 + 1 : 0;
            const float u = position - floorPosition;

            for (int ch = 0; ch < c; ++ch)
            {
                auto& line = preDelayLine[(size_t) ch];
                line[(size_t) writeIndex] = channels[ch][i];
                const float v = line[(size_t) i0] + (line[(size_t) i1] - line[(size_t) i0]) * u;
                auto& t = tail[(size_t) ch];
                t.highPass = (v + t.highPass - t.previousInput) * highPassPole;
                t.previousInput = v;
                t.lowPass += (t.highPass - t.lowPass) * lowPassCoefficient;
                wet[ch][i] = t.lowPass;
            }
            if (++writeIndex >= preDelayLength)
                writeIndex = 0;
        }

        if (c > 1)
            reverb.processStereo (wet[0], wet[1], numSamples);
        else
            reverb.processMono (wet[0], numSamples);

        const float levels = room.tailLevels;
        for (int i = 0; i < numSamples; ++i)
        {
            const float a = amount.getNextValue();
            const float dryGain = 1.0f - 0.3f * a;
            const float wetGain = room.wetGain * a;
            for (int ch = 0; ch < c; ++ch)
            {
                float w = wet[ch][i];
                if (levels > 0.0f)
                    w = std::round (levels * w) / levels;
                channels[ch][i] = channels[ch][i] * dryGain + w * wetGain;
            }
        }
        return;
    }

    // The chip reverb: the era's own, or the cheap path that low-CPU mode forces.
    for (int i = 0; i < numSamples; ++i)
    {
        const float a = amount.getNextValue();
        const float g = room.chipVerb ? room.wetGain * a : 0.6f * a;
        const float x0 = channels[0][i];
        const float x1 = c > 1 ? channels[1][i] : x0;
        float left = x0, right = x1;
        consoleReverb.process (left, right, a, room.shortTail);
        channels[0][i] = x0 * (1.0f - 0.25f * a) + left * g;
        if (c > 1)
            channels[1][i] = x1 * (1.0f - 0.25f * a) + right * g;
    }
}
