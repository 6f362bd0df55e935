/*
 * Draws the scales, scutes and suckers of creature skins as small layered vector shapes. The scale
 * and scute routines build one Frame from their arguments and place their points through it, so a
 * shape turns and stretches with A, N, L and Wd. They paint in a fixed order, shadow, gradient
 * fill, then fine lines and highlights, each layer over the last. The sucker instead stretches one
 * shared unit circle through transforms.
 */
#include "skins/art/ScalePrimitives.h"

#include "skins/creature/BodyPoints.h"

#include <algorithm>

using namespace paintkit;

namespace
{
// The local frame of one scale.
struct Frame
{
    juce::Point<float> P, A, N;
    float L, Wd;
    // With P at (100, 50), A (1, 0), N (0, 1), L 20 and Wd 10, f (0.5, -0.5) is (110, 45). A and N
    // need unit length for L and Wd to hold as sizes.
    juce::Point<float> operator() (float u, float v) const noexcept { return P + A * (u * L) + N * (v * Wd); }
};

// Moves the shadow by k against A, toward the tip, plus a fixed drop: k 1.3, A (1, 0) and drop
// (0.7, 1.1) give (-0.6, 1.1).
void fillShapeShadow (juce::Graphics& g, const juce::Path& p, juce::uint8 alpha, juce::Point<float> A, float k,
                      float dx, float dy)
{
    shadow (g, p, alpha, dx - k * A.x, dy - k * A.y);
}

void centredEllipse (juce::Graphics& g, juce::Point<float> c, float w, float h, juce::Colour colour)
{
    ellipse (g, c.x - 0.5f * w, c.y - 0.5f * h, w, h, colour);
}
} // namespace

const juce::Path& unitCirclePath()
{
    // Built on the first call, thread-safe by the language; callers stretch the shared circle with
    // a transform instead of building a path each time.
    static const juce::Path circle = [] {
        juce::Path p;
        p.addEllipse (-1.0f, -1.0f, 2.0f, 2.0f);
        return p;
    }();
    return circle;
}

void drawKeeledScale (juce::Graphics& g, juce::Point<float> P, juce::Point<float> A, juce::Point<float> N, float L,
                      float Wd, juce::Colour C, float gloss, juce::Colour E, juce::Colour F)
{
    const Frame f { P, A, N, L, Wd };
    juce::Path o;
    o.startNewSubPath (f (0.5f, -0.5f));
    o.cubicTo (f (-0.05f, -0.62f), f (-0.42f, -0.3f), f (-0.5f, 0.0f));
    o.cubicTo (f (-0.42f, 0.3f), f (-0.05f, 0.62f), f (0.5f, 0.5f));
    o.closeSubPath();
    fillShapeShadow (g, o, 0x80, A, 1.3f, 0.7f, 1.1f);
    linear (g, o, C.brighter (0.12f), f (-0.12f, -0.22f), C.darker (0.75f), f (0.42f, 0.45f));
    // An open curve that starts and ends at u 0.1, so the broad front edge gets no rim line.
    juce::Path inner;
    inner.startNewSubPath (f (0.1f, -0.56f));
    inner.cubicTo (f (-0.2f, -0.5f), f (-0.44f, -0.28f), f (-0.5f, 0.0f));
    inner.cubicTo (f (-0.44f, 0.28f), f (-0.2f, 0.5f), f (0.1f, 0.56f));
    stroke (g, inner, 0.9f, E.withAlpha ((juce::uint8) 0xBF));
    line (g, f (0.3f, 0.0f), f (-0.38f, 0.0f), 0.8f, C.brighter (0.6f).withAlpha ((juce::uint8) 0x47));
    // Faint gloss is skipped; otherwise the alpha is half the gloss, capped at 0.45 from gloss 0.9
    // up.
    if (gloss > 0.04f)
        centredEllipse (g, f (-0.18f, -0.12f), 0.32f * Wd, 0.24f * Wd, F.withAlpha (std::min (0.5f * gloss, 0.45f)));
}

