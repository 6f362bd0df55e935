// The head painters of patterns 0..6, their shared operations, the eye and the style accents, counted through a
// recording graphics context, and the rows that use them rendered for real.

#include <gtest/gtest.h>

#include "skins/art/PatternPainters.h"
#include "skins/art/heads/CreatureEye.h"
#include "skins/art/heads/HeadHelpers.h"
#include "skins/art/heads/HeadOperations.h"
#include "skins/art/heads/PlatedHeads.h"
#include "skins/art/heads/StyleAccents.h"
#include "skins/art/CreaturePrimitives.h"
#include "skins/creature/CreaturePainter.h"
#include "support/RecordingContext.h"
#include "support/SamePixels.h"

#include <cmath>
#include <cstring>
#include <functional>

using testsupport::RecordingContext;

namespace
{
using P = juce::Point<float>;

/** Runs a painter in a head frame placed well inside the recording area. */
RecordingContext record (const std::function<void (juce::Graphics&)>& paint)
{
    // The context is declared outside the inner braces and the Graphics inside them, because the
    // Graphics draws through a reference to it and must be gone before the context is returned.
    RecordingContext context;
    {
        juce::Graphics g (context);
        // Every recorded position is shifted by this offset, so a test that compares absolute
        // bounds has to add 400 to x and 300 to y. Without the shift, head points with negative
        // coordinates, such as (-44, -56), would fall outside the positive quarter of the plane.
        g.addTransform (juce::AffineTransform::translation (400, 300));
        paint (g);
    }
    return context;
}

/** A skin whose row is a private copy the test may change. */
struct TestSkin
{
    // Declaration order matters here: members are initialised in this order, and row is copied
    // through the pointer that skin already holds.
    CreatureSkin skin;
    Creature row;

    explicit TestSkin (int index) : skin (makeCreatureSkin (0xC0000000u | (std::uint32_t) index)), row (*skin.row)
    {
        // From here on the painters read the private copy, so a test can set family, style or
        // marking without touching the table. The pointer refers to this very object, so a copied
        // TestSkin would still point at the row of the one it was copied from; build each one in
        // place.
        skin.row = &row;
    }
};

// Returns the index of the first matching row after the given one, or -1 if there is none. The
// default of -1 starts the search at row 0, and passing an earlier result finds the next match.
int firstRowWith (const std::function<bool (const Creature&)>& predicate, int after = -1)
{
    for (int i = after + 1; i < creatureCount; ++i)
        if (predicate (creatureTable[i]))
            return i;
    return -1;
}

// Compares two recordings entry by entry and in order: the kind of call, the number of sub-paths,
// the depth, and the bounds to within 0.001. Colours are ignored on purpose, so two skins with
// different palettes can still match.
bool sameShapes (const RecordingContext& a, const RecordingContext& b)
{
    // Must come first, since the loop indexes both logs with the length of the first.
    if (a.log.size() != b.log.size())
        return false;
    for (size_t i = 0; i < a.log.size(); ++i)
    {
        const auto &x = a.log[i], &y = b.log[i];
        if (x.kind != y.kind || x.subPaths != y.subPaths || x.depth != y.depth
            || std::abs (x.bounds.getX() - y.bounds.getX()) > 1e-3f || std::abs (x.bounds.getY() - y.bounds.getY()) > 1e-3f
            || std::abs (x.bounds.getWidth() - y.bounds.getWidth()) > 1e-3f
            || std::abs (x.bounds.getHeight() - y.bounds.getHeight()) > 1e-3f)
            return false;
    }
    return true;
}

// Adds the flat colours to the shape comparison. For fills that are not flat, only that fact is
// compared: two gradients with different stops still count as the same.
bool sameFills (const RecordingContext& a, const RecordingContext& b)
{
    if (! sameShapes (a, b))
        return false;
    for (size_t i = 0; i < a.log.size(); ++i)
        if (a.log[i].fill.isColour() != b.log[i].fill.isColour()
            || (a.log[i].fill.isColour() && a.log[i].fill.colour != b.log[i].fill.colour))
            return false;
    return true;
}
} // namespace

