/*
 * Checks the table of tips, its category digits, the list of rows that may be picked, the Japanese
 * lines and the picking itself. Many checks pin exact counts, row numbers and texts, so adding,
 * moving or rewording a tip means updating them here. The translation test changes the global
 * language and puts it back through a scope object.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "ui/i18n/Translate.h"
#include "ui/screen/ScreenTips.h"

namespace
{
// Puts the language back in its destructor, so it also happens when an assertion ends the test
// early. It returns to 0, not to the value found before.
struct LanguageScope
{
    explicit LanguageScope (int lang) { currentLanguage = lang; }
    ~LanguageScope() { currentLanguage = 0; }
};
}

TEST (ScreenTips, CategoriesAndTheTipIndex)
{
    // Each table row has one category digit at the same index, and the digit selects the counter.
    // The ASSERT in the loop keeps a stray character from indexing outside the array.
    std::array<int, 5> counts {};
    for (int i = 0; i < tipTableSize; ++i)
    {
        const char c = tipCategories[i];
        ASSERT_TRUE (c >= '0' && c <= '4') << i;
        ++counts[(size_t) (c - '0')];
    }
    EXPECT_EQ (counts, (std::array<int, 5> { 243, 146, 145, 80, 386 }));

    const auto& list = tipIndexList();
    // 389 is 243 + 146: the list holds the rows of categories 0 and 1 only.
    ASSERT_EQ (list.size(), 389u);
    EXPECT_TRUE (std::is_sorted (list.begin(), list.end()));
    EXPECT_EQ (&list, &tipIndexList());  // built once

    // Usage tips open with a tip lead-in; the telling rows sit where the mascot's other code expects them.
    const std::array<const char*, 8> leads { "try this: ", "quick tip: ", "pro move: ", "tip: ", "fun fact: ",
                                             "little secret: ", "real talk: ", "psst, " };
    for (int i = 0; i < tipTableSize; ++i)
        if (tipCategories[i] == '0')
            EXPECT_TRUE (std::any_of (leads.begin(), leads.end(), [&] (const char* p) { return juce::String (tipTable[i]).startsWith (p); })) << tipTable[i];
    struct Row { int index; char category; const char* text; };
    for (const auto& row : { Row { 0, '0', "try this: twist RATE down for that crunchy low sample rate" },
                             Row { 4, '0', "quick tip: BITS below 8 gets gritty fast, try 10 first" },
                             Row { 36, '1', "psst, left stick up-right is CRUSH, up-left is VERB" },
                             Row { 486, '2', "we're here to beat creative block" },
                             Row { 864, '3', "remember blowing on cartridges" },
                             Row { 276, '4', "yo this beat is giving main character" } })
    {
        EXPECT_EQ (tipCategories[row.index], row.category) << row.index;
        EXPECT_STREQ (tipTable[row.index], row.text);
    }
}

TEST (ScreenTips, EveryLineIsShortPlainAndTranslates)
{
    std::set<std::string> distinct;
    LanguageScope japanese (6);
    for (int i = 0; i < tipTableSize; ++i)
    {
        const juce::String line (tipTable[i]);
        distinct.insert (line.toStdString());
        EXPECT_LE (line.length(), 97) << i;
        EXPECT_TRUE (line.toStdString().find_first_not_of (" !\"#%&'()*+,-./0123456789:;=?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == std::string::npos) << line;
        EXPECT_NE (translateTip (line), line) << "no Japanese line for: " << line;
    }
    // The counts above add up to 1000 lines, so at most eight may repeat another.
    EXPECT_GE (distinct.size(), 992u);
}

TEST (ScreenTips, PickTipWrapsAnyNumberOntoTheTips)
{
    const auto& list = tipIndexList();
    // This compares pointers, so pickTip must return the table's own entry and not a copy of its
    // text.
    EXPECT_EQ (pickTip (0), tipTable[0]);
    EXPECT_EQ (pickTip (389), tipTable[0]);
    EXPECT_EQ (pickTip (-1), tipTable[list.back()]);
    EXPECT_EQ (pickTip (390), tipTable[list[1]]);
    // INT_MIN has no positive counterpart in an int, so wrapping by negating the number first
    // would overflow.
    for (int n : { INT_MIN, INT_MIN + 1, -389, -777, INT_MAX, 12345 })
    {
        const char* tip = pickTip (n);
        ASSERT_NE (tip, nullptr);
        // Finds the row by its pointer; an unknown pointer gives tipTableSize, which the next
        // check stops before it is used as an index.
        const auto at = std::find (tipTable, tipTable + tipTableSize, tip) - tipTable;
        ASSERT_LT (at, tipTableSize) << n;
        EXPECT_LE (tipCategories[at], '1') << n;
    }
    // Every number reaches exactly the tips, never a line of categories 2 to 4.
    std::set<const char*> reached;
    // These 800 numbers in a row cover the 389 tips more than twice, on both sides of zero.
    for (int n = -400; n < 400; ++n)
        reached.insert (pickTip (n));
    EXPECT_EQ (reached.size(), list.size());
}
