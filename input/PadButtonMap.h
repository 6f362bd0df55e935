#pragma once

#include <juce_core/juce_core.h>

/** Stand-in for the pad button map until the game-pad issue lands: the default map, whatever the text says. */
struct PadButtonMap
{
    static PadButtonMap fromString (const juce::String&) { return {}; }
    juce::String toString() const { return {}; }
};

/** Stand-in for the keyboard slot map until the game-pad issue lands: the default keys, whatever the text says. */
struct KeyboardMap
{
    static KeyboardMap fromString (const juce::String&) { return {}; }
    juce::String toString() const { return {}; }
};
