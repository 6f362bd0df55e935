/*
 * Defines the fitted hat call with an empty body, so nothing reaches the graphics context.
 */
#include "mascot/StarzyHats.h"

void drawStarzyHatFitted (juce::Graphics&, juce::Rectangle<float>, int, float) {}