TEST (HeadHash, WrapsInUnsigned32BitArithmetic)
{
    // Reference in 64 bits, masked back to 32: the wrapping value a signed overflow would have lost.
    for (std::uint64_t s : { 0ull, 1ull, 0x9E3779B9ull, 0xC60C64E8ull, 0xFFFFFFFFull, 3322701032ull })
    {
        // The product cannot overflow 64 bits, as the first factor is below 2^32 and the
        // multiplier below 2^31. The mask then keeps the remainder modulo 2^32, which is what
        // unsigned 32-bit multiplication yields.
        const std::uint64_t u = ((s ^ (s >> 13)) * 1274126177ull) & 0xFFFFFFFFull;
        // Folds the upper half into the lower and keeps 16 bits. Dividing by 65535 rather than
        // 65536 lets the result reach 1.0 exactly, so both ends of the range are included.
        const float expected = (float) ((u ^ (u >> 16)) & 0xFFFFu) / 65535.0f;
        EXPECT_EQ (hashUnit ((std::uint32_t) s), expected) << s;
        EXPECT_GE (expected, 0.0f);
        EXPECT_LE (expected, 1.0f);
    }
    EXPECT_EQ (hashUnit (0u), 0.0f);
}

TEST (HeadOperations, TaperedCurveOfOnePointIsTwentyTwoPointsOnIt)
{
    // All four control points coincide, so the curve has no length and no direction to take a
    // normal from. The outline must still come out complete and finite, collapsed around that one
    // point.
    const auto path = taperedCurvePath ({ 5, 7 }, { 5, 7 }, { 5, 7 }, { 5, 7 }, 6);
    int points = 0, closes = 0;
    for (juce::Path::Iterator it (path); it.next();)
    {
        // A close element carries no coordinates, so it is counted apart and skipped before x1 and
        // y1 are read. The element that starts the sub-path does count as a point.
        if (it.elementType == juce::Path::Iterator::closePath)
        {
            ++closes;
            continue;
        }
        ++points;
        // Within the float rounding of the cubic's samples, which the floored normal scales up.
        EXPECT_NEAR (it.x1, 5.0f, 0.05f);
        EXPECT_NEAR (it.y1, 7.0f, 0.05f);
    }
    EXPECT_EQ (points, 22);
    EXPECT_EQ (closes, 1);
}

TEST (HeadOperations, RuffEarAndFurStrokeCounts)
{
    const TestSkin s (29);
    const auto ruff = [&] (int count) {
        return record ([&] (juce::Graphics& g) { paintFurRuff (g, s.skin, { 0, 0 }, 26, 34, -1.7f, 1.7f, count, 25, 6, 5); });
    };
    EXPECT_EQ (ruff (0).drawCount(), 1); // only the ellipse
    EXPECT_EQ (ruff (1).drawCount(), 3);
    // Each lock adds two draws to the base ellipse: 1 + 2 * 12 = 25, as 1 + 2 * 1 = 3 above.
    EXPECT_EQ (ruff (12).drawCount(), 25);

    const auto ear = [&] (int detail) {
        return record ([&] (juce::Graphics& g) { paintEar (g, s.skin, { 2, -30 }, { 26, -36 }, { 1, -57 }, 1, false, detail); });
    };
    // Outer, inner and the tufts are gradients; detail 2 adds three tufts (and a flat shadow).
    EXPECT_EQ (ear (1).gradientFills(), 2 + 3);
    EXPECT_EQ (ear (2).gradientFills(), 2 + 6);
    // The three extra tufts and the flat shadow make four. The gradient count above cannot see the
    // shadow, so the total is checked as well.
    EXPECT_EQ (ear (2).drawCount() - ear (1).drawCount(), 4);

    juce::Path box;
    box.addRectangle (0, 0, 40, 40);
    // Fifty strokes are asked for both times. With the range 0 to 40 they lie within the box and
    // all are drawn; with 100 to 140 they lie past its right edge at 40 and none is.
    const auto inside = record ([&] (juce::Graphics& g) { paintFurStrokes (g, s.skin, box, 0, 40, 0, 40, 50, 17); });
    const auto outside = record ([&] (juce::Graphics& g) { paintFurStrokes (g, s.skin, box, 100, 140, 0, 40, 50, 17); });
    EXPECT_EQ (inside.drawCount(), 50);
    EXPECT_EQ (outside.drawCount(), 0);
}

