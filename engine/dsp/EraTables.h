#pragma once

#include <array>

/** The machine character of one console era (the "era" parameter 1..8; anything else is the default). */
struct EraMachine
{
    float width = 1.0f;        // side gain of the final stereo stage
    float sideDelayMs = 0.0f;  // above 0: the side is also delayed and added at 0.35
    int speakerKind = 0;       // 0 none, 1 small speaker (300 Hz / 6 kHz), 2 (450 Hz / 9 kHz)
    float shimmer = 0.0f;      // octave shimmer level
    bool samplerOn = false;    // the era's CodecVoice runs (accuracy mode)
    bool codecOn = false;      // its ADPCM round trip
    bool codecHalf = false;    // the round trip at half strength
    float blockCoder = 0.0f;   // BlockQuantiser amount, 0 off
    double minRate = 0.0;      // lowest console rate in Hz; 0 means 4000
    double maxRate = 48000.0;  // highest console rate in Hz
};

/** Kinds of an era colour stage. */
enum ColourStageKind : int
{
    colourOff = 0,
    colourLowPass = 1,
    colourHighPass = 2,
    colourPeak = 3,
    colourLowShelf = 4,
    colourHighShelf = 5
};

/** One second-order colour filter of an era (shelves with slope 1). */
struct ColourStage
{
    int kind = colourOff;
    float frequency = 1000.0f; // Hz
    float q = 0.707f;
    float gainDb = 0.0f;
};

/** The room character of one console era: colour EQ, reverb and noise floor. */
struct EraRoom
{
    std::array<ColourStage, 3> stages {};
    bool chipVerb = false;          // ConsoleReverb instead of the framework reverb
    bool shortTail = false;         // passed to ConsoleReverb
    float roomBase = 0.5f;          // room size = clamp (roomBase + roomScale * VERB, 0, 0.98)
    float roomScale = 0.42f;
    float damping = 0.4f;
    float width = 1.0f;
    float preDelayMs = 18.0f;       // pre-delay = preDelayMs + preDelayScaleMs * VERB
    float preDelayScaleMs = 30.0f;
    float tailHighPassHz = 220.0f;
    float tailLowPassHz = 6500.0f;
    float tailLevels = 2048.0f;     // above 0: the return is rounded to 1/tailLevels steps
    float wetGain = 0.4f;
    float noiseFloorDb = -200.0f;   // -150 dB or lower: no hiss
    float noiseColourHz = 8000.0f;
};

/** The machine row of an era; era 8 and any value outside 1..7 give the default row. */
EraMachine machineForEra (int era) noexcept;

/** The room row of an era; any value outside 1..8 gives the default row. */
EraRoom roomForEra (int era) noexcept;
