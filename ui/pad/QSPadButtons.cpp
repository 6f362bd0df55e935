/*
 * Draws each cap as a small raised solid whose shape follows the press level and hover state held
 * by QSPad. For the d-pad, face and star buttons the level first moves the box, then sets the
 * depth of the wall under it, and the cap outline built from that box clips the skin print. Layers
 * go on back to front: shadow, wall, top, print, edge light, then press or hover colour, with the
 * d-pad markers and face letters last so that nothing covers them. The shoulder controls get only
 * a translucent highlight over what is already painted. The painters read the press state but do
 * not change it, while the print depends on pictures the pad caches.
 */
#include "ui/pad/QSPad.h"

#include "skins/model/SkinModel.h"
#include "ui/look/HintLines.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/PadPaintKit.h"

#include <cmath>

// The pressable caps of the controller: shoulder highlights, d-pad arms, face buttons and star buttons,
// with the skin printed into their tops and the shine that runs over them.

using namespace padpaint;

namespace
{
// Sinks a cap by press level p: the top edge drops by 4p and each side moves in by 2p, while the
// bottom edge stays put. A 60 x 60 box at (100, 100) with p = 0.5 becomes (101, 102, 58, 58). The
// size stops at 0, so a tiny box cannot turn inside out.
juce::Rectangle<float> pressedBox (juce::Rectangle<float> r, float p)
{
    return { r.getX() + 2.0f * p, r.getY() + 4.0f * p, juce::jmax (r.getWidth() - 4.0f * p, 0.0f),
             juce::jmax (r.getHeight() - 4.0f * p, 0.0f) };
}

// Outline of one d-pad arm in box b: 0 top, 1 bottom, 2 left, anything else right. The outer end
// has corners rounded by 6, and the inner end narrows to a point over its last 18 units, so the
// four arms can meet around a centre. The fixed insets assume a box clearly longer than 24 units
// along the arm.
juce::Path dpadArmPath (int i, juce::Rectangle<float> b)
{
    const auto bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();
    const auto cx = b.getCentreX(), cy = b.getCentreY();
    juce::Path p;

    switch (i)
    {
        case 0:
            p.startNewSubPath (bx, by + 6.0f);
            p.quadraticTo (bx, by, bx + 6.0f, by);
            p.lineTo (bx + bw - 6.0f, by);
            p.quadraticTo (bx + bw, by, bx + bw, by + 6.0f);
            p.lineTo (bx + bw, by + bh - 18.0f);
            p.lineTo (cx, by + bh);
            p.lineTo (bx, by + bh - 18.0f);
            break;
        case 1:
            p.startNewSubPath (bx, by + bh - 6.0f);
            p.quadraticTo (bx, by + bh, bx + 6.0f, by + bh);
            p.lineTo (bx + bw - 6.0f, by + bh);
            p.quadraticTo (bx + bw, by + bh, bx + bw, by + bh - 6.0f);
            p.lineTo (bx + bw, by + 18.0f);
            p.lineTo (cx, by);
            p.lineTo (bx, by + 18.0f);
            break;
        case 2:
            p.startNewSubPath (bx + 6.0f, by);
            p.quadraticTo (bx, by, bx, by + 6.0f);
            p.lineTo (bx, by + bh - 6.0f);
            p.quadraticTo (bx, by + bh, bx + 6.0f, by + bh);
            p.lineTo (bx + bw - 18.0f, by + bh);
            p.lineTo (bx + bw, cy);
            p.lineTo (bx + bw - 18.0f, by);
            break;
        default:
            p.startNewSubPath (bx + bw - 6.0f, by);
            p.quadraticTo (bx + bw, by, bx + bw, by + 6.0f);
            p.lineTo (bx + bw, by + bh - 6.0f);
            p.quadraticTo (bx + bw, by + bh, bx + bw - 6.0f, by + bh);
            p.lineTo (bx + 18.0f, by + bh);
            p.lineTo (bx, cy);
            p.lineTo (bx + 18.0f, by);
            break;
    }

    p.closeSubPath();
    return p;
}

// Triangle pointing away from the d-pad centre, placed around a spot 16 units in from the arm's
// outer edge. The tip is 7 units beyond that spot and the base 4.2 behind it, so it measures 14 by
// 11.2. It is built from the pressed box and so moves with the cap.
juce::Path dpadMarker (int i, juce::Rectangle<float> b)
{
    const auto cx = b.getCentreX(), cy = b.getCentreY();
    juce::Path m;

    switch (i)
    {
        case 0: { const auto y = b.getY() + 16.0f; m.addTriangle (cx, y - 7.0f, cx + 7.0f, y + 4.2f, cx - 7.0f, y + 4.2f); break; }
        case 1: { const auto y = b.getBottom() - 16.0f; m.addTriangle (cx, y + 7.0f, cx - 7.0f, y - 4.2f, cx + 7.0f, y - 4.2f); break; }
        case 2: { const auto x = b.getX() + 16.0f; m.addTriangle (x - 7.0f, cy, x + 4.2f, cy - 7.0f, x + 4.2f, cy + 7.0f); break; }
        default: { const auto x = b.getRight() - 16.0f; m.addTriangle (x + 7.0f, cy, x - 4.2f, cy + 7.0f, x - 4.2f, cy - 7.0f); break; }
    }

    return m;
}

// Accent of a face button, used for its letter, press tint, glow and hover outline. Indexes
// outside 4..7 get a neutral grey.
juce::uint32 faceAccent (int i)
{
    switch (i)
    {
        case 4: return 0xff3fe0b0;
        case 5: return 0xffff5f6d;
        case 6: return 0xff7aa8ff;
        case 7: return 0xffff8fd1;
        default: return 0xffd8dbe2;
    }
}

int faceLetterIndex (int i)
{
    // Letters run A, B, X, Y; the face buttons are Y (top), B (right), A (bottom), X (left).
    switch (i)
    {
        case 4: return 3;
        case 5: return 1;
        case 6: return 0;
        default: return 2;
    }
}

// The preview tint replaces the normal button colour while a skin preview is on, so cap colour and
// printed picture change together.
juce::Colour buttonColour (const QSPad& pad)
{
    return juce::Colour (pad.skinPreviewOn ? pad.skinPreviewTint : pad.buttonBaseColour());
}

// Decides from the seed alone whether the worn skin is printed on the caps. Seeds with both top
// bits set (0xC0000000 and up, negative as a signed number) return true before decodeSkin is
// called; other seeds need a non-zero material or one of the listed patterns. The cast to unsigned
// matters: shifting a negative signed value would carry the sign bit down and the test against 3
// would fail.
bool skinPrintsOnCaps (std::int32_t seed)
{
    if (((std::uint32_t) seed >> 30) == 3u)
        return true;

    const auto skin = decodeSkin (seed);
    return skin.material != 0 || skin.pattern == 8 || skin.pattern == 12 || skin.pattern == 13
           || (skin.pattern >= 40 && skin.pattern <= 49);
}
} // namespace

