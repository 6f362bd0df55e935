/*
 * Paints wear onto a pad shell in layers: rubbed edges, shine where hands rest, scratches, arc
 * scuffs, chips, then grime over everything. The outline is sampled into points once, and those
 * points place both the edge rub and the chips near the rim. One random stream, started from the
 * seed, feeds the layers in turn, so the order and number of draws are part of the look: adding or
 * removing one changes what is drawn after it. The longer paintShellWear does the work and returns
 * mark counts; the shorter one supplies the current wear level and seed.
 */
#include "ui/pad/shell/ShellLayers.h"

#include "skins/model/SkinColours.h"
#include "engine/dsp/SeededRandom.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"

#include <algorithm>
#include <cmath>

// Used-shell marks. Positions come from the seed, the level only decides how much shows, so a shell wears
// the same way every time its level is raised.

namespace
{
using Pt = juce::Point<float>;

struct Draws
{
    explicit Draws (std::int32_t seed) : rng (Random48::seeded (seed, 1, 0)) {}
    float r() { return rng.nextFloat(); }
    int rand (int n) { return rng.nextInt (n); }
    bool coin() { return (rng.next32() & 0x40000000u) != 0; }
    Random48 rng;
};

// The cast picks the byte overload of withAlpha, so alpha runs from 0 to 255 here; at() below
// takes 0 to 1.
juce::Colour byteAlpha (juce::Colour c, int alpha) { return c.withAlpha ((juce::uint8) alpha); }
juce::Colour at (juce::Colour c, float a) { return c.withAlpha (juce::jlimit (0.0f, 1.0f, a)); }

const juce::Colour black { 0xff000000 }, white { 0xffffffff };

// Soft materials get dark gouges with creases in the chip pass; the others get filled chips with a
// lit rim.
bool softMaterial (int material)
{
    return material == 1 || material == 4 || material == 8 || material == 9 || material == 10 || material == 12;
}

void line (juce::Graphics& g, Pt a, Pt b, float width)
{
    g.drawLine ({ a, b }, width);
}
} // namespace

// Flattens the outline into straight pieces and samples each one. The list is built on the first
// call and kept, so the returned reference stays valid.
const std::vector<Pt>& outlineSamplePoints()
{
    static const std::vector<Pt> points = [] {
        std::vector<Pt> out;
        juce::PathFlatteningIterator it (controllerOutline(), juce::AffineTransform(), 0.5f);
        while (it.next())
        {
            const Pt a (it.x1, it.y1), b (it.x2, it.y2);
            const auto length = a.getDistanceFrom (b);
            // A piece 10 long gives points at 0, 4 and 8, and the next piece supplies its end. A
            // piece of zero length gives none, so d / length never divides by zero.
            for (auto d = 0.0f; d < length; d += 4.0f)
                out.push_back (a + (b - a) * (d / length));
        }
        return out;
    }();
    return points;
}

