/*
 * Adds the textures that lie on top of a rolled shell's pattern: a surface finish, a material and
 * scratch marks. Each of the three public painters derives its own generator from the skin seed,
 * then a switch or a loop turns the drawn numbers into shapes on a 1320 by 990 frame. Within a
 * painter the draws form one sequence, so adding, removing or reordering a draw shifts the marks
 * that follow it. Four materials finish with a shared stitched seam, whose path is built once and
 * kept.
 */
#include "ui/pad/shell/ShellLayers.h"

#include "engine/dsp/SeededRandom.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/shell/ShellPatternKinds.h"

#include <cmath>

// Surface, material and scratch textures of a rolled shell. Each painter seeds its own generator from the
// skin's seed, so the layers do not shift when another layer changes.

namespace
{
using Pt = juce::Point<float>;

// Short names for the draws the painters make. Each call advances rng, so painters store draws in
// named locals first: C++ does not fix the order in which function arguments are evaluated, and
// two draws in one call could swap.
struct Draws
{
    explicit Draws (Random48 start) : rng (start) {}
    float r() { return rng.nextFloat(); }
    int rand (int n) { return rng.nextInt (n); }
    // Tests a single bit, bit 30, of one 32-bit draw. Testing another bit would flip many of the
    // black and white choices for existing seeds.
    bool coin() { return (rng.next32() & 0x40000000u) != 0; }
    Random48 rng;
};

// The sum is done unsigned because signed overflow is undefined. A seed of 2147483647 plus 777
// wraps round to -2147482872.
std::int32_t offsetSeed (std::int32_t seed, std::uint32_t offset)
{
    return (std::int32_t) ((std::uint32_t) seed + offset);
}

// Clamps, so computed alphas may stray outside 0 to 1 without harm.
juce::Colour at (juce::Colour c, float a) { return c.withAlpha (juce::jlimit (0.0f, 1.0f, a)); }
// Takes alpha as 0 to 255 and does not clamp: the cast keeps the low byte, so 256 would turn fully
// transparent.
juce::Colour byteAlpha (juce::Colour c, int a) { return c.withAlpha ((juce::uint8) a); }

const juce::Colour white { 0xffffffff }, black { 0xff000000 };
const juce::Rectangle<float> frame { 0.0f, 0.0f, 1320.0f, 990.0f };

void surfaceCarbon (juce::Graphics& g)
{
    for (int y = 0; y < 990; y += 8)
        for (int x = 0; x < 1320; x += 8)
        {
            // Cells alternate like a chessboard. Even cells shade from light at the top to dark at
            // the bottom, odd ones from left to right, which reads as threads crossing over and
            // under.
            const auto even = ((y / 8 + x / 8) % 2) == 0;
            g.setGradientFill (juce::ColourGradient (byteAlpha (white, 0x1a), (float) x, (float) y, byteAlpha (black, 0x2e),
                                                     (float) (even ? x : x + 8), (float) (even ? y + 8 : y), false));
            g.fillRect ((float) x, (float) y, 8.0f, 8.0f);
        }
}

void surfaceBrushed (juce::Graphics& g, Draws& d)
{
    for (int i = 0; i < 1400; ++i)
    {
        const auto y = 990.0f * d.r();
        const auto x = 1320.0f * d.r();
        const auto length = 60.0f + 260.0f * d.r();
        const auto colour = d.coin() ? white : black;
        g.setColour (at (colour, 0.05f + 0.06f * d.r()));
        // Dropping the fraction of y puts each one-unit streak on a whole row, so at a scale of 1
        // it is not smeared over two.
        g.fillRect (x, (float) (int) y, length, 1.0f);
    }
}

void surfaceMetalFlake (juce::Graphics& g, Draws& d, const ShellPalette& palette)
{
    for (int i = 0; i < 9000; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 990.0f * d.r();
        const auto size = 1.0f + 2.0f * d.r();
        // Every fifth flake is white. The others cycle through palette entries 1 to 3 and leave
        // entry 0 out. The colour is made opaque before brightening, and its final alpha comes
        // from the next draw.
        const auto colour = i % 5 == 0 ? white : palette[(size_t) (i % 3 + 1)].withAlpha ((juce::uint8) 255).brighter (0.8f);
        g.setColour (at (colour, 0.25f + 0.5f * d.r()));
        g.fillRect (x, y, size, size);
    }
}

void surfaceMatte (juce::Graphics& g, Draws& d)
{
    for (int i = 0; i < 16000; ++i)
    {
        const auto colour = d.coin() ? white : black;
        const auto alpha = 0.05f + 0.05f * d.r();
        const auto y = 990.0f * d.r();
        const auto x = 1320.0f * d.r();
        g.setColour (at (colour, alpha));
        g.fillRect (x, y, 1.5f, 1.5f);
    }
    // The veil comes after the specks, so it dims them together with the pattern beneath by about
    // 12 percent.
    g.setColour (byteAlpha (black, 0x1f));
    g.fillRect (frame);
}

void surfacePearl (juce::Graphics& g)
{
    // Both ends are fully clear and the three tints between them have alpha 0x30, about 19
    // percent, so the sheen is a diagonal band that leaves two opposite corners untouched.
    juce::ColourGradient gradient (juce::Colour (0x00ffffff), 0.0f, 0.0f, juce::Colour (0x00ffffff), 1320.0f, 990.0f, false);
    gradient.addColour (0.3, juce::Colour (0x30ffe6f5));
    gradient.addColour (0.5, juce::Colour (0x30e0f4ff));
    gradient.addColour (0.7, juce::Colour (0x30fff7df));
    g.setGradientFill (gradient);
    g.fillRect (frame);
}

void surfaceCrackle (juce::Graphics& g, Draws& d)
{
    g.setColour (byteAlpha (black, 0x59));
    for (int i = 0; i < 160; ++i)
    {
        auto x = 1320.0f * d.r();
        auto y = 990.0f * d.r();
        juce::Path crack;
        crack.startNewSubPath (x, y);
        // Six joined steps of at most 25 along each axis, so a crack stays within 150 of its start
        // in x and in y.
        for (int k = 0; k < 6; ++k)
        {
            x += 50.0f * (d.r() - 0.5f);
            y += 50.0f * (d.r() - 0.5f);
            crack.lineTo (x, y);
        }
        g.strokePath (crack, juce::PathStrokeType (1.1f));
    }
}

void surfaceHoloFoil (juce::Graphics& g)
{
    // The axis ends at (1320, 594) and not at the corner, so the colours run out before the lower
    // right, where the last one simply continues.
    juce::ColourGradient gradient (juce::Colour (0x28ff4fd8), 0.0f, 0.0f, juce::Colour (0x2845f0ff), 1320.0f, 594.0f, false);
    gradient.addColour (0.25, juce::Colour (0x28ffe45c));
    gradient.addColour (0.5, juce::Colour (0x2858ff8f));
    gradient.addColour (0.75, juce::Colour (0x286c7bff));
    g.setGradientFill (gradient);
    g.fillRect (frame);
    g.setColour (byteAlpha (white, 0x0a));
    // Stripes at 45 degrees, 10 wide and 36 apart. Starting 990 to the left lets the first ones
    // reach the lower left corner.
    for (int x = -990; x < 1320; x += 36)
        g.drawLine ((float) x, 0.0f, (float) x + 990.0f, 990.0f, 10.0f);
}

void surfaceRubber (juce::Graphics& g)
{
    for (int y = 70; y < 990; y += 14)
    {
        // The saved state is restored at the end of each row, so the clip set for one band does
        // not carry over and cut the next row away.
        juce::Graphics::ScopedSaveState band (g);
        shellpattern::clipToBand (g, (float) y - 2.0f, (float) y + 7.0f);
        // Every second row starts half a pitch in: y = 70 gives 14 * 0.5 = 7 and y = 84 gives 0.
        for (auto x = (float) (y % 28) * 0.5f; x < 1320.0f; x += 14.0f)
        {
            g.setColour (byteAlpha (black, 0x29));
            g.fillEllipse (x, (float) y, 5.0f, 5.0f);
            g.setColour (byteAlpha (white, 0x0f));
            g.fillEllipse (x + 1.0f, (float) y + 1.0f, 2.0f, 2.0f);
        }
    }
}

void surfaceBattleWorn (juce::Graphics& g, Draws& d)
{
    for (int i = 0; i < 260; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 990.0f * d.r();
        const auto length = 8.0f + 50.0f * d.r();
        // Half a turn is enough, because a straight scratch looks the same from either end.
        const auto angle = 3.14f * d.r();
        g.setColour (at (white, 0.08f + 0.12f * d.r()));
        g.drawLine (x, y, x + std::cos (angle) * length, y + std::sin (angle) * length, 1.0f);
    }
    g.setColour (juce::Colour (0x2ebfc3c8));
    for (int i = 0; i < 40; ++i)
    {
        const auto h = 3.0f + 5.0f * d.r();
        const auto w = 4.0f + 8.0f * d.r();
        const auto y = 990.0f * d.r();
        const auto x = 1320.0f * d.r();
        g.fillEllipse (x, y, w, h);
    }
}

// Draws a dashed seam just inside the controller outline. It belongs at the end of a material, so
// that the thread lies over the texture.
void paintStitching (juce::Graphics& g, juce::Colour colour)
{
    // Built on the first call and reused from then on, so later changes to the outline would not
    // show. The colour stays outside the cached path because each material passes its own.
    static const juce::Path dashes = [] {
        // This is a copy, so the scaling on the next line does not touch the outline that other
        // code uses.
        auto seam = controllerOutline();
        seam.applyTransform (juce::AffineTransform::scale (0.965f, 0.955f, 660.0f, 514.8f));
        const float pattern[] = { 9.0f, 6.0f };
        juce::Path out;
        // The dashes, 9 long with gaps of 6, come out as closed shapes with the stroke width
        // already applied. That is why they are filled below and not stroked.
        juce::PathStrokeType (2.2f).createDashedStroke (out, seam, pattern, 2);
        return out;
    }();
    g.setColour (byteAlpha (black, 0x59));
    g.fillPath (dashes, juce::AffineTransform::translation (0.8f, 1.2f));
    g.setColour (colour);
    g.fillPath (dashes);
}

void paintFurHairs (juce::Graphics& g, const ShellPalette& palette, std::int32_t seed)
{
    // Uses offset 4242 and its own generator in place of the one its caller has made, so the hairs
    // depend only on the skin seed.
    Draws d (Random48::seeded (offsetSeed (seed, 4242), 1, 0));
    const auto f = 0.004f + 0.004f * d.r();
    const auto phase = 6.28f * d.r();
    for (int i = 0; i < 9000; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 990.0f * d.r();
        // The direction is a smooth function of position, so nearby hairs lie almost parallel and
        // the coat seems to flow. The result stays between -0.2 and 2.6 radians, and f and phase,
        // drawn once, vary the flow from skin to skin.
        const auto angle = 1.2f + 0.8f * std::sin (f * x + phase) + 0.6f * std::cos (1.3f * f * y);
        const auto length = 5.0f + 7.0f * d.r();
        const auto base = palette[(size_t) (i % 4)].withAlpha ((juce::uint8) 255);
        // Half of the hairs are lighter than their palette colour and half darker. Without that
        // contrast they would vanish against a body of the same colour.
        const auto colour = d.r() >= 0.5f ? base.brighter (0.4f) : base.darker (0.5f);
        const auto alpha = 0.12f + 0.12f * d.r();
        const auto width = 0.9f + 0.8f * d.r();
        g.setColour (at (colour, alpha));
        g.drawLine (x, y, x + std::cos (angle) * length, y + std::sin (angle) * length, width);
    }
    g.setGradientFill (juce::ColourGradient (byteAlpha (white, 0x14), 396.0f, 198.0f, juce::Colour (0x00ffffff), 792.0f, 594.0f, true));
    g.fillRect (frame);
}

void materialDenim (juce::Graphics& g, Draws& d)
{
    g.setColour (at (juce::Colour (0xff2b4a7a), 0.35f));
    g.fillRect (frame);
    for (int x = -990; x < 1320; x += 4)
    {
        g.setColour ((x / 4) % 2 == 0 ? at (white, 0.08f) : at (juce::Colour (0xff0d1a33), 0.08f));
        g.drawLine ((float) x, 0.0f, (float) x + 594.0f, 990.0f, 1.4f);
    }
    for (int i = 0; i < 12; ++i)
    {
        // Worn patches: a white glow that fades outwards from the centre of a flattened ellipse,
        // laid over the twill lines.
        const auto x = 1320.0f * d.r();
        const auto y = 100.0f + 850.0f * d.r();
        const auto size = 60.0f + 140.0f * d.r();
        g.setGradientFill (juce::ColourGradient (byteAlpha (white, 0x1a), x, y, juce::Colour (0x00ffffff), x + size, y, true));
        g.fillEllipse (x - size, y - 0.6f * size, 2.0f * size, 1.2f * size);
    }
    paintStitching (g, juce::Colour (0xffe0a040));
}

void materialDiamond (juce::Graphics& g, Draws& d)
{
    for (int y = 40; y < 990; y += 46)
    {
        juce::Graphics::ScopedSaveState band (g);
        shellpattern::clipToBand (g, (float) y - 2.0f, (float) y + 48.0f);
        // Rows alternate by half a facet: y = 40 starts at 20 - 46 = -26 and y = 86 at 43 - 46 =
        // -3. The negative start fills the left edge.
        for (auto x = (float) (y % 92) * 0.5f - 46.0f; x < 1320.0f; x += 46.0f)
        {
            const auto fy = (float) y;
            juce::Path first, second;
            // The first triangle points down and the second points up beside it, sharing a slanted
            // edge, so the pair tiles the row without gaps. Each takes one draw for its own
            // brightness.
            first.addTriangle (x, fy, x + 46.0f, fy, x + 23.0f, fy + 46.0f);
            g.setColour (at (white, 0.05f + 0.12f * d.r()));
            g.fillPath (first);
            second.addTriangle (x + 23.0f, fy + 46.0f, x + 46.0f, fy, x + 69.0f, fy + 46.0f);
            g.setColour (at (black, 0.05f + 0.1f * d.r()));
            g.fillPath (second);
        }
    }
    // The sparkles continue the sequence the facets used, so changing the facet size or the row
    // range would also move the stars.
    for (int i = 0; i < 90; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 60.0f + 900.0f * d.r();
        const auto big = 3.0f + 9.0f * d.r();
        juce::Path star;
        star.addStar ({ x, y }, 4, 0.15f * big, big, 0.0f);
        g.setColour (at (white, 0.6f + 0.4f * d.r()));
        g.fillPath (star);
    }
}

void materialLeather (juce::Graphics& g, Draws& d, const ShellPalette& palette)
{
    for (int i = 0; i < 9000; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 990.0f * d.r();
        const auto size = 1.5f + 3.5f * d.r();
        g.setColour (at (d.coin() ? black : white, 0.06f));
        g.fillEllipse (x, y, size, 0.8f * size);
    }
    // Darkens the grain evenly, and must come before the stitching so that the thread keeps its
    // full colour.
    g.setColour (at (black, 0.12f));
    g.fillRect (frame);
    paintStitching (g, at (palette[3].brighter (0.6f), 0.8f));
}

void materialSuede (juce::Graphics& g, Draws& d)
{
    for (int i = 0; i < 2600; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 990.0f * d.r();
        // Angles stay between 0.4 and 0.7 radians, roughly 23 to 40 degrees, so the strokes lean
        // the same way like brushed nap.
        const auto angle = 0.4f + 0.3f * d.r();
        const auto length = 10.0f + 25.0f * d.r();
        g.setColour (at (d.coin() ? white : black, 0.05f));
        g.drawLine (x, y, x + std::cos (angle) * length, y + std::sin (angle) * length, 3.0f);
    }
}

void materialChrome (juce::Graphics& g)
{
    // A vertical gradient from y = 60 to 990 that switches between white and black at each stop,
    // which gives the hard bands of a reflection. The stop at 0.3 falls at y = 60 + 0.3 * 930 =
    // 339.
    juce::ColourGradient gradient (at (white, 0.35f), 0.0f, 60.0f, at (black, 0.3f), 0.0f, 990.0f, false);
    gradient.addColour (0.18, at (black, 0.25f));
    gradient.addColour (0.3, at (white, 0.4f));
    gradient.addColour (0.46, at (black, 0.2f));
    gradient.addColour (0.62, at (white, 0.25f));
    gradient.addColour (0.8, at (black, 0.35f));
    g.setGradientFill (gradient);
    g.fillRect (frame);
}

void materialGoldLeaf (juce::Graphics& g, Draws& d)
{
    for (int i = 0; i < 260; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 60.0f + 900.0f * d.r();
        const auto size = 8.0f + 34.0f * d.r();
        juce::Path flake;
        flake.startNewSubPath (x, y);
        for (int k = 0; k < 5; ++k)
        {
            const auto a = d.r();
            const auto b = d.r();
            // Corners fall between -0.3 and 0.7 of the size from the start point, in random order,
            // so the edges can cross and the flakes come out ragged.
            flake.lineTo (x + (b - 0.3f) * size, y + (a - 0.3f) * size);
        }
        flake.closeSubPath();
        g.setGradientFill (juce::ColourGradient (at (juce::Colour (0xfff7dc7a), 0.85f), x, y, at (juce::Colour (0xffa87a1c), 0.85f),
                                                 x + size, y + size, false));
        g.fillPath (flake);
    }
}

void materialWood (juce::Graphics& g, Draws& d)
{
    for (int i = 0; i < 90; ++i)
    {
        const auto phase = 6.0f * d.r();
        juce::Path grain;
        for (int x = 0; x <= 1312; x += 16)
        {
            // The slow wave has a phase drawn for each line, while the fast ripple has none and so
            // repeats in line after line. Lines sit 12 apart, close enough for the waves to make
            // some of them touch.
            const Pt p ((float) x, 12.0f * (float) i + 8.0f * std::sin (0.006f * (float) x + phase) + 3.0f * std::sin (0.03f * (float) x));
            if (x == 0)
                grain.startNewSubPath (p);
            else
                grain.lineTo (p);
        }
        const auto alpha = 0.1f + 0.1f * d.r();
        const auto width = 1.0f + 2.0f * d.r();
        g.setColour (at (juce::Colour (0xff3a2210), alpha));
        g.strokePath (grain, juce::PathStrokeType (width));
    }
    g.setColour (juce::Colour (0x402a1608));
    for (int i = 0; i < 5; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 100.0f + 800.0f * d.r();
        // Six nested ellipses about one centre form a knot: k runs 4, 9, 14, 19, 24, 29, which
        // takes the half-width from 6.4 to 46.4 and the half-height from 2.4 to 17.4.
        for (int k = 4; k <= 29; k += 5)
            g.drawEllipse (x - 1.6f * (float) k, y - 0.6f * (float) k, 3.2f * (float) k, 1.2f * (float) k, 1.2f);
    }
}

// Takes no random draws, so the folds are identical for all seeds. Each fold is a wide faint
// stroke with a narrow highlight along the same path.
void materialSilk (juce::Graphics& g)
{
    for (int j = 0; j < 16; ++j)
    {
        juce::Path band;
        for (int x = 0; x <= 1320; x += 20)
        {
            const Pt p ((float) x, 30.0f * std::sin (0.004f * (float) x + 0.7f * (float) j) + 62.0f * (float) j + 40.0f);
            if (x == 0)
                band.startNewSubPath (p);
            else
                band.lineTo (p);
        }
        g.setColour (at (white, 0.07f));
        g.strokePath (band, juce::PathStrokeType (22.0f));
        g.setColour (at (white, 0.1f));
        g.strokePath (band, juce::PathStrokeType (3.0f));
    }
}

void materialKnit (juce::Graphics& g)
{
    for (int y = 50; y < 990; y += 12)
    {
        juce::Graphics::ScopedSaveState band (g);
        // The band is 17 high while rows are only 12 apart, so it overlaps the next row and leaves
        // room for the stroke width around each stitch.
        shellpattern::clipToBand (g, (float) y - 3.0f, (float) y + 14.0f);
        for (int x = 0; x < 1320; x += 12)
        {
            const auto fx = (float) x, fy = (float) y;
            g.setColour (at (white, 0.08f));
            // Two slanted strokes meet at (x + 6, y + 9) to form a V, and the short dark stroke
            // below the meeting point separates it from the next row.
            g.drawLine (fx, fy, fx + 6.0f, fy + 9.0f, 3.0f);
            g.drawLine (fx + 12.0f, fy, fx + 6.0f, fy + 9.0f, 3.0f);
            g.setColour (at (black, 0.1f));
            g.drawLine (fx + 6.0f, fy + 9.0f, fx + 6.0f, fy + 11.0f, 2.0f);
        }
    }
    paintStitching (g, at (white, 0.35f));
}

void materialCanvas (juce::Graphics& g)
{
    // The odd columns and rows are drawn at alpha 0, which shows nothing, so they are skipped.
    g.setColour (at (white, 0.05f));
    // The test passes for x = 0, 6, 12 and fails for 3, 9, so the threads are 6 apart. The rows
    // below follow the same rule.
    for (int x = 0; x < 1320; x += 3)
        if ((x / 3) % 2 == 0)
            g.fillRect ((float) x, 0.0f, 1.0f, 990.0f);
    g.setColour (at (black, 0.07f));
    for (int y = 0; y < 990; y += 3)
        if ((y / 3) % 2 == 0)
            g.fillRect (0.0f, (float) y, 1320.0f, 1.0f);
    paintStitching (g, at (black, 0.45f));
}

void materialCrystal (juce::Graphics& g, Draws& d)
{
    for (int i = 0; i < 40; ++i)
    {
        const auto x = 1320.0f * d.r();
        const auto y = 60.0f + 900.0f * d.r();
        const auto size = 60.0f + 140.0f * d.r();
        const auto a = d.r();
        const auto b = d.r();
        juce::Path shard;
        // One corner is the drawn point, the second lies a full size to the right and the third a
        // full size down. Each of those two is shifted along the other axis by up to half the
        // size.
        shard.addTriangle (x, y, x + size, y + (b - 0.5f) * size, x + (a - 0.5f) * size, y + size);
        g.setGradientFill (juce::ColourGradient (at (white, 0.18f), x, y, juce::Colour (0x0088ddff), x + size, y + size, false));
        g.fillPath (shard);
        g.setColour (at (white, 0.2f));
        g.strokePath (shard, juce::PathStrokeType (1.0f));
    }
}
} // namespace

