#pragma once

#include <array>

/** One analysis block of the rumble analyser: motor drives, layer strengths and pans, and when it is to be felt. */
struct HapticEvent
{
    float lowLeft = 0.0f, lowRight = 0.0f;
    float highLeft = 0.0f, highRight = 0.0f;
    float kick = 0.0f, bass = 0.0f, snare = 0.0f, hats = 0.0f, mids = 0.0f;
    float kickPan = 0.0f, bassPan = 0.0f, snarePan = 0.0f, hatsPan = 0.0f, midsPan = 0.0f;
    int kickCount = 0;
    double timeMs = 0.0; // high-resolution clock in ms; 0 when the record stands for no event

    std::array<float, 5> layerLevels() const { return { kick, bass, snare, hats, mids }; }
};
