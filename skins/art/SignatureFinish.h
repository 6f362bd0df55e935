#pragma once

#include <juce_graphics/juce_graphics.h>

// The signature finish: a painted scene over the whole 1320 x 990 frame with one long red creature coiled
// round the controller rim. Every paint gives the same picture (fixed seeds).

/** The full scene; no body scale is centred inside keepClear (the shell passes the SCREEN area). */
void paintSignatureFinish (juce::Graphics& g, juce::Rectangle<float> keepClear);

/** The low-detail scene: one field of scales, no body. */
void paintSignatureFinishLite (juce::Graphics& g);

/** The horned, maned head at the end of the signature body. */
void paintSignatureHead (juce::Graphics& g);

/** One shaded scale: its straight edge faces +d, its rounded end -d; q is the side vector. */
void paintSignatureScale (juce::Graphics& g, juce::Point<float> centre, juce::Point<float> d, juce::Point<float> q,
                          float length, float width, juce::Colour colour, float highlight);

/** The point turned 0.34 rad about the jaw hinge (46, 8) of the head frame. */
juce::Point<float> jawPoint (juce::Point<float> p) noexcept;

/** The five-colour palettes of the scene, darkest first. */
const juce::Colour* signatureRed() noexcept;
const juce::Colour* signatureGold() noexcept;
const juce::Colour* signatureBelly() noexcept;
