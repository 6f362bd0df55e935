/*
 * Paints the panel in layers, each kept as a picture until its key changes. The paint method works
 * out the opening slide, lays the card out and then draws the ground, the preview pictures, the
 * grid and the message on top of each other. A layer's key must hold every input its painter
 * reads, or the old picture stays on screen. Painting also feeds the input side: layOut sets the
 * list area and the cell painter sets the delete badge, both of which the mouse code tests. The
 * sets themselves are drawn once at double size and kept per set and cell size.
 */
#include "ui/collect/buttons/QSButtonsPanel.h"

#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"

#include <cmath>

// The locker's card, preview, slot grid, scroll bar, legend and toast, and each set drawn as a small controller.

namespace
{
// The live set has no colour of its own and is drawn in this grey; the next colour serves saved
// sets while the owner gives no onSetColour.
constexpr juce::uint32 liveSetColour = 0xff8a90a0;
constexpr juce::uint32 plainSetColour = 0xff555a66;
constexpr juce::uint32 wornGreen = 0xff3fe0b0;
constexpr juce::uint32 deleteRed = 0xffe0344d;

/** Takes a height from the top of an area: no more than is left, and the area loses it. */
juce::Rectangle<float> takeTop (juce::Rectangle<float>& area, float height)
{
    return area.removeFromTop (std::min (height, area.getHeight()));
}

void drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> box)
{
    // Empty pictures and boxes are refused before the divisions below. Width and height scale
    // separately, so a caller that wants no distortion passes a box of the picture's proportions.
    if (picture.isNull() || picture.getWidth() <= 0 || picture.getHeight() <= 0 || box.isEmpty())
        return;
    g.drawImageTransformed (picture, juce::AffineTransform::scale (box.getWidth() / (float) picture.getWidth(),
                                                                   box.getHeight() / (float) picture.getHeight())
                                         .translated (box.getX(), box.getY()));
}

juce::Rectangle<float> fittedCentred (const juce::Image& picture, juce::Rectangle<float> box)
{
    // Keeps the proportions: a 400 x 200 picture in a 200 x 200 box becomes 200 x 100, placed 50
    // units down.
    return juce::RectanglePlacement (juce::RectanglePlacement::centred)
        .appliedTo (picture.getBounds().toFloat(), box);
}

/** The dashed outline of an empty cell, at the origin; one per size and thickness is kept. */
const juce::Path& dashedCellOutline (float width, float height, float thickness)
{
    static std::map<std::tuple<float, float, float>, juce::Path> outlines;
    const auto key = std::make_tuple (width, height, thickness);
    if (auto found = outlines.find (key); found != outlines.end())
        return found->second;
    // Emptying the map ends every reference handed out before, so a caller uses the path at once
    // and does not store it.
    if (outlines.size() > 8)
        outlines.clear();
    juce::Path shape, dashed;
    // The inset of 1 keeps a stroke up to 2 units thick inside the cell, where the neighbours and
    // the clip do not cut it.
    shape.addRoundedRectangle (1.0f, 1.0f, std::max (width - 2.0f, 0.0f), std::max (height - 2.0f, 0.0f), 10.0f);
    const float dashes[] { 6.0f, 5.0f };
    juce::PathStrokeType (thickness).createDashedStroke (dashed, shape, dashes, 2);
    return outlines.emplace (key, std::move (dashed)).first->second;
}
} // namespace

bool QSButtonsPanel::isLightColour (juce::Colour c)
{
    const float r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    // A weighted brightness from 0 for black to 1 for white, with green counting most. Pure green
    // gives about 0.83 and is light, pure red about 0.49 and is dark; the live set's grey reaches
    // about 0.56 and just counts as light.
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b) > 0.55f;
}

