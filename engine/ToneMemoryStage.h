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
    /** The framework's topology-preserving state-variable low-pass for two channels, inline so that the
        per-sample loop makes no call. Its two steps are multiplied out into one product of the states and the
        input each, so that a state depends on the previous ones through one product and two sums. */
    struct LowPass
    {
        float g = 0.0f, h = 0.0f, R2 = 0.0f;
        float resonance = 0.70710678f;
        // s1' = a11 s1 + a12 s2 + b1 x, s2' = a21 s1 + a22 s2 + b2 x, the output c1 s1 + c2 s2 + c3 x.
        float a11 = 1.0f, a12 = 0.0f, b1 = 0.0f, a21 = 0.0f, a22 = 1.0f, b2 = 0.0f, c1 = 0.0f, c2 = 1.0f, c3 = 0.0f;
        std::array<float, 2> s1 {}, s2 {};
        // What the coefficients were worked out for: a block sets the cutoff again though it seldom moves.
        double designedRate = -1.0;
        float designedHz = -1.0f, designedResonance = -1.0f;

        void setCutoff (double sampleRate, float hz) noexcept
        {
            if (hz == designedHz && sampleRate == designedRate && resonance == designedResonance)
                return;
            designedHz = hz;
            designedRate = sampleRate;
            designedResonance = resonance;
            g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * hz / sampleRate));
            R2 = static_cast<float> (1.0 / resonance);
            h = static_cast<float> (1.0 / (1.0 + R2 * g + g * g));

            // yHP = h (x - (g + R2) s1 - s2), yBP = g yHP + s1, s1' = g yHP + yBP, yLP = g yBP + s2, s2' = g yBP + yLP.
            const double gd = g, gh = gd * h, damping = static_cast<float> (g + R2);
            const double bandFromS1 = 1.0 - gh * damping;
            a11 = static_cast<float> (1.0 - 2.0 * gh * damping);
            a12 = static_cast<float> (-2.0 * gh);
            b1 = static_cast<float> (2.0 * gh);
            a21 = static_cast<float> (2.0 * gd * bandFromS1);
            a22 = static_cast<float> (1.0 - 2.0 * gd * gh);
            b2 = static_cast<float> (2.0 * gd * gh);
            c1 = static_cast<float> (gd * bandFromS1);
            c2 = static_cast<float> (1.0 - gd * gh);
            c3 = static_cast<float> (gd * gh);
        }

        float process (int channel, float x) noexcept
        {
            auto& ls1 = s1[(size_t) channel];
            auto& ls2 = s2[(size_t) channel];
            const float yLP = c1 * ls1 + c2 * ls2 + c3 * x;
            const float next1 = a11 * ls1 + a12 * ls2 + b1 * x;
            ls2 = a21 * ls1 + a22 * ls2 + b2 * x;
            ls1 = next1;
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
