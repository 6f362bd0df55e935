#include "platform/SystemInfo.h"

#include <cstdlib>

#if JUCE_WINDOWS
 #include "platform/WindowsHeaders.h"
#endif

namespace qsPlatform
{
#if ! JUCE_WINDOWS
namespace
{
juce::String readSmallTextFile (const juce::File& file)
{
    // machine-id is 33 bytes; anything far larger is not a machine id.
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock block;
    in.readIntoMemoryBlock (block, 256);
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize()).trim();
}
}
#endif

#if JUCE_WINDOWS
juce::String machineIdentity()
{
    // The id Windows gives the installation, the same for every user; the 64-bit view even from a 32-bit host.
    wchar_t text[128] {};
    DWORD size = sizeof (text) - sizeof (wchar_t);

    if (RegGetValueW (HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid",
                      RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, text, &size) != ERROR_SUCCESS)
        return {};

    return juce::String (text).trim();
}
#else
juce::String machineIdentity()
{
    for (auto* path : { "/etc/machine-id", "/var/lib/dbus/machine-id" })
    {
        const auto text = readSmallTextFile (juce::File (path));

        if (text.isNotEmpty())
            return text;
    }

    return {};
}
#endif

juce::String languageCodeFromLocale (const juce::String& localeName)
{
    // language[_territory][.codeset][@modifier]
    const auto language = localeName.upToFirstOccurrenceOf ("_", false, false)
                                    .upToFirstOccurrenceOf (".", false, false)
                                    .upToFirstOccurrenceOf ("@", false, false)
                                    .trim()
                                    .toLowerCase();

    if (language.isEmpty() || language == "c" || language == "posix")
        return {};

    if (! language.containsOnly ("abcdefghijklmnopqrstuvwxyz"))
        return {};

    return language;
}

juce::String userLanguageCode()
{
   #if JUCE_WINDOWS
    // The user's locale name ("de-DE"); the language is the part before the first "-".
    wchar_t name[LOCALE_NAME_MAX_LENGTH] {};

    if (GetUserDefaultLocaleName (name, LOCALE_NAME_MAX_LENGTH) > 0)
        return languageCodeFromLocale (juce::String (name).upToFirstOccurrenceOf ("-", false, false));

    return {};
   #else
    // The first of these that is set and not empty decides, as for the C library's message catalogues.
    for (auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* value = std::getenv (name))
            if (*value != 0)
                return languageCodeFromLocale (juce::String::fromUTF8 (value));

    return {};
   #endif
}

juce::String osWord()
{
   #if JUCE_WINDOWS
    return "windows";
   #elif JUCE_MAC
    return "macos";
   #else
    return "linux";
   #endif
}
}