//==============================================================================
juce::Rectangle<float> QSButtonsPanel::layOut (float slide)
{
    const auto card = cardBounds (slide);
    juce::Rectangle<float> inner (card.getX() + 20.0f, card.getY() + 16.0f, std::max (card.getWidth() - 40.0f, 0.0f),
                                  std::max (card.getHeight() - 32.0f, 0.0f));
    // The three strips are the title, the slot count and a gap, 50 units together. paintGround
    // takes the first two again for its text, so both places must keep the same heights.
    takeTop (inner, 26.0f);
    takeTop (inner, 16.0f);
    takeTop (inner, 8.0f);
    // The preview takes 60 percent of the width and the list the rest, after a margin. A card of
    // 1180 x 660 leaves 1140 x 578 here: 684 for the preview, and a list of 442 x 558 above the
    // 20-unit legend. Paint repeats these sums for the preview and the legend.
    const float pw = 0.6f * inner.getWidth();
    const float columnX = inner.getX() + pw, columnW = inner.getWidth() - pw;
    const float m = std::min (14.0f, columnW), legend = std::min (20.0f, inner.getHeight());
    listBounds = { columnX + m, inner.getY(), columnW - m, inner.getHeight() - legend };
    return inner;
}

void QSButtonsPanel::paint (juce::Graphics& g)
{
    // The panel is being asked to draw itself into its own backdrop; it leaves no trace there.
    if (capturingBackdrop)
        return;
    followWithDetents (detentShown, scroll, 36.0f);

    // Eases out: the movement starts fast and settles. Halfway through the opening e is already
    // 0.875, which leaves 2.5 of the 20 units of slide.
    const float e = 1.0f - std::pow (1.0f - openProgress, 3.0f);
    const float paintScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // An opaque panel must cover its whole area, which the backdrop picture does. Until it exists
    // the view behind shows through a black veil that darkens with the opening.
    if (isOpaque() && backdrop.isValid())
        backdropLayer.draw (g, getLocalBounds().toFloat(), mixKey (layerKeySeed, backdropSerial), paintScale,
                            [this] (juce::Graphics& lg) { lg.drawImage (backdrop, getLocalBounds().toFloat()); });
    else
        g.fillAll (juce::Colours::black.withAlpha (0.92f * e));

    const float slide = 20.0f * (1.0f - e);
    const auto card = cardBounds (slide);
    // This moves listBounds along with the sliding card, so clicks during the opening meet the
    // cells where they are drawn.
    const auto inner = layOut (slide);
    const float x = inner.getX(), y = inner.getY(), ih = inner.getHeight(), pw = 0.6f * inner.getWidth();
    const juce::Rectangle<float> previewBox (x, y, pw, ih);
    const float m = std::min (14.0f, inner.getWidth() - pw), legendH = std::min (20.0f, ih);
    const juce::Rectangle<float> legend (x + pw + m, y + ih - legendH, inner.getWidth() - pw - m, legendH);

    // Everything paintGround shows is in this key: the size, the slide in steps of 1/64 unit, the
    // accent, the number of slots and the selected label. Text added there needs its value added
    // here.
    auto key = mixKey (mixKey (mixKey (textLookKey(), getWidth()), getHeight()), juce::roundToInt (slide * 64.0f));
    key = mixKey (mixKey (mixKey (key, accentColour), slots.size()), (long long) slotLabel (selection).hashCode64());
    // The area is one unit larger than the card because half of the 1.5-unit border falls outside
    // its edge.
    groundLayer.draw (g, card.expanded (1.0f), key, paintScale,
                      [this, card, previewBox, legend] (juce::Graphics& lg) { paintGround (lg, card, previewBox, legend); });

    const juce::Rectangle<float> pictures (x + 2.0f, y + 2.0f, std::max (pw - 4.0f, 0.0f), std::max (ih - 4.0f, 0.0f));
    if (! pictures.isEmpty())
    {
        auto pictureKey = mixKey (mixKey (layerKeySeed, juce::roundToInt (slide * 64.0f)), juce::roundToInt (zoomProgress * 4096.0f));
        // Pictures count by the address of their pixels and not by their content, so a new picture
        // is noticed while a change drawn into the same one is not.
        pictureKey = mixKey (mixKey (pictureKey, (long long) (juce::pointer_sized_int) snapshot.getPixelData()),
                             (long long) (juce::pointer_sized_int) livePicture.getPixelData());
        pictureKey = mixKey (mixKey (pictureKey, getWidth()), getHeight());
        previewLayer.draw (g, pictures.toNearestInt().toFloat(), pictureKey, paintScale,
                           [this, previewBox] (juce::Graphics& lg) { paintPreviewPictures (lg, previewBox); });
    }
    // The dot and the word are drawn after the preview layer, so the pictures cannot cover them.
    g.setColour (juce::Colour (0xffff3d5a).withAlpha (0.85f));
    g.fillEllipse (x + 14.0f, y + 13.0f, 7.0f, 7.0f);
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.setFont (bodyFont (9.0f, true));
    drawFitTextPlain (g, "LIVE", juce::Rectangle<float> (x + 25.0f, y + 9.0f, 40.0f, 14.0f), juce::Justification::centredLeft);

    // cellsKey may ask the owner for thumbnails, so it runs at each paint even when the kept grid
    // is used.
    if (! listBounds.isEmpty())
        cellsLayer.draw (g, listBounds, cellsKey(), paintScale, [this] (juce::Graphics& lg) { paintCells (lg); });

    if (message.isNotEmpty() && messageAge < toastSeconds)
    {
        // The message fades in over the first sixth of a second and out over the last third. At an
        // age of 0.1 s and again at 2.4 s its strength is 0.6.
        const float f = juce::jlimit (0.0f, 1.0f, std::min ((toastSeconds - messageAge) * 3.0f, messageAge * 6.0f));
        // At least 300 units of the card's width stay free, so the message does not reach the
        // title on the left.
        const float bw = std::min (card.getWidth() - 300.0f, 420.0f);
        const juce::Rectangle<float> toast (card.getRight() - 20.0f - bw, card.getY() + 16.0f, bw, 30.0f);
        g.setColour (juce::Colour (0xff10131b).withAlpha (0.95f * f));
        g.fillRoundedRectangle (toast, 10.0f);
        g.setColour (juce::Colour (0xff3fb36a).withAlpha (f));
        g.drawRoundedRectangle (toast, 10.0f, 1.5f);
        g.setFont (bodyFont (11.0f, true));
        g.setColour (juce::Colours::white.withAlpha (f));
        drawFitTextPlain (g, message, juce::Rectangle<float> (toast.getX() + 10.0f, toast.getY(), std::max (bw - 20.0f, 0.0f), 30.0f),
                          juce::Justification::centred);
    }
}

