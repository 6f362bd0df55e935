// The horned head (pattern 0) and the fanged serpent head (pattern 1).

#include "skins/art/PatternPainters.h"
#include "skins/art/heads/HeadPainting.h"

#include <cmath>

using namespace heads;

// Paints two long-jawed heads from back to front, so that each part covers the roots of those
// behind it. Lower jaw points pass through h.jaw and the jaw's spike rows receive h.turn, while
// the upper head stays in plain coordinates; mouth shapes mix both kinds of point to stay joined.
// At high detail the upper head is tiled with staggered scales, shaded by height and varied by a
// hash of their position. The skull outline, spikes, brow and eye come after the scales, and the
// accents are placed last.
void paintCreaturePattern0 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 0, { 44, 8 });
    // Jaw parts, including the ends of their gradients, go through J so that they stay attached
    // when the jaw turns.
    const auto J = [&h] (float x, float y) { return h.jaw ({ x, y }); };

    paintJoinBand (g, skin, 21);

    // Throat frill and its ribs.
    const P A[4] = { { 4, 6 }, { 14, 12 }, { 25, 17 }, { 36, 21 } };
    // A holds the inner ends of the four ribs and B their outer ends, index by index. The frill's
    // path later returns along A with its numbers written out, so an edit to A must be repeated
    // there.
    const P B[4] = { { -34, 12 }, { -38, 30 }, { -30, 47 }, { -12, 57 } };
    PathBuilder fb;
    fb.M (A[0]).L (B[0]);
    for (int i = 0; i < 3; ++i)
    {
        // The rim sags between ribs because its control point is pulled 38 percent of the way
        // inwards. For i = 0 the midpoints are (9, 9) and (-36, 21), which puts the control at
        // (-18.9, 16.44).
        const auto mA = (A[i] + A[i + 1]) * 0.5f, mB = (B[i] + B[i + 1]) * 0.5f;
        fb.Q (mB + (mA - mB) * 0.38f, B[i + 1]);
    }
    const auto frill = fb.L ({ 36, 21 }).L ({ 25, 17 }).L ({ 14, 12 }).Z();
    if (h.high)
        h.shadow (frill, 0.3f, 2, 4);
    h.linear (frill, h.r0 (0.45f), { 20, 14 }, h.r0 (0.25f).interpolatedWith (h.c (15), 0.4f), { -30, 44 });
    if (h.high)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (frill);
        paintkit::radialGlow (g, { -26, 36 }, 30, h.c (16).withAlpha (0.18f));
    }
    for (int j = 0; j < 4; ++j)
    {
        const auto d = B[j] - A[j];
        // The inner points are lifted by 3 and 2, which bows the rib slightly upwards; it tapers
        // from 5.5 to 0.8.
        const auto rib = ribbonPath (sampleCubic (A[j], A[j] + d * 0.33f + P (0, -3), A[j] + d * 0.7f + P (0, -2), B[j], 10),
                                     5.5f, 0.8f);
        h.linear (rib, h.r2 (0.3f), A[j], h.r2 (0.88f), B[j]);
        h.outline (rib, 0.7f, 0.8f);
    }
    h.outline (frill, 0.9f, 0.6f);

    // Horns: the far pair dark, then the near pair light.
    h.tube ({ 44, -22 }, { 33, -46 }, { 8, -56 }, { -28, -54 }, 18, 12, 1.2f, 0.2f);
    if (h.high)
        h.tube ({ 66, -28 }, { 64, -38 }, { 58, -44 }, { 50, -47 }, 8, 5, 0.8f, 0.15f);
    // The horns start inside the outline of the upper head. That head is painted later and hides
    // their cut roots.
    h.tube ({ 34, -22 }, { 22, -48 }, { -4, -60 }, { -44, -56 }, 20, 15, 1.4f, 0.85f);
    h.tube ({ 58, -30 }, { 56, -40 }, { 48, -46 }, { 38, -49 }, 8, 7, 0.9f, 0.8f);

    if (h.high)
        for (int j = 0; j < 3; ++j)
        {
            // The barbs shrink towards the snout. Before the jaw's turn, the first has its tip at
            // (50, 42) and the third at (82, 33). They are drawn ahead of the jaw, which covers
            // their bases.
            const float cx = 62.0f + 18.0f * (float) j, dy = 29.0f - 2.5f * (float) j;
            const auto p1 = J (cx - 4, dy - 3), p2 = J (cx + 4, dy - 3);
            const auto p3 = J (cx - 12 - 2 * (float) j, dy + 13 - 2 * (float) j);
            const auto barb = PathBuilder()
                                  .M (p1)
                                  .Q (p1 + (p3 - p1) * 0.5f + P (-2, 0), p3)
                                  .Q (p2 + (p3 - p2) * 0.5f + P (1, -1), p2)
                                  .Z();
            h.linear (barb, h.r0 (0.3f), (p1 + p2) * 0.5f, h.r2 (0.75f), p3);
            h.outline (barb, 0.7f, 0.9f);
        }

    h.belly (PathBuilder().M ({ 44, 4 }).L ({ 151, 1 }).L (J (143, 7)).L (J (46, 8)).Z(), { 54, 12 }, { 140, 22 });

    const auto jawPath = PathBuilder()
                             .M (J (38, 6)).L (J (140, 6))
                             .C (J (147, 7), J (148, 14), J (140, 17))
                             .C (J (112, 24), J (82, 30), J (56, 31))
                             .C (J (44, 31), J (36, 25), J (34, 15))
                             .Z();
    // Lower detail blends straight into the underside colour. High detail keeps the jaw in one
    // ramp and lays the underside on as a separate band.
    if (! h.high)
        h.linear (jawPath, h.r0 (0.55f), J (90, 6), h.r1 (0.2f), J (80, 32));
    else
    {
        h.shadow (jawPath, 0.3f, 2, 4);
        h.linear (jawPath, h.r0 (0.58f), J (90, 6), h.r0 (0.07f), J (80, 32));
        // This state lasts to the end of the else block, so the spikes and the outline after it
        // are not clipped to the jaw.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (jawPath);
        h.linear (PathBuilder().M (J (30, 21)).L (J (142, 12)).L (J (152, 26)).L (J (60, 42)).L (J (36, 28)).Z(),
                  h.r1 (0.6f), J (90, 16), h.r1 (0.12f), J (80, 31));
        for (float x = 50; x < 138; x += 8)
        {
            // This follows the sloping top of the band: y is 19.34 at x = 50 and 12.7 at x = 130.
            // The lines run on to y = 36, past the jaw, and the clip cuts them off.
            const float y = 21 - 0.083f * (x - 30);
            h.line (J (x, y), J (x - 3, 36), 1.1f, h.ink().withAlpha (0.5f));
            h.line (J (x + 1.6f, y + 0.5f), J (x - 1.4f, 36), 0.8f, h.r1 (0.95f).withAlpha (0.35f));
        }
    }
    spikeRowTurned0 (g, skin, h.turn(), 62, 138, 6, 0, 5.5f, -1, 0, 12, detail, 0.62f);
    h.outline (jawPath, 1.2f, 0.9f);

    // Painted between the jaw and the upper head, so it rests on the first and slips under the
    // second.
    paintLimb (g, skin, { J (58, 5), J (84, 2), J (108, 2), J (124, 4) }, 7.5f, 3, true, detail, 14);

    // Upper head.
    const auto upper = PathBuilder()
                           .M ({ -10, -21 })
                           .C ({ 4, -31 }, { 24, -37 }, { 40, -34 })
                           .C ({ 52, -39 }, { 66, -36 }, { 76, -28 })
                           .C ({ 90, -24 }, { 106, -22 }, { 122, -22 })
                           .C ({ 136, -22 }, { 147, -19 }, { 153, -13 })
                           .C ({ 159, -7 }, { 157, -1 }, { 150, 1 })
                           .L ({ 84, 3 })
                           .C ({ 64, 6 }, { 48, 12 }, { 36, 20 })
                           .C ({ 22, 28 }, { 4, 27 }, { -10, 21 })
                           .open();
    // The open path leaves the neck side without a line when outlined; the closed copy serves the
    // fill, the clip and the inside tests.
    const auto H = closedCopy (upper);
    h.shadow (H, 0.35f, 2, 4);
    h.linear (H, h.r0 (0.93f), { 76, -36 }, h.r0 (0.14f), { 52, 26 });
    if (h.high)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (H);
        for (float x = 3; x < 152; x += 6.5f)
        {
            // Every other column is shifted, beginning with the first. The period 13 is twice the
            // column step, and these steps are exact in floating point, so the test does not
            // drift; change both numbers together.
            const bool shifted = std::fmod (x - 3, 13.0f) < 6.5f;
            for (float y = -36; y < 28; y += 5.5f)
            {
                const float yy = shifted ? y + 2.75f : y;
                // A scale is skipped when both of its probe points are outside, so scales crossing
                // the edge are still painted and the clip trims them.
                if (! H.contains (x, yy + 2, 1.0f) && ! H.contains (x + 4, yy, 1.0f))
                    continue;
                // The seed depends on position alone, so a scale keeps its tone between repaints.
                // Adding 40 makes the row positive, as yy starts at -36, and the unsigned products
                // may wrap without harm.
                const std::uint32_t m = (std::uint32_t) (int) x * 374761393u + (std::uint32_t) ((int) yy + 40) * 668265263u
                                        + 0x9E3779B9u;
                // Shade drops from 0.95 at yy = -36 to 0.55 at yy = -5.
                const float s = juce::jlimit (0.08f, 1.0f, 0.95f - 0.8f * (yy + 36) / 62);
                paintScale (g, skin, { x, yy }, 8.5f, 6.5f, (0.88f + 0.22f * hashUnit (m)) * s);
            }
        }
    }
    h.sheen (H, -36, 26, 60, 0.12f, 0.5f);
    const auto cheek = PathBuilder().M ({ 22, 8 }).C ({ 40, -2 }, { 70, -8 }, { 100, -6 }).open();
    // A dark stroke shifted down and a light one shifted up make the curve look like a raised
    // fold.
    h.stroke (cheek, 3.2f, juce::Colours::black.withAlpha (0.32f), true, juce::AffineTransform::translation (0, 1.5f));
    h.stroke (cheek, 1.1f, h.r0 (0.97f).withAlpha (0.55f), true, juce::AffineTransform::translation (0, -1.2f));
    for (float x = 86; x < 142; x += 9)
    {
        const float y = -22.5f + 0.03f * (x - 86);
        const auto ridge = ellipsePath (x - 4, y - 2.5f, 8, 6.5f);
        if (h.high)
            h.linear (ridge, h.r2 (0.85f), { x - 2, y - 3 }, h.r0 (0.35f), { x + 2, y + 4 });
        else
            h.fill (ridge, h.r2 (0.6f));
    }
    h.outline (upper, 1.4f, 0.9f);

    // These spikes follow the outline, so they stand in front of the head's edge.
    spikeRow0 (g, skin, {}, 88, 148, 2, 0, 5, 1, 6, 13, detail, 0.62f);
    h.tube ({ 134, -19 }, { 138, -27 }, { 144, -32 }, { 151, -36 }, 8, 8, 0.9f, 0.9f);
    h.fill (ellipsePath (140, -15, 7, 4), h.ink());
    if (h.high)
        h.line ({ 140.5f, -16.2f }, { 146, -16.6f }, 0.8f, h.r0 (1.0f).withAlpha (0.5f));

    const auto brow = PathBuilder().M ({ 42, -27 }).C ({ 52, -40 }, { 72, -38 }, { 86, -26 }).C ({ 72, -31 }, { 56, -31 }, { 42, -27 }).Z();
    h.linear (brow, h.r0 (1.0f), { 60, -38 }, h.r0 (0.4f), { 62, -28 });
    h.outline (brow, 0.9f, 0.8f);

    h.eye ({ 63, -21 }, 10.5f, 4.6f, -0.08f, 0);
    // The first three points are the tips of three of the horns above, and the last two arguments
    // repeat the eye's centre and first size. Keep them in step.
    h.accents ({ -44, -56 }, { -28, -54 }, { 38, -49 }, { 143, -13 }, { 130, 17 }, { 136, 15 }, J (84, 31), { 63, -21 }, 10.5f);
}

