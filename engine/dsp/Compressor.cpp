/*
 * Turns each stereo sample into one gain shared by both channels. The input is high-passed, the
 * louder side is measured in dB, a soft-knee curve gives the wanted reduction, and an envelope
 * smooths that reduction in dB before it becomes a linear gain. The gain is then applied with the
 * mode's saturation, low-pass and dry/wet blend. Single samples and chunks share the envelope,
 * filter states and ramps, so calls of either kind can follow each other. The coefficients depend
 * on both mode and sample rate and must be worked out again when either changes.
 */
#include "engine/dsp/Compressor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/dsp/FastMath.h"

namespace
{
// Gives the share of the old value that a one-pole smoother keeps per sample, so that a step has
// 1/e of its distance left after the given time. 120 ms at 48 kHz is 5760 samples, hence
// exp(-1/5760), about 0.99983.
inline float timeCoefficient (double milliseconds, double sampleRate) noexcept
{
    // The limit below is 1/1024, so times longer than 1024 samples take the series: at 48 kHz 25
    // ms does (1200 samples), while 10 ms (480 samples) goes to the library.
    const double x = -1.0 / (milliseconds * 0.001 * sampleRate);
    // The release times keep x tiny: there the series to x^5 is as exact as the library, and inline.
    if (x > -0.0009765625 && x <= 0.0)
    {
        const double x2 = x * x;
        const double e = (1.0 + x) + x2 * ((0.5 + x * (1.0 / 6.0)) + x2 * ((1.0 / 24.0) + x * (1.0 / 120.0)));
        return static_cast<float> (e);
    }
    return static_cast<float> (std::exp (x));
}

// Four levels in dB at once; the loops over a chunk run in fours, a single sample as one lane of four.
inline simd::Float4 decibels4 (simd::Float4 level) noexcept
{
    constexpr float decibelsPerNeper = 8.68588963806503655f; // 20 / ln 10
    const simd::Float4 floorDb = simd::Float4 {} - 120.0f;
    // Levels too small to measure, zero included, are swapped for 1 so that the logarithm stays
    // finite; the mask then puts the floor in those lanes.
    const auto measurable = level >= 1.0e-30f;
    const simd::Float4 db = fastmath::logf4 (fastmath::detail::select (measurable, level, simd::Float4 {} + 1.0f)) * decibelsPerNeper;
    return fastmath::detail::select (measurable & (db > floorDb), db, floorDb);
}

// Returns the wanted reduction as positive dB. Inside the knee a parabola joins the flat part to
// the straight line. GLUE at full amount has its threshold at -24 dB, slope 0.5 and knee 6: a
// level of -12 dB gives 6 dB, -24 dB gives 0.5 * 9 / 12 = 0.375 dB, and at the knee's upper end
// both formulas give 1.5 dB.
inline float gainReduction (float levelDb, const CompMode& m, float slope, float d) noexcept
{
    const float over = levelDb - m.depthDb * d;
    const float knee = m.kneeDb;
    if (over > knee * 0.5f)
        return slope * over;
    if (over > -knee * 0.5f)
        return slope * (over + knee * 0.5f) * (over + knee * 0.5f) / (2.0f * knee);
    return 0.0f;
}

inline simd::Float4 gainFromDb4 (simd::Float4 gainDb) noexcept
{
    constexpr float nepersPerDecibel = 0.115129254649702284f; // ln 10 / 20
    const simd::Float4 gain = fastmath::expf4 (gainDb * nepersPerDecibel);
    // From -100 dB down the gain is exactly zero rather than a tiny number.
    return fastmath::detail::select (gainDb <= -100.0f, simd::Float4 {}, gain);
}

// The one-sample forms of the above, lane for lane the same (the four-wide exp and log match the scalar ones).
inline float decibels (float level) noexcept
{
    constexpr float decibelsPerNeper = 8.68588963806503655f;
    const bool measurable = level >= 1.0e-30f;
    const float db = fastmath::logf (measurable ? level : 1.0f) * decibelsPerNeper;
    return measurable && db > -120.0f ? db : -120.0f;
}

inline float gainFromDb (float gainDb) noexcept
{
    constexpr float nepersPerDecibel = 0.115129254649702284f;
    const float gain = fastmath::expf (gainDb * nepersPerDecibel);
    return gainDb <= -100.0f ? 0.0f : gain;
}

// Applies a four-wide function over count values (a multiple of four).
template <typename Four>
inline void inFours (const float* in, float* out, int count, Four four) noexcept
{
    // Whole fours are read and written, so a count of 6 touches 8 values: both buffers need that
    // room, and the caller fills the spare inputs.
    for (int i = 0; i < count; i += 4)
    {
        simd::Float4 x {};
        std::memcpy (&x, in + i, sizeof x);
        x = four (x);
        std::memcpy (out + i, &x, sizeof x);
    }
}

inline void decibels (const float* levels, float* levelsDb, int count) noexcept
{
    inFours (levels, levelsDb, count, [] (simd::Float4 x) { return decibels4 (x); });
}

inline void gainsFromDb (const float* gainsDb, float* gains, int count) noexcept
{
    inFours (gainsDb, gains, count, [] (simd::Float4 x) { return gainFromDb4 (x); });
}
}

