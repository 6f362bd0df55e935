#include <benchmark/benchmark.h>

#include "benchmarks/ChainSettings.h"
#include "engine/ParameterIds.h"
#include "engine/dsp/CpuFeatures.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// processBlock at 48 kHz stereo, 512 frames. "rtf" is how many times faster than real time it runs (100 = 1 % of one
// core); the other counters are the chain's own span timings in percent of real time.
namespace
{
constexpr double rate = 48000.0;
constexpr int frames = 512;

using chainSettings::resetParameters;
using chainSettings::set;

/** How the blocks follow each other: back to back, or each after other work has pushed the instance's memory out of
    the core's own caches, as when a host runs other tracks' effects between two blocks of ours. */
enum class Pacing
{
    backToBack,
    backToBackTimedApart, // back to back, each block timed on its own as the evicted ones are
    evicted,
    sleeping              // each block waits until it is due at real time, as a host's audio thread does
};

/** CPU seconds so far by the given clock: the whole process's or the calling thread's. */
double cpuSeconds (clockid_t clock)
{
    timespec t {};
    clock_gettime (clock, &t);
    return static_cast<double> (t.tv_sec) + 1.0e-9 * static_cast<double> (t.tv_nsec);
}

/** Walks a buffer twice the size of a core's own caches, so that whatever processBlock left there is gone. */
void evictCoreCaches()
{
    static std::vector<std::uint64_t> scratch ((size_t) 8 << 20 >> 3, 1);
    std::uint64_t sum = 0;
    for (size_t i = 0; i < scratch.size(); i += 8)
    {
        scratch[i] += sum;
        sum += scratch[i];
    }
    benchmark::DoNotOptimize (sum);
}

/** A prepared instance that has played past its ramps, with its input blocks made ahead: pausing the timer for
    every block costs more than copying one in. */
struct PlayingInstance
{
    NewProjectAudioProcessor processor;
    juce::AudioBuffer<float> buffer, inputs;
    juce::MidiBuffer midi;
    int blockFrames = frames, inputBlocks = 0, next = 0;

    PlayingInstance (const std::function<void (NewProjectAudioProcessor&)>& setUp, int framesPerBlock)
        : buffer (2, framesPerBlock), blockFrames (framesPerBlock)
    {
        processor.setPlayConfigDetails (2, 2, rate, blockFrames);
        setUp (processor);
        processor.prepareToPlay (rate, blockFrames);

        juce::Random random (1);
        float phase = 0.0f;
        auto fill = [&]
        {
            for (int i = 0; i < blockFrames; ++i, phase += 0.0575f)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.3f * std::sin (phase + ch) + 0.05f * (random.nextFloat() - 0.5f));
        };

        // Past the ramps, so that every stage runs in its steady state.
        for (int block = 0; block < 100 * frames / blockFrames; ++block)
        {
            fill();
            processor.processBlock (buffer, midi);
        }

        inputBlocks = 64 * frames / blockFrames;
        inputs.setSize (2, blockFrames * inputBlocks);
        for (int block = 0; block < inputBlocks; ++block)
        {
            fill();
            for (int ch = 0; ch < 2; ++ch)
                inputs.copyFrom (ch, block * blockFrames, buffer, ch, 0, blockFrames);
        }
    }

    void nextInput()
    {
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, inputs, ch, next * blockFrames, blockFrames);
        next = (next + 1) % inputBlocks;
    }

    void play() { processor.processBlock (buffer, midi); }
};