TEST (CreatureEye, KindsDrawTheirLayers)
{
    const TestSkin s (0);
    // Layers are recognised by their exact colour and alpha, so these two values must stay equal
    // to what the eye painter uses. If an alpha changes there, the counts below drop to zero
    // although the layer is still drawn.
    const auto catchLight = juce::Colours::white.withAlpha ((juce::uint8) 230);
    const auto rim = creatureInkColour (s.skin).withAlpha ((juce::uint8) 217);
    const auto eye = [&] (int kind, int detail, float turn = 0.0f, float size = 8.0f) {
        return record ([&] (juce::Graphics& g) { paintCreatureEye (g, s.skin, { 60, -20 }, size, size * 0.7f, turn, kind, detail); });
    };

    // Kind 5 is left out because it is the one that draws neither layer; it has its own checks
    // below.
    for (int kind : { 0, 1, 2, 3, 4, 6 })
    {
        EXPECT_EQ (eye (kind, 2).fillsInColour (catchLight), 1) << kind;
        EXPECT_EQ (eye (kind, 2).fillsInColour (rim), 1) << kind;
    }
    // The glowing bead has neither rim nor catch-lights.
    EXPECT_EQ (eye (5, 2).fillsInColour (catchLight), 0);
    EXPECT_EQ (eye (5, 2).fillsInColour (rim), 0);

    // An unknown kind is the oval with a round pupil.
    EXPECT_TRUE (sameFills (eye (42, 2), eye (1, 2)));
    EXPECT_TRUE (sameFills (eye (-1, 1), eye (1, 1)));

    // Detail 1 clips nothing: no facets, no clipped pupil; detail 2 clips the pupil.
    EXPECT_EQ (eye (4, 1).count (RecordingContext::Kind::clip), 0);
    EXPECT_EQ (eye (0, 1).count (RecordingContext::Kind::clip), 0);
    EXPECT_GT (eye (4, 2).count (RecordingContext::Kind::clip), 0);
    EXPECT_GT (eye (0, 2).count (RecordingContext::Kind::clip), 0);

    // The catch-lights stay put when the eye turns; the outline turns.
    const auto boundsOf = [&] (const RecordingContext& c, juce::Colour colour) {
        // Takes the first flat path fill in the colour and returns its bounds, or an empty
        // rectangle if there is none. An absent catch-light would therefore fail the size checks
        // at the end of this test.
        for (const auto& e : c.log)
            if (e.kind == RecordingContext::Kind::fillPath && e.fill.isColour() && e.fill.colour == colour)
                return e.bounds;
        return juce::Rectangle<float>();
    };
    EXPECT_EQ (boundsOf (eye (0, 2, 0.0f), catchLight), boundsOf (eye (0, 2, 0.6f), catchLight));
    EXPECT_NE (boundsOf (eye (0, 2, 0.0f), rim), boundsOf (eye (0, 2, 0.6f), rim));

    // A tiny eye keeps its catch-light at least 1.2 by 1.0.
    const auto tiny = boundsOf (eye (1, 1, 0.0f, 1.0f), catchLight);
    EXPECT_NEAR (tiny.getWidth(), 1.2f, 0.01f);
    EXPECT_NEAR (tiny.getHeight(), 1.0f, 0.01f);
}

TEST (StyleAccents, StylesAndShapes)
{
    TestSkin s (0);
    // Positions are in the head frame, before the recording offset, with y growing downward: the
    // dorsal points are above the origin and the chin points below it.
    AccentAnchors a;
    a.dorsal[0] = { -44, -56 };
    a.dorsal[1] = { -28, -54 };
    a.dorsal[2] = { 38, -49 };
    a.snout = { 143, -13 };
    a.mouth = { 130, 17 };
    a.chin[0] = { 136, 15 };
    a.chin[1] = { 120, 30 };
    a.eye = { 63, -21 };
    a.eyeSize = 10.5f;
    // The skin is captured by reference, so each call paints with whatever style the row holds at
    // that moment. That is why the tests below set the style first and then call this.
    const auto accents = [&] (int detail) { return record ([&] (juce::Graphics& g) { paintStyleAccents (g, s.skin, a, detail); }); };

    s.row.style = 7;
    const auto seven = accents (2);
    s.row.style = 200;
    // A style beyond the known ones draws exactly what style 7 draws.
    EXPECT_TRUE (sameFills (accents (2), seven));

    s.row.style = 0;
    const auto feeler = accents (2);
    // A skin without a row must be painted like style 0, not dereferenced.
    s.skin.row = nullptr;
    EXPECT_TRUE (sameFills (accents (2), feeler));
    // The pointer has to be put back, as the later style changes go to s.row and would otherwise
    // have no effect on the skin.
    s.skin.row = &s.row;

    // Detail 1 drops the feeler ribbon and three beads (and their glows).
    EXPECT_EQ (feeler.fillsInColour (s.skin.colour (17)), 5);
    EXPECT_EQ (accents (1).fillsInColour (s.skin.colour (17)), 2);

    // Style 3 hangs its lures from both chin points, toward +y.
    s.row.style = 3;
    const auto lures = accents (1);
    int below = 0;
    for (const auto& e : lures.log)
        if (e.kind == RecordingContext::Kind::fillPath && e.fill.isColour()
            && e.fill.colour == juce::Colours::white.withAlpha ((juce::uint8) 204))
            below += e.bounds.getY() > 300 + 15 ? 1 : 0;
    EXPECT_EQ (below, 2);

    // A one-segment bolt is the straight line.
    const auto bolt = boltPath ({ 0, 0 }, { 10, 4 }, 1, 5, 7);
    EXPECT_EQ (bolt.getBounds(), juce::Rectangle<float> (0, 0, 10, 4));

    // paintLeaf takes (centre, half length, angle): the leaf runs from centre - L d to centre + L d.
    const auto leaf = [&] (float angle) {
        const auto log = record ([&] (juce::Graphics& g) { paintLeaf (g, s.skin, { 10, 20 }, 5, angle); }).log;
        for (const auto& e : log)
            if (e.kind == RecordingContext::Kind::fillPath)
                return e.bounds;
        return juce::Rectangle<float>();
    };
    const auto flat = leaf (0.0f);
    EXPECT_NEAR (flat.getX(), 400 + 5, 0.01f);
    EXPECT_NEAR (flat.getRight(), 400 + 15, 0.01f);
    // A quarter turn lays the leaf along y: 20 - 5 = 15 to 20 + 5 = 25, plus the 300 offset. A
    // leaf that started at the given point would run from 20 to 30 instead.
    const auto upright = leaf (juce::MathConstants<float>::halfPi);
    EXPECT_NEAR (upright.getY(), 300 + 15, 0.01f);
    EXPECT_NEAR (upright.getBottom(), 300 + 25, 0.01f);
}

