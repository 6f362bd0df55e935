/*
 * Turns the state of a stick into a StickLook and paints it in a fixed order from the glow at the
 * back to the cap on top. paintStick picks one of two routes that share paintStickLayers: the
 * vector route draws the well and cap afresh, the cached route takes the well from a layer and the
 * cap from a picture kept in stickCaps. That picture is drawn upright and gets its lean when it is
 * placed, so moving the stick does not by itself require a new one. paintStickCap produces the cap
 * for both routes, and the close-up uses the vector route with borrowed state.
 */
#include "ui/pad/QSPad.h"

#include "skins/model/SkinColours.h"
#include "skins/model/SkinModel.h"
#include "skins/model/StickShapes.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/PadPaintKit.h"

#include <cmath>

// The two analogue sticks: gate, mood marks, press ring, well, shadow, shaft and the moulded cap with its
// emblem. Live paints copy the well and cap from pictures; still pictures draw everything as vectors.

using namespace padpaint;

namespace
{
/** Everything one stick paint needs, derived from the pad's state. */
struct StickLook
{
    // Here c is the resting centre, p the click depth, r the cap radius, t the height of the cap's
    // side wall and a half of that height. The deflection m runs from 0 to 1, and tilt is its
    // direction on screen.
    juce::Point<float> c;
    float x = 0, y = 0, p = 0, r = 36, t = 10, a = 5, capX = 0, capY = 0, m = 0, tilt = 0;
    bool active = false, hovered = false;
    juce::Colour skin, cap;
};

StickLook stickLook (const QSPad& pad, int i)
{
    StickLook s;
    const auto& st = pad.getStickState (i);
    s.c = stickCentre (i);
    s.x = st.x;
    s.y = st.y;
    // The click is clamped before the sizes are derived from it. At a full click r falls from 36
    // to 33.48, t from 10 to 3 and a from 5 to 1.5.
    s.p = juce::jlimit (0.0f, 1.0f, pad.stickClick[i]);
    s.r = 36.0f * (1.0f - 0.07f * s.p);
    s.t = 10.0f * (1.0f - 0.7f * s.p);
    s.a = s.t / 2.0f;
    s.capX = s.c.x + stickTravel * s.x;
    // Stick y points up and screen y points down, hence the subtraction. The extra a lifts the cap
    // above its gate, less so when it is clicked in.
    s.capY = s.c.y - stickTravel * s.y - s.a;
    // Capped at 1 because a corner position such as (1, 1) has length 1.41, which would squash the
    // cap beyond its intended limit.
    s.m = juce::jmin (1.0f, std::sqrt (s.x * s.x + s.y * s.y));
    // A stick that is not held still counts as active when it is pushed past a small dead zone,
    // 0.03 over both axes together.
    s.active = st.held || std::abs (s.x) + std::abs (s.y) > 0.03f;
    s.hovered = pad.getHoverStick() == i;
    s.skin = juce::Colour (pad.getLook().skinColour);
    s.cap = juce::Colour (pad.buttonBaseColour()).darker (0.25f * s.p);
    // The sign of y is flipped to give an angle in screen space, so a stick pushed straight up has
    // a tilt of minus a quarter turn.
    s.tilt = std::atan2 (-s.y, s.x);
    return s;
}

/** The squash along the stick's lean about the origin, then moved to the cap centre. */
juce::AffineTransform leanAbout (const StickLook& s, const juce::AffineTransform& start)
{
    // The start transform must already bring the cap centre to the origin, or the squash would
    // also shift the cap. Turning by -tilt lays the lean on the x axis, where the width shrinks to
    // 0.88 at m = 1, and the second turn restores the direction.
    return start.rotated (-s.tilt).scaled (1.0f - 0.12f * s.m, 1.0f).rotated (s.tilt).translated (s.capX, s.capY);
}

void paintWell (juce::Graphics& g, const StickLook& s)
{
    const auto cx = s.c.x, cy = s.c.y;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff24262c), cx - 20.0f, cy - 30.0f, juce::Colour (0xff060708), cx + 30.0f, cy + 40.0f, true));
    // The well's offset of 4 - a makes it sink with a click: it lies 1 unit above the gate centre
    // at rest and 2.5 units below it at p = 1.
    g.fillEllipse (cx - 0.95f * s.r, cy - 0.95f * s.r + 4.0f - s.a, 1.9f * s.r, 1.9f * s.r);
}

