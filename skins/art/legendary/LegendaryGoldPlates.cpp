// ORO: jewelled plates along one edge, engraved, riveted and banded at full detail, a sun medallion on the body
// and a crown gem on the horn bud of the crested head. No random draws: every variant looks the same.

#include "skins/art/legendary/LegendaryKit.h"

using namespace legendary;

void paintLegendaryGoldPlates (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                               std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintGoldPlates();
}

void Special::paintGoldPlates()
{
    const auto gem = glow.withRotatedHue (0.5f).withMultipliedSaturation (1.2f);
    // A point k widths out on the negative-normal side. The body edge lies at 0.5, so larger
    // values stand clear of the body.
    const auto edge = [this] (int i, float k) { return B.pt (i) - B.nrm (i) * (k * B.W (i)); };

    // Plates.
    int plate = 0;
    // The body of the loop moves i on by the plate's own size; the header only counts plates, for
    // the bands.
    for (int i = indexOf (0.1f, n); i < body.indexAt (0.93f); ++plate)
    {
        const float w = B.W (i);
        const auto t = B.T (i), m = B.nrm (i);
        // Half the plate's length in body points, taken as 6 units apart and rounded. A width of
        // 60 gives 22.8 / 6 = 3.8, so a = 4 and h = 2. The minimum of 1 keeps a plate from
        // collapsing on a thin body.
        const int a = std::max (1, (int) (0.38f * w / 6.0f + 0.5f)), h = a / 2;
        juce::Path p;
        p.startNewSubPath (edge (i - a, 0.14f));
        p.quadraticTo (B.pt (i) - m * (0.11f * w), edge (i + a, 0.14f));
        p.lineTo (edge (i + a, 0.49f));
        // The outer side climbs from 0.49 widths at the corners to 0.6 in the middle, so the
        // plate's crest rises past the body edge.
        p.quadraticTo (edge (i + h, 0.56f), B.pt (i) - m * (0.6f * w));
        p.quadraticTo (edge (i - h, 0.56f), edge (i - a, 0.49f));
        p.closeSubPath();
        const auto G = B.pt (i) - m * (0.32f * w);
        // The floor of 2 units takes over below a width of about 27, so the gem stays visible.
        const float R = std::max (0.075f * w, 2.0f);

        if (! high)
        {
            fill (g, p, glow);
            fillCircle (g, G, R, gem);
        }
        else
        {
            fill (g, p, juce::Colours::black.withAlpha (0.35f), juce::AffineTransform::translation (1.5f, 2.5f));
            // This local hides the fill function until the block ends, so the shadow has to be
            // filled before it and the plate is painted through g directly.
            juce::ColourGradient fill (glowLight, B.pt (i) - m * (0.5f * w) - t * (0.2f * w), glowDeep.darker (0.3f),
                                       B.pt (i) - m * (0.125f * w) + t * (0.2f * w), false);
            fill.addColour (0.45, glow);
            g.setGradientFill (fill);
            g.fillPath (p);
            stroke (g, p, 1, ink.withAlpha (0.8f));
            // A light copy of the outline, shifted up and left, gives the plate a bevelled rim.
            stroke (g, p, 0.7f, glowLight.brighter (0.4f).withAlpha (0.7f),
                    false, juce::AffineTransform::translation (-0.4f, -0.6f));

            juce::Path engraving;
            for (const float s : { -1.0f, 1.0f })
            {
                const auto centre = G + t * (s * 0.2f * w);
                for (int k = 0; k <= 24; ++k)
                {
                    // Each scroll makes one and a half turns while its radius shrinks from 0.12 w
                    // to 0.024 w. Multiplying the angle by s winds the two in opposite directions,
                    // so they mirror each other about the gem.
                    const float angle = (float) k / 24.0f * 3 * pi * s, radius = (1 - 0.8f * (float) k / 24.0f) * 0.12f * w;
                    const auto q = centre + (t * std::cos (angle) + m * std::sin (angle)) * radius;
                    k == 0 ? engraving.startNewSubPath (q) : engraving.lineTo (q);
                }
            }
            engraving.startNewSubPath (B.pt (i) - m * (0.18f * w));
            engraving.lineTo (B.pt (i) - m * (0.525f * w));
            stroke (g, engraving, 0.9f, glowDeep.darker (0.6f).withAlpha (0.75f));
            stroke (g, engraving, 0.5f, glowLight.withAlpha (0.55f),
                    false, juce::AffineTransform::translation (-0.5f, -0.5f));

            // Shares of the half width: 0.17 and 0.475 widths out, just inside the plate's sides
            // at 0.14 and 0.49.
            for (const float r : { -0.34f, -0.95f })
                for (const int k : { i + (-3 * a) / 4, i + (3 * a) / 4 })
                {
                    const auto q = B.pt (k) + B.nrm (k) * (0.5f * B.W (k) * r);
                    fillCircle (g, q, 1.2f, glowLight);
                    g.setColour (ink.withAlpha (0.6f));
                    g.drawEllipse (q.x - 1.2f, q.y - 1.2f, 2.4f, 2.4f, 0.4f);
                }

            radialGlow (g, G, 2.4f * R, gem.withAlpha (0.35f));
            fillCircle (g, G, 1.2f * R, ink);
            linear (g, circle (G, R), gem.brighter (0.8f), G - P (0.4f * R, 0.4f * R), gem.darker (0.5f), G + P (R, R));
            g.setColour (juce::Colours::white.withAlpha (0.85f));
            g.fillEllipse (G.x - 0.55f * R, G.y - 0.55f * R, 0.5f * R, 0.4f * R);

            // True for plates 3, 7, 11 and so on, counting from 0, so a band follows each fourth
            // plate.
            if ((plate + 1) % 4 == 0)
            {
                const int k = i + a + 1;
                juce::Path band;
                band.startNewSubPath (B.pt (k) - B.nrm (k) * (0.5f * B.W (k)));
                band.lineTo (B.pt (k) + B.nrm (k) * (0.5f * B.W (k)));
                stroke (g, band, 0.14f * w, glowDeep.darker (0.4f));
                stroke (g, band, 0.1f * w, glow);
                const auto back = t * (-0.02f * w);
                stroke (g, band, 0.03f * w, glowLight.brighter (0.3f).withAlpha (0.7f),
                        false, juce::AffineTransform::translation (back.x, back.y));
            }
        }
        // Moves to the next plate's centre. With a = 4 this plate ends at i + 4 and the next, if
        // equally long, starts at i + 5.
        i += 2 * a + 1;
    }

    // Sun medallion.
    const int mi = indexOf (0.52f, n);
    // Shifted away from the plates' side. With radius 0.36 widths the disc spans -0.235 to 0.485,
    // so it stays within the body edge but can cover the inner side of a plate, which is why it is
    // painted after them.
    const auto C = B.pt (mi) + B.nrm (mi) * (0.125f * B.W (mi));
    const float b = 0.36f * B.W (mi);
    if (high)
        radialGlow (g, C, 2.2f * b, glow.withAlpha (0.3f));
    juce::Path rays;
    for (int k = 0; k < 16; ++k)
    {
        const float theta = 2 * pi * (float) k / 16.0f;
        const P d (std::cos (theta), std::sin (theta));
        const auto base = C + d * (0.9f * b), half = across (d) * (0.12f * b);
        // Rays start at 0.9 b, under the disc painted next, which hides their bases. Even ones
        // reach 1.6 b and odd ones 1.35 b.
        rays.addTriangle (base + half, C + d * (k % 2 == 0 ? 1.6f * b : 1.35f * b), base - half);
    }
    fill (g, rays, glow);
    linear (g, circle (C, b), glowLight, C - P (0.5f * b, 0.5f * b), glowDeep, C + P (b, b));
    g.setColour (ink.withAlpha (0.7f));
    g.drawEllipse (C.x - b, C.y - b, 2 * b, 2 * b, 1);
    if (high)
    {
        g.setColour (glowDeep.darker (0.5f).withAlpha (0.7f));
        g.drawEllipse (C.x - 0.7f * b, C.y - 0.7f * b, 1.4f * b, 1.4f * b, 0.8f);
        g.setColour (glowLight.withAlpha (0.8f));
        g.drawEllipse (C.x - 0.45f * b, C.y - 0.45f * b, 0.9f * b, 0.9f * b, 0.7f);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.fillEllipse (C.x - 0.55f * b, C.y - 0.6f * b, 0.4f * b, 0.22f * b);
    }

    // Crown gem on the crested head's horn bud.
    if (skin.row == nullptr || skin.row->pattern != 7)
        return;
    juce::Graphics::ScopedSaveState headState (g);
    g.addTransform (headFrame (body));
    const P crown (83, -43);
    if (high)
        radialGlow (g, crown, 12.6f, gem.withAlpha (0.5f));
    fillCircle (g, crown, 5.46f, glowDeep.darker (0.3f));
    // These numbers are worked out from the crown point and the radius 4.2: 83 - 0.4 x 4.2 = 81.32
    // and 83 + 4.2 = 87.2. Moving or resizing the gem means recomputing them, and the highlight
    // below as well.
    linear (g, circle (crown, 4.2f), gem.brighter (0.8f), { 81.32f, -44.68f }, gem.darker (0.5f), { 87.2f, -38.8f });
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    g.fillEllipse (80.69f, -45.31f, 2.1f, 1.68f);
}
