#include "ui/editor/QSMainView.h"

// Stand-in until the SCREEN's message display lands: it keeps the text for the display to pick up.
void QSMainView::showScreenMessage (const juce::String& text)
{
    lastScreenMessage = text;
    toastText = text;
    toastTime = 0.0f;
}

// Stand-in until the tick plays queued notes: it only keeps them.
void QSMainView::queueUiNote (float delaySeconds, int note, float gain, float variant)
{
    queuedUiNotes.push_back ({ delaySeconds, note, gain, variant });
}
