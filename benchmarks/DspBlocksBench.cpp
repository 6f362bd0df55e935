// Each DSP block on one 512-frame stereo block at 48 kHz; "rtf" is how many times faster than real time.

#include <benchmark/benchmark.h>

#include "engine/ConverterStage.h"
#include "engine/EraColourStage.h"
#include "engine/ToneMemoryStage.h"
#include "engine/VerbStage.h"
#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/BlockQuantiser.h"
#include "engine/dsp/CodecVoice.h"
#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/Compressor.h"
#include "engine/dsp/ConsoleReverb.h"
#include "engine/dsp/CpuFeatures.h"
#include "engine/dsp/EqBank.h"
#include "engine/dsp/EraTables.h"
#include "engine/dsp/FilterLayer.h"
#include "engine/dsp/GlideFilter.h"
#include "engine/dsp/GlideShifter.h"
#include "engine/dsp/Limiter.h"
#include "engine/dsp/OctaveTap.h"
#include "engine/dsp/StereoOversampler.h"
#include "engine/OutputStage.h"

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
// One block lasts 512 / 48000 s, about 10.7 ms. The buffers and the rtf figure both follow from
// these two constants.
constexpr double rate = 48000.0;
constexpr int frames = 512;

/** A fresh stereo block of noise per iteration, so that no block settles into denormals or silence. */
struct StereoBlock
{
    // The source pair keeps the noise unchanged; the blocks under test work in place on left and
    // right.
    std::vector<float> sourceLeft, sourceRight, left, right;

    StereoBlock() : sourceLeft (frames), sourceRight (frames), left (frames), right (frames)
    {
        // The fixed seed gives every benchmark the same noise, so that variants of one block are
        // compared on equal input.
        juce::Random random (42);
        for (int i = 0; i < frames; ++i)
        {
            // Maps 0..1 to -0.8..0.8: a draw of 0.5 becomes 0.
            sourceLeft[(size_t) i] = 0.8f * (2.0f * random.nextFloat() - 1.0f);
            sourceRight[(size_t) i] = 0.8f * (2.0f * random.nextFloat() - 1.0f);
        }
    }

    // Restores the same noise, since the last iteration overwrote it with output. The sizes match,
    // so the assignment reuses the storage without allocating. The copy happens inside the timed
    // loop and is part of each figure.
    void refill()
    {
        left = sourceLeft;
        right = sourceRight;
    }
};

// Reports the seconds of audio processed per second measured: 93750 iterations hold 1000 s of
// audio, so finishing them in 1 s gives an rtf of 1000. Call it after the loop, when the iteration
// count is final.
void setRealTimeFactor (benchmark::State& state)
{
    state.counters["rtf"] = benchmark::Counter (static_cast<double> (state.iterations()) * frames / rate,
                                                benchmark::Counter::kIsRate);
}

// Times a callable that takes both channel pointers and the frame count. The caller prepares its
// DSP object beforehand, so setup is not timed, and the object's state carries on from block to
// block.
template <typename WholeBlock>
void runWholeBlock (benchmark::State& state, WholeBlock&& wholeBlock)
{
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        wholeBlock (block.left.data(), block.right.data(), frames);
        // Stops the compiler from dropping the processing because nobody reads its result.
        benchmark::DoNotOptimize (block.left.data());
        benchmark::DoNotOptimize (block.right.data());
    }
    setRealTimeFactor (state);
}

// Times a callable that gets one frame at a time and writes the result back through the two
// references. As a template parameter it can be inlined, which keeps call overhead out of the
// figure.
template <typename PerSample>
void runPerSample (benchmark::State& state, PerSample&& perSample)
{
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        for (int i = 0; i < frames; ++i)
            perSample (block.left[(size_t) i], block.right[(size_t) i]);
        benchmark::DoNotOptimize (block.left.data());
        benchmark::DoNotOptimize (block.right.data());
    }
    setRealTimeFactor (state);
}
}

static void BM_ButterworthBanks (benchmark::State& state)
{
    // The converter's anti-alias and reconstruction banks: four sections each, per channel.
    std::array<std::array<BiquadSection, 8>, 2> banks;
    // k % 4 gives sections 4 to 7 the same Qs as 0 to 3, so each channel holds two identical
    // eighth-order low-passes in series.
    for (auto& bank : banks)
        for (size_t k = 0; k < bank.size(); ++k)
            designLowPass (bank[k], rate, 3360.0, butterworthQ8[k % 4]);
    runPerSample (state, [&] (float& l, float& r)
    {
        for (auto& s : banks[0])
            l = s.process (l);
        for (auto& s : banks[1])
            r = s.process (r);
    });
}
BENCHMARK (BM_ButterworthBanks);

