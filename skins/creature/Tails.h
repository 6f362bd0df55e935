#pragma once

#include <juce_graphics/juce_graphics.h>

struct CreaturePaint;

/** The tail of the paint's family when it belongs to the pass asked for; nothing otherwise. */
void paintTail (CreaturePaint& paint, bool rearPass);

/** The three head tentacles of the tentacled family. */
void paintTentacles (CreaturePaint& paint);

/** One curling tentacle; curl +1 or -1 chooses the side it curls toward. */
void paintTentacle (CreaturePaint& paint, juce::Point<float> start, juce::Point<float> direction, float length,
                    float rootWidth, float curl);
