#pragma once

#include <juce_graphics/juce_graphics.h>
#include <functional>
#include <vector>

/** The knob zones' pure rules. Modes: -1 the sticks play, 0 LEFT KNOBS, 1 touchpad lock, 2 RIGHT KNOBS. Item ids
    0..7 the main knobs, 8 PERFORM MIX, 9 MOOD MIX, 10 the ALL FX pill (left zone only). */
namespace KnobZonesModel
{
    constexpr int pillId = 10;

    /** The zone's items in navigation order (left 0, 1, 2, 3, 8, 10; right 4, 5, 6, 7, 9). */
    const std::vector<int>& zoneItems (int mode);
    /** The message name of a mode: "ZONE: LEFT KNOBS", "TOUCHPAD LOCK", "ZONE: RIGHT KNOBS"; empty for -1. */
    const char* zoneName (int mode) noexcept;
    /** L1 (-1) / R1 (+1) around LEFT KNOBS -> STICKS -> RIGHT KNOBS -> LEFT KNOBS from a mode -1, 0 or 2. */
    int cycle (int mode, int direction) noexcept;

    /** What one step in a zone does. */
    struct Step
    {
        enum Kind { bump, pick, cross };
        Kind kind = bump;
        int mode = -1;    ///< the zone after the step
        int item = -1;    ///< the zone's new pick (pick, cross)
    };

    /** One step (dx, dy) from the picked item of the zone: the spatial search, the pill's moves, the crossing
        to the other grip. bounds gives the navigation rectangle of an item. */
    Step move (int mode, int picked, int dx, int dy, const std::function<juce::Rectangle<float> (int)>& bounds);
}