TEST (CreatureHeads, SamePatternOtherColoursDrawsTheSameShapes)
{
    for (int pattern = 0; pattern <= 6; ++pattern)
    {
        const int first = firstRowWith ([&] (const Creature& c) { return c.pattern == pattern; });
        const int second = firstRowWith ([&] (const Creature& c) { return c.pattern == pattern; }, first);
        // One check covers both searches: if no row had the pattern, first would be -1, the second
        // search would start at row 0 again and also return -1.
        ASSERT_GE (second, 0) << pattern;
        TestSkin a (first), b (second);
        // The assignment replaces the contents of b's own copy, so b.skin.row remains valid, while
        // the colour ramps in b.skin still come from the second row.
        b.row = a.row; // same family, style and marking; only the colours differ
        for (int detail : { 1, 2 })
        {
            const auto ra = record ([&] (juce::Graphics& g) { paintCreaturePattern (pattern, g, a.skin, detail); });
            const auto rb = record ([&] (juce::Graphics& g) { paintCreaturePattern (pattern, g, b.skin, detail); });
            EXPECT_TRUE (sameShapes (ra, rb)) << pattern << " " << detail;
            // sameFills begins with the shape comparison that has just passed, so a false result
            // here has to come from the fills. At least one flat colour must differ, since
            // gradient stops are not compared.
            EXPECT_FALSE (sameFills (ra, rb)) << pattern << " " << detail;
            EXPECT_TRUE (ra.balanced()) << pattern;
            // Guards against a painter that draws next to nothing, for which the shape comparison
            // would pass without proving much.
            EXPECT_GT (ra.drawCount(), 30) << pattern;
        }
    }
}