// Every band gets a gain of 6 at its own default frequency, so none of them is flat.
static void BM_EqBankAllBands (benchmark::State& state)
{
    EqBank eq;
    eq.prepare (rate);
    for (int b = 0; b < EqBank::numBands; ++b)
        eq.setBand (b, eqBandDefaults[(size_t) b].frequency, 6.0f, 1.0f);
    eq.reset();
    runPerSample (state, [&] (float& l, float& r) { eq.process (l, r); });
}
BENCHMARK (BM_EqBankAllBands);

// Same bank and settings as BM_EqBankAllBands, but through the block overload; the gap between the
// two is what handling a whole block at once gains.
static void BM_EqBankAllBandsWholeBlock (benchmark::State& state)
{
    EqBank eq;
    eq.prepare (rate);
    for (int b = 0; b < EqBank::numBands; ++b)
        eq.setBand (b, eqBandDefaults[(size_t) b].frequency, 6.0f, 1.0f);
    eq.reset();
    runWholeBlock (state, [&] (float* l, float* r, int n) { eq.process (l, r, n); });
}
BENCHMARK (BM_EqBankAllBandsWholeBlock);

static void BM_EqBankAllBandsWholeBlockBaseline (benchmark::State& state)
{
    // The same without the AVX2 path, to compare the two on one machine.
    cpu::allowAvx2 (false);
    // The bank is built inside this call, after the switch, so the setting covers both its
    // preparation and its processing.
    BM_EqBankAllBandsWholeBlock (state);
    // Switched back on because the benchmarks that follow run in the same process.
    cpu::allowAvx2 (true);
}
BENCHMARK (BM_EqBankAllBandsWholeBlockBaseline);

static void BM_FilterLayer (benchmark::State& state)
{
    FilterLayer layer;
    layer.prepare (rate);
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        layer.process (block.left.data(), block.right.data(), frames, 0.6f, 0.4f);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_FilterLayer);

static void BM_CodecVoicesWithAdpcm (benchmark::State& state)
{
    // Two voices at a 22.05 kHz console rate with the ADPCM round trip and Gaussian interpolation.
    CodecVoice voices[2];
    for (auto& v : voices)
        v.reset();
    // Source samples per output sample: 22050 / 48000 is about 0.459, so each decoded sample spans
    // a little over two output samples.
    const double step = 22050.0 / rate;
    // One-pole low-pass coefficient, 1 - exp(-2 pi fc / rate), with fc at 0.45 of the console
    // rate: 9922.5 Hz gives about 0.73.
    const auto smoothing = static_cast<float> (1.0 - std::exp (-juce::MathConstants<double>::twoPi * 0.45 * 22050.0 / rate));
    runPerSample (state, [&] (float& l, float& r)
    {
        l = voices[0].process (l, step, smoothing, true, false, true);
        r = voices[1].process (r, step, smoothing, true, false, true);
    });
}
BENCHMARK (BM_CodecVoicesWithAdpcm);

static void BM_ConsoleReverb (benchmark::State& state)
{
    ConsoleReverb reverb;
    reverb.prepare (rate);
    runPerSample (state, [&] (float& l, float& r) { reverb.process (l, r, 0.7f, false); });
}
BENCHMARK (BM_ConsoleReverb);

static void BM_BlockQuantisers (benchmark::State& state)
{
    BlockQuantiser coders[2];
    // The same one-pole form as above: 31415.928 is 2 pi times 5000, so the corner is 5 kHz and
    // the coefficient about 0.48.
    const auto split = static_cast<float> (1.0 - std::exp (-31415.928 / rate));
    runPerSample (state, [&] (float& l, float& r)
    {
        l = coders[0].process (l, 0.7f, split);
        r = coders[1].process (r, 0.7f, split);
    });
}
BENCHMARK (BM_BlockQuantisers);

// The block form the colour stage runs: both channels side by side over the whole block.
static void BM_BlockQuantiserPair (benchmark::State& state)
{
    // One coder per channel, with the amount and split of BM_BlockQuantisers, so the two figures
    // compare the block form with the per-sample one.
    BlockQuantiser coders[2];
    const auto split = static_cast<float> (1.0 - std::exp (-31415.928 / rate));
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        BlockQuantiser::processPair (coders[0], coders[1], block.left.data(), block.right.data(), frames, 0.7f, split);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_BlockQuantiserPair);

