/*
 * Paints a sticker from its id: paintSticker runs one of forty vector designs for ids 0 to 39 and
 * hands other ids to the remix or generated painters. A design gets a Pen, which turns design
 * units into pixels, lays the backing first and then paints from back to front, as a later fill
 * covers an earlier one. The backing is a plain square, so the caller has to set the clip that
 * gives the sticker its shape. Two shared values, stickerTintOverride and stickerFigureOnly,
 * recolour or drop that backing.
 */
#include "ui/collect/stickers/StickerArt.h"

#include "ui/look/Fonts.h"
#include "ui/look/PaintKit.h"

#include <cmath>

// The 40 base designs: flat vector figures in a few inks on a solid backing. Every coordinate below is in
// design units relative to the centre (one unit is S / 40, x right, y down); arcs use the context's angles
// (0 straight up, clockwise).

StickerPainterValue<juce::uint32> stickerTintOverride { 0u };
// While true, fillStickerBacking paints nothing and the figure lands on whatever is already there.
// Whoever sets it must set it back, since it isn't reset here.
StickerPainterValue<bool> stickerFigureOnly { false };
StickerPainterValue<float> stickerClock { 0.0f };

namespace
{
constexpr juce::uint32 nearBlack = 0xff0c0c0e, black = 0xff111114, white = 0xffffffff, red = 0xffd81f2a,
                       yellow = 0xfff2c14e, blue = 0xff3a78d8, pink = 0xffff2d95, cream = 0xfff4f1ea;

/** Draws in design units around the sticker's centre. */
struct Pen
{
    juce::Graphics& g;
    juce::Point<float> c;
    float size, u;

    Pen (juce::Graphics& graphics, juce::Point<float> centre, float s) : g (graphics), c (centre), size (s), u (s / 40.0f) {}

    // Scale first, then move: the other order would scale the centre as well and shift the figure.
    juce::AffineTransform frame() const { return juce::AffineTransform::scale (u).translated (c); }
    juce::Point<float> pt (float x, float y) const { return { c.x + x * u, c.y + y * u }; }
    juce::Rectangle<float> box (float l, float t, float w, float h) const { return { c.x + l * u, c.y + t * u, w * u, h * u }; }

    void ink (juce::uint32 argb) { g.setColour (juce::Colour (argb)); }
    void ink (juce::Colour colour) { g.setColour (colour); }

    void ellipse (float l, float t, float w, float h) { g.fillEllipse (box (l, t, w, h)); }
    // The radius comes first and the centre last, unlike the box calls around it: circle (2, 0, 6)
    // has its centre at (0, 6).
    void circle (float r, float x = 0.0f, float y = 0.0f) { ellipse (x - r, y - r, 2.0f * r, 2.0f * r); }
    void rect (float l, float t, float w, float h) { g.fillRect (box (l, t, w, h)); }
    void rounded (float l, float t, float w, float h, float corner) { g.fillRoundedRectangle (box (l, t, w, h), corner * u); }
    void line (float x1, float y1, float x2, float y2, float width) { g.drawLine ({ pt (x1, y1), pt (x2, y2) }, width * u); }
    void ring (float l, float t, float w, float h, float width) { g.drawEllipse (box (l, t, w, h), width * u); }

    /** A path given in units, filled. */
    void fill (const juce::Path& unitPath) { g.fillPath (unitPath, frame()); }

    /** A path given in units, stroked mitred with butt ends, or rounded. */
    void stroke (const juce::Path& unitPath, float width, bool round = false)
    {
        // strokePath transforms the points but not the thickness, so the width is scaled here by
        // hand.
        const juce::PathStrokeType type (width * u, round ? juce::PathStrokeType::curved : juce::PathStrokeType::mitered,
                                         round ? juce::PathStrokeType::rounded : juce::PathStrokeType::butt);
        g.strokePath (unitPath, type, frame());
    }

