#include "engine/VerbStage.h"

#include <algorithm>
#include <cmath>

#include "engine/ChainMath.h"
#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/FastMath.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr float idleBelow = 0.001f;

// Where a line of the given length is read at a position up to one length behind its start: the two slots either
// side and the fraction between them.
struct LineRead
{
    int i0, i1;
    float u;
};

forcedinline LineRead lineRead (float position, int length) noexcept
{
    if (position < 0.0f)
        position += static_cast<float> (length);
    const auto floorPosition = std::floor (position);
    int i0 = static_cast<int> (floorPosition);
    if (i0 >= length)
        i0 -= length;
    return { i0, i0 + 1 < length ? i0 + 1 : 0, position - floorPosition };
}
}

namespace
{
// The framework's guard against denormals on Intel processors, as its reverb applies it.
inline void undenormalise (float& x) noexcept
{
#if JUCE_INTEL
    x += 0.1f;
    x -= 0.1f;
#else
    juce::ignoreUnused (x);
#endif
}

}

namespace
{
constexpr size_t floatsPerCacheLine = 64 / sizeof (float);

size_t roundUpToCacheLine (size_t floats) noexcept
{
    return (floats + floatsPerCacheLine - 1) / floatsPerCacheLine * floatsPerCacheLine;
}
}

void VerbStage::RoomReverb::Line::setSize (int newSize, int newMirror) noexcept
{
    newSize = std::max (1, newSize);
    if (size != newSize || mirror != newMirror)
    {
        index = 0;
        size = newSize;
        mirror = newMirror;
    }
    last = 0.0f;
}

size_t VerbStage::RoomReverb::Line::span() const noexcept
{
    return roundUpToCacheLine ((size_t) (size + mirror));
}

VerbStage::RoomReverb::RoomReverb()
{
    setParameters (juce::Reverb::Parameters());
    setSampleRate (44100.0);
}

void VerbStage::RoomReverb::setSampleRate (double rate)
{
    static const short combTunings[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 }; // at 44.1 kHz
    static const short allPassTunings[] = { 556, 441, 341, 225 };
    const int stereoSpread = 23;
    const int intSampleRate = (int) rate;

    for (int i = 0; i < numCombs; ++i)
    {
        comb[0][(size_t) i].setSize ((intSampleRate * combTunings[i]) / 44100, maxChunk);
        comb[1][(size_t) i].setSize ((intSampleRate * (combTunings[i] + stereoSpread)) / 44100, maxChunk);
    }
    for (int i = 0; i < numAllPasses; ++i)
    {
        allPass[0][(size_t) i].setSize ((intSampleRate * allPassTunings[i]) / 44100, 0);
        allPass[1][(size_t) i].setSize ((intSampleRate * (allPassTunings[i] + stereoSpread)) / 44100, 0);
    }

    chunkLength = maxChunk;
    for (const auto* lines : { &comb[0], &comb[1] })
        for (const auto& line : *lines)
            chunkLength = std::min (chunkLength, line.size);
    for (const auto* lines : { &allPass[0], &allPass[1] })
        for (const auto& line : *lines)
            chunkLength = std::min (chunkLength, line.size);

    const double smoothTime = 0.01;
    damping.reset (rate, smoothTime);
    feedback.reset (rate, smoothTime);
    dryGain.reset (rate, smoothTime);
    wetGain1.reset (rate, smoothTime);
    wetGain2.reset (rate, smoothTime);
}

void VerbStage::RoomReverb::setParameters (const juce::Reverb::Parameters& p) noexcept
{
    const float wet = p.wetLevel * 3.0f;
    dryGain.setTargetValue (p.dryLevel * 2.0f);
    wetGain1.setTargetValue (0.5f * wet * (1.0f + p.width));
    wetGain2.setTargetValue (0.5f * wet * (1.0f - p.width));
    const bool frozen = p.freezeMode >= 0.5f;
    gain = frozen ? 0.0f : 0.015f;
    damping.setTargetValue (frozen ? 0.0f : p.damping * 0.4f);
    feedback.setTargetValue (frozen ? 1.0f : p.roomSize * 0.28f + 0.7f);
}

