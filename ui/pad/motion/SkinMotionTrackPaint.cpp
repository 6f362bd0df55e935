/*
 * Paints the track mode of the motion layer from particle state that it only reads: runners
 * sampled along a ribbon of points, normals and widths, then sparks, drops, orbiters, rings and
 * bursts, and last two glows at the track's anchors. One painter draws the controller outline with
 * vector flames and soft dots; the other draws creature tracks with small images made beforehand
 * from the track's colours. The creature painter draws nothing until those images exist, so they
 * must be built first. Both sample at fixed ribbon positions and take movement from the motion
 * clock, so an unchanged state paints the same picture again.
 */
#include "ui/pad/motion/SkinMotion.h"

#include "ui/look/DrawingHelpers.h"
#include "ui/pad/PadGeometry.h"

#include <algorithm>
#include <cmath>

// Drawing of mode 10: flame runners on the outline, and the creature-track layer with its sprites.

namespace
{
// Used only for the outline sparks, shrunk by 6 on each side to x 410 to 910 and y 98 to 358, so a
// spark may overlap the border of this area by up to 6 units. The other screen tests here use
// screenRect.
const juce::Rectangle<float> displayArea { 404.0f, 92.0f, 512.0f, 272.0f };

// Takes a colour without its alpha byte, forces that byte to opaque and then sets the clamped
// alpha, so callers may pass products that run past 0 or 1.
juce::Colour rgb (juce::uint32 rgbValue, float alpha)
{
    return juce::Colour (0xff000000u | rgbValue).withAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

// Flips the ribbon normal and adds a pull towards the top of the frame (y grows downwards), then
// scales to unit length. A normal of (1, 0) gives (-1, -0.45) and so about (-0.91, -0.41). With a
// unit normal the length is at least 0.55, so the floor matters only for a degenerate normal.
juce::Point<float> outward (juce::Point<float> n)
{
    const juce::Point<float> u { -n.x, -n.y - 0.45f };
    return u / std::max (u.getDistanceFromOrigin(), 0.001f);
}

// Maps an integer to 0 .. 1, both ends included, from 16 mixed bits. It draws nothing from the
// motion's generator, so painting does not disturb the particle stream, and the same input gives
// the same value at each repaint. The arithmetic relies on unsigned wrap-around.
float hash01 (std::uint32_t v)
{
    const auto z = (v ^ (v >> 13)) * 1274126177u;
    return (float) ((z ^ (z >> 16)) & 0xffffu) / 65535.0f;
}

// Outline of one flame: b is the base centre, d the unit direction, L the length, w the half width
// at the base, phi a phase and T the clock in seconds. Only the tip and the control points tied to
// it sway, so the foot stays planted.
juce::Path flamePath (juce::Point<float> b, juce::Point<float> d, float L, float w, float phi, float T)
{
    const juce::Point<float> n { d.y, -d.x }, side { -d.y, d.x };
    // The tip moves sideways by at most 0.9 of the half width and swings about once in 0.7 s. The
    // phase sets neighbouring flames apart.
    const auto s = 0.9f * w * std::sin (9.0f * T + 2.1f * phi);
    const auto tip = b + d * L + side * s;
    juce::Path path;
    path.startNewSubPath (b + n * w);
    path.cubicTo (b + n * (1.1f * w) + d * (0.35f * L), tip + n * (0.3f * w) - d * (0.3f * L), tip);
    path.cubicTo (tip - n * (0.4f * w) - d * (0.45f * L), b - n * (1.15f * w) + d * (0.3f * L), b - n * w);
    // The control point lies behind the base, which rounds the foot instead of cutting it off
    // straight.
    path.quadraticTo (b - d * (0.7f * w), b + n * w);
    path.closeSubPath();
    return path;
}

void drawFlameTongue (juce::Graphics& g, juce::Point<float> b, juce::Point<float> d, float L, float w, float phi, juce::uint32 colour,
                      float a, float T)
{
    const auto path = flamePath (b, d, L, w, phi, T);
    const auto tip = path.getCurrentPosition();
    // The fade runs along the straight axis from b, not towards the swaying tip: full alpha at the
    // base, three quarters at 60 % of the length and zero at L.
    juce::ColourGradient gradient (rgb (colour, a), b.x, b.y, rgb (colour, 0.0f), b.x + d.x * L, b.y + d.y * L, false);
    gradient.addColour (0.6, rgb (colour, 0.75f * a));
    juce::ignoreUnused (tip);
    g.setGradientFill (gradient);
    g.fillPath (path);
}

// One flat colour instead of a fade. Creature flames stack three of these in the track's colours
// and leave the soft edge to a glow sprite below them.
void drawSolidFlameTongue (juce::Graphics& g, juce::Point<float> b, juce::Point<float> d, float L, float w, float phi, juce::Colour colour, float T)
{
    g.setColour (colour);
    g.fillPath (flamePath (b, d, L, w, phi, T));
}

// r is half the side of the target square, to which the image is stretched. Invalid images and
// near-invisible sizes or opacities return early, so callers can pass an empty style slot or a
// negative fade. The opacity stays set on g afterwards, so later drawing must set its own opacity
// or colour.
void drawSpriteCentred (juce::Graphics& g, const juce::Image& sprite, float x, float y, float r, float opacity)
{
    if (! sprite.isValid() || opacity <= 0.004f || r <= 0.3f)
        return;

    g.setOpacity (std::min (opacity, 1.0f));
    g.drawImage (sprite, { x - r, y - r, 2.0f * r, 2.0f * r });
}

// Lays a sprite so that its top edge points along d. Uncentred, the middle of its bottom edge sits
// on the point and it grows outwards from there; centred, its middle does. Only the angle of d is
// used, so d need not have unit length.
void drawSpriteAlong (juce::Graphics& g, const juce::Image& sprite, juce::Point<float> at, juce::Point<float> d, float width, float length,
                      float opacity, bool centred)
{
    if (! sprite.isValid() || opacity <= 0.004f || length <= 0.5f || width <= 0.2f)
        return;

    // The order matters: scale to size, move the pivot to the origin, turn about it, then move to
    // the target. With d = (0, -1) the angle is 0 and the image stands upright; with d = (1, 0) it
    // is a quarter turn clockwise.
    const auto t = juce::AffineTransform::scale (width / (float) sprite.getWidth(), length / (float) sprite.getHeight())
                       .translated (-0.5f * width, centred ? -0.5f * length : -length)
                       .rotated (std::atan2 (d.x, -d.y))
                       .translated (at.x, at.y);
    g.setOpacity (std::min (opacity, 1.0f));
    g.drawImageTransformed (sprite, t);
}

// Turns the sprite about its own centre, with the angle in radians. Width and height are separate
// so that a petal can be narrowed to look as if it tumbles.
void drawSpriteRotated (juce::Graphics& g, const juce::Image& sprite, float x, float y, float width, float height, float angle, float opacity)
{
    if (! sprite.isValid() || opacity <= 0.004f || height <= 0.3f || width <= 0.2f)
        return;

    const auto t = juce::AffineTransform::scale (width / (float) sprite.getWidth(), height / (float) sprite.getHeight())
                       .translated (-0.5f * width, -0.5f * height)
                       .rotated (angle)
                       .translated (x, y);
    g.setOpacity (std::min (opacity, 1.0f));
    g.drawImageTransformed (sprite, t);
}

// Takes a diameter, unlike the sprite helpers above, which take half the side.
void fillCircle (juce::Graphics& g, float x, float y, float diameter, juce::Colour c)
{
    g.setColour (c);
    g.fillEllipse (x - 0.5f * diameter, y - 0.5f * diameter, diameter, diameter);
}

// Ramps up over the first fifth of the life and down over the last third: 0.5 at e = 0.1, 1 in the
// middle, 0.3 at e = 0.9. Past the end of life it turns negative, which the callers' clamps and
// the sprite opacity test reduce to nothing.
float fadeOf (const MotionParticle& p)
{
    const auto e = p.age / std::max (p.life, 0.001f);
    return std::min ({ 3.0f * (1.0f - e), 5.0f * e, 1.0f });
}
} // namespace

//==============================================================================
juce::Image SkinMotion::makeGlowSprite (juce::Colour colour, float exponent, float gain)
{
    // Cleared to transparent because the loop skips the corners outside the circle and never
    // writes them.
    juce::Image image (juce::Image::ARGB, 64, 64, true);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int r = 0; r < 64; ++r)
    {
        for (int c = 0; c < 64; ++c)
        {
            // Measures from pixel centres, so the sprite is symmetric: column 0 gives -0.984 and
            // column 63 gives +0.984.
            const auto dx = ((float) c + 0.5f - 32.0f) / 32.0f, dy = ((float) r + 0.5f - 32.0f) / 32.0f;
            const auto rho = std::sqrt (dx * dx + dy * dy);

            // Beyond the circle the base of the power below would be negative, which has no real
            // result for a fractional exponent such as 1.2.
            if (rho >= 1.0f)
                continue;

            // A higher exponent pulls the light towards the centre. Halfway out, exponent 2 with
            // gain 1 leaves an alpha of 0.25, while exponent 1.2 with gain 0.95 still leaves about
            // 0.41.
            const auto alpha = juce::jlimit (0.0f, 1.0f, gain * std::pow (1.0f - rho, exponent));
            data.setPixelColour (c, r, colour.withAlpha (alpha));
        }
    }

