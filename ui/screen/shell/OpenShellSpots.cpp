/*
 * Finds the places on the shell where a round sticker fits. The outline is flattened once into a
 * polygon, and the grid scan then asks that polygon about each point and about a ring around it at
 * growing radii, while a square around the point is held against the zones. The results depend
 * only on the arguments, so a changed outline needs a new polygon and a new scan.
 */
#include "ui/screen/shell/OpenShellSpots.h"

#include <cmath>

OutlinePolygon::OutlinePolygon (const juce::Path& outline, float tolerance)
{
    // The outline is one closed sub-path; flattening it once gives the same answers as Path::contains at this
    // tolerance without flattening again for every point.
    juce::PathFlatteningIterator it (outline, {}, tolerance);
    while (it.next())
    {
        // Only the first segment adds its start; each later one begins where the previous ended.
        if (points.empty())
            points.push_back ({ it.x1, it.y1 });
        points.push_back ({ it.x2, it.y2 });
    }
    box = outline.getBounds();
}

bool OutlinePolygon::contains (juce::Point<float> p) const
{
    if (points.size() < 3 || ! box.contains (p))
        return false;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const auto& a = points[i];
        const auto& b = points[j];
        // Counts the edges crossed to the right of p; an odd count means inside. Comparing with >
        // on both ends counts a shared corner once and skips level edges, so the division never
        // meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = ! inside;
    }
    return inside;
}

namespace
{
bool ringInside (const OutlinePolygon& outline, float x, float y, float r)
{
    for (int i = 0; i < 16; ++i)
    {
        const double a = juce::MathConstants<double>::twoPi * i / 16.0;
        if (! outline.contains ({ x + (r + 8.0f) * (float) std::cos (a), y + (r + 8.0f) * (float) std::sin (a) }))
            return false;
    }
    return true;
}

bool clearOfZones (const std::vector<ShellZone>& zones, float x, float y, float r)
{
    const juce::Rectangle<float> square (x - r - 6.0f, y - r - 6.0f, 2.0f * r + 12.0f, 2.0f * r + 12.0f);
    for (const auto& z : zones)
        if (z.bounds.getWidth() > 0.0f && z.bounds.getHeight() > 0.0f && square.intersects (z.bounds))
            return false;
    return true;
}
} // namespace

float openSpotRadius (const OutlinePolygon& outline, const std::vector<ShellZone>& zones, float x, float y)
{
    float best = 0.0f;
    // Stops at the first radius that fails, so a larger one is not tried again. If 26 fails, the
    // answer is 24.
    for (float r = 12.0f; r <= 48.0f; r += 2.0f)
    {
        if (! ringInside (outline, x, y, r) || ! clearOfZones (zones, x, y, r))
            break;
        best = r;
    }
    return best;
}

std::vector<ShellSpot> scanOpenShellSpots (const OutlinePolygon& outline, const std::vector<ShellZone>& zones)
{
    std::vector<ShellSpot> spots;
    for (int y = 70; y < 970; y += 16)
        for (int x = 20; x < 1300; x += 16)
        {
            if (! outline.contains ({ (float) x, (float) y }))
                continue;
            if (const float r = openSpotRadius (outline, zones, (float) x, (float) y); r >= 20.0f)
                spots.push_back ({ (float) x, (float) y, r });
        }
    if (spots.empty())
        spots.push_back ({ -999.0f, -999.0f, 0.0f });
    return spots;
}
