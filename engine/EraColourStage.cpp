#include "engine/EraColourStage.h"

#include <algorithm>
#include <cmath>

#include "engine/ChainMath.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/OctaveTap.h"

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Audio EQ Cookbook sections, normalised by a0; shelves with slope 1.
void designColourSection (BiquadSection& s, const ColourStage& stage, double sampleRate) noexcept
{
    const double f = juce::jlimit (5.0, 0.49 * sampleRate, static_cast<double> (stage.frequency));
    const double w = twoPi * f / sampleRate;
    const double cw = std::cos (w), sw = std::sin (w);
    const double A = std::pow (10.0, stage.gainDb / 40.0);
    const double q = stage.q > 0.0f ? stage.q : 0.707;
    const double alpha = sw / (2.0 * q);
    const double shelfAlpha = sw / 2.0 * std::sqrt (2.0);
    const double rootA = std::sqrt (A);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;

    switch (stage.kind)
    {
        case colourLowPass:
            b0 = (1.0 - cw) * 0.5; b1 = 1.0 - cw; b2 = b0;
            a0 = 1.0 + alpha; a1 = -2.0 * cw; a2 = 1.0 - alpha;
            break;
        case colourHighPass:
            b0 = (1.0 + cw) * 0.5; b1 = -(1.0 + cw); b2 = b0;
            a0 = 1.0 + alpha; a1 = -2.0 * cw; a2 = 1.0 - alpha;
            break;
        case colourPeak:
            b0 = 1.0 + alpha * A; b1 = -2.0 * cw; b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A; a1 = -2.0 * cw; a2 = 1.0 - alpha / A;
            break;
        case colourLowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * cw + 2.0 * rootA * shelfAlpha);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cw);
            b2 = A * ((A + 1.0) - (A - 1.0) * cw - 2.0 * rootA * shelfAlpha);
            a0 = (A + 1.0) + (A - 1.0) * cw + 2.0 * rootA * shelfAlpha;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cw);
            a2 = (A + 1.0) + (A - 1.0) * cw - 2.0 * rootA * shelfAlpha;
            break;
        case colourHighShelf:
            b0 = A * ((A + 1.0) + (A - 1.0) * cw + 2.0 * rootA * shelfAlpha);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cw);
            b2 = A * ((A + 1.0) + (A - 1.0) * cw - 2.0 * rootA * shelfAlpha);
            a0 = (A + 1.0) - (A - 1.0) * cw + 2.0 * rootA * shelfAlpha;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cw);
            a2 = (A + 1.0) - (A - 1.0) * cw - 2.0 * rootA * shelfAlpha;
            break;
        default:
            break;
    }

    s.b0 = static_cast<float> (b0 / a0);
    s.b1 = static_cast<float> (b1 / a0);
    s.b2 = static_cast<float> (b2 / a0);
    s.a1 = static_cast<float> (a1 / a0);
    s.a2 = static_cast<float> (a2 / a0);
    s.reset();
}
}

void EraColourStage::prepare (double newSampleRate)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    const int shimmerLength = std::max (256, static_cast<int> (0.1 * sampleRate));
    for (auto& line : shimmerLines)
        if (line.size() != shimmerLength)
            line.setSize (shimmerLength);

    const int sideLength = std::max (64, static_cast<int> (0.004 * sampleRate));
    if (sideLine.size() != sideLength)
        sideLine.setSize (sideLength);

    clearAll();
}

void EraColourStage::setEra (int era) noexcept
{
    clearAll();

    const auto room = roomForEra (era);
    numSections = 0;
    for (const auto& stage : room.stages)
    {
        if (stage.kind == colourOff)
            continue;
        for (auto& side : sections)
            designColourSection (side[(size_t) numSections], stage, sampleRate);
        ++numSections;
    }

    noiseGain = room.noiseFloorDb > -150.0f ? 2.4f * std::pow (10.0f, room.noiseFloorDb / 20.0f) : 0.0f;
    noiseColour = static_cast<float> (1.0 - std::exp (-twoPi * room.noiseColourHz / sampleRate));
}

void EraColourStage::clear() noexcept
{
    for (auto& side : sections)
        for (auto& section : side)
            section.reset();
    for (auto& s : speaker)
        s = Speaker();
    noiseFollower = 0.0f;
    noiseState = {};
}

void EraColourStage::clearAll() noexcept
{
    clear();
    for (auto& coder : blockCoders)
        coder.reset();
    for (auto& line : shimmerLines)
    {
        line.clear();
        line.position = 0;
    }
    shimmerPhase = {};
    shimmerSmoothed = {};
    sideLine.clear();
    sideLine.position = 0;
}

