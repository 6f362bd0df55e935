// The props of the virus pop-up gag: the trash can the creature is carried to and the big pointer that carries it.

#include "mascot/GagArt.h"

#include <cmath>

namespace
{
// Shared by the body's outline, the lid's outline and the lid's handle.
const juce::Colour canEdge (0xff3d4658);
}

// Draws from back to front in the box's own proportions: shadow, body, ribs, mark, then the lid.
// Stroke widths and the mark's arrowheads stay in fixed px. An empty or non-finite box draws
// nothing.
void drawTrashCan (juce::Graphics& g, juce::Rectangle<float> box, float lidOpen, float tilt)
{
    if (box.isEmpty() || ! box.isFinite())
        return;
    // The finite test comes first because a NaN passes through jlimit unchanged. A non-finite
    // value shuts the lid.
    lidOpen = std::isfinite (lidOpen) ? juce::jlimit (0.0f, 1.0f, lidOpen) : 0.0f;
    if (! std::isfinite (tilt))
        tilt = 0.0f;
    const float x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();

    juce::Graphics::ScopedSaveState save (g);
    // Turning about the middle of the foot keeps the can standing on its spot while it tips.
    g.addTransform (juce::AffineTransform::rotation (tilt, x + w / 2.0f, y + h));

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.fillEllipse (x + 0.1f * w, y + 0.96f * h, 0.8f * w, 0.08f * h);

    juce::Path body;
    body.startNewSubPath (x + 0.08f * w, y + 0.18f * h);
    body.lineTo (x + 0.92f * w, y + 0.18f * h);
    body.lineTo (x + 0.82f * w, y + h);
    body.lineTo (x + 0.18f * w, y + h);
    body.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc7d3e6u), x, y, juce::Colour (0xff6b7890u), x + w, y, false));
    g.fillPath (body);
    g.setColour (canEdge);
    g.strokePath (body, juce::PathStrokeType (1.6f));

    g.setColour (juce::Colour (0x55303848u));
    for (int i = 1; i <= 4; ++i)
    {
        // f is 0.2, 0.4, 0.6 and 0.8. The ribs lean inwards with the walls: the first runs from
        // 0.272 w at the top to 0.32 w near the foot.
        const float f = (float) i / 5.0f;
        g.drawLine (x + (0.12f + 0.76f * f) * w, y + 0.24f * h, x + (0.2f + 0.6f * f) * w, y + 0.94f * h, 2.0f);
    }

    // The recycling mark: three arrows chasing round a triangle.
    const juce::Point<float> centre (x + w / 2.0f, y + 0.55f * h);
    const float r = 0.2f * w;
    g.setColour (juce::Colour (0xff3fb36au));
    for (int j = 0; j < 3; ++j)
    {
        // The corners lie at -90, 30 and 150 degrees, the first one on top, and each arrow heads
        // for the next corner clockwise.
        const float a = juce::degreesToRadians (120.0f * (float) j - 90.0f), b = a + juce::degreesToRadians (120.0f);
        const juce::Point<float> P = centre + juce::Point<float> (std::cos (a), std::sin (a)) * r;
        const juce::Point<float> Q = centre + juce::Point<float> (std::cos (b), std::sin (b)) * r;
        const auto d = Q - P;
        g.drawLine ({ P, P + d * 0.75f }, 3.0f);
        const float len = d.getDistanceFromOrigin();
        // On a tiny can both corners can round to the same point, and the division below needs a
        // length above 0.
        if (len <= 0.0f)
            continue;
        const auto e = d / len, n = juce::Point<float> (-e.y, e.x);
        const auto base = P + d * 0.9f;
        juce::Path head;
        head.addTriangle (base + n * 5.0f, base - n * 5.0f, base + e * 5.0f);
        g.fillPath (head);
    }

    // The lid swings up on its left end.
    g.addTransform (juce::AffineTransform::rotation (-1.1f * lidOpen, x + 0.04f * w, y + 0.17f * h));
    // The swing adds to the tilt and holds for the rest of the function, so anything that must not
    // move with the lid has to be drawn before it.
    const juce::Rectangle<float> lid (x, y + 0.1f * h, w, 0.09f * h);
    g.setColour (juce::Colour (0xff8a97aeu));
    g.fillRoundedRectangle (lid, 4.0f);
    g.setColour (canEdge);
    g.drawRoundedRectangle (lid, 4.0f, 1.6f);
    g.fillRoundedRectangle (x + 0.38f * w, y + 0.05f * h, 0.24f * w, 0.06f * h, 3.0f);
}

void drawArrowCursor (juce::Graphics& g, juce::Point<float> tip, float s, bool grabbing)
{
    // Written as a negated comparison so that a NaN scale is turned away too.
    if (! (s > 0.0f) || ! std::isfinite (s) || ! tip.isFinite())
        return;
    const float x = tip.x, y = tip.y;
    juce::Path arrow;
    arrow.startNewSubPath (x, y);
    arrow.lineTo (x, y + 17.0f * s);
    arrow.lineTo (x + 4.2f * s, y + 13.2f * s);
    arrow.lineTo (x + 7.0f * s, y + 19.5f * s);
    arrow.lineTo (x + 9.6f * s, y + 18.4f * s);
    arrow.lineTo (x + 6.9f * s, y + 12.2f * s);
    arrow.lineTo (x + 12.2f * s, y + 12.2f * s);
    arrow.closeSubPath();

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    // The same path is shifted for the shadow, by a fixed distance that does not grow with s.
    g.fillPath (arrow, juce::AffineTransform::translation (1.5f, 2.0f));
    g.setColour (juce::Colours::white);
    g.fillPath (arrow);
    g.setColour (juce::Colours::black);
    g.strokePath (arrow, juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered));

    if (grabbing)
    {
        g.setColour (juce::Colour (0x804f8cffu));
        // A ring of radius 9 px centred on the tip, also independent of s.
        g.drawEllipse (x - 9.0f, y - 9.0f, 18.0f, 18.0f, 2.0f);
    }
}