void paintSurfaceFinish (juce::Graphics& g, int finish, const ShellPalette& palette, std::int32_t seed)
{
    // The offset 777 sets this sequence apart from the material's, so the two textures do not
    // place their marks at the same points. A finish without a case draws nothing.
    Draws d (Random48::seeded (offsetSeed (seed, 777), 1, 0));
    switch (finish)
    {
        case 1: surfaceCarbon (g); break;
        case 2: surfaceBrushed (g, d); break;
        case 3: surfaceMetalFlake (g, d, palette); break;
        case 4: surfaceMatte (g, d); break;
        case 5: surfacePearl (g); break;
        case 6: surfaceCrackle (g, d); break;
        case 7: surfaceHoloFoil (g); break;
        case 8: surfaceRubber (g); break;
        case 9: surfaceBattleWorn (g, d); break;
        default: break;
    }
}

void paintSkinMaterial (juce::Graphics& g, int material, const ShellPalette& palette, std::int32_t seed)
{
    Draws d (Random48::seeded (offsetSeed (seed, 991), 1, 0));
    switch (material)
    {
        case 1: materialDenim (g, d); break;
        case 2: materialDiamond (g, d); break;
        case 3: materialLeather (g, d, palette); break;
        case 4: materialSuede (g, d); break;
        case 5: materialChrome (g); break;
        case 6: materialGoldLeaf (g, d); break;
        case 7: materialWood (g, d); break;
        case 8: materialSilk (g); break;
        case 9: materialKnit (g); break;
        case 10: materialCanvas (g); break;
        case 11: materialCrystal (g, d); break;
        // The fur receives the seed and not d, because it sets up its own generator.
        case 12: paintFurHairs (g, palette, seed); break;
        default: break;
    }
}