size_t VerbStage::RoomReverb::storageSize() const noexcept
{
    size_t floats = 0;
    for (const auto* lines : { &comb[0], &comb[1] })
        for (const auto& line : *lines)
            floats += line.span();
    for (const auto* lines : { &allPass[0], &allPass[1] })
        for (const auto& line : *lines)
            floats += line.span();
    return floats;
}

void VerbStage::RoomReverb::attach (float* storage) noexcept
{
    // A channel's combs side by side, then its all-passes: the order in which a chunk walks them.
    for (int c = 0; c < 2; ++c)
        for (auto& line : comb[(size_t) c])
        {
            line.buffer = storage;
            storage += line.span();
        }
    for (int c = 0; c < 2; ++c)
        for (auto& line : allPass[(size_t) c])
        {
            line.buffer = storage;
            storage += line.span();
        }
    reset();
}

void VerbStage::RoomReverb::reset() noexcept
{
    auto clearLine = [] (Line& line)
    {
        if (line.buffer != nullptr)
            std::fill (line.buffer, line.buffer + line.size + line.mirror, 0.0f);
        line.last = 0.0f;
    };
    for (auto* lines : { &comb[0], &comb[1] })
        for (auto& line : *lines)
            clearLine (line);
    for (auto* lines : { &allPass[0], &allPass[1] })
        for (auto& line : *lines)
            clearLine (line);
}

namespace
{
// The framework's undenormalise on four values at once.
inline simd::Float4 undenormalise4 (simd::Float4 x) noexcept
{
#if JUCE_INTEL
    x += 0.1f;
    x -= 0.1f;
#endif
    return x;
}

// Eight floats side by side: the wide paths (compiled for AVX2 where they run, plain vector code otherwise).
using simd::Float8;
using simd::Int8;

template <typename Vector>
forcedinline Vector undenormalise8 (Vector x) noexcept
{
#if JUCE_INTEL
    x += 0.1f;
    x -= 0.1f;
#endif
    return x;
}

template <typename Vector = Float8>
forcedinline Vector joinHalves (simd::Float4 low, simd::Float4 high) noexcept
{
    // One lane insert, where building the vector element by element costs one insert per lane.
    return (Vector) __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

template <typename Vector>
forcedinline void splitHalves (Vector x, simd::Float4& low, simd::Float4& high) noexcept
{
    low = __builtin_shufflevector (x, x, 0, 1, 2, 3);
    high = __builtin_shufflevector (x, x, 4, 5, 6, 7);
}

// Four rows of four in each half of four vectors: row k of a half becomes its column k (no lane crosses halves).
template <typename Vector>
forcedinline void transposeHalves (Vector* r) noexcept
{
    const Vector t0 = __builtin_shuffle (r[0], r[1], Int8 { 0, 8, 1, 9, 4, 12, 5, 13 });
    const Vector t1 = __builtin_shuffle (r[0], r[1], Int8 { 2, 10, 3, 11, 6, 14, 7, 15 });
    const Vector t2 = __builtin_shuffle (r[2], r[3], Int8 { 0, 8, 1, 9, 4, 12, 5, 13 });
    const Vector t3 = __builtin_shuffle (r[2], r[3], Int8 { 2, 10, 3, 11, 6, 14, 7, 15 });
    r[0] = __builtin_shuffle (t0, t2, Int8 { 0, 1, 8, 9, 4, 5, 12, 13 });
    r[1] = __builtin_shuffle (t0, t2, Int8 { 2, 3, 10, 11, 6, 7, 14, 15 });
    r[2] = __builtin_shuffle (t1, t3, Int8 { 0, 1, 8, 9, 4, 5, 12, 13 });
    r[3] = __builtin_shuffle (t1, t3, Int8 { 2, 3, 10, 11, 6, 7, 14, 15 });
}

// Four floats from low and four from high as one vector, and back.
template <typename Vector = Float8>
forcedinline Vector loadHalves (const float* low, const float* high) noexcept
{
    simd::Float4 a, b;
    std::memcpy (&a, low, sizeof a);
    std::memcpy (&b, high, sizeof b);
    return joinHalves<Vector> (a, b);
}

template <typename Vector>
forcedinline void storeHalves (Vector x, float* low, float* high) noexcept
{
    simd::Float4 a, b;
    splitHalves (x, a, b);
    std::memcpy (low, &a, sizeof a);
    std::memcpy (high, &b, sizeof b);
}

// A comb's ring keeps a copy of its first maxChunk values behind its end, so that a chunk can run in place from
// any index on; after the chunk has written [index, index + n), the copy and the front are brought level again.
inline void levelMirror (float* ring, int size, int mirror, int index, int n) noexcept
{
    const int end = index + n;
    if (end > size)
        std::memcpy (ring, ring + size, sizeof (float) * (size_t) (end - size));
    if (index < mirror)
        std::memcpy (ring + size + index, ring + index, sizeof (float) * (size_t) (std::min (end, mirror) - index));
}
}

namespace
{
// One all-pass step of a sample through the ring slot b.
forcedinline float allPassStep (float y, float& b) noexcept
{
    const float bufferedValue = b;
    float temp = y + (bufferedValue * 0.5f);
    undenormalise (temp);
    b = temp;
    return bufferedValue - y;
}

// n samples of y through four all-passes in series, whose rings do not wrap within the n slots given.
forcedinline void allPassRun (float* __restrict y, float* __restrict b0, float* __restrict b1, float* __restrict b2,
                              float* __restrict b3, int n) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        float v = y[k];
        v = allPassStep (v, b0[k]);
        v = allPassStep (v, b1[k]);
        v = allPassStep (v, b2[k]);
        v = allPassStep (v, b3[k]);
        y[k] = v;
    }
}