//==============================================================================
void QSPad::paintShoulderHighlights (juce::Graphics& g)
{
    const juce::Colour skin (look->skinColour);

    for (int i = 10; i <= 13; ++i)
    {
        const auto p = pressLevel[(size_t) i];
        const auto hovered = hoverControl == i;

        // An idle control without hover draws nothing, so the shoulders already painted underneath
        // show unchanged.
        if (! (p > 0.0f || hovered))
            continue;

        const auto r = controlRects[(size_t) i];

        // The margin of 4 covers the outline, so a control is skipped only when its whole
        // highlight lies outside the clip region.
        if (! g.clipRegionIntersects (r.expanded (4.0f).getSmallestIntegerContainer()))
            continue;

        const juce::Rectangle<float> outer (r.getX() + 1.0f, r.getY() + 1.0f, juce::jmax (r.getWidth() - 2.0f, 0.0f),
                                            juce::jmax (r.getHeight() - 2.0f, 0.0f));
        g.setColour (alpha (juce::Colours::black, 0.28f * p));
        g.fillRoundedRectangle (outer, 12.0f);

        // Hover uses fixed strengths only while the level is at or below 0; any press switches to
        // strengths scaled by p. At p = 0.5 the fill has alpha 0.175 and the outline 0.45, so a
        // light press can look fainter than the hover outline of 0.5.
        const auto idleHover = hovered && p <= 0.0f;
        g.setColour (alpha (skin, idleHover ? 0.14f : 0.35f * p));
        g.fillRoundedRectangle ({ r.getX() + 3.0f, r.getY() + 3.0f + 2.0f * p, juce::jmax (r.getWidth() - 6.0f, 0.0f),
                                  juce::jmax (r.getHeight() - 6.0f, 0.0f) }, 11.0f);
        g.setColour (alpha (skin, idleHover ? 0.5f : 0.9f * p));
        g.drawRoundedRectangle (outer, 12.0f, 1.4f);
    }
}

