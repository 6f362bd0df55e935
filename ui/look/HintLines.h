#pragma once

#include <juce_graphics/juce_graphics.h>

// Hint lines such as "UP / DOWN PICK   A LOAD   B CLOSE": controller button names become glyphs
// (round face buttons, pills with the pad family's label), runs of spaces mark preferred breaks.

/** 1 for the face buttons "A", "B", "X", "Y"; 2 for the other controller tokens; 0 for plain words. */
int padGlyphKind (const juce::String& token);

/** The drawn width of a hint line in the font, glyphs included. */
float hintLineWidth (const juce::Font& font, const juce::String& line);

/** Translates and draws an English hint line into the box in the context's current font, shrinking it
    to fit and breaking it onto two lines at its best gap when that gives a text at least 12 % larger. */
void drawHintLine (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box,
                   juce::Justification justification, juce::Colour colour);

/** Draws one already translated line with its glyphs (used by drawHintLine). */
void drawHintTokens (juce::Graphics& g, const juce::String& line, juce::Rectangle<float> box,
                     juce::Justification justification, juce::Colour colour);

/** The outline of the letter "A", "B", "X" or "Y" (index 0..3, clamped) in the bold body face, centred in the box. */
juce::Path faceButtonLetterPath (int index, juce::Rectangle<float> box);

/** Draws a face-button letter: a glow (and an outline unless the outline colour is transparent), then the fill. */
void drawFaceButtonLetter (juce::Graphics& g, int index, juce::Rectangle<float> box, juce::Colour colour,
                           float glow, juce::Colour outlineColour);