/** Steps shared by both painters; the well and the cap differ and come as callbacks. */
template <typename Well, typename Cap>
void paintStickLayers (juce::Graphics& g, int i, const StickLook& s, Well&& well, Cap&& cap)
{
    const auto cx = s.c.x, cy = s.c.y;

    // The glow and the track towards the cap come before the well, which covers their middle and
    // leaves the outer part visible.
    if (s.active)
    {
        g.setColour (alpha (s.skin, 0.18f));
        g.fillEllipse (cx - 54.0f, cy - 54.0f, 108.0f, 108.0f);
        g.setColour (alpha (s.skin, 0.5f));
        g.drawLine (cx, cy, s.capX, s.capY, 8.0f);
    }

    // The marks belong to stick 1. Six sectors are centred at 90, 30, -30 degrees and so on,
    // counted clockwise from straight up.
    if (i == 1 && s.active)
    {
        const auto d = juce::radiansToDegrees (std::atan2 (s.y, s.x));

        for (int k = 0; k < 6; ++k)
        {
            auto e = std::abs (d - (90.0f - 60.0f * (float) k));

            // Brings the difference into 0 to 180 degrees. With d = 150 and k = 5 it starts as 360
            // and becomes 0, so the mark at -210 degrees is recognised as the same direction.
            while (e > 180.0f)
                e = std::abs (e - 360.0f);

            // Neighbouring marks cross-fade: at d = 60 the marks at 90 and 30 are both 30 degrees
            // away, and each gets half of m.
            const auto w = juce::jmax (0.0f, 1.0f - e / 60.0f) * s.m;

            if (w > 0.01f)
            {
                g.setColour (alpha (s.skin.brighter (0.5f), w));
                g.drawLine ({ moodSectorPoint (k, 62.0f), moodSectorPoint (k, 74.0f) }, 7.0f);
            }
        }
    }

    if (s.p > 0.01f)
    {
        g.setColour (alpha (s.skin, 0.45f * s.p));
        g.drawEllipse (cx - 56.0f, cy - 56.0f, 112.0f, 112.0f, 3.0f);
    }

    well();

    g.setColour (alpha (juce::Colours::black, 0.55f));
    // The shadow slides further from the cap in the direction of the lean, by up to 4 units per
    // axis on top of its fixed offset.
    g.fillEllipse (s.capX - s.r + 5.0f + 4.0f * s.x, s.capY - s.r + s.t + 6.0f - 4.0f * s.y, 2.0f * s.r, 2.0f * s.r);

    // The shaft runs from the well to the underside of the cap. Near the centre the cap would hide
    // it, so it is left out.
    if (s.m > 0.02f)
    {
        g.setColour (juce::Colour (0xff111216));
        g.drawLine (cx, cy + 4.0f - s.a, s.capX, s.capY + 0.6f * s.t, 0.9f * s.r);
    }

    cap();
}

juce::Path ellipsePath (float x, float y, float w, float h)
{
    juce::Path p;
    p.addEllipse (x, y, w, h);
    return p;
}

// Angles follow JUCE's arc convention: radians, clockwise from twelve o'clock. A range from pi / 2
// to 1.5 pi is therefore the lower half.
juce::Path arcPath (float cx, float cy, float rx, float ry, float from, float to)
{
    juce::Path p;
    p.addCentredArc (cx, cy, rx, ry, 0.0f, from, to, true);
    return p;
}
} // namespace

int QSPad::effectiveCapStyle() const
{
    // A setting of zero or more overrides the skin. A negative one leaves the choice to the skin,
    // where finish 18 takes its shape from the decoded seed and the others get style 0, which has
    // no emblem.
    if (LookState::stickCap >= 0)
        return LookState::stickCap;

    return look->finish == 18 ? decodeSkin (activeSkinSeed).stickShape : 0;
}

void QSPad::paintStick (juce::Graphics& g, int stick)
{
    const auto c = stickCentre (stick);

    // The box has to cover the whole stick, including the marks that reach out to about 74 units
    // and the cap at full travel.
    if (! g.clipRegionIntersects (juce::Rectangle<float> (c.x - 100.0f, c.y - 100.0f, 200.0f, 205.0f).getSmallestIntegerContainer()))
        return;

    if (stillMode)
        paintStickVector (g, stick);
    else
        paintStickCached (g, stick);
}

