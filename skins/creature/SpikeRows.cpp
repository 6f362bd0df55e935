/*
 * Builds a row of curved spikes as one path, fills it with a single gradient and, at higher
 * detail, outlines it. All the public row functions pass through spikeRow; they differ only in
 * whether they hand on the turn and in which counts and enlarged indices they fix. Heights come
 * from a hash of the spike index and the row's start, so a row looks the same on each repaint.
 */
#include "skins/creature/SpikeRows.h"

#include "skins/art/CreaturePrimitives.h"

#include <cmath>
#include <cstdint>

float spikeHeightHash (int i, float x0) noexcept
{
    // Truncated to a whole number below, so starts within the same third of a unit share their
    // heights: 10.4 and 10.5 both give 31.
    const float scaled = 3.0f * x0;
    std::uint32_t h = (std::uint32_t) i * 374761393u + (std::uint32_t) (std::int32_t) scaled * 668265263u + 2654435769u;
    h ^= h >> 13;
    h *= 1274126177u;
    h ^= h >> 16;
    return (float) (h & 0xFFFFu) / 65535.0f;
}

namespace
{
void spikeRow (juce::Graphics& g, const CreatureSkin& skin, const SpikeTurn* turn, float x0, float x1, float baseY,
               int count, float baseHeight, float unit, int bigIndex, float bigHeight, int detail, float widthFactor)
{
    if (count <= 0)
        return;

    // Maps a point of the straight row to its final place. The spikes and the gradient both go
    // through it, so the shading turns with the row.
    auto place = [turn] (float x, float y)
    {
        if (turn == nullptr)
            return juce::Point<float> (x, y);
        const float c = std::cos (turn->angle), s = std::sin (turn->angle);
        const float dx = x - turn->centre.x, dy = y - turn->centre.y;
        return juce::Point<float> (turn->centre.x + c * dx - s * dy, turn->centre.y + s * dx + c * dy);
    };

    const float f = (x1 - x0) / (float) count;
    // The base lies 1.5 behind the baseline, against the direction of growth, so the spikes begin
    // below the line they grow from.
    const float b = baseY - 1.5f * unit;
    juce::Path path;
    for (int i = 0; i < count; ++i)
    {
        // Each spike is centred in its own slot: a span from 0 to 80 with 8 spikes gives slots of
        // 10 and a first centre at 5.
        const float v = x0 + ((float) i + 0.5f) * f;
        float a = f * widthFactor * 0.5f;
        float H;
        if (i == bigIndex)
        {
            // The enlarged spike is also wider, and its height is used as given, without the
            // random factor of 0.8 to 1.2.
            a *= 1.35f;
            H = bigHeight;
        }
        else
            H = (0.8f + 0.4f * spikeHeightHash (i, x0)) * baseHeight;
        const float w = H * unit;

        const auto start = place (v - a, b);
        // The tip sits 0.35 of the half-width toward x0, so the spikes lean that way.
        const auto c1 = place (v - 0.9f * a, baseY + 0.55f * w), tip = place (v - 0.35f * a, baseY + w);
        const auto c2 = place (v + 0.55f * a, baseY + 0.5f * w), end = place (v + a, b);
        path.startNewSubPath (start);
        path.quadraticTo (c1, tip);
        path.quadraticTo (c2, end);
        path.closeSubPath();
    }

    if (path.isEmpty() || g.getClipBounds().isEmpty())
        return;

    // The gradient is at least as long as the base height: a base of 10 with a big height of 20
    // gives 14.
    paintkit::linear (g, path, rampColour (skin.bellyRamp, 0.55f), place (x0, baseY), rampColour (skin.bellyRamp, 0.98f),
                      place (x0, baseY + std::max (0.7f * bigHeight, baseHeight) * unit));
    if (detail >= 2)
    {
        const auto ink = skin.bodyRamp[0];
        // Darkens the ink, so a channel of 90 becomes 50.
        constexpr float k = 0.5555556f;
        g.setColour (juce::Colour ((juce::uint8) ((float) ink.getRed() * k), (juce::uint8) ((float) ink.getGreen() * k),
                                   (juce::uint8) ((float) ink.getBlue() * k), (juce::uint8) 0x73));
        g.strokePath (path, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}
} // namespace

// One parameter list for all the definitions, to be kept in step with the declaring macro in the
// header.
#define GLIMMERKNOLL_SPIKE_ARGS                                                                                        \
    juce::Graphics &g, const CreatureSkin &skin, const SpikeTurn &turn, float x0, float x1, float baseY, int count,  \
        float baseHeight, float unit, int bigIndex, float bigHeight, int detail, float widthFactor

// The count and enlarged index of the caller are replaced here, but bigHeight still applies to the
// last spike.
void spikeRowTurned0 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (count, bigIndex);
    spikeRow (g, skin, &turn, x0, x1, baseY, 8, baseHeight, unit, 7, bigHeight, detail, widthFactor);
}

void spikeRow0 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (turn, count, bigIndex);
    spikeRow (g, skin, nullptr, x0, x1, baseY, 8, baseHeight, unit, 6, bigHeight, detail, widthFactor);
}

void spikeRowTurned1 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (count, bigIndex);
    // An index of -1 matches no spike, so all keep their hashed heights.
    spikeRow (g, skin, &turn, x0, x1, baseY, 9, baseHeight, unit, -1, bigHeight, detail, widthFactor);
}

void spikeRow1 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (turn, count, bigIndex);
    spikeRow (g, skin, nullptr, x0, x1, baseY, 8, baseHeight, unit, -1, bigHeight, detail, widthFactor);
}

// A count of zero or less paints nothing, and a bigIndex outside the row enlarges no spike.
void spikeRowTurned2 (GLIMMERKNOLL_SPIKE_ARGS)
{
    spikeRow (g, skin, &turn, x0, x1, baseY, count, baseHeight, unit, bigIndex, bigHeight, detail, widthFactor);
}

void spikeRow2 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (turn);
    spikeRow (g, skin, nullptr, x0, x1, baseY, count, baseHeight, unit, bigIndex, bigHeight, detail, widthFactor);
}

void spikeRowTurned5 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (bigIndex);
    spikeRow (g, skin, &turn, x0, x1, baseY, count, baseHeight, unit, -1, bigHeight, detail, widthFactor);
}

void spikeRow5 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (turn, bigIndex);
    spikeRow (g, skin, nullptr, x0, x1, baseY, count, baseHeight, unit, -1, bigHeight, detail, widthFactor);
}

// Enlarges index 6, where the unturned form enlarges index 5, so the two are not interchangeable
// at angle 0.
void spikeRowTurned9 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (count, bigIndex);
    spikeRow (g, skin, &turn, x0, x1, baseY, 7, baseHeight, unit, 6, bigHeight, detail, widthFactor);
}

void spikeRow9 (GLIMMERKNOLL_SPIKE_ARGS)
{
    juce::ignoreUnused (turn, count, bigIndex);
    spikeRow (g, skin, nullptr, x0, x1, baseY, 7, baseHeight, unit, 5, bigHeight, detail, widthFactor);
}
