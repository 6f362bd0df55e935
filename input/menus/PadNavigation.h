#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/** One item a pad menu can step to: its id and where it sits on screen. */
struct NavCandidate
{
    int32_t id = 0;
    juce::Rectangle<float> box;
};

/** The item a step (dx, dy; y down) from currentId leads to: the nearest one ahead, side distance weighed 2.5 times;
    -1 when currentId is not in the list, the step is (0, 0) or nothing lies that way. */
int32_t pickItemInDirection (int32_t currentId, int32_t dx, int32_t dy, const std::vector<NavCandidate>& candidates);

/** The eight-way direction of a stick (y up): 0 right, 1 up-right, 2 up … 7 down-right, as the menu steps count them.
    A released stick (engaged -1) engages above 0.55; an engaged one stays engaged down to 0.35. -1 when released. */
int padStickDirection (float x, float y, int engaged) noexcept;

/** The step (dx, dy; y down) of an eight-way direction 0..7. */
juce::Point<int> padDirectionStep (int direction) noexcept;

/** The drawn controller's control of a pad button bit (QSPad control indices); -1 the touchpad, -2 no control. */
int shellButtonForPadBit (int bit) noexcept;
