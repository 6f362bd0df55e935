#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/look/LookState.h"

/** Stand-in for the controls reference screen until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class ControlsScreen : public juce::Component
{
public:
    std::function<void (int note)> onSound;
    std::function<void()> onClose;

    explicit ControlsScreen (const LookRecord* record) : lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

    /** The stand-in closes at once, so it is never in its closing fade. */
    bool isClosing() const { return false; }
    /** Advances the screen's animations; the stand-in has none. */
    void animate (float) {}
    void close()
    {
        setVisible (false);
        if (onClose)
            onClose();
    }
    /** Codes 0..3 scroll, 5 closes. */
    void handlePadInput (int code)
    {
        if (code == 5)
            close();
    }

private:
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlsScreen)
};
