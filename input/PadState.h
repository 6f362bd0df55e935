#pragma once

#include <atomic>

/** The shaped sticks and triggers of one processor. The pad engine thread writes the first ten fields, the audio
    thread reads them once per block and the main view writes the settings fields, so every field is atomic. */
struct PadStickState
{
    std::atomic<float> leftX { 0.0f }, leftY { 0.0f };   // left stick, already turned by 45 degrees
    std::atomic<float> rightX { 0.0f }, rightY { 0.0f };
    std::atomic<int> leftPhase { 0 }, rightPhase { 0 };  // 0 idle, 1 moving, 2 just let go
    std::atomic<float> leftTrigger { 0.0f }, rightTrigger { 0.0f };
    std::atomic<int> leftTriggerPhase { 0 }, rightTriggerPhase { 0 };
    std::atomic<int> directMask { 0 };                    // bit 0 left stick, 1 right stick, 2 left trigger, 3 right trigger
    std::atomic<int> triggerRole[2] { { 0 }, { 0 } };     // 1 "perf_mix", 2 "mood_mix", 3 "mix", 0 nothing
    std::atomic<bool> stuckLeft { false }, stuckRight { true };
    std::atomic<float> deadZone { 0.16f };
};