// A smoothed value's next n values; a value that is not gliding gives its target, as getNextValue does.
inline void nextValues (juce::SmoothedValue<float>& value, float* out, int n) noexcept
{
    if (! value.isSmoothing())
    {
        std::fill (out, out + n, value.getTargetValue());
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = value.getNextValue();
}
}

template <bool Wide, typename Begin, typename Feed, typename Finish>
forcedinline void VerbStage::RoomReverb::processStereo (int numSamples, Begin&& begin, Feed&& feed,
                                                        Finish&& finish) noexcept
{
    // No line is shorter than a chunk, so within a chunk no sample reads a slot that the chunk has written: each
    // line can run over the whole chunk at once, with the same operations per sample as the framework's loop.
    // feed (i) gives sample i's input of both channels in lanes 0 and 1; it runs inside the combs' loop, so that
    // its own recursion and the combs' go on at the same time. finish (start, n, left, right) takes the output.
    using simd::Float4;
    constexpr int lanes = 4, groups = 2 * numCombs / lanes;
    float* lines[2 * numCombs];
    alignas (16) float damp[maxChunk], keep[maxChunk], feedLevel[maxChunk], input[maxChunk];
    alignas (16) float in[2][maxChunk], out[2][maxChunk];
    alignas (16) float dry[maxChunk], wet1[maxChunk], wet2[maxChunk];

    for (int start = 0; start < numSamples; start += chunkLength)
    {
        const int n = std::min (chunkLength, numSamples - start);
        begin (start, n);

        nextValues (damping, damp, n);
        nextValues (feedback, feedLevel, n);
        for (int i = 0; i < n; ++i)
            keep[i] = 1.0f - damp[i];

        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < numCombs; ++j)
            {
                auto& line = comb[(size_t) c][(size_t) j];
                lines[c * numCombs + j] = line.buffer + line.index;
            }

        // The comb outputs summed in the framework's order.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
            {
                float sum = 0.0f;
                for (int j = 0; j < numCombs; ++j)
                    sum += lines[c * numCombs + j][i];
                out[c][i] = sum;
            }

        // The combs' damping, four combs side by side; the chunk's outputs are replaced by what goes back in.
        Float4 last[groups];
        Float8 lastWide[2];
        juce::ignoreUnused (lastWide);
        for (int g = 0; g < groups; ++g)
            for (int k = 0; k < lanes; ++k)
                last[g][k] = comb[(size_t) (g / 2)][(size_t) ((g % 2) * lanes + k)].last;

        // The input runs one step of the loop ahead of the combs (in order, each sample once), so that a loop step
        // holds the next samples' input recursion beside this one's combs.
        int taken = 0;
        auto takeOne = [&]() noexcept
        {
            const Float4 x = feed (start + taken);
            in[0][taken] = x[0];
            in[1][taken] = x[1];
            input[taken] = (x[0] + x[1]) * gain;
            ++taken;
        };
        auto takeUpTo = [&] (int end) noexcept
        {
            while (taken < end)
                takeOne();
        };

        auto step = [&] (Float4 o, Float4& state, int i) noexcept
        {
            state = (o * keep[i]) + (state * damp[i]);
            state = undenormalise4 (state);
            return undenormalise4 (input[i] + (state * feedLevel[i]));
        };

        int i = 0;
        if constexpr (Wide)
        {
            // Eight combs of a channel side by side, eight samples at a time, both channels and the input of the
            // next eight samples in one step loop, so that their three recursions go on at the same time.
            for (int c = 0; c < 2; ++c)
                lastWide[c] = joinHalves (last[2 * c], last[2 * c + 1]);
            if (n >= 8)
                takeUpTo (8);
            for (; i + 8 <= n; i += 8)
            {
                // Comb k's four samples go into the low half of vector k, comb k + 4's into its high half, so
                // that one transpose within the halves gives a sample's eight combs (and back on the way out).
                Float8 v[2][8];
                for (int c = 0; c < 2; ++c)
                {
                    float* const* const rows = lines + c * numCombs;
                    for (int h = 0; h < 2; ++h)
                    {
                        for (int k = 0; k < 4; ++k)
                            v[c][4 * h + k] = loadHalves (rows[k] + i + 4 * h, rows[k + 4] + i + 4 * h);
                        transposeHalves (v[c] + 4 * h);
                    }
                }
                for (int k = 0; k < 8; ++k)
                {
                    // the input is always exactly eight samples ahead here
                    if (i + 8 + k < n)
                        takeOne();
                    for (int c = 0; c < 2; ++c)
                    {
                        lastWide[c] = (v[c][k] * keep[i + k]) + (lastWide[c] * damp[i + k]);
                        lastWide[c] = undenormalise8 (lastWide[c]);
                        v[c][k] = undenormalise8 (input[i + k] + (lastWide[c] * feedLevel[i + k]));
                    }
                }
                for (int c = 0; c < 2; ++c)
                {
                    float* const* const rows = lines + c * numCombs;
                    for (int h = 0; h < 2; ++h)
                    {
                        transposeHalves (v[c] + 4 * h);
                        for (int k = 0; k < 4; ++k)
                            storeHalves (v[c][4 * h + k], rows[k] + i + 4 * h, rows[k + 4] + i + 4 * h);
                    }
                }
            }
            for (int c = 0; c < 2; ++c)
                splitHalves (lastWide[c], last[2 * c], last[2 * c + 1]);
        }
#if defined (__SSE2__)
        for (; i + lanes <= n; i += lanes)
        {
            takeUpTo (std::min (n, i + 2 * lanes));
            for (int g = 0; g < groups; ++g)
            {
                float* const* const rows = lines + g * lanes;
                Float4 v[lanes];
                for (int k = 0; k < lanes; ++k)
                    std::memcpy (&v[k], rows[k] + i, sizeof (Float4));
                // Four samples of four combs become four combs' values per sample, and back.
                simd::transpose (v[0], v[1], v[2], v[3]);
                for (int k = 0; k < lanes; ++k)
                    v[k] = step (v[k], last[g], i + k);
                simd::transpose (v[0], v[1], v[2], v[3]);
                for (int k = 0; k < lanes; ++k)
                    std::memcpy (rows[k] + i, &v[k], sizeof (Float4));
            }
        }
#endif
        for (; i < n; ++i)
        {
            takeUpTo (i + 1);
            for (int g = 0; g < groups; ++g)
            {
                float* const* const rows = lines + g * lanes;
                Float4 o;
                for (int k = 0; k < lanes; ++k)
                    o[k] = rows[k][i];
                const Float4 t = step (o, last[g], i);
                for (int k = 0; k < lanes; ++k)
                    rows[k][i] = t[k];
            }
        }

        for (int g = 0; g < groups; ++g)
            for (int k = 0; k < lanes; ++k)
                comb[(size_t) (g / 2)][(size_t) ((g % 2) * lanes + k)].last = last[g][k];

        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < numCombs; ++j)
            {
                auto& line = comb[(size_t) c][(size_t) j];
                const int size = line.size;
                levelMirror (line.buffer, size, maxChunk, line.index, n);
                line.index += n;
                if (line.index >= size)
                    line.index -= size;
            }

        // The all-passes in series, all four at once over the runs in which no ring wraps: a sample goes
        // through them in order as before, and no slot is read twice within a chunk.
        for (int c = 0; c < 2; ++c)
        {
            auto& passes = allPass[(size_t) c];
            for (int done = 0; done < n;)
            {
                int run = n - done;
                for (const auto& pass : passes)
                    run = std::min (run, pass.size - pass.index);
                static_assert (numAllPasses == 4);
                allPassRun (out[c] + done, passes[0].buffer + passes[0].index, passes[1].buffer + passes[1].index,
                            passes[2].buffer + passes[2].index, passes[3].buffer + passes[3].index, run);
                done += run;
                for (auto& pass : passes)
                {
                    pass.index += run;
                    if (pass.index >= pass.size)
                        pass.index = 0;
                }
            }
        }

        nextValues (dryGain, dry, n);
        nextValues (wetGain1, wet1, n);
        nextValues (wetGain2, wet2, n);
        for (int k = 0; k < n; ++k)
        {
            const float o0 = out[0][k], o1 = out[1][k];
            in[0][k] = o0 * wet1[k] + o1 * wet2[k] + in[0][k] * dry[k];
            in[1][k] = o1 * wet1[k] + o0 * wet2[k] + in[1][k] * dry[k];
        }
        finish (start, n, in[0], in[1]);
    }
}

