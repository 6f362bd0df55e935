// The horned muzzle head (pattern 7): a rounded skull and a long muzzle with bead rows, a crest of beads and
// fronds and barbels; winged bodies wear a feathered plume and a curved mouth instead.

#include "skins/art/PatternPainters.h"
#include "skins/art/heads/HeadHelpers.h"
#include "skins/art/heads/HeadPainting.h"
#include "skins/creature/BodyPoints.h"

#include <algorithm>
#include <cmath>

using namespace heads;

namespace
{
using paintkit::clamp01;
using paintkit::unit;

// Adds a third colour at the fraction `at` of the way from p1 to p2. For the muzzle, 0.4 between y
// -32 and 22 puts it at y -10.4, so the light falls off quickly near the top.
juce::ColourGradient gradientWithStop (juce::Colour c1, P p1, juce::Colour c2, P p2, double at, juce::Colour stop)
{
    juce::ColourGradient gradient (c1, p1, c2, p2, false);
    gradient.addColour (at, stop);
    return gradient;
}

// Grows everything from the root p: a stem, a bead row starting at the stem's tip, and three
// fronds where the row ends. x scales the light tones, so one routine serves both the dim far
// crest and the full-strength near one.
void paintCrest (Head& h, P p, float x)
{
    auto& g = h.g;
    g.setColour (h.r0 (clamp01 (0.35f * x)));
    g.fillPath (ribbonPath (sampleCubic (p, p + P (-2, -8), p + P (-4, -15), p + P (-4, -21), 8), 5, 3.2f));
    paintBeadRow (g, h.skin, p + P (-4, -21), p + P (22, -34), h.high ? 7 : 4, 2, 2.5f, x);

    const auto s = p + P (22, -34);
    for (int j = 0; j < 3; ++j)
    {
        // The angles are -1.1, -0.6 and -0.1 rad. With y running downwards they fan from steeply
        // up to almost level; the first frond ends about (4.1, -8.0) from s.
        const float u = 0.5f * (float) j - 1.1f;
        const P d (std::cos (u), std::sin (u));
        const auto e = s + d * 9.0f;
        const auto frond = ribbonPath (sampleCubic (s, s + d * 3.0f, s + d * 6.0f, e, 4), 3.6f, 2.4f);
        h.linear (frond, h.r0 (clamp01 (0.9f * x)), s, h.r0 (clamp01 (0.2f * x)), e);
        h.stroke (frond, 0.5f, h.ink().withAlpha ((juce::uint8) 0xCC));
    }
}

// The front barbel hangs on fixed muzzle points, while the other sends all four points through
// h.jaw and so follows the jaw. The caller paints that one before the muzzle and the front one
// near the end.
void paintBarbel (Head& h, bool front, float x)
{
    const P q[4] = { front ? P (94, -2) : h.jaw ({ 94, 10 }), front ? P (118, -16) : h.jaw ({ 118, 22 }),
                     front ? P (146, -14) : h.jaw ({ 144, 22 }), front ? P (158, 0) : h.jaw ({ 156, 8 }) };
    auto body = ribbonPath (sampleCubic (q[0], q[1], q[2], q[3], 18), 12, 1.5f);

    const auto s10 = sampleCubic (q[0], q[1], q[2], q[3], 10);
    // The direction at sample 5 comes from its neighbours 4 and 6; the barb is built around that
    // sample.
    const auto d = unit (s10[6] - s10[4]);
    const auto c = s10[5];
    // The added 1 outweighs the 0.2 share of the normal, so y stays at least 0.8 in size before
    // scaling. The vector can never be zero, and the barb points down on the front barbel and up
    // on the other, whatever way the curve runs.
    const auto side = unit (front ? P (-0.2f * d.y, 0.2f * d.x + 1) : P (0.2f * d.y, -0.2f * d.x - 1));
    // Added to the body path rather than drawn apart, so that shadow, gradient and outline treat
    // barb and barbel as one shape.
    body.addTriangle (c - d * 3.5f, c + d * 3.5f, c + d * 1.5f + side * 8.0f);

    if (h.high)
        h.shadow (body, 0.3f, 2, 4);
    h.linear (body, h.r0 (clamp01 (0.75f * x)), q[0] + P (0, -6), h.r0 (0.05f), q[3] + P (0, 6));
    h.outline (body, 0.9f, 0.9f);
    h.stroke (PathBuilder()
                  .M ({ q[0].x + 4, q[0].y - 3 })
                  .C ({ q[1].x, q[1].y + 2 }, { q[2].x - 2, q[2].y + 2 }, { q[3].x - 3, q[3].y - 1 })
                  .open(),
              1.1f, juce::Colours::white.withAlpha (clamp01 (0.35f * x)), true);
}

void paintPlume (Head& h, P p, float x)
{
    auto& g = h.g;
    const auto pts = sampleCubic (p, p + P (4, -24), p + P (26, -50), p + P (58, -56), h.high ? 16 : 8);
    const int n = (int) pts.size();
    g.setColour (h.r0 (clamp01 (0.75f * x)).interpolatedWith (h.r2 (0.85f), 0.35f).withAlpha ((juce::uint8) 0xE6));
    const float width = h.high ? 1.1f : 1.4f;
    // Both end points are skipped because the direction needs a neighbour on each side.
    for (int k = 1; k <= n - 2; ++k)
    {
        const auto d = unit (pts[(size_t) k + 1] - pts[(size_t) k - 1]);
        // Barbs are longest in the middle and shrink towards both ends. With 17 points, k = 8
        // gives 12 units and k = 1 about 4.
        const float L = 10.0f * std::sin (juce::MathConstants<float>::pi * (float) k / (float) (n - 1)) + 2.0f;
        const P across (-d.y, d.x);
        const auto at = pts[(size_t) k];
        g.drawLine ({ at, at + across * L + d * 3.0f }, width);
        g.drawLine ({ at, at - across * L + d * 3.0f }, width);
    }
    const auto shaft = ribbonPath (sampleCubic (pts.front(), pts[(size_t) (n / 3)], pts[(size_t) (2 * n / 3)],
                                                pts.back(), 10),
                                   2.8f, 0.8f);
    h.linear (shaft, h.r0 (clamp01 (0.9f * x)), pts.front(), h.r0 (clamp01 (0.25f * x)), pts.back());
}
} // namespace

