/*
 * Mixes the processed signal against the dry one and finishes the block: DISC events, a limit on
 * added treble, loudness matching, fades, the compare blend, and last the soft clip or the HOLD
 * loop. process first writes per-sample controls, then runs the audio through them, and leaves the
 * fade weights and energy sums behind. processDynamics reads those weights, and updateLoudness
 * turns the sums into the running means that steer the gain of the next block. So prepare comes
 * first, ensureBlockSize before a larger block, and the other two after process with the same
 * context.
 */
#include "engine/OutputStage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

#include "engine/ChainMath.h"
#include "engine/dsp/FastMath.h"

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr int holdEdge = 64;

using simd::Float4;

inline Float4 magnitude (Float4 x) noexcept
{
    return (Float4) ((simd::Int4) x & 0x7fffffff); // std::abs lane by lane
}

// juce::jlimit lane by lane.
inline Float4 limit (float lower, float upper, Float4 x) noexcept
{
    const Float4 lo = Float4 {} + lower, hi = Float4 {} + upper;
#if defined (__SSE2__)
    return _mm_max_ps (lo, _mm_min_ps (hi, x)); // the operand order keeps a NaN as it is, like the select below
#else
    return fastmath::detail::select (x < lo, lo, fastmath::detail::select (hi < x, hi, x));
#endif
}

using simd::Double2;

// The two low lanes in double.
inline Double2 toDoubles (Float4 x) noexcept
{
#if defined (__SSE2__)
    return _mm_cvtps_pd (x);
#else
    return Double2 { static_cast<double> (x[0]), static_cast<double> (x[1]) };
#endif
}

// True when no lane reaches the curve (a NaN does).
inline bool allQuiet (simd::Int4 quiet) noexcept
{
#if defined (__SSE2__)
    return _mm_movemask_ps ((Float4) quiet) == 0xf;
#else
    return (quiet[0] & quiet[1] & quiet[2] & quiet[3]) != 0;
#endif
}

// The 0.9 here and in softClipInPlace must stay at or below the level where softClip starts to
// bend, since quieter samples are passed over without calling it.
inline void softClipGroup (float* samples) noexcept
{
    Float4 y;
    std::memcpy (&y, samples, sizeof y);
    if (! allQuiet (magnitude (y) <= 0.9f))
        for (int j = 0; j < 4; ++j)
            samples[j] = softClip (samples[j]);
}
}

void OutputStage::softClipInPlace (float* samples, int n) noexcept
{
    // Sixteen samples at a time are skipped where none of them reaches the curve, the rest four at a time.
    int k = 0;
    for (; k + 16 <= n; k += 16)
    {
        Float4 a, b, c, d;
        std::memcpy (&a, samples + k, sizeof a);
        std::memcpy (&b, samples + k + 4, sizeof b);
        std::memcpy (&c, samples + k + 8, sizeof c);
        std::memcpy (&d, samples + k + 12, sizeof d);
        const simd::Int4 quiet = (magnitude (a) <= 0.9f) & (magnitude (b) <= 0.9f)
                               & (magnitude (c) <= 0.9f) & (magnitude (d) <= 0.9f);
        if (! allQuiet (quiet))
            for (int j = k; j < k + 16; j += 4)
                softClipGroup (samples + j);
    }
    for (; k + 4 <= n; k += 4)
        softClipGroup (samples + k);
    for (; k < n; ++k)
        samples[k] = softClip (samples[k]);
}

