/*
 * Shades the creature's body from its back edge, cross position -1, to its belly edge, 1. Full
 * detail fills the outline, clips to it, lays one gradient band per ribbon segment, then adds
 * belly, scales and markings in that order, so later layers cover earlier ones. Low detail has no
 * clip: it lays a tile, then partly translucent bands up to three points long whose shapes stay
 * within the edges. Both take the belly line from the same family table.
 */
#include "skins/creature/BodySurface.h"

#include "skins/creature/Markings.h"
#include "skins/creature/ScaleCovering.h"
#include "skins/creature/SkinTile.h"
#include "skins/creature/SurfaceKit.h"

#include <algorithm>

using namespace paintkit;
using surfacekit::Surface;

// Family 0 and out-of-range families take the 0.42 fallback without reading the table; family 4
// gives 0.46.
float bellyLineFactor (const CreaturePaint& paint) noexcept
{
    static constexpr float beta[6] = { 0.42f, 0.30f, 0.40f, 0.45f, 0.46f, 0.35f };
    return paint.family >= 1 && paint.family <= 5 ? beta[paint.family] : 0.42f;
}

// The index is clamped to the ribbon, so with 10 points an index of 12 reads the last width; a
// ribbon without widths gives 0.
float widthAt (const CreaturePaint& paint, int i) noexcept
{
    return paint.ribbon->widths.empty() ? 0.0f : paint.ribbon->widths[(size_t) juce::jlimit (0, paint.count - 1, i)];
}

void bandQuad (juce::Path& path, const BodyPath& ribbon, int a, int b, float k1, float k2, juce::Point<float> tangent)
{
    // Both ends are pushed out along the tangent so that neighbouring bands overlap; bands that
    // only touched would show hairline seams under antialiasing.
    const auto back = tangent * 0.8f;
    path.clear();
    path.startNewSubPath (ribbon.edgePoint (a, k1) - back);
    path.lineTo (ribbon.edgePoint (b, k1) + back);
    path.lineTo (ribbon.edgePoint (b, k2) + back);
    path.lineTo (ribbon.edgePoint (a, k2) - back);
    path.closeSubPath();
}

namespace
{
// Tests just the four corners, so a band with one visible corner is still drawn whole.
bool allHidden (const Surface& s, int a, int b, float k1, float k2)
{
    const auto& B = s.b;
    return s.hidden (B.at (a, k1)) && s.hidden (B.at (a, k2)) && s.hidden (B.at (b, k1)) && s.hidden (B.at (b, k2));
}
} // namespace

void paintBodySurface (CreaturePaint& paint, const juce::Path& outline)
{
    auto& g = paint.g;
    const Surface s (paint);
    fill (g, outline, s.body (0.3f));
    juce::Graphics::ScopedSaveState state (g);
    // The bands reach 1.1, past the body edge, and this clip trims them; the saved state lifts it
    // on return.
    g.reduceClipRegion (outline);
    if (g.getClipBounds().isEmpty())
        return;
    juce::Path band;
    for (int i = 0; paint.count >= 2 && i <= paint.count - 2; ++i)
    {
        if (allHidden (s, i, i + 1, -1.1f, 1.1f))
            continue;
        juce::ColourGradient gradient (s.body (s.light (-1.0f, i)), s.b.at (i, -1.05f), s.body (s.light (1.0f, i)),
                                       s.b.at (i, 1.05f), false);
        // Position 0.125m takes the light at 0.25m - 1, so m = 4 puts the light of the centre line
        // at the middle of the gradient.
        for (int m = 1; m <= 7; ++m)
            gradient.addColour (m * 0.125, s.body (s.light ((float) m * 0.25f - 1.0f, i)));
        bandQuad (band, *paint.ribbon, i, i + 1, -1.1f, 1.1f, s.b.T (i));
        fill (g, band, gradient);
    }
    paintBellyBand (paint);
    paintScales (paint);
    paintMarkings (paint);
}