void Compressor::prepare (double newSampleRate) noexcept
{
    // The rate comes first, because the ramps and the coefficients below are derived from it.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    amount.reset (sampleRate, 0.05);
    onLevel.reset (sampleRate, 0.03);
    amount.setCurrentAndTargetValue (0.5f);
    onLevel.setCurrentAndTargetValue (0.0f);
    updateModeCoefficients();
    reset();
}

void Compressor::reset() noexcept
{
    // lastGlueRelease may stay as it is: a stale value costs a recalculation but does not change
    // the result.
    envelope = 0.0f;
    reductionDb = 0.0f;
    tapeState = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        previousInput[ch] = sideChain[ch] = tapeLowPass[ch] = 0.0f;
    amount.setCurrentAndTargetValue (amount.getTargetValue());
    onLevel.setCurrentAndTargetValue (onLevel.getTargetValue());
}

void Compressor::setMode (int newMode) noexcept
{
    const int clamped = juce::jlimit (0, static_cast<int> (compModes.size()) - 1, newMode);
    if (clamped != mode)
    {
        // The envelope and filter states carry over, so the reduction goes on from where it was
        // instead of jumping.
        mode = clamped;
        updateModeCoefficients();
    }
}

void Compressor::updateModeCoefficients() noexcept
{
    const auto& m = compModes[(size_t) mode];
    sideChainPole = static_cast<float> (std::exp (-juce::MathConstants<double>::twoPi * m.sideChainHighPassHz / sampleRate));
    attackCoefficient = timeCoefficient (m.attackMs, sampleRate);
    // Used by PUNCH and SMASH; GLUE and TAPE work out their own release per sample.
    releaseCoefficient = timeCoefficient (m.releaseMs, sampleRate);
    // Unlike the other coefficients this is the share moved towards the input, not the share kept.
    tapeLowPassCoefficient = static_cast<float> (1.0 - std::exp (-87964.59 / sampleRate));
}

bool Compressor::isActive() const noexcept
{
    return onLevel.getTargetValue() > 0.0f || onLevel.isSmoothing() || envelope > 1.0e-6f;
}

void Compressor::process (float& left, float& right) noexcept
{
    // Both ramps advance on each call, even when processOne returns early, so they keep time while
    // the stage is off.
    const float b = onLevel.getNextValue();
    const float d = amount.getNextValue();
    processOne (left, right, b, d);
}

void Compressor::process (float* left, float* right, int count) noexcept
{
    // The chunk's working arrays hold chunkLength values, so 70 samples go as 32, 32 and 6.
    for (int start = 0; start < count; start += chunkLength)
        processChunk (left + start, right + start, std::min (chunkLength, count - start));
}

