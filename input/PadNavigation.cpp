/*
 * Projects the offset to each candidate's centre onto the step direction and keeps the lowest
 * score within a forward cone.
 */
#include "input/PadNavigation.h"

#include <cmath>

int pickItemInDirection (int currentId, int dx, int dy, const std::vector<NavCandidate>& candidates)
{
    const NavCandidate* current = nullptr;
    for (const auto& c : candidates)
        if (c.id == currentId)
            current = &c;
    if (current == nullptr || (dx == 0 && dy == 0))
        return -1;

    // The zero step has already returned, so this divisor is at least 1.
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
        const float ahead = d.x * ux + d.y * uy;
        // Cross product with the unit vector: distance off the axis, the same for either side.
        const float side = std::abs (d.x * uy - d.y * ux);
        if (ahead <= 4.0f || side > 2.2f * ahead)
            continue;
        // 20 ahead and 10 aside scores 45, losing to 40 straight ahead.
        const float score = 2.5f * side + ahead;
        if (score < bestScore)
        {
            bestScore = score;
            best = c.id;
        }
    }
    return best;
}
