#pragma once

#include <juce_graphics/juce_graphics.h>

struct CreaturePaint;

/** Full detail: tube shading per ribbon segment, the belly band, the scales and the markings, clipped to the
    body outline. */
void paintBodySurface (CreaturePaint& paint, const juce::Path& outline);

/** Low detail: the cached skin tile, coarse shading bands, ridge lines and the markings; no clip. */
void paintBodySurfaceLow (CreaturePaint& paint, const juce::Path& outline);

/** The belly band with scute lines or the lateral-line dots (full detail). */
void paintBellyBand (CreaturePaint& paint);
