#pragma once

#include <juce_graphics/juce_graphics.h>

// Vector art of the virus pop-up gag: the furry virus creature VARER.EXE, a trash can and a big arrow pointer. All
// of it is built from paths at draw time, in the caller's coordinates.

/** The creature standing with its feet on feet; size is its nominal height in px (with the hair about 1.07 × size).
    Poses: 0 arms hanging, 1 arms raised, 2 punching towards facing (+1 right, -1 left), 3 carried (arms flailing,
    legs marching, no shadow). tilt in radians turns it about its middle. Nothing is drawn for a size that is not
    above 0. */
void drawVirusCreature (juce::Graphics& g, juce::Point<float> feet, float size, float time, int pose, float facing,
                        float tilt);

/** A trash can filling box, its foot at the box's bottom centre; lidOpen 0 (shut) .. 1 (63 degrees up). */
void drawTrashCan (juce::Graphics& g, juce::Rectangle<float> box, float lidOpen, float tilt);

/** An arrow pointer with its tip at tip, scale times the size of a desktop pointer; grabbing adds a ring. */
void drawArrowCursor (juce::Graphics& g, juce::Point<float> tip, float scale, bool grabbing);

namespace gagArt
{
/** A closed tapered limb from a (width wa) to b (width wb) with rounded ends. */
juce::Path limbPath (juce::Point<float> a, juce::Point<float> b, float wa, float wb);
}
