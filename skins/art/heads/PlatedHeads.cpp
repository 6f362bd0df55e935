// The beaked head (pattern 4), the toothed long-snout head (pattern 5) and the scaled blunt head (pattern 6).

#include "skins/art/heads/PlatedHeads.h"

#include "skins/art/PatternPainters.h"
#include "skins/art/heads/HeadPainting.h"

#include <algorithm>
#include <cmath>

using namespace heads;

// Paints three heads from back to front, with small painters for feathers, scallop marks and
// glossy scales that the heads repeat over a surface. Points of a moving lower jaw go through
// h.jaw, while the upper head uses plain coordinates; shapes that mix both bridge the gap between
// them. Each main plate is built as an open path for its outline and a closed copy for filling and
// clipping. Marks are drawn inside a saved graphics state, whose end lifts the clip before the
// outline. Random-looking variation comes from hashes of fixed seeds, so a repaint gives the same
// picture.
void paintFeather (juce::Graphics& g, const CreatureSkin& skin, P p0, P c1, P c2, P p3, float width,
                   juce::Colour baseColour, juce::Colour tipColour, int detail)
{
    // The vane is the tapered blade the fur tufts use.
    paintkit::linear (g, taperedCurvePath (p0, c1, c2, p3, width), baseColour, p0, tipColour, p3);

    // Lower detail stops at the plain vane; the shaft and barbs below are thin lines of 0.6 and
    // 0.5.
    if (detail < 2)
        return;
    juce::Path shaft;
    shaft.startNewSubPath (p0);
    shaft.cubicTo (c1, c2, p3);
    g.setColour (rampColour (skin.bellyRamp, 0.95f).withAlpha ((juce::uint8) 0x73));
    g.strokePath (shaft, juce::PathStrokeType (0.6f));
    // The loop below reads s[0] to s[6], so this count and the loop limit of 5 belong together.
    const auto s = sampleCubic (p0, c1, c2, p3, 6);
    g.setColour (creatureInkColour (skin).withAlpha ((juce::uint8) 0x40));
    for (int k = 1; k <= 5; ++k)
    {
        const auto d0 = s[(size_t) k + 1] - s[(size_t) k - 1];
        const auto d = d0 / std::max (d0.getDistanceFromOrigin(), 0.0001f);
        const P n (-d.y, d.x);
        // The two lines mirror each other about the shaft and form a V that opens towards the tip.
        // For a width of 9 they run 3.15 along the curve and 3.6 to either side.
        g.drawLine ({ s[(size_t) k], s[(size_t) k] + d * (0.35f * width) + n * (0.4f * width) }, 0.5f);
        g.drawLine ({ s[(size_t) k], s[(size_t) k] + d * (0.35f * width) - n * (0.4f * width) }, 0.5f);
    }
}

void strokeScallopMarks (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& area, float x0, float x1,
                         float y0, float y1)
{
    // Marks are gathered into two paths and each path is stroked once, which saves changing colour
    // for every mark.
    juce::Path a, b;
    int column = 0;
    // Odd columns start 2.5 lower, half the row step of 5, which staggers the grid.
    for (float x = x0; x < x1; x += 5.5f, ++column)
        for (float y = y0 + (column % 2 == 1 ? 2.5f : 0.0f); y < y1; y += 5)
        {
            // The test covers the grid point alone, so a mark near the edge can reach outside
            // area. The caller clips to the same shape to trim it.
            if (! area.contains (x, y, 1.0f))
                continue;
            // The control point is not on the curve: the crescent's deepest point is at x - 1.1.
            // The second, fainter one has its own at x + 0.2, so it trails the first like a soft
            // shade.
            a.startNewSubPath (x + 1, y - 2.6f);
            a.quadraticTo (x - 3.2f, y, x + 1, y + 2.6f);
            b.startNewSubPath (x + 2.2f, y - 2.2f);
            b.quadraticTo (x - 1.8f, y, x + 2.2f, y + 2.2f);
        }
    g.setColour (creatureInkColour (skin).withAlpha ((juce::uint8) 0x38));
    g.strokePath (a, juce::PathStrokeType (0.7f));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x1A));
    g.strokePath (b, juce::PathStrokeType (0.5f));
}

