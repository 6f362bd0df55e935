#include "platform/SystemInfo.h"

#include <cstdlib>

namespace qsPlatform
{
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
    // The first of these that is set and not empty decides, as for the C library's message catalogues.
    for (auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* value = std::getenv (name))
            if (*value != 0)
                return languageCodeFromLocale (juce::String::fromUTF8 (value));

    return {};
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