static void BM_OctaveShimmer (benchmark::State& state)
{
    DelayLine lines[2];
    float phases[2] {};
    // 0.1 s is 4800 samples at 48 kHz. The phase advances by one line length's reciprocal per
    // sample, so it also wraps every 4800 samples.
    for (auto& line : lines)
        line.setSize (static_cast<int> (0.1 * rate));
    runPerSample (state, [&] (float& l, float& r)
    {
        float* sides[2] = { &l, &r };
        for (int c = 0; c < 2; ++c)
        {
            auto& line = lines[c];
            // The line stores the sample before the shimmer is added to it, so nothing feeds back.
            line.samples[(size_t) line.position] = *sides[c];
            phases[c] += 1.0f / static_cast<float> (line.size());
            if (phases[c] >= 1.0f)
                phases[c] -= 1.0f;
            line.position = (line.position + 1) % line.size();
            // Made after the position has advanced, when it points at the oldest sample in the
            // line. The two reads lie half a cycle apart, and fmod wraps the second: a phase of
            // 0.7 reads at 0.2 and 0.7.
            const OctaveTap tap (line);
            *sides[c] += 0.35f * (tap.read (std::fmod (phases[c] + 0.5f, 1.0f)) + tap.read (phases[c]));
        }
    });
}
BENCHMARK (BM_OctaveShimmer);

// Up and down again at 2x (argument 1) and 4x (2); the JUCE case is the reference the converter's own one matches.
template <typename Oversampler>
static void runOversampler (benchmark::State& state, Oversampler& oversampler)
{
    // Allocates the working buffers for this block size, which has to happen before the first
    // processSamplesUp and stays out of the timing.
    oversampler.initProcessing ((size_t) frames);
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        float* channels[2] = { block.left.data(), block.right.data() };
        // Only refers to the block's samples, so processSamplesDown writes its result straight
        // into left and right.
        juce::dsp::AudioBlock<float> audio (channels, 2, (size_t) frames);
        // The raised signal lives in the oversampler's own buffer, and processSamplesDown reads it
        // from there, so the two calls must stay in this order.
        auto up = oversampler.processSamplesUp (audio);
        benchmark::DoNotOptimize (up.getChannelPointer (0));
        oversampler.processSamplesDown (audio);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}

static void BM_StereoOversampler (benchmark::State& state)
{
    // The argument is the number of doublings, not the factor: 1 is 2x and 2 is 4x.
    StereoOversampler oversampler ((size_t) state.range (0));
    runOversampler (state, oversampler);
}
BENCHMARK (BM_StereoOversampler)->DenseRange (1, 2);

