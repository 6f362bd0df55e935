/*
 * Paints the placed stickers in two passes that split the work by each sticker's state.
 * paintStickers lays the stickers out, draws the peel marks, then the stickers clear of the
 * controls and the sliding ones; paintStickersOverControls draws the stickers at rest or lifted
 * over a control, with the control's ridge on top when they lie nearly flat. The passes share
 * placedStickers and the same test for leaving moving stickers to the owner. Painting also writes:
 * lighting is worked out on first need and kept in the sticker behind lightingValid. The second
 * pass does no layout of its own, so it uses the positions as it finds them.
 */
#include "ui/pad/QSPad.h"

#include "engine/dsp/SeededRandom.h"

#include <cmath>

// The two passes of the sticker layer around the pad's controls, and the marks that peeled stickers leave.
// While the owner has a layer above the pad (activeStickersOnTop), lifted and sliding stickers are its to draw,
// except when the pad is being rendered into a picture.

namespace
{
juce::Colour withAlphaOf (juce::uint32 argb, float alpha)
{
    // The clamp comes before the cast to eight bits, where a value such as 256 would wrap to 0.
    // The alpha byte in argb is replaced, not multiplied: 0.06 gives 15.3, so 15.
    return juce::Colour (argb).withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f)));
}

bool isSliding (const PlacedSticker& s) noexcept
{
    // A negative fallTime means the sticker is not falling; from slideDuration on it counts as
    // thrown, no longer sliding.
    return s.fallTime >= 0.0f && s.fallTime < s.slideDuration;
}

bool isLifted (const PlacedSticker& s) noexcept
{
    return ! s.peeledOff && s.lift >= 0.01f;
}

std::int32_t wrapped (std::int64_t v) noexcept
{
    // Keeps the low 32 bits, so a seed product too large for 32 bits wraps round: 2147483648
    // becomes -2147483648. Going through unsigned types avoids signed overflow.
    return (std::int32_t) (std::uint32_t) (std::uint64_t) v;
}

/** A mark's strength: full for 5 s, then a smooth fade to nothing at 15 s. */
float residueStrength (float age) noexcept
{
    if (age <= 5.0f)
        return 1.0f;
    // Smoothstep over ten seconds: at age 10, e is 0.5 and the strength is 1 - 0.25 * 2 = 0.5.
    const float e = juce::jlimit (0.0f, 1.0f, (age - 5.0f) / 10.0f);
    return 1.0f - e * e * (3.0f - 2.0f * e);
}

bool meetsClip (juce::Graphics& g, juce::Rectangle<float> area)
{
    // The area is rounded outwards to whole pixels, so a sticker that covers part of an edge pixel
    // is still painted.
    return g.clipRegionIntersects (area.getSmallestIntegerContainer());
}
} // namespace

bool QSPad::stickerInClip (juce::Graphics& g, const PlacedSticker& s)
{
    return meetsClip (g, stickerRepaintArea (s));
}

