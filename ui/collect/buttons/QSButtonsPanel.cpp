/*
 * Runs the locker's behaviour: opening, choosing, wearing, deleting, scrolling and the animation
 * clock. The owner sizes the panel and calls refresh, which rebuilds the slots and starts the
 * timer; mouse, keys and pad then all end in the same few selection, close and delete methods.
 * Choosing a set only previews it through a callback, and settings change when a set is worn or
 * deleted. Leaving by any way goes through hide, which stops the timer and tells the owner last.
 */
#include "ui/collect/buttons/QSButtonsPanel.h"

#include <algorithm>

namespace
{
// The length of one tick in seconds, matching the 33 ms timer; the delete arming and the message
// age are counted with it.
constexpr float tickSeconds = 1.0f / 30.0f;
}

QSButtonsPanel::QSButtonsPanel (AppSettings& s) : settings (s)
{
    setWantsKeyboardFocus (true);
}

QSButtonsPanel::~QSButtonsPanel() = default;

void QSButtonsPanel::sound (int note)
{
    if (onSound)
        onSound (note);
}

void QSButtonsPanel::preview (const juce::String& set)
{
    if (onPreview)
        onPreview (set);
}

void QSButtonsPanel::hide()
{
    stopTimer();
    dropBackdrop();
    setVisible (false);
    if (onClose)
        onClose();
}

void QSButtonsPanel::captureBackdrop()
{
    auto* parent = getParentComponent();
    const float scale = juce::Component::getApproximateScaleFactorForComponent (parent);
    // The comparison is written as a negation so that a scale that is not a number is refused too.
    if (parent == nullptr || getWidth() <= 0 || getHeight() <= 0 || ! (scale > 0.0f))
        return;
    // At the scale the view is shown at, so that its own cached pictures serve the capture as they are.
    capturingBackdrop = true;
    // The snapshot paints the parent with its children, this panel among them. The flag makes
    // paint return at once, so the picture holds only what lies behind.
    auto picture = parent->createComponentSnapshot (getBounds(), true, scale);
    capturingBackdrop = false;
    if (picture.isNull())
        return;
    // Black goes in first because the panel turns opaque with this picture, so no pixel may stay
    // transparent. The 0.92 black on top equals the veil that paint reaches at the end of the
    // opening, so the change to the picture does not show.
    backdrop = juce::Image (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (backdrop);
        g.fillAll (juce::Colours::black);
        g.drawImageAt (picture, 0, 0);
        g.fillAll (juce::Colours::black.withAlpha (0.92f));
    }
    // The serial is the cache key of the backdrop layer, so a new capture replaces the old
    // drawing.
    ++backdropSerial;
    setOpaque (true);
    repaint();
}

void QSButtonsPanel::dropBackdrop()
{
    backdrop = {};
    setOpaque (false);
}

//==============================================================================
void QSButtonsPanel::refresh()
{
    dropBackdrop();
    slots.clearQuick();
    // Slot 0 is the empty text, the live set. Empty and repeated entries are skipped below, so
    // indexOf finds the one cell of a set.
    slots.add ({});
    for (const auto& set : settings.buttonStyles)
        if (set.isNotEmpty() && ! slots.contains (set))
            slots.add (set);

    wornAtOpen = settings.buttonStyle;
    // A worn set that is no longer listed opens on the live set; putting back still restores it.
    selection = std::max (slots.indexOf (wornAtOpen), 0);

    scroll = 0.0f;
    deleteArmed = false;
    message.clear();

    setVisible (true);
    toFront (true);
    if (isShowing())
        grabKeyboardFocus();

    openProgress = 0.0f;
    zoomProgress = 0.0f;
    startTimer (33);
    // Two ticks pass before the live picture is fetched, which gives the controller time to show
    // the change.
    previewCountdown = 2;
    snapshot = onSnapshot ? onSnapshot() : juce::Image();
    scrollToSelection();
}

