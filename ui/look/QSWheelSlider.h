#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider for scrollable pages: a plain mouse wheel scrolls the page, and only with Shift, Ctrl or
    Alt held does the wheel move the slider (a horizontal wheel counts when the vertical one is still). */
class QSWheelSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSWheelSlider)
};