TEST (CreatureHeads, ScaleGridShadesComeFromTheGridPosition)
{
    // Each scale of the two hashed head grids takes its shade jitter from its column and its truncated row;
    // rows that fall on whole numbers are where a drifting row loses its place.
    struct Case
    {
        int pattern;
        P at;                // a scale centre in an unshifted column
        float length, width; // of the pattern's scales
        int rowOffset;       // added to the truncated row in the hash
        float jitter, top, span, rowsFrom;
    };
    // The centres are listed as x and y in the head frame. For the first case the hash sees column
    // 22 (22.5 truncated) and row -14 + 40 = 26; for the third, column 7 and row -9 + 90 = 81.
    const Case cases[] = {
        { 0, { 22.5f, -14 }, 8.5f, 6.5f, 40, 0.22f, 0.95f, 62, 36 },
        { 0, { 22.5f, 8 }, 8.5f, 6.5f, 40, 0.22f, 0.95f, 62, 36 },
        { 1, { 7.5f, -9 }, 7, 5.2f, 90, 0.2f, 0.92f, 56, 31 },
        { 1, { 7.5f, 14 }, 7, 5.2f, 90, 0.2f, 0.92f, 56, 31 },
    };
    for (const auto& c : cases)
    {
        TestSkin s (firstRowWith ([&] (const Creature& row) { return row.pattern == c.pattern; }));
        const auto picture = record ([&] (juce::Graphics& g) { paintCreaturePattern (c.pattern, g, s.skin, 2); });

        // The casts go through int first, which truncates toward zero, and then to unsigned, so
        // that the multiplications wrap instead of overflowing.
        const std::uint32_t m = (std::uint32_t) (int) c.at.x * hashStep + (std::uint32_t) ((int) c.at.y + c.rowOffset) * hashSecond
                                + 0x9E3779B9u;
        // The hash gives a factor between 0.88 and 0.88 + jitter, and the second term darkens the
        // scales from top to bottom. In the first case that term is 0.95 - 0.8 * (-14 + 36) / 62,
        // about 0.67; the limits keep it between 0.08 and 1.
        const float shade = (0.88f + c.jitter * hashUnit (m))
                            * juce::jlimit (0.08f, 1.0f, c.top - 0.8f * (c.at.y + c.rowsFrom) / c.span);
        // The gradient of a scale starts up and to the left of its centre: 22.5 - 1.7 = 20.8 and
        // -14 - 1.95 = -15.95 in the first case. The recorded gradient point stays in head
        // coordinates, so no 400 and 300 are added here, unlike for bounds.
        const P lightPoint (c.at.x - 0.2f * c.length, c.at.y - 0.3f * c.width);

        int found = 0;
        for (const auto& e : picture.log)
            if (e.kind == RecordingContext::Kind::fillPath && e.fill.isGradient()
                && e.fill.gradient->point1.getDistanceFrom (lightPoint) < 0.01f)
            {
                ++found;
                EXPECT_EQ (e.fill.gradient->getColour (0).getARGB(), rampColour (s.skin.bodyRamp, shade + 0.14f).getARGB())
                    << c.pattern << " at " << c.at.toString();
            }
        // None found means the scale is not where the grid should put it, in which case the colour
        // check above never ran. More than one means the scale was painted twice.
        EXPECT_EQ (found, 1) << c.pattern << " at " << c.at.toString();
    }
}

TEST (CreatureHeads, OwlFormForFamilyTwo)
{
    TestSkin s (firstRowWith ([] (const Creature& c) { return c.pattern == 3; }));
    // Pinning the style keeps the accents the same throughout, so differences in the counts come
    // from family and detail alone.
    s.row.style = 0;
    const auto whisker = rampColour (s.skin.bellyRamp, 1.0f).withAlpha (0.85f);
    const auto feather = rampColour (s.skin.bodyRamp, 0.95f).withAlpha (0.55f);
    const auto head = [&] (int family, int detail) {
        // The family is written into the shared row on each call and stays there afterwards, so
        // every caller names the family it wants.
        s.row.family = (std::uint8_t) family;
        return record ([&] (juce::Graphics& g) { paintCreaturePattern3 (g, s.skin, detail); });
    };
    EXPECT_EQ (head (3, 2).fillsInColour (whisker), 7);
    EXPECT_EQ (head (3, 1).fillsInColour (whisker), 3);
    EXPECT_EQ (head (3, 2).fillsInColour (feather), 0);
    EXPECT_EQ (head (2, 2).fillsInColour (whisker), 0);
    EXPECT_EQ (head (2, 2).fillsInColour (feather), 5);
    EXPECT_EQ (head (2, 1).fillsInColour (feather), 2);
    // No mouth, jaw, tongue or teeth in the owl form.
    EXPECT_LT (head (2, 2).drawCount(), head (3, 2).drawCount());
}

TEST (CreatureHeads, CoatMarkingsFollowTheSmallVariant)
{
    // Family 2 is excluded because it turns this pattern into the owl form, which has a different
    // set of layers.
    TestSkin s (firstRowWith ([] (const Creature& c) { return c.pattern == 3 && c.family != 2; }));
    s.row.style = 0;
    const auto markInk = creatureInkColour (s.skin).withAlpha (0.6f);
    const auto marks = [&] (int variant, int detail) {
        s.row.marking = (std::uint8_t) variant;
        return record ([&] (juce::Graphics& g) { paintCreaturePattern3 (g, s.skin, detail); }).fillsInColour (markInk) - 1;
    };
    // The one fill in that colour outside the markings is the line under the nose.
    EXPECT_EQ (marks (0, 2), 0);
    EXPECT_EQ (marks (0, 1), 0);
    EXPECT_EQ (marks (2, 1), 6);  // six solid spots
    EXPECT_EQ (marks (2, 2), 12); // four solid, eight rings
    // The loop variable is a marking variant, not a number of stripes: variants 1, 3 and 4 all
    // take the striped coat, with 5 marks at detail 1 and 8 at detail 2.
    for (int stripes : { 1, 3, 4 })
    {
        EXPECT_EQ (marks (stripes, 1), 3 + 2) << stripes;
        EXPECT_EQ (marks (stripes, 2), 5 + 3) << stripes;
    }
}

