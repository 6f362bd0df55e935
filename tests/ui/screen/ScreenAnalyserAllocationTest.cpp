#include <gtest/gtest.h>

#include "rt/AllocationCounter.h"
#include "tests/ui/screen/ScreenScenes.h"

// The analyser runs on every SCREEN tick; its buffers are all members, so an update allocates nothing,
// whatever the rate or the samples.
TEST (ScreenAnalyserAllocation, UpdatesDoNotAllocate)
{
    screenscenes::Scene scene;
    const auto music = screenscenes::recorded (screenscenes::chordWithDrums(), 48000.0, 48000);
    scene.rings->write (music, 48000.0, 8192);
    scene.update();   // the first update builds the tilt table

    std::size_t allocations = 0;

    for (double rate : { 48000.0, 44100.0, 0.0, 96000.0 })
    {
        for (int i = 0; i < 6; ++i)
        {
            scene.rings->write (music, 48000.0, 800);
            const rt::AllocationCounter counter;
            analyserUpdate (*scene.analyser, scene.rings->left.data(), scene.rings->right.data(), 8192,
                            scene.rings->writePos, rate);
            allocations += counter.count();
        }
    }

    EXPECT_EQ (allocations, 0u);
}
