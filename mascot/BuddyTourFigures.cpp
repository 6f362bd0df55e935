/*
 * Paints the small framed picture beside a tour line. drawTourFigure draws the frame, then picks
 * one figure by its picture number; the two controller pictures go through drawController, and the
 * D-pad and the die are built from drawTourKey. Motion is worked out from the tour's clock at each
 * paint, so nothing is stepped here and the same clock gives the same picture, apart from picture
 * 12, which also looks at rumblePulsesLeft. The one thing written back to the tour is
 * fittedSnapshot, the scaled copy of the controller image that drawController keeps between
 * frames.
 */
#include "mascot/BuddyTour.h"

#include "ui/look/Logo.h"
#include "ui/look/QSLook.h"

#include <cmath>

// The small pictures beside the tour's lines.

namespace
{
juce::Path starPath (juce::Point<float> c, float inner, float outer, float turn)
{
    juce::Path p;
    p.addStar (c, 5, inner, outer, turn);
    return p;
}

// Closes about 26 % of each channel's gap to 255 and keeps alpha: 44 becomes 255 - 211 * 0.7407 =
// 99, while 255 stays 255, so no channel can overflow.
juce::Colour lighter (juce::Colour c)
{
    const auto up = [] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) v) * 0.7407f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}

// Takes two thirds of each channel and keeps alpha: 44 becomes 29.
juce::Colour darker (juce::Colour c)
{
    const auto down = [] (juce::uint8 v) { return (juce::uint8) juce::roundToInt ((float) v * 2.0f / 3.0f); };
    return juce::Colour (down (c.getRed()), down (c.getGreen()), down (c.getBlue()), c.getAlpha());
}

// Fills with whatever colour is set on g. outward must have length 1, since both the depth and the
// half width of the head are size times that vector.
void arrowHead (juce::Graphics& g, juce::Point<float> tip, juce::Point<float> outward, float size)
{
    const juce::Point<float> side (-outward.y, outward.x);
    juce::Path p;
    p.addTriangle (tip, tip - outward * size + side * size, tip - outward * size - side * size);
    g.fillPath (p);
}

void drawController (const BuddyTour& tour, juce::Graphics& g, juce::Rectangle<float> box, juce::Colour accent,
                     juce::Point<float> offset)
{
    const auto inner = box.reduced (2.0f);
    g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.28f), box.getCentre(), accent.withAlpha (0.0f),
                                             box.getCentre().translated (0.55f * box.getWidth(), 0.0f), true));
    g.fillRoundedRectangle (inner, 12.0f);
    // Without a snapshot the glow alone is the picture; going on would divide by a zero width and
    // height below.
    if (! tour.snapshot.isValid())
        return;
    // The offset moves the area but leaves its size alone, so a bobbing or shaking picture keeps
    // the same fitted copy.
    const auto area = box.reduced (6.0f).translated (offset.x, offset.y);
    // The smaller ratio keeps the whole image inside with its proportions: a 400 x 200 snapshot in
    // a 100 x 70 area gives min (0.25, 0.35) = 0.25, hence 100 x 50.
    const float s = juce::jmin (area.getWidth() / (float) tour.snapshot.getWidth(), area.getHeight() / (float) tour.snapshot.getHeight());
    const int w = juce::jmax (1, juce::roundToInt ((float) tour.snapshot.getWidth() * s));
    const int h = juce::jmax (1, juce::roundToInt ((float) tour.snapshot.getHeight() * s));
    auto& fitted = tour.fittedSnapshot;
    // The high quality rescale is too costly for each frame, so it runs when there is no copy yet
    // or the wanted size changes. The check looks at size alone: code that swaps in another
    // snapshot of the same size has to clear fittedSnapshot as well.
    if (! fitted.isValid() || fitted.getWidth() != w || fitted.getHeight() != h)
        fitted = tour.snapshot.rescaled (w, h, juce::Graphics::highResamplingQuality);
    const auto drawn = juce::Rectangle<float> ((float) w, (float) h).withCentre (area.getCentre());
    g.drawImageAt (fitted, juce::roundToInt (drawn.getX()), juce::roundToInt (drawn.getY()));
}
} // namespace

