#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Keeps the feedback note to plain words: what may be typed, how a note is normalised, and the check that refuses
// links, e-mail addresses and abusive words. Pure text functions; the word lists are data built into the program.

/** The word lists the check reads. */
struct NoteWordLists
{
    std::vector<juce::String> fragments;   ///< matched anywhere in the note's letters, across word boundaries
    std::vector<juce::String> wholeWords;  ///< matched as whole words only
    std::vector<juce::String> phrases;     ///< two words and one space, matched as a word sequence
};

/** One entry of the built-in lists with what it is, from online/data/note_filter_lists.txt. */
struct NoteListEntry
{
    juce::String section;   ///< "fragments", "whole" or "phrases"
    juce::String text;
    juce::String language;  ///< "en", "es", "pt", "fr", "de", "it", "ko", "ja" or "pt/fr"
    juce::String category;
};

/** The built-in lists, made once on first use (thread-safe) and never changed. */
const NoteWordLists& builtInNoteWordLists();

/** Every built-in entry with its language and category, in file order. */
const std::vector<NoteListEntry>& builtInNoteListEntries();

/** The top-level domains that make a token a link. */
const juce::StringArray& noteDomainList();

constexpr int maxNoteLength = 140;

/** The accepted part of typed or pasted text: tab and line feed as spaces, refused characters dropped. No cap. */
juce::String filterNoteInput (const juce::String& newInput);

/** The note normalised: white space runs as one space, refused characters dropped, trimmed, at most 140. */
juce::String sanitizeNote (const juce::String& note);

/** Look-alike digits and symbols read as the letters they imitate; the length is kept. */
juce::String foldLookalikes (const juce::String& text);

/** Each run of one character kept once: "aaab" -> "ab". */
juce::String collapseRepeats (const juce::String& text);

/** "" when the note is clean, else "email", "link" or "words". */
juce::String checkNoteText (const juce::String& note, const NoteWordLists& lists = builtInNoteWordLists());

/** The English line the card shows for a problem code. */
const char* noteProblemMessage (const juce::String& code);
