/*
 * Shows one page of presets as a scrolling list and turns input into a selection, a page change or
 * a load. Keys and wheel steps are translated into pad codes, so they share handlePadInput with
 * the pad, while mouse presses are tested against rectangles that the painting lays out. The rows
 * are worked out afresh from the page whenever they are needed, so page must be set before
 * selected is looked up or checked. Input moves targetScroll through keepSelectionVisible, and the
 * timer lets shownScroll, which both painting and hit testing use, catch up with it.
 */
#include "input/screens/QSPresetScreen.h"

#include "engine/FactoryPresets.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"

#include <cmath>

// The position of a name is its page number, and presets are matched to it by the exact text.
// Eight names fill pages 0 to 7, so a change in their number also needs morePage, pageCount and
// the limit in pageLabel changed.
const juce::StringArray& presetCategoryNames()
{
    static const juce::StringArray names { "START", "DRUMS", "808s", "VOCALS", "MELODY", "FULL MIX", "BEAT TAPE",
                                           "MENU MUSIC" };
    return names;
}

namespace
{
/** Draws an already translated text fitted into the box in the context's font. */
void drawTranslated (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Justification j)
{
    // The font is chosen for the translated text and stays set on the context, so callers set
    // their own font before each call.
    g.setFont (fontForText (g.getCurrentFont(), text));
    drawFitTextPlain (g, text, box, j);
}

// The triangle has a fixed size, 12 wide and 14 high, and takes only its centre from the box. For
// a box centred on x 129 the left arrow has its tip at 123 and its back edge at 135.
juce::Path arrowPath (juce::Rectangle<float> box, bool pointsLeft)
{
    const auto c = box.getCentre();
    juce::Path p;
    if (pointsLeft)
        p.addTriangle (c.x + 6.0f, c.y - 7.0f, c.x + 6.0f, c.y + 7.0f, c.x - 6.0f, c.y);
    else
        p.addTriangle (c.x - 6.0f, c.y - 7.0f, c.x - 6.0f, c.y + 7.0f, c.x + 6.0f, c.y);
    return p;
}
}

QSPresetScreen::QSPresetScreen()
{
    // Without keyboard focus keyPressed would not be called.
    setWantsKeyboardFocus (true);
    setVisible (false);
}

// Preset rows are indexes from 0 up, and the two special rows are negative, so one list of ints
// can hold either kind without a clash.
std::vector<int> QSPresetScreen::rowsForCurrentType() const
{
    if (page == morePage)
        return { vibeRow, initRow };
    std::vector<int> rows;
    const auto& names = presetCategoryNames();
    // The MORE page has no category name and is answered above; another page outside the names
    // gives an empty list, which callers must expect.
    if (! juce::isPositiveAndBelow (page, names.size()))
        return rows;
    const auto& presets = factoryPresets();
    for (size_t i = 0; i < presets.size(); ++i)
        if (names[page] == presets[i].category)
            rows.push_back ((int) i);
    return rows;
}

int QSPresetScreen::pageOfPreset (int presetIndex)
{
    const auto& presets = factoryPresets();
    if (! juce::isPositiveAndBelow (presetIndex, (int) presets.size()))
        return 0;
    // indexOf gives -1 for an unknown category, which the maximum turns into page 0. A preset of
    // category "808s" gives page 2.
    return juce::jmax (0, presetCategoryNames().indexOf (presets[(size_t) presetIndex].category));
}

void QSPresetScreen::selectPreset (int presetIndex)
{
    page = 0;
    selected = 0;
    if (juce::isPositiveAndBelow (presetIndex, (int) factoryPresets().size()))
    {
        // The page comes first because rowsForCurrentType reads it. The row is then the preset's
        // place within its category: the second DRUMS preset gives page 1, row 1.
        page = pageOfPreset (presetIndex);
        const auto rows = rowsForCurrentType();
        const auto at = std::find (rows.begin(), rows.end(), presetIndex);
        selected = at == rows.end() ? 0 : (int) (at - rows.begin());
    }
    // Starting from 0 makes the result independent of the previous scroll. The shown position is
    // then copied from the target, so the list opens in place instead of gliding there.
    shownScroll = targetScroll = 0.0f;
    keepSelectionVisible();
    shownScroll = targetScroll;
    // Restarts the opening slide, which is computed from this time.
    time = 0.0f;
}