    void backing (juce::uint32 argb) { fillStickerBacking (g, c, size, juce::Colour (argb)); }
    void text (const char* t, juce::uint32 colour, float height, float offset, bool condensed)
    {
        drawStickerText (g, c, size, t, juce::Colour (colour), height, offset, condensed);
    }
};

juce::Path starPath (float x, float y, int points, float inner, float outer)
{
    juce::Path p;
    p.addStar ({ x, y }, points, inner, outer, 0.0f);
    return p;
}

juce::Path arcPath (float x, float y, float rx, float ry, float from, float to)
{
    juce::Path p;
    p.addCentredArc (x, y, rx, ry, 0.0f, from, to, true);
    return p;
}

//==============================================================================
void xSkull (Pen& p)
{
    p.backing (0xfff4f1f7);
    p.ink (0xff9b30ff);
    p.ellipse (-22, -26, 44, 38);
    p.rounded (-13, 4, 26, 14, 3);
    for (int i = 0; i < 4; ++i)
        p.rounded (-12.0f + 7.0f * (float) i, 14, 4, i % 2 == 0 ? 8.0f : 16.0f, 2);
    p.ink (white);
    p.line (-14, -14, -4, -4, 3);
    p.line (-4, -14, -14, -4, 3);
    p.ellipse (3, -16, 12, 12);
    p.ink (0xff6e22b6);
    p.ellipse (7, -12, 4, 4);
    juce::Path crown;
    for (int i = 0; i < 5; ++i)
    {
        const float k = (float) i;
        // The bases step by 9 but the tips by 10, so the spikes lean further right one by one: the
        // first tip is at -16 over a base from -18 to -12, the last at 24 over one from 18 to 24.
        crown.addTriangle (-18.0f + 9.0f * k, -22.0f, -12.0f + 9.0f * k, -22.0f, -16.0f + 10.0f * k, -36.0f);
    }
    p.ink (0xff9b30ff);
    p.fill (crown);
}

void beetle (Pen& p)
{
    p.backing (0xfff2f2ee);
    p.ink (nearBlack);
    p.ellipse (-14, -6, 28, 34);
    p.ellipse (-9, -16, 18, 14);
    juce::Path antennae;
    // Both antennae are one open path; filling closes it with a straight edge from (3, -14) back
    // to (-3, -14), inside the head.
    antennae.startNewSubPath (-3, -14);
    antennae.quadraticTo (-14, -30, -6, -36);
    antennae.quadraticTo (-4, -26, 0, -16);
    antennae.quadraticTo (4, -26, 6, -36);
    antennae.quadraticTo (14, -30, 3, -14);
    p.fill (antennae);
    for (const float s : { -1.0f, 1.0f })
        for (int j = 0; j < 3; ++j)
        {
            // Hips sit at 0, 9 and 18 and knees at -8, 9 and 26, so the front legs reach up, the
            // middle ones go straight out and the back ones reach down. The factor s mirrors them.
            const float fj = (float) j, kneeY = 9.0f * fj + 8.0f * (fj - 1.0f);
            p.line (12.0f * s, 9.0f * fj, 24.0f * s, kneeY, 2.0f);
            p.line (24.0f * s, kneeY, 30.0f * s, kneeY + 8.0f, 1.6f);
        }
    p.ink (juce::Colours::white.withAlpha (0.4f));
    p.line (0, -4, 0, 26, 1.2f);
}

void bat (Pen& p)
{
    p.backing (0xfff2efe6);
    p.ink (nearBlack);
    juce::Path wings;
    wings.startNewSubPath (0, -6);
    wings.quadraticTo (-20, -26, -36, -10);
    for (const auto& q : { juce::Point<float> (-28, -4), { -24, 6 }, { -16, 0 }, { -10, 10 }, { 0, 4 }, { 10, 10 },
                           { 16, 0 }, { 24, 6 }, { 28, -4 }, { 36, -10 } })
        wings.lineTo (q);
    wings.quadraticTo (20, -26, 0, -6);
    wings.closeSubPath();
    p.fill (wings);
    p.ellipse (-6, -12, 12, 16);
    p.ink (0xffff3d5a);
    p.ellipse (-4, -8, 3, 3);
    p.ellipse (1, -8, 3, 3);
}

void spider (Pen& p)
{
    p.backing (white);
    p.ink (nearBlack);
    p.ellipse (-7, -4, 14, 18);
    p.ellipse (-5, -12, 10, 10);
    for (const float s : { -1.0f, 1.0f })
        for (int j = 0; j < 4; ++j)
        {
            // The angles are -1.1, -0.55, 0 and 0.55. At 0 the right knee is at (18, -10) and the
            // foot at (30, 12); s mirrors the legs.
            const float a = 0.55f * (float) j - 1.1f;
            const juce::Point<float> knee (18.0f * s * std::cos (a), 18.0f * std::sin (a) - 10.0f);
            p.stroke (paintkit::polyline ({ { 0, 0 }, knee, knee + juce::Point<float> (12.0f * s, 22.0f) }), 1.4f);
        }
    p.line (0, -12, 0, -36, 0.8f);
}

void starEye (Pen& p)
{
    p.backing (0xfff6f3ea);
    p.ink (nearBlack);
    p.stroke (starPath (0, 0, 4, 6, 34), 2);
    for (int i = 0; i < 16; ++i)
    {
        const float a = (float) i * 6.283f / 16.0f;
        p.line (11.0f * std::cos (a), 11.0f * std::sin (a), 17.0f * std::cos (a), 17.0f * std::sin (a), 1);
    }
    juce::Path eye;
    eye.startNewSubPath (-9, 0);
    // A quadratic curve reaches half way to its control point, so 7 gives lids 3.5 from the
    // middle, and the pupil of radius 3 just fits.
    eye.quadraticTo (0, -7, 9, 0);
    eye.quadraticTo (0, 7, -9, 0);
    eye.closeSubPath();
    p.ink (white);
    p.fill (eye);
    p.ink (nearBlack);
    p.stroke (eye, 1.4f);
    p.circle (3);
}

void spiralTree (Pen& p)
{
    p.backing (white);
    p.ink (nearBlack);
    juce::Path spiral;
    for (int k = 0; k <= 60; ++k)
    {
        // t runs from 0 to 1 in 61 points. The angle grows to 14 radians, a little over two turns,
        // while the radius grows to 20, so the line ends near (2.7, 9.8).
        const float t = (float) k / 60.0f;
        const juce::Point<float> q (std::cos (14.0f * t) * 20.0f * t, std::sin (14.0f * t) * 20.0f * t - 10.0f);
        if (k == 0)
            spiral.startNewSubPath (q);
        else
            spiral.lineTo (q);
    }
    p.stroke (spiral, 3.2f, true);
    juce::Path trunk;
    trunk.startNewSubPath (18, -4);
    trunk.quadraticTo (4, 14, 2, 34);
    trunk.startNewSubPath (3, 20);
    trunk.lineTo (-12, 32);
    trunk.startNewSubPath (3, 24);
    trunk.lineTo (16, 34);
    p.stroke (trunk, 2.6f, true);
}

void ufo (Pen& p)
{
    p.backing (0xfff4f0e2);
    // The transform passed to fillPath moves the path but not the gradient, so the gradient's ends
    // are converted with pt. The beam is painted first and its top is covered by the hull.
    p.g.setGradientFill ({ juce::Colour (0xffd4f06a), p.pt (0, 0), juce::Colour (0xff9ccc3a), p.pt (0, 36), false });
    p.fill (paintkit::polygon ({ { -6, -6 }, { 6, -6 }, { 20, 36 }, { -20, 36 } }));
    p.ink (blue);
    p.ellipse (-10, -22, 20, 14);
    p.ink (0xffe8457a);
    p.ellipse (-26, -14, 52, 14);
    p.ink (yellow);
    for (int i = 0; i < 5; ++i)
        p.ellipse (-20.0f + 9.0f * (float) i, -10, 4, 4);
    p.ink (nearBlack);
    p.ellipse (-2, 16, 4, 4);
    p.line (0, 20, 0, 28, 1.5f);
}

void cashStack (Pen& p)
{
    p.backing (0xffeef3ea);
    for (int k = 0; k < 9; ++k)
    {
        // Arithmetic instead of random numbers gives the same stack on each paint: the shifts run
        // -3, -1, 1, 3, -2, 0, 2 and then repeat. Steps of 6 with notes 5 high leave a gap of 1.
        const float dx = (float) ((37 * k) % 7 - 3), y = 22.0f - 6.0f * (float) k;
        p.ink (0xff6f8f5a);
        p.rect (-24.0f + dx, y, 48, 5);
        p.ink (0xffc9d8b4);
        p.rect (-24.0f + dx, y, 48, 1.5f);
    }
    p.ink (0xff3d5a2c);
    p.ellipse (-6, -30, 12, 10);
    p.text ("$$$", 0xff2f4a22, 12, -24, false);
}

void crosshair (Pen& p)
{
    p.backing (0xfffdf6f0);
    p.ink (red);
    p.ring (-24, -24, 48, 48, 3);
    p.ring (-12, -12, 24, 24, 2);
    p.line (-34, 0, 34, 0, 2.5f);
    p.line (0, -34, 0, 34, 2.5f);
    p.circle (3);
}

void peppermint (Pen& p)
{
    p.backing (white);
    p.ink (0xffe0192f);
    // The wedges are built from box and so are already in pixels. They therefore need a turn about
    // the centre in pixels and must not go through frame as well.
    const auto turn = juce::AffineTransform::rotation (0.3f, p.c.x, p.c.y);
    for (int i = 0; i < 8; ++i)
    {
        const float from = (float) i * 0.785f;
        juce::Path wedge;
        wedge.addPieSegment (p.box (-30, -30, 60, 60), from, from + 0.5f, 0.0f);
        p.g.fillPath (wedge, turn);
    }
    p.ink (juce::Colours::white.withAlpha (0.5f));
    p.ellipse (-18, -22, 16, 8);
}

void spikyStar (Pen& p)
{
    p.backing (black);
    p.ink (pink);
    p.fill (starPath (0, 0, 5, 14, 32));
    p.ink (white);
    p.ellipse (-5, -6, 4, 6);
    p.ellipse (2, -6, 4, 6);
}

void rec (Pen& p)
{
    p.backing (0xff15161a);
    p.ink (0xffe8232f);
    p.ellipse (-22, -8, 16, 16);
    p.text ("REC", white, 20, 0, false);
}

void balloon (Pen& p)
{
    p.backing (0xffeaf3ff);
    // The last argument makes the gradient radial: its light centre is up and left, and the second
    // point sets the radius, about 33 units.
    p.g.setGradientFill ({ juce::Colour (0xffcfe6ff), p.pt (-8, -18), juce::Colour (0xff5b9be8), p.pt (10, 10), true });
    p.ellipse (-17, -28, 34, 40);
    p.ink (0xff5b9be8);
    p.fill (paintkit::polygon ({ { -3, 14 }, { 3, 14 }, { 0, 10 } }));
    p.ink (nearBlack);
    juce::Path string;
    string.startNewSubPath (0, 14);
    string.quadraticTo (-6, 24, 2, 34);
    p.stroke (string, 1);
}

void speaker (Pen& p)
{
    p.backing (0xff2a2d33);
    p.ink (0xff111216);
    p.rounded (-18, -30, 36, 60, 4);
    p.ink (0xff5a5e68);
    p.ellipse (-8, -26, 16, 16);
    p.ellipse (-15, -4, 30, 30);
    p.ink (0xff111216);
    p.ellipse (-5, 5, 10, 10);
    for (int i = 0; i < 6; ++i)
    {
        const float fi = (float) i;
        p.ink (juce::Colour::fromHSV (0.33f - 0.06f * fi, 0.9f, 0.9f, 1.0f));
        p.rect (22, 20.0f - 7.0f * fi, 6, 5);
        p.rect (-28, 20.0f - 7.0f * fi, 6, 5);
    }
}

void jester (Pen& p)
{
    p.backing (0xfff2efe6);
    p.ink (nearBlack);
    juce::Path hat;
    hat.startNewSubPath (-18, -4);
    hat.quadraticTo (-30, -26, -20, -34);
    hat.quadraticTo (-12, -18, 0, -14);
    hat.quadraticTo (12, -18, 20, -34);
    hat.quadraticTo (30, -26, 18, -4);
    hat.closeSubPath();
    p.fill (hat);
    p.ellipse (-23, -38, 7, 7);
    p.ellipse (16, -38, 7, 7);
    p.ellipse (-16, -8, 32, 34);
    p.ink (white);
    p.stroke (arcPath (0, 6, 10, 7, 1.8f, 4.5f), 2.5f);
    p.ellipse (-8, -2, 5, 3);
    p.ellipse (3, -2, 5, 3);
}

void bigGrin (Pen& p)
{
    p.backing (0xfff7f7f5);
    p.ink (nearBlack);
    p.ellipse (-28, -28, 56, 56);
    auto mouth = arcPath (0, 2, 20, 14, 1.6f, 4.7f);
    // The arc covers about the lower half of the ellipse; closing it draws the straight upper lip.
    mouth.closeSubPath();
    p.ink (0xff8b1a1a);
    p.fill (mouth);
    p.ink (white);
    for (int i = 0; i < 7; ++i)
    {
        const float k = 6.0f * (float) i;
        p.fill (paintkit::polygon ({ { -18.0f + k, 2 }, { -12.0f + k, 2 }, { -15.0f + k, 9 } }));
    }
    p.ellipse (6, -18, 12, 12);
    p.ink (nearBlack);
    p.ellipse (10, -15, 5, 5);
}

void bandAid (Pen& p)
{
    p.backing (0xfff3f0ea);
    // The turn comes after the backing, which stays upright, and lasts to the end of the function,
    // where the saved state returns.
    juce::Graphics::ScopedSaveState turned (p.g);
    p.g.addTransform (juce::AffineTransform::rotation (-0.6f, p.c.x, p.c.y));
    p.ink (0xffe9b48a);
    p.rounded (-34, -11, 68, 22, 11);
    p.ink (0xfff7e3d0);
    p.rounded (-11, -9, 22, 18, 3);
    p.ink (0xffc98f68);
    for (int i = 0; i < 6; ++i)
    {
        const float col = (float) (i % 3), row = (float) (i / 3);
        p.ellipse (-28.0f + 6.0f * col, -5.0f + 8.0f * row, 2, 2);
        p.ellipse (16.0f + 6.0f * col, -5.0f + 8.0f * row, 2, 2);
    }
}

void musicNote (Pen& p)
{
    p.backing (black);
    p.ink (0xff7df9ff);
    p.ellipse (-20, 8, 16, 12);
    p.ellipse (6, 2, 16, 12);
    p.rect (-6, -26, 3.5f, 38);
    p.rect (19, -32, 3.5f, 38);
    p.fill (paintkit::polygon ({ { -6, -26 }, { 22.5f, -32 }, { 22.5f, -24 }, { -6, -18 } }));
}

void cassette (Pen& p)
{
    p.backing (yellow);
    p.ink (0xff1c1d22);
    p.rounded (-30, -20, 60, 40, 4);
    p.ink (cream);
    p.rect (-24, -15, 48, 16);
    p.ink (pink);
    p.rect (-24, -15, 48, 4);
    p.ink (0xff1c1d22);
    p.ellipse (-16, -11, 9, 9);
    p.ellipse (7, -11, 9, 9);
    p.ink (0xff5a5e68);
    p.rect (-16, 8, 32, 8);
}

void headphones (Pen& p)
{
    p.backing (0xffe8457a);
    p.ink (0xff000000);
    // The band runs over the top and ends near (24, 7) and (-24, 7), where the cups painted next
    // hide its cut ends.
    p.stroke (arcPath (0, 4, 24, 26, -1.7f, 1.7f), 5);
    p.rounded (-30, 0, 12, 22, 5);
    p.rounded (18, 0, 12, 22, 5);
    p.ink (juce::Colours::white.withAlpha (0.5f));
    p.rounded (-27, 3, 4, 10, 2);
}

void vinyl (Pen& p)
{
    p.backing (cream);
    p.ink (0xff000000);
    p.circle (32);
    p.ink (juce::Colours::white.withAlpha (0.12f));
    for (const float r : { 16.0f, 20.0f, 24.0f, 28.0f, 32.0f })
        p.ring (-r, -r, 2.0f * r, 2.0f * r, 0.8f);
    p.ink (red);
    p.circle (11);
    p.ink (cream);
    p.circle (2.5f);
}

void microphone (Pen& p)
{
    p.backing (0xff2a2d33);
    p.ink (0xffc9ccd4);
    p.rounded (-10, -32, 20, 30, 10);
    p.ink (0xff6b6f7a);
    for (int i = 0; i < 5; ++i)
    {
        // drawHorizontalLine takes a whole pixel row and paints one pixel thick, so the position
        // is rounded and the thickness doesn't grow with the sticker.
        const auto y = std::round (p.pt (0, -26.0f + 5.0f * (float) i).y);
        p.g.drawHorizontalLine ((int) y, p.pt (-8, 0).x, p.pt (8, 0).x);
    }
    p.ink (0xff000000);
    p.rounded (-4, -2, 8, 26, 3);
    p.ink (0xffe8232f);
    p.circle (2, 0, 6);
}

void gamepad (Pen& p)
{
    p.backing (0xff7df9ff);
    p.ink (0xff1c1d22);
    p.rounded (-28, -12, 56, 22, 10);
    p.ellipse (-32, -8, 20, 26);
    p.ellipse (12, -8, 20, 26);
    p.ink (cream);
    p.rect (-24, -3, 10, 3);
    p.rect (-20.5f, -6.5f, 3, 10);
    p.ink (pink);
    p.ellipse (16, -6, 5, 5);
    p.ink (yellow);
    p.ellipse (22, -1, 5, 5);
}

void pixelHeart (Pen& p)
{
    p.backing (black);
    const float pitch = 8.0f * p.u;
    static constexpr const char* rows[6] = { "0110110", "1111111", "1111111", "0111110", "0011100", "0001000" };
    const float deviceScale = p.g.getInternalContext().getPhysicalPixelScaleFactor();
    // Each cell gives up one physical pixel for the gap to its neighbour: at a pitch of 8 and a
    // display scale of 2 it is 7.5 wide. The floor under the scale avoids a division by zero.
    const float cell = pitch - 1.0f / std::max (deviceScale, 0.0001f);
    p.ink (0xffff2d55);
    for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 7; ++col)
            if (rows[r][col] == '1')
                p.g.fillRect (p.c.x - 3.5f * pitch + (float) col * pitch, p.c.y - 3.0f * pitch + (float) r * pitch, cell, cell);
    p.ink (white);
    p.g.fillRect (p.c.x - 2.5f * pitch, p.c.y - 2.0f * pitch, cell, cell);
}

