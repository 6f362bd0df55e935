#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** One syllable of the mascot's babble voice. */
struct BabbleSyllable
{
    float frequency = 0.0f, gain = 0.0f;
    int variant = 0;
    float sweep = 0.0f;
};

/** Stand-in until the mascot's voice lands: a syllable per typed character from the voice's two bytes and a running
    state, silent for white space and punctuation. */
inline BabbleSyllable babbleSyllables (juce::juce_wchar code, int low, int high, std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    if (! juce::CharacterFunctions::isLetterOrDigit (code) && code < 0x2E80)
        return {};
    BabbleSyllable s;
    s.frequency = 420.0f + 45.0f * (float) (low & 7) + (float) ((state >> 24) % 9) * 21.0f;
    s.gain = 0.55f;
    s.variant = high & 3;
    s.sweep = (float) ((int) ((state >> 16) & 0xff) - 128) * 0.6f;
    return s;
}