static void BM_JuceOversampler (benchmark::State& state)
{
    // Two channels and the same number of doublings. The last two arguments ask for the
    // maximum-quality filters and for a whole number of samples of latency, so the cost of that
    // latency adjustment is included.
    juce::dsp::Oversampling<float> oversampler (2, (size_t) state.range (0),
                                                juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    runOversampler (state, oversampler);
}
BENCHMARK (BM_JuceOversampler)->DenseRange (1, 2);

static void BM_GlideShifter (benchmark::State& state)
{
    GlideShifter shifter;
    shifter.prepare (rate);
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        shifter.process (block.left.data(), block.right.data(), frames, 0.8f, 5.0f, true, true, 0.12f);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_GlideShifter);

static void BM_GlideFilter (benchmark::State& state)
{
    GlideFilter filter;
    filter.prepare (rate);
    StereoBlock block;
    // The sign flips before each block, so the filter gets -0.5 first, then 0.5, and so on.
    float tilt = 0.5f;
    for (auto _ : state)
    {
        block.refill();
        tilt = -tilt; // keeps the smoothed tilt moving, the costly case
        filter.process (block.left.data(), block.right.data(), frames, tilt, true);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_GlideFilter);

// Shared by the per-sample and whole-block benchmarks so that both time the same settings.
static void setUpCompressor (Compressor& compressor, int mode)
{
    compressor.prepare (rate);
    compressor.setMode (mode);
    compressor.setAmount (0.8f);
    compressor.setOn (true);
    compressor.reset();
}

static void BM_Compressor (benchmark::State& state)
{
    Compressor compressor;
    setUpCompressor (compressor, static_cast<int> (state.range (0)));
    runPerSample (state, [&] (float& l, float& r) { compressor.process (l, r); });
    // The mode number also indexes compModes for the label, so the argument range must stay within
    // that table.
    state.SetLabel (compModes[(size_t) state.range (0)].name);
}
BENCHMARK (BM_Compressor)->DenseRange (0, 3);

static void BM_CompressorWholeBlock (benchmark::State& state)
{
    Compressor compressor;
    setUpCompressor (compressor, static_cast<int> (state.range (0)));
    runWholeBlock (state, [&] (float* l, float* r, int n) { compressor.process (l, r, n); });
    state.SetLabel (compModes[(size_t) state.range (0)].name);
}
BENCHMARK (BM_CompressorWholeBlock)->DenseRange (0, 3);

static void BM_Limiter (benchmark::State& state)
{
    Limiter limiter;
    limiter.prepare (rate);
    // The noise peaks near 0.8, about -1.9 dB, and a ceiling of -6 dB is about 0.5, so the limiter
    // has to reduce the gain by some 4 dB at the peaks.
    limiter.setCeilingDb (-6.0f);
    limiter.setOn (true);
    limiter.reset();
    runPerSample (state, [&] (float& l, float& r) { limiter.process (l, r); });
}
BENCHMARK (BM_Limiter);

// Keep these settings equal to those of BM_Limiter, or the two figures no longer compare.
static void BM_LimiterWholeBlock (benchmark::State& state)
{
    Limiter limiter;
    limiter.prepare (rate);
    limiter.setCeilingDb (-6.0f);
    limiter.setOn (true);
    limiter.reset();
    runWholeBlock (state, [&] (float* l, float* r, int n) { limiter.process (l, r, n); });
}
BENCHMARK (BM_LimiterWholeBlock);

static void BM_OutputStage (benchmark::State& state)
{
    // The last pass with DISC READ at 0.6 and full wet, then the dynamics with every band, the compressor and the
    // limiter on (range 1), or at rest as in the default settings (range 0).
    const bool dynamicsOn = state.range (0) != 0;
    OutputStage stage;
    stage.prepare (rate, frames, true);
    stage.setTargets (1.0f, 0.6f, false);
    OutputStage::BlockContext context;
    context.numSamples = frames;
    OutputStage::DynamicsSettings dynamics;
    // Frequency and Q come from the default table in both cases; only the gain differs, 3 with the
    // dynamics on and 0 at rest.
    for (int b = 0; b < EqBank::numBands; ++b)
        dynamics.bands[(size_t) b] = { eqBandDefaults[(size_t) b].frequency, dynamicsOn ? 3.0f : 0.0f, eqBandDefaults[(size_t) b].q };
    dynamics.compOn = dynamics.limiterOn = dynamicsOn;
    // The crossfade, the counter and the seed are declared outside the loop, so they live on
    // between blocks, as the stage's own state does.
    EraCrossfade crossfade;
    int scopeCounter = 0;
    juce::uint32 seed = 1;
    StereoBlock block;
    // Copied so that the dry signal stays separate from the buffers the stage overwrites.
    const std::vector<float> dryLeft = block.sourceLeft, dryRight = block.sourceRight;
    // Stays in force until the function returns, so it covers the whole timed loop.
    const juce::ScopedNoDenormals noDenormals; // as in processBlock
    for (auto _ : state)
    {
        block.refill();
        float* signal[2] = { block.left.data(), block.right.data() };
        const float* dry[2] = { dryLeft.data(), dryRight.data() };
        benchmark::DoNotOptimize (stage.process (signal, dry, context, crossfade, scopeCounter, seed));
        stage.processDynamics (signal, context, dynamics);
        stage.updateLoudness (context);
        // Moves the song position on by one block at 120 beats per minute: a quarter note is 24000
        // frames, so 512 frames are about 0.021 quarters.
        context.ppq += frames / (rate * 0.5);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_OutputStage)->Arg (0)->Arg (1);

static void BM_EraTables (benchmark::State& state)
{
    // The chain fills both rows at the start of every block.
    int era = 0;
    for (auto _ : state)
    {
        // Walks through eras 1 to 8 and then 0, so the figure averages all nine instead of timing
        // one row. There is no rtf, because no audio is processed.
        era = (era + 1) % 9;
        auto machine = machineForEra (era);
        auto room = roomForEra (era);
        benchmark::DoNotOptimize (machine);
        benchmark::DoNotOptimize (room);
    }
}
BENCHMARK (BM_EraTables);

// The middle of the chain, one stage at a time on a stereo block. Argument: the era (ToneMemory: the MEMORY amount
// in percent).
static void BM_ToneMemoryStage (benchmark::State& state)
{
    ToneMemoryStage stage;
    stage.prepare (rate, frames);
    stage.setSeed (3);
    // The benchmark argument is a whole number, so 20 stands for an amount of 0.2. The same value
    // goes to the target and to each process call.
    const auto memory = static_cast<float> (state.range (0)) / 100.0f;
    stage.setMemoryTarget (memory, false);
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        float* channels[2] = { block.left.data(), block.right.data() };
        stage.process (channels, 2, frames, 9000.0f, memory, 0.5);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_ToneMemoryStage)->Arg (0)->Arg (20)->Arg (50);

static void BM_VerbStage (benchmark::State& state)
{
    VerbStage stage;
    stage.prepare (rate, frames);
    const auto era = static_cast<int> (state.range (0));
    // Looked up once before the loop, so the table's cost, which BM_EraTables measures, stays out
    // of this figure.
    const auto room = roomForEra (era);
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        float* channels[2] = { block.left.data(), block.right.data() };
        stage.process (channels, 2, frames, 0.5f, false, room, false);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_VerbStage)->Arg (1)->Arg (2)->Arg (4);

static void BM_EraColourStage (benchmark::State& state)
{
    EraColourStage stage;
    stage.prepare (rate);
    const auto era = static_cast<int> (state.range (0));
    // process takes the era as well, so both calls use the same variable to keep them in
    // agreement.
    stage.setEra (era);
    stage.setSeed (5);
    juce::uint32 seed = 11;
    StereoBlock block;
    for (auto _ : state)
    {
        block.refill();
        float* channels[2] = { block.left.data(), block.right.data() };
        stage.process (channels, 2, frames, era, true, false, seed);
        benchmark::DoNotOptimize (block.left.data());
    }
    setRealTimeFactor (state);
}
BENCHMARK (BM_EraColourStage)->Arg (2)->Arg (4)->Arg (6);

static void BM_ConverterStage (benchmark::State& state)
{
    // The whole stage on a stereo block: 0 every knob on at 2x with CLEAN, 1 the same at 1x with CLASSIC,
    // 2 the era 1 console sampler with its codec.
    const int kind = static_cast<int> (state.range (0));
    ConverterStage stage;
    stage.prepare (rate, frames);
    stage.setOversampling (kind == 0 ? 1 : 0);
    ConverterStage::Settings settings;
    settings.alias = kind == 0 ? 2 : 1;
    settings.accurate = kind == 2;
    settings.machine = machineForEra (kind == 2 ? 1 : 4);
    // Must match the rate passed to setTargets below: 48000 for the console sampler, 16000 for the
    // other two.
    settings.blockRate = kind == 2 ? 48000.0f : 16000.0f;
    if (kind == 2)
        stage.setTargets (48000.0f, 16.0f, 0.0f, false);
    else
        stage.setTargets (16000.0f, 10.0f, 0.5f, false);

    StereoBlock block;
    juce::uint32 seed = 1;
    // One pass over a refilled block, shared by the warm-up and the timed loop so that both do the
    // same work.
    auto run = [&]
    {
        block.refill();
        float* channels[2] = { block.left.data(), block.right.data() };
        stage.process (channels, 2, frames, settings, seed);
    };
    // 20 blocks are 10240 frames, about 0.21 s of audio.
    for (int i = 0; i < 20; ++i) // past the knob ramps
        run();
    for (auto _ : state)
    {
        run();
        benchmark::DoNotOptimize (block.left.data());
        benchmark::DoNotOptimize (block.right.data());
    }
    setRealTimeFactor (state);
    state.SetLabel (kind == 0 ? "all on 2x clean" : (kind == 1 ? "all on 1x classic" : "console sampler"));
}
BENCHMARK (BM_ConverterStage)->DenseRange (0, 2);

static void BM_ConverterStageBaselinePaths (benchmark::State& state)
{
    // BM_ConverterStage/0 with the AVX2 paths switched off: what a processor without AVX2 runs.
    cpu::allowAvx2 (false);
    // Hands over the same state, so BM_ConverterStage reads this registration's argument 0 and
    // builds its stage after the switch.
    BM_ConverterStage (state);
    cpu::allowAvx2 (true);
}
BENCHMARK (BM_ConverterStageBaselinePaths)->Arg (0);
