#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/ChainMath.h"
#include "engine/dsp/Compressor.h"
#include "engine/dsp/EqBank.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/Limiter.h"

/** The era crossfade that lets the chain switch eras without clicks: the wet signal fades out over 6 ms, the
    processor switches the era at silence, and it fades back in over 12 ms. */
struct EraCrossfade
{
    int state = 0;      // 0 idle, 1 fading out, 2 fading in
    float level = 1.0f; // 1 = fully on

    /** Scales a block by the levels the crossfade will step through in it (as the output pass steps them),
        leaving the crossfade itself where it is. The converter's output takes them too: the era switch clears
        the converter's states, and MEMORY's delay line (7 ms) and the reverbs would carry that jump out after
        the fade at the mix has begun to rise again. */
    void applyAhead (float* const* channels, int numChannels, int numSamples, double sampleRate) const noexcept
    {
        if (state == 0)
            return;
        const auto down = static_cast<float> (1.0 / (0.006 * sampleRate));
        const auto up = static_cast<float> (1.0 / (0.012 * sampleRate));
        float l = level;
        int s = state;
        for (int i = 0; i < numSamples; ++i)
        {
            if (s == 1)
                l = std::max (0.0f, l - down);
            else if (s == 2 && (l = std::min (1.0f, l + up)) >= 1.0f)
                s = 0;
            for (int ch = 0; ch < numChannels; ++ch)
                channels[ch][i] *= l;
        }
    }
};

/** The chain's last per-sample pass and the dynamics after it: DISC READ (misreads and dropouts on the song's
    grid, never on the downbeat, the same every time round), the dry/wet mix with the era crossfade, de-harsh,
    auto gain, the bypass compare, the fade of "fx_all", the soft clip, HOLD, and then the six-band EQ, the
    compressor and the limiter weighted by the same fade. prepare allocates; everything else runs on the audio
    thread. */
class OutputStage
{
public:
    /** What one block of the pass reads besides the buffers. */
    struct BlockContext
    {
        int numChannels = 2;
        int numSamples = 0;
        bool bypassed = false;
        bool effectOn = true;
        bool hold = false;
        bool compare = false;
        bool autoGain = true;
        double bpm = 120.0;
        double ppq = 0.0;
        bool hostPlaying = false;
        double sliceBeats = 0.25; // DISC slice length in beats
    };

    /** The EQ, compressor and limiter settings of a block. */
    struct DynamicsSettings
    {
        std::array<std::array<float, 3>, 6> bands {}; // Hz, dB, Q
        int compMode = 0;
        float compAmount = 0.5f;
        bool compOn = false;
        bool limiterOn = false;
        float ceilingDb = -0.3f;
    };

    /** Sizes the capture ring, the hold buffer and the per-block vectors (at least maxBlock) and resets every
        state; fxOn gives the starting fade level. */
    void prepare (double sampleRate, int maxBlock, bool fxOn);

    /** Makes the per-block vectors hold numSamples; allocates only for a block longer than prepared. */
    void ensureBlockSize (int numSamples);

    /** What waking from sleep clears: the disc event, click and muffle states and the filter states. */
    void clearOnWake() noexcept;
    /** After a non-finite block: also the capture and hold buffers, the auto-gain levels and the dynamics. */
    void clearAfterNonFinite() noexcept;
    /** A fresh hold: the next block with hold on captures anew. */
    void rearmHold() noexcept { holdWasOn = false; }

    /** The wet amount and DISC targets of the block (0..1); bypassed puts wet at 1 and DISC at 0. */
    void setTargets (float wet, float disc, bool bypassed) noexcept;

    /** The effect fade level 0..1 (0: the effect has faded out and the chain may bypass). */
    float getEffectFade() const noexcept { return fadeLevel; }

    /** Runs the per-sample pass on the chain's signal (in place) against the delayed dry copy. Every fourth
        sample (counter runs across blocks) the dry and output means go to scopeDry/scopeOut; returns how many.
        seed is the chain's shared generator. */
    int process (float* const* signal, const float* const* dry, const BlockContext& context, EraCrossfade& crossfade,
                 int& scopeCounter, juce::uint32& seed) noexcept;

