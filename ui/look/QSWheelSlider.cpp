/*
 * Routes each wheel event either past the slider or into it, depending on the modifier keys.
 */
#include "ui/look/QSWheelSlider.h"

void QSWheelSlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const auto& mods = event.mods;

    if (! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown()))
    {
        // Calling the Component version skips the slider's own handling and hands the event to the
        // parent.
        juce::Component::mouseWheelMove (event, wheel);
        return;
    }

    auto adjusted = wheel;

    if (adjusted.deltaY == 0.0f && adjusted.deltaX != 0.0f)
    {
        adjusted.deltaY = adjusted.deltaX;
        adjusted.deltaX = 0.0f;
    }

    // The slider ignores the wheel while this setting is off, so it is switched on for just this
    // call.
    const auto wasEnabled = isScrollWheelEnabled();
    setScrollWheelEnabled (true);
    juce::Slider::mouseWheelMove (event, adjusted);
    setScrollWheelEnabled (wasEnabled);
}
