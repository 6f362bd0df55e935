#pragma once

#include <juce_graphics/juce_graphics.h>

#include "mascot/StarzyHats.h"

/** STARZY in a mood (0..7) at a clock time (seconds), talking or not, with a flair (0 plain, 1 heart eyes,
    2 orbiting sparkles, 3 smug face), centred in the area, in the mascot colour of LookState and wearing the hat of
    LookState::starzyHat. Everything moves with the time alone: callers animate him by passing a growing time. Other
    moods draw the face of mood 0 without a mark; other flairs draw as 0. The graphics state is left as found. */
void drawStarzyMood (juce::Graphics& g, juce::Rectangle<float> area, int mood, float time, bool talking, int flair);

/** Where drawStarzyMood puts him: the body's centre (bob included), the star's outer radius, the talking squash
    (1 when still) and the flame's height factor. */
struct StarzyPlacement
{
    juce::Point<float> centre;
    float radius = 0.0f;
    float squash = 1.0f;
    float flameScale = 1.0f;
};

StarzyPlacement starzyPlacement (juce::Rectangle<float> area, int mood, float time, bool talking);

/** His body: a five-pointed star with its first point straight up, the corners rounded or sharp, squashed
    (narrower and taller by the squash) about the centre. */
juce::Path starzyBodyPath (const StarzyPlacement& placement, bool roundedCorners);

// The mascot's tints from LookState's hue and saturation; opaque.

/** The upper end of his body gradient. */
juce::Colour starzyLightColour();
/** His body outline. */
juce::Colour starzyOutlineColour();
/** The companion's arms and legs. */
juce::Colour starzyLimbColour();
/** The glow behind him (drawn at half alpha). */
juce::Colour starzyGlowColour();
/** A flame particle or ember at a heat 0..1: pale when hot, deep when cool. */
juce::Colour starzyFlameColour (float heat);
