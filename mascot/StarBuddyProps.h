#pragma once

#include <juce_graphics/juce_graphics.h>

// Small painters the companion's props and acts share, in his figure units. Each leaves the state as it found it.

/** A hand-held microphone with its head at the point, turned by the angle, at an alpha. */
void drawMic (juce::Graphics& g, juce::Point<float> p, float angle, float alpha);
/** A drumstick; the meat shrinks to half while it is eaten (0..1) and is gone at 0.999. */
void drawDrumstick (juce::Graphics& g, juce::Point<float> p, float angle, float eaten);
/** A bank note; flip squeezes it (never below 0.12 of its width) and shows its back below 0. */
void drawBill (juce::Graphics& g, juce::Point<float> c, float w, float h, float angle, float flip, float alpha);
void drawShoe (juce::Graphics& g, float x, float y);
/** A limb and a hand in the companion's limb colour. */
void drawActArm (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to);
void drawActHand (juce::Graphics& g, juce::Point<float> p);
/** A filled n-pointed star turned by the angle (the first point straight up at 0). */
juce::Path starzyStarPath (juce::Point<float> centre, int points, float inner, float outer, float angle);