namespace
{
// The share of the remaining distance a one-pole follower covers per sample. For 4 ms at 48 kHz
// the time is 192 samples and the result about 0.0052.
inline float coefficient (double seconds, double sampleRate) noexcept
{
    return static_cast<float> (1.0 - std::exp (-1.0 / (seconds * sampleRate)));
}

// The same kind of step given as a corner frequency: 5000 Hz at 48 kHz gives about 0.48.
inline float oneMinusExpHz (double hz, double sampleRate) noexcept
{
    return static_cast<float> (1.0 - std::exp (-twoPi * hz / sampleRate));
}

// The DISC weight of a slice starting at beat b of a 4-beat bar: never the downbeat, always the bar's last slice.
float sliceWeight (double b, double sliceBeats) noexcept
{
    // The order decides the overlaps: a slice as long as the bar starts on the downbeat and gets
    // 0, not 1. With quarter-beat slices, b = 3.75 gives 1, b = 2 gives 0.25, b = 1.5 gives 0.55
    // and b = 1.25 gives 0.8. The small margins absorb rounding.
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

// Allocates, so it does not belong in the audio callback. It also forgets the measured loudness,
// the gain and the held loop, so playback starts from neutral values.
void OutputStage::prepare (double newSampleRate, int maxBlock, bool fxOn)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    rateCoefficients.attack = coefficient (0.0015, sampleRate);
    rateCoefficients.release = coefficient (0.004, sampleRate);
    rateCoefficients.clickDecay = static_cast<float> (std::exp (-1.0 / (0.004 * sampleRate)));
    rateCoefficients.compare = coefficient (0.012, sampleRate);
    rateCoefficients.gain = coefficient (0.15, sampleRate);
    rateCoefficients.split = oneMinusExpHz (5000.0, sampleRate);
    rateCoefficients.follower = coefficient (0.03, sampleRate);
    rateCoefficients.ratio = coefficient (0.02, sampleRate);
    rateCoefficients.weightLowPass = oneMinusExpHz (1500.0, sampleRate);
    rateCoefficients.weightPole = static_cast<float> (std::exp (-twoPi * 80.0 / sampleRate));

    wetAmount.reset (sampleRate, 0.03);
    wetAmount.setCurrentAndTargetValue (0.0f);
    discAmount.reset (sampleRate, 0.05);
    discAmount.setCurrentAndTargetValue (0.0f);

    const int ringLength = juce::jmax (1, static_cast<int> (2.0 * sampleRate));
    // The two seconds of ring are allocated again only when the rate changes their length; both
    // buffers are cleared either way.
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

    // The scope takes one point per four samples, so a quarter of the length plus two covers each
    // starting offset: 5 samples can give 2 points, and there is room for 3.
    const auto vectorSize = static_cast<size_t> (juce::jmax (maxBlock, 16384));
    weights.assign (vectorSize, 1.0f);
    dynamicsLeft.assign (vectorSize, 0.0f);
    dynamicsRight.assign (vectorSize, 0.0f);
    scopeDry.assign (vectorSize / 4 + 2, 0.0f);
    scopeOut.assign (vectorSize / 4 + 2, 0.0f);
    mixControls.assign (vectorSize, Float4 {});
    discControls.assign (vectorSize, Float4 {});

    eq.prepare (sampleRate);
    compressor.prepare (sampleRate);
    limiter.prepare (sampleRate);

    compareLevel = 0.0f;
    // The fade starts at its end point, so an effect that is already on does not fade in after
    // preparing.
    fadeLevel = fxOn ? 1.0f : 0.0f;
    inputMeanSquare = outputMeanSquare = 0.0f;
    gain = gainTarget = dryMatch = 1.0f;
    drySum = wetSum = 0.0;
    discPosition = 0.0;
    clearOnWake();
}

// Grows the work vectors but does not shrink them. It can allocate, and it must run before a block
// longer than the prepared size, because process and processDynamics leave such a block untouched.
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
    if (mixControls.size() < needed)
    {
        mixControls.resize (needed, Float4 {});
        discControls.resize (needed, Float4 {});
    }
}

// Drops what would sound stale after a pause: the DISC event, the filter states and the unfinished
// energy sums. The loudness means, the gain, the capture ring and the fades stay.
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

// Goes further than clearOnWake, because a NaN or infinity feeds itself in each recursive state
// and in the recorded ring. The compare level survives when it is finite, so the compare does not
// jump.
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

// Bypass sets the wet share to 1 at once, while DISC still ramps down. When bypass ends, the wet
// ramp therefore starts from 1.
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

// A gain of 0.5 reads about -6 dB; the floor of -100 also keeps zero and negative gains away from
// the logarithm.
float OutputStage::getAutoGainDb() const noexcept
{
    return gain > 0.0f ? std::max (-100.0f, 20.0f * std::log10 (gain)) : -100.0f;
}

float OutputStage::getHoldProgress (bool hold) const noexcept
{
    return hold && holdLength > 0 ? static_cast<float> (holdPosition) / static_cast<float> (holdLength) : 0.0f;
}

