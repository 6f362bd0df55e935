#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

#include "engine/ChainMath.h"
#include "engine/dsp/ConsoleReverb.h"
#include "engine/dsp/EraTables.h"

/** VERB, "the console room": the framework reverb behind an era-shaped pre-delay and tail filter, or the era's
    chip reverb (ConsoleReverb) for chip eras and in low-CPU mode. Works in place on one or two channels and costs
    nothing while its amount is 0. prepare allocates; everything else runs on the audio thread. */
class VerbStage
{
public:
    /** Sizes every line for the rate (in one allocation) and clears everything. Blocks of any length follow. */
    void prepare (double sampleRate, int maxBlock);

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

    /** The framework's reverb (juce::Reverb) with the same operations in the same order, so that it sounds the same
        to the last bit, but with its lines wrapped by a compare in place of a division per sample and line. */
    class RoomReverb
    {
    public:
        /** Starts where the framework's reverb starts: its default parameters at 44.1 kHz. */
        RoomReverb();

        /** Sizes the lines for the rate; a line whose length stays keeps its position. The lines' slots are
            placed by attach. */
        void setSampleRate (double sampleRate);
        /** The floats that attach needs for the lines at the rate set last. */
        size_t storageSize() const noexcept;
        /** Places the lines one after another in storage (storageSize floats, 64-byte aligned) and clears them. */
        void attach (float* storage) noexcept;
        void setParameters (const juce::Reverb::Parameters& parameters) noexcept;
        void reset() noexcept;
        /** Both channels, chunk by chunk: begin (start, n) runs before a chunk's first feed, feed (i) gives input
            sample i of both channels (lanes 0 and 1 of a simd::Float4), finish (start, n, left, right) takes
            the chunk's n output samples. */
        template <bool Wide, typename Begin, typename Feed, typename Finish>
        void processStereo (int numSamples, Begin&& begin, Feed&& feed, Finish&& finish) noexcept;

        static constexpr int maxChunk = 128;
        void processMono (float* samples, int numSamples) noexcept;

    private:
        static constexpr int numCombs = 8, numAllPasses = 4;

        struct Line
        {
            float* buffer = nullptr; // size values, then a copy of the first mirror values (in the stage's storage)
            int size = 0, mirror = 0, index = 0;
            float last = 0.0f;

            void setSize (int newSize, int newMirror) noexcept;
            /** Floats the line takes in the storage: its slots rounded up to whole cache lines. */
            size_t span() const noexcept;
        };

        std::array<std::array<Line, numCombs>, 2> comb;
        std::array<std::array<Line, numAllPasses>, 2> allPass;
        float gain = 0.015f;
        int chunkLength = 1; // at most maxChunk and no longer than the shortest line
        juce::SmoothedValue<float> damping, feedback, dryGain, wetGain1, wetGain2;
    };

    static constexpr int maxChunkOfRoom = RoomReverb::maxChunk;

    /** The framework reverb's path for two channels: pre-delay, tail filters, reverb and mix in one pass; Wide
        runs the combs eight at a time (the same result bit for bit). */
    template <bool Wide>
    void processStereoRoom (float* const* channels, int numSamples, float preDelayTarget, float preDelayGlide,
                            float highPassPole, float lowPassCoefficient, float levels, float wetGain) noexcept;

    /** The framework reverb's path for one channel, chunk by chunk. */
    void processMonoRoom (float* samples, int numSamples, float preDelayTarget, float preDelayGlide,
                          float highPassPole, float lowPassCoefficient, float levels, float wetGain) noexcept;

    double sampleRate = 48000.0;
    RememberedExp preDelayGlideExp, highPassPoleExp, lowPassExp; // the tail's coefficients of the block
    juce::SmoothedValue<float> amount;
    // Every line of the stage in one allocation, so that a block's slots lie close together: the two pre-delay
    // lines, then the framework reverb's combs and all-passes.
    std::vector<float> lineStorage;
    std::array<float*, 2> preDelayLine {};
    int preDelayLength = 1;
    int writeIndex = 0;
    float currentPreDelay = -1.0f;
    std::array<TailFilter, 2> tail;
    RoomReverb reverb;
    ConsoleReverb consoleReverb;
};