// Moves the envelope towards the reduction gr, with the attack when it rises and the release
// otherwise. GLUE reads reductionDb from the previous sample, so the caller must update that after
// this call, not before.
float Compressor::nextEnvelope (float gr) noexcept
{
    // The release is only worked out where the envelope falls.
    if (gr > envelope)
    {
        // tapeState follows how often the reduction exceeds 1 dB, so it has to move on rising
        // samples as well as on falling ones.
        if (mode == tape)
            tapeState += ((gr > 1.0f ? 1.0f : 0.0f) - tapeState) * 0.0005f;
        envelope = (1.0f - attackCoefficient) * gr + attackCoefficient * envelope;
        return envelope;
    }

    float release = releaseCoefficient;
    if (mode == glue)
    {
        // 120 ms at no reduction, 270 ms at 3 dB, and 420 ms from 6 dB up.
        release = timeCoefficient (120.0 + 300.0 * juce::jlimit (0.0f, 1.0f, reductionDb / 6.0f), sampleRate);
    }
    else if (mode == tape)
    {
        tapeState += ((gr > 1.0f ? 1.0f : 0.0f) - tapeState) * 0.0005f;
        // From 60 ms after light use towards 960 ms when the reduction has long stayed above 1 dB.
        release = timeCoefficient (60.0 + 900.0 * tapeState, sampleRate);
    }
    envelope = (1.0f - release) * gr + release * envelope;
    return envelope;
}

void Compressor::processOne (float& left, float& right, float b, float d) noexcept
{
    // Both conditions are needed: switched off with reduction left, the stage keeps running so
    // that the envelope can decay.
    if (b <= 0.0001f && envelope < 1.0e-6f)
    {
        reductionDb = 0.0f;
        return;
    }

    const auto& m = compModes[(size_t) mode];
    float level = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
    {
        const float x = ch == 0 ? left : right;
        sideChain[ch] = ((x - previousInput[ch]) + sideChain[ch]) * sideChainPole; // as the chunk's loop
        previousInput[ch] = x;
        // One level for both channels gives them the same gain, which keeps the stereo balance.
        level = std::max (level, std::abs (sideChain[ch]));
    }

    const float slope = 1.0f - 1.0f / m.ratio;
    nextEnvelope (gainReduction (decibels (level), m, slope, d));
    reductionDb = envelope * b;

    // The first term is the make-up gain. GLUE at full amount adds 0.5 * 24 * 0.5 = 6 dB, half of
    // the 12 dB that a 0 dB level loses. The on level is left out here, since applyGain blends
    // with it.
    const float gain = gainFromDb (slope * (-m.depthDb * d) * 0.5f - envelope);
    applyGain (&left, &right, &gain, &b, &d, 1);
}

// Writes the processed signal over the input. count must not exceed chunkLength, the size of the
// local buffer.
void Compressor::applyGain (float* left, float* right, const float* gains, const float* bs, const float* ds,
                            int count) noexcept
{
    const auto& m = compModes[(size_t) mode];
    float* const channels[2] = { left, right };
    for (int ch = 0; ch < 2; ++ch)
    {
        float* samples = channels[ch];
        float p[chunkLength];
        for (int i = 0; i < count; ++i)
            p[i] = gains[i] * samples[i];
        if (m.drive > 0.0f)
        {
            for (int i = 0; i < count; ++i)
            {
                const float k = m.drive * 2.5f * ds[i] + 1.0f;
                // Dividing by k undoes the drive for quiet samples, so only loud ones are bent;
                // the last factor then lifts the result. TAPE at full amount has k = 2.375 and a
                // lift of 1.165.
                p[i] = fastmath::tanhf (k * p[i]) / k * (m.drive * 0.3f + 1.0f);
            }
        }
        if (mode == tape)
        {
            float state = tapeLowPass[ch];
            for (int i = 0; i < count; ++i)
            {
                state += (p[i] - state) * tapeLowPassCoefficient;
                p[i] = state;
            }
            tapeLowPass[ch] = state;
        }
        // At an on level of 0 the input stays as it was; at 1 SMASH still keeps 45 percent of it.
        for (int i = 0; i < count; ++i)
            samples[i] = samples[i] + (p[i] - samples[i]) * m.mix * bs[i];
    }
}

void Compressor::processChunk (float* left, float* right, int count) noexcept
{
    // The body has to be inlined into each lambda to be compiled for that lambda's instruction
    // set.
    cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2 { processChunkWith (left, right, count); },
                   [&] { processChunkWith (left, right, count); });
}

