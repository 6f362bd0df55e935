/*
 * Paints an animated burst around a picture in two passes, one under it and one over it, choosing
 * what to draw from the current phase and the time since the burst. While the phase is 1 or 2, the
 * front pass draws just the particles; later phases add rings, arcs, bolts, a core glow and a
 * flash. The front pass stores the picture's centre, size and scale in members that its helpers
 * read, so the helpers depend on it having run first. Small squares are not painted when
 * requested: they wait in shared batches until a flush, which therefore decides their layer.
 * Sprites are built from the slot colours before painting.
 */
#include "skins/locker/RollReveal.h"
#include "ui/look/PaintKit.h"

#include <cmath>

// Drawing of the reveal. Small particles go through 13 x 8 batches of squares (one fill per colour slot and alpha
// level); glows use sprites built once per colour at begin; lines, ellipses and large shapes are drawn directly.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

using paintkit::clamp01;

// Weighted root mean square of the channels. The weights add up to 1, so white gives 1 and black
// 0; pure red gives about 0.49 and pure blue about 0.26, which puts them on opposite sides of the
// 0.35 limit used when building sprites.
float perceivedBrightness (juce::Colour c)
{
    const float r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

juce::Rectangle<float> centredSquare (float x, float y, float half)
{
    return { x - half, y - half, 2.0f * half, 2.0f * half };
}
} // namespace

// Alpha falls off as (1 - d) squared, where d is the distance from the centre in half-widths, so
// it reaches zero at the inscribed circle and the corners stay transparent. The size is raised to
// at least 1 so that half is never zero in the divisions.
juce::Image RollReveal::makeGlowSprite (juce::Colour colour, int n, float whitening)
{
    n = juce::jmax (1, n);
    juce::Image image (juce::Image::ARGB, n, n, true, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const float half = (float) n * 0.5f;

    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            // Adding 0.5 samples pixel centres, which keeps the glow symmetric. With n = 16,
            // pixels 7 and 8 give -0.0625 and +0.0625.
            const float dx = ((float) i + 0.5f - half) / half, dy = ((float) j + 0.5f - half) / half;
            const float d = std::sqrt (dx * dx + dy * dy);
            const float k = d < 1.0f ? (1.0f - d) * (1.0f - d) : 0.0f;
            // Squaring k again keeps the white close to the centre: at d = 0.5, k is 0.25, so a
            // whitening of 0.5 mixes in just 3 % white.
            const auto c = colour.interpolatedWith (juce::Colours::white, k * k * whitening);
            pixels.setPixelColour (i, j, c.withAlpha ((juce::uint8) juce::roundToInt (k * 255.0f)));
        }
    return image;
}

// The colour is the sole cache key. A given sprite must therefore keep the same size, and a
// whitening that is fixed or follows from the colour, because a change in either alone would not
// trigger a rebuild.
void RollReveal::refreshSprite (Sprite& sprite, juce::Colour colour, int n, float whitening)
{
    // Rebuilt only for a new colour, so reveals of similar skins reuse their sprites.
    if (sprite.built && sprite.builtFor == colour)
        return;
    sprite.image = makeGlowSprite (colour, n, whitening);
    sprite.builtFor = colour;
    sprite.built = true;
}

// Reads the slot colours, so these must be in place before the call. Dark slot colours get no
// white core and keep their own tone.
void RollReveal::buildSprites()
{
    for (int s = 0; s < slotCount; ++s)
    {
        const auto colour = slots[(size_t) s];
        const float whitening = perceivedBrightness (colour) > 0.35f ? 0.5f : 0.0f;
        refreshSprite (smallSprites[(size_t) s], colour, 16, whitening);
        refreshSprite (largeSprites[(size_t) s], colour, 32, whitening);
    }
    refreshSprite (whiteSprite, juce::Colour (0xffffffff), 64, 0.7f);
    refreshSprite (accentSprite, slots[7], 64, 0.4f);
    refreshSprite (raritySprite, slots[5], 64, 0.4f);
    refreshSprite (blackSprite, juce::Colour (0xff000000), 64, 0.0f);
}

