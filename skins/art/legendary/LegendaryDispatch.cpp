/*
 * Picks the painter for a skin's legendary type, seeds its random draws and runs it, and builds
 * the petal and cloud outlines as paths. paintLegendary checks the skin row and the body, derives
 * a seed with legendarySeed and passes it by reference to one table entry, whose draws advance it.
 * The seed is rebuilt on each call, so a skin repainted at the same detail gets the same draws.
 */
#include "skins/art/PatternPainters.h"
#include "skins/art/legendary/LegendaryKit.h"

using namespace legendary;

// Indexed by type less one, so the order is fixed by the type numbers: type 10 selects
// paintLegendaryClouds.
const LegendaryPainter legendaryPainters[10] = { paintLegendaryFins,    paintLegendaryBlossoms, paintLegendaryLightning,
                                                 paintLegendaryGoldPlates, paintLegendaryNight, paintLegendaryHood,
                                                 paintLegendaryCircuit, paintLegendarySun,      paintLegendaryPlumes,
                                                 paintLegendaryClouds };

// Index 2, variant 3 and type 10 give 15838 + 393 + 10 = 16241.
std::uint64_t legendarySeed (std::int32_t index, std::int32_t variant, int type) noexcept
{
    // Unsigned arithmetic wraps where a signed product could overflow.
    return (std::uint64_t) (std::int64_t) index * 7919u + (std::uint64_t) (std::uint32_t) variant * 131u
           + (std::uint64_t) (std::int64_t) type;
}

void paintLegendary (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail)
{
    if (skin.row == nullptr || skin.row->legendary == 0 || body.size() < 16)
        return;
    const int type = skin.row->legendary;
    // Keeps the table index below within 0 to 9.
    if (type < 1 || type > 10)
        return;

    juce::Graphics::ScopedSaveState state (g);
    auto seed = legendarySeed (skin.index, skin.variant, type);
    legendaryPainters[type - 1](g, skin, body, detail, seed);
}

juce::Path notchedPetalPath (P b, P d, float L, float W)
{
    const auto u = unit (d), v = across (u);
    const auto tip = b + u * L;
    juce::Path p;
    p.startNewSubPath (b);
    p.cubicTo (b + u * (0.3f * L) + v * (0.62f * W), b + u * (0.8f * L) + v * (0.55f * W), tip + v * (0.14f * W));
    p.lineTo (b + u * (0.88f * L));
    p.lineTo (tip - v * (0.14f * W));
    p.cubicTo (b + u * (0.8f * L) - v * (0.55f * W), b + u * (0.3f * L) - v * (0.62f * W), b);
    p.closeSubPath();
    return p;
}

// Places nine points round an ellipse with half axes a along d and b along m, each pushed in or
// out by its own hashed factor. The same seed gives the same shape.
juce::Path cloudBlobPath (P c, P d, P m, float a, float b, int seed)
{
    P r[9];
    auto s = (std::uint32_t) seed * 668265263u - 1640531527u;
    for (int k = 0; k < 9; ++k, s += 374761393u)
    {
        const float angle = 2.0f * pi * (float) k / 9.0f, o = 0.7f + 0.45f * hashUnit (s);
        r[k] = c + d * (a * o * std::cos (angle)) + m * (b * o * std::sin (angle));
    }
    juce::Path p;
    p.startNewSubPath ((r[8] + r[0]) * 0.5f);
    // The points serve as controls and the curve passes through the midpoints between them, so
    // neighbouring pieces share a tangent and the blob has no corners.
    for (int k = 0; k < 9; ++k)
        p.quadraticTo (r[k], (r[k] + r[(k + 1) % 9]) * 0.5f);
    p.closeSubPath();
    return p;
}