void VerbStage::RoomReverb::processMono (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float input = samples[i] * gain;
        float output = 0.0f;
        const float damp = damping.getNextValue();
        const float feedbackLevel = feedback.getNextValue();

        for (auto& line : comb[0])
        {
            const float o = line.buffer[(size_t) line.index];
            line.last = (o * (1.0f - damp)) + (line.last * damp);
            undenormalise (line.last);
            float temp = input + (line.last * feedbackLevel);
            undenormalise (temp);
            line.buffer[(size_t) line.index] = temp;
            if (line.index < maxChunk)
                line.buffer[(size_t) (line.size + line.index)] = temp;
            if (++line.index >= line.size)
                line.index = 0;
            output += o;
        }

        for (auto& line : allPass[0])
        {
            const float bufferedValue = line.buffer[(size_t) line.index];
            float temp = output + (bufferedValue * 0.5f);
            undenormalise (temp);
            line.buffer[(size_t) line.index] = temp;
            if (++line.index >= line.size)
                line.index = 0;
            output = bufferedValue - output;
        }

        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        samples[i] = output * wet1 + samples[i] * dry;
    }
}

namespace
{
// The wet signal's steps (when the room has them) and the mix into the dry signal, over n samples.
inline void mixWet (float* x, const float* w, const float* dryGains, const float* wetGains, int n, float levels) noexcept
{
    int k = 0;
#if defined (__SSE2__)
    using simd::Float4;
    for (; k + 4 <= n; k += 4)
    {
        Float4 wv, xv, dv, gv;
        std::memcpy (&wv, w + k, sizeof wv);
        std::memcpy (&xv, x + k, sizeof xv);
        std::memcpy (&dv, dryGains + k, sizeof dv);
        std::memcpy (&gv, wetGains + k, sizeof gv);
        if (levels > 0.0f)
            wv = roundHalfAway4 (levels * wv) / levels;
        xv = xv * dv + wv * gv;
        std::memcpy (x + k, &xv, sizeof xv);
    }
#endif
    for (; k < n; ++k)
    {
        float v = w[k];
        if (levels > 0.0f)
            v = roundHalfAway (levels * v) / levels;
        x[k] = x[k] * dryGains[k] + v * wetGains[k];
    }
}
} // namespace