// Works in place on signal and returns the number of scope points written. The flag wide changes
// just how addGroup widens its sums; all else is shared source.
template <bool wide>
forcedinline int OutputStage::processWith (float* const* signal, const float* const* dry, const BlockContext& context,
                                          EraCrossfade& crossfade, int& scopeCounter, juce::uint32& seed) noexcept
{
    const int c = juce::jlimit (1, 2, context.numChannels);
    const int n = context.numSamples;
    if (n <= 0 || static_cast<int> (weights.size()) < n || static_cast<int> (mixControls.size()) < n)
        return 0;

    const double bpm = context.bpm > 0.0 ? context.bpm : 120.0;
    const double samplesPerBeat = sampleRate * 60.0 / bpm;
    const double sliceBeats = context.sliceBeats > 0.0 ? context.sliceBeats : 0.25;
    // A playing host sets the beat position anew for each block; otherwise DISC counts on from
    // where the last block ended.
    if (context.hostPlaying)
        discPosition = context.ppq;

    // Events are drawn from the amount DISC is heading for, not from its ramp, so the pattern does
    // not depend on how far the ramp has come.
    const float y0 = discAmount.getTargetValue();
    const float attack = rateCoefficients.attack;
    const float release = rateCoefficients.release;
    const auto muffleCoefficient = static_cast<float> (1.0 - muffleExp (-twoPi * (1500.0 - 800.0 * y0) / sampleRate));
    const float clickDecay = rateCoefficients.clickDecay;

    // Auto gain and the compare's dry match, from the loudness measured so far.
    if (context.autoGain && ! context.bypassed)
    {
        // Means are squares, hence the root: input 0.01 against output 0.04 gives a gain of 0.5.
        // Below these floors the last target stays, so near silence does not swing the gain.
        if (inputMeanSquare > 3.0e-7f && outputMeanSquare > 1.0e-10f)
            gainTarget = juce::jlimit (0.25f, 2.0f, std::sqrt (inputMeanSquare / outputMeanSquare));
    }
    else
    {
        gainTarget = 1.0f;
    }
    float dryMatchTarget = dryMatch;
    // With auto gain the output already sits at the input's level, so the dry signal needs no
    // match. Without it the dry signal is scaled to the output: 0.01 out against 0.04 in gives
    // 0.5.
    if (context.autoGain)
        dryMatchTarget = 1.0f;
    else if (inputMeanSquare > 3.0e-7f)
        dryMatchTarget = juce::jlimit (0.25f, 4.0f, std::sqrt (outputMeanSquare / inputMeanSquare));
    dryMatch += (dryMatchTarget - dryMatch) * 0.2f;

    // HOLD: the last half beat (at least 256 samples) becomes the loop when the switch goes on.
    const int ringLength = captureRing.getNumSamples();
    // At 120 bpm and 48 kHz a beat is 24000 samples, so the loop is 12000 long.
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
            // captureIndex is the next place to write, so the loop starts holdLength samples
            // before it, oldest first. Adding ringLength keeps the index from going negative: ring
            // 96000, index 5000 and length 12000 start at 89000 and wrap to 0 at j = 7000.
            for (int j = 0; j < holdLength; ++j)
                loop[j] = ring[(j + ringLength + captureIndex - holdLength) % ringLength];
        }
    }
    holdWasOn = context.hold;

    const float fadeTarget = context.effectOn ? 1.0f : 0.0f;
    const float compareTarget = context.compare ? 1.0f : 0.0f;

    const auto crossfadeDown = static_cast<float> (1.0 / (0.006 * sampleRate));
    const auto crossfadeUp = static_cast<float> (1.0 / (0.012 * sampleRate));
    const float compareCoefficient = rateCoefficients.compare;
    const auto fadeStep = static_cast<float> (1.0 / (0.015 * sampleRate));
    const float gainCoefficient = rateCoefficients.gain;
    const float split = rateCoefficients.split;
    const float followerCoefficient = rateCoefficients.follower;
    const float ratioCoefficient = rateCoefficients.ratio;
    const float weightLowPass = rateCoefficients.weightLowPass;
    const float weightPole = rateCoefficients.weightPole;
    const double beatStep = 1.0 / samplesPerBeat;
    const float invChannels = 1.0f / static_cast<float> (c);

    // The controls first, one sample at a time: DISC READ, the ramps and fades. The signal pass below reads them.
    Float4* const mixData = mixControls.data();
    Float4* const discData = discControls.data();
    float* const weightData = weights.data();
    bool anyDisc = false;

    // Settled ramps and fades stay what they are for the whole block; settled DISC too leaves only the beat
    // position moving.
    const bool mixSettled = ! discAmount.isSmoothing() && (context.bypassed || ! wetAmount.isSmoothing())
                            && crossfade.state == 0 && fadeLevel == fadeTarget
                            && compareLevel + (compareTarget - compareLevel) * compareCoefficient == compareLevel;
    // The levels must be exactly zero, not merely inaudible, because this case skips the control
    // loop that would go on decaying them.
    const bool steady = mixSettled && ! (y0 > 0.005f) && eventKind == 0 && muffleLevel == 0.0f && dropLevel == 0.0f
                        && clickLevel == 0.0f;
    Float4 steadyControls {};
    if (mixSettled)
    {
        const float wet = context.bypassed ? 1.0f : wetAmount.getCurrentValue();
        const float curve = (3.0f - 2.0f * fadeLevel) * fadeLevel * fadeLevel;
        // Lane 0 is the wet share, lane 2 the fade curve, lane 3 the compare; mixData uses the
        // same layout. The curve eases both ends: a fade of 0.25 gives 2.5 * 0.0625 = 0.156.
        steadyControls = Float4 { wet * crossfade.level, 0.0f, curve, compareLevel };
        std::fill (weightData, weightData + n, (1.0f - compareLevel) * curve);
    }
    if (! steady)
    {
        // The loop works on copies that are written back after it, so a new piece of state needs
        // both a copy here and its write-back below.
        double position = discPosition;
        juce::int64 currentSlice = lastSlice;
        int kind = eventKind;
        double kindEnd = eventEnd;
        float clicking = clickLevel, muffling = muffleLevel, dropping = dropLevel;
        float comparing = compareLevel, fading = fadeLevel;
        auto wetRamp = wetAmount;
        auto discRamp = discAmount;
        float crossLevel = crossfade.level;
        int crossState = crossfade.state;
        juce::uint32 noise = seed;

        // Positions well inside the current slice cannot floor to another one: the division is skipped there.
        double sliceLow = 1.0, sliceHigh = 0.0;
        // The range starts out empty (low 1, high 0), which forces the slice lookup on the first
        // sample.
        for (int i = 0; i < n; ++i)
        {
            // DISC READ events on the slice grid.
            if (! (position >= sliceLow && position <= sliceHigh))
            {
                const auto slice = static_cast<juce::int64> (fastmath::floor (position / sliceBeats));
                if (slice != currentSlice)
                {
                    currentSlice = slice;
                    // A new slice ends whatever event was running, whether or not it draws one of
                    // its own.
                    kind = 0;
                    if (y0 > 0.005f)
                    {
                        double b = std::fmod (static_cast<double> (slice) * sliceBeats, 4.0);
                        // The second fmod brings positions before zero into the bar: slice -1 of a
                        // quarter beat is -0.25 and becomes 3.75.
                        b = std::fmod (b + 4.0, 4.0);
                        const float weight = sliceWeight (b, sliceBeats);
                        // The draw depends on the slice's place within 16 beats, so the pattern
                        // repeats with the song. With quarter-beat slices k is 64: slice 70 draws
                        // as 6, and slice -1 as 63.
                        const auto k = std::max<juce::int64> (1, static_cast<juce::int64> (std::llround (16.0 / sliceBeats)));
                        const auto index = static_cast<juce::uint32> ((k + slice % k) % k);
                        const juce::uint32 h = hashSample (0x5bd1e995u - index * 0x61c8864fu);
                        // One hash gives two numbers from 0 up to but not including 1: the low
                        // half decides whether an event comes, the high half which one.
                        const float u1 = static_cast<float> (h & 0xffffu) / 65536.0f;
                        const float u2 = static_cast<float> (h >> 16) / 65536.0f;
                        // The chance of an event is weight * y0: weight 0.25 at y0 = 0.8 gives
                        // 0.2, and weight 0 rules out the downbeat.
                        if (weight * y0 > u1)
                        {
                            // Kind 1 muffles and clicks, kind 2 dips the level, and kind 3 is a
                            // full drop kept for the bar's last slice. At y0 = 1 a dip is chosen
                            // for u2 below 0.85.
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
                // For huge slice numbers a double can no longer hold the small margins reliably,
                // so the range is left empty and each sample takes the division.
                const bool inRange = std::abs (static_cast<double> (currentSlice)) < 1.0e9;
                sliceLow = inRange ? (static_cast<double> (currentSlice) + 1.0e-6) * sliceBeats : 1.0;
                sliceHigh = inRange ? (static_cast<double> (currentSlice) + (1.0 - 1.0e-6)) * sliceBeats : 0.0;
            }
            // With the ramps settled, a quiet stretch of the slice (no event, the levels below sounding, no click)
            // only moves the position and lets the levels decay, until the position leaves the slice.
            if (mixSettled && kind == 0 && ! (muffling > 1.0e-4f) && ! (dropping > 1.0e-4f) && ! (clicking > 1.0e-6f))
            {
                // mixData stays unwritten on this path; that is allowed because settled controls
                // are read from steadyControls and the weights were filled above.
                clicking = 0.0f;
                do
                {
                    // x += (0 - x) * release, bit for bit, without waiting on the difference.
                    muffling -= muffling * release;
                    dropping -= dropping * release;
                    discData[i] = Float4 {};
                    position += beatStep;
                } while (++i < n && position >= sliceLow && position <= sliceHigh);
                // The inner loop has already stepped past its last sample, and the outer loop will
                // step once more.
                --i;
                continue;
            }
            if (kind != 0 && position >= kindEnd)
                kind = 0;

            const float muffleTarget = kind == 1 ? 1.0f : 0.0f;
            // The drop is the part taken away: at y0 = 1 a dip reaches 0.95 and leaves 0.05 of the
            // wet level.
            const float dropTarget = kind == 2 ? 0.55f + 0.4f * y0 : (kind == 3 ? 1.0f : 0.0f);
            muffling += (muffleTarget - muffling) * (muffleTarget > muffling ? attack : release);
            dropping += (dropTarget - dropping) * (dropTarget > dropping ? attack : release);
            position += beatStep;

            // The per-sample controls.
            const float d = discRamp.getNextValue();
            const float wet = context.bypassed ? 1.0f : wetRamp.getNextValue();

            // State 1 falls to 0 and waits there, as this loop does not leave it by itself. State
            // 2 rises to 1 and then ends in state 0.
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
            // The clamp lands exactly on the target, which the equality test in mixSettled relies
            // on.
            fading = fading < fadeTarget ? std::min (fadeTarget, fading + fadeStep)
                                               : std::max (fadeTarget, fading - fadeStep);
            const float curve = (3.0f - 2.0f * fading) * fading * fading;

            float click = 0.0f;
            if (clicking > 1.0e-6f)
            {
                // The noise moves on only while a click sounds, so the seed passes through quiet
                // blocks unchanged.
                click = stepChainRandom (noise) * clicking * 0.02f * d;
                clicking *= clickDecay;
                anyDisc = true;
            }
            else
            {
                clicking = 0.0f;
            }

            weightData[i] = (1.0f - comparing) * curve;
            mixData[i] = Float4 { wet * crossLevel, 0.0f, curve, comparing };
            const bool discSounding = muffling > 1.0e-4f || dropping > 1.0e-4f;
            anyDisc = anyDisc || discSounding;
            // Lane 3 tells the signal pass whether the muffle and the drop are worth computing; a
            // click in lane 2 is added without regard to it.
            discData[i] = Float4 { muffling, dropping, click, discSounding ? 1.0f : 0.0f };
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
        wetAmount = wetRamp;
        discAmount = discRamp;
        crossfade.level = crossLevel;
        crossfade.state = crossState;
        seed = noise;
    }

    // Then the signal, one vector per sample: the wet signal of both channels in lanes 0 and 1, the dry one in
    // lanes 2 and 3, each lane the same operations in the same order as one channel alone.
    const int right = c > 1 ? 1 : 0; // a mono bus runs its channel in both lanes and keeps only the first
    using simd::Int4;
    auto lanes = [this] (float ChannelState::*wetField, float ChannelState::*dryField)
    {
        return Float4 { channels[0].*wetField, channels[1].*wetField, channels[0].*dryField, channels[1].*dryField };
    };
    Float4 muffle = lanes (&ChannelState::muffle, &ChannelState::muffle);
    Float4 low = lanes (&ChannelState::wetLow, &ChannelState::dryLow);
    Float4 follower = lanes (&ChannelState::wetFollower, &ChannelState::dryFollower);
    Float4 ratio = lanes (&ChannelState::ratio, &ChannelState::ratio);
    Float4 weightLow = lanes (&ChannelState::wetWeightLow, &ChannelState::dryWeightLow);
    Float4 weightInput = lanes (&ChannelState::wetWeightInput, &ChannelState::dryWeightInput);
    Float4 weightOutput = lanes (&ChannelState::wetWeightOutput, &ChannelState::dryWeightOutput);
    // The sums go on from the stored totals until updateLoudness clears them. The stored total
    // sits in the left lane, so a mono bus keeps it too.
    Double2 wetEnergy { wetSum, 0.0 }, dryEnergy { drySum, 0.0 }; // left lane, right lane
    Float4 groupSquares {};

    const bool bypassed = context.bypassed;
    const bool stereoEnergy = c > 1;
    const Int4 wetLanes { -1, -1, 0, 0 };
    const Float4 noClick { 0.0f, 0.0f, -0.0f, -0.0f }; // adding -0 leaves every value as it is
    const float match = dryMatch;
    const Float4 splitCoefficient = Float4 {} + split, followerStep = Float4 {} + followerCoefficient;
    const Float4 ratioStep = Float4 {} + ratioCoefficient, weightStep = Float4 {} + weightLowPass;
    const Float4 pole = Float4 {} + weightPole;
    // The auto gain in every lane: the same float steps as one value, without a broadcast per sample.
    Float4 gainNow = Float4 {} + gain;
    const Float4 gainGoal = Float4 {} + gainTarget, gainStep = Float4 {} + gainCoefficient;
    double position = discPosition, lastPosition = discPosition;

    // Compiled once per case of settled controls and DISC, so that the common case carries no dead branches.
    // Settled controls are true, or faded: settled with the fade fully in and the compare out.
    constexpr int faded = 2;
    // Handles one sample and updates the captured filter states, so it must be called exactly once
    // per sample and in order. The first three arguments are compile-time constants that pick the
    // case.
    auto step = [&] (auto settled, auto withDisc, auto trackPosition, Float4 v, int i) noexcept __attribute__ ((always_inline))
    {
        const Float4 controls = settled ? steadyControls : mixData[i];
        gainNow += (gainGoal - gainNow) * gainStep;
        if (trackPosition)
        {
            lastPosition = position;
            position += beatStep;
        }
        if (withDisc)
        {
            const Float4 discNow = discData[i];
            if (discNow[3] != 0.0f)
            {
                muffle += (v - muffle) * muffleCoefficient;
                // Muffling blends toward 0.85 of the low-passed signal and the drop then scales
                // the result; the select below leaves the dry lanes as they were.
                const Float4 x = ((0.85f * muffle - v) * discNow[0] + v) * (1.0f - discNow[1]);
                v = fastmath::detail::select (wetLanes, x, v);
            }
            else
            {
                // The idle filter follows the signal, so the next muffle starts from the current
                // sample instead of an old one.
                muffle = v;
            }
            v += fastmath::detail::select (wetLanes, Float4 {} + discNow[2], noClick);
        }
        else
        {
            muffle = v;
            v += noClick;
        }

        const Float4 dr = __builtin_shufflevector (v, v, 2, 3, 2, 3);
        Float4 x = v;
        if (! bypassed)
        {
            // De-harsh: the wet treble may not rise far above the dry signal's.
            low += (v - low) * splitCoefficient;
            // What the low pass leaves out is the treble, and low + h is the input again, so a
            // ratio of 1 changes nothing.
            const Float4 h = v - low;
            follower += (magnitude (h) - follower) * followerStep;
            const Float4 dryFollower = __builtin_shufflevector (follower, follower, 2, 3, 2, 3);
            // Wet treble up to one and a half times the dry passes whole. With followers at 0.01
            // dry and 0.06 wet, 0.0152 / 0.0602 turns it down to about 0.25. The small constant
            // prevents a division by zero and holds the ratio at 1 in silence.
            const Float4 ratioTarget = limit (0.25f, 1.0f, (1.5f * dryFollower + 0.0002f) / (follower + 0.0002f));
            ratio += (ratioTarget - ratio) * ratioStep;
            x = low + ratio * h;
        }

        Float4 y = dr + (x - dr) * controls[0];

        // Loudness, weighted toward the presence band: the wet output in lanes 0 and 1, the dry in 2 and 3.
        const Float4 w = __builtin_shufflevector (y, v, 0, 1, 6, 7);
        weightLow += (w - weightLow) * weightStep;
        // What lies above the low pass counts up to 1.6 times; the next step is a high pass that
        // keeps DC and deep bass out of the loudness.
        const Float4 t = w + 0.6f * (w - weightLow);
        weightOutput = (t + weightOutput - weightInput) * pole;
        weightInput = t;

        // The squares add up in float over a group of four samples; only the group's sums go to the double ones.
        groupSquares += weightOutput * weightOutput;

        if constexpr (decltype (settled)::value == faded)
            return y * gainNow; // the fade fully in and no compare: the two blends below leave y * gain
        // The loudness above was taken before this gain, so auto gain does not chase its own
        // result.
        y = dr + (y * gainNow - dr) * controls[2];
        // The compare comes after the fade: fully on, it gives the matched dry signal whatever the
        // fade stands at.
        y += (dr * match - y) * controls[3];
        return y;
    };

    // Input and output are the same memory, so each group of four is loaded completely before it
    // is stored. On a mono bus right is 0 and both input lanes read the one channel.
    float* const outLeft = signal[0];
    float* const outRight = signal[right];
    const float* const inLeft = signal[0];
    const float* const inRight = signal[right];
    const float* const dryLeft = dry[0];
    const float* const dryRight = dry[right];
    auto addGroup = [&]() noexcept __attribute__ ((always_inline))
    {
        if constexpr (wide)
        {
            using simd::Double4;
#if defined(__OPTIMIZE__)
            const Double4 d = __builtin_ia32_cvtps2pd256 (groupSquares); // one vcvtps2pd; GCC splits the generic form
#else
            // Unoptimised, this is not inlined into its AVX2 caller and may not use an AVX builtin.
            const Double4 d = __builtin_convertvector (groupSquares, Double4);
#endif
            wetEnergy += __builtin_shufflevector (d, d, 0, 1);
            dryEnergy += __builtin_shufflevector (d, d, 2, 3);
        }
        else
        {
            wetEnergy += toDoubles (groupSquares);
            dryEnergy += toDoubles (__builtin_shufflevector (groupSquares, groupSquares, 2, 3, 0, 1));
        }
        // The group starts anew here; without this its squares would be counted again with the
        // next four samples.
        groupSquares = Float4 {};
    };
    auto run = [&] (auto settled, auto withDisc, auto trackPosition) noexcept __attribute__ ((always_inline))
    {
        int i = 0;
        // Four samples per channel are regrouped into one vector per sample, stepped in time
        // order, and regrouped into channels again.
        for (; i + 4 <= n; i += 4)
        {
            Float4 l, r, dl, dr;
            std::memcpy (&l, inLeft + i, sizeof l);
            std::memcpy (&r, inRight + i, sizeof r);
            std::memcpy (&dl, dryLeft + i, sizeof dl);
            std::memcpy (&dr, dryRight + i, sizeof dr);
            const Float4 lowPairs = __builtin_shufflevector (l, r, 0, 4, 1, 5);   // l0 r0 l1 r1
            const Float4 highPairs = __builtin_shufflevector (l, r, 2, 6, 3, 7);  // l2 r2 l3 r3
            const Float4 dryLowPairs = __builtin_shufflevector (dl, dr, 0, 4, 1, 5);
            const Float4 dryHighPairs = __builtin_shufflevector (dl, dr, 2, 6, 3, 7);
            const Float4 y0v = step (settled, withDisc, trackPosition, __builtin_shufflevector (lowPairs, dryLowPairs, 0, 1, 4, 5), i);
            const Float4 y1v = step (settled, withDisc, trackPosition, __builtin_shufflevector (lowPairs, dryLowPairs, 2, 3, 6, 7), i + 1);
            const Float4 y2v = step (settled, withDisc, trackPosition, __builtin_shufflevector (highPairs, dryHighPairs, 0, 1, 4, 5), i + 2);
            const Float4 y3v = step (settled, withDisc, trackPosition, __builtin_shufflevector (highPairs, dryHighPairs, 2, 3, 6, 7), i + 3);
            addGroup();
            const Float4 a = __builtin_shufflevector (y0v, y1v, 0, 4, 1, 5); // y0l y1l y0r y1r
            const Float4 b = __builtin_shufflevector (y2v, y3v, 0, 4, 1, 5);
            const Float4 outL = __builtin_shufflevector (a, b, 0, 1, 4, 5);
            std::memcpy (outLeft + i, &outL, sizeof outL);
            if (c > 1)
            {
                const Float4 outR = __builtin_shufflevector (a, b, 2, 3, 6, 7);
                std::memcpy (outRight + i, &outR, sizeof outR);
            }
        }
        for (; i < n; ++i)
        {
            const Float4 y = step (settled, withDisc, trackPosition, Float4 { inLeft[i], inRight[i], dryLeft[i], dryRight[i] }, i);
            outLeft[i] = y[0];
            if (c > 1)
                outRight[i] = y[1];
        }
        // Adds the squares of the one to three samples left over; with none left it adds zero.
        addGroup();
    };
    using yes = std::true_type;
    using no = std::false_type;
    // These tests must be exact, because the faded case leaves out both blends entirely. A fade of
    // 1 gives a curve of exactly 1.
    if (steady && steadyControls[2] == 1.0f && steadyControls[3] == 0.0f)
        run (std::integral_constant<int, faded> {}, no {}, yes {});
    else if (steady)
        run (yes {}, no {}, yes {}); // steady leaves no click or DISC level to sound
    else if (mixSettled)
        anyDisc ? run (yes {}, yes {}, no {}) : run (yes {}, no {}, no {});
    else
        anyDisc ? run (no {}, yes {}, no {}) : run (no {}, no {}, no {});

    // A mono bus carries its channel in both lanes: only the left one counts.
    wetSum = stereoEnergy ? wetEnergy[0] + wetEnergy[1] : wetEnergy[0];
    drySum = stereoEnergy ? dryEnergy[0] + dryEnergy[1] : dryEnergy[0];
    gain = gainNow[0];
    if (steady)
    {
        // The slice of the block's last sample, as the per-sample grid would have left it.
        discPosition = position;
        // lastPosition is where the final sample began. Taking position instead could name a slice
        // no sample has entered, and its event would then be missed.
        lastSlice = static_cast<juce::int64> (fastmath::floor (lastPosition / sliceBeats));
    }

    for (int ch = 0; ch < c; ++ch)
    {
        auto& st = channels[(size_t) ch];
        st.muffle = muffle[ch];
        st.wetLow = low[ch];
        st.dryLow = low[ch + 2];
        st.wetFollower = follower[ch];
        st.dryFollower = follower[ch + 2];
        st.ratio = ratio[ch];
        st.dryWeightLow = weightLow[ch + 2];
        st.dryWeightInput = weightInput[ch + 2];
        st.dryWeightOutput = weightOutput[ch + 2];
        st.wetWeightLow = weightLow[ch];
        st.wetWeightInput = weightInput[ch];
        st.wetWeightOutput = weightOutput[ch];
    }

    // Last the soft clip, or HOLD's loop in its place, and the capture ring.
    if (context.hold)
    {
        const float* loops[2] = { holdBuffer.getReadPointer (0), holdBuffer.getReadPointer (1) };
        int holdAt = holdPosition;
        for (int k = 0; k < n; ++k)
        {
            // Each end of the loop fades over 64 samples, down to a quarter and not to silence:
            // the first sample plays at 0.25, sample 32 at 0.625, and from 64 on at full level.
            const float edge = std::min ({ 1.0f, static_cast<float> (holdAt) / holdEdge,
                                           static_cast<float> (holdLength - holdAt) / holdEdge });
            for (int ch = 0; ch < c; ++ch)
                signal[ch][k] = loops[ch][holdAt] * (0.25f + 0.75f * edge);
            if (++holdAt >= holdLength)
                holdAt = 0;
        }
        holdPosition = holdAt;
    }
    else
    {
        for (int ch = 0; ch < c; ++ch)
        {
            float* samples = signal[ch];
            // The ring records the clipped output before processDynamics touches it. While HOLD is
            // on nothing is recorded, so the ring keeps the sound from before the switch.
            softClipInPlace (samples, n);

            float* capture = captureRing.getWritePointer (ch);
            for (int done = 0, at = captureIndex; done < n;)
            {
                // Copies up to the ring's end and goes on from its start, as often as the block
                // needs.
                const int span = std::min (n - done, ringLength - at);
                std::copy (samples + done, samples + done + span, capture + at);
                done += span;
                at = at + span >= ringLength ? 0 : at + span;
            }
        }
        captureIndex = static_cast<int> ((static_cast<juce::int64> (captureIndex) + n) % ringLength);
    }

    // Every fourth sample the dry and output means go to the scope.
    int scopeCount = 0;
    // The counter carries the grid of four across blocks: 6 samples from 0 give points at 0 and 4
    // and leave 2, so the next block starts at its sample 2.
    int k = (4 - scopeCounter) & 3;
    for (; k < n; k += 4)
    {
        float dryTotal = 0.0f, outTotal = 0.0f;
        for (int ch = 0; ch < c; ++ch)
        {
            dryTotal += dry[ch][k];
            outTotal += signal[ch][k];
        }
        scopeDry[(size_t) scopeCount] = dryTotal * invChannels;
        scopeOut[(size_t) scopeCount] = outTotal * invChannels;
        ++scopeCount;
    }
    scopeCounter = (scopeCounter + n) & 3;

    return scopeCount;
}

// Picks between two builds of the same routine, one of them compiled for AVX2, through
// cpu::dispatch.
int OutputStage::process (float* const* signal, const float* const* dry, const BlockContext& context,
                          EraCrossfade& crossfade, int& scopeCounter, juce::uint32& seed) noexcept
{
    return cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2 { return processWith<true> (signal, dry, context, crossfade, scopeCounter, seed); },
                          [&] { return processWith<false> (signal, dry, context, crossfade, scopeCounter, seed); });
}

// Runs the EQ, compressor and limiter, in that order, over what process left in signal. It reads
// the weights of that same block, so it has to follow process before the next block overwrites
// them.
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
    // With nothing to run, the signal keeps the soft clip or the loop it already has.
    if (! (runEq || runCompressor || runLimiter) || n <= 0 || static_cast<int> (weights.size()) < n)
        return;

    if (static_cast<int> (dynamicsLeft.size()) < n)
        return;

    float* left = signal[0];
    float* right = c > 1 ? signal[1] : nullptr;
    const float* w = weights.data();

    // Where the fade weighs nothing against the input, a stereo signal goes through in place.
    bool anyFade = false;
    // The weight is below 1 while the effect is fading, off or being compared; then the untouched
    // input is still needed, and the work moves to copies.
    for (int i = 0; i < n; ++i)
        anyFade = anyFade || w[i] < 1.0f;
    auto runDynamics = [&] (float* a, float* b)
    {
        if (runEq)
            eq.process (a, b, n);
        if (runCompressor)
            compressor.process (a, b, n);
        if (runLimiter)
            limiter.process (a, b, n);
    };

    if (! anyFade && right != nullptr)
    {
        runDynamics (left, right);
        softClipInPlace (left, n);
        softClipInPlace (right, n);
        return;
    }

    float* l = dynamicsLeft.data();
    float* r = dynamicsRight.data();
    std::copy (left, left + n, l);
    // A mono bus feeds its channel to both sides, and the right result is then dropped.
    std::copy (right != nullptr ? right : left, (right != nullptr ? right : left) + n, r);
    runDynamics (l, r);

    // The fade weighs the dynamics against their input; then the soft clip once more.
    for (int i = 0; i < n; ++i)
        if (w[i] < 1.0f)
            l[i] = left[i] + (l[i] - left[i]) * w[i];
    // At a weight of 0.25, an input of 0.4 and a processed 0.8 give 0.5. The processors run on the
    // full signal even at weight 0, so their states are up to date when the fade returns.
    if (right != nullptr)
        for (int i = 0; i < n; ++i)
            if (w[i] < 1.0f)
                r[i] = right[i] + (r[i] - right[i]) * w[i];
    softClipInPlace (l, n);
    std::copy (l, l + n, left);
    if (right != nullptr)
    {
        softClipInPlace (r, n);
        std::copy (r, r + n, right);
    }
}

// Call it once after each process with the same context: the sums are divided by that block's
// sample count and then cleared.
void OutputStage::updateLoudness (const BlockContext& context) noexcept
{
    const double count = std::max (1, context.numChannels * context.numSamples);
    const double dryMeanSquare = drySum / count;
    const double wetMeanSquare = wetSum / count;
    drySum = wetSum = 0.0;

    // The sums are already cleared at this point, so a block that is not finite leaves the means
    // as they were and does not spoil the next sum.
    if (! std::isfinite (dryMeanSquare) || ! std::isfinite (wetMeanSquare))
        return;
    // Silence and HOLD leave both means alone, so the gain found while music played lasts through
    // a pause.
    if (dryMeanSquare > 1.0e-7 && ! context.hold)
    {
        // Both means use the same weight, so their ratio compares the same stretch of sound. For
        // 480 samples at 48 kHz the exponent is -480 / 28800, about -0.017.
        const double k = loudnessExp (-context.numSamples / (0.6 * sampleRate));
        inputMeanSquare = static_cast<float> ((1.0 - k) * dryMeanSquare + k * inputMeanSquare);
        outputMeanSquare = static_cast<float> ((1.0 - k) * wetMeanSquare + k * outputMeanSquare);
    }
}
