#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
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
    double sampleRate = 48000.0;
    juce::dsp::StateVariableTPTFilter<float> toneFilter, memoryFilter;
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