void QSPad::paintStickVector (juce::Graphics& g, int stick)
{
    const auto s = stickLook (*this, stick);

    paintStickLayers (g, stick, s, [&] { paintWell (g, s); },
                      [&]
                      {
                          // The cap is drawn at its true position, so this moves it to the origin
                          // for the squash and leanAbout moves it back. With m = 0 the result is
                          // the identity.
                          const auto m = leanAbout (s, juce::AffineTransform::translation (-s.capX, -s.capY));
                          paintStickCap (g, { s.capX, s.capY }, s.r, s.t, s.cap.getARGB(), s.active, s.hovered, m);
                      });
}

void QSPad::paintStickCached (juce::Graphics& g, int stick)
{
    const auto s = stickLook (*this, stick);

    paintStickLayers (g, stick, s,
                      [&]
                      {
                          // The area is the well's ellipse with 1 unit of margin on each side. It
                          // has to follow the geometry in paintWell, or the layer would cut off
                          // the edge.
                          const auto area = juce::Rectangle<float> (s.c.x - 0.95f * s.r - 1.0f, s.c.y - 0.95f * s.r + 3.0f - s.a,
                                                                    1.9f * s.r + 2.0f, 1.9f * s.r + 2.0f);
                          // For a given stick the well depends on the click alone, so the key
                          // holds that in steps of 1/32 and ignores the deflection.
                          const auto key = mixKey (mixKey (layerKeySeed, stick), (int) std::lround (s.p * 32.0f));
                          stickLayers[(size_t) stick].draw (g, area, key, paintScale, [&s] (juce::Graphics& lg) { paintWell (lg, s); });
                      },
                      [&]
                      {
                          // This has to run before the slot is read, since it may replace the
                          // picture, its scale and its origin.
                          updateStickCapPicture (stick, s.cap.getARGB(), s.p, s.active, paintScale);
                          auto& slot = stickCaps[(size_t) stick];
                          // JUCE applies the current opacity to images, and the shadow just drawn
                          // left a partly transparent colour behind. Without the reset the cap
                          // would be see-through.
                          g.setOpacity (1.0f);

                          if (! slot.picture.isValid() || g.isClipEmpty())
                              return;

                          const auto ps = slot.scale;

                          // At a scale of 2, a left edge at 100.3 becomes 200.6 pixels, rounds to
                          // 201 and is drawn at 100.5.
                          if (s.m < 0.002f)
                          {
                              // A centred cap lands on whole device pixels, so it is copied without resampling.
                              const auto px = (float) std::lround ((s.capX + slot.originX) * ps);
                              const auto py = (float) std::lround ((s.capY + slot.originY) * ps);
                              g.drawImage (slot.picture, { px / ps, py / ps, (float) slot.picture.getWidth() / ps, (float) slot.picture.getHeight() / ps },
                                           juce::RectanglePlacement::stretchToFit);
                          }
                          else
                          {
                              // Converts picture pixels to frame units with the cap centre at the
                              // origin, as leanAbout expects. The centre pixel at (r + 6) * ps
                              // becomes r + 6 and the origin offset takes it to 0.
                              const auto toFrame = juce::AffineTransform::scale (1.0f / ps).translated (slot.originX, slot.originY);
                              g.drawImageTransformed (slot.picture, leanAbout (s, toFrame));
                          }
                      });
}

