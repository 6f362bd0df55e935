/*
 * Gives windows with this look an opaque, near-black background.
 */
#include "ui/look/DarkWindowLook.h"

DarkWindowLook::DarkWindowLook()
{
    setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff040508u));
}
