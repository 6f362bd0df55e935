/*
 * Chooses the limbs that suit a creature's body family, finds body indices for them and paints
 * each one there. paintAppendages is the dispatcher; the leg, fin and wing painters can also be
 * called alone with an index. Each builds its shape from offsets along the body's local normal and
 * tangent, scaled by the local width, so limbs follow the body's bends and thickness. All read the
 * same CreaturePaint, whose skin and ribbon must be set because they are dereferenced without a
 * check. A level of 2 or more brings gradients and fine detail, and lower levels use flat fills.
 * Within a limb, call order is layering, so later shapes hide the joints of earlier ones.
 */
#include "skins/creature/Appendages.h"

#include "skins/art/CreaturePrimitives.h"
#include "skins/creature/BodyRibbon.h"
#include "skins/creature/CreaturePainter.h"
#include "skins/creature/BodyPoints.h"
#include "skins/creature/Tails.h"

#include <algorithm>
#include <cmath>

using namespace paintkit;

namespace
{
// Holds a reference to the skin, so it must not outlive it; here it only lives as a local during
// one paint call.
struct Ramps
{
    const CreatureSkin& s;
    juce::Colour body (float t) const noexcept { return rampColour (s.bodyRamp, t); }
    juce::Colour belly (float t) const noexcept { return rampColour (s.bellyRamp, t); }
};

juce::Path ellipseAlong (juce::Point<float> c, float along, float across, juce::Point<float> T)
{
    juce::Path p;
    p.addEllipse (-0.5f * along, -0.5f * across, along, across);
    // Turns the ellipse's long axis onto T and moves its centre to c: with T of (0, 1), the local
    // point (1, 0) lands one unit below c. T must have unit length, or the ellipse is scaled as
    // well.
    p.applyTransform (juce::AffineTransform (T.x, -T.y, c.x, T.y, T.x, c.y));
    return p;
}

void paintLegSegment (CreaturePaint& paint, const juce::Path& band, juce::Point<float> from, juce::Point<float> to)
{
    auto& g = paint.g;
    const Ramps ramp { *paint.skin };
    shadow (g, band, (juce::uint8) 0x59, 1.5f, 2.5f);
    // The gradient starts and ends slightly beyond the segment's ends, so it still has a direction
    // when the two points lie close together.
    if (paint.level >= 2)
        linear (g, band, ramp.body (0.7f), from - juce::Point<float> (2, 3), ramp.body (0.08f), to + juce::Point<float> (2, 3));
    else
        fill (g, band, ramp.body (0.3f));
    stroke (g, band, 0.9f, paint.outlineInk);
}
} // namespace

int wingRootIndex (const CreaturePaint& paint)
{
    const auto& r = *paint.ribbon;
    // Clamped so that the width is read inside the body.
    const int k = juce::jlimit (0, paint.count - 1, (int) (0.8f * (float) (paint.count - 1)));
    // The factor 3.4 / 6 matches e in paintWing, the number of indices the longest feathers reach
    // back from the root. A width of 60 gives about 34. Change both together.
    return findClearIndex (paint, 0.8f, (int) (r.widthAt (k) * 3.4f / 6.0f), 2, 0.0f);
}