void QSPad::updateStickCapPicture (int stick, juce::uint32 capColour, float press, bool active, float scale)
{
    const auto s = juce::jmax (scale, 0.25f);
    // Radius and wall height repeat the formulas in stickLook. The two must stay equal, or the cap
    // would no longer match the shadow and well painted around it.
    const auto r = 36.0f * (1.0f - 0.07f * press);
    const auto t = 10.0f * (1.0f - 0.7f * press);
    const auto hovered = hoverStick == stick;
    const auto style = effectiveCapStyle();
    const auto emblem = stickCapColour (look->finish, juce::Colour (look->skinColour)).getARGB();

    // The key covers what the picture shows. Deflection is absent because the lean is applied on
    // drawing, though crossing the active threshold does cause a new render.
    auto key = mixKey (layerKeySeed, stick);
    key = mixKey (key, capColour);
    key = mixKey (key, (int) std::lround (press * 32.0f));
    key = mixKey (key, active);
    key = mixKey (key, hovered);
    key = mixKey (key, style);
    key = mixKey (key, emblem);
    key = mixKey (key, look->skinColour);
    key = mixKey (key, (int) look->finish);
    key = mixKey (key, (int) std::lround (s * 1000.0f));

    auto& slot = stickCaps[(size_t) (stick & 1)];

    if (slot.picture.isValid() && slot.key == key)
        return;

    slot.key = key;
    slot.scale = s;
    // A 6 unit margin around the cap keeps the outline and soft edges inside the picture. With r =
    // 36 the top left corner lies at -42 relative to the cap centre.
    slot.originX = slot.originY = -r - 6.0f;

    // At rest and a scale of 2 this is 168 by 188 pixels; the height also includes the side wall.
    // The lower limit of 1 keeps the image valid at tiny sizes.
    juce::Image picture (juce::Image::ARGB, juce::jmax (1, (int) std::lround ((2.0f * r + 12.0f) * s)),
                         juce::jmax (1, (int) std::lround ((2.0f * r + t + 12.0f) * s)), true, juce::SoftwareImageType());
    {
        juce::Graphics pg (picture);
        // Scales to pixels and moves the cap centre in by the margin, so the cap can be painted
        // around (0, 0) with no lean.
        pg.addTransform (juce::AffineTransform (s, 0.0f, (r + 6.0f) * s, 0.0f, s, (r + 6.0f) * s));
        paintStickCap (pg, { 0.0f, 0.0f }, r, t, capColour, active, hovered, {});
    }

    // Painting happens on a software image, and the result is converted once to the platform's
    // native type for the repeated drawing that follows.
    slot.picture = juce::NativeImageType().convert (picture);
    ++slot.renderCount;
}