    return image;
}

void SkinMotion::buildCreatureSprites()
{
    const auto a = track.colours[0], b = track.colours[1], c = track.colours[2];
    // Style 7 replaces the first two track colours with fixed ones. The same two values appear
    // again in the runner segments and in the spark colour test of paintMotionParticles, so they
    // have to be changed together.
    const auto neon = track.style == 7;
    sprites[glowA] = makeGlowSprite (neon ? juce::Colour (0xffff3ad8) : a, 2.0f, 1.0f);
    sprites[glowB] = makeGlowSprite (neon ? juce::Colour (0xff39f0ff) : b, 2.0f, 1.0f);
    sprites[glowC] = makeGlowSprite (c, 2.0f, 1.0f);
    // The first colour taken 80 % of the way to near black, with a flatter falloff than the other
    // glows. It serves as the smoke at the end of the default burst.
    sprites[darkGlow] = makeGlowSprite (a.interpolatedWith (juce::Colour (0xff050208), 0.8f), 1.2f, 0.95f);

    // Pointed at both ends, so the one image serves as a tumbling petal for sparks and bursts and
    // as the petal of the style 6 flower below.
    juce::Image dropImage (juce::Image::ARGB, 24, 40, true);
    {
        // The inner scope ends the Graphics, and with it any drawing still under way, before the
        // image is stored or used as a source.
        juce::Graphics g (dropImage);
        juce::Path path;
        path.startNewSubPath (12, 39);
        path.cubicTo (1, 30, 0, 12, 12, 1);
        path.cubicTo (24, 12, 23, 30, 12, 39);
        path.closeSubPath();
        g.setGradientFill (juce::ColourGradient (b, 12, 38, c, 12, 4, false));
        g.fillPath (path);
        // The cast selects the withAlpha overload that takes a byte; 0x8c is 140 of 255, about
        // 0.55. The float overload would expect 0 .. 1.
        g.setColour (a.withAlpha ((juce::uint8) 0x8c));
        g.drawLine (12, 36, 12, 12, 1.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x59));
        g.fillEllipse (7, 10, 4, 9);
    }
    sprites[drop] = dropImage;
    // Emptied first because some styles fill only one of these slots or neither, and an image from
    // the previous track would otherwise remain.
    sprites[style1] = {};
    sprites[style2] = {};

    const auto withByte = [] (juce::Colour c, int alpha) { return c.withAlpha ((juce::uint8) alpha); };

    switch (track.style)
    {
        case 1:
        {
            juce::Image fin (juce::Image::ARGB, 32, 64, true);
            {
                // Two facets share the ridge from (16, 1) to (16, 61). The tip is at the top and
                // the foot at the bottom, as drawSpriteAlong expects for a sprite that stands on
                // the body's edge. The left facet takes the lighter pair of gradient ends, so the
                // ridge reads as a fold.
                juce::Graphics g (fin);
                juce::Path left, right;
                left.startNewSubPath (16, 1); left.lineTo (5, 38); left.lineTo (10, 63); left.lineTo (16, 61); left.closeSubPath();
                right.startNewSubPath (16, 1); right.lineTo (27, 36); right.lineTo (22, 63); right.lineTo (16, 61); right.closeSubPath();
                g.setGradientFill (juce::ColourGradient (withByte (c, 0xf2), 16, 2, withByte (b, 0xbf), 16, 62, false));
                g.fillPath (left);
                g.setGradientFill (juce::ColourGradient (withByte (b, 0xe6), 16, 2, withByte (a, 0xcc), 16, 62, false));
                g.fillPath (right);
                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xd9));
                g.drawLine (16, 3, 16, 58, 1.3f);
                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x99));
                g.drawLine (16, 2, 7, 37, 0.9f);
                g.setColour (withByte (a, 0xe6));
                g.strokePath (left, juce::PathStrokeType (0.8f));
                g.strokePath (right, juce::PathStrokeType (0.8f));
            }
            sprites[style1] = fin;

            juce::Image star (juce::Image::ARGB, 32, 32, true);
            {
                juce::Graphics g (star);
                juce::Path p;
                p.startNewSubPath (16, 0);
                // Long points on the image border alternate with inner corners 2 units from the
                // centre on both axes, which gives a thin four-pointed star.
                for (auto pt : { juce::Point<float> (18, 14), { 32, 16 }, { 18, 18 }, { 16, 32 }, { 14, 18 }, { 0, 16 }, { 14, 14 } })
                    p.lineTo (pt);
                p.closeSubPath();
                g.setColour (c);
                g.fillPath (p);
                g.setColour (juce::Colours::white);
                g.fillEllipse (13, 13, 6, 6);
            }
            sprites[style2] = star;
            break;
        }
        case 3:
        {
            juce::Image bubble (juce::Image::ARGB, 64, 64, true);
            {
                juce::Graphics g (bubble);
                // A radial fill that grows denser outwards, from alpha 0.08 at the centre to 0.45
                // at a radius of 30, so the middle stays see-through and the rim carries the
                // shape.
                g.setGradientFill (juce::ColourGradient (b.withAlpha (0.08f), 32, 30, b.withAlpha (0.45f), 62, 30, true));
                g.fillEllipse (3, 3, 58, 58);
                g.setColour (b.withAlpha (0.95f));
                g.drawEllipse (3.5f, 3.5f, 57, 57, 2.6f);
                g.setColour (c.withAlpha (0.55f));
                g.drawEllipse (7, 7, 50, 50, 1.0f);
                g.setColour (juce::Colours::white.withAlpha (0.85f));
                g.fillEllipse (15, 13, 13, 8);
                g.setColour (juce::Colours::white.withAlpha (0.4f));
                g.fillEllipse (40, 44, 6, 4);
            }
            sprites[style1] = bubble;

            juce::Image tear (juce::Image::ARGB, 32, 48, true);
            {
                juce::Graphics g (tear);
                juce::Path p;
                // The point is at the top and the round end at the bottom. The sprite is drawn
                // upright, so the point trails above as the drop falls.
                p.startNewSubPath (16, 1);
                p.cubicTo (19, 16, 29, 26, 28, 35);
                p.cubicTo (27, 43, 22, 47, 16, 47);
                p.cubicTo (10, 47, 5, 43, 4, 35);
                p.cubicTo (3, 26, 13, 16, 16, 1);
                p.closeSubPath();
                g.setGradientFill (juce::ColourGradient (c, 12, 20, a, 24, 46, false));
                g.fillPath (p);
                g.setColour (a.darker (0.5f).withAlpha (0.8f));
                g.strokePath (p, juce::PathStrokeType (1.0f));
                g.setColour (juce::Colours::white.withAlpha (0.8f));
                g.fillEllipse (9, 30, 5, 8);
            }
            sprites[style2] = tear;
            break;
        }
        case 4:
        {
            juce::Image feather (juce::Image::ARGB, 48, 80, true);
            const auto dark = a.interpolatedWith (juce::Colour (0xff030106), 0.85f);
            const auto light = b.brighter (0.2f);
            const juce::Image::BitmapData data (feather, juce::Image::BitmapData::writeOnly);

            for (int row = 0; row < 80; ++row)
            {
                for (int col = 0; col < 48; ++col)
                {
                    // v runs down the image from 0 to 1 and x across it from -1 to 1, both taken
                    // at pixel centres.
                    const auto v = ((float) row + 0.5f) / 80.0f, x = ((float) col + 0.5f - 24.0f) / 24.0f;
                    const auto taper = v > 0.82f ? std::sqrt (std::max (1.0f - (v - 0.82f) / 0.18f, 0.0f)) : 1.0f;
                    // Half width of the feather in this row: it opens with the square root of v
                    // from the tip, narrows slightly further down and closes over the last 18 %.
                    // At v = 0.5 it is 0.875 * 0.78 * 0.707, about 0.48.
                    const auto h = (1.0f - 0.25f * v) * 0.78f * std::sqrt (v) * taper;
                    const auto q = std::abs (x) / std::max (h, 0.02f);
                    // q counts half widths from the centre line. The dark core is flat up to 0.5
                    // and falls to zero at 0.85.
                    const auto core = q < 0.5f ? 0.93f : q < 0.85f ? (0.85f - q) * 0.93f / 0.35f : 0.0f;
                    // The light rim is a bell centred at q = 0.8 plus a faint halo that ends at
                    // 1.35, so a soft edge reaches beyond the nominal width.
                    const auto rim = 0.75f * std::exp (-((q - 0.8f) / 0.2f) * ((q - 0.8f) / 0.2f)) + (q < 1.35f ? (1.35f - q) * 0.22f / 1.35f : 0.0f);
                    const auto total = rim + core;
                    // Core and rim can add up to more than 1, hence the cap. The top 8 % of the
                    // rows fade in, so the tip dissolves.
                    const auto alpha = std::min (total, 1.0f) * (v < 0.08f ? v / 0.08f : 1.0f);

                    if (alpha <= 0.001f)
                        continue;

                    // The rim's share of the total decides the colour: at q = 0 it is 0.22 of
                    // 1.15, so the pixel is mostly dark, while near q = 0.8 it is about 0.86, so
                    // it is mostly light.
                    data.setPixelColour (col, row, dark.interpolatedWith (light, rim / std::max (total, 0.001f)).withAlpha (alpha));
                }
            }

            sprites[style1] = feather;
            break;
        }
        case 5:
        {
            juce::Image star (juce::Image::ARGB, 64, 64, true);
            {
                juce::Graphics g (star);
                // Builds each ray around the origin, then turns it and moves it to the image
                // centre. Two long rays cross upright and two shorter ones cross diagonally.
                const auto diamond = [&g] (float angle, float halfLength, float halfWidth, juce::Colour colour)
                {
                    juce::Path p;
                    p.startNewSubPath (0, -halfLength); p.lineTo (halfWidth, 0); p.lineTo (0, halfLength); p.lineTo (-halfWidth, 0); p.closeSubPath();
                    p.applyTransform (juce::AffineTransform::rotation (angle).translated (32, 32));
                    g.setColour (colour);
                    g.fillPath (p);
                };
                const auto pi = juce::MathConstants<float>::pi;
                diamond (0.0f, 31, 2.6f, c);
                diamond (0.5f * pi, 31, 2.6f, c);
                diamond (0.25f * pi, 15, 1.8f, b);
                diamond (-0.25f * pi, 15, 1.8f, b);
                g.setGradientFill (juce::ColourGradient (juce::Colours::white, 32, 32, c.withAlpha (0.0f), 42, 32, true));
                g.fillEllipse (22, 22, 20, 20);
            }
            sprites[style1] = star;
            break;
        }
        case 6:
        {
            juce::Image flower (juce::Image::ARGB, 64, 64, true);
            {
                juce::Graphics g (flower);
                // Each petal is the drop image scaled to 14.88 x 28.8 and shifted so that its
                // bottom centre is at the origin. Turning by 72 degrees per step then fans the
                // five petals around the centre, and the longest reach of 28.8 stays inside the 32
                // available.
                for (int k = 0; k < 5; ++k)
                    g.drawImageTransformed (dropImage, juce::AffineTransform::scale (0.62f, 0.72f)
                                                           .translated (-7.44f, -28.8f)
                                                           .rotated ((float) k * juce::MathConstants<float>::twoPi / 5.0f)
                                                           .translated (32, 32));
                g.setColour (juce::Colour (0xffffd24a));
                g.fillEllipse (27, 27, 10, 10);
                g.setColour (juce::Colour (0xff8a5a10).withAlpha (0.7f));
                g.drawEllipse (27, 27, 10, 10, 1.0f);
            }
            sprites[style1] = flower;
            break;
        }
        // The remaining styles need no image of their own: they draw with the shared glows, lines
        // and paths.
        default: break;
    }
}

