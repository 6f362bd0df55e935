#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

#include "engine/dsp/ConsoleReverb.h"
#include "engine/dsp/EraTables.h"

/** VERB, "the console room": the framework reverb behind an era-shaped pre-delay and tail filter, or the era's
    chip reverb (ConsoleReverb) for chip eras and in low-CPU mode. Works in place on one or two channels and costs
    nothing while its amount is 0. prepare allocates; everything else runs on the audio thread. */
class VerbStage
{
public:
    /** Sizes the pre-delay line and the wet buffer (at least maxBlock) and clears everything. */
    void prepare (double sampleRate, int maxBlock);

    /** Makes the wet buffer hold numSamples; allocates only for a block longer than prepared. */
    void ensureBlockSize (int numSamples);

    /** Clears the framework reverb, the pre-delay line and the tail filters. */
    void clear() noexcept;

    /** Clears the chip reverb. */
    void clearConsoleReverb() noexcept { consoleReverb.clear(); }

    /** One block with the block's VERB value 0..1 and the room of the current era. */
    void process (float* const* channels, int numChannels, int numSamples, float verb, bool bypassed,
                  const EraRoom& room, bool lowCpu) noexcept;

private:
    struct TailFilter
    {
        float previousInput = 0.0f, highPass = 0.0f, lowPass = 0.0f;
    };

    double sampleRate = 48000.0;
    juce::SmoothedValue<float> amount;
    std::array<std::vector<float>, 2> preDelayLine;
    int preDelayLength = 1;
    int writeIndex = 0;
    float currentPreDelay = -1.0f;
    std::array<TailFilter, 2> tail;
    juce::AudioBuffer<float> wetBuffer;
    juce::Reverb reverb;
    ConsoleReverb consoleReverb;
};
