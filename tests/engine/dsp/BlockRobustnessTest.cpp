// Every block, set to sound hard, against extreme input, at three rates and with reset.

#include <gtest/gtest.h>

#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/BlockQuantiser.h"
#include "engine/dsp/CodecVoice.h"
#include "engine/dsp/Compressor.h"
#include "engine/dsp/ConsoleReverb.h"
#include "engine/dsp/EqBank.h"
#include "engine/dsp/FilterLayer.h"
#include "engine/dsp/GlideFilter.h"
#include "engine/dsp/GlideShifter.h"
#include "engine/dsp/Limiter.h"
#include "engine/dsp/OctaveTap.h"
#include "support/Signals.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
/** A block under test: processes stereo buffers in place and resets to its first state. */
struct StereoBlock
{
    // Runs through a base pointer: the factories hand out unique_ptr<StereoBlock>, so deleting a
    // block needs this destructor to be virtual.
    virtual ~StereoBlock() = default;
    virtual void reset() = 0;
    virtual void process (float* left, float* right, int n) = 0;
};

// Adapts a stage that takes one stereo pair per call. The stage gets references into the buffers
// and writes its result back through them, which makes the block in place. Derived blocks only set
// the stage up in their constructors and inherit process and reset.
template <typename Stage>
struct PerSample : StereoBlock
{
    Stage stage;
    void process (float* left, float* right, int n) override
    {
        for (int i = 0; i < n; ++i)
            stage.process (left[i], right[i]);
    }
    void reset() override { stage.reset(); }
};

// Four biquad sections in series for each channel, with their Q values from butterworthQ8. The
// cutoff is 0.42 * 8000 = 3360 Hz at each sample rate. Sections keep state between samples, so the
// channels need separate banks.
struct ButterworthBlock : StereoBlock
{
    std::array<std::array<BiquadSection, 4>, 2> banks;
    explicit ButterworthBlock (double rate)
    {
        for (auto& bank : banks)
            for (size_t k = 0; k < bank.size(); ++k)
                designLowPass (bank[k], rate, 0.42 * 8000.0, butterworthQ8[k]);
    }
    void reset() override
    {
        for (auto& bank : banks)
            for (auto& s : bank)
                s.reset();
    }
    void process (float* left, float* right, int n) override
    {
        // Each section reads what the one before it has just written to left[i], so a sample
        // passes the whole cascade before the next one enters.
        for (int i = 0; i < n; ++i)
            for (auto& s : banks[0])
                left[i] = s.process (left[i]);
        for (int i = 0; i < n; ++i)
            for (auto& s : banks[1])
                right[i] = s.process (right[i]);
    }
};

struct EqBlock : PerSample<EqBank>
{
    explicit EqBlock (double rate)
    {
        stage.prepare (rate);
        // The loop below indexes this list by band, so EqBank::numBands must not exceed its six
        // entries. Boosts and cuts of 18 dB stand side by side.
        const float gains[] = { 18.0f, -18.0f, 18.0f, 18.0f, -18.0f, 18.0f };
        for (int b = 0; b < EqBank::numBands; ++b)
            stage.setBand (b, eqBandDefaults[(size_t) b].frequency, gains[b], 8.0f);
        // The set-up ends in the same reset that the reset test calls later, so the first run and
        // the repeated run start from one state. The compressor and limiter blocks do likewise.
        stage.reset();
    }
};

// One wrapper serves all four modes; allBlocks passes the mode in. The settings come after prepare
// and before the closing reset, which must leave them in force, since nothing sets them again.
struct CompressorBlock : PerSample<Compressor>
{
    CompressorBlock (double rate, int mode)
    {
        stage.prepare (rate);
        stage.setMode (mode);
        stage.setAmount (1.0f);
        stage.setOn (true);
        stage.reset();
    }
};

struct LimiterBlock : PerSample<Limiter>
{
    explicit LimiterBlock (double rate)
    {
        stage.prepare (rate);
        stage.setCeilingDb (-12.0f);
        stage.setOn (true);
        stage.reset();
    }
};

struct FilterLayerBlock : StereoBlock
{
    FilterLayer layer;
    explicit FilterLayerBlock (double rate) { layer.prepare (rate); }
    void reset() override { layer.reset(); }
    void process (float* left, float* right, int n) override { layer.process (left, right, n, 0.8f, 0.4f); }
};

struct CodecBlock : StereoBlock
{
    CodecVoice voices[2];
    double step;
    float smoothing;
    // The step is the number of 22050 Hz samples per host sample, at most 1: 0.5 at 44100 Hz,
    // about 0.23 at 96000 Hz. The smoothing is a one-pole coefficient for 0.45 * 22050 = 9922.5
    // Hz, about 0.76 at 44100 Hz and 0.48 at 96000 Hz.
    explicit CodecBlock (double rate)
        : step (std::min (1.0, 22050.0 / rate)),
          smoothing (static_cast<float> (1.0 - std::exp (-juce::MathConstants<double>::twoPi * 0.45 * 22050.0 / rate)))
    {
        reset();
    }
    void reset() override
    {
        for (auto& v : voices)
            v.reset();
    }
    void process (float* left, float* right, int n) override
    {
        // The two voices get opposite values for the last two flags, so a single run covers both
        // settings of each.
        for (int i = 0; i < n; ++i)
        {
            left[i] = voices[0].process (left[i], step, smoothing, true, false, true);
            right[i] = voices[1].process (right[i], step, smoothing, true, true, false);
        }
    }
};

