#pragma once

#include <juce_graphics/juce_graphics.h>

/** STARZY in a mood (0..7) at a clock time (seconds), talking or not, with a flair (0..3), fitted into the area in
    the mascot colour of LookState. Stand-in until his drawing is built: a disc in his colour. */
void drawStarzyMood (juce::Graphics& g, juce::Rectangle<float> area, int mood, float time, bool talking, int flair);