void VerbStage::prepare (double newSampleRate, int maxBlock)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;

    amount.reset (sampleRate, 0.05);
    amount.setCurrentAndTargetValue (0.0f);

    juce::ignoreUnused (maxBlock);
    preDelayLength = static_cast<int> (0.08 * sampleRate) + 4;
    reverb.setSampleRate (sampleRate);

    // One allocation for every line, its start on a cache line: the pre-delay lines, then the reverb's.
    const size_t preDelaySpan = roundUpToCacheLine ((size_t) preDelayLength);
    const size_t needed = 2 * preDelaySpan + reverb.storageSize() + floatsPerCacheLine;
    if (lineStorage.size() != needed)
        lineStorage.assign (needed, 0.0f);
    auto* base = lineStorage.data();
    base += (floatsPerCacheLine - (reinterpret_cast<std::uintptr_t> (base) / sizeof (float)) % floatsPerCacheLine)
            % floatsPerCacheLine;
    preDelayLine = { base, base + preDelaySpan };
    reverb.attach (base + 2 * preDelaySpan);

    consoleReverb.prepare (sampleRate);
    consoleReverb.clear();
    clear();
}

void VerbStage::clear() noexcept
{
    reverb.reset();
    for (auto* line : preDelayLine)
        if (line != nullptr)
            std::fill (line, line + preDelayLength, 0.0f);
    writeIndex = 0;
    currentPreDelay = -1.0f;
    for (auto& t : tail)
        t = TailFilter();
}

