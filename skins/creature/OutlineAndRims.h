#pragma once

#include <juce_graphics/juce_graphics.h>

struct CreaturePaint;

/** The dark outline round the body, the glowing rim along its back edge and the faint line along its belly. */
void paintOutlineAndRims (CreaturePaint& paint, const juce::Path& outline);
