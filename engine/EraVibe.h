#pragma once

#include <array>

/** The knob values of one era, in the order "rate", "bits", "crunch", "tone", "verb", "memory", "disc", "mix". */
using EraKnobs = std::array<float, 8>;

/** One row per era index 0..7 (the "era" parameter value minus 1). */
extern const std::array<EraKnobs, 8> eraKnobTable;

/** A family of musical random sounds that rollVibe picks from. */
struct VibeFamily
{
    const char* name;
    float rateLow, rateHigh;
    float bitsLow, bitsHigh;
    float crunchLow, crunchHigh;
    float verbLow, verbHigh;
    float memoryLow, memoryHigh;
    int eras[3];       // "era" parameter values
    int moodDirection; // 0..5 toward a mood of the MOODS stick; negative: no mood offset
};

extern const std::array<VibeFamily, 7> vibeFamilies;

/** Choice indices of a flip period, drawn with equal chance. */
extern const std::array<int, 14> flipPeriodWeights;

/** The "fsemi" values that randomizeFlips picks from. */
extern const std::array<int, 6> flipSemitoneChoices;