void runChain (benchmark::State& state, const std::function<void (NewProjectAudioProcessor&)>& setUp,
               int blockFrames = frames, Pacing pacing = Pacing::backToBack)
{
    PlayingInstance instance (setUp, blockFrames);
    auto& processor = instance.processor;
    auto& buffer = instance.buffer;
    auto nextInput = [&] { instance.nextInput(); };

    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration> (
        std::chrono::duration<double> (blockFrames / rate));
    auto due = std::chrono::steady_clock::now();
    const bool timeFollowing = pacing == Pacing::evicted || pacing == Pacing::sleeping;
    std::vector<double> blockTimes, followingTimes;
    blockTimes.reserve (pacing == Pacing::backToBack ? 0 : 1 << 16);
    followingTimes.reserve (timeFollowing ? 1 << 16 : 0);
    auto timedBlock = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        instance.play();
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    };
    const double processCpuStart = cpuSeconds (CLOCK_PROCESS_CPUTIME_ID);
    const double threadCpuStart = cpuSeconds (CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state)
    {
        nextInput();
        if (pacing != Pacing::backToBack)
        {
            if (pacing == Pacing::evicted)
                evictCoreCaches();
            if (pacing == Pacing::sleeping)
            {
                // The next block is due one block's time after the last was due; a late one starts at once.
                due += period;
                std::this_thread::sleep_until (due);
            }
            const double seconds = timedBlock();
            state.SetIterationTime (seconds);
            if (blockTimes.size() < blockTimes.capacity())
                blockTimes.push_back (seconds);
            // A paced block is followed at once by one more, timed apart: the back-to-back cost of the same moment.
            // A shared machine's speed drifts by up to a third over minutes, so a ratio of two separate runs says
            // more about the drift than about the pacing.
            if (timeFollowing)
            {
                nextInput();
                const double following = timedBlock();
                if (followingTimes.size() < followingTimes.capacity())
                    followingTimes.push_back (following);
            }
        }
        else
        {
            instance.play();
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    // What the instance's other threads (the media read-ahead, timers, analysis) cost while the blocks ran, in
    // percent of the process's CPU time: the whole-instance cases count it, the block timings do not.
    const double processCpu = cpuSeconds (CLOCK_PROCESS_CPUTIME_ID) - processCpuStart;
    const double threadCpu = cpuSeconds (CLOCK_THREAD_CPUTIME_ID) - threadCpuStart;
    state.counters["otherThreads%"] =
        processCpu > 0.0 ? 100.0 * std::max (0.0, processCpu - threadCpu) / processCpu : 0.0;
    state.counters["rtf"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockFrames / rate,
                                                benchmark::Counter::kIsRate);
    // The median block: the host's other work now and then stretches a block far beyond the rest.
    auto median = [] (std::vector<double>& times)
    {
        std::nth_element (times.begin(), times.begin() + (std::ptrdiff_t) (times.size() / 2), times.end());
        return times[times.size() / 2];
    };
    if (! blockTimes.empty())
        state.counters["medianUs"] = 1.0e6 * median (blockTimes);
    if (! followingTimes.empty())
    {
        state.counters["followingUs"] = 1.0e6 * median (followingTimes);
        state.counters["pacedRatio"] = median (blockTimes) / median (followingTimes);
    }

    // The chain's own span timings (share of real time, smoothed over the last blocks), in percent.
    static constexpr const char* spans[] = { "conv%", "toneMem%", "verb%", "colour%", "out%", "chain%" };
    for (size_t k = 0; k < 6; ++k)
        state.counters[spans[k]] = 100.0 * processor.stageLoad[k].load();
    processor.releaseResources();
}

/** A processor that does nothing: what any instance costs before it holds a sound. */
class EmptyProcessor : public juce::AudioProcessor
{
public:
    EmptyProcessor()
        : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                                 .withOutput ("Output", juce::AudioChannelSet::stereo(), true)) {}
    const juce::String getName() const override { return "empty"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

/** Heap bytes in use, allocated blocks and mapped ones alike. */
double heapBytes()
{
    const auto info = mallinfo2();
    return static_cast<double> (info.uordblks + info.hblkhd);
}

/** The heap that a prepared processor that has played holds, measured as the second of two, so that what the
    instances share (read-only tables, the process's timers) is not counted against it. */
template <typename Processor>
double heapOfOneInstance()
{
    auto prepared = []
    {
        auto processor = std::make_unique<Processor>();
        processor->setPlayConfigDetails (2, 2, rate, frames);
        processor->prepareToPlay (rate, frames);
        juce::AudioBuffer<float> buffer (2, frames);
        juce::MidiBuffer midi;
        for (int block = 0; block < 20; ++block)
        {
            for (int i = 0; i < frames; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.3f * std::sin (0.05f * (float) (block * frames + i)));
            processor->processBlock (buffer, midi);
        }
        return processor;
    };
    auto first = prepared();
    const double before = heapBytes();
    auto second = prepared();
    const double after = heapBytes();
    return after - before;
}
}

static void BM_ProcessBlockDefault (benchmark::State& state)
{
    runChain (state, [] (NewProjectAudioProcessor&) {});
}
BENCHMARK (BM_ProcessBlockDefault)->UseRealTime();

static void BM_ProcessBlockEveryStageOn2x (benchmark::State& state)
{
    runChain (state, chainSettings::everyStageOn2x);
}
BENCHMARK (BM_ProcessBlockEveryStageOn2x)->UseRealTime();

// The same on the plain vector paths, as on a processor without AVX2.
static void BM_ProcessBlockEveryStageOn2xWithoutAvx2 (benchmark::State& state)
{
    cpu::allowAvx2 (false);
    runChain (state, chainSettings::everyStageOn2x);
    cpu::allowAvx2 (true);
}
BENCHMARK (BM_ProcessBlockEveryStageOn2xWithoutAvx2)->UseRealTime();

static void BM_ProcessBlockEra1Accurate (benchmark::State& state)
{
    runChain (state, [] (NewProjectAudioProcessor& p)
    {
        resetParameters (p);
        set (p, qsParamId::era, 1.0f);
        set (p, qsParamId::accurate, 1.0f);
    });
}
BENCHMARK (BM_ProcessBlockEra1Accurate)->UseRealTime();

// The whole instance, every thread of the process counted: the state a fresh instance loads.
static void BM_InstanceDefault (benchmark::State& state)
{
    runChain (state, [] (NewProjectAudioProcessor&) {}, static_cast<int> (state.range (0)));
}
BENCHMARK (BM_InstanceDefault)->Arg (512)->Arg (32)->MeasureProcessCPUTime();

// 32-frame blocks against 512-frame ones, measured in the same run: one instance for each size, taking turns at
// the same 32768 samples (64 or 1024 blocks), each turn timed by the thread's CPU clock. This machine's speed drifts
// by up to a third over minutes, so the ratio of two separate cases often compares two speeds of the machine; a
// turn is long enough that the instance it follows left next to nothing of its own in the caches that matters.
// smallBlockRatio is the median over the pairs of turns of the 32-frame cost per sample over the 512-frame one.
static void BM_InstanceDefaultSmallBlocks (benchmark::State& state)
{
    auto noSetUp = [] (NewProjectAudioProcessor&) {};
    PlayingInstance large (noSetUp, frames), small (noSetUp, 32);
    auto turn = [] (PlayingInstance& instance)
    {
        const double start = cpuSeconds (CLOCK_THREAD_CPUTIME_ID);
        for (int block = 0; block < instance.inputBlocks; ++block)
        {
            instance.nextInput();
            instance.play();
        }
        return cpuSeconds (CLOCK_THREAD_CPUTIME_ID) - start;
    };
    std::vector<double> ratios, largeTimes, smallTimes;
    for (auto _ : state)
    {
        const double largeSeconds = turn (large), smallSeconds = turn (small);
        state.SetIterationTime (largeSeconds + smallSeconds);
        ratios.push_back (smallSeconds / largeSeconds);
        largeTimes.push_back (largeSeconds);
        smallTimes.push_back (smallSeconds);
    }
    auto median = [] (std::vector<double>& values)
    {
        std::nth_element (values.begin(), values.begin() + (std::ptrdiff_t) (values.size() / 2), values.end());
        return values[values.size() / 2];
    };
    const double samples = static_cast<double> (large.inputBlocks) * frames;
    state.counters["smallBlockRatio"] = median (ratios);
    state.counters["rtf512"] = samples / rate / median (largeTimes);
    state.counters["rtf32"] = samples / rate / median (smallTimes);
}
BENCHMARK (BM_InstanceDefaultSmallBlocks)->UseManualTime()->Iterations (200);

// The same with each block timed alone: 0 back to back, 1 after the core's own caches were emptied, 2 each block
// when it is due at real time (48 kHz, 512 frames: a sleep of about 10 ms before each, as a host's audio thread).
// 1 and 2 also time the block that follows each paced one at once, and give the paced median over that block's
// median (pacedRatio).
static void BM_InstanceDefaultPaced (benchmark::State& state)
{
    static constexpr Pacing pacings[] = { Pacing::backToBackTimedApart, Pacing::evicted, Pacing::sleeping };
    runChain (state, [] (NewProjectAudioProcessor&) {}, frames, pacings[state.range (0)]);
}
BENCHMARK (BM_InstanceDefaultPaced)->Arg (0)->Arg (1)->UseManualTime()->Iterations (3000);
BENCHMARK (BM_InstanceDefaultPaced)->Arg (2)->UseManualTime()->Iterations (900);

// The crusher alone: about 6 kHz and 8 bits, CLASSIC, the rest off or at rest.
static void BM_InstanceRateBitsOnly (benchmark::State& state)
{
    runChain (state, chainSettings::rateAndBitsOnly);
}
BENCHMARK (BM_InstanceRateBitsOnly)->MeasureProcessCPUTime();

// Every stage on: era 0..8, oversampling 2x (1) and 4x (2).
static void BM_InstanceEveryStageOn (benchmark::State& state)
{
    const int era = static_cast<int> (state.range (0)), os = static_cast<int> (state.range (1));
    runChain (state, [=] (NewProjectAudioProcessor& p) { chainSettings::everyStageOnAt (p, era, os); });
}
BENCHMARK (BM_InstanceEveryStageOn)->ArgsProduct ({ benchmark::CreateDenseRange (0, 8, 1), { 1, 2 } })->MeasureProcessCPUTime();

// The heap one prepared instance holds above an empty processor, in MB (no timing: one pass).
static void BM_InstanceMemory (benchmark::State& state)
{
    double ours = 0.0, empty = 0.0;
    for (auto _ : state)
    {
        ours = heapOfOneInstance<NewProjectAudioProcessor>();
        empty = heapOfOneInstance<EmptyProcessor>();
    }
    state.counters["MB"] = (ours - empty) / (1024.0 * 1024.0);
    state.counters["emptyMB"] = empty / (1024.0 * 1024.0);
}
BENCHMARK (BM_InstanceMemory)->Iterations (1);
