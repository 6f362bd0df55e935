#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The output limiter: instant attack, 60 ms release, then a hard clamp to the ceiling, so that no
    sample leaves above it once the stage is fully on. Ceiling ramps over 50 ms, on/off over 30 ms.
    Audio thread only. */
class Limiter
{
public:
    Limiter() noexcept { prepare (48000.0); }

    /** Gain 1, ceiling -0.3 dB, off. */
    void prepare (double sampleRate) noexcept;

    /** Gain back to 1; the ramps land on their targets. */
    void reset() noexcept;

    /** Ceiling target in dB (clamped -12..0). */
    void setCeilingDb (float ceilingDb) noexcept;

    /** On or off, ramped. */
    void setOn (bool on) noexcept { onLevel.setTargetValue (on ? 1.0f : 0.0f); }

    /** Limits one stereo sample in place. */
    void process (float& left, float& right) noexcept { process (&left, &right, 1); }

    /** Limits count stereo samples in place; the same as count calls of the one-sample version. */
    void process (float* left, float* right, int count) noexcept;

    /** The current gain reduction in dB (0 or more) for the meters. */
    float getReductionDb() const noexcept;

    /** True while on or still ramping. */
    bool isActive() const noexcept { return onLevel.getTargetValue() > 0.0f || onLevel.isSmoothing(); }

private:
    // process compiled for the baseline and for AVX2: the same operations, the shorter encodings only.
    void processWith (float* left, float* right, int count) noexcept;

    double sampleRate = 48000.0;
    float gain = 1.0f;
    float releaseCoefficient = 0.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ceiling;
    float ceilingTargetDb = std::numeric_limits<float>::quiet_NaN(); // the last ceiling asked for (NaN: none since prepare)
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> onLevel;
};
