#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small "DEV" badge that stands for the developer panel; it lights while the panel is open. It has no click
    behaviour of its own: whoever shows it decides what a click does. Message thread only. */
class DevButton : public juce::Button
{
public:
    DevButton();

    /** Colour of the rim and of the lit face. */
    juce::Colour accent { 0xff4f8cff };
    /** The panel is open; the owner keeps it in step and repaints. */
    bool lit = false;

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DevButton)
};