TEST (CreatureHeads, DetailCountsOfPlatedHeads)
{
    // Family 5 is left out because it changes the layers of pattern 6; the same filter serves all
    // three heads. Family 5 is then set by hand at the end of the test.
    const auto rowOf = [] (int pattern) { return firstRowWith ([&] (const Creature& c) { return c.pattern == pattern && c.family != 5; }); };

    TestSkin bird (rowOf (4));
    bird.row.style = 0;
    const auto shaft = rampColour (bird.skin.bellyRamp, 0.95f).withAlpha ((juce::uint8) 0x73);
    const auto beaked = [&] (int detail) { return record ([&] (juce::Graphics& g) { paintCreaturePattern4 (g, bird.skin, detail); }); };
    EXPECT_EQ (beaked (2).fillsInColour (shaft), 6 + 14);
    EXPECT_EQ (beaked (1).fillsInColour (shaft), 0);

    TestSkin fish (rowOf (5));
    fish.row.style = 0;
    const auto pore = creatureInkColour (fish.skin).withAlpha (0.5f);
    const auto snout = [&] (int detail) { return record ([&] (juce::Graphics& g) { paintCreaturePattern5 (g, fish.skin, detail); }); };
    EXPECT_EQ (snout (2).fillsInColour (pore), 22);
    EXPECT_EQ (snout (1).fillsInColour (pore), 0);
    // The highlight is recognised by its alpha, which depends on the detail: 0.28 at detail 2 and
    // 0.2 at detail 1.
    EXPECT_EQ (snout (2).fillsInColour (juce::Colours::white.withAlpha (0.28f)), 1);
    EXPECT_EQ (snout (1).fillsInColour (juce::Colours::white.withAlpha (0.2f)), 1);

    TestSkin koi (rowOf (6));
    koi.row.style = 0;
    const auto scaleRim = creatureInkColour (koi.skin).withAlpha ((juce::uint8) 0x73);
    const auto arcs = creatureInkColour (koi.skin).withAlpha (0.35f);
    const auto blunt = [&] (int detail) { return record ([&] (juce::Graphics& g) { paintCreaturePattern6 (g, koi.skin, detail); }); };
    EXPECT_EQ (blunt (2).fillsInColour (scaleRim), 48);
    EXPECT_EQ (blunt (1).fillsInColour (scaleRim), 0);
    EXPECT_EQ (blunt (1).fillsInColour (arcs), 1); // the 24 arcs are one path

    // Family 5 trades the barbels for the glowing ridge with beads.
    const auto bead = koi.skin.colour (17).withAlpha (0.4f);
    const auto barbel = rampColour (koi.skin.accentRamp, 0.45f);
    EXPECT_EQ (blunt (2).fillsInColour (bead), 0);
    EXPECT_EQ (blunt (2).fillsInColour (barbel), 1);
    koi.row.family = 5;
    EXPECT_EQ (blunt (2).fillsInColour (bead), 7);
    // Seven segments have samples 0 to 7, and the odd ones are 1, 3, 5 and 7.
    EXPECT_EQ (blunt (1).fillsInColour (bead), 4); // odd samples of 7 segments
    EXPECT_EQ (blunt (2).fillsInColour (barbel), 0);
}

TEST (CreatureHeads, EveryRowRepaintsTheSamePicture)
{
    // At the quarter scale used below, this area covers x from 98 to 232 and y from 20 to 94, well
    // inside the 330 by 248 image.
    const juce::Rectangle<float> touchpad (392, 80, 536, 296);
    const auto render = [&] (const CreatureSkin& skin, int detail) {
        juce::Image image (juce::Image::ARGB, 330, 248, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (0.25f));
        paintCreature (g, skin, touchpad, detail);
        return image;
    };
    const testenv::PixelMatch same { testenv::SizeCheck::firstPictureOnly, testenv::PixelValue::storedBytes };
    int rows = 0;
    for (int i = 0; i < creatureCount; ++i)
    {
        ++rows;
        const auto skin = makeCreatureSkin (0xC0000000u | (std::uint32_t) i);
        // Even rows are painted at detail 1 and odd rows at detail 2, so both levels are exercised
        // without rendering each row at both.
        const int detail = 1 + (i % 2);
        EXPECT_TRUE (same (render (skin, detail), render (skin, detail))) << i;

        const auto log = record ([&] (juce::Graphics& g) { paintCreaturePattern (creatureTable[i].pattern, g, skin, detail); });
        EXPECT_TRUE (log.balanced()) << i;
        // The painter must leave no transform of its own behind: the context may show only the
        // head frame's translation or, once that is gone, the identity.
        EXPECT_TRUE (log.currentTransform().isIdentity() || log.currentTransform() == juce::AffineTransform::translation (400, 300)) << i;
    }
    EXPECT_EQ (rows, creatureCount);
}

