#pragma once

#include <juce_graphics/juce_graphics.h>

// STARZY's seventeen hats (1..17; 0 is none), drawn from paths in their own fixed colours. Message thread only.

/** The display name of a hat, the index clamped to 0..17 ("NO HAT" for 0). English; translate where shown. */
const char* starzyHatName (int hat) noexcept;

/** Hat 1..17 about an anchor (the top point of his body, y down) at a scale (his outer radius in pixels), time in
    seconds for the moving parts, its main shape narrowed or widened by the width factor without changing its
    height. Other numbers draw nothing. */
void drawStarzyHat (juce::Graphics& g, juce::Point<float> anchor, float scale, int hat, float time, float widthFactor);

/** The visible extent of a hat (clamped to 0..17) drawn at width factor 0.42 and time 0, in units of the scale
    relative to the anchor; empty for hat 0. Measured from a render on the first request for each hat, then kept. */
juce::Rectangle<float> starzyHatBounds (int hat);

/** The hat as large as fits into the box, centred on its measured extent; nothing for hat 0 or an empty box.
    Moving parts may reach a little past the box (the wizard's tip, the halo, the bonnet's ties). */
void drawStarzyHatFitted (juce::Graphics& g, juce::Rectangle<float> box, int hat, float time);