// The scale reaches 0.62 w to the left of c but 0.5 w to the right, so c is not its middle.
// Spacing in a grid has to allow for that overlap.
void paintGlossScale (juce::Graphics& g, const CreatureSkin& skin, P c, float w, float h, float s)
{
    const auto shape = PathBuilder()
                           .M ({ c.x + 0.5f * w, c.y - 0.5f * h })
                           .C ({ c.x - 0.2f * w, c.y - 0.62f * h }, { c.x - 0.62f * w, c.y - 0.25f * h }, { c.x - 0.62f * w, c.y })
                           .C ({ c.x - 0.62f * w, c.y + 0.25f * h }, { c.x - 0.2f * w, c.y + 0.62f * h }, { c.x + 0.5f * w, c.y + 0.5f * h })
                           .Z();
    // The gradient brightens towards the rounded side. With s = 0.5 the ramp goes from 0.275 on
    // the right to 0.68 on the left; the clamps keep both positions within 0 to 1.
    paintkit::linear (g, shape, rampColour (skin.bodyRamp, juce::jlimit (0.0f, 1.0f, 0.55f * s)), { c.x + 0.3f * w, c.y },
                      rampColour (skin.bodyRamp, juce::jlimit (0.0f, 1.0f, std::min (s + 0.18f, 1.0f))),
                      { c.x - 0.55f * w, c.y - 0.2f * h });
    const auto highlight = PathBuilder()
                               .M ({ c.x - 0.1f * w, c.y - 0.55f * h })
                               .C ({ c.x - 0.45f * w, c.y - 0.4f * h }, { c.x - 0.6f * w, c.y - 0.1f * h },
                                   { c.x - 0.58f * w, c.y + 0.15f * h })
                               .open();
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x47));
    g.strokePath (highlight, juce::PathStrokeType (0.8f));
    g.setColour (creatureInkColour (skin).withAlpha ((juce::uint8) 0x73));
    g.strokePath (shape, juce::PathStrokeType (0.6f));
}

