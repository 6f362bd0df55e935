#include "ui/editor/QSMainView.h"

// The play screen's per-frame companions. Only the toast's life is counted here so far; the tour, the speech
// bubble, the first-run language picker and the mascot's hints join it with their panels.
void QSMainView::tickHints (float dt)
{
    tickPadMenus (dt);

    if (toastTime <= 0.0f)
        return;

    toastTime = juce::jmax (0.0f, toastTime - dt);
    const auto card = toastCardBounds();
    repaint (juce::Rectangle<float> (card.getX() - 8.0f, card.getY() - 30.0f, card.getWidth() + 16.0f, card.getHeight() + 60.0f)
                 .toNearestInt());
}
