#include "ui/editor/QSMainView.h"

void QSMainView::controlsSound (int) {}
void QSMainView::controlsClosed() {}
void QSMainView::chatSend (const juce::String&, const juce::String&) {}
void QSMainView::chatSeen (const juce::StringArray&) {}
void QSMainView::chatClosed() {}
void QSMainView::chatKeyboard() {}
void QSMainView::chatSound (int) {}
void QSMainView::challengesSound (int) {}
void QSMainView::challengesClosed() {}
void QSMainView::challengeEvent (int event) { recordChallengeEvent (event, 1); }
void QSMainView::openChallenges() {}
juce::Image QSMainView::skinPicture (int, int) { return {}; }
void QSMainView::skinSearchApply (int, int) {}
void QSMainView::skinSearchSound (int) {}
void QSMainView::skinSearchClosed() {}
void QSMainView::profileSelected (int) {}
void QSMainView::profileNew() {}
void QSMainView::profileDeleted (int) {}
void QSMainView::profileClosed() {}
juce::Rectangle<int> QSMainView::tourTargetBounds (const juce::String&) { return {}; }
void QSMainView::tourTarget (const juce::String&) {}
void QSMainView::mascotChar (juce::juce_wchar, int) {}
void QSMainView::tourRumble (float, int) {}
juce::Image QSMainView::tourSnapshot() { return {}; }
void QSMainView::tourMomentsKey() {}
void QSMainView::tourDpad (int) {}
void QSMainView::tourFinished() {}
void QSMainView::padMapChanged() {}
void QSMainView::padMapClosed() {}
void QSMainView::stickerDragCancelled() {}
void QSMainView::stickerStuck (std::int32_t) {}
void QSMainView::stickerCursorChanged() {}
void QSMainView::presetPicked (int) {}
void QSMainView::presetVibe() {}
void QSMainView::presetInit() {}
int QSMainView::currentPresetIndex() { return processor->currentPreset.load(); }
void QSMainView::presetSound (int) {}
void QSMainView::presetScreenClosed() {}
void QSMainView::slotSaved (int slot, bool overwrote)
{
    currentSlot = memoryBay.selectedSlot = slot;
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
void QSMainView::devButtonClicked() {}
void QSMainView::devPanelClosed() {}
void QSMainView::devPanelSound (int) {}
void QSMainView::devLayoutChanged() {}
void QSMainView::devScaleChanged (float) {}
void QSMainView::devSave() {}
void QSMainView::starDustClicked() {}
void QSMainView::playerSettingsChanged() {}
void QSMainView::playerChanged() {}
void QSMainView::playerSearch() {}
void QSMainView::languageChosen (int) {}
void QSMainView::languageSound (int) {}
