// NAGA: a glowing zig-zag along one flank, a spread hood at the neck with ribs and a spectacle mark, and at full
// detail five lures along the other flank (the only random draws).

#include "skins/art/legendary/LegendaryKit.h"

#include <vector>

using namespace legendary;

void paintLegendaryHood (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail,
                         std::uint64_t& state)
{
    Special (g, skin, body, detail, state).paintHood();
}

void Special::paintHood()
{
    // The hood's length, 4.2 widths of the head end, in points of 6 units and at most a quarter of
    // the body. A width of 20 on 60 points gives 84 / 6 = 14, under the cap of 15.
    const int hs = std::min (std::max (1, (int) (B.W (n - 1) * 4.2f / 6.0f + 0.5f)), n / 4);
    // The hood covers points a to b and is at least 6 long where the body allows: 60 points and hs
    // = 14 give b = 57 and a = 43.
    const int b = n - 3, a = std::max (1, b - std::max (6, hs));
    const auto hoodHalfWidth = [&] (int i) {
        const float t = (float) (i - a) / (float) std::max (1, b - a);
        // The sine is zero at both ends, so the hood grows out of the body's own width and returns
        // to it. The power 0.75 moves the peak, 2.25 times the half width, to about 40% of the way
        // from a to b.
        return 0.5f * B.W (i) * (1 + 1.25f * std::sin (pi * std::pow (std::max (t, 0.0f), 0.75f)));
    };

    // Flank stripe.
    std::vector<P> zigzag;
    // Alternates between 0.38 and 0.78 of the half width, and stops before the hood's first point
    // so the two don't overlap.
    for (int i = 4, j = 0; i < n - hs - 3; i += 2, ++j)
        zigzag.push_back (B.pt (i) - B.nrm (i) * (0.5f * B.W (i) * (j % 2 == 0 ? 0.38f : 0.78f)));
    const auto stripe = paintkit::polyline (zigzag);
    const auto roundEnds = [] (float w) {
        return juce::PathStrokeType (w, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    };
    if (high)
    {
        g.setColour (glowDeep.withAlpha ((juce::uint8) 89));
        g.strokePath (stripe, roundEnds (4));
    }
    g.setColour (glow);
    g.strokePath (stripe, roundEnds (1.6f));
    if (high)
        stroke (g, stripe, 0.6f, glowLight.brighter (0.4f));

    // Hood outline and its widest point.
    juce::Path H;
    H.startNewSubPath (B.pt (a) - B.nrm (a) * hoodHalfWidth (a));
    for (int i = a + 1; i <= b; ++i)
        H.lineTo (B.pt (i) - B.nrm (i) * hoodHalfWidth (i));
    // Comes back along the other side, so the outline closes into one loop without crossing itself
    // at the ends.
    for (int i = b; i >= a; --i)
        H.lineTo (B.pt (i) + B.nrm (i) * hoodHalfWidth (i));
    H.closeSubPath();
    int M = a;
    // Searched for, since the body's width changes along the hood and can move the widest point
    // off the sine's peak. On a tie the earlier point wins.
    for (int i = a; i <= b; ++i)
        if (hoodHalfWidth (i) > hoodHalfWidth (M))
            M = i;
    const float hm = hoodHalfWidth (M);
    const auto t = body.tangentAt (M), m = B.nrm (M);

    // Shadow and fill.
    if (high)
        fill (g, H, juce::Colours::black.withAlpha ((juce::uint8) 89), juce::AffineTransform::translation (2, 3.5f));
    // Runs across the hood at its widest point, so the colours reach both rims there. The local
    // hides the fill function from here to the end of the method; the shadow is filled before it.
    juce::ColourGradient fill (ramp (skin, 0, 0.85f), B.pt (M) - m * hm, ramp (skin, 1, 0.55f), B.pt (M) + m * hm, false);
    fill.addColour (0.5, ramp (skin, 0, 0.45f));
    g.setGradientFill (fill);
    g.fillPath (H);

    // Ribs.
    if (high)
    {
        juce::Path R;
        for (int i = a + 2; i < b - 1; i += 3)
            for (const float s : { -1.0f, 1.0f })
            {
                R.startNewSubPath (B.pt (i) + B.nrm (i) * (s * 0.3f * body.widthAt (i)));
                // Ends at 0.92 of the hood's half width, short of the rim, and 3 units back so the
                // ribs lean towards the tail.
                R.lineTo (B.pt (i) + B.nrm (i) * (s * 0.92f * hoodHalfWidth (i)) - body.tangentAt (B.at (i)) * 3.0f);
            }
        stroke (g, R, 1, ink.withAlpha ((juce::uint8) 71));
        stroke (g, R, 0.6f, ramp (skin, 0, 1.0f).withAlpha ((juce::uint8) 46),
                false, juce::AffineTransform::translation (0.8f, -0.8f));
    }

    // Spectacle mark.
    const auto P0 = B.pt (M) - m * (0.58f * hm);
    const float f = std::max (0.2f * hm, 3.0f);
    const auto ringColour = ramp (skin, 1, 0.95f);
    for (const float k : { -1.0f, 1.0f })
    {
        // Rings of radius f centred 1.2 f either side leave a gap of 0.4 f. The bridge below spans
        // 0.6 f, so its ends land on the ring strokes.
        const auto C = P0 + t * (1.2f * k * f);
        if (high)
            radialGlow (g, C, 2.2f * f, glow.withAlpha ((juce::uint8) 89));
        fillCircle (g, C, 0.62f * f, ink.withAlpha ((juce::uint8) 178));
        g.setColour (ringColour);
        g.drawEllipse (C.x - f, C.y - f, 2 * f, 2 * f, std::max (0.32f * f, 1.0f));
    }
    juce::Path bridge;
    bridge.startNewSubPath (P0 - t * (0.3f * f));
    bridge.quadraticTo (P0 + m * (0.9f * f), P0 + t * (0.3f * f));
    stroke (g, bridge, std::max (0.3f * f, 1.0f), ringColour);

    // Rim.
    stroke (g, H, 1.3f, ink.withAlpha ((juce::uint8) 230));

    // Lures on the normal side.
    if (high)
        for (int i = 0; i < 5; ++i)
        {
            const float u1 = draw.uniform();
            // Lure i sits between 0.2 + 0.1375 i and 0.05 beyond that along the body, so the first
            // falls at 0.2 to 0.25 and the last at 0.75 to 0.8.
            const int k = clampIndex ((int) ((0.05f * u1 + 0.1375f * (float) i + 0.2f) * (float) (n - 1)), n);
            const float u2 = draw.uniform();
            paintLure (g, skin, B.pt (k) + B.nrm (k) * (0.5f * B.W (k)), 2.2f + u2, B.nrm (k));
        }
}
