#pragma once

#include <juce_core/juce_core.h>

/** The number of save slots; slots are 0..7 inside the program and 1..8 to the user. */
inline constexpr int numSaveSlots = 8;

/** The file of slot 0..7: "slot1.qsl" … "slot8.qsl" in the data folder. The slot is not checked. */
juce::File slotFile (int slot);