struct ReverbBlock : StereoBlock
{
    ConsoleReverb reverb;
    explicit ReverbBlock (double rate) { reverb.prepare (rate); }
    void reset() override { reverb.reset(); }
    void process (float* left, float* right, int n) override
    {
        for (int i = 0; i < n; ++i)
            reverb.process (left[i], right[i], 1.0f, false);
    }
};

struct BlockCoderBlock : StereoBlock
{
    BlockQuantiser coders[2];
    float split;
    // The coefficient follows the rate as 1 - exp (-w / rate): about 0.48 at 48 kHz and 0.28 at 96
    // kHz. The constructor calls reset so that the seeds are in place before the first run too.
    explicit BlockCoderBlock (double rate) : split (static_cast<float> (1.0 - std::exp (-31415.928 / rate))) { reset(); }
    void reset() override
    {
        // The drop-out generator keeps running across a reset; a fixed seed makes the runs comparable.
        for (int c = 0; c < 2; ++c)
        {
            coders[c].reset();
            coders[c].setSeed (17 + c);
        }
    }
    void process (float* left, float* right, int n) override
    {
        for (int i = 0; i < n; ++i)
        {
            left[i] = coders[0].process (left[i], 1.0f, split);
            right[i] = coders[1].process (right[i], 0.7f, split);
        }
    }
};

// Adds two octave taps to the dry signal, each channel with its own delay line and phase. The line
// stores the dry input only, so the taps' output does not feed back.
struct ShimmerBlock : StereoBlock
{
    DelayLine lines[2];
    float phases[2] {};
    explicit ShimmerBlock (double rate)
    {
        // The line holds 0.1 s, such as 4800 samples at 48 kHz. The floor of 256 matters only for
        // rates below 2560 Hz.
        for (auto& line : lines)
            line.setSize (std::max (256, static_cast<int> (0.1 * rate)));
    }
    // Samples, write position and phase have to go back together: the taps read by phase from a
    // line that is written at position, so a leftover in one of them would change the output after
    // a reset.
    void reset() override
    {
        for (int c = 0; c < 2; ++c)
        {
            lines[c].clear();
            lines[c].position = 0;
            phases[c] = 0.0f;
        }
    }
    void process (float* left, float* right, int n) override
    {
        float* data[2] = { left, right };
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c)
            {
                auto& line = lines[c];
                line.samples[(size_t) line.position] = data[c][i];
                // The phase runs through 0 to 1 once per line length. The increment is far below
                // 1, so one subtraction is enough to wrap it.
                phases[c] += 1.0f / static_cast<float> (line.size());
                if (phases[c] >= 1.0f)
                    phases[c] -= 1.0f;
                // The tap is built after the position has moved on, so it sees the newest sample
                // already stored and position at the oldest one, which the next write replaces.
                line.position = (line.position + 1) % line.size();
                const OctaveTap tap (line);
                // The taps stand half a cycle apart: with a phase of 0.75 the other one reads at
                // 1.25 wrapped to 0.25.
                data[c][i] += 0.35f * (tap.read (std::fmod (phases[c] + 0.5f, 1.0f)) + tap.read (phases[c]));
            }
    }
};

// The shifter and the filter run in series on the same buffers: the filter takes the shifter's
// output, so both must be reset for the pair to repeat itself.
struct GlideBlock : StereoBlock
{
    GlideShifter shifter;
    GlideFilter filter;
    explicit GlideBlock (double rate)
    {
        shifter.prepare (rate);
        filter.prepare (rate);
    }
    void reset() override
    {
        shifter.reset();
        filter.reset();
    }
    void process (float* left, float* right, int n) override
    {
        shifter.process (left, right, n, 1.0f, 12.0f, true, true, 0.005f);
        filter.process (left, right, n, -1.0f, true);
    }
};

// Builds a fresh block for a given sample rate, so no state passes from one test or rate to
// another. The name goes into the failure trace.
struct BlockFactory
{
    const char* name;
    std::function<std::unique_ptr<StereoBlock> (double)> make;
};