void arcadeStick (Pen& p)
{
    p.backing (yellow);
    p.ink (0xff1c1d22);
    p.rounded (-30, 4, 60, 20, 4);
    p.ink (0xff9aa1b2);
    p.rect (-16, -16, 4, 22);
    p.ink (red);
    p.ellipse (-22, -30, 16, 16);
    p.ink (blue);
    p.ellipse (4, 8, 9, 9);
    p.ink (0xff2a9d6a);
    p.ellipse (16, 8, 9, 9);
}

void gameCart (Pen& p)
{
    p.backing (0xffeae6dc);
    p.ink (0xff6b6f7a);
    p.fill (paintkit::polygon ({ { -22, -30 }, { 16, -30 }, { 22, -24 }, { 22, 30 }, { -22, 30 } }));
    p.ink (blue);
    p.rect (-16, -20, 32, 28);
    p.ink (yellow);
    p.fill (starPath (0, -6, 5, 4, 10));
    p.ink (0xff4a4d56);
    for (int i = 0; i < 6; ++i)
        p.rect (-15.0f + 6.0f * (float) i, 18, 3, 10);
}

void christmasTree (Pen& p)
{
    p.backing (0xfff4f7ff);
    p.ink (0xff6b3a1c);
    p.rect (-4, 22, 8, 10);
    for (int v = 0; v < 3; ++v)
    {
        // The tiers span y -34 to -6, -20 to 8 and -6 to 22, so each later one overlaps the one
        // above; they get wider and darker downwards.
        const float fv = (float) v, y = -22.0f + 14.0f * fv, half = 14.0f + 8.0f * fv;
        p.ink (juce::Colour (0xff1f8a3a).brighter (0.1f * (2.0f - fv)));
        p.fill (paintkit::polygon ({ { 0, y - 12.0f }, { -half, y + 16.0f }, { half, y + 16.0f } }));
    }
    const juce::uint32 ornaments[4] = { 0xffe8232f, yellow, blue, pink };
    for (int k = 0; k < 7; ++k)
    {
        p.ink (ornaments[k % 4]);
        // The remainders give a fixed scatter: ornament 5 has 65 % 36 = 29 and 35 % 30 = 5, which
        // puts its box at (11, -7).
        p.ellipse (-18.0f + (float) ((13 * k) % 36), -12.0f + (float) ((7 * k) % 30), 5, 5);
    }
    p.ink (yellow);
    p.fill (starPath (0, -36, 5, 3, 8));
}

