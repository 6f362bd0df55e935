// The mantled head (pattern 8): three sucker tentacles behind a large spotted mantle, a small face plate with
// nostril slits, a siphon and a brow ridge.

#include "skins/art/PatternPainters.h"
#include "skins/art/heads/HeadHelpers.h"
#include "skins/art/heads/HeadPainting.h"

#include <algorithm>
#include <cmath>

using namespace heads;

// Paints a head from back to front: later shapes hide the roots and raw edges of earlier ones, so
// the order of calls is part of the drawing. The tentacle painter samples a curve, fills a
// tapering ribbon and sets discs along one side. The pattern painter calls it three times, then
// lays the mantle, face plate, siphon, eye and brow on top. Surface marks are clipped to the shape
// they sit on, and outlines follow once that clip is lifted.
void paintSuckerTentacle (juce::Graphics& g, const CreatureSkin& skin, P p0, P c1, P c2, P p3, float w0, float w1,
                          float side, float shade, int detail)
{
    const bool high = detail >= 2;
    const auto pts = sampleCubic (p0, c1, c2, p3, 16);
    const auto body = ribbonPath (pts, w0, w1);
    if (high)
        paintkit::shadow (g, body, 0.3f, 2, 4);
    paintkit::linear (g, body, rampColour (skin.bodyRamp, juce::jlimit (0.0f, 1.0f, 0.8f * shade)), { p0.x, p0.y - w0 },
                      rampColour (skin.bodyRamp, juce::jlimit (0.0f, 1.0f, 0.15f * shade)), { p3.x, p3.y + w0 });

    const auto sucker = rampColour (skin.accentRamp, juce::jlimit (0.0f, 1.0f, 0.85f * shade + 0.1f));
    const auto rim = creatureInkColour (skin).withAlpha ((juce::uint8) 0x8C);
    // High detail sets 13 suckers (i from 2 to 14), lower detail five (2, 5, 8, 11, 14). Staying
    // off the ends keeps the neighbours i - 1 and i + 1 within the samples. The divisor 16 below
    // must match the count given to sampleCubic.
    for (int i = 2; i < 15; i += high ? 1 : 3)
    {
        const auto d0 = pts[(size_t) i + 1] - pts[(size_t) i - 1];
        // The floor avoids a division by zero where neighbouring samples coincide.
        const auto d = d0 / std::max (d0.getDistanceFromOrigin(), 0.0001f);
        // A quarter turn of the direction: an arm running towards +x gets a normal pointing down
        // the screen, so side 1 puts suckers below it and -1 above.
        const P n (-d.y, d.x);
        const float half = 0.5f * (w0 + (w1 - w0) * (float) i / 16.0f);
        // Halfway along a 19 to 2.5 arm, half is 5.375 and r about 2.26. The 0.8 floor is there
        // for thinner arms: the smallest r in the three calls below is about 0.82, at i = 14 of
        // the third.
        const float r = std::max (0.42f * half, 0.8f);
        const auto c = pts[(size_t) i] + n * (0.62f * side * half);
        g.setColour (sucker);
        g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
        if (high)
        {
            g.setColour (rim);
            g.drawEllipse (c.x - r, c.y - r, 2 * r, 2 * r, 0.5f);
            g.fillEllipse (c.x - 0.3f * r, c.y - 0.3f * r, 0.6f * r, 0.6f * r);
        }
    }
    strokeInkOutline (g, skin, body, 0.9f, 0.85f);
}

