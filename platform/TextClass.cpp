/*
 * Classifies characters as letters or digits: ASCII goes straight to JUCE, and on glibc the rest
 * is looked up in one shared C.UTF-8 table, with JUCE answering where that table could not be
 * made.
 */
#include "platform/TextClass.h"

#if defined(__GLIBC__)
 #include <clocale>
 #include <cwctype>
 #include <locale.h>
 #include <wctype.h>
#endif

namespace qsPlatform
{
#if defined(__GLIBC__)
namespace
{
/** A UTF-8 character-class table of its own, so the process locale (the host's) is neither read nor changed. */
locale_t unicodeClasses() noexcept
{
    // Made once, at the first non-ASCII character, and kept from then on; a failure gives a null
    // locale and is not retried.
    static const locale_t classes = newlocale (LC_CTYPE_MASK, "C.UTF-8", (locale_t) 0);
    return classes;
}
} // namespace
#endif

bool isLetter (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return juce::CharacterFunctions::isLetter ((char) c);
#if defined(__GLIBC__)
    if (auto classes = unicodeClasses())
        return iswalpha_l ((wint_t) c, classes) != 0;
#endif
    return juce::CharacterFunctions::isLetter (c);
}

bool isLetterOrDigit (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return juce::CharacterFunctions::isLetterOrDigit ((char) c);
#if defined(__GLIBC__)
    if (auto classes = unicodeClasses())
        return iswalnum_l ((wint_t) c, classes) != 0;
#endif
    return juce::CharacterFunctions::isLetterOrDigit (c);
}
}
