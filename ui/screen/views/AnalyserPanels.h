#pragma once

#include "ui/screen/ScreenAnalyser.h"
#include <juce_graphics/juce_graphics.h>

// Small painters that draw the analyser into a panel box in one colour family. They only read the analyser.

/** 96 segmented bars with peak ticks and reflections, coloured along the level ramp of C. */
void paintSpectrumPanel (const ScreenAnalyser& analyser, juce::Graphics& g, juce::Rectangle<float> box, juce::Colour c);

/** The spectrogram picture stretched over the box with square-edged pixels. */
void drawSpectrogramPicture (const ScreenAnalyser& analyser, juce::Graphics& g, juce::Rectangle<float> box);

/** A goniometer circle with its axes and the newest 700 samples as dots (older ones fainter). */
void paintStereoPanel (const ScreenAnalyser& analyser, juce::Graphics& g, juce::Rectangle<float> box, juce::Colour c);

/** One rotating ring of the newest 256 left samples around a flame star. */
void paintWaveRingPanel (const ScreenAnalyser& analyser, juce::Graphics& g, juce::Rectangle<float> box, juce::Colour c, float time);

/** A 16-segment level column (green up to 11, amber 11..13, red 14 and 15) with its label below. */
void paintVuPanel (juce::Graphics& g, juce::Rectangle<float> box, float level, const juce::String& label, juce::Colour c);
