#pragma once

#include "engine/dsp/SeededRandom.h"

/** This thread's own generator for draws that should differ from run to run (rolls, new profile seeds, the
    random branches of the description search). Seeded once per thread from a randomly seeded juce::Random;
    never shared between threads, so no two threads step one state. */
Random48& skinSystemRandom();
