/*
 * Paints what grows from the ends of the body ribbon. paintTail picks one shape by family and
 * paints it only in the pass that family belongs to, while paintTentacles adds three arms near the
 * high-index end. The tail shapes start at index 0 and grow along the reversed tangent there,
 * their sizes scaled mainly from the full body width. A paint level of 2 or more adds gradients,
 * rays, suckers or further pieces, and lower levels use flatter fills. Paint order matters
 * throughout, since shadows go down first and small details last.
 */
#include "skins/creature/Tails.h"

#include "skins/art/CreaturePrimitives.h"
#include "skins/art/ScalePrimitives.h"
#include "skins/creature/CreaturePainter.h"
#include "skins/creature/BodyPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace paintkit;

namespace
{
juce::Colour body (const CreaturePaint& p, float t) { return rampColour (p.skin->bodyRamp, t); }
juce::Colour accent (const CreaturePaint& p, float t) { return rampColour (p.skin->accentRamp, t); }
juce::Colour belly (const CreaturePaint& p, float t) { return rampColour (p.skin->bellyRamp, t); }
// A quarter turn from +x toward +y, with the length kept: (1, 0) gives (0, 1).
juce::Point<float> perp (juce::Point<float> d) noexcept { return { -d.y, d.x }; }

// Which pass each family's tail belongs to.
bool tailIsRear (int family) noexcept { return family == 1 || family == 2 || family == 5; }

void serpentTail (CreaturePaint& paint, const Body& b)
{
    const auto P0 = b.pt (0), N0 = b.nrm (0), B = -b.T (0);
    const float Lt = 0.27f * paint.fullWidth + 30.0f;
    for (int k = 0; k < 3; ++k)
    {
        // The middle lobe follows the tail direction and the outer two spread about 29 degrees to
        // either side.
        const auto d = unit (B + N0 * ((float) (k - 1) * 0.55f));
        const auto p = perp (d);
        // The outer lobes are 12 shorter: a full width of 40 gives about 40.8 in the middle and
        // 28.8 outside.
        const float l = Lt - (float) std::abs (k - 1) * 12.0f;
        // The tip is shifted sideways by the base's half-width, so each lobe bends to one side
        // instead of ending symmetrically.
        const auto Q = P0 + d * l + p * 6.0f;
        juce::Path s;
        s.startNewSubPath (P0 - p * 6.0f);
        s.cubicTo (P0 - p * 9.0f + d * (0.4f * l), Q - p * 4.0f - d * (0.3f * l), Q);
        s.cubicTo (Q + p * 2.0f - d * (0.5f * l), P0 + p * 9.0f + d * (0.35f * l), P0 + p * 6.0f);
        s.closeSubPath();
        linear (paint.g, s, paint.skin->glow[0].brighter (0.1f), P0, paint.skin->glow[2].withAlpha ((juce::uint8) 0x33), Q);
    }
}

void fishTail (CreaturePaint& paint, const Body& b)
{
    auto& g = paint.g;
    const auto P0 = b.pt (0), N0 = b.nrm (0), B = -b.T (0);
    const float s = std::max (0.95f * paint.fullWidth, 40.0f), r0 = b.rad (0);
    // U and D are the two fin tips and M is the notch between them, half as far out as the tips.
    const auto C = P0 + B * s, U = C + N0 * (0.62f * s), D = C - N0 * (0.62f * s), M = P0 + B * (0.5f * s);
    const auto Q1 = P0 + B * (0.45f * s), R = P0 + B * (0.74f * s);
    juce::Path o;
    // Starts and ends at the body's own half-width, so the fin joins its edges without a step.
    o.startNewSubPath (P0 + N0 * r0);
    o.quadraticTo (Q1 + N0 * (0.2f * s), U);
    o.quadraticTo (R + N0 * (0.2f * s), M);
    o.quadraticTo (R - N0 * (0.2f * s), D);
    o.quadraticTo (Q1 - N0 * (0.2f * s), P0 - N0 * r0);
    o.closeSubPath();
    shadow (g, o, (juce::uint8) 0x4C, 2.5f, 4.0f);
    if (paint.level >= 2)
    {
        linear (g, o, body (paint, 0.35f).withAlpha ((juce::uint8) 0xF2), P0,
                body (paint, 0.8f).interpolatedWith (paint.skin->glow[1], 0.3f).withAlpha ((juce::uint8) 0x9E), C);
        for (int i = 0; i <= 8; ++i)
        {
            const float t = (float) i / 8.0f;
            // Walks the rear edge from U through M to D as t goes from 0 to 1: i = 2 is halfway to
            // the notch, 4 is the notch and 8 is D.
            const auto E = t < 0.5f ? U + (M - U) * (2.0f * t) : M + (D - M) * (2.0f * t - 1.0f);
            // Each ray stops 6 percent short of the straight line between the tips and the notch.
            line (g, P0 + B * 2.0f, E + (P0 - E) * 0.06f, 0.8f, belly (paint, 0.7f).withAlpha ((juce::uint8) 0x66));
        }
    }
    else
        fill (g, o, body (paint, 0.45f).withAlpha ((juce::uint8) 0xE6));
    stroke (g, o, 0.9f, paint.outlineInk.withAlpha ((juce::uint8) 0x99));
}

void wingedTail (CreaturePaint& paint, const Body& b)
{
    auto& g = paint.g;
    const auto P0 = b.pt (0), B = -b.T (0);
    const float fw = paint.fullWidth;
    const int K = paint.level >= 2 ? 7 : 5;
    const float sz = std::max (0.28f * fw, 8.0f);
    for (int i = 0; i < K; ++i)
    {
        // u runs from -0.5 to 0.5 over the fan. The middle feather is 1.7 full widths long and the
        // outer ones 1.2. K is never 1, so the division is defined.
        const float u = (float) i / (float) (K - 1) - 0.5f, a = std::abs (u), l = (1.7f - a) * fw;
        const auto d = rot (B, 1.1f * u);
        // Centred half a length out, so the feather spans from the body's end to its full length.
        drawFeatherScale (g, P0 + d * (0.5f * l), -d, perp (d), l, sz, body (paint, clamp01 ((1.0f - 2.0f * a) * 0.3f + 0.45f)),
                          0.1f, paint.outlineInk, belly (paint, 0.8f));
        if (paint.level >= 2)
        {
            const float rho = std::max (0.06f * fw, 2.5f);
            const auto e = P0 + d * (0.8f * l);
            ellipse (g, e.x - rho, e.y - rho, 2.0f * rho, 2.0f * rho, paint.skin->glow[0].withAlpha ((juce::uint8) 0xD9));
            ellipse (g, e.x - 0.5f * rho, e.y - 0.5f * rho, rho, rho, paint.skin->glow[2].withAlpha ((juce::uint8) 0xCC));
        }
    }
}

float tuftHash (int j, int sigma) noexcept
{
    // A negative sigma wraps to a large unsigned value, which is well defined and gives the two
    // sides different results.
    std::uint32_t h = (std::uint32_t) j * 374761393u + 1759714724u + (std::uint32_t) sigma * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (float) ((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

void beastTail (CreaturePaint& paint, const Body& b)
{
    auto& g = paint.g;
    const float fw = paint.fullWidth;
    // The tufts cover the first fifth of the ribbon: with 51 points they start at index 10.
    const int e = juce::jlimit (0, b.n - 1, (int) (0.2f * (float) (b.n - 1)));
    const int step = paint.level >= 2 ? 2 : 4;
    // Kept at 1 or more, so a very short ribbon with e = 0 doesn't divide by zero.
    const float D = (float) std::max (e, 1);
    // Runs toward the end of the tail, so later tufts overlap earlier ones. q grows from 0 to 1 on
    // the way, which lengthens the tufts from 0.3 to 0.55 of the full width and tints them more.
    for (int j = e; j >= 0; j -= step)
    {
        const float q = 1.0f - (float) j / D, l = (0.25f * q + 0.3f) * fw;
        for (int sigma : { -1, 1 })
        {
            const auto d = unit (-b.T (j) * 0.8f + b.nrm (j) * ((float) sigma * 0.6f));
            const float rho = tuftHash (j, sigma);
            const auto colour = body (paint, clamp01 (0.3f * rho + 0.35f)).interpolatedWith (accent (paint, 0.9f), 0.5f * q);
            drawLobedScute (g, b.pt (j) + d * (0.3f * l), -d, perp (d), l, 0.16f * fw, colour, 0.2f * q, 0.5f * (float) sigma);
        }
    }
    const auto P0 = b.pt (0), B = -b.T (0);
    const int K = paint.level >= 2 ? 9 : 5;
    const auto fanColour = body (paint, 0.45f).interpolatedWith (accent (paint, 0.95f), 0.65f);
    for (int i = 0; i < K; ++i)
    {
        const float u = (float) i / (float) (K - 1) - 0.5f;
        const auto d = rot (B, 1.3f * u);
        const float l = ((1.0f - 2.0f * std::abs (u)) * 0.2f + 0.5f) * fw;
        drawLobedScute (g, P0 + d * (0.35f * l), -d, perp (d), l, 0.2f * fw, fanColour, 0.3f, u);
    }
}

void stingerTail (CreaturePaint& paint, const Body& b)
{
    auto& g = paint.g;
    const auto P0 = b.pt (0), B = -b.T (0), Nb = -b.nrm (0);
    const float s = std::max (0.9f * paint.fullWidth, 36.0f), wb = std::max (1.1f * b.W (0), 6.0f);
    // The sampled curve has to hold at least 17 points, since the code below reads up to pts[16].
    // It runs back from the body, then bends over toward the negative normal side.
    const auto pts = sampleCubic (P0, P0 + B * (0.45f * s), P0 + B * (0.8f * s) + Nb * (0.5f * s), P0 + B * (0.45f * s) + Nb * (0.85f * s), 16);
    const auto band = ribbonPath (pts, wb, 3.0f);
    shadow (g, band, (juce::uint8) 0x59, 2.5f, 4.0f);
    if (paint.level >= 2)
        linear (g, band, body (paint, 0.6f), P0, belly (paint, 0.45f), pts[16]);
    else
        fill (g, band, body (paint, 0.5f));
    stroke (g, band, 1.0f, paint.outlineInk);
    if (paint.level >= 2)
        for (int i : { 3, 6, 9, 12 })
        {
            const auto t = unit (pts[(size_t) i + 1] - pts[(size_t) i]);
            // Half the band's width at point i, with a straight taper from wb to 3 so the marks
            // end at its edges: wb = 22 at i = 6 gives about 7.4.
            const float h = (wb + (3.0f - wb) * (float) i / 16.0f) * 0.5f;
            line (g, pts[(size_t) i] + perp (t) * h, pts[(size_t) i] - perp (t) * h, 1.0f, paint.outlineInk.withAlpha ((juce::uint8) 0x99));
        }
    // Taken over two segments at the end of the curve, so the sting continues in the direction the
    // band ends in.
    const auto e = unit (pts[16] - pts[14]), f = perp (e);
    const auto X = pts[16] + e * (0.2f * s) + f * (0.1f * s);
    const auto sting = ribbonPath (sampleCubic (pts[16], pts[16] + e * (0.1f * s), X - f * (0.04f * s), X, 6), 4.0f, 0.6f);
    fill (g, sting, belly (paint, 0.9f));
    stroke (g, sting, 0.6f, paint.outlineInk);
    if (paint.level >= 2)
    {
        juce::Path bulb;
        bulb.addEllipse (X.x - 0.14f * s, X.y - 0.14f * s, 0.28f * s, 0.28f * s);
        const auto glow = paint.skin->glow[1];
        // A radial gradient whose radius equals the circle's, fading to zero alpha in the same
        // colour, so no rim shows.
        fill (g, bulb, juce::ColourGradient (glow.withAlpha ((juce::uint8) 0xBF), X, glow.withAlpha ((juce::uint8) 0), X + juce::Point<float> (0.14f * s, 0.0f), true));
    }
    ellipse (g, X.x - 1.8f, X.y - 1.8f, 3.6f, 3.6f, paint.skin->glow[2].withAlpha ((juce::uint8) 0xE6));
}
} // namespace

// Grows an arm from S in direction D, whose length doesn't matter unless it is near zero. Lt sets
// the length, b the width at the root and c the curl, with its sign choosing the side.
void paintTentacle (CreaturePaint& paint, juce::Point<float> S, juce::Point<float> D, float Lt, float b, float c)
{
    auto& g = paint.g;
    std::vector<juce::Point<float>> pts { S };
    auto d = unit (D);
    for (int i = 0; i < 30; ++i)
    {
        const float t = (float) i / 30.0f;
        // The turn grows with the square of t, so the arm leaves nearly straight and curls at its
        // end. With c = 1 the turns add up to about 2.9 radians.
        d = rot (d, (0.26f * t * t + 0.015f) * c);
        // Steps shrink toward the tip, so the arm measures about 0.76 of Lt along its curve.
        pts.push_back (pts.back() + d * ((1.0f - 0.5f * t) * Lt / 30.0f));
    }
    const auto band = ribbonPath (pts, b, 1.4f);
    shadow (g, band, (juce::uint8) 0x59, 2.0f, 3.0f);
    if (paint.level >= 2)
        linear (g, band, body (paint, 0.72f), S - juce::Point<float> (b, b), body (paint, 0.18f), pts.back());
    else
        fill (g, band, body (paint, 0.45f));
    stroke (g, band, 0.9f, paint.outlineInk.withAlpha ((juce::uint8) 0xD9));
    if (paint.level < 2)
        return;
    // Suckers along the inner side of the curl; the first point too thin for one ends the row.
    for (int j = 2; j <= 26; j += 2)
    {
        // Half the width at point j, tapering to 1.4 like the band. With b = 14, j = 24 gives 1.96
        // and j = 26 gives 1.54, which ends the row.
        const float w = (b + (1.4f - b) * (float) j / 30.0f) * 0.5f;
        if (w < 1.6f)
            break;
        const auto t = unit (pts[(size_t) j + 1] - pts[(size_t) j - 1]);
        const float s = c >= 0.0f ? 1.0f : -1.0f;
        // Flips with the sign of c, so the suckers stay on the side the arm curls toward.
        const juce::Point<float> q (-t.y * s, t.x * s);
        drawSucker (g, pts[(size_t) j] + q * (0.4f * w), t, q, 0.42f * w, 0.8f, accent (paint, 0.7f), accent (paint, 0.08f));
    }
}

void paintTentacles (CreaturePaint& paint)
{
    const Body b { *paint.ribbon, paint.count };
    const int n = b.n;
    // Steps back from the last point by 0.6 of its width, at 6 units per index. With 60 points and
    // a width of 40, a is 55 and the other roots are 52 and 48; on a short ribbon they clamp to 0
    // and may coincide.
    const int k = (int) (b.W (n - 1) * 0.6f / 6.0f);
    const int a = std::max (n - 1 - k, 0), c = b.at (a - 3), bb = b.at (a - 7);
    // All three directions use the frame at a, even though the second and third arms are rooted at
    // other indices.
    const auto N = b.nrm (a), T = b.T (a);
    const float fw = paint.fullWidth;
    paintTentacle (paint, b.pt (a) + b.nrm (a) * (0.55f * b.rad (a)), N * 0.85f - T * 0.6f, 1.5f * fw, 0.36f * b.W (a), 1.0f);
    paintTentacle (paint, b.pt (c) - b.nrm (c) * (0.55f * b.rad (c)), -N * 0.85f - T * 0.5f, 1.35f * fw, 0.34f * b.W (c), -1.0f);
    paintTentacle (paint, b.pt (bb) + b.nrm (bb) * (0.85f * b.rad (bb)), N * 0.9f - T * 0.15f, 1.1f * fw, 0.3f * b.W (bb), -1.0f);
}

void paintTail (CreaturePaint& paint, bool rearPass)
{
    // Call once for each pass with the same paint; one of the two calls returns here. The count
    // test also protects the clamped reads in Body, which need at least one point.
    if (paint.count < 1 || tailIsRear (paint.family) != rearPass)
        return;
    const Body b { *paint.ribbon, paint.count };
    switch (paint.family)
    {
        case 1: fishTail (paint, b); break;
        case 2: wingedTail (paint, b); break;
        case 3: beastTail (paint, b); break;
        case 4: stingerTail (paint, b); break;
        // The lower limit of 3 keeps the arm wider than its 1.4 tip even where the body ends in a
        // point.
        case 5: paintTentacle (paint, b.pt (0), -b.T (0), 1.1f * paint.fullWidth, std::max (b.W (0), 3.0f), 1.0f); break;
        default: serpentTail (paint, b); break;
    }
}