void QSButtonsPanel::handlePadInput (int code)
{
    switch (code)
    {
        case 0: moveSelection (-2); break;
        case 1: moveSelection (2); break;
        case 2: moveSelection (-1); break;
        case 3: moveSelection (1); break;
        case 4:
            if (selection < slots.size())
            {
                sound (84);
                close (true);
            }
            else
            {
                sound (55);
            }
            break;
        case 5:
            sound (60);
            close (false);
            break;
        case 6: deleteSelected(); break;
        default: break;
    }
}

void QSButtonsPanel::selectSlot (int index)
{
    // The index is taken as it is, so callers keep it within the cells. Moving to another cell
    // also disarms a pending delete.
    selection = index;
    deleteArmed = false;
    // An empty cell leaves the controller showing the last set previewed.
    if (juce::isPositiveAndBelow (index, slots.size()))
        preview (slots[index]);
    sound (79);
    previewCountdown = 2;
    scrollToSelection();
    repaint();
}

void QSButtonsPanel::moveSelection (int step)
{
    // Steps of 2 change the row and steps of 1 the column. The clamp holds the cursor in the grid:
    // with 21 cells, down from 19 gives 21 and lands on 20.
    const int target = std::clamp (selection + step, 0, cellCount() - 1);
    if (target != selection)
        selectSlot (target);
}

void QSButtonsPanel::close (bool wear)
{
    if (wear && juce::isPositiveAndBelow (selection, slots.size()))
    {
        // The controller already shows the selected set.
        settings.buttonStyle = slots[selection];
        settings.save();
    }
    else if (! wear)
    {
        preview (wornAtOpen);
    }
    hide();
}

void QSButtonsPanel::deleteSelected()
{
    // The live set in slot 0 and the empty cells cannot be deleted.
    if (selection <= 0 || selection >= slots.size())
    {
        sound (55);
        return;
    }
    if (! deleteArmed)
    {
        deleteArmed = true;
        armedTime = 0.0f;
        sound (67);
        repaint();
        return;
    }

    // A copy, since removing the slot destroys the string it came from and the comparisons below
    // still need it.
    const auto set = slots[selection];
    settings.buttonStyles.removeString (set);
    slots.remove (selection);
    if (settings.buttonStyle == set)
        settings.buttonStyle.clear();
    // Without this, putting back would restore a set that was just deleted; the empty text falls
    // back to the live set.
    if (wornAtOpen == set)
        wornAtOpen.clear();
    settings.buttonStylesSeen = true;
    settings.save();

    deleteArmed = false;
    message = "DELETED  -  A SLOT IS FREE FOR NEW BUTTONS";
    messageAge = 0.0f;
    sound (48);
    // The cursor stays on its cell, which now holds the next set or is empty.
    selection = std::min (selection, std::max (capacity, slots.size() - 1));
    preview (selection < slots.size() ? slots[selection] : settings.buttonStyle);
    previewCountdown = 2;
    scrollToSelection();
    repaint();
}

juce::String QSButtonsPanel::slotLabel (int index) const
{
    if (! juce::isPositiveAndBelow (index, slots.size()))
        return "EMPTY SLOT";
    if (index == 0)
        return "MATCH MY SKIN";
    return onSetName ? onSetName (slots[index]) : slots[index];
}

//==============================================================================
juce::Rectangle<float> QSButtonsPanel::cellBounds (int index) const
{
    // Two columns with a gap of 6 leave 8 units at the right for the scroll bar, and three rows
    // with two gaps fill the height. A list of 442 x 558 gives cells of 214 x 182.
    const float cw = (listBounds.getWidth() - 14.0f) / 2.0f, ch = (listBounds.getHeight() - 12.0f) / 3.0f;
    return { listBounds.getX() + (float) (index % 2) * (cw + 6.0f),
             listBounds.getY() + (float) (index / 2) * (ch + 6.0f) - scroll, cw, ch };
}

float QSButtonsPanel::maxScroll() const
{
    const float ch = (listBounds.getHeight() - 12.0f) / 3.0f;
    // The content ends at the last row, plus 4 units of room. With 21 cells of height 182 in a
    // list of 558 the last row is 10, so the limit is 10 * 188 + 182 - 558 + 4 = 1508.
    return std::max ((float) ((cellCount() - 1) / 2) * (ch + 6.0f) + ch - listBounds.getHeight() + 4.0f, 0.0f);
}