juce::String QSPresetScreen::pageLabel() const
{
    // Category names are drawn in capitals, but "808s" keeps its small s: "808S" reads as a word at this size.
    const auto category = presetCategoryNames()[juce::jlimit (0, 7, page)];
    const auto name = page == morePage ? ::translate ("MORE")
                                       : category == "808s" ? ::translate (category) : ::translate (category).toUpperCase();
    // Pages count from 0 inside and from 1 in the label, so page 2 reads "808s   3 / 9" before
    // translation.
    return name + "   " + juce::String (page + 1) + " / " + juce::String (pageCount);
}

// Moves the target only as far as needed to bring the whole selected row into view. With a view of
// 200 and row 9, the row spans 270 to 300, so a target of 0 becomes 100.
void QSPresetScreen::keepSelectionVisible()
{
    const auto view = listRect.getHeight();
    // Before the first layout the list has no size, and the target is left as it is.
    if (listRect.getWidth() <= 0.0f || view <= 0.0f)
        return;
    const auto top = (float) selected * rowStep;
    if (targetScroll > top)
        targetScroll = top;
    if (top + rowStep > targetScroll + view)
        targetScroll = top + rowStep - view;
    const auto rows = (float) rowsForCurrentType().size();
    // Limits the target to the end of the content; a list shorter than the view gives a limit of 0
    // and does not scroll.
    targetScroll = juce::jmin (targetScroll, juce::jmax (rows * rowStep - view, 0.0f));
    if (targetScroll < 0.0f)
        targetScroll = 0.0f;
}

void QSPresetScreen::changePage (int direction)
{
    // Adding pageCount keeps the sum from going negative, as % would then give a negative page:
    // from page 0 backwards, (0 - 1 + 9) % 9 is 8.
    page = (page + direction + pageCount) % pageCount;
    selected = 0;
    targetScroll = 0.0f;
    if (onSound)
        onSound (direction > 0 ? 81 : 77);
}

void QSPresetScreen::loadSelected()
{
    const auto rows = rowsForCurrentType();
    // A page without rows ends here, before the sound.
    if (! juce::isPositiveAndBelow (selected, (int) rows.size()))
        return;
    if (onSound)
        onSound (91);
    // The special rows are tested before the preset branch, so their negative codes do not reach
    // onLoadPreset even when onVibe or onInit is not set.
    const int row = rows[(size_t) selected];
    if (row == vibeRow)
    {
        if (onVibe)
            onVibe();
    }
    else if (row == initRow)
    {
        if (onInit)
            onInit();
    }
    else if (onLoadPreset)
    {
        onLoadPreset (row);
    }
    repaint();
}

void QSPresetScreen::close()
{
    stopTimer();
    setVisible (false);
    // Called last, so the owner finds the screen already hidden and its timer stopped.
    if (onClose)
        onClose();
}

// Selection stops silently at both ends of the list, while pages wrap round. The scroll target is
// corrected once after the switch, for moves and page changes alike.
void QSPresetScreen::handlePadInput (int code)
{
    padMode = true;
    const auto rowCount = (int) rowsForCurrentType().size();
    switch (code)
    {
        case 0:
            if (selected > 0)
            {
                --selected;
                if (onSound)
                    onSound (86);
            }
            break;
        case 1:
            if (selected < rowCount - 1)
            {
                ++selected;
                if (onSound)
                    onSound (86);
            }
            break;
        case 2: case 6: changePage (-1); break;
        case 3: case 7: changePage (1); break;
        case 4: loadSelected(); break;
        case 5:
            if (onSound)
                onSound (60);
            close();
            // The screen is hidden by now, so scrolling and repainting are skipped.
            return;
        default: break;
    }
    keepSelectionVisible();
    repaint();
}

