/*
 * Stateless rules for moving through pages and through items given as rectangles: which page comes
 * next, in which order items read, which one takes the focus and how far to scroll to show it.
 * Items are referred to by their index in the caller's vector, and the caller keeps the current
 * page, focus and offset.
 */
#include "input/menus/TouchpadLockModel.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace TouchpadLockModel
{
namespace
{
constexpr int ring[3] { 0, 2, 3 };
// Any page other than 2 or 3 counts as the first ring entry, so an unknown page cannot index
// outside the arrays.
int ringIndex (int page) noexcept { return page == 2 ? 1 : (page == 3 ? 2 : 0); }
}

int stepPage (int page, int direction) noexcept
{
    // Adding 2 is a step back modulo 3 without going negative: from page 0 backwards, (0 + 2) % 3
    // gives page 3. A direction of 0 also steps back.
    return ring[(ringIndex (page) + (direction > 0 ? 1 : 2)) % 3];
}

const char* pageName (int page) noexcept
{
    static const char* const names[3] { "SCREEN", "SYSTEM", "MEDIA" };
    return names[ringIndex (page)];
}

std::vector<int> readingOrder (const std::vector<juce::Rectangle<int>>& b)
{
    std::vector<int> order (b.size());
    std::iota (order.begin(), order.end(), 0);
    const auto before = [&b] (int i, int j)
    {
        const auto& p = b[(size_t) i];
        const auto& q = b[(size_t) j];
        // Tops less than 7 px apart count as one row, read from left to right: (10, 14) comes
        // before (50, 10).
        if (std::abs (p.getY() - q.getY()) < 7)
            return p.getX() < q.getX();
        return p.getY() < q.getY();
    };
    // Not a strict weak ordering across rows that chain within 7 px: insertion keeps it stable and total.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && before (order[j], order[j - 1]); --j)
            std::swap (order[j], order[j - 1]);
    return order;
}

int focusMove (const std::vector<juce::Rectangle<int>>& b, int focus, int direction)
{
    const int n = (int) b.size();
    if (n == 0)
        return -1;
    focus = juce::jlimit (0, n - 1, focus);
    const auto centre = [] (const juce::Rectangle<int>& r) { return juce::Point<int> (r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2); };
    const auto from = centre (b[(size_t) focus]);

    int best = -1, bestScore = 0;
    for (int i = 0; i < n; ++i)
    {
        if (i == focus)
            continue;
        const auto d = centre (b[(size_t) i]) - from;
        const int ax = std::abs (d.x), ay = std::abs (d.y);
        bool ok = false;
        int score = 0;
        switch (direction)
        {
            // Vertical distance weighs four times as much as sideways offset: 40 down and straight
            // below scores 160, beating 30 down and 50 across with 170. Sideways moves instead
            // stay within centres 6 px apart in height.
            case 0: ok = d.y < -6; score = 4 * ay + ax; break;
            case 1: ok = d.y > 6;  score = 4 * ay + ax; break;
            case 2: ok = d.x < -6 && ay <= 6; score = ax; break;
            case 3: ok = d.x > 6 && ay <= 6;  score = ax; break;
            default: break;
        }
        // On equal scores the lower index stays.
        if (ok && (best < 0 || score < bestScore))
        {
            best = i;
            bestScore = score;
        }
    }
    if (best >= 0)
        return best;
    // Sideways moves without a match wrap by index, not by position, so a lone item returns
    // itself. Up and down give -1 instead.
    if (direction == 2)
        return (focus + n - 1) % n;
    if (direction == 3)
        return (focus + 1) % n;
    return -1;
}

int scrollToShow (int offset, int top, int bottom, int visibleHeight, int contentHeight) noexcept
{
    // top and bottom are relative to the visible area's top.
    if (top < 8)
        return std::max (offset + top - 30, 0);
    // The top is tested first, so an item taller than the view shows its beginning. With offset
    // 100, bottom 390 and a visible height of 400 the result is 146, which leaves 56 px below the
    // item unless the content ends sooner.
    if (bottom > visibleHeight - 34)
        return std::min (bottom + offset - visibleHeight + 56, std::max (contentHeight - visibleHeight, 0));
    return offset;
}
}
