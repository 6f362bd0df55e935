#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"

/** The turn of a turned spike row: every point is turned about the centre by the angle (radians). */
struct SpikeTurn
{
    juce::Point<float> centre;
    float angle = 0.0f;
};

// Rows of thorn spikes along a straight span from x0 to x1, growing from baseY toward +y (unit -1 grows them
// the other way). All members take the same arguments; each reads only the ones it needs: the axis-aligned
// forms ignore the turn, the fixed-count forms ignore count, the forms without an enlarged spike ignore
// bigIndex (bigHeight still sets the gradient's length). Detail 2 and above adds the outline.
#define GLIMMERKNOLL_SPIKE_ROW(name)                                                                                  \
    void name (juce::Graphics& g, const CreatureSkin& skin, const SpikeTurn& turn, float x0, float x1, float baseY, \
               int count, float baseHeight, float unit, int bigIndex, float bigHeight, int detail, float widthFactor);

GLIMMERKNOLL_SPIKE_ROW (spikeRowTurned0) // 8 spikes, the last enlarged
GLIMMERKNOLL_SPIKE_ROW (spikeRow0)       // 8 spikes, index 6 enlarged
GLIMMERKNOLL_SPIKE_ROW (spikeRowTurned1) // 9 spikes
GLIMMERKNOLL_SPIKE_ROW (spikeRow1)       // 8 spikes
GLIMMERKNOLL_SPIKE_ROW (spikeRowTurned2) // count spikes, bigIndex enlarged
GLIMMERKNOLL_SPIKE_ROW (spikeRow2)
GLIMMERKNOLL_SPIKE_ROW (spikeRowTurned5) // count spikes
GLIMMERKNOLL_SPIKE_ROW (spikeRow5)
GLIMMERKNOLL_SPIKE_ROW (spikeRowTurned9) // 7 spikes, the last enlarged
GLIMMERKNOLL_SPIKE_ROW (spikeRow9)       // 7 spikes, index 5 enlarged

#undef GLIMMERKNOLL_SPIKE_ROW

/** The random height factor 0..1 of spike i in a row starting at x0 (the same for every skin and row). */
float spikeHeightHash (int i, float x0) noexcept;
