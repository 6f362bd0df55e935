/*
 * Paints one fixed 1320 by 990 scene back to front: background, glows and shadows, crest, spines,
 * legs, scaled body, tail flames and finally the head. The body parts read one shared centreline
 * through Sig and follow its points, normals and widths, while the head is drawn in its own
 * coordinates under a transform. One seeded generator passes from the background to the body
 * scales, so adding or removing a draw changes what is shaded after it. The lite variant needs no
 * body and covers the same area with plain rows of scales.
 */
#include "skins/art/SignatureFinish.h"

#include "skins/art/BodyPath.h"
#include "skins/art/CreaturePrimitives.h"
#include "skins/creature/BodyPoints.h"
#include "skins/model/SkinRandom.h"

#include <algorithm>
#include <cmath>

using namespace paintkit;

namespace
{
using P = juce::Point<float>;

const juce::Colour redRamp[5] = { juce::Colour (0xff140103), juce::Colour (0xff4a0409), juce::Colour (0xff8e0c16),
                                  juce::Colour (0xffc8261e), juce::Colour (0xffff6a48) };
const juce::Colour goldRamp[5] = { juce::Colour (0xff24160e), juce::Colour (0xff6a4a30), juce::Colour (0xffb89a70),
                                   juce::Colour (0xffeadbb8), juce::Colour (0xfffff8e8) };
const juce::Colour bellyRamp[5] = { juce::Colour (0xff24140a), juce::Colour (0xff6a3e10), juce::Colour (0xffa87424),
                                    juce::Colour (0xffdcae52), juce::Colour (0xfff6dca0) };

juce::Colour RED (float t) { return rampColour (redRamp, t); }
juce::Colour GOLD (float t) { return rampColour (goldRamp, t); }
juce::Colour BELLY (float t) { return rampColour (bellyRamp, t); }
juce::Colour rgb (juce::uint32 argb, float alpha) { return juce::Colour (argb | 0xff000000u).withAlpha (alpha); }

// Brightness at one place across the body, side -1..1 from back to belly, clamped to serve as a
// ramp position. The highlight that tubeLight also reports is dropped here.
float light (float side, P normal)
{
    float spec = 0.0f;
    return clamp01 (tubeLight (side, normal, spec));
}

// Reads of the signature body with the scene's own forward tangent (N.y, -N.x).
struct Sig
{
    const BodyPath& b = signatureBodyPath();
    int n = b.size();
    P p (int i) const { return b.points[(size_t) i]; }
    P N (int i) const { return b.normals[(size_t) i]; }
    float w (int i) const { return b.widths[(size_t) i]; }
    // A quarter turn of the normal: N (0, 1) gives T (1, 0).
    P T (int i) const { return { N (i).y, -N (i).x }; }
    // s is in half-widths: -1 and 1 are the two edges, and values beyond them lie outside the
    // body. With w 40, s 0.42 is 8.4 from the centreline.
    P side (int i, float s) const { return p (i) + N (i) * (s * w (i) * 0.5f); }
};

void inkStrokePath (juce::Graphics& g, const juce::Path& path, float width, juce::Colour c)
{
    if (! canDraw (g, path))
        return;
    g.setColour (c);
    g.strokePath (path, paintkit::roundStroke (width));
}

juce::Path quad (P a, P b, P c, P d)
{
    juce::Path q;
    q.startNewSubPath (a);
    q.lineTo (b);
    q.lineTo (c);
    q.lineTo (d);
    q.closeSubPath();
    return q;
}

void sceneBackground (juce::Graphics& g, Random48& random)
{
    juce::Path frame;
    frame.addRectangle (0.0f, 0.0f, 1320.0f, 990.0f);
    fill (g, frame, juce::ColourGradient (juce::Colour (0xff1c0706), 660, 470, juce::Colour (0xff040102), 60, 60, true));

    for (int i = 0; i < 12; ++i)
    {
        const float x = 1320.0f * random.nextFloat(), y = 60.0f + 900.0f * random.nextFloat();
        const float R = 90.0f + 170.0f * random.nextFloat();
        const juce::Colour c (i % 3 == 0 ? 0xff6a1a10 : 0xff3a2a2a);
        juce::Path blob;
        blob.addEllipse (x - R, y - R, 2.0f * R, 2.0f * R);
        // Both ends share one colour and only the alpha falls to 0, so the blob fades out without
        // a visible rim.
        fill (g, blob, juce::ColourGradient (c.withAlpha (0.07f), x, y, c.withAlpha (0.0f), x + R, y, true));
    }

    for (int curl = 0; curl < 9; ++curl)
    {
        const float cx = 140.0f + 1040.0f * random.nextFloat(), cy = 150.0f + 700.0f * random.nextFloat();
        const float e = 18.0f + 16.0f * random.nextFloat();
        juce::Path path;
        for (int j = 0; j < 3; ++j)
        {
            // Three spirals 1.2 e apart with the middle one raised: e 20 puts the centres at cx -
            // 24, cx and cx + 24, and each radius shrinks from 16 to 6.
            const P centre (cx + 1.2f * e * (float) (j - 1), j == 1 ? cy - 0.4f * e : cy);
            for (int k = 0; k <= 28; ++k)
            {
                const float a = 5.4f * (float) k / 28.0f - 1.3f, r = (0.8f - 0.5f * (float) k / 28.0f) * e;
                const P q = centre + P (r * std::cos (a), 0.8f * r * std::sin (a));
                k == 0 ? path.startNewSubPath (q) : path.lineTo (q);
            }
        }
        path.startNewSubPath (cx - 2.4f * e, cy + 0.6f * e);
        path.quadraticTo (cx, cy + 1.1f * e, cx + 2.4f * e, cy + 0.6f * e);
        inkStrokePath (g, path, 6.0f, juce::Colour (0xff1a0c0a).withAlpha (0.5f));
        inkStrokePath (g, path, 1.3f, rgb (0xd8a64a, 0.22f));
    }

    for (int k = 0; k < 160; ++k)
    {
        const float x = 1320.0f * random.nextFloat(), y = 60.0f + 920.0f * random.nextFloat();
        // Cubing favours small embers: 0.5 gives size 1.625, and only values near 1 approach 6.
        const float r3 = random.nextFloat(), s = 1.0f + 5.0f * r3 * r3 * r3;
        const float angle = 6.3f * random.nextFloat();
        juce::Path ember;
        ember.addTriangle (x, y - s, x + 1.2f * s, y + 0.4f * s, x - 0.7f * s, y + 0.8f * s);
        ember.applyTransform (juce::AffineTransform::rotation (angle, x, y));
        fill (g, ember, rgb (0xd8a64a, 0.25f + 0.5f * random.nextFloat()));
    }
}

// Each leg starts at the body index nearest a scene point and grows along +N, the belly side. Hip,
// knee and foot lie 0.18, 0.42 and 0.7 widths from the centreline; the edge is at 0.5, so the body
// painted later hides the upper leg and leaves the foot showing.
void signatureLegs (juce::Graphics& g, const Sig& s)
{
    for (const P at : { P (1270, 610), P (1258, 420), P (58, 420), P (44, 600) })
    {
        const int i = nearestSignatureBodyIndex (at);
        const float w = s.w (i);
        const auto N = s.N (i), T = s.T (i), p = s.p (i);
        const auto H = p + N * (0.18f * w) + T * (0.05f * w), K = p + N * (0.42f * w) + T * (0.3f * w);
        const auto F = p + N * (0.7f * w) + T * (0.5f * w);
        const P G1 (H.x - 0.135f * w, H.y - 0.24f * w), G2 (H.x + 0.2025f * w, H.y + 0.36f * w);
        const auto leg = ribbonPath ({ H, mid (H, K) + N * 2.0f, K, mid (K, F), F }, 0.42f * w, 0.24f * w);
        shadow (g, leg, alphaByte (0.35f), 2.0f, 3.0f);
        linear (g, leg, RED (0.75f), G1, RED (0.12f), G2);
        stroke (g, leg, 1.0f, juce::Colour (0xff120203));
        for (int k = -2; k <= 1; ++k)
        {
            // o is -1.5, -0.5, 0.5 and 1.5, spreading four toes evenly about the foot; at w 100
            // the roots sit 15 and 5 to each side and the tips 24 and 8.
            const float o = (float) k + 0.5f;
            const auto T0 = F + N * (0.05f * w) + T * (0.1f * w * o), T3 = T0 + N * (0.32f * w) + T * (0.06f * w * o);
            const auto toe = ribbonPath (sampleCubic (T0, T0 + N * (0.14f * w), T3 - T * (0.05f * w), T3, 10), 0.11f * w, 0.8f);
            linear (g, toe, GOLD (0.8f), T0, juce::Colour (0xff0e0a08), T3);
            stroke (g, toe, 0.7f, juce::Colour (0xff0a0605));
        }
        juce::Path thigh;
        thigh.addEllipse (-0.46f * w, -0.34f * w, 0.92f * w, 0.68f * w);
        // Places the ellipse with its long axis along T and its centre on the hip; drawn after the
        // leg so it covers the joint.
        thigh.applyTransform (juce::AffineTransform (T.x, N.x, H.x, T.y, N.y, H.y));
        linear (g, thigh, RED (0.85f), G1, RED (0.1f), G2);
        stroke (g, thigh, 1.0f, rgb (0x120203, 0.7f));
    }
}

// Layers the body inside its outline: a shaded red tube, the belly band, its grooves, then rows of
// overlapping scales. The strips run past the edge to 1.1 half-widths and rely on the clip to trim
// them.
void signatureBody (juce::Graphics& g, const Sig& s, const juce::Path& U, juce::Rectangle<float> keepClear,
                    Random48& random)
{
    const int n = s.n;
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (U);

        for (int i = 0; i + 1 < n; ++i)
        {
            // Each step between two indices gets its own gradient across the body. Seven inner
            // stops sample the lighting at sides -0.75 to 0.75, because two end colours alone
            // would blend evenly and lose the roundness.
            juce::ColourGradient shade (RED (light (-1.0f, s.N (i))), s.side (i, -1.05f), RED (light (1.0f, s.N (i))),
                                        s.side (i, 1.05f), false);
            for (int k = 1; k <= 7; ++k)
                shade.addColour (k / 8.0, RED (light (0.25f * (float) k - 1.0f, s.N (i))));
            // Each strip is lengthened by 0.8 at both ends so neighbours overlap and no
            // antialiased seam shows between them.
            const auto T = s.T (i) * 0.8f;
            fill (g, quad (s.side (i, -1.1f) - T, s.side (i + 1, -1.1f) + T, s.side (i + 1, 1.1f) + T, s.side (i, 1.1f) - T), shade);
        }

        for (int i = 1; i <= n - 2; ++i)
        {
            juce::ColourGradient band (BELLY (clamp01 (0.75f * light (0.42f, s.N (i)))), s.side (i, 0.42f),
                                       BELLY (clamp01 (0.75f * light (1.0f, s.N (i)))), s.side (i, 1.05f), false);
            band.addColour (0.5, BELLY (clamp01 (0.85f * light (0.72f, s.N (i)))));
            const auto T = s.T (i) * 0.8f;
            fill (g, quad (s.side (i, 0.42f) - T, s.side (i + 1, 0.42f) + T, s.side (i + 1, 1.1f) + T, s.side (i, 1.1f) - T), band);
        }

        if (n - 2 > 3)
        {
            // f is a fractional index. At a steady width of 60 it advances 2.6 and reads 3, 5, 8;
            // the minimum of 1 keeps a narrow body from repeating an index.
            for (float f = 3.0f; f < (float) (n - 2);)
            {
                const int i = (int) f;
                const float w = s.w (i);
                line (g, s.side (i, 0.42f), s.side (i, 1.1f), 1.4f, rgb (0x2a1404, 0.85f));
                line (g, s.p (i) + s.N (i) * (0.225f * w) + s.T (i) * 1.8f, s.p (i) + s.N (i) * (0.525f * w) + s.T (i) * 1.8f,
                      1.0f, rgb (0xfff0c0, 0.35f));
                f += std::max (0.26f * w / 6.0f, 1.0f);
            }
            std::vector<P> edge;
            for (int i = 2; i <= n - 1; ++i)
                edge.push_back (s.side (i, 0.42f));
            stroke (g, polyline (edge), 1.4f, rgb (0x1a0204, 0.8f));
        }

        int row = 0;
        for (float f = 2.0f; f < (float) (n - 3); ++row)
        {
            const int i = (int) f;
            const float w = s.w (i), step = std::max (0.2f * w, 4.0f);
            // Advances before the width test, since skipping a thin row without it would loop for
            // good. Width 60 gives step 12 and moves 2 indices.
            f += step / 6.0f;
            if (w < 8.0f)
                continue;
            for (int k = 0; k < 5; ++k)
            {
                // Scales are spaced evenly by angle round the tube, and the sine gives the side.
                // Even rows run from -1.38 to 0.14 in steps of 0.38; odd rows sit half a step on,
                // up to 0.33, whose side of 0.32 stays clear of the belly band at 0.42.
                const float a = ((float) k + ((row & 1) != 0 ? 0.5f : 0.0f)) * 1.9f / 5.0f - 1.38f, sn = std::sin (a);
                const auto centre = s.side (i, sn);
                // Only the scale's centre is tested. A skipped scale takes no random number, so
                // keepClear also shifts the brightness of the scales after it.
                if (keepClear.contains (centre))
                    continue;
                float specular = 0.0f;
                const float diffuse = tubeLight (sn, s.N (i), specular);
                const auto colour = RED (diffuse).withMultipliedBrightness (0.9f + 0.18f * random.nextFloat());
                // A length of 1.6 steps makes the rows overlap, and cos (a) narrows scales that
                // turn toward the edge, to 0.19 of full width at -1.38, with a floor of 2.5.
                paintSignatureScale (g, centre, s.T (i), s.N (i), 1.6f * step,
                                     std::max (0.38f * 1.3f * (w * 0.5f) * std::cos (a), 2.5f), colour, specular);
            }
        }
    }
    // Stroked once the clip is gone, as it would cut off the outer half of the line.
    stroke (g, U, 1.6f, juce::Colour (0xe60c0102));
}
} // namespace