TEST (CreatureHeads, CrestedHeadTradesCrestBeadsAndBarbelsForAPlumeOnWings)
{
    // Beads: 4 or 7 per crest, drawn twice, and two mouth rows of 3. Plume barbs: 2 per inner sample, twice.
    TestSkin dragon (firstRowWith ([] (const Creature& c) { return c.pattern == 7 && c.family != 2; }));
    ASSERT_GE (dragon.skin.index, 0);
    const auto beadRim = creatureInkColour (dragon.skin).withAlpha ((juce::uint8) 0xB2);
    const auto backBarbelLight = juce::Colours::white.withAlpha (0.21f);
    // Rebuilds the colour of the rear plume's barbs: the body tone moved 35 percent of the way
    // toward the belly tone, then given its alpha. It has to follow the painter's own mix exactly,
    // or the barbs are not found.
    const auto backBarb = [] (const CreatureSkin& s) {
        return rampColour (s.bodyRamp, 0.375f).interpolatedWith (rampColour (s.bellyRamp, 0.85f), 0.35f).withAlpha ((juce::uint8) 0xE6);
    };
    const auto crested = [&] (int detail) { return record ([&] (juce::Graphics& g) { paintCreaturePattern7 (g, dragon.skin, detail); }); };

    struct Case { int family, detail, beads, barbels, barbs; };
    // The bead counts are 2 * 4 + 2 * 3 = 14 at detail 1 and 2 * 7 + 2 * 3 = 20 at detail 2.
    // Family 2 has no beads or barbels, and family 0 has no barbs, so each case also checks that
    // the other form's parts are absent.
    const Case cases[] = { { 0, 1, 14, 1, 0 }, { 0, 2, 20, 1, 0 }, { 2, 1, 0, 0, 14 }, { 2, 2, 0, 0, 30 } };
    for (const auto& c : cases)
    {
        dragon.row.family = (std::uint8_t) c.family;
        const auto log = crested (c.detail);
        SCOPED_TRACE (testing::Message() << "family " << c.family << " detail " << c.detail);
        EXPECT_EQ (log.fillsInColour (beadRim), c.beads);
        EXPECT_EQ (log.fillsInColour (backBarbelLight), c.barbels);
        EXPECT_EQ (log.fillsInColour (backBarb (dragon.skin)), c.barbs); // the faint plume behind the head
        EXPECT_TRUE (log.balanced());
    }

    // Speckles only at detail 2, and never all 26: those off the muzzle or near the eye are skipped.
    dragon.row.family = 0;
    const auto speck = creatureInkColour (dragon.skin).withAlpha (0.3f);
    EXPECT_EQ (crested (1).fillsInColour (speck), 0);
    // Only bounds are checked, since how many speckles survive depends on where they fall relative
    // to the muzzle and the eye.
    const int specks = crested (2).fillsInColour (speck);
    EXPECT_GT (specks, 5);
    EXPECT_LT (specks, 26);
}

TEST (CreatureHeads, MantledHeadSuckersSpotsAndSides)
{
    TestSkin squid (firstRowWith ([] (const Creature& c) { return c.pattern == 8; }));
    ASSERT_GE (squid.skin.index, 0);
    for (int detail : { 1, 2 })
    {
        const auto log = record ([&] (juce::Graphics& g) { paintCreaturePattern8 (g, squid.skin, detail); });
        const int suckers = detail == 2 ? 13 : 5;
        // Each shade marks one group of suckers by its own colour. For 0.7 the ramp position is
        // 0.85 * 0.7 + 0.1 = 0.695, the value used again in the side check below.
        for (float shade : { 0.7f, 0.6f, 0.85f })
            EXPECT_EQ (log.fillsInColour (rampColour (squid.skin.accentRamp, 0.85f * shade + 0.1f)), suckers) << shade;
        // Every fourth mantle spot glows; the rest are dark.
        EXPECT_EQ (log.fillsInColour (squid.skin.colour (16).withAlpha (0.3f)), detail == 2 ? 12 : 4);
        EXPECT_EQ (log.fillsInColour (rampColour (squid.skin.bodyRamp, 0.08f).withAlpha (0.45f)), detail == 2 ? 34 : 10);
    }

    // Suckers sit on the side of the tentacle's normals that the side sign names.
    for (float side : { -1.0f, 1.0f })
    {
        // This context is used without the head frame's offset, so the tentacle, drawn straight
        // along y = 300, has its axis at exactly 300 in the recorded bounds.
        RecordingContext context;
        {
            juce::Graphics g (context);
            paintSuckerTentacle (g, squid.skin, { 100, 300 }, { 133, 300 }, { 166, 300 }, { 200, 300 }, 20, 4, side, 0.7f, 1);
        }
        int seen = 0;
        for (const auto& e : context.log)
            if (e.kind == RecordingContext::Kind::fillPath && e.fill.isColour()
                && e.fill.colour == rampColour (squid.skin.accentRamp, 0.695f))
            {
                ++seen;
                // Multiplying by the sign folds both cases into one: for +1 the sucker's centre
                // must lie below the axis (larger y), for -1 above it, by more than half a unit
                // either way.
                EXPECT_GT (side * (e.bounds.getCentreY() - 300.0f), 0.5f);
            }
        EXPECT_EQ (seen, 5);
    }
}