void paintAppendages (CreaturePaint& paint)
{
    const Body b { *paint.ribbon, paint.count };
    switch (paint.family)
    {
        case 1:
        {
            // The two fins differ in size and tone: the one searched for near 84 percent is 0.85
            // widths long at tone 0.7, the other 0.6 widths at tone 1.
            const int c = findClearIndex (paint, 0.84f, 3, 3, 0.0f);
            const int d = findClearIndex (paint, 0.56f, 3, 3, 0.0f);
            paintFin (paint, c, b.W (c) * 0.85f, 0.7f, false);
            paintFin (paint, d, b.W (d) * 0.6f, 1.0f, false);
            break;
        }
        case 2: paintWing (paint, wingRootIndex (paint), false); break;
        case 3:
        {
            const int e = findClearIndex (paint, 0.33f, 4, 8, 0.75f);
            const int f = findClearIndex (paint, 0.8f, 8, 4, 0.75f);
            // The darker pair is shifted between the other two legs, so it shows beside them. A
            // width of 65 shifts by 6 indices, and the minimum of 3 keeps the legs apart on thin
            // bodies.
            const int sE = std::max ((int) (b.W (e) * 0.6f / 6.0f), 3), sF = std::max ((int) (b.W (f) * 0.6f / 6.0f), 3);
            paintLeg (paint, e + sE, 0.72f, true);
            paintLeg (paint, f - sF, 0.72f, true);
            // Painted after the darker pair, so these full-tone legs lie on top where they
            // overlap.
            paintLeg (paint, e, 1.0f, true);
            paintLeg (paint, f, 1.0f, true);
            break;
        }
        case 4:
        {
            const int f = findClearIndex (paint, 0.74f, 10, 10, 0.0f);
            const int s = std::max ((int) (b.W (f) * 0.9f / 6.0f), 3);
            for (int k = 0; k < 3; ++k)
            {
                // Three pairs stand at f - s, f and f + s, with spreads of 0.6, 0 and -0.6, so the
                // outer pairs bend their knees towards the middle one.
                paintJointedLeg (paint, f - s + k * s, -1, 0.6f - 0.6f * (float) k);
                paintJointedLeg (paint, f - s + k * s, +1, 0.6f - 0.6f * (float) k);
            }
            break;
        }
        case 5: paintTentacles (paint); break;
        default:
        {
            // Families without a case of their own get legs only for patterns 0 and 9; any other
            // pattern leaves the body limbless.
            const int pattern = paint.row->pattern;
            if (pattern != 0 && pattern != 9)
                break;
            // Distance between the two legs of a pair: a count of 210 gives 10 indices, and short
            // bodies still get 4.
            const int m = std::max ((int) (0.05f * (float) paint.count), 4);
            for (float fraction : { 0.24f, 0.72f })
            {
                const int o = findClearIndex (paint, fraction, 3, m + 3, 0.6f);
                paintLeg (paint, o, 1.0f, false);
                paintLeg (paint, o + m, 1.0f, false);
            }
            break;
        }
    }
}