//==============================================================================
void RollReveal::batchSquare (int slot, float alpha, juce::Rectangle<float> r)
{
    // Alpha is rounded to eighths so that squares can share a fill: 0.3 becomes level 2 and is
    // painted at 0.25. Values under about 0.06 round to level 0 and are dropped.
    const int level = juce::roundToInt (clamp01 (alpha) * 8.0f);
    if (level < 1 || r.isEmpty())
        return;
    squareBatches[(size_t) juce::jlimit (0, slotCount - 1, slot)][(size_t) (level - 1)].addWithoutMerging (r);
    batchesWaiting = true;
}

// Paints by slot and then by level, not in the order the squares were added, so a higher slot
// covers a lower one. Lists are emptied after the fill; otherwise the same squares would be
// painted again at the next flush.
void RollReveal::flushSquares (juce::Graphics& g)
{
    if (! batchesWaiting)
        return;
    for (int s = 0; s < slotCount; ++s)
        for (int level = 1; level <= 8; ++level)
        {
            auto& list = squareBatches[(size_t) s][(size_t) (level - 1)];
            if (list.isEmpty())
                continue;
            g.setColour (slots[(size_t) s].withAlpha ((float) level / 8.0f));
            g.fillRectList (list);
            list.clear();
        }
    batchesWaiting = false;
}

void RollReveal::drawGlow (juce::Graphics& g, int slot, float x, float y, float size, float alpha)
{
    if (alpha <= 0.01f)
        return;
    slot = juce::jlimit (0, slotCount - 1, slot);

    // Tiny glows are imitated with a faint wide square and a strong narrow one. Size 4 gives
    // half-widths of 3.2 and 1.52. Being batched, they appear at the next flush and not at this
    // point.
    if (size <= 5.0f)
    {
        batchSquare (slot, alpha * 0.3f, centredSquare (x, y, juce::jmax (1.0f, 0.8f * size)));
        batchSquare (slot, alpha, centredSquare (x, y, juce::jmax (0.6f, 0.38f * size)));
        return;
    }

    // Size just selects the 16 or 32 pixel sprite, which is then drawn unscaled: sizes 12 and 20
    // look the same apart from alpha.
    const auto& sprite = (size <= 11.0f ? smallSprites : largeSprites)[(size_t) slot].image;
    const int half = sprite.getWidth() / 2;
    g.setOpacity (juce::jmin (alpha, 1.0f));
    g.drawImageAt (sprite, juce::roundToInt (x) - half, juce::roundToInt (y) - half);
}

// Stretches the sprite to fill the box, so a box that is not square turns the round glow into an
// oval.
void RollReveal::drawSprite (juce::Graphics& g, const juce::Image& sprite, juce::Rectangle<float> box, float opacity)
{
    if (opacity <= 0.0f || box.isEmpty() || ! sprite.isValid())
        return;
    g.setOpacity (juce::jmin (opacity, 1.0f));
    g.drawImage (sprite, box);
}

