#pragma once

#include <juce_graphics/juce_graphics.h>
#include <utility>

// The fixed theme tables of the look: shell finishes, text colours, text sizes and backgrounds.

/** Name of a shell finish; indices outside 0..20 are clamped. */
const char* shellFinishName (int index);

/** ARGB colour of a shell finish (clamped to 0..20); finish 18 takes the base colour of activeSkinSeed
    (skinBaseColour). */
juce::uint32 shellFinishColour (int index);

/** True when the perceived brightness of the finish colour is above 0.45. */
bool isBrightFinish (int index);

/** Perceived brightness 0..1: sqrt (0.241 r^2 + 0.691 g^2 + 0.068 b^2). */
float perceivedBrightness (juce::uint32 argb);

/** Name of a text colour, clamped to 0..5. */
const char* textColourName (int index);

/** ARGB of a text colour, clamped to 0..5. */
juce::uint32 textColour (int index);

/** Text size factor of the "textSize" setting: 1.2, 1.45 or 1.7. */
float textSizeFactor (int textSize);

/** Top and bottom ARGB colours of a background type (setting "visBg"). */
std::pair<juce::uint32, juce::uint32> backgroundColours (int type);

/** Red, green and blue each multiplied by the factor and truncated, alpha kept. */
juce::uint32 scaleChannels (juce::uint32 argb, float factor);

/** Each of red, green and blue c becomes 255 - (255 - c) * factor, truncated, alpha kept. */
juce::uint32 liftChannels (juce::uint32 argb, float factor);
