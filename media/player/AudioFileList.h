#pragma once

#include <juce_core/juce_core.h>

/** The most files one folder scan returns. */
constexpr int maxScannedAudioFiles = 2000;

/** Full paths of the audio files (by extension) in a folder and, recursively, its sub-folders, hidden ones
    included, in the directory iterator's order. Links are skipped, files and folders alike, and a folder that is
    itself a link yields nothing, so a scan never leaves the folder or loops. Stops at maxScannedAudioFiles. */
juce::StringArray listAudioFiles (const juce::File& folder);
