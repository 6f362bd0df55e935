#include "ui/editor/QSMainView.h"

void QSMainView::controlsSound (int) {}
void QSMainView::controlsClosed() {}
void QSMainView::chatSend (const juce::String&, const juce::String&) {}
void QSMainView::chatSeen (const juce::StringArray&) {}
void QSMainView::chatClosed() {}
void QSMainView::chatKeyboard() {}
void QSMainView::chatSound (int) {}
void QSMainView::feedbackRefresh() {}
void QSMainView::feedbackSend (const juce::String&) {}
void QSMainView::feedbackKeyboard() {}
void QSMainView::feedbackSound (int) {}
void QSMainView::feedbackClosed (bool) {}
void QSMainView::challengesSound (int) {}
void QSMainView::challengesClosed() {}
void QSMainView::challengeEvent (int) {}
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
void QSMainView::stickerDragMoved (std::int32_t, juce::Point<float>) {}
void QSMainView::stickerDropped() {}
void QSMainView::stickerDragCancelled() {}
void QSMainView::stickerStuck (std::int32_t) {}
void QSMainView::stickerPeelMode() {}
void QSMainView::stickerCursorChanged() {}
void QSMainView::presetPicked (int) {}
void QSMainView::presetVibe() {}
void QSMainView::presetInit() {}
int QSMainView::currentPresetIndex() { return processor->currentPreset.load(); }
void QSMainView::presetSound (int) {}
void QSMainView::presetScreenClosed() {}
void QSMainView::slotSaved (int, bool) {}
void QSMainView::slotSaveFailed (int) {}
void QSMainView::overlaySound (int, float, float) {}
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
void QSMainView::updateNow() {}
void QSMainView::updateLater() {}
void QSMainView::updateCardClosed() {}
void QSMainView::updateCardSound (int) {}
void QSMainView::languageChosen (int) {}
void QSMainView::languageSound (int) {}