//==============================================================================
void SkinMotion::paintOutlineTrack (juce::Graphics& g, juce::Rectangle<float> k0, juce::Rectangle<float> k1) const
{
    // The ribbon must be set before this runs; it is read without a test.
    const auto& body = *track.ribbon;
    const auto n = body.size();
    const auto T = motionClock;
    // A point may be drawn on when the shell mask holds it and it lies outside both speaker strips
    // and the screen.
    const auto open = [&] (juce::Point<float> q)
    { return imageOpaqueAt (q.x, q.y) && ! k0.contains (q) && ! k1.contains (q) && ! screenRect.contains (q); };

    for (const auto& p : particles)
    {
        const auto fade = fadeOf (p);

        if (p.kind == 20)
        {
            // For a runner, x is the head's position counted in ribbon points, not a coordinate,
            // and size is its length in points.
            const auto tail = p.x - p.size;

            // Samples fall on multiples of 3, so flames keep their places on the outline while the
            // runner passes over them. With the tail at 100 the first sample is 99, just behind
            // it; its envelope is negative, so it is skipped.
            for (auto B = std::floor (tail / 3.0f) * 3.0f; B <= p.x; B += 3.0f)
            {
                const auto i = (int) B;

                // A runner may hang over either end of the ribbon. This keeps the array reads in
                // range and leaves the two outermost points at each end bare.
                if (! (1 < i && i < n - 2))
                    continue;

                // Half a sine wave over the runner's length: zero at tail and head, 1 in the
                // middle. It scales flame size and alpha together.
                const auto C = std::sin ((B - tail) / p.size * juce::MathConstants<float>::pi);

                if (! (C > 0.03f))
                    continue;

                const auto P = body.points[(size_t) i], N = body.normals[(size_t) i];
                const auto W = body.widths[(size_t) i];
                // Widths are full widths, so this lies 80 % of the way from the centre line to the
                // edge opposite the normal, the side towards which outward() points.
                const auto q = P + N * (-0.8f * 0.5f * W);

                if (! open (q))
                    continue;

                const auto u = outward (N);
                // The flicker factor runs from 0.44 to 1. At mid runner with a width of 40 the
                // flame is 26.4 to 60 long; near the ends, where the envelope is small, the floor
                // of 8 keeps it visible.
                const auto G = std::max ((C + 0.5f) * W * (0.28f * std::sin (15.0f * T + 1.3f * B + p.phase) + 0.72f), 8.0f);
                const auto wF = std::max ((0.4f * C + 0.6f) * 0.17f * W, 2.5f);
                const auto glow = q + u * (0.3f * G);
                // Painted from the largest to the smallest, so the pale core ends up on top. The
                // phase offsets of 0.7 and 1.3 make the layers sway apart.
                drawSoftDot (g, glow.x, glow.y, 1.1f * G, rgb (0xff5a14, 0.3f * C).getARGB(), 0);
                drawFlameTongue (g, q, u, G, wF, B + p.phase, 0xe8261a, 0.85f * C, T);
                drawFlameTongue (g, q, u, 0.68f * G, 0.66f * wF, B + p.phase + 0.7f, 0xff8a1e, 0.9f * C, T);
                drawFlameTongue (g, q, u, 0.38f * G, 0.36f * wF, B + p.phase + 1.3f, 0xfff0b0, 0.95f * C, T);
            }
        }
        else if (p.kind == 21)
        {
            const juce::Point<float> at { p.x, p.y };

            if (displayArea.reduced (6.0f).contains (at) || k0.expanded (4.0f).contains (at) || k1.expanded (4.0f).contains (at))
                continue;

            // Tests the centre and four points 4 units away, so a spark disappears before its dot
            // hangs over the shell's outline.
            if (! (imageOpaqueAt (p.x, p.y) && imageOpaqueAt (p.x - 4, p.y) && imageOpaqueAt (p.x + 4, p.y)
                   && imageOpaqueAt (p.x, p.y - 4) && imageOpaqueAt (p.x, p.y + 4)))
                continue;

            const auto w = 0.4f * std::sin (17.0f * T + p.phase) + 0.6f;
            drawSoftDot (g, p.x, p.y, 4.0f * p.size, juce::Colour (p.colour).withAlpha (juce::jlimit (0.0f, 1.0f, 0.5f * fade * w)).getARGB(), 0);
            fillCircle (g, p.x, p.y, p.size, juce::Colour (0xfffff1a0).withAlpha (juce::jlimit (0.0f, 1.0f, w * fade)));
        }
        else if (p.kind == 22)
        {
            const juce::Point<float> at { p.x, p.y };

            // Bursts are kept off the speaker strips only; no shell or screen test is made here,
            // so the flame can run past the outline.
            if (k0.contains (at) || k1.contains (at))
                continue;

            const auto e = p.age / std::max (p.life, 0.001f);
            // Three blends over the life, meeting at 0.3 and 0.7. At e = 0.5 the colour is halfway
            // through the second.
            const auto colour = e < 0.3f   ? juce::Colour (0xfffff2b0).interpolatedWith (juce::Colour (0xffff8a1e), e / 0.3f)
                              : e < 0.7f ? juce::Colour (0xffff8a1e).interpolatedWith (juce::Colour (0xffd8200e), (e - 0.3f) / 0.4f)
                                         : juce::Colour (0xffd8200e).interpolatedWith (juce::Colour (0xff3a2a2a), (e - 0.7f) / 0.3f);
            // The exponent below 1 holds the brightness longer than a straight fade: about 0.62 at
            // half life. The floor keeps the power defined once the age has passed the life.
            const auto G = std::pow (std::max (0.0f, 1.0f - e), 0.7f);
            drawSoftDot (g, p.x, p.y, 2.4f * p.size, colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.7f * G)).getARGB(), 0);

            if (e < 0.45f)
                drawSoftDot (g, p.x, p.y, 1.1f * p.size, rgb (0xfff2b0, 0.8f * G).getARGB(), 0);
        }
    }

    const auto w = 0.2f * std::sin (11.0f * T) + 0.8f;
    const auto v = burstLevel;
    // The first anchor glows all the time and swells with the burst level. At level 0 its size is
    // 10 and its alpha wavers between 0.21 and 0.35. The second anchor lights only during a burst.
    drawSoftDot (g, track.anchorA.x, track.anchorA.y, 8.0f * v + 10.0f, rgb (0xffa028, (0.5f * v + 0.35f) * w).getARGB(), 0);

    if (v > 0.02f)
        drawSoftDot (g, track.anchorB.x, track.anchorB.y, 26.0f, rgb (0xff7a1a, 0.6f * v * w).getARGB(), 0);
}

