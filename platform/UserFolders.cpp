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
}
