/*
 * Paints the marks that grow from a creature's back: crest and spines, fin, feathers, fur or
 * spikes. Each painter walks the ribbon from tail to head, measures outward along the negative
 * normal and roots its shapes inside the body's half width, where the body painted later hides the
 * joins. Three painters go through drawRow, which gathers what they share into a Drawer; the fin
 * and the spikes read the paint context themselves. Positions are ribbon indexes 6 units of length
 * apart, hence the divisions by 6.
 */
#include "skins/creature/BodyFamilies.h"

#include "skins/art/CreaturePrimitives.h"
#include "skins/creature/CreaturePainter.h"
#include "skins/creature/BodyPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
const juce::Colour black (0xff000000), white (0xffffffff);

// Eases 0..1 with flat ends: 0.25 gives 0.15625, 0.5 stays 0.5. The curve turns back outside that
// range, so callers clamp x first.
float smooth (float x) noexcept { return (3.0f - 2.0f * x) * x * x; }

using paintkit::Body;
using paintkit::clamp01;
using paintkit::mid;
using paintkit::plainStroke;

int stepFactor (const CreaturePaint& paint) noexcept { return paint.level >= 2 ? 1 : 2; }

// What the row painters read of their paint context; each row is one member.
struct Drawer
{
    // Dereferences skin and ribbon at once and keeps references, so both must be set and must
    // outlive the drawer.
    explicit Drawer (CreaturePaint& p)
        : paint (p), g (p.g), skin (*p.skin), b { *p.ribbon, p.count }, n (p.count), full (p.level >= 2),
          k ((float) stepFactor (p))
    {
    }

    CreaturePaint& paint;
    juce::Graphics& g;
    const CreatureSkin& skin;
    const Body b;
    const int n;
    const bool full;
    const float k; // 1 at full detail, 2 at low: the loops run at half density

    void crestAndSpines() const;
    void featherRow() const;
    void furTufts() const;
};

void drawRow (CreaturePaint& paint, void (Drawer::*row)() const)
{
    // An empty ribbon has no point to clamp an index to, so it is turned away before a Drawer
    // reads anything.
    if (paint.count >= 1)
        (Drawer (paint).*row)();
}
} // namespace

void paintCrestAndSpines (CreaturePaint& paint)
{
    drawRow (paint, &Drawer::crestAndSpines);
}

void Drawer::crestAndSpines() const
{
    const int s = (int) (0.1f * (float) n), e = (int) (0.93f * (float) n);
    if (s < e)
    {
        // The wavy outer edge runs at 0.69 to 0.89 of the width from the centre line; the way
        // back, at 0.3, lies inside the body.
        juce::Path crest;
        crest.startNewSubPath (b.pt (s) - b.nrm (s) * (0.6f * b.rad (s)));
        for (int j = s; j < e; j += 2)
            crest.lineTo (b.pt (j) - b.nrm (j) * (0.9f * b.rad (j) + (0.34f + 0.1f * std::sin (0.52f * (float) j)) * b.W (j)));
        for (int i = e; i >= s; i -= 2)
            crest.lineTo (b.pt (i) - b.nrm (i) * (0.6f * b.rad (i)));
        crest.closeSubPath();
        g.setColour (rampColour (skin.bodyRamp, 0.12f).withAlpha ((juce::uint8) 0xEB));
        g.fillPath (crest);
        if (full)
        {
            g.setColour (skin.glow[1].withAlpha ((juce::uint8) 0x40));
            g.strokePath (crest, plainStroke (1.0f));
        }
    }

    for (float t = 0.08f * (float) n; t < 0.93f * (float) n;)
    {
        const int E = (int) t;
        const float G = b.W (E);
        // Advance before the screen test, or its continue would repeat this spot forever. A width
        // of 60 steps 60 * 0.5 / 6 = 5 indexes, 10 at low detail; the floor of 1.5 keeps a thin
        // tail from crowding.
        t += std::max (G * 0.5f / 6.0f, 1.5f) * k;
        const auto N = b.nrm (E), T = b.T (E);
        const auto P = b.pt (E) - N * (0.7f * b.rad (E));
        const auto A = P + T * (0.2f * G), B = P - T * (0.2f * G);
        if (paint.onScreen (A))
            continue;
        // The tip stands roughly one width from the centre line and leans toward the tail; A is
        // the root on the head side, B the one on the tail side.
        const auto R = b.pt (E) - N * (0.95f * b.rad (E) + (0.55f + 0.1f * std::sin (0.37f * (float) E)) * G) - T * (0.32f * G);
        juce::Path spine;
        spine.startNewSubPath (A);
        spine.quadraticTo (mid (A, R) - N * (0.06f * G) + T * (0.06f * G), R);
        spine.quadraticTo (mid (R, B) + N * (0.02f * G), B);
        spine.closeSubPath();

        float specular = 0.0f;
        const float v = std::min (tubeLight (-0.6f, N, specular) * 1.22f + 0.08f, 1.0f);
        if (full)
        {
            paintkit::linear (g, spine, rampColour (skin.bodyRamp, clamp01 (0.8f * v)), A,
                              rampColour (skin.bellyRamp, clamp01 (0.6f * v + 0.35f)), R);
            g.setColour (paint.outlineInk.withAlpha ((juce::uint8) 0xCC));
            g.strokePath (spine, plainStroke (1.0f));
            paintkit::line (g, mid (A, B), R, 0.8f, white.withAlpha ((juce::uint8) 0x2E));
        }
        else
        {
            g.setColour (rampColour (skin.bodyRamp, clamp01 (0.4f * v + 0.3f)));
            g.fillPath (spine);
        }
    }
}

