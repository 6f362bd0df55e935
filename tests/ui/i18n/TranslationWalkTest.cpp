// Walks the program's sources as they stand when the test runs and finds every text literal handed to a function
// that translates it: the translate family, the functions whose text parameter is named english..., and the
// button text and tooltip setters (the look translates both when it draws them). Each text the call can show is
// put together from its literals (a ternary gives each branch, a concatenation its parts, any other value stands
// for an unknown), and each must reach the reader translated as the lookup takes it apart: its own row, a number
// template, a row that fits it around the unknown values, or pieces between separators that have rows.

#include <gtest/gtest.h>

#include "ui/i18n/SourceWalk.h"
#include "ui/i18n/Translate.h"

#include <algorithm>
#include <set>

using namespace sourcewalk;

//==============================================================================
TEST (TranslationWalk, TheWalkReadsCallsAsTheyAreWritten)
{
    std::vector<std::string> nested;
    using Texts = std::vector<std::string>;
    const std::vector<std::pair<std::string, Texts>> cases {
        { R"("CLEAR FAILED")", { "CLEAR FAILED" } },
        { R"(on ? "FX ON" : "FX OFF")", { "FX ON", "FX OFF" } },
        { R"(a ? "A" : (b ? "B" : "C"))", { "A", "B", "C" } },
        { R"("SAVED TO SLOT " + juce::String (slot + 1))", { "SAVED TO SLOT \x01" } },
        { R"(notes.isEmpty() ? "A" : "B " + notes)", { "A", "B \x01" } },
        { R"(juce::String (stick == 0 ? "LEFT" : "RIGHT") + " STICK: " + (stuck ? "STUCK" : "SPRING"))",
          { "LEFT STICK: STUCK", "LEFT STICK: SPRING", "RIGHT STICK: STUCK", "RIGHT STICK: SPRING" } },
        { R"(view.currentMessage())", { "\x01" } },
        { R"("nothing matches \"%1\" - try " "fewer letters")", { "nothing matches \"%1\" - try fewer letters" } },
        { R"(withName (on ? "%1 ON" : "%1 OFF", "ALL FX"))", { "\x01" } },
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ (textsOf (expression, nested), expected) << expression;
    EXPECT_EQ (nested, (Texts { "%1 ON", "%1 OFF", "ALL FX" }));

    // A text the table lacks is found, whole or as a piece of a composed text.
    EXPECT_NE (untranslated ("NO SUCH TEXT ANYWHERE"), "");
    EXPECT_NE (untranslated ("ERA: NO SUCH TEXT ANYWHERE"), "");
    EXPECT_NE (untranslated ("SCREEN  -  NO SUCH TEXT ANYWHERE"), "");
    // A value joined into a text that has a "%1" row is not translated: the call must fill the row instead.
    EXPECT_NE (untranslated ("CAN'T REACH \x01 - CHECK YOUR INTERNET"), "");
    EXPECT_NE (untranslated ("\x01 SET TO \x01"), "");
    for (const auto* known : { "SLOT \x01 CLEARED", "DOWNLOADING v\x01  -  \x01%", "\x01 CREATURE", "- LOCKED", "+1  PHASE" })
        EXPECT_EQ (untranslated (known), "") << known;
    for (const auto* known : { "SCREEN", "MF3", "SLOT 3 CLEARED", "ERA: MF3", "PAGE 2 / 5", "SCREEN  -  SYSTEM" })
        EXPECT_EQ (untranslated (known), "") << known;
}

TEST (TranslationWalk, EveryTextTheCodeShowsHasItsRow)
{
    const auto sources = programSources();
    ASSERT_GT (sources.size(), 200u);
    const auto list = showers (sources);
    for (const auto* expected : { "translate", "showScreenMessage", "drawFitText", "drawHintLine" })
        EXPECT_TRUE (std::any_of (list.begin(), list.end(), [&] (const Shower& s) { return s.name == expected; })) << expected;

    const auto shown = shownTexts (sources, list);
    EXPECT_GT (shown.size(), 400u);
    std::vector<std::string> problems;
    std::set<std::string> reported;
    for (const auto& s : shown)
        if (const auto why = untranslated (s.text); ! why.empty() && reported.insert (s.text).second)
            problems.push_back ("\n  " + s.where + " \"" + s.text + "\": " + why);
    std::string report;
    for (const auto& p : problems)
        report += p;
    EXPECT_TRUE (problems.empty()) << problems.size() << " texts reach the reader in English:" << report;
}
