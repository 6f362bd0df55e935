/*
 * Draws a paged grid of the owned stickers and turns mouse, pad and wheel input into a cursor, a
 * preview, a lock or a drag, which callbacks report to the owner. Painting, hit testing and
 * lookups rebuild the list from the settings through ownedStickers, so a change there shows at the
 * next repaint. Positions are book indices 0 to 999, and page decides which forty of them the grid
 * shows. close only sets the slide's target: tickSlide must then be called until it returns false,
 * because that last call hides the component.
 */
#include "ui/collect/stickers/StickerBook.h"

#include "ui/collect/stickers/PlacedSticker.h"

#include "ui/collect/stickers/StickerArt.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"

#include <unordered_set>

namespace
{
// The % operator keeps the sign of the value, so -1 % 25 is -1 and adding count turns it into 24.
// count must be above zero.
int wrap (int value, int count) noexcept
{
    const int m = value % count;
    return m < 0 ? m + count : m;
}

// Left and top edges count as inside, right and bottom edges don't, so two areas that touch never
// both claim a point.
bool within (juce::Point<float> p, float x, float y, float w, float h) noexcept
{
    return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
}
} // namespace

StickerBook::StickerBook (AppSettings& s, const LookRecord* record) : settings (s), look (record)
{
    setVisible (false);
}

// Two entries that give the same id count once, and the first keeps its place. The cap counts
// accepted stickers, not entries read, so skipped entries take up no cells.
std::vector<StickerId> StickerBook::ownedStickers() const
{
    std::vector<StickerId> owned;
    std::unordered_set<StickerId> taken;
    for (const auto& entry : settings.stickersOwned)
    {
        const auto text = entry.trim();
        if (text.isEmpty() || ! text.containsOnly ("-0123456789"))
            continue;
        const auto id = stickerIdFromText (text);
        if (! taken.insert (id).second)
            continue;
        owned.push_back (id);
        if ((int) owned.size() >= capacity)
            break;
    }
    return owned;
}

StickerId StickerBook::stickerAt (int index) const
{
    if (index < 0 || index >= capacity)
        return noSticker;
    const auto owned = ownedStickers();
    return index < (int) owned.size() ? owned[(size_t) index] : noSticker;
}

juce::Rectangle<float> StickerBook::cellBounds (int index) const
{
    // Across, 74 is a margin of 10 on both sides plus nine gaps of 6; a book 1074 wide gets cells
    // of 100.
    const float cw = ((float) getWidth() - 74.0f) / 10.0f;
    // Down, 84 is the 40 above the grid, three gaps of 6 and 26 below for the hint line. The cap
    // at cw keeps a cell from being taller than it is wide.
    const float ch = std::min (((float) getHeight() - 84.0f) / 4.0f, cw);
    // Index 57 becomes 17 on its page, which is column 7 of row 1, both counted from 0.
    const int k = wrap (index, cellsPerPage);
    return { 10.0f + (float) (k % 10) * (cw + 6.0f), 40.0f + (float) (k / 10) * (ch + 6.0f), cw, ch };
}

StickerId StickerBook::previewSticker() const
{
    return stickerAt (previewIndex);
}

// getPosition leaves out the component's transform, and the slide is such a transform, so the
// result is where the cell sits once the book is fully up. After setPage the preview may belong to
// another page; the rectangle is then the same place on the shown one.
juce::Rectangle<float> StickerBook::previewCellBounds() const
{
    if (previewIndex < 0)
        return {};
    return cellBounds (previewIndex) + getPosition().toFloat();
}

// Callers update their fields first, so a listener that reads previewSticker or lockIndex sees the
// new state.
void StickerBook::changed()
{
    if (onCursorChanged)
        onCursorChanged();
}

void StickerBook::moveCursor (int dx, int dy)
{
    lockIndex = -1;
    cursorShown = true;
    // The grid is one run of 1000 cells: a step right from cell 39 lands on 40 and shows page 1,
    // and a step up from 5 gives -5, which wraps to 995 on page 24.
    cursor = wrap (cursor + 10 * dy + dx, capacity);
    previewIndex = cursor;
    page = cursor / cellsPerPage;
    changed();
    repaint();
}

