// The FERRO view: a ferrofluid blob that grows spikes on the bands and drips on onsets.

#include "ui/screen/views/ViewContext.h"
#include "ui/screen/views/StrokeKit.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Moves x towards target by a share that depends on dt, so the pace is the same at any frame rate.
// With rate 30 and dt 1/60 the share is 1 - exp(-0.5), about 0.39; it stays below 1 in exact
// terms, so a long frame cannot overshoot.
inline float approach (float x, float target, float rate, float dt) noexcept
{
    return x + (1.0f - std::exp (-rate * dt)) * (target - x);
}

// fmod keeps the sign of its input, so a negative rest gets one turn added: -0.5 becomes about
// 5.78.
inline float wrapAngle (float a) noexcept
{
    a = std::fmod (a, twoPi);
    return a < 0.0f ? a + twoPi : a;
}

// Negative levels are raised to 0 because the callers take a fractional power, which is not a
// number for a negative base. An index outside the bands reads the nearest one.
inline float band (const ScreenAnalyser& analyser, int index) noexcept
{
    return std::max (0.0f, analyser.bands[(size_t) juce::jlimit (0, ScreenAnalyser::numBands - 1, index)]);
}

/** What every FERRO paint builds its outline and strokes in, kept so that their storage is reused. Message
    thread only; nothing in it carries over from one paint to the next. */
struct FerroScratch
{
    // points takes the full outline and line its thinned copy, from which both the filled outline
    // and the strokes are made.
    std::vector<juce::Point<float>> points, line;
    juce::Path outline, stroke;
};

FerroScratch& scratch()
{
    static FerroScratch s;
    return s;
}
} // namespace

// Radius of the blob without spikes, as a fraction of the smaller side of the view; painting
// multiplies it by S. At rest it stays near 0.165, and full bass with a full onset scales that by
// 1.42. Every sine takes a whole multiple of a, so the radius at a full turn equals the one at 0
// and the outline closes without a step.
float ScreenVisuals::ferroRadius (float a) const noexcept
{
    const float t = time, B = ferroBass, O = ferroOnset;
    return (1.0f + 0.035f * std::sin (3.0f * a + 1.1f * t) + 0.025f * std::sin (5.0f * a - 0.8f * t)
            + 0.06f * B * std::sin (2.0f * a + 2.3f * t))
         * (1.0f + 0.34f * B + 0.08f * O) * 0.165f;
}

