// The furred long-snouted head (pattern 2) and the furred short-snouted head with its owl form (pattern 3).

#include "skins/art/PatternPainters.h"
#include "skins/art/heads/HeadPainting.h"

#include <cmath>

using namespace heads;

namespace
{
/** Neck tufts from the upper neck down: count N, hash state from seed, numbers per pattern. */
struct TuftShape
{
    // The root sits at x = rootX + rootSwing * sin (swingRate * f) plus up to rootJitter, so the
    // row of roots bows forward with the sine. Its y is rootTop + 52 * f, where f runs from 0 at
    // the first tuft to 1 at the last.
    float rootX, rootSwing, swingRate, rootJitter, rootTop;
    // The tip lies tipBack to tipBack + tipJitter left of its own root. It hangs tipDrop lower at
    // the first tuft and tipDrop + tipSlope lower at the last, give or take 2 units.
    float tipBack, tipJitter, tipDrop, tipSlope;
    float width;
};

// Spreads the tufts evenly over f = 0..1 and asks root and tip for the colours at that f. count
// must be at least 2, because f divides by count - 1. The colour sources are plain function
// pointers, so the lambdas passed in cannot capture and receive the head as an argument instead.
void paintNeckTufts (Head& h, int count, std::uint32_t seed, const TuftShape& s,
                     juce::Colour (*root) (const Head&, float), juce::Colour (*tip) (const Head&, float))
{
    std::uint32_t m = seed;
    const float divisor = (float) (count - 1);
    for (int i = 0; i < count; ++i, m += hashStep)
    {
        // With 14 tufts the roots are 52 / 13 = 4 units apart in y; with 6 they are 10.4 apart but
        // cover the same height.
        const float f = (float) i / divisor;
        const P r (s.rootX + s.rootSwing * std::sin (s.swingRate * f) + s.rootJitter * hashUnit (m - hashSecond),
                   52 * f + s.rootTop);
        // 1336530526 is twice hashSecond, so root jitter, tip x and tip y each read their own hash
        // of the same tuft. Reusing one offset would make two of the jitters move together.
        const P e (r.x - s.tipBack - s.tipJitter * hashUnit (m - 1336530526u),
                   r.y + s.tipDrop + s.tipSlope * f + 4 * (hashUnit (m) - 0.5f));
        // The handles stand at 35 % and 70 % of the straight line, one raised by 3 and the other
        // lowered by 2, which gives each tuft a slight S-bend.
        fillTaperedCurve (h.g, r, { r.x + 0.35f * (e.x - r.x), r.y + 0.35f * (e.y - r.y) - 3 },
                          { r.x + 0.7f * (e.x - r.x), r.y + 0.7f * (e.y - r.y) + 2 }, e, s.width, root (h, f), tip (h, f));
    }
}
} // namespace

