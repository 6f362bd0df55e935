#include <gtest/gtest.h>

#include "input/menus/PadNavigation.h"
#include "input/screens/StickHints.h"

#include <cmath>

namespace
{
NavCandidate item (int id, float cx, float cy, float size = 10.0f)
{
    return { id, { cx - size / 2, cy - size / 2, size, size } };
}
} // namespace

TEST (PadNavigation, PickItemInDirectionTable)
{
    // A cross around item 0 at (100, 100), with decoys off the axis and too close ahead.
    const std::vector<NavCandidate> items {
        item (0, 100, 100), item (1, 140, 100), item (2, 100, 60), item (3, 60, 100),
        item (4, 100, 104),     // exactly 4 px below: never chosen
        item (5, 130, 150),     // down-right, 30 aside per 50 ahead going down
        item (6, 200, 101),     // far right, nearly on the axis
    };

    struct Case { const char* what; int from, dx, dy, expected; };
    const Case cases[] {
        { "right: the nearest ahead", 0, 1, 0, 1 },
        { "up", 0, 0, -1, 2 },
        { "left", 0, -1, 0, 3 },
        { "down: 4 px ahead is skipped, the next one is taken", 0, 0, 1, 5 },
        { "down-right diagonal", 0, 1, 1, 5 },
        { "no step", 0, 0, 0, -1 },
        { "unknown current id", 42, 1, 0, -1 },
        { "from the right edge nothing is further right", 6, 1, 0, -1 },
        { "back from the far right: the nearer of the two on the axis", 6, -1, 0, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pickItemInDirection (c.from, c.dx, c.dy, items), c.expected) << c.what;

    // Too far aside (side > 2.2 * ahead) does not count; equal scores go to the earlier entry.
    const std::vector<NavCandidate> wide { item (0, 0, 0), item (1, 10, 23), item (2, 50, 0), item (3, 50, 0) };
    EXPECT_EQ (pickItemInDirection (0, 1, 0, wide), 2);
    // With several entries of the current id the last one counts.
    const std::vector<NavCandidate> twice { item (7, 0, 0), item (1, 100, 0), item (7, 200, 0), item (2, 300, 0) };
    EXPECT_EQ (pickItemInDirection (7, 1, 0, twice), 2);
}

TEST (PadNavigation, StickDirectionsHaveSectorsAndHysteresis)
{
    const auto at = [] (float degrees, float length, int engaged = -1)
    {
        const auto r = degrees * juce::MathConstants<float>::pi / 180.0f;
        return padStickDirection (length * std::cos (r), length * std::sin (r), engaged);
    };
    struct Case { const char* what; float degrees, length; int engaged, expected; };
    const Case cases[] {
        { "27 degrees is still right", 27.0f, 1.0f, -1, 0 },
        { "30 degrees is up-right", 30.0f, 1.0f, -1, 1 },
        { "straight up", 90.0f, 1.0f, -1, 2 },
        { "left, past the wrap", 180.0f, 1.0f, -1, 4 },
        { "down-left", 225.0f, 1.0f, -1, 5 },
        { "345 degrees folds back to right", 345.0f, 1.0f, -1, 0 },
        { "down-right", 300.0f, 1.0f, -1, 7 },
        { "0.5 from rest does not engage", 0.0f, 0.5f, -1, -1 },
        { "0.5 while engaged keeps going", 0.0f, 0.5f, 0, 0 },
        { "0.34 lets go even when engaged", 0.0f, 0.34f, 0, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (at (c.degrees, c.length, c.engaged), c.expected) << c.what;

    EXPECT_EQ (padDirectionStep (1), juce::Point<int> (1, -1));
    EXPECT_EQ (padDirectionStep (6), juce::Point<int> (0, 1));
}

TEST (PadNavigation, ShellButtonsOfPadBits)
{
    const int expected[19] { 0, 1, 2, 3, 9, 8, 15, 16, 10, 12, 14, -2, 6, 5, 7, 4, 11, 13, -1 };
    for (int bit = 0; bit < 19; ++bit)
        EXPECT_EQ (shellButtonForPadBit (bit), expected[bit]) << bit;
    EXPECT_EQ (shellButtonForPadBit (-3), 0);
    EXPECT_EQ (shellButtonForPadBit (40), -1);   // past the last bit reads as the last one, the touchpad
}