const juce::Colour* signatureRed() noexcept { return redRamp; }
const juce::Colour* signatureGold() noexcept { return goldRamp; }
const juce::Colour* signatureBelly() noexcept { return bellyRamp; }

// The lower jaw is laid out as if shut and swung about 19.5 degrees round its hinge at (46, 8),
// which stays put.
juce::Point<float> jawPoint (juce::Point<float> p) noexcept { return rotatePoint (p, { 46.0f, 8.0f }, 0.34f); }

// Draws one scale centred on the point, with d toward its broad front and q across; both must be
// unit vectors for L and W to hold as sizes. The shape and shadow match drawKeeledScale, with a
// fixed rim and highlight tint, so an edit to one makes the two differ.
void paintSignatureScale (juce::Graphics& g, juce::Point<float> centre, juce::Point<float> d, juce::Point<float> q,
                          float L, float W, juce::Colour c, float highlight)
{
    auto at = [&] (float u, float v) { return centre + d * (u * L) + q * (v * W); };
    juce::Path o;
    o.startNewSubPath (at (0.5f, -0.5f));
    o.cubicTo (at (-0.05f, -0.62f), at (-0.42f, -0.3f), at (-0.5f, 0.0f));
    o.cubicTo (at (-0.42f, 0.3f), at (-0.05f, 0.62f), at (0.5f, 0.5f));
    o.closeSubPath();
    shadow (g, o, (juce::uint8) 0x80, 0.7f - 1.3f * d.x, 1.1f - 1.3f * d.y);
    linear (g, o, c.brighter (0.12f), at (-0.12f, -0.22f), c.darker (0.75f), at (0.42f, 0.45f));
    juce::Path rim;
    rim.startNewSubPath (at (0.1f, -0.56f));
    rim.cubicTo (at (-0.2f, -0.5f), at (-0.44f, -0.28f), at (-0.5f, 0.0f));
    rim.cubicTo (at (-0.44f, 0.28f), at (-0.2f, 0.5f), at (0.1f, 0.56f));
    stroke (g, rim, 0.9f, juce::Colour (0xbf0a0102));
    line (g, at (0.3f, 0.0f), at (-0.38f, 0.0f), 0.8f, c.brighter (0.6f).withAlpha ((juce::uint8) 71));
    if (highlight > 0.04f)
    {
        const auto e = at (-0.18f, -0.12f);
        ellipse (g, e.x - 0.16f * W, e.y - 0.12f * W, 0.32f * W, 0.24f * W, rgb (0xffb090, std::min (highlight * 0.5f, 0.45f)));
    }
}