void StickerBook::turnPage (int delta)
{
    page = wrap (page + delta, pageCount);
    cursorShown = true;
    cursor = previewIndex = page * cellsPerPage;
    changed();
    repaint();
}

void StickerBook::setPage (int p)
{
    page = wrap (p, pageCount);
    repaint();
}

void StickerBook::toggleLockPreview()
{
    lockIndex = lockIndex == cursor ? -1 : cursor;
    changed();
    repaint();
}

void StickerBook::stickSelected()
{
    const auto id = stickerAt (cursor);
    if (id != noSticker && onStick)
        onStick (id);
}

void StickerBook::close()
{
    open = false;
    previewIndex = lockIndex = -1;
    // The drag preview would otherwise stay on the view until a release that may never come here.
    if (dragging)
    {
        // Cleared before the callback, so a release that still arrives finds no drag in mouseUp
        // and can't cancel twice.
        dragging = false;
        if (onDragCancel)
            onDragCancel();
    }
    changed();
    repaint();
}

bool StickerBook::tickSlide (float seconds)
{
    const float target = open ? 1.0f : 0.0f;
    if (std::abs (slide - target) < 0.001f)
    {
        if (! open && isVisible())
            setVisible (false);
        return false;
    }
    // Covers a share of the distance left, so the motion slows near its end: opening from 0 with
    // ticks of 0.016 s gives 0.16, then 0.294. The limit of 1 keeps a long tick from overshooting.
    slide += juce::jlimit (0.0f, 1.0f, 10.0f * seconds) * (target - slide);
    if (std::abs (slide - target) < 0.002f)
        slide = target;
    applySlide();
    repaint();
    return true;
}

void StickerBook::applySlide()
{
    // At slide 0 the book is moved down by its own height, at 0.25 with a height of 400 by 300, at
    // 1 not at all. resized has to call this again since the shift depends on the height.
    setTransform (juce::AffineTransform::translation (0.0f, (1.0f - slide) * (float) getHeight()));
}

void StickerBook::resized()
{
    applySlide();
}

int StickerBook::stickerCellAt (juce::Point<float> p, const std::vector<StickerId>& owned) const
{
    for (int k = 0; k < cellsPerPage; ++k)
    {
        const int index = page * cellsPerPage + k;
        if (index < (int) owned.size() && cellBounds (index).contains (p))
            return index;
    }
    return -1;
}

//==============================================================================
void StickerBook::mouseMove (const juce::MouseEvent& e)
{
    mouse = e.position;
    cursorShown = false;
    const int h = stickerCellAt (e.position, ownedStickers());
    if (h != previewIndex)
    {
        previewIndex = h;
        // Leaving the previewed cell for another one or for a gap also ends the lock.
        if (lockIndex != h)
            lockIndex = -1;
        changed();
    }
    repaint();
}

void StickerBook::mouseExit (const juce::MouseEvent&)
{
    mouse = { -1.0f, -1.0f };
    if (lockIndex < 0 && previewIndex >= 0)
    {
        previewIndex = -1;
        changed();
    }
    repaint();
}

void StickerBook::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    const float w = (float) getWidth();
    // The button areas here repeat the numbers that paint draws them with, so the two must change
    // together. Each one returns before a drag can start.
    if (within (p, w - 36.0f, 8.0f, 26.0f, 26.0f))
    {
        close();
        return;
    }
    if (within (p, 330.0f, 9.0f, 70.0f, 24.0f))
    {
        if (onPeelMode)
            onPeelMode();
        return;
    }
    if (within (p, w - 196.0f, 8.0f, 30.0f, 26.0f))
    {
        setPage (page - 1);
        return;
    }
    if (within (p, w - 76.0f, 8.0f, 30.0f, 26.0f))
    {
        setPage (page + 1);
        return;
    }
    const auto owned = ownedStickers();
    const int index = stickerCellAt (p, owned);
    if (index < 0)
        return;
    // The id is kept rather than the index, so the drag still names the same sticker if the owned
    // list changes meanwhile.
    dragId = owned[(size_t) index];
    // A plain click is a drag too: it locks the cell here and ends in mouseUp over the book as a
    // cancel.
    dragging = true;
    cursor = previewIndex = lockIndex = index;
    changed();
    repaint();
}

