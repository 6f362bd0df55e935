/*
 * Paints one eye as a stack of translucent and solid layers around a single outline path. The kind
 * picks the outline, almond or ellipse, which is turned once and then reused for fills, clips and
 * strokes. The glowing bead takes its own short route and returns early; the others go on through
 * an outer glow, an ink surround, the iris or dark gloss, an optional pupil or facets, a rim and
 * the catch-lights. Detail 2 and above adds clipping, facets and a second catch-light.
 */
#include "skins/art/heads/CreatureEye.h"

#include "skins/art/CreaturePrimitives.h"

#include <algorithm>

void paintCreatureEye (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> centre, float rx, float ry,
                       float turn, EyeKind kind, int detail)
{
    const float cx = centre.x, cy = centre.y;
    const float r = std::max (rx, ry);
    const bool high = detail >= 2;
    const auto ink = creatureInkColour (skin);
    const auto glowDeep = skin.colour (15), glow = skin.colour (16), glowLight = skin.colour (17);
    const auto T = juce::AffineTransform::rotation (turn, cx, cy);
    const bool almond = kind == 0 || kind == 2 || kind == 6;

    juce::Path E;
    if (almond)
    {
        E.startNewSubPath (cx - rx, cy + 0.1f * ry);
        // A quadratic curve gets only about halfway to its control point, hence the factor 2: at
        // mid-curve the upper lid stands 1.01 * ry above the centre, the lower one 0.94 * ry
        // below.
        E.quadraticTo (cx - 0.1f * rx, cy - 2 * ry, cx + rx, cy - 0.15f * ry);
        E.quadraticTo (cx + 0.05f * rx, cy + 1.9f * ry, cx - rx, cy + 0.1f * ry);
        E.closeSubPath();
    }
    else
    {
        E.addEllipse (cx - rx, cy - ry, 2 * rx, 2 * ry);
    }
    E.applyTransform (T);

    if (kind == 5)
    {
        paintkit::radialGlow (g, centre, r * (high ? 3.0f : 2.2f), glow.withAlpha (0.35f));
        g.setColour (ink);
        g.fillPath (E);
        const juce::Point<float> q (cx + 0.1f * r, cy + 0.12f * r);
        paintkit::radialGlow (g, q, 0.95f * r, glow.withAlpha (0.85f));
        paintkit::radialGlow (g, q, 0.45f * r, glowLight.withAlpha (1.0f));
        g.setColour (glowLight.brighter (0.5f));
        g.fillEllipse (q.x - 0.12f * r, q.y - 0.12f * r, 0.24f * r, 0.24f * r);
        return;
    }

    paintkit::radialGlow (g, centre, r * (high ? 3.1f : 2.3f), glow.withAlpha (kind == 3 ? 0.2f : 0.4f));
    g.setColour (ink);
    // The matrix scales about the centre, since cx maps to 1.26 * cx - 0.26 * cx = cx. A half
    // width of 11 becomes 13.86, and the part not covered by the later fill remains as a dark
    // surround.
    g.fillPath (E, juce::AffineTransform (1.26f, 0, -0.26f * cx, 0, 1.34f, -0.34f * cy));

    if (kind == 3)
    {
        g.setGradientFill (juce::ColourGradient (ink.brighter (0.25f), cx - 0.4f * rx, cy - 0.5f * ry, ink, cx + rx,
                                                 cy + ry, false));
        g.fillPath (E);
        g.setColour (glow.withAlpha (0.8f));
        g.strokePath (E, juce::PathStrokeType (0.9f), juce::AffineTransform (0.8f, 0, 0.2f * cx, 0, 0.8f, 0.2f * cy));
        paintkit::radialGlow (g, { cx + 0.2f * rx, cy + 0.25f * ry }, 0.6f * r, glow.withAlpha (0.55f));
    }
    else
    {
        // The bright middle sits up and to the left of the centre. The second point only sets the
        // radius, 1.05 * r.
        const float ix = cx - 0.12f * rx, iy = cy - 0.18f * ry;
        juce::ColourGradient iris (glowLight.brighter (0.3f), ix, iy, glowDeep.darker (0.3f), ix + 1.05f * r, iy, true);
        iris.addColour (0.5, glow);
        g.setGradientFill (iris);
        g.fillPath (E);

        if (kind == 4)
        {
            if (high)
            {
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (E);
                // Cell size follows the eye but stops shrinking at 1.4, which bounds the number of
                // cells when r is below 10. At r = 11 it is 1.54, with columns 2.31 apart and
                // every second one lowered by half a row.
                const float f = std::max (0.14f * r, 1.4f);
                juce::Path facets;
                int column = 0;
                for (float x = cx - r; x <= cx + r; x += 1.5f * f, ++column)
                    for (float y = cy - r + (column % 2 == 1 ? 0.5f * 1.732f * f : 0.0f); y <= cy + r; y += 1.732f * f)
                        facets.addPolygon ({ x, y }, 6, f, 0.0f);
                g.setColour (ink.withAlpha ((juce::uint8) 97));
                g.strokePath (facets, juce::PathStrokeType (0.45f));
                paintkit::radialGlow (g, { cx - 0.3f * rx, cy - 0.35f * ry }, 0.5f * r, juce::Colours::white.withAlpha (0.35f));
            }
        }
        else
        {
            juce::Path pupil;
            if (kind == 0)
                pupil.addEllipse (cx - 0.13f * rx, cy - 1.05f * ry, 0.26f * rx, 2.1f * ry);
            else if (kind == 2)
                pupil.addRoundedRectangle (cx - 0.55f * rx, cy - 0.24f * ry, 1.1f * rx, 0.48f * ry, 0.24f * ry);
            else
                pupil.addEllipse (cx - 0.44f * r, cy - 0.44f * r, 0.88f * r, 0.88f * r);
            pupil.applyTransform (T);
            if (high)
            {
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (E);
                g.setColour (ink);
                g.fillPath (pupil);
            }
            else
            {
                // No clip is needed for the slit here: it reaches 1.05 * ry, past the lids, but
                // the overshoot lands on the surround, which has the same ink.
                g.setColour (ink);
                g.fillPath (pupil);
            }
        }
    }

    g.setColour (ink.withAlpha ((juce::uint8) 217));
    g.strokePath (E, juce::PathStrokeType (high ? 0.9f : 0.7f));

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 230));
    // Placed without the turn, so the light seems to come from the same side however the eye is
    // tilted. The minimum sizes keep it visible: at r = 4 it is 1.2 by 1.0 instead of 1.04 by 0.8.
    g.fillEllipse (cx - 0.5f * rx, cy - 0.62f * ry, std::max (0.26f * r, 1.2f), std::max (0.2f * r, 1.0f));
    if (high)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 89));
        g.fillEllipse (cx + 0.25f * rx, cy + 0.2f * ry, 0.12f * r, 0.1f * r);
    }
}