//==============================================================================
void QSPad::paintStickCap (juce::Graphics& g, juce::Point<float> centre, float r, float t, juce::uint32 capArgb,
                           bool active, bool hovered, const juce::AffineTransform& m)
{
    const auto X = centre.x, Y = centre.y;
    const juce::Colour c (capArgb);
    const juce::Colour skin (look->skinColour);
    // The offset is added after the lean, so highlights and shadows shift in a fixed screen
    // direction whichever way the cap is tilted.
    const auto shifted = [&m] (float dx, float dy) { return m.translated (dx, dy); };

    // Side with its grip ribs and lip.
    juce::Path side;
    // The side is a copy of the cap disc lowered by t, joined to the top by a rectangle. The top
    // face painted later covers its upper part.
    side.addEllipse (X - r, Y - r + t, 2.0f * r, 2.0f * r);
    side.addRectangle (X - r, Y, 2.0f * r, t);
    juce::ColourGradient wall (c.darker (0.35f), X - r, 0.0f, c.darker (0.95f), X + r, 0.0f, false);
    wall.addColour (0.28, c.brighter (0.1f));
    g.setGradientFill (wall);
    g.fillPath (side, m);

    const auto pi = juce::MathConstants<float>::pi;

    // Ribs are spaced by equal angles around the front half, so they crowd together towards the
    // sides as on a real cylinder. Rib 22 is at the front centre; 0 and 44 are skipped because
    // they would lie on the silhouette.
    for (int i = 1; i <= 43; ++i)
    {
        const auto phi = ((float) i / 44.0f) * pi - pi / 2.0f;
        const auto px = X + r * std::sin (phi), py = Y + r * std::cos (phi);
        juce::Path rib, light;
        rib.startNewSubPath (px, py + 1.0f);
        rib.lineTo (px, py + t - 1.0f);
        light.startNewSubPath (px - 1.1f, py + 1.5f);
        light.lineTo (px - 1.1f, py + t - 1.5f);
        g.setColour (alpha (juce::Colours::black, 0.45f));
        g.strokePath (rib, plain (0.9f), m);
        // The light fades from left to right: alpha is 0.1 at the left edge, 0.06 in front and
        // 0.01 at the right.
        g.setColour (alpha (juce::Colours::white, 0.1f * juce::jlimit (0.0f, 1.0f, 0.6f - 0.5f * std::sin (phi))));
        g.strokePath (light, plain (0.6f), m);
    }

    g.setColour (alpha (c.brighter (0.25f), 0.55f));
    g.strokePath (arcPath (X, Y + 1.2f, r - 0.5f, r - 0.5f, pi / 2.0f, 1.5f * pi), plain (1.1f), m);

    // Top face.
    auto top = ellipsePath (X - r, Y - r, 2.0f * r, 2.0f * r);
    // The face is transformed up front because it serves both as a fill and as the clip for the
    // details that follow.
    top.applyTransform (m);
    g.setGradientFill (juce::ColourGradient (c.brighter (0.5f), X - 0.5f * r, Y - 0.7f * r, c.darker (0.6f), X + 0.5f * r, Y + r, true));
    g.fillPath (top);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (top);

        juce::Path knurl;

        // Short spokes between 0.8 and 0.97 of the radius form the knurled edge. They share one
        // path, so the dark and the light pass need one stroke each.
        for (int j = 0; j < 56; ++j)
        {
            const auto th = 2.0f * pi * (float) j / 56.0f;
            knurl.startNewSubPath (X + 0.8f * r * std::cos (th), Y + 0.8f * r * std::sin (th));
            knurl.lineTo (X + 0.97f * r * std::cos (th), Y + 0.97f * r * std::sin (th));
        }

        g.setColour (alpha (juce::Colours::black, 0.28f));
        g.strokePath (knurl, plain (0.9f), m);
        g.setColour (alpha (juce::Colours::white, 0.07f));
        g.strokePath (knurl, plain (0.5f), shifted (-0.6f, -0.6f));

        g.setColour (alpha (juce::Colours::black, 0.45f));
        g.strokePath (ellipsePath (X - 0.78f * r, Y - 0.78f * r, 1.56f * r, 1.56f * r), plain (1.3f), m);

        g.setColour (alpha (juce::Colours::white, 0.16f));
        g.strokePath (arcPath (X, Y, 0.76f * r, 0.76f * r, 1.884956f, 3.926991f), plain (0.8f), shifted (0.5f, 0.6f));

        g.setGradientFill (juce::ColourGradient (alpha (juce::Colours::black, 0.5f), X - 0.25f * r, Y - 0.35f * r,
                                                 transparent (juce::Colours::black), X + 0.3f * r, Y + 0.55f * r, true));
        // This ellipse ignores m and stays round on a leaning cap; the clip to the top face trims
        // whatever sticks out.
        g.fillEllipse (X - 0.74f * r, Y - 0.74f * r, 1.48f * r, 1.48f * r);

        // The grooves lie at 0.34, 0.50 and 0.66 of the radius, which is 12.24, 18 and 23.76 for r
        // = 36. A dark stroke slightly offset from the pale one gives them depth.
        for (int k = 1; k <= 3; ++k)
        {
            const auto q = (0.18f + 0.16f * (float) k) * r;
            const auto ring = ellipsePath (X - q, Y - q, 2.0f * q, 2.0f * q);
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 11));
            g.strokePath (ring, plain (0.6f), m);
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 26));
            g.strokePath (ring, plain (0.6f), shifted (0.4f, 0.5f));
        }

        const auto dot = ellipsePath (X - 0.08f * r, Y - 0.08f * r, 0.16f * r, 0.16f * r);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 89));
        g.fillPath (dot, m);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 31));
        g.strokePath (dot, plain (0.6f), shifted (0.4f, 0.5f));

        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 26));
        g.drawEllipse (X - 0.74f * r + 1.0f, Y - 0.74f * r + 1.5f, 1.48f * r, 1.48f * r, 1.2f);

        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 82), X - 0.62f * r, Y - 0.62f * r,
                                                 juce::Colour (0x00ffffff), X - 0.2f * r, Y - 0.2f * r, true));
        g.fillEllipse (X - r, Y - r, 0.9f * r, 0.9f * r);

        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 140));
        // This arc runs from about 279 to 351 degrees, the upper left where the light comes from.
        // The skin-coloured one after it, from 99 to 153 degrees, tints the opposite side.
        g.strokePath (arcPath (X, Y, 0.9f * r, 0.9f * r, 4.869469f, 6.126106f), rounded (1.1f), m);
        g.setColour (skin.withAlpha ((juce::uint8) 46));
        g.strokePath (arcPath (X, Y, 0.9f * r, 0.9f * r, 1.727876f, 2.670354f), rounded (1.0f), m);
    }

    // Emblem of the cap style.
    const auto style = effectiveCapStyle();
    const auto emblem = stickCapColour (look->finish, skin);

    // Style 2 has its own multi-part artwork, style 0 leaves the cap plain, and the remaining
    // positive styles share one shaded outline.
    if (style == 2)
    {
        paintSkullCapArt (g, { X, Y }, 0.66f * r, m, emblem.getARGB(), active);
    }
    else if (style == 1 || style >= 3)
    {
        auto shape = stickShapePath (style, { X, Y }, 0.62f * r);

        // An empty outline simply leaves the cap without an emblem.
        if (! shape.isEmpty())
        {
            // Leaning the shape first lets the shadow and highlight below use plain screen
            // offsets.
            shape.applyTransform (m);
            g.setColour (alpha (juce::Colours::black, 0.55f));
            g.fillPath (shape, juce::AffineTransform::translation (1.2f, 1.8f));
            g.setGradientFill (juce::ColourGradient (emblem.brighter (0.35f), X, Y - 0.6f * r, emblem.darker (0.35f), X, Y + 0.6f * r, false));
            g.fillPath (shape);
            g.setColour (alpha (juce::Colours::white, perceived (emblem) > 0.6f ? 0.25f : 0.4f));
            g.strokePath (shape, plain (0.9f), juce::AffineTransform::translation (-0.4f, -0.6f));

            if (active)
            {
                g.setColour (alpha (emblem, 0.35f));
                g.strokePath (shape, plain (3.0f));
            }
        }
    }

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 128));
    g.strokePath (ellipsePath (X - r + 2.0f, Y - r + 2.0f, 2.0f * r - 4.0f, 2.0f * r - 4.0f), plain (1.4f), m);

    const auto rim = ellipsePath (X - r, Y - r, 2.0f * r, 2.0f * r);

    // Active takes precedence over hovered. The thicker active line reaches 1.1 units past the
    // rim, which fits the margin of the cached picture.
    if (active)
        g.setColour (skin);
    else if (hovered)
        g.setColour (alpha (skin, 0.6f));
    else
        g.setColour (alpha (juce::Colours::white, 0.14f));

    g.strokePath (rim, plain (active ? 2.2f : 0.9f), m);
}