void QSButtonsPanel::paintGround (juce::Graphics& g, juce::Rectangle<float> card, juce::Rectangle<float> previewBox,
                                  juce::Rectangle<float> legend)
{
    const auto accent = juce::Colour (accentColour);
    g.setColour (juce::Colour (0xff0d1018));
    g.fillRoundedRectangle (card, 16.0f);
    g.setColour (accent.withAlpha (0.6f));
    g.drawRoundedRectangle (card, 16.0f, 1.5f);

    // The same inner area as in layOut, worked out again from the card because the strips are
    // consumed while the text is drawn.
    juce::Rectangle<float> inner (card.getX() + 20.0f, card.getY() + 16.0f, std::max (card.getWidth() - 40.0f, 0.0f),
                                  std::max (card.getHeight() - 32.0f, 0.0f));
    g.setFont (displayFont (18.0f));
    g.setColour (juce::Colours::white);
    // The strip is taken at full width and only the text box is narrowed, so the next line still
    // starts below the title.
    drawFitTextPlain (g, "BUTTONS", takeTop (inner, 26.0f).withWidth (220.0f), juce::Justification::centredLeft);

    // The live set in slot 0 is not counted, so the locker is full at 21 slots.
    const int saved = slots.size() - 1;
    const bool full = saved >= capacity;
    g.setFont (bodyFont (10.0f, true));
    g.setColour (juce::Colour (full ? 0xffffb347 : 0xff9aa3b8));
    drawFitTextPlain (g, juce::String (saved) + " OF " + juce::String (capacity)
                             + (full ? " SLOTS  -  FULL: X deletes one to make room for new buttons"
                                     : " SLOTS  -  every skin you roll fills one"),
                      takeTop (inner, 16.0f), juce::Justification::centredLeft);

    g.setColour (juce::Colour (0xff05060a));
    g.fillRoundedRectangle (previewBox, 12.0f);
    // A radial glow: strongest in the centre and gone at the distance of the right edge.
    g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.18f), previewBox.getCentre(), accent.withAlpha (0.0f),
                                             { previewBox.getRight(), previewBox.getCentreY() }, true));
    g.fillRoundedRectangle (previewBox, 12.0f);

    const float ih = previewBox.getHeight(), pw = previewBox.getWidth();
    g.setFont (displayFont (13.0f));
    g.setColour (juce::Colours::white);
    // The label fills the lowest 26 units of the preview; the live picture leaves the same height
    // free.
    drawFitTextPlain (g, slotLabel (selection),
                      juce::Rectangle<float> (previewBox.getX() + 12.0f, previewBox.getBottom() - std::min (26.0f, ih),
                                              std::max (pw - 24.0f, 0.0f), std::min (26.0f, ih)),
                      juce::Justification::centred);

    g.setFont (bodyFont (10.5f, true));
    drawHintLine (g, "D-PAD PICK   A KEEP IT   X DELETE   B PUT IT BACK   WHEEL / STICK SCROLL", legend,
                  juce::Justification::centred, juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
}