void StickerBook::mouseDrag (const juce::MouseEvent& e)
{
    mouse = e.position;
    // Positions go out in the parent's coordinates, with getLocalPoint taking the slide's
    // transform into account.
    if (dragging)
        if (auto* parent = getParentComponent(); parent != nullptr && onDragMove)
            onDragMove (dragId, parent->getLocalPoint (this, e.position));
    repaint();
}

void StickerBook::mouseUp (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    dragging = false;
    auto* parent = getParentComponent();
    const auto p = e.position;
    // The component that got the press also gets the release wherever the mouse is, so the point
    // can lie outside the book; that is what makes it a drop.
    const bool overBook = p.x >= 0.0f && p.x < (float) getWidth() && p.y >= 0.0f && p.y < (float) getHeight();
    if (parent == nullptr || overBook || ! onDrop)
    {
        if (onDragCancel)
            onDragCancel();
    }
    else
    {
        onDrop (dragId, parent->getLocalPoint (this, p));
    }
    repaint();
}

void StickerBook::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY < 0.0f)
        setPage (page + 1);
    else if (wheel.deltaY > 0.0f)
        setPage (page - 1);
}

//==============================================================================
void StickerBook::paintCell (juce::Graphics& g, int index, StickerId id, bool filled)
{
    const auto cell = cellBounds (index);
    const bool lit = index == previewIndex || (cursorShown && index == cursor);
    g.setColour (juce::Colour (lit ? 0xff232a3bu : 0xff141824u));
    g.fillRoundedRectangle (cell, 8.0f);
    if (index == lockIndex)
    {
        g.setColour (juce::Colour (look != nullptr ? look->skinColour : 0xff3d7bffu));
        g.drawRoundedRectangle (cell, 8.0f, 2.2f);
    }
    else if (lit)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xcc));
        g.drawRoundedRectangle (cell, 8.0f, 1.5f);
    }

    if (! filled)
    {
        const juce::Rectangle<float> slot (cell.getX() + 8.0f, cell.getY() + 8.0f, std::max (cell.getWidth() - 16.0f, 0.0f),
                                           std::max (cell.getHeight() - 16.0f, 0.0f));
        juce::Path box, dashed;
        box.addRoundedRectangle (slot, 6.0f);
        const float dashes[] { 4.0f, 4.0f };
        juce::PathStrokeType (1.0f).createDashedStroke (dashed, box, dashes, 2);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
        g.fillPath (dashed);
        return;
    }

    const float s = 0.36f * cell.getHeight();
    const auto centre = cell.getCentre();
    const auto paint = [id, s, centre] (juce::Graphics& pg)
    {
        const auto paper = stickerOutline (id, centre, s);
        pg.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x66));
        pg.fillPath (paper, juce::AffineTransform::translation (1.0f, 2.0f));
        pg.setColour (juce::Colours::white);
        pg.fillPath (paper);
        juce::Graphics::ScopedSaveState art (pg);
        if (cachedStickerOutline (id) != nullptr)
        {
            // With a cached outline the figure is painted without its backing, so the white paper
            // filled above shows around it.
            pg.reduceClipRegion (paper);
            stickerFigureOnly = true;
            paintSticker (pg, id, centre, 0.9f * s);
        }
        else
        {
            // The clip outline is made with a size 2 smaller than the paper's, which leaves a
            // white rim around the backing.
            pg.reduceClipRegion (stickerOutline (id, centre, s - 2.0f));
            paintSticker (pg, id, centre, s - 2.0f);
        }
        // The flag is shared by the sticker painters; left on, it would strip the backing from the
        // next sticker painted.
        stickerFigureOnly = false;
    };
    // The cells of a page are the same on every paint but for the moving sheen of iridescent stickers.
    if (! isIridescentSticker (id))
    {
        StickerPictureCache::Key key;
        key.id = id;
        key.x = centre.x;
        key.y = centre.y;
        key.size = s;
        const auto area = [id, s, centre]
        {
            const auto b = stickerOutline (id, centre, s).getBounds();
            return b.getUnion (b.translated (1.0f, 2.0f)).expanded (2.0f);
        };
        if (pictures.draw (g, key, area, paint))
            return;
    }
    paint (g);
}

