/*
 * Checks the note filter in two parts: its rules on invented entries, then the built-in word lists
 * against those rules. checkNoteText returns a short code, empty for an accepted note, and
 * noteProblemMessage turns a code into the text for the user. sanitizeNote cleans a whole note,
 * while FeedbackCard::Filter limits what gets into the editor, and the tests hold the two to
 * slightly different results. The last tests read the program's own texts from the source tree, so
 * they need that tree at run time.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <set>

#include "online/FeedbackCard.h"
#include "online/NoteFilter.h"

// The feedback note's filter, normaliser and check, on invented list entries; then the built-in lists as data.

namespace
{
// For literals with bytes above 127, which juce::String's plain constructor doesn't read as UTF-8.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// Invented entries, so the rules are tested without the real words.
const NoteWordLists& placeholderLists()
{
    // The order is fragments, whole words, phrases. vvazz and snoob have doubled letters on
    // purpose, to test entries that must match as written. The object is static, so the returned
    // reference stays valid.
    static const NoteWordLists lists { { "zorbex", "vvazz" }, { "glip", "snoob" }, { "zap yonder" } };
    return lists;
}

// The build must define the macro as an absolute path, which juce::File expects.
juce::File sourceRoot()
{
    return juce::File (GLIMMERKNOLL_SOURCE_ROOT);
}

bool inRange (juce::juce_wchar c, juce::juce_wchar low, juce::juce_wchar high)
{
    return c >= low && c <= high;
}
} // namespace

TEST (NoteFilter, CheckRulesInTheirOrder)
{
    struct Row { const char* note; const char* code; };
    // Some results follow from look-alikes: "!" stands for i, so "glip!" reads as "glipi" and
    // "zap!yonder" has a letter between its words, while 2 stands for no letter and counts as a
    // gap. "@bob.com" is a link and not an e-mail because nothing comes before the "@". "zap,
    // yonder" has two characters between the words and is refused; "zap - yonder" has three and
    // passes.
    const Row rows[] = {
        { "", "" }, { "    ", "" },
        // E-mail: the first "@" with something before it, something, a dot and something after.
        { "write bob@mail.xy", "email" }, { "x@y z.w", "email" }, { "@ab.cd", "" }, { "a@b.", "" }, { "a@.bc", "" },
        // Links by scheme anywhere, in any case, and by a known domain after a letter.
        { "see WWW.thing", "link" }, { "HTTP:stuff", "link" }, { "try my.site.app!", "link" }, { "abc.com,", "link" },
        { "(abc.com)", "link" }, { "@bob.com", "link" }, { "version 2.0 is great", "" }, { "get 5.io now", "" },
        { "abc.com/x", "" }, { "abc.comx", "" }, { ".com", "" }, { "abc . com", "" },
        // Fragments: any case, look-alikes, stretched, across words; a doubled entry only as written.
        { "ZORBEX", "words" }, { "z0rb3x", "words" }, { "zorrrbex", "words" }, { "zor bex", "words" },
        { "zo-r.b e!x", "" }, { "vvazz", "words" }, { "vvvazz", "words" }, { "vazz", "" },
        // Whole words: alone or beside punctuation and the digit 2, not inside other words.
        { "glip", "words" }, { "(glip)", "words" }, { "a glip.", "words" }, { "glip, ok", "words" }, { "2glip2", "words" },
        { "glip!", "" }, { "aglip", "" }, { "5glip", "" }, { "glipper", "" }, { "gllip", "words" },
        { "snoob", "words" }, { "snob", "" }, { "snooob", "" },
        // Phrases: one or two non-letters between the words.
        { "zap yonder", "words" }, { "zap-yonder", "words" }, { "zap, yonder", "words" }, { "zap  yonder", "words" },
        { "zap2yonder", "words" }, { "zap - yonder", "" }, { "zap   yonder", "" }, { "zap!yonder", "" },
        { "zapyonder", "" },
    };

    for (const auto& r : rows)
        EXPECT_EQ (checkNoteText (r.note, placeholderLists()), juce::String (r.code)) << '"' << r.note << '"';

    EXPECT_EQ (juce::String (noteProblemMessage ("words")), "keep it clean - that note can't be sent");
    EXPECT_EQ (juce::String (noteProblemMessage ("link")), "no links in the note - just words");
    EXPECT_EQ (juce::String (noteProblemMessage ("email")), "no emails in the note");
}

TEST (NoteFilter, TransformsKeepOrFoldCharacters)
{
    // Each character is replaced by one character, so 15 go in and 15 come out. 2, 6 and 9 stay as
    // they are.
    EXPECT_EQ (foldLookalikes ("!1|$5034@7+8269"), "iiissoeaattb269");
    EXPECT_EQ (foldLookalikes (utf8 ("\xc3\xa9t\xc3\xa9")), utf8 ("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ (collapseRepeats ("aaab"), "ab");
    // Only neighbouring repeats are merged, so "abab" keeps its length.
    EXPECT_EQ (collapseRepeats ("abab"), "abab");
    EXPECT_EQ (collapseRepeats (""), "");
}

TEST (NoteFilter, SanitizeFoldsWhiteSpaceDropsSymbolsAndCutsAt140)
{
    struct Row { juce::String in, out; };
    // White space on both sides of a dropped symbol becomes one space. In the row of 139 y, the
    // cut at 140 would leave a space at the end, so that is trimmed too and 139 remain. The last
    // input is written as two literals because "\x0c" followed directly by b would be read as one
    // longer hex number.
    const Row rows[] = {
        { utf8 ("  hello \xe2\x80\x8b\n\n  world!!  "), "hello world!!" },
        { utf8 ("a \xf0\x9f\x91\x8d b"), "a b" },
        { utf8 ("caf\xc3\xa9 \xc2\xbfqu\xc3\xa9? \xe2\x80\x9cyes\xe2\x80\x9d \xe6\x97\xa5\xe6\x9c\xac \xed\x95\x9c"),
          utf8 ("caf\xc3\xa9 \xc2\xbfqu\xc3\xa9? \xe2\x80\x9cyes\xe2\x80\x9d \xe6\x97\xa5\xe6\x9c\xac \xed\x95\x9c") },
        { utf8 ("ok\xe2\x86\x92\xe2\x98\x85\xe2\x9c\x93\xef\xb8\x8f!"), "ok!" },
        { "a@b #c $d |e ;f _g \"h\" (i) j&k/l+m:n", "ab c d e f g h (i) j&k/l+m:n" },
        { juce::String::repeatedString ("x", 150), juce::String::repeatedString ("x", 140) },
        { juce::String::repeatedString ("y", 139) + " " + juce::String::repeatedString ("z", 10),
          juce::String::repeatedString ("y", 139) },
        { "a\x01\x0b\x0c" "b\tc\rd", "ab c d" },
    };

    for (const auto& r : rows)
        EXPECT_EQ (sanitizeNote (r.in), r.out) << r.in;
}

TEST (NoteFilter, SanitizeKeepsTheSpaceAfterPunctuation)
{
    // An allowed mark is kept text like a letter: one space after it stays; a refused mark leaves no trace.
    struct Row { const char* in; const char* out; };
    const Row rows[] = {
        { "wow - great", "wow - great" }, { "wow -   great", "wow - great" }, { "ok . then", "ok . then" },
        { "(a) (b)", "(a) (b)" },         { "what ? !", "what ? !" },         { "- start", "- start" },
        { "end -", "end -" },             { "a\t-\n b", "a - b" },            { "a @ b", "a b" },
        { "x ,  y", "x , y" },            { "zap - yonder", "zap - yonder" }, { "zap -  yonder", "zap - yonder" },
    };

    for (const auto& r : rows)
    {
        // The two checks must agree because spacing can decide a phrase. "zap -  yonder" is
        // accepted as typed; if cleaning made it "zap -yonder", only two characters would part the
        // words and the sent note would be refused.
        const auto sent = sanitizeNote (r.in);
        EXPECT_EQ (sent, juce::String (r.out)) << '"' << r.in << '"';
        // What reads clean while typed is clean when sent, and the other way round.
        EXPECT_EQ (checkNoteText (sent, placeholderLists()), checkNoteText (r.in, placeholderLists())) << '"' << r.in << '"';
    }
}

TEST (NoteFilter, EditorTakesOnlyWhatFitsAndWhatIsAllowed)
{
    juce::TextEditor editor;
    FeedbackCard::Filter filter;
    // false means the editor doesn't own the filter, which lives on the stack here.
    editor.setInputFilter (&filter, false);

    struct Row { juce::String paste, inserted; };
    // Unlike sanitizeNote, the editor filter doesn't merge spaces: the dropped symbol and "@"
    // leave two between "hi" and "you". A CR LF pair still gives one space.
    const Row rows[] = {
        { "a\tb\nc", "a b c" },
        { "a\r\nb", "a b" },
        { utf8 ("hi \xf0\x9f\x91\x8d @you #1 $5"), "hi  you 1 5" },
        { utf8 ("\xe3\x81\x82\xe2\x80\xae!"), utf8 ("\xe3\x81\x82!") },
    };

    for (const auto& r : rows)
    {
        editor.clear();
        editor.insertTextAtCaret (r.paste);
        EXPECT_EQ (editor.getText(), r.inserted) << r.paste;
    }

    // A full editor takes nothing more; with five characters selected, five of the pasted ones.
    editor.setText (juce::String::repeatedString ("q", 140), false);
    // With the caret at the end nothing is selected, so there is no room to gain.
    editor.moveCaretToEnd();
    editor.insertTextAtCaret ("abc");
    EXPECT_EQ (editor.getTotalNumChars(), 140);
    // The selected characters are about to be replaced, so they count as free room: 140 - 140 + 5
    // = 5, and "abcde" is all that goes in.
    editor.setHighlightedRegion ({ 10, 15 });
    editor.insertTextAtCaret ("abcdefghijklmnopqrst");
    EXPECT_EQ (editor.getTotalNumChars(), 140);
    EXPECT_EQ (editor.getText().substring (10, 15), "abcde");
    // The filter was declared after the editor and is destroyed first, so the editor must let go
    // of its pointer here.
    editor.setInputFilter (nullptr, false);
}

TEST (NoteFilterLists, MakeUpOfTheBuiltInLists)
{
    const auto& entries = builtInNoteListEntries();
    const auto& lists = builtInNoteWordLists();
    // These totals and the counts per language further down must change together: 26 + 7 + 5 + 5 +
    // 5 + 4 + 4 + 3 = 59 fragments and 22 + 5 + 2 + 1 + 1 + 1 = 32 whole words.
    ASSERT_EQ (lists.fragments.size(), 59u);
    ASSERT_EQ (lists.wholeWords.size(), 32u);
    ASSERT_EQ (lists.phrases.size(), 4u);
    EXPECT_EQ (noteDomainList().joinIntoString (","), "com,net,org,io,gg,xyz,co,me,ly,tv,app,link,ru,cn");

    std::map<juce::String, int> fragments, wholes;
    int hangul = 0, japanese = 0, withEnye = 0;
    std::set<juce::String> seen;

    for (const auto& e : entries)
    {
        // The key includes the section, so the same text may stand in two sections but not twice
        // in one.
        EXPECT_TRUE (seen.insert (e.section + "/" + e.text).second) << "twice: " << e.text;
        EXPECT_EQ (e.text, e.text.toLowerCase()) << e.text;
        EXPECT_TRUE (e.category.isNotEmpty()) << e.text;
        const auto words = juce::StringArray::fromTokens (e.text, " ", {});
        EXPECT_EQ (words.size(), e.section == "phrases" ? 2 : 1) << e.text;

        for (auto p = e.text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            // Allows a to z, characters above 0xbf such as accented letters, kana and Hangul, and
            // a space in phrases. Digits and punctuation aren't allowed in an entry.
            EXPECT_TRUE (inRange (c, 'a', 'z') || c > 0xbf || (c == ' ' && e.section == "phrases")) << e.text;
        }

        if (e.section == "fragments")
            ++fragments[e.language];
        else if (e.section == "whole")
            ++wholes[e.language];
        else
            EXPECT_EQ (e.language, "en");

        // The script is judged by the first character alone; the totals must match the ko and ja
        // counts below.
        const auto first = e.text[0];
        hangul += inRange (first, 0xac00, 0xd7a3) ? 1 : 0;
        japanese += (inRange (first, 0x3040, 0x30ff) || inRange (first, 0x4e00, 0x9fff)) ? 1 : 0;
        withEnye += e.text.containsChar (0xf1) ? 1 : 0;
    }

    const std::map<juce::String, int> wantFragments { { "en", 26 }, { "es", 7 }, { "pt", 5 }, { "fr", 5 }, { "de", 5 },
                                                      { "it", 4 }, { "ko", 4 }, { "ja", 3 } };
    const std::map<juce::String, int> wantWholes { { "en", 22 }, { "es", 5 }, { "fr", 2 }, { "de", 1 }, { "it", 1 },
                                                   { "pt/fr", 1 } };
    EXPECT_EQ (fragments, wantFragments);
    EXPECT_EQ (wholes, wantWholes);
    EXPECT_EQ (hangul, 4);
    EXPECT_EQ (japanese, 3);
    EXPECT_EQ (withEnye, 1);

    // A note that contains the longer fragment contains the shorter one as well, so the longer
    // entry would add nothing.
    for (const auto& a : lists.fragments)
        for (const auto& b : lists.fragments)
            EXPECT_FALSE (a != b && a.contains (b)) << b << " inside " << a;
}

TEST (NoteFilterLists, EveryEntryIsFoundPlainDisguisedAndStretched)
{
    const auto& lists = builtInNoteWordLists();
    auto disguise = [] (juce::String s)
    {
        return s.replace ("o", "0").replace ("i", "1").replace ("e", "3").replace ("a", "4").replace ("s", "5")
                .replace ("t", "7");
    };
    // Puts two more copies of the first letter in front: "zorbex" becomes "zzzorbex".
    auto stretch = [] (const juce::String& s) { return s.substring (0, 1) + s.substring (0, 1) + s; };

    auto expectWords = [] (const juce::String& note, const juce::String& entry, const char* how)
    {
        EXPECT_EQ (checkNoteText (note), "words") << how << ": " << entry << " as " << note;
    };

    for (const auto& e : lists.fragments)
    {
        expectWords (e, e, "plain");
        expectWords ("well " + e + " then", e, "in a sentence");
        expectWords (disguise (e), e, "look-alikes");
        expectWords (e.toUpperCase(), e, "upper case");
        // Entries with a doubled letter match only as written, so they are left out: "snoob" would
        // stretch to "sssnoob", which collapses to "snob".
        if (collapseRepeats (e) == e)
            expectWords (stretch (e), e, "stretched");
    }

    for (const auto& e : lists.wholeWords)
    {
        expectWords (e, e, "plain");
        expectWords ("you " + e + ".", e, "in a sentence");
        expectWords (disguise (e), e, "look-alikes");
        expectWords (e.toUpperCase(), e, "upper case");
        if (collapseRepeats (e) == e)
            expectWords (stretch (e), e, "stretched");
    }

    for (const auto& e : lists.phrases)
    {
        expectWords (e, e, "plain");
        // A comma and a space make two characters, the widest gap a phrase allows.
        expectWords (e.replace (" ", ", "), e, "with a comma");
        expectWords (e.toUpperCase(), e, "upper case");
    }
}

TEST (NoteFilterLists, NoTextOfTheProgramOrTheHarmlessListIsRefused)
{
    const auto data = sourceRoot().getChildFile ("ui/i18n/data");
    // Stops here if the folder is missing, before the search below could simply find no files.
    ASSERT_TRUE (data.isDirectory()) << data.getFullPathName();
    juce::StringArray texts;

    for (const auto& f : data.findChildFiles (juce::File::findFiles, false, "*.tsv;*.en.txt"))
    {
        juce::StringArray lines;
        f.readLines (lines);
        // Each cell between tabs becomes a text of its own, so a match can't be formed across two
        // columns.
        for (const auto& line : lines)
            texts.addTokens (line, "\t", {});
    }

    juce::StringArray harmless;
    sourceRoot().getChildFile ("tests/online/data/harmless_words.txt").readLines (harmless);
    for (const auto& line : harmless)
        if (! line.startsWith ("#"))
            texts.add (line);

    // Makes sure the files were really read; no refusals among a handful of texts would prove
    // little.
    ASSERT_GT (texts.size(), 20000);
    int refused = 0;

    // The entry that refuses a text, for the failure message.
    auto culprit = [] (const juce::String& text)
    {
        // Tries the entries one at a time, each in a list of its own, until one refuses the text.
        // If none does, a phrase must be the cause. Every return is a juce::String because the
        // lambda's return type is deduced.
        const auto& all = builtInNoteWordLists();
        for (const auto& e : all.fragments)
            if (checkNoteText (text, NoteWordLists { { e }, {}, {} }) == "words")
                return e;
        for (const auto& e : all.wholeWords)
            if (checkNoteText (text, NoteWordLists { {}, { e }, {} }) == "words")
                return e;
        return juce::String ("a phrase");
    };

    // A copy, because the loop below cuts pieces out of it.
    for (auto text : texts)
    {
        // A gag line's braced word is the one meant to be rude.
        while (text.contains ("{") && text.fromFirstOccurrenceOf ("{", false, false).contains ("}"))
            text = text.upToFirstOccurrenceOf ("{", false, false) + " "
                   + text.fromFirstOccurrenceOf ("{", false, false).fromFirstOccurrenceOf ("}", false, false);

        // Every refused text is counted, but only the first 40 are reported. The slow search for
        // the culprit, up to 91 checks, runs for those alone.
        if (checkNoteText (text) == "words" && ++refused <= 40)
            ADD_FAILURE() << "refused by " << culprit (text) << ": " << text;
    }

    EXPECT_EQ (refused, 0);
}
