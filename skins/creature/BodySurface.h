#pragma once

#include <juce_graphics/juce_graphics.h>

struct CreaturePaint;

// The body surface inside the outline. Stand-ins until the surface painters land: a plain shaded fill, so
// the body reads over the backdrop and covers the inner ends of the back extras.

void paintBodySurface (CreaturePaint& paint, const juce::Path& outline);
void paintBodySurfaceLow (CreaturePaint& paint, const juce::Path& outline);
