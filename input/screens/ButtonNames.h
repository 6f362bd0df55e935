#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

/** Family of the pad whose names the UI shows: 0 none, 1 PlayStation, 2 Xbox, 3 Nintendo, 4 GameSir, 5 other. */
extern std::atomic<int> padLabelFamily;

/** What acts as the touchpad click: 0 a real touchpad, 1 the capture button, 2 an extra button "M", 3 none. */
extern std::atomic<int> padTouchpadLabelKind;

/** The name of a generic (PlayStation-style) button on pads of the family; other names come back unchanged. */
juce::String buttonLabelForFamily (const juce::String& name, int family, int touchpadKind);

/** Every button name inside a text, renamed for the current pad. Words are split at space ( ) , . / and ":";
    "+" belongs to the word, so "L1+R1" is renamed whole. */
juce::String localizeButtonNames (const juce::String& text);
