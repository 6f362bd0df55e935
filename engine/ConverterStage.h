#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/ChainMath.h"
#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/CodecVoice.h"
#include "engine/dsp/EraTables.h"
#include "engine/dsp/StereoOversampler.h"

/** RATE, BITS and CRUNCH, the chain's digital damage, run at 1x, 2x or 4x the host rate with one of three
    anti-alias treatments; in an era with accuracy on, the era's console sampler does the rate reduction.
    Works in place on one or two channels. Its oversamplers add latency, so the chain delays the result to a
    fixed total (getChainLatency). prepare allocates; everything else runs on the audio thread. */
class ConverterStage
{
public:
    /** What one block of the stage needs besides the smoothed knobs. */
    struct Settings
    {
        int alias = 1;            // 0 DIRTY, 1 CLASSIC, 2 CLEAN
        float blockRate = 48000.0f;
        bool accurate = false;    // accuracy mode of the current era
        bool lowCpu = false;
        EraMachine machine;
    };

    /** Sizes the oversamplers (2x and 4x) and control vectors for blocks of up to maxBlock samples and clears
        everything. Allocates only when the block size changes. */
    void prepare (double sampleRate, int maxBlock);

    /** Host-rate latency of the oversampler for os 1 or 2 (0 for os 0), 0..60 samples. */
    int getOversamplerLatency (int os) const noexcept;
    /** The larger of the two oversamplers' latencies: the chain's fixed latency. */
    int getChainLatency() const noexcept { return juce::jmax (oversamplerLatency[1], oversamplerLatency[2]); }

    /** Switches the oversampling (0..2); a newly chosen oversampler starts from silence. */
    void setOversampling (int os) noexcept;
    int getOversampling() const noexcept { return oversampling; }

    /** Knob targets for the block (Hz, bits, 0..1); bypassed jumps to the neutral values. */
    void setTargets (float rate, float bits, float crunch, bool bypassed) noexcept;

    /** What an era switch clears: the console samplers, the hold and quantiser states and the anti-alias banks. */
    void clearEraStates() noexcept;
    /** What waking from sleep clears: the level follower, the oversamplers and the anti-alias sections. */
    void clearOnWake() noexcept;

    /** Runs the stage on numChannels (1 or 2) channels of numSamples. seed is the chain's shared generator. */
    void process (float* const* channels, int numChannels, int numSamples, const Settings& settings,
                  juce::uint32& seed) noexcept;

private:
    struct Channel
    {
        // RATE
        double phase = 0.0;
        float held = 0.0f, s1 = 0.0f, s2 = 0.0f, z = 0.0f;
        float holdOld = 0.0f, holdNew = 0.0f, previousPre = 0.0f;
        bool rateIdle = true;
        std::array<BiquadSection, 4> bankA, bankB;
        CodecVoice codec;
        // BITS
        float preEmphasis = 0.0f, deEmphasis = 0.0f, hiss = 0.0f;
        // CRUNCH
        double previousDrive = 0.0, previousF = 0.0;
        bool firstDrive = true;
        float previousS = 0.0f, previousHp = 0.0f, lowPass = 0.0f;

        void clearRate() noexcept;
        void clearCrunch() noexcept;
    };

    // Per-input-sample controls, recomputed only when a smoothed knob moves.
    struct Controls
    {
        float rate = -1.0f, bits = -1.0f, crunch = -1.0f;
        double increment = 1.0;
        float rateAmount = 0.0f;
        bool bitsActive = false;
        float steps = 32768.0f, stepsInverse = 0.0f, hissBase = 0.0f, muLaw = 0.0f; // stepsInverse 0: divide by steps
        float drive = 1.0f, bias = 0.0f, norm = 1.0f, tanhBias = 0.0f;
        float requantise = 0.0f, levels = 56.0f, toneCoefficient = 1.0f, crunchWet = 0.0f;
    };

    // What every channel of a block shares.
    struct BlockConstants
    {
        int factorShift = 0, alias = 1;
        double processingRate = 48000.0;
        float cap = 47000.0f;
        float preCoefficient = 0.0f, reconCoefficient = 0.0f, dcPole = 0.0f, ditherScale = 0.0f;
        double samplerStep = 1.0;
        float samplerSmoothing = 1.0f, followerDecay = 1.0f;
        bool useSampler = false, codecOn = false, codecHalf = false, gaussian = true, hissOn = true;
        bool uniformControls = false; // the control vectors hold one value throughout the sub-block
    };

    static void updateControls (Controls& c, float rate, float bits, float crunch, double processingRate, float cap) noexcept;
    struct Lanes;
    // Both channels side by side in the lanes of one vector; the generator's order is kept.
    template <int alias, bool avx2>
    void runLanes (Lanes& lanes, Channel* states, float* left, float* right, int length, const BlockConstants& block) noexcept;
    // runLanes compiled for the baseline and for AVX2 (the same operations: the shorter encodings only).
    template <int alias>
    void runLanesBaseline (Lanes& lanes, Channel* states, float* left, float* right, int length, const BlockConstants& block) noexcept;
    template <int alias>
    void runLanesAvx2 (Lanes& lanes, Channel* states, float* left, float* right, int length, const BlockConstants& block) noexcept;
    void processChannels (Channel* states, float* const* work, int numChannels, int length, const BlockConstants& block,
                          juce::uint32& seed) noexcept;

    double sampleRate = 48000.0;
    int subBlockSize = 512;
    int oversampling = 0;
    std::array<int, 3> oversamplerLatency {};
    std::array<std::unique_ptr<StereoOversampler>, 3> oversamplers; // [1] 2x, [2] 4x

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> rateSmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> bitsSmoother, crunchSmoother;
    std::vector<float> rateVector, bitsVector, crunchVector;

    /** 256^(k / divisor) for k = 0 .. count - 1 from the library's powf, kept while the divisor stays: the
        mu-law steps (divisor: the BITS steps) and the CRUNCH requantiser's (divisor: its levels). */
    struct PowersOf256
    {
        static constexpr int capacity = 132;
        float divisor = 0.0f; // 0: empty
        int count = 0;
        std::array<float, capacity> values {};

        /** True when the table holds at least needed entries for divisor, filling it when asked to. */
        bool ready (float newDivisor, int needed, bool mayFill) noexcept;
    };

    std::array<Channel, 2> channelStates;
    PowersOf256 muLawPowers, requantisePowers;

    // The block's filter coefficients and the rates they were worked out for (-1: none yet).
    struct Coefficients
    {
        float rateTarget = -1.0f;
        double processingRate = -1.0, consoleRate = -1.0, samplerProcessingRate = -1.0;
        float preCoefficient = 0.0f, reconCoefficient = 0.0f, followerDecay = 1.0f, dcPole = 0.0f, samplerSmoothing = 1.0f;
    };
    Coefficients coefficients;
    // The last controls and the rates they were worked out at.
    struct ControlsMemo
    {
        Controls controls;
        double processingRate = -1.0;
        float cap = -1.0f;
    };
    ControlsMemo controlsMemo;
    float levelFollower = 0.0f; // the hiss follows the louder channel
    double designRate = -1.0, designProcessingRate = -1.0;
};
