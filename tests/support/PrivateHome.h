#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace testenv
{
/** For tools (galleries, benchmarks): HOME and the XDG folders point at a fresh private folder, so a main view
    they build never reads or writes the user's settings. Call before JUCE starts; remove the folder at the end. */
inline juce::File usePrivateHome (const char* prefix)
{
#ifdef _WIN32
    // Windows takes the user's folders from the profile: run the tool in a Wine prefix of its own
    // (tests/windows/wine-run.sh --fresh-from), whose profile is then the private home. Nothing is removed there.
    juce::ignoreUnused (prefix);
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("gallery-home");
#else
    juce::String pattern = juce::String ("/tmp/") + prefix + "-XXXXXX";
    juce::HeapBlock<char> buffer (pattern.getNumBytesAsUTF8() + 1);
    pattern.copyToUTF8 (buffer, pattern.getNumBytesAsUTF8() + 1);
    const char* made = ::mkdtemp (buffer);
    if (made == nullptr)
        std::abort();
    const juce::String home (made);
    ::setenv ("HOME", made, 1);
    ::setenv ("XDG_CONFIG_HOME", (home + "/.config").toRawUTF8(), 1);
    ::setenv ("XDG_CACHE_HOME", (home + "/.cache").toRawUTF8(), 1);
    ::setenv ("XDG_DATA_HOME", (home + "/.local/share").toRawUTF8(), 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_DOWNLOAD_DIR");
    return juce::File (home);
#endif
}
}
