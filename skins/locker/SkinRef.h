#pragma once

#include <juce_core/juce_core.h>

// A SkinRef is the text form of a worn or saved skin: the shell finish, ":" and the value as a signed 32-bit
// decimal (finish 18 carries a SkinSeed, 20 is the signature finish, the others are classic finishes).

/** Reads a signed 32-bit decimal: leading blanks and one sign, stops at the first non-digit, saturates at the
    int32 range; no digits read as 0. */
int readSkinRefNumber (const juce::String& text);

/** The finish (the number before the first ":", the whole text when there is none) and the value (the number
    after it, 0 when there is no ":") of a SkinRef text, each read leniently by readSkinRefNumber. */
void parseSkinString (const juce::String& skinRef, int& finish, int& value);
