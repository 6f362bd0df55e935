#include "engine/VerbStage.h"

#include <algorithm>
#include <cmath>

#include "engine/ChainMath.h"

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr float idleBelow = 0.001f;
}

namespace
{
// The framework's guard against denormals on Intel processors, as its reverb applies it.
inline void undenormalise (float& x) noexcept
{
#if JUCE_INTEL
    x += 0.1f;
    x -= 0.1f;
#else
    juce::ignoreUnused (x);
#endif
}

struct CombState
{
    float* buffer;
    int size, index;
    float last;
};
}

void VerbStage::RoomReverb::Line::setSize (int size)
{
    size = std::max (1, size);
    if ((int) buffer.size() != size)
    {
        index = 0;
        buffer.assign ((size_t) size, 0.0f);
    }
    std::fill (buffer.begin(), buffer.end(), 0.0f);
    last = 0.0f;
}

VerbStage::RoomReverb::RoomReverb()
{
    setParameters (juce::Reverb::Parameters());
    setSampleRate (44100.0);
}

void VerbStage::RoomReverb::setSampleRate (double rate)
{
    static const short combTunings[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 }; // at 44.1 kHz
    static const short allPassTunings[] = { 556, 441, 341, 225 };
    const int stereoSpread = 23;
    const int intSampleRate = (int) rate;

    for (int i = 0; i < numCombs; ++i)
    {
        comb[0][(size_t) i].setSize ((intSampleRate * combTunings[i]) / 44100);
        comb[1][(size_t) i].setSize ((intSampleRate * (combTunings[i] + stereoSpread)) / 44100);
    }
    for (int i = 0; i < numAllPasses; ++i)
    {
        allPass[0][(size_t) i].setSize ((intSampleRate * allPassTunings[i]) / 44100);
        allPass[1][(size_t) i].setSize ((intSampleRate * (allPassTunings[i] + stereoSpread)) / 44100);
    }

    const double smoothTime = 0.01;
    damping.reset (rate, smoothTime);
    feedback.reset (rate, smoothTime);
    dryGain.reset (rate, smoothTime);
    wetGain1.reset (rate, smoothTime);
    wetGain2.reset (rate, smoothTime);
}

void VerbStage::RoomReverb::setParameters (const juce::Reverb::Parameters& p) noexcept
{
    const float wet = p.wetLevel * 3.0f;
    dryGain.setTargetValue (p.dryLevel * 2.0f);
    wetGain1.setTargetValue (0.5f * wet * (1.0f + p.width));
    wetGain2.setTargetValue (0.5f * wet * (1.0f - p.width));
    const bool frozen = p.freezeMode >= 0.5f;
    gain = frozen ? 0.0f : 0.015f;
    damping.setTargetValue (frozen ? 0.0f : p.damping * 0.4f);
    feedback.setTargetValue (frozen ? 1.0f : p.roomSize * 0.28f + 0.7f);
}

void VerbStage::RoomReverb::reset() noexcept
{
    for (auto* lines : { &comb[0], &comb[1] })
        for (auto& line : *lines)
        {
            std::fill (line.buffer.begin(), line.buffer.end(), 0.0f);
            line.last = 0.0f;
        }
    for (auto* lines : { &allPass[0], &allPass[1] })
        for (auto& line : *lines)
            std::fill (line.buffer.begin(), line.buffer.end(), 0.0f);
}

void VerbStage::RoomReverb::processStereo (float* left, float* right, int numSamples) noexcept
{
    CombState combs[2][numCombs], passes[2][numAllPasses];
    for (int c = 0; c < 2; ++c)
    {
        for (int j = 0; j < numCombs; ++j)
        {
            auto& line = comb[(size_t) c][(size_t) j];
            combs[c][j] = { line.buffer.data(), (int) line.buffer.size(), line.index, line.last };
        }
        for (int j = 0; j < numAllPasses; ++j)
        {
            auto& line = allPass[(size_t) c][(size_t) j];
            passes[c][j] = { line.buffer.data(), (int) line.buffer.size(), line.index, 0.0f };
        }
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const float input = (left[i] + right[i]) * gain;
        float out[2] = { 0.0f, 0.0f };

        const float damp = damping.getNextValue();
        const float feedbackLevel = feedback.getNextValue();
        const float keep = 1.0f - damp;

        for (int c = 0; c < 2; ++c)
        {
            for (auto& line : combs[c])
            {
                const float output = line.buffer[line.index];
                line.last = (output * keep) + (line.last * damp);
                undenormalise (line.last);
                float temp = input + (line.last * feedbackLevel);
                undenormalise (temp);
                line.buffer[line.index] = temp;
                if (++line.index >= line.size)
                    line.index = 0;
                out[c] += output;
            }

            for (auto& pass : passes[c])
            {
                const float bufferedValue = pass.buffer[pass.index];
                float temp = out[c] + (bufferedValue * 0.5f);
                undenormalise (temp);
                pass.buffer[pass.index] = temp;
                if (++pass.index >= pass.size)
                    pass.index = 0;
                out[c] = bufferedValue - out[c];
            }
        }

        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        const float wet2 = wetGain2.getNextValue();
        left[i] = out[0] * wet1 + out[1] * wet2 + left[i] * dry;
        right[i] = out[1] * wet1 + out[0] * wet2 + right[i] * dry;
    }

    for (int c = 0; c < 2; ++c)
    {
        for (int j = 0; j < numCombs; ++j)
        {
            comb[(size_t) c][(size_t) j].index = combs[c][j].index;
            comb[(size_t) c][(size_t) j].last = combs[c][j].last;
        }
        for (int j = 0; j < numAllPasses; ++j)
            allPass[(size_t) c][(size_t) j].index = passes[c][j].index;
    }
}

void VerbStage::RoomReverb::processMono (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float input = samples[i] * gain;
        float output = 0.0f;
        const float damp = damping.getNextValue();
        const float feedbackLevel = feedback.getNextValue();

        for (auto& line : comb[0])
        {
            const float o = line.buffer[(size_t) line.index];
            line.last = (o * (1.0f - damp)) + (line.last * damp);
            undenormalise (line.last);
            float temp = input + (line.last * feedbackLevel);
            undenormalise (temp);
            line.buffer[(size_t) line.index] = temp;
            if (++line.index >= (int) line.buffer.size())
                line.index = 0;
            output += o;
        }

        for (auto& line : allPass[0])
        {
            const float bufferedValue = line.buffer[(size_t) line.index];
            float temp = output + (bufferedValue * 0.5f);
            undenormalise (temp);
            line.buffer[(size_t) line.index] = temp;
            if (++line.index >= (int) line.buffer.size())
                line.index = 0;
            output = bufferedValue - output;
        }

        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        samples[i] = output * wet1 + samples[i] * dry;
    }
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
                    w = roundHalfAway (levels * w) / levels;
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
