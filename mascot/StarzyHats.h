#pragma once

#include <juce_graphics/juce_graphics.h>

/** Hat 1..17 fitted into the box (its own proportions kept), at a clock time in seconds; hat 0 and other numbers
    draw nothing. Stand-in until the hats are drawn: draws nothing. */
void drawStarzyHatFitted (juce::Graphics& g, juce::Rectangle<float> box, int hat, float time);
