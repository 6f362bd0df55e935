// QUETZAL: long plumes streaming from the tail tip, rows of overlapping feathers along one flank, a crest of
// curved feathers at the neck and, at full detail, wind streaks beside the body.

#include "skins/art/legendary/LegendaryKit.h"

using namespace legendary;

void paintLegendaryPlumes (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                           std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintPlumes();
}

// Draws are taken in the order plumes, crest, streaks. The plumes use two each, so six at full
// detail and four below it, and a new draw in an early part shifts everything after it.
void Special::paintPlumes()
{
    const auto tipColour = ramp (skin, 0, 0.95f).interpolatedWith (glow, 0.2f);

    // Tail plumes.
    const auto T = B.pt (0), t0 = body.tangentAt (0);
    const int plumes = high ? 3 : 2;
    // Centres the fan: j minus mid gives -1, 0, 1 for three plumes and -0.5, 0.5 for two.
    const float mid = high ? 1.0f : 0.5f;
    for (int j = 0; j < plumes; ++j)
    {
        const float a = ((float) j - mid) * 0.22f;
        const auto d = unit (-t0 + P (t0.y, -t0.x) * a), v = across (d);
        // The middle plume is the longest, 260 to 280 units; the outer ones of three, with a of
        // 0.22 either way, get about 214 to 234.
        const float L = (1 - 3 * std::abs (a)) * 70 + 190 + 20 * draw.uniform();
        // The sign of s picks which way the plume swings first. The two control points lie on
        // opposite sides of d, which gives an S bend.
        const float s = draw.uniform() >= 0.5f ? 22.0f : -22.0f;
        const auto c1 = T + d * (0.33f * L) + v * s, c2 = T + d * (0.66f * L) - v * s, e = T + d * L + v * (0.4f * s);
        const auto F = taperedCurvePath (T, c1, c2, e, 13.0f - (float) j);
        // This local hides the fill helper inside the loop, so the path is filled through g
        // directly.
        juce::ColourGradient fill (ramp (skin, 0, 0.6f), T, tipColour, e, false);
        fill.addColour (0.5, ramp (skin, 0, 0.85f));
        g.setGradientFill (fill);
        g.fillPath (F);
        if (high)
        {
            juce::Path shaft;
            shaft.startNewSubPath (T);
            shaft.cubicTo (c1, c2, e);
            stroke (g, shaft, 0.8f, ramp (skin, 0, 1.0f).withAlpha ((juce::uint8) 140));
            stroke (g, F, 1.0f, glowLight.withAlpha ((juce::uint8) 64));
        }
        stroke (g, F, 0.6f, ink.withAlpha ((juce::uint8) 153));
    }

    // Flank feathers, staggered on every other position; no draws.
    const float rowsHigh[3] = { -0.62f, -0.12f, 0.38f };
    int k = 0;
    // The header only advances k, which drives the stagger; i moves at the bottom by a step that
    // depends on the width there. That step must stay positive or the loop never ends.
    for (int i = indexOf (0.1f, n); i < body.indexAt (0.9f); ++k)
    {
        const float w = body.widthAt (i);
        for (int r = 0; r < (high ? 3 : 1); ++r)
        {
            const float row = (high ? rowsHigh[r] : -0.3f) + (k % 2 == 1 ? 0.12f : 0.0f);
            const auto b = B.pt (i) + B.nrm (i) * (0.5f * B.W (i) * row);
            // Feathers point against the tangent, towards index 0, while the loop moves away from
            // it. Later feathers therefore lie over the roots of earlier ones.
            const auto e = b - body.tangentAt (i) * (0.62f * w) + B.nrm (i) * (0.06f * w);
            const auto G = taperedCurvePath (b, b + (e - b) * 0.35f, b + (e - b) * 0.7f, e, 0.3f * w);
            if (high)
            {
                linear (g, G, ramp (skin, 0, 0.45f), b, tipColour, e);
                stroke (g, G, 0.5f, ink.withAlpha ((juce::uint8) 89));
            }
            else
                fill (g, G, ramp (skin, 0, 0.8f));
        }
        i += pointStep (high ? 0.36f : 1.0f, w);
    }

    // Neck crest: at least one feather.
    const int m = n - 4;
    // Half the body width, rounded, sets how many indices the crest spans: a width of 40 gives 20.
    const int hs = std::max (1, (int) (B.W (m) * 3.0f / 6.0f + 0.5f));
    const int i0 = std::max (2, m - hs);
    // Integer division can give more feathers than the divisor: a span of 20 steps by 2 at full
    // detail, for 11 feathers, and by 4 otherwise, for 6. The max keeps the step from being 0 on a
    // short span.
    const int step = std::max (1, (m - i0) / (high ? 9 : 5));
    for (int i = i0; i <= m; i += step)
    {
        const float w = body.widthAt (i);
        const auto t = body.tangentAt (B.at (i));
        const auto b = B.pt (i) - B.nrm (i) * (0.85f * 0.5f * B.W (i));
        const auto d = unit (-B.nrm (i) - t * 0.7f);
        const float L = (0.9f + 0.5f * draw.uniform()) * w;
        const auto e = b + d * L - t * (0.2f * w);
        const auto shape = ribbonPath (sampleCubic (b, b + d * (0.4f * L), b + d * (0.75f * L) - t * (0.1f * w), e, 10), 3.2f, 0.4f);
        linear (g, shape, ramp (skin, 2, 0.8f), b, glow, e);
        if (high)
            stroke (g, shape, 0.5f, ink.withAlpha ((juce::uint8) 128));
    }

    // Wind streaks.
    if (high)
        for (int j = 0; j < 6; ++j)
        {
            const int q = indexOf (0.15f + 0.7f * draw.uniform(), n);
            // Streaks start 1.6 to 2.6 half widths out on the negative normal side, clear of the
            // body's edge at 1.
            const auto s = B.pt (q) + B.nrm (q) * (0.5f * B.W (q) * (-1.6f - draw.uniform()));
            const float w = body.widthAt (q);
            const auto t = body.tangentAt (q);
            juce::Path streak;
            streak.startNewSubPath (s);
            streak.quadraticTo (s - t * (0.8f * w) - B.nrm (q) * (0.2f * w), s - t * (1.6f * w));
            stroke (g, streak, 1.0f, glowLight.withAlpha ((juce::uint8) 76), true);
        }
}
