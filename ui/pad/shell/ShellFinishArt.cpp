/*
 * Paints the decorative art of one shell finish onto a fixed 1320 by 990 canvas. The entry point
 * at the bottom picks a generator by finish number and hands it a freshly seeded random source
 * where it needs one, so the order of random calls inside a generator is part of its look. Finish
 * 18 is the composite case: it decodes a seed into pattern, overlay, surface, trim, material and
 * scratches and lays them down in that order, or paints a creature instead. The code here sets no
 * clip and leaves the last colour or gradient set on the graphics context, so a caller that cares
 * about either must handle it.
 */
#include "ui/pad/shell/ShellLayers.h"
#include "ui/pad/shell/ShellPattern.h"

#include "skins/art/CreaturePrimitives.h"
#include "skins/art/SignatureFinish.h"
#include "skins/creature/CreaturePainter.h"
#include "skins/creature/SkinTile.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinModel.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

// The art that tells one shell finish from another. Every generator is seeded afresh on each paint, so a
// finish looks the same on every paint and on every machine.

namespace
{
const juce::Colour white { 0xffffffff }, black { 0xff000000 };
// White at alpha 0 rather than transparent black, so a gradient from white to this changes only in
// opacity and not in hue.
const juce::Colour transparentWhite { 0x00ffffff };

using Rng = juce::Random;

void slate (juce::Graphics& g)
{
    g.setColour (white.withAlpha (0.015f));
    for (int y = 80; y < 990; y += 4)
        g.drawHorizontalLine (y, 0.0f, 1320.0f);
}

// Each mark takes four draws in a fixed order: x, y, length, direction. The line only runs right
// or down from its start point, and the dot sits on that start point.
void smoke (juce::Graphics& g, Rng& r, juce::Colour accent)
{
    g.setColour (accent.withAlpha (0.07f));
    for (int i = 0; i < 90; ++i)
    {
        const auto x = 1320.0f * r.nextFloat();
        const auto y = 80.0f + 780.0f * r.nextFloat();
        const auto len = 20.0f + 80.0f * r.nextFloat();
        if (r.nextBool())
            g.drawLine (x, y, x + len, y, 1.2f);
        else
            g.drawLine (x, y, x, y + len, 1.2f);
        g.fillEllipse (x - 2.0f, y - 2.0f, 4.0f, 4.0f);
    }
}

void carbon (juce::Graphics& g)
{
    g.setColour (white.withAlpha (0.018f));
    // Integer division numbers the rows: y = 60 gives 7, which is odd, so x starts at 8, and y =
    // 68 gives 8, so x starts at 0. Neighbouring rows are therefore shifted by half of the 16-unit
    // pitch.
    for (int y = 60; y < 990; y += 8)
        for (int x = ((y / 8) % 2 == 1) ? 8 : 0; x < 1320; x += 16)
            g.fillRect ((float) x, (float) y, 8.0f, 4.0f);
}

void deepWave (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xffa45bff).withAlpha (0.05f));
    for (int i = 0; i < 9; ++i)
    {
        juce::Path p;
        for (int x = 0; x <= 1320; x += 12)
        {
            // Baselines lie 80 apart, from 140 to 780, and the wave adds at most 16 either way.
            // Adding i to the phase moves each line one radian on from the line above, so the
            // crests drift sideways instead of stacking.
            const auto y = 140.0f + 80.0f * (float) i + 16.0f * std::sin (0.012f * (float) x + (float) i);
            if (x == 0)
                p.startNewSubPath ((float) x, y);
            else
                p.lineTo ((float) x, y);
        }
        g.strokePath (p, juce::PathStrokeType (1.5f));
    }
}

// The gradient is radial: the first point is its centre and the second only fixes the radius. From
// (300, 80) to (700, 600) the white fades out about 656 units from the centre.
void radialSheen (juce::Graphics& g, float x1, float y1, float x2, float y2)
{
    g.setGradientFill (juce::ColourGradient (white.withAlpha (0.35f), x1, y1, transparentWhite, x2, y2, true));
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
}

