#pragma once

#include <functional>

/** The waves the guide figures plot: a clean wave beside the same wave after an effect (x runs 0..1). */
enum class GuideWaveKind
{
    rateClean, rateHeld, bitsClean, bitsStepped, crunchClean, crunchDriven, memory, mixDry, mixWet,
    stickClean, stickCorner, recordedHit, movingClean, movingWet, movingStepped
};

/** The figure's parameters; each wave reads only its own. */
struct GuideWaveParams
{
    float phase = 0.0f;   ///< p, radians
    int steps = 1;        ///< N held steps (RATE)
    float levels = 1.0f;  ///< L (BITS)
    float drive = 0.0f;   ///< d (CRUNCH)
    int corner = 0;       ///< k: 0 CRUSH, 1 VERB, 2 WOBBLE, 3 FILTER
    float amount = 0.0f;  ///< a, 0..1 (stick corner)
    float time = 0.0f;    ///< t (MEMORY)
};

/** One wave as a function of x, holding copies of its parameters. */
std::function<float (float)> guideWave (GuideWaveKind kind, GuideWaveParams params);
