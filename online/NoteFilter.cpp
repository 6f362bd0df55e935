/*
 * Decides which characters a feedback note may hold and whether its wording may be sent.
 * filterNoteInput works on each piece entered into the card's editor, sanitizeNote normalises a
 * whole note, and checkNoteText returns a problem code that noteProblemMessage turns into a line
 * for the user. The check works on folded and squeezed copies, so the note itself is not altered.
 * The built-in lists are function-local statics, and the word lists are sorted out of the entry
 * list on first use.
 */
#include "online/NoteFilter.h"

#include <mutex>

namespace
{
// Generated from online/data/note_filter_lists.txt: { section, text, language, category } rows.
struct RawEntry
{
    const char* section;
    const char* text;
    const char* language;
    const char* category;
};

#include "online/NoteFilterLists.inc"

const char* const allowedPunctuation = ".,!?'-()&/+:";

bool isRefused (juce::juce_wchar c) noexcept
{
    // Besides controls and emoji this covers characters that show nothing, such as the zero width
    // space 0x200b; being above 0xbf, it would count as a letter in the check and break up a word.
    return (c >= 0x7f && c <= 0x9f) || (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e)
           || (c >= 0x2060 && c <= 0x206f) || c == 0x20e3 || (c >= 0x2190 && c <= 0x2bff)
           || (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff || (c >= 0x1f000 && c <= 0x1faff);
}

bool isAllowedPunctuation (juce::juce_wchar c) noexcept
{
    return c != 0 && juce::CharPointer_ASCII (allowedPunctuation).indexOf (c) >= 0;
}

bool isAsciiLetterOrDigit (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isMatchingLetter (juce::juce_wchar c) noexcept
{
    // Expects lower-case text. Accented Latin, Hangul and kana lie above 0xbf and so take part in
    // matching, while digits and ASCII punctuation act as separators.
    return (c >= 'a' && c <= 'z') || c > 0xbf;
}

int length (const juce::String& s)
{
    return s.length();
}

juce::String fromChars (const juce::Array<juce::juce_wchar>& chars)
{
    juce::String out;
    // Four bytes is the most a character takes in UTF-8, so space is reserved once for the worst
    // case.
    out.preallocateBytes ((size_t) chars.size() * 4);
    for (auto c : chars)
        out += juce::String::charToString (c);
    return out;
}
}

const std::vector<NoteListEntry>& builtInNoteListEntries()
{
    static const std::vector<NoteListEntry> entries = []
    {
        std::vector<NoteListEntry> made;
        for (const auto& raw : rawNoteListEntries)
            made.push_back ({ raw.section, juce::String::fromUTF8 (raw.text), raw.language, raw.category });
        return made;
    }();
    return entries;
}

const NoteWordLists& builtInNoteWordLists()
{
    static const NoteWordLists lists = []
    {
        NoteWordLists made;
        // An entry of any other section is left out here, though builtInNoteListEntries still
        // returns it.
        for (const auto& e : builtInNoteListEntries())
        {
            if (e.section == "fragments")
                made.fragments.push_back (e.text);
            else if (e.section == "whole")
                made.wholeWords.push_back (e.text);
            else if (e.section == "phrases")
                made.phrases.push_back (e.text);
        }
        return made;
    }();
    return lists;
}

const juce::StringArray& noteDomainList()
{
    static const juce::StringArray domains { "com", "net", "org", "io", "gg", "xyz", "co", "me", "ly", "tv", "app",
                                             "link", "ru", "cn" };
    return domains;
}

juce::String filterNoteInput (const juce::String& newInput)
{
    juce::Array<juce::juce_wchar> out;

    for (auto p = newInput.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        // Tab and line feed must be tested before the control range that contains them. The
        // carriage return is dropped there, so a pasted CR LF pair gives one space, not two.
        if (c == '\t' || c == '\n')
            out.add (' ');
        else if (c < 0x20 || isRefused (c))
            continue;
        else if (isAsciiLetterOrDigit (c) || c == ' ')
            out.add (c);
        else if (c < 0x80)
        {
            if (isAllowedPunctuation (c))
                out.add (c);
        }
        else if (c >= 0xa0)
            out.add (c);
    }

    return fromChars (out);
}

juce::String sanitizeNote (const juce::String& note)
{
    juce::Array<juce::juce_wchar> out;
    // Starting as if after a space drops leading white space. Refused characters leave the flag
    // alone, so "a", a space, an emoji, a space and "b" come out as "a b".
    bool afterSpace = true;

    for (auto p = note.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '\t' || c == '\n' || c == '\r' || c == ' ')
        {
            if (! afterSpace)
            {
                out.add (' ');
                afterSpace = true;
            }
        }
        else if (c < 0x20 || isRefused (c))
        {
            continue;
        }
        else if ((c >= 0x21 && c <= 0x2f) || (c >= 0x3a && c <= 0x40) || (c >= 0x5b && c <= 0x60) || (c >= 0x7b && c <= 0x7e))
        {
            // Punctuation is text like a letter: a space after it stays.
            if (isAllowedPunctuation (c))
            {
                out.add (c);
                afterSpace = false;
            }
        }
        else
        {
            out.add (c);
            afterSpace = false;
        }
    }

    auto result = fromChars (out).trim();

    // The cut can land just after a space, hence the second trim; the result may then be shorter
    // than 140.
    if (length (result) > maxNoteLength)
        result = result.substring (0, maxNoteLength).trimEnd();

    return result;
}

juce::String foldLookalikes (const juce::String& text)
{
    juce::Array<juce::juce_wchar> out;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        auto c = p.getAndAdvance();

        switch (c)
        {
            case '!': case '1': case '|': c = 'i'; break;
            case '$': case '5': c = 's'; break;
            case '0': c = 'o'; break;
            case '3': c = 'e'; break;
            case '4': case '@': c = 'a'; break;
            case '7': case '+': c = 't'; break;
            case '8': c = 'b'; break;
            default: break;
        }

        out.add (c);
    }