void snowflake (Pen& p)
{
    p.backing (0xff1c3a6e);
    p.ink (white);
    for (int k = 0; k < 6; ++k)
    {
        const float a = 1.0472f * (float) k;
        p.line (0, 0, 30.0f * std::cos (a), 30.0f * std::sin (a), 3);
        for (int j = 1; j <= 2; ++j)
        {
            const juce::Point<float> q (11.0f * (float) j * std::cos (a), 11.0f * (float) j * std::sin (a));
            // The twigs start 11 and 22 along the arm and lean 0.7 radians to either side of its
            // direction, so they point outwards.
            for (const float turn : { 0.7f, -0.7f })
                p.line (q.x, q.y, q.x + 8.0f * std::cos (a + turn), q.y + 8.0f * std::sin (a + turn), 2);
        }
    }
}

void gift (Pen& p)
{
    p.backing (cream);
    p.ink (red);
    p.rect (-24, -10, 48, 36);
    p.rect (-27, -20, 54, 12);
    p.ink (yellow);
    p.rect (-4, -20, 8, 46);
    juce::Path bow;
    bow.addEllipse (-16, -32, 14, 12);
    bow.addEllipse (2, -32, 14, 12);
    p.fill (bow);
}

void candyCane (Pen& p)
{
    p.backing (0xffeaf7ef);
    juce::Path centre;
    centre.startNewSubPath (6, 32);
    centre.lineTo (6, -14);
    // Continues the shaft instead of starting a new part: the arc begins at (6, -14), where the
    // line ended, and goes over the top to (-18, -14).
    centre.addCentredArc (-6, -14, 12, 12, 0.0f, juce::MathConstants<float>::halfPi, -juce::MathConstants<float>::halfPi, false);
    juce::Path cane;
    // Stroked in units, not pixels, so the width of 10 is scaled later by frame, in the fill and
    // in the clip alike.
    juce::PathStrokeType (10.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (cane, centre);
    p.ink (white);
    p.fill (cane);
    juce::Graphics::ScopedSaveState clipped (p.g);
    p.g.reduceClipRegion (cane, p.frame());
    p.ink (red);
    // The slanted stripes run far past the cane on both sides; the clip trims them to its shape.
    for (int i = -8; i <= 7; ++i)
        p.line (-40, 10.0f * (float) i, 40, 10.0f * (float) i - 30.0f, 4);
}

void pumpkin (Pen& p)
{
    p.backing (0xff1c1d22);
    p.ink (0xffff7a1a);
    p.ellipse (-30, -20, 34, 40);
    p.ellipse (-4, -20, 34, 40);
    p.ellipse (-18, -22, 36, 44);
    p.ink (0xff2a9d3a);
    p.rect (-3, -30, 6, 10);
    p.ink (0xff1c1d22);
    p.fill (paintkit::polygon ({ { -14, -2 }, { -6, -2 }, { -10, -10 } }));
    p.fill (paintkit::polygon ({ { 6, -2 }, { 14, -2 }, { 10, -10 } }));
    juce::Path mouth;
    mouth.startNewSubPath (-16, 6);
    for (int i = 0; i <= 8; ++i)
        mouth.lineTo (-16.0f + 4.0f * (float) i, 10.0f + 5.0f * (float) (i % 2));
    mouth.lineTo (16, 6);
    mouth.closeSubPath();
    p.fill (mouth);
}

void heart (Pen& p)
{
    p.backing (0xffffd6e4);
    juce::Path h;
    h.startNewSubPath (0, 24);
    h.cubicTo (-40, -4, -20, -34, 0, -14);
    h.cubicTo (20, -34, 40, -4, 0, 24);
    h.closeSubPath();
    p.ink (0xffe8234f);
    p.fill (h);
    p.ink (juce::Colours::white.withAlpha (0.6f));
    p.ellipse (-20, -16, 9, 6);
}

void bolt (Pen& p)
{
    p.backing (0xff3a2a8a);
    const auto b = paintkit::polygon ({ { 6, -34 }, { -16, 4 }, { -2, 4 }, { -8, 34 }, { 16, -6 }, { 2, -6 } });
    p.ink (0xfff2e14e);
    p.fill (b);
    p.ink (0xff000000);
    // Stroked after the fill, which would otherwise cover the inner half of the outline.
    p.stroke (b, 2);
}

void flame (Pen& p)
{
    p.backing (black);
    juce::Path f;
    f.startNewSubPath (0, -34);
    f.cubicTo (12, -16, 28, -8, 20, 16);
    f.cubicTo (14, 30, -14, 30, -20, 16);
    f.cubicTo (-26, 0, -12, -8, -6, -16);
    f.closeSubPath();
    // Both ends share one x, so the colour changes only with height; below y 14 it stays at the
    // first colour.
    p.g.setGradientFill ({ juce::Colour (0xfffff3a0), p.pt (0, 14), juce::Colour (0xffff3a1a), p.pt (0, -30), false });
    p.fill (f);
}

void smiley (Pen& p)
{
    p.backing (black);
    p.ink (0xfff2e14e);
    p.circle (30);
    p.ink (0xff000000);
    p.ellipse (-12, -14, 7, 12);
    p.ellipse (5, -14, 7, 12);
    p.stroke (arcPath (0, 2, 18, 14, 2.0f, 4.28f), 3.5f, true);
}

void pizza (Pen& p)
{
    p.backing (blue);
    p.ink (yellow);
    p.fill (paintkit::polygon ({ { -26, -24 }, { 26, -24 }, { 0, 32 } }));
    p.ink (0xffc98f3a);
    p.rounded (-28, -30, 56, 10, 5);
    p.ink (red);
    p.ellipse (-12, -16, 9, 9);
    p.ellipse (4, -10, 9, 9);
    p.ellipse (-4, 4, 8, 8);
}

using Design = void (*) (Pen&);

// The position in this table is the sticker's id, so reordering or inserting would give stored ids
// another picture. It needs all forty entries: a missing one would leave a null pointer for
// paintSticker to call. The lambdas capture nothing, which is what lets them convert to plain
// function pointers.
const Design designs[40] = {
    xSkull, beetle, bat, spider, starEye, spiralTree, ufo, cashStack, crosshair, peppermint, spikyStar,
    [] (Pen& p) { p.backing (0xfffafafa); p.text ("MAKE ART", nearBlack, 26, 0, true); },
    [] (Pen& p) { p.backing (black); p.text ("STAY WEIRD", cream, 22, 0, true); },
    [] (Pen& p) { p.backing (red); p.text ("STARS MUST BURN", white, 17, 0, true); },
    [] (Pen& p) { p.backing (yellow); p.text ("NO PLAN B", nearBlack, 24, 0, true); },
    rec, balloon, speaker, jester, bigGrin, bandAid, musicNote, cassette, headphones, vinyl, microphone, gamepad,
    pixelHeart, arcadeStick, gameCart, christmasTree, snowflake, gift, candyCane, pumpkin, heart, bolt, flame, smiley,
    pizza };
} // namespace

