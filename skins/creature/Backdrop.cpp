/*
 * Fills the 1320 by 990 frame behind a creature and, in a separate call, paints the shadow under
 * its body. paintCreatureBackdrop seeds one generator from the skin's index and hands it on to the
 * glows and glyphs before using it for the specks, so a skin gets the same picture at each
 * repaint. Each step starts where the last one left the generator, so an added, removed or
 * reordered draw changes everything after it. A level of 2 or more adds glows and glyphs and
 * raises the number of specks. paintBodyShadow takes no random values.
 */
#include "skins/creature/Backdrop.h"

#include "skins/creature/CreaturePainter.h"

#include <cmath>

namespace
{
const juce::Colour black (0xff000000);

juce::Colour backdropC1 (const CreatureSkin& skin) { return juce::Colour (0xFF0C0708).interpolatedWith (skin.glow[0], 0.14f); }
juce::Colour backdropC2 (const CreatureSkin& skin) { return juce::Colour (0xFF030203).interpolatedWith (skin.glow[0], 0.04f); }

void fillRadialDisc (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    // Fades to the same colour at zero alpha exactly on the ellipse's edge, so the disc shows no
    // rim and no shift of hue.
    g.setGradientFill (juce::ColourGradient (colour, centre, colour.withAlpha ((juce::uint8) 0),
                                             { centre.x + radius, centre.y }, true));
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}

// Rounds and clamps before the cast, which would otherwise wrap: 0.18 becomes 46, and anything
// above 1 stays at 255.
juce::uint8 alphaByte (float a) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (a * 255.0f)); }
} // namespace

void paintBackdropGlows (juce::Graphics& g, const CreatureSkin& skin, Random48& random)
{
    const auto c1 = backdropC1 (skin), c2 = backdropC2 (skin);
    // The second point only sets the radius, about 727 units. The frame's corners lie further out
    // and take plain c2.
    g.setGradientFill (juce::ColourGradient (c1, { 660.0f, 470.0f }, c2, { 60.0f, 60.0f }, true));
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, 1320.0f, 990.0f));

    for (int i = 0; i < 12; ++i)
    {
        // Each draw has its own statement, which fixes the order x, y, radius. The twelve glows
        // take 36 draws together.
        const float x = 1320.0f * random.nextFloat();
        const float y = 60.0f + 900.0f * random.nextFloat();
        const float R = 90.0f + 170.0f * random.nextFloat();
        // Every third glow is the skin's colour at 55 percent brightness; the others are a dull
        // brown with a fifth of that colour mixed in.
        const auto base = i % 3 == 0 ? skin.glow[0].withBrightness (std::min (1.0f, skin.glow[0].getBrightness() * 0.55f))
                                     : juce::Colour (0xFF3A2A2A).interpolatedWith (skin.glow[0], 0.2f);
        fillRadialDisc (g, { x, y }, R, base.withAlpha ((juce::uint8) 0x12));
    }
}