// The height is a half sine over s..e, broadened by the 0.7 power, above a minimum of 0.16 of the
// width. Mid-fin at a width of 60 it is 0.68 * 60 = 40.8, scaled by a ripple of 0.8 to 1. Outline,
// rays and edge line all call this, so they stay aligned.
juce::Point<float> dorsalFinEdge (const CreaturePaint& paint, int s, int e, int i)
{
    const Body b { *paint.ribbon, paint.count };
    const float pi = juce::MathConstants<float>::pi;
    // At i == e the float sine of pi can fall just below zero, and pow of a negative base with a
    // fractional exponent is NaN.
    const float h = std::max (std::sin ((float) (i - s) / (float) std::max (e - s, 1) * pi), 0.0f);
    const float u = (std::pow (h, 0.7f) * 0.52f + 0.16f) * b.W (i) * (0.9f + 0.1f * std::sin (0.9f * (float) i));
    return b.pt (i) - b.nrm (i) * (0.92f * b.rad (i)) - b.nrm (i) * u - b.T (i) * (0.18f * u);
}

void paintDorsalFin (CreaturePaint& paint)
{
    auto& g = paint.g;
    const auto& skin = *paint.skin;
    const Body b { *paint.ribbon, paint.count };
    const int a = paint.count - 1;
    if (a < 0)
        return;
    const int s = juce::jlimit (0, a, (int) (0.16f * (float) a)), e = juce::jlimit (0, a, (int) (0.9f * (float) a));
    if (e - s <= 3)
        return;

    juce::Path fin;
    fin.startNewSubPath (b.pt (s) - b.nrm (s) * (0.55f * b.rad (s)));
    for (int i = s; i <= e; i += 2)
        fin.lineTo (dorsalFinEdge (paint, s, e, i));
    // The inner edge lies deeper than the 0.62 where the rays start, so each ray has fin under its
    // root.
    for (int i = e; i >= s; i -= 2)
        fin.lineTo (b.pt (i) - b.nrm (i) * (0.55f * b.rad (i)));
    fin.closeSubPath();
    g.setColour (rampColour (skin.bodyRamp, 0.22f).interpolatedWith (skin.glow[0], 0.18f).withAlpha ((juce::uint8) 0xD1));
    g.fillPath (fin);

    // A full width of 66 gives 2.2, cut to 2, and 4 at low detail. Without the floor a narrow body
    // could give a step of 0 and an endless loop.
    const int rayStep = std::max ((int) (paint.fullWidth * 0.2f / 6.0f), 2) * stepFactor (paint);
    const auto rayColour = rampColour (skin.bellyRamp, 0.62f).withAlpha ((juce::uint8) 0x73);
    for (int u = s + rayStep; u < e - 1; u += rayStep)
    {
        const auto base = b.pt (u) - b.nrm (u) * (0.62f * b.rad (u));
        if (paint.onScreen (base))
            continue;
        const auto tip = dorsalFinEdge (paint, s, e, u);
        paintkit::line (g, base, tip + (base - tip) * 0.04f, std::max (b.W (u) * 0.025f, 0.7f), rayColour);
    }

    juce::Path edge;
    edge.startNewSubPath (dorsalFinEdge (paint, s, e, s));
    for (int i = s + 2; i <= e; i += 2)
        edge.lineTo (dorsalFinEdge (paint, s, e, i));
    // The wider dark stroke must come first, so that the glow line lies on top with ink showing at
    // both sides.
    if (paint.level >= 2)
    {
        g.setColour (paint.outlineInk.withAlpha ((juce::uint8) 0x8C));
        g.strokePath (edge, plainStroke (1.6f));
    }
    g.setColour (skin.glow[1].withAlpha ((juce::uint8) 0x52));
    g.strokePath (edge, plainStroke (0.9f));
}

