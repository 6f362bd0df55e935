/*
 * Draws fur, ears and tapered blades from integer hashes, so the same arguments give the same
 * picture on each repaint. hashUnit turns a 32-bit state into a fraction; the loops advance that
 * state by hashStep per item and shift it by multiples of hashSecond for further values of the
 * same item. The fractions place and bend cubics, which taperedCurvePath samples and widens into a
 * closed outline. paintFurRuff fills such blades through fillTaperedCurve, paintEar fills the path
 * with its own gradient, and paintFurStrokes draws plain lines. No state is kept between calls.
 */
#include "skins/art/heads/HeadOperations.h"

#include "skins/art/BodyPath.h"
#include "skins/art/CreaturePrimitives.h"

#include <algorithm>
#include <cmath>

// Mixes the high bits down before and after a multiplication, then keeps the low 16 bits. Dividing
// by 65535 makes both 0 and 1 reachable; a state of 0 gives exactly 0.
float hashUnit (std::uint32_t s) noexcept
{
    const std::uint32_t u = (s ^ (s >> 13)) * 1274126177u;
    return (float) ((u ^ (u >> 16)) & 0xFFFFu) / 65535.0f;
}

juce::Point<float> openJawPoint (juce::Point<float> hinge, const PatternAnchor& row, juce::Point<float> p) noexcept
{
    return rotatePoint (p, hinge, row.p);
}

// Offsets eleven samples of the cubic to both sides along the normal, then walks up the left side
// and back down the right to close the blade.
juce::Path taperedCurvePath (juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                             juce::Point<float> p3, float width)
{
    const auto q = sampleCubic (p0, c1, c2, p3, 10);
    juce::Point<float> left[11], right[11];
    for (int i = 0; i <= 10; ++i)
    {
        // The direction comes from the two neighbouring samples; clamping the indices makes it
        // one-sided at both ends.
        const auto d = q[(size_t) std::min (i + 1, 10)] - q[(size_t) std::max (i - 1, 0)];
        // If the neighbours coincide, the floor prevents a division by zero; the normal becomes
        // zero and the blade has no width at that sample.
        const float length = std::max (d.getDistanceFromOrigin(), 0.0001f);
        const juce::Point<float> n (-d.y / length, d.x / length);
        // At i = 0 the sine is about 0.45 and the power lifts it to 0.53 of the half width. At i =
        // 10 the sine of pi can round to just below zero, and a negative base with exponent 0.8
        // would give NaN, hence the max.
        const float h = 0.5f * width
                        * std::pow (std::max (0.0f, std::sin (juce::MathConstants<float>::pi
                                                              * (0.15f + 0.85f * (float) i / 10.0f))),
                                    0.8f);
        left[i] = q[(size_t) i] + n * h;
        right[i] = q[(size_t) i] - n * h;
    }
    juce::Path path;
    path.startNewSubPath (left[0]);
    for (int i = 1; i <= 10; ++i)
        path.lineTo (left[i]);
    for (int i = 10; i >= 0; --i)
        path.lineTo (right[i]);
    path.closeSubPath();
    return path;
}

void fillTaperedCurve (juce::Graphics& g, juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                       juce::Point<float> p3, float width, juce::Colour colour1, juce::Colour colour2)
{
    paintkit::linear (g, taperedCurvePath (p0, c1, c2, p3, width), colour1, p0, colour2, p3);
}