template <bool Wide>
forcedinline void VerbStage::processStereoRoom (float* const* channels, int numSamples, float preDelayTarget,
                                               float preDelayGlide, float highPassPole, float lowPassCoefficient,
                                               float levels, float wetGain) noexcept
{
    using simd::Float4;
    float* const left = channels[0];
    float* const right = channels[1];
    float* const lineLeft = preDelayLine[0];
    float* const lineRight = preDelayLine[1];
    const int length = preDelayLength;

    // The pre-delay and the tail filters with both channels side by side, in locals that stay in registers.
    float preDelay = currentPreDelay;
    int w = writeIndex;
    Float4 previousInput = { tail[0].previousInput, tail[1].previousInput, 0.0f, 0.0f };
    Float4 highPass = { tail[0].highPass, tail[1].highPass, 0.0f, 0.0f };
    Float4 lowPass = { tail[0].lowPass, tail[1].lowPass, 0.0f, 0.0f };

    // The pre-delay's reads of a chunk, made before the chunk's combs run.
    alignas (16) float readLeft[maxChunkOfRoom], readRight[maxChunkOfRoom];
    int chunkStart = 0;
    auto begin = [&] (int start, int n) noexcept
    {
        chunkStart = start;
        // Settled (a step would not move it) and far enough back that no sample of the chunk reads a slot a later
        // sample writes: the whole chunk's writes can go first, and the reads follow with the same operations.
        const bool settled = preDelay + (preDelayTarget - preDelay) * preDelayGlide == preDelay;
        if (settled && n + static_cast<int> (preDelay) + 2 <= length)
        {
            const int firstRun = std::min (n, length - w);
            std::memcpy (lineLeft + w, left + start, sizeof (float) * (size_t) firstRun);
            std::memcpy (lineRight + w, right + start, sizeof (float) * (size_t) firstRun);
            std::memcpy (lineLeft, left + start + firstRun, sizeof (float) * (size_t) (n - firstRun));
            std::memcpy (lineRight, right + start + firstRun, sizeof (float) * (size_t) (n - firstRun));

            alignas (16) std::int32_t first[maxChunkOfRoom], second[maxChunkOfRoom];
            alignas (16) float fraction[maxChunkOfRoom];
            int k = 0;
#if defined (__SSE2__)
            using simd::Int4;
            const Int4 lengths = Int4 {} + length;
            const Float4 lengthsFloat = Float4 {} + static_cast<float> (length);
            for (; k + 4 <= n; k += 4)
            {
                Int4 index = Int4 { 0, 1, 2, 3 } + (w + k);
                index = index >= lengths ? index - lengths : index;
                Float4 position = __builtin_convertvector (index, Float4) - preDelay;
                position = position < 0.0f ? position + lengthsFloat : position;
                // position >= 0, so truncation is the floor
                Int4 i0 = __builtin_convertvector (position, Int4);
                const Float4 floorPosition = __builtin_convertvector (i0, Float4);
                i0 = i0 >= lengths ? i0 - lengths : i0;
                const Int4 i1 = i0 + 1 < lengths ? i0 + 1 : Int4 {};
                const Float4 u = position - floorPosition;
                std::memcpy (first + k, &i0, sizeof i0);
                std::memcpy (second + k, &i1, sizeof i1);
                std::memcpy (fraction + k, &u, sizeof u);
            }
#endif
            for (; k < n; ++k)
            {
                int index = w + k;
                if (index >= length)
                    index -= length;
                const auto read = lineRead (static_cast<float> (index) - preDelay, length);
                first[k] = read.i0;
                second[k] = read.i1;
                fraction[k] = read.u;
            }
            k = 0;
            for (; k + 4 <= n; k += 4)
            {
                Float4 u;
                std::memcpy (&u, fraction + k, sizeof u);
                const Float4 l0 = simd::gather (lineLeft, first + k), r0 = simd::gather (lineRight, first + k);
                const Float4 l = l0 + (simd::gather (lineLeft, second + k) - l0) * u;
                const Float4 r = r0 + (simd::gather (lineRight, second + k) - r0) * u;
                std::memcpy (readLeft + k, &l, sizeof l);
                std::memcpy (readRight + k, &r, sizeof r);
            }
            for (; k < n; ++k)
            {
                const float l0 = lineLeft[first[k]], l1 = lineLeft[second[k]];
                const float r0 = lineRight[first[k]], r1 = lineRight[second[k]];
                readLeft[k] = l0 + (l1 - l0) * fraction[k];
                readRight[k] = r0 + (r1 - r0) * fraction[k];
            }
            w += n;
            if (w >= length)
                w -= length;
            return;
        }

        for (int k = 0; k < n; ++k)
        {
            preDelay += (preDelayTarget - preDelay) * preDelayGlide;
            const auto [i0, i1, u] = lineRead (static_cast<float> (w) - preDelay, length);

            lineLeft[w] = left[start + k];
            lineRight[w] = right[start + k];
            readLeft[k] = lineLeft[i0] + (lineLeft[i1] - lineLeft[i0]) * u;
            readRight[k] = lineRight[i0] + (lineRight[i1] - lineRight[i0]) * u;
            if (++w >= length)
                w = 0;
        }
    };

    auto feed = [&] (int i) noexcept
    {
        const Float4 v = { readLeft[i - chunkStart], readRight[i - chunkStart], 0.0f, 0.0f };
        highPass = (v + highPass - previousInput) * highPassPole;
        previousInput = v;
        lowPass += (highPass - lowPass) * lowPassCoefficient;
        return lowPass;
    };

    auto finish = [&] (int start, int n, const float* wetLeft, const float* wetRight) noexcept
    {
        alignas (16) float dryGains[maxChunkOfRoom], wetGains[maxChunkOfRoom];
        for (int k = 0; k < n; ++k)
        {
            const float a = amount.getNextValue();
            dryGains[k] = 1.0f - 0.3f * a;
            wetGains[k] = wetGain * a;
        }
        mixWet (left + start, wetLeft, dryGains, wetGains, n, levels);
        mixWet (right + start, wetRight, dryGains, wetGains, n, levels);
    };

    reverb.processStereo<Wide> (numSamples, begin, feed, finish);

    currentPreDelay = preDelay;
    writeIndex = w;
    for (int ch = 0; ch < 2; ++ch)
        tail[(size_t) ch] = { previousInput[ch], highPass[ch], lowPass[ch] };
}