void paintFeatherRow (CreaturePaint& paint)
{
    drawRow (paint, &Drawer::featherRow);
}

void Drawer::featherRow() const
{
    for (float t = 0.14f * (float) n; t < 0.975f * (float) n;)
    {
        const int E = (int) t;
        const float G = b.W (E);
        t += std::max (G * 0.34f / 6.0f, 1.2f) * k;
        // o is 0 up to 82 percent of the body and reaches 1 at the head end. Eased into D, it sets
        // length, angle and colour: at a width of 50 the length l grows from 21 toward 56, while
        // the tip stands out more and sweeps back less for its length.
        const float o = clamp01 (((float) E / (float) std::max (n - 1, 1) - 0.82f) / 0.18f), D = smooth (o);
        const auto N = b.nrm (E), T = b.T (E);
        const auto base = b.pt (E) - N * (0.72f * b.rad (E));
        if (paint.onScreen (base))
            continue;
        const float l = (0.7f * D + 0.42f) * G, F = (0.3f * D + 0.55f) * l, H = (0.9f - 0.3f * D) * l;
        const auto q = b.pt (E) - N * (0.98f * b.rad (E) + F) - T * H;
        // The control points lift the curve off the back before it sweeps to q. The centre line
        // drawn below reads curve[1] and curve[7], so the sample count cannot simply be lowered.
        const auto curve = sampleCubic (base, base - N * (0.3f * l) - T * (0.15f * l), q + T * (0.25f * l) - N * (0.05f * l), q, 8);
        const auto band = ribbonPath (curve, (0.06f * D + 0.2f) * G, 1.2f);
        const auto featherColour = rampColour (skin.bodyRamp, 0.85f).interpolatedWith (skin.glow[1], 0.5f * D + 0.25f);
        if (! full)
        {
            g.setColour (rampColour (skin.bodyRamp, 0.45f).interpolatedWith (featherColour, 0.4f));
            g.fillPath (band);
            continue;
        }
        g.setColour (black.withAlpha ((juce::uint8) 0x4C));
        g.fillPath (band, juce::AffineTransform::translation (1.5f, 2.5f));
        paintkit::linear (g, band, rampColour (skin.bodyRamp, 0.3f), base, featherColour, q);
        g.setColour (paint.outlineInk.withAlpha ((juce::uint8) 0x99));
        g.strokePath (band, plainStroke (0.7f));
        paintkit::line (g, curve[1], curve[7], 0.7f, rampColour (skin.bellyRamp, 0.85f).withAlpha ((juce::uint8) 0x66));
    }
}

void paintFurTufts (CreaturePaint& paint)
{
    drawRow (paint, &Drawer::furTufts);
}

