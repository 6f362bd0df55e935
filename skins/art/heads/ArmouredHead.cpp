// The armoured horned head (pattern 9): a neck collar with back spines, two horns as tubes, an opened jaw
// with its plate and teeth, a long head plate with flecks and a suture, dark gem plates and crack lines.

#include "skins/art/PatternPainters.h"
#include "skins/art/heads/HeadHelpers.h"
#include "skins/art/heads/HeadPainting.h"
#include "skins/creature/BodyPoints.h"

#include <algorithm>
#include <cmath>

using namespace heads;

namespace
{
using paintkit::unit;

// Takes the gradient's two ends from the path's own bounds, top left to bottom right, so a spine
// of any shape gets a light-to-dark diagonal without hand-placed points. The outline comes last,
// over the fill's edge.
void fillBoundsGradient (Head& h, const juce::Path& p)
{
    const auto b = p.getBounds();
    h.linear (p, h.r2 (0.85f), b.getTopLeft(), h.r2 (0.3f), b.getBottomRight());
    h.outline (p, 0.8f, 0.8f);
}
} // namespace

void paintGemPlate (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& plate, float a, int detail)
{
    // Ink covers the whole plate at every detail level, so below detail 2 the early return leaves
    // a flat dark plate.
    g.setColour (creatureInkColour (skin));
    g.fillPath (plate);
    if (detail < 2)
        return;
    // The clip keeps the glow and the rim line inside the plate. The saved state ends with the
    // function, so the caller's clip comes back unchanged.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (plate);
    const auto b = plate.getBounds();
    paintkit::radialGlow (g, b.getCentre(), 0.6f * std::max (b.getWidth(), b.getHeight()), skin.colour (16).withAlpha (a));
    g.setColour (rampColour (skin.bellyRamp, 0.95f).withAlpha ((juce::uint8) 0x73));
    // The outline is shifted up by 1.5 with a half width of 0.65. Along the top edge it falls
    // outside the clip and vanishes, while along the bottom it lands 0.85 to 2.15 inside, leaving
    // a lit lower rim.
    g.strokePath (plate, juce::PathStrokeType (1.3f), juce::AffineTransform::translation (-0.5f, -1.5f));
}

// Returns start plus n further points. Each builds on the one before, 4 units along d with a
// hashed sidestep at right angles, so the wander adds up. Pass d at unit length, because both the
// step and the sidestep scale with it.
std::vector<P> crackLinePoints (P start, P d, int n, int seed)
{
    std::vector<P> points { start };
    // The hash input depends on nothing but the seed and the step number, so a crack keeps its
    // shape from one repaint to the next. Lines that should look different need different seeds.
    auto f = (std::uint32_t) seed * hashSecond + 2654435769u;
    for (int k = 1; k <= n; ++k, f += hashStep)
    {
        // A hash of 0.5 gives no sidestep; 0.9 gives 3 * 0.4 = 1.2 units to one side.
        const float j = 3 * (hashUnit (f) - 0.5f);
        points.push_back (points.back() + d * 4.0f + P (-d.y, d.x) * j);
    }
    return points;
}

void strokeCrackLine (juce::Graphics& g, const CreatureSkin& skin, P start, P d, int n, int seed)
{
    const auto points = crackLinePoints (start, d, n, seed);
    juce::Path line;
    line.startNewSubPath (points.front());
    for (size_t k = 1; k < points.size(); ++k)
        line.lineTo (points[k]);
    g.setColour (creatureInkColour (skin).withAlpha ((juce::uint8) 0x8C));
    g.strokePath (line, juce::PathStrokeType (0.7f));
}