void VerbStage::processMonoRoom (float* samples, int numSamples, float preDelayTarget, float preDelayGlide,
                                 float highPassPole, float lowPassCoefficient, float levels, float wetGain) noexcept
{
    // Chunk by chunk: the pre-delay and tail filters fill the chunk's wet signal, the reverb runs over it, and the
    // mix follows; every state still sees its samples in order.
    constexpr int chunk = 64;
    alignas (16) float wet[chunk], dryGains[chunk], wetGains[chunk];
    float* const line = preDelayLine[0];
    // Local copies keep the glide and the tail filter in registers (the samples could alias the members).
    float preDelay = currentPreDelay;
    auto t = tail[0];
    int w = writeIndex;
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = std::min (chunk, numSamples - start);
        for (int k = 0; k < n; ++k)
        {
            preDelay += (preDelayTarget - preDelay) * preDelayGlide;
            const auto [i0, i1, u] = lineRead (static_cast<float> (w) - preDelay, preDelayLength);
            line[w] = samples[start + k];
            const float v = line[i0] + (line[i1] - line[i0]) * u;
            t.highPass = (v + t.highPass - t.previousInput) * highPassPole;
            t.previousInput = v;
            t.lowPass += (t.highPass - t.lowPass) * lowPassCoefficient;
            wet[k] = t.lowPass;
            if (++w >= preDelayLength)
                w = 0;
        }

        reverb.processMono (wet, n);

        for (int k = 0; k < n; ++k)
        {
            const float a = amount.getNextValue();
            dryGains[k] = 1.0f - 0.3f * a;
            wetGains[k] = wetGain * a;
        }
        mixWet (samples + start, wet, dryGains, wetGains, n, levels);
    }
    currentPreDelay = preDelay;
    writeIndex = w;
    tail[0] = t;
}