void drawRoundScale (juce::Graphics& g, juce::Point<float> P, juce::Point<float> A, juce::Point<float> N, float L,
                     float Wd, juce::Colour C, float gloss, juce::Colour E, juce::Colour F)
{
    const Frame f { P, A, N, L, Wd };
    juce::Path o;
    o.startNewSubPath (f (0.5f, -0.5f));
    o.cubicTo (f (-0.12f, -0.6f), f (-0.6f, -0.42f), f (-0.6f, 0.0f));
    o.cubicTo (f (-0.6f, 0.42f), f (-0.12f, 0.6f), f (0.5f, 0.5f));
    o.closeSubPath();
    fillShapeShadow (g, o, 0x6B, A, 1.1f, 0.6f, 1.0f);
    linear (g, o, C.brighter (0.2f), f (-0.28f, -0.26f), C.darker (0.6f), f (0.4f, 0.45f));
    juce::Path arc;
    arc.startNewSubPath (f (0.0f, -0.5f));
    arc.cubicTo (f (-0.46f, -0.42f), f (-0.54f, 0.1f), f (-0.34f, 0.4f));
    // This light never vanishes: its alpha runs from 0.16 at gloss 0 to 0.5 at gloss 0.5 and
    // above, and its width has a floor of 0.7 for narrow scales.
    stroke (g, arc, std::max (0.07f * Wd, 0.7f), F.withAlpha (std::min (2.0f * gloss, 1.0f) * 0.34f + 0.16f));
    juce::Path inner;
    inner.startNewSubPath (f (0.05f, -0.56f));
    inner.cubicTo (f (-0.2f, -0.55f), f (-0.6f, -0.38f), f (-0.6f, 0.0f));
    inner.cubicTo (f (-0.6f, 0.38f), f (-0.2f, 0.55f), f (0.05f, 0.56f));
    stroke (g, inner, 0.8f, E.withAlpha ((juce::uint8) 0x99));
    if (gloss > 0.04f)
        centredEllipse (g, f (-0.26f, -0.18f), 0.28f * Wd, 0.2f * Wd,
                        white.interpolatedWith (F, 0.3f).withAlpha (std::min (0.6f * gloss, 0.5f)));
}

void drawFeatherScale (juce::Graphics& g, juce::Point<float> P, juce::Point<float> A, juce::Point<float> N, float L,
                       float Wd, juce::Colour C, float gloss, juce::Colour E, juce::Colour F)
{
    const Frame f { P, A, N, L, Wd };
    juce::Path o;
    o.startNewSubPath (f (0.5f, 0.0f));
    o.cubicTo (f (0.4f, -0.56f), f (-0.2f, -0.62f), f (-0.5f, -0.1f));
    o.quadraticTo (f (-0.56f, 0.0f), f (-0.46f, 0.1f));
    o.cubicTo (f (-0.24f, 0.56f), f (0.36f, 0.52f), f (0.5f, 0.0f));
    o.closeSubPath();
    fillShapeShadow (g, o, 0x6B, A, 1.5f, 0.7f, 1.1f);
    linear (g, o, C.brighter (0.16f), f (-0.05f, -0.42f), C.darker (0.55f), f (0.1f, 0.5f));
    const auto barb = C.darker (0.5f).withAlpha ((juce::uint8) 0x4C);
    for (int k = 0; k < 3; ++k)
    {
        // Barb roots sit at u 0.28, 0.06 and -0.16; each pair sweeps 0.2 back toward the tip and
        // 0.4 out to both sides.
        const float a = 0.28f - 0.22f * (float) k;
        line (g, f (a, 0.0f), f (a - 0.2f, -0.4f), 0.6f, barb);
        line (g, f (a, 0.0f), f (a - 0.2f, 0.4f), 0.6f, barb);
    }
    line (g, f (0.46f, 0.0f), f (-0.44f, 0.0f), std::max (0.07f * Wd, 0.6f), F.withAlpha ((juce::uint8) 0x99));
    stroke (g, o, 0.7f, E.withAlpha ((juce::uint8) 0x80));
    if (gloss > 0.04f)
    {
        juce::Path shine;
        shine.startNewSubPath (f (0.3f, -0.42f));
        shine.quadraticTo (f (-0.1f, -0.5f), f (-0.4f, -0.14f));
        stroke (g, shine, std::max (0.08f * Wd, 0.6f), white.withAlpha (std::min (0.5f * gloss, 0.4f)));
    }
}

