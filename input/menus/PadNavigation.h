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

/** The eight-way direction of a stick (y up): 0 right, 1 up-right, 2 up … 7 down-right, as the menu steps count them.
    A released stick (engaged -1) engages above 0.55; an engaged one stays engaged down to 0.35. -1 when released. */
int padStickDirection (float x, float y, int engaged) noexcept;

/** The step (dx, dy; y down) of an eight-way direction 0..7. */
juce::Point<int> padDirectionStep (int direction) noexcept;