void fillStickerBacking (juce::Graphics& g, juce::Point<float> centre, float size, juce::Colour colour)
{
    if (stickerFigureOnly)
        return;
    // A tint with alpha 0, the starting value, means no override, so black works as a tint when it
    // is opaque.
    const juce::Colour tint (stickerTintOverride);
    g.setColour (tint.getAlpha() != 0 ? tint : colour);
    // The square reaches 1.4 times the size from the centre each way, or 56 units, which is
    // further than the figures go.
    g.fillRect (juce::Rectangle<float> (2.8f * size, 2.8f * size).withCentre (centre));
}

void drawStickerText (juce::Graphics& g, juce::Point<float> centre, float size, const juce::String& text,
                      juce::Colour colour, float heightUnits, float offsetUnits, bool condensed)
{
    // For a size of 80 and a height of 20 units, u is 2 and h is 40, so the area below is 184 wide
    // and 48 high.
    const float u = size / 40.0f, h = heightUnits * u;
    if (h <= 0.0f)
        return;
    // The sticker's words are part of its artwork: drawn in the embedded face, never translated.
    juce::Font font (bodyTypeface (true));
    font.setHeight (h);
    if (condensed)
        font.setHorizontalScale (0.9f);
    g.setFont (font);
    g.setColour (colour);
    const juce::Rectangle<float> area (centre.x - 1.15f * size, centre.y + offsetUnits * u - 0.6f * h, 2.3f * size, 1.2f * h);
    // One line, squeezed to no less than 0.6 of its width if it is too long for the area.
    g.drawFittedText (text, area.toNearestInt(), juce::Justification::centred, 1, 0.6f);
}

void paintSticker (juce::Graphics& g, StickerId id, juce::Point<float> centre, float size)
{
    // The unsigned cast sends negative ids to the generated painter, as -1 becomes 4294967295. It
    // also keeps the index into designs from being negative.
    const auto u = (std::uint32_t) id;
    if (u >= 1040u)
    {
        paintGeneratedSticker (g, id, centre, size);
        return;
    }
    if (u >= 40u)
    {
        paintRemixSticker (g, id, centre, size);
        return;
    }
    Pen pen (g, centre, size);
    juce::Graphics::ScopedSaveState keep (g);
    designs[u] (pen);
}