void drawLobedScute (juce::Graphics& g, juce::Point<float> P, juce::Point<float> A, juce::Point<float> N, float L,
                     float Wd, juce::Colour C, float gloss, float tilt)
{
    const Frame f { P, A, N, L, Wd };
    // The skew grows toward the lobe tips while the front edge stays put: Wd 10 and tilt 1 give S
    // 1.8 across, so the outer tips move 3.6 and the middle one 3.96.
    const auto S = N * (tilt * 0.18f * Wd);
    juce::Path o;
    o.startNewSubPath (f (0.35f, -0.5f));
    o.quadraticTo (f (-0.1f, -0.58f) + S, f (-0.55f, -0.3f) + S * 2.0f);
    o.lineTo (f (-0.22f, -0.08f) + S);
    o.quadraticTo (f (-0.45f, 0.0f) + S, f (-0.72f, 0.06f) + S * 2.2f);
    o.lineTo (f (-0.3f, 0.24f) + S);
    o.quadraticTo (f (-0.42f, 0.42f) + S, f (-0.56f, 0.52f) + S * 2.0f);
    o.quadraticTo (f (-0.05f, 0.62f), f (0.35f, 0.5f));
    o.closeSubPath();
    fillShapeShadow (g, o, 0x5C, A, 1.0f, 0.6f, 0.9f);
    // Runs from dark at the front to light at the tips; gloss raises only the light end, from 0.08
    // at gloss 0 to 0.58 at gloss 0.5 and above.
    linear (g, o, C.darker (0.45f), f (0.3f, 0.0f), C.brighter (0.5f * std::min (2.0f * gloss, 1.0f) + 0.08f),
            f (-0.62f, 0.0f) + S * 2.0f);
    const auto ridge = C.brighter (0.55f).withAlpha (0.28f);
    line (g, f (0.2f, -0.22f), f (-0.5f, -0.18f) + S * 2.0f, 0.7f, ridge);
    line (g, f (0.15f, 0.18f), f (-0.6f, 0.1f) + S * 2.0f, 0.6f, ridge);
}

void drawSucker (juce::Graphics& g, juce::Point<float> P, juce::Point<float> U, juce::Point<float> V, float size,
                 float roundness, juce::Colour ring, juce::Colour inner)
{
    if (g.getClipBounds().isEmpty())
        return;
    const float r = std::max (roundness, 0.2f);
    const auto& circle = unitCirclePath();
    // Maps the unit circle's x axis to U and its y axis to V: with unit vectors, size 10, r 0.5
    // and scale 0.8 fill an ellipse with half-axes 8 and 4.
    auto through = [&] (float scale, juce::Point<float> centre, juce::Colour colour) {
        const auto a = U * (size * scale), b = V * (r * size * scale);
        g.setColour (colour);
        g.fillPath (circle, juce::AffineTransform (a.x, b.x, centre.x, a.y, b.y, centre.y));
    };
    through (1.0f, P + juce::Point<float> (0.8f, 1.3f), black.withAlpha ((juce::uint8) 0x59));
    through (1.0f, P, ring);
    // This offset and the glint's are in drawing axes, not along U and V, so the light stays at
    // the upper left however the sucker is turned.
    through (0.8f, P - juce::Point<float> (0.12f * size, 0.16f * size), ring.brighter (0.35f).withAlpha ((juce::uint8) 0x99));
    through (0.46f, P, inner);
    through (0.2f, P - juce::Point<float> (0.38f * size, 0.38f * size), white.withAlpha ((juce::uint8) 0x4C));
}
