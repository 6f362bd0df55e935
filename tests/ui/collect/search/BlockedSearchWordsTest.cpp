/*
 * Checks the table of blocked words and the hint that a typed text gets from it. A text is matched
 * against the rows in table order, and the first hit supplies the suggestion, unless the word
 * occurs only inside a known tag word. The wording depends on the global language, so the tests
 * that compare hints fix it for their own duration.
 */
#include <gtest/gtest.h>

#include "ui/collect/search/BlockedSearchWords.h"
#include "ui/i18n/Translate.h"

// Character and brand names in a typed search, and the tag words suggested instead.

namespace
{
// Builds the English wording, so it equals a real hint only while the language is 0.
juce::String hintFor (const char* suggestion)
{
    return juce::String ("Characters + brands can't be searched (copyright). Try \"") + suggestion + "\"";
}

// Sets the global language for one scope. The destructor restores it even when a failed ASSERT
// returns early, so later tests are not affected.
struct LanguageScope
{
    explicit LanguageScope (int language) : before (currentLanguage.load()) { currentLanguage = language; }
    ~LanguageScope() { currentLanguage = before; }
    int before;
};
} // namespace

TEST (BlockedSearchWords, TheTable)
{
    const auto& rows = blockedSearchWords();
    // An ASSERT, since the fixed indexes below would read past the end of a shorter table.
    ASSERT_EQ (rows.size(), 50u);
    EXPECT_STREQ (rows[0].word, "batman");
    EXPECT_STREQ (rows[38].word, "gucci");
    EXPECT_STREQ (rows[39].word, "");        // row 40 is kept free and inert
    EXPECT_STREQ (rows[40].word, "supreme");
    EXPECT_STREQ (rows[49].word, "lego");
    EXPECT_STREQ (rows[49].suggestion, "red + yellow + blue");
    // Typed text matches in any case and with spaces around it, so the table's own words are held
    // in lower case without outer spaces.
    for (size_t i = 0; i < rows.size(); ++i)
        if (i != 39)
            EXPECT_EQ (juce::String (rows[i].word), juce::String (rows[i].word).toLowerCase().trim()) << i;
}

TEST (BlockedSearchWords, HintsForTypedTexts)
{
    LanguageScope english (0);
    struct Row { juce::String text; const char* suggestion; };   // nullptr: no hint
    // Two near pairs show the tag word rule. "venom" is a tag word itself and gives no hint, while
    // "venomous" merely contains it and does. "dc purple" is caught by "dc", but in "weirdcore
    // purple" those letters belong to a tag word.
    const Row rows[] = {
        { "batman", "black + yellow + spooky (a bat look)" },
        { "  BatMan  ", "black + yellow + spooky (a bat look)" },
        { "supersonicboom", "blue + retro + y2k" },                 // a plain substring, inside a longer word
        { "joker batman", "black + yellow + spooky (a bat look)" }, // the earlier row wins
        { "star wars", "space + black + chrome" },
        { "red star wars blue", "space + black + chrome" },
        { "iron man", "red + gold leaf + metallic" },
        { "LEGO", "red + yellow + blue" },
        { "dc", "black + blue" },
        { "dc purple", "black + blue" },
        { "venom", nullptr },                                       // the whole text is a tag word
        { "venomous", "black + white + organic" },
        { "weirdcore purple", nullptr },                            // "dc" only inside the tag word "weirdcore"
        { "venom green", nullptr },
        { "purple + green + weirdcore", nullptr },
        { "glossy, hot pink + glow", nullptr },
        { "x", nullptr },
        { "", nullptr },
        { "   ", nullptr },
        { "red", nullptr },
        { "b", nullptr },
        { juce::String::fromUTF8 ("\xe3\x83\x90\xe3\x83\x83\xe3\x83\x88\xe3\x83\x9e\xe3\x83\xb3"), nullptr }, // katakana
        { juce::String::fromUTF8 ("\xe9\xbb\x92 batman"), "black + yellow + spooky (a bat look)" },
        { juce::String::repeatedString ("z", 10000), nullptr },
        { juce::String::repeatedString ("z", 10000) + "mario", "red + blue + retro" },
        { juce::String ("\x01\x02mario\x7f"), "red + blue + retro" },
        { ",,++,", nullptr },
    };
    for (const auto& r : rows)
    {
        // Cut to 40 characters because some rows are 10000 long and would flood a failure message.
        SCOPED_TRACE (r.text.substring (0, 40));
        EXPECT_EQ (blockedSearchHint (r.text), r.suggestion == nullptr ? juce::String() : hintFor (r.suggestion));
    }

    // The free row matches nothing: no text leads to an empty suggestion.
    for (const char* text : { "zz", "a b", "  \t\n", "--", "qq qq" })
        EXPECT_TRUE (blockedSearchHint (text).isEmpty()) << text;
}

TEST (BlockedSearchWords, TranslatedOnce)
{
    LanguageScope japanese (6);
    const auto hint = blockedSearchHint ("pikachu");
    // The template is translated with its placeholder in place and the suggestion is put in
    // afterwards. Translating the finished sentence would look up a text that differs with every
    // suggestion.
    EXPECT_EQ (hint, ::translateArgs ("Characters + brands can't be searched (copyright). Try \"%1\"",
                                      "yellow + lightning + cute"));
    // Without this, a missing translation would pass, as both sides above would fall back to the
    // same English text.
    EXPECT_NE (hint, hintFor ("yellow + lightning + cute"));
    EXPECT_TRUE (hint.contains ("yellow + lightning + cute"));
    EXPECT_FALSE (hint.contains ("%2"));
}