TEST (CreatureHeads, ArmouredHeadGemPlatesAndCracks)
{
    // A crack of n steps: n + 1 points, 4 units apart along its direction, at most 1.5 units aside; fixed seeds.
    const P d (0.6f, 0.8f);
    for (int steps : { 1, 3, 4 })
    {
        const auto points = crackLinePoints ({ 20, -44 }, d, steps, 7);
        ASSERT_EQ ((int) points.size(), steps + 1);
        EXPECT_EQ (points.front(), P (20, -44));
        for (size_t k = 1; k < points.size(); ++k)
        {
            const auto step = points[k] - points[k - 1];
            EXPECT_NEAR (step.getDotProduct (d), 4.0f, 1e-4f);
            EXPECT_LE (std::abs (step.getDotProduct ({ -d.y, d.x })), 1.5f + 1e-4f);
        }
        EXPECT_EQ (points, crackLinePoints ({ 20, -44 }, d, steps, 7));
    }
    // Only the seed differs, so this shows that the sideways offsets really depend on it.
    EXPECT_NE (crackLinePoints ({ 0, 0 }, d, 4, 7), crackLinePoints ({ 0, 0 }, d, 4, 9));

    TestSkin basilisk (firstRowWith ([] (const Creature& c) { return c.pattern == 9; }));
    ASSERT_GE (basilisk.skin.index, 0);
    const auto ink = creatureInkColour (basilisk.skin);
    const auto crack = ink.withAlpha ((juce::uint8) 0x8C);
    // Paints the eye and accents alone, so that their share can be subtracted from the whole
    // head's count. The positions, sizes and anchors must match what the pattern 9 painter passes;
    // if they change there, they have to change here too.
    const auto others = [&] (int detail, juce::Colour colour) {
        // What the eye and the accents draw in the same colour.
        return record ([&] (juce::Graphics& g) {
                   paintCreatureEye (g, basilisk.skin, { 56, -16 }, 12, 9.5f, -0.15f, 5, detail);
                   AccentAnchors a;
                   a.dorsal[0] = { -40, -52 }; a.dorsal[1] = { -24, -50 }; a.dorsal[2] = { -18, -42 };
                   a.snout = { 136, -11 }; a.mouth = { 130, 16 }; a.chin[0] = { 128, 15 };
                   a.chin[1] = openJawPoint ({ 40, 8 }, patternAnchors[9], { 90, 26 });
                   a.eye = { 56, -16 }; a.eyeSize = 12;
                   paintStyleAccents (g, basilisk.skin, a, detail);
               }).fillsInColour (colour);
    };
    const auto low = record ([&] (juce::Graphics& g) { paintCreaturePattern9 (g, basilisk.skin, 1); });
    const auto high = record ([&] (juce::Graphics& g) { paintCreaturePattern9 (g, basilisk.skin, 2); });
    // Jaw, brow, cheek and snout plates stay flat ink at detail 1; the four cracks come at detail 2.
    EXPECT_EQ (low.fillsInColour (ink) - others (1, ink), 4);
    EXPECT_EQ (low.fillsInColour (crack) - others (1, crack), 0);
    EXPECT_EQ (high.fillsInColour (crack) - others (2, crack), 4);
    EXPECT_EQ (high.fillsInColour (rampColour (basilisk.skin.bellyRamp, 0.95f).withAlpha ((juce::uint8) 0x73)), 4);
    EXPECT_TRUE (high.balanced());
}