// Fills the ellipse first, then roots the tufts inside it so that their starts blend in. With a
// count below 1 just the ellipse is drawn. Otherwise count applies to each of the two rings, so 28
// means 56 tufts.
void paintFurRuff (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> c, float rx, float ry,
                   float angleFrom, float angleTo, int count, float tuftLength, float tuftWidth, int seed)
{
    const auto ramp0 = [&] (float t) { return rampColour (skin.bodyRamp, t); };
    const auto ramp1 = [&] (float t) { return rampColour (skin.accentRamp, t); };
    juce::Path ellipse;
    ellipse.addEllipse (c.x - rx, c.y - ry, 2 * rx, 2 * ry);
    paintkit::linear (g, ellipse, ramp0 (0.5f), { c.x, c.y - ry }, ramp0 (0.14f).interpolatedWith (ramp1 (0.55f), 0.45f),
                      { c.x, c.y + ry });
    if (count < 1)
        return;

    const float steps = (float) std::max (count - 1, 1);
    const float span = angleTo - angleFrom;
    for (int j = 0; j < 2; ++j)
    {
        std::uint32_t m = (std::uint32_t) (seed + j) * hashSecond + 364264262u;
        for (int k = 0; k < count; ++k, m += hashStep)
        {
            // The back ring is shifted by half a step so its tufts show between those of the front
            // ring. The shift would carry its last tuft past the arc: with 28 tufts, 27.5 / 27 is
            // cut to 1.
            const float f = std::min (((float) k + (j == 0 ? 0.5f : 0.0f)) / steps, 1.0f);
            const float a = angleFrom + f * span + 0.1f * (hashUnit (m - 2004795789u) - 0.5f);
            const juce::Point<float> r (c.x + 0.72f * rx * std::cos (a), c.y + 0.72f * ry * std::sin (a));
            // For a tuftLength of 25 this gives about 19.7 to 32.8 in the back ring and 15 to 25
            // in the front one.
            const float length = tuftLength * (j == 0 ? 1.05f : 0.8f) * (0.75f + 0.5f * hashUnit (m));
            // Subtracting 0.55 tilts the tufts to the left: at a = 0 they still point right, but
            // at the top and bottom of the ellipse they lean backwards.
            juce::Point<float> d (std::cos (a) - 0.55f, std::sin (a));
            d /= std::max (d.getDistanceFromOrigin(), 0.0001f);
            const juce::Point<float> n (-d.y, d.x);
            // Taking j * hashSecond off again cancels the ring's part of the state, so tuft k
            // bends by the same amount in both rings.
            const float b = 3.0f * (hashUnit (m - (std::uint32_t) j * hashSecond + 1336530526u) - 0.5f);
            const auto e = r + d * length + n * (1.5f * b);
            const auto c1 = r + d * (0.35f * length) + n * b;
            const auto c2 = r + d * (0.7f * length) - n * b;
            // Height of the root within the ellipse, 0 at the top and 1 at the bottom; it shifts
            // both colours, and the tip moves towards the accent ramp further down.
            const float v = juce::jlimit (0.0f, 1.0f, (r.y - (c.y - ry)) / (2 * ry));
            const float q = j == 0 ? 0.75f : 1.0f;
            const auto root = ramp0 (juce::jlimit (0.0f, 1.0f, (0.55f - 0.3f * v) * q));
            const auto tip = ramp0 (juce::jlimit (0.0f, 1.0f, (0.88f - 0.25f * v) * q))
                                 .interpolatedWith (ramp1 (0.92f), 0.75f * v);
            fillTaperedCurve (g, r, c1, c2, e, tuftWidth * (j == 0 ? 1.1f : 0.9f), root, tip);
        }
    }
}

