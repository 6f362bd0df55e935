#pragma once

#include "ui/look/WindowRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The look of a frameless window: no border, no title bar, and a background that the editor may paint
    itself through the hook (which returns true when it did). */
class InvisibleWindowLook : public WindowLook
{
public:
    /** (graphics context, width, height) -> true when the hook painted the background. */
    std::function<bool (juce::Graphics&, int, int)> backgroundHook;

    void fillResizableWindowBackground (juce::Graphics&, int w, int h, const juce::BorderSize<int>&,
                                        juce::ResizableWindow&) override;
    void drawResizableWindowBorder (juce::Graphics&, int w, int h, const juce::BorderSize<int>&,
                                    juce::ResizableWindow&) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
};
