/*
 * Decides where a step or a zone change leads, without keeping any state or drawing. A move first
 * searches the picked item's own zone, then tries the pill's special moves and the crossing to the
 * other zone, and otherwise stays a bump. The caller applies the returned Step.
 */
#include "input/menus/KnobZonesModel.h"

#include "input/menus/PadNavigation.h"

namespace KnobZonesModel
{
const std::vector<int>& zoneItems (int mode)
{
    // The lists are static because a reference to them is returned; modes without knobs get the
    // empty one.
    static const std::vector<int> left { 0, 1, 2, 3, 8, pillId }, right { 4, 5, 6, 7, 9 }, none;
    return mode == 0 ? left : (mode == 2 ? right : none);
}

const char* zoneName (int mode) noexcept
{
    switch (mode)
    {
        case 0: return "ZONE: LEFT KNOBS";
        case 1: return "TOUCHPAD LOCK";
        case 2: return "ZONE: RIGHT KNOBS";
        default: return "";
    }
}

int cycle (int mode, int direction) noexcept
{
    // Ring order: left (0), sticks (-1), right (2).
    const int ring[3] { 0, -1, 2 };
    int at = mode == 0 ? 0 : (mode == 2 ? 2 : 1);
    // Adding 2 is one step back modulo 3 without a negative remainder: from left, index 0 becomes
    // 2, the right knobs.
    at = (at + (direction > 0 ? 1 : 2)) % 3;
    return ring[at];
}

Step move (int mode, int picked, int dx, int dy, const std::function<juce::Rectangle<float> (int)>& bounds)
{
    Step step;
    step.mode = mode;
    if (mode != 0 && mode != 2)
        return step;

    std::vector<NavCandidate> candidates;
    for (int id : zoneItems (mode))
        candidates.push_back ({ id, bounds (id) });
    int target = pickItemInDirection (picked, dx, dy, candidates);

    if (target < 0)
    {
        const bool left = mode == 0;
        const bool bottomRow = left ? (picked == 2 || picked == 3) : (picked == 6 || picked == 7);
        if (dy > 0 && bottomRow && left)
            target = pillId;
        else if (picked == pillId && dy < 0)
            target = 3;
        else if ((left && dx > 0) || (! left && dx < 0))
        {
            const int other = left ? 2 : 0;
            // The picked item is not in the other zone's list, so it is added with its bounds as
            // the start of the search. The pill is left out, so a crossing cannot land on it.
            std::vector<NavCandidate> across { { picked, bounds (picked) } };
            for (int id : zoneItems (other))
                if (id != pillId)
                    across.push_back ({ id, bounds (id) });
            // A purely horizontal search comes first; the full direction, with dy, is tried if
            // that finds nothing.
            int found = pickItemInDirection (picked, dx, 0, across);
            if (found < 0)
                found = pickItemInDirection (picked, dx, dy, across);
            if (found >= 0)
                return { Step::cross, other, found };
            return step;
        }
    }

    if (target >= 0 && target != picked)
        return { Step::pick, mode, target };
    return step;
}
}
