#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"
#include "ui/look/PaintKit.h"

#include <vector>

// The small drawing vocabulary of the creature, pattern and signature painters, beside the plain fills and
// strokes of paintkit (ui/look/PaintKit.h). Each operation draws at once under the current transform and
// leaves the context's fill changed; none saves or restores state.

/** The colour at t of a five-stop ramp (stops 0, 0.25, 0.55, 0.85, 1), t clamped to 0..1. */
juce::Colour rampColour (const juce::Colour* fiveColours, float t) noexcept;

/** The opaque ink of a creature: colour 0 darker by 0.8. */
juce::Colour creatureInkColour (const CreatureSkin& skin) noexcept;

/** glowDeep mixed 35 % toward ramp 1 at 0.4, then darker by 0.15. */
juce::Colour limbColour (const CreatureSkin& skin) noexcept;

/** The point turned about the centre by the angle (radians). */
juce::Point<float> rotatePoint (juce::Point<float> point, juce::Point<float> centre, float angle) noexcept;

void strokeInkOutline (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& path, float width, float alpha);
void fillPathSheen (juce::Graphics& g, const juce::Path& path, float yTop, float yBottom, float x, float alphaTop,
                    float alphaBottom);
void fillPathBelly (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& path, juce::Point<float> point1,
                    juce::Point<float> point2);
void paintScale (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> centre, float length, float width,
                 float shade);
juce::Path bezierRibbonPath (juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                             juce::Point<float> p3, float startWidth, float endWidth, int segments);
void paintTube (juce::Graphics& g, const CreatureSkin& skin, const std::vector<juce::Point<float>>& points,
                float startWidth, float endWidth, float shade, int detail);
void paintLimb (juce::Graphics& g, const CreatureSkin& skin, const std::vector<juce::Point<float>>& points,
                float startWidth, float endWidth, bool claws, int detail, float clawLength);
void paintJoinBand (juce::Graphics& g, const CreatureSkin& skin, float halfHeight);