// Beads run from `from` to `to` with both ends included, and the radius blends from r0 to r1.
// Three beads from (98, 8) to (112, 14) with radii 2.2 and 1.6 put the middle one at (105, 11)
// with radius 1.9. A count below 1 draws nothing.
void paintBeadRow (juce::Graphics& g, const CreatureSkin& skin, P from, P to, int n, float r0, float r1, float shade)
{
    if (n < 1)
        return;
    // The floor of 1 avoids dividing by zero for a single bead, which then sits at `from` with
    // radius r0.
    const float a = (float) std::max (n - 1, 1);
    for (int i = 0; i < n; ++i)
    {
        const float f = (float) i / a;
        const auto c = from + (to - from) * f;
        const float r = r0 + f * (r1 - r0);
        juce::Path bead;
        bead.addEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
        // shade dims only the lit end of the gradient; the dark end stays at 0.1, so dim rows lose
        // contrast rather than turning black.
        paintkit::linear (g, bead, rampColour (skin.bodyRamp, clamp01 (0.85f * shade)), { c.x - 0.4f * r, c.y - 0.5f * r },
                          rampColour (skin.bodyRamp, 0.1f), { c.x + r, c.y + r });
        g.setColour (creatureInkColour (skin).withAlpha ((juce::uint8) 0xB2));
        g.strokePath (bead, juce::PathStrokeType (0.5f));
    }
}

void strokeHighlightCurve (juce::Graphics& g, P p0, P c1, P c2, P p3, float width, float alpha)
{
    juce::Path curve;
    curve.startNewSubPath (p0);
    curve.cubicTo (c1, c2, p3);
    g.setColour (juce::Colours::white.withAlpha (clamp01 (alpha)));
    g.strokePath (curve, paintkit::roundStroke (width));
}