void superBlack (juce::Graphics& g)
{
    juce::Path band;
    // A slanted band 270 wide whose lower end sits 260 further left than its top. The same path is
    // filled again 620 to the right, so both bands keep one shape.
    band.startNewSubPath (250.0f, 60.0f);
    band.lineTo (520.0f, 60.0f);
    band.lineTo (260.0f, 990.0f);
    band.lineTo (-10.0f, 990.0f);
    band.closeSubPath();
    g.setColour (white.withAlpha (0.045f));
    g.fillPath (band);
    g.fillPath (band, juce::AffineTransform::translation (620.0f, 0.0f));
}

void camo (juce::Graphics& g, Rng& r)
{
    const juce::Colour c[] { juce::Colour (0xff3d4a2c), juce::Colour (0xff1f2618), juce::Colour (0xff4f4a33) };
    for (int i = 0; i < 70; ++i)
    {
        const auto x = 1320.0f * r.nextFloat();
        const auto y = 60.0f + 820.0f * r.nextFloat();
        const auto w = 60.0f + 120.0f * r.nextFloat();
        const auto h = (0.4f + 0.4f * r.nextFloat()) * w;
        // Up to 3 radians, just under half a turn. The rotation pivots on (x, y), the corner of
        // the ellipse's bounding box and not its centre, so the angle also moves the blot away
        // from where it was placed.
        const auto angle = 3.0f * r.nextFloat();
        juce::Path p;
        p.addEllipse (x, y, w, h);
        g.setColour (c[i % 3].withAlpha (0.85f));
        g.fillPath (p, juce::AffineTransform::rotation (angle, x, y));
    }
}

// Clouds come first and stars second, both for layering and because they share one random
// sequence: changing the number of clouds would move the stars.
void galaxy (juce::Graphics& g, Rng& r)
{
    const juce::Colour c[] { juce::Colour (0xff7a3cff), juce::Colour (0xff2fa8ff), juce::Colour (0xffff4fa8) };
    for (int i = 0; i < 7; ++i)
    {
        const auto x = 1320.0f * r.nextFloat();
        const auto y = 100.0f + 700.0f * r.nextFloat();
        const auto rad = 140.0f + 180.0f * r.nextFloat();
        // The gradient radius equals the ellipse radius, so the colour reaches alpha 0 exactly at
        // the rim and the cloud shows no hard edge.
        g.setGradientFill (juce::ColourGradient (c[i % 3].withAlpha (0.22f), x, y, c[i % 3].withAlpha (0.0f), x + rad, y, true));
        g.fillEllipse (x - rad, y - rad, 2.0f * rad, 2.0f * rad);
    }

    for (int i = 0; i < 260; ++i)
    {
        const auto x = 1320.0f * r.nextFloat();
        const auto y = 60.0f + 820.0f * r.nextFloat();
        // About one star in ten comes out at the larger size. The size test uses up a draw of its
        // own, ahead of the one for brightness.
        const auto s = r.nextFloat() < 0.1f ? 2.6f : 1.3f;
        const auto a = 0.35f + 0.6f * r.nextFloat();
        g.setColour (white.withAlpha (a));
        g.fillEllipse (x, y, s, s);
    }
}

void tiger (juce::Graphics& g, Rng& r)
{
    g.setColour (juce::Colour (0xff1a0f06).withAlpha (0.85f));
    for (int i = 0; i < 26; ++i)
    {
        const auto x = 52.0f * (float) i + 20.0f * r.nextFloat();
        const auto len = 180.0f + 260.0f * r.nextFloat();
        // A stripe either hangs from y = 60 or rises from the bottom edge. With a length of 300
        // the second case gives a top of 690, so the stripe ends at 990.
        const auto top = r.nextBool() ? 60.0f : 990.0f - len;
        juce::Path p;
        p.startNewSubPath (x, top);
        // One curve bows right on the way down and the other returns to the start bowed left. The
        // path closes on itself as a blade that is widest near the middle.
        p.quadraticTo (x + 30.0f, top + len / 2.0f, x + 6.0f, top + len);
        p.quadraticTo (x - 8.0f, top + len / 2.0f, x, top);
        g.fillPath (p);
    }
}