// Paints strictly from back to front: collar and horns, the mouth lining, the jaw, the head plate
// over the roots of all these, then plates, spikes and eye. Moving a block changes what hides
// what.
void paintCreaturePattern9 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 9, { 40, 8 });
    const auto J = [&h] (float x, float y) { return h.jaw ({ x, y }); };

    paintJoinBand (g, skin, 21);
    juce::Path collar;
    collar.addRoundedRectangle (-14.0f, -13.0f, 20.0f, 26.0f, 5.0f);
    // Both spines start inside the collar rectangle (x -14 to 6, y -13 to 13), so they must be
    // painted before it for the collar to cover their roots.
    fillBoundsGradient (h, bezierRibbonPath ({ -4, -11 }, { -6, -22 }, { -10, -32 }, { -18, -42 }, 9, 2, 8));
    fillBoundsGradient (h, bezierRibbonPath ({ -6, 11 }, { -8, 18 }, { -10, 24 }, { -16, 28 }, 6, 1.6f, 6));
    h.linear (collar, h.r2 (0.9f), { -10, -13 }, h.r2 (0.25f), { 0, 13 });
    h.outline (collar, 0.9f, 0.85f);

    h.tube ({ 42, -24 }, { 30, -46 }, { 6, -54 }, { -24, -50 }, 18, 11, 1.2f, 0.3f);
    h.tube ({ 32, -24 }, { 18, -50 }, { -10, -58 }, { -40, -52 }, 20, 14, 1.4f, 0.9f);
    if (h.high)
    {
        strokeCrackLine (g, skin, { 20, -44 }, unit ({ -1, -0.4f }), 4, 7);
        strokeCrackLine (g, skin, { 0, -54 }, unit ({ -1, 0.2f }), 3, 9);
    }

    // The upper edge uses fixed points and the lower edge goes through J, so the lining stretches
    // to fill the gap as the jaw opens.
    h.belly (PathBuilder().M ({ 44, 4 }).L ({ 150, 1 }).L (J (142, 7)).L (J (46, 8)).Z(), { 52, 12 }, { 136, 22 });
    const auto jawPath = PathBuilder()
                             .M (J (36, 4)).L (J (140, 6))
                             .C (J (147, 7), J (148, 13), J (140, 16))
                             .C (J (112, 22), J (82, 26), J (56, 26))
                             .C (J (44, 26), J (36, 20), J (34, 12))
                             .Z();
    if (h.high)
        h.shadow (jawPath, 0.3f, 2, 4);
    h.linear (jawPath, h.r2 (0.85f), J (90, 6), h.r2 (0.25f), J (84, 26));
    auto jawPlate = ellipsePath (68, 11, 28, 8);
    // A finished path cannot go through J point by point, so it is rotated whole. The 40, 8
    // repeats the point given to the Head constructor and has to change with it.
    jawPlate.applyTransform (juce::AffineTransform::rotation (h.row.p, 40, 8));
    paintGemPlate (g, skin, jawPlate, 0.35f, detail);
    spikeRowTurned9 (g, skin, h.turn(), 60, 138, 6, 0, 7, -1, 0, 11, detail, 0.5f);
    h.outline (jawPath, 1.1f, 0.9f);

    const auto H = PathBuilder()
                       .M ({ -2, -22 })
                       .C ({ 12, -34 }, { 28, -38 }, { 44, -34 })
                       .C ({ 56, -36 }, { 66, -32 }, { 74, -26 })
                       .C ({ 94, -22 }, { 116, -20 }, { 132, -18 })
                       .C ({ 144, -17 }, { 152, -12 }, { 152, -4 })
                       .C ({ 152, 0 }, { 148, 2 }, { 142, 2 })
                       .L ({ 80, 4 })
                       .C ({ 62, 6 }, { 48, 10 }, { 38, 16 })
                       .C ({ 26, 22 }, { 10, 22 }, { -2, 18 })
                       .Z();
    // Painted after the jaw and horns, so that the head plate's shadow falls on them.
    h.shadow (H, 0.4f, 2, 4);
    h.linear (H, h.r2 (0.97f), { 60, -36 }, h.r2 (0.3f), { 56, 18 });
    if (h.high)
    {
        juce::Graphics::ScopedSaveState state (g);
        // Flecks are scattered over a plain rectangle with no test against the outline; this clip
        // alone trims them to the head plate.
        g.reduceClipRegion (H);
        std::uint32_t u = 671137269u;
        for (int i = 0; i < 60; ++i, u += hashStep)
        {
            const float r = 0.5f + 1.2f * hashUnit (u + hashSecond);
            const P c (150 * hashUnit (u - hashSecond), 52 * hashUnit (u) - 34);
            h.fill (ellipsePath (c.x - r, c.y - r, 2 * r, 2 * r),
                    i % 2 == 0 ? juce::Colours::white.withAlpha (0.2f) : h.r2 (0.25f).withAlpha (0.45f));
        }
        PathBuilder suture;
        suture.M ({ 22, -33 });
        // Zigzag down the plate: odd steps shift right by 1.5, even ones left. Step 1 is (25.5,
        // -29.8), step 2 (24.5, -26.6) and step 8 ends at (36.5, -7.4).
        for (int i = 1; i <= 8; ++i)
            suture.L ({ 2.0f * (float) i + 22 + (i % 2 == 1 ? 1.5f : -1.5f), 3.2f * (float) i - 33 });
        h.stroke (suture.open(), 0.7f, h.ink().withAlpha (0.4f));
        h.sheen (H, -36, 20, 70, 0.1f, 0.4f);
    }
    // Kept outside the clipped block above, where the outer half of this stroke would be cut away.
    h.outline (H, 1.4f, 0.9f);

    paintGemPlate (g, skin,
                   PathBuilder().M ({ 20, -10 }).C ({ 28, -16 }, { 36, -14 }, { 40, -8 }).C ({ 42, 0 }, { 38, 8 }, { 28, 9 })
                       .C ({ 20, 8 }, { 18, -2 }, { 20, -10 }).Z(),
                   0.3f, detail);
    paintGemPlate (g, skin,
                   PathBuilder().M ({ 76, -16 }).C ({ 88, -18 }, { 100, -14 }, { 104, -9 }).C ({ 102, -3 }, { 96, 0 }, { 86, -1 })
                       .C ({ 78, -2 }, { 74, -8 }, { 76, -16 }).Z(),
                   0.35f, detail);
    paintGemPlate (g, skin, ellipsePath (131, -14, 11, 6), 0.3f, detail);
    if (h.high)
    {
        strokeCrackLine (g, skin, { 90, -21 }, unit ({ 0.3f, 1 }), 3, 13);
        strokeCrackLine (g, skin, { 40, -34 }, unit ({ 0.2f, 1 }), 4, 15);
    }

    spikeRow9 (g, skin, {}, 84, 148, 2, 0, 9, 1, 0, 13, detail, 0.5f);
    h.eye ({ 56, -16 }, 12, 9.5f, -0.15f, 5);
    if (h.high)
        h.linear (bezierRibbonPath ({ 54, -22 }, { 50, -32 }, { 42, -38 }, { 30, -48 }, 7, 0.5f, 12),
                  h.c (16).withAlpha (0.45f), { 54, -22 }, h.c (17).withAlpha (0.0f), { 30, -48 });

    // These points are literal copies of places set above, such as the horn tips (-40, -52) and
    // (-24, -50), the spine tip (-18, -42) and the eye centre. Moving a part means changing its
    // copy here too.
    h.accents ({ -40, -52 }, { -24, -50 }, { -18, -42 }, { 136, -11 }, { 130, 16 }, { 128, 15 }, J (90, 26),
               { 56, -16 }, 12);
}