void QSButtonsPanel::paintPreviewPictures (juce::Graphics& g, juce::Rectangle<float> previewBox)
{
    const float x = previewBox.getX(), y = previewBox.getY(), pw = previewBox.getWidth(), ih = previewBox.getHeight();
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // The picture taken at opening grows, sinks and fades while the live one fades in.
    const float z = 1.0f - std::pow (1.0f - zoomProgress, 3.0f);
    // The zoom starts only after the opening, so until then z is 0 and the snapshot stands alone
    // at full strength. At z = 1 it is skipped.
    if (snapshot.isValid() && z < 1.0f)
    {
        const auto b = fittedCentred (snapshot, { x + 10.0f, y + 10.0f, std::max (pw - 20.0f, 0.0f), std::max (ih - 20.0f, 0.0f) });
        // Grows from 1 to 2.8 times around its centre while it sinks by up to 28 percent of its
        // height. At z = 0.5 it is 1.9 times as large, 14 percent lower and half faded.
        const float k = 1.0f + 1.8f * z;
        g.setOpacity (1.0f - z);
        drawStretched (g, snapshot, { b.getX() + (b.getWidth() - k * b.getWidth()) / 2.0f,
                                      b.getY() + (b.getHeight() - k * b.getHeight()) / 2.0f + 0.28f * z * b.getHeight(),
                                      k * b.getWidth(), k * b.getHeight() });
    }
    if (livePicture.isValid())
    {
        g.setOpacity (z);
        drawStretched (g, livePicture, fittedCentred (livePicture, { x + 10.0f, y + 10.0f, std::max (pw - 20.0f, 0.0f),
                                                                     std::max (std::max (ih - 20.0f, 0.0f) - 26.0f, 0.0f) }));
    }
}

std::uint64_t QSButtonsPanel::cellsKey()
{
    // The key covers the scroll, the cursor, the arming, the worn set and the list's place, since
    // each of them changes how some cell looks.
    auto key = mixKey (mixKey (textLookKey(), juce::roundToInt (scroll * 64.0f)), selection);
    key = mixKey (mixKey (mixKey (key, deleteArmed), accentColour), (long long) settings.buttonStyle.hashCode64());
    for (const auto v : { listBounds.getX(), listBounds.getY(), listBounds.getWidth(), listBounds.getHeight() })
        key = mixKey (key, juce::roundToInt (v * 64.0f));
    key = mixKey (key, slots.size());
    const float cw = (listBounds.getWidth() - 14.0f) / 2.0f, ch = (listBounds.getHeight() - 12.0f) / 3.0f;
    // This must build the same text as the key in paintCellSet, or kept pictures would not be
    // found here.
    const auto size = "|" + juce::String (juce::roundToInt (cw)) + "x" + juce::String (juce::roundToInt (ch));
    for (int i = 0; i < slots.size(); ++i)
    {
        key = mixKey (key, (long long) slots[i].hashCode64());
        // A cell drawn without its thumbnail is drawn again once the thumbnail is there, and a kept picture that
        // went is made again.
        if (i > 0 && cellBounds (i).intersects (listBounds))
        {
            const bool kept = cellPictures.count (slots[i] + size) != 0;
            // 2 stands for a kept picture, 1 for a thumbnail that is ready and 0 for neither. The
            // owner is asked only when nothing is kept. Once a cell is painted and kept, its state
            // goes from 1 to 2 and the grid is drawn one more time.
            key = mixKey (key, kept ? 2 : (onSetPicture && onSetPicture (slots[i]).isValid()) ? 1 : 0);
        }
    }
    return key;
}

