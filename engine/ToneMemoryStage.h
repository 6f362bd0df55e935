#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <vector>

/** TONE, a resonant low-pass ("the TV speaker"), and MEMORY, worn-tape wow and flutter through a short modulated
    delay with its own saturation and low-pass, in one per-sample loop. Works in place on one or two channels.
    prepare allocates; everything else runs on the audio thread. */
class ToneMemoryStage
{
public:
    /** Sizes the delay line for the rate (maxBlock for the filters) and clears everything. */
    void prepare (double sampleRate, int maxBlock);

    /** The MEMORY amount target 0..1; bypassed jumps to 0. */
    void setMemoryTarget (float memory, bool bypassed) noexcept;

    /** Clears the filters, the delay line, the drift and the modulation phases. */
    void clear() noexcept;

    /** Seeds the drift's generator, so that a run can be repeated. */
    void setSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    /** One block: tone in Hz, memory 0..1 (the block's knob values), wowRateHz the MEMORY rate. */
    void process (float* const* channels, int numChannels, int numSamples, float tone, float memory,
                  double wowRateHz) noexcept;

private:
    /** The framework's topology-preserving state-variable low-pass for two channels, inline and with the same
        operations, so that the per-sample loop makes no call. */
    struct LowPass
    {
        float g = 0.0f, h = 0.0f, R2 = 0.0f;
        float resonance = 0.70710678f;
        std::array<float, 2> s1 {}, s2 {};

        void setCutoff (double sampleRate, float hz) noexcept
        {
            g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * hz / sampleRate));
            R2 = static_cast<float> (1.0 / resonance);
            h = static_cast<float> (1.0 / (1.0 + R2 * g + g * g));
        }

        float process (int channel, float x) noexcept
        {
            auto& ls1 = s1[(size_t) channel];
            auto& ls2 = s2[(size_t) channel];
            const float yHP = h * (x - ls1 * (g + R2) - ls2);
            const float yBP = yHP * g + ls1;
            ls1 = yHP * g + yBP;
            const float yLP = yBP * g + ls2;
            ls2 = yBP * g + yLP;
            return yLP;
        }

        void reset() noexcept { s1 = {}; s2 = {}; }

        void snapToZero() noexcept
        {
            for (auto* v : { &s1, &s2 })
                for (auto& element : *v)
                    juce::dsp::util::snapToZero (element);
        }
    };

    double sampleRate = 48000.0;
    LowPass toneFilter, memoryFilter;
    juce::SmoothedValue<float> toneCutoff, memoryCutoff, memoryAmount;

    std::array<std::vector<float>, 2> line;
    int lineLength = 1;
    int writeIndex = 0;

    double wowPhase = 0.0, flutterPhase = 0.0, wobblePhase = 0.0;
    float drift = 0.0f, driftTarget = 0.0f;
    int driftCountdown = 0;

    // The drift has its own generator: the UI-sound voice may draw from the processor's on another thread.
    juce::Random random;
};
