#pragma once

#include <juce_core/juce_core.h>

/** Writes the review pictures of the skin locker (replace flow, roll row, reveal, odds page, card pictures) into
    the folder; flowOnly stops after the replace flow and the roll row. */
void writeLockerGallery (const juce::File& folder, bool flowOnly = false);

/** Writes the whole locker in its states and at several sizes (locker-<language>-<state>.png). */
void writeLockerStates (const juce::File& folder);