// Places hip H, knee K and foot F ever further out along the normal, then paints the leg, the paw
// or talons, and last the thigh. The factor v scales positions on the colour ramp, and clamp01
// keeps the products within its range. Below level 2 the paw loses its claws, and a leg without a
// paw ends bare.
void paintLeg (CreaturePaint& paint, int index, float v, bool withPaw)
{
    auto& g = paint.g;
    const Body b { *paint.ribbon, paint.count };
    const Ramps ramp { *paint.skin };
    const bool full = paint.level >= 2;
    const float c = b.W (index);
    const auto N = b.nrm (index), T = b.T (index), P = b.pt (index);
    const auto H = P + N * (0.18f * c) + T * (0.05f * c);
    const auto K = P + N * (0.42f * c) + T * (0.3f * c);
    const auto F = P + N * (0.7f * c) + T * (0.5f * c);
    // These offsets use the drawing's own axes rather than N and T, so the shading keeps one
    // direction however the body turns.
    const auto G1 = H + juce::Point<float> (-0.135f * c, -0.24f * c), G2 = H + juce::Point<float> (0.2025f * c, 0.36f * c);

    const auto leg = ribbonPath ({ H, mid (H, K) + N * 2.0f, K, mid (K, F), F }, 0.42f * c, 0.24f * c);
    shadow (g, leg, (juce::uint8) 0x59, 2.0f, 3.0f);
    if (full)
    {
        linear (g, leg, ramp.body (clamp01 (0.75f * v)), G1, ramp.body (clamp01 (0.12f * v)), G2);
        stroke (g, leg, 1.0f, paint.outlineInk);
    }
    else
        fill (g, leg, ramp.body (clamp01 (0.4f * v)));

    if (withPaw)
    {
        const auto Q = F + N * (0.12f * c) + T * (0.04f * c);
        const auto pawShape = ellipseAlong (Q, 0.4f * c, 0.32f * c, T);
        shadow (g, pawShape, (juce::uint8) 0x59, 1.5f, 2.5f);
        if (full)
            linear (g, pawShape, ramp.body (clamp01 (0.7f * v)), Q + juce::Point<float> (-0.12f * c, -0.14f * c),
                    ramp.body (0.1f), Q + juce::Point<float> (0.12f * c, 0.16f * c));
        else
            fill (g, pawShape, ramp.body (clamp01 (0.4f * v)));
        stroke (g, pawShape, 0.9f, paint.outlineInk);
        // Four toes spaced evenly about the paw's middle: with c of 40 they sit at -6, -2, 2 and 6
        // along the tangent.
        for (float j : { -1.5f, -0.5f, 0.5f, 1.5f })
        {
            const auto toe = Q + T * (0.1f * c * j) + N * (0.15f * c);
            ellipse (g, toe.x - 0.06f * c, toe.y - 0.06f * c, 0.12f * c, 0.12f * c, ramp.body (clamp01 (0.5f * v)));
            if (full)
            {
                const auto tip = toe + N * (0.14f * c) + T * (0.02f * c * j);
                const auto claw = ribbonPath (sampleCubic (toe, toe + N * (0.06f * c), tip - T * (0.03f * c), tip, 6), 0.05f * c, 0.6f);
                fill (g, claw, ramp.belly (0.3f));
            }
        }
    }
    else if (full)
    {
        for (float j : { -1.5f, -0.5f, 0.5f, 1.5f })
        {
            const auto B = F + T * (0.1f * c * j) + N * (0.05f * c);
            // The j term is added again at the tip, so talons fan out: with c of 50 the outer ones
            // start 7.5 from the middle and end 12 from it.
            const auto E = B + N * (0.32f * c) + T * (0.06f * c * j);
            const auto talon = ribbonPath (sampleCubic (B, B + N * (0.14f * c), E - T * (0.05f * c), E, 10), 0.11f * c, 0.8f);
            linear (g, talon, ramp.belly (0.8f), B, ramp.belly (0.02f), E);
            stroke (g, talon, 0.7f, paint.outlineInk);
        }
    }

    // Painted last so that it covers the open upper end of the leg.
    const auto thigh = ellipseAlong (H, 0.92f * c, 0.68f * c, T);
    if (full)
    {
        linear (g, thigh, ramp.body (clamp01 (0.85f * v)), G1, ramp.body (clamp01 (0.1f * v)), G2);
        stroke (g, thigh, 1.0f, paint.outlineInk.withAlpha ((juce::uint8) 0xB2));
    }
    else
        fill (g, thigh, ramp.body (clamp01 (0.5f * v)));
}