void QSButtonsPanel::paintCells (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (listBounds.toNearestInt());
    // The badge is set again only if the selected cell is painted, so after scrolling that cell
    // away a click cannot hit its old place.
    deleteBadgeBounds = {};

    const float cw = (listBounds.getWidth() - 14.0f) / 2.0f, ch = (listBounds.getHeight() - 12.0f) / 3.0f;
    if (cw > 0.0f && ch > 0.0f)
        for (int i = 0; i < cellCount(); ++i)
        {
            const auto cell = cellBounds (i);
            // Cells partly in view are still painted, and the clip cuts them at the list's edge.
            if (! cell.intersects (listBounds))
                continue;
            if (i < slots.size())
                paintFilledCell (g, i, cell);
            else
                paintEmptyCell (g, i, cell);
        }

    const float largest = maxScroll();
    if (largest > 1.0f)
    {
        const float h = listBounds.getHeight();
        // The thumb's share of the track is the visible share of the content. With a height of 558
        // and a limit of 1508 it is about 151 long, and at half the limit it starts about 204
        // below the top. At the full limit it ends exactly at the bottom.
        const float th = h * h / (h + largest);
        const float ty = listBounds.getY() + (h - th) * scroll / largest;
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
        g.fillRoundedRectangle (listBounds.getRight() - 4.0f, listBounds.getY(), 3.0f, h, 1.5f);
        g.setColour (juce::Colour (accentColour).withAlpha ((juce::uint8) 0xcc));
        g.fillRoundedRectangle (listBounds.getRight() - 4.0f, ty, 3.0f, th, 1.5f);
    }
}

void QSButtonsPanel::paintSlotNumber (juce::Graphics& g, juce::Rectangle<float> cell, int index)
{
    g.setFont (bodyFont (8.5f, true));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x73));
    // Numbers start at 1 with the live set, so the first saved set is #2.
    drawFitTextPlain (g, "#" + juce::String (index + 1), juce::Rectangle<float> (cell.getRight() - 34.0f, cell.getY() + 5.0f, 28.0f, 12.0f),
                      juce::Justification::centredRight);
}

void QSButtonsPanel::paintFilledCell (juce::Graphics& g, int index, juce::Rectangle<float> cell)
{
    const bool selected = index == selection;
    // Compares with the saved setting and not with the set being previewed, so the mark stays put
    // while the cursor moves. If the worn set is not listed, no cell has it.
    const bool worn = slots[index] == settings.buttonStyle;
    const auto accent = juce::Colour (accentColour);

    g.setColour (selected ? accent.withAlpha (0.3f) : juce::Colours::white.withAlpha (0.05f));
    g.fillRoundedRectangle (cell, 10.0f);
    // The white of the selection wins over the green of the worn set; the WEARING label still
    // tells them apart.
    if (selected)
        g.setColour (juce::Colours::white);
    else
        g.setColour (worn ? juce::Colour (wornGreen) : juce::Colours::white.withAlpha (0.15f));
    g.drawRoundedRectangle (cell, 10.0f, selected ? 2.0f : 1.0f);

    paintSlotNumber (g, cell, index);
    paintCellSet (g, index, cell);

    g.setFont (bodyFont (8.5f, true));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xcc));
    drawFitTextPlain (g, worn ? juce::String ("WEARING") : index == 0 ? juce::String ("MATCH SKIN") : slotLabel (index),
                      juce::Rectangle<float> (cell.getX() + 4.0f, cell.getBottom() - 15.0f, std::max (cell.getWidth() - 8.0f, 0.0f), 15.0f).toNearestInt(),
                      juce::Justification::centred);

    // The live set gets no badge because it cannot be deleted.
    if (! selected || index == 0)
        return;

    const juce::Rectangle<float> badge (cell.getX() + 7.0f, cell.getY() + 6.0f, 64.0f, 18.0f);
    g.setColour (deleteArmed ? juce::Colour (deleteRed) : juce::Colour (0xff2a0d14).withAlpha (0.85f));
    g.fillRoundedRectangle (badge, 9.0f);
    g.setColour (juce::Colour (0xffff5f6d));
    g.drawRoundedRectangle (badge, 9.0f, 1.2f);
    g.setFont (bodyFont (9.0f, true));
    g.setColour (juce::Colours::white);
    drawFitTextPlain (g, "DELETE", juce::Rectangle<float> (cell.getX() + 13.0f, cell.getY() + 6.0f, 52.0f, 18.0f), juce::Justification::centred);
    // Cut to the list, so the part of the badge that is scrolled out of sight takes no clicks.
    deleteBadgeBounds = badge.getIntersection (listBounds);

    if (! deleteArmed)
        return;
    // The red border and the question go on last, over the set's picture and the normal outline.
    g.setColour (juce::Colour (deleteRed));
    g.drawRoundedRectangle (cell, 10.0f, 2.5f);
    const auto confirm = juce::Rectangle<float> (cell.getWidth() - 20.0f, 26.0f).withCentre (cell.getCentre());
    g.setColour (juce::Colour (0xf0200a10));
    g.fillRoundedRectangle (confirm, 8.0f);
    g.setFont (bodyFont (10.5f, true));
    g.setColour (juce::Colour (0xffffd0d6));
    drawFitTextPlain (g, "PRESS AGAIN TO DELETE", confirm.reduced (8.0f, 0.0f), juce::Justification::centred);
}

