/*
 * Checks the search for free round spots on the controller's shell. A spot's radius grows until
 * its ring leaves the outline or a zone gets in the way, and a scan collects the spots that are
 * large enough. The last test compares the polygon both rely on with the real path.
 */
#include <gtest/gtest.h>

#include "ui/screen/shell/OpenShellSpots.h"
#include "ui/pad/PadGeometry.h"

namespace
{
juce::Path square (float x, float y, float w, float h)
{
    juce::Path p;
    p.addRectangle (x, y, w, h);
    return p;
}

TEST (OpenShellSpots, RadiusGrowsWhileRingAndSquareStayClear)
{
    const OutlinePolygon outline (square (0, 0, 1000, 1000));
    struct Row { float x, y; std::vector<ShellZone> zones; float radius; const char* why; };
    // At x = 31 the edge is 31 away: 22 + 8 = 30 fits, 24 + 8 = 32 does not. At x = 15 even 12 + 8
    // = 20 is too much, which gives 0.
    const Row rows[] {
        { 500, 500, {}, 48, "clear of everything keeps 48, even with more room" },
        { 500, 500, { { "grille", { 525, 500, 10, 10 } } }, 18, "the zone blocks from 20 up" },
        { 500, 500, { { "grille", { 510, 510, 0, 40 } } }, 48, "a zone without area never blocks" },
        { 31, 500, {}, 22, "the ring at radius + 8 leaves the outline at 24" },
        { 15, 500, {}, 0, "even 12 fails" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (openSpotRadius (outline, r.zones, r.x, r.y), r.radius) << r.why;
}

TEST (OpenShellSpots, ScanKeepsTwentyAndUpAndFallsBackToTheSentinel)
{
    const OutlinePolygon small (square (0, 0, 1320, 990));
    const std::vector<ShellZone> covered { { "all", { -10, -10, 1340, 1010 } } };
    const auto none = scanOpenShellSpots (small, covered);
    ASSERT_EQ (none.size(), 1u);
    // With no spot left the list holds one far-off entry of radius 0, so it is not empty.
    EXPECT_EQ (none[0], (ShellSpot { -999.0f, -999.0f, 0.0f }));

    const OutlinePolygon tiny (square (57, 71, 100, 100)); // (100, 102) is 31 below the top edge
    const auto spots = scanOpenShellSpots (tiny, {});
    ASSERT_FALSE (spots.empty());
    for (const auto& s : spots)
        EXPECT_GE (s.radius, 20.0f);
    EXPECT_EQ (spots.front(), (ShellSpot { 100.0f, 102.0f, 22.0f })) << "row by row, first the top left one";
}

TEST (OpenShellSpots, FlattenedOutlineAgreesWithThePath)
{
    const auto& path = controllerOutline();
    const OutlinePolygon outline (path);
    int disagree = 0;
    // Samples a grid 4 apart; one differing point fails.
    for (int y = 70; y < 970; y += 4)
        for (int x = 20; x < 1300; x += 4)
            if (outline.contains ({ (float) x, (float) y }) != path.contains ((float) x, (float) y, 1.0f))
                ++disagree;
    EXPECT_EQ (disagree, 0);
}
} // namespace