void checker (juce::Graphics& g)
{
    g.setColour (white.withAlpha (0.07f));
    // Rows alternate as in the carbon weave: y = 60 is row 1 and starts at x = 40, y = 100 is row
    // 2 and starts at 0.
    for (int y = 60; y < 990; y += 40)
        for (int x = ((y / 40) % 2 == 1) ? 40 : 0; x < 1320; x += 80)
            g.fillRect ((float) x, (float) y, 40.0f, 40.0f);
}

void hologram (juce::Graphics& g)
{
    // All four colour stops share alpha 0x55, about a third, so the wash changes hue across the
    // shell while its strength stays even.
    juce::ColourGradient wash (juce::Colour (0x55ff5fd2), 0.0f, 80.0f, juce::Colour (0x5536e0ff), 1320.0f, 860.0f, false);
    wash.addColour (0.33, juce::Colour (0x55a45bff));
    wash.addColour (0.66, juce::Colour (0x553dffa0));
    g.setGradientFill (wash);
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);

    g.setColour (white.withAlpha (0.04f));
    // The lines move 900 to the right on their way down, so they have to start at -900 for the
    // lower left corner to be covered.
    for (int x = -900; x < 1320; x += 14)
        g.drawLine ((float) x, 60.0f, (float) x + 900.0f, 990.0f, 1.0f);
}

void lava (juce::Graphics& g, Rng& r)
{
    const juce::PathStrokeType rounded (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::PathStrokeType thin (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    for (int i = 0; i < 38; ++i)
    {
        auto x = 1320.0f * r.nextFloat();
        auto y = 60.0f + 820.0f * r.nextFloat();
        juce::Path p;
        p.startNewSubPath (x, y);
        // A random walk of six steps, each moving at most 45 along either axis. x and y carry over
        // from step to step, which keeps the crack connected.
        for (int k = 0; k < 6; ++k)
        {
            x += (r.nextFloat() - 0.5f) * 90.0f;
            y += (r.nextFloat() - 0.5f) * 90.0f;
            p.lineTo (x, y);
        }
        // The wide, faint stroke goes down first as a glow and the thin bright one covers its
        // middle. In the reverse order the glow would tint the core.
        g.setColour (juce::Colour (0xffff5a1f).withAlpha (0.18f));
        g.strokePath (p, rounded);
        g.setColour (juce::Colour (0xffffb347).withAlpha (0.8f));
        g.strokePath (p, thin);
    }
}

void matrix (juce::Graphics& g, Rng& r)
{
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain));
    for (int c = 0; c < 66; ++c)
    {
        const auto x = 20 * c + 4;
        // Between 6 and 29 glyphs in a column. The first baseline falls between 70 and 694, in
        // steps of 16 to match the glyph spacing.
        const auto k = 6 + r.nextInt (24);
        const auto y0 = 70 + 16 * r.nextInt (40);
        for (int j = 1; j <= k; ++j)
        {
            // f climbs to 1 at the last glyph, and squaring it holds the upper part of the column
            // dim. Halfway down the alpha is about 0.14, at the bottom 0.4.
            const auto f = (float) j / (float) k;
            g.setColour (juce::Colour (0xff3dff7a).withAlpha (0.05f + 0.35f * f * f));
            // Character codes 48 to 90, which run from '0' to 'Z' and take in the punctuation
            // between the digits and the letters.
            const auto ch = (juce::juce_wchar) (48 + r.nextInt (43));
            g.drawSingleLineText (juce::String::charToString (ch), x, y0 + 16 * (j - 1), juce::Justification::left);
        }
    }
}