void Drawer::furTufts() const
{
    for (float t = 0.24f * (float) n; t < 0.985f * (float) n;)
    {
        const int E = (int) t;
        const float G = b.W (E);
        // m is 0 up to 60 percent of the body and 1 from about 90. At a width of 60 the length u
        // grows from 9.6 to 46.8 and the spacing shrinks from 2.2 to 1.2 indexes, which makes the
        // mane.
        const float m = smooth (clamp01 (((float) E / (float) std::max (n - 1, 1) - 0.6f) / 0.29999995f));
        t += std::max ((0.22f - 0.1f * m) * G / 6.0f, 1.0f) * k;
        const auto N = b.nrm (E), T = b.T (E);
        const float u = (0.62f * m + 0.16f) * G;
        // Hashing the index gives a tuft the same variation on each repaint. The arithmetic relies
        // on unsigned wraparound; signed overflow would be undefined.
        std::uint32_t h = (std::uint32_t) E * 374761393u + 1759714724u;
        const int tufts = m > 0.2f ? 2 : 1;
        // h advances in the loop header, so the second tuft keeps its own value even when the
        // first is skipped.
        for (int i = 0; i < tufts; ++i, h += 668265263u)
        {
            std::uint32_t x = (h ^ (h >> 13)) * 1274126177u;
            const float rho = (float) ((x ^ (x >> 16)) & 0xFFFFu) / 65535.0f;
            const float F = (0.4f * rho + 0.8f) * u;
            // The second tuft is rooted at 0.66 of the half width instead of 0.78, adding a layer
            // to the mane.
            const auto base = b.pt (E) + b.nrm (E) * ((0.12f * (float) i - 0.78f) * b.rad (E));
            if (paint.onScreen (base))
                continue;
            const float J = (rho - 0.5f) * F * 0.3f;
            const auto q = b.pt (E) - N * b.rad (E) - N * (0.55f * F) - T * (0.85f * F) + T * J;
            const auto band = ribbonPath (sampleCubic (base, base - N * (0.35f * F), q + T * (0.3f * F), q, 7),
                                          (0.08f * m + 0.1f) * G, 0.8f);
            if (full)
                paintkit::linear (g, band, rampColour (skin.bodyRamp, 0.08f), base,
                                  rampColour (skin.bodyRamp, clamp01 (0.35f * rho + 0.35f)), q);
            else
            {
                g.setColour (rampColour (skin.bodyRamp, clamp01 (0.2f * rho + 0.2f)));
                g.fillPath (band);
            }
        }
    }
}

void paintBackSpikes (CreaturePaint& paint)
{
    auto& g = paint.g;
    const auto& skin = *paint.skin;
    const Body b { *paint.ribbon, paint.count };
    const int a = paint.count - 1;
    if (a < 0)
        return;
    const bool full = paint.level >= 2;
    // S follows the same formula as the bulges of family 4 in bodyWidthAt, so change both
    // together. Starting at half a spacing puts the spikes near the widest points, provided
    // fullWidth is the width the ribbon was built with: 60 gives S = 33 and positions 2.75, 8.25
    // and so on.
    const float S = std::max (0.55f * paint.fullWidth, 18.0f);
    const int s = juce::jlimit (0, a, (int) (0.12f * (float) a)), e = juce::jlimit (0, a, (int) (0.93f * (float) a));

    int c = 0;
    for (float f = S * 0.5f / 6.0f; f < (float) e; f += (S / 6.0f) * (float) stepFactor (paint), ++c)
    {
        const int E = (int) f;
        // Skipping, rather than starting the loop at s, keeps the spikes in step with the bulges.
        if (E < s)
            continue;
        const auto N = b.nrm (E), T = b.T (E);
        const float G = b.W (E);
        const auto P = b.pt (E) - N * (0.72f * b.rad (E));
        const auto A = P + T * (0.34f * S), B = P - T * (0.34f * S);
        if (paint.onScreen (A))
            continue;
        const float l = (0.3f + 0.08f * std::sin (1.7f * (float) c)) * G;
        const auto R = b.pt (E) - N * (0.95f * b.rad (E) + l) - T * (0.12f * S);
        juce::Path spike;
        spike.startNewSubPath (A);
        spike.quadraticTo (mid (A, R) - N * (0.05f * G) + T * (0.08f * S), R);
        spike.quadraticTo (mid (R, B) - N * (0.02f * G), B);
        spike.closeSubPath();

        float specular = 0.0f;
        const float v = std::min (tubeLight (-0.7f, N, specular) * 1.22f + 0.08f, 1.0f);
        g.setColour (black.withAlpha ((juce::uint8) 0x4C));
        g.fillPath (spike, juce::AffineTransform::translation (2.0f, 3.0f));
        if (! full)
        {
            g.setColour (rampColour (skin.bellyRamp, clamp01 (0.35f * v + 0.35f)));
            g.fillPath (spike);
            continue;
        }
        paintkit::linear (g, spike, rampColour (skin.bodyRamp, clamp01 (0.7f * v)), A,
                          rampColour (skin.bellyRamp, clamp01 (0.55f * v + 0.4f)), R);
        g.setColour (paint.outlineInk.withAlpha ((juce::uint8) 0xD9));
        g.strokePath (spike, plainStroke (1.0f));
        paintkit::line (g, mid (A, B), R, 0.9f, white.withAlpha ((juce::uint8) 0x33));
    }
}