// Spreads seven rays between root points R0 and R1, joins their tips into a web and draws the rays
// over it. S is the ray length in drawing units, not a factor of the body width, so callers scale
// it themselves.
void paintFin (CreaturePaint& paint, int index, float S, float v, bool front)
{
    auto& g = paint.g;
    const Body b { *paint.ribbon, paint.count };
    const Ramps ramp { *paint.skin };
    const float c = b.W (index), r = 0.5f * c;
    const auto N = b.nrm (index), T = b.T (index), P = b.pt (index);
    // A front fin is rooted near the body's centre line and sweeps back along it; the other kind
    // starts halfway to the edge and stands out more.
    const auto R0 = front ? P + N * (0.02f * r) : P + N * (0.5f * r) + T * (0.14f * c);
    const auto R1 = front ? P + N * (0.3f * r) : P + N * (0.5f * r) - T * (0.14f * c);

    juce::Point<float> base[7], tip[7];
    for (int k = 0; k < 7; ++k)
    {
        const float m = (float) k / 6.0f;
        base[k] = R0 + (R1 - R0) * m;
        const auto dir = front ? N * (0.05f + 0.5f * m) - T * (0.8f + 0.3f * m) : N * (0.95f - 0.5f * m) - T * (0.25f + 0.95f * m);
        // Normalising first leaves the length to the sine alone: the outer rays are 0.75 S long
        // and the middle one 1.05 S.
        tip[k] = base[k] + unit (dir) * ((0.75f + 0.3f * std::sin (juce::MathConstants<float>::pi * m)) * S);
    }
    const auto rootMid = mid (R0, R1);
    juce::Path o;
    o.startNewSubPath (R0);
    o.lineTo (tip[0]);
    for (int k = 0; k < 6; ++k)
    {
        const auto m = mid (tip[k], tip[k + 1]);
        // The control point is pulled 12 percent from the midpoint towards the root, so the web
        // dips inward between rays.
        o.quadraticTo (m + (rootMid - m) * 0.12f, tip[k + 1]);
    }
    o.lineTo (R1);
    o.closeSubPath();

    if (front)
        shadow (g, o, (juce::uint8) 0x4C, 1.5f, 2.5f);
    if (paint.level >= 2)
    {
        const auto outer = ramp.body (clamp01 (0.8f * v)).interpolatedWith (paint.skin->glow[1], 0.3f);
        linear (g, o, ramp.body (clamp01 (0.35f * v)).withAlpha ((juce::uint8) (front ? 0xCC : 0xEB)), rootMid,
                outer.withAlpha ((juce::uint8) (front ? 0x80 : 0x99)), tip[3]);
        // Ray opacity follows the tone: v of 1 gives alpha 102, and 0.7 gives 71. The clamp keeps
        // the value inside a byte before the cast.
        const auto rayColour = ramp.belly (0.7f).withAlpha ((juce::uint8) std::nearbyint (255.0f * clamp01 (0.4f * v)));
        for (int k = 0; k < 7; ++k)
            line (g, base[k], tip[k], 0.8f, rayColour);
    }
    else
        fill (g, o, ramp.body (clamp01 (0.45f * v)).withAlpha ((juce::uint8) 0xD9));
    stroke (g, o, 0.8f, paint.outlineInk.withAlpha ((juce::uint8) 0x8C));
}