void gold (juce::Graphics& g, Rng& r)
{
    for (int y = 60; y < 990; y += 2)
    {
        const auto c = r.nextBool() ? white : black;
        g.setColour (c.withAlpha (0.04f + 0.04f * r.nextFloat()));
        g.drawHorizontalLine (y, 0.0f, 1320.0f);
    }

    // A linear gradient holds its end colours beyond its end points, so the corner above and left
    // of (200, 60) keeps the full tint and the far side stays clear.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x66fff1c4), 200.0f, 60.0f, transparentWhite, 800.0f, 700.0f, false));
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
}

void pink (juce::Graphics& g, Rng& r)
{
    radialSheen (g, 350.0f, 90.0f, 760.0f, 640.0f);
    for (int i = 0; i < 180; ++i)
    {
        const auto x = 1320.0f * r.nextFloat();
        const auto y = 60.0f + 930.0f * r.nextFloat();
        const auto a = 0.25f + 0.5f * r.nextFloat();
        g.setColour (white.withAlpha (a));
        g.fillEllipse (x, y, 1.8f, 1.8f);
    }
}

void gameBall (juce::Graphics& g, Rng& r)
{
    const auto light = juce::Colour (0xffffa25a).withAlpha (0.18f), dark = juce::Colour (0xff7a2e06).withAlpha (0.18f);
    for (int i = 0; i < 5200; ++i)
    {
        const auto x = 1320.0f * r.nextFloat();
        const auto y = 60.0f + 940.0f * r.nextFloat();
        // Light and dark grains have the same alpha and equal odds, so the grain adds texture
        // without pushing the body colour strongly one way.
        g.setColour (r.nextBool() ? light : dark);
        g.fillEllipse (x, y, 3.0f, 3.0f);
    }

    g.setColour (juce::Colour (0xff140a04).withAlpha (0.9f));
    g.drawVerticalLine (660, 60.0f, 1000.0f);
    g.fillRect (657.0f, 60.0f, 6.0f, 940.0f);
    g.fillRect (0.0f, 470.0f, 1320.0f, 6.0f);

    juce::Path left, right;
    // JUCE measures arc angles clockwise from the top, so 0.35 to 2.79 is centred on pi/2, the
    // rightmost point. The left arc reaches x = -260 + 560 = 300, and the right one mirrors it at
    // 1020.
    left.addCentredArc (-260.0f, 470.0f, 560.0f, 620.0f, 0.0f, 0.35f, 2.79f, true);
    right.addCentredArc (1580.0f, 470.0f, 560.0f, 620.0f, 0.0f, -2.79f, -0.35f, true);
    g.strokePath (left, juce::PathStrokeType (6.0f));
    g.strokePath (right, juce::PathStrokeType (6.0f));
}