void QSPad::paintPeelResidue (juce::Graphics& g)
{
    for (auto& mark : peelResidues)
    {
        const float b = residueStrength (mark.age);
        if (b <= 0.003f)
            continue;
        auto& s = mark.sticker;
        const float size = s.size;
        const juce::Point<float> c (s.x, s.y);
        // Glue centres lie up to 0.85 size from the middle and glue radii reach 0.48 size, so 1.5
        // size plus 6 holds the whole mark.
        if (! meetsClip (g, { c.x - 1.5f * size - 6.0f, c.y - 1.5f * size - 6.0f, 3.0f * size + 12.0f, 3.0f * size + 12.0f }))
            continue;
        if (! s.lightingValid)
        {
            s.lighting = stickerLighting (c, size);
            s.lightingValid = true;
        }

        juce::Graphics::ScopedSaveState save (g);
        // The squash goes on before the clip, so the clip and all later drawing of this mark are
        // squashed together. The saved state undoes both before the next mark.
        g.addTransform (stickerSlopeSquash (s.lighting, c));
        auto outline = stickerOutline (s.id, c, size);
        outline.applyTransform (juce::AffineTransform::rotation (s.rotation, c.x, c.y));
        g.reduceClipRegion (outline);
        g.setColour (withAlphaOf (0xffffffff, 0.06f * b));
        g.fillPath (outline);

        // Glue left behind, shrinking as the mark fades, with specks of dust caught in it.
        auto glue = Random48::seeded (wrapped ((std::int64_t) s.id * 31 + (std::int64_t) s.skinIndex * 7 + 3), 1, 0);
        for (int j = 0; j < 9; ++j)
        {
            // Each draw moves the sequence on, so the order y, x, radius, strength is part of the
            // look. The seed comes from the sticker alone, which keeps the blobs still from one
            // repaint to the next.
            const float sy = glue.nextFloat();
            const float sx = glue.nextFloat();
            const float sr = glue.nextFloat();
            const float sa = glue.nextFloat();
            const juce::Point<float> at (c.x + (sx - 0.5f) * size * 1.7f, c.y + (sy - 0.5f) * size * 1.7f);
            // The radius falls to half as b goes to 0. With size 40, sr 0.5 and b 0.5 it is 0.33 *
            // 40 * 0.75 = 9.9.
            const float q = (0.18f + 0.3f * sr) * size * (1.0f - (1.0f - b) * 0.5f);
            const float strength = (0.05f + 0.07f * sa) * b * b;
            g.setGradientFill (juce::ColourGradient (withAlphaOf (0xffffffff, strength), at, withAlphaOf (0xffffffff, 0.0f),
                                                     at + juce::Point<float> (q, 0.0f), true));
            g.fillEllipse (at.x - q, at.y - q, 2.0f * q, 2.0f * q);
            // Dust shows on blobs 0, 3 and 6 once the strength is below 0.8. Its alpha follows (1
            // - b) * b, so it rises to 0.03 at half strength and then fades with the mark.
            if (1.0f - b > 0.2f && j % 3 == 0)
            {
                g.setColour (withAlphaOf (0xff5c5a55, (1.0f - b) * 0.12f * b));
                g.fillEllipse (at.x, at.y, 1.6f, 1.6f);
            }
        }

        g.setGradientFill (juce::ColourGradient (withAlphaOf (0xffffffff, 0.1f * b), c.x - size, c.y - size,
                                                 withAlphaOf (0xffffffff, 0.0f), c.x + 0.2f * size, c.y + 0.2f * size, false));
        g.fillPath (outline);
        g.setColour (withAlphaOf (0xff000000, 0.1f * b));
        g.strokePath (outline, juce::PathStrokeType (1.6f));

        // The fibres the peel showed: the same draws, past the fold's.
        auto fibres = Random48::seeded (stickerPeelSeed (s), 1, 0);
        const float jag = 0.25f + 0.75f * fibres.nextFloat();
        // These 19 values are thrown away to reach the point in the sequence where the fibre draws
        // start. Another count would give the mark different fibres from the peel.
        for (int skip = 0; skip < 19; ++skip)
            fibres.next32();
        paintStickerFibres (g, fibres, jag, c, size, b);

        auto smudge = Random48::seeded (wrapped ((std::int64_t) s.id * 97 + (std::int64_t) s.skinIndex * 13 + 5), 1, 0);
        g.setColour (withAlphaOf (0xffffffff, 0.07f * b));
        for (int k = 0; k < 3; ++k)
        {
            const float my = smudge.nextFloat();
            const float mx = smudge.nextFloat();
            const float mw = smudge.nextFloat();
            const float mh = smudge.nextFloat();
            const float mt = smudge.nextFloat();
            const juce::Point<float> at (c.x + (mx - 0.5f) * size * 1.4f, c.y + (my - 0.5f) * size * 1.4f);
            const float w = (0.2f + 0.3f * mw) * size;
            const float h = (0.3f + 0.3f * mh) * w;
            // Rectangle::transformedBy returns the upright box around the turned rectangle, so the
            // turn changes the smudge's proportions and leaves its axes level.
            const auto box = juce::Rectangle<float> (2.0f * w, 2.0f * h).withCentre (at)
                                 .transformedBy (juce::AffineTransform::rotation (3.0f * mt, at.x, at.y));
            g.fillEllipse (box);
        }
    }
}

void QSPad::paintStickers (juce::Graphics& g)
{
    if (hideStickers)
        return;
    // Layout runs before anything reads a position, as the clip tests and the painting below
    // depend on it.
    layoutStickers();
    // Peel marks are left out when the pad is rendered into a picture.
    if (! capturing)
        paintPeelResidue (g);
    const bool ownerDrawsMoving = activeStickersOnTop && ! capturing;
    for (auto& s : placedStickers)
    {
        const bool falling = s.fallTime >= 0.0f;
        if (s.peeledOff && ! falling)
            continue;
        if (ownerDrawsMoving && (isSliding (s) || isLifted (s)))
            continue;
        // Stickers over a control wait for paintStickersOverControls. That pass skips falling
        // ones, so a sliding sticker is drawn here even if it is flagged overControl.
        if (s.overControl && ! falling)
            continue;
        if (falling && ! isSliding (s))
            continue; // thrown: the owner draws it behind the controller
        if (! stickerInClip (g, s))
            continue;
        if (falling)
            paintTumblingSticker (*this, g, s);
        else
            paintPlacedSticker (*this, g, s, 1.0f);
    }
}

