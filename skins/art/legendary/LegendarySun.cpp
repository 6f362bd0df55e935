// SOL: flame tongues along one flank, a fan of flames from the tail tip, a rayed sun crown with flames behind
// the head and, at full detail, embers beside the body.

#include "skins/art/legendary/LegendaryKit.h"

using namespace legendary;

void paintLegendarySun (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                        std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintSun();
}

// Parts draw their random values in painting order, and inner flames take extra ones at full
// detail. Moving a part or adding a draw changes all that follow.
void Special::paintSun()
{
    // Makes one tongue from root b along d, L long, with its tip pushed sideways by s. The control
    // points lean first against s and then with it, so the tongue curls. Below full detail a flat
    // fill replaces the gradient and inner has no effect.
    const auto flame = [&] (P b, P d, float L, float k, float s, bool inner) {
        const auto v = across (d);
        const auto e = b + d * L + v * s;
        const auto shape = taperedCurvePath (b, b + d * (0.35f * L) - v * (0.6f * s), b + d * (0.7f * L) + v * (0.4f * s), e, k);
        if (! high)
        {
            fill (g, shape, glow.withAlpha ((juce::uint8) 217));
            return;
        }
        // The end colour has zero alpha, so the tongue fades out at its tip instead of stopping at
        // a hard edge.
        juce::ColourGradient fill (inner ? glow : glowDeep, b,
                                   (inner ? glowLight.brighter (0.5f) : glowLight).withAlpha ((juce::uint8) 0), e, false);
        fill.addColour (0.4, inner ? glowLight : glow);
        fill.addColour (0.75, (inner ? glowLight.brighter (0.4f) : glowLight).withAlpha ((juce::uint8) 204));
        g.setGradientFill (fill);
        g.fillPath (shape);
    };

    // Flank flames.
    for (int i = indexOf (0.12f, n); i < body.indexAt (0.9f);)
    {
        const float w = body.widthAt (i);
        const float u1 = draw.uniform(), u2 = draw.uniform();
        // Ranges from 0.55 to 1.1 body widths: the sine term adds up to 0.4 and the draw up to
        // 0.15.
        const float L = (std::abs (std::sin (0.37f * (float) i)) * 0.4f + 0.55f + 0.15f * u1) * w;
        const float sway = 0.2f * w * std::sin (1.3f * (float) i), lean = 0.5f + 0.3f * u2;
        const auto d = unit (-B.nrm (i) - body.tangentAt (i) * lean);
        // The root sits at 62 percent of the half width, inside the body, so no gap shows at the
        // edge.
        flame (B.pt (i) - B.nrm (i) * (0.62f * 0.5f * B.W (i)), d, L, 0.26f * w, sway, false);
        i += pointStep (high ? 0.42f : 0.75f, w);
    }

    // Tail flames.
    const auto t0 = body.tangentAt (0);
    const int tails = high ? 5 : 3;
    for (int j = 0; j < tails; ++j)
    {
        // Five tails give a of -0.8, -0.4, 0, 0.4 and 0.8, three give -0.4, 0 and 0.4. The middle
        // flame is 50 long and the outermost of five about 37.
        const float a = ((float) j - (float) (tails - 1) / 2.0f) * 0.4f;
        const auto d = unit (-t0 + P (t0.y, -t0.x) * a);
        flame (B.pt (0), d, (1 - std::abs (a)) * 16 + 34, 12, (draw.uniform() - 0.5f) * 6, false);
        if (high)
            flame (B.pt (0), d, 20, 6, (draw.uniform() - 0.5f) * 3, true);
    }

    // The crown and the head flames, in the head frame.
    {
        juce::Graphics::ScopedSaveState headState (g);
        g.addTransform (headFrame (body));
        juce::Path band, rays;
        for (int k = 0; k <= 40; ++k)
        {
            // The arc runs from 0.55 to 1.75 pi about (22, -8), in 41 points at radius 64.
            const float ak = (0.55f + 1.2f * (float) k / 40.0f) * pi;
            const P d (std::cos (ak), std::sin (ak));
            const auto A = P (22, -8) + d * 64.0f;
            k == 0 ? band.startNewSubPath (A) : band.lineTo (A);
            // Even points carry a ray, 21 in all; every second one reaches radius 80 and the
            // others 74.
            if (k % 2 == 0)
            {
                const auto base = P (22, -8) + d * 66.0f, half = across (d) * 2.2f;
                rays.addTriangle (base - half, P (22, -8) + d * (k % 4 == 0 ? 80.0f : 74.0f), base + half);
            }
        }
        if (high)
            stroke (g, band, 9, glowDeep.withAlpha ((juce::uint8) 64), true);
        stroke (g, band, 2.2f, glow.withAlpha ((juce::uint8) 153), true);
        fill (g, rays, glowLight.withAlpha ((juce::uint8) 140));

        const int m = high ? 16 : 8;
        for (int j = 0; j < m; ++j)
        {
            // The divisor m - 1 puts the last flame exactly on 1.45 pi, and needs m to be at least
            // 2.
            const float f = (0.55f + 0.9f * (float) j / (float) (m - 1)) * pi;
            const P base (2 + 20 * std::cos (f), 26 * std::sin (f));
            const auto d = unit ({ std::cos (f) - 0.4f, std::sin (f) });
            // Drawn into locals first, because C++ leaves the evaluation order of call arguments
            // open and the values could otherwise swap.
            const float sway = (draw.uniform() - 0.5f) * 6, length = 30 + 14 * draw.uniform();
            flame (base, d, length, 11, sway, false);
            if (high)
            {
                const float innerSway = (draw.uniform() - 0.5f) * 3, innerLength = 18 + 6 * draw.uniform();
                flame (base, d, innerLength, 6, innerSway, true);
            }
        }
    }

    // Embers.
    if (high)
        for (int j = 0; j < 28; ++j)
        {
            const int q = indexOf (0.1f + 0.85f * draw.uniform(), n);
            // Embers float 1.3 to 3.1 half widths out, on the same side as the flank flames.
            const auto E = B.pt (q) + B.nrm (q) * (0.5f * B.W (q) * (-1.3f - 1.8f * draw.uniform()));
            const float z = 0.8f + 1.4f * draw.uniform();
            radialGlow (g, E, 3.5f * z, glow.withAlpha ((juce::uint8) 128));
            fillCircle (g, E, 0.5f * z, glowLight.brighter (0.4f));
        }
}
