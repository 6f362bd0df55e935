// The card above the sticker book that shows the previewed sticker large with its name, colours, finish, size and
// rarity: a flickering hologram while it follows the cursor, solid once locked.

#include "ui/editor/QSMainView.h"

#include "skins/model/SkinNames.h"
#include "ui/collect/stickers/PlacedSticker.h"
#include "ui/collect/stickers/StickerFacts.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
// Shared by the border and the light beam of the hologram state; its tint fills and scan lines
// spell out the same RGB with an alpha of their own.
constexpr juce::uint32 holoCyan = 0xff7df9ff;

// Rounds to the nearest of 255 steps and clamps, so callers may pass a product or sum that leaves
// 0..1. The hologram border asks for 0.9 * 0.8 = 0.72, which gives 183.6 and so alpha 184.
juce::Colour withAlphaRounded (juce::Colour c, float alpha)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f)));
}
} // namespace

// Centres the 340 wide card on the previewed cell and puts it 10 units above the book. The x limit
// of 972 keeps the right edge at 1312, inside the 1320 wide frame. With no preview the empty cell
// has its centre at 0, so x becomes -170 and is clamped to 8.
juce::Rectangle<float> QSMainView::stickerPopupBounds() const
{
    const auto index = stickerBook.previewIndex;
    // The cell is relative to the book, so the book's position is added to bring it into this
    // view's coordinates.
    const auto cell = index < 0 ? juce::Rectangle<float>() : stickerBook.cellBounds (index) + stickerBook.getPosition().toFloat();
    const float x = juce::jlimit (8.0f, 972.0f, cell.getCentreX() - 170.0f);
    const float y = std::max ((float) stickerBook.getY() - 176.0f - 10.0f, 8.0f);
    return { x, y, 340.0f, 176.0f };
}

