#pragma once

#include <vector>

/** One built-in sound. Knobs are "rate", "bits", "crunch", "tone", "verb", "memory", "disc", "mix" in real units;
    sticks are "perf_x", "perf_y", "mood_x", "mood_y", "perf_mix", "mood_mix". */
struct FactoryPreset
{
    const char* name;
    const char* category;
    float knobs[8];
    int era;            // "era" value: 0 none, n = era n - 1
    bool accurate;
    float sticks[6];
    int memoryDivision; // "mem_div" choice index
    int discDivision;   // "disc_div" choice index
    int shell;          // shell finish for the editor, -1 = leave the shell alone
};

/** The 30 factory presets; the index is the host's program number. Built once, never changed. */
const std::vector<FactoryPreset>& factoryPresets();
