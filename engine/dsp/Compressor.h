#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The character of one compressor mode. GLUE and TAPE lengthen their release with the reduction
    and with the TAPE state; releaseMs holds their shortest release. */
struct CompMode
{
    const char* name;
    float ratio;
    float attackMs;
    float releaseMs;
    float kneeDb;
    float depthDb; // threshold at full amount
    float mix;
    float drive;
    float sideChainHighPassHz;
};

/** GLUE, PUNCH, SMASH and TAPE. */
inline constexpr std::array<CompMode, 4> compModes { {
    { "GLUE", 2.0f, 10.0f, 120.0f, 6.0f, -24.0f, 1.0f, 0.0f, 90.0f },
    { "PUNCH", 4.0f, 25.0f, 90.0f, 4.0f, -28.0f, 1.0f, 0.0f, 120.0f },
    { "SMASH", 10.0f, 0.8f, 55.0f, 2.0f, -36.0f, 0.55f, 0.15f, 60.0f },
    { "TAPE", 3.0f, 12.0f, 60.0f, 10.0f, -26.0f, 1.0f, 0.55f, 90.0f } } };

/** The four-mode compressor near the end of the chain, one stereo sample per call. Its threshold
    falls from 0 dB to the mode's depth with the amount, and it makes up half the reduction that a
    0 dBFS signal would get. Amount ramps over 50 ms, on/off over 30 ms. Audio thread only. */
class Compressor
{
public:
    enum Mode : int
    {
        glue = 0,
        punch = 1,
        smash = 2,
        tape = 3
    };

    Compressor() noexcept { prepare (48000.0); }

    /** Envelope 0, amount 0.5, off. */
    void prepare (double sampleRate) noexcept;

    /** Clears the envelope and filter states; the ramps land on their targets. */
    void reset() noexcept;

    /** Mode 0..3 (clamped). */
    void setMode (int mode) noexcept;

    /** Amount target 0..1 (clamped). */
    void setAmount (float newAmount) noexcept { amount.setTargetValue (juce::jlimit (0.0f, 1.0f, newAmount)); }

    /** On or off, ramped. */
    void setOn (bool on) noexcept { onLevel.setTargetValue (on ? 1.0f : 0.0f); }

    /** Compresses one stereo sample in place. */
    void process (float& left, float& right) noexcept;

    /** Compresses count stereo samples in place; the same as count calls of the one-sample version. */
    void process (float* left, float* right, int count) noexcept;

    /** The current gain reduction in dB (0 or more) for the meters. */
    float getReductionDb() const noexcept { return reductionDb; }

    /** True while the stage sounds or still has to fade: on, ramping, or with an envelope left. */
    bool isActive() const noexcept;

private:
    static constexpr int chunkLength = 32;

    void updateModeCoefficients() noexcept;
    void processChunk (float* left, float* right, int count) noexcept;
    // processChunk compiled for the baseline and for AVX2: the same operations, the shorter encodings only.
    void processChunkWith (float* left, float* right, int count) noexcept;
    void processOne (float& left, float& right, float b, float d) noexcept;
    float nextEnvelope (float gr) noexcept;
    void applyGain (float* left, float* right, const float* gains, const float* bs, const float* ds, int count) noexcept;

    double sampleRate = 48000.0;
    float envelope = 0.0f;
    float reductionDb = 0.0f;
    float tapeState = 0.0f;
    float previousInput[2] {};
    float sideChain[2] {};
    float tapeLowPass[2] {};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> amount;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> onLevel;
    int mode = glue;

    // Per mode and rate: side-chain pole, attack and fixed release coefficients, TAPE low-pass.
    float sideChainPole = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float tapeLowPassCoefficient = 0.0f;
    float lastGlueRelease = 0.0f; // only a guess: the exact release is always checked against it
};
