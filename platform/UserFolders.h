#pragma once

#include <juce_core/juce_core.h>

namespace qsPlatform
{
/** The user's roaming application-data folder: $XDG_CONFIG_HOME when it is set and absolute, else ~/.config.
    Never created here; the file-system root when no home folder is known. */
juce::File roamingDataFolder();

/** The user's Music folder: XDG_MUSIC_DIR from user-dirs.dirs in roamingDataFolder() (else from the environment)
    when it names an existing folder, else ~/Music. Never created here; an empty path when no home folder is known. */
juce::File userMusicFolder();

/** The user's Downloads folder: XDG_DOWNLOAD_DIR as for the Music folder when it names an existing folder, else
    ~/Downloads when that exists; an empty path otherwise. Never created here. */
juce::File userDownloadsFolder();

/** $XDG_CACHE_HOME when it is set and absolute, else ~/.cache; an empty path when no home folder is known. */
juce::File userCacheFolder();
}
