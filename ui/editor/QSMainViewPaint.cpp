/*
 * Fills the view's background with a near-black colour and sends the grain layer to
 * paintGrainAndScanlines, while the other paint hooks here draw nothing.
 */
#include "ui/editor/QSMainView.h"

void QSMainView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff040508));
}

void QSMainView::paintOverChildren (juce::Graphics&) {}
void QSMainView::paintScreen (juce::Graphics&, juce::Rectangle<float>) {}
void QSMainView::paintKnobLayer (juce::Graphics&) {}
void QSMainView::paintFlipPage (juce::Graphics&) {}
void QSMainView::paintSystemPage (juce::Graphics&) {}
void QSMainView::paintPeelLayer (juce::Graphics&) {}
void QSMainView::paintGrainLayer (juce::Graphics& g) { paintGrainAndScanlines (g); }
