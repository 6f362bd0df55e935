#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stand-in for the on-screen keyboard until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class QSKeyboard : public juce::Component
{
public:
    QSKeyboard()
    {
        setInterceptsMouseClicks (false, false);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSKeyboard)
};
