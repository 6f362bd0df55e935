#include "platform/UserFolders.h"

#include <cstdlib>

namespace qsPlatform
{
juce::File roamingDataFolder()
{
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
    if (const char* config = std::getenv ("XDG_CONFIG_HOME"))
    {
        const auto path = juce::String::fromUTF8 (config);

        if (juce::File::isAbsolutePath (path))
            return juce::File (path);
    }

    // JUCE falls back from $HOME to the password database.
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    if (home.getFullPathName().isEmpty())
        return juce::File ("/");

    return home.getChildFile (".config");
}

namespace
{
// A user-dirs.dirs value: "$HOME/Music" or an absolute path, in double quotes; anything else counts as unset.
juce::File userDirFromValue (const juce::String& value, const juce::File& home)
{
    auto path = value.trim().unquoted();

    if (path == "$HOME" || path.startsWith ("$HOME/"))
        path = home.getFullPathName() + path.substring (5);

    if (! path.startsWith ("/"))
        return {};

    return juce::File (path);
}
}

juce::File userMusicFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    if (home.getFullPathName().isEmpty())
        return {};

    juce::String configured;
    const auto dirs = roamingDataFolder().getChildFile ("user-dirs.dirs");
    juce::StringArray lines;

    if (dirs.existsAsFile())
        dirs.readLines (lines);

    for (const auto& line : lines)
    {
        const auto entry = line.trim();

        if (entry.startsWith ("XDG_MUSIC_DIR="))
            configured = entry.fromFirstOccurrenceOf ("=", false, false);
    }

    if (configured.isEmpty())
        if (const char* fromEnvironment = std::getenv ("XDG_MUSIC_DIR"))
            configured = juce::String::fromUTF8 (fromEnvironment);

    const auto music = userDirFromValue (configured, home);

    if (music != juce::File() && music.isDirectory())
        return music;

    return home.getChildFile ("Music");
}
}
