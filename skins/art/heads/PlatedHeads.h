#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"

/** One feather along the cubic: a pointed vane, at detail 2 with shaft and barbs. */
void paintFeather (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> p0, juce::Point<float> c1,
                   juce::Point<float> c2, juce::Point<float> p3, float width, juce::Colour baseColour,
                   juce::Colour tipColour, int detail);

/** Crescent marks on a staggered grid, only at grid points inside area. */
void strokeScallopMarks (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& area, float x0, float x1,
                         float y0, float y1);

/** One glossy scale, its rounded side towards -x. */
void paintGlossScale (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> centre, float width,
                      float height, float shade);