forcedinline void Compressor::processChunkWith (float* left, float* right, int count) noexcept
{
    float bs[chunkLength], ds[chunkLength];
    bool resting = false;
    for (int i = 0; i < count; ++i)
    {
        // The ramps are drawn here once for the whole chunk; processOne takes these values and
        // must not advance them again.
        bs[i] = onLevel.getNextValue();
        ds[i] = amount.getNextValue();
        resting = resting || bs[i] <= 0.0001f;
    }

    // Near off the stage may stop at any sample, so it goes one sample at a time.
    if (resting)
    {
        for (int i = 0; i < count; ++i)
            processOne (left[i], right[i], bs[i], ds[i]);
        return;
    }

    const auto& m = compModes[(size_t) mode];
    float levels[chunkLength];
    {
        float sideLeft = sideChain[0], sideRight = sideChain[1];
        float previousLeft = previousInput[0], previousRight = previousInput[1];
        for (int i = 0; i < count; ++i)
        {
            // The input's difference first: each sample's state then waits on one sum and one product.
            sideLeft = ((left[i] - previousLeft) + sideLeft) * sideChainPole;
            previousLeft = left[i];
            sideRight = ((right[i] - previousRight) + sideRight) * sideChainPole;
            previousRight = right[i];
            levels[i] = std::max (std::max (0.0f, std::abs (sideLeft)), std::abs (sideRight));
        }
        sideChain[0] = sideLeft;
        sideChain[1] = sideRight;
        previousInput[0] = previousLeft;
        previousInput[1] = previousRight;
    }

    float levelsDb[chunkLength];
    // Fills the last group of four so that no unset value reaches the logarithm: 6 samples set
    // slots 6 and 7. Their results are not used.
    for (int i = count; i < chunkLength && (i & 3) != 0; ++i)
        levels[i] = 1.0f;
    decibels (levels, levelsDb, count);

    const float slope = 1.0f - 1.0f / m.ratio;
    float gainsDb[chunkLength];
    if (mode == tape)
    {
        for (int i = 0; i < count; ++i)
        {
            nextEnvelope (gainReduction (levelsDb[i], m, slope, ds[i]));
            reductionDb = envelope * bs[i];
            gainsDb[i] = slope * (-m.depthDb * ds[i]) * 0.5f - envelope;
        }
    }
    else
    {
        // nextEnvelope without TAPE, its state in registers: the release is one long chain per sample.
        // GLUE's release moves by less than a step of a float over several samples, so the envelope goes on with
        // the last one while the exact one is worked out beside it; where they differ, the exact one is taken.
        const bool glueRelease = mode == glue;
        float env = envelope, reduction = reductionDb;
        float lastRelease = lastGlueRelease;
        for (int i = 0; i < count; ++i)
        {
            const float gr = gainReduction (levelsDb[i], m, slope, ds[i]);
            // The comparison and the formulas must stay the same as in nextEnvelope, or chunks and
            // single samples would drift apart.
            if (gr > env)
            {
                env = (1.0f - attackCoefficient) * gr + attackCoefficient * env;
            }
            else if (! glueRelease)
            {
                env = (1.0f - releaseCoefficient) * gr + releaseCoefficient * env;
            }
            else
            {
                // reduction still holds the previous sample's value here, as reductionDb does in
                // nextEnvelope.
                const float release = timeCoefficient (120.0 + 300.0 * juce::jlimit (0.0f, 1.0f, reduction / 6.0f), sampleRate);
                if (__builtin_expect (release == lastRelease, 1))
                {
                    env = (1.0f - lastRelease) * gr + lastRelease * env;
                }
                else
                {
                    lastRelease = release;
#if defined (__SSE2__)
                    // Both arms hold the same arithmetic, so without this barrier the compiler
                    // could merge them into one path that waits for the release.
                    asm volatile ("" : "+x" (lastRelease)); // a branch, not a select: the guess must not wait for the exact value
#endif
                    env = (1.0f - lastRelease) * gr + lastRelease * env;
                }
            }
            reduction = env * bs[i];
            gainsDb[i] = slope * (-m.depthDb * ds[i]) * 0.5f - env;
        }
        // Written back for the next chunk, the one-sample path and the meters.
        envelope = env;
        reductionDb = reduction;
        lastGlueRelease = lastRelease;
    }

    float gains[chunkLength];
    for (int i = count; i < chunkLength && (i & 3) != 0; ++i)
        gainsDb[i] = 0.0f;
    gainsFromDb (gainsDb, gains, count);

    applyGain (left, right, gains, bs, ds, count);
}
