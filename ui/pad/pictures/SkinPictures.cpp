#include "ui/pad/QSPad.h"

// Stand-in for the skin pictures of the controller view: the preview only switches on and off and
// renders nothing yet. The skin pictures issue replaces it in place.

void QSPad::setSkinPreview (const juce::String& skinRef)
{
    const auto on = skinRef.containsChar (':');

    if (on == skinPreviewOn && ! on)
        return;

    skinPreviewOn = on;
    skinPreviewTint = on ? buttonBaseColour() : 0u;
    ++skinPreviewGeneration;
    repaint();
}
