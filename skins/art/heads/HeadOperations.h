#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/CreatureSkin.h"
#include "skins/creature/MotionTrack.h"

#include <cstdint>

// Drawing operations the head painters share. They draw at once under the current transform and leave the
// fill changed; none saves or restores state.

/** Step sizes of the hash states: next item, second value of the same item. */
constexpr std::uint32_t hashStep = 374761393u;
constexpr std::uint32_t hashSecond = 668265263u;

/** A 32-bit integer hash of s mapped to 0..1; all arithmetic wraps at 2^32. */
float hashUnit (std::uint32_t s) noexcept;

/** p turned about the hinge by the row's jaw angle. */
juce::Point<float> openJawPoint (juce::Point<float> hinge, const PatternAnchor& row, juce::Point<float> p) noexcept;

/** A closed blade along the cubic: about half width at p0, widest near 41 %, pointed at p3 (22 points). */
juce::Path taperedCurvePath (juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                             juce::Point<float> p3, float width);

void fillTaperedCurve (juce::Graphics& g, juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                       juce::Point<float> p3, float width, juce::Colour colour1, juce::Colour colour2);

/** The fur ruff at a furred neck: a soft ellipse and two rings of tufts, the back ring first. */
void paintFurRuff (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> centre, float radiusX,
                   float radiusY, float angleFrom, float angleTo, int count, float tuftLength, float tuftWidth,
                   int seed);

/** One ear between two base points, sharp or blunt at the tip, with fur tufts inside. */
void paintEar (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> base1, juce::Point<float> base2,
               juce::Point<float> tip, float shade, bool softTip, int detail);

/** count attempted short fur strokes at hashed points of the box; only those inside area are drawn. */
void paintFurStrokes (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& area, float x0, float x1,
                      float y0, float y1, int count, int seed);
