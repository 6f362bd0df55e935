// VOLT: a wavering bolt along the body with forking side branches, arcs that jump along one edge and a fringe
// of sparks on both edges near the head.

#include "skins/art/legendary/LegendaryKit.h"

#include <vector>

using namespace legendary;

void paintLegendaryLightning (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                              std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintLightning();
}

void Special::paintLightning()
{
    // Main bolt and its branch anchors.
    struct Anchor { P point; int index; };
    std::vector<Anchor> anchors;
    juce::Path bolt;
    const float phase = 6.28f * draw.uniform();
    for (int i = 4; i < n - 4; i += 3)
    {
        // A sine of about 33 points per wave plus jitter, together at most 0.35 of the half width,
        // so the bolt stays well inside the body.
        const float s = 0.28f * std::sin (0.19f * (float) i + phase) + 0.14f * (draw.uniform() - 0.5f);
        auto q = B.pt (i) + B.nrm (i) * (0.5f * B.W (i) * s);
        q += B.T (i) * (3 * (draw.uniform() - 0.5f));
        i == 4 ? bolt.startNewSubPath (q) : bolt.lineTo (q);
        // The draw happens only when the first test fails. Points 13, 25, 37 and so on become
        // anchors without one, so reordering the tests would shift each later draw.
        if ((i != 4 && i % 12 == 1) || draw.uniform() < 0.08f)
            anchors.push_back ({ q, i });
    }

    // Halo of the main bolt.
    if (high)
        stroke (g, bolt, 0.35f * B.W (n / 2), glowDeep.withAlpha ((juce::uint8) 0x24), true);

    // Branches, with a fork and a glow ball each at full detail.
    juce::Path branches;
    // Full detail branches from each anchor, low detail from the first five at most.
    const int branchCount = high ? (int) anchors.size() : std::min (5, (int) anchors.size());
    for (int r = 0; r < branchCount; ++r)
    {
        const auto& anchor = anchors[(size_t) r];
        const int a = anchor.index;
        const float side = r % 2 == 0 ? -1.0f : 1.0f;
        const int c = 4 + draw.below (3);
        branches.startNewSubPath (anchor.point);
        for (int j = 1; j <= c; ++j)
        {
            const int e = a + 2 * j;
            // The offset grows to the full half width, so the branch ends about at the body edge:
            // with c = 4 the shares are 0.44, 0.63, 0.81 and 1. The jitter is up to 2 units along
            // the body.
            const auto v = B.pt (e) + B.nrm (e) * ((0.25f + 0.75f * (float) j / (float) c) * side * 0.5f * B.W (e))
                           + B.T (a) * (4 * (draw.uniform() - 0.5f));
            branches.lineTo (v);
            // Forks once, halfway: c = 5 forks at j = 2. The sub-path is started again at v
            // afterwards so that the branch carries on from there and not from the fork's end.
            if (high && j == c / 2)
            {
                const int f = e + 3;
                branches.startNewSubPath (v);
                branches.lineTo (B.pt (f) + B.nrm (f) * (0.5f * B.W (f) * (0.5f + 0.4f * draw.uniform()) * side));
                branches.startNewSubPath (v);
            }
        }
        if (high)
            radialGlow (g, anchor.point, 0.22f * B.W (a), glowLight.withAlpha (0.5f));
    }

    // The bolts themselves.
    strokeBolt (g, skin, branches, 0.8f, detail);
    strokeBolt (g, skin, bolt, 1.3f, detail);

    // Arcs jumping along the negative-normal edge.
    if (high)
        for (int j = 0; j < 5; ++j)
        {
            const int b = indexOf (0.15f + 0.1875f * (float) j + 0.04f * draw.uniform(), n);
            const float w = B.W (b);
            // The landing point is about 1.2 widths further on, at least one point, and held to
            // the last point near the head.
            const int e = clampIndex (b + std::max (1, (int) (1.2f * w / 6.0f + 0.5f)), n);
            const auto S = B.pt (b) - B.nrm (b) * (0.475f * B.W (b));
            const auto E = B.pt (e) - B.nrm (e) * (0.475f * B.W (e));
            // The control is pushed 0.55 w outwards, which lifts the middle of the curve by half
            // of that. The glow below sits on this control, beyond the arc itself.
            const auto C = (S + E) * 0.5f - B.nrm (b) * (0.55f * w);
            juce::Path arc;
            arc.startNewSubPath (S);
            for (int k = 1; k <= 7; ++k)
            {
                const float s = (float) k / 8.0f;
                const auto q = S * ((1 - s) * (1 - s)) + C * (2 * (1 - s) * s) + E * (s * s);
                // dy is drawn before dx; the order decides the shape for a given seed. S and E are
                // left without jitter so the arc stays attached to the edge.
                const float dy = 5 * (draw.uniform() - 0.5f);
                const float dx = 5 * (draw.uniform() - 0.5f);
                arc.lineTo (q + P (dx, dy));
            }
            arc.lineTo (E);
            strokeBolt (g, skin, arc, 0.6f, detail);
            radialGlow (g, C, 7, glowLight.withAlpha (0.4f));
        }

    // Sparks on both edges near the head; their jitter is hashed, only their lengths are drawn.
    const int h = n - 3;
    // The stretch with sparks, 2.4 widths in points of 6 units: a width of 25 gives 10 points.
    const int span = std::max (1, (int) (2.4f * B.W (h) / 6.0f + 0.5f));
    const int o0 = std::max (2, h - span);
    juce::Path sparks;
    if (o0 <= h)
    {
        // A stretch of 10 gives a step of 1 at full detail and 2 otherwise. The minimum of 1 is
        // needed for the loop to advance on a short stretch.
        const int step = std::max (1, (h - o0) / (high ? 7 : 4));
        for (int o = o0; o <= h; o += step)
            for (const float side : { -1.0f, 1.0f })
            {
                const float w = body.widthAt (o);
                const auto A = B.pt (o) + B.nrm (o) * (side * 0.85f * 0.5f * B.W (o));
                // Ends 0.7 to 1.2 widths outside its start and half a width back, so the sparks
                // trail towards the tail.
                const auto end = A + B.nrm (o) * (w * side * (0.7f + 0.5f * draw.uniform())) - B.T (o) * (0.5f * w);
                const auto d = end - A;
                const auto p = across (unit (d));
                // Depends only on the side and the point, so the kinks are the same for each seed;
                // the unsigned arithmetic is meant to wrap.
                auto hm = (side > 0 ? 739025655u : 3029196138u) + (std::uint32_t) o * 382889545u;
                sparks.startNewSubPath (A);
                for (int m = 1; m <= 4; ++m, hm += 374761393u)
                    sparks.lineTo (A + d * ((float) m / 5.0f) + p * ((2 * hashUnit (hm) - 1) * 0.14f * w));
                sparks.lineTo (end);
            }
    }
    strokeBolt (g, skin, sparks, 0.8f, detail);
}