void QSButtonsPanel::paintEmptyCell (juce::Graphics& g, int index, juce::Rectangle<float> cell)
{
    const bool selected = index == selection;
    g.setColour (selected ? juce::Colour (accentColour).withAlpha (0.18f) : juce::Colours::white.withAlpha (0.02f));
    g.fillRoundedRectangle (cell, 10.0f);
    g.setColour (selected ? juce::Colours::white : juce::Colours::white.withAlpha (0.18f));
    // The outline is made at the origin and moved here, so scrolling reuses one path. It is
    // filled, not stroked, because the dashes are already closed shapes.
    g.fillPath (dashedCellOutline (cell.getWidth(), cell.getHeight(), selected ? 2.0f : 1.2f),
                juce::AffineTransform::translation (cell.getX(), cell.getY()));

    g.setFont (bodyFont (11.0f, true));
    g.setColour (juce::Colours::white.withAlpha (selected ? 0.8f : 0.35f));
    drawFitTextPlain (g, "EMPTY SLOT", cell.withHeight (0.7f * cell.getHeight()), juce::Justification::centred);
    g.setFont (bodyFont (8.5f, true));
    g.setColour (juce::Colours::white.withAlpha (selected ? 0.6f : 0.25f));
    drawFitTextPlain (g, "roll a skin to fill it",
                      juce::Rectangle<float> (cell.getX(), cell.getY() + 0.45f * cell.getHeight(), cell.getWidth(), 0.35f * cell.getHeight()),
                      juce::Justification::centred);
    paintSlotNumber (g, cell, index);
}

void QSButtonsPanel::paintCellSet (juce::Graphics& g, int index, juce::Rectangle<float> cell)
{
    const auto& set = slots[index];
    const auto key = set + "|" + juce::String (juce::roundToInt (cell.getWidth())) + "x" + juce::String (juce::roundToInt (cell.getHeight()));

    // A kept picture is drawn straight away, without asking for the thumbnail.
    if (const auto found = cellPictures.find (key); found != cellPictures.end())
    {
        drawStretched (g, found->second, cell);
        return;
    }
    // Only a cell without its kept picture needs the thumbnail, which may render a whole skin picture.
    const auto thumbnail = set.isNotEmpty() && onSetPicture ? onSetPicture (set) : juce::Image();
    // The live set goes on without a thumbnail and is kept like any finished picture; a saved set
    // must wait, or its plain look would be kept for good.
    if (index != 0 && thumbnail.isNull())
    {
        // Drawn again, and kept, once its thumbnail is ready.
        paintButtonSet (g, cell, index, {});
        return;
    }

    // Drawn at twice the cell's size to stay sharp on dense screens, with at least one pixel each
    // way. The scale lets paintButtonSet keep working in cell units.
    juce::Image picture (juce::Image::ARGB, std::max (juce::roundToInt (2.0f * cell.getWidth()), 1),
                         std::max (juce::roundToInt (2.0f * cell.getHeight()), 1), true, juce::SoftwareImageType());
    {
        juce::Graphics pg (picture);
        pg.addTransform (juce::AffineTransform::scale (2.0f));
        paintButtonSet (pg, { 0.0f, 0.0f, cell.getWidth(), cell.getHeight() }, index, thumbnail);
    }
    // Each new cell size adds pictures under new keys; past the limit all are dropped at once, and
    // the visible ones are made again as they are needed.
    if ((int) cellPictures.size() > maxCellPictures)
        cellPictures.clear();
    cellPictures[key] = picture;
    drawStretched (g, picture, cell);
}