// Advances the state that paintFerro draws. The eased levels come first because the spikes and
// droplets below already use this frame's values.
void ScreenVisuals::updateFerro (const ScreenAnalyser& analyser, float dt, float loudness)
{
    const float bass = analyser.bassValue, high = analyser.highValue, onset = analyser.onset;

    // Rises at rate 30 but falls at 5, so the blob jumps with a beat and sinks back slowly.
    ferroBass = approach (ferroBass, bass, bass > ferroBass ? 30.0f : 5.0f, dt);
    ferroHigh = approach (ferroHigh, high, high > ferroHigh ? 30.0f : 6.0f, dt);
    // An onset is taken over at once and then halves about every 0.1 s, unless a stronger one
    // arrives.
    ferroOnset = std::max (ferroOnset * std::exp (-7.0f * dt), onset);
    ferroPhase += (0.45f * loudness + 0.12f) * dt;

    for (auto& s : innerSpikes)
    {
        // The power above 1 pushes quiet bands down more than loud ones: 0.5 becomes 0.42 while 1
        // stays 1.
        const float target = std::pow (band (analyser, s.band), 1.25f) * (0.8f + 0.4f * ferroOnset);
        s.length = approach (s.length, target, target > s.length ? 22.0f : 5.0f, dt);
        // A slow sway whose phase comes from the seed, so spikes with different seeds drift
        // differently.
        s.angle += std::sin (6.28f * s.seed + 0.31f * time) * 0.12f * dt;
    }

    for (auto& s : outerSpikes)
    {
        const float target = std::pow (band (analyser, s.band), 1.2f) * (0.4f + 0.8f * ferroHigh);
        s.length = approach (s.length, target, target > s.length ? 35.0f : 9.0f, dt);
    }

    dropletCooldown = std::max (0.0f, dropletCooldown - dt);
    int active = 0;

    for (auto& d : droplets)
        active += d.state != 0 ? 1 : 0;

    // A running cooldown blocks new droplets. Otherwise a strong onset starts one if a slot is
    // free, and with fewer than two active one appears by chance, at about 0.6 per second, because
    // the odds scale with dt.
    bool permitted = false;

    if (dropletCooldown > 0.0f)
        permitted = false;
    else if (onset > 0.45f && active < numDroplets)
        permitted = true;
    else if (active < 2)
        permitted = dropletRandom.nextFloat() < 0.6f * dt;

    for (auto& d : droplets)
    {
        if (d.state == 1)
        {
            // Without bass a droplet needs between about 1.2 and 2.9 seconds to grow, depending on
            // its seed.
            d.progress += (0.5f * d.seed + 0.35f + 0.6f * ferroBass) * dt;

            if (d.progress >= 1.0f)
            {
                d.state = 2;
                // Height is measured downwards from the blob's centre in units of S. This start
                // lies close to where the hanging tip was drawn, so the falling drop takes over
                // there without a visible jump.
                d.height = ferroRadius (d.angle) * std::sin (d.angle) * 0.92f + 0.2f;
                d.speed = 0.05f;
            }
        }
        else if (d.state == 2)
        {
            d.progress -= 2.5f * dt;
            d.speed += 1.6f * dt;
            d.height += d.speed * dt;

            // The slot is freed only below 1.2, the height at which paintFerro has faded the drop
            // to nothing.
            if (d.progress <= 0.0f && d.height > 1.2f)
                d.state = 0;
        }
        else if (permitted && dropletCooldown <= 0.0f)
        {
            const float r1 = dropletRandom.nextFloat(), r2 = dropletRandom.nextFloat();
            d.state = 1;
            // A quarter turn points down on the screen, so droplets hang within 0.85 radians to
            // either side of straight down.
            d.angle = (r1 - 0.5f) * 1.7f + pi * 0.5f;
            d.progress = d.height = d.speed = 0.0f;
            d.seed = r2;
            // Setting the cooldown inside the loop also stops the slots after this one, so one
            // update starts at most one droplet.
            dropletCooldown = 0.35f;
        }
    }
}

void ScreenVisuals::buildFerroSpikes()
{
    // Empties the list but keeps its storage for the next frame.
    spikeList.clearQuick();
    const float P = ferroPhase;

    // An inner spike widens as it grows: its width factor goes from 0.7 near length 0 to 1.2 at
    // length 1, where its height is 0.36. The inverse is stored because painting tests each
    // outline point against each spike.
    for (const auto& s : innerSpikes)
        if (s.length > 0.003f)
            spikeList.add ({ wrapAngle (P + s.angle), 1.0f / ((0.5f * s.length + 0.7f) * s.width), 0.36f * s.length });

    // Outer spikes turn at 0.7 of the phase, tremble with the treble and reach at most a tenth of
    // their length.
    for (const auto& s : outerSpikes)
        if (s.length > 0.003f)
            spikeList.add ({ wrapAngle (0.035f * std::sin (91.0f * s.seed + 37.0f * time) * ferroHigh + 0.7f * P + s.angle),
                             1.0f / s.width,
                             (0.25f * std::sin (71.0f * s.seed + 53.0f * time) + 0.75f) * s.length * 0.1f });
}

