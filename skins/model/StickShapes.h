#pragma once

#include <juce_graphics/juce_graphics.h>

/** The outline of stick cap shape 1..12 around the centre with radius r; shape 0 (the plain round cap the
    controller view draws itself) and values outside 1..12 give an empty path. */
juce::Path stickShapePath (int shape, juce::Point<float> centre, float r);
