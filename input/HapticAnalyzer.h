#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

#include "input/HapticEvent.h"
#include "input/RumbleConfig.h"

namespace qsHaptic
{
/** Listens to the processor's audio on its own thread and turns it into rumble events.
    The audio thread only copies samples into a lock-free FIFO (pushAnalyzerSamples); the thread drains it.
    Built without starting the thread: the processor's preparation starts it. */
class Analyzer : public juce::Thread
{
public:
    static constexpr int fifoSize = 32768;

    Analyzer();
    ~Analyzer() override;

    /** Audio thread: queues n samples of left and right (right may be null or the same as left); what does not fit is dropped. */
    void pushAnalyzerSamples (const float* left, const float* right, int n) noexcept;

    /** Clears the analysis state and designs the band filters for sampleRate. */
    void resetAnalyzerBands();

    /** While set, the analyser publishes silent events. */
    void setSuppressed (bool shouldBeSuppressed) noexcept { suppressed.store (shouldBeSuppressed); }
    bool isSuppressed() const noexcept { return suppressed.load(); }

    /** The event to feel at the given time (ms of the high-resolution clock). */
    HapticEvent latestEvent (double nowMs) const;

    void run() override;

    double sampleRate = 48000.0;
    std::atomic<int> samplesAnalysed { 0 }, samplesDropped { 0 };

    /** Held while the processor starts the thread, so that two preparations never start it twice. */
    juce::CriticalSection threadStartLock;

private:
    juce::AbstractFifo fifo { fifoSize };
    std::array<float, fifoSize> bufferLeft {}, bufferRight {};
    std::atomic<bool> suppressed { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Analyzer)
};
}
