#pragma once

#include <juce_graphics/juce_graphics.h>

// Still pictures of shells that are not the worn one, and their one-colour versions for the button faces.

/** A one-colour copy of the picture with automatic contrast (5 % cut-offs); the input stays unchanged. */
juce::Image duotonePicture (const juce::Image& picture, juce::uint32 colour);

/** The tint that belongs to a SkinRef text ("finish:value"). */
juce::uint32 skinTintColour (const juce::String& skinRef);

/** The tint of a base colour: bright bases get a deeper, darker tint, dark bases a lighter one. */
juce::uint32 tintForBaseColour (juce::Colour base);