void paintScratchMarks (juce::Graphics& g, std::int32_t seed)
{
    Draws d (Random48::seeded (seed, 97, 13));
    // Restores the clip on return. Without it, whatever is painted after the scratches would stay
    // confined to the controller outline.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (controllerOutline());

    // Between 0 and 6 groups, so some skins that qualify for scratches still show none.
    const auto groups = d.rand (7);
    for (int n = 0; n < groups; ++n)
    {
        const auto cy = 120.0f + 820.0f * d.r();
        const auto cx = 80.0f + 1160.0f * d.r();
        const auto kind = d.rand (3);
        // Kind 0 is a set of 3 or 4 marks, kind 1 a tight cluster of 5 to 8 finer ones, and kind 2
        // a single mark. Only the chosen branch draws, so kind 2 takes one number fewer and the
        // later draws move up.
        const auto count = kind == 0 ? 3 + d.rand (2) : kind == 1 ? 5 + d.rand (4) : 1;
        const auto theta = 3.14f * d.r();
        const auto baseLength = kind == 1 ? 40.0f + 50.0f * d.r() : 70.0f + 110.0f * d.r();
        const auto spacing = kind == 1 ? 4.0f + 3.0f * d.r() : 9.0f + 6.0f * d.r();
        const auto bend = 30.0f * (d.r() - 0.5f);
        const auto strength = kind == 0 ? 0.75f : kind == 1 ? 0.35f : 1.0f;
        // u points along the scratch and v at right angles to it. Both have length 1, so the
        // offsets below are plain distances.
        const Pt u (std::cos (theta), std::sin (theta)), v (-std::sin (theta), std::cos (theta));

        // With 4 marks and a spacing of 10 the offsets are -15, -5, 5 and 15. A single mark gets 0
        // and lies on the group's point.
        for (int k = 0; k < count; ++k)
        {
            // Centred on the group's point: the offsets run symmetrically about 0.
            const auto o = ((float) k - (float) (count - 1) / 2.0f) * spacing;
            const auto length = (0.8f + 0.3f * d.r()) * baseLength;
            // Before the random factor of 0.7 to 1.2 the width is 1 for kind 1, 3.4 for kind 0 and
            // 3.8 for kind 2.
            const auto width = (0.7f + 0.5f * d.r()) * (kind == 1 ? 1.0f : 1.6f * strength + 2.2f);
            const auto centre = Pt (cx, cy) + v * o;
            const auto start = centre - u * (length / 2.0f);
            const auto end = centre + u * (length / 2.0f);
            // The control point is pushed sideways by bend, at most 15. A quadratic curve moves
            // half as far at its middle, so a mark bows by 7.5 at most, and marks in one group bow
            // the same way.
            const auto control = (start + end) * 0.5f + v * bend;
            juce::Path curve;
            curve.startNewSubPath (start);
            curve.quadraticTo (control, end);
            const juce::PathStrokeType light (0.6f * width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            const juce::PathStrokeType dark (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            // The light stroke is shifted so that it covers 0.3 to 0.9 of the width to one side,
            // while the dark one covers 0.5 on both. Drawn second, the dark groove leaves a lit
            // rim from 0.5 to 0.9, which makes the scratch look cut in.
            const auto shift = v * (0.6f * width);
            g.setColour (at (white, 0.06f + 0.18f * strength));
            g.strokePath (curve, light, juce::AffineTransform::translation (shift.x, shift.y));
            g.setColour (at (black, 0.28f + 0.35f * strength));
            g.strokePath (curve, dark);
        }
    }
}