void paintBellyBand (CreaturePaint& paint)
{
    auto& g = paint.g;
    const Surface s (paint);
    const int family = paint.family, n = paint.count;
    const bool hard = family == 0 || family == 4;
    // Hard families start the band sharply on the belly line; the others start 0.2 nearer the back
    // and fade in from zero alpha, so family 1 starts at 0.1.
    const float beta = bellyLineFactor (paint), c = hard ? beta : beta - 0.2f;
    juce::Path band;
    for (int e = 1; n - 1 > 1 && e <= n - 2; ++e)
    {
        if (allHidden (s, e, e + 1, c, 1.1f))
            continue;
        auto inner = s.accent (s.lightS (0.75f, c, e));
        if (! hard)
            inner = inner.withAlpha ((juce::uint8) 0);
        juce::ColourGradient gradient (inner, s.b.at (e, c), s.accent (s.lightS (0.75f, 1.0f, e)), s.b.at (e, 1.05f), false);
        const auto middle = s.accent (s.lightS (0.85f, (c + 1.0f) * 0.5f, e));
        gradient.addColour (hard ? 0.5 : 0.4, hard ? middle : middle.withAlpha ((juce::uint8) 0xEB));
        bandQuad (band, *paint.ribbon, e, e + 1, c, 1.1f, s.b.T (e));
        fill (g, band, gradient);
    }

    if (hard)
    {
        // Spacing in ribbon points, which lie 6 units apart: a full width of 66 gives 36.3 / 6 =
        // 6.05, and the floor of 18 units keeps it at 3 or more.
        const float v = std::max (0.55f * paint.fullWidth, 18.0f) / 6.0f;
        const auto scute = paint.skin->accentRamp[0].interpolatedWith (paint.skin->accentRamp[1], 0.2f).withAlpha ((juce::uint8) 0xD9);
        const auto shine = paint.skin->accentRamp[4].withAlpha ((juce::uint8) 0x59);
        for (float d = family == 0 ? 3.0f : v; d < (float) (n - 2);)
        {
            const int i = (int) d;
            // The step comes before the hidden test, so a skipped line cannot stall the loop; the
            // floor of 1 keeps the family 0 step positive.
            d += family == 0 ? std::max (s.b.W (i) * 0.26f / 6.0f, 1.0f) : v;
            if (s.hidden (s.b.at (i, 0.7f)))
                continue;
            line (g, s.b.at (i, beta), s.b.at (i, 1.1f), family == 0 ? 1.4f : 1.8f, scute);
            const auto t = s.b.T (i) * 1.8f;
            line (g, s.b.at (i, beta + 0.03f) + t, s.b.at (i, 1.05f) + t, 1.0f, shine);
        }
        std::vector<juce::Point<float>> edge;
        for (int i = 2; i <= n - 1; ++i)
            edge.push_back (s.b.at (i, beta));
        stroke (g, polyline (edge), 1.4f, paint.outlineInk.withAlpha ((juce::uint8) 0xCC));
    }
    else if (family == 1)
    {
        const auto dot = s.body (0.95f).withAlpha ((juce::uint8) 0x59);
        for (int j = 4; j < n - 4; j += 2)
        {
            const auto p = s.b.at (j, -0.1f);
            if (! s.hidden (p))
                ellipse (g, p.x - 0.9f, p.y - 0.9f, 1.8f, 1.8f, dot);
        }
    }
}

void paintBodySurfaceLow (CreaturePaint& paint, const juce::Path& outline)
{
    auto& g = paint.g;
    const Surface s (paint);
    const int n = paint.count;
    if (canDraw (g, outline))
    {
        g.setTiledImageFill (cachedCreatureTile (*paint.skin), 0, 0, 1.0f);
        g.fillPath (outline);
    }
    const float beta = bellyLineFactor (paint);
    juce::Path band;
    for (int c = 0; n >= 2 && c < n - 1; c += 3)
    {
        // The last band stops at the final point: with 12 points the bands start at 0, 3, 6 and 9,
        // and the last ends at 11.
        const int e = std::min (c + 3, n - 1);
        if (allHidden (s, c, e, -1.0f, 1.0f))
            continue;
        juce::ColourGradient gradient (s.body (s.light (-1.0f, c)).withAlpha ((juce::uint8) 0xD9), s.b.at (c, -1.05f),
                                       s.accent (s.lightS (0.75f, 1.0f, c)), s.b.at (c, 1.05f), false);
        gradient.addColour (0.5 / 2.1, s.body (s.light (-0.5f, c)).withAlpha ((juce::uint8) 0xCC));
        gradient.addColour (0.5, s.body (s.light (0.0f, c)).withAlpha ((juce::uint8) 0xBF));
        // The gradient spans -1.05 to 1.05, so cross position k sits at (k + 1.05) / 2.1. With a
        // belly line of 0.42 these two stops fall at about 0.66 and 0.71, close enough to read as
        // an edge between body and belly colour.
        gradient.addColour ((beta - 0.08f + 1.05f) / 2.1f, s.body (s.light (beta - 0.08f, c)).withAlpha ((juce::uint8) 0xBF));
        gradient.addColour ((beta + 0.02f + 1.05f) / 2.1f, s.accent (s.lightS (0.8f, beta + 0.02f, c)));
        bandQuad (band, *paint.ribbon, c, e, -1.0f, 1.0f, s.b.T (c));
        fill (g, band, gradient);
    }
    if (paint.family == 0 || paint.family == 4)
    {
        const auto ridge = paint.skin->accentRamp[0].interpolatedWith (paint.skin->accentRamp[1], 0.2f).withAlpha ((juce::uint8) 0xB2);
        const int u = paint.family == 4 ? (int) (std::max (0.55f * paint.fullWidth, 18.0f) / 6.0f) : 4;
        for (int c = 3; n - 2 > 3 && c < n - 2; c += u)
            if (! s.hidden (s.b.at (c, 0.7f)))
                line (g, s.b.at (c, beta), s.b.at (c, 0.97f), 1.2f, ridge);
    }
    paintMarkings (paint);
}
