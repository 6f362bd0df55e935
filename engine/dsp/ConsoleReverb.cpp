#include "engine/dsp/ConsoleReverb.h"

#include <juce_core/juce_core.h>

#include "engine/ChainMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int combTunings[] = { 1116, 1277, 1422, 1557 };
constexpr int allPassTunings[] = { 225, 341 };

// The chip keeps every value as a 16-bit word.
inline float toSixteenBit (float v) noexcept
{
    return roundHalfAway (v * 32767.0f) / 32767.0f;
}

inline float clampUnit (float v) noexcept
{
    return juce::jlimit (-1.0f, 1.0f, v);
}
}

void ConsoleReverb::prepare (double sampleRate)
{
    if (sampleRate <= 0.0)
        sampleRate = 48000.0;

    const double scale = sampleRate * 0.5 / 22050.0;
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < numCombs; ++i)
            combs[(size_t) (c * numCombs + i)].setSize (std::max (8, static_cast<int> ((combTunings[i] + 23 * c) * scale * 0.62)));
        for (int i = 0; i < numAllPasses; ++i)
            allPasses[(size_t) (c * numAllPasses + i)].setSize (std::max (8, static_cast<int> ((allPassTunings[i] + 11 * c) * scale)));
    }

    halfRateToggle = false;
    currentLeft = currentRight = previousLeft = previousRight = 0.0f;
    prepared = true;
}

void ConsoleReverb::clear() noexcept
{
    for (auto& line : combs)
        line.clear();
    for (auto& line : allPasses)
        line.clear();

    // The output history goes too: otherwise the last tail (or a NaN) would leak out after a clear.
    currentLeft = currentRight = previousLeft = previousRight = 0.0f;
}

void ConsoleReverb::reset() noexcept
{
    clear();
    halfRateToggle = false;
}

void ConsoleReverb::process (float& left, float& right, float room, bool shortTail) noexcept
{
    if (! prepared)
    {
        left = right = 0.0f;
        return;
    }

    const bool interpolate = halfRateToggle;
    halfRateToggle = ! halfRateToggle;

    if (interpolate)
    {
        left = previousLeft + (currentLeft - previousLeft) * 0.5f;
        right = previousRight + (currentRight - previousRight) * 0.5f;
        return;
    }

    const float feedback = shortTail ? room * 0.12f + 0.62f : room * 0.2f + 0.72f;
    const float inL = toSixteenBit (clampUnit (left * 0.35f));
    const float inR = toSixteenBit (clampUnit (right * 0.35f));
    const float inputs[2] = { inL + 0.2f * inR, inR + 0.2f * inL };
    float results[2];

    for (int c = 0; c < 2; ++c)
    {
        float sum = 0.0f;
        for (int i = 0; i < numCombs; ++i)
        {
            auto& line = combs[(size_t) (c * numCombs + i)];
            float& slot = line.samples[(size_t) line.position];
            const float o = slot;
            line.damping += (o - line.damping) * 0.45f;
            slot = toSixteenBit (clampUnit (line.damping * feedback + inputs[c]));
            if (++line.position >= line.size())
                line.position = 0;
            sum += o;
        }

        for (int i = 0; i < numAllPasses; ++i)
        {
            auto& line = allPasses[(size_t) (c * numAllPasses + i)];
            float& slot = line.samples[(size_t) line.position];
            const float b = slot;
            slot = b * 0.5f + sum;
            sum = b - sum * 0.5f;
            if (++line.position >= line.size())
                line.position = 0;
        }

        results[c] = toSixteenBit (clampUnit (sum * 0.3f));
    }

    previousLeft = currentLeft;
    previousRight = currentRight;
    currentLeft = results[0];
    currentRight = results[1];
    left = previousLeft;
    right = previousRight;
}
