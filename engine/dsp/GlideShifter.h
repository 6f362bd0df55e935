#pragma once

#include "engine/dsp/BiquadSection.h"

#include <vector>

/** GYRO GLIDE's pitch shifter: two crossfaded taps on a 30 ms window bend the whole output by up to
    the range in semitones. With keep bass the band under 180 Hz bypasses the shifter; after 50 ms in
    tune it fades to a plain delay of N/2 + 2 samples (N the window). prepare allocates; process runs
    on the audio thread. */
class GlideShifter
{
public:
    /** Sizes the window and rings for the rate (0 or less counts as 48000) and clears everything. */
    void prepare (double sampleRate);

    /** Clears the rings and states as after prepare. */
    void reset() noexcept;

    /** Shifts count samples in place; right may be null. glide -1..1 is the tilt, range the semitones
        at full tilt, glideTime the smoothing time in seconds. When not enabled it fades out and stops. */
    void process (float* left, float* right, int count, float glide, float range,
                  bool enabled, bool keepBass, float glideTime) noexcept;

    /** The smoothed glide, -1..1. */
    float currentGlide() const noexcept { return static_cast<float> (smoothedGlide); }

    /** The window length N in samples (0 before prepare). */
    int getWindowLength() const noexcept { return windowLength; }

private:
    void processWith (float* left, float* right, int count, float glide, float range,
                      bool enabled, bool keepBass, float glideTime) noexcept;

    struct Crossover
    {
        BiquadSection lowPass[2];
        BiquadSection highPass[2];
    };

    double sampleRate = 0.0;
    double phase = 0.5;
    double smoothedGlide = 0.0;
    int windowLength = 0;
    int bufferSize = 0;
    int writePosition = 0;
    int inTuneCount = 0;
    float wet = 0.0f;
    float bypassFade = 1.0f;
    bool crossoverRunning = false;
    // What a block leaves behind for the next to start steady: whether the glide's smoothing rests for this target
    // and coefficient, and the ratio last worked out for this glide and range.
    bool glideAtRest = false;
    double restTarget = 0.0, restCoefficient = 0.0;
    double ratioGlideKept = 0.0, ratioSemitones = 0.0, ratioKept = 1.0, phaseStepKept = 0.0;
    bool ratioValid = false;
    // Per ring slot: left high, right high, left low, right low.
    std::vector<float> ring;
    Crossover crossover[2]; // the coefficients; the states are in crossoverHistory
    // The crossover's inputs and outputs one and two samples back: [input, first section, second section][delay]
    // [left high, right high, left low, right low].
    float crossoverHistory[3][2][4] {};
};
