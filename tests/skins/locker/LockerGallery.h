#pragma once

#include <juce_core/juce_core.h>

/** Writes the review pictures of the skin locker (reveal, odds page, card pictures) into the folder. */
void writeLockerGallery (const juce::File& folder);
