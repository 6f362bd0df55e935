#include "ui/editor/platform/QSWindow.h"

namespace qsWin
{
unsigned long keysymForKeyCode (int k) noexcept
{
    // The framework's Linux codes: special keys are the keysym's low byte with 0x10000000 set.
    constexpr int extended = 0x10000000;
    if (k < 1)
        return 0;
    if ((k & extended) != 0)
        return 0xff00ul | (unsigned long) (k & 0xff);
    // Return, Tab, Escape and Backspace are plain small codes of keysyms in the 0xff00 page.
    if (k == 0x0d || k == 0x09 || k == 0x1b || k == 0x08)
        return 0xff00ul | (unsigned long) k;
    if (k < 0x20)
        return 0;
    if (k < 0x100)
        return (unsigned long) k;
    return 0x01000000ul | (unsigned long) k;
}

unsigned int modifierMask (juce::ModifierKeys m) noexcept
{
    // ShiftMask, ControlMask and Mod1Mask (Alt) of the X protocol.
    return (m.isShiftDown() ? 1u : 0u) | (m.isCtrlDown() ? 4u : 0u) | (m.isAltDown() ? 8u : 0u);
}
}