// Lays 18 feathers in three rows, longest row first, so that each shorter row covers the roots of
// the one before. Feathers run from a towards lower indices and end beyond the body's edge on the
// negative normal side.
void paintWing (CreaturePaint& paint, int a, bool front)
{
    // length is a share of the reach e, outward counts body radii, rootWidth is a share of the
    // body width, and tone is a ramp position. feathers must be at least 2, since the loop divides
    // by feathers - 1.
    struct FeatherRow { float length, outward, rootWidth, tone; int feathers; };
    static constexpr FeatherRow rows[3] = { { 1.0f, 1.2f, 0.3f, 0.5f, 7 }, { 0.7f, 1.05f, 0.28f, 0.66f, 6 },
                                            { 0.36f, 0.85f, 0.25f, 0.82f, 5 } };
    auto& g = paint.g;
    const Body b { *paint.ribbon, paint.count };
    const Ramps ramp { *paint.skin };
    const float d = b.W (a), e = d * 3.4f / 6.0f, v = front ? 1.0f : 0.6f;
    const auto shaftColour = ramp.belly (0.85f).withAlpha ((juce::uint8) std::nearbyint (255.0f * clamp01 (0.35f * v)));

    for (int row = 0; row < 3; ++row)
    {
        const auto& fr = rows[row];
        for (int j = 0; j < fr.feathers; ++j)
        {
            const float gq = (float) j / (float) (fr.feathers - 1);
            const int h = b.at (a - (int) (0.14f * e * gq));
            // Front feathers start close to the centre line, from -0.2 radii up to 0; the others
            // all start at 0.85 radii, near the edge.
            const auto R = front ? b.pt (h) + b.nrm (h) * (b.rad (h) * (0.2f * gq - 0.2f)) : b.pt (h) - b.nrm (h) * (0.85f * b.rad (h));
            // The first feather of a row has the full reach and the last 55 percent of it: with e
            // of 40, the long row goes from about 40 indices back to about 22.
            int u = a - (int) ((0.55f + 0.45f * (1.0f - gq)) * e * fr.length);
            if (u < 1)
                u = 0;
            u = b.at (u);
            const auto Q = b.pt (u) - b.nrm (u) * (b.rad (u) * (fr.outward + 0.16f * (1.0f - gq)));
            const auto curve = sampleCubic (R, R + (Q - R) * 0.35f - b.nrm (h) * (0.1f * d), Q + (R - Q) * 0.3f - b.nrm (u) * (0.12f * d), Q, 10);
            const auto band = ribbonPath (curve, d * fr.rootWidth, 2.0f);
            // Only the long row's tips take a tint of the glow colour, as they form the wing's
            // outer edge.
            const auto tipColour = row == 0 ? ramp.body (clamp01 (0.2f * v)).interpolatedWith (paint.skin->glow[0], 0.2f)
                                            : ramp.body (clamp01 (0.3f * v));
            shadow (g, band, (juce::uint8) 0x59, 1.5f, 2.5f);
            if (paint.level >= 2)
                linear (g, band, ramp.body (clamp01 (fr.tone * v)), R, tipColour, Q);
            else
                fill (g, band, ramp.body (clamp01 (fr.tone * v * 0.8f)));
            stroke (g, band, 0.8f, paint.outlineInk.withAlpha ((juce::uint8) 0xB2));
            // Skips the curve's end samples so the shaft stops short of root and tip. Index 9
            // depends on the sample count of 10 passed to sampleCubic, so lower that only together
            // with this.
            if (paint.level >= 2)
                line (g, curve[1], curve[9], 0.7f, shaftColour);
        }
    }
}

// Multiplying the normal by side mirrors the whole leg. The spread s moves only the knee along the
// body, so feet keep their place: with f of 50 and s of 0.6 the knee shifts by 8.4.
void paintJointedLeg (CreaturePaint& paint, int index, int side, float s)
{
    auto& g = paint.g;
    const Body b { *paint.ribbon, paint.count };
    const Ramps ramp { *paint.skin };
    const float f = b.W (index);
    const auto M = b.nrm (index) * (float) side, T = b.T (index), P = b.pt (index);
    const auto A = P + M * (0.3f * f);
    const auto K = P + M * (0.95f * f) + T * (0.28f * f * s);
    const auto F = P + M * (1.5f * f) - T * (0.3f * f);
    const auto C = F + M * (0.1f * f) - T * (0.16f * f);

    paintLegSegment (paint, ribbonPath ({ A, mid (A, K) + M * (0.1f * f), K }, 0.2f * f, 0.13f * f), A, K);
    paintLegSegment (paint, ribbonPath ({ K, mid (K, F) + M * (0.08f * f), F }, 0.13f * f, 0.07f * f), K, F);
    fill (g, ribbonPath (sampleCubic (F, F + M * (0.06f * f), C - T * (0.02f * f), C, 6), 0.07f * f, 0.8f), paint.skin->bellyRamp[1]);
    // Drawn after both segments and the claw, to hide the seam where the segments meet at the
    // knee.
    ellipse (g, K.x - 0.08f * f, K.y - 0.08f * f, 0.16f * f, 0.16f * f, ramp.body (0.45f));
    if (paint.level >= 2)
    {
        ellipse (g, K.x - 0.05f * f, K.y - 0.06f * f, 0.06f * f, 0.05f * f, white.withAlpha ((juce::uint8) 0x4C));
        line (g, A + (K - A) * 0.2f - T * (0.03f * f), A + (K - A) * 0.8f - T * (0.03f * f), 0.9f,
              paint.highlight.withAlpha ((juce::uint8) 0x4C));
    }
}
