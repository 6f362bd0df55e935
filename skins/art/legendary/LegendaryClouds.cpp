// KUMONRYU: three veined fins sweeping back from one flank, streamers from the tail, a band of cloud blobs over
// the body and cloud puffs with a spiral and dark specks beside it.

#include "skins/art/legendary/LegendaryKit.h"

using namespace legendary;

namespace
{
// Scatters blobs over the middle 90% of the body. Place and size come from the shared draw state,
// four draws a blob at full detail and three otherwise, so the band uses up 120 or 36 draws and
// the puffs painted next start from the state it leaves.
void paintCloudBand (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, Draws& draw, bool high,
                     juce::Colour mist)
{
    const Body B { body, body.size() };
    const int n = B.n;
    const auto ink = creatureInkColour (skin);
    // Ends the clip when the function returns; the puffs that follow lie outside the body and
    // would be cut away by it.
    juce::Graphics::ScopedSaveState clipState (g);
    if (high)
        g.reduceClipRegion (body.outline());
    for (int i = 0; i < (high ? 30 : 12); ++i)
    {
        const int q = indexOf (0.05f + 0.9f * draw.uniform(), n);
        const float f = B.W (q);
        // A share of the half width. At full detail a centre may sit 0.35 widths off the centre
        // line with b up to 0.38, past the edge at 0.5, which is why that case is clipped; at low
        // detail 0.2 plus 0.2 leaves room without a clip.
        const float l = high ? 1.4f * draw.uniform() - 0.7f : 0.8f * draw.uniform() - 0.4f;
        const float a = (0.35f + 0.5f * draw.uniform()) * f;
        const float b = high ? (0.18f + 0.2f * draw.uniform()) * f : 0.2f * f;
        // The outline is hashed from i alone, so it costs no draws and blob i keeps the same lobes
        // on each skin, only scaled and placed differently.
        const auto blob = cloudBlobPath (B.pt (q) + B.nrm (q) * (0.5f * B.W (q) * l), body.tangentAt (q), B.nrm (q), a, b,
                                         13 * i + 5);
        const auto colour = i % 3 == 0 ? mist : ink;
        if (high)
            stroke (g, blob, 3, colour.withAlpha ((juce::uint8) 76), true);
        fill (g, blob, colour.withAlpha ((juce::uint8) 217));
    }
}
} // namespace

void paintLegendaryClouds (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                           std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintClouds();
}

void Special::paintClouds()
{
    const auto mist = skin.colour (4).interpolatedWith (skin.colour (9), 0.5f);

    // Veined fins.
    for (int j = 0; j < 3; ++j)
    {
        const int q = indexOf (0.35f + 0.22f * (float) j, n);
        const float w = B.W (q);
        const auto t = body.tangentAt (q), m = B.nrm (q);
        const auto b = B.pt (q) + m * (0.4f * w);
        const float L = (2.2f + 0.6f * draw.uniform()) * w;
        // Tangents point towards the head, so subtracting t sweeps the fin tailwards. The controls
        // lift it 0.6 and 0.4 widths off the root and the tip settles at 0.1, L behind the root.
        const auto c1 = b + m * (0.6f * w) - t * (0.3f * L), c2 = b + m * (0.4f * w) - t * (0.7f * L), e = b - t * L + m * (0.1f * w);
        const auto fin = taperedCurvePath (b, c1, c2, e, 0.7f * w);
        linear (g, fin, mist.withAlpha ((juce::uint8) 153), b, glowDeep.withAlpha ((juce::uint8) 51), e);
        if (high)
        {
            const auto s = sampleCubic (b, c1, c2, e, 8);
            juce::Path veins;
            for (int k = 2; k <= 8; k += 2)
            {
                veins.startNewSubPath (b);
                veins.quadraticTo ((b + s[(size_t) k]) * 0.5f + m * (0.12f * w), s[(size_t) k]);
            }
            stroke (g, veins, 0.6f, mist.withAlpha ((juce::uint8) 76));
        }
        stroke (g, fin, 0.6f, mist.withAlpha ((juce::uint8) 128));
    }

    // Tail streamers (the fan is not centred at detail 1).
    const auto T = B.pt (0), t0 = body.tangentAt (0);
    for (int j = 0; j < (high ? 3 : 2); ++j)
    {
        const float a = (float) (j - 1) * 0.45f;
        // For j = 0, 1, 2 the sideways share a is -0.45, 0 and 0.45, which turns the outer
        // streamers about 24 degrees from the straight one.
        const auto d = unit (-t0 + P (t0.y, -t0.x) * a), v = across (d);
        const float L = 90 + 40 * draw.uniform();
        const float s = (draw.uniform() - 0.5f) * 14;
        // The same s is added to one control and taken from the other, which bends the streamer
        // into an S.
        const auto shape = taperedCurvePath (T, T + d * (0.35f * L) + v * s, T + d * (0.7f * L) - v * s, T + d * L, 34);
        linear (g, shape, mist.withAlpha ((juce::uint8) 140), T, glowDeep.withAlpha ((juce::uint8) 26), T + d * L);
        stroke (g, shape, 0.6f, mist.withAlpha ((juce::uint8) 102));
    }

    // Cloud band.
    paintCloudBand (g, skin, body, draw, high, mist);

    // Cloud puffs.
    for (int j = 0; j < (high ? 6 : 2); ++j)
    {
        const int q = indexOf (0.1f + 0.8f * draw.uniform(), n);
        const float s = draw.uniform() >= 0.5f ? 1.0f : -1.0f;
        // Works out at 0.9 to 1.5 widths from the centre line, beyond the edge at 0.5, on the side
        // picked by s.
        const auto C = B.pt (q) + B.nrm (q) * (0.5f * B.W (q) * (1.8f + 1.2f * draw.uniform()) * s);
        const float R = (0.5f + 0.4f * draw.uniform()) * B.W (q);
        if (! high)
        {
            g.setColour (glowDeep.darker (0.5f).withAlpha ((juce::uint8) 102));
            g.fillEllipse (C.x - 0.7f * R, C.y - 0.5f * R, 1.4f * R, R);
            continue;
        }
        const auto puff = glowDeep.darker (0.6f).withAlpha ((juce::uint8) 140);
        for (int k = 0; k < 4; ++k)
        {
            const float r = (0.6f + 0.4f * draw.uniform()) * R;
            // y is drawn before x; swapping them moves the puffs for a given seed.
            const float uy = draw.uniform(), ux = draw.uniform();
            radialGlow (g, { C.x + (ux - 0.5f) * R, C.y + (uy - 0.5f) * R }, r, puff);
        }
        juce::Path spiral;
        for (int k = 0; k <= 20; ++k)
        {
            // Winds through 9 radians, nearly one and a half turns, while the radius grows from
            // 0.1 R to 0.8 R.
            const auto p = C + P (std::cos (0.45f * (float) k), std::sin (0.45f * (float) k)) * (0.1f * R + 0.035f * R * (float) k);
            k == 0 ? spiral.startNewSubPath (p) : spiral.lineTo (p);
        }
        stroke (g, spiral, 0.9f, glow.withAlpha ((juce::uint8) 76), true);
        for (int k = 0; k < 3; ++k)
        {
            const float uy = draw.uniform(), ux = draw.uniform();
            fillCircle (g, { C.x + 2.2f * R * (ux - 0.5f), C.y + 2.2f * R * (uy - 0.5f) }, 1.2f, ink.withAlpha ((juce::uint8) 178));
        }
    }
}