// Feathers come first so that the plate covers their roots. The lower jaw and the limb follow,
// then the plate, the beak over the plate's front edge, and the root piece over the seam between
// those two.
void paintCreaturePattern4 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 4, { 72, 4 });
    // Anything that belongs to the lower jaw must take its points through J, gradient ends
    // included, or it will not follow the jaw.
    const auto J = [&h] (float x, float y) { return h.jaw ({ x, y }); };

    paintJoinBand (g, skin, 22);

    std::uint32_t m = 364264262u;
    for (int i = 0; i < 6; ++i, m += hashStep)
    {
        // o runs from 0 to 1 across the crest. The bases go from (12, -30) to (42, -35) and the
        // tips from (-40, -50) to (4, -58) before the small hash offset, while the width falls
        // from 8.5 to 6.5.
        const float o = (float) i / 5.0f;
        const P b (12 + 30 * o, -30 - 5 * o), e (44 * o - 40, -50 - 8 * o + 2 * hashUnit (m));
        paintFeather (g, skin, b, b + (e - b) * 0.3f + P (0, -10), b + (e - b) * 0.72f + P (0, -6), e, 8.5f - 2 * o,
                      h.r0 (0.55f), h.r0 (0.95f).interpolatedWith (h.c (16), 0.45f), detail);
    }
    const int ruff = h.high ? 14 : 7;
    m = 2083684333u;
    for (int i = 0; i < ruff; ++i, m += hashStep)
    {
        // w runs from 0 to 1 down the neck; dividing by ruff - 1 needs at least two feathers. At w
        // = 0.5 the base bulges out to x of about 14, against 4 at the top.
        const float w = (float) i / (float) (ruff - 1);
        const P b (4 + 10 * std::sin (3 * w), 52 * w - 26);
        // The term in w fans the ruff: the top feather's tip is 7.2 above its base, the bottom
        // one's 10.8 below.
        const P e (b.x - 30 - 6 * hashUnit (m), b.y + 18 * (w - 0.4f));
        paintFeather (g, skin, b, b + (e - b) * 0.35f + P (0, -2), b + (e - b) * 0.7f + P (0, 2), e, 9,
                      h.r0 (juce::jlimit (0.0f, 1.0f, 0.6f - 0.3f * w)),
                      h.r0 (0.85f - 0.2f * w).interpolatedWith (h.r1 (0.85f), 0.7f * w), detail);
    }

    // Two corners are fixed to the upper head and two go through J, so the shape spans the mouth
    // at any jaw position.
    h.belly (PathBuilder().M ({ 74, 2 }).L ({ 110, 6 }).L (J (106, 8)).L (J (76, 6)).Z(), { 78, 6 }, { 106, 14 });
    const auto jawPath = PathBuilder()
                             .M (J (74, 4)).L (J (106, 8))
                             .C (J (111, 9), J (112, 12), J (107, 14))
                             .C (J (96, 16.5f), J (86, 16.5f), J (76, 14))
                             .C (J (72, 12), J (71, 8), J (74, 4))
                             .Z();
    h.linear (jawPath, h.r2 (0.8f), J (90, 5), h.r2 (0.3f), J (92, 16));
    h.outline (jawPath, 1.0f, 0.9f);
    paintLimb (g, skin, { J (80, 6), J (89, 5), J (98, 6) }, 4.5f, 1.2f, false, detail, 0);

    // The path starts and ends at the neck and is left open there. Its straight front edge at x =
    // 78 lies under the beak, which is painted later and begins near x = 68.
    const auto plate = PathBuilder()
                           .M ({ -10, -22 })
                           .C ({ 2, -36 }, { 26, -44 }, { 48, -38 })
                           .C ({ 60, -34 }, { 68, -27 }, { 72, -20 })
                           .L ({ 78, -16 })
                           .L ({ 78, 3 })
                           .C ({ 68, 7 }, { 56, 13 }, { 44, 19 })
                           .C ({ 30, 26 }, { 8, 27 }, { -10, 22 })
                           .open();
    const auto Pz = closedCopy (plate);
    h.shadow (Pz, 0.35f, 2, 4);
    h.linear (Pz, h.r0 (0.95f), { 40, -42 }, h.r0 (0.2f).interpolatedWith (h.r1 (0.6f), 0.4f), { 40, 24 });
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (Pz);
        if (h.high)
            strokeScallopMarks (g, skin, Pz, 4, 78, -42, 26);
        h.fill (bezierRibbonPath ({ 50, -8 }, { 53, 0 }, { 51, 9 }, { 45, 18 }, 6.5f, 2, 10), h.ink().withAlpha (0.5f));
        h.sheen (Pz, -42, 26, 40, 0.12f, 0.4f);
    }
    h.outline (plate, 1.3f, 0.9f);

    // The point at (118, 15) hangs below the cutting edge at about y = 6 and forms the hook. The
    // step from (103, 6) through (100, 8.5) to (97, 5.5) makes a small tooth.
    const auto beak = PathBuilder()
                          .M ({ 68, -19 })
                          .C ({ 84, -24 }, { 104, -22 }, { 116, -12 })
                          .C ({ 123, -5 }, { 124, 6 }, { 118, 15 })
                          .C ({ 117, 10 }, { 114, 6.5f }, { 109, 6 })
                          .L ({ 103, 6 }).L ({ 100, 8.5f }).L ({ 97, 5.5f }).L ({ 76, 4 })
                          .C ({ 70, 2 }, { 67, -8 }, { 68, -19 })
                          .Z();
    h.shadow (beak, 0.35f, 2, 4);
    {
        // Built by hand because it needs a third colour stop at 0.55, which keeps the beak light
        // for longer before it darkens towards the hook.
        juce::ColourGradient gradient (h.r2 (0.88f), 80, -12, h.r2 (0.3f).interpolatedWith (h.ink(), 0.55f), 121, 12, false);
        gradient.addColour (0.55, h.r2 (0.7f));
        g.setGradientFill (gradient);
        g.fillPath (beak);
    }
    h.sheen (beak, -24, 10, 100, 0.18f, 0.45f);
    if (h.high)
        h.stroke (PathBuilder().M ({ 82, -20 }).C ({ 94, -23 }, { 106, -19 }, { 114, -11 }).open(), 1.2f,
                  juce::Colours::white.withAlpha (0.35f), true);
    h.outline (beak, 1.2f, 0.9f);

    const auto root = PathBuilder()
                          .M ({ 66, -21 })
                          .C ({ 72, -24 }, { 80, -23 }, { 85, -20 })
                          .L ({ 84, -3 })
                          .C ({ 80, -1 }, { 74, 1 }, { 70, 2 })
                          .C ({ 66, -6 }, { 65, -14 }, { 66, -21 })
                          .Z();
    h.linear (root, h.r1 (0.95f), { 74, -22 }, h.r1 (0.4f), { 76, 2 });
    h.outline (root, 0.8f, 0.7f);
    h.fill (ellipsePath (76, -14, 5.5f, 3.6f), h.ink());

    // One constant feeds the ring, the eye and the accents, so they move together.
    const P eye (46, -14);
    h.fill (ellipsePath (eye.x - 10, eye.y - 9.2f, 20, 18.4f), h.r1 (0.8f));
    h.eye (eye, 7.5f, 7, 0, 1);
    const auto brow = PathBuilder().M ({ 28, -24 }).C ({ 38, -33 }, { 58, -33 }, { 68, -22 }).C ({ 58, -25 }, { 42, -25 }, { 28, -24 }).Z();
    h.shadow (brow, 0.4f, 1, 2.5f);
    h.linear (brow, h.r0 (1.0f), { 46, -33 }, h.r0 (0.35f), { 48, -24 });
    h.outline (brow, 0.8f, 0.8f);
    // The first two points are the tips of the first and last crest feathers without their hash
    // offset, and (118, 15) is the beak's hook. Move them along with those shapes.
    h.accents ({ -40, -50 }, { 4, -58 }, { 48, -38 }, { 79, -12 }, { 106, 12 }, { 118, 15 }, J (94, 16), eye, 7.5f);
}

