#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <utility>
#include <vector>

// The shared geometry of the drawn game controller, in the 1320 x 990 design frame (x right, y down).
// Every consumer draws in frame units and scales the whole frame to the window. Message thread only.

inline constexpr float padFrameWidth = 1320.0f;
inline constexpr float padFrameHeight = 990.0f;

/** A stick value (x, y), each -1..1, puts the cap at centre + (stickTravel x, -stickTravel y). */
inline constexpr float stickTravel = 21.0f;

inline const juce::Point<float> leftStickCentre { 470.0f, 525.0f };
inline const juce::Point<float> rightStickCentre { 850.0f, 525.0f };

/** The SCREEN in the middle of the body. */
inline const juce::Rectangle<float> screenRect { 392.0f, 80.0f, 536.0f, 296.0f };

/** Centre of stick well 0 (left) or 1 (right); any other value counts as the right one. */
juce::Point<float> stickCentre (int stick);

/** Where the cap of a stick at value (x, y) sits. */
juce::Point<float> stickCapPosition (int stick, float x, float y);

/** Per-knob offsets written by the main view's knob drag; zero at start, never saved. */
extern std::array<juce::Point<float>, 8> knobOffsets;

/** The controller outline, parsed once and kept for the life of the process. */
const juce::Path& controllerOutline();

/** Centre of knob k plus its offset; k < 0 reads as knob 0, k > 7 as knob 7. */
juce::Point<float> knobCentre (int k);

/** The speaker strip of side 0 (left) or 1 (right); variant 0 is stroked 56 wide, variant 1 42 wide. */
const juce::Path& speakerStripPath (int side, int variant);

/** A rounded five-point star filling the square centred in rect. */
juce::Path starPathInRect (juce::Rectangle<float> rect, float innerRatio);

/** The ten stick-mode plates (text, rectangle), left stick first; built anew on each call. */
std::vector<std::pair<juce::String, juce::Rectangle<float>>> stickPlateLayout();

/** The point at angle (90 - 60 i) degrees and the radius about the right stick centre. */
juce::Point<float> moodSectorPoint (int i, float radius);

/** The bold body typeface at height 19 with kerning 0.2: the product wordmark. */
juce::Font wordmarkFont();

/** The left (right = false) or right media pill under the body centre. */
juce::Rectangle<float> mediaPillRect (bool right);

/** Coverage 0..1 of the path scaled by scale, width x height values row by row. */
std::vector<float> pathAlphaMask (const juce::Path& path, int width, int height, float scale);

/** Box blur in place with window 2 radius + 1, repeated passes times; edges clamp. */
void blurMask (std::vector<float>& mask, int width, int height, int radius, int passes);

/** A new 660 x 495 picture of the light and shade of the controller relief (costly: build it once). */
juce::Image outlineShadow();
