#pragma once

#include <juce_core/juce_core.h>

namespace qsPlatform
{
/** The user's roaming application-data folder: $XDG_CONFIG_HOME when it is set and absolute, else ~/.config.
    Never created here; the file-system root when no home folder is known. */
juce::File roamingDataFolder();
}
