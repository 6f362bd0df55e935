// NYX: a dark scalloped wing from one edge, night over the body with nebulae, a field of stars and sparkles, a
// constellation, the wing's light edge and, on the mantled head, a ring about the eye with a halo of motes.

#include "skins/art/legendary/LegendaryKit.h"

#include <vector>

using namespace legendary;

void paintLegendaryNight (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                          std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintNight();
}

// Layers go down back to front, so the rim and ring end up on top. The order and number of draws
// are part of the picture: at full detail the nebulae take 12 draws before the first star, so the
// two detail levels place their stars differently.
void Special::paintNight()
{
    const auto colour0 = skin.colour (0);
    const auto white = juce::Colours::white;

    const int a = indexOf (0.08f, n), b = indexOf (0.95f, n);
    // A sine arch of 0.6 at the ends and 1.0 midway, times a ripple of 0.35 to 1.05. Midway the
    // wing is thus 0.35 to 1.05 body widths deep. The max keeps the divisor at 1 when a and b
    // coincide.
    const auto wingDepth = [&] (int i) {
        return (0.6f + 0.4f * std::sin ((float) (i - a) / (float) std::max (1, b - a) * pi))
               * (0.7f + 0.35f * std::sin (0.13f * (float) i)) * B.W (i);
    };
    // Starts at the body's edge on the negative normal side and goes out by the depth, less up to
    // 14 percent. The sine's absolute value repeats about every ten points, which makes the
    // scallops.
    const auto E = [&] (int i) {
        return B.pt (i) - B.nrm (i) * (0.5f * B.W (i))
               - B.nrm (i) * (wingDepth (i) * (1 - 0.14f * std::abs (std::sin (0.32f * (float) i))));
    };

    // Wing.
    juce::Path wing;
    wing.startNewSubPath (body.edgePoint (a, -0.5f));
    for (int i = a; i <= b; ++i)
        wing.lineTo (E (i));
    // The way back runs inside the body at a quarter width, so the wing's root overlaps the body
    // and leaves no gap.
    for (int j = b; j >= a; j -= 2)
        wing.lineTo (B.pt (j) - B.nrm (j) * (0.25f * B.W (j)));
    wing.closeSubPath();
    if (high)
    {
        fill (g, wing, glowDeep.withAlpha (0.3f));
        fill (g, wing, colour0.withAlpha (0.35f));
    }
    else
        fill (g, wing, glowDeep.interpolatedWith (colour0, 0.5f).withAlpha (0.5f));

    // Night over the body.
    const auto outline = body.outline();
    if (high)
    {
        // The glows reach 1.3 widths from their centres, well past the body, so they need this
        // clip; it ends with the block.
        juce::Graphics::ScopedSaveState clipState (g);
        g.reduceClipRegion (outline);
        fill (g, outline, colour0.withAlpha (0.45f));
        for (int j = 0; j < 6; ++j)
        {
            const int h = indexOf (0.1f + 0.8f * draw.uniform(), n);
            const auto centre = B.pt (h) + B.nrm (h) * (0.5f * B.W (h) * (1.6f * draw.uniform() - 0.8f));
            radialGlow (g, centre, 1.3f * B.W (h), (j % 2 == 1 ? glow : glowDeep).withAlpha (0.16f));
        }
    }
    else
        fill (g, outline, colour0.withAlpha (0.4f));

    // Stars, about a third of them in the wing.
    for (int j = 0; j < (high ? 170 : 45); ++j)
    {
        const int h = clampIndex (a + draw.below (std::max (1, b - a)), n);
        // Both values are drawn before the branch, so each star takes five draws wherever it
        // lands.
        const float v = draw.uniform(), f = draw.uniform();
        const auto q = v < 0.35f ? B.pt (h) - B.nrm (h) * (0.5f * B.W (h)) - B.nrm (h) * (0.9f * f * wingDepth (h))
                                 : B.pt (h) + B.nrm (h) * (0.5f * B.W (h) * (1.9f * f - 0.95f));
        // The cube favours small stars: u of 0.5 gives a radius of about 0.64, and the top is
        // 1.95. Only u above roughly 0.79 passes the glow limit of 1.2.
        const float u = draw.uniform(), r = 1.5f * u * u * u + 0.45f;
        const auto colour = j % 5 == 0 ? glow : j % 3 == 0 ? glowLight : white;
        if (high && r > 1.2f)
            radialGlow (g, q, 3.5f * r, colour.withAlpha (0.45f));
        fillCircle (g, q, r, colour.withAlpha (0.7f + 0.3f * draw.uniform()));
    }

    // Sparkles.
    for (int j = 0; j < (high ? 7 : 3); ++j)
    {
        const int h = indexOf (0.12f + 0.8f * draw.uniform(), n);
        // The offset runs from -1.6 to 0.6 half widths, so sparkles lean towards the wing.
        const auto q = B.pt (h) + B.nrm (h) * (0.5f * B.W (h) * (2.2f * draw.uniform() - 1.6f));
        const float s = 3 + 3 * draw.uniform();
        if (high)
            radialGlow (g, q, 2.2f * s, glowLight.withAlpha (0.5f));
        juce::Path star;
        star.addQuadrilateral (q.x, q.y - s, q.x + 0.18f * s, q.y, q.x, q.y + s, q.x - 0.18f * s, q.y);
        star.addQuadrilateral (q.x - s, q.y, q.x, q.y + 0.18f * s, q.x + s, q.y, q.x, q.y - 0.18f * s);
        fill (g, star, white.withAlpha (0.95f));
    }

    // Constellation.
    if (high)
    {
        const int i0 = indexOf (0.35f + 0.2f * draw.uniform(), n);
        std::vector<P> points;
        for (int k = 0; k <= 15; k += 3)
        {
            const float d = 1.4f * draw.uniform() - 0.7f;
            // The jitter of 0 or 1 keeps neighbouring points 2 to 4 indices apart, so the line
            // never doubles back along the body.
            const int i = i0 + k + draw.below (2);
            points.push_back (B.pt (i) + B.nrm (i) * (0.5f * B.W (i) * d));
        }
        stroke (g, paintkit::polyline (points), 0.6f, glowLight.withAlpha (0.4f));
        for (const auto& q : points)
        {
            radialGlow (g, q, 5, glowLight.withAlpha (0.6f));
            fillCircle (g, q, 1.3f, white);
        }
    }

    // The wing's light edge.
    std::vector<P> rim;
    for (int i = a; i <= b; ++i)
        rim.push_back (E (i));
    stroke (g, paintkit::polyline (rim), 1, glowLight.withAlpha (0.55f), true);

    // Ring and halo about the mantled head's eye.
    if (skin.row == nullptr || skin.row->pattern != 8)
        return;
    // Only rows of pattern 8 get here, so work meant for others belongs above the return.
    // Coordinates are now in the head frame until the saved state is restored.
    juce::Graphics::ScopedSaveState headState (g);
    g.addTransform (headFrame (body));
    radialGlow (g, { 44, -6 }, 34, glow.withAlpha (high ? 0.45f : 0.3f));
    g.setColour (glowLight.withAlpha (0.7f));
    g.drawEllipse (31.5f, -16.5f, 25, 21, 1.2f);
    const int motes = high ? 30 : 12;
    for (int l = 0; l < motes; ++l)
    {
        const float theta = 2 * pi * (float) l / (float) motes + 0.2f * draw.uniform();
        const auto q = P (86 * std::cos (theta), 30 * std::sin (theta)).rotatedAboutOrigin (-0.22f) + P (96, -16);
        const float t = 0.8f + 1.8f * draw.uniform();
        // Motes at the smallest y of the untilted ellipse get full strength 1.0, those at the
        // largest 0.45.
        const float k = 0.45f + 0.55f * (0.5f - 0.5f * std::sin (theta));
        if (high)
            radialGlow (g, q, 3.5f * t, glow.withAlpha (0.4f * k));
        fillCircle (g, q, t, glowLight.withAlpha (k));
    }
}