void VerbStage::process (float* const* channels, int numChannels, int numSamples, float verb, bool bypassed,
                         const EraRoom& room, bool lowCpu) noexcept
{
    if (numSamples <= 0 || numChannels <= 0 || lineStorage.empty())
        return;

    const int c = juce::jmin (2, numChannels);
    const float target = bypassed ? 0.0f : juce::jlimit (0.0f, 1.0f, verb);
    amount.setTargetValue (target);

    if (bypassed || (target <= idleBelow && amount.getCurrentValue() <= idleBelow))
    {
        amount.setCurrentAndTargetValue (target);
        currentPreDelay = -1.0f;
        return;
    }

    if (! room.chipVerb && ! lowCpu)
    {
        juce::Reverb::Parameters p;
        p.roomSize = juce::jlimit (0.0f, 0.98f, room.roomBase + room.roomScale * target);
        p.damping = juce::jlimit (0.0f, 1.0f, room.damping);
        p.wetLevel = 1.0f;
        p.dryLevel = 0.0f;
        p.width = room.width;
        p.freezeMode = 0.0f;
        reverb.setParameters (p);

        const auto preDelayTarget = static_cast<float> (juce::jlimit (
            1.0, static_cast<double> (preDelayLength - 2),
            (room.preDelayMs + room.preDelayScaleMs * target) * sampleRate / 1000.0));
        if (currentPreDelay < 0.0f)
            currentPreDelay = preDelayTarget;
        const auto preDelayGlide = static_cast<float> (1.0 - preDelayGlideExp (-1.0 / (0.05 * sampleRate)));
        const auto highPassPole = static_cast<float> (highPassPoleExp (-twoPi * room.tailHighPassHz / sampleRate));
        const auto lowPassCoefficient = static_cast<float> (
            1.0 - lowPassExp (-twoPi * std::min (static_cast<double> (room.tailLowPassHz), 0.45 * sampleRate) / sampleRate));

        const float levels = room.tailLevels;
        if (c > 1)
        {
            cpu::dispatch ([&]() GLIMMERKNOLL_TARGET_AVX2
                           {
                               processStereoRoom<true> (channels, numSamples, preDelayTarget, preDelayGlide,
                                                        highPassPole, lowPassCoefficient, levels, room.wetGain);
                           },
                           [&]
                           {
                               processStereoRoom<false> (channels, numSamples, preDelayTarget, preDelayGlide,
                                                         highPassPole, lowPassCoefficient, levels, room.wetGain);
                           });
            return;
        }

        processMonoRoom (channels[0], numSamples, preDelayTarget, preDelayGlide, highPassPole, lowPassCoefficient,
                         levels, room.wetGain);
        return;
    }

    // The chip reverb: the era's own, or the cheap path that low-CPU mode forces.
    constexpr int chunk = 64;
    alignas (16) float amounts[chunk], wetLeft[chunk], wetRight[chunk];
    float* const left = channels[0];
    float* const right = c > 1 ? channels[1] : channels[0];
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = std::min (chunk, numSamples - start);
        for (int k = 0; k < n; ++k)
            amounts[k] = amount.getNextValue();
        consoleReverb.processBlock (left + start, right + start, amounts, wetLeft, wetRight, n, room.shortTail);
        for (int k = 0; k < n; ++k)
        {
            const float a = amounts[k];
            const float g = room.chipVerb ? room.wetGain * a : 0.6f * a;
            left[start + k] = left[start + k] * (1.0f - 0.25f * a) + wetLeft[k] * g;
            if (c > 1)
                right[start + k] = right[start + k] * (1.0f - 0.25f * a) + wetRight[k] * g;
        }
    }
}