void SkinMotion::paintMotionParticles (juce::Graphics& g, juce::Rectangle<float> k0, juce::Rectangle<float> k1) const
{
    const auto& body = *track.ribbon;
    const auto n = body.size();

    // Very short ribbons leave no room for the margins used below, and a missing first glow means
    // the sprites have not been built.
    if (n <= 7 || ! sprites[glowA].isValid())
        return;

    const auto T = motionClock;
    const auto A = track.colours[0], Bc = track.colours[1], Cc = track.colours[2];
    const auto open = [&] (juce::Point<float> q)
    { return imageOpaqueAt (q.x, q.y) && ! k0.contains (q) && ! k1.contains (q) && ! screenRect.contains (q); };
    // Point on the cross-section at ribbon index k, with f in half widths: 0 is the centre line
    // and -1 the edge on the side where the runners burn. k must be a valid index.
    const auto edge = [&] (int k, float f) { return body.points[(size_t) k] + body.normals[(size_t) k] * (f * 0.5f * body.widths[(size_t) k]); };
    const auto style = track.style;

    // 1, 2. Runner bodies.
    for (const auto& p : particles)
    {
        // Runners get a pass of their own, so shed particles and bursts always lie on top of them.
        if (p.kind != 20)
            continue;

        const auto tail = p.x - p.size;
        // Seed for this runner's hashes, taken from its phase, so runners with different phases
        // get different patterns. Going through the signed type keeps the conversion of a negative
        // phase defined.
        const auto F = (std::uint32_t) (std::int32_t) (p.phase * 1000.0f);

        if (style == 2)
        {
            // Style 2 is a jagged bolt joined from sample to sample. The flag drops whenever a
            // sample cannot be drawn, so no line bridges the screen, a speaker strip or a gap in
            // the shell.
            bool havePrev = false;
            juce::Point<float> prev;
            float prevC = 0.0f;
            int sample = 0;

            for (auto pos = std::floor (tail / 3.0f) * 3.0f; pos <= p.x; pos += 3.0f, ++sample)
            {
                const auto i = (int) pos;
                const auto C = std::sin ((pos - tail) / p.size * juce::MathConstants<float>::pi);

                if (! (2 <= i && i < n - 2 && C > 0.03f))
                {
                    havePrev = false;
                    continue;
                }

                const auto k = std::min (i, n - 1);
                // Halving the frame counter holds each shape for two frames before it jumps:
                // frames 10 and 11 both use 5.
                const auto l = F * 668265263u + (std::uint32_t) (frameCounter / 2) * 1643403533u - (std::uint32_t) i * 1671637545u;
                const auto R = hash01 (l - 1785729786u) - 0.5f;
                const auto U = hash01 (l + 2134476117u);
                const auto Ni = body.normals[(size_t) i];
                const juce::Point<float> across { -Ni.y, Ni.x };
                // Pushes the point out to between 0.95 and 1.4 half widths and shifts it up to 3.5
                // units along the ribbon.
                const auto q = edge (k, -(0.95f + 0.45f * U)) + across * (7.0f * R);

                if (! open (q))
                {
                    havePrev = false;
                    continue;
                }

                if (havePrev)
                {
                    // A segment takes the fainter of its two ends, so the bolt thins out smoothly
                    // at head and tail.
                    const auto m = std::min (prevC, C);
                    g.setColour (A.withAlpha (juce::jlimit (0.0f, 1.0f, 0.45f * m)));
                    g.drawLine ({ prev, q }, 4.6f);
                    g.setColour (Cc.withAlpha (juce::jlimit (0.0f, 1.0f, 0.95f * m)));
                    g.drawLine ({ prev, q }, 1.5f);
                }

                const auto Wi = body.widths[(size_t) i];

                // About a quarter of the samples fork, all of them at least 1.28 half widths out
                // because the same hash value sets the offset. The fork is two short strokes that
                // bend and end in a small glow.
                if (U > 0.74f && C > 0.3f)
                {
                    const auto Z = hash01 (l - 1410968393u);
                    const auto u = outward (Ni);
                    const auto mid = q + u * ((0.35f * Z + 0.3f) * Wi) + across * (0.5f * R * Wi);
                    const auto end = mid + u * (0.22f * Wi) - across * (0.4f * (Z - 0.5f) * Wi);
                    g.setColour (Cc.withAlpha (juce::jlimit (0.0f, 1.0f, 0.85f * C)));
                    g.drawLine ({ q, mid }, 1.2f);
                    g.drawLine ({ mid, end }, 0.9f);
                    drawSpriteCentred (g, sprites[glowC], end.x, end.y, 5.0f, 0.6f * C);
                }

                // The broad glows overlap, so every second sample is enough.
                if (sample % 2 == 0)
                    drawSpriteCentred (g, sprites[glowB], q.x, q.y, 0.42f * Wi, 0.3f * C);

                havePrev = true;
                prev = q;
                prevC = C;
            }

            continue;
        }

        // Sample spacing in ribbon points; bubbles and flowers are set wider apart than the other
        // shapes.
        const auto Q = style == 3 ? 4.0f : style == 6 ? 5.0f : 3.0f;

        for (auto pos = std::floor (tail / Q) * Q; pos <= p.x; pos += Q)
        {
            const auto i = (int) pos;
            const auto C = std::sin ((pos - tail) / p.size * juce::MathConstants<float>::pi);

            // The upper margin is one point larger than for the bolt, so the neon segment's far
            // end at i + 3 is at most n - 1.
            if (! (1 < i && i < n - 3 && C > 0.03f))
                continue;

            const auto k = std::min (i, n - 1);
            const auto q = edge (k, -0.8f);

            if (! open (q))
                continue;

            const auto m = body.widths[(size_t) i];
            const auto u = outward (body.normals[(size_t) i]);
            // Contains no frame counter, so the size, lean and choice of ornament at a ribbon
            // point hold still while this runner crosses it.
            const auto E = hash01 (F * 668265263u + (std::uint32_t) i * 374761393u + 1759714724u);
            const auto alpha = (E - 0.5f) * 0.8f;

            switch (style)
            {
                case 0:
                {
                    // The same flicker and floor as the outline flame, but with wider tongues and
                    // the track's own three colours.
                    const auto G = std::max ((0.28f * std::sin (15.0f * T + 1.3f * pos + p.phase) + 0.72f) * (C + 0.5f) * m, 8.0f);
                    const auto glow = q + u * (0.3f * G);
                    drawSpriteCentred (g, sprites[glowA], glow.x, glow.y, 1.1f * G, 0.36f * C);
                    const auto w = std::max ((0.4f * C + 0.6f) * 0.23f * m, 3.2f);
                    drawSolidFlameTongue (g, q, u, G, w, pos + p.phase, A.withAlpha (juce::jlimit (0.0f, 1.0f, 0.62f * C)), T);
                    drawSolidFlameTongue (g, q, u, 0.68f * G, 0.66f * w, pos + p.phase + 0.7f, Bc.withAlpha (juce::jlimit (0.0f, 1.0f, 0.78f * C)), T);
                    drawSolidFlameTongue (g, q, u, 0.38f * G, 0.36f * w, pos + p.phase + 1.3f, Cc.withAlpha (juce::jlimit (0.0f, 1.0f, 0.92f * C)), T);
                    break;
                }
                case 1:
                {
                    const auto v = u.rotatedAboutOrigin (alpha);
                    // Shard length: at mid runner with a width of 40 it is 24.6 to 41, depending
                    // on the hash. Each shard also leans up to 0.4 radians to either side.
                    const auto J = (0.6f * C + 0.22f) * m * (0.5f * E + 0.75f);
                    drawSpriteCentred (g, sprites[glowB], q.x, q.y, 0.5f * m, 0.3f * C);
                    drawSpriteAlong (g, sprites[style1], q + v * (0.06f * m), v, 0.42f * J, J, std::min (1.6f * C, 1.0f), false);
                    if (E > 0.55f)
                    {
                        const auto at = q + v * J;
                        // The fourth power turns the sine into short flashes at the shard's tip
                        // with long dark pauses.
                        drawSpriteCentred (g, sprites[style2], at.x, at.y, 6.0f, C * std::pow (0.5f * std::sin (7.0f * T + (float) i) + 0.5f, 4.0f));
                    }
                    break;
                }
                case 3:
                {
                    // Samples are 4 points apart here, so this gives a halo to every second one:
                    // 40 / 4 is even, 44 / 4 is odd.
                    if ((i / 4) % 2 == 0)
                        drawSpriteCentred (g, sprites[glowA], q.x, q.y, 0.6f * m, 0.22f * C);
                    const auto at = edge (k, -(0.9f + 0.35f * C * E));
                    // The radius grows with the envelope and pulses by 6 %. At mid runner with a
                    // width of 40 and a hash of 0.5 it is about 12.
                    drawSpriteCentred (g, sprites[style1], at.x, at.y, (0.06f * std::sin (6.0f * T + pos) + 1.0f) * (0.2f * C + 0.1f) * m * (0.6f * E + 0.7f), 0.92f * C);
                    break;
                }
                case 4:
                {
                    // Feather length, breathing between half and full: 23 to 46 at mid runner with
                    // a width of 40. h is a slower sideways sway that shifts the foot and tilts
                    // the direction.
                    const auto I = (0.25f * std::sin (7.0f * T + 0.9f * pos + p.phase) + 0.75f) * (0.75f * C + 0.4f) * m;
                    const auto h = 0.12f * m * std::sin (3.0f * T + 0.5f * pos);
                    const juce::Point<float> nn { -u.y, u.x };
                    if (0.28f * C > 0.004f && 0.75f * I > 0.3f)
                    {
                        const auto c = q + u * (0.4f * I) + nn * h;
                        drawSpriteCentred (g, sprites[glowB], c.x, c.y, 0.75f * I, std::min (0.28f * C, 1.0f));
                    }
                    drawSpriteAlong (g, sprites[style1], q + nn * (0.3f * h), u + nn * (h / std::max (I, 1.0f)), 0.62f * I, 1.05f * I, std::min (1.3f * C, 1.0f), false);
                    if (E > 0.7f)
                    {
                        const auto c = q + u * (0.95f * I) + nn * (1.5f * h);
                        drawSpriteCentred (g, sprites[glowC], c.x, c.y, 4.0f, (0.5f * std::sin (9.0f * T + (float) i) + 0.5f) * C);
                    }
                    break;
                }
                case 5:
                {
                    const auto at = edge (k, -0.55f);
                    drawSpriteCentred (g, sprites[glowB], at.x, at.y, 0.6f * m, 0.42f * C);
                    if (E > 0.4f)
                    {
                        // Cubing the sine keeps a star near 0.4 for much of the time, with brief
                        // rises to 1. The value drives both size and opacity.
                        const auto beta = std::pow (0.5f * std::sin (9.0f * T + 20.0f * E) + 0.5f, 3.0f) * 0.6f + 0.4f;
                        // A second hash, so that the star's place across the body, from -0.85 to
                        // 0.35 half widths, does not depend on the one that selected it.
                        const auto E2 = hash01 (F * 668265263u + (std::uint32_t) i * 374761393u - 1866987309u);
                        const auto s = edge (k, 1.2f * E2 - 0.85f);
                        drawSpriteCentred (g, sprites[style1], s.x, s.y, 0.46f * m * C * beta, beta * C);
                    }
                    break;
                }
                case 6:
                {
                    const auto at = edge (k, 0.45f * E - 0.75f);
                    drawSpriteCentred (g, sprites[glowB], at.x, at.y, 0.5f * m, 0.2f * C);
                    const auto b = (0.28f * C + 0.12f) * m * (0.4f * E + 0.8f);
                    // Turns half a radian per second, a full turn in about 12.6 s; the hash
                    // spreads the starting angles over nearly a whole turn.
                    drawSpriteRotated (g, sprites[style1], at.x, at.y, 2.0f * b, 2.0f * b, 0.5f * T + 6.28f * E, 1.4f * C);
                    break;
                }
                default:
                {
                    // The far end is the next sample's place, so consecutive segments join into
                    // one tube.
                    const auto k3 = std::min (i + 3, n - 1);
                    const auto a = edge (k3, -0.88f), b = edge (k, -0.88f);
                    // Colours alternate in bands of 6 points counted back from the head, so the
                    // bands travel with the runner. At 8.4 points behind the head, 8 / 6 is 1, an
                    // odd band.
                    const auto odd = ((int) (p.x - pos) / 6) % 2 == 1;
                    // The far end needs its own test, since the check above covers this sample
                    // only and the line could run onto the screen or a speaker strip.
                    if (open (a))
                    {
                        drawSpriteCentred (g, sprites[odd ? glowB : glowA], b.x, b.y, 0.55f * m, 0.7f * C);
                        g.setOpacity (1.0f);
                        g.setColour (rgb (odd ? 0x39f0ff : 0xff3ad8, 0.95f * C));
                        g.drawLine ({ b, a }, 3.6f);
                        g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.8f * C)));
                        g.drawLine ({ b, a }, 1.2f);
                    }
                    break;
                }
            }

            g.setOpacity (1.0f);
        }
    }

    // Shed particles and bursts.
    for (const auto& p : particles)
    {
        if (p.kind == 20)
            continue;

        const juce::Point<float> at { p.x, p.y };
        const auto e = p.age / std::max (p.life, 0.001f);

        if (p.kind == 22)
        {
            // Bursts are handled before the shell and screen test further down, so only the
            // speaker strips stop them.
            if (k0.contains (at) || k1.contains (at))
                continue;

            const auto o = std::pow (std::max (0.0f, 1.0f - e), 0.7f);

            // The burst look has its own style number and does not follow the track style
            // directly.
            switch (breathStyle)
            {
                case 1:
                    drawSpriteCentred (g, sprites[glowB], p.x, p.y, 2.2f * p.size, 0.34f * o);
                    drawSpriteCentred (g, sprites[glowC], p.x, p.y, 1.1f * p.size, 0.3f * o);
                    break;
                case 2:
                {
                    // The streak covers the last 0.05 s of travel: at a speed of 200 it is 10
                    // units long.
                    const juce::Line<float> line { p.x - 0.05f * p.vx, p.y - 0.05f * p.vy, p.x, p.y };
                    g.setOpacity (1.0f);
                    g.setColour (Bc.withAlpha (juce::jlimit (0.0f, 1.0f, 0.45f * o)));
                    g.drawLine (line, 4.0f);
                    g.setColour (Cc.withAlpha (juce::jlimit (0.0f, 1.0f, 0.95f * o)));
                    g.drawLine (line, 1.6f);
                    drawSpriteCentred (g, sprites[glowC], p.x, p.y, 7.0f, 0.6f * o);
                    break;
                }
                case 3:
                    // The width varies between 0.35 and 1 of its full value with the phase, so the
                    // petal seems to turn edge-on while it spins.
                    drawSpriteRotated (g, sprites[drop], p.x, p.y, (0.65f * std::abs (std::cos (1.3f * p.phase)) + 0.35f) * 1.6f * p.size, 3.2f * p.size, p.phase, o);
                    break;
                default:
                {
                    // Cross-fades between ready-made glows rather than tinting one. In the first
                    // two stages the two weights add up to J; at e = 0.5 each is half of it. The
                    // last stage ends in the dark glow for smoke.
                    const auto J = 0.7f * o, r = 2.4f * p.size;
                    if (e < 0.3f)
                    {
                        drawSpriteCentred (g, sprites[glowC], p.x, p.y, r, (1.0f - e / 0.3f) * J);
                        drawSpriteCentred (g, sprites[glowB], p.x, p.y, r, (e / 0.3f) * J);
                    }
                    else if (e < 0.7f)
                    {
                        const auto s = (e - 0.3f) / 0.4f;
                        drawSpriteCentred (g, sprites[glowB], p.x, p.y, r, (1.0f - s) * J);
                        drawSpriteCentred (g, sprites[glowA], p.x, p.y, r, s * J);
                    }
                    else
                    {
                        const auto s = (e - 0.7f) / 0.3f;
                        drawSpriteCentred (g, sprites[glowA], p.x, p.y, r, (1.0f - s) * J);
                        drawSpriteCentred (g, sprites[darkGlow], p.x, p.y, r, 0.5f * o * s);
                    }
                    if (e < 0.45f)
                        drawSpriteCentred (g, sprites[glowC], p.x, p.y, 1.1f * p.size, 0.8f * o);
                    break;
                }
            }

            g.setOpacity (1.0f);
            continue;
        }

        // From here on only the particle's centre is tested, so a sprite can overlap the border by
        // its own radius.
        if (! open (at))
            continue;

        const auto f = fadeOf (p);
        const auto T2 = T;

        if (p.kind == 21)
        {
            switch (style)
            {
                case 0:
                {
                    const auto w = 0.4f * std::sin (17.0f * T2 + p.phase) + 0.6f;
                    drawSpriteCentred (g, sprites[glowB], p.x, p.y, 4.0f * p.size, 0.5f * f * w);
                    g.setOpacity (1.0f);
                    fillCircle (g, p.x, p.y, p.size, Cc.withAlpha (juce::jlimit (0.0f, 1.0f, w * f)));
                    break;
                }
                case 1:
                {
                    const auto z = 0.5f * std::sin (6.0f * T2 + p.phase) + 0.5f;
                    drawSpriteCentred (g, sprites[glowC], p.x, p.y, 3.0f * p.size, 0.3f * f);
                    // Size and brightness twinkle together: 1.6 to 2.6 times the particle size and
                    // 0.5 to 1 of the fade.
                    drawSpriteCentred (g, sprites[style2], p.x, p.y, (z + 1.6f) * p.size, (0.5f * z + 0.5f) * f);
                    break;
                }
                case 2:
                {
                    const juce::Line<float> line { p.x - 0.035f * p.vx, p.y - 0.035f * p.vy, p.x, p.y };
                    g.setColour (Bc.withAlpha (juce::jlimit (0.0f, 1.0f, 0.5f * f)));
                    g.drawLine (line, 2.6f);
                    g.setColour (Cc.withAlpha (juce::jlimit (0.0f, 1.0f, f)));
                    g.drawLine (line, 1.1f);
                    drawSpriteCentred (g, sprites[glowC], p.x, p.y, 2.5f * p.size, 0.6f * f);
                    break;
                }
                case 3:
                    // The last 14 % of the life is the bubble bursting: the sprite gives way to a
                    // ring that widens to 1.8 times the size as it fades. At e = 0.93 the radius
                    // is 1.4 times the size and the alpha 0.4.
                    if (e > 0.86f)
                    {
                        const auto s = (e - 0.86f) / 0.14f;
                        const auto r = (0.8f * s + 1.0f) * p.size;
                        g.setColour (Cc.withAlpha (juce::jlimit (0.0f, 1.0f, 0.8f * (1.0f - s))));
                        g.drawEllipse (p.x - r, p.y - r, 2.0f * r, 2.0f * r, 1.2f);
                    }
                    else
                        drawSpriteCentred (g, sprites[style1], p.x, p.y, p.size, 0.92f * f);
                    break;
                // Leans with its sideways speed: a vx of 20 tilts the feather by about 22 degrees.
                case 4: drawSpriteAlong (g, sprites[style1], at, { 0.02f * p.vx, -1.0f }, 1.7f * p.size, 3.0f * p.size, 0.85f * f, true); break;
                case 5:
                {
                    // Replaces the usual fade: the star grows from nothing to full size at half
                    // life and shrinks back.
                    const auto s = std::sin (juce::MathConstants<float>::pi * e);
                    drawSpriteCentred (g, sprites[style1], p.x, p.y, 4.0f * p.size * s, s);
                    break;
                }
                case 6:
                    drawSpriteRotated (g, sprites[drop], p.x, p.y, (0.65f * std::abs (std::cos (1.3f * p.phase)) + 0.35f) * 1.6f * p.size, 3.2f * p.size, p.phase, f);
                    break;
                default:
                    // Compares the stored colour exactly, so a spark shows the second glow only if
                    // it carries this very value, alpha byte included; any other colour gets the
                    // first.
                    drawSpriteCentred (g, sprites[p.colour == 0xff39f0ffu ? glowB : glowA], p.x, p.y, 3.2f * p.size, 0.6f * f);
                    g.setOpacity (1.0f);
                    g.setColour (juce::Colour (p.colour).brighter (0.4f).withAlpha (juce::jlimit (0.0f, 1.0f, f)));
                    g.fillEllipse (p.x - 0.6f * p.size, p.y - 0.6f * p.size, 1.2f * p.size, 1.2f * p.size);
                    break;
            }
        }
        else if (p.kind == 23)
        {
            // Tears stretch with their falling speed: a vy of 260 doubles the length, while the
            // width stays the same.
            if (style == 3)
                drawSpriteAlong (g, sprites[style2], at, { 0.0f, -1.0f }, 2.6f * p.size, (std::abs (p.vy) / 260.0f + 1.0f) * 3.9f * p.size, f, true);
            else
            {
                drawSpriteCentred (g, sprites[glowC], p.x, p.y, 2.6f * p.size, ((0.5f * std::sin (8.0f * T2 + p.phase) + 0.5f) * 0.5f + 0.5f) * 0.55f * f);
                g.setOpacity (1.0f);
                fillCircle (g, p.x, p.y, 0.8f * p.size, Cc.withAlpha (juce::jlimit (0.0f, 1.0f, f)));
            }
        }
        else if (p.kind == 24)
        {
            // Half of each orbit is dimmed to 30 %, so the particle seems to pass behind the body.
            // It is dimmed, not hidden.
            const auto k = std::sin (p.phase) > 0.0f ? 1.0f : 0.3f;
            drawSpriteCentred (g, sprites[glowC], p.x, p.y, 2.6f * p.size, 0.7f * f * k);
            g.setOpacity (1.0f);
            fillCircle (g, p.x, p.y, 0.9f * p.size, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.8f * f * k)));
        }
        else if (p.kind == 25)
        {
            // The ring opens from 15 % to the full size while its alpha falls evenly from 0.9 to
            // 0. At half life the radius is 0.575 of the size and the alpha 0.45.
            const auto r = (0.85f * e + 0.15f) * p.size;
            g.setColour (juce::Colour (p.colour).withAlpha (juce::jlimit (0.0f, 1.0f, 0.9f * (1.0f - e))));
            g.drawEllipse (p.x - r, p.y - r, 2.0f * r, 2.0f * r, 1.8f);
        }

        g.setOpacity (1.0f);
    }

    // Eye and mouth.
    const auto w = 0.2f * std::sin (11.0f * T) + 0.8f;
    // Drawn last, over all the particles. The track scale applies to the glow radii only, because
    // the anchors are used as they stand.
    const auto v = burstLevel, s = trackScale;
    drawSpriteCentred (g, sprites[glowB], track.anchorA.x, track.anchorA.y, (8.0f * v + 10.0f) * s, (0.5f * v + 0.35f) * w);

    if (v > 0.02f)
        drawSpriteCentred (g, sprites[glowB], track.anchorB.x, track.anchorB.y, 26.0f * s, 0.6f * v * w);

    // Leaves the context at full opacity for whatever is painted next.
    g.setOpacity (1.0f);
}
