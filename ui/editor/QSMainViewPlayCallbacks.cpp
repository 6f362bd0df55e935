#include "ui/editor/QSMainView.h"

void QSMainView::knobDetent (int) {}
void QSMainView::padControlPressed (int) {}
void QSMainView::padStickMoved (int, float, float) {}
void QSMainView::padStickHeld (int, bool) {}
void QSMainView::padBackgroundDown (const juce::MouseEvent&) {}
void QSMainView::padBackgroundDrag (const juce::MouseEvent&) {}
void QSMainView::screenClicked (const juce::MouseEvent&) {}
void QSMainView::screenSteered (float, float) {}
void QSMainView::screenWheel (float) {}
void QSMainView::pageChosen (int) {}
void QSMainView::hintChipClicked (int) {}
void QSMainView::hintChipHovered (int, bool) {}
void QSMainView::toggleMenuWheel (float) {}
void QSMainView::toggleMenuClicked (juce::Point<float>, bool) {}

void QSMainView::sizeGripZoomed (float zoom)
{
    if (onZoomRequest)
        onZoomRequest (zoom);
}