    return fromChars (out);
}

juce::String collapseRepeats (const juce::String& text)
{
    juce::Array<juce::juce_wchar> out;
    juce::juce_wchar previous = 0;
    bool first = true;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (first || c != previous)
            out.add (c);

        previous = c;
        first = false;
    }

    return fromChars (out);
}

juce::String checkNoteText (const juce::String& note, const NoteWordLists& lists)
{
    const auto t = note.toLowerCase().trim();

    if (t.isEmpty())
        return {};

    // E-mail: the first "@", something, a dot, something.
    const int at = t.indexOfChar ('@');

    if (at >= 1)
    {
        const int dot = t.indexOfChar (at, '.');

        if (dot > at + 1 && dot < length (t) - 1)
            return "email";
    }

    if (t.contains ("http:") || t.contains ("https:") || t.contains ("www."))
        return "link";

    // A token that ends in letters, a dot and a known domain.
    for (auto token : juce::StringArray::fromTokens (t, " ", {}))
    {
        // Closing punctuation is peeled off first, so "site.com!)" is judged as "site.com".
        while (token.isNotEmpty() && juce::String (".,!?:)").containsChar (token.getLastCharacter()))
            token = token.dropLastCharacters (1);

        const int dot = token.lastIndexOfChar ('.');

        if (dot <= 0)
            continue;

        // The letter before the dot tells a domain from a number: "shop.me" is a link, "3.co" is
        // not.
        if (noteDomainList().contains (token.substring (dot + 1)) && isMatchingLetter (token[dot - 1]))
            return "link";
    }

    const auto folded = foldLookalikes (t);
    juce::Array<juce::juce_wchar> letterChars, spacedChars;

    // Makes two views of the folded text: "a-b c" becomes "abc" in letterChars, where words run
    // together, and "a b c" in spacedChars, where their borders stay.
    for (auto p = folded.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const bool letter = isMatchingLetter (c);

        if (letter)
            letterChars.add (c);

        spacedChars.add (letter ? c : (juce::juce_wchar) ' ');
    }

    const auto letters = fromChars (letterChars);
    const auto squeezed = collapseRepeats (letters);

    for (const auto& e : lists.fragments)
    {
        if (letters.contains (e))
            return "words";

        // Squeezed text has no doubled letters, so an entry that has one could not occur in it and
        // is left to the exact match above.
        if (collapseRepeats (e) == e && squeezed.contains (e))
            return "words";
    }

    const auto spaced = fromChars (spacedChars);

    for (const auto& w : juce::StringArray::fromTokens (spaced, " ", {}))
    {
        if (w.isEmpty())
            continue;

        // Squeezing also undoes a folded mark at the end of a word: "hi!" folds to "hii" and is
        // compared as "hi" too.
        const auto squeezedWord = collapseRepeats (w);

        for (const auto& e : lists.wholeWords)
            if (w == e || squeezedWord == e)
                return "words";
    }

    // Phrases: one or two non-letters between the words still join them.
    const auto phraseText = " " + spaced.trim().replace ("  ", " ") + " ";

    // The space on each side of text and phrase keeps a hit to whole words: "a b" is found in "x a
    // b" but not in "xa b".
    for (const auto& p : lists.phrases)
        if (phraseText.contains (" " + p + " "))
            return "words";

    return {};
}

const char* noteProblemMessage (const juce::String& code)
{
    if (code == "link")
        return "no links in the note - just words";
    if (code == "email")
        return "no emails in the note";
    // Reached by any other code, the empty one included, so a call makes sense only once
    // checkNoteText has reported a problem.
    return "keep it clean - that note can't be sent";
}

#include "online/FeedbackCard.h"

juce::String FeedbackCard::Filter::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    // Highlighted characters are about to be replaced and count as free: with 138 in the editor
    // and 5 selected, 7 may come in.
    const int room = maxNoteLength - (editor.getTotalNumChars() - editor.getHighlightedRegion().getLength());

    if (room <= 0)
        return {};

    // Filtering comes before the cut, so dropped characters use up no room.
    return filterNoteInput (newInput).substring (0, room);
}
