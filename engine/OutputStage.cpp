#include "engine/OutputStage.h"

#include <algorithm>
#include <cmath>

#include "engine/ChainMath.h"
#include "engine/dsp/FastMath.h"

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr int holdEdge = 64;

using fastmath::Float4;

inline Float4 magnitude (Float4 x) noexcept
{
    return (Float4) ((fastmath::detail::Int4) x & 0x7fffffff); // std::abs lane by lane
}

// juce::jlimit lane by lane.
inline Float4 limit (float lower, float upper, Float4 x) noexcept
{
    const Float4 lo = Float4 {} + lower, hi = Float4 {} + upper;
    return fastmath::detail::select (x < lo, lo, fastmath::detail::select (hi < x, hi, x));
}

inline float coefficient (double seconds, double sampleRate) noexcept
{
    return static_cast<float> (1.0 - std::exp (-1.0 / (seconds * sampleRate)));
}

inline float oneMinusExpHz (double hz, double sampleRate) noexcept
{
    return static_cast<float> (1.0 - std::exp (-twoPi * hz / sampleRate));
}

// The DISC weight of a slice starting at beat b of a 4-beat bar: never the downbeat, always the bar's last slice.
float sliceWeight (double b, double sliceBeats) noexcept
{
    if (b < 1.0e-6)
        return 0.0f;
    if (b + sliceBeats > 3.999999)
        return 1.0f;
    if (std::abs (b - std::round (b)) < 1.0e-6)
        return 0.25f;
    if (std::abs (b - std::floor (b) - 0.5) < 1.0e-6)
        return 0.55f;
    return 0.8f;
}
}

void OutputStage::prepare (double newSampleRate, int maxBlock, bool fxOn)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    wetAmount.reset (sampleRate, 0.03);
    wetAmount.setCurrentAndTargetValue (0.0f);
    discAmount.reset (sampleRate, 0.05);
    discAmount.setCurrentAndTargetValue (0.0f);

    const int ringLength = juce::jmax (1, static_cast<int> (2.0 * sampleRate));
    if (captureRing.getNumChannels() != 2 || captureRing.getNumSamples() != ringLength)
    {
        captureRing.setSize (2, ringLength);
        holdBuffer.setSize (2, ringLength);
    }
    captureRing.clear();
    holdBuffer.clear();
    captureIndex = 0;
    holdLength = holdPosition = 0;
    holdWasOn = false;

    const auto vectorSize = static_cast<size_t> (juce::jmax (maxBlock, 16384));
    weights.assign (vectorSize, 1.0f);
    dynamicsLeft.assign (vectorSize, 0.0f);
    dynamicsRight.assign (vectorSize, 0.0f);
    scopeDry.assign (vectorSize / 4 + 2, 0.0f);
    scopeOut.assign (vectorSize / 4 + 2, 0.0f);

    eq.prepare (sampleRate);
    compressor.prepare (sampleRate);
    limiter.prepare (sampleRate);

    compareLevel = 0.0f;
    fadeLevel = fxOn ? 1.0f : 0.0f;
    inputMeanSquare = outputMeanSquare = 0.0f;
    gain = gainTarget = dryMatch = 1.0f;
    drySum = wetSum = 0.0;
    discPosition = 0.0;
    clearOnWake();
}

void OutputStage::ensureBlockSize (int numSamples)
{
    const auto needed = static_cast<size_t> (juce::jmax (0, numSamples));
    if (weights.size() < needed)
        weights.resize (needed, 1.0f);
    if (dynamicsLeft.size() < needed)
    {
        dynamicsLeft.resize (needed, 0.0f);
        dynamicsRight.resize (needed, 0.0f);
    }
    if (scopeDry.size() < needed / 4 + 2)
    {
        scopeDry.resize (needed / 4 + 2, 0.0f);
        scopeOut.resize (needed / 4 + 2, 0.0f);
    }
}

void OutputStage::clearOnWake() noexcept
{
    lastSlice = -1;
    eventKind = 0;
    eventEnd = 0.0;
    muffleLevel = dropLevel = clickLevel = 0.0f;
    for (auto& channel : channels)
        channel = ChannelState();
    drySum = wetSum = 0.0;
}

void OutputStage::clearAfterNonFinite() noexcept
{
    clearOnWake();
    captureRing.clear();
    holdBuffer.clear();
    inputMeanSquare = outputMeanSquare = 0.0f;
    gain = gainTarget = dryMatch = 1.0f;
    compareLevel = juce::jlimit (0.0f, 1.0f, std::isfinite (compareLevel) ? compareLevel : 0.0f);
    eq.reset();
    compressor.reset();
    limiter.reset();
}

