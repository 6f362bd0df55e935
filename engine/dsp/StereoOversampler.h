#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** 2^k times oversampling of one or two channels with JUCE's half-band polyphase IIR filters at maximum quality and
    the fractional delay that makes the latency a whole number of samples: the same filters, the same arithmetic and
    the same output as juce::dsp::Oversampling<float> (channels, k, filterHalfBandPolyphaseIIR, true, true), with
    both channels and both allpass paths of a stage running side by side in one vector.
    The constructor and initProcessing allocate; everything else runs on the audio thread. */
class StereoOversampler
{
public:
    /** factorLog2 1..4 (2x..16x); numChannels 1 or 2. */
    explicit StereoOversampler (size_t factorLog2, size_t numChannels = 2);

    /** Sizes the buffers for host blocks of up to maxBlock samples and clears everything. */
    void initProcessing (size_t maxBlock);
    /** Clears the filter and delay states. */
    void reset() noexcept;

    /** Host-rate latency, filters plus fractional delay: a whole number of samples. */
    float getLatencyInSamples() const noexcept { return latency + fractionalDelay; }
    size_t getOversamplingFactor() const noexcept { return (size_t) 1 << stages.size(); }

    /** Upsamples the block (at most initProcessing's length, one or two channels); the result stays valid
        until the next call. */
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept;
    /** Downsamples what processSamplesUp returned (as processed since) into the block. */
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

private:
    // One half-band stage: pairs of allpass sections, lanes { left direct, right direct, left delayed, right delayed };
    // with an odd number of sections the direct path's last one runs alone (its delayed lanes are unused).
    struct Stage
    {
        std::vector<std::array<float, 4>> upCoefficients, downCoefficients;
        std::vector<std::array<float, 4>> upStates, downStates;
        bool upOddDirect = false, downOddDirect = false;
        std::array<float, 2> downDelay {};
        std::vector<float> left, right; // the stage's output at its own rate
        float latency = 0.0f;           // at the stage's input rate
    };

    void processStageUp (Stage& stage, const float* inLeft, const float* inRight, size_t numSamples) noexcept;
    void processStageDown (Stage& stage, float* outLeft, float* outRight, size_t numSamples, bool withDelay) noexcept;
    void processDelay (float* left, float* right, size_t numSamples) noexcept;

    std::vector<Stage> stages;
    size_t numChannels = 2, maxSamples = 0;
    std::vector<float> silence, discard; // the right input and output of a mono block
    float* upChannels[2] = { nullptr, nullptr };
    float latency = 0.0f, fractionalDelay = 0.0f;

    // The fractional delay: first-order Thiran interpolation on a 9-sample ring.
    static constexpr int delaySize = 9;
    std::array<std::array<float, 2>, delaySize> delayRing {};
    std::array<float, 2> delayOutput {};
    int delayPosition = 0, delayInt = 0;
    float delayFrac = 0.0f, delayAlpha = 0.0f;
};
