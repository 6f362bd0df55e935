#pragma once

#include <juce_core/juce_core.h>

/** One blip of the mascot's babbling voice. */
struct BabbleNote
{
    float frequency = 0.0f;  ///< Hz
    float level = 0.0f;      ///< loudness factor, 0.8..1
    int wave = 0;            ///< tone colour 0..3
    float harmony = 0.0f;    ///< Hz of a second tone played with it; 0 for none
};

/** The melody a voice is in the middle of; one per speaking voice. */
struct BabbleState
{
    int degree = 4;          ///< scale degree of the melody
    int direction = 1;       ///< +1 or -1
    double lastMs = 0.0;     ///< high-resolution milliseconds of the previous blip
};

/** Flags of a blip: where the character sits in its phrase and how the phrase is delivered. */
enum BabbleFlags
{
    babblePhraseStart = 1,
    babbleQuestion = 2,
    babbleExclamation = 4,
    babbleStatement = 8,
    babbleExcited = 16
};

/** The note for one typed character in a voice (0..7, clamped) with the flags above: a walk over the A minor
    pentatonic that starts a new phrase on flag 1 or after a pause of more than 900 ms, rises into questions, leaps
    now and then and sometimes adds a harmony. The generator is drawn in a fixed order, so a seeded one repeats. */
BabbleNote pickBabbleNote (juce::juce_wchar character, int voice, int flags, juce::Random& random, BabbleState& state);

/** The pitch in Hz of a scale degree (clamped to -7..12) of the A minor pentatonic on 440 Hz. */
float babbleDegreeFrequency (int degree);