// Builds one glyph around (x, y) at scale d and leaves the stroking to the caller. Only kinds 2
// and 3 draw random values, 5 and 12 of them, so the kind also decides where the generator stands
// afterwards.
juce::Path styleGlyph (int kind, float x, float y, float d, Random48& random)
{
    juce::Path p;
    const float pi = juce::MathConstants<float>::pi;
    switch (kind)
    {
        case 0:
            for (int i = 0; i < 3; ++i)
            {
                // i - 1 gives -1, 0, 1: it spaces the three shapes 0.8 d apart and tilts the outer
                // tips outward, while the middle one stands taller.
                const float b = x + 0.8f * d * (float) (i - 1);
                const float h = i == 1 ? 1.9f * d : 1.3f * d;
                p.startNewSubPath (b, y + 0.6f * d);
                p.cubicTo (b - 0.6f * d, y, b + 0.5f * d, y - 0.5f * h, b + 0.25f * d * (float) (i - 1), y - h);
                p.cubicTo (b + 0.1f * d, y - 0.4f * h, b + 0.55f * d, y + 0.1f * d, b + 0.15f * d, y + 0.6f * d);
            }
            break;
        case 1:
            for (int i = 0; i < 6; ++i)
            {
                // Six arms 60 degrees apart, turned by 0.26 radians so that none lies level.
                const float theta = (float) i * pi / 3.0f + 0.26f, c = std::cos (theta), s = std::sin (theta);
                p.startNewSubPath (x, y);
                p.lineTo (x + 1.3f * d * c, y + 1.3f * d * s);
                for (int j = 1; j <= 2; ++j)
                {
                    const juce::Point<float> B (x + 0.42f * (float) j * d * c, y + 0.42f * (float) j * d * s);
                    const float k = 0.26f * d;
                    // (c - s, s + c) is the arm's direction turned by 45 degrees and stretched by
                    // the root of two; the lineTo below turns the other way. Each barb is thus
                    // about 0.37 d long.
                    p.startNewSubPath (B + juce::Point<float> (c - s, s + c) * k);
                    p.lineTo (B);
                    p.lineTo (B + juce::Point<float> (c + s, s - c) * k);
                }
            }
            break;
        case 2:
        {
            juce::Point<float> q (x - 0.3f * d, y - 1.4f * d);
            p.startNewSubPath (q);
            for (int i = 0; i < 5; ++i)
            {
                // Steps to the right are full and steps back only 0.7, so the zigzag drifts right
                // as it falls 2.75 d in five steps.
                const float sign = i % 2 == 0 ? 1.0f : -0.7f;
                q += { (0.35f + 0.25f * random.nextFloat()) * d * sign, 0.55f * d };
                p.lineTo (q);
            }
            p.startNewSubPath (x, y - 0.3f * d);
            p.lineTo (x + 0.8f * d, y + 0.25f * d);
            p.lineTo (x + 0.62f * d, y + 0.8f * d);
            break;
        }
        case 3:
            for (int i = 0; i < 4; ++i)
            {
                // Taken into named values first, since the order of draws inside one argument list
                // would be up to the compiler.
                const float r1 = random.nextFloat(), r2 = random.nextFloat(), r3 = random.nextFloat();
                const float rho = (0.18f + 0.3f * r1) * d;
                p.addEllipse (x + (r2 - 0.5f) * 2.0f * d - rho, y + (r3 - 0.5f) * 2.0f * d - rho, 2.0f * rho, 2.0f * rho);
            }
            p.startNewSubPath (x, y - d);
            p.quadraticTo (x + 0.5f * d, y + 0.3f * d, x, y + 0.55f * d);
            p.quadraticTo (x - 0.5f * d, y + 0.3f * d, x, y - d);
            break;
        case 4:
            for (int i = 0; i < 3; ++i)
            {
                const float l = (0.55f + 0.45f * (float) i) * d;
                p.addCentredArc (x, y, 1.5f * l, 0.7f * l, -0.3f, 0.5f + 0.6f * (float) i, 4.9f + 0.4f * (float) i, true);
            }
            p.addEllipse (x - 2.5f, y - 2.5f, 5.0f, 5.0f);
            break;
        case 6:
            for (int i = 0; i < 5; ++i)
            {
                juce::Path petal;
                petal.addEllipse (-0.24f * d, -d, 0.48f * d, 0.82f * d);
                // The petal is built above the origin and must be turned before it is moved; the
                // other order would swing it about the frame's corner.
                p.addPath (petal, juce::AffineTransform::rotation (2.0f * pi * (float) i / 5.0f).translated (x, y));
            }
            p.addEllipse (x - 0.16f * d, y - 0.16f * d, 0.32f * d, 0.32f * d);
            break;
        case 7:
            for (int i = 0; i <= 6; ++i)
            {
                const juce::Point<float> v (x + d * std::cos ((float) i * pi / 3.0f), y + d * std::sin ((float) i * pi / 3.0f));
                if (i == 0)
                    p.startNewSubPath (v);
                else
                    p.lineTo (v);
            }
            p.closeSubPath();
            p.startNewSubPath (x + d, y);
            p.lineTo (x + 2.2f * d, y);
            p.lineTo (x + 2.2f * d, y + 1.2f * d);
            p.addEllipse (x + 2.2f * d - 3.0f, y + 1.2f * d - 3.0f, 6.0f, 6.0f);
            break;
        default: // 5 and anything unknown: curls over a swoosh
            for (int i = 0; i < 3; ++i)
            {
                const juce::Point<float> centre (x + 1.2f * d * (float) (i - 1), i == 1 ? y - 0.4f * d : y);
                for (int j = 0; j <= 28; ++j)
                {
                    // One curl turns from -1.3 to 4.1 radians while its radius shrinks from 0.8 d
                    // to 0.3 d, which winds it inward.
                    const float t = (float) j / 28.0f, a = 5.4f * t - 1.3f, rho = (0.8f - 0.5f * t) * d;
                    const juce::Point<float> v (centre.x + rho * std::cos (a), centre.y + 0.8f * rho * std::sin (a));
                    if (j == 0)
                        p.startNewSubPath (v);
                    else
                        p.lineTo (v);
                }
            }
            p.startNewSubPath (x - 2.4f * d, y + 0.6f * d);
            p.quadraticTo (x, y + 1.1f * d, x + 2.4f * d, y + 0.6f * d);
            break;
    }
    return p;
}