bool QSPresetScreen::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Combinations with a modifier do nothing here but still count as handled, so they do not
    // travel on to the parent component.
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return true;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey)
        handlePadInput (0);
    else if (code == juce::KeyPress::downKey)
        handlePadInput (1);
    else if (code == juce::KeyPress::leftKey)
        handlePadInput (2);
    else if (code == juce::KeyPress::rightKey)
        handlePadInput (3);
    else if (code == juce::KeyPress::returnKey)
        handlePadInput (4);
    else if (code == juce::KeyPress::escapeKey)
        handlePadInput (5);
    // Unknown keys are consumed too, which keeps them from the components behind while this screen
    // has the focus.
    return true;
}

// Tests against shownScroll, not the target, so a press hits the row drawn there even while the
// list glides. The 3 pixels between rows belong to none: unscrolled, row 1 covers 30 up to 57
// below the list's top.
int QSPresetScreen::rowAt (juce::Point<float> p) const
{
    if (! listRect.contains (p))
        return -1;
    const auto rows = (int) rowsForCurrentType().size();
    for (int i = 0; i < rows; ++i)
    {
        const auto top = listRect.getY() + rowStep * (float) i - shownScroll;
        if (p.y >= top && p.y < top + rowHeight)
            return i;
    }
    return -1;
}

void QSPresetScreen::mouseDown (const juce::MouseEvent& e)
{
    padMode = false;
    const auto p = e.position;
    if (closeRect.contains (p))
    {
        close();
        return;
    }
    if (previousRect.contains (p) || nextRect.contains (p))
    {
        changePage (previousRect.contains (p) ? -1 : 1);
        keepSelectionVisible();
        repaint();
        return;
    }
    const int row = rowAt (p);
    if (row < 0)
    {
        repaint();
        return;
    }
    // The first press of a double click selects the row and the second loads it. Two quick presses
    // on different rows only move the selection.
    if (row == selected && e.getNumberOfClicks() >= 2)
    {
        loadSelected();
        return;
    }
    // The list does not scroll here, so the row stays under the mouse for a second press.
    selected = row;
    if (onSound)
        onSound (86);
    repaint();
}

void QSPresetScreen::mouseMove (const juce::MouseEvent& e)
{
    mouse = e.position;
    repaint();
}

void QSPresetScreen::mouseExit (const juce::MouseEvent&)
{
    // A point far outside the screen, so no button is drawn as hovered after the mouse has left.
    mouse = { -1.0e6f, -1.0e6f };
    repaint();
}

// Collects wheel movement and moves the selection one row for each 0.12, keeping the rest for the
// next event so that small movements add up. A deltaY of -0.3 gives two steps down and leaves
// 0.06.
void QSPresetScreen::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelAccumulator -= wheel.deltaY;
    while (wheelAccumulator > 0.12f)
    {
        wheelAccumulator -= 0.12f;
        handlePadInput (1);
    }
    while (wheelAccumulator < -0.12f)
    {
        wheelAccumulator += 0.12f;
        handlePadInput (0);
    }
}

// Each tick covers a quarter of the remaining distance, so 100 pixels shrink to 75 and then about
// 56. Below 0.3 the position snaps, since the easing alone would only creep closer.
void QSPresetScreen::timerCallback()
{
    time += 1.0f / 60.0f;
    shownScroll += 0.25f * (targetScroll - shownScroll);
    if (std::abs (targetScroll - shownScroll) < 0.3f)
        shownScroll = targetScroll;
    repaint();
}

// Gives the downward offset of the opening, falling as a cube from 14 pixels to 0 in 0.18 seconds.
// Halfway, at 0.09, it is 14 * 0.125 = 1.75.
float QSPresetScreen::slide() const
{
    const auto t = 1.0f - juce::jmin (time / 0.18f, 1.0f);
    return 14.0f * t * t * t;
}