void QSPad::paintDpadArrow (juce::Graphics& g, int i)
{
    const auto p = pressLevel[(size_t) i];
    const auto b = pressedBox (controlRects[(size_t) i], p);
    const auto path = dpadArmPath (i, b);
    const auto base = buttonColour (*this);
    const juce::Colour skin (look->skinColour);
    const auto hovered = hoverControl == i;

    // Wall depth: 6 at rest, 2 when fully pressed. The top edge sinks by the same 4p, so top edge
    // plus depth stays at 6 below the unpressed top and the cap seems to sink into a fixed base.
    const auto d = 6.0f - 4.0f * p;
    g.setColour (juce::Colour (0x99000000));
    g.fillPath (path, juce::AffineTransform::translation (1.5f, d + 3.0f));

    // Copies are stacked from the deepest up, each one lighter than the one below it (darker by
    // 0.85 at n = 6, 0.60 at n = 1). Reversing the loop would let the darkest copy cover the rest.
    // The cast drops fractions, so d = 5.6 gives 5 copies.
    for (int n = (int) d; n >= 1; --n)
    {
        g.setColour (base.darker (0.55f + 0.05f * (float) n));
        g.fillPath (path, juce::AffineTransform::translation (0.0f, (float) n));
    }

    g.setGradientFill (juce::ColourGradient (base.brighter (0.35f), b.getX(), b.getY(), base.darker (0.35f), b.getRight(), b.getBottom(), false));
    g.fillPath (path);
    paintCapTexture (g, path, b);

    {
        // The clip keeps the shifted strokes inside the cap, leaving a light bevel along the upper
        // edges and a dark one along the lower. The saved state ends with this block, so the
        // outline and marker glow that follow are not cut off.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (path);
        g.setColour (juce::Colour (0x24ffffff));
        g.strokePath (path, plain (3.0f), juce::AffineTransform::translation (1.0f, 1.5f));
        g.setColour (juce::Colour (0x40000000));
        g.strokePath (path, plain (3.0f), juce::AffineTransform::translation (1.0f, -1.5f));
    }

    paintCapShine (g, path, b, i);
    g.setColour (juce::Colour (0xb2000000));
    g.strokePath (path, plain (1.2f));

    if (p > 0.0f)
    {
        g.setColour (alpha (skin, 0.45f * p));
        g.fillPath (path);
    }
    else if (hovered)
    {
        g.setColour (alpha (skin, 0.5f));
        g.strokePath (path, plain (1.4f));
    }

    const auto marker = dpadMarker (i, b);
    // The marker fill is light on a bright cap and dark on a dark one; the halo has the opposite
    // brightness and is what separates the marker from the cap. Changing one without the other
    // would lose that contrast.
    const auto bright = perceived (base) > 0.5f;
    const auto fill = juce::Colour (bright ? 0xfff4f6fb : 0xff1a1d24).interpolatedWith (skin, p);
    const juce::Colour halo (bright ? 0xf20b0d12 : 0xebf4f6fb);
    // Glow strength is the larger of hover (0.35) and the clamped press level, not their sum: a
    // hovered cap pressed to 0.2 stays at 0.35, and at 0.5 it glows at 0.5.
    const auto m = juce::jmax (hovered ? 0.35f : 0.0f, juce::jlimit (0.0f, 1.0f, p));

    if (m > 0.01f)
    {
        const auto mb = marker.getBounds();
        const auto mcx = mb.getCentreX(), mcy = mb.getCentreY(), mw = mb.getWidth(), mh = mb.getHeight();
        g.setGradientFill (juce::ColourGradient (alpha (skin, 0.5f * m), mcx, mcy, transparent (skin), mcx + 1.8f * mw, mcy, true));
        g.fillEllipse (mb.getX() - 1.2f * mw, mb.getY() - 1.2f * mw, 3.4f * mw, mh + 2.4f * mw);
        g.setColour (alpha (skin.brighter (0.5f), 0.18f * m));

        // Strokes 13.5, 10 and 6.5 wide overlap, so the faint colour builds up towards the marker
        // and looks like a soft glow.
        for (int n = 3; n >= 1; --n)
            g.strokePath (marker, rounded (3.5f * (float) n + 3.0f));
    }

    g.setColour (halo);
    g.strokePath (marker, rounded (3.2f));
    g.setColour (m > 0.01f ? fill.interpolatedWith (skin.brighter (0.8f), m) : fill);
    g.fillPath (marker);
}

