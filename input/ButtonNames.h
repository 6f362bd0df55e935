#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

// Stand-in: the game-pad issue replaces this in place (it also adds localizeButtonNames).

/** Family of the pad whose names the UI shows: 0 none, 1 PlayStation, 2 Xbox, 3 Nintendo, 4 GameSir, 5 other. */
extern std::atomic<int> padLabelFamily;

/** What acts as the touchpad click: 0 a real touchpad, 1 the capture button, 2 an extra button "M", 3 none. */
extern std::atomic<int> padTouchpadLabelKind;

/** The name of a generic (PlayStation-style) button token on pads of the family; other tokens come back unchanged. */
juce::String buttonLabelForFamily (const juce::String& token, int family, int touchpadKind);

/** A translated text with every generic button word (L1, R2, OPTIONS, SHARE, TOUCHPAD, ...) replaced by the name
    the connected pad family uses. */
juce::String localizeButtonNames (const juce::String& text);
