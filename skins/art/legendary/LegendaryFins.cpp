// MAKO: two dorsal fins, the large one notched, groups of scar slashes, a sensor arc, gill slits and a fan of
// glowing spikes at the mouth.

#include "skins/art/legendary/LegendaryKit.h"

using namespace legendary;

void paintLegendaryFins (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                         std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintFins();
}

// Works in body coordinates until the mouth, which switches to the head frame for the rest of the
// method; new body details must go before that. The draws taken depend on the detail level, so the
// scars and spikes differ between levels even for one seed.
void Special::paintFins()
{
    // Fins: the large one first, with the only draw the small one lacks.
    for (int f = 0; f < 2; ++f)
    {
        const bool large = f == 0;
        const int v = indexOf (large ? 0.56f : 0.24f, n);
        const float w = B.W (v) * (large ? 1.0f : 0.55f);
        const auto t = B.T (v), u = -B.nrm (v);
        // Rooted 0.4 widths out, inside the edge at 0.5, so the fin overlaps the body and shows no
        // gap. This uses the full body width even for the small fin, whose own size w is scaled by
        // 0.55.
        const auto base = B.pt (v) - B.nrm (v) * (0.4f * B.W (v));
        const auto tip = base - t * (0.6f * w) + u * (1.45f * w);
        const auto lead = sampleCubic (base + t * (0.9f * w), base + t * (0.55f * w) + u * (0.85f * w), base + u * (1.35f * w), tip, 12);
        auto trail = sampleCubic (tip, base - t * (0.45f * w) + u * (0.95f * w), base - t * (0.55f * w) + u * (0.35f * w),
                                  base - t * (1.05f * w), 16);
        if (large)
        {
            const int k = draw.below (3);
            // Pushes seven samples of the trailing edge forwards into the fin. The sine is zero at
            // both ends, and odd samples get a further 0.05 w for a ragged cut. With k = 1 samples
            // 4 to 10 move, and the deepest, 7, shifts by 0.37 w. The highest index touched is 11,
            // well inside the 16 steps sampled.
            for (int j = 3 + k; j <= 9 + k; ++j)
                trail[(size_t) j] += t * (0.32f * w * std::sin ((float) (j - 3 - k) / 6.0f * pi) + (j % 2 == 1 ? 0.05f * w : 0.0f));
        }
        juce::Path fin;
        fin.startNewSubPath (lead[0]);
        for (size_t i = 1; i < lead.size(); ++i)
            fin.lineTo (lead[i]);
        // Starts at 1 because the trailing edge begins at the tip, where the leading edge has just
        // ended.
        for (size_t i = 1; i < trail.size(); ++i)
            fin.lineTo (trail[i]);
        fin.closeSubPath();

        if (high)
            fill (g, fin, juce::Colour (0x4C000000), juce::AffineTransform::translation (2, 3));
        linear (g, fin, ramp (skin, 0, 0.75f), base, ramp (skin, 0, 0.25f), base - t * (0.5f * w) + u * (1.4f * w));

        juce::Path edge;
        // Leaves out the first third of the leading edge, nearest the root, so the highlight runs
        // only towards the tip.
        edge.startNewSubPath (lead[4]);
        for (size_t i = 5; i < lead.size(); ++i)
            edge.lineTo (lead[i]);
        stroke (g, edge, 1.4f, glowLight.withAlpha (0.8f), true);

        if (high)
            for (int j = 6; j <= 12; j += 2)
            {
                const auto L = lead[(size_t) j];
                const float a = (draw.uniform() - 0.5f) * 0.3f;
                const auto d = unit (u + t * a);
                const float h = 3 + 4 * draw.uniform();
                juce::Path denticle;
                denticle.addTriangle (L + P (d.y, -d.x) * 1.3f, L + d * h, L + P (-d.y, d.x) * 1.3f);
                fill (g, denticle, glowLight.withAlpha (0.85f));
            }
        stroke (g, fin, 1.2f, ink.withAlpha (0.9f));
    }

    // Scars.
    const auto scarColour = ramp (skin, 1, 1.0f).interpolatedWith (ramp (skin, 2, 0.9f), 0.4f).withAlpha (0.8f);
    for (int s = 0; s < (high ? 6 : 3); ++s)
    {
        const int a = indexOf (0.3f + 0.6f * draw.uniform(), n);
        const float S = B.W (a);
        // Runs from -0.75 to 0.15 of the half width, so the scars gather on the side the fins
        // stand on.
        const float c0 = 0.9f * draw.uniform() - 0.75f;
        const auto m = unit (B.nrm (a) + B.T (a) * ((draw.uniform() - 0.5f) * 0.8f));
        const auto p = across (m);
        for (int j = 0; j < 3; ++j)
        {
            // j = 0, 1, 2 gives parallel slashes 0.12 widths apart, centred on the drawn place.
            const auto C = B.pt (a) + B.nrm (a) * (0.5f * B.W (a) * c0) + B.T (a) * ((float) (j - 1) * 0.12f * S);
            juce::Path slash;
            slash.startNewSubPath (C - m * (0.32f * S));
            slash.quadraticTo (C + p * (0.05f * S), C + m * (0.32f * S));
            // The wider, offset ink stroke goes down first and reads as the shadow of the cut.
            if (high)
                stroke (g, slash, 2.4f, ink.withAlpha (0.45f), true, juce::AffineTransform::translation (0.6f, 0.8f));
            stroke (g, slash, 1.2f, scarColour, true);
        }
    }

    // Sensor arc.
    if (high)
    {
        const int a = indexOf (0.72f, n);
        const float R = 0.45f * body.widthAt (a);
        const auto C = body.edgePoint (a, 0.05f);
        const auto t = B.T (a), m = B.nrm (a);
        juce::Path arc;
        for (int j = 0; j <= 10; ++j)
        {
            // Covers 0.6 pi to 1.4 pi, symmetrical about pi, where the point lies straight back
            // along the tangent; the arc therefore bulges towards the tail.
            const float theta = (0.6f + 0.08f * (float) j) * pi;
            const auto q = C + (t * std::cos (theta) + m * std::sin (theta)) * R;
            j == 0 ? arc.startNewSubPath (q) : arc.lineTo (q);
            fillCircle (g, q, 1.3f, ink.withAlpha (0.6f));
            g.setColour (ramp (skin, 1, 1.0f).withAlpha (0.4f));
            g.drawEllipse (q.x - 1.8f, q.y - 1.8f, 3.6f, 3.6f, 0.6f);
        }
        stroke (g, arc, 2, ramp (skin, 1, 1.0f).withAlpha (0.2f));
    }

    // Gill slits, unless the head draws its own.
    if (skin.row != nullptr && skin.row->pattern != 5)
        for (int k = 0; k < 5; ++k)
        {
            // Counts back from n - 5 in threes to n - 17. On a body of 16 points, the fewest
            // paintLegendary lets through, the last would be -1, hence the clamp.
            const int i = clampIndex (n - 5 - 3 * k, n);
            juce::Path slit;
            slit.startNewSubPath (B.pt (i) - B.nrm (i) * (0.3f * B.W (i)));
            slit.quadraticTo (B.pt (i) + B.T (i) * 4.0f, B.pt (i) + B.nrm (i) * (0.275f * B.W (i)));
            stroke (g, slit, 2, ink.withAlpha (0.85f), true);
            stroke (g, slit, 0.8f, ramp (skin, 0, 1.0f).withAlpha (0.3f),
                    false, juce::AffineTransform::translation (1.2f, -0.8f));
        }

    // The mouth's glow and spike fan, in the head frame.
    juce::Graphics::ScopedSaveState headState (g);
    g.addTransform (headFrame (body));
    // Patterns above 9 share the anchors of entry 9, which keeps the index from running past it.
    const auto mouth = patternAnchors[std::min<int> (skin.creature().pattern, 9)].anchorB;
    radialGlow (g, mouth + P (14, 0), 30, glowLight.withAlpha (high ? 0.28f : 0.18f));
    const int spikes = high ? 7 : 3;
    for (int j = 0; j < spikes; ++j)
    {
        // Spreads the spikes evenly from -0.9 to 0.9 radians, 0.3 apart for seven and 0.9 apart
        // for three. The division needs at least two spikes.
        const float phi = (float) j * 1.8f / (float) (spikes - 1) - 0.9f;
        const P d (std::cos (phi), std::sin (phi));
        // Each spike starts 8 to 14 units from the mouth and is 6 to 14 long; the gap is drawn
        // before the length.
        const auto Q = mouth + d * (8 + 6 * draw.uniform());
        const float h = 6 + 8 * draw.uniform();
        juce::Path spike;
        spike.addTriangle (Q + P (std::sin (phi), -std::cos (phi)) * 1.6f, Q + d * h, Q + P (-std::sin (phi), std::cos (phi)) * 1.6f);
        linear (g, spike, glow.withAlpha (0.8f), Q, glowLight.brighter (0.5f), Q + d * h);
    }
}
