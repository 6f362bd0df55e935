#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events made by hand, for driving a component's handlers without a display.
namespace screenmouse
{
/** An event at `at` for a press that started at `down`, with the click count of the press. */
inline juce::MouseEvent event (juce::Component& target, juce::Point<float> at, juce::Point<float> down, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, down, now, clicks, at != down);
}

inline juce::MouseEvent at (juce::Component& target, juce::Point<float> p) { return event (target, p, p); }
}