void alienTech (juce::Graphics& g)
{
    const juce::Colour green (0xff39ff6a);

    for (int i = 0; i < 9; ++i)
    {
        const auto x0 = 60.0f + 150.0f * (float) i;
        juce::Path p;
        p.startNewSubPath (x0, 60.0f);
        p.lineTo (x0 + 70.0f, 400.0f);
        p.lineTo (x0 - 20.0f, 990.0f);
        g.setColour (black.withAlpha (0.55f));
        g.strokePath (p, juce::PathStrokeType (3.0f));
        g.setColour (white.withAlpha (0.04f));
        g.strokePath (p, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (2.0f, 0.0f));
    }

    // The traces have a generator and seed of their own, which is why this finish needs no random
    // source from its caller.
    Rng traces (7771);
    for (int i = 0; i < 46; ++i)
    {
        auto x = 1320.0f * traces.nextFloat();
        auto y = 80.0f + 880.0f * traces.nextFloat();
        juce::Path p;
        p.startNewSubPath (x, y);
        for (int k = 0; k < 4; ++k)
        {
            // Both flags are drawn before the step length: the first picks the axis and the second
            // the direction. A step moves along one axis only, so the traces turn at right angles
            // or double back.
            const auto b1 = traces.nextBool();
            const auto b2 = traces.nextBool();
            const auto sign = b2 ? 1.0f : -1.0f;
            if (b1)
                x += sign * (30.0f + 90.0f * traces.nextFloat());
            else
                y += sign * (30.0f + 70.0f * traces.nextFloat());
            p.lineTo (x, y);
        }
        g.setColour (green.withAlpha (0.1f));
        g.strokePath (p, juce::PathStrokeType (6.0f));
        g.setColour (green.withAlpha (0.45f));
        g.strokePath (p, juce::PathStrokeType (1.4f));
        g.setColour (green.withAlpha (0.8f));
        g.fillEllipse (x - 3.0f, y - 3.0f, 6.0f, 6.0f);
    }

    const auto& o = controllerOutline();
    g.setColour (green.withAlpha (0.12f));
    g.strokePath (o, juce::PathStrokeType (16.0f));
    g.setColour (green.withAlpha (0.7f));
    // Scaling about (660, 520) pulls the bright line inside the glow. A point at x = 100 moves to
    // 660 - 0.985 * 560 = 108.4.
    g.strokePath (o, juce::PathStrokeType (2.2f), juce::AffineTransform::scale (0.985f, 0.985f, 660.0f, 520.0f));

    // Concentric rings about (660, 548) with radii from 60 down to 52. Each is 4 wide but only 2
    // from the next, so neighbours overlap and their faint alphas add up to a soft glow.
    for (int i = 5; i >= 1; --i)
    {
        const auto f = (float) i;
        g.setColour (green.withAlpha (0.05f));
        g.drawEllipse (610.0f - 2.0f * f, 498.0f - 2.0f * f, 100.0f + 4.0f * f, 100.0f + 4.0f * f, 4.0f);
    }
    g.setColour (juce::Colour (0xff050806));
    g.drawEllipse (614.0f, 502.0f, 92.0f, 92.0f, 10.0f);
    g.setColour (green.withAlpha (0.9f));
    g.drawEllipse (614.0f, 502.0f, 92.0f, 92.0f, 2.0f);

    // Sixteen ticks from radius 41 to 50, lying on the dark ring painted just before, which spans
    // 41 to 51. Every fourth one is stronger, at right, bottom, left and top.
    for (int j = 0; j < 16; ++j)
    {
        const auto t = juce::MathConstants<float>::twoPi * (float) j / 16.0f;
        const auto major = j % 4 == 0;
        g.setColour (green.withAlpha (major ? 0.95f : 0.4f));
        g.drawLine (660.0f + 41.0f * std::cos (t), 548.0f + 41.0f * std::sin (t),
                    660.0f + 50.0f * std::cos (t), 548.0f + 50.0f * std::sin (t), major ? 3.0f : 1.5f);
    }
}

void darkMatterTrim (juce::Graphics& g)
{
    const auto& o = controllerOutline();
    // Strokes 24, 18, 12 and 6 wide are stacked on the same outline. The outer edge gets one layer
    // of 0.18 alpha and the middle gets four, about 0.55 in total, so the glow strengthens towards
    // the solid line drawn last.
    for (int k = 4; k >= 1; --k)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff7a3cff).withAlpha (0.18f), 0.0f, 0.0f,
                                                 juce::Colour (0xff3ce8ff).withAlpha (0.18f), 1320.0f, 990.0f, false));
        g.strokePath (o, juce::PathStrokeType (6.0f * (float) k));
    }
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb07aff), 0.0f, 0.0f, juce::Colour (0xff3ce8ff), 1320.0f, 990.0f, false));
    g.strokePath (o, juce::PathStrokeType (3.0f));
}

