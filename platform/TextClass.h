#pragma once

#include <juce_core/juce_core.h>

namespace qsPlatform
{
/** Whether a character is a letter (or a letter or digit) by its Unicode class, whatever the process locale:
    JUCE's CharacterFunctions ask the C library, which in the "C" locale a program starts in knows only ASCII, so
    "é" or "한" would count as neither. */
bool isLetter (juce::juce_wchar c) noexcept;
bool isLetterOrDigit (juce::juce_wchar c) noexcept;
}
