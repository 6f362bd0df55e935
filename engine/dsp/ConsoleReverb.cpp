/*
 * A stereo reverb that does its work on every other sample: four damped combs in parallel, then
 * two all-passes in series, for each channel. The samples between get the midpoint of the last two
 * results. prepare has to run first, because it cuts one buffer into the twelve lines; until then
 * the output is silence. Processing copies the line state into a Lanes object, runs the samples
 * through it and stores the state back, while the slots themselves are written in place through
 * pointers.
 */
#include "engine/dsp/ConsoleReverb.h"

#include <juce_core/juce_core.h>

#include "engine/ChainMath.h"
#include "engine/dsp/CpuFeatures.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lengths in slots before scaling. prepare adds 23 (combs) or 11 (all-passes) for channel 1, so
// the two channels echo at different times.
constexpr int combTunings[] = { 1116, 1277, 1422, 1557 };
constexpr int allPassTunings[] = { 225, 341 };

// The chip keeps every value as a 16-bit word.
inline float toSixteenBit (float v) noexcept
{
    // Rounds to steps of 1/32767: 0.1 becomes 3276.7, then 3277, and comes back as about 0.10001.
    return roundHalfAway (v * 32767.0f) / 32767.0f;
}

inline float clampUnit (float v) noexcept
{
    return juce::jlimit (-1.0f, 1.0f, v);
}
}

void ConsoleReverb::prepare (double sampleRate)
{
    // A zero or negative rate would give useless line lengths, so 48000 stands in.
    if (sampleRate <= 0.0)
        sampleRate = 48000.0;

    // The lines advance at half the rate, so the scale is 1 at 44100 Hz. There comb 0 gets 1116 *
    // 0.62 = 691 slots on channel 0 and 1139 * 0.62 = 706 on channel 1. The minimum of 8 keeps
    // every line non-empty, which run relies on to make progress.
    const double scale = sampleRate * 0.5 / 22050.0;
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < numCombs; ++i)
            combs[(size_t) (c * numCombs + i)].length = std::max (8, static_cast<int> ((combTunings[i] + 23 * c) * scale * 0.62));
        for (int i = 0; i < numAllPasses; ++i)
            allPasses[(size_t) (c * numAllPasses + i)].length = std::max (8, static_cast<int> ((allPassTunings[i] + 11 * c) * scale));
    }

    // One allocation for all twelve lines, so that a step's slots lie close together.
    size_t total = 0;
    for (const auto& line : combs)
        total += (size_t) line.length;
    for (const auto& line : allPasses)
        total += (size_t) line.length;
    // Must come before the lines are placed: assign may move the buffer, and each line keeps a raw
    // pointer into it.
    storage.assign (total, 0.0f);
    float* next = storage.data();
    auto place = [&next] (Line& line)
    {
        line.samples = next;
        line.position = 0;
        line.damping = 0.0f;
        next += line.length;
    };
    for (auto& line : combs)
        place (line);
    for (auto& line : allPasses)
        place (line);

    // false means that the next sample is a computed one.
    halfRateToggle = false;
    currentLeft = currentRight = previousLeft = previousRight = 0.0f;
    prepared = true;
}

void ConsoleReverb::clear() noexcept
{
    // With every slot zero it makes no difference where a line stands, so the positions can stay.
    std::fill (storage.begin(), storage.end(), 0.0f);
    for (auto& line : combs)
        line.damping = 0.0f;
    for (auto& line : allPasses)
        line.damping = 0.0f;

    // The output history goes too: otherwise the last tail (or a NaN) would leak out after a clear.
    currentLeft = currentRight = previousLeft = previousRight = 0.0f;
}

void ConsoleReverb::reset() noexcept
{
    clear();
    halfRateToggle = false;
}

// The lines' state in locals for the length of a call, so that it stays in registers (the caller's samples
// could alias the members otherwise).
struct ConsoleReverb::Lanes
{
    // All twelve lines share one index: combs at 0 to 7, all-passes at 8 to 11, channel 0 first in
    // each group. Channel 1's first all-pass is therefore 8 + 2 = 10. Only the combs have damping.
    float* samples[2 * numCombs + 2 * numAllPasses];
    int position[2 * numCombs + 2 * numAllPasses], size[2 * numCombs + 2 * numAllPasses];
    float damping[2 * numCombs];
    bool halfRateToggle;
    float currentLeft, currentRight, previousLeft, previousRight;