// Paints from back to front, and the order is what hides the joins: ruff and shaded ear, mouth
// interior, lower jaw with its spikes, upper head, upper spikes, nose, then neck tufts, the second
// ear, eye and accents. Moving a step changes what covers what.
void paintCreaturePattern2 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 2, { 40, 10 });
    // Points passed through J swing with the lower jaw; plain coordinates stay with the upper
    // head. Jaw shapes are therefore written down unturned.
    const auto J = [&h] (float x, float y) { return h.jaw ({ x, y }); };

    paintJoinBand (g, skin, 22);
    paintFurRuff (g, skin, { -8, 2 }, 26, 34, -1.75f, 1.75f, h.high ? 28 : 12, 25, 6, 5);
    paintEar (g, skin, { 2, -30 }, { 26, -36 }, { 1, -57 }, 0.55f, false, detail);

    // The first two corners are fixed to the upper head and the last two turn with the jaw, so
    // this area widens as the jaw angle grows. The jaw and upper head painted later cover its
    // borders.
    h.belly (PathBuilder().M ({ 44, 6 }).L ({ 139, 3 }).L (J (126, 7)).L (J (46, 9)).Z(), { 52, 12 }, { 132, 20 });
    paintLimb (g, skin, { J (54, 5), J (78, 3.5f), J (100, 4), J (116, 5.5f) }, 9, 6.5f, false, detail, 0);

    const auto jawPath = PathBuilder()
                             .M (J (42, 8)).L (J (124, 8))
                             .C (J (131, 9), J (133, 14), J (127, 17))
                             .C (J (110, 22), J (84, 27), J (60, 28))
                             .C (J (48, 28), J (40, 23), J (38, 16))
                             .Z();
    if (h.high)
        h.shadow (jawPath, 0.3f, 2, 4);
    // The gradient's end points go through J as well; otherwise the shading would slide across the
    // jaw when it turns.
    h.linear (jawPath, h.r0 (0.55f), J (90, 8), h.r1 (0.45f), J (84, 28));
    // Carries the same hinge and angle as J, so the spike rows can take unturned positions and
    // still follow the jaw.
    const auto turn = h.turn();
    spikeRowTurned2 (g, skin, turn, 60, 106, 8, 5, 4.5f, -1, -1, 0, detail, 0.7f);
    spikeRowTurned2 (g, skin, turn, 107, 115, 8, 1, 0, -1, 0, 11, detail, 0.75f);
    spikeRowTurned2 (g, skin, turn, 116, 127, 8, 3, 3.2f, -1, -1, 0, detail, 0.7f);
    h.outline (jawPath, 1.1f, 0.9f);

    // Left open on purpose of the two uses below: the outline follows these curves only, while
    // fill, shadow and clip need the closed copy. The closing edge is the straight line at x = -10
    // from y = 22 back up to -22, and outlining the closed copy would ink it across the neck.
    const auto upper = PathBuilder()
                           .M ({ -10, -22 })
                           .C ({ 6, -38 }, { 30, -44 }, { 48, -37 })
                           .C ({ 58, -33 }, { 63, -27 }, { 72, -24 })
                           .C ({ 94, -21 }, { 118, -19 }, { 135, -17 })
                           .C ({ 143, -16 }, { 149, -12 }, { 149, -6 })
                           .C ({ 149, -1 }, { 145, 2 }, { 138, 2 })
                           .C ({ 126, 4 }, { 104, 4 }, { 90, 6 })
                           .L ({ 58, 8 })
                           .C ({ 44, 14 }, { 32, 26 }, { 18, 29 })
                           .C ({ 6, 31 }, { -4, 27 }, { -10, 22 })
                           .open();
    const auto H = closedCopy (upper);
    h.shadow (H, 0.35f, 2, 4);
    h.linear (H, h.r0 (0.92f), { 50, -40 }, h.r0 (0.16f), { 50, 26 });

    const auto patch = PathBuilder()
                           .M ({ 26, 22 })
                           .C ({ 40, 10 }, { 56, 4 }, { 70, 4 })
                           .L ({ 137, 1.5f })
                           .C ({ 130, -5 }, { 104, -6 }, { 86, -7 })
                           .C ({ 66, -8 }, { 50, -6 }, { 40, 2 })
                           .C ({ 34, 8 }, { 30, 14 }, { 26, 22 })
                           .Z();
    // The second colour has alpha 0 near the patch's upper border, so the patch melts into the
    // coat there instead of ending in a visible edge.
    h.linear (patch, h.r1 (0.95f).withAlpha (0.9f), { 80, 3 }, h.r1 (0.7f).withAlpha (0.0f), { 78, -9 });
    h.fill (ellipsePath (48, -33, 12, 5), h.r1 (0.95f).withAlpha (0.45f));
    if (h.high)
    {
        // paintFurStrokes tests just the starting point of a stroke, and a stroke can run up to
        // 7.5 units further left, so the clip cuts what would leave the head. The saved state ends
        // the clip with this block, before the outline is drawn.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (H);
        paintFurStrokes (g, skin, H, 2, 140, -40, 26, 160, 17);
        PathBuilder creases;
        // Gives three creases, at x = 92, 100 and 108. These values are exact in float, so the <=
        // reliably includes the last one.
        for (float x = 92; x <= 108; x += 8)
            creases.M ({ x, -19 }).Q ({ x + 4, -14 }, { x + 2, -8 });
        h.stroke (creases.open(), 1.2f, h.ink().withAlpha (0.45f), true);
        // The same creases again, thinner and moved by (1.2, -0.6), which sets a second edge
        // beside each ink line.
        h.stroke (creases.open(), 0.7f, h.r0 (1.0f).withAlpha (0.35f), true, juce::AffineTransform::translation (1.2f, -0.6f));
    }
    h.sheen (H, -40, 28, 60, 0.1f, 0.45f);
    h.outline (upper, 1.3f, 0.9f);

    // These rows come after the upper head and its outline and so lie on top of it, whereas the
    // jaw's rows were painted before it and are covered where they reach behind it.
    spikeRow2 (g, skin, {}, 66, 112, 5, 5, 5, 1, -1, 0, detail, 0.7f);
    spikeRow2 (g, skin, {}, 115, 123, 4, 1, 0, 1, 0, 15, detail, 0.75f);
    spikeRow2 (g, skin, {}, 125, 137, 3, 3, 4, 1, -1, 0, detail, 0.7f);

    const auto nose = PathBuilder()
                          .M ({ 136, -12 })
                          .C ({ 140, -17 }, { 149, -16 }, { 151, -10 })
                          .C ({ 152, -5 }, { 150, -1 }, { 146, 0 })
                          .C ({ 142, 1 }, { 138, -2 }, { 137, -5 })
                          .Z();
    h.linear (nose, h.ink().brighter (0.35f), { 142, -16 }, h.ink(), { 146, 0 });
    h.fill (ellipsePath (140, -15, 5, 2.2f), juce::Colours::white.withAlpha (0.45f));
    h.line ({ 147, -7 }, { 150, -4 }, 1.3f, juce::Colours::black.withAlpha (0.8f));

    // The first root is at y = -26 and x = 10 to 13, with its tip 20 to 29 units further left. The
    // last is at y = 26 and about x = 18 to 21, since 16 * sin (2.6) is about 8.2, and its tip
    // hangs 11 to 15 units below it.
    paintNeckTufts (h, h.high ? 14 : 6, 0x2C88A98Fu, { 10, 16, 2.6f, 3, -26, 20, 9, 4, 9, 5.5f },
                    [] (const Head& hd, float f) { return hd.r0 (juce::jlimit (0.0f, 1.0f, 0.8f - 0.35f * f)); },
                    [] (const Head& hd, float f) {
                        // The share of the accent ramp grows with f: none at the top tuft, three
                        // quarters at the lowest.
                        return hd.r0 (juce::jlimit (0.0f, 1.0f, 0.9f - 0.3f * f)).interpolatedWith (hd.r1 (0.95f), 0.75f * f);
                    });

    paintEar (g, skin, { 14, -35 }, { 42, -37 }, { 16, -60 }, 1.0f, false, detail);
    // The cast picks the 8-bit overload of withAlpha, where 0x99 is 153 of 255, or 0.6. A bare int
    // would be ambiguous between the 8-bit and the float overload.
    h.stroke (PathBuilder().M ({ 46, -24 }).Q ({ 58, -31 }, { 70, -23 }).open(), 2.2f,
              h.ink().withAlpha ((juce::uint8) 0x99), true);
    h.eye ({ 58, -18 }, 7, 4.2f, -0.18f, 6);
    // The first two points repeat the tips of the two ears and the eye values repeat the eye call
    // above, so a change to either has to be made here too.
    h.accents ({ 16, -60 }, { 1, -57 }, { 48, -37 }, { 146, -8 }, { 128, 16 }, { 118, 20 }, J (96, 27), { 58, -18 }, 7);
}

