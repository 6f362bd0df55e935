#pragma once

#include <juce_core/juce_core.h>

namespace qsPlatform
{
/** The user's local (non-roaming) application data: $XDG_CACHE_HOME when set and absolute, else ~/.cache.
    Never created here. */
juce::File localAppDataFolder();

/** Deletes a cache folder and everything in it, but only when it is a real folder (no link), is not the data
    folder, does not hold it, and holds nothing but PNG files and "v..." or "thumbs" folders; links inside are
    never followed. Returns true when the folder was deleted. */
bool deleteCacheFolderSafely (const juce::File& folder, const juce::File& dataFolder);

/** True for a direct child of the cache folder that is a real folder named like a version folder ("v3.08-..."). */
bool isVersionFolder (const juce::File& folder);
}