// The order sets the depth of the teeth: one lower row goes behind the jaw and one in front of it.
// The upper plate then covers the mouth's top edge, and the two upper rows come last, so they
// overlap the lower jaw.
void paintCreaturePattern5 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 5, { 58, 14 });
    const auto J = [&h] (float x, float y) { return h.jaw ({ x, y }); };
    // The lower tooth rows take plain coordinates together with this turn, whereas paths apply J
    // to each point. The upper rows pass an empty value instead and stay with the skull.
    const auto turn = h.turn();
    const auto gum = h.r1 (0.4f).interpolatedWith (h.c (15), 0.4f);

    paintJoinBand (g, skin, 21);
    h.belly (PathBuilder().M ({ 58, 13 }).L ({ 119, 12 }).L (J (116, 16)).L (J (60, 16)).Z(), { 64, 18 }, { 112, 30 });
    const auto jawPath = PathBuilder()
                             .M (J (56, 14)).L (J (116, 16))
                             .C (J (122, 17), J (123, 21), J (116, 24))
                             .C (J (100, 30), J (80, 32), J (62, 31))
                             .C (J (54, 30), J (50, 24), J (52, 18))
                             .Z();
    // Painted before the jaw is filled, so the jaw hides the bases of these teeth.
    spikeRowTurned5 (g, skin, turn, 66, 112, 17.5f, 7, 5, -1, 0, 0, detail, 0.55f);
    if (h.high)
        h.shadow (jawPath, 0.3f, 2, 4);
    h.linear (jawPath, h.r1 (0.85f), J (86, 16), h.r1 (0.3f), J (84, 32));
    h.fill (PathBuilder().M (J (58, 15)).L (J (116, 16.5f)).L (J (115, 19.5f)).L (J (58, 18.5f)).Z(), gum);
    // This row follows the gum strip, so its teeth stand in front of it.
    spikeRowTurned5 (g, skin, turn, 62, 116, 16, 9, 7, -1, 0, 0, detail, 0.55f);
    h.outline (jawPath, 1.1f, 0.9f);

    const auto plate = PathBuilder()
                           .M ({ -10, -21 })
                           .C ({ 20, -30 }, { 60, -30 }, { 96, -24 })
                           .C ({ 124, -19 }, { 148, -10 }, { 160, -2 })
                           .C ({ 165, 1 }, { 161, 6 }, { 151, 8 })
                           .C ({ 137, 10 }, { 125, 10 }, { 117, 12 })
                           .L ({ 64, 14 })
                           .C ({ 50, 18 }, { 36, 24 }, { 20, 26 })
                           .C ({ 8, 27 }, { -2, 25 }, { -10, 21 })
                           .open();
    const auto Hz = closedCopy (plate);
    h.shadow (Hz, 0.35f, 2, 4);
    h.linear (Hz, h.r0 (0.9f), { 90, -26 }, h.r0 (0.3f), { 90, 6 });
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (Hz);
        PathBuilder underside;
        underside.M ({ 166, 3 });
        // Eleven x positions, one for each pass of the loop from 0 to 10; change the array and the
        // limit together.
        const float xs[11] = { 150, 132, 114, 96, 80, 64, 48, 32, 16, 0, -14 };
        std::uint32_t m = 2856629186u;
        // The border between back and belly zigzags by 2.5 between even and odd points and sinks
        // by 0.35 a step. Without the hash term it is at y = 3.5 for i = 0, 1.35 for i = 1 and 7
        // for i = 10.
        for (int i = 0; i <= 10; ++i, m += hashStep)
            underside.L ({ xs[i], 3 * (hashUnit (m) - 0.5f) + 0.35f * (float) i + 2 + (i % 2 == 0 ? 1.5f : -1.0f) });
        // The last two points lie well outside the head; the clip trims the shape to the plate.
        h.linear (underside.L ({ -14, 34 }).L ({ 170, 34 }).Z(), h.r1 (0.95f), { 90, 2 }, h.r1 (0.55f), { 90, 22 });
        if (h.high)
        {
            m = 1700794788u;
            for (int i = 0; i < 22; ++i, m += hashStep)
                h.fill (ellipsePath (118 + 38 * hashUnit (m), 12 * hashUnit (m + hashSecond) - 6, 1.1f, 1.1f),
                        h.ink().withAlpha (0.5f));
            h.stroke (PathBuilder().M ({ -8, -8 }).C ({ 30, -10 }, { 60, -12 }, { 84, -12 }).open(), 0.9f,
                      h.r0 (0.1f).withAlpha (0.35f));
        }
        h.sheen (Hz, -30, 26, 80, 0.14f, 0.35f);
        h.stroke (PathBuilder().M ({ 40, -26 }).C ({ 80, -27 }, { 124, -18 }, { 154, -4 }).open(), 2,
                  juce::Colours::white.withAlpha (h.high ? 0.28f : 0.2f), true, juce::AffineTransform::translation (0, 2.5f));
    }
    h.outline (plate, 1.3f, 0.9f);

    // The strip covers the plate's lower edge between x = 62 and 118, outline included, and is
    // painted before the teeth so that they appear to grow out of it.
    h.fill (PathBuilder().M ({ 62, 12.5f }).L ({ 118, 11 }).L ({ 118, 15 }).L ({ 62, 16 }).Z(), gum);
    spikeRow5 (g, skin, {}, 70, 114, 13, 7, 5, 1, 0, 0, detail, 0.6f);
    spikeRow5 (g, skin, {}, 64, 118, 14.5f, 8, 8.5f, 1, 0, 0, detail, 0.85f);

    for (int i = 0; i < 5; ++i)
    {
        // The slits start at x = -6, 1, 8, 15 and 22, with s = 0.84, 0.92, 1, 0.92 and 0.84, so
        // the middle one is the longest, from y = -15 to 19.
        const float x = 7.0f * (float) i - 6, s = 1 - 0.08f * (float) std::abs (i - 2);
        const auto slit = PathBuilder().M ({ x, -15 * s }).Q ({ x + 4.5f, 2 }, { x + 1, 19 * s }).open();
        h.stroke (slit, 2, h.ink().withAlpha (0.85f), true);
        // The same curve shifted 1.6 to the right gives the dark slit a lit edge.
        h.stroke (slit, 0.8f, h.r0 (1.0f).withAlpha (0.35f), false, juce::AffineTransform::translation (1.6f, 0));
    }
    h.line ({ 57, 14 }, { 49, 20 }, 1.2f, h.ink().withAlpha (0.6f));
    h.line ({ 138, 6 }, { 144, 5 }, 1.3f, h.ink().withAlpha (0.8f));

    h.eye ({ 76, -8 }, 5.2f, 5.2f, 0, 3);
    h.accents ({ -2, -23 }, { 40, -29 }, { 92, -25 }, { 150, 0 }, { 108, 26 }, { 113, 22 }, J (92, 31), { 76, -8 }, 5.2f);
}