void EraColourStage::process (float* const* channels, int numChannels, int numSamples, int era, bool accurate,
                              bool lowCpu, juce::uint32& seed) noexcept
{
    if (numSamples <= 0 || numChannels <= 0 || sideLine.size() < 1)
        return;

    const bool stereo = numChannels > 1;
    const auto m = machineForEra (era);

    const bool blockCoderOn = accurate && m.blockCoder > 0.0f && ! lowCpu;
    const auto split = static_cast<float> (1.0 - std::exp (-twoPi * 5000.0 / sampleRate));
    const bool shimmerOn = m.shimmer > 0.0f && ! lowCpu;

    const bool speakerOn = m.speakerKind > 0;
    const double highCorner = m.speakerKind == 2 ? 450.0 : 300.0;
    const auto speakerPole = static_cast<float> (std::exp (-twoPi * highCorner / sampleRate));
    const double lowCorner = std::min (m.speakerKind == 2 ? 9000.0 : 6000.0, 0.45 * sampleRate);
    const auto speakerLowPass = static_cast<float> (1.0 - std::exp (-twoPi * lowCorner / sampleRate));

    const int sideLength = sideLine.size();
    const bool sideDelayOn = m.sideDelayMs > 0.0f && sideLength > 1;
    const int sideDelay = juce::jlimit (1, std::max (1, sideLength - 1),
                                        static_cast<int> (m.sideDelayMs * 0.001 * sampleRate));

    const auto followerDecay = static_cast<float> (std::exp (-1.0 / (0.4 * sampleRate)));
    const float shimmerGain = 0.35f * m.shimmer;
    const int sides = stereo ? 2 : 1; // a mono buffer is left = right all the way

    // Local copies keep the filter states in registers through the loop (the channels could alias the members).
    auto localSections = sections;
    auto localSpeaker = speaker;
    auto localNoise = noiseState;
    float follower = noiseFollower;
    const float pi = juce::MathConstants<float>::pi;

    // The shimmer's sweep does not depend on the signal: its windows are worked out a chunk at a time.
    constexpr int chunk = 64;
    float sweep[2][chunk], sweepOther[2][chunk], window[2][chunk], windowOther[2][chunk];

    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = std::min (chunk, numSamples - start);

        if (shimmerOn)
            for (int s = 0; s < sides; ++s)
            {
                const auto step = 1.0f / static_cast<float> (shimmerLines[(size_t) s].size());
                float phase = shimmerPhase[(size_t) s];
                for (int j = 0; j < n; ++j)
                {
                    phase += step;
                    if (phase >= 1.0f)
                        phase -= 1.0f;
                    const float other = phase + 0.5f >= 1.0f ? phase - 0.5f : phase + 0.5f;
                    sweep[s][j] = phase;
                    sweepOther[s][j] = other;
                    window[s][j] = pi * phase;
                    windowOther[s][j] = pi * other;
                }
                shimmerPhase[(size_t) s] = phase;
                fastmath::sinfBlock (window[s], window[s], n);
                fastmath::sinfBlock (windowOther[s], windowOther[s], n);
            }

        for (int j = 0; j < n; ++j)
        {
            const int i = start + j;
            float side[2];
            side[0] = channels[0][i];
            side[1] = stereo ? channels[1][i] : side[0];

            if (blockCoderOn)
                for (int s = 0; s < sides; ++s)
                    side[s] = blockCoders[(size_t) s].process (side[s], m.blockCoder, split);

            if (speakerOn)
            {
                for (int s = 0; s < sides; ++s)
                {
                    auto& sp = localSpeaker[(size_t) s];
                    sp.highPass = (side[s] + sp.highPass - sp.previousInput) * speakerPole;
                    sp.previousInput = side[s];
                    sp.lowPass += (sp.highPass - sp.lowPass) * speakerLowPass;
                    side[s] = std::tanh (1.6f * sp.lowPass) * 0.75f;
                }
            }

            for (int k = 0; k < numSections; ++k)
                for (int s = 0; s < sides; ++s)
                    side[s] = localSections[(size_t) s][(size_t) k].process (side[s]);

            if (shimmerOn)
                for (int s = 0; s < sides; ++s)
                {
                    auto& line = shimmerLines[(size_t) s];
                    line.samples[(size_t) line.position] = side[s];
                    if (++line.position >= line.size())
                        line.position = 0;
                    const OctaveTap tap (line);
                    const float octave = tap.readUnwindowed (sweepOther[s][j]) * windowOther[s][j]
                                       + tap.readUnwindowed (sweep[s][j]) * window[s][j];
                    auto& smoothed = shimmerSmoothed[(size_t) s];
                    smoothed += (octave - smoothed) * 0.2f;
                    side[s] += smoothed * shimmerGain;
                }

            if (! stereo)
                side[1] = side[0];

            const float mid = (side[0] + side[1]) * 0.5f;
            const float sideSignal = (side[0] - side[1]) * 0.5f * m.width;
            float left = mid + sideSignal;
            float right = mid - sideSignal;

            if (sideDelayOn)
            {
                sideLine.samples[(size_t) sideLine.position] = sideSignal;
                int readIndex = sideLine.position - sideDelay;
                if (readIndex < 0)
                    readIndex += sideLength;
                const float d = sideLine.samples[(size_t) readIndex];
                if (++sideLine.position >= sideLength)
                    sideLine.position = 0;
                left += 0.35f * d;
                right -= 0.35f * d;
            }

            if (noiseGain > 0.0f)
            {
                follower = std::max (follower * followerDecay, std::max (std::abs (left), std::abs (right)));
                const float noiseAmount = std::min (1.0f, 20.0f * follower) * noiseGain;
                const float r1 = stepChainRandom (seed);
                const float r2 = stepChainRandom (seed);
                localNoise[0] += (r1 - localNoise[0]) * noiseColour;
                localNoise[1] += (r2 - localNoise[1]) * noiseColour;
                left += localNoise[0] * noiseAmount;
                right += localNoise[1] * noiseAmount;
            }

            channels[0][i] = left;
            if (stereo)
                channels[1][i] = right;
        }
    }

    sections = localSections;
    speaker = localSpeaker;
    noiseState = localNoise;
    noiseFollower = follower;
}