// Paints from back to front: card, beam, sticker, texts, and last the scan lines that have to lie
// over everything. Nothing is kept between calls; the state comes from the book's preview and lock
// indices and from the look record's time.
void QSMainView::paintStickerPreviewCard (juce::Graphics& g)
{
    const auto index = stickerBook.previewIndex;
    const auto id = stickerBook.stickerAt (index);
    // The smallest 32-bit id ends the paint just as a negative index does. The id is fetched
    // before this test, so stickerAt is also called with a negative index.
    if (index < 0 || id == (std::int32_t) 0x80000000)
        return;

    const bool locked = index == stickerBook.lockIndex;
    // The strength of the whole card: it scales the alpha of the border, the sticker layer and the
    // pill fill, 0.9 for the hologram and 1 once locked.
    const float m = locked ? 1.0f : 0.9f;
    const auto card = stickerPopupBounds();
    const auto cell = stickerBook.previewCellBounds();
    // Clamped because the tier indexes both the colour table and the name table below.
    const auto tier = juce::jlimit (0, stickerTierCount - 1, stickerRarity (id));
    const juce::Colour tierColour (stickerTierColours[tier]);
    const float t = lookRecord.time;

    // The card and its border.
    g.setColour (juce::Colour (locked ? 0xf20a0c14u : 0xc80a1c26u));
    g.fillRoundedRectangle (card, 12.0f);
    g.setColour (withAlphaRounded (locked ? tierColour : juce::Colour (holoCyan), m * 0.8f));
    // Inset by half a unit, so that the 1.4 wide line reaches only 0.2 past the edge of the card.
    g.drawRoundedRectangle (card.getX() + 0.5f, card.getY() + 0.5f, card.getWidth() - 1.0f, card.getHeight() - 1.0f, 12.0f, 1.4f);

    // The light beam from the book cell up to the card.
    if (! locked)
    {
        // The corners run left to right along the cell and right to left along the card, which
        // keeps the sides from crossing. The upper end spans only x + 20 to x + 130, the part of
        // the card that holds the sticker.
        juce::Path beam;
        beam.startNewSubPath (cell.getX() + 6.0f, cell.getY());
        beam.lineTo (cell.getRight() - 6.0f, cell.getY());
        beam.lineTo (card.getX() + 130.0f, card.getBottom());
        beam.lineTo (card.getX() + 20.0f, card.getBottom());
        beam.closeSubPath();
        g.setGradientFill ({ juce::Colour (holoCyan).withAlpha (0.18f), cell.getCentreX(), cell.getY(),
                             juce::Colour (holoCyan).withAlpha (0.02f), cell.getCentreX(), card.getBottom(), false });
        g.fillPath (beam);
    }

    // The sticker, squeezing slowly while it is a hologram.
    const juce::Point<float> centre (card.getX() + 88.0f, card.getCentreY());
    {
        juce::Graphics::ScopedSaveState save (g);
        // The width swings between 0.8 and 1.0 of its size, once in about 5.2 units of t. Scaling
        // about the sticker's centre keeps it in place while it squeezes.
        if (! locked)
            g.addTransform (juce::AffineTransform::scale (std::cos (1.2f * t) * 0.1f + 0.9f, 1.0f, centre.x, centre.y));
        // Shadow, backing, art and tint are put together first and then blended once at m. Giving
        // each part its own alpha would let the shadow and the white backing show through the art.
        // The layer has to be ended before the saved state is restored.
        g.beginTransparencyLayer (m);
        const auto outline = stickerOutline (id, centre, 58.0f);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
        g.fillPath (outline, juce::AffineTransform::translation (2.0f, 3.0f));
        g.setColour (juce::Colours::white);
        // The white shape is larger than the art painted over it, so a white rim stays visible
        // around the sticker.
        g.fillPath (outline);
        {
            juce::Graphics::ScopedSaveState art (g);
            // With a cached outline the art is clipped to the full shape and painted at 52.2,
            // which is 0.9 * 58. Without one, a second outline of radius 55 does the clipping and
            // leaves a rim of about 3 units.
            const bool cached = cachedStickerOutline (id) != nullptr;
            g.reduceClipRegion (cached ? outline : stickerOutline (id, centre, 55.0f));
            paintSticker (g, id, centre, cached ? 52.2f : 55.0f);
        }
        if (! locked)
        {
            // A nested state of its own, so that the clip to the sticker's shape is gone again
            // before the layer ends.
            juce::Graphics::ScopedSaveState holo (g);
            g.reduceClipRegion (outline);
            g.setColour (juce::Colour (0x1a7df9ffu));
            g.fillPath (outline);
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x1a));
            for (float y = centre.y - 58.0f; y <= centre.y + 58.0f; y += 3.0f)
                g.fillRect (centre.x - 58.0f, y, 116.0f, 1.0f);
        }
        g.endTransparencyLayer();
    }

    // The texts.
    const auto textColour = withAlphaRounded (locked ? juce::Colours::white : juce::Colour (0xffa2faffu), std::min (m + 0.2f, 1.0f));
    // The text column starts 176 units into the card and is 340 - 168 - 16 = 156 wide, so it ends
    // 8 units before the right edge.
    const float left = card.getX() + 176.0f, width = std::max (std::max (card.getWidth() - 168.0f, 0.0f) - 16.0f, 0.0f);
    // Every block takes its height from what remains, so a lower card would squeeze the last
    // blocks instead of overflowing. At 176 high there are 152 units: 38 for the title, 54 for the
    // rows, and 60 left for the pill.
    float top = card.getY() + 12.0f, remaining = std::max (card.getHeight() - 24.0f, 0.0f);

    const float titleHeight = std::min (remaining, 38.0f);
    g.setColour (textColour);
    const auto title = translateSkinName (stickerName (id));
    g.setFont (fontForText (bodyFont (13.0f, true), title));
    g.drawFittedText (title, juce::Rectangle<float> (left, top, width, titleHeight).toNearestInt(),
                      juce::Justification::topLeft, 2, 0.8f);
    top += titleHeight;
    remaining -= titleHeight;

    const std::pair<const char*, juce::String> rows[] = { { "COLORS", stickerColoursWord (id) },
                                                          { "FINISH", stickerFinishWord (id) },
                                                          { "SIZE", stickerSizeWord (id) } };
    for (const auto& [label, value] : rows)
    {
        const float h = std::min (remaining, 18.0f);
        g.setFont (bodyFont (9.0f, true));
        g.setColour (textColour.withMultipliedAlpha (0.6f));
        drawFitText (g, label, juce::Rectangle<float> (left, top, 66.0f, h).toNearestInt(), juce::Justification::centredLeft);
        g.setFont (bodyFont (10.0f, true));
        g.setColour (textColour);
        // Composed words (a tone and a hue) are translated word group by word group.
        drawFitText (g, translateSkinName (value), juce::Rectangle<float> (left + 72.0f, top, std::max (width - 72.0f, 0.0f), h).toNearestInt(),
                     juce::Justification::centredLeft);
        top += h;
        remaining -= h;
    }

    const float pillHeight = std::min (remaining, 22.0f);
    const auto tierName = juce::String (stickerTierNames[tier]);
    const auto pillFont = bodyFont (10.0f, true);
    const auto shownTier = ::translate (tierName);
    // The width is measured on the translated name, in the font chosen for that text, with 12
    // units of padding on either side. The untranslated name is what goes to drawFitText.
    const juce::Rectangle<float> pill (left, top + 4.0f, fontForText (pillFont, shownTier).getStringWidthFloat (shownTier) + 24.0f, pillHeight);
    g.setColour (withAlphaRounded (tierColour, m * 0.3f + 0.1f));
    g.fillRoundedRectangle (pill, 9.0f);
    g.setColour (tierColour);
    g.drawRoundedRectangle (pill, 9.0f, 1.0f);
    g.setFont (pillFont);
    g.setColour (juce::Colours::white.withAlpha (textColour.getFloatAlpha()));
    drawFitText (g, tierName, pill.toNearestInt(), juce::Justification::centred);

    // The lock hint and the scan lines of the hologram.
    if (! locked)
    {
        g.setFont (bodyFont (8.5f, true));
        g.setColour (juce::Colour (0xcc7df9ffu));
        drawFitText (g, stickerBook.cursorShown ? "Y = LOCK PREVIEW" : "CLICK = LOCK PREVIEW",
                     juce::Rectangle<float> (card.getRight() - 150.0f, card.getBottom() - 18.0f, 142.0f, 14.0f).toNearestInt(),
                     juce::Justification::centredRight);
        g.setColour (juce::Colour (0x0d7df9ffu));
        // Drawn after the texts so that the lines cross them too; at alpha 0x0d they dim nothing
        // noticeably.
        for (float y = card.getY(); y < card.getBottom(); y += 3.0f)
            g.fillRect (card.getX(), y, card.getWidth(), 1.0f);
    }
}
