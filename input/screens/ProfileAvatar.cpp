/*
 * Draws a profile picture: a rounded plate with a gradient, a light gloss, one of twenty emblems
 * and a dark border. The kind, limited to 0..19, decides both the plate's hue and the emblem.
 * drawEmblem works in units around the centre, which Emblem turns into pixels, so an emblem keeps
 * its shape at any size. The helpers share one Graphics, so its current colour carries over from
 * call to call and later shapes cover earlier ones.
 */
#include "input/screens/ProfileAvatar.h"

#include "ui/look/DrawingHelpers.h"
#include "ui/look/LookState.h"

#include <cmath>

namespace
{
constexpr juce::uint32 eyeColour = 0xff14101e;

// The scale b is the number of pixels in one unit, and v grows downwards, so negative values lie
// above the centre. Emblem keeps a reference to the Graphics and must not outlive it.
struct Emblem
{
    juce::Graphics& g;
    float cx, cy, b;

    float x (float u) const { return cx + u * b; }
    float y (float u) const { return cy + u * b; }
    /** A rectangle of w x h units centred at (u, v) units from the centre. */
    juce::Rectangle<float> box (float u, float v, float w, float h) const
    {
        return juce::Rectangle<float> (w * b, h * b).withCentre ({ x (u), y (v) });
    }
    // The colour stays set on the Graphics, which is how the direct g calls in drawEmblem that
    // follow a fill get theirs.
    void fill (juce::uint32 argb) const { g.setColour (juce::Colour (argb)); }
    void ellipse (float u, float v, float w, float h, juce::uint32 argb) const
    {
        fill (argb);
        g.fillEllipse (box (u, v, w, h));
    }
    void circle (float u, float v, float d, juce::uint32 argb) const { ellipse (u, v, d, d, argb); }
    void rounded (float u, float v, float w, float h, float corner, juce::uint32 argb) const
    {
        fill (argb);
        g.fillRoundedRectangle (box (u, v, w, h), corner * b);
    }
    /** Two eye dots at y = cy + d, half spacing s, radius r (units). */
    void eyes (float d, float s, float r) const
    {
        circle (-s, d, 2.0f * r, eyeColour);
        circle (s, d, 2.0f * r, eyeColour);
    }
    void arc (float u, float v, float rx, float ry, float from, float to, float thick, juce::Colour c) const
    {
        juce::Path p;
        // JUCE measures these angles in radians clockwise from the top: 1.9 to 4.4 passes the
        // bottom at 3.14 and gives a smile, while -1.7 to 1.7 passes the top and gives a headband.
        p.addCentredArc (x (u), y (v), rx * b, ry * b, 0.0f, from, to, true);
        g.setColour (c);
        g.strokePath (p, juce::PathStrokeType (thick * b, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    juce::Path polygon (std::initializer_list<juce::Point<float>> points) const
    {
        juce::Path p;
        bool first = true;
        for (auto q : points)
        {
            if (first)
                p.startNewSubPath (x (q.x), y (q.y));
            else
                p.lineTo (x (q.x), y (q.y));
            first = false;
        }
        p.closeSubPath();
        return p;
    }
    void fillPath (const juce::Path& p, juce::uint32 argb) const
    {
        fill (argb);
        g.fillPath (p);
    }
};

void drawEmblem (const Emblem& e, int kind)
{
    auto& g = e.g;
    // Read at every draw, so the emblems that use it, 13 and 19, follow the current theme colour.
    const auto first = juce::Colour (LookState::themeLight);
    switch (kind)
    {
        case 0: // smiling star
        {
            auto star = starPath (e.cx, e.cy, 1.05f * e.b, 0.5f * e.b, 0.0f);
            // The rounding returns a new path and leaves the old one as it was, hence the
            // assignment.
            star = star.createPathWithRoundedCorners (0.12f * e.b);
            e.fillPath (star, 0xffffd166);
            e.eyes (-0.05f, 0.22f, 0.08f);
            e.arc (0.0f, 0.1f, 0.2f, 0.14f, 1.9f, 4.4f, 0.07f, juce::Colour (eyeColour));
            break;
        }
        case 1: // skull
        {
            e.fill (0xfff7f4ff);
            g.fillEllipse (juce::Rectangle<float> (e.x (-0.8f), e.y (-0.9f), 1.6f * e.b, 1.4f * e.b));
            // The jaw starts at 0.3 while the skull reaches down to 0.5, so the two overlap in one
            // colour without a seam.
            g.fillRoundedRectangle (juce::Rectangle<float> (e.x (-0.45f), e.y (0.3f), 0.9f * e.b, 0.5f * e.b), 0.1f * e.b);
            e.eyes (-0.2f, 0.35f, 0.2f);
            e.ellipse (0.0f, 0.15f, 0.12f, 0.2f, eyeColour);
            break;
        }
        case 2: // dark box face
        {
            juce::Path p;
            p.addRectangle (e.x (-0.8f), e.y (-0.55f), 1.6f * e.b, 1.4f * e.b);
            // The triangle stands on the right end of the box's top edge and shares its path, so
            // both are filled at once.
            p.addTriangle (e.x (0.3f), e.y (-0.55f), e.x (0.8f), e.y (-0.55f), e.x (0.8f), e.y (-0.95f));
            e.fillPath (p, eyeColour);
            e.fill (0xff9dff7a);
            g.fillEllipse (juce::Rectangle<float> (e.x (-0.45f), e.y (-0.1f), 0.24f * e.b, 0.3f * e.b));
            // These boxes are given by their left edge: the first eye ends at -0.45 + 0.24 =
            // -0.21, which mirrors the 0.21 where this one starts.
            g.fillEllipse (juce::Rectangle<float> (e.x (0.21f), e.y (-0.1f), 0.24f * e.b, 0.3f * e.b));
            break;
        }
        case 3: // robot head
        {
            e.rounded (0.0f, 0.0f, 1.6f, 1.4f, 0.2f, 0xffcfd6e6);
            // The line takes the grey that rounded has just set, so it must come before any shape
            // in another colour.
            g.drawLine (e.cx, e.y (-0.7f), e.cx, e.y (-1.05f), 0.08f * e.b);
            e.circle (0.0f, -1.05f, 0.2f, 0xffcfd6e6);
            e.rounded (0.0f, -0.35f + 0.175f, 1.1f, 0.35f, 0.12f, 0xff3ce8ff);
            e.rounded (0.0f, 0.35f, 0.8f, 0.1f, 0.05f, eyeColour);
            break;
        }
        case 4: // green oval face
            e.ellipse (0.0f, 0.0f, 1.5f, 1.9f, 0xff8dff6a);
            e.fill (eyeColour);
            g.fillEllipse (juce::Rectangle<float> (e.x (-0.55f), e.y (-0.35f), 0.45f * e.b, 0.3f * e.b));
            g.fillEllipse (juce::Rectangle<float> (e.x (0.1f), e.y (-0.35f), 0.45f * e.b, 0.3f * e.b));
            break;
        case 5: // ghost
        {
            juce::Path p;
            p.startNewSubPath (e.x (-0.75f), e.y (0.85f));
            p.lineTo (e.x (-0.75f), e.y (-0.35f));
            // The curve does not reach its control points at -1.5; the top of the dome lies at
            // about -1.21.
            p.cubicTo (e.x (-0.75f), e.y (-1.5f), e.x (0.75f), e.y (-1.5f), e.x (0.75f), e.y (-0.35f));
            p.lineTo (e.x (0.75f), e.y (0.85f));
            // Three scallops of 0.5 units run from right to left along the hem: 0.75 to 0.25, to
            // -0.25, to -0.75, which is where the outline began.
            for (int i = 0; i < 3; ++i)
            {
                const float right = 0.75f - 0.5f * (float) i;
                p.quadraticTo (e.x (right - 0.25f), e.y (0.55f), e.x (right - 0.5f), e.y (0.85f));
            }
            p.closeSubPath();
            e.fillPath (p, 0xfff7f4ff);
            e.eyes (-0.2f, 0.28f, 0.13f);
            break;
        }
        case 6: // flame
        {
            juce::Path p;
            p.startNewSubPath (e.x (0.0f), e.y (-1.0f));
            p.cubicTo (e.x (0.35f), e.y (-0.45f), e.x (0.85f), e.y (-0.1f), e.x (0.7f), e.y (0.45f));
            p.cubicTo (e.x (0.55f), e.y (0.95f), e.x (-0.55f), e.y (0.95f), e.x (-0.7f), e.y (0.45f));
            p.cubicTo (e.x (-0.85f), e.y (0.0f), e.x (-0.35f), e.y (-0.35f), e.x (0.0f), e.y (-1.0f));
            p.closeSubPath();
            e.fillPath (p, 0xffffb347);
            // The core spans 0.1 to 0.8, just inside the flame, whose lowest point is at about
            // 0.83.
            e.ellipse (0.0f, 0.45f, 0.5f, 0.7f, 0xfffff1a0);
            break;
        }
        case 7: // lightning bolt
            e.fillPath (e.polygon ({ { 0.25f, -1.0f }, { -0.55f, 0.15f }, { -0.05f, 0.15f }, { -0.3f, 1.0f },
                                     { 0.55f, -0.2f }, { 0.05f, -0.2f } }), 0xffffe14a);
            break;
        case 8: // crown
            e.fillPath (e.polygon ({ { -0.9f, 0.55f }, { -0.9f, -0.55f }, { -0.45f, -0.05f }, { -0.22f, -0.75f },
                                     { 0.0f, -0.1f }, { 0.22f, -0.75f }, { 0.45f, -0.05f }, { 0.9f, -0.55f },
                                     { 0.9f, 0.55f } }), 0xffffd24a);
            e.circle (0.0f, 0.25f, 0.24f, 0xffff4a6a);
            break;
        case 9: // cassette
            e.rounded (0.0f, 0.0f, 1.9f, 1.2f, 0.12f, 0xff2b2f3a);
            e.fill (0xfff2e8d0);
            g.fillRect (juce::Rectangle<float> (e.x (-0.75f), e.y (-0.45f), 1.5f * e.b, 0.5f * e.b));
            // Circle wants a centre, so each sum is an edge plus the radius 0.13; the reels sit at
            // -0.37 and 0.37, level with each other on the label.
            e.circle (-0.5f + 0.13f, -0.32f + 0.13f, 0.26f, eyeColour);
            e.circle (0.24f + 0.13f, -0.32f + 0.13f, 0.26f, eyeColour);
            break;
        case 10: // game pad
            e.ellipse (-0.7f, 0.25f, 0.7f, 0.8f, 0xff2b2e36);
            e.ellipse (0.7f, 0.25f, 0.7f, 0.8f, 0xff2b2e36);
            // The body comes after the two grips to cover their inner parts. Its corner of 0.35 is
            // half its height, which makes the ends fully round.
            e.rounded (0.0f, 0.0f, 1.8f, 0.7f, 0.35f, 0xff2b2e36);
            e.circle (0.45f, -0.08f, 0.18f, 0xff7df9ff);
            e.circle (0.65f, 0.1f, 0.18f, 0xffff7ad9);
            e.rounded (-0.5f, 0.0f, 0.3f, 0.08f, 0.02f, 0xfff7f4ff);
            e.rounded (-0.5f, 0.0f, 0.08f, 0.3f, 0.02f, 0xfff7f4ff);
            break;
        case 11: // headphones
        {
            e.arc (0.0f, 0.1f, 0.75f, 0.8f, -1.7f, 1.7f, 0.14f, juce::Colour (eyeColour));
            // Finds where the headband stops, using the arc's own radii and end angle: about 0.74
            // across and 0.20 down. The ear pads then hang there, so a change to the arc has to be
            // repeated here.
            const float endX = 0.75f * std::sin (1.7f), endY = 0.1f - 0.8f * std::cos (1.7f);
            e.rounded (-endX, endY + 0.1f, 0.35f, 0.6f, 0.1f, eyeColour);
            e.rounded (endX, endY + 0.1f, 0.35f, 0.6f, 0.1f, eyeColour);
            break;
        }
        case 12: // ringed planet
        {
            e.circle (0.0f, 0.0f, 1.2f, 0xffff9d5c);
            g.setColour (juce::Colour (0xfffff1d0));
            juce::Path ring;
            ring.addEllipse (e.box (0.0f, -0.25f + 0.25f, 2.0f, 0.5f));
            // The ring is stroked as a whole ellipse over the planet, so its far side shows as
            // well.
            g.strokePath (ring, juce::PathStrokeType (0.08f * e.b));
            break;
        }
        case 13: // gem
            e.fillPath (e.polygon ({ { 0.0f, -0.95f }, { 0.75f, 0.0f }, { 0.0f, 0.95f }, { -0.75f, 0.0f } }), 0xffbff4ff);
            g.setColour (first.withAlpha (0.7f));
            g.drawLine (e.x (-0.3f), e.y (-0.3f), e.x (0.05f), e.y (-0.75f), 0.05f * e.b);
            break;
        case 14: // eye
            // White, iris and pupil share a centre and must be drawn from the largest to the
            // smallest.
            e.ellipse (0.0f, 0.0f, 1.9f, 1.1f, 0xfff7f4ff);
            e.circle (0.0f, 0.0f, 0.84f, 0xff7a3cff);
            e.circle (0.0f, 0.0f, 0.36f, eyeColour);
            break;
        case 15: // smiley
            e.circle (0.0f, 0.0f, 1.8f, 0xffffe14a);
            e.eyes (-0.25f, 0.3f, 0.12f);
            e.arc (0.0f, 0.05f, 0.5f, 0.4f, 1.9f, 4.4f, 0.1f, juce::Colour (eyeColour));
            break;
        case 16: // mushroom
            e.fill (0xffff4a4a);
            g.fillEllipse (juce::Rectangle<float> (e.x (-0.9f), e.y (-0.85f), 1.8f * e.b, 1.1f * e.b));
            // The stem runs from 0.1 to 0.9 and covers the bottom of the cap, which reaches 0.25.
            e.rounded (0.0f, 0.1f + 0.4f, 0.7f, 0.8f, 0.15f, 0xfff7f4ff);
            e.circle (-0.4f, -0.45f, 0.26f, 0xfff7f4ff);
            e.circle (0.35f, -0.55f, 0.26f, 0xfff7f4ff);
            break;
        case 17: // sword
            e.fillPath (e.polygon ({ { 0.0f, -1.05f }, { 0.14f, -0.85f }, { 0.14f, 0.28f }, { -0.14f, 0.28f },
                                     { -0.14f, -0.85f } }), 0xffd6dde8);
            // The guard is centred on the blade's lower end at 0.28 and drawn later, so it hides
            // that edge.
            e.rounded (0.0f, 0.28f, 1.1f, 0.14f, 0.07f, 0xffc98f3a);
            e.rounded (0.0f, 0.4f + 0.25f, 0.16f, 0.5f, 0.04f, 0xffc98f3a);
            break;
        case 18: // overlapping squares
        {
            juce::Path p;
            p.addRectangle (e.box (0.0f, 0.0f, 1.6f, 1.6f));
            p.addRectangle (e.box (0.45f, -0.2f, 1.6f, 1.6f));
            // With the even-odd rule the area the squares share, from -0.35 to 0.8 across, stays
            // unfilled and shows the plate.
            p.setUsingNonZeroWinding (false);
            e.fillPath (p, 0xfffff1a0);
            break;
        }
        // Callers limit the kind to 0..19, so the default case stands for 19 alone.
        default: // 19: record
        {
            e.circle (0.0f, 0.0f, 1.9f, eyeColour);
            // The cast picks the overload that takes 0..255; 0x33 is an opacity of 0.2.
            g.setColour (first.withAlpha ((juce::uint8) 0x33));
            // The grooves have diameters of 1.6, 1.3 and 1.0 units, but their lines stay 1 px
            // thick at any size.
            for (int i = 1; i <= 3; ++i)
                g.drawEllipse (e.box (0.0f, 0.0f, 1.9f - 0.3f * (float) i, 1.9f - 0.3f * (float) i), 1.0f);
            e.circle (0.0f, 0.0f, 0.6f, 0xffff4a6a);
            e.circle (0.0f, 0.0f, 0.12f, eyeColour);
            break;
        }
    }
}
}

float profileAvatarHue (int kind) noexcept
{
    // Steps of 0.137 keep neighbouring kinds apart in colour, and the remainder wraps the hue:
    // kind 0 gives 0.55, kind 4 gives 1.098 and so 0.098. The kind is limited here too because
    // this function can be called on its own.
    return (float) std::fmod (0.137 * (double) juce::jlimit (0, 19, kind) + 0.55, 1.0);
}

void drawProfileAvatar (juce::Graphics& g, juce::Rectangle<float> r, int kind)
{
    kind = juce::jlimit (0, 19, kind);
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const float hue = profileAvatarHue (kind);
    const float corner = 0.18f * w;

    // The gradient runs from the top left to the bottom right corner. Its end hue can pass 1 and
    // is wrapped: kind 3 goes from 0.961 to 0.041.
    g.setGradientFill (juce::ColourGradient (juce::Colour::fromHSV (hue, 0.65f, 0.95f, 1.0f), x, y,
                                             juce::Colour::fromHSV (std::fmod (hue + 0.08f, 1.0f), 0.8f, 0.45f, 1.0f),
                                             x + w, y + h, false));
    g.fillRoundedRectangle (r, corner);

    g.setColour (juce::Colour (LookState::themeLight).withAlpha ((juce::uint8) 0x2e));
    // The gloss starts 3 px inside the plate. The limits keep its size from going negative in a
    // tiny picture: a height of 10 would give 4.5 - 6 = -1.5.
    g.fillRoundedRectangle (x + 3.0f, y + 3.0f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, juce::jmax (0.0f, 0.45f * h) - 6.0f),
                            0.15f * w);

    // The scale follows the width alone: at 100 px a unit is 34 px. Nothing clips the emblem, so a
    // rectangle much wider than it is high would let it run over the plate.
    drawEmblem (Emblem { g, x + w / 2.0f, y + h / 2.0f, 0.34f * w }, kind);

    g.setColour (juce::Colour (LookState::themeDark).withAlpha ((juce::uint8) 0x59));
    // Drawn last to lie over the plate's edge; the half-pixel inset keeps nearly all of the 1.2 px
    // line inside r.
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f, corner, 1.2f);
}
