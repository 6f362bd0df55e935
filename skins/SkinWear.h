#pragma once

#include <cstdint>

// Stand-in for the skin wear of the skin model: the skin issue replaces it in place.

/** The global skin wear fraction limited to 0..1, times 10, rounded: 0..10 (stand-in: no wear). */
std::int32_t skinWearLevel();
