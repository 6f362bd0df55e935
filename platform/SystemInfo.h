#pragma once

#include <juce_core/juce_core.h>

namespace qsPlatform
{
/** The machine's own identity text: /etc/machine-id (else /var/lib/dbus/machine-id), trimmed; empty when neither
    can be read. Read directly so that no child process runs and the text is the same for every user and locale. */
juce::String machineIdentity();

/** The ISO 639 code of a POSIX locale name ("de_DE.UTF-8" -> "de"), lower case; empty for "C", "POSIX" or empty. */
juce::String languageCodeFromLocale (const juce::String& localeName);

/** The ISO 639 code of the user's language from the first set of LC_ALL, LC_MESSAGES and LANG; empty when none. */
juce::String userLanguageCode();

/** The operating system's word in the service's requests: "linux", "windows" or "macos". */
juce::String osWord();
}
