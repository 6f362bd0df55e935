/*
 * Turns stick positions and menu steps into movement between items. padStickDirection reduces the
 * stick to one of eight directions, padDirectionStep makes a screen step of it, and
 * pickItemInDirection finds the item such a step reaches. Nothing is kept between calls: the
 * caller passes the engaged direction and the current item back in.
 */
#include "input/menus/PadNavigation.h"

#include <cmath>

int pickItemInDirection (int currentId, int dx, int dy, const std::vector<NavCandidate>& candidates)
{
    const NavCandidate* current = nullptr;
    for (const auto& c : candidates)
        if (c.id == currentId)
            current = &c;
    if (current == nullptr || (dx == 0 && dy == 0))
        return -1;

    const auto length = std::sqrt ((float) (dx * dx + dy * dy));
    const float ux = (float) dx / length, uy = (float) dy / length;
    const auto from = current->area.getCentre();

    int best = -1;
    float bestScore = 1.0e9f;
    for (const auto& c : candidates)
    {
        if (c.id == currentId)
            continue;
        const auto d = c.area.getCentre() - from;
        // Dot and cross products with the unit step split the offset: 100 ahead and 50 aside
        // scores 225, so an item 200 straight ahead wins with 200.
        const float ahead = d.x * ux + d.y * uy;
        const float side = std::abs (d.x * uy - d.y * ux);
        if (ahead <= 4.0f || side > 2.2f * ahead)
            continue;
        const float score = 2.5f * side + ahead;
        if (score < bestScore)
        {
            bestScore = score;
            best = c.id;
        }
    }
    return best;
}

int padStickDirection (float x, float y, int engaged) noexcept
{
    const auto m = std::sqrt (x * x + y * y);
    if (m < 0.35f || (m <= 0.55f && engaged < 0))
        return -1;

    auto a = std::atan2 (y, x) * 180.0f / juce::MathConstants<float>::pi;
    if (a < 0.0f)
        a += 360.0f;

    // The straight directions take 27.5 degrees on either side and the diagonals the 35 between;
    // 350 degrees wraps to 10 off and gives 0.
    for (int k = 0; k < 4; ++k)
    {
        auto off = std::fmod (std::abs (a - (float) k * 90.0f), 360.0f);
        if (off > 180.0f)
            off = 360.0f - off;
        if (off <= 27.5f)
            return 2 * k;
    }
    return 2 * ((int) std::floor (a / 90.0f) % 4) + 1;
}

juce::Point<int> padDirectionStep (int direction) noexcept
{
    static constexpr int steps[8][2] { { 1, 0 }, { 1, -1 }, { 0, -1 }, { -1, -1 },
                                       { -1, 0 }, { -1, 1 }, { 0, 1 }, { 1, 1 } };
    if (direction < 0 || direction > 7)
        return {};
    return { steps[direction][0], steps[direction][1] };
}