void OutputStage::setTargets (float wet, float disc, bool bypassed) noexcept
{
    if (bypassed)
    {
        wetAmount.setCurrentAndTargetValue (1.0f);
        discAmount.setTargetValue (0.0f);
        return;
    }
    wetAmount.setTargetValue (juce::jlimit (0.0f, 1.0f, wet));
    discAmount.setTargetValue (juce::jlimit (0.0f, 1.0f, disc));
}

float OutputStage::getAutoGainDb() const noexcept
{
    return gain > 0.0f ? std::max (-100.0f, 20.0f * std::log10 (gain)) : -100.0f;
}

float OutputStage::getHoldProgress (bool hold) const noexcept
{
    return hold && holdLength > 0 ? static_cast<float> (holdPosition) / static_cast<float> (holdLength) : 0.0f;
}

int OutputStage::process (float* const* signal, const float* const* dry, const BlockContext& context,
                          EraCrossfade& crossfade, int& scopeCounter, juce::uint32& seed) noexcept
{
    const int c = juce::jlimit (1, 2, context.numChannels);
    const int n = context.numSamples;
    if (n <= 0 || static_cast<int> (weights.size()) < n)
        return 0;

    const double bpm = context.bpm > 0.0 ? context.bpm : 120.0;
    const double samplesPerBeat = sampleRate * 60.0 / bpm;
    const double sliceBeats = context.sliceBeats > 0.0 ? context.sliceBeats : 0.25;
    if (context.hostPlaying)
        discPosition = context.ppq;

    const float y0 = discAmount.getTargetValue();
    const float attack = coefficient (0.0015, sampleRate);
    const float release = coefficient (0.004, sampleRate);
    const float muffleCoefficient = oneMinusExpHz (1500.0 - 800.0 * y0, sampleRate);
    const auto clickDecay = static_cast<float> (std::exp (-1.0 / (0.004 * sampleRate)));

    // Auto gain and the compare's dry match, from the loudness measured so far.
    if (context.autoGain && ! context.bypassed)
    {
        if (inputMeanSquare > 3.0e-7f && outputMeanSquare > 1.0e-10f)
            gainTarget = juce::jlimit (0.25f, 2.0f, std::sqrt (inputMeanSquare / outputMeanSquare));
    }
    else
    {
        gainTarget = 1.0f;
    }
    float dryMatchTarget = dryMatch;
    if (context.autoGain)
        dryMatchTarget = 1.0f;
    else if (inputMeanSquare > 3.0e-7f)
        dryMatchTarget = juce::jlimit (0.25f, 4.0f, std::sqrt (outputMeanSquare / inputMeanSquare));
    dryMatch += (dryMatchTarget - dryMatch) * 0.2f;

    // HOLD: the last half beat (at least 256 samples) becomes the loop when the switch goes on.
    const int ringLength = captureRing.getNumSamples();
    int candidate = static_cast<int> (0.5 * samplesPerBeat);
    candidate = candidate < 256 ? 256 : std::min (candidate, ringLength - 1);
    if (context.hold && ! holdWasOn && ringLength > 1)
    {
        holdLength = juce::jlimit (1, ringLength - 1, candidate);
        holdPosition = 0;
        for (int ch = 0; ch < 2; ++ch)
        {
            const float* ring = captureRing.getReadPointer (ch);
            float* loop = holdBuffer.getWritePointer (ch);
            for (int j = 0; j < holdLength; ++j)
                loop[j] = ring[(j + ringLength + captureIndex - holdLength) % ringLength];
        }
    }
    holdWasOn = context.hold;

    const float fadeTarget = context.effectOn ? 1.0f : 0.0f;
    const float compareTarget = context.compare ? 1.0f : 0.0f;

    const auto crossfadeDown = static_cast<float> (1.0 / (0.006 * sampleRate));
    const auto crossfadeUp = static_cast<float> (1.0 / (0.012 * sampleRate));
    const float compareCoefficient = coefficient (0.012, sampleRate);
    const auto fadeStep = static_cast<float> (1.0 / (0.015 * sampleRate));
    const float gainCoefficient = coefficient (0.15, sampleRate);
    const float split = oneMinusExpHz (5000.0, sampleRate);
    const float followerCoefficient = coefficient (0.03, sampleRate);
    const float ratioCoefficient = coefficient (0.02, sampleRate);
    const float weightLowPass = oneMinusExpHz (1500.0, sampleRate);
    const auto weightPole = static_cast<float> (std::exp (-twoPi * 80.0 / sampleRate));
    const double beatStep = 1.0 / samplesPerBeat;
    const float invChannels = 1.0f / static_cast<float> (c);

    float* captures[2] = { captureRing.getWritePointer (0), captureRing.getWritePointer (1) };
    const float* loops[2] = { holdBuffer.getReadPointer (0), holdBuffer.getReadPointer (1) };
    int scopeCount = 0;

    const int right = c > 1 ? 1 : 0; // a mono bus runs its channel in both lanes and keeps only the first
    auto lanes = [this] (float ChannelState::*field)
    {
        return Float4 { channels[0].*field, channels[1].*field, 0.0f, 0.0f };
    };
    Float4 muffle = lanes (&ChannelState::muffle);
    Float4 wetLow = lanes (&ChannelState::wetLow), dryLow = lanes (&ChannelState::dryLow);
    Float4 wetFollower = lanes (&ChannelState::wetFollower), dryFollower = lanes (&ChannelState::dryFollower);
    Float4 ratio = lanes (&ChannelState::ratio);
    Float4 dryWeightLow = lanes (&ChannelState::dryWeightLow), dryWeightInput = lanes (&ChannelState::dryWeightInput);
    Float4 dryWeightOutput = lanes (&ChannelState::dryWeightOutput);
    Float4 wetWeightLow = lanes (&ChannelState::wetWeightLow), wetWeightInput = lanes (&ChannelState::wetWeightInput);
    Float4 wetWeightOutput = lanes (&ChannelState::wetWeightOutput);

    // The loop works on local copies, so that the sample stores cannot alias the state.
    double position = discPosition;
    juce::int64 currentSlice = lastSlice;
    int kind = eventKind;
    double kindEnd = eventEnd;
    float clicking = clickLevel, muffling = muffleLevel, dropping = dropLevel;
    float comparing = compareLevel, fading = fadeLevel, gainNow = gain;
    double dryEnergy = drySum, wetEnergy = wetSum;
    int holdAt = holdPosition, captureAt = captureIndex;
    auto wetRamp = wetAmount;
    auto discRamp = discAmount;
    float crossLevel = crossfade.level;
    int crossState = crossfade.state;
    int scopePhase = scopeCounter;
    juce::uint32 noise = seed;
    float* const weightData = weights.data();
    float* const scopeDryData = scopeDry.data();
    float* const scopeOutData = scopeOut.data();

    for (int i = 0; i < n; ++i)
    {
        // 1-4: DISC READ events on the slice grid.
        const auto slice = static_cast<juce::int64> (fastmath::floor (position / sliceBeats));
        if (slice != currentSlice)
        {
            currentSlice = slice;
            kind = 0;
            if (y0 > 0.005f)
            {
                double b = std::fmod (static_cast<double> (slice) * sliceBeats, 4.0);
                b = std::fmod (b + 4.0, 4.0);
                const float weight = sliceWeight (b, sliceBeats);
                const auto k = std::max<juce::int64> (1, static_cast<juce::int64> (std::llround (16.0 / sliceBeats)));
                const auto index = static_cast<juce::uint32> ((k + slice % k) % k);
                const juce::uint32 h = hashSample (0x5bd1e995u - index * 0x61c8864fu);
                const float u1 = static_cast<float> (h & 0xffffu) / 65536.0f;
                const float u2 = static_cast<float> (h >> 16) / 65536.0f;
                if (weight * y0 > u1)
                {
                    kind = u2 < 0.5f * y0 + 0.35f ? 2 : 1;
                    if (kind == 2 && y0 > 0.55f && weight == 1.0f)
                        kind = 3;
                    const double length = (kind == 3 || (h & 0x100u) != 0) ? 1.0 : 0.5;
                    kindEnd = static_cast<double> (slice) * sliceBeats + length * sliceBeats;
                    if (kind == 1)
                        clicking = 1.0f;
                }
            }
        }
        if (kind != 0 && position >= kindEnd)
            kind = 0;

        const float muffleTarget = kind == 1 ? 1.0f : 0.0f;
        const float dropTarget = kind == 2 ? 0.55f + 0.4f * y0 : (kind == 3 ? 1.0f : 0.0f);
        muffling += (muffleTarget - muffling) * (muffleTarget > muffling ? attack : release);
        dropping += (dropTarget - dropping) * (dropTarget > dropping ? attack : release);
        position += beatStep;

        // 5-10: the per-sample controls.
        const float d = discRamp.getNextValue();
        const float wet = context.bypassed ? 1.0f : wetRamp.getNextValue();

        if (crossState == 1)
        {
            crossLevel = std::max (0.0f, crossLevel - crossfadeDown);
        }
        else if (crossState == 2)
        {
            crossLevel = std::min (1.0f, crossLevel + crossfadeUp);
            if (crossLevel >= 1.0f)
                crossState = 0;
        }

        comparing += (compareTarget - comparing) * compareCoefficient;
        fading = fading < fadeTarget ? std::min (fadeTarget, fading + fadeStep)
                                           : std::max (fadeTarget, fading - fadeStep);
        const float curve = (3.0f - 2.0f * fading) * fading * fading;
        gainNow += (gainTarget - gainNow) * gainCoefficient;

        float click = 0.0f;
        if (clicking > 1.0e-6f)
        {
            click = stepChainRandom (noise) * clicking * 0.02f * d;
            clicking *= clickDecay;
        }
        else
        {
            clicking = 0.0f;
        }

        weightData[i] = (1.0f - comparing) * curve;
        const float mix = wet * crossLevel;
        const bool discSounding = muffling > 1.0e-4f || dropping > 1.0e-4f;

        // Both channels side by side, each lane the same operations in the same order as one channel alone.
        const Float4 x0 { signal[0][i], signal[right][i], 0.0f, 0.0f };
        const Float4 dr { dry[0][i], dry[right][i], 0.0f, 0.0f };
        Float4 x = x0;
        if (discSounding)
        {
            muffle += (x - muffle) * muffleCoefficient;
            x = ((0.85f * muffle - x) * muffling + x) * (1.0f - dropping);
        }
        else
        {
            muffle = x;
        }
        x += click;

        if (! context.bypassed)
        {
            // De-harsh: the wet treble may not rise far above the dry signal's.
            wetLow += (x - wetLow) * split;
            dryLow += (dr - dryLow) * split;
            const Float4 xh = x - wetLow;
            const Float4 dh = dr - dryLow;
            wetFollower += (magnitude (xh) - wetFollower) * followerCoefficient;
            dryFollower += (magnitude (dh) - dryFollower) * followerCoefficient;
            const Float4 ratioTarget = limit (0.25f, 1.0f, (1.5f * dryFollower + 0.0002f) / (wetFollower + 0.0002f));
            ratio += (ratioTarget - ratio) * ratioCoefficient;
            x = wetLow + ratio * xh;
        }

        Float4 y = dr + (x - dr) * mix;

        // Loudness, weighted toward the presence band.
        dryWeightLow += (dr - dryWeightLow) * weightLowPass;
        const Float4 dt = dr + 0.6f * (dr - dryWeightLow);
        dryWeightOutput = (dt + dryWeightOutput - dryWeightInput) * weightPole;
        dryWeightInput = dt;

        wetWeightLow += (y - wetWeightLow) * weightLowPass;
        const Float4 wt = y + 0.6f * (y - wetWeightLow);
        wetWeightOutput = (wt + wetWeightOutput - wetWeightInput) * weightPole;
        wetWeightInput = wt;

        y = dr + (y * gainNow - dr) * curve;
        y += (dr * dryMatch - y) * comparing;

        float dryTotal = 0.0f, outTotal = 0.0f;
        const float edge = context.hold ? std::min ({ 1.0f, static_cast<float> (holdAt) / holdEdge,
                                                      static_cast<float> (holdLength - holdAt) / holdEdge })
                                        : 0.0f;
        for (int ch = 0; ch < c; ++ch)
        {
            dryEnergy += static_cast<double> (dryWeightOutput[ch]) * dryWeightOutput[ch];
            wetEnergy += static_cast<double> (wetWeightOutput[ch]) * wetWeightOutput[ch];

            float out = softClip (y[ch]);
            if (context.hold)
                out = loops[ch][holdAt] * (0.25f + 0.75f * edge);
            else
                captures[ch][captureAt] = out;

            signal[ch][i] = out;
            dryTotal += dr[ch];
            outTotal += out;
        }

        if (context.hold)
        {
            if (++holdAt >= holdLength)
                holdAt = 0;
        }
        else if (++captureAt >= ringLength)
        {
            captureAt = 0;
        }

        if (scopePhase == 0)
        {
            scopeDryData[scopeCount] = dryTotal * invChannels;
            scopeOutData[scopeCount] = outTotal * invChannels;
            ++scopeCount;
        }
        scopePhase = (scopePhase + 1) & 3;
    }

    discPosition = position;
    lastSlice = currentSlice;
    eventKind = kind;
    eventEnd = kindEnd;
    clickLevel = clicking;
    muffleLevel = muffling;
    dropLevel = dropping;
    compareLevel = comparing;
    fadeLevel = fading;
    gain = gainNow;
    drySum = dryEnergy;
    wetSum = wetEnergy;
    holdPosition = holdAt;
    captureIndex = captureAt;
    wetAmount = wetRamp;
    discAmount = discRamp;
    crossfade.level = crossLevel;
    crossfade.state = crossState;
    scopeCounter = scopePhase;
    seed = noise;

    for (int ch = 0; ch < c; ++ch)
    {
        auto& st = channels[(size_t) ch];
        st.muffle = muffle[ch];
        st.wetLow = wetLow[ch];
        st.dryLow = dryLow[ch];
        st.wetFollower = wetFollower[ch];
        st.dryFollower = dryFollower[ch];
        st.ratio = ratio[ch];
        st.dryWeightLow = dryWeightLow[ch];
        st.dryWeightInput = dryWeightInput[ch];
        st.dryWeightOutput = dryWeightOutput[ch];
        st.wetWeightLow = wetWeightLow[ch];
        st.wetWeightInput = wetWeightInput[ch];
        st.wetWeightOutput = wetWeightOutput[ch];
    }

    return scopeCount;
}