void QSPad::paintFaceButton (juce::Graphics& g, int i)
{
    const auto p = pressLevel[(size_t) i];
    const auto b = pressedBox (controlRects[(size_t) i], p);
    const auto bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();
    const auto cx = b.getCentreX(), cy = b.getCentreY();
    const auto base = buttonColour (*this);
    const juce::Colour accent (faceAccent (i));
    const auto hovered = hoverControl == i;

    const auto d = 7.0f - 5.0f * p;
    g.setColour (juce::Colour (0x99000000));
    g.fillEllipse (bx + 2.0f, by + d + 3.0f, bw, bh);

    // The wall joins a copy of the ellipse shifted down by d with a rectangle of height d starting
    // at the cap's widest line. Without the rectangle, small gaps would remain at the left and
    // right where the two ellipses part.
    juce::Path side;
    side.addEllipse (bx, by + d, bw, bh);
    side.addRectangle (bx, by + bh / 2.0f, bw, d);
    juce::ColourGradient wall (base.darker (0.3f), bx, 0.0f, base.darker (0.9f), bx + bw, 0.0f, false);
    wall.addColour (0.3, base.brighter (0.05f));
    g.setGradientFill (wall);
    g.fillPath (side);

    g.setGradientFill (juce::ColourGradient (base.brighter (0.45f), bx + 0.3f * bw, by + 0.25f * bh, base.darker (0.4f), bx + bw, by + bh, true));
    g.fillEllipse (b);

    juce::Path cap;
    cap.addEllipse (b);
    paintCapTexture (g, cap, b);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0x38ffffff), bx + 0.32f * bw, by + 0.28f * bh, juce::Colour (0x00ffffff), cx, cy, true));
    g.fillEllipse (bx + 0.06f * bw, by + 0.12f * bw - 0.08f * bh, juce::jmax (0.76f * bw, 0.0f), juce::jmax (bh - 0.24f * bw, 0.0f));

    if (p > 0.0f)
    {
        g.setColour (alpha (accent, 0.35f * p));
        g.fillEllipse (b);
    }

    paintCapShine (g, cap, b, i);

    g.setColour (hovered ? accent : juce::Colour (0xb2000000));
    g.drawEllipse (b, 1.2f);
    g.setColour (juce::Colour (0x1affffff));
    g.drawEllipse (bx + 2.0f, by + 1.0f, juce::jmax (bw - 4.0f, 0.0f), juce::jmax (bh - 4.0f, 0.0f), 1.0f);

    auto letter = saturated (accent, 1.15f).brighter (0.15f + 0.5f * p);
    const juce::Colour halo (perceived (base) > 0.5f ? 0xf20b0d12 : 0xebf4f6fb);
    // The letter box is inset by 0.27 of the width on all four sides, so a round cap leaves 0.46
    // of its width for the letter. It comes from the pressed box, so the letter shrinks and sinks
    // with the cap.
    const juce::Rectangle<float> box (bx + 0.27f * bw, by + 0.27f * bw, juce::jmax (bw - 0.54f * bw, 0.0f), juce::jmax (bh - 0.54f * bw, 0.0f));
    const auto gh = box.getHeight();
    const auto m = juce::jmax (hovered ? 0.35f : 0.0f, juce::jlimit (0.0f, 1.0f, p));
    const auto index = faceLetterIndex (i);

    if (m > 0.01f)
    {
        g.setGradientFill (juce::ColourGradient (alpha (accent, 0.45f * m), cx, cy, transparent (accent), bx + bw, cy, true));
        g.fillEllipse (b.expanded (0.15f * bw * m));
        const auto path = faceButtonLetterPath (index, box);
        g.setColour (alpha (accent.brighter (0.4f), 0.16f * m));

        // Stroke widths follow the letter height, from 0.91 of it down to 0.47, so the glow keeps
        // its proportions at any button size.
        for (int n = 3; n >= 1; --n)
            g.strokePath (path, rounded ((0.22f * (float) n + 0.25f) * gh));

        letter = letter.interpolatedWith (juce::Colours::white, 0.35f * m);
    }

    drawFaceButtonLetter (g, index, box, letter, 0.25f + 0.45f * p, halo);
}