namespace
{
/** The ridges of the controls under a flat sticker, clipped to the sticker. */
void paintControlRelief (juce::Graphics& g, const PlacedSticker& s, const std::vector<juce::Path>& keepOut)
{
    const juce::Point<float> c (s.x, s.y);
    auto outline = stickerOutline (s.id, c, s.size);
    outline.applyTransform (juce::AffineTransform::rotation (s.rotation, c.x, c.y));
    const auto box = outline.getBounds();
    for (const auto& shape : keepOut)
    {
        const auto shapeBox = shape.getBounds();
        if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f || shapeBox.getWidth() <= 0.0f
            || shapeBox.getHeight() <= 0.0f || ! box.intersects (shapeBox))
            continue;
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (outline);
        g.setColour (juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 71));
        g.strokePath (shape, juce::PathStrokeType (3.5f), juce::AffineTransform::translation (0.8f, 1.6f));
        g.setColour (juce::Colour ((juce::uint8) 255, (juce::uint8) 255, (juce::uint8) 255, (juce::uint8) 89));
        g.strokePath (shape, juce::PathStrokeType (1.2f), juce::AffineTransform::translation (-0.4f, -0.6f));
        // This second clip leaves the overlap of sticker and control for the faint fill. It has to
        // follow the strokes, as half their width lies outside the control's shape.
        g.reduceClipRegion (shape);
        g.setColour (juce::Colour ((juce::uint8) 255, (juce::uint8) 255, (juce::uint8) 255, (juce::uint8) 15));
        g.fillPath (shape);
    }
}
} // namespace

void QSPad::paintStickersOverControls (juce::Graphics& g)
{
    if (hideStickers)
        return;
    const bool ownerDrawsMoving = activeStickersOnTop && ! capturing;
    std::vector<juce::Path> keepOut;
    bool keepOutBuilt = false;
    // Builds the control shapes on the first call and reuses them for the rest of this pass. When
    // each flat sticker comes from a kept picture, they are not built at all.
    const auto shapes = [&]() -> const std::vector<juce::Path>&
    {
        if (! keepOutBuilt)
        {
            keepOut = controlKeepOutShapes();
            keepOutBuilt = true;
        }
        return keepOut;
    };
    for (auto& s : placedStickers)
    {
        if (! s.overControl || s.peeledOff || s.fallTime >= 0.0f)
            continue;
        if ((ownerDrawsMoving && s.lift >= 0.01f) || ! stickerInClip (g, s))
            continue;
        // Above 0.02 the sticker is clear of the control and gets no ridge. From 0.01 to 0.02 it
        // is drawn live with the ridge, and below 0.01 it may come from a kept picture.
        if (s.lift > 0.02f)
        {
            paintPlacedSticker (*this, g, s, 1.0f);
            continue;
        }

        // The control under a flat sticker shows through as a ridge; a sticker lying flat keeps both in a picture.
        if (s.lift < 0.01f && keepsStickerPicture (*this, s))
        {
            if (! s.lightingValid)
            {
                s.lighting = stickerLighting ({ s.x, s.y }, s.size);
                s.lightingValid = true;
            }
            // The picture must hold the sticker's own area and room around it: at size 40 the
            // second box is 80 wide plus 23 on each side, so 126.
            const auto area = [&s]
            {
                return stickerPictureArea (s).getUnion (juce::Rectangle<float> (2.0f * s.size, 2.0f * s.size)
                                                            .withCentre ({ s.x, s.y }).expanded (0.5f * s.size + 3.0f));
            };
            // When draw returns false nothing is skipped, and the sticker and its ridges are
            // painted directly below.
            if (reliefPictures.draw (g, stickerPictureKey (*this, s), area, [&] (juce::Graphics& pg)
                {
                    paintPlacedSticker (*this, pg, s, 1.0f);
                    paintControlRelief (pg, s, shapes());
                }))
                continue;
        }
        paintPlacedSticker (*this, g, s, 1.0f);
        paintControlRelief (g, s, shapes());
    }
}