void paintCreaturePattern1 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 1, { 30, 8 });
    const auto J = [&h] (float x, float y) { return h.jaw ({ x, y }); };

    paintJoinBand (g, skin, 21);

    {
        // The upper edge is fixed to the skull and the lower one goes through J, so the opening is
        // filled whatever the jaw's position.
        const auto mouth = PathBuilder().M ({ 28, 6 }).L ({ 107, 4 }).L (J (104, 8)).L (J (30, 8)).Z();
        juce::ColourGradient gradient (h.c (17), 36, 12, h.r1 (0.5f), 96, 34, false);
        gradient.addColour (0.35, h.r1 (0.95f).interpolatedWith (h.c (16), 0.3f));
        g.setGradientFill (gradient);
        g.fillPath (mouth);
    }
    if (h.high)
        for (int i = 0; i < 3; ++i)
            h.line ({ 46.0f + 16.0f * (float) i, 7 }, J (48.0f + 16.0f * (float) i, 7), 0.8f, h.r1 (0.35f).withAlpha (0.6f));

    const auto jawPath = PathBuilder()
                             .M (J (26, 6)).L (J (102, 7))
                             .C (J (109, 8), J (110, 13), J (103, 15))
                             .C (J (80, 19), J (56, 21), J (38, 20))
                             .C (J (28, 19), J (22, 14), J (22, 9))
                             .Z();
    if (h.high)
        h.shadow (jawPath, 0.3f, 2, 4);
    h.linear (jawPath, h.r0 (0.55f), J (70, 6), h.r1 (h.high ? 0.15f : 0.25f), J (66, 20));
    if (h.high)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (jawPath);
        for (float x = 34; x < 104; x += 7)
        {
            const auto c = J (x, 6);
            auto scale = ellipsePath (c.x - 3.4f, c.y - 2.6f, 6.8f, 5.2f);
            // Each scale is tilted about its own centre by a fixed angle of 0.62 radians, after J
            // has placed that centre.
            scale.applyTransform (juce::AffineTransform::rotation (0.62f, c.x, c.y));
            h.fill (scale, h.r1 (0.8f));
            h.stroke (scale, 0.5f, h.ink().withAlpha (0.45f));
        }
    }
    spikeRowTurned1 (g, skin, h.turn(), 40, 100, 7, 0, 2.8f, -1, -1, 0, detail, 0.45f);
    h.outline (jawPath, 1.1f, 0.9f);

    // The first two points move with the jaw and the last three are fixed, so the jaw's turn moves
    // the root and leaves the tip in place.
    paintLimb (g, skin, { J (44, 4), J (66, 3), { 88, 28 }, { 110, 27 }, { 126, 24 } }, 3.8f, 2.2f, true, detail, 12);

    // This is the far fang: darker than the near one and painted before the upper head, which
    // hides its base.
    h.linear (bezierRibbonPath ({ 96, 3 }, { 98, 13 }, { 95, 22 }, { 89, 28 }, 4.4f, 0.6f, 12), h.r2 (0.4f), { 96, 3 },
              h.r2 (0.75f), { 89, 28 });

    const auto upper = PathBuilder()
                           .M ({ -9, -21 })
                           .C ({ 4, -27 }, { 18, -31 }, { 34, -31 })
                           .C ({ 58, -31 }, { 86, -25 }, { 106, -19 })
                           .C ({ 117, -16 }, { 122, -9 }, { 121, -3 })
                           .C ({ 120, 2 }, { 114, 5 }, { 106, 5 })
                           .L ({ 40, 6 })
                           .C ({ 30, 7 }, { 22, 17 }, { 14, 23 })
                           .C ({ 6, 27 }, { -2, 26 }, { -9, 22 })
                           .open();
    const auto H = closedCopy (upper);
    h.shadow (H, 0.35f, 2, 4);
    h.linear (H, h.r0 (0.9f), { 60, -31 }, h.r0 (0.12f), { 40, 22 });
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (H);
        if (h.high)
        {
            for (float x = 2; x < 84; x += 5.5f)
            {
                // The period 11 is twice the column step of 5.5, so shifted and unshifted columns
                // alternate. The shift of 2.3 used below is half a row.
                const bool shifted = std::fmod (x - 2, 11.0f) < 5.5f;
                // Rows from their index, in tenths: summing 4.6 row by row lands the sixth row a hair above -9,
                // and its truncated row, which seeds the shade of each scale, would read -8.
                for (int r = 0;; ++r)
                {
                    const float y = (float) (46 * r - 320) / 10.0f;
                    // This is the loop's exit: r = 12 gives y = 23.2 and is drawn, r = 13 gives
                    // 27.8 and stops.
                    if (y >= 26)
                        break;
                    const float yy = shifted ? y + 2.3f : y;
                    if (! H.contains (x, yy + 1.5f, 1.0f))
                        continue;
                    // The offset of 90 keeps the row positive; changing it, or the truncation,
                    // would give the scales other tones.
                    const std::uint32_t m = (std::uint32_t) (int) x * 374761393u
                                            + (std::uint32_t) ((int) yy + 90) * 668265263u + 0x9E3779B9u;
                    // Shade is 0.92 at yy = -31 and 0.52 at yy = -3.
                    const float s = juce::jlimit (0.08f, 1.0f, 0.92f - 0.8f * (yy + 31) / 56);
                    paintScale (g, skin, { x, yy }, 7, 5.2f, (0.88f + 0.2f * hashUnit (m)) * s);
                }
            }
            // Three separate polylines in one path, stroked twice: dark first, then light and
            // shifted by 0.8 for a lit edge.
            const auto seams = PathBuilder()
                                   .M ({ 84, -27 }).L ({ 88, -8 }).L ({ 104, -4 })
                                   .M ({ 98, -22 }).L ({ 104, -4 }).L ({ 116, -2 })
                                   .M ({ 88, -16 }).L ({ 100, -14 }).L ({ 112, -15 })
                                   .open();
            h.stroke (seams, 0.8f, h.ink().withAlpha (0.45f));
            h.stroke (seams, 0.6f, h.r0 (1.0f).withAlpha (0.3f), false, juce::AffineTransform::translation (0.8f, 0.8f));
        }
        // Painted over the scales, and then partly covered by the lighter lip strip that follows.
        h.fill (bezierRibbonPath ({ 64, -10 }, { 50, -4 }, { 34, 6 }, { 16, 16 }, 7, 3, 12), h.ink().withAlpha (0.45f));
        h.linear (PathBuilder().M ({ 22, 8 }).L ({ 40, 0 }).L ({ 112, -1 }).L ({ 112, 8 }).Z(), h.r1 (0.85f), { 70, -1 },
                  h.r1 (0.4f), { 70, 6 });
        if (h.high)
            for (float x = 46; x < 110; x += 7)
                h.line ({ x, -0.5f }, { x + 1, 5.5f }, 0.6f, h.ink().withAlpha (0.45f));
        h.sheen (H, -31, 24, 60, 0.12f, 0.45f);
    }
    h.outline (upper, 1.3f, 0.9f);

    spikeRow1 (g, skin, {}, 44, 92, 5, 0, 2.6f, 1, -1, 0, detail, 0.45f);

    h.fill (ellipsePath (92, -8, 7, 5), h.ink());
    if (h.high)
    {
        paintkit::radialGlow (g, { 95.5f, -5.5f }, 7, h.c (15).withAlpha (0.4f));
        // This rim shares the pit's centre at (95.5, -5.5) and lies half a unit outside it.
        g.setColour (h.r0 (1.0f).withAlpha (0.4f));
        g.drawEllipse (91.5f, -8.5f, 8, 6, 0.6f);
    }
    h.fill (ellipsePath (111, -12, 4.5f, 3.2f), h.ink());

    // The near fang follows the skull's outline and the lip, so its base stays visible in front of
    // them.
    const auto fang = ribbonPath (sampleCubic ({ 101, 3 }, { 103, 14 }, { 100, 25 }, { 93, 32 }, 14), 5.2f, 0.7f);
    h.linear (fang, h.r2 (0.7f), { 101, 3 }, h.r2 (1.0f), { 93, 32 });
    h.outline (fang, 0.6f, 0.7f);
    if (h.high)
        h.line ({ 101.2f, 6 }, { 101.4f, 18 }, 0.7f, juce::Colours::white.withAlpha (0.5f));

    h.tube ({ 70, -22 }, { 70, -29 }, { 67, -36 }, { 62, -41 }, 8, 6, 0.6f, 0.85f);
    // The brow goes over the root of the small horn at (70, -22), which is why the horn is drawn
    // first.
    const auto brow = PathBuilder().M ({ 55, -18 }).C ({ 61, -28 }, { 77, -28 }, { 85, -19 }).C ({ 76, -22 }, { 64, -22 }, { 55, -18 }).Z();
    h.linear (brow, h.r0 (1.0f), { 68, -27 }, h.r0 (0.45f), { 70, -20 });
    h.outline (brow, 0.8f, 0.8f);

    h.eye ({ 70, -13 }, 7.5f, 4.5f, -0.05f, 0);
    // The points (62, -41) and (93, 32) are the tips of the small horn and the near fang; the
    // eye's centre and first size are repeated at the end.
    h.accents ({ 62, -41 }, { 34, -31 }, { -4, -23 }, { 113, -10 }, { 100, 24 }, { 93, 32 }, J (80, 19), { 70, -13 }, 7.5f);
}