void QSPad::paintSkullCapArt (juce::Graphics& g, juce::Point<float> centre, float s, const juce::AffineTransform& tr,
                              juce::uint32 boneArgb, bool active)
{
    const auto X = centre.x, Y = centre.y;
    const juce::Colour bone (boneArgb);
    const juce::Colour skin (look->skinColour);

    // Coordinates are multiples of s around the centre, so the art scales with the cap. The upper
    // part ends at 0.5 s and the jaw starts at 0.56 s, which leaves a gap for the mouth.
    juce::Path skull;
    skull.addEllipse (X - 0.76f * s, Y - 0.98f * s, 1.52f * s, 1.28f * s);
    skull.startNewSubPath (X + 0.7f * s, Y - 0.12f * s);
    skull.cubicTo (X + 0.74f * s, Y + 0.12f * s, X + 0.6f * s, Y + 0.26f * s, X + 0.46f * s, Y + 0.32f * s);
    skull.lineTo (X + 0.4f * s, Y + 0.5f * s);
    skull.lineTo (X - 0.4f * s, Y + 0.5f * s);
    skull.lineTo (X - 0.46f * s, Y + 0.32f * s);
    skull.cubicTo (X - 0.6f * s, Y + 0.26f * s, X - 0.74f * s, Y + 0.12f * s, X - 0.7f * s, Y - 0.12f * s);
    skull.closeSubPath();
    skull.startNewSubPath (X - 0.38f * s, Y + 0.56f * s);
    skull.lineTo (X + 0.38f * s, Y + 0.56f * s);
    skull.cubicTo (X + 0.4f * s, Y + 0.78f * s, X + 0.22f * s, Y + 0.92f * s, X, Y + 0.93f * s);
    skull.cubicTo (X - 0.22f * s, Y + 0.92f * s, X - 0.4f * s, Y + 0.78f * s, X - 0.38f * s, Y + 0.56f * s);
    skull.closeSubPath();
    skull.applyTransform (tr);
    // Bounds are taken after the transform, so the gradients and shading that use them fit the
    // skull as it leans.
    const auto ub = skull.getBounds();
    const auto x0 = ub.getX(), y0 = ub.getY(), w = ub.getWidth(), h = ub.getHeight();

    juce::Path eyes;
    // One socket built around the origin serves both eyes: it is turned inwards or outwards by
    // 0.32 radians and only then moved to its side, so the turn does not shift it.
    const auto socket = ellipsePath (-0.21f * s, -0.17f * s, 0.42f * s, 0.34f * s);
    eyes.addPath (socket, juce::AffineTransform::rotation (0.32f).translated (X - 0.31f * s, Y - 0.15f * s));
    eyes.addPath (socket, juce::AffineTransform::rotation (-0.32f).translated (X + 0.31f * s, Y - 0.15f * s));
    eyes.applyTransform (tr);

    juce::Path nose;
    nose.startNewSubPath (X, Y + 0.3f * s);
    nose.cubicTo (X - 0.16f * s, Y + 0.2f * s, X - 0.1f * s, Y + 0.04f * s, X, Y + 0.1f * s);
    nose.cubicTo (X + 0.1f * s, Y + 0.04f * s, X + 0.16f * s, Y + 0.2f * s, X, Y + 0.3f * s);
    nose.closeSubPath();
    nose.applyTransform (tr);

    juce::Path teeth;

    for (int i = 0; i < 6; ++i)
    {
        // Teeth stand 0.125 s apart and are 0.115 s wide, leaving a thin gap of 0.01 s. The two
        // rows lie on either side of the mouth slit.
        const auto tx = X - 0.35f * s + (float) i * 0.125f * s;
        teeth.addRoundedRectangle (tx, Y + 0.37f * s, 0.115f * s, 0.15f * s, 0.35f * 0.115f * s);
        teeth.addRoundedRectangle (tx, Y + 0.575f * s, 0.115f * s, 0.13f * s, 0.35f * 0.115f * s);
    }

    teeth.applyTransform (tr);

    g.setColour (alpha (juce::Colours::black, 0.55f));
    g.fillPath (skull, juce::AffineTransform::translation (1.4f, 2.2f));
    g.setGradientFill (juce::ColourGradient (bone.brighter (0.55f), x0, y0, bone.darker (0.45f), x0 + w, y0 + h, false));
    g.fillPath (skull);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Shading, temples, mouth and crack may run past the outline, so they are clipped to the
        // skull. The features after this block are drawn without that clip.
        g.reduceClipRegion (skull);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), x0 + 0.5f * w, y0 + 0.35f * h,
                                                 juce::Colours::black.withAlpha ((juce::uint8) 107), x0 + w + 2.0f, y0 + h, true));
        g.fillRect (x0 - 4.0f, y0 - 4.0f, juce::jmax (0.0f, w + 8.0f), juce::jmax (0.0f, h + 8.0f));

        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 46));
        g.fillEllipse (x0 - 0.05f * s, y0 + 0.32f * h, 0.34f * s, 0.34f * s);
        g.fillEllipse (x0 + w - 0.29f * s, y0 + 0.32f * h, 0.34f * s, 0.34f * s);

        juce::Path mouth;
        mouth.addRectangle (X - 0.4f * s, Y + 0.515f * s, 0.8f * s, 0.05f * s);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 140));
        g.fillPath (mouth, tr);

        juce::Path crack;
        crack.startNewSubPath (X + 0.1f * s, Y - 0.98f * s);
        crack.lineTo (X + 0.02f * s, Y - 0.78f * s);
        crack.lineTo (X + 0.13f * s, Y - 0.64f * s);
        crack.lineTo (X + 0.05f * s, Y - 0.48f * s);
        crack.startNewSubPath (X + 0.02f * s, Y - 0.78f * s);
        crack.lineTo (X - 0.12f * s, Y - 0.7f * s);
        crack.applyTransform (tr);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 153));
        // The minimum keeps the crack visible on a small cap. At r = 36 the width is 0.71, while a
        // full click would give 0.66 and is raised to 0.7.
        g.strokePath (crack, plain (juce::jmax (0.03f * s, 0.7f)));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 64));
        g.strokePath (crack, plain (0.5f), juce::AffineTransform::translation (-0.6f, -0.3f));
    }

    const auto eb = eyes.getBounds();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff020203), eb.getCentreX(), eb.getY(), juce::Colour (0xff1c1a22), eb.getCentreX(), eb.getBottom(), false));
    g.fillPath (eyes);
    g.setColour (alpha (bone.brighter (0.6f), 0.45f));
    g.strokePath (eyes, plain (0.8f), juce::AffineTransform::translation (0.0f, 0.8f));

    for (auto sign : { -1.0f, 1.0f })
    {
        // Only the position goes through the transform, so the glints stay round when the cap is
        // squashed.
        auto e = juce::Point<float> (X + sign * 0.29f * s, Y - 0.13f * s).transformedBy (tr);

        if (active)
        {
            g.setColour (skin.withAlpha ((juce::uint8) 89));
            g.fillEllipse (e.x - 0.16f * s, e.y - 0.16f * s, 0.32f * s, 0.32f * s);
            g.setColour (skin.brighter (0.5f));
        }
        else
        {
            g.setColour (alpha (bone.brighter (0.3f), 0.55f));
        }

        g.fillEllipse (e.x - 0.05f * s, e.y - 0.05f * s, 0.1f * s, 0.1f * s);
    }

    g.setColour (juce::Colour (0xff050407));
    g.fillPath (nose);

    const auto tb = teeth.getBounds();
    g.setGradientFill (juce::ColourGradient (bone.brighter (0.7f), tb.getCentreX(), tb.getY(), bone.darker (0.2f), tb.getCentreX(), tb.getBottom(), false));
    g.fillPath (teeth);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 153));
    g.strokePath (teeth, plain (0.6f));

    // The arc spans roughly -77 to -20 degrees from the top, which puts the gloss on the upper
    // left of the skull, matching the light on the cap.
    auto gloss = arcPath (X - 0.12f * s, Y - 0.4f * s, 0.5f * s, 0.42f * s, -1.35f, -0.35f);
    gloss.applyTransform (tr);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 140));
    g.strokePath (gloss, rounded (juce::jmax (0.07f * s, 1.0f)));

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 178));
    g.strokePath (skull, plain (1.0f));

    // The active glow goes on last, over the dark outline, so that the skin colour is not covered.
    if (active)
    {
        g.setColour (skin.withAlpha ((juce::uint8) 102));
        g.strokePath (skull, plain (2.6f));
    }
}

