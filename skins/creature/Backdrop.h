#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"
#include "skins/model/SkinRandom.h"

struct CreaturePaint;

/** The dark backdrop of the whole frame, tinted by the creature's glow: glows, style glyphs and specks at full
    detail, a gradient and a few specks at low detail. Depends only on the creature index and the detail. */
void paintCreatureBackdrop (CreaturePaint& paint);

/** The full-detail background and its 12 soft glows. */
void paintBackdropGlows (juce::Graphics& g, const CreatureSkin& skin, Random48& random);

/** One glyph of a style kind 0..7 centred near (x, y) with size d (kinds outside draw the curls). */
juce::Path styleGlyph (int kind, float x, float y, float d, Random48& random);

/** The soft shadow under the body outline and, at full detail, the glows along its back edge. */
void paintBodyShadow (CreaturePaint& paint, const juce::Path& outline);
