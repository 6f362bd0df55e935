// Body geometry and the creature paint primitives.

#include <gtest/gtest.h>

#include "skins/art/BodyPath.h"
#include "skins/art/CreaturePrimitives.h"
#include "support/RecordingContext.h"

using testsupport::RecordingContext;

namespace
{
// Gives every body colour the same value, so a result worked out from the body ramp does not
// depend on which entry was read. The belly ramp climbs in even greys, 0x000000, 0x303030 and on
// to 0xc0c0c0.
CreatureSkin skinWithColour0 (juce::uint32 argb)
{
    CreatureSkin skin;
    for (auto& c : skin.bodyRamp)
        c = juce::Colour (argb);
    for (int i = 0; i < 5; ++i)
    {
        skin.accentRamp[i] = juce::Colour (0xff102030);
        skin.bellyRamp[i] = juce::Colour (0xff000000 | (juce::uint32) (i * 0x303030));
    }
    skin.glow[0] = juce::Colour (0xff204060);
    skin.glow[1] = juce::Colour (0xff4080c0);
    skin.glow[2] = juce::Colour (0xffa0c0e0);
    return skin;
}

std::vector<juce::Point<float>> straightLine (int n)
{
    std::vector<juce::Point<float>> points;
    for (int i = 0; i < n; ++i)
        points.push_back ({ 10.0f * (float) i, 50.0f });
    return points;
}
} // namespace

TEST (SignatureBody, SampledRoundTheRim)
{
    const auto& body = signatureBodyPath();
    // The three arrays run in parallel, one entry per sample, so the sizes are asserted before
    // anything is indexed. 565 samples make 564 gaps, which is why 564 is the last index below.
    ASSERT_EQ (body.size(), 565);
    ASSERT_EQ (body.normals.size(), 565u);
    ASSERT_EQ (body.widths.size(), 565u);
    EXPECT_EQ (body.points[0], juce::Point<float> (1078.0f, 752.0f));
    EXPECT_NEAR (body.widths[0], 4.85f, 1e-4f);
    EXPECT_NEAR (body.widths[564], 43.07f, 0.01f);
    EXPECT_NEAR (body.points[564].x, 212.98f, 0.02f);
    EXPECT_NEAR (body.points[564].y, 907.97f, 0.02f);

    // 60 wide before the ripple (0.94..1) from a fifth of the way on.
    const int fifth = (int) std::ceil (0.2f * 564.0f);
    // Starts at ceil (112.8) = 113 and stops short of 500, because the body narrows again towards
    // its end: the last width is 43.07, well under the lower bound of 56.4.
    for (int i = fifth; i < 500; ++i)
    {
        EXPECT_GE (body.widths[(size_t) i], 0.94f * 60.0f - 1e-3f) << i;
        EXPECT_LE (body.widths[(size_t) i], 60.0f + 1e-3f) << i;
    }

    // Every 6 units of arc length: chords across the bends come out a little shorter.
    for (int i = 1; i < body.size(); ++i)
        EXPECT_NEAR (body.points[(size_t) i].getDistanceFrom (body.points[(size_t) i - 1]), 5.95f, 0.06f) << i;
    // Unit length matters because edge points are found by stepping half the width along the
    // normal. A longer normal would make the body wider than its width says.
    for (const auto& n : body.normals)
        EXPECT_NEAR (n.getDistanceFromOrigin(), 1.0f, 1e-4f);

    // Built once: every call returns the same object.
    EXPECT_EQ (&signatureBodyPath(), &body);
}

