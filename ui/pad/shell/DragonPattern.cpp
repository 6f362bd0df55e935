/*
 * Draws a dragon from a table of samples along a wavy line. The curve's phase, height and centre
 * come from the random generator; sampling then stores a point, a normal and a width for each
 * step, and the body parts are placed by sample index and by a fraction of the half width.
 * Painting runs from back to front: clouds, back spines, legs, body, scales and belly inside the
 * body's outline, contour, head, pearl. That order hides the roots of spines and legs.
 */
#include "ui/pad/shell/ShellPatternKinds.h"

#include <algorithm>
#include <cmath>

// Kind 24: a serpent dragon wound across the shell along a seeded curve, with its pearl ahead of the head.

namespace shellpattern
{
namespace
{
using Pt = juce::Point<float>;
// Index of the last sample, so the tables hold 261 entries. Fixed indices further down, such as
// 254 for the neck and 258 for the shading, are chosen to fit it and must move with it.
constexpr int lastSample = 260;

// The first three fields must be set before sample() runs, and sample() must run before offset()
// or the tables are read.
struct Body
{
    float phase, amplitude, centre;
    Pt points[lastSample + 1], normals[lastSample + 1];
    float widths[lastSample + 1];

    // For t from 0 to 1, x runs steadily from -60 to 1090. The second sine varies the height of
    // the wave: it starts at about 0.73 of the amplitude, reaches all of it a little past the
    // middle and ends near 0.82.
    Pt spine (float t) const
    {
        return { 1150.0f * t - 60.0f, centre + amplitude * std::sin (6.2f * t + phase) * (0.55f + 0.45f * std::sin (2.1f * t + 0.4f)) };
    }

    void sample()
    {
        for (int i = 0; i <= lastSample; ++i)
        {
            const auto t = (float) i / (float) lastSample;
            points[i] = spine (t);
            // The direction comes from points just before and after t. At both ends one of them is
            // clamped, which leaves a one-sided difference. The floor on the length guards the
            // division.
            const auto d = spine (std::min (1.0f, t + 0.004f)) - spine (std::max (0.0f, t - 0.004f));
            const auto l = std::max (0.001f, d.getDistanceFromOrigin());
            // The direction turned by a quarter. As x always grows along the spine and y points
            // down, the normal points down the screen all the way, so positive fractions are the
            // belly side and negative ones the back.
            normals[i] = { -d.y / l, d.x / l };
            const auto q = std::min (t / 0.35f, 1.0f);
            // The width swells from 10 at the tail to 72 at 35 percent of the length, fast at
            // first and then levelling off. Past 86 percent the swelling shrinks by up to 28
            // percent, ending at about 54.6 behind the head.
            widths[i] = (2.0f - q) * q * 62.0f * (t > 0.86f ? 1.0f - (t - 0.86f) * 0.28f / 0.14f : 1.0f) + 10.0f;
        }
    }

