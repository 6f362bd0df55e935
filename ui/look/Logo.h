#pragma once

#include <juce_graphics/juce_graphics.h>

// The program's logo (a 560 x 302 PNG) and its app icon (an SVG drawing rendered at 256 x 256).

/** The decoded logo picture (invalid when it cannot be decoded); decoded again after the shutdown hooks ran. */
const juce::Image& logoImage();

/** The logo resampled to exactly width x height (halved first while far larger, for a sharp result);
    the last 13 sizes are kept. */
juce::Image logoImageScaled (int width, int height);

/** Draws the logo fitted and centred into the area at the opacity (0..1), crisp at the display's pixel scale. */
void drawLogo (juce::Graphics& g, juce::Rectangle<float> area, float opacity);

/** The app icon as a 256 x 256 picture, rendered once (transparent if the drawing cannot be read). */
juce::Image appIconImage();