// Works from back to front: the dim far crest and barbel or plume, then the muzzle, then the skull
// over the muzzle's rear edge, then the eye, and last the near copies at full strength. Family 2
// bodies swap crest, barbels, bud and bead rows for plumes and a curved mouth; the rest is common
// to both.
void paintCreaturePattern7 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 7, { 96, 6 });
    const bool winged = skin.creature().family == 2;

    paintJoinBand (g, skin, 21);
    if (winged)
        paintPlume (h, { 74, -20 }, 0.5f);
    else
    {
        paintCrest (h, { 74, -20 }, 0.5f);
        paintBarbel (h, false, 0.6f);
    }

    // The path closes with a straight edge at x 24. The skull painted later reaches past x 33 and
    // hides that edge, so neither shape can be moved alone.
    const auto M = PathBuilder()
                       .M ({ 24, -24 })
                       .C ({ 40, -34 }, { 70, -32 }, { 88, -20 })
                       .C ({ 96, -14 }, { 101, -6 }, { 101, 2 })
                       .C ({ 101, 10 }, { 94, 16 }, { 84, 19 })
                       .C ({ 64, 24 }, { 40, 24 }, { 24, 20 })
                       .Z();
    if (! winged)
    {
        const auto bud = bezierRibbonPath ({ 70, -26 }, { 72, -34 }, { 76, -40 }, { 84, -44 }, 8, 1.2f, 10);
        h.linear (bud, h.r0 (0.8f), { 70, -40 }, h.r0 (0.05f), { 80, -30 });
        h.outline (bud, 0.9f, 0.9f);
        if (h.high)
            strokeHighlightCurve (g, { 71, -30 }, { 72, -36 }, { 75, -40 }, { 80, -42.5f }, 1, 0.6f);
    }

    h.shadow (M, 0.35f, 2, 4);
    g.setGradientFill (gradientWithStop (h.r0 (0.72f), { 60, -32 }, h.r0 (0.02f), { 60, 22 }, 0.4, h.r0 (0.3f)));
    g.fillPath (M);

    const auto pad = PathBuilder()
                         .M ({ 90, -14 })
                         .C ({ 98, -10 }, { 104, -4 }, { 104, 3 })
                         .C ({ 104, 8 }, { 100, 11 }, { 95, 12 })
                         .C ({ 97, 2 }, { 95, -8 }, { 90, -14 })
                         .Z();
    h.linear (pad, h.r0 (0.7f), { 96, -12 }, h.r0 (0.1f), { 100, 10 });
    h.outline (pad, 0.8f, 0.8f);

    strokeHighlightCurve (g, { 36, -26 }, { 50, -32 }, { 72, -30 }, { 88, -19 }, 2.2f, 0.55f);
    h.fill (ellipsePath (48, -30.5f, 7, 2.4f), juce::Colours::white.withAlpha (0.8f));

    if (h.high)
    {
        h.stroke (PathBuilder().M ({ 34, 17 }).C ({ 50, 21 }, { 70, 21 }, { 86, 16 }).open(), 1.6f,
                  h.c (16).withAlpha (0.3f));
        h.stroke (PathBuilder().M ({ 40, -30 }).C ({ 60, -30 }, { 76, -26 }, { 88, -18 }).open(), 0.8f,
                  juce::Colours::white.withAlpha (0.25f), true);
        std::uint32_t m = 1137209115u;
        for (int i = 0; i < 26; ++i, m += hashStep)
        {
            const float x = 30 + 58 * hashUnit (m - hashSecond), y = 40 * hashUnit (m) - 24;
            // Specks are tested one by one instead of clipped: inside the muzzle and more than
            // about 12.2 units (the root of 150) from the eye centre (60, -8). One at (70, -8)
            // gives 100 and is dropped, one at (73, -8) gives 169 and passes this part. Change the
            // numbers along with the eye.
            if (M.contains (x, y, 1.0f) && (x - 60) * (x - 60) + (y + 8) * (y + 8) > 150)
                h.fill (ellipsePath (x, y, 1, 1), h.ink().withAlpha (0.3f));
        }
    }
    h.outline (M, 1.2f, 0.9f);

    if (winged)
        h.stroke (PathBuilder().M ({ 98, 8 }).C ({ 112, 10 }, { 116, 22 }, { 106, 24 }).C ({ 98, 25 }, { 98, 16 }, { 104, 16 }).open(),
                  2, h.r2 (0.7f), true);
    else
    {
        paintBeadRow (g, skin, { 98, 8 }, { 112, 14 }, 3, 2.2f, 1.6f, 0.9f);
        paintBeadRow (g, skin, { 97, 12 }, { 108, 21 }, 3, 2.0f, 1.4f, 0.7f);
    }

    // Left open at the neck so that its outline draws no line down x -12, where the head meets the
    // body. Fill, shadow and clip need a closed area and use Sz instead.
    const auto S = PathBuilder()
                       .M ({ -12, -22 })
                       .C ({ -4, -36 }, { 18, -40 }, { 34, -33 })
                       .C ({ 40, -30 }, { 40, -24 }, { 36, -18 })
                       .C ({ 33, -6 }, { 33, 8 }, { 37, 16 })
                       .C ({ 40, 24 }, { 30, 30 }, { 18, 30 })
                       .C ({ 4, 30 }, { -6, 28 }, { -12, 22 })
                       .open();
    const auto Sz = closedCopy (S);
    h.shadow (Sz, 0.45f, 2.5f, 3);
    g.setGradientFill (gradientWithStop (h.r0 (0.78f), { 10, -38 }, h.r0 (0.02f), { 12, 30 }, 0.35, h.r0 (0.35f)));
    g.fillPath (Sz);
    if (h.high)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (Sz);
        paintkit::radialGlow (g, { 16, 4 }, 30, h.c (17).withAlpha (0.14f));
        std::uint32_t m = 949347224u;
        for (int i = 0; i < 30; ++i, m += hashStep)
            h.fill (ellipsePath (40 * hashUnit (m) - 8, 52 * hashUnit (m + hashSecond) - 28, 0.8f, 0.8f),
                    h.ink().withAlpha (0.35f));
        // Shrinks the contour to 0.88 about the point (12, 0), since 0.88 * 12 + 1.44 = 12, which
        // gives a faint inner edge line parallel to the skull's.
        h.stroke (S, 1, h.r0 (0.9f).withAlpha (0.35f), false,
                  juce::AffineTransform::scale (0.88f).translated (1.44f, 0.0f));
        h.stroke (PathBuilder().M ({ -6, 25 }).C ({ 6, 29 }, { 22, 29 }, { 32, 24 }).open(), 2, h.c (16).withAlpha (0.35f));
    }
    h.outline (S, 1.4f, 0.9f);
    strokeHighlightCurve (g, { -6, -28 }, { 4, -35 }, { 20, -37 }, { 32, -31 }, 2.6f, 0.6f);
    h.fill (ellipsePath (4, -33.5f, 8, 2.8f), juce::Colours::white.withAlpha ((juce::uint8) 0xD9));

    h.eye ({ 60, -8 }, 11, 10, 0, 4);

    // Same routines as at the start, moved by (8, 2) for the crest or plume and with x at 1, so
    // the pair reads as a near and a far side.
    if (winged)
        paintPlume (h, { 82, -18 }, 1.0f);
    else
    {
        paintCrest (h, { 82, -18 }, 1.0f);
        paintBarbel (h, true, 1.0f);
    }

    // Repeats positions fixed earlier: (84, -44) is the bud's tip, (158, 0) the front barbel's
    // end, and (60, -8) with 11 the eye. Keep them in step when a part moves.
    h.accents ({ 104, -56 }, { 96, -54 }, { 84, -44 }, { 102, -4 }, { 140, 10 }, { 158, 0 }, h.jaw ({ 124, 22 }),
               { 60, -8 }, 11);
}
