/*
 * Answers events from the panels and overlays by playing notes, showing messages, storing settings
 * or repainting the part concerned.
 */
#include "ui/editor/QSMainView.h"

void QSMainView::challengeEvent (int event) { recordChallengeEvent (event, 1); }
void QSMainView::stickerCursorChanged()
{
    // The popup area gets a 12-pixel margin, negative sizes are raised to zero, and the result is
    // rounded outward so that partly covered edge pixels are repainted too.
    const auto area = stickerPopupBounds().expanded (12.0f);
    repaint (area.withSize (std::max (area.getWidth(), 0.0f), std::max (area.getHeight(), 0.0f)).getSmallestIntegerContainer());
}
void QSMainView::slotSaved (int slot, bool overwrote)
{
    // Both cursors move together, so loadNextSavedSlot continues from the slot just saved. Slots
    // count from 0 but are shown from 1.
    currentSlot = memoryBay.selectedSlot = slot;
    memoryBay.flashSlot (slot, 1);
    showScreenMessage ((overwrote ? "OVERWROTE PROFILE " : "SAVED TO PROFILE ") + juce::String (slot + 1));
    memoryBay.repaint();
}

void QSMainView::slotSaveFailed (int)
{
    showScreenMessage ("SAVE FAILED");
}

void QSMainView::overlaySound (int note, float gain, float delaySeconds)
{
    if (delaySeconds <= 0.0f)
        processor->playUiNote (note, gain, 0.5f);
    else
        queueUiNote (delaySeconds, note, gain, 0.5f);
}
void QSMainView::devPanelClosed()
{
    devButton.lit = false;
    devButton.repaint();
    grabKeyboardFocus();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::devPanelSound (int note)
{
    processor->playUiNote (note, 0.3f, 0.5f);
}

void QSMainView::devLayoutChanged()
{
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::devScaleChanged (float scale)
{
    // The scale is stored before the panel is laid out again, and this step doesn't save it.
    settings.devScale = scale;
    layoutDevPanel();
}

void QSMainView::devSave()
{
    settings.save();
}
void QSMainView::starDustClicked()
{
    if (overlay.onOpenChallenges)
        overlay.onOpenChallenges();
}
void QSMainView::playerSettingsChanged()
{
    settings.save();
}

void QSMainView::playerChanged()
{
    mediaPage.repaint();
}

void QSMainView::playerSearch()
{
    // The keyboard's callback can run after the player is gone; the safe pointer then yields null
    // and the typed text is dropped.
    juce::Component::SafePointer<MusicPlayer> safe (&player);
    showKeyboard ("SEARCH", player.searchText, {}, [safe] (const juce::String& typed)
    {
        if (auto* p = safe.getComponent())
        {
            p->searchText = typed.trim();
            // Selection and scroll position are cleared so they don't carry over from the previous
            // search.
            p->selectedIndex = -1;
            p->scrollShown = p->scrollTarget = 0.0f;
            p->repaint();
        }
    });
}