// Draws from back to front: glow, droplets, halo, body, inner light, rim. The body must follow the
// droplets because it covers their roots.
void ScreenVisuals::paintFerro (juce::Graphics& g, juce::Rectangle<float> bounds, const ScreenAnalyser& analyser,
                                const ScreenFeed& feed, int paletteId, juce::Colour accent)
{
    using namespace screenviews;
    ViewContext v (*this, g, bounds, analyser, feed, paletteId, accent, false);

    const float S = std::min (v.w, v.h);

    // Written as a negation so that a size that is not a number is turned away too.
    if (! (S > 0.0f))
        return;

    const float ox = v.cx + 0.15f * v.w * v.sx, oy = v.cy + 0.1f * v.h * v.sy;
    const float R0 = ferroRadius (0.0f) * S;
    const float t = time;

    // Outline: 540 even angles plus every spike's own angle, sorted.
    buildFerroSpikes();
    outlineAngles.clearQuick();

    // The even points are 0.67 degrees apart, so the tip of a narrow spike could fall between two
    // of them; adding its own angle puts a corner exactly there.
    for (int k = 0; k < 540; ++k)
        outlineAngles.add ((float) k / 540.0f * twoPi);

    for (const auto& s : spikeList)
        outlineAngles.add (s.angle);

    // The points are joined in list order, so unsorted spike angles would send the line back and
    // forth across the blob.
    std::sort (outlineAngles.begin(), outlineAngles.end());

    auto& kept = scratch();
    auto& points = kept.points;
    points.clear();

    for (int i = 0; i < outlineAngles.size(); ++i)
    {
        const float a = outlineAngles.getUnchecked (i);
        float spike = 0.0f;

        for (const auto& s : spikeList)
        {
            // Takes the shorter way round the circle: angles 6.2 and 0.1 are about 0.18 apart, not
            // 6.1.
            float d = std::abs (a - s.angle);
            d = std::min (d, twoPi - d);
            const float du = d * s.inverseWidth;

            if (du < 1.0f)
            {
                // The cubed slope makes a sharp tip with a wide foot: at half the width an eighth
                // of the height is left. The largest spike wins instead of the sum, so overlapping
                // spikes do not pile up.
                const float f = 1.0f - du;
                spike = std::max (spike, f * f * f * s.height);
            }
        }

        const float r = (ferroRadius (a) + spike) * S;
        points.emplace_back (ox + r * std::cos (a), oy + r * std::sin (a));
    }

    // The outline has far more points than its pixels can show at a SCREEN's size: it is drawn through fewer
    // of them, on a line that strays from it by a few hundredths of a pixel, and its strokes get round joints
    // stepped as finely as their pixels show.
    const float unitsPerPixel = 1.0f / std::max (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0e-3f);
    simplifyClosedLine (points, 0.04f * unitsPerPixel, kept.line);
    auto& outline = kept.outline;
    outline.clear();
    outline.preallocateSpace (3 * (int) kept.line.size() + 4);
    outline.startNewSubPath (kept.line[0]);

    for (size_t i = 1; i < kept.line.size(); ++i)
        outline.lineTo (kept.line[i]);

    outline.closeSubPath();

    auto smoothOutlineStroke = [&] (float width) {
        // Fills with whatever colour or gradient is current, so callers set that first.
        strokeClosedLine (kept.line, width, 0.05f * unitsPerPixel, kept.stroke);
        if (! kept.stroke.isEmpty())
            g.fillPath (kept.stroke);
    };

    // Glow.
    const float G = (0.8f * ferroBass + 2.6f) * R0;
    {
        juce::ColourGradient glow (v.P (0.6f, 0.1f + 0.22f * ferroBass + 0.15f * ferroOnset), ox, oy, v.P (0.3f, 0.0f), ox + G, oy, true);
        g.setGradientFill (glow);
        g.fillEllipse (ox - G, oy - G, 2.0f * G, 2.0f * G);
    }

    auto metal = [] (float cx, float cy, float radius) {
        juce::ColourGradient grad (juce::Colour (0xff34363fu), cx, cy, juce::Colour (0xff020203u), cx + std::max (radius, 0.001f), cy, true);
        grad.addColour (0.45, juce::Colour (0xff0c0d11u));
        return grad;
    };

    // Droplets.
    for (const auto& d : droplets)
    {
        // The root sits at 85% of the radius, inside the body that is filled later.
        const float rb = ferroRadius (d.angle) * S;
        const float baseX = ox + 0.85f * rb * std::cos (d.angle), baseY = oy + 0.85f * rb * std::sin (d.angle);

        if (d.state == 1)
        {
            const float p = std::min (d.progress, 1.0f);

            if (p <= 0.02f)
                continue;

            const float L = 0.2f * S * p + 0.15f * rb;
            const float tipX = baseX + std::sin (2.2f * t + 9.0f * d.seed) * 0.012f * S * p, tipY = baseY + L;
            const float n = 0.04f * S;
            const float w1 = (0.016f - 0.008f * p) * S;
            // As p goes from 0 to 1 the bulb grows from 0.012 to 0.026 of S, while the neck offset
            // w1 shrinks from 0.016 to 0.008.
            const float q = (0.012f + 0.014f * p) * S;

            juce::Path drop;
            drop.startNewSubPath (baseX - n, baseY);
            drop.cubicTo (baseX - 0.6f * n, baseY + 0.35f * L, tipX - w1, tipY - 0.45f * L, tipX - q, tipY);
            // Arc angles run clockwise from the top, so this goes from the left side through the
            // bottom to the right and joins the two side curves.
            drop.addCentredArc (tipX, tipY, q, q, 0.0f, -0.5f * pi, -1.5f * pi, false);
            drop.cubicTo (tipX + w1, tipY - 0.45f * L, baseX + 0.6f * n, baseY + 0.35f * L, baseX + n, baseY);
            drop.closeSubPath();

            g.setGradientFill (metal (tipX - 0.4f * q, tipY - 0.4f * q, 2.5f * q));
            g.fillPath (drop);
            g.setColour (v.P (0.8f, 0.55f));
            g.strokePath (drop, plainStroke (1.0f));
            g.setColour (white (0.7f));
            g.fillEllipse (tipX - 0.55f * q, tipY - 0.55f * q, 0.45f * q, 0.35f * q);
        }
        else if (d.state == 2)
        {
            const float px = baseX, py = oy + d.height * S;
            // Opaque down to height 0.3 and gone at 1.2.
            const float fade = juce::jlimit (0.0f, 1.0f, 1.0f - (d.height - 0.3f) / 0.9f);
            const float r = 0.022f * S;
            const juce::Rectangle<float> body (px - r, py - 1.4f * r, 2.0f * r, 2.6f * r);
            g.setColour (withAlphaOf (juce::Colour (0xff050507u), fade));
            g.fillEllipse (body);
            g.setColour (v.P (0.85f, 0.6f * fade));
            g.drawEllipse (body, 1.0f);
            g.setColour (white (0.75f * fade));
            g.fillEllipse (px - 0.55f * r, py - 0.9f * r, 0.5f * r, 0.45f * r);
        }
    }

    // Halo strokes, body.
    g.setColour (v.P (0.7f, 0.07f + 0.12f * ferroOnset));
    // Stroked before the body is filled, so the body hides the inner half of the line and only the
    // outer half glows.
    smoothOutlineStroke (0.03f * S);
    g.setColour (v.P (0.8f, 0.12f + 0.15f * ferroOnset));
    smoothOutlineStroke (0.012f * S);

    g.setGradientFill (metal (ox - 0.248f * R0, oy - 0.312f * R0, 1.9f * R0));
    g.fillPath (outline);

    // Light inside the body only.
    {
        juce::Graphics::ScopedSaveState inside (g);
        // The saved state ends with this block; otherwise the clip would also cut off the outer
        // half of the rim stroke.
        g.reduceClipRegion (outline);

        const float rlx = ox + 0.558f * R0, rly = oy + 0.702f * R0, rlr = 1.1f * R0;
        juce::ColourGradient rim (v.P (0.75f, 0.4f + 0.25f * ferroBass), rlx, rly, v.P (0.5f, 0.0f), rlx + rlr, rly, true);
        g.setGradientFill (rim);
        g.fillEllipse (rlx - rlr, rly - rlr, 2.0f * rlr, 2.0f * rlr);

        for (const auto& s : innerSpikes)
        {
            if (s.length < 0.08f)
                continue;

            // The same angle buildFerroSpikes gives the spike, without the wrap that sine and
            // cosine do not need.
            const float a = s.angle + ferroPhase;
            const float ca = std::cos (a), sa = std::sin (a);
            // Near 1 for a spike pointing to the upper left, where the light is, and 0 for one
            // turned away from it.
            const float facing = std::max (0.0f, -0.78f * sa - 0.62f * ca);
            // The perpendicular of the radius on the side of the light (-0.62, -0.78).
            juce::Point<float> perp (-sa, ca);

            if (perp.x * -0.62f + perp.y * -0.78f < 0.0f)
                perp = -perp;

            const auto o = perp * (0.006f * S);
            const float rb = ferroRadius (a) * S;
            const juce::Point<float> from (ox + 0.9f * rb * ca + o.x, oy + 0.9f * rb * sa + o.y);
            // 0.288 is 80% of the 0.36 used for the spike's height, so the glint ends short of the
            // tip.
            const float reach = (0.288f * s.length + ferroRadius (a)) * S;
            const juce::Point<float> to (ox + reach * ca + 0.3f * o.x, oy + reach * sa + 0.3f * o.y);

            // Skips a glint too short to give its gradient a direction.
            if (from.getDistanceFrom (to) < 0.01f)
                continue;

            juce::ColourGradient glint (v.P (0.95f, 0.15f + 0.6f * facing * std::min (1.5f * s.length, 1.0f)), from,
                                        white (0.0f), to, false);
            g.setGradientFill (glint);
            g.drawLine ({ from, to }, 1.4f);
        }

        const float hx = ox - 0.279f * R0, hy = oy - 0.351f * R0, hr = 0.55f * R0;
        juce::ColourGradient specular (white (0.38f + 0.2f * ferroOnset), hx, hy, white (0.0f), hx + hr, hy, true);
        specular.addColour (0.5, white (0.12f + 0.06f * ferroOnset));
        g.setGradientFill (specular);
        g.fillEllipse (hx - hr, hy - hr, 2.0f * hr, 2.0f * hr);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
        g.fillEllipse (hx - 0.09f * R0, hy - 0.06f * R0, 0.16f * R0, 0.1f * R0);

        juce::Path upper, lower;
        // With angles clockwise from the top, this arc lies at the upper left and the next one at
        // the lower right.
        upper.addCentredArc (ox, oy, 0.78f * R0, 0.78f * R0, 0.0f, -1.55f, -0.55f, true);
        lower.addCentredArc (ox, oy, 0.82f * R0, 0.82f * R0, 0.0f, 2.1f, 2.9f, true);
        g.setColour (white (0.18f + 0.12f * ferroBass));
        g.strokePath (upper, smoothStroke (0.07f * R0));
        g.setColour (v.P (0.9f).withAlpha ((juce::uint8) 0x38));
        g.strokePath (lower, smoothStroke (0.05f * R0));
    }

    // Rim.
    juce::ColourGradient rimLine (v.P (1.0f).withAlpha ((juce::uint8) 0xf2), ox - 0.868f * R0, oy - 1.092f * R0,
                                  v.P (0.6f).withAlpha ((juce::uint8) 0x59), ox + 0.868f * R0, oy + 1.092f * R0, false);
    // The gradient runs from the light's side to the far corner, so the rim is bright at the upper
    // left and dim at the lower right.
    g.setGradientFill (rimLine);
    smoothOutlineStroke (1.3f + 0.8f * ferroOnset);
}
