#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "input/HapticEvent.h"
#include "input/RumbleConfig.h"
#include "input/platform/PadPlatform.h"

namespace qsHaptic
{
/** Listens to the processor's audio on its own thread and turns it, one 2 ms block at a time, into rumble events
    stamped with the moment the sound is heard. The audio thread only copies samples into a lock-free FIFO; the
    thread filters and classifies them and writes a ring of 256 events that readers take without a lock. Built
    without starting the thread. The thread runs only while someone feels the analysis (a pad that rumbles is
    there and music rumble is on, see setAnalysisWanted) and the processor is prepared; otherwise the audio thread
    hands nothing over and no thread runs. */
class Analyzer : public juce::Thread
{
public:
    static constexpr int fifoSize = 32768;
    static constexpr int ringSize = 256;
    static constexpr int maxBlock = 4096;

    Analyzer();
    explicit Analyzer (ClockMs clock);
    ~Analyzer() override;

    /** Audio thread: queues n samples of left and right (right may be null or the same as left); what does not
        fit is dropped. */
    void pushAnalyzerSamples (const float* left, const float* right, int n) noexcept;

    /** Empties the FIFO and the ring, designs the band filters for sampleRate and clears the analysis state;
        the kick count keeps counting. Call while the thread is stopped. */
    void resetAnalyzerBands();

    /** Message thread: whether the analysis is felt now. The thread starts when it is wanted and the processor
        is prepared, and stops when it is no longer wanted. */
    void setAnalysisWanted (bool wanted);
    bool isAnalysisWanted() const noexcept { return wanted.load(); }

    /** The processor's preparation, while its audio does not run: the thread stops, the analysis starts over
        for the rate (48000 when it is not positive), and the thread starts again when wanted. */
    void prepare (double rate);

    /** The processor's release: the thread stops until the next preparation. */
    void release();

    /** While set, the analyser publishes silent events. */
    void setSuppressed (bool shouldBeSuppressed) noexcept { suppressed.store (shouldBeSuppressed); }
    bool isSuppressed() const noexcept { return suppressed.load(); }

    /** Time from analysis to hearing, in ms (stored as max (ms, 0)); 20 by default. */
    void setDisplayLatencyMs (float ms) noexcept { displayLatencyMs.store (juce::jmax (0.0f, ms)); }
    float getDisplayLatencyMs() const noexcept { return displayLatencyMs.load(); }

    /** Message thread: hands a new configuration to the analysis thread (under the spin lock). */
    void setSharedConfig (const RumbleConfig& config) noexcept;
    RumbleConfig getSharedConfig() const noexcept;
    /** The three switches the pad engine needs, read under the spin lock. */
    void sharedFlags (bool& on, bool& tp, bool& sb) const noexcept;

    /** The event to feel at nowMs (ms of the pad clock): the newest slot stamped at or before nowMs when it is
        younger than 120 ms, else a silent event with timeMs 0. */
    HapticEvent latestEvent (double nowMs) const noexcept;

    /** Message thread: the event to feel now by the clock that stamps the events. */
    HapticEvent latestEvent() const noexcept { return latestEvent (now()); }

    /** Message thread: replaces the clock that stamps the events (the platform's when empty). A running thread
        stops while it changes and starts again. */
    void setClock (ClockMs newClock);

    int getKickCount() const noexcept { return kickCount.load(); }

    /** Samples per analysis block at the current rate: max (32, rate x 0.002). */
    int blockSize() const noexcept;

    //==============================================================================
    // The thread body, callable from a test thread.

    /** Takes a configuration change, then analyses one block when one is waiting; false when none was. */
    bool runOneBlock();

    /** Analyses n samples per channel (right may be null or equal to left) into an event with the given time. */
    HapticEvent analyseBlock (const float* left, const float* right, int n, double timeMs) noexcept;

    void run() override;

    double sampleRate = 48000.0;
    std::atomic<int> samplesAnalysed { 0 }, samplesDropped { 0 };

    /** Held while the thread is started or stopped, so that a preparation and a change of need never race. */
    juce::CriticalSection threadStartLock;

private:
    struct Section
    {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float s1[2] {}, s2[2] {};
    };

    struct Band
    {
        double lo = 20, hi = 60;
        Section sections[4];
        float env[2] {}, slow[2] {};
        float avgDb = -120.0f;
        float history[3] { -120.0f, -120.0f, -120.0f };
        int historyIndex = 0;
    };

    struct LayerState
    {
        float kickEnv = 0, snareEnv = 0, hatEnv = 0;
        float bassSustain = 0, midSustain = 0;
        float kickPan = 0, snarePan = 0, hatPan = 0, bassPan = 0, midPan = 0;
        float loudness = 0.1f, gateEnv = 0;
        float holdKick = 0, holdSnare = 0, holdHat = 0;
        float snarePending = 0, snareTimer = 0, hatPending = 0, hatTimer = 0;
        float sinceKick = 1.0f;
    };

    // One ring slot: the event as words behind its own sequence counter (odd while it is written).
    struct Slot
    {
        static constexpr int words = (int) ((sizeof (HapticEvent) + 3) / 4);
        std::atomic<uint32_t> sequence { 0 };
        std::array<std::atomic<uint32_t>, words> data {};
    };

    void designBands();
    void stopAnalysisThread();
    void writeSlot (const HapticEvent&) noexcept;
    bool readSlot (int index, HapticEvent& out) const noexcept;
    double now() const { return clock ? clock() : qsPlatform::nowMs(); }

    ClockMs clock;
    juce::AbstractFifo fifo { fifoSize };
    std::array<float, fifoSize> bufferLeft {}, bufferRight {};
    std::array<float, maxBlock> blockLeft {}, blockRight {};
    std::atomic<bool> suppressed { false };
    std::atomic<bool> wanted { false }, prepared { false };
    std::atomic<float> displayLatencyMs { 20.0f };

    juce::SpinLock configLock;
    RumbleConfig sharedConfig, workingConfig;
    std::atomic<bool> configDirty { true };

    std::array<Slot, ringSize> ring;
    std::atomic<int> writeIndex { 0 };
    std::atomic<int> kickCount { 0 };

    std::array<Band, 5> bands;
    LayerState layers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Analyzer)
};
}
