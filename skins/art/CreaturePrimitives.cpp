/*
 * Paints shared parts of creatures, such as tubes, limbs, scales, sheens and the band at a join.
 * Ramp colours are looked up through rampColour, and tubes and limbs get their shapes from
 * ribbonPath as closed bands that are then filled and stroked. The painters layer back to front,
 * so the order of the drawing calls shapes the picture. Tubes and limbs add finer marks when
 * detail is above 1.
 */
#include "skins/art/CreaturePrimitives.h"

#include "skins/art/BodyPath.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Colour white (0xffffffff), black (0xff000000);
constexpr float rampStops[5] = { 0.0f, 0.25f, 0.55f, 0.85f, 1.0f };
} // namespace

juce::Colour rampColour (const juce::Colour* palette, float t) noexcept
{
    t = juce::jlimit (0.0f, 1.0f, t);
    int k = 1;
    // Needs five palette entries. For t = 0.4, k stops at 2 and the colour is halfway between
    // palette[1] and palette[2]: (0.4 - 0.25) / 0.3 = 0.5.
    while (k < 4 && t > rampStops[k])
        ++k;
    return palette[k - 1].interpolatedWith (palette[k], (t - rampStops[k - 1]) / (rampStops[k] - rampStops[k - 1]));
}

juce::Colour creatureInkColour (const CreatureSkin& skin) noexcept
{
    // Full alpha is forced so that even a translucent colour gives solid ink; callers then set the
    // alpha they need.
    return skin.colour (0).darker (0.8f).withAlpha ((juce::uint8) 0xff);
}

juce::Colour limbColour (const CreatureSkin& skin) noexcept
{
    return skin.glow[0].interpolatedWith (rampColour (skin.accentRamp, 0.4f), 0.35f).darker (0.15f);
}

juce::Point<float> rotatePoint (juce::Point<float> point, juce::Point<float> c, float angle) noexcept
{
    const auto d = point - c;
    const float cs = std::cos (angle), sn = std::sin (angle);
    // A quarter turn takes (1, 0) about the origin to (0, 1), which is clockwise on screen because
    // y grows downward.
    return { c.x + d.x * cs - d.y * sn, c.y + d.y * cs + d.x * sn };
}

void strokeInkOutline (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& path, float width, float alpha)
{
    g.setColour (creatureInkColour (skin).withAlpha (alpha));
    g.strokePath (path, paintkit::roundStroke (width));
}

void fillPathSheen (juce::Graphics& g, const juce::Path& path, float yTop, float yBottom, float x, float alphaTop,
                    float alphaBottom)
{
    juce::ColourGradient gradient (white.withAlpha (alphaTop), { x, yTop }, black.withAlpha (alphaBottom),
                                   { x, yBottom }, false);
    // The white fades out by 38% of the way down and the shade builds from there: with yTop 0 and
    // yBottom 100, the sheen is clear at y = 38.
    gradient.addColour (0.38, white.withAlpha ((juce::uint8) 0));
    g.setGradientFill (gradient);
    g.fillPath (path);
}

void fillPathBelly (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& path, juce::Point<float> point1,
                    juce::Point<float> point2)
{
    juce::ColourGradient gradient (skin.glow[2], point1, creatureInkColour (skin), point2, false);
    gradient.addColour (0.3, skin.glow[1]);
    gradient.addColour (0.7, skin.glow[0].darker (0.7f));
    g.setGradientFill (gradient);
    g.fillPath (path);
}

void paintScale (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> c, float L, float W, float s)
{
    juce::Path path;
    // The blunt side is at c.x + L / 2, where closing the path draws a straight edge of height W;
    // the two mirrored curves meet in the tip at c.x - L / 2.
    path.startNewSubPath (c.x + L / 2, c.y - W / 2);
    path.cubicTo (c.x - 0.05f * L, c.y - 0.62f * W, c.x - 0.42f * L, c.y - 0.3f * W, c.x - L / 2, c.y);
    path.cubicTo (c.x - 0.42f * L, c.y + 0.3f * W, c.x - 0.05f * L, c.y + 0.62f * W, c.x + L / 2, c.y + W / 2);
    path.closeSubPath();
    paintkit::linear (g, path, rampColour (skin.bodyRamp, s + 0.14f), { c.x - 0.2f * L, c.y - 0.3f * W },
                      rampColour (skin.bodyRamp, 0.35f * s), { c.x + 0.4f * L, c.y + W / 2 });
    g.setColour (creatureInkColour (skin).withAlpha ((juce::uint8) 0x80));
    g.strokePath (path, juce::PathStrokeType (0.55f));
}

juce::Path bezierRibbonPath (juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                             juce::Point<float> p3, float startWidth, float endWidth, int segments)
{
    return ribbonPath (sampleCubic (p0, c1, c2, p3, segments), startWidth, endWidth);
}