// Unlike the other caps, the star keeps its size and only drops by 2.5a. It works from outside the
// class through the pad's public members, and the gold press colour takes the place of the hover
// tint as soon as the level is above 0.
void paintStarButton (QSPad& pad, juce::Graphics& g, int i)
{
    const auto a = pad.getPressLevel (i);
    const auto r = pad.controlRects[(size_t) i];
    const juce::Rectangle<float> box (r.getX(), r.getY() + 2.5f * a, r.getWidth(), r.getHeight());
    // The clamp keeps the depth between 1.5 and 7.35 even if the level overshoots, so the wall
    // loop below draws at least one copy. At rest d = 6 gives six copies, fully pressed 1.5 gives
    // one.
    const auto d = 6.0f - 4.5f * juce::jlimit (-0.3f, 1.0f, a);
    const auto star = starPathInRect (box, 0.48f);
    const auto base = buttonColour (pad);

    g.setColour (juce::Colour (0x99000000));
    g.fillPath (star, juce::AffineTransform::translation (1.5f, d + 2.5f));

    for (auto s = d; s >= 1.0f; s -= 1.0f)
    {
        g.setColour (base.darker (0.55f + 0.04f * s));
        g.fillPath (star, juce::AffineTransform::translation (0.0f, s));
    }

    g.setColour (juce::Colours::black);
    g.strokePath (star, rounded (1.4f), juce::AffineTransform::translation (0.0f, d));

    g.setGradientFill (juce::ColourGradient (base.brighter (0.25f), 0.0f, box.getY(), base.darker (0.3f), 0.0f, box.getY() + r.getHeight(), false));
    g.fillPath (star);
    pad.paintCapTexture (g, star, box);

    g.setColour (juce::Colour (0x2effffff));
    g.strokePath (star, plain (1.0f), juce::AffineTransform::translation (0.0f, 0.8f));

    if (a > 0.0f)
    {
        const juce::Colour gold (0xffffd24a);
        g.setColour (alpha (gold, 0.25f * a));
        g.strokePath (star, rounded (9.0f * a));
        g.setColour (alpha (gold, 0.8f * a));
        g.fillPath (star);
        g.setColour (alpha (juce::Colours::white, 0.6f * a));
        g.strokePath (star, plain (1.2f));
    }
    else if (pad.getHoverControl() == i)
    {
        g.setColour (juce::Colour (pad.getLook().skinColour).withAlpha ((juce::uint8) 0x4c));
        g.fillPath (star);
    }
}

