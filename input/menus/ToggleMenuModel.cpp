/*
 * Holds the geometry and input rules of a ten-item menu, apart from any drawing. cellBounds is the
 * single source of positions: move searches those rectangles and cellAt tests points against them,
 * so stepping and pointing agree. HoldA needs press() before its per-frame calls, and Wheel
 * carries the unused part of its delta from one call to the next.
 */
#include "input/menus/ToggleMenuModel.h"

#include "input/menus/PadNavigation.h"

#include <cmath>

namespace ToggleMenuModel
{
namespace
{
// The two tables are inverses and must change together: item 6 has column 2 and row (6 % 4) / 2 =
// 1, and grid[1][2] is 6 again.
constexpr int columns[8] { 0, 1, 0, 1, 2, 3, 2, 3 };
constexpr int grid[2][4] { { 0, 1, 4, 5 }, { 2, 3, 6, 7 } };
}

juce::Rectangle<float> cellArea (juce::Rectangle<float> m) noexcept
{
    return { m.getX() + 10.0f, m.getY() + 6.0f + 18.0f, m.getWidth() - 20.0f, m.getHeight() - 12.0f - 18.0f - 19.0f };
}

juce::Rectangle<float> cellBounds (int item, juce::Rectangle<float> a) noexcept
{
    item = juce::jlimit (0, itemCount - 1, item);
    const float gap = 0.2f * a.getWidth();
    const float c = (a.getWidth() - gap - 12.0f) / 4.0f;
    if (item >= 8)
    {
        const float p = 0.62f * c + 0.5f * gap - 3.0f;
        const float mid = a.getCentreX();
        return { item == 8 ? mid - 3.0f - p : mid + 3.0f, a.getY(), p, 34.0f };
    }
    const int col = columns[item], row = (item % 4) / 2;
    const float r = (a.getHeight() - 34.0f - 12.0f) / 2.0f;
    // The column pitch already contains 6 px, hence gap - 6 for the right half. In an area 400
    // wide, gap is 80 and c is 77: column 1 ends at 160, column 2 starts at 240 and column 3 ends
    // at 400.
    const float x = a.getX() + (float) col * (c + 6.0f) + (col >= 2 ? gap - 6.0f : 0.0f);
    const float y = a.getY() + 34.0f + 6.0f + (float) row * (r + 6.0f);
    return { x, y, c, r };
}

int fallbackMove (int item, int dx, int dy) noexcept
{
    // Any downward step leads to 1, and so do left and up-left; straight up and up-right lead
    // nowhere. Item 9 mirrors this with 4.
    if (item == 8)
    {
        if (dx > 0 && dy == 0) return 9;
        if (dy > 0 || (dx < 0 && dy <= 0)) return 1;
        return -1;
    }
    if (item == 9)
    {
        if (dx < 0 && dy == 0) return 8;
        if (dy > 0 || (dx > 0 && dy <= 0)) return 4;
        return -1;
    }
    if (item == 1 && dy < 0 && dx >= 0) return 8;
    if (item == 4 && dy < 0 && dx <= 0) return 9;
    if (item < 0 || item > 7)
        return -1;

    const int col = columns[item], row = (item % 4) / 2;
    const int c = col + dx, r = row + dy;
    // The grid does not wrap: a step over an edge, or no step at all, gives -1.
    if ((dx == 0 && dy == 0) || c < 0 || c > 3 || r < 0 || r > 1)
        return -1;
    return grid[r][c];
}

int move (int item, int dx, int dy, juce::Rectangle<float> area)
{
    std::vector<NavCandidate> cells;
    cells.reserve ((size_t) itemCount);
    for (int i = 0; i < itemCount; ++i)
        cells.push_back ({ i, cellBounds (i, area) });
    const int target = pickItemInDirection (item, dx, dy, cells);
    return target >= 0 ? target : fallbackMove (item, dx, dy);
}

int cellAt (juce::Point<float> p, juce::Rectangle<float> area) noexcept
{
    for (int i = 0; i < itemCount; ++i)
        if (cellBounds (i, area).contains (p))
            return i;
    return -1;
}

HoldA::Event HoldA::frame (bool down, float dt) noexcept
{
    // Without a press() first, a button that is already down is ignored.
    if (! held)
        return none;
    if (down)
    {
        time += dt;
        // Fires while the button is still down. The hold then stays active with fired set, so it
        // cannot fire twice and its release does not confirm.
        if (! fired && time >= fireTime)
        {
            fired = true;
            return toggle;
        }
        return none;
    }
    // Read before clear() resets it.
    const bool wasFired = fired;
    clear();
    return wasFired ? none : confirm;
}

float HoldA::progress() const noexcept
{
    if (! held || fired || time <= 0.25f)
        return -1.0f;
    // 1.75 is fireTime less the 0.25 s delay, so the three values belong together; at 1.125 s the
    // progress is 0.5.
    return juce::jlimit (0.0f, 1.0f, (time - 0.25f) / 1.75f);
}

int Wheel::add (float delta) noexcept
{
    // The remainder stays in total: a delta of 0.30 gives two steps and leaves 0.06 for the next
    // call.
    total += delta;
    int steps = 0;
    // A small epsilon: three wheel deltas of 0.04 make one step, not almost one.
    while (std::abs (total) >= 0.12f - 1.0e-6f)
    {
        const int s = total > 0.0f ? 1 : -1;
        total -= (float) s * 0.12f;
        steps += s;
    }
    return steps;
}
}
