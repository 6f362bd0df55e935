#include "ui/editor/QSMainView.h"

// Entry points only: the painters live in ui/screen/mainview/paint/.

void QSMainView::paint (juce::Graphics& g)
{
    paintViewGround (g);
}

void QSMainView::paintOverChildren (juce::Graphics& g)
{
    ++paintWatch.paints;  // runs whenever any part of the view is painted, unlike paint()
    paintOverlayLayers (g);
    paintPadMenus (g);
}
void QSMainView::paintScreen (juce::Graphics& g, juce::Rectangle<float> r) { drawScreen (g, r); }
void QSMainView::paintKnobLayer (juce::Graphics& g) { paintKnobLabels (g); }
void QSMainView::paintFlipPage (juce::Graphics& g) { paintFlipPanel (g); }
void QSMainView::paintPeelLayer (juce::Graphics& g)
{
    paintMovingStickers (g);
    if (playState.legendShown)
        paintButtonLegend (g);
    if (toastTime > 0.0f && ! challengesPanel.isVisible())
        paintToastCard (g);
    paintPeelModeLayer (g);
}
void QSMainView::paintGrainLayer (juce::Graphics& g) { paintGrainAndScanlines (g); }
