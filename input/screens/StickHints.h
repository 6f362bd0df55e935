#pragma once

#include "input/screens/PadButtonMap.h"

#include <juce_graphics/juce_graphics.h>

/** The stuck-stick hint's and stick tags' pure parts: which button locks a stick, the button names, the drawn
    control of a pad button and the tag's fitted font. */
namespace StickHints
{
    /** The button bit carrying the stick's lock action (20 left, 21 right): the stick's own click first, else the
        lowest bit 0..17; -1 when none does. */
    int buttonForStickToggle (const PadButtonMap& map, int stick) noexcept;
    /** The generic name of a button bit ("UP" .. "TOUCHPAD"); above 18 reads as 18, below 0 as 0. */
    const char* genericButtonName (int bit) noexcept;
    /** The card in the design frame for a SCREEN rectangle: (460, 146, 400, 100) for the standard one. */
    juce::Rectangle<float> stuckHintBounds (juce::Rectangle<float> screen) noexcept;
    /** A tag beside a stick well: 118 x 20, centred on the well, 8 units out from it. */
    juce::Rectangle<float> stickTagBounds (bool right, juce::Rectangle<float> well) noexcept;
    /** The tag's font height and drawn width for a name and word width measured at height 10. */
    struct TagFit { float fontHeight = 10.0f, width = 0.0f; };
    TagFit fitTag (float nameWidthAt10, float wordWidthAt10) noexcept;
}

/** The drawn controller's control for a pad button bit: -2 none, -1 the touchpad; a negative bit reads as 0. */
int shellButtonForPadBit (int bit) noexcept;