// The offset is part of the rectangles, so presses match what is drawn during the slide too. The
// list leaves 36 pixels above for the header and 28 below for the hint line; the maximum keeps
// tiny sizes from giving negative ones.
void QSPresetScreen::layoutHitAreas (float s)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    closeRect = { w - 36.0f, s + 5.0f, 24.0f, 24.0f };
    previousRect = { 116.0f, s + 4.0f, 26.0f, 26.0f };
    nextRect = { w - 70.0f, s + 4.0f, 26.0f, 26.0f };
    listRect = { 10.0f, 36.0f + s, juce::jmax (0.0f, w - 20.0f), juce::jmax (0.0f, h - 64.0f) };
}

void QSPresetScreen::resized()
{
    // Gives keepSelectionVisible a list height before the first paint.
    layoutHitAreas (slide());
}

void QSPresetScreen::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto w = bounds.getWidth(), h = bounds.getHeight();
    const auto accentColour = juce::Colour (accent);
    const auto s = slide();
    layoutHitAreas (s);
    if (w < 1.0f || h < 1.0f)
        return;

    // The rounded face, its gradient and scan lines.
    juce::Path face;
    face.addRoundedRectangle (bounds, 16.0f);
    // Lasts until the method returns, so everything below, the outline included, stays inside the
    // rounded corners.
    juce::Graphics::ScopedSaveState clipFace (g);
    g.reduceClipRegion (face);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0b0f1c), 0.0f, 0.0f, juce::Colour (0xff05060b), 0.0f, h, false));
    g.fillRect (bounds);
    g.setColour (juce::Colours::white.withAlpha (0.018f));
    for (float y = 0.0f; y < h; y += 3.0f)
        g.fillRect (0.0f, y, w, 1.0f);

    // The header.
    g.setFont (bodyFont (14.0f, true));
    g.setColour (accentColour.brighter (0.5f));
    drawFitText (g, "PRESETS", juce::Rectangle<float> (12.0f, s + 4.0f, 100.0f, 26.0f), juce::Justification::centredLeft);
    {
        g.setColour (juce::Colours::white.withAlpha (closeRect.contains (mouse) ? 0.95f : 0.6f));
        const auto x = closeRect.reduced (7.0f);
        g.drawLine (x.getX(), x.getY(), x.getRight(), x.getBottom(), 2.0f);
        g.drawLine (x.getRight(), x.getY(), x.getX(), x.getBottom(), 2.0f);
    }

    // The category bar.
    g.setColour (juce::Colours::white.withAlpha (previousRect.contains (mouse) ? 1.0f : 0.7f));
    g.fillPath (arrowPath (previousRect, true));
    g.setColour (juce::Colours::white.withAlpha (nextRect.contains (mouse) ? 1.0f : 0.7f));
    g.fillPath (arrowPath (nextRect, false));
    // Fills the space between the arrows with a gap of 4 on each side: the left one ends at 142
    // and the right one begins at w - 70.
    const juce::Rectangle<float> pill (146.0f, s + 4.0f, juce::jmax (0.0f, w - 74.0f - 146.0f), 26.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillRoundedRectangle (pill, 12.0f);
    g.setColour (accentColour.withAlpha (0.8f));
    g.drawRoundedRectangle (pill, 12.0f, 1.2f);
    g.setFont (bodyFont (12.0f, true));
    g.setColour (juce::Colours::white);
    drawTranslated (g, pageLabel(), pill.reduced (10.0f, 0.0f), juce::Justification::centred);

    // The hint line.
    g.setFont (bodyFont (11.0f, true));
    drawHintLine (g, padMode ? "UP / DOWN PICK   A LOAD   L1 / R1 TYPE   B CLOSE"
                             : "CLICK PICK   DOUBLE-CLICK LOAD   ARROWS TYPE   ESC CLOSE",
                  { 10.0f, h - 24.0f + s, juce::jmax (0.0f, w - 20.0f), 22.0f }, juce::Justification::centred,
                  juce::Colours::white.withAlpha (0.92f));

    // The rows.
    const auto rows = rowsForCurrentType();
    const int loaded = loadedPreset();
    {
        // This inner clip ends with its block. The scroll bar is drawn to the right of the list
        // and would be cut off by it.
        juce::Graphics::ScopedSaveState clipList (g);
        g.reduceClipRegion (listRect.toNearestInt());
        for (int i = 0; i < (int) rows.size(); ++i)
        {
            const juce::Rectangle<float> r (listRect.getX(), listRect.getY() + rowStep * (float) i - shownScroll,
                                            listRect.getWidth(), rowHeight);
            if (r.getBottom() < listRect.getY() || r.getY() > listRect.getBottom())
                continue;
            const int row = rows[(size_t) i];
            // The test for 0 or more keeps VIBE and INIT from being marked as loaded, whatever the
            // callback returns.
            const bool isLoaded = row >= 0 && row == loaded;
            const bool isSelected = i == selected;
            // The loaded tint takes precedence over the selection's fill; a row that is both still
            // shows the selection by its outline.
            g.setColour (isLoaded ? accentColour.withAlpha ((juce::uint8) 0x47)
                                  : juce::Colours::white.withAlpha (isSelected ? 0.1f : 0.035f));
            g.fillRoundedRectangle (r, 6.0f);
            if (isSelected)
            {
                // The alpha swings between 0.5 and 1, about once a second.
                g.setColour (juce::Colours::white.withAlpha (0.75f + 0.25f * std::sin (6.0f * time)));
                g.drawRoundedRectangle (r.reduced (0.9f), 6.0f, 1.8f);
            }

            const juce::Rectangle<float> badge (r.getX() + 6.0f, r.getCentreY() - 8.0f, 30.0f, 16.0f);
            g.setColour (accentColour.withAlpha ((juce::uint8) 0x38));
            g.fillRoundedRectangle (badge, 4.0f);
            g.setFont (bodyFont (9.0f, true));
            g.setColour (accentColour.brighter (0.6f));
            // Numbers the place on the page, not the preset's index in the table: the first row
            // shows "01", the twelfth "12".
            const juce::String badgeText = row == vibeRow ? "~" : row == initRow ? "0" : juce::String (i + 1).paddedLeft ('0', 2);
            drawTranslated (g, badgeText, badge, juce::Justification::centred);

            // The special rows are sorted out first, because their negative codes must not index
            // the preset table.
            const auto name = row == vibeRow ? ::translate ("VIBE - ROLL A NEW SOUND")
                            : row == initRow ? ::translate ("INIT - EVERYTHING BACK TO DEFAULT")
                                             : ::translate (factoryPresets()[(size_t) row].name).toUpperCase();
            g.setFont (bodyFont (13.0f, true));
            g.setColour (juce::Colours::white);
            // Leaves 44 pixels on the left for the badge and 70 on the right for the LOADED mark,
            // whether or not it is drawn.
            drawTranslated (g, name, { r.getX() + 44.0f, r.getY(), juce::jmax (0.0f, r.getWidth() - 44.0f - 70.0f), r.getHeight() },
                            juce::Justification::centredLeft);
            if (isLoaded)
            {
                g.setFont (bodyFont (8.5f, true));
                g.setColour (accentColour.brighter (0.6f));
                drawFitText (g, "LOADED", r.withTrimmedLeft (r.getWidth() - 66.0f).withTrimmedRight (8.0f),
                             juce::Justification::centredRight);
            }
        }
    }

    // The scroll bar.
    const auto content = (float) rows.size() * rowStep;
    const auto lh = listRect.getHeight();
    if (content > lh && lh > 0.0f)
    {
        // The thumb takes the same share of the track as the view takes of the content. A list 240
        // high with 480 of content gets a thumb of 120, which reaches the bottom at a scroll of
        // 240.
        const auto thumb = lh * lh / content;
        // The lower bound of 1 avoids dividing by almost nothing when the content is barely taller
        // than the list.
        const auto at = juce::jlimit (0.0f, 1.0f, shownScroll / juce::jmax (content - lh, 1.0f));
        g.setColour (accentColour.withAlpha (0.7f));
        g.fillRoundedRectangle (listRect.getRight() + 3.0f, listRect.getY() + (lh - thumb) * at, 3.0f, thumb, 1.5f);
    }

    // The outline.
    g.setColour (accentColour.withAlpha (0.5f));
    g.drawRoundedRectangle (bounds.reduced (1.0f), 16.0f, 1.5f);
}