void QSButtonsPanel::scrollToSelection()
{
    if (! (listBounds.getWidth() > 0.0f && listBounds.getHeight() > 0.0f))
        return;
    const float ch = (listBounds.getHeight() - 12.0f) / 3.0f;
    const float top = (float) (selection / 2) * (ch + 6.0f) + listBounds.getY();
    // Scrolls no further than needed: a row above the view comes to its top edge, one below to its
    // bottom edge, and a visible row leaves the scroll alone.
    if (top - scroll < listBounds.getY())
        scroll = top - listBounds.getY();
    if (top + ch - scroll > listBounds.getBottom())
        scroll = top + ch - listBounds.getBottom();
    scroll = std::clamp (scroll, 0.0f, maxScroll());
}

juce::Rectangle<float> QSButtonsPanel::cardBounds (float slide) const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float cw = std::min (1180.0f, w - 40.0f), ch = std::min (660.0f, h - 40.0f);
    return { (w - cw) / 2.0f, (h - ch) / 2.0f + slide, cw, ch };
}

void QSButtonsPanel::resized()
{
    // Sets listBounds before the first paint, so that refresh can scroll to the selection.
    layOut (0.0f);
    dropBackdrop();   // taken again at the next tick, at the new size
}

//==============================================================================
void QSButtonsPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    if (! cardBounds (0.0f).contains (p))
    {
        // A click outside the card puts the worn set back, as close (false) does.
        preview (wornAtOpen);
        hide();
        return;
    }
    // Tested before the cells because the badge lies on the selected cell; otherwise the click
    // would select that cell again and disarm the delete.
    if (! deleteBadgeBounds.isEmpty() && deleteBadgeBounds.contains (p))
    {
        deleteSelected();
        return;
    }
    // Scrolled cells reach past the list, so a point outside it must not hit one.
    if (! listBounds.contains (p))
        return;
    for (int i = 0; i < cellCount(); ++i)
        if (cellBounds (i).contains (p))
        {
            if (i == selection && e.getNumberOfClicks() > 1 && i < slots.size())
                close (true);
            else
                selectSlot (i);
            return;
        }
}

void QSButtonsPanel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    scroll = std::clamp (scroll - wheel.deltaY * 200.0f, 0.0f, maxScroll());
    repaint();
}

bool QSButtonsPanel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Keys with a modifier are left unhandled, so they can travel on to the parent.
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::leftKey)        moveSelection (-1);
    else if (code == juce::KeyPress::rightKey)  moveSelection (1);
    else if (code == juce::KeyPress::upKey)     moveSelection (-2);
    else if (code == juce::KeyPress::downKey)   moveSelection (2);
    else if (code == juce::KeyPress::returnKey) handlePadInput (4);
    else if (code == juce::KeyPress::escapeKey) handlePadInput (5);
    else if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey) deleteSelected();
    else return false;
    return true;
}

void QSButtonsPanel::timerCallback()
{
    openProgress = std::min (openProgress + 1.0f / 7.0f, 1.0f);
    if (deleteArmed)
    {
        armedTime += tickSeconds;
        if (armedTime > armSeconds)
            deleteArmed = false;
    }
    messageAge += tickSeconds;
    if (openProgress >= 1.0f)
        zoomProgress = std::min (zoomProgress + 1.0f / 16.0f, 1.0f);
    // Also takes the backdrop again after a resize, which dropped it.
    if (openProgress >= 1.0f && backdrop.isNull() && isVisible())
        captureBackdrop();

    // The live picture follows a change two ticks later and is refreshed every 12 ticks in between.
    if (onLivePicture)
    {
        bool fetch = false;
        if (previewCountdown > 0 && --previewCountdown == 0)
            fetch = true;
        else
            fetch = ++tickCount % 12 == 0;
        if (fetch)
            livePicture = onLivePicture();
    }

    // Lets the owner make the thumbnails one at a time, in list order.
    if (onSetPicture)
        for (int i = 1; i < slots.size(); ++i)
            if (onSetPicture (slots[i]).isNull())
                break;

    repaint();
}