//==============================================================================
void QSPad::paintSticksCloseUp (juce::Graphics& g, juce::Rectangle<float> area, float stickX, float stickY, float click)
{
    // The view shows 170 frame units in height and as many in width as the area's shape allows. An
    // area of 680 by 340 gives s = 2 and ww = 340. The limit of 1 avoids dividing by a zero
    // height.
    const auto ww = area.getWidth() * 170.0f / juce::jmax (area.getHeight(), 1.0f);
    const auto s = area.getHeight() / 170.0f;

    juce::Graphics::ScopedSaveState state (g);
    // The clip is set before the transform because area is in the caller's coordinates.
    g.reduceClipRegion (area.toNearestInt());

    if (g.isClipEmpty())
        return;

    // Puts frame x 470 in the middle of the area and frame y 440 at its top. With s = 2 and ww =
    // 340, the frame point (300, 440) lands on the area's top left corner.
    g.addTransform (juce::AffineTransform::scale (s).translated (area.getX() - (470.0f - ww / 2.0f) * s, area.getY() - 440.0f * s));

    // The body picture is used as it stands and is not refreshed here; without a valid one the
    // stick is drawn on its own.
    if (bodyCache.isValid())
        g.drawImage (bodyCache, { 0.0f, 0.0f, padFrameWidth, padFrameHeight }, juce::RectanglePlacement::stretchToFit);

    // The close-up borrows the left stick for one paint and puts it back exactly.
    const auto saved = sticks[0];
    const auto savedClick = stickClick[0];
    sticks[0].x = stickX;
    sticks[0].y = stickY;
    // Forces the active look, even when the given position is the centre.
    sticks[0].held = true;
    stickClick[0] = click;
    // The vector route leaves the cached well and cap untouched. The cached route would fill the
    // left stick's slot with this temporary state and make the next live paint render it again.
    paintStickVector (g, 0);
    sticks[0] = saved;
    stickClick[0] = savedClick;
}