//==============================================================================
void QSButtonsPanel::paintButtonSet (juce::Graphics& g, juce::Rectangle<float> box, int cellIndex, const juce::Image& thumbnail)
{
    // The index is checked before the slot is read, and anything without a set text is drawn as
    // the live set.
    const bool live = cellIndex == 0 || ! juce::isPositiveAndBelow (cellIndex, slots.size()) || slots[cellIndex].isEmpty();
    setLook.base = live ? juce::Colour (liveSetColour)
                        : onSetColour ? onSetColour (slots[cellIndex]) : juce::Colour (plainSetColour);
    setLook.light = isLightColour (setLook.base);
    // paintSetButton reads its colour and picture from setLook, so it must be filled before the
    // first button. The thumbnail is released again at the end so that the picture is not held
    // between paints.
    setLook.thumbnail = thumbnail;
    const auto ink = setLook.light ? juce::Colours::black.withAlpha ((juce::uint8) 0xbf) : juce::Colours::white.withAlpha ((juce::uint8) 0xcc);

    // The space without margins and the label's strip is split into two halves, and e is the size
    // of one cluster. A cell of 214 x 182 gives a = 146 and b = 194, so e = 0.92 * 97, about 89.
    const float a = std::max (std::max (box.getHeight() - 20.0f, 0.0f) - 16.0f, 0.0f);
    const float b = std::max (box.getWidth() - 20.0f, 0.0f);
    const float e = 0.92f * std::min (a, 0.5f * b);
    if (e > 0.0f)
    {
        const juce::Point<float> left (box.getX() + 10.0f + 0.25f * b, box.getY() + 8.0f + 0.5f * a);
        const juce::Point<float> right (box.getX() + 10.0f + 0.75f * b, left.y);

        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
        // The dark ground is 1.08 * 0.92, about 0.99 of half the width at most, so the two discs
        // do not overlap.
        g.fillEllipse (juce::Rectangle<float> (1.08f * e, 1.08f * e).withCentre (left));

        const float o = 0.3f * e, length = 0.34f * e, gap = 0.035f * e, t = 0.2f * o;
        // The order is up, right, down, left. An arm ends 0.15 + 0.035 + 0.34 = 0.525 of e from
        // the centre, just inside the disc's radius of 0.54.
        const juce::Rectangle<float> arms[] {
            { left.x - o / 2.0f, left.y - o / 2.0f - gap - length, o, length },
            { left.x + o / 2.0f + gap, left.y - o / 2.0f, length, o },
            { left.x - o / 2.0f, left.y + o / 2.0f + gap, o, length },
            { left.x - o / 2.0f - gap - length, left.y - o / 2.0f, length, o },
        };
        for (int k = 0; k < 4; ++k)
        {
            juce::Path arm;
            arm.addRoundedRectangle (arms[k], 0.18f * o);
            paintSetButton (g, arm, arms[k], k);
            juce::Path arrow;
            // The triangle points up and is turned by a quarter turn per arm, which works only
            // while the arms keep their clockwise order.
            arrow.addTriangle (0.0f, -t, t, 0.6f * t, -t, 0.6f * t);
            g.setColour (ink);
            g.fillPath (arrow, juce::AffineTransform::rotation ((float) k * 1.5708f)
                                   .translated (arms[k].getCentreX(), arms[k].getCentreY()));
        }

        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
        g.fillEllipse (juce::Rectangle<float> (1.08f * e, 1.08f * e).withCentre (right));

        const float d = 0.3f * e;
        static const char* const letters[] { "Y", "B", "A", "X" };
        static constexpr juce::uint32 letterColours[] { 0xff3fe0b0, 0xffff5f6d, 0xff7ab8ff, 0xffff9ad8 };
        // Clockwise from the top, in step with the letters and colours. Centres one diameter from
        // the middle put neighbouring circles about 1.41 diameters apart, so they do not touch.
        const juce::Point<float> offsets[] { { 0.0f, -1.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f }, { -1.0f, 0.0f } };
        for (int j = 0; j < 4; ++j)
        {
            const auto circle = juce::Rectangle<float> (d, d).withCentre (right + offsets[j] * d);
            juce::Path button;
            button.addEllipse (circle);
            paintSetButton (g, button, circle, j + 4);
            g.setFont (bodyFont (0.1725f * e, true));
            g.setColour (juce::Colour (letterColours[j]));
            g.drawText (letters[j], circle.translated (0.0f, 0.5f), juce::Justification::centred, false);
        }
    }

    if (live)
    {
        const juce::Rectangle<float> badge (box.getX() + 6.0f, box.getY() + 6.0f, 34.0f, 14.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1f));
        g.fillRoundedRectangle (badge, 7.0f);
        g.setFont (bodyFont (8.0f, true));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xd9));
        drawFitTextPlain (g, "AUTO", badge, juce::Justification::centred);
    }
    setLook.thumbnail = {};
}