    // Widths are full widths, so k = 1 and k = -1 lie on the body's two edges: at a width of 72, k
    // = -1 is 36 units up the back.
    Pt offset (int i, float k) const { return points[i] + normals[i] * (widths[i] * 0.5f * k); }
};

void cloudCurls (ShellPatternContext& c, float a, juce::Colour gold)
{
    for (auto centre : c.scatter (7, 220.0f, 80.0f, 960.0f))
    {
        const auto x = centre.x, y = centre.y;
        const auto e = 26.0f + 20.0f * c.rng.nextFloat();
        // All three spirals and the sweep below them go into one path. Stroked together, a
        // translucent colour does not build up where the lines cross.
        juce::Path curl;
        for (int j = 0; j < 3; ++j)
        {
            const auto cx = x + 1.15f * e * (float) (j - 1);
            const auto cy = y - (j == 1 ? 0.35f * e : 0.0f);
            for (int q = 0; q <= 30; ++q)
            {
                const auto s = (float) q / 30.0f;
                // The angle runs from -1.2 to 4 while the radius shrinks from 0.75 e to 0.3 e, so
                // the line winds inwards.
                const auto angle = 5.2f * s - 1.2f;
                const auto rho = e * (0.75f - 0.45f * s);
                const Pt p (cx + rho * std::cos (angle), cy + 0.85f * rho * std::sin (angle));
                if (q == 0)
                    curl.startNewSubPath (p);
                else
                    curl.lineTo (p);
            }
        }
        curl.startNewSubPath (x - 2.2f * e, y + 0.55f * e);
        curl.quadraticTo (x, y + 0.95f * e, x + 2.2f * e, y + 0.55f * e);
        // A wide faint stroke goes first as a glow, and the narrow strong line lies on top of it.
        c.g.setColour (at (gold, 0.25f * a));
        c.g.strokePath (curl, roundStroke (7.0f));
        c.g.setColour (at (gold, 0.8f * a));
        c.g.strokePath (curl, roundStroke (2.4f));
    }
}

void head (juce::Graphics& g, const Body& b, float opacity, juce::Colour body, juce::Colour dark, juce::Colour gold,
           juce::Colour red, juce::Colour eye)
{
    const auto hx = b.points[lastSample].x, hy = b.points[lastSample].y;
    // The heading is taken over the last six samples, so the head continues the line of the neck.
    const auto heading = std::atan2 (b.points[lastSample].y - b.points[254].y, b.points[lastSample].x - b.points[254].x);
    juce::Graphics::ScopedSaveState state (g);
    // From here on the head is drawn as if it faced right, with the turn about its anchor supplied
    // by the transform. The saved state removes it on return; otherwise the pearl would be turned
    // too.
    g.addTransform (juce::AffineTransform::rotation (heading, hx, hy));
    const auto A = opacity;

    for (int m = 0; m < 7; ++m)
    {
        const auto y = hy - 26.0f + 8.0f * (float) m;
        juce::Path mane;
        mane.startNewSubPath (hx + 4.0f, y);
        // The remainder by three varies how far the strands reach back: 58, 66 and 74 units, then
        // again from the start.
        mane.cubicTo (hx - 20.0f, y - 14.0f, hx - 34.0f, y + 12.0f, hx - 58.0f - 8.0f * (float) (m % 3), y - 4.0f);
        g.setColour (at (red, 0.9f * A));
        g.strokePath (mane, roundStroke (5.0f));
        g.setColour (at (gold, A));
        g.strokePath (mane, roundStroke (1.6f));
    }

    for (const auto e : { -1.0f, -0.6f })
    {
        juce::Path horn;
        horn.startNewSubPath (hx + 8.0f, hy - 20.0f);
        horn.quadraticTo (hx - 10.0f, hy - 48.0f + 6.0f * e, hx - 34.0f, hy - 58.0f + 4.0f * e);
        horn.startNewSubPath (hx - 8.0f, hy - 42.0f);
        horn.quadraticTo (hx - 2.0f, hy - 58.0f, hx + 6.0f, hy - 64.0f);
        const auto first = e < -0.8f;
        g.setColour (at (first ? gold : gold.darker (0.35f), A));
        g.strokePath (horn, roundStroke (first ? 4.0f : 3.0f));
    }

    g.setColour (at (red.darker (0.4f), A));
    // The inside of the mouth is laid before jaw and skull, so it is seen only in the gap between
    // them.
    g.fillEllipse (hx + 30.0f, hy - 2.0f, 40.0f, 14.0f);

    juce::Path jaw;
    jaw.startNewSubPath (hx + 28.0f, hy + 4.0f);
    jaw.quadraticTo (hx + 56.0f, hy + 10.0f, hx + 76.0f, hy + 16.0f);
    jaw.quadraticTo (hx + 58.0f, hy + 24.0f, hx + 20.0f, hy + 20.0f);
    jaw.closeSubPath();

    juce::Path skull;
    skull.startNewSubPath (hx - 6.0f, hy - 22.0f);
    skull.cubicTo (hx + 16.0f, hy - 36.0f, hx + 44.0f, hy - 30.0f, hx + 58.0f, hy - 18.0f);
    skull.quadraticTo (hx + 82.0f, hy - 20.0f, hx + 90.0f, hy - 8.0f);
    skull.quadraticTo (hx + 84.0f, hy - 1.0f, hx + 60.0f, hy - 2.0f);
    skull.lineTo (hx + 30.0f, hy + 2.0f);
    skull.quadraticTo (hx + 10.0f, hy + 16.0f, hx - 8.0f, hy + 18.0f);
    skull.closeSubPath();

    g.setColour (at (body, A));
    g.fillPath (jaw);
    g.fillPath (skull);

    // Teeth go over the filled skull but under its outline, which then covers their upper edge.
    g.setColour (at (white, A));
    for (int j = 0; j < 4; ++j)
    {
        juce::Path tooth;
        const auto x = hx + 38.0f + 10.0f * (float) j;
        tooth.addTriangle (x, hy - 1.0f, x + 6.0f, hy - 1.0f, x + 3.0f, hy + 5.0f);
        g.fillPath (tooth);
    }

    g.setColour (at (dark, A));
    g.strokePath (skull, juce::PathStrokeType (2.2f));
    g.strokePath (jaw, juce::PathStrokeType (1.8f));

    juce::Path brow;
    brow.startNewSubPath (hx + 26.0f, hy - 22.0f);
    brow.quadraticTo (hx + 40.0f, hy - 32.0f, hx + 52.0f, hy - 22.0f);
    g.setColour (at (gold, A));
    g.strokePath (brow, roundStroke (3.0f));

    g.setColour (at (eye, A));
    g.fillEllipse (hx + 33.0f, hy - 22.0f, 15.0f, 10.0f);
    g.setColour (at (black, A));
    g.fillEllipse (hx + 39.0f, hy - 21.5f, 5.0f, 9.0f);
    g.setColour (at (dark, A));
    g.fillEllipse (hx + 80.0f, hy - 12.0f, 4.0f, 3.0f);

    for (const auto w : { -1.0f, 1.0f })
    {
        juce::Path whisker;
        whisker.startNewSubPath (hx + 84.0f, hy - 6.0f);
        whisker.cubicTo (hx + 120.0f, hy + 34.0f * w - 6.0f, hx + 150.0f, hy - 26.0f * w, hx + 196.0f, hy + 40.0f * w);
        g.setColour (at (gold, 0.35f * A));
        g.strokePath (whisker, roundStroke (5.0f));
        g.setColour (at (gold, A));
        g.strokePath (whisker, roundStroke (2.0f));
    }
}
} // namespace

// The pearl sits ahead of and above the given point, held inside the shell. The dragon's last
// sample has x = 1090, so 1260 is cut to 1250; a neck at y = 180 gives 70, which is raised to 90.
// To match the drawing, a caller has to pass that last sample.
Pt dragonPearlCentre (Pt neck)
{
    return { std::min (neck.x + 170.0f, 1250.0f), juce::jlimit (90.0f, 900.0f, neck.y - 110.0f) };
}

void paintChineseDragon (ShellPatternContext& c, float a)
{
    const auto p1 = c.palette[1];
    const auto body = p1.withSaturation (std::min (1.0f, p1.getSaturation() + 0.25f)).withMultipliedBrightness (1.05f);
    const auto dark = body.darker (0.9f);
    const auto belly = c.palette[3].brighter (0.5f).withSaturation (0.35f);
    const juce::Colour gold (0xfff2c14e), red (0xffe8502a), ivory (0xfff5ecd6), eye (0xfffff2b0);
    // The strength is lifted and capped: 0.3 becomes 0.54, and anything from about 0.56 up is
    // full. The clouds get the plain strength and stay fainter.
    const auto A = std::min (1.0f, 1.8f * a);
    auto& g = c.g;

    // The clouds use random numbers before the body does, so changing their count or their draws
    // also changes the dragon's curve.
    cloudCurls (c, a, gold);

    auto b = std::make_unique<Body>();
    b->phase = 6.0f * c.rng.nextFloat();
    b->amplitude = 130.0f + 80.0f * c.rng.nextFloat();
    b->centre = 430.0f + 160.0f * c.rng.nextFloat();
    b->sample();

    // The contour starts at the spine's first point, runs along the back to the head and returns
    // along the belly. Leaving out sample 0 on both edges gives the tail its tip.
    juce::Path outline;
    outline.startNewSubPath (b->points[0]);
    for (int i = 1; i <= lastSample; ++i)
        outline.lineTo (b->offset (i, -1.0f));
    for (int i = lastSample; i >= 1; --i)
        outline.lineTo (b->offset (i, 1.0f));
    outline.closeSubPath();

    // A spine spans six of every seven samples, leaving a gap of one. The last starts at 238 and
    // reads up to 244, inside the tables. Bases lie at 0.8 of the half width, so the body fill
    // covers them.
    for (int s = 14; s < 240; s += 7)
    {
        const auto pa = b->offset (s, -0.8f), pb = b->offset (s + 6, -0.8f);
        const auto h = (0.55f + 0.25f * std::sin (0.7f * (float) s)) * b->widths[s];
        // The tip rises from the back edge and is pushed towards the head by 0.6 of the spine's
        // base, so the spines lean forward.
        const auto tip = b->offset (s + 5, -1.0f) - b->normals[s + 5] * h + (b->points[s + 6] - b->points[s]) * 0.6f;
        juce::Path spine;
        spine.startNewSubPath (pa);
        spine.quadraticTo ((pa + tip) * 0.5f - b->normals[s] * 4.0f, tip);
        spine.lineTo (pb);
        spine.closeSubPath();
        g.setGradientFill (juce::ColourGradient (at (red, A), pa.x, pa.y, at (gold, A), tip.x, tip.y, false));
        g.fillPath (spine);
        g.setColour (at (dark, 0.8f * A));
        g.strokePath (spine, juce::PathStrokeType (1.2f));
    }

    for (const auto h : dragonLegSamples)
    {
        const auto hip = b->offset (h, 0.7f);
        const auto n = b->normals[h];
        // The leg's sample is used as an index directly and must lie within the tables; only the
        // look-ahead of four is clamped. Dividing by the length makes t a unit step towards the
        // head.
        auto t = b->points[std::min (lastSample, h + 4)] - b->points[h];
        t = t / std::max (0.001f, t.getDistanceFromOrigin());
        // The knee goes down and slightly back, the foot further down and forward, which gives the
        // leg its bend.
        const auto knee = hip + n * 34.0f - t * 10.0f;
        const auto foot = knee + n * 16.0f + t * 22.0f;
        juce::Path leg;
        leg.startNewSubPath (hip - t * 11.0f);
        leg.quadraticTo (knee - t * 8.0f, foot);
        leg.lineTo (foot + t * 6.0f);
        leg.quadraticTo (knee + t * 8.0f, hip + t * 11.0f);
        leg.closeSubPath();
        g.setColour (at (body, A));
        g.fillPath (leg);
        g.setColour (at (dark, A));
        g.strokePath (leg, juce::PathStrokeType (1.6f));

        g.setColour (at (ivory, A));
        for (int k = -1; k <= 1; ++k)
        {
            const auto base = foot + t * (5.0f * (float) k + 3.0f);
            const auto tip = base + t * 9.0f + n * 7.0f + Pt (t.y, -t.x) * (2.0f * (float) k);
            juce::Path claw;
            claw.startNewSubPath (base - t * 2.0f);
            claw.quadraticTo (base + n * 6.0f, tip);
            claw.lineTo (base + t * 2.0f);
            claw.closeSubPath();
            g.fillPath (claw);
        }
    }

    // Filling the body now covers the hips and the bases of the spines.
    g.setColour (at (body, A));
    g.fillPath (outline);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Shading, scales and belly overshoot the body, with fractions up to 1.05, and this clip
        // trims them. It ends with the block, so the contour afterwards keeps its full stroke
        // width.
        g.reduceClipRegion (outline);

        g.setColour (at (dark, 0.35f * A));
        for (int i = 0; i <= 258; i += 2)
            g.fillPath (polygon ({ b->offset (i, -1.05f), b->offset (i + 2, -1.05f), b->offset (i + 2, -0.25f), b->offset (i, -0.25f) }));

        for (int r = 0; r < 4; ++r)
        {
            // Rows sit at -0.8, -0.38, 0.04 and 0.46 of the half width. Odd rows start three
            // samples later, half a step. The belly band, laid afterwards from 0.3 down, covers
            // much of the fourth row.
            const auto k = 0.42f * (float) r - 0.8f;
            for (int s = (r % 2 == 0) ? 0 : 3; s < 252; s += 6)
            {
                const auto u = 0.16f * b->widths[s];
                // Marks under 2 units are skipped, which means a body narrower than 12.5, as at
                // the tail's first sample.
                if (u < 2.0f)
                    continue;
                const auto d = b->points[s + 1] - b->points[s];
                const auto beta = std::atan2 (d.y, d.x);
                const auto centre = b->offset (s, k);
                juce::Path mark;
                // Arc angles count clockwise from the top, so this arc bulges along the body's
                // direction, towards the head, and is open towards the tail.
                mark.addCentredArc (centre.x, centre.y, 1.15f * u, u, beta, 0.3f, juce::MathConstants<float>::pi - 0.3f, true);
                g.setColour (at (dark, 0.7f * A));
                g.strokePath (mark, juce::PathStrokeType (1.5f));
                juce::Path shine;
                shine.addCentredArc (centre.x, centre.y, 0.8f * u, 0.65f * u, beta, 0.6f, 1.4f, true);
                g.setColour (at (body.brighter (0.6f), 0.55f * A));
                g.strokePath (shine, juce::PathStrokeType (1.1f));
            }
        }

        juce::Path band;
        band.startNewSubPath (b->offset (6, 0.25f));
        for (int i = 6; i <= 254; ++i)
            band.lineTo (b->offset (i, 0.3f));
        for (int i = 254; i >= 6; --i)
            band.lineTo (b->offset (i, 1.05f));
        band.closeSubPath();
        g.setColour (at (belly, A));
        g.fillPath (band);

        g.setColour (at (dark, 0.45f * A));
        for (int i = 8; i < 252; i += 5)
            g.drawLine ({ b->offset (i, 0.3f), b->offset (i, 1.05f) }, 1.2f);
    }

