/*
 * Covers the body with surface detail in one of three ways, chosen by the family in paintScales.
 * Each way walks the ribbon from low to high index with a fractional position whose step grows
 * with the local width, counting 6 units of length as one index. Positions across the body are
 * factors from -1 to 1 along the normal, and colours come from the skin's ramps through the shared
 * Surface light model. One random generator, seeded from the skin index, supplies the variation
 * for the rings and the spots; the plates use none.
 */
#include "skins/creature/ScaleCovering.h"

#include "skins/art/ScalePrimitives.h"
#include "skins/creature/SurfaceKit.h"
#include "skins/model/SkinRandom.h"

#include <algorithm>
#include <cmath>

using namespace paintkit;
using surfacekit::Surface;

namespace
{
// How one family lays its rings: a0 to a1 is the arc round the body in radians, f the ring spacing
// as a share of the width, m the scale length in spacings and q the scale width in slots, so a q
// above 1 makes neighbours overlap.
struct RingStyle
{
    float a0, a1, f, m;
    int perRing;
    float q, minWidth;
    bool bellyBlend;
};

// Indexed by family, so paintScaleRings may run only for families 0 to 3.
constexpr RingStyle ringStyles[4] = {
    { -1.38f, 0.52f, 0.20f, 1.6f, 5, 1.30f, 8.0f, false },
    { -1.40f, 0.36f, 0.17f, 1.5f, 6, 1.25f, 8.0f, false },
    { -1.40f, 0.95f, 0.24f, 2.0f, 4, 1.35f, 8.0f, true },
    { -1.45f, 1.20f, 0.14f, 2.2f, 6, 1.20f, 6.0f, true },
};

void paintScaleRings (CreaturePaint& paint, Random48& random)
{
    auto& g = paint.g;
    const Surface s (paint);
    const auto& st = ringStyles[paint.family];
    const auto& skin = *paint.skin;
    const auto tipC = skin.bodyRamp[4].interpolatedWith (skin.glow[2], 0.5f), featherC = s.belly (0.8f);
    const float beta = bellyLineFactor (paint), span = (st.a1 - st.a0) / (float) st.perRing;
    int ring = 0;
    for (float p = 2.0f; p < (float) (paint.count - 3); ++ring)
    {
        const int i = (int) p;
        const float w = s.b.W (i), step = std::max (w * st.f, 4.0f);
        // Advances before the width test, so a narrow stretch can't stall the loop. At width 40 in
        // family 0 the spacing is 8 and p goes 2, 3.33, 4.67. With the minimum spacing of 4, two
        // rings can share one index.
        p += step / 6.0f;
        if (w < st.minWidth)
            continue;
        // Odd rings start half a slot later, so their scales sit over the gaps of the ring before.
        const float h = (ring & 1) != 0 ? 0.5f : 0.0f;
        for (int j = 0; j < st.perRing; ++j)
        {
            const float theta = ((float) j + h) * span + st.a0;
            if (theta > st.a1)
                continue;
            // The sine projects the angle on a round body to an across-factor, which crowds scales
            // toward the edges: -1.38 radians lands at about -0.98.
            const float sn = std::sin (theta);
            const auto centre = s.b.pt (i) + s.b.nrm (i) * (sn * w * 0.5f);
            if (s.hidden (centre))
                continue;
            float e = 0.0f;
            const float v = std::min (tubeLight (sn, s.b.nrm (i), e) * 1.22f + 0.08f, 1.0f);
            auto colour = s.body (clamp01 (v));
            if (st.bellyBlend)
            {
                // A smoothstep that begins 0.1 before the belly line and is complete 0.15 after
                // it. At sn = beta + 0.025, x is 0.5 and k is 0.5.
                const float x = clamp01 ((sn - (beta - 0.1f)) / 0.25f), k = (3.0f - 2.0f * x) * x * x;
                if (k > 0.0f)
                    colour = colour.interpolatedWith (s.accent (clamp01 (0.9f * v)), k);
            }
            colour = colour.withMultipliedBrightness (0.9f + 0.18f * random.nextFloat());
            const float L = step * st.m;
            // The cosine narrows scales as they turn away from the viewer, and the floor keeps
            // them visible. In family 0 at width 40, angle 0 gives 9.88, while -1.38 gives about
            // 1.87 and is raised to 2.5.
            float Wd = std::max (std::cos (theta) * (w * 0.5f) * span * st.q, 2.5f);
            if (paint.family == 2)
                Wd = std::max (Wd, 3.0f);
            const auto A = s.b.T (i), N = s.b.nrm (i);
            switch (paint.family)
            {
                case 0: drawKeeledScale (g, centre, A, N, L, Wd, colour, e, paint.outlineInk, paint.highlight); break;
                case 1: drawRoundScale (g, centre, A, N, L, Wd, colour, e, paint.outlineInk, tipC); break;
                case 2: drawFeatherScale (g, centre, A, N, L, Wd, colour, e, paint.outlineInk, featherC); break;
                default: drawLobedScute (g, centre, A, N, L, Wd, colour, e, 2.0f * random.nextFloat() - 1.0f); break;
            }
        }
    }
}

void paintPlates (CreaturePaint& paint)
{
    auto& g = paint.g;
    const Surface s (paint);
    const float beta = 0.46f, u = beta + 0.04f;
    // Plate length in ribbon indices, at least 3. A full width of 40 gives 22 / 6, about 3.67.
    const float pl = std::max (0.55f * paint.fullWidth, 18.0f) / 6.0f;
    for (float v = 0.0f; v < (float) (paint.count - 1);)
    {
        const float e = v + pl;
        // Rounding the end up and the start down makes neighbours overlap: with a length of 3.67
        // the first plate covers indices 0 to 4 and the second 3 to 8.
        const int last = std::min ((int) e + 1, paint.count - 1), first = (int) v;
        v = e;
        const int m = (first + last) / 2;
        // A remnant spanning one index or less at the end of the ribbon is dropped.
        if (last - first <= 1 || s.b.W (m) < 8.0f || s.hidden (s.b.at (m, -0.3f)))
            continue;
        juce::Path o;
        o.startNewSubPath (s.b.at (first, -1.06f));
        for (int i = first + 1; i <= last; ++i)
            o.lineTo (s.b.at (i, -1.06f));
        for (int i = last; i >= first; --i)
            o.lineTo (s.b.at (i, u));
        o.closeSubPath();
        const auto T0 = s.b.T (first);
        // The shift against the tangent drops the shadow past the plate's first edge, onto the one
        // painted just before.
        shadow (g, o, (juce::uint8) 0x52, 1.0f - 2.2f * T0.x, 1.6f - 2.2f * T0.y);
        juce::ColourGradient plate (s.body (s.light (-1.0f, m)), s.b.at (m, -1.06f), s.body (s.light (0.5f, m)), s.b.at (m, u), false);
        // The inner stops sample the light at even steps across the 1.56 from -1.06 to 0.5, so the
        // shading follows the curve of the body; k = 2 samples -0.436.
        for (int k = 1; k <= 4; ++k)
            plate.addColour (k / 5.0, s.body (s.light (-1.06f + 1.56f * (float) k / 5.0f, m)));
        fill (g, o, plate);
        linear (g, o, white.withAlpha ((juce::uint8) 0x1F), s.b.at (last, -0.4f), black.withAlpha ((juce::uint8) 0x4C), s.b.at (first, -0.4f));
        std::vector<juce::Point<float>> rib;
        for (int k = 0; k <= 6; ++k)
            rib.push_back (s.b.at (first, -1.06f + 1.56f * (float) k / 6.0f));
        const auto ribPath = polyline (rib);
        stroke (g, ribPath, 1.6f, paint.outlineInk.withAlpha ((juce::uint8) 0xD9));
        auto shifted = ribPath;
        shifted.applyTransform (juce::AffineTransform::translation (T0 * 2.0f));
        stroke (g, shifted, 1.0f, paint.highlight.withAlpha ((juce::uint8) 0x59));
        std::vector<juce::Point<float>> keel;
        for (int i = first + 1; i <= last - 1; ++i)
            keel.push_back (s.b.at (i, -0.42f));
        stroke (g, polyline (keel), 1.2f, s.body (0.95f).withAlpha ((juce::uint8) 0x38));
        for (float k : { -0.72f, 0.05f })
        {
            const auto c = s.b.at (m, k);
            const float rho = std::max (0.05f * s.b.W (m), 1.5f);
            float spec = 0.0f;
            const float lit = std::min (tubeLight (k, s.b.nrm (m), spec) * 1.22f + 0.08f, 1.0f);
            ellipse (g, c.x - rho + 0.8f, c.y - rho + 1.2f, 2.0f * rho, 2.0f * rho, black.withAlpha ((juce::uint8) 0x66));
            ellipse (g, c.x - rho, c.y - rho, 2.0f * rho, 2.0f * rho, s.belly (clamp01 (0.6f * lit + 0.3f)));
            ellipse (g, c.x - 0.55f * rho, c.y - 0.6f * rho, 0.7f * rho, 0.55f * rho,
                     white.withAlpha (0.25f + 0.4f * std::min (3.0f * spec, 1.0f)));
        }
    }
}

void paintSpotsAndSuckers (CreaturePaint& paint, Random48& random)
{
    auto& g = paint.g;
    const Surface s (paint);
    for (float p = 3.0f; p < (float) (paint.count - 3);)
    {
        const int i = (int) p;
        const float w = s.b.W (i);
        p += std::max (0.35f * w / 6.0f, 1.0f);
        if (w < 8.0f)
            continue;
        // The factor runs from -0.95 to -0.05, which keeps the spots on the negative side of the
        // centre line, away from the suckers at positive factors.
        const auto c = s.b.at (i, 0.9f * random.nextFloat() - 0.95f);
        if (s.hidden (c))
            continue;
        const float z = (0.1f * random.nextFloat() + 0.06f) * w;
        ellipse (g, c.x - 1.3f * z, c.y - z, 2.6f * z, 2.0f * z, s.body (0.12f).withAlpha ((juce::uint8) 0x4C));
        ellipse (g, c.x - 0.5f * z, c.y - 0.7f * z, 0.6f * z, 0.45f * z, s.body (0.95f).withAlpha ((juce::uint8) 0x29));
    }
    struct SuckerRow { float factor, size, start; };
    // The different starts stagger the two rows along the body.
    for (const auto& row : { SuckerRow { 0.52f, 0.12f, 2.0f }, SuckerRow { 0.84f, 0.09f, 3.5f } })
        for (float p = row.start; p < (float) (paint.count - 2);)
        {
            const int i = (int) p;
            const float w = s.b.W (i);
            p += std::max (0.3f * w / 6.0f, 1.0f);
            if (w < 7.0f)
                continue;
            const auto c = s.b.at (i, row.factor);
            if (s.hidden (c))
                continue;
            const auto ring = s.accent (clamp01 (0.5f * std::min (s.light0 (row.factor, i), 1.0f) + 0.45f));
            // The root is the foreshortening at that factor: about 0.85 for the inner row and 0.54
            // for the outer. A factor beyond 1 would make it NaN.
            drawSucker (g, c, s.b.T (i), s.b.nrm (i), row.size * w, std::sqrt (1.0f - row.factor * row.factor), ring, s.accent (0.08f));
        }
}
} // namespace

void paintScales (CreaturePaint& paint)
{
    // The same skin index always gives the same sequence; index 3 seeds with 400. Widening before
    // the multiplication keeps it from overflowing int. Adding or reordering draws changes the
    // pattern of every later scale or spot.
    auto random = Random48 ((std::uint64_t) ((std::int64_t) paint.skin->index * 131 + 7));
    if (paint.family == 4)
        paintPlates (paint);
    else if (paint.family == 5)
        paintSpotsAndSuckers (paint, random);
    else
        paintScaleRings (paint, random);
}
