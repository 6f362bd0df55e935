#pragma once

#include <juce_core/juce_core.h>

// The roll clock: a new skin may be rolled once every 30 minutes of wall-clock time (or from a banked free roll).
// The clock keeps no state of its own; it is read from AppSettings::lastRoll, so it runs on while the program is
// closed and is shared by every instance on the same settings file.

/** The time between two clock rolls, in ms. */
inline constexpr juce::int64 rollIntervalMs = 1800000;

/** "m:ss" of a time in ms, any part of a second counting as a whole one (61,001 gives "1:02"); below 0 reads as 0. */
juce::String formatMinutesSeconds (juce::int64 ms);
