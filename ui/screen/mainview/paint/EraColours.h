#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/model/SkinModel.h"

// The four colours that stand for each era (glitch bars, era-change bursts). Out-of-range eras clamp to the
// first and last rows, so a "no era" value of -1 still draws.
const juce::Array<juce::Colour>& eraColours (int era);

// True when a rolled skin is light enough to need dark ink on the shell.
bool isLightSkin (SkinSeed seed);
