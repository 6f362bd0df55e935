/*
 * Works out the user's config, music, downloads and cache folders from the XDG settings, with
 * fixed names under the home folder as fallbacks. The music and downloads lookups share one path:
 * the config folder holds user-dirs.dirs, whose entry (else the environment) is expanded and must
 * name an existing folder. An empty juce::File means "not set" between the helpers. Nothing is
 * created here, so a returned folder may not exist yet.
 */
#include "platform/UserFolders.h"

#include <cstdlib>

namespace qsPlatform
{
namespace
{
// A relative XDG base folder is invalid by the XDG rules and is ignored: an empty path then.
juce::File absoluteFolderFromEnvironment (const char* name)
{
    if (const char* value = std::getenv (name))
    {
        const auto path = juce::String::fromUTF8 (value);

        if (juce::File::isAbsolutePath (path))
            return juce::File (path);
    }

    return {};
}
}

juce::File roamingDataFolder()
{
    const auto config = absoluteFolderFromEnvironment ("XDG_CONFIG_HOME");

    if (config != juce::File())
        return config;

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

    // Only the exact word $HOME is expanded: with home /home/a, "$HOME/Music" keeps "/Music" from
    // index 5 and becomes /home/a/Music, while "$HOMES/x" stays as it is and fails the next test.
    if (path == "$HOME" || path.startsWith ("$HOME/"))
        path = home.getFullPathName() + path.substring (5);

    if (! path.startsWith ("/"))
        return {};

    return juce::File (path);
}
}

namespace
{
// The folder user-dirs.dirs (else the environment) names under key, when it exists; else an empty path.
juce::File configuredUserDir (const char* key, const juce::File& home)
{
    const juce::String prefix = juce::String (key) + "=";
    juce::String configured;
    const auto dirs = roamingDataFolder().getChildFile ("user-dirs.dirs");
    juce::StringArray lines;

    if (dirs.existsAsFile())
        dirs.readLines (lines);

    for (const auto& line : lines)
    {
        const auto entry = line.trim();

        // No break here, so the last matching line wins, as when a shell reads the file. Commented
        // lines start with # and do not match.
        if (entry.startsWith (prefix))
            configured = entry.fromFirstOccurrenceOf ("=", false, false);
    }

    // An entry of "" still holds its two quotes at this point, so it is not empty and keeps the
    // environment from being asked.
    if (configured.isEmpty())
        if (const char* fromEnvironment = std::getenv (key))
            configured = juce::String::fromUTF8 (fromEnvironment);

    const auto folder = userDirFromValue (configured, home);

    if (folder != juce::File() && folder.isDirectory())
        return folder;

    return {};
}
}

juce::File userMusicFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    if (home.getFullPathName().isEmpty())
        return {};

    const auto music = configuredUserDir ("XDG_MUSIC_DIR", home);
    // The fallback is returned even when it does not exist, unlike the one for downloads.
    return music != juce::File() ? music : home.getChildFile ("Music");
}

juce::File userDownloadsFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    if (home.getFullPathName().isEmpty())
        return {};

    const auto downloads = configuredUserDir ("XDG_DOWNLOAD_DIR", home);

    if (downloads != juce::File())
        return downloads;

    const auto fallback = home.getChildFile ("Downloads");
    // An empty path tells the caller that there is no downloads folder.
    return fallback.isDirectory() ? fallback : juce::File();
}

juce::File userCacheFolder()
{
    const auto cache = absoluteFolderFromEnvironment ("XDG_CACHE_HOME");

    if (cache != juce::File())
        return cache;

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    if (home.getFullPathName().isEmpty())
        return {};

    return home.getChildFile (".cache");
}
}
