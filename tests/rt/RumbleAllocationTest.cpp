/*
 * Pushes noise through the haptic analyser on one thread, draining it after each push, and expects
 * no operator new call while feeding, analysing or reading events.
 */
#include <gtest/gtest.h>

#include "input/HapticAnalyzer.h"
#include "rt/AllocationCounter.h"
#include "support/Signals.h"

TEST (AudioThreadAllocation, RumbleFeedingAnalysingAndReadingAllocateNothing)
{
    qsHaptic::Analyzer analyser ([] { return 5000.0; });
    analyser.resetAnalyzerBands();
    RumbleConfig config;
    config.c = 2;
    analyser.setSharedConfig (config);
    const auto music = signals::noise (9600, 0.5f);

    std::size_t allocations = 0;
    {
        rt::AllocationCounter counter;
        for (int i = 0; i < 100; ++i)
        {
            analyser.pushAnalyzerSamples (music.data() + i * 96, nullptr, 96);
            analyser.setSuppressed (i % 10 == 0);
            while (analyser.runOneBlock()) {}
            (void) analyser.latestEvent (5000.0 + i);
        }
        allocations = counter.count();
    }
    EXPECT_EQ (allocations, 0u);
    // 100 pushes of 96 samples make 9600. Without this check, an analyser that skipped its input
    // would pass as well.
    EXPECT_EQ (analyser.samplesAnalysed.load(), 9600);
}