TEST (SignatureBody, NearestIndexAndHeadFrame)
{
    const auto& body = signatureBodyPath();
    EXPECT_EQ (nearestSignatureBodyIndex (body.points[200]), 200);
    // Exactly halfway between two samples: the lower index wins.
    const auto half = (body.points[10] + body.points[11]) * 0.5f;
    EXPECT_EQ (nearestSignatureBodyIndex (half), 10);
    // The point asked about need not lie on the body: this one is 52 units above sample 0.
    EXPECT_EQ (nearestSignatureBodyIndex ({ 1078.0f, 700.0f }), 0);

    const auto frame = signatureHeadTransform();
    const auto last = body.points.back();
    EXPECT_NEAR (juce::Point<float> (0, 0).transformedBy (frame).getDistanceFrom (last), 0.0f, 1e-3f);
    // 40 head-frame units across the body end: y = +20 is the plus edge.
    const auto edge = body.edgePoint (564, 1.0f);
    // The frame is scaled to the body end. Half of the last width, 43.07, is about 21.53, so 20
    // head units cover that distance at roughly 1.077 body units each.
    EXPECT_NEAR (juce::Point<float> (0, 20).transformedBy (frame).getDistanceFrom (edge), 0.0f, 1e-3f);
    // x runs forward along the end tangent, away from the body.
    const auto ahead = juce::Point<float> (10, 0).transformedBy (frame);
    // Only the sign is checked, so this pins the direction of x but not its scale.
    EXPECT_GT ((ahead - last).getDotProduct (body.tangentAt (564)), 0.0f);
}

TEST (BodyPathRecord, ClampedReadsAndOutline)
{
    BodyPath body;
    body.points = { { 0, 0 }, { 6, 0 }, { 12, 0 } };
    body.normals = centralNormals (body.points);
    body.widths = { 2, 4, 6 };

    // Indices outside the body are clamped to the first or last sample: -5 reads sample 0 and 9
    // reads sample 2. At sample 1 the width is 4, so sides of +1 and -1 land 2 units either side
    // of the centre line.
    EXPECT_EQ (body.edgePoint (-5, 0.0f), juce::Point<float> (0, 0));
    EXPECT_EQ (body.edgePoint (9, 0.0f), juce::Point<float> (12, 0));
    EXPECT_EQ (body.edgePoint (1, 1.0f), juce::Point<float> (6, 2));
    EXPECT_EQ (body.edgePoint (1, -1.0f), juce::Point<float> (6, -2));
    EXPECT_EQ (body.widthAt (-1), 2.0f);
    EXPECT_EQ (body.widthAt (7), 6.0f);
    // A fraction is spread over the gaps, not the points: 0.5 x 2 = 1. Past 1 it stays on the last
    // sample.
    EXPECT_EQ (body.indexAt (0.5f), 1);
    EXPECT_EQ (body.indexAt (2.0f), 2);
    EXPECT_EQ (body.tangentAt (2), juce::Point<float> (1, 0));
    // A body without points still yields a usable direction, pointing along +x.
    EXPECT_EQ (BodyPath().tangentAt (0), juce::Point<float> (1, 0));

    // The widest sample sets the height: 6 at x = 12 reaches from -3 to 3.
    const auto outline = body.outline().getBounds();
    EXPECT_EQ (outline, juce::Rectangle<float> (0, -3, 12, 6));

    // Repeated points give a zero normal instead of failing.
    const auto normals = centralNormals ({ { 5, 5 }, { 5, 5 }, { 5, 5 } });
    EXPECT_EQ (normals[1], juce::Point<float> (0, 0));
}

TEST (TubeLight, LitFromTheUpperLeft)
{
    // Starts at a value no lighting can give, so the check below fails if the function leaves it
    // unwritten.
    float specular = -1.0f;
    for (const auto normal : { juce::Point<float> (0, 1), juce::Point<float> (1, 0), juce::Point<float> (-0.6f, 0.8f) })
    {
        // On the centre line the in-plane normal is weighted by an offset of 0, so all three
        // normals must give the same light: 0.1 + 0.78 x 0.55 = 0.529.
        EXPECT_NEAR (tubeLight (0.0f, normal, specular), 0.529f, 1e-5f);
        EXPECT_NEAR (specular, 0.0611f, 1e-4f);
    }
    // At the edges the surface faces sideways (z = 0): only the in-plane light counts.
    EXPECT_NEAR (tubeLight (1.0f, { 0, -1 }, specular), 0.1f + 0.78f * 0.72f, 1e-5f);
    EXPECT_NEAR (specular, std::pow (0.409f, 22.0f), 1e-9f);
    // Offset -1 turns the normal round to (0, 1), away from the light. The negative light is cut
    // off at 0, which leaves the base 0.1 and no specular.
    EXPECT_NEAR (tubeLight (-3.0f, { 0, -1 }, specular), 0.1f, 1e-5f); // clamped to -1: facing away
    EXPECT_EQ (specular, 0.0f);
}