//==============================================================================
void RollReveal::paintBehind (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> rect)
{
    if (phase == 0)
        return;

    juce::Graphics::ScopedSaveState state (g);
    const float w = juce::jmax (rect.getWidth(), 1.0f);
    // Scale is 1 for a picture 490 wide and stops changing below 294 or above 882.
    const float s = juce::jlimit (0.6f, 1.8f, w / 490.0f);
    const float cx = rect.getCentreX(), cy = rect.getCentreY();

    // Dim
    float level = 0.0f;
    // The dim follows the charge, holds at full in phase 2, then falls from burstFlash to nothing
    // by burstTime 0.25. At 0.125 it is half of burstFlash.
    if (phase == 1)
        level = chargeLevel;
    else if (phase == 2)
        level = 1.0f;
    else if (burstTime < 0.25f)
        level = (1.0f - 4.0f * burstTime) * burstFlash;
    if (preset.dim * level > 0.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (clamp01 (preset.dim * level)));
        g.fillRect (panel.expanded (24.0f));
    }

    // The ring that closes in on the picture
    if (phase == 1)
    {
        // At width 490 the radius shrinks from about 282, just outside the picture's sides, to
        // about 12 at full charge.
        const float radius = (1.15f - 1.1f * chargeLevel) * w * 0.5f;
        // Opacity is full after 1/3.6, about 28 %, of the charge time. The lower bound on
        // chargeTime prevents a division by zero.
        g.setColour (juce::Colours::black.withAlpha (juce::jmin (1.0f, 3.6f * clamp01 (phaseTime / juce::jmax (preset.chargeTime, 0.01f)))));
        g.drawEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius, 12.0f * chargeLevel + 2.0f);
    }

    // Centre glow
    float u = -1.0f, v = 0.0f;
    // u is the glow's opacity and stays negative when there is no glow; v sets its size. Here v
    // climbs from 4 to 13 times the scale, meeting the value that phase 2 pulses around and the
    // burst starts from, so the size has no large jump.
    if (phase == 1 && chargeLevel > 0.45f)
    {
        u = (chargeLevel - 0.45f) / 0.55f;
        v = (9.0f * u + 4.0f) * s;
    }
    else if (phase == 2)
    {
        u = 1.0f;
        v = (4.0f * std::sin (38.0f * totalTime) + 13.0f) * s;
    }
    else if (phase >= 3 && burstTime < 0.12f)
    {
        u = 1.0f - burstTime / 0.12f;
        v = (8.0f * burstTime + 1.0f) * 13.0f * s;
    }

    if (u >= 0.0f)
    {
        if (phase == 2 && preset.tinted)
        {
            // The halo's half-width breathes between about 0.15 and 0.19 of the picture width. It
            // is drawn before the centre glow so that it stays beneath it.
            const float half = (0.12f * std::sin (22.0f * totalTime) + 1.0f) * 0.17f * w;
            drawSprite (g, accentSprite.image, centredSquare (cx, cy, half), 0.75f * juce::jmin (1.0f, phaseTime / 0.06f));
        }

        if (phase == 2 && preset.dark)
        {
            drawSprite (g, blackSprite.image, centredSquare (cx, cy, 2.2f * v), clamp01 (u));
            g.setColour (slots[7].withAlpha ((juce::uint8) 230));
            // The outline runs at half the black sprite's half-width, where the sprite has already
            // faded to about a quarter of its strength, and so gives the dark centre a visible
            // edge.
            const float radius = 1.1f * v;
            g.drawEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius, 2.0f);
        }
        else
        {
            drawSprite (g, whiteSprite.image, centredSquare (cx, cy, 1.6f * v), clamp01 (u));
        }
    }
}

void RollReveal::paintFront (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> rect)
{
    if (phase == 0)
        return;

    juce::Graphics::ScopedSaveState state (g);
    const auto area = panel.expanded (48.0f);

    if (phase == 1 || phase == 2)
    {
        for (int i = 0; i < particleCount; ++i)
        {
            // In these two phases vy is used as opacity and vx as a progress value that shrinks
            // the particle, not as a velocity. With size 4 and vx 0.5 the half-width is 3.
            const auto& p = particles[(size_t) i];
            if (p.vy <= 0.01f || p.vx >= 0.999f || ! area.contains (p.x, p.y))
                continue;
            const float half = juce::jmax (0.6f, p.size * (1.0f - p.vx * 0.5f));
            if (p.kind == 0)
                batchSquare (p.colourSlot, p.vy, centredSquare (p.x, p.y, half));
            else
                drawGlow (g, p.colourSlot, p.x, p.y, half, p.vy);
        }
        // Needed before the early return, or this frame's squares would remain in the batches
        // until a later flush.
        flushSquares (g);
        return;
    }

    const float w = juce::jmax (rect.getWidth(), 1.0f), h = juce::jmax (rect.getHeight(), 1.0f);
    // The draw helpers below take their geometry from these members, so they must be set before
    // the first helper call.
    centreX = rect.getCentreX();
    centreY = rect.getCentreY();
    W = w;
    H = h;
    S = juce::jlimit (0.6f, 1.8f, w / 490.0f);

    // Call order is layer order: rings lowest, then arcs, particles and bolts, with the core glow
    // and flash over them all.
    drawRings (g);
    if (darkArcs)
        drawDarkArcs (g);
    drawParticles (g, area);
    if (boltCount > 0)
        drawBolts (g);

    // Core glow
    if (burstTime < 0.4f)
    {
        const float k = 1.0f - burstTime / 0.4f;
        // The half-width grows from 0.1 W to 0.45 W, quickly at first, while opacity falls with k
        // squared. At burstTime 0.2, k is 0.5, giving about 0.41 W and opacity 0.2.
        const float b = ((1.0f - k * k * k) * 0.35f + 0.1f) * W;
        drawSprite (g, raritySprite.image, { centreX - b, centreY - 0.8f * b, 2.0f * b, 1.6f * b }, clamp01 (0.8f * k * k));
    }

    // Flash
    if (burstTime < 0.25f)
    {
        // The surrounding time check matters: past 0.25 the squared term would start rising again
        // and the flash would return.
        const float alpha = juce::jmin (0.9f, juce::square (1.0f - 4.0f * burstTime) * preset.flash);
        if (alpha > 0.0f)
        {
            g.setColour (glowColour.withAlpha (alpha));
            g.fillRect (panel.expanded (24.0f));
        }
    }
}