void QSButtonsPanel::paintSetButton (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> r, int index)
{
    const auto c = setLook.base;
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x8c));
    // The shadow is the same shape moved 2.5 units down; it comes first so that the body covers
    // all but its lower edge.
    g.fillPath (shape, juce::AffineTransform::translation (0.0f, 2.5f));

    g.setGradientFill (juce::ColourGradient (c.brighter (0.4f), r.getTopLeft(), c.darker (0.55f), r.getBottomRight(), false));
    g.fillPath (shape);

    // Each button shows a different slice of the same skin.
    if (const auto& picture = setLook.thumbnail; picture.isValid())
    {
        const int tw = picture.getWidth(), th = picture.getHeight();
        const int m = std::max (tw / 2, 8);
        // The slice is half the picture wide and starts further right for each index, wrapped to
        // stay inside. For a width of 200, m is 100 and the D-pad arms start at 0, 40, 80 and 20.
        // The two lower bounds keep very small pictures from a remainder by zero.
        const int sourceX = (m * index * 7 / 5) % std::max (tw - m, 1);
        // The slice takes the button's proportions, so the skin is not stretched unless the
        // picture is too low. An upright arm with m = 100 reads 113 rows.
        const int sourceH = std::max (std::min (juce::roundToInt ((float) m * r.getHeight() / std::max (r.getWidth(), 1.0f)), th), 4);
        const auto dest = r.toNearestInt();
        juce::Graphics::ScopedSaveState save (g);
        // The clip gives the rectangular slice the button's outline, and it ends with this block
        // so that the rim below can reach past the edge.
        g.reduceClipRegion (shape);
        g.drawImage (picture, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), sourceX, 0, m, sourceH);
    }

    const auto centre = r.getCentre();
    // Darkness grows from a point a little up and left of the centre, and the white spot after it
    // lies on the same side, so the button looks domed and lit from there. Both go over the skin
    // slice.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), centre.x - 0.1f * r.getWidth(), centre.y - 0.12f * r.getHeight(),
                                             juce::Colours::black.withAlpha ((juce::uint8) 0x80),
                                             centre.x + 0.62f * std::max (r.getWidth(), r.getHeight()), centre.y, true));
    g.fillPath (shape);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 0x52), r.getX() + 0.3f * r.getWidth(),
                                             r.getY() + 0.22f * r.getHeight(), juce::Colours::white.withAlpha (0.0f), centre.x, centre.y, true));
    g.fillPath (shape);

    // The rim takes the opposite of the set's brightness, so a button stays readable on any skin.
    const auto rim = setLook.light ? juce::Colours::black : juce::Colours::white;
    g.setColour (rim.withAlpha ((juce::uint8) 0xd9));
    g.strokePath (shape, juce::PathStrokeType (1.4f));
    g.setColour (rim.withAlpha ((juce::uint8) 0x24));
    // A second, faint ring at 0.9 of the size around the button's own centre suggests a bevel.
    g.strokePath (shape, juce::PathStrokeType (1.0f), juce::AffineTransform::scale (0.9f, 0.9f, centre.x, centre.y));
}
