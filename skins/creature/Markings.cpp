/*
 * Draws one of four repeating marks along the back, chosen by the row. The painters walk the
 * ribbon with a fractional point index, size each mark from the local body width, and skip those
 * whose test point is hidden. The index moves on before such a skip, and each step has a positive
 * floor, so the walks end.
 */
#include "skins/creature/Markings.h"

#include "skins/art/ScalePrimitives.h"
#include "skins/creature/SurfaceKit.h"
#include "skins/model/SkinRandom.h"

#include <algorithm>
#include <cmath>

using namespace paintkit;
using surfacekit::Surface;

namespace
{
// State shared by the four painters: K is the mark colour, while b and s0 are the belly-side and
// back-side limits as cross positions. paintMarkings fills it by position, so the field order must
// match its initialiser.
struct Marks
{
    Surface s;
    juce::Colour K;
    float b, s0;
    bool full;
    Random48 random;
};

void bands (CreaturePaint& paint, Marks& m)
{
    auto& g = paint.g;
    const int n = paint.count;
    for (float t = 0.06f * (float) n; t < 0.97f * (float) n;)
    {
        const int i = (int) t;
        const float w = m.s.b.W (i);
        // Dividing by 6 turns units into ribbon points. At width 60 a band is 4 points long and
        // the next starts 17 points on; the floors keep thin parts from collapsing to nothing.
        const int k = std::max (2, (int) (0.42f * w / 6.0f));
        t += std::max (1.7f * w / 6.0f, 4.0f);
        const int j = std::min (i + k, n - 1);
        if (m.s.hidden (m.s.b.at ((i + j) / 2, -0.3f)))
            continue;
        juce::Path o;
        o.startNewSubPath (m.s.b.at (i, m.s0));
        for (int x = i + 1; x <= j; ++x)
            o.lineTo (m.s.b.at (x, m.s0));
        for (int x = j; x >= i; --x)
            o.lineTo (m.s.b.at (x, m.b));
        o.closeSubPath();
        fill (g, o, m.K.withAlpha ((juce::uint8) 0x9E));
        if (m.full)
            stroke (g, o, 1.0f, paint.skin->bodyRamp[4].withAlpha ((juce::uint8) 0x38));
    }
}

void spots (CreaturePaint& paint, Marks& m)
{
    auto& g = paint.g;
    const auto& circle = unitCirclePath();
    for (float t = 4.0f; t < (float) (paint.count - 4);)
    {
        const int i = (int) t;
        const float w = m.s.b.W (i);
        t += std::max (0.55f * w / 6.0f, 2.0f) * (m.full ? 1.0f : 1.5f);
        if (w < 10.0f)
            continue;
        // Keeps centres between -0.85 and b - 0.25, which is 0.17 when b is 0.42. A hidden spot
        // uses this draw but not the size draw below, so it shifts the random sequence for the
        // spots after it.
        const float k = m.random.nextFloat() * (m.b - 0.25f + 0.85f) - 0.85f;
        const auto C = m.s.b.at (i, k);
        if (m.s.hidden (C))
            continue;
        // The size across the body shrinks as on a round tube: at k = -0.6 the factor is 0.8, so
        // spots flatten toward the edge.
        const float z = (0.12f * m.random.nextFloat() + 0.08f) * w, across = z * std::sqrt (std::max (0.0f, 1.0f - k * k));
        const auto a = m.s.b.T (i) * z, c = m.s.b.nrm (i) * across;
        const juce::AffineTransform place (a.x, c.x, C.x, a.y, c.y, C.y);
        juce::Path spot (circle);
        spot.applyTransform (place);
        if (m.full && paint.family == 3)
        {
            stroke (g, spot, std::max (0.32f * z, 1.2f), m.K.withAlpha ((juce::uint8) 0xB3));
            juce::Path inner (circle);
            // Scaling must come first, while the circle is still centred on the origin; after
            // placing, it would move the centre too.
            inner.applyTransform (juce::AffineTransform::scale (0.62f).followedBy (place));
            fill (g, inner, m.s.body (0.7f).withAlpha (0.3f));
        }
        else
        {
            fill (g, spot, m.K.withAlpha ((juce::uint8) 0x99));
            if (m.full)
                stroke (g, spot, 1.0f, paint.skin->bodyRamp[4].withAlpha (0.18f));
        }
    }
}

void chevrons (CreaturePaint& paint, Marks& m)
{
    const int n = paint.count;
    for (float t = 0.05f * (float) n; t < 0.96f * (float) n;)
    {
        const int i = (int) t;
        const float w = m.s.b.W (i);
        t += std::max (0.9f * w / 6.0f, 3.0f);
        if (w < 8.0f)
            continue;
        const int k = std::max (1, (int) (0.35f * w / 6.0f));
        const auto A = m.s.b.at (i, m.full ? -1.12f : -0.98f), B = m.s.b.at (i - k, m.b - 0.05f);
        if (m.s.hidden (mid (A, B)))
            continue;
        // The middle is pushed along the body while B lies k points nearer the tail, so the curve
        // through the halfway control points bows instead of running straight.
        const auto C = m.s.b.at (i - k / 2, -0.35f) + m.s.b.T (i) * (0.08f * w);
        const float r = m.random.nextFloat();
        fill (paint.g, ribbonPath (sampleCubic (A, mid (A, C), mid (C, B), B, 8), (0.08f * r + 0.2f) * w, 1.0f),
              m.K.withAlpha ((juce::uint8) 0xA8));
    }
}

void diamonds (CreaturePaint& paint, Marks& m)
{
    auto& g = paint.g;
    const int n = paint.count;
    for (float t = 0.06f * (float) n; t < 0.96f * (float) n;)
    {
        const int i = (int) t;
        const float w = m.s.b.W (i);
        const int k = std::max (2, (int) (0.5f * w / 6.0f));
        // The step is the full diamond length plus a gap: at width 60, k is 5 and the step 10 +
        // 1.8 = 11.8 points, so neighbours do not touch.
        t += (float) (2 * k) + std::max (0.18f * w / 6.0f, 1.0f);
        if (w < 10.0f)
            continue;
        const auto O = m.s.b.at (i, -0.38f);
        if (m.s.hidden (O))
            continue;
        const juce::Point<float> corners[4] = { m.s.b.at (i + k, -0.38f), m.s.b.at (i, -0.84f), m.s.b.at (i - k, -0.38f),
                                                m.s.b.at (i, 0.08f) };
        auto shape = [&] (float toward) {
            juce::Path p;
            for (int c = 0; c < 4; ++c)
            {
                const auto q = O + (corners[c] - O) * toward;
                c == 0 ? p.startNewSubPath (q) : p.lineTo (q);
            }
            p.closeSubPath();
            return p;
        };
        const auto outer = shape (1.0f);
        fill (g, outer, m.K.withAlpha ((juce::uint8) 0x94));
        if (m.full)
        {
            fill (g, shape (0.5f), paint.skin->bodyRamp[4].withAlpha (0.2f));
            stroke (g, outer, 1.0f, paint.skin->bodyRamp[4].withAlpha (0.3f));
        }
    }
}
} // namespace

void paintMarkings (CreaturePaint& paint)
{
    const int kind = paint.row->marking;
    if (kind < 1 || kind > 4)
        return;
    const bool full = paint.level >= 2;
    // The belly limit is capped at 0.42, which lowers families 3 and 4. Full detail may start at
    // -1.1 because its caller clips; low detail stays inside the edge. Seeding from the index
    // alone restarts the same random sequence at every repaint.
    Marks m { Surface (paint), paint.skin->bodyRamp[0].interpolatedWith (black, 0.45f),
              std::min (bellyLineFactor (paint), 0.42f), full ? -1.1f : -0.98f, full,
              Random48 ((std::uint64_t) ((std::int64_t) paint.skin->index * 977 + 3)) };
    switch (kind)
    {
        case 1: bands (paint, m); break;
        case 2: spots (paint, m); break;
        case 3: chevrons (paint, m); break;
        default: diamonds (paint, m); break;
    }
}