void paintTube (juce::Graphics& g, const CreatureSkin& skin, const std::vector<juce::Point<float>>& points, float w0,
                float w1, float shade, int detail)
{
    const int n = (int) points.size();
    if (n < 3)
        return;
    const bool full = detail > 1;
    const auto body = ribbonPath (points, w0, w1);
    if (full)
        paintkit::shadow (g, body, 0.3f, 1.5f, 3.0f);
    // Both ramp positions rise with shade: 0 gives 0.18 to 0.4 and 1 gives 0.48 to 0.95 along the
    // tube.
    paintkit::linear (g, body, rampColour (skin.bellyRamp, 0.3f * shade + 0.18f), points[0],
                      rampColour (skin.bellyRamp, 0.55f * shade + 0.4f), points[(size_t) n - 1]);

    auto widthAt = [&] (int i) { return w0 + (w1 - w0) * (float) i / (float) (n - 1); };
    if (full)
    {
        const auto bandColour = creatureInkColour (skin).withAlpha (0.32f);
        // Cross bands sit at every third sample away from the ends; ten points give bands at 2 and
        // 5. The bounds keep both neighbours valid.
        for (int i = 2; i < n - 3; i += 3)
        {
            const auto d = points[(size_t) i + 1] - points[(size_t) i - 1];
            const auto L = std::max (d.getDistanceFromOrigin(), 0.0001f);
            const juce::Point<float> u (-d.y / L, d.x / L);
            const float h = widthAt (i) / 2.0f;
            g.setColour (bandColour);
            g.drawLine ({ points[(size_t) i] + u * h, points[(size_t) i] - u * h }, 0.9f);
        }

        juce::Path highlight;
        highlight.startNewSubPath (points[1].x, points[1].y - 0.2f * w0);
        // The line is lifted up the screen by a fifth of the local width, whichever way the tube
        // runs.
        for (int i = 2; i <= n - 2; ++i)
            highlight.lineTo (points[(size_t) i].x, points[(size_t) i].y - 0.2f * widthAt (i));
        g.setColour (white.withAlpha ((shade + 0.5f) * 0.22f));
        g.strokePath (highlight, paintkit::roundStroke (1.0f));
    }
    // Drawn last so that the ink covers the ends of the bands.
    strokeInkOutline (g, skin, body, 0.9f, 0.85f);
}

void paintLimb (juce::Graphics& g, const CreatureSkin& skin, const std::vector<juce::Point<float>>& points, float w0,
                float w1, bool claws, int detail, float clawLength)
{
    const int n = (int) points.size();
    if (n < 2)
        return;
    const auto colour = limbColour (skin);
    auto body = ribbonPath (points, w0, w1);
    if (claws)
    {
        const auto e = points[(size_t) n - 1];
        const auto d = e - points[(size_t) n - 2];
        // u points out of the limb's end and p across it. If the last two points coincide, u is
        // zero and the claws collapse onto e.
        const auto u = d / std::max (d.getDistanceFromOrigin(), 0.0001f);
        const juce::Point<float> p (-u.y, u.x);
        const float len = clawLength > 0.0f ? clawLength : 2.4f * w0;
        for (const float sideSign : { 1.0f, -1.0f })
        {
            const auto q = p * sideSign;
            // Each claw bends away from the axis: with the default length, w0 = 5 gives len 12, so
            // its tip lies 12 ahead and 5.04 to the side. Adding it to body lets one fill and one
            // stroke cover limb and claws.
            body.addPath (ribbonPath (sampleCubic (e, e + u * (0.4f * len), e + u * (0.8f * len) + q * (0.18f * len),
                                                   e + u * len + q * (0.42f * len), 6),
                                      w1, 0.4f));
        }
    }
    g.setColour (colour);
    g.fillPath (body);
    g.setColour (colour.darker (0.8f).withAlpha ((juce::uint8) 0xcc));
    g.strokePath (body, juce::PathStrokeType (0.7f));

    if (detail > 1)
    {
        juce::Path crease;
        crease.startNewSubPath (points[0]);
        for (int i = 1; i <= n - 2; ++i)
            crease.lineTo (points[(size_t) i]);
        g.setColour (colour.darker (0.6f).withAlpha ((juce::uint8) 0x80));
        g.strokePath (crease, juce::PathStrokeType (0.6f));
    }
}

void paintJoinBand (juce::Graphics& g, const CreatureSkin& skin, float h)
{
    for (int i = 0; i < 4; ++i)
    {
        const float f = (float) (i + 1) * 0.25f;
        juce::ColourGradient gradient (rampColour (skin.bodyRamp, 0.84f).withMultipliedAlpha (f), { 0.0f, -h },
                                       rampColour (skin.bodyRamp, 0.12f).withMultipliedAlpha (f), { 0.0f, h }, false);
        gradient.addColour (0.5, rampColour (skin.bodyRamp, 0.46f).withMultipliedAlpha (f));
        g.setGradientFill (gradient);
        // The strips start at x = -12, -9, -6 and -3 with strengths 0.25, 0.5, 0.75 and 1, so the
        // band fades in from the left. Widths of 3.6 on a pitch of 3 leave no gaps, and the last
        // strip runs on to x = 12.
        g.fillRect (juce::Rectangle<float> (3.0f * (float) i - 12.0f, -h - 0.5f, i < 3 ? 3.6f : 15.0f, 2.0f * h + 1.0f));
    }
}
