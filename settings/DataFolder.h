#pragma once

#include <juce_core/juce_core.h>
#include <functional>

/** The folder that holds every file the program keeps for the user (settings, save slots, caches of the online
    services, the standalone program's last output device). Resolved once per process, from any thread; the first
    call may move the files of the former location into it. Not created here: each writer creates it. */
juce::File dataFolder();

/** The one-time resolution behind dataFolder(), on the user's real application-data folder. */
juce::File initDataFolder();

/** Moves a file, folder or link to a free path; returns false when it could not. */
using DataFolderMove = std::function<bool (const juce::File& from, const juce::File& to)>;

/** The resolution and move of initDataFolder() for a given base folder, uncached. The data folder is
    base/"GLIMMERKNOLL"; what base/"Quorv"/"GLIMMERKNOLL" (else base/"Quorv"/"QUILLSTONE") holds moves into it
    when it has no settings.xml yet; a failed move is undone and the old folder is returned. The mover is the
    link-safe rename unless one is given. */
juce::File initDataFolderAt (const juce::File& base, const DataFolderMove& move = {});

/** dataFolder()/"settings.xml". */
juce::File settingsFile();
