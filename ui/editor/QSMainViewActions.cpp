#include "ui/editor/QSMainView.h"

void QSMainView::knobValueChanged (int) {}
void QSMainView::screenButtonClicked (ScreenButton) {}
void QSMainView::pageButtonClicked (PageButton) {}
void QSMainView::soundButtonClicked (SoundButton) {}
void QSMainView::resetGameButtonClicked (ResetGameButton) {}
void QSMainView::collectionButtonClicked (CollectionButton) {}
void QSMainView::systemButtonClicked (SystemButton) {}
void QSMainView::onlineButtonClicked (OnlineButton) {}
void QSMainView::eraButtonClicked (int) {}
void QSMainView::accuracyClicked() {}
void QSMainView::motionSyncClicked (int) {}
void QSMainView::motionRateClicked (int) {}
void QSMainView::motionLoopClicked (MotionLoopButton) {}
void QSMainView::swatchClicked (int) {}
void QSMainView::takeControlClicked() {}
void QSMainView::layerClicked() {}
void QSMainView::landClicked (int) {}
void QSMainView::mediaClicked() {}
void QSMainView::presetDisplayClicked() {}
void QSMainView::stepPreset (int) {}
void QSMainView::abClicked (int) {}
void QSMainView::copyAbClicked() {}
void QSMainView::slotPicked (int) {}
void QSMainView::saveSlotClicked() {}
void QSMainView::loadSlotClicked() {}
void QSMainView::clearSlotClicked() {}