void RollReveal::drawRings (juce::Graphics& g)
{
    for (int i = 0; i < ringCount; ++i)
    {
        const auto& ring = rings[(size_t) i];
        // Rings start 0.07 apart, so ring 2 begins at burstTime 0.14. The range check also
        // guarantees a positive life before the division.
        const float b = burstTime - 0.07f * (float) i;
        if (b < 0.0f || b >= ring.life)
            continue;
        const float d = 1.0f - b / ring.life, e = 1.0f - d * d * d;
        float radius, f;
        if (preset.dark)
        {
            // Dark presets pull the ring inwards from its full size to 0.12 W and fade it in and
            // out; the others expand from 0.3 to 1.0 of their size and fade steadily.
            radius = ((ring.size - 0.12f) * (1.0f - e) + 0.12f) * W;
            f = std::sin (pi * b / ring.life);
        }
        else
        {
            radius = (0.7f * e + 0.3f) * W * ring.size;
            f = d;
        }

        g.setColour (ring.colour.withAlpha (clamp01 (0.8f * f)));
        // This ellipse is 0.32 times as tall as it is wide and sits low on the picture, while the
        // second one is a true circle around the centre.
        g.drawEllipse (centreX - radius, centreY + 0.36f * H - 0.32f * radius, 2.0f * radius, 0.64f * radius, 3.0f * f + 0.6f);
        g.setColour (ring.colour.withAlpha (clamp01 (0.25f * f)));
        const float inner = 0.8f * radius;
        g.drawEllipse (centreX - inner, centreY - inner, 2.0f * inner, 2.0f * inner, 2.0f);
    }
}

void RollReveal::drawDarkArcs (juce::Graphics& g)
{
    // q stays 0 for the first 60 % of the arcs' time, then a smooth step fades them out. With
    // preset.burstTime 0.75 the fade runs from 0.6 to 1.0 and is half done at 0.8.
    const float q = clamp01 ((burstTime / (preset.burstTime + 0.25f) - 0.6f) / 0.4f);
    const float m = juce::jmin (1.0f, burstTime / 0.2f);
    const float alpha = (1.0f - q * q * (3.0f - 2.0f * q)) * m * 0.55f;
    if (alpha <= 0.01f)
        return;

    const float turn = preset.swirl < 0.0f ? -1.0f : 1.0f;
    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    for (int i = 0; i < 3; ++i)
    {
        const float rx = (0.3f + 0.09f * (float) i) * W * (1.0f + 0.25f * m), ry = 0.6f * rx;
        // The middle arc turns against the other two, and the sign of swirl reverses all three.
        // Angles are in radians: starts are 2.1 apart and an arc spans 2.
        const float start = (0.9f + 0.3f * (float) i) * burstTime * (i == 1 ? -1.0f : 1.0f) * turn + 2.1f * (float) i;
        juce::Path arc;
        arc.addCentredArc (centreX, centreY, rx, ry, 0.0f, start, start + 2.0f, true);
        g.setColour (juce::Colour (i == 1 ? 0xff6ff0ffu : 0xffb07affu).withAlpha (alpha));
        g.strokePath (arc, stroke);
    }
}

