#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/look/LookState.h"

/** Stand-in for the drawn controller until the controller view lands: a transparent component with the callbacks
    and fields the main view binds and writes. It draws nothing and reports no input of its own. */
class QSPad : public juce::Component
{
public:
    explicit QSPad (LookRecord* record) : lookRecord (record) { setInterceptsMouseClicks (false, false); }

    std::function<void (int control)> onControlPressed;
    std::function<void (int stick, float x, float y)> onStickMoved;
    std::function<void (int stick, bool held)> onStickHeld;
    std::function<void (juce::Graphics&)> paintOverlay;
    std::function<void (const juce::MouseEvent&)> onBackgroundDown;
    std::function<void (const juce::MouseEvent&)> onBackgroundDrag;

    bool stickStuck[2] { false, true };
    bool fxOn = true;
    bool flipsOn = true;
    bool showWindowButtons = false;
    float level = 0.0f;

    void invalidateBodyCache() { repaint(); }

private:
    LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSPad)
};
