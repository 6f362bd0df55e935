#pragma once

#include <array>

/** The tempo estimate of the main view: an onset ring and the tempo it found. The estimator that fills it is
    the tick's; until then it holds its start values. */
struct TempoTracker
{
    std::array<float, 512> onsets {};
    int writeIndex = 0;
    int lastFrame = -1;
    float lowLevelDb = -100.0f;
    float fullLevelDb = -100.0f;
    double tempo = 120.0;
    double shownTempo = 120.0;
    bool hasTempo = false;
};