    g.setColour (at (dark, A));
    g.strokePath (outline, roundStroke (2.4f));
    g.setColour (at (gold, 0.55f * A));
    g.strokePath (outline, juce::PathStrokeType (0.9f));

    head (g, *b, A, body, dark, gold, red, eye);

    const auto pearl = dragonPearlCentre (b->points[lastSample]);
    const auto px = pearl.x, py = pearl.y;
    g.setColour (at (red, 0.8f * A));
    for (int q = 0; q < 8; ++q)
    {
        const auto theta = juce::MathConstants<float>::twoPi * (float) q / 8.0f;
        juce::Path swirl;
        // The swirls start at radius 18, under the pearl of radius 21 that is drawn after them, so
        // they seem to grow out of its edge.
        swirl.startNewSubPath (px + 18.0f * std::cos (theta), py + 18.0f * std::sin (theta));
        swirl.quadraticTo (px + 34.0f * std::cos (theta + 0.5f), py + 34.0f * std::sin (theta + 0.5f),
                           px + 42.0f * std::cos (theta + 0.25f), py + 42.0f * std::sin (theta + 0.25f));
        g.strokePath (swirl, roundStroke (4.0f));
    }
    g.setGradientFill (juce::ColourGradient (at (white, A), px - 7.0f, py - 8.0f, at (gold, A), px + 22.0f, py + 22.0f, true));
    g.fillEllipse (px - 21.0f, py - 21.0f, 42.0f, 42.0f);
    g.setColour (at (dark, 0.6f * A));
    g.drawEllipse (px - 21.0f, py - 21.0f, 42.0f, 42.0f, 1.5f);
}
} // namespace shellpattern