// Expects A left of B and T above them, because the handle offsets push outwards to the left at A
// and to the right at B.
void paintEar (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> A, juce::Point<float> B,
               juce::Point<float> T, float s, bool softTip, int detail)
{
    const auto ramp0 = [&] (float t) { return rampColour (skin.bodyRamp, t); };
    const auto ramp1 = [&] (float t) { return rampColour (skin.accentRamp, t); };

    juce::Path outer;
    outer.startNewSubPath (A);
    if (! softTip)
    {
        // Both handles next to T lie 8 units below it, so the sides meet in a point. In the soft
        // form they are level with T, which makes the curve run flat across the tip and rounds it.
        outer.cubicTo ({ A.x + 0.45f * (T.x - A.x) - 5, A.y + 0.45f * (T.y - A.y) }, { T.x - 3, T.y + 8 }, T);
        outer.cubicTo ({ T.x + 6, T.y + 8 }, { B.x + 0.45f * (T.x - B.x) + 5, B.y + 0.45f * (T.y - B.y) }, B);
    }
    else
    {
        outer.cubicTo ({ A.x + 0.5f * (T.x - A.x) - 7, A.y + 0.5f * (T.y - A.y) - 3 }, { T.x - 9, T.y }, T);
        outer.cubicTo ({ T.x + 10, T.y }, { B.x + 0.5f * (T.x - B.x) + 6, B.y + 0.5f * (T.y - B.y) - 3 }, B);
    }
    outer.closeSubPath();

    if (detail >= 2)
        paintkit::shadow (g, outer, 0.3f, 1.5f, 2.5f);
    const auto M = (A + B) * 0.5f;
    paintkit::linear (g, outer, ramp0 (paintkit::clamp01 (0.95f * s)), T, ramp0 (paintkit::clamp01 (0.25f * s)), M);

    // The inner shape spans 32 % to 90 % of the base and stops a fifth of the way below the tip,
    // leaving a wider rim on the A side.
    const auto P1 = A + (B - A) * 0.32f + juce::Point<float> (0, -3);
    const auto P2 = A + (B - A) * 0.9f + juce::Point<float> (0, -1);
    const auto Ti = T + (M - T) * 0.2f + juce::Point<float> (2, 0);
    const float g1 = softTip ? 1.0f : 5.0f, g2 = softTip ? 2.0f : 5.0f;
    juce::Path inner;
    inner.startNewSubPath (P1);
    inner.cubicTo (P1 + (Ti - P1) * 0.5f + juce::Point<float> (-2, 0), { Ti.x - 2.5f, Ti.y + g1 }, Ti);
    inner.cubicTo ({ Ti.x + 3, Ti.y + g2 }, P2 + (Ti - P2) * 0.5f + juce::Point<float> (2, 0), P2);
    inner.closeSubPath();
    paintkit::linear (g, inner, creatureInkColour (skin), (P1 + P2) * 0.5f,
                      ramp0 (paintkit::clamp01 (0.4f * s)).interpolatedWith (ramp1 (0.6f), 0.5f), Ti);

    const int n = detail >= 2 ? 6 : 3;
    const float divisor = detail >= 2 ? 5.0f : 2.0f;
    // The start is fixed and no seed is passed in, so ears at the same detail share their tuft
    // variation.
    std::uint32_t m = 1032529525u;
    for (int k = 0; k < n; ++k, m += hashStep)
    {
        const float f = 0.15f + 0.7f * (float) k / divisor;
        const auto r = P1 + (P2 - P1) * f + juce::Point<float> (0, 2);
        const float u = 0.5f + 0.25f * hashUnit (m);
        // Each tuft covers between half and three quarters of the height up to Ti, and so stays
        // short of the inner tip.
        const juce::Point<float> e (r.x + u * (Ti.x - r.x) + 3 + 2.0f * (float) k / (float) n, r.y + u * (Ti.y - r.y));
        paintkit::linear (g, taperedCurvePath (r, r + (e - r) * 0.4f + juce::Point<float> (1.5f, 0), r + (e - r) * 0.75f, e, 3.2f),
                          ramp1 (paintkit::clamp01 (0.75f * s + 0.1f)).withAlpha ((juce::uint8) 0xE6), r,
                          ramp1 (1.0f).withAlpha ((juce::uint8) 0xCC), e);
    }
    strokeInkOutline (g, skin, outer, 0.9f, 0.8f);
}

// Skipped points still advance the state and i, so changing area leaves the remaining strokes
// where they were, with the same colours. y1 must differ from y0, because the shade divides by
// their difference.
void paintFurStrokes (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& area, float x0, float x1,
                      float y0, float y1, int count, int seed)
{
    const auto ink = creatureInkColour (skin);
    std::uint32_t m = (std::uint32_t) seed * hashSecond + 3322701032u;
    for (int i = 0; i < count; ++i, m += hashStep)
    {
        const float x = x0 + (x1 - x0) * hashUnit (m - hashSecond);
        const float y = y0 + (y1 - y0) * hashUnit (m);
        if (! area.contains (x, y, 1.0f))
            continue;
        // Falls from 0.95 at y0 to 0.2 at y1, following the head's own shading from top to bottom.
        const float t = juce::jlimit (0.0f, 1.0f, 0.95f - 0.75f * (y - y0) / (y1 - y0));
        const float length = 4.0f + 3.5f * hashUnit (m + hashSecond);
        g.setColour (i % 2 == 0 ? ink.withAlpha ((juce::uint8) 0x38)
                                : rampColour (skin.bodyRamp, juce::jlimit (0.0f, 1.0f, t + 0.2f)).withAlpha ((juce::uint8) 0x73));
        g.drawLine (x, y, x - length, y + 0.2f * length, 0.7f);
    }
}