void RollReveal::drawParticles (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto line = [&g] (float x1, float y1, float x2, float y2, float width)
    { g.drawLine ({ x1, y1, x2, y2 }, width); };

    for (int i = 0; i < particleCount; ++i)
    {
        const auto& p = particles[(size_t) i];
        // Kind 5 is a growing ellipse that can reach into the area while its centre lies outside,
        // so it skips this test.
        if (p.kind != 5 && ! area.contains (p.x, p.y))
            continue;

        // m runs from 0 at birth to 1 at the end of life and o is the remainder, used below for
        // fading.
        const float m = clamp01 (p.age / juce::jmax (p.life, 0.001f)), o = 1.0f - m;
        const int slot = p.colourSlot;
        const auto colour = slots[(size_t) juce::jlimit (0, slotCount - 1, slot)];

        switch (p.kind)
        {
            case 0:
                batchSquare (slot, 1.6f * o, centredSquare (p.x, p.y, p.size));
                break;

            case 1:
            {
                float alpha = juce::jmin (1.0f, 12.0f * p.age) * o;
                // Flagged particles flicker between 40 % and 100 %, with angle as a phase offset
                // so they do not blink together.
                if ((p.flags & 0x80) != 0)
                    alpha *= 0.7f + 0.3f * std::sin (14.0f * totalTime + p.angle);
                drawGlow (g, slot, p.x, p.y, p.size, alpha);
                break;
            }

            case 2:
            {
                // The streak trails back along the velocity: at a speed of 200 it is 7 long, or 10
                // with the flag set.
                const float k = (p.flags & 0x02) != 0 ? 0.05f : 0.035f;
                g.setColour (colour.withAlpha (clamp01 (0.95f * o)));
                line (p.x - k * p.vx, p.y - k * p.vy, p.x, p.y, p.size);
                break;
            }

            case 3:
            {
                // The height varies with the cosine of the angle, between a quarter and the whole
                // of its maximum, which makes the flat piece seem to tumble without ever
                // vanishing.
                const float hh = p.size * 0.5f * (0.25f + 0.75f * std::abs (std::cos (p.angle)));
                batchSquare (slot, 2.0f * o, { p.x - p.size, p.y - hh, 2.0f * p.size, 2.0f * hh });
                break;
            }

            case 4:
                g.setColour (colour.withAlpha (clamp01 (0.85f * o)));
                g.drawEllipse (p.x - p.size, p.y - p.size, 2.0f * p.size, 2.0f * p.size, 1.4f);
                batchSquare (4, o, { p.x - 0.45f * p.size - 1.0f, p.y - 0.55f * p.size - 1.0f, 2.0f, 2.0f });
                break;

            case 5:
            {
                const float v = ((1.0f - o * o) * 0.88f + 0.12f) * p.size;
                g.setColour (colour.withAlpha (clamp01 (0.7f * o)));
                g.drawEllipse (p.x - v, p.y - 0.7f * v, 2.0f * v, 1.4f * v, 2.2f * o + 0.8f);
                break;
            }

            case 6:
            {
                const float size = (1.0f - 0.55f * m) * p.size;
                drawGlow (g, m < 0.35f ? 9 : 8, p.x, p.y, size, 0.9f * o);
                if (m < 0.45f)
                    drawGlow (g, 10, p.x, p.y - 0.2f * (0.5f * size), 0.5f * size, o * o);
                break;
            }

            case 7:
                drawGlow (g, slot, p.x, p.y, p.size, juce::jmin (1.0f, 1.6f * o));
                break;

            case 8:
            {
                const float alpha = juce::jmin (1.0f, 6.0f * p.age) * o;
                if (! reduced && p.a > 1.0f && p.size >= 3.25f * S)
                {
                    g.setColour (colour.withAlpha (clamp01 (0.6f * alpha)));
                    // The tail follows the tangent of an ellipse around the centre, 0.6 as tall as
                    // wide, with p.b as angular speed; it points to where the particle was about
                    // 0.03 earlier.
                    line (p.x + 0.03f * p.b * (p.y - centreY) / 0.6f, p.y - 0.03f * p.b * 0.6f * (p.x - centreX), p.x, p.y, 1.2f);
                }
                drawGlow (g, slot, p.x, p.y, p.size, alpha);
                break;
            }

            case 9:
            {
                const float t = 0.55f + 0.45f * std::sin (6.0f * totalTime + p.angle);
                const float alpha = juce::jmin (1.0f, 10.0f * p.age) * t * o;
                drawGlow (g, slot, p.x, p.y, p.size, alpha);
                // The cross shows just near the peak of the twinkle, as t swings between 0.1 and
                // 1.
                if (! reduced && t > 0.85f && p.size >= 3.0f && alpha > 0.0f)
                {
                    const float arm = 2.4f * p.size;
                    g.setColour (juce::Colours::white.withAlpha (clamp01 (0.8f * alpha)));
                    line (p.x - arm, p.y, p.x + arm, p.y, 1.0f);
                    line (p.x, p.y - arm, p.x, p.y + arm, 1.0f);
                }
                break;
            }

            case 10:
                g.setColour (colour.withAlpha (clamp01 (0.9f * o)));
                line (p.x - p.size * p.a, p.y - p.size * p.b, p.x + 0.5f * p.size * p.a, p.y + 0.5f * p.size * p.b, 3.0f * S);
                g.setColour (juce::Colours::white.withAlpha (clamp01 (o)));
                line (p.x - 0.7f * p.size * p.a, p.y - 0.7f * p.size * p.b, p.x + 0.35f * p.size * p.a, p.y + 0.35f * p.size * p.b, 1.1f);
                break;

            case 11:
            {
                const float hw = (0.2f + 0.8f * std::abs (std::cos (p.angle))) * p.size, hh = 0.62f * p.size;
                const juce::Rectangle<float> box (p.x - hw, p.y - hh, 2.0f * hw, 2.0f * hh);
                const float alpha = juce::jmin (1.0f, 1.5f * o);
                // Reduced mode shares batched fills and accepts alpha in eighths; otherwise the
                // box is painted at once with its exact alpha, in order with the other particles.
                if (reduced)
                {
                    batchSquare (slot, alpha, box);
                }
                else
                {
                    g.setColour (colour.withAlpha (alpha));
                    g.fillRect (box);
                }
                break;
            }

            case 12:
            {
                const float size = (1.0f + 0.5f * m) * p.size;
                drawGlow (g, 9, p.x, p.y, size, 0.3f * o);
                drawGlow (g, slot, p.x, p.y - 2.0f, 0.55f * size, 0.85f * o);
                break;
            }

            default:
                break;
        }
    }
    // Flushing here puts the batched squares above the particles drawn directly, yet below the
    // bolts.
    flushSquares (g);
}