TEST (RibbonGeometry, RibbonPathAndCubic)
{
    // Fewer than two points have no direction to take a normal from, so the path comes back empty.
    EXPECT_TRUE (ribbonPath ({}, 4, 4).isEmpty());
    EXPECT_TRUE (ribbonPath ({ { 1, 1 } }, 4, 4).isEmpty());

    // Two points: a closed quadrilateral whose end normals both come from the one segment.
    const auto quad = ribbonPath ({ { 0, 0 }, { 10, 0 } }, 4, 8);
    int moves = 0, lines = 0, closes = 0;
    for (juce::Path::Iterator it (quad); it.next();)
    {
        moves += it.elementType == juce::Path::Iterator::startNewSubPath;
        lines += it.elementType == juce::Path::Iterator::lineTo;
        closes += it.elementType == juce::Path::Iterator::closePath;
    }
    EXPECT_EQ (moves, 1);
    // Four corners need one start, three lines and a close. The widths 4 and 8 are full widths,
    // putting the corners at y = -2 and 2 on the left and -4 and 4 on the right.
    EXPECT_EQ (lines, 3);
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (quad.getBounds(), juce::Rectangle<float> (0, -4, 10, 8));

    // Most of these coordinates have no exact binary form, so rounding at either end of the curve
    // would break the exact comparisons below.
    const juce::Point<float> p0 (1.1f, 2.3f), c1 (7.7f, -3.1f), c2 (-4.4f, 9.9f), p3 (13.37f, 0.01f);
    const auto samples = sampleCubic (p0, c1, c2, p3, 6);
    ASSERT_EQ (samples.size(), 7u);
    EXPECT_EQ (samples.front(), p0);
    EXPECT_EQ (samples.back(), p3);
    // At t = 0.5 the cubic weights are 1, 3, 3 and 1 over 8. Six steps give seven samples, so that
    // point is sample 3.
    const auto middle = (p0 + c1 * 3.0f + c2 * 3.0f + p3) / 8.0f;
    EXPECT_NEAR (samples[3].getDistanceFrom (middle), 0.0f, 1e-5f);
}

TEST (CreaturePrimitives, RampAndInkColours)
{
    const juce::Colour palette[5] = { juce::Colour (0xff000000), juce::Colour (0xff404040), juce::Colour (0xff808080),
                                      juce::Colour (0xffc0c0c0), juce::Colour (0xffffffff) };
    EXPECT_EQ (rampColour (palette, -1.0f), palette[0]);
    EXPECT_EQ (rampColour (palette, 0.0f), palette[0]);
    EXPECT_EQ (rampColour (palette, 0.25f), palette[1]);
    // Five colours leave four gaps, so 0.55 falls at 2.2. That still gives colour 2 unmixed, while
    // 0.12, at 0.48, is blended.
    EXPECT_EQ (rampColour (palette, 0.55f), palette[2]);
    EXPECT_EQ (rampColour (palette, 1.0f), palette[4]);
    EXPECT_EQ (rampColour (palette, 2.0f), palette[4]);
    EXPECT_NEAR (rampColour (palette, 0.12f).getRed(), 0x40 * 0.48, 1.0); // 48 % of the way to colour 1

    // Each channel is 0.55 of the body colour, rounded: 154 becomes 85 (0x55), 44 becomes 24
    // (0x18) and 18 becomes 10 (0x0a).
    EXPECT_EQ (creatureInkColour (skinWithColour0 (0xff9a2c12)).getARGB(), 0xff55180au);
    EXPECT_EQ (creatureInkColour (skinWithColour0 (0x409a2c12)).getARGB(), 0xff55180au); // always opaque

    // A quarter turn takes the offset (1, 0) from the pivot to (0, 1). Rounding hides the tiny
    // error left by a cosine that is not quite 0.
    EXPECT_EQ (rotatePoint ({ 2, 1 }, { 1, 1 }, juce::MathConstants<float>::halfPi).roundToInt(), juce::Point<int> (1, 2));
}

