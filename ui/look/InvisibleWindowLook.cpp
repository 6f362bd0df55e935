/*
 * Paints a frameless window: the empty border and title bar overrides draw nothing, and the
 * background comes from the hook or a plain fill.
 */
#include "ui/look/InvisibleWindowLook.h"

void InvisibleWindowLook::fillResizableWindowBackground (juce::Graphics& g, int w, int h, const juce::BorderSize<int>&,
                                                         juce::ResizableWindow&)
{
    // An unset hook, or one returning false, falls through to the opaque fill.
    if (backgroundHook && backgroundHook (g, w, h))
        return;

    g.setColour (juce::Colour (0xff040508u));
    g.fillRect (0, 0, w, h);
}

void InvisibleWindowLook::drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                                     juce::ResizableWindow&)
{
}

void InvisibleWindowLook::drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int,
                                                      const juce::Image*, bool)
{
}