ShellWearCounts paintShellWear (juce::Graphics& g, int material, juce::Colour c, int level, std::int32_t seed)
{
    ShellWearCounts counts;
    // Levels outside 0 to 10 are clamped: 5 gives 0.5, 15 gives 1. At 0 the function returns
    // before it draws anything.
    const auto w = (float) juce::jlimit (0, 10, level) / 10.0f;
    if (w <= 0.0f)
        return counts;

    const auto soft = softMaterial (material);
    const auto bright = c.getPerceivedBrightness() > 0.62f;
    juce::Colour edge (0xff6b6a66), scratch;
    if (! bright)
    {
        // Darker shells show wear as a lighter, greyer tint of their own hue; bright ones keep the
        // fixed grey edge and get darker scratches.
        const auto b = c.brighter (1.1f);
        edge = juce::Colour::fromHSV (b.getHue(), 0.4f * c.getSaturation(), b.getBrightness(), b.getFloatAlpha());
        const auto light = c.brighter (1.4f);
        scratch = juce::Colour::fromHSV (light.getHue(), 0.3f * c.getSaturation(), light.getBrightness(), c.getFloatAlpha());
    }
    else
    {
        scratch = c.darker (0.55f);
    }

    // Unsigned arithmetic lets a large seed wrap, where a signed product could overflow, which is
    // undefined. Seed 1 becomes 10.
    Draws d ((std::int32_t) ((std::uint32_t) seed * 7u + 3u));
    const auto& samples = outlineSamplePoints();

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (controllerOutline());

    // Rubbed edges, in patches along the outline.
    {
        const auto a = 6.0f * d.r();
        const auto b = 6.0f * d.r();
        g.setColour (edge);
        // Writing the test as i + 2 < size keeps it right for an empty list, where size() - 2
        // would wrap to a huge number.
        for (size_t i = 0; i + 2 < samples.size(); i += 2)
        {
            // o swings between 0 and 1 and forms the patches. With o = 0.5 and w = 0.5, f is
            // 0.125, which gives alpha 0.1 and width 6; lower values of o soon fall under the
            // cut-off and leave gaps.
            const auto o = 0.5f + 0.5f * std::sin (0.011f * (float) i + a) * std::sin (0.043f * (float) i + b);
            const auto f = (1.6f * o - 0.55f) * w;
            if (f > 0.02f)
            {
                g.setColour (at (edge, std::min (0.6f, 0.8f * f)));
                line (g, samples[i], samples[i + 2], 3.0f + 12.0f * o * w);
            }
        }
    }

    // Where hands rest.
    for (const Pt p : { Pt (200, 800), Pt (1120, 800), Pt (410, 560), Pt (910, 560) })
    {
        const auto radius = p.y > 700.0f ? 150.0f : 70.0f;
        // The gradient reaches zero alpha exactly at the ellipse's radius, so the shine has no
        // visible rim.
        g.setGradientFill (juce::ColourGradient (at (white, 0.07f * w), p.x, p.y, white.withAlpha ((juce::uint8) 0), p.x + radius, p.y, true));
        g.fillEllipse (p.x - radius, p.y - radius, 2.0f * radius, 2.0f * radius);
    }

    static const Pt hotSpots[] = { { 200, 790 }, { 1120, 790 }, { 410, 560 }, { 910, 560 }, { 660, 300 }, { 660, 840 } };
    counts.scratches = 8 + (int) (50.0f * w);
    const auto strength = 0.5f + 0.6f * w;
    // No draw in this loop depends on the level, so the scratches of a low level come back in the
    // same places at a higher one, with more added after them. Level 5 makes 33.
    for (int s = 0; s < counts.scratches; ++s)
    {
        float x, y;
        if (d.r() < 0.7f)
        {
            const auto spot = hotSpots[d.rand (6)];
            y = spot.y + (d.r() - 0.5f) * 200.0f;
            x = spot.x + (d.r() - 0.5f) * 260.0f;
        }
        else
        {
            y = 80.0f + 870.0f * d.r();
            x = 1320.0f * d.r();
        }
        const auto theta = juce::MathConstants<float>::pi * d.r();
        const auto baseLength = 20.0f + 70.0f * d.r();
        const auto strokes = 2 + d.rand (6);
        const Pt u (std::cos (theta), std::sin (theta)), v (-std::sin (theta), std::cos (theta));

        for (int k = 0; k < strokes; ++k)
        {
            // Each draw has its own statement, which fixes their order; C++ leaves the order of
            // operands within one expression open.
            const auto across = 14.0f * (d.r() - 0.5f);
            const auto along = 20.0f * (d.r() - 0.5f);
            const auto length = (0.4f + 0.7f * d.r()) * baseLength;
            const auto bend = (d.r() - 0.5f) * length * 0.12f;
            const auto alpha = (0.2f + 0.3f * d.r()) * strength;
            const auto width = 0.7f + 0.7f * d.r();
            const auto start = Pt (x, y) + v * across + u * along;
            const auto end = start + u * length;
            // Moving the control point sideways by bend shifts the middle of the curve by half of
            // that.
            const auto control = (start + end) * 0.5f + v * bend;
            const auto curve = [&] (float t) { return start * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + end * (t * t); };
            // The curve is drawn as three chords, the outer two at 0.55 of the alpha, so a stroke
            // fades towards its ends.
            const Pt p1 = curve (1.0f / 3.0f), p2 = curve (2.0f / 3.0f);
            g.setColour (at (scratch, 0.55f * alpha));
            line (g, start, p1, width);
            g.setColour (at (scratch, alpha));
            line (g, p1, p2, width);
            g.setColour (at (scratch, 0.55f * alpha));
            line (g, p2, end, width);
            // This draw is used up whether or not the stroke gets its shadow line, so the strokes
            // after it don't move.
            if (d.r() < 0.25f)
            {
                g.setColour (at (black, 0.6f * alpha));
                line (g, start + Pt (0.4f, 0.6f), end + Pt (0.4f, 0.6f), 0.8f * width);
            }
        }
    }

    // Compared in float: level 3 gives exactly 0.3f and draws none.
    if (w > 0.3f)
    {
        counts.arcScuffs = (int) (40.0f * w);
        g.setColour (at (scratch, 0.05f * w));
        for (int k = 0; k < counts.arcScuffs; ++k)
        {
            const auto y = 300.0f + 420.0f * d.r();
            const auto x = (0.25f + 0.5f * d.r()) * 1320.0f;
            const auto radius = 10.0f + 40.0f * d.r();
            const auto start = 6.28f * d.r();
            const auto end = start + 0.6f + 1.2f * d.r();
            juce::Path arc;
            arc.addCentredArc (x, y, radius, radius, 0.0f, start, end, true);
            g.strokePath (arc, juce::PathStrokeType (0.5f));
        }
    }

    counts.chips = 3 + (int) (44.0f * w);
    juce::Colour chip (0xff3c3d42);
    // The coin takes a draw on darker shells only, so the chips of a bright shell start one draw
    // earlier in the stream.
    if (! bright)
        chip = juce::Colour (d.coin() ? 0xff9a9da3 : 0xffd9d6cc);
    for (int k = 0; k < counts.chips; ++k)
    {
        const auto a = d.r();
        const auto t = d.r();
        // Taken before the branch so that both kinds of chip use the same draws. q places the chip
        // and t sets its inset or its height.
        const auto q = d.rng.next32();
        float x, y, small, range;
        if (a < 0.72f && ! samples.empty())
        {
            // Scales q from the 32-bit range to an index without a modulo: with 1000 samples,
            // 2147483648 picks number 500. The product needs 64 bits.
            const auto p = samples[(size_t) (((std::uint64_t) samples.size() * q) >> 32)];
            const auto towards = Pt (660.0f, 544.5f) - p;
            // The floor avoids a division by zero for a sample at the centre. With t = 0.5 the
            // chip moves 3.5 units inwards.
            const auto distance = std::max (0.001f, towards.getDistanceFromOrigin());
            const auto moved = p + towards * ((1.0f + 5.0f * t) / distance);
            x = moved.x;
            y = moved.y;
            small = 3.0f;
            range = 8.0f;
        }
        else
        {
            y = 90.0f + 850.0f * t;
            // The largest q values round up to 2^32 as floats, which would give 1.0; the cap keeps
            // the fraction below 1.
            x = 1320.0f * std::min ((float) q * (1.0f / 4294967296.0f), 0.99999988f);
            small = 1.8f;
            range = 4.0f;
        }
        const auto size = range * d.r() * (w + 0.5f) + small;
        const auto stretch = 0.6f + 0.8f * d.r();
        const auto turn = 3.14f * d.r();
        const auto corners = 9 + d.rand (5);
        juce::Path outline;
        // The last point lies in the same direction as the first but draws its own radius, so 9
        // corners use ten draws.
        for (int j = 0; j <= corners; ++j)
        {
            const auto angle = juce::MathConstants<float>::twoPi * (float) j / (float) corners;
            const auto radius = (0.45f + 0.55f * d.r()) * size;
            const Pt point (x + std::cos (angle) * radius * stretch, y + std::sin (angle) * radius);
            if (j == 0)
                outline.startNewSubPath (point);
            else
                outline.lineTo (point);
        }
        outline.closeSubPath();
        // The stretch was applied along x only; turning the outline about its own centre points it
        // in any direction.
        outline.applyTransform (juce::AffineTransform::rotation (turn, x, y));

        if (! soft)
        {
            // The order matters: the fill covers the inner part of the shadow line, leaving it
            // visible at the lower right, and the light rim goes on last at the upper left.
            g.setColour (byteAlpha (black, 76));
            g.strokePath (outline, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.5f, 0.7f));
            g.setColour (byteAlpha (chip, 235));
            g.fillPath (outline);
            g.setColour (byteAlpha (chip.darker (0.35f), 128));
            g.fillEllipse (x - 0.18f * size, y - 0.12f * size, 0.36f * size, 0.24f * size);
            g.setColour (byteAlpha (c.brighter (0.9f), 140));
            g.strokePath (outline, juce::PathStrokeType (0.6f), juce::AffineTransform::translation (-0.3f, -0.4f));
        }
        else
        {
            g.setColour (byteAlpha (black, 140));
            g.fillPath (outline);
            g.setColour (byteAlpha (c.brighter (0.6f), 128));
            for (int f = 0; f < 4; ++f)
            {
                const auto angle = 6.28f * d.r();
                line (g, { x, y }, { x + std::cos (angle) * 1.5f * size, y + std::sin (angle) * 1.5f * size }, 1.0f);
            }
        }
    }

    const juce::Colour grime (0xff1a140c);
    // The gradient is clear down to y = 300 and darkens to its full alpha at 990, so grime gathers
    // on the lower part. The clip set earlier keeps the full rectangle inside the shell.
    g.setGradientFill (juce::ColourGradient (grime.withAlpha ((juce::uint8) 0), 0.0f, 300.0f, at (grime, 0.1f * w), 0.0f, 990.0f, false));
    g.fillRect (0.0f, 0.0f, 1320.0f, 990.0f);
    return counts;
}

void paintShellWear (juce::Graphics& g, int material, juce::Colour base)
{
    paintShellWear (g, material, base, skinWearLevel(), activeSkinSeed);
}