//==============================================================================
void QSPad::paintCapTexture (juce::Graphics& g, const juce::Path& capPath, juce::Rectangle<float> box)
{
    const juce::Image* source = nullptr;
    auto opacity = 1.0f;

    if (skinPreviewOn)
    {
        if (! skinPreviewPicture.isValid())
            return;

        source = &nativeCopies[2].get (skinPreviewPicture);
    }
    else
    {
        // The worn skin is printed only on finish 18, with a body picture present and a seed that
        // qualifies. The cheap tests come first, so the duotone is not requested when it would not
        // be used.
        if (look->finish != 18 || ! bodyCache.isValid() || ! skinPrintsOnCaps (activeSkinSeed))
            return;

        const auto& duotone = activeSkinDuotone();

        if (! duotone.isValid())
            return;

        source = &nativeCopies[3].get (duotone);
        opacity = 0.85f;
    }

    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    const auto cx = box.getCentreX(), cy = box.getCentreY();

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (capPath);

    // Each cap shows its own stretch of the shell's middle, picked from where the cap sits.
    const auto L = 3.8f * juce::jmax (w, h);
    const auto hs = h * L / juce::jmax (w, 1.0f);
    const auto ox = std::fmod (1.37f * x + 0.61f * y, 480.0f) + 420.0f - L / 2.0f;
    const auto oy = std::fmod (0.3f * x + 1.9f * y, 180.0f) + 280.0f - hs / 2.0f;
    // The limits keep the sampled area inside x 150..1170 and y 150..630 of the frame: 1020 and
    // 480 are exactly those spans. A cap tall enough to exceed 480 has its print stretched, since
    // only the height is cut.
    const auto sw = juce::jlimit (0.0f, 1020.0f, L);
    const auto sh = juce::jlimit (0.0f, 480.0f, hs);
    const auto sx = ox < 150.0f ? 150.0f : juce::jmin (1170.0f - sw, ox);
    const auto sy = oy < 150.0f ? 150.0f : juce::jmin (630.0f - sh, oy);
    // Converts frame units to picture pixels, so pictures of any resolution work; one 660 wide
    // over a 1320 frame gives k = 0.5.
    const auto k = (float) source->getWidth() / padFrameWidth;

    // JUCE draws images with the current fill's opacity, so it is set here; otherwise an earlier
    // translucent colour could fade the print.
    g.setOpacity (opacity);
    g.drawImage (*source, (int) std::lround (x), (int) std::lround (y), (int) std::lround (w), (int) std::lround (h),
                 (int) std::lround (sx * k), (int) std::lround (sy * k), (int) std::lround (sw * k), (int) std::lround (sh * k));
    g.setOpacity (1.0f);

    // The print covers the caller's shaded top, so the roundness is painted again: darker towards
    // the edge, a highlight at the upper left and a thin rim at 94 percent size.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), cx - 0.08f * w, cy - 0.1f * h, juce::Colour (0x80000000),
                                             cx + 0.62f * juce::jmax (w, h), cy, true));
    g.fillPath (capPath);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x42ffffff), x + 0.3f * w, y + 0.22f * h, juce::Colour (0x00ffffff), cx, cy, true));
    g.fillPath (capPath);
    g.setColour (juce::Colour (0x24ffffff));
    g.strokePath (capPath, plain (1.6f), juce::AffineTransform::scale (0.94f, 0.94f, cx, cy));
}

int QSPad::shineBucket (int control) const
{
    if (! look->animate)
        return -1;

    // The phase must match the one in paintCapShine, or the reported step would no longer follow
    // the painted shine. Each control runs 0.035 ahead of the previous one. At time 0 control 2
    // has phase 0.07, which gives floor(5.83) = 5; step 10 occurs only at the very end, at 0.12.
    const auto p = std::fmod (0.22f * look->time + 0.035f * (float) control, 1.0f);
    return p <= 0.12f ? (int) std::floor (10.0f * p / 0.12f) : -1;
}

// Sweeps a soft diagonal light over the cap during the first 12 percent of each cycle and draws
// nothing for the rest, or at all when animation is off.
void QSPad::paintCapShine (juce::Graphics& g, const juce::Path& capPath, juce::Rectangle<float> box, int control)
{
    if (! look->animate)
        return;

    const auto ph = std::fmod (look->time * 0.22f + (float) control * 0.035f, 1.0f);

    if (ph > 0.12f)
        return;

    const auto s = ph / 0.12f;
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    // The band centre runs from 0.6 widths left of the cap to 0.6 widths right of it, crossing the
    // middle at s = 0.5.
    const auto band = x - 0.6f * w + 2.2f * s * w;

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (capPath);
    juce::ColourGradient shine (juce::Colour (0x00ffffff), band - 0.35f * w, y, juce::Colour (0x00ffffff), band + 0.35f * w, y + h, false);
    // The sine peaks at 0.22 in mid-sweep and falls to about 0 at both ends, so the shine fades in
    // and out instead of popping.
    shine.addColour (0.5, alpha (juce::Colours::white, 0.22f * std::sin (3.14159f * s)));
    g.setGradientFill (shine);
    g.fillPath (capPath);
}
