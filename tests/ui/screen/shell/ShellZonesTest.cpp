/*
 * Checks the rules for zones on the controller's shell: how names are read, which pairs belong
 * together, and when two zones are too close. The collision search combines these rules, so its
 * test comes last.
 */
#include <gtest/gtest.h>

#include "ui/screen/shell/ShellZones.h"

namespace
{
TEST (ShellZones, NamesKeysAndCircles)
{
    // The suffix starts after the first colon, so later colons stay in it; without a colon it is
    // empty.
    EXPECT_EQ (zoneSuffix ("knob:SPU VERB"), "SPU VERB");
    EXPECT_EQ (zoneSuffix ("sys:a:b"), "a:b");
    EXPECT_EQ (zoneSuffix ("dpad"), "");
    EXPECT_EQ (knobZoneKey ("name:RATE"), "RATE");
    EXPECT_EQ (knobZoneKey ("power:MIX"), "MIX");
    EXPECT_EQ (knobZoneKey ("sys:page"), "");
    EXPECT_EQ (knobZoneKey ("mixKnob0"), "");
    // stickWell and btnFace carry a number, while dpad, face and home must match whole:
    // "faceplate" and "homeX" below are rectangles.
    for (const char* circle : { "stickWell0", "btnFace6", "dpad", "face", "home" })
        EXPECT_TRUE (isCircleZone (circle)) << circle;
    for (const char* rect : { "btnDpad0", "faceplate", "homeX", "touchpad", "mixKnob1" })
        EXPECT_FALSE (isCircleZone (rect)) << rect;
}

TEST (ShellZones, RelatedPairs)
{
    struct Row { const char* a; const char* b; bool related; };
    // Related pairs are meant to touch: parts of one knob, a mix knob and its own label, a pad and
    // its buttons. Direction buttons are related to each other, face buttons are not.
    const Row rows[] {
        { "knob:RATE", "name:RATE", true },   { "power:RATE", "knob:RATE", true },
        { "knob:RATE", "name:BITS", false },  { "mixKnob0", "mixLabel0", true },
        { "mixLabel1", "mixKnob1", true },    { "mixKnob0", "mixLabel1", false },
        { "dpad", "btnDpad2", true },         { "btnDpad3", "dpad", true },
        { "dpad", "btnFace4", false },        { "face", "btnFace5", true },
        { "btnDpad0", "btnDpad1", true },     { "shoulder10", "shoulder13", true },
        { "btnFace4", "btnFace5", false },    { "sys:page", "touchpad", false },
        { "sys:page", "sys:page", true },     { "dpadX", "btnDpad0", false },
    };
    for (const auto& r : rows)
        EXPECT_EQ (zonesRelated (r.a, r.b), r.related) << r.a << " / " << r.b;
}

TEST (ShellZones, OverlapWithTheMargin)
{
    struct Row { ShellZone a, b; bool overlap; const char* why; };
    // Zones need a gap of 2: exactly 2 passes, 1.9 overlaps. In the last row the circle's centre
    // (10, 10) is 12.7 from the corner (19, 19), which leaves 2.7 beyond its radius of 10.
    const Row rows[] {
        { { "home", { 0, 0, 20, 20 } }, { "face", { 22, 0, 20, 20 } }, false, "circles 2 apart" },
        { { "home", { 0, 0, 20, 20 } }, { "face", { 21.9f, 0, 20, 20 } }, true, "circles 1.9 apart" },
        { { "a", { 0, 0, 10, 10 } }, { "b", { 12, 0, 10, 10 } }, false, "grown edge only touches" },
        { { "a", { 0, 0, 10, 10 } }, { "b", { 11.9f, 0, 10, 10 } }, true, "within the margin" },
        { { "a", { 0, 0, 10, 10 } }, { "b", { 5, 5, 0, 10 } }, false, "empty rectangle" },
        { { "home", { 0, 0, 20, 20 } }, { "r", { 22, 0, 10, 20 } }, false, "circle and rectangle 2 apart" },
        { { "r", { 21.5f, 0, 10, 20 } }, { "home", { 0, 0, 20, 20 } }, true, "rectangle then circle, 1.5 apart" },
        // The bounding box's corner is near the rectangle, the circle is not.
        { { "home", { 0, 0, 20, 20 } }, { "r", { 19, 19, 10, 10 } }, false, "beside the circle's corner" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (zonesOverlap (r.a, r.b), r.overlap) << r.why;
}

TEST (ShellZones, CollisionsSkipRelatedPairsInOrder)
{
    const std::vector<ShellZone> zones {
        { "knob:RATE", { 68, 418, 108, 114 } }, { "name:RATE", { 84, 395, 40, 18 } },
        { "dpad", { 111, 146, 208, 208 } },     { "btnDpad0", { 190, 172, 50, 62 } },
        { "name:BITS", { 150, 420, 40, 18 } },  { "grille", { 900, 900, 10, 10 } },
    };
    const auto pairs = findZoneCollisions (zones);
    ASSERT_EQ (pairs.size(), 1u);
    // Pairs are indices into the list. The RATE knob spans x 68 to 176 and y 418 to 532, so the
    // BITS name at (150, 420) runs into it. The dpad and its button overlap too but are related.
    EXPECT_EQ (pairs[0], std::make_pair (0, 4));
    EXPECT_EQ (zoneNamed (zones, "grille"), juce::Rectangle<float> (900, 900, 10, 10));
    // An unknown name gives an empty rectangle.
    EXPECT_TRUE (zoneNamed (zones, "nope").isEmpty());
}
} // namespace