void legendaryTrim (juce::Graphics& g, std::int32_t seed)
{
    const auto& o = controllerOutline();
    juce::ColourGradient goldFill (juce::Colour (0xfffff1a8), 0.0f, 0.0f, juce::Colour (0xffb8860b), 1320.0f, 990.0f, false);
    goldFill.addColour (0.3, juce::Colour (0xffffd24a));
    goldFill.addColour (0.55, juce::Colour (0xfffff7d0));
    goldFill.addColour (0.8, juce::Colour (0xffd4a017));
    g.setGradientFill (goldFill);
    g.strokePath (o, juce::PathStrokeType (16.0f));
    // The matrix scales by 0.972 and 0.962 about (660, 514.8), since 18.48 / 0.028 = 660 and
    // 19.5624 / 0.038 = 514.8. If a scale changes, its offset must be worked out again or the
    // inner line drifts off centre.
    g.strokePath (o, juce::PathStrokeType (2.2f), juce::AffineTransform (0.972f, 0.0f, 18.48f, 0.0f, 0.962f, 19.5624f));

    // Seeded from the skin, so each seed scatters its own sparkles. They are filled with the gold
    // gradient that is still set from the strokes above, so setting another fill before this loop
    // would recolour them.
    Rng sparkle ((juce::int64) seed);
    for (int i = 0; i < 120; ++i)
    {
        const auto x = 1320.0f * sparkle.nextFloat();
        const auto y = 990.0f * sparkle.nextFloat();
        const auto h = 2.0f + 3.0f * sparkle.nextFloat();
        const auto w = 2.0f + 3.0f * sparkle.nextFloat();
        g.fillEllipse (x, y, w, h);
    }

    for (int i = 0; i < 9; ++i)
    {
        const auto x0 = 220.0f * (float) i - 300.0f;
        const auto u = (float) i / 9.0f;
        juce::ColourGradient ray (juce::Colour (u, 0.7f, 1.0f, 0.0f), x0, 0.0f,
                                  juce::Colour (u + 0.1f, 0.7f, 1.0f, 0.0f), x0 + 260.0f, 990.0f, false);
        // Both ends of the ray have alpha 0 and only this middle stop is visible, at 0.075, so a
        // ray fades in and out along its length.
        ray.addColour (0.5, juce::Colour (std::fmod (u + 0.05f, 1.0f), 0.7f, 1.0f, 0.075f));
        juce::Path p;
        p.startNewSubPath (x0, 0.0f);
        p.lineTo (x0 + 120.0f, 0.0f);
        p.lineTo (x0 + 380.0f, 990.0f);
        p.lineTo (x0 + 260.0f, 990.0f);
        p.closeSubPath();
        g.setGradientFill (ray);
        g.fillPath (p);
    }

    juce::Path crown;
    crown.startNewSubPath (644.0f, 616.0f);
    crown.lineTo (644.0f, 601.6f);
    crown.lineTo (652.0f, 608.8f);
    crown.lineTo (660.0f, 596.8f);
    crown.lineTo (668.0f, 608.8f);
    crown.lineTo (676.0f, 601.6f);
    crown.lineTo (676.0f, 616.0f);
    crown.closeSubPath();
    // The shadow is the crown itself shifted by (1, 1.5). It has to be painted before the gold,
    // which then covers all but its lower right edge.
    g.setColour (black.withAlpha (0.35f));
    g.fillPath (crown, juce::AffineTransform::translation (1.0f, 1.5f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffff1a8), 660.0f, 592.0f, juce::Colour (0xffb8860b), 660.0f, 616.0f, false));
    g.fillPath (crown);
    g.setColour (juce::Colour (0xff6b4a08));
    g.strokePath (crown, juce::PathStrokeType (1.2f));
}

// Tells rolledShell whether to lay a base colour under the pattern. Patterns 5, 15 and 22 give
// false; 6, 17 and 40 give true, as does anything above 39.
bool floodsBody (int pattern)
{
    const auto direct = pattern <= 5 || pattern == 15 || pattern == 16 || pattern == 18 || pattern == 19
                     || (pattern >= 22 && pattern <= 39);
    return ! direct;
}