void OutputStage::processDynamics (float* const* signal, const BlockContext& context,
                                   const DynamicsSettings& settings) noexcept
{
    const int c = juce::jlimit (1, 2, context.numChannels);
    const int n = context.numSamples;

    for (int b = 0; b < EqBank::numBands; ++b)
    {
        const auto& band = settings.bands[(size_t) b];
        eq.setBand (b, band[0], band[1], band[2]);
    }
    compressor.setMode (settings.compMode);
    compressor.setAmount (settings.compAmount);
    compressor.setOn (settings.compOn);
    limiter.setOn (settings.limiterOn);
    limiter.setCeilingDb (settings.ceilingDb);

    // While HOLD loops, the EQ and the compressor rest, but the limiter keeps its ceiling.
    const bool runEq = eq.isActive() && ! context.hold;
    const bool runCompressor = compressor.isActive() && ! context.hold;
    const bool runLimiter = limiter.isActive();
    if (! (runEq || runCompressor || runLimiter) || n <= 0 || static_cast<int> (weights.size()) < n)
        return;

    if (static_cast<int> (dynamicsLeft.size()) < n)
        return;

    float* left = signal[0];
    float* right = c > 1 ? signal[1] : nullptr;
    float* l = dynamicsLeft.data();
    float* r = dynamicsRight.data();
    std::copy (left, left + n, l);
    std::copy (right != nullptr ? right : left, (right != nullptr ? right : left) + n, r);

    if (runEq)
        eq.process (l, r, n);
    if (runCompressor)
        compressor.process (l, r, n);
    if (runLimiter)
        limiter.process (l, r, n);

    for (int i = 0; i < n; ++i)
    {
        const float w = weights[(size_t) i];
        float yl = l[i], yr = r[i];
        if (w < 1.0f)
        {
            const float l0 = left[i];
            const float r0 = right != nullptr ? right[i] : l0;
            yl = l0 + (yl - l0) * w;
            yr = r0 + (yr - r0) * w;
        }
        left[i] = softClip (yl);
        if (right != nullptr)
            right[i] = softClip (yr);
    }
}

void OutputStage::updateLoudness (const BlockContext& context) noexcept
{
    const double count = std::max (1, context.numChannels * context.numSamples);
    const double dryMeanSquare = drySum / count;
    const double wetMeanSquare = wetSum / count;
    drySum = wetSum = 0.0;

    if (! std::isfinite (dryMeanSquare) || ! std::isfinite (wetMeanSquare))
        return;
    if (dryMeanSquare > 1.0e-7 && ! context.hold)
    {
        const double k = std::exp (-context.numSamples / (0.6 * sampleRate));
        inputMeanSquare = static_cast<float> ((1.0 - k) * dryMeanSquare + k * inputMeanSquare);
        outputMeanSquare = static_cast<float> ((1.0 - k) * wetMeanSquare + k * outputMeanSquare);
    }
}
