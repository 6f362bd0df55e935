#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** Stand-in for the pad button map until the game-pad issue lands: the default map, whatever the text says. */
struct PadButtonMap
{
    static PadButtonMap fromString (const juce::String&) { return {}; }
    juce::String toString() const { return {}; }

    /** The action code of each button bit (the defaults). */
    std::array<std::int32_t, 19> codes { { 1, 2, 3, 4, 17, 16, 20, 21, 28, 29, 15, 0, 7, 6, 8, 5, 11, 12, 27 } };
};

/** Stand-in for the keyboard slot map until the game-pad issue lands: the default keys, whatever the text says. */
struct KeyboardMap
{
    static KeyboardMap fromString (const juce::String&) { return {}; }
    juce::String toString() const { return {}; }
};
