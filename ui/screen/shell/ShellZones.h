#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

/** A named part of the drawn shell in the 1320 x 990 design frame. Circular zones are the circle whose diameter is
    the width of the bounds, centred in the bounds. */
struct ShellZone
{
    juce::String name;
    juce::Rectangle<float> bounds;
};

/** "stickWell*", "btnFace*", "dpad", "face" and "home" are circles. */
bool isCircleZone (const juce::String& name);

/** The text after the first ':', empty when there is none. */
juce::String zoneSuffix (const juce::String& name);

/** The knob name of a "knob:", "name:" or "power:" zone; empty for every other zone. */
juce::String knobZoneKey (const juce::String& name);

/** Pairs that belong together and may overlap: one knob's own zones, a mix knob and its label, the d-pad or the
    face and their buttons, two d-pad arrows, two shoulders. */
bool zonesRelated (const juce::String& a, const juce::String& b);

/** Overlap with a 2-unit margin, circles tested as circles. */
bool zonesOverlap (const ShellZone& a, const ShellZone& b);

/** Every unrelated overlapping pair (i, k), i < k, in increasing i then k. */
std::vector<std::pair<int, int>> findZoneCollisions (const std::vector<ShellZone>& zones);

/** The first zone of exactly this name, or an empty rectangle. */
juce::Rectangle<float> zoneNamed (const std::vector<ShellZone>& zones, const juce::String& name);
