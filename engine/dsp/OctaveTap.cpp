/*
 * Fades the line read to silence where its sweep wraps.
 */
#include "engine/dsp/OctaveTap.h"

#include <juce_core/juce_core.h>

#include <cmath>

float OctaveTap::read (float phase) const noexcept
{
    return readUnwindowed (phase) * std::sin (juce::MathConstants<float>::pi * phase);
}
