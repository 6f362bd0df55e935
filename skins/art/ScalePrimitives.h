#pragma once

#include <juce_graphics/juce_graphics.h>

// The small shaded shapes that cover creature skins. Each draws at once with absolute coordinates: a point
// (u, v) of a shape lies at P + u * L * A + v * Wd * N; +A is the broad front edge, -A the tip.

void drawKeeledScale (juce::Graphics& g, juce::Point<float> P, juce::Point<float> A, juce::Point<float> N, float L,
                      float Wd, juce::Colour C, float gloss, juce::Colour edge, juce::Colour extra);
void drawRoundScale (juce::Graphics& g, juce::Point<float> P, juce::Point<float> A, juce::Point<float> N, float L,
                     float Wd, juce::Colour C, float gloss, juce::Colour edge, juce::Colour extra);
void drawFeatherScale (juce::Graphics& g, juce::Point<float> P, juce::Point<float> A, juce::Point<float> N, float L,
                       float Wd, juce::Colour C, float gloss, juce::Colour edge, juce::Colour extra);
/** The three-lobed scute, skewed across by a tilt of -1..1. */
void drawLobedScute (juce::Graphics& g, juce::Point<float> P, juce::Point<float> A, juce::Point<float> N, float L,
                     float Wd, juce::Colour C, float gloss, float tilt);
/** A foreshortened ring with a lit rim, a mouth and a glint; roundness below 0.2 counts as 0.2. */
void drawSucker (juce::Graphics& g, juce::Point<float> P, juce::Point<float> U, juce::Point<float> V, float size,
                 float roundness, juce::Colour ring, juce::Colour inner);

/** The circle of radius 1 round the origin, built once. */
const juce::Path& unitCirclePath();
