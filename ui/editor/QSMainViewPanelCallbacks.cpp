#include "ui/editor/QSMainView.h"

void QSMainView::languageChosen (int) {}
void QSMainView::languageSound (int) {}
void QSMainView::bootChime() {}
void QSMainView::panelShown (juce::Component&) {}
void QSMainView::viewClicked (const juce::MouseEvent&) {}
