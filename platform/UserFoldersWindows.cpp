#include "platform/UserFolders.h"

#include "platform/WindowsHeaders.h"
#include <knownfolders.h>
#include <shlobj.h>

// Windows: the folders come from the shell, asked without creating them; wide characters keep a user name
// outside ASCII intact.
namespace qsPlatform
{
namespace
{
juce::File shellFolder (int csidl)
{
    wchar_t path[MAX_PATH + 1] {};

    if (! SHGetSpecialFolderPathW (nullptr, path, csidl, FALSE) || path[0] == 0)
        return {};

    const juce::String text (path);
    return juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File();
}

// Where the user's folder is, whether or not it exists now (the special-folder call answers nothing for a folder
// the user has removed, and a save would then have nowhere to go).
juce::File knownFolder (const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    juce::File folder;

    if (SUCCEEDED (SHGetKnownFolderPath (id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path != nullptr)
    {
        const juce::String text (path);

        if (juce::File::isAbsolutePath (text))
            folder = juce::File (text);
    }

    CoTaskMemFree (path);
    return folder;
}
}

juce::File roamingDataFolder()
{
    const auto appData = shellFolder (CSIDL_APPDATA);

    if (appData != juce::File())
        return appData;

    // A profile without a registered application-data folder: the profile's usual place for it, else the
    // system drive's root, never a path relative to wherever the program was started.
    const auto profile = shellFolder (CSIDL_PROFILE);

    if (profile != juce::File())
        return profile.getChildFile ("AppData").getChildFile ("Roaming");

    wchar_t windows[MAX_PATH + 1] {};
    const auto length = GetSystemWindowsDirectoryW (windows, MAX_PATH);
    return juce::File (length >= 3 ? juce::String (windows, 3) : juce::String ("C:\\"));
}

juce::File userMusicFolder()
{
    const auto music = knownFolder (FOLDERID_Music);
    return music != juce::File() ? music : shellFolder (CSIDL_MYMUSIC);
}

juce::File userDownloadsFolder()
{
    // Downloads has no CSIDL of its own; the known-folder call answers for it, and the user may have moved it.
    const auto folder = knownFolder (FOLDERID_Downloads);
    return folder != juce::File() && folder.isDirectory() ? folder : juce::File();
}

juce::File userCacheFolder()
{
    return shellFolder (CSIDL_LOCAL_APPDATA);
}
}