void paintSignatureFinish (juce::Graphics& g, juce::Rectangle<float> keepClear)
{
    Random48 random (2029);
    sceneBackground (g, random);

    const Sig s;
    const int n = s.n;
    // With fewer than two points there is no outline to build; the background stays and nothing
    // else is painted.
    if (n < 2)
        return;
    // Runs along the back edge and returns along the belly. Index 0 adds only its centre point,
    // which closes the tail to a tip, while the last index keeps its full width.
    juce::Path U;
    U.startNewSubPath (s.p (0));
    for (int i = 1; i < n; ++i)
        U.lineTo (s.side (i, -1.0f));
    for (int i = n - 1; i >= 1; --i)
        U.lineTo (s.side (i, 1.0f));
    U.closeSubPath();

    for (int k = 8; k < n; k += 7)
    {
        const auto c = s.side (k, -1.5f);
        const float R = 1.3f * s.w (k);
        juce::Path glow;
        glow.addEllipse (c.x - R, c.y - R, 2.0f * R, 2.0f * R);
        const juce::Colour hot (0xffff4a10);
        fill (g, glow, juce::ColourGradient (hot.withAlpha (0.06f), c, hot.withAlpha (0.0f), c + P (R, 0.0f), true));
    }
    // Farthest copy first, at offsets (7.5, 12), (5, 8) and (2.5, 4); where they overlap, the
    // shadow builds up toward the body.
    for (int m = 3; m >= 1; --m)
        shadow (g, U, alphaByte (0.16f), 2.5f * (float) m, 4.0f * (float) m);

    {
        const int a = (int) (0.1f * (float) n), b = (int) (0.93f * (float) n);
        juce::Path crest;
        crest.startNewSubPath (s.side (a, -0.6f));
        // The outer edge waves between 0.69 and 0.89 widths from the centreline, beyond the body
        // edge at 0.5. The inner edge at 0.3 is hidden when the body is filled over it.
        for (int i = a; i < b; i += 2)
            crest.lineTo (s.p (i) - s.N (i) * (s.w (i) * (0.79f + 0.1f * std::sin (0.52f * (float) i))));
        for (int i = b; i >= a; i -= 2)
            crest.lineTo (s.side (i, -0.6f));
        crest.closeSubPath();
        fill (g, crest, juce::Colour (0xff4a060a).withAlpha (0.92f));
        stroke (g, crest, 1.0f, juce::Colour (0xffff5a2a).withAlpha (0.25f));
    }

    for (float f = 0.08f * (float) n; f < 0.93f * (float) n;)
    {
        const int i = (int) f;
        const float w = s.w (i);
        const auto N = s.N (i), T = s.T (i), p = s.p (i);
        // Both base corners sit 0.35 widths from the centreline, under the later body; the tip
        // reaches 0.925 to 1.125 widths and leans back toward the tail by 0.32.
        const auto A1 = p - N * (0.35f * w) + T * (0.2f * w), A2 = p - N * (0.35f * w) - T * (0.2f * w);
        const auto tip = p - N * ((1.025f + 0.1f * std::sin (0.37f * f)) * w) - T * (0.32f * w);
        juce::Path spine;
        spine.startNewSubPath (A1);
        spine.quadraticTo (mid (A1, tip) - N * (0.06f * w) + T * (0.06f * w), tip);
        spine.quadraticTo (mid (A2, tip) + N * (0.02f * w), A2);
        spine.closeSubPath();
        const float L = light (-0.6f, N);
        linear (g, spine, RED (0.8f * L), A1, GOLD (0.6f * L + 0.35f), tip);
        stroke (g, spine, 1.0f, juce::Colour (0xff120203).withAlpha (0.8f));
        line (g, mid (A1, A2), tip, 0.8f, white.withAlpha (0.18f));
        f += std::max (w / 12.0f, 1.5f);
    }

    // Legs come before the body so it hides the hips; the flat fill then backs the strips, so
    // nothing painted earlier shows through hairline gaps.
    signatureLegs (g, s);
    fill (g, U, RED (0.3f));
    signatureBody (g, s, U, keepClear, random);

    std::vector<P> back;
    for (int i = (int) (0.12f * (float) n); i <= n - 1; ++i)
        back.push_back (s.side (i, -0.97f));
    stroke (g, polyline (back), 2.0f, juce::Colour (0xffff7a2a).withAlpha ((juce::uint8) 0x59));

    const auto p0 = s.p (0), N0 = s.N (0), T0 = s.T (0);
    for (int k = 0; k < 3; ++k)
    {
        // D fans out from the tail end, away from the body: straight back for k 1 and about 29
        // degrees to either side for the others, with lengths 46 and 34.
        const auto D = unit (-T0 + N0 * (0.55f * (float) (k - 1)));
        const P Q (D.y, -D.x);
        const float F = 46.0f - 12.0f * (float) std::abs (k - 1);
        const auto tip = p0 + D * F - Q * 6.0f;
        juce::Path flame;
        flame.startNewSubPath (p0 + Q * 6.0f);
        flame.cubicTo (p0 + Q * 9.0f + D * (0.4f * F), tip + Q * 4.0f - D * (0.3f * F), tip);
        flame.cubicTo (tip - Q * 2.0f - D * (0.5f * F), p0 - Q * 9.0f + D * (0.35f * F), p0 - Q * 6.0f);
        flame.closeSubPath();
        linear (g, flame, juce::Colour (0xffff5a18), p0, rgb (0xffd060, 0.2f), tip);
    }

    paintSignatureHead (g);
}