    explicit Lanes (ConsoleReverb& r) noexcept
        : halfRateToggle (r.halfRateToggle), currentLeft (r.currentLeft), currentRight (r.currentRight),
          previousLeft (r.previousLeft), previousRight (r.previousRight)
    {
        for (int j = 0; j < 2 * numCombs; ++j)
        {
            auto& line = r.combs[(size_t) j];
            samples[j] = line.samples;
            position[j] = line.position;
            size[j] = line.size();
            damping[j] = line.damping;
        }
        for (int j = 0; j < 2 * numAllPasses; ++j)
        {
            auto& line = r.allPasses[(size_t) j];
            samples[2 * numCombs + j] = line.samples;
            position[2 * numCombs + j] = line.position;
            size[2 * numCombs + j] = line.size();
        }
    }

    // Pointers and sizes don't change during a run, so only positions, damping, clock and output
    // history go back.
    void storeInto (ConsoleReverb& r) const noexcept
    {
        for (int j = 0; j < 2 * numCombs; ++j)
        {
            r.combs[(size_t) j].position = position[j];
            r.combs[(size_t) j].damping = damping[j];
        }
        for (int j = 0; j < 2 * numAllPasses; ++j)
            r.allPasses[(size_t) j].position = position[2 * numCombs + j];
        r.halfRateToggle = halfRateToggle;
        r.currentLeft = currentLeft;
        r.currentRight = currentRight;
        r.previousLeft = previousLeft;
        r.previousRight = previousRight;
    }

    // One sample at the half rate's clock; off every other one. slots[j] is line j's current slot.
    forcedinline void step (float& left, float& right, float room, bool shortTail, float* const* slots) noexcept
    {
        const bool interpolate = halfRateToggle;
        halfRateToggle = ! halfRateToggle;

        if (interpolate)
        {
            // The input of this sample is dropped. With results A then B, the step that computes B
            // puts out A, this one puts out (A + B) / 2, and the next computed step puts out B.
            left = previousLeft + (currentLeft - previousLeft) * 0.5f;
            right = previousRight + (currentRight - previousRight) * 0.5f;
            return;
        }

        // For room 0 to 1 this gives 0.72 to 0.92, or 0.62 to 0.74 for the short tail. Staying
        // below 1 is what makes the combs decay.
        const float feedback = shortTail ? room * 0.12f + 0.62f : room * 0.2f + 0.72f;
#if defined (__SSE2__)
        // Both channels' roundings in the lanes of one vector, each lane as toSixteenBit (clampUnit (v)).
        using simd::Float4;
        auto sixteenBitUnit = [] (Float4 v) __attribute__ ((always_inline))
        {
            v = v < -1.0f ? Float4 {} - 1.0f : (1.0f < v ? Float4 {} + 1.0f : v);
            return roundHalfAway4 (v * 32767.0f) / 32767.0f;
        };
        const Float4 in = sixteenBitUnit (Float4 { left, right, 0.0f, 0.0f } * 0.35f);
        const float inL = in[0], inR = in[1];
#else
        const float inL = toSixteenBit (clampUnit (left * 0.35f));
        const float inR = toSixteenBit (clampUnit (right * 0.35f));
#endif
        // Each channel takes a fifth of the other, from values already rounded.
        const float inputs[2] = { inL + 0.2f * inR, inR + 0.2f * inL };
        float results[2];

        for (int c = 0; c < 2; ++c)
        {
            float sum = 0.0f;
#if defined (__SSE2__)
            // A channel's four combs side by side: the same operations lane by lane.
            const int base = c * numCombs;
            Float4 o, d;
            for (int i = 0; i < numCombs; ++i)
            {
                o[i] = *slots[base + i];
                d[i] = damping[base + i];
            }
            // A one-pole low-pass inside the feedback loop: with o at 1 the state goes 0, 0.45,
            // 0.6975, so high frequencies fade sooner. The sum below takes the undamped o.
            d += (o - d) * 0.45f;
            const Float4 v = sixteenBitUnit (d * feedback + inputs[c]);
            for (int i = 0; i < numCombs; ++i)
            {
                *slots[base + i] = v[i];
                damping[base + i] = d[i];
                // Added in index order, as in the scalar branch, since float sums depend on the
                // order.
                sum += o[i];
            }
#else
            for (int i = 0; i < numCombs; ++i)
            {
                const int j = c * numCombs + i;
                float& slot = *slots[j];
                const float o = slot;
                damping[j] += (o - damping[j]) * 0.45f;
                slot = toSixteenBit (clampUnit (damping[j] * feedback + inputs[c]));
                sum += o;
            }
#endif

            for (int i = 0; i < numAllPasses; ++i)
            {
                float& slot = *slots[2 * numCombs + c * numAllPasses + i];
                const float b = slot;
                // The slot needs sum as it came in, so it is written before sum is replaced. It is
                // stored unclamped and unrounded. An input of 1 into an empty line gives -0.5 now
                // and 1 when the slot comes round again.
                slot = b * 0.5f + sum;
                sum = b - sum * 0.5f;
            }

            results[c] = sum * 0.3f;
        }
#if defined (__SSE2__)
        const Float4 out = sixteenBitUnit (Float4 { results[0], results[1], 0.0f, 0.0f });
        results[0] = out[0];
        results[1] = out[1];
#else
        for (float& result : results)
            result = toSixteenBit (clampUnit (result));
#endif

        // The history shifts before the output is taken, which makes the wet signal one computed
        // sample late.
        previousLeft = currentLeft;
        previousRight = currentRight;
        currentLeft = results[0];
        currentRight = results[1];
        left = previousLeft;
        right = previousRight;
    }