void paintCreatureBackdrop (CreaturePaint& paint)
{
    auto& g = paint.g;
    const auto& skin = *paint.skin;
    const bool full = paint.level >= 2;
    // The index is widened to 64 bits before the multiplication, so large or negative values wrap
    // in a defined way. Index 2 gives 2 x 7919 + 2029 = 17867.
    Random48 random ((std::uint64_t) (std::int64_t) skin.index * 7919u + 2029u);

    if (full)
        paintBackdropGlows (g, skin, random);
    else
    {
        const auto c1 = backdropC1 (skin), c2 = backdropC2 (skin);
        juce::ColourGradient gradient (c2, { 0.0f, 60.0f }, c2, { 0.0f, 960.0f }, false);
        gradient.addColour (0.5, c1);
        g.setGradientFill (gradient);
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, 1320.0f, 990.0f));
    }

    if (full)
    {
        const juce::PathStrokeType stroke6 (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        const juce::PathStrokeType stroke13 (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        for (int i = 0; i < 9; ++i)
        {
            const float x = 140.0f + 1040.0f * random.nextFloat();
            const float y = 150.0f + 700.0f * random.nextFloat();
            const float d = 18.0f + 16.0f * random.nextFloat();
            const auto glyph = styleGlyph (paint.row->style, x, y, d, random);
            // The wide dark stroke goes first and the thin light one over it, leaving a dark
            // border of about 2.35 units on each side.
            g.setColour (juce::Colour (0x800E0A0C));
            g.strokePath (glyph, stroke6);
            g.setColour (skin.glow[1].withAlpha ((juce::uint8) 0x33));
            g.strokePath (glyph, stroke13);
        }
    }

    const int specks = full ? 160 : 24;
    for (int i = 0; i < specks; ++i)
    {
        const float x = 1320.0f * random.nextFloat();
        const float y = 60.0f + 920.0f * random.nextFloat();
        const float r = random.nextFloat();
        // The cube keeps most specks small: r of 0.5 gives 1.625, and the limit is 6.
        const float e = 1.0f + 5.0f * r * r * r;
        juce::Path speck;
        speck.addTriangle (x, y - e, x + 1.2f * e, y + 0.4f * e, x - 0.7f * e, y + 0.8f * e);
        // Turns the speck about its own position; 6.3 radians is just over a full turn, so every
        // angle can occur.
        speck.applyTransform (juce::AffineTransform::rotation (6.3f * random.nextFloat(), x, y));
        const auto colour = i % 4 == 0 ? skin.glow[2] : skin.glow[1];
        g.setColour (colour.withAlpha (alphaByte (0.18f + 0.45f * random.nextFloat())));
        g.fillPath (speck);
    }
}

// Expects to run before the body is painted, since it fills the whole outline shifted down and to
// the right. An empty outline or clip region ends it at once.
void paintBodyShadow (CreaturePaint& paint, const juce::Path& outline)
{
    auto& g = paint.g;
    if (outline.isEmpty() || g.getClipBounds().isEmpty())
        return;

    if (paint.level < 2)
    {
        // Below level 2 a single, stronger copy replaces the three soft ones.
        g.setColour (black.withAlpha ((juce::uint8) 0x4C));
        g.fillPath (outline, juce::AffineTransform::translation (5.0f, 8.0f));
        return;
    }

    const auto& ribbon = *paint.ribbon;
    const auto glow = paint.skin->glow[1];
    for (int k = 8; k < paint.count; k += 7)
    {
        const int q = std::min (k, paint.count - 1);
        const float w = ribbon.widths[(size_t) q];
        // Glow centres lie 0.75 widths out on the negative normal side, a quarter width beyond the
        // body's edge.
        const auto p = ribbon.points[(size_t) q] - ribbon.normals[(size_t) q] * (0.75f * w);
        if (paint.onScreen (p))
            continue;
        fillRadialDisc (g, p, 1.3f * w, glow.withAlpha ((juce::uint8) 0x0F));
    }

    g.setColour (black.withAlpha ((juce::uint8) 0x29));
    // Offsets shrink from (7.5, 12) to (2.5, 4). Where all three copies overlap the darkness adds
    // up to about 41 percent, and it thins towards the outer edge, which looks like a soft shadow.
    for (int n = 3; n >= 1; --n)
        g.fillPath (outline, juce::AffineTransform::translation (2.5f * (float) n, 4.0f * (float) n));
}