    /** The EQ, compressor and limiter pass after process; skipped while holding, except the limiter. */
    void processDynamics (float* const* signal, const BlockContext& context, const DynamicsSettings& settings) noexcept;

    /** The loudness integrators for auto gain, after the filter layer. */
    void updateLoudness (const BlockContext& context) noexcept;

    /** Compressor plus limiter reduction in dB. */
    float getGainReductionDb() const noexcept { return compressor.getReductionDb() + limiter.getReductionDb(); }
    /** 20 log10 of the auto-gain factor, at least -100. */
    float getAutoGainDb() const noexcept;
    /** Position in the hold loop over its length while holding, else 0. */
    float getHoldProgress (bool hold) const noexcept;

    /** softClip over a run in place, each sample bit for bit what softClip gives it. */
    static void softClipInPlace (float* samples, int n) noexcept;

    /** The scratch that process fills with dry and output means. */
    const float* scopeDryValues() const noexcept { return scopeDry.data(); }
    const float* scopeOutValues() const noexcept { return scopeOut.data(); }

private:
    // process compiled for the baseline and for AVX2 (wide: the loudness sums convert a group's four lanes at once): the
    // same operations in the same order either way.
    template <bool wide>
    int processWith (float* const* signal, const float* const* dry, const BlockContext& context, EraCrossfade& crossfade,
                     int& scopeCounter, juce::uint32& seed) noexcept;

    struct ChannelState
    {
        float muffle = 0.0f;
        float wetLow = 0.0f, dryLow = 0.0f, wetFollower = 0.0f, dryFollower = 0.0f, ratio = 1.0f;
        float dryWeightLow = 0.0f, dryWeightInput = 0.0f, dryWeightOutput = 0.0f;
        float wetWeightLow = 0.0f, wetWeightInput = 0.0f, wetWeightOutput = 0.0f;
    };

    double sampleRate = 48000.0;
    // The pass's filter coefficients, worked out once per sample rate; the two that follow a block's settings
    // keep their last exp.
    struct RateCoefficients
    {
        float attack = 0.0f, release = 0.0f, clickDecay = 0.0f, compare = 0.0f, gain = 0.0f, split = 0.0f;
        float follower = 0.0f, ratio = 0.0f, weightLowPass = 0.0f, weightPole = 0.0f;
    };
    RateCoefficients rateCoefficients;
    RememberedExp muffleExp, loudnessExp;
    juce::SmoothedValue<float> wetAmount, discAmount;

    // DISC READ
    double discPosition = 0.0;
    juce::int64 lastSlice = -1;
    int eventKind = 0;
    double eventEnd = 0.0;
    float muffleLevel = 0.0f, dropLevel = 0.0f, clickLevel = 0.0f;

    float compareLevel = 0.0f;
    float fadeLevel = 1.0f;

    // Auto gain
    float inputMeanSquare = 0.0f, outputMeanSquare = 0.0f;
    float gain = 1.0f, gainTarget = 1.0f, dryMatch = 1.0f;
    double drySum = 0.0, wetSum = 0.0;

    std::array<ChannelState, 2> channels;

    // HOLD
    juce::AudioBuffer<float> captureRing, holdBuffer;
    int captureIndex = 0;
    int holdLength = 0, holdPosition = 0;
    bool holdWasOn = false;

    std::vector<float> weights;
    std::vector<float> dynamicsLeft, dynamicsRight; // the dynamics work on copies: the fade mixes with the input
    std::vector<float> scopeDry, scopeOut;
    // The per-sample controls of a block, worked out before the signal pass: { mix, gain, curve, compare } and
    // { muffle, drop, click, unused }.
    std::vector<simd::Float4> mixControls, discControls;

    EqBank eq;
    Compressor compressor;
    Limiter limiter;
};
