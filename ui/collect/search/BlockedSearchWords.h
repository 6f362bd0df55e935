#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Names of characters and brands that the tag search cannot find, each with tag words that give a similar look.

struct BlockedSearchWord
{
    const char* word;        ///< lower case; empty for the row that is kept free
    const char* suggestion;  ///< tag words joined with " + "
};

/** The 50 rows, tried in order. Row 40 is an empty placeholder that never matches. */
const std::array<BlockedSearchWord, 50>& blockedSearchWords();

/** The translated hint for a typed text that names a character or brand, or an empty text. A row's word counts
    where it occurs in the text, except where it lies wholly inside one word of the text that is itself a tag
    word (so "weirdcore" does not count as "dc"). Message thread. */
juce::String blockedSearchHint (const juce::String& text);