void paintCreaturePattern8 (juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    Head h (g, skin, detail, 8, { 0, 0 });

    paintJoinBand (g, skin, 21);
    // The side values put the suckers on the inside of the first two hooks and on the outside of
    // the third. The third is drawn last and with the highest shade, so it reads as the nearest.
    paintSuckerTentacle (g, skin, { 6, -12 }, { -6, -44 }, { -40, -54 }, { -38, -32 }, 19, 2.5f, -1, 0.7f, detail);
    paintSuckerTentacle (g, skin, { 6, 14 }, { -4, 46 }, { -36, 58 }, { -36, 38 }, 19, 2.5f, 1, 0.6f, detail);
    paintSuckerTentacle (g, skin, { 22, 18 }, { 30, 48 }, { 60, 60 }, { 66, 44 }, 16, 2.2f, 1, 0.85f, detail);

    // Z closes the mantle with a straight edge from (32, 14) to (22, -16). The face plate is
    // painted later and covers that edge.
    const auto T = PathBuilder()
                       .M ({ 22, -16 })
                       .C ({ 26, -44 }, { 70, -58 }, { 112, -54 })
                       .C ({ 148, -50 }, { 166, -28 }, { 160, -6 })
                       .C ({ 154, 14 }, { 124, 26 }, { 90, 26 })
                       .C ({ 64, 26 }, { 44, 20 }, { 32, 14 })
                       .Z();
    h.shadow (T, 0.35f, 2, 4);
    h.linear (T, h.r0 (0.8f), { 80, -56 }, h.r0 (0.1f), { 112, 26 });
    {
        // The saved state ends with this block, so the outline after it keeps its full width
        // instead of losing its outer half to the clip.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (T);
        paintkit::radialGlow (g, { 110, 12 }, 46, h.c (15).withAlpha (h.high ? 0.3f : 0.2f));
        // The seed is fixed, so the spots stay put from one repaint to the next. Lower detail
        // draws the first 14 spots of the same sequence, so they keep their places when the detail
        // changes.
        std::uint32_t u = 2098015859u;
        for (int i = 0; i < (h.high ? 46 : 14); ++i, u += hashStep)
        {
            const float r = 1.4f + 3 * hashUnit (u + hashSecond);
            const float x = 30 + 132 * hashUnit (u - hashSecond), y = 78 * hashUnit (u) - 54;
            h.fill (ellipsePath (x - r, y - 0.8f * r, 2 * r, 1.6f * r),
                    i % 4 == 0 ? h.c (16).withAlpha (0.3f) : h.r0 (0.08f).withAlpha (0.45f));
        }
        if (h.high)
        {
            u = 190733897u;
            for (int i = 0; i < 30; ++i, u += hashStep)
            {
                const float x = 36 + 124 * hashUnit (u - hashSecond), y = 60 * hashUnit (u) - 52;
                h.fill (ellipsePath (x - 1, y - 1.2f, 2, 1.6f), h.r0 (1.0f).withAlpha (0.35f));
                h.fill (ellipsePath (x - 0.6f, y + 0.2f, 1.6f, 1.2f), juce::Colours::black.withAlpha (0.25f));
            }
            PathBuilder wrinkles;
            for (int i = 0; i < 4; ++i)
            {
                // The curves start at heights -30, -16, -2 and 12. Each M begins a new subpath, so
                // one stroke draws the whole set.
                const float gy = 14.0f * (float) i - 40;
                wrinkles.M ({ 40, gy + 10 }).C ({ 80, gy - 6 }, { 120, gy - 4 }, { 158, gy + 18 });
            }
            h.stroke (wrinkles.open(), 1.6f, juce::Colours::black.withAlpha (0.2f));
            h.stroke (wrinkles.open(), 0.8f, juce::Colours::white.withAlpha (0.1f), false,
                      juce::AffineTransform::translation (0, -1.5f));
        }
        h.sheen (T, -58, 26, 100, 0.16f, 0.45f);
    }
    h.outline (T, 1.3f, 0.9f);

    const auto ridge = PathBuilder().M ({ 40, -38 }).C ({ 70, -56 }, { 120, -58 }, { 152, -34 }).open();
    const auto down = juce::AffineTransform::translation (0, 3);
    if (h.high)
        h.stroke (ridge, 5, h.c (16).withAlpha (0.25f), true, down);
    h.stroke (ridge, 1.2f, h.c (17).withAlpha (0.55f), true, down);

    const auto F = PathBuilder()
                       .M ({ -10, -21 })
                       .C ({ 8, -32 }, { 36, -32 }, { 52, -20 })
                       .C ({ 64, -10 }, { 62, 14 }, { 48, 24 })
                       .C ({ 32, 32 }, { 6, 30 }, { -10, 21 })
                       .open();
    // F stays open at the neck, x = -10, so its outline draws no line there. Filling, shadow and
    // clip need the closed copy.
    const auto Fz = closedCopy (F);
    h.shadow (Fz, 0.35f, 2, 4);
    h.linear (Fz, h.r0 (0.85f), { 30, -30 }, h.r0 (0.12f), { 30, 28 });
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (Fz);
        h.fill (ellipsePath (28, -22, 34, 28), h.r0 (1.0f).withAlpha (0.25f));
        if (h.high)
        {
            std::uint32_t u = 2578419231u;
            for (int i = 0; i < 14; ++i, u += hashStep)
            {
                const float r = 1.2f + 2.2f * hashUnit (u + hashSecond);
                const float x = 56 * hashUnit (u - hashSecond) - 6, y = 50 * hashUnit (u) - 24;
                h.fill (ellipsePath (x - r, y - r, 2 * r, 1.6f * r), h.r0 (0.08f).withAlpha (0.4f));
            }
        }
        h.sheen (Fz, -32, 30, 30, 0.12f, 0.4f);
    }
    h.outline (F, 1.2f, 0.9f);

    PathBuilder slits;
    slits.M ({ 6, 12 }).C ({ 11, 9 }, { 18, 12 }, { 20, 19 }).C ({ 17, 16 }, { 13, 15.5f }, { 10, 17 });
    slits.path.closeSubPath();
    slits.M ({ 8, 20 }).C ({ 12, 19 }, { 16, 21 }, { 17, 25 }).C ({ 14, 23 }, { 11, 23 }, { 8, 24 });
    h.linear (slits.Z(), h.ink().brighter (0.6f), { 8, 8 }, h.ink(), { 20, 26 });
    h.line ({ 9, 9.5f }, { 16, 9 }, 0.8f, juce::Colours::white.withAlpha (0.3f));

    const auto siphon = bezierRibbonPath ({ 40, 20 }, { 56, 27 }, { 72, 29 }, { 84, 30 }, 11, 7.5f, 12);
    h.linear (siphon, h.r0 (0.7f), { 60, 22 }, h.r0 (0.15f), { 62, 34 });
    h.outline (siphon, 1.0f, 0.85f);
    h.fill (ellipsePath (82, 26, 5, 8), h.ink());
    paintkit::radialGlow (g, { 86, 30 }, 9, h.c (16).withAlpha (0.5f));

    const auto B = PathBuilder().M ({ 30, -14 }).C ({ 36, -24 }, { 52, -24 }, { 58, -12 }).C ({ 50, -18 }, { 38, -18 }, { 30, -14 }).Z();
    paintkit::radialGlow (g, { 44, -6 }, 26, h.c (16).withAlpha (0.3f));
    // The glow lies under the eye, and the brow is filled after it, so reordering these calls
    // changes which one shows on top.
    h.eye ({ 44, -6 }, 9.5f, 7.5f, 0, 2);
    h.linear (B, h.r0 (1.0f), { 44, -24 }, h.r0 (0.4f), { 44, -14 });
    h.outline (B, 0.8f, 0.8f);

    // The last two arguments repeat the centre and first size given to h.eye; change them
    // together.
    h.accents ({ 80, -55 }, { 130, -46 }, { 44, -22 }, { 86, 30 }, { 88, 31 }, { 22, 24 }, { 64, 46 }, { 44, -6 }, 9.5f);
}