void drawTourKey (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour, float corner)
{
    g.setGradientFill (juce::ColourGradient (lighter (colour), box.getX(), box.getY(), darker (colour), box.getX(),
                                             box.getBottom(), false));
    g.fillRoundedRectangle (box, corner);
    // The cast selects the 0..255 overload of withAlpha; the float overload used elsewhere expects
    // 0..1.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 128));
    g.drawRoundedRectangle (box, corner, 1.0f);
}

void drawTourFigure (const BuddyTour& tour, juce::Graphics& g, juce::Rectangle<float> box, int picture, juce::Colour accent)
{
    // Pictures 9 and 10 add a transform to g; this restores the caller's state on return, so
    // neither the transform nor the colours leak out.
    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 89));
    g.fillRoundedRectangle (box, 14.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 115));
    g.drawRoundedRectangle (box.reduced (0.75f), 14.0f, 1.5f);

    const auto c = box.getCentre();
    // The figures' unit of length: 0.3 of the shorter side, so a 100 x 80 box gives R = 24 and a
    // figure reaching 1.6 R still stays inside the box.
    const float R = 0.3f * juce::jmin (box.getWidth(), box.getHeight());
    const float t = tour.clock;
    // Angle 0 points right and, with y growing downwards, larger angles run clockwise.
    const auto at = [c] (float angle, float radius) { return c + juce::Point<float> (std::cos (angle), std::sin (angle)) * radius; };

    switch (picture)
    {
        case 1:
        {
            const auto star = starPath (c, 0.5f * R, 1.1f * R, 0.8f * t);
            g.setColour (accent);
            g.fillPath (star);
            g.setColour (juce::Colours::white.withAlpha (0.6f));
            g.strokePath (star, juce::PathStrokeType (1.2f));
            // Six sparks 1.05 rad apart, about a sixth of a turn, circle the star. Adding i to the
            // sine's phase makes each one drift in and out at its own moment, between 1.25 R and
            // 1.45 R.
            for (int i = 0; i < 6; ++i)
                g.fillRect (juce::Rectangle<float> (3.0f, 3.0f)
                                .withCentre (at (2.0f * t + 1.05f * (float) i, (1.35f + 0.1f * std::sin (4.0f * t + (float) i)) * R)));
            break;
        }
        case 3:
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff05060a), c, juce::Colour (0xff2a2e3a),
                                                     c.translated (1.2f * R, 0.0f), true));
            g.fillEllipse (juce::Rectangle<float> (2.4f * R, 2.4f * R).withCentre (c));
            // The cap's centre circles at 0.45 R and its radius is 0.7 R, so it reaches 1.15 R at
            // most and stays within the 1.2 R well.
            const auto capCentre = at (2.5f * t, 0.45f * R);
            const auto cap = juce::Rectangle<float> (1.4f * R, 1.4f * R).withCentre (capCentre);
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.fillEllipse (cap.translated (2.0f, 3.0f));
            g.setGradientFill (juce::ColourGradient (accent.brighter (0.5f), cap.getX(), cap.getY(), accent.darker (0.6f),
                                                     cap.getRight(), cap.getBottom(), false));
            g.fillEllipse (cap);
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.drawEllipse (juce::Rectangle<float> (0.9f * R, 0.9f * R).withCentre (capCentre), 1.2f);
            break;
        }
        case 5:
        {
            const float l = 0.62f * R, len = 1.15f * l;
            // Each arm is lit for a third of a second: at t = 1.5, floor (4.5) % 4 = 0, the upper
            // one. The numbers follow dirs below, clockwise from up, and not the numbering of
            // BuddyTour::onDpad.
            const int lit = (int) std::floor (3.0f * t) % 4;   // up, right, down, left
            drawTourKey (g, juce::Rectangle<float> (l, l).withCentre (c), juce::Colour (0xff2c303c), 1.0f);
            const juce::Point<float> dirs[4] { { 0.0f, -1.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f }, { -1.0f, 0.0f } };
            for (int i = 0; i < 4; ++i)
            {
                const auto d = dirs[i];
                // The hub ends 0.5 l from the centre and the arm is len long, so its middle lies
                // half a len further out and the two just touch.
                const auto mid = c + d * (0.5f * l + 0.5f * len);
                const auto arm = d.x != 0.0f ? juce::Rectangle<float> (len, l).withCentre (mid)
                                             : juce::Rectangle<float> (l, len).withCentre (mid);
                drawTourKey (g, arm, i == lit ? accent : juce::Colour (0xff2c303c), 3.0f);
                g.setColour (juce::Colours::white.withAlpha (i == lit ? 1.0f : 0.5f));
                arrowHead (g, c + d * (0.5f * l + 0.78f * len), d, 0.18f * l);
            }
            break;
        }
        case 7:
        {
            // frac runs from 0 to 1 twice a second. B jumps to 1 at the start of each beat and
            // decays to about 0.02: halfway, at t = 0.25, it is exp (-2) = 0.135, which makes the
            // glow 1.47 R wide after its 1.9 R peak.
            const float frac = 2.0f * t - std::floor (2.0f * t);
            const float B = std::exp (-4.0f * frac);
            const float glow = (1.4f + 0.5f * B) * R;
            g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.2f + 0.6f * B), c, accent.withAlpha (0.0f),
                                                     c.translated (glow, 0.0f), true));
            g.fillEllipse (juce::Rectangle<float> (2.0f * glow, 2.0f * glow).withCentre (c));
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3e4a), c, juce::Colour (0xff08090c),
                                                     c.translated (0.95f * R, 0.0f), true));
            g.fillEllipse (juce::Rectangle<float> (1.9f * R, 1.9f * R).withCentre (c));
            g.setColour (accent.withAlpha (B / 2.0f + 0.5f));
            g.drawEllipse (juce::Rectangle<float> (2.1f * R, 2.1f * R).withCentre (c), 1.6f);
            drawLogo (g, { c.x - 0.75f * R, c.y - 0.475f * R, 1.5f * R, 0.95f * R }, 1.0f);
            break;
        }
        case 8:
        {
            // Swings the knob over -2.3..2.3 rad, about 132 degrees to either side of straight up:
            // a sine of 0 gives 0.5 * 4.6 - 2.3 = 0, the middle.
            const float value = (std::sin (1.5f * t) / 2.0f + 0.5f) * 4.6f - 2.3f;
            juce::Path arc;
            // addCentredArc also measures clockwise from the top, so the arc's end lines up with
            // the pointer drawn at the same value.
            arc.addCentredArc (c.x, c.y, 1.25f * R, 1.25f * R, 0.0f, -2.3f, value, true);
            g.setColour (accent);
            g.strokePath (arc, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (juce::Colours::white.withAlpha (0.25f));
            // Angles run clockwise from straight up, as on the knobs.
            const auto knobAt = [c] (float angle, float radius) { return c + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius; };
            for (int i = 0; i <= 10; ++i)
            {
                const float angle = -2.3f + 4.6f * (float) i / 10.0f;
                g.drawLine ({ knobAt (angle, 1.45f * R), knobAt (angle, 1.6f * R) }, 1.0f);
            }
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5f6d), c.translated (-0.4f * R, -0.4f * R),
                                                     juce::Colour (0xff14161c), c.translated (0.6f * R, 0.6f * R), true));
            g.fillEllipse (juce::Rectangle<float> (2.0f * R, 2.0f * R).withCentre (c));
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            for (int i = 0; i < 16; ++i)
            {
                // 0.3927 is a sixteenth of a turn. Starting from value makes the grip lines turn
                // with the pointer, while the scale ticks above stand still.
                const float angle = value + 0.3927f * (float) i;
                g.drawLine ({ knobAt (angle, 0.78f * R), knobAt (angle, 0.98f * R) }, 1.0f);
            }
            g.setColour (juce::Colours::white);
            g.drawLine ({ knobAt (value, 0.2f * R), knobAt (value, 0.75f * R) }, 2.2f);
            break;
        }
        case 9:
        {
            // One of seven icons, each shown for 1.25 s.
            const int era = (int) std::floor (0.8f * t) % 7;
            // Scaling about c keeps the icon centred; its 30 x 22 box comes out at 63 x 46.2
            // whatever the size of the figure box.
            g.addTransform (juce::AffineTransform::scale (2.1f, 2.1f, c.x, c.y));
            drawEraIcon (g, juce::Rectangle<float> (30.0f, 22.0f).withCentre (c), era, accent);
            break;
        }
        case 10:
        {
            // Rocks the die by up to 0.4 rad, about 23 degrees, either way. The key and the pips
            // are drawn after it, so they turn together.
            g.addTransform (juce::AffineTransform::rotation (0.4f * std::sin (3.0f * t), c.x, c.y));
            drawTourKey (g, juce::Rectangle<float> (1.8f * R, 1.8f * R).withCentre (c), juce::Colour (0xfff2f2f2), 6.0f);
            // A new face every half second, in order from 1 to 6: t = 1.2 gives floor (2.4) % 6 +
            // 1 = 3.
            const int face = (int) std::floor (2.0f * t) % 6 + 1;
            // Pips on a 3 x 3 grid: -1, 0, +1 times 0.48 R.
            static const int layouts[6][7][2] {
                { { 0, 0 } },
                { { -1, -1 }, { 1, 1 } },
                { { -1, -1 }, { 0, 0 }, { 1, 1 } },
                { { -1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } },
                { { -1, -1 }, { 1, -1 }, { 0, 0 }, { -1, 1 }, { 1, 1 } },
                { { -1, -1 }, { 1, -1 }, { -1, 0 }, { 1, 0 }, { -1, 1 }, { 1, 1 } },
            };
            g.setColour (juce::Colour (0xff1a1c22));
            // Row face - 1 holds exactly face pairs, and the rest of the row is zero-filled.
            // Reading past face would add a pip in the middle.
            for (int i = 0; i < face; ++i)
                g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f)
                                   .withCentre (c.translated ((float) layouts[face - 1][i][0] * 0.48f * R,
                                                              (float) layouts[face - 1][i][1] * 0.48f * R)));
            break;
        }
        case 11:
            drawController (tour, g, box, accent, { 0.0f, 2.0f * std::sin (2.0f * t) });
            break;
        case 12:
        {
            // Full strength while rumble pulses remain, 0.3 at rest. It scales the shake, the side
            // lines' jitter and their opacity alike.
            const float s = tour.rumblePulsesLeft > 0 ? 1.0f : 0.3f;
            // The different rates across and down, 70 and 53, keep the shake from tracing one
            // simple ellipse.
            drawController (tour, g, box, accent, { 3.0f * s * std::sin (70.0f * t), 2.0f * s * std::cos (53.0f * t) });
            for (int side = 0; side < 2; ++side)
                for (int j = 0; j < 3; ++j)
                {
                    // Three lines on each side, 6, 10 and 14 px in from the edge, fading inwards:
                    // during a pulse their alphas are 0.9, 0.675 and 0.45.
                    const float inset = 6.0f + 4.0f * (float) j;
                    const float lineX = (side == 0 ? box.getX() + inset : box.getRight() - inset) + s * std::sin (40.0f * t + (float) j);
                    g.setColour (accent.withAlpha ((1.0f - 0.25f * (float) j) * (0.6f * s + 0.3f)));
                    g.drawLine (lineX, c.y - 0.6f * R, lineX, c.y + 0.6f * R, 1.6f);
                }
            break;
        }
        case 14:
        {
            // One factor for both radii, so the star swells without changing shape. Its points
            // reach 1.15 * 1.12 = 1.29 R at most, clear of the sparks at 1.6 R.
            const float pulse = 1.0f + 0.12f * std::sin (5.0f * t);
            const auto star = starPath (c, 0.5f * R * pulse, 1.15f * R * pulse, 0.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, c.x, c.y - R, accent, c.x, c.y + R, false));
            g.fillPath (star);
            g.setColour (juce::Colours::white.withAlpha (0.7f));
            for (int i = 0; i < 6; ++i)
                g.fillRect (juce::Rectangle<float> (3.0f, 3.0f).withCentre (at (1.05f * (float) i + 1.5f * t, 1.6f * R)));
            break;
        }
        default:
            break;
    }
}