    /** n samples: the lines move on in runs that end where the first of them wraps, so that a step finds its
        slots one further along without a check for each line. */
    forcedinline void run (const float* left, const float* right, const float* rooms, float* wetLeft, float* wetRight,
                           int n, bool shortTail) noexcept
    {
        constexpr int lines = 2 * numCombs + 2 * numAllPasses;
        int i = 0;
        while (i < n)
        {
            int steps = size[0] - position[0];
            float* slots[lines];
            for (int j = 0; j < lines; ++j)
            {
                // Positions are below their sizes here, so steps is at least 1. A line of 691
                // slots at position 689 limits the run to 2 computed samples.
                steps = std::min (steps, size[j] - position[j]);
                slots[j] = samples[j] + position[j];
            }
            int taken = 0;
            for (; i < n; ++i)
            {
                const bool computes = ! halfRateToggle;
                if (computes)
                {
                    // Leaves i alone, so the same sample is handled in the next run with fresh
                    // slots. Interpolated samples use no slot and can still follow the last
                    // computed one.
                    if (taken == steps)
                        break;
                    ++taken;
                }
                // Both inputs are read before any output is written, so the buffers may be the
                // same.
                float l = left[i], r = right[i];
                step (l, r, rooms[i], shortTail, slots);
                if (computes) // every line on by one
                    for (int j = 0; j < lines; ++j)
                        ++slots[j];
                wetLeft[i] = l;
                wetRight[i] = r;
            }
            for (int j = 0; j < lines; ++j)
            {
                position[j] += taken;
                // taken never exceeds steps, so a position can reach its size but not pass it, and
                // going back to 0 is enough.
                if (position[j] >= size[j])
                    position[j] = 0;
            }
        }
    }
};

void ConsoleReverb::process (float& left, float& right, float room, bool shortTail) noexcept
{
    if (! prepared)
    {
        left = right = 0.0f;
        return;
    }
    Lanes lanes (*this);
    lanes.run (&left, &right, &room, &left, &right, 1, shortTail);
    lanes.storeInto (*this);
}

void ConsoleReverb::processBlock (const float* left, const float* right, const float* rooms, float* wetLeft,
                                  float* wetRight, int n, bool shortTail) noexcept
{
    // processBlockWith is inlined into both lambdas, so its loops are built once for AVX2 and once
    // for the baseline.
    cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2 { processBlockWith (left, right, rooms, wetLeft, wetRight, n, shortTail); },
                   [&] { processBlockWith (left, right, rooms, wetLeft, wetRight, n, shortTail); });
}

forcedinline void ConsoleReverb::processBlockWith (const float* left, const float* right, const float* rooms,
                                                   float* wetLeft, float* wetRight, int n, bool shortTail) noexcept
{
    if (! prepared)
    {
        std::fill (wetLeft, wetLeft + n, 0.0f);
        std::fill (wetRight, wetRight + n, 0.0f);
        return;
    }
    // The run changes the slots directly, so storeInto has to follow it; otherwise the positions
    // would no longer match what the lines hold.
    Lanes lanes (*this);
    lanes.run (left, right, rooms, wetLeft, wetRight, n, shortTail);
    lanes.storeInto (*this);
}