void RollReveal::drawBolts (juce::Graphics& g)
{
    // Both arrays hold six visible bolts and must grow if more can ever be shown at once.
    juce::Path paths[6];
    float fades[6] = {};
    int shown = 0;

    for (int i = 0; i < boltCount; ++i)
    {
        const auto& bolt = bolts[(size_t) i];
        if (bolt.timer < 0.0f || bolt.timer >= bolt.life)
            continue;
        const float c = std::cos (bolt.angle), s = std::sin (bolt.angle);
        auto& path = paths[shown];
        path.startNewSubPath (centreX + c * 0.04f * W, centreY + 0.8f * s * 0.04f * W);
        for (std::uint32_t k = 1; k <= 6; ++k)
        {
            // Halving updateCount keeps a bolt's shape for two updates before it jumps. Repainting
            // within the same update gives the same shape, since nothing random is drawn here.
            const std::uint32_t o = (updateCount / 2u) * 7919u + 977u * k;
            const auto h = revealHash32 (bolt.seed + o) & 0xFFFFFFu;
            // The hash becomes a value from -0.5 to just under 0.5. For a bolt of length 200 that
            // moves inner points by up to 18 sideways, and the tip by up to 8.
            const float j = ((float) h / 16777216.0f - 0.5f) * bolt.length * (k < 6 ? 0.18f : 0.08f);
            const float along = (float) k / 6.0f * bolt.length;
            path.lineTo (centreX + along * c + j * (-0.8f * s), centreY + along * 0.8f * s + j * c);
        }
        fades[shown++] = 1.0f - bolt.timer / bolt.life;
    }

    const juce::PathStrokeType glowStroke (3.2f * S), coreStroke (1.3f * S);
    for (int i = 0; i < shown; ++i)
    {
        g.setColour (slots[8].withAlpha (clamp01 (0.55f * fades[i])));
        g.strokePath (paths[i], glowStroke);
    }
    // A separate loop keeps the white cores above all the glows, even where bolts cross.
    for (int i = 0; i < shown; ++i)
    {
        g.setColour (juce::Colours::white.withAlpha (clamp01 (0.95f * fades[i])));
        g.strokePath (paths[i], coreStroke);
    }
}