void paintCreaturePattern6 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 6, {});
    // The null test comes first because row may be absent. The flag picks one of two looks:
    // barbels when it is false, a beaded translucent crest when it is true.
    const bool ridge = skin.row != nullptr && skin.row->family == 5;

    paintJoinBand (g, skin, 21);
    // This ribbon goes down before the plate, so it reads as the barbel on the far side; the two
    // near ones are painted at the end.
    if (! ridge)
        h.fill (bezierRibbonPath ({ 112, 10 }, { 118, 20 }, { 116, 26 }, { 110, 32 }, 2.8f, 0.5f, 10), h.r1 (0.45f));

    const auto plate = PathBuilder()
                           .M ({ -10, -21 })
                           .C ({ 14, -36 }, { 58, -40 }, { 88, -28 })
                           .C ({ 104, -21 }, { 114, -12 }, { 116, -3 })
                           .C ({ 117, 6 }, { 110, 15 }, { 98, 20 })
                           .C ({ 78, 28 }, { 40, 30 }, { 16, 28 })
                           .C ({ 4, 27 }, { -4, 25 }, { -10, 21 })
                           .open();
    const auto Bz = closedCopy (plate);
    h.shadow (Bz, 0.35f, 2, 4);
    h.linear (Bz, h.r0 (0.95f), { 60, -38 }, h.r0 (0.3f).interpolatedWith (h.r1 (0.6f), 0.35f), { 56, 28 });
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (Bz);
        const auto crown = PathBuilder()
                               .M ({ 52, -40 })
                               .C ({ 70, -44 }, { 102, -34 }, { 108, -20 })
                               .C ({ 112, -12 }, { 100, -10 }, { 92, -14 })
                               .C ({ 84, -18 }, { 80, -8 }, { 70, -12 })
                               .C ({ 60, -16 }, { 50, -22 }, { 46, -30 })
                               .Z();
        h.linear (crown, h.r1 (0.8f).withAlpha (0.9f), { 80, -36 }, h.r1 (0.5f).withAlpha (0.9f), { 80, -12 });
        // Clips add up: from here on, drawing is limited to the overlap of the plate and this rear
        // region. Both states end at the closing brace, which is why the sheen below opens a new
        // one with the plate alone.
        juce::Graphics::ScopedSaveState rear (g);
        g.reduceClipRegion (PathBuilder().M ({ -16, -44 }).L ({ 34, -44 }).L ({ 34, -26 }).C ({ 48, -8 }, { 46, 12 }, { 30, 30 }).L ({ -16, 40 }).Z());
        if (! h.high)
        {
            PathBuilder arcs;
            // Four columns of six arcs stand in for the scales at lower detail. They share one
            // path and need a single stroke.
            for (float x = 0; x <= 30; x += 10)
                for (float y = -30; y <= 20; y += 10)
                    arcs.M ({ x + 3, y - 5 }).Q ({ x - 6, y }, { x + 3, y + 5 });
            h.stroke (arcs.open(), 0.9f, h.ink().withAlpha (0.35f));
        }
        else
        {
            int column = 0;
            // The step of 9 is less than a scale's width, so each column overlaps the one before
            // and its rounded side covers that column's flat side. Painting from right to left
            // would reverse the layering.
            for (float x = -6; x < 44; x += 9, ++column)
                for (float y = -38 + (column % 2 == 1 ? 4.5f : 0.0f); y < 34; y += 9)
                    paintGlossScale (g, skin, { x, y }, 12, 11, juce::jlimit (0.1f, 1.0f, 0.95f - 0.7f * (y + 38) / 70));
        }
    }
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (Bz);
        h.sheen (Bz, -40, 30, 60, 0.12f, 0.4f);
        if (h.high)
            paintkit::radialGlow (g, { 80, -26 }, 26, h.c (17).withAlpha (0.14f));
    }
    h.outline (plate, 1.3f, 0.9f);

    // The curve shares its control points with the rear clip above and hides the cut edge of the
    // scales. Change both together.
    const auto jawLine = PathBuilder().M ({ 34, -27 }).C ({ 48, -8 }, { 46, 12 }, { 30, 29 }).open();
    h.stroke (jawLine, 1.5f, h.ink().withAlpha (0.55f), true);
    h.stroke (jawLine, 0.8f, h.r0 (1.0f).withAlpha (0.35f), false, juce::AffineTransform::translation (1.6f, 0));
    if (h.high)
        h.stroke (PathBuilder().M ({ 42, -22 }).C ({ 52, -6 }, { 50, 8 }, { 40, 22 }).open(), 0.9f, h.ink().withAlpha (0.2f));
    h.stroke (PathBuilder().M ({ 30, -31 }).C ({ 56, -38 }, { 84, -32 }, { 102, -20 }).open(), 2.2f,
              juce::Colours::white.withAlpha (0.3f), true, juce::AffineTransform::translation (0, 3));
    if (h.high)
        for (int i = 0; i < 7; ++i)
            h.fill (ellipsePath (50 + 40.0f * (float) i / 6, 4 - 6 * std::sin (3.0f * (float) i / 6), 1.3f, 1.3f),
                    h.ink().withAlpha (0.4f));

    g.setColour (h.ink().withAlpha (0.8f));
    g.drawEllipse (97, -16, 5, 3.6f, 0.9f);
    g.fillEllipse (102.5f, -15, 2.4f, 2);

    const auto bulb = ellipsePath (112, -6, 14, 19);
    h.linear (bulb, h.r1 (1.0f), { 116, -6 }, h.r1 (0.4f), { 120, 13 });
    h.outline (bulb, 0.9f, 0.7f);
    h.fill (ellipsePath (119.5f, -2, 6, 11), h.ink());
    paintkit::radialGlow (g, { 123, 3.5f }, 6, h.c (16).withAlpha (0.55f));
    h.fill (ellipsePath (114, -4, 4, 3), juce::Colours::white.withAlpha (0.4f));

    if (! ridge)
    {
        const juce::Path barbels[2] = { bezierRibbonPath ({ 114, -3 }, { 124, -6 }, { 132, 0 }, { 134, 9 }, 3, 0.6f, 10),
                                        bezierRibbonPath ({ 116, 11 }, { 124, 20 }, { 124, 28 }, { 116, 36 }, 3.4f, 0.6f, 12) };
        for (const auto& barbel : barbels)
        {
            h.linear (barbel, h.r1 (0.95f), { 116, 0 }, h.r1 (0.55f), { 124, 30 });
            h.stroke (barbel, 0.5f, h.ink().withAlpha (0.5f));
        }
    }

    const P eye (58, -8);
    h.fill (ellipsePath (eye.x - 8.5f, eye.y - 8.5f, 17, 17), h.r0 (0.2f).withAlpha (0.6f));
    h.eye (eye, 6.4f, 6.4f, 0, 1);

    if (ridge)
    {
        const P r0 (-14, 24), r1 (-20, -40), r2 (40, -64), r3 (92, -44);
        // The first segment of R uses the same four points as the beads below, so the beads sit on
        // the stroked line. They end at r3, while R runs on to (128, 10).
        const auto R = PathBuilder().M (r0).C (r1, r2, r3).C ({ 122, -32 }, { 132, -10 }, { 128, 10 }).open();
        // The low alpha matters because this fill lies over the finished head, eye included.
        h.fill (closedCopy (R), h.c (17).withAlpha (0.14f));
        h.stroke (R, h.high ? 1.8f : 2.4f, h.c (16).withAlpha (0.55f), true);
        h.stroke (R, 0.8f, juce::Colours::white.withAlpha (0.28f), false, juce::AffineTransform::translation (2, 3));
        const auto beads = sampleCubic (r0, r1, r2, r3, h.high ? 14 : 7);
        g.setColour (h.c (17).withAlpha (0.4f));
        // Starting at 1 in steps of two leaves the crest's first point bare and spaces the beads
        // out.
        for (size_t i = 1; i < beads.size(); i += 2)
            g.fillEllipse (beads[i].x - 1.6f, beads[i].y - 1.6f, 3.2f, 3.2f);
    }
    h.accents ({ 40, -35 }, { 70, -34 }, { 96, -24 }, { 100, -14 }, { 125, 4 }, { 124, 12 }, { 104, 18 }, eye, 6.4f);
}
