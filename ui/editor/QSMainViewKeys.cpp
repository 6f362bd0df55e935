#include "ui/editor/QSMainView.h"

bool QSMainView::keyPressed (const juce::KeyPress& key)
{
    return handleKey (key);
}

bool QSMainView::handleKey (const juce::KeyPress&)
{
    return false;
}
