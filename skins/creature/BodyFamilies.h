#pragma once

#include <juce_graphics/juce_graphics.h>

struct CreaturePaint;

// What grows out of the creature's back, one drawer per body family; the body drawn later covers their
// inner ends. Marks anchored on the SCREEN are left out, but every loop still advances past them.

void paintCrestAndSpines (CreaturePaint& paint); // family 0: crest membrane and a row of spines
void paintDorsalFin (CreaturePaint& paint);      // family 1: dorsal fin with rays
void paintFeatherRow (CreaturePaint& paint);     // family 2: feathers, longer toward the head
void paintFurTufts (CreaturePaint& paint);       // family 3: fur tufts, a mane toward the head
void paintBackSpikes (CreaturePaint& paint);     // family 4: back spikes

/** The dorsal fin's outer edge at body index i for a fin spanning start..end. */
juce::Point<float> dorsalFinEdge (const CreaturePaint& paint, int start, int end, int i);
