/*
 * Paints one of ten animal prints over a 1320 by 990 ground. The entry point turns the skin seed
 * into a variant, which fixes four colours and a size factor, lays the first colour as ground,
 * then hands over to the painter for the kind. The painters share one context and take their
 * places and their variation from it, so the order in which random numbers are drawn is part of
 * the picture: one extra draw changes everything painted after it.
 */
#include "ui/pad/shell/ShellPatternKinds.h"

#include "skins/model/SkinColours.h"
#include "ui/look/LookState.h"

#include <cmath>

// Kinds 40..49: animal prints with colours and a size of their own, chosen by the skin's print variant.

namespace shellpattern
{
namespace
{
using Pt = juce::Point<float>;

// Rows are indexed by kind minus 40, so kind 43 reads the fourth row. The first entry is the
// ground the entry point lays; the other three mean whatever the painter of that row makes of
// them.
const juce::uint32 printColours[10][4] = {
    { 0xffd9a44a, 0xffe9c27a, 0xff1d140c, 0xfff6e2b0 }, { 0xfff0dcb0, 0xffc9803a, 0xff8a4a1a, 0xfffaf0d8 },
    { 0xfff4f2ee, 0xffe6e0d8, 0xff141416, 0xffffc9c9 }, { 0xff6b7a3a, 0xffa4a860, 0xff2a2c14, 0xffd8d4a0 },
    { 0xff3a4a2a, 0xff5c6c3c, 0xff1a2012, 0xff8a9a60 }, { 0xffcf9a3e, 0xffe6bc6a, 0xff18110a, 0xff5a3a1a },
    { 0xff0a4a5a, 0xff1f8a7a, 0xff0a1a4a, 0xffd4af37 }, { 0xff4a2410, 0xffa8601a, 0xff1c0c06, 0xffe8a040 },
    { 0xfff8f8f6, 0xffeeeeea, 0xff0e0e10, 0xffdcdcd8 }, { 0xff3a3a44, 0xff8a8aa0, 0xff16161c, 0xffe8e8f0 },
};

// Restyles one table colour. Most cases mix it towards a fixed tint, the number being the share of
// the tint: case 1 takes 55 percent of the pale colour and keeps 45 percent of the original.
// Variant 0 falls to the default and leaves the table as it is.
juce::Colour colourVariant (juce::Colour c, int v)
{
    switch (v)
    {
        case 1: return c.interpolatedWith (juce::Colour (0xfff2f4f8), 0.55f);
        case 2: return c.interpolatedWith (juce::Colour (0xffd4a017), 0.35f);
        case 3: return c.interpolatedWith (juce::Colour (0xff0b0d1a), 0.5f);
        case 4: return c.interpolatedWith (juce::Colour (0xffb0202a), 0.35f);
        case 5: return c.interpolatedWith (juce::Colour (0xfffff8ee), 0.7f);
        case 6: return c.withSaturation (c.getSaturation() * 0.3f);
        case 7:
            // The hue moves almost to the opposite side of the wheel, and a sum past 1 wraps
            // round: 0.8 becomes 1.25, which is 0.25. The next step replaces the saturation passed
            // here with full saturation, so even a dull colour comes out vivid.
            return juce::Colour::fromHSV (c.getHue() + 0.45f, c.getSaturation(), c.getBrightness(), c.getFloatAlpha())
                .withSaturation (1.0f)
                .brighter (0.3f);
        case 8: return c.interpolatedWith (juce::Colour (0xffc2a878), 0.4f);
        case 9: return c.interpolatedWith (juce::Colour (0xffcfefff), 0.5f);
        default: return c;
    }
}

// Builds an irregular blob from points on an ellipse, each pushed in or out at random. The factor
// lies between 1 - jitter / 2 and 1 + jitter / 2, so a jitter of 0.3 gives 0.85 to 1.15 of the
// radii.
juce::Path spotPath (juce::Random& rng, Pt centre, float rx, float ry, float rotation, int segments, float jitter)
{
    juce::Path p;
    // The bound is inclusive, so the last point returns to the first angle but with a radius of
    // its own. A spot therefore uses segments + 1 random numbers: eight for seven segments.
    for (int k = 0; k <= segments; ++k)
    {
        const auto theta = (float) k / (float) segments * juce::MathConstants<float>::twoPi;
        const auto f = 1.0f - 0.5f * jitter + jitter * rng.nextFloat();
        const Pt point (centre.x + std::cos (theta) * rx * f, centre.y + std::sin (theta) * ry * f);
        if (k == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }
    p.closeSubPath();
    // Rounding happens before the turn, while rx and ry still lie along the axes. The turn is
    // about the centre, so the spot stays where it was scattered.
    auto out = p.createPathWithRoundedCorners (0.6f * std::min (rx, ry));
    out.applyTransform (juce::AffineTransform::rotation (rotation, centre.x, centre.y));
    return out;
}

// Ties the context to one variant's colours and size. The painters are const yet still draw and
// advance the generator, because the context is held by reference. It is filled by position, so
// the order of the three fields matters.
struct Print
{
    ShellPatternContext& c;
    PrintColours colours;
    float s;

    juce::Colour C (int k) const { return colours[(size_t) k]; }
    float n() const { return c.rng.nextFloat(); }
    juce::Path spot (Pt centre, float rx, float ry, float rotation, int segments, float jitter) const
    {
        return spotPath (c.rng, centre, rx, ry, rotation, segments, jitter);
    }

    void cheetah() const
    {
        // The first argument falls with the square of the size while the second grows with it,
        // which keeps the coverage about even. At size 0.75 they are 924 and 19.5, at size 1.2
        // they are 361 and 31.2.
        for (auto p : c.scatter ((int) (520.0f / (s * s)), 26.0f * s, 60.0f, 990.0f))
        {
            c.g.setColour (at (C (2), 0.92f));
            // Random numbers are taken in statements of their own. C++ leaves the evaluation order
            // of call arguments open, so drawing them inside the call could give different spots
            // from one compiler to the next.
            const auto rotation = 3.0f * n();
            const auto ry = s * (4.5f + 3.5f * n());
            const auto rx = s * (5.0f + 4.0f * n());
            c.g.fillPath (spot (p, rx, ry, rotation, 7, 0.3f));
        }
    }

    void giraffe() const
    {
        // A second ground in the fourth colour goes over the one the entry point laid, so this is
        // the colour that shows between the patches.
        c.g.setColour (C (3));
        c.g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
        for (auto p : c.scatter ((int) (110.0f / (s * s)), 70.0f * s, 60.0f, 990.0f))
        {
            const auto big = s * (30.0f + 10.0f * n());
            const auto rotation = 3.0f * n();
            const auto ry = big * (0.8f + 0.3f * n());
            c.g.setColour (at (C (1), 0.95f));
            c.g.fillPath (spot (p, big, ry, rotation, 6, 0.25f));
            c.g.setColour (at (C (2), 0.35f));
            // The inner patch has its own turn, so it does not simply repeat the outline of the
            // outer one. It must come second or the outer patch would hide it.
            const auto inner = 3.0f * n();
            c.g.fillPath (spot (p, 0.55f * big, 0.45f * big, inner, 6, 0.3f));
        }
    }

    void cow() const
    {
        // Large patches first. The count is divided by the size once, not twice as in the denser
        // prints: 18 at size 0.75 and 11 at size 1.2.
        for (auto p : c.scatter ((int) (14.0f / s), 220.0f * s, 60.0f, 990.0f))
        {
            c.g.setColour (at (C (2), 0.95f));
            const auto rotation = 3.0f * n();
            const auto ry = s * (45.0f + 60.0f * n());
            const auto rx = s * (60.0f + 80.0f * n());
            c.g.fillPath (spot (p, rx, ry, rotation, 12, 0.55f));
        }
        // Small splashes follow with a fixed count and spacing; only their radii scale with the
        // size.
        for (auto p : c.scatter (10, 120.0f, 60.0f, 990.0f))
        {
            c.g.setColour (at (C (2), 0.9f));
            const auto rotation = 3.0f * n();
            const auto ry = s * (8.0f + 12.0f * n());
            const auto rx = s * (10.0f + 14.0f * n());
            c.g.fillPath (spot (p, rx, ry, rotation, 8, 0.5f));
        }
    }

    void snakeskin() const
    {
        // A diamond is d wide and 1.1 d tall while rows are 0.8 d apart, so neighbouring rows
        // interlock. At size 1 that is 16 by 17.6 with a step of 12.8.
        const auto d = 16.0f * s;
        // Rows are counted, not recovered from the summed y, which could land a hair below a row boundary.
        int row = 0;
        for (auto y = 0.0f; y < 1000.0f; y += 0.8f * d, ++row)
        {
            // Integer division groups the rows in fours, and one group in three is dark: rows 0 to
            // 3 are dark, 4 to 11 light, 12 to 15 dark again.
            const auto colour = (row / 4) % 3 == 0 ? C (2) : C (1);
            // The saved state drops this row's clip at the end of the pass. Clips only ever
            // narrow, so without it the rows further down would be cut away.
            juce::Graphics::ScopedSaveState band (c.g);
            clipToBand (c.g, y - 0.55f * d - 3.0f, y + 0.55f * d + 3.0f);
            // Odd rows start half a diamond to the right, which sets them into the notches of the
            // row above.
            for (auto x = (float) (row % 2) * 0.5f * d; x < 1320.0f; x += d)
            {
                juce::Path diamond;
                diamond.startNewSubPath (x, y - 0.55f * d);
                diamond.lineTo (x + 0.5f * d, y);
                diamond.lineTo (x, y + 0.55f * d);
                diamond.lineTo (x - 0.5f * d, y);
                diamond.closeSubPath();
                c.g.setColour (at (colour, 0.85f));
                c.g.fillPath (diamond);
                c.g.setColour (at (C (3), 0.35f));
                c.g.drawLine (x - 0.3f * d, y - 0.12f * d, x, y - 0.4f * d, 1.0f);
                c.g.setColour (at (black, 0.35f));
                c.g.strokePath (diamond, juce::PathStrokeType (0.8f));
            }
        }
    }

    void croc() const
    {
        for (auto y = 20.0f; y < 1000.0f;)
        {
            const auto h = s * (26.0f + 20.0f * n());
            // A random start up to 30 left of the edge keeps the first seams of successive rows
            // from lining up.
            auto x = -30.0f * n();
            juce::Graphics::ScopedSaveState band (c.g);
            clipToBand (c.g, y - 3.0f, y + h + 3.0f);
            while (x < 1320.0f)
            {
                const auto w = s * (28.0f + 34.0f * n());
                // The inset of 2 on every side leaves a seam of 4 between tiles. The smallest
                // tile, at size 0.75, is 17 by 15.5, still larger than twice its corner radius of
                // 5.25.
                const juce::Rectangle<float> tile (x + 2.0f, y + 2.0f, w - 4.0f, h - 4.0f);
                c.g.setColour (at (C (1), 0.9f));
                c.g.fillRoundedRectangle (tile, 7.0f * s);
                c.g.setColour (at (C (3), 0.35f));
                // A light outline shifted up and left and a dark one shifted down and right make
                // the tile look raised. The dark one is drawn last and wins where they cross.
                c.g.drawRoundedRectangle (tile.translated (-1.0f, -1.0f), 7.0f * s, 1.4f);
                c.g.setColour (at (C (2), 0.8f));
                c.g.drawRoundedRectangle (tile.translated (1.0f, 1.5f), 7.0f * s, 1.6f);
                x += w;
            }
            // The loop header has no step, so this is what ends it. The row height is random and
            // has to be added after the tiles have used it.
            y += h;
        }
    }

    void jaguar() const
    {
        for (auto p : c.scatter ((int) (70.0f / (s * s)), 86.0f * s, 30.0f, 1000.0f))
        {
            const auto big = s * (22.0f + 12.0f * n());
            c.g.setColour (at (C (1), 0.9f));
            const auto rotation = 3.0f * n();
            c.g.fillPath (spot (p, 0.85f * big, 0.7f * big, rotation, 9, 0.35f));

            // Four to six arcs share the full turn. Each covers 60 to 85 percent of its step, and
            // the rest is the gap in the rosette; with four arcs the step is 1.57 radians and an
            // arc is 0.94 to 1.34 long.
            const auto arcs = 4 + c.rng.nextInt (3);
            auto start = 6.28f * n();
            const auto step = juce::MathConstants<float>::twoPi / (float) arcs;
            c.g.setColour (at (C (2), 0.95f));
            for (int k = 0; k < arcs; ++k)
            {
                const auto sweep = step * (0.6f + 0.25f * n());
                juce::Path arc;
                arc.addCentredArc (p.x, p.y, big, 0.85f * big, 0.0f, start, start + sweep, true);
                c.g.strokePath (arc, roundStroke (0.3f * big));
                start += step;
            }
            // A fresh bound before every dot: one to three dots.
            for (int dots = 0; dots < c.rng.nextInt (3) + 1; ++dots)
            {
                // The first dot is certain, a second follows two times in three, and a third one
                // time in three after that. Dots stay within 0.3 of the radius, clear of the ring.
                const auto rho = 0.3f * big * n();
                const auto angle = 6.28f * n();
                c.g.fillEllipse (p.x + std::cos (angle) * rho - 3.5f * s, p.y + std::sin (angle) * rho - 3.5f * s, 7.0f * s, 7.0f * s);
            }
        }
    }

    void peacock() const
    {
        for (auto p : c.scatter ((int) (60.0f / (s * s)), 110.0f * s, 30.0f, 1000.0f))
        {
            const auto f = s * (26.0f + 10.0f * n());
            const auto turn = 0.8f * n() - 0.4f;
            c.g.setColour (at (C (1), 0.4f));
            for (int j = 0; j < 26; ++j)
            {
                // The strands span 1.5 radians in steps of 0.06. With y pointing down, angles
                // around 1.2 to 2.7 hang the fan below the eye, leaning left. They start at the
                // centre, and the ellipses drawn afterwards hide their roots.
                const auto theta = 1.2f + turn + 0.06f * (float) j;
                c.g.drawLine (p.x, p.y, p.x + 3.0f * f * std::cos (theta), p.y + 3.0f * f * std::sin (theta), 0.7f);
            }
            c.g.setColour (at (C (3), 0.9f));
            c.g.fillEllipse (p.x - f, p.y - 1.2f * f, 2.0f * f, 2.4f * f);
            c.g.setColour (at (C (1), 0.95f));
            c.g.fillEllipse (p.x - 0.75f * f, p.y - 0.9f * f, 1.5f * f, 1.8f * f);
            c.g.setColour (at (C (2), 0.95f));
            c.g.fillEllipse (p.x - 0.5f * f, p.y - 0.55f * f, f, 1.1f * f);
            c.g.setColour (at (black, 0.8f));
            c.g.fillEllipse (p.x - 0.28f * f, p.y - 0.28f * f, 0.56f * f, 0.62f * f);
        }
    }

    void tortoiseshell() const
    {
        // Each colour gets its own scatter, and the layers blend in this order, so the third
        // colour lies on top.
        for (const auto layer : { C (1), C (3), C (2) })
            for (auto p : c.scatter ((int) (60.0f / s), 60.0f * s, 60.0f, 990.0f))
            {
                const auto big = s * (30.0f + 50.0f * n());
                // The fade reaches zero at the full radius, so bulges beyond it vanish. On the
                // short side the path can end sooner: at 0.6 of the radius, 40 percent of the
                // strength is left and the edge shows.
                c.g.setGradientFill (juce::ColourGradient (at (layer, 0.75f), p.x, p.y, at (layer, 0.0f), p.x + big, p.y, true));
                const auto rotation = 3.0f * n();
                const auto ry = big * (0.6f + 0.4f * n());
                c.g.fillPath (spot (p, big, ry, rotation, 10, 0.5f));
            }
    }

    void dalmatian() const
    {
        for (auto p : c.scatter ((int) (200.0f / (s * s)), 40.0f * s, 60.0f, 990.0f))
        {
            const auto q = n();
            // Squaring favours small spots: half of them fall below 8 times the size, although the
            // range runs from 4 to 20.
            const auto big = s * (4.0f + 16.0f * q * q);
            c.g.setColour (at (C (2), 0.95f));
            const auto rotation = 3.0f * n();
            const auto ry = big * (0.7f + 0.3f * n());
            c.g.fillPath (spot (p, big, ry, rotation, 8, 0.4f));
        }
    }

    void feathers() const
    {
        const auto hw = 30.0f * s, length = 70.0f * s;
        // Rows are laid from the bottom up, so a higher row covers the tops of the one below it.
        // At size 1 a feather is 70 long and rows are 40 apart, so 30 are overlapped.
        auto y = 1000.0f;
        do
        {
            juce::Graphics::ScopedSaveState band (c.g);
            clipToBand (c.g, y - length - 4.0f, y + 4.0f);
            // The row's parity is read back from y, since two steps make 80 times the size. At
            // size 1, y = 1000 leaves 40 and shifts the row by 26, half a column; y = 960 leaves 0
            // and does not.
            for (auto x = std::fmod (y, 80.0f * s) < 40.0f * s ? 0.0f : 26.0f * s; x < 1360.0f; x += 52.0f * s)
            {
                const auto angle = (n() - 0.5f) * 0.3f;
                juce::Path vane;
                vane.startNewSubPath (x, y);
                vane.quadraticTo (x - hw, y - 0.5f * length, x, y - length);
                vane.quadraticTo (x + hw, y - 0.5f * length, x, y);
                vane.closeSubPath();
                vane.applyTransform (juce::AffineTransform::rotation (angle, x, y));
                c.g.setGradientFill (juce::ColourGradient (at (C (1), 0.95f), x, y - length, at (C (2), 0.95f), x, y, false));
                c.g.fillPath (vane);
                c.g.setColour (at (C (3), 0.5f));
                for (int k = 1; k <= 7; ++k)
                {
                    const auto yk = y - length * (float) k / 8.0f;
                    c.g.drawLine (x, yk, x - 0.5f * hw, yk + 0.08f * length, 0.6f);
                    c.g.drawLine (x, yk, x + 0.5f * hw, yk + 0.08f * length, 0.6f);
                }
                c.g.setColour (at (C (3), 0.8f));
                c.g.drawLine (x, y, x, y - length, 1.2f);
            }
            y -= 40.0f * s;
        } while (y > -40.0f);
    }
};
} // namespace

// Variants below 10 restyle the table row; from 10 on the skin's own palette is used, with its
// first two colours swapped so that the second becomes the ground. The kind is clamped, so a kind
// above 49 reads the last row, matching the default painter.
PrintColours animalPrintColours (int kind, int variant, const ShellPalette& palette)
{
    PrintColours out;
    if (variant < 10)
    {
        for (size_t k = 0; k < 4; ++k)
            out[k] = colourVariant (juce::Colour (printColours[juce::jlimit (40, 49, kind) - 40][k]), variant);
    }
    else
    {
        out = palette;
        std::swap (out[0], out[1]);
    }
    return out;
}

// Only the last digit counts, giving 0.75 to 1.2: variants 3 and 13 both give 0.9. The painters
// divide by this value, so it must stay above zero.
float animalPrintSize (int variant)
{
    return 0.75f + 0.05f * (float) (variant % 10);
}

void paintAnimalPrint (ShellPatternContext& c, int kind)
{
    // The variant comes from the global skin seed, not from the context, so the seed has to be set
    // before painting.
    const auto v = animalPrintVariant (activeSkinSeed);
    const Print print { c, animalPrintColours (kind, v, c.palette), animalPrintSize (v) };

    c.g.setColour (at (print.C (0), 0.92f));
    c.g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);

    switch (kind)
    {
        case 40: print.cheetah(); break;
        case 41: print.giraffe(); break;
        case 42: print.cow(); break;
        case 43: print.snakeskin(); break;
        case 44: print.croc(); break;
        case 45: print.jaguar(); break;
        case 46: print.peacock(); break;
        case 47: print.tortoiseshell(); break;
        case 48: print.dalmatian(); break;
        default: print.feathers(); break;
    }
}
} // namespace shellpattern