TEST (CreaturePrimitives, TubeBandsByLengthAndDetail)
{
    const auto skin = skinWithColour0 (0xff9a2c12);
    // Bands and shadows are counted by exact colour, so this has to match the ink and alpha the
    // tube is painted with.
    const auto band = creatureInkColour (skin).withAlpha (0.32f);
    const auto shadow = juce::Colours::black.withAlpha (0.3f);

    struct Case
    {
        int points, detail, bands, shadows;
    };
    for (const auto c : { Case { 2, 2, 0, 0 }, Case { 3, 2, 0, 1 }, Case { 5, 2, 0, 1 }, Case { 6, 2, 1, 1 },
                          Case { 9, 2, 2, 1 }, Case { 9, 1, 0, 0 } })
    {
        RecordingContext context;
        juce::Graphics g (context);
        paintTube (g, skin, straightLine (c.points), 6, 3, 0.5f, c.detail);
        EXPECT_EQ (context.fillsInColour (band), c.bands) << c.points << " points, detail " << c.detail;
        EXPECT_EQ (context.fillsInColour (shadow), c.shadows) << c.points;
        // Body fill and outline; at full detail the shadow and, from 4 points on, a visible highlight.
        const int highlight = c.detail > 1 && c.points > 3 ? 1 : 0;
        // Nine points at detail 2 make 2 + 2 + 1 + 1 = 6 draws. The same line at detail 1 keeps
        // only the fill and outline, and two points draw nothing.
        EXPECT_EQ (context.drawCount(), c.points < 3 ? 0 : 2 + c.bands + c.shadows + highlight) << c.points;
        EXPECT_TRUE (context.balanced());
    }
}

TEST (CreaturePrimitives, LimbClawsAndJoinBand)
{
    const auto skin = skinWithColour0 (0xff9a2c12);
    {
        RecordingContext context;
        juce::Graphics g (context);
        paintLimb (g, skin, { { 0, 0 }, { 10, 0 } }, 5, 3, true, 2, 0.0f);
        ASSERT_GE (context.log.size(), 1u);
        // Claws 2.4 x the start width long, reaching from the limb end at x = 10.
        EXPECT_NEAR (context.log[0].bounds.getRight(), 22.0f, 0.5f);
        // The claws are sub-paths of the limb's own path, so one fill and one outline cover them
        // all. Their length is 2.4 x 5 = 12, which takes the right edge from 10 to 22.
        EXPECT_EQ (context.log[0].subPaths, 3); // the limb and two claws
        EXPECT_EQ (context.drawCount(), 2);     // fill and outline: with 2 points the crease is a lone start point
    }
    {
        RecordingContext context;
        juce::Graphics g (context);
        // The claw count is still 1 here, but the flag is off and wins: the path holds the limb
        // alone and ends at x = 10.
        paintLimb (g, skin, { { 0, 0 }, { 10, 0 } }, 5, 3, false, 1, 0.0f);
        EXPECT_EQ (context.log[0].subPaths, 1);
        EXPECT_NEAR (context.log[0].bounds.getRight(), 10.0f, 0.01f);
        EXPECT_EQ (context.drawCount(), 2);
    }
    {
        RecordingContext context;
        juce::Graphics g (context);
        paintJoinBand (g, skin, 21.0f);
        ASSERT_EQ (context.count (RecordingContext::Kind::fillRect), 4);
        // Strips start 3 apart but are 3.6 wide, so neighbours overlap by 0.6. The last runs from
        // -3 to 12.
        const float lefts[4] = { -12, -9, -6, -3 }, widths[4] = { 3.6f, 3.6f, 3.6f, 15 };
        for (int i = 0; i < 4; ++i)
        {
            const auto& e = context.log[(size_t) i];
            EXPECT_NEAR (e.bounds.getHeight(), 43.0f, 1e-4f);
            EXPECT_NEAR (e.bounds.getX(), lefts[i], 1e-4f);
            EXPECT_NEAR (e.bounds.getWidth(), widths[i], 1e-4f);
            // Asserted, not just expected, because the next check reads through the gradient
            // pointer. The strips' first colours have alpha 0.25, 0.5, 0.75 and 1, so the band
            // fades in from left to right.
            ASSERT_TRUE (e.fill.isGradient());
            EXPECT_NEAR (e.fill.gradient->getColour (0).getFloatAlpha(), 0.25f * (float) (i + 1), 0.01f);
        }
    }
}
