// HANA: rows of notched petals out of one edge, blossoms over the body, a garland of four near the head and
// petals drifting about the tail.

#include "skins/art/legendary/LegendaryKit.h"

using namespace legendary;

void paintLegendaryBlossoms (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                             std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintBlossoms();
}

// Paints from back to front: petal rows, body blossoms, garland, loose petals. The random draws
// are taken in sequence, so adding, removing or reordering one changes everything drawn after it.
void Special::paintBlossoms()
{
    // Petal rows.
    for (int row = 0; row < (high ? 2 : 1); ++row)
    {
        const juce::Colour root = row == 0 ? glowDeep : ramp (skin, 1, 0.9f);
        const juce::Colour tipColour = row == 0 ? glow : ramp (skin, 1, 1.0f).interpolatedWith (glowLight, 0.3f);
        const float f = ! high ? 0.62f : row == 0 ? 0.42f : 0.5f;
        // The loop has no step in its header because the advance depends on the body width at i.
        // It relies on pointStep moving forward by at least one point.
        for (int i = body.indexAt (0.12f); i < body.indexAt (0.94f);)
        {
            const float w = B.W (i);
            const auto t = B.T (i), m = B.nrm (i);
            // The first row spans about 0.37 to 1.07 body widths, with the sine adding a slow
            // wave; the second spans only 0.38 to 0.52, so longer petals behind still show.
            const float L = row == 0 ? w * (0.62f + 0.25f * std::sin (0.7f * (float) i) + 0.2f * draw.uniform())
                                     : w * (0.38f + 0.14f * draw.uniform());
            const auto base = B.pt (i) + m * (0.5f * w * (row == 0 ? -0.7f : -0.8f));
            const float e = 0.35f + 0.45f * draw.uniform();
            // The petal points out of the edge and leans towards the tail by e, between 0.35 and
            // 0.8. Its base lies inside the outline, which roots it in the body.
            const auto petal = notchedPetalPath (base, -m - t * e, L, (row == 0 ? 0.34f : 0.26f) * w);
            if (high)
            {
                linear (g, petal, root, base, tipColour, base - m * L);
                stroke (g, petal, 0.6f, glowDeep.darker (0.5f).withAlpha (0.5f));
            }
            else
                fill (g, petal, tipColour);
            i += pointStep (f, w);
        }
    }

    // Body blossoms.
    for (int k = 0; k < (high ? 6 : 3); ++k)
    {
        const int i = indexOf (0.25f + 0.62f * draw.uniform(), n);
        const float turn = 6.28f * draw.uniform();
        const float radius = 0.17f * B.W (i);
        // The sideways offset covers -0.3 to 0.5 of the half width, which keeps the centres inside
        // the body.
        const auto centre = B.pt (i) + B.nrm (i) * (0.5f * B.W (i) * (0.8f * draw.uniform() - 0.3f));
        paintBlossom (g, skin, centre, radius, turn, detail);
    }

    // Head garland, no draws.
    for (int j = 0; j < 4; ++j)
    {
        // Steps back from the head four points at a time: with n = 120 the indices are 114, 110,
        // 106 and 102. Clamping covers short bodies.
        const int i = clampIndex (n - 6 - 4 * j, n);
        const auto centre = B.pt (i) + B.nrm (i) * (0.5f * B.W (i) * (-1.0f - 0.12f * (float) (j % 2)));
        paintBlossom (g, skin, centre, (0.3f - 0.03f * (float) j) * B.W (i), 0.4f + 0.9f * (float) j, detail);
    }

    // Drifting petals.
    const auto A = B.pt (0), b = -B.T (0);
    for (int j = 0; j < (high ? 18 : 6); ++j)
    {
        // The draw a both places the petal and limits its size. Every third petal drifts 10 to 100
        // beyond the tail and up to 20 sideways; the others flank the first 16% of the body and
        // take one extra draw.
        const float a = draw.uniform();
        const int i = clampIndex ((int) (0.16f * a * (float) (n - 1)), n);
        const float c = draw.uniform();
        P base;
        if (j % 3 == 0)
            base = A + b * (10 + 90 * a) + across (b) * ((c - 0.5f) * 40);
        else
            base = B.pt (i) + B.nrm (i) * (0.5f * B.W (i) * (c < 0.5f ? -1.0f : 1.0f) * (1.6f + 2.5f * draw.uniform()));
        const float angle = 6.28f * draw.uniform();
        // Petals with a near 0 get a half length of 4 to 8, shrinking towards 4 as a nears 1.
        const float length = 4 + 4 * draw.uniform() * (1 - a);
        paintLeaf (g, skin, base, length, angle);
    }
}
