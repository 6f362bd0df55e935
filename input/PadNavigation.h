#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

/** One item a pad menu can step to: its id and where it sits. */
struct NavCandidate
{
    int id = 0;
    juce::Rectangle<float> area;
};

/** The item the step (dx, dy) leads to from currentId (screen coordinates, y down), or -1: the nearest centre
    ahead, sideways distance weighted 2.5 times; nothing 4 px ahead or less, nothing more than 2.2 times as far
    sideways as ahead. Ties go to the earlier candidate; when several carry currentId the last one is the start. */
int pickItemInDirection (int currentId, int dx, int dy, const std::vector<NavCandidate>& candidates);
