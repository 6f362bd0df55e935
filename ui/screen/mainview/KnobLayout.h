#pragma once

#include "ui/screen/shell/ShellZones.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// Where the eight main knobs, their power switches and the two stick MIX knobs sit in the design frame, and the
// nudging that pushes knobs clear of the shell parts they collide with.

/** Knob k's base point before its offset: x 122/238 (left grip) or 1082/1198 (right grip), y 470 or 660. */
juce::Point<float> knobBasePoint (int k);

/** (cx - 54, cy - 52, 108, 114) about the knob's centre, rounded to the nearest integer (halves to even). */
juce::Rectangle<int> mainKnobBounds (int k, juce::Point<float> offset);
/** (cx - 56, cy - 73, 15, 15) about the knob's centre, rounded as mainKnobBounds. */
juce::Rectangle<int> knobPowerBounds (int k, juce::Point<float> offset);
/** The 50 x 50 MIX knob above stick k (0: perform, 1: mood). */
juce::Rectangle<int> stickMixKnobBounds (int k);

inline constexpr int knobNudgePasses = 30;
inline constexpr float knobNudgeStep = 3.0f;
inline constexpr float knobNudgeLimit = 40.0f;

/** Pushes knobs away from what their zones collide with, 3 units a time, never past 40 units from their base point,
    for at most 30 passes; relayout runs after every pass that moved something. Returns whether any knob moved. */
bool nudgeKnobOffsets (std::array<juce::Point<float>, 8>& offsets, const juce::StringArray& names,
                       const std::function<std::vector<ShellZone>()>& zones, const std::function<void()>& relayout);
