#include "engine/dsp/GlideShifter.h"

#include "engine/dsp/FastMath.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double crossoverHz = 180.0;
constexpr double crossoverQ = 0.7071;

inline float readInterpolated (const std::vector<float>& buffer, int mask, double position) noexcept
{
    const double floorPosition = fastmath::floor (position);
    const auto i = static_cast<int> (static_cast<long long> (floorPosition) & mask);
    const auto frac = static_cast<float> (position - floorPosition);
    const float a = buffer[(size_t) i];
    const float b = buffer[(size_t) ((i + 1) & mask)];
    return a + (b - a) * frac;
}
}

void GlideShifter::prepare (double newSampleRate)
{
    if (newSampleRate > 0.0)
    {
        sampleRate = newSampleRate;
        windowLength = std::max (256, static_cast<int> (0.03 * sampleRate));
    }
    else
    {
        sampleRate = 48000.0;
        windowLength = 1440;
    }

    bufferSize = 2;
    while (bufferSize < 4 * windowLength + 16)
        bufferSize *= 2;

    for (auto* buffer : { &highLeft, &highRight, &lowLeft, &lowRight })
        buffer->assign ((size_t) bufferSize, 0.0f);

    // A Linkwitz-Riley pair: the low-passed band stays in tune, the matching high-passed band is shifted,
    // and the two sum to an all-pass, so nothing under the split is shifted or lost.
    const double frequency = std::min (0.45 * sampleRate, crossoverHz);
    for (auto& channel : crossover)
    {
        for (auto& section : channel.lowPass)
            designLowPass (section, sampleRate, frequency, crossoverQ);
        for (auto& section : channel.highPass)
            designHighPass (section, sampleRate, frequency, crossoverQ);
    }

    reset();
}

void GlideShifter::reset() noexcept
{
    for (auto* buffer : { &highLeft, &highRight, &lowLeft, &lowRight })
        std::fill (buffer->begin(), buffer->end(), 0.0f);

    for (auto& channel : crossover)
    {
        for (auto& section : channel.lowPass)
            section.reset();
        for (auto& section : channel.highPass)
            section.reset();
    }

    phase = 0.5;
    smoothedGlide = 0.0;
    writePosition = 0;
    inTuneCount = 0;
    wet = 0.0f;
    bypassFade = 1.0f;
    crossoverRunning = false;
}

void GlideShifter::process (float* left, float* right, int count, float glide, float range,
                            bool enabled, bool keepBass, float glideTime) noexcept
{
    if (bufferSize == 0 || left == nullptr || count <= 0)
        return;

    if (! enabled && wet <= 0.0f)
    {
        smoothedGlide = 0.0;
        return;
    }

    if (keepBass && ! crossoverRunning)
        for (auto& channel : crossover)
        {
            for (auto& section : channel.lowPass)
                section.reset();
            for (auto& section : channel.highPass)
                section.reset();
        }
    crossoverRunning = keepBass;

    const int mask = bufferSize - 1;
    const double n = windowLength;
    const auto wetStep = static_cast<float> (1.0 / (0.02 * sampleRate));
    const auto fadeStep = static_cast<float> (1.0 / (0.015 * sampleRate));
    const double glideCoefficient = 1.0 - std::exp (-1.0 / (std::max (static_cast<double> (glideTime), 0.005) * sampleRate));
    const double directDelay = n * 0.5 + 2.0;
    const int inTuneAfter = static_cast<int> (0.05 * sampleRate);
    const double target = std::isfinite (glide) ? static_cast<double> (glide) : 0.0;
    const double semitones = std::isfinite (range) ? static_cast<double> (range) : 0.0;

    float* const channelData[2] = { left, right };
    std::vector<float>* const highBuffers[2] = { &highLeft, &highRight };
    std::vector<float>* const lowBuffers[2] = { &lowLeft, &lowRight };

    // The ratio is only worked out again when the smoothed glide has moved.
    double ratioGlide = std::numeric_limits<double>::quiet_NaN();
    double ratio = 1.0;

    for (int i = 0; i < count; ++i)
    {
        smoothedGlide += (target - smoothedGlide) * glideCoefficient;
        if (smoothedGlide != ratioGlide)
        {
            ratioGlide = smoothedGlide;
            ratio = std::exp2 (semitones * smoothedGlide / 12.0);
        }
        wet = juce::jlimit (0.0f, 1.0f, wet + (enabled ? wetStep : -wetStep));

        inTuneCount = std::abs (ratio - 1.0) < 0.0004 ? inTuneCount + 1 : 0;
        if (inTuneCount > inTuneAfter)
        {
            bypassFade += fadeStep;
        }
        else
        {
            if (bypassFade >= 0.999f)
                phase = 0.5; // the taps start from a clean crossfade when the shift comes back
            bypassFade -= fadeStep;
        }
        bypassFade = juce::jlimit (0.0f, 1.0f, bypassFade);

        const double s = std::sin (juce::MathConstants<double>::pi * phase);
        const double f = s * s;
        const double g = 1.0 - f;
        const double norm = std::min (1.0 / std::sqrt (std::max (f * f + g * g, 0.5)), 1.35);
        double secondPhase = phase + 0.5;
        if (secondPhase >= 1.0)
            secondPhase -= 1.0;

        const double delayA = n * phase + 2.0;
        const double delayB = n * secondPhase + 2.0;

        for (int ch = 0; ch < 2; ++ch)
        {
            float* data = channelData[ch];
            if (data == nullptr)
                continue;

            auto& high = *highBuffers[ch];
            auto& low = *lowBuffers[ch];
            const float x = data[i];
            float lowBand = 0.0f, highBand = x;

            if (keepBass)
            {
                auto& c = crossover[ch];
                lowBand = c.lowPass[1].process (c.lowPass[0].process (x));
                highBand = c.highPass[1].process (c.highPass[0].process (x));
            }

            high[(size_t) writePosition] = highBand;
            low[(size_t) writePosition] = lowBand;

            const float tapA = readInterpolated (high, mask, writePosition - delayA);
            const float tapB = readInterpolated (high, mask, writePosition - delayB);
            const auto shifted = static_cast<float> ((tapB * g + tapA * f) * norm);
            const float directHigh = readInterpolated (high, mask, writePosition - directDelay);
            const float directLow = readInterpolated (low, mask, writePosition - directDelay);

            data[i] = x + (((directHigh - shifted) * bypassFade + shifted + directLow) - x) * wet;
        }

        phase += (1.0 - ratio) / n;
        phase -= fastmath::floor (phase);
        writePosition = (writePosition + 1) & mask;
    }
}
