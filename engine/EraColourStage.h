#pragma once

#include <juce_core/juce_core.h>

#include <array>

#include "engine/ChainMath.h"
#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/BlockQuantiser.h"
#include "engine/dsp/DelayLine.h"
#include "engine/dsp/EraTables.h"

/** The sound of the chosen console generation after the reverb: the era's block coder (accuracy mode), a small
    speaker, up to three colour filters, an octave shimmer, stereo width with a side delay, and a noise floor that
    follows the signal. Works in place on one or two channels; a mono buffer is treated as left = right and only
    the left result is written. prepare allocates; everything else runs on the audio thread. */
class EraColourStage
{
public:
    /** Sizes the shimmer and side-delay lines for the rate and clears everything. */
    void prepare (double sampleRate);

    /** Designs the colour filters and the noise of an era (0..8) and clears the block coders, the shimmer, the
        side delay and every filter state. */
    void setEra (int era) noexcept;

    /** Clears the filter, speaker and noise states (waking from sleep). */
    void clear() noexcept;

    /** Clears everything: clear, the block coders, the shimmer and the side delay. */
    void clearAll() noexcept;

    /** Seeds the block coders' drop-out generators, so that a run can be repeated. */
    void setSeed (juce::int64 seed) noexcept
    {
        for (size_t s = 0; s < blockCoders.size(); ++s)
            blockCoders[s].setSeed (seed + static_cast<juce::int64> (s));
    }

    /** One block for era 1..8. seed is the chain's shared generator. */
    void process (float* const* channels, int numChannels, int numSamples, int era, bool accurate, bool lowCpu,
                  juce::uint32& seed) noexcept;

    /** Colour sections in use (0..3), for tests and the era display. */
    int getNumColourSections() const noexcept { return numSections; }

private:
    // The block's work, compiled twice: for the baseline and for AVX2 (chosen by process once per call).
    void processWith (float* const* channels, int numChannels, int numSamples, int era, bool accurate, bool lowCpu,
                      juce::uint32& seed) noexcept;

    struct Speaker
    {
        float previousInput = 0.0f, highPass = 0.0f, lowPass = 0.0f;
    };

    double sampleRate = 48000.0;
    RememberedExp splitExp, speakerPoleExp, speakerLowPassExp, followerExp; // the block's coefficients
    std::array<std::array<BiquadSection, 3>, 2> sections;
    int numSections = 0;
    std::array<Speaker, 2> speaker;
    std::array<BlockQuantiser, 2> blockCoders;
    std::array<DelayLine, 2> shimmerLines;
    std::array<float, 2> shimmerPhase {}, shimmerSmoothed {};
    DelayLine sideLine;
    float noiseGain = 0.0f, noiseColour = 0.0f, noiseFollower = 0.0f;
    std::array<float, 2> noiseState {};
};
