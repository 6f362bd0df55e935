#pragma once

#include <juce_graphics/juce_graphics.h>

// One-line UI texts fitted into a box. Painters pass English; the text is translated here.
// The caller sets font and colour on the context first; both are left as they were found.

/** Draws the translated text on one line in the box: squeezed down to 0.7 first, then shrunk, never
    below 5 px. Text in the display face is drawn slanted with a halo that keeps it readable on bright
    and dark shells. */
void drawFitText (juce::Graphics& g, const juce::String& english, juce::Rectangle<int> box, juce::Justification justification);

/** The float box is rounded (x, y, width and height each to the nearest integer, halves to even). */
void drawFitText (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, juce::Justification justification);

/** The same fitting, drawn flat whatever the font, and shrinking down to 4 px. */
void drawFitTextPlain (juce::Graphics& g, const juce::String& english, juce::Rectangle<int> box, juce::Justification justification);

void drawFitTextPlain (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, juce::Justification justification);

/** The box with each of x, y, width and height rounded to the nearest integer, halves to even. */
juce::Rectangle<int> roundBoxToEven (juce::Rectangle<float> box);
