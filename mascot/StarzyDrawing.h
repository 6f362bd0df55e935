#pragma once

#include <juce_graphics/juce_graphics.h>

/** STARZY in a mood (0..7) at a clock time (seconds), talking or not, with a flair (0..3), fitted into the area in
    the mascot colour of LookState, wearing the hat of LookState::starzyHat. Stand-in until his drawing is built: a
    disc in his colour with the hat on top. */
void drawStarzyMood (juce::Graphics& g, juce::Rectangle<float> area, int mood, float time, bool talking, int flair);

/** Hat 1..17 alone about an anchor (the top point of his body, y down) at a scale (his outer radius), time in
    seconds, its main shape narrowed or widened by the width factor; other numbers draw nothing. Stand-in until the
    hats are built: a disc in a colour of its own per hat. */
void drawStarzyHat (juce::Graphics& g, juce::Point<float> anchor, float scale, int hat, float time, float widthFactor);

/** The opaque bounds of a hat (clamped to 0..17) drawn at width factor 0.42, in units of the scale relative to the
    anchor; empty for hat 0. */
juce::Rectangle<float> starzyHatBounds (int hat);