namespace
{
struct Spot
{
    // Centre and base radius; the painter flattens the spot, for example to 2r wide and 1.6r high
    // when it is drawn as a ring.
    float x, y, r;
};

// Low detail takes the first six entries and high detail all twelve, so the order decides which
// spots remain. The loop's limits are written as numbers and must not exceed the length of this
// table.
const Spot coatSpots[12] = { { 30, -38, 3.2f }, { 42, -44, 2.6f }, { 18, -28, 3.4f }, { 10, -38, 2.8f },
                             { 36, -26, 2.4f }, { 74, -34, 2 },    { 84, -28, 1.8f }, { 26, 4, 3 },
                             { 12, 14, 3.4f },  { 30, 20, 2.6f },  { 4, -12, 3 },     { 56, -42, 2.2f } };
} // namespace

// Both forms share the ruff, upper head, markings, eye and neck tufts. The form without a beak
// adds a hinged jaw, spike rows, nose and whiskers; the owl form adds a beak and ear strands. The
// tests on owl are spread over the method because the jaw has to be painted before the upper head,
// and the beak after it.
void paintCreaturePattern3 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 3, { 38, 12 });
    const auto J = [&h] (float x, float y) { return h.jaw ({ x, y }); };
    // A skin without a row is drawn in the jawed form and, with marking 0, gets neither spots nor
    // stripes.
    const bool owl = skin.row != nullptr && skin.row->family == 2;
    const int variant = skin.row != nullptr ? skin.row->marking : 0;

    paintJoinBand (g, skin, 22);
    paintFurRuff (g, skin, { -6, 4 }, 22, 32, -1.6f, 1.8f, h.high ? 24 : 10, 20, 5.5f, 11);

    if (! owl)
    {
        paintEar (g, skin, { 0, -38 }, { 22, -46 }, { 7, -57 }, 0.55f, true, detail);
        h.belly (PathBuilder().M ({ 42, 8 }).L ({ 107, 12 }).L (J (100, 11)).L (J (42, 11)).Z(), { 48, 14 }, { 100, 26 });
        paintLimb (g, skin, { J (48, 7), J (66, 5.5f), J (82, 6), J (94, 7.5f) }, 8.5f, 6, false, detail, 0);
        if (h.high)
        {
            const auto dot = limbColour (skin).brighter (0.4f).withAlpha (0.6f);
            for (int i = 0; i < 10; ++i)
            {
                // The state is computed from i directly, which gives the same sequence as adding
                // hashStep per round. Before the jaw turn the dots run from x = 54 to 88.2 with y
                // between 4.5 and 6.5.
                const std::uint32_t m = 0xE2AEC494u + (std::uint32_t) i * hashStep;
                const auto p = J (54 + 3.8f * (float) i, 4.5f + 2 * hashUnit (m));
                h.fill (ellipsePath (p.x - 0.6f, p.y - 0.6f, 1.2f, 1.2f), dot);
            }
        }
        const auto jawPath = PathBuilder()
                                 .M (J (40, 10)).L (J (100, 12))
                                 .C (J (107, 13), J (109, 17), J (104, 21))
                                 .C (J (92, 26), J (70, 31), J (50, 31))
                                 .C (J (40, 30), J (34, 25), J (33, 18))
                                 .Z();
        if (h.high)
            h.shadow (jawPath, 0.3f, 2, 4);
        h.linear (jawPath, h.r0 (0.6f), J (76, 12), h.r1 (0.6f), J (72, 31));
        const auto turn = h.turn();
        spikeRowTurned2 (g, skin, turn, 56, 84, 12, 3, 4, -1, -1, 0, detail, 0.7f);
        spikeRowTurned2 (g, skin, turn, 86, 94, 12, 1, 0, -1, 0, 12, detail, 0.8f);
        spikeRowTurned2 (g, skin, turn, 95, 102, 12, 3, 2.5f, -1, -1, 0, detail, 0.7f);
        h.outline (jawPath, 1.1f, 0.9f);
    }
    else
    {
        paintEar (g, skin, { 2, -38 }, { 18, -44 }, { -2, -70 }, 0.55f, false, detail);
    }

    const auto upper = PathBuilder()
                           .M ({ -10, -22 })
                           .C ({ 2, -42 }, { 30, -52 }, { 54, -46 })
                           .C ({ 70, -42 }, { 82, -32 }, { 94, -26 })
                           .C ({ 104, -22 }, { 112, -19 }, { 116, -13 })
                           .C ({ 120, -7 }, { 119, -2 }, { 114, 0 })
                           .C ({ 120, 4 }, { 119, 12 }, { 110, 14 })
                           .C ({ 102, 15 }, { 94, 13 }, { 88, 10 })
                           .L ({ 56, 10 })
                           .C ({ 40, 20 }, { 30, 32 }, { 14, 34 })
                           .C ({ 4, 35 }, { -4, 30 }, { -10, 22 })
                           .open();
    const auto H = closedCopy (upper);
    h.shadow (H, 0.35f, 2, 4);
    h.linear (H, h.r0 (0.93f), { 50, -50 }, h.r0 (0.18f), { 46, 30 });
    {
        // The clip covers everything in this block. The patch below reaches x = 124 and y = 36,
        // beyond the head, and stripes and fur strokes can cross the edge too.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (H);
        h.linear (PathBuilder().M ({ 40, 16 }).C ({ 60, 2 }, { 80, -6 }, { 100, -9 }).L ({ 124, 14 }).L ({ 40, 36 }).Z(),
                  h.r1 (0.95f).withAlpha (0.85f), { 88, 6 }, h.r1 (0.7f).withAlpha (0.0f), { 86, -10 });
        h.fill (ellipsePath (52, -16, 24, 8), h.r1 (1.0f).withAlpha (0.4f));

        const auto markInk = h.ink().withAlpha (0.6f);
        if (variant == 2)
        {
            for (int i = 0; i < (h.high ? 12 : 6); ++i)
            {
                const auto& s = coatSpots[i];
                g.setColour (markInk);
                // At low detail each spot is a small filled blob. At high detail every third one
                // (i = 2, 5, 8, 11) is filled and the other eight are rings whose line width grows
                // with the radius.
                if (! h.high || i % 3 == 2)
                    g.fillEllipse (s.x - 0.7f * s.r, s.y - 0.55f * s.r, 1.4f * s.r, 1.1f * s.r);
                else
                    g.drawEllipse (s.x - s.r, s.y - 0.8f * s.r, 2 * s.r, 1.6f * s.r, 0.55f * s.r);
            }
        }
        else if (variant == 1 || variant == 3 || variant == 4)
        {
            // Markings 1, 3 and 4 share this stripe pattern. At high detail the upper stripes
            // start at x = 16, 26, 36, 46 and 56; the hash varies just their lower ends, between y
            // = -26 and -28.
            std::uint32_t m = 0x15B63B46u;
            for (int i = 0; i < (h.high ? 5 : 3); ++i, m += hashStep)
            {
                const float x = 16.0f + 10.0f * (float) i;
                h.fill (ribbonPath (sampleCubic ({ x, -50 }, { x + 2, -42 }, { x - 1, -34 }, { x + 3, -26 - 2 * hashUnit (m) }, 8),
                                    3.2f, 0.4f),
                        markInk);
            }
            for (int i = 0; i < (h.high ? 3 : 2); ++i)
            {
                const float y = 2.0f + 8.0f * (float) i;
                h.fill (ribbonPath (sampleCubic ({ -4, y + 4 }, { 10, y }, { 22, y + 2 }, { 36, y - 3 }, 8), 3.4f, 0.4f), markInk);
            }
        }
        // Painted over the markings, so the strokes break up their edges like the rest of the
        // coat.
        if (h.high)
            paintFurStrokes (g, skin, H, 2, 116, -50, 32, 130, 41);
        h.sheen (H, -50, 32, 56, 0.1f, 0.45f);
    }
    h.outline (upper, 1.3f, 0.9f);

    if (! owl)
    {
        spikeRow2 (g, skin, {}, 60, 86, 9, 3, 6, 1, -1, 0, detail, 0.75f);
        spikeRow2 (g, skin, {}, 89, 97, 10, 1, 0, 1, 0, 17, detail, 0.8f);
        spikeRow2 (g, skin, {}, 98, 106, 12, 3, 2.4f, 1, -1, 0, detail, 0.7f);
        h.linear (ellipsePath (96, -1, 22, 15), h.r1 (0.9f).withAlpha (0.85f), { 104, -1 }, h.r0 (0.45f).withAlpha (0.6f),
                  { 108, 14 });
        // Each row holds four dots and is set 1.2 right and 3.2 down from the one before, which
        // keeps them all inside the ellipse filled above.
        for (int j = 0; j < (h.high ? 3 : 2); ++j)
            for (int k = 0; k < 4; ++k)
                h.fill (ellipsePath (100 + 3.6f * (float) k + 1.2f * (float) j, 3 + 3.2f * (float) j, 0.9f, 0.9f),
                        h.ink().withAlpha (0.45f));
        const auto nose = PathBuilder().M ({ 106, -17 }).L ({ 117, -16 }).C ({ 120, -11 }, { 119, -6 }, { 115, -3 }).Z();
        h.linear (nose, h.r1 (0.45f).interpolatedWith (h.c (15), 0.2f), { 110, -17 }, h.ink(), { 116, -3 });
        h.fill (ellipsePath (109, -16, 4, 1.8f), juce::Colours::white.withAlpha (0.35f));
        h.line ({ 115, -3 }, { 112.5f, 2 }, 0.9f, h.ink().withAlpha (0.6f));
    }
    else
    {
        // Belongs after the upper head, because it overlaps the front of it and casts its shadow
        // there.
        const auto beak = PathBuilder()
                              .M ({ 96, -15 })
                              .C ({ 110, -19 }, { 122, -11 }, { 124, 0 })
                              .C ({ 125, 9 }, { 120, 16 }, { 113, 19 })
                              .C ({ 115, 10 }, { 112, 3 }, { 102, 1 })
                              .C ({ 98, -4 }, { 96, -9 }, { 96, -15 })
                              .Z();
        h.shadow (beak, 0.3f, 2, 4);
        h.linear (beak, h.r2 (0.95f), { 104, -16 }, h.r2 (0.3f), { 116, 16 });
        h.outline (beak, 1.1f, 0.9f);
        h.fill (ellipsePath (104, -15, 8, 2.4f), juce::Colours::white.withAlpha (0.4f));
        h.fill (ellipsePath (99, -11, 3, 2.2f), h.ink().withAlpha (0.55f));
    }

    h.fill (bezierRibbonPath ({ 69, -15 }, { 73, -11 }, { 77, -7 }, { 82, -3 }, 2.4f, 0.4f, 8), h.ink().withAlpha (0.7f));
    h.stroke (PathBuilder().M ({ 52, -28 }).Q ({ 64, -35 }, { 78, -25 }).open(), 2, h.ink().withAlpha (0.55f), true);
    h.eye ({ 64, -20 }, 7.6f, 6.2f, -0.1f, 1);

    paintNeckTufts (h, h.high ? 10 : 4, 0x492B093Bu, { 6, 7, 2.4f, 2, -24, 18, 8, 7, 10, 4.5f },
                    [] (const Head& hd, float f) { return hd.r0 (0.7f - 0.3f * f); },
                    [] (const Head& hd, float f) { return hd.r0 (0.9f - 0.2f * f).interpolatedWith (hd.r1 (0.9f), 0.6f * f); });

    if (! owl)
    {
        paintEar (g, skin, { 14, -44 }, { 40, -47 }, { 25, -60 }, 1.0f, true, detail);
        const int n = h.high ? 7 : 3;
        // Must stay n - 1, so that f ends at exactly 1 for both counts.
        const float divisor = h.high ? 6.0f : 2.0f;
        for (int k = 0; k < n; ++k)
        {
            const float f = (float) k / divisor;
            const P r (102 + 10 * f, 2 + 7 * f);
            P e, c1, c2;
            // At high detail five whiskers sweep forward, from an end at (158, -6) for k = 0 to
            // about (152.7, 16.7) for k = 4, and the last two bend back to about x = 55. At low
            // detail all three go forward, since the k < 5 test is skipped.
            if (! h.high || k < 5)
            {
                e = { 158 - 8 * f, 34 * f - 6 };
                c1 = { r.x + 16, r.y + 6 * f - 6 };
                c2 = { e.x - 18, e.y - 8 };
            }
            else
            {
                e = { 60 - 6 * f, 26 + 6 * f };
                c1 = { r.x - 12, r.y + 8 };
                c2 = { e.x + 14, e.y - 6 };
            }
            h.fill (ribbonPath (sampleCubic (r, c1, c2, e, 14), 1.3f, 0.3f), h.r2 (1.0f).withAlpha (0.85f));
        }
    }
    else
    {
        paintEar (g, skin, { 14, -44 }, { 36, -48 }, { 22, -76 }, 1.0f, false, detail);
        for (int k = 0; k < (h.high ? 5 : 2); ++k)
        {
            // Fixed quarter steps, not a share of the count: high detail fans five strands over
            // the whole ear base, while low detail draws just the first two of them, unmoved.
            const float gk = 0.25f * (float) k;
            const P p0 (18 + 14 * gk, -46 - 2 * gk), p3 (20 + 6 * gk, -70 + 12 * gk);
            h.fill (ribbonPath (sampleCubic (p0, p0 + (p3 - p0) * 0.4f + P (-2, 0), p0 + (p3 - p0) * 0.8f, p3, 8), 1.6f, 0.3f),
                    h.r0 (0.95f).withAlpha (0.55f));
        }
    }
    h.accents ({ 25, -60 }, { 7, -57 }, { 54, -47 }, { 114, -10 }, { 104, 22 }, { 92, 27 }, J (76, 31), { 64, -20 }, 7.6f);
}