// The list is built at the first call and shared by both tests. A new block needs a StereoBlock
// wrapper and an entry here to be covered by them.
const std::vector<BlockFactory>& allBlocks()
{
    static const std::vector<BlockFactory> blocks {
        { "Butterworth", [] (double r) { return std::make_unique<ButterworthBlock> (r); } },
        { "EqBank", [] (double r) { return std::make_unique<EqBlock> (r); } },
        { "FilterLayer", [] (double r) { return std::make_unique<FilterLayerBlock> (r); } },
        { "CodecVoice", [] (double r) { return std::make_unique<CodecBlock> (r); } },
        { "ConsoleReverb", [] (double r) { return std::make_unique<ReverbBlock> (r); } },
        { "BlockQuantiser", [] (double r) { return std::make_unique<BlockCoderBlock> (r); } },
        { "OctaveTap", [] (double r) { return std::make_unique<ShimmerBlock> (r); } },
        { "Glide", [] (double r) { return std::make_unique<GlideBlock> (r); } },
        { "CompressorGlue", [] (double r) { return std::make_unique<CompressorBlock> (r, Compressor::glue); } },
        { "CompressorPunch", [] (double r) { return std::make_unique<CompressorBlock> (r, Compressor::punch); } },
        { "CompressorSmash", [] (double r) { return std::make_unique<CompressorBlock> (r, Compressor::smash); } },
        { "CompressorTape", [] (double r) { return std::make_unique<CompressorBlock> (r, Compressor::tape); } },
        { "Limiter", [] (double r) { return std::make_unique<LimiterBlock> (r); } },
    };
    return blocks;
}

struct Stereo
{
    signals::Samples left, right;
    // Compares sample by sample without a tolerance. A NaN makes two signals unequal even to
    // themselves, while +0 and -0 count as equal.
    bool operator== (const Stereo& o) const { return left == o.left && right == o.right; }
};

// Takes the signal by value and processes that copy, so the caller can feed the same probe again.
// The block keeps its state between calls. Both channels must have the same length, and blockSize
// must be above zero or the loop would not advance.
Stereo run (StereoBlock& block, Stereo signal, int blockSize)
{
    for (size_t start = 0; start < signal.left.size(); start += (size_t) blockSize)
    {
        // The last block takes what is left: 48000 samples in blocks of 333 make 144 full blocks
        // and one of 48.
        const int n = static_cast<int> (std::min ((size_t) blockSize, signal.left.size() - start));
        block.process (signal.left.data() + start, signal.right.data() + start, n);
    }
    return signal;
}

/** Far beyond full scale, full-scale edges, denormal-sized values and silence, in one stream. */
Stereo extremeInput (int n)
{
    // The square is made for 48000 Hz whatever rate the block runs at, so its period stays at 16
    // samples.
    Stereo s { signals::square (3000.0, 48000.0, n, 1.0e6f), signals::noise (n, 1.0e5f, 4) };
    for (int i = 0; i < n; ++i)
    {
        // Parts of 2000 samples repeat every 8000. Part 0 leaves both channels loud; the other
        // parts replace one or both, so loud input is followed by tiny values or silence while the
        // block still holds large state.
        const int part = (i / 2000) % 4;
        // 1.0e-40 lies below the smallest normal float, about 1.2e-38. The right channel stays
        // loud meanwhile.
        if (part == 1)
            s.left[(size_t) i] = (i % 2 == 0) ? 1.0e-40f : -1.0e-40f;
        else if (part == 2)
            s.left[(size_t) i] = s.right[(size_t) i] = 0.0f;
        else if (part == 3)
            s.right[(size_t) i] = i % 2 == 0 ? 1.0f : -1.0f;
    }
    return s;
}

class EveryBlock : public ::testing::TestWithParam<double> {};
}

// Feeds one second of input. No change of part in it falls on a multiple of 333, so the level
// jumps happen inside blocks and not at their edges.
TEST_P (EveryBlock, StaysFiniteWithExtremeInput)
{
    const double rate = GetParam();
    for (const auto& factory : allBlocks())
    {
        SCOPED_TRACE (factory.name);
        auto block = factory.make (rate);
        const auto out = run (*block, extremeInput (static_cast<int> (rate)), 333);
        EXPECT_TRUE (signals::allFinite (out.left));
        EXPECT_TRUE (signals::allFinite (out.right));
    }
}

// The first run uses the block as constructed, so this also requires that construction and reset
// lead to the same state.
TEST_P (EveryBlock, ResetRestoresTheFirstOutput)
{
    const double rate = GetParam();
    const Stereo probe { signals::sine (440.0, rate, 9000, 0.7f), signals::noise (9000, 0.5f, 21) };
    // At 20000 samples this is longer than the shimmer block's line at 96 kHz, 9600 samples, so
    // that line is overwritten completely before the reset.
    const Stereo other { signals::noise (20000, 1.0f, 22), signals::square (90.0, rate, 20000, 0.9f) };

    for (const auto& factory : allBlocks())
    {
        SCOPED_TRACE (factory.name);
        auto block = factory.make (rate);
        const auto first = run (*block, probe, 512);
        // The output is dropped; this run only fills the block's state with something unlike the
        // probe.
        run (*block, other, 512);
        block->reset();
        EXPECT_TRUE (run (*block, probe, 512) == first);
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, EveryBlock, ::testing::Values (44100.0, 48000.0, 96000.0));
