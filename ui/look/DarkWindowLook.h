#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the editor's windows that only darkens the window background. */
class DarkWindowLook : public juce::LookAndFeel_V4
{
public:
    DarkWindowLook();
};
