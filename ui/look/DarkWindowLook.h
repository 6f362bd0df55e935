#pragma once

#include "ui/look/WindowRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the editor's windows that only darkens the window background. */
class DarkWindowLook : public WindowLook
{
public:
    DarkWindowLook();
};