// Builds a shell from its seed alone, apart from the detail flags. Later layers cover earlier
// ones, so the order of calls here decides what stays visible.
void rolledShell (juce::Graphics& g, const ShellArtInputs& in)
{
    const auto v = in.seed;
    const auto kind = skinClassOf (v);

    // Creature skins return early: they get no pattern, surface, trim, material or scratches.
    if (kind == SkinClass::beast)
    {
        const auto creature = makeCreatureSkin ((std::uint32_t) v);
        if (! in.lowDetail)
        {
            paintCreature (g, creature, screenRect, in.stillPicture ? 1 : 2);
        }
        else
        {
            // The cheap version lays one flat body colour and repeats a cached tile over it
            // instead of painting the whole creature.
            g.setColour (rampColour (creature.bodyRamp, 0.35f));
            g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
            g.setTiledImageFill (cachedCreatureTile (creature), 0, 0, 1.0f);
            g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
        }
        return;
    }

    const auto spec = decodeSkin (v);
    const auto palette = skinColours (v);
    Rng random ((juce::int64) v);
    // The value is thrown away on purpose of sequence: the patterns start from the generator's
    // second value, and dropping this call would change what existing seeds look like.
    random.nextFloat();

    ShellPatternContext context (random, g, palette);
    if (! floodsBody (spec.pattern))
    {
        paintShellPattern (context, spec.pattern, 0.55f);
        // A negative overlay means the skin has none. The overlay is painted after the main
        // pattern and with a lower strength argument, in both branches.
        if (spec.overlay >= 0)
            paintShellPattern (context, spec.overlay, 0.3f);
    }
    else
    {
        g.setColour (palette[0].withAlpha (0.85f));
        g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
        paintShellPattern (context, spec.pattern, 0.6f);
        if (spec.overlay >= 0)
            paintShellPattern (context, spec.overlay, 0.2f);
    }

    // Low detail skips the surface and the scratches, while trim and material are painted either
    // way.
    if (! in.lowDetail)
        paintSurfaceFinish (g, spec.finish, palette, v);

    if (kind == SkinClass::darkMatter)
        darkMatterTrim (g);
    else if (kind == SkinClass::legendary)
        legendaryTrim (g, v);

    // The material follows the trim, so its texture also lies across the glowing or gold outline.
    paintSkinMaterial (g, spec.material, palette, v);

    // Scratches are limited to patterns 8, 12, 13 and 40 to 49, or to material 12, the one that
    // paints fur hairs.
    const auto p = spec.pattern;
    if (! in.lowDetail && (p == 8 || p == 12 || p == 13 || (p >= 40 && p <= 49) || spec.material == 12))
        paintScratchMarks (g, v);
}
} // namespace

void paintShellFinishArt (juce::Graphics& g, const ShellArtInputs& in)
{
    // The seed is a constant, so the finishes that use this source scatter their marks identically
    // whatever the skin. The rolled shell takes its randomness from in.seed instead.
    Rng r (7);

    switch (in.finish)
    {
        case 1:  slate (g); break;
        case 3:  smoke (g, r, juce::Colour (in.skinColour)); break;
        case 4:  carbon (g); break;
        case 5:  deepWave (g); break;
        case 6:  radialSheen (g, 300.0f, 80.0f, 700.0f, 600.0f); break;
        case 7:  superBlack (g); break;
        case 8:  camo (g, r); break;
        case 9:  galaxy (g, r); break;
        case 10: tiger (g, r); break;
        case 11: checker (g); break;
        case 12: hologram (g); break;
        case 13: lava (g, r); break;
        case 14: matrix (g, r); break;
        case 15: gold (g, r); break;
        case 16: pink (g, r); break;
        case 17: gameBall (g, r); break;
        case 18: rolledShell (g, in); break;
        case 19: alienTech (g); break;
        case 20:
            if (in.lowDetail)
                paintSignatureFinishLite (g);
            else
                paintSignatureFinish (g, screenRect);
            break;
        // A number without a case, such as 2, adds no art and leaves the shell as it was painted
        // before the call.
        default: break;
    }
}