void paintSignatureFinishLite (juce::Graphics& g)
{
    juce::Path frame;
    frame.addRectangle (0.0f, 0.0f, 1320.0f, 990.0f);
    fill (g, frame, RED (0.35f));
    Random48 random (5);
    // Works from the bottom up. Tips point down and scales are 30 long on rows 18 apart, so each
    // new row lays its tips over the one below, as on a roof.
    for (float y = 1000.0f; y > -20.0f; y -= 18.0f)
    {
        const float x0 = std::fmod (y, 36.0f) < 18.0f ? 0.0f : 13.0f;
        for (float x = x0; x < 1340.0f; x += 26.0f)
        {
            const float highlight = 0.15f * random.nextFloat(), shade = 0.45f + 0.35f * random.nextFloat();
            paintSignatureScale (g, { x, y }, { 0.0f, -1.0f }, { 1.0f, 0.0f }, 30.0f, 26.0f, RED (shade), highlight);
        }
    }
}

// Draws the head in its own coordinates with the snout toward +x, back to front: strands, horns,
// spikes, mouth, lower jaw, skull, upper teeth, eye and barbels. The lower jaw's parts go through
// J to share one opening angle. The saved state undoes the head transform at the end.
void paintSignatureHead (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (signatureHeadTransform());
    auto J = [] (float x, float y) { return jawPoint ({ x, y }); };

    for (int u = 0; u < 8; ++u)
    {
        // The remainder scatters the lengths without a generator: u 0 to 4 give 70, 88, 106, 79
        // and 97, then the pattern repeats.
        const float fu = (float) u, len = 70.0f + 9.0f * (float) ((37 * u) % 5);
        const auto strand = ribbonPath (sampleCubic ({ 18.0f - 2.0f * fu, 6.0f * fu - 30.0f }, { -10.0f, 6.0f * fu - 46.0f },
                                                     { -34.0f, 6.0f * fu - 20.0f }, { -len, 6.0f * fu - 40.0f + 8.0f * (float) (u % 3) }, 18),
                                        9.0f, 1.0f);
        linear (g, strand, juce::Colour (0xffb0140e), { 10.0f, 6.0f * fu - 30.0f }, juce::Colour (0xffffb040), { -len, 6.0f * fu - 30.0f });
    }

    for (float h : { 7.0f, 0.0f })
    {
        const auto pts = sampleCubic ({ 36.0f + h, -30.0f - 0.4f * h }, { 24.0f + h, -62.0f }, { 2.0f + h, -80.0f - h },
                                      { 2.0f * h - 36.0f, -86.0f - 1.4f * h }, 22);
        const auto horn = ribbonPath (pts, 13.0f, 1.2f);
        const bool backHorn = h > 0.0f;
        linear (g, horn, GOLD (backHorn ? 0.45f : 0.85f), { 30.0f, -46.0f }, GOLD (backHorn ? 0.12f : 0.3f), { -70.0f, -40.0f });
        stroke (g, horn, 1.0f, juce::Colour (0xff1a100a).withAlpha (0.8f));
        for (int j = 2; j <= 17; j += 3)
        {
            const auto d = pts[(size_t) j + 1] - pts[(size_t) j];
            // The minimum avoids dividing by zero when two samples coincide. half follows the
            // horn's taper from 13 to 1.2: j 11 gives 7.1 across, so 3.55 to each side.
            const float len = std::max (d.getDistanceFromOrigin(), 0.001f), half = (13.0f - 11.8f * (float) j / 22.0f) * 0.5f;
            const auto across = P (-d.y, d.x) * (half / len);
            line (g, pts[(size_t) j] + across, pts[(size_t) j] - across, 1.0f, rgb (0x3a2616, 0.5f));
        }
    }

    for (int i = 0; i < 4; ++i)
    {
        const float fi = (float) i;
        const P start (9.0f * fi + 6.0f, 2.0f * fi + 20.0f), end (10.0f * fi - 26.0f, 3.0f * fi + 44.0f);
        juce::Path spike;
        spike.startNewSubPath (start);
        spike.quadraticTo (mid (start, end) + P (0.0f, -3.0f), end);
        spike.lineTo (9.0f * fi + 14.0f, 2.0f * fi + 22.0f);
        spike.closeSubPath();
        linear (g, spike, RED (0.3f), start, GOLD (0.7f), end);
        stroke (g, spike, 0.8f, juce::Colour (0xff120203));
    }

    // The wedge between the upper edge and the swung jaw, bright at the throat and dark at the
    // lips; it must precede the tongue, jaw and teeth painted over it.
    linear (g, quad ({ 46, 4 }, { 150, 0 }, J (142, 7), J (48, 8)), juce::Colour (0xffffb03a), { 58, 10 }, juce::Colour (0xff3a0204), { 140, 10 });

    const auto tongue = ribbonPath ({ J (60, 5), mid (J (60, 5), J (100, 2)) - P (0, 2), J (100, 2), J (128, 5) }, 8.0f, 3.0f);
    fill (g, tongue, juce::Colour (0xffc0283a));
    stroke (g, tongue, 0.8f, juce::Colour (0xff6a0a18));

    juce::Path jaw;
    jaw.startNewSubPath (J (44, 6));
    jaw.lineTo (J (140, 6));
    jaw.cubicTo (J (146, 8), J (146, 14), J (138, 17));
    jaw.cubicTo (J (110, 23), J (80, 29), J (54, 30));
    jaw.quadraticTo (J (44, 30), J (38, 22));
    jaw.closeSubPath();
    linear (g, jaw, RED (0.55f), { 90, 8 }, RED (0.08f), { 80, 40 });
    stroke (g, jaw, 1.2f, juce::Colour (0xff0c0102));

    for (int j = 0; j < 7; ++j)
    {
        const float x = 70.0f + 11.0f * (float) j, h = j == 6 ? 11.0f : (j % 2 == 0 ? 5.0f : 7.0f);
        juce::Path tooth;
        tooth.addTriangle (J (x - 3, 6), J (x + 3, 6), J (x + 0.5f, 6 - h));
        fill (g, tooth, GOLD (0.85f));
    }

    juce::Path G;
    G.startNewSubPath (-6, -26);
    G.cubicTo (14, -34, 30, -38, 46, -36);
    G.cubicTo (58, -35, 66, -30, 74, -26);
    G.cubicTo (92, -22, 110, -20, 124, -20);
    G.cubicTo (134, -20, 140, -24, 146, -20);
    G.cubicTo (154, -15, 156, -6, 150, -2);
    G.lineTo (84, 2);
    G.cubicTo (64, 6, 48, 14, 36, 22);
    G.cubicTo (22, 30, 6, 30, -6, 28);
    G.closeSubPath();
    shadow (g, G, alphaByte (0.35f), 2.0f, 4.0f);
    linear (g, G, RED (0.92f), { 70, -34 }, RED (0.14f), { 50, 26 });

    {
        juce::Graphics::ScopedSaveState clipped (g);
        g.reduceClipRegion (G);
        // A separate seed keeps the skull's scales the same however many numbers the body used.
        Random48 crown (77);
        for (float x = -4.0f; x < 150.0f; x += 6.0f)
        {
            // Every other column drops 2.75, half the 5.5 row spacing, so the scales interlock.
            const float offset = std::fmod (x + 4.0f, 12.0f) < 6.0f ? 2.75f : 0.0f;
            for (float y0 = -36.0f; y0 < 26.0f; y0 += 5.5f)
            {
                const float y = y0 + offset, t = juce::jlimit (0.1f, 1.0f, 0.95f - 0.8f * (y + 36.0f) / 62.0f);
                const auto colour = RED (t).withMultipliedBrightness (0.9f + 0.2f * crown.nextFloat());
                paintSignatureScale (g, { x, y }, { 1, 0 }, { 0, 1 }, 8.0f, 6.5f, colour, y < -24.0f ? 0.3f : 0.0f);
            }
        }
        // Painted after the scales, which would hide it: a faint white top fades out at 0.35 of
        // the height, then black deepens to the lower edge.
        juce::ColourGradient gloss (white.withAlpha (0.1f), 60, -36, black.withAlpha (0.55f), 60, 26, false);
        gloss.addColour (0.35, juce::Colours::transparentWhite);
        fill (g, G, gloss);

        juce::Path cheek;
        cheek.startNewSubPath (30, 10);
        cheek.quadraticTo (60, -6, 96, -4);
        stroke (g, cheek, 3.0f, black.withAlpha (0.35f));
        // The path is moved in place, so the dark stroke has to come first; the light line then
        // runs 2 above it and the crease gains relief.
        cheek.applyTransform (juce::AffineTransform::translation (0, -2));
        stroke (g, cheek, 1.0f, RED (0.9f).withAlpha ((juce::uint8) 0x80));

        for (int k = 0; k < 8; ++k)
        {
            const float x0 = 78.0f + 9.0f * (float) k;
            juce::Path bump;
            bump.addEllipse (x0 - 4.0f, -24.0f, 8.0f, 7.0f);
            linear (g, bump, GOLD (0.8f), { x0, -24 }, RED (0.4f), { x0, -14 });
        }
    }
    stroke (g, G, 1.4f, juce::Colour (0xff0c0102));

    for (int k = 0; k < 7; ++k)
    {
        // The long fang at k 5 reaches y 14; the others alternate 6 and 8.5. Drawn after the skull
        // so the roots sit on its lip.
        const float x = 92.0f + 8.5f * (float) k, tip = k == 5 ? 14.0f : (k % 2 == 0 ? 6.0f : 8.5f);
        juce::Path tooth;
        tooth.addTriangle (x - 3, 1, x + 3, 0.5f, x + 0.3f, tip);
        fill (g, tooth, GOLD (0.9f));
        stroke (g, tooth, 0.5f, juce::Colour (0x802a1a10));
    }

    ellipse (g, 136, -16, 7, 4, juce::Colour (0xff0a0102));

    juce::Path brow;
    brow.startNewSubPath (44, -32);
    brow.cubicTo (56, -38, 70, -34, 80, -26);
    inkStrokePath (g, brow, 4.0f, juce::Colour (0xcc120203));
    brow.applyTransform (juce::AffineTransform::translation (0, -2));
    stroke (g, brow, 1.4f, RED (1.0f).withAlpha ((juce::uint8) 0xcc));

    juce::Path E;
    E.startNewSubPath (50, -21);
    E.quadraticTo (62, -30, 75, -22);
    E.quadraticTo (62, -14, 50, -21);
    E.closeSubPath();
    if (canDraw (g, E))
    {
        g.setColour (juce::Colour (0xff1a0200));
        // Scaling and then shifting leaves (62, -21) fixed, as 62 * 1.2 - 12.4 is 62, so the dark
        // copy grows round the eye's middle and shows as a rim.
        g.fillPath (E, juce::AffineTransform::scale (1.2f, 1.25f).translated (-12.4f, 5.25f));
    }
    fill (g, E, juce::ColourGradient (juce::Colour (0xfffff4b0), 61, -22, juce::Colour (0xffe0520a), 72, -20, true));
    ellipse (g, 61, -27, 3.2f, 11, black);
    ellipse (g, 57, -25, 3, 2.4f, white.withAlpha ((juce::uint8) 0xe6));

    for (int l = 0; l < 2; ++l)
    {
        const float fl = (float) l;
        const auto barbel = ribbonPath (sampleCubic ({ 146, 3 * fl - 12 }, { 176 + 8 * fl, -30 }, { 170, -64 - 10 * fl },
                                                     { 134 - 14 * fl, -76 - 8 * fl }, 24),
                                        3.2f, 0.6f);
        if (canDraw (g, barbel))
        {
            // The shadow is the same path moved by (1, 2), painted first so the barbel covers most
            // of it.
            g.setColour (juce::Colour (0x800c0102));
            g.fillPath (barbel, juce::AffineTransform::translation (1, 2));
        }
        linear (g, barbel, juce::Colour (0xfff2c860), { 140, 0 }, juce::Colour (0xffff7a2a), { 10, 60 });
    }
}