void StickerBook::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const juce::Colour skin (look != nullptr ? look->skinColour : 0xff3d7bffu);
    const auto bright = skin.brighter (0.4f);
    const auto owned = ownedStickers();

    g.setColour (juce::Colour (0xf20a0c14u));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 14.0f);
    g.setColour (skin.withAlpha (0.7f));
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), 14.0f, 1.2f);

    g.setFont (bodyFont (14.0f, true));
    g.setColour (juce::Colours::white);
    drawFitText (g, "STICKER BOOK", juce::Rectangle<int> (14, 8, 200, 24), juce::Justification::centredLeft);
    g.setFont (bodyFont (11.0f, true));
    g.setColour (bright);
    drawFitText (g, juce::String ((int) owned.size()) + " / " + juce::String (capacity), juce::Rectangle<int> (170, 8, 150, 24),
                 juce::Justification::centredLeft);

    const juce::Rectangle<float> peel (330.0f, 9.0f, 70.0f, 24.0f);
    g.setColour (skin.withAlpha (within (mouse, 330.0f, 9.0f, 70.0f, 24.0f) ? 0.5f : 0.28f));
    g.fillRoundedRectangle (peel, 12.0f);
    g.setFont (bodyFont (10.5f, true));
    g.setColour (juce::Colours::white);
    drawFitText (g, "X  PEEL", peel.toNearestInt(), juce::Justification::centred);

    for (const bool next : { false, true })
    {
        const float x0 = next ? w - 76.0f : w - 196.0f;
        g.setColour (juce::Colours::white.withAlpha (within (mouse, x0, 8.0f, 30.0f, 26.0f) ? 0.25f : 0.1f));
        g.fillRoundedRectangle (x0, 8.0f, 30.0f, 26.0f, 6.0f);
        const float c = x0 + 15.0f;
        juce::Path arrow;
        if (next)
            arrow.addTriangle (c - 4.0f, 15.0f, c - 4.0f, 27.0f, c + 5.0f, 21.0f);
        else
            arrow.addTriangle (c + 4.0f, 15.0f, c + 4.0f, 27.0f, c - 5.0f, 21.0f);
        g.setColour (juce::Colours::white);
        g.fillPath (arrow);
    }
    g.setFont (bodyFont (11.0f, true));
    g.setColour (juce::Colours::white);
    drawFitText (g, "PAGE " + juce::String (page + 1) + " / " + juce::String (pageCount),
                 juce::Rectangle<float> (w - 166.0f, 8.0f, 90.0f, 26.0f), juce::Justification::centred);

    g.setColour (juce::Colour (0xffb3b9c7u));
    g.drawLine (w - 29.0f, 15.0f, w - 17.0f, 27.0f, 2.0f);
    g.drawLine (w - 17.0f, 15.0f, w - 29.0f, 27.0f, 2.0f);

    for (int k = 0; k < cellsPerPage; ++k)
    {
        const int index = page * cellsPerPage + k;
        const bool filled = index < (int) owned.size();
        // Cells outside the region being repainted are skipped; the 2 added around covers the half
        // of the border that lies outside the cell.
        if (g.clipRegionIntersects (cellBounds (index).expanded (2.0f).getSmallestIntegerContainer()))
            paintCell (g, index, filled ? owned[(size_t) index] : noSticker, filled);
    }

    const juce::Rectangle<float> bottom (14.0f, h - 24.0f, std::max (w - 28.0f, 0.0f), 24.0f);
    if (dragging)
    {
        g.setFont (bodyFont (10.0f, true));
        g.setColour (bright);
        drawFitText (g, "DROP IT ON THE CONTROLLER", bottom, juce::Justification::centred);
        return;
    }
    g.setFont (bodyFont (11.5f, true));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xeb));
    if (cursorShown)
        drawHintLine (g, "D-PAD PICK   A STICK IT ON   Y LOCK PREVIEW   X PEEL MODE   L1 / R1 PAGES   B CLOSE", bottom,
                      juce::Justification::centred, juce::Colours::white.withAlpha ((juce::uint8) 0xf2));
    else
        drawFitText (g, "DRAG ONTO THE CONTROLLER   CLICK = LOCK PREVIEW   WHEEL = PAGES   X PEEL = PEEL MODE", bottom,
                     juce::Justification::centred);
}
