// Checks the translation data files and the table built from them: keys, marks, fixed wordings, finished files.

#include <gtest/gtest.h>

#include "ui/i18n/Translate.h"
#include "ui/i18n/gen/TranslationFiles.h"

#include <algorithm>
#include <regex>
#include <set>

namespace
{
using i18nfiles::Block;
using i18nfiles::DataSet;

// The files are read once, on the first call, and the tests share the result. It is const, so no
// test can change what another one sees.
const DataSet& data()
{
    static const DataSet set = i18nfiles::loadDataSet (GLIMMERKNOLL_I18N_DATA_DIR);
    return set;
}

// Tells the blocks that become rows of the translation table from the rest, such as the hint
// words, which have a table of their own.
bool inTable (const Block& b)
{
    return b.info.table == "words" || b.info.table == "help" || b.info.table == "main";
}

// Counts matches that do not overlap, moving on by the mark's length after each. The mark must not
// be empty, or the search would never advance.
int count (const std::string& text, const std::string& mark)
{
    int n = 0;

    for (size_t at = text.find (mark); at != std::string::npos; at = text.find (mark, at + mark.size()))
        ++n;

    return n;
}

// The pattern matches three or more spaces, so "D-PAD MOVE   A SELECT   B BACK" has two gaps,
// while double spaces inside a text do not count.
int spaceGroups (const std::string& text)
{
    static const std::regex gap ("   +");
    return (int) std::distance (std::sregex_iterator (text.begin(), text.end(), gap), std::sregex_iterator());
}

/** How many groups of a hint line begin with a glyph word ("A CHOOSE"; the "A" of "TYPE A NOTE" is a word). */
int glyphCount (const std::string& text, const std::string& glyph)
{
    // The -1 given to the iterator below yields the pieces between the gaps instead of the gaps.
    // In "A SELECT   B BACK" they are "A SELECT" and "B BACK".
    static const std::regex gap ("   +");
    int n = 0;

    for (std::sregex_token_iterator it (text.begin(), text.end(), gap, -1), endIt; it != endIt; ++it)
    {
        const std::string group = *it;
        // The glyph must be the whole group or be followed by a space, so "A" is found in "A
        // SELECT" but not in "ALL".
        if (group.rfind (glyph, 0) == 0 && (group.size() == glyph.size() || group[glyph.size()] == ' '))
            ++n;
    }

    return n;
}

/** What is wrong with a filled cell, judged against its key; empty when it keeps every mark. */
std::string markProblem (const Block& block, const std::string& key, const std::string& cell, int lang)
{
    // These marks carry meaning when the text is used: arguments, numbers, columns and line
    // breaks. A translation that drops a "#", for example, has no place for its number. Their
    // order is free, since languages move them.
    for (const char* mark : { "%1", "%2", "#", "\t", "\n", "{", "}" })
        if (count (key, mark) != count (cell, mark))
            return std::string ("count of '") + i18nfiles::escape (mark) + "' differs";

    if (block.info.name.rfind ("guide-", 0) == 0 && key.rfind ("# ", 0) == 0 && cell.rfind ("# ", 0) != 0)
        return "a heading must begin with '# '";

    // A gap of three spaces marks a hint line, and the glyph rules apply to such keys alone.
    // Elsewhere "A" or "X" can be an ordinary word.
    if (spaceGroups (key) > 0)
    {
        if (spaceGroups (key) != spaceGroups (cell))
            return "a different number of three-space gaps";

        // Only a loss is reported: a translated group may happen to begin with a letter that looks
        // like a glyph, so a higher count is accepted.
        for (const char* glyph : { "D-PAD", "A", "B", "X", "Y", "L1 / R1", "L2 / R2", "L3+R3", "TOUCHPAD", "SHARE" })
            if (glyphCount (cell, glyph) < glyphCount (key, glyph))
                return std::string ("the glyph word ") + glyph + " is missing";
    }

    // An opener is joined to its phrase as it stands: it must end in its own separator.
    if (block.info.name == "screen-hype-openers" && ! cell.empty() && cell.back() != ' ' && (unsigned char) cell.back() < 0x80)
        return "an opener ends in its separator (a space, or the language's own punctuation)";

    if (cell.find ('\r') != std::string::npos)
        return "a carriage return";

    juce::ignoreUnused (lang);
    return {};
}

// Names the cell for a failure message, as in base.es.tsv:1 with its key. A cell with no line
// number is marked as built instead.
std::string where (const Block& b, int lang, size_t keyIndex)
{
    const auto& cell = b.cells[keyIndex][(size_t) lang];
    return b.info.name + "." + i18nfiles::languageCodes[(size_t) lang] + (cell.line > 0 ? ".tsv:" + std::to_string (cell.line) : std::string (" (built)"))
           + " key \"" + i18nfiles::escape (b.keys[keyIndex]) + "\"";
}

// English is the key, so the seven cells are languages 1 to 7 and language n stands at n - 1. A
// null cell leaves that language free.
struct FixedRow
{
    const char* key;
    const char* cells[7];
};

const FixedRow fixedRows[] = {
#include "FixedWordings.inc"
};
}

TEST (TranslationData, FilesLoadWithoutErrorsAndInKeyOrder)
{
    // The reader collects its findings instead of stopping, so each one is reported as a failure
    // of its own and a single run shows them all.
    for (auto& e : data().errors)
        ADD_FAILURE() << e;

    for (auto& w : data().orderProblems)
        ADD_FAILURE() << w;

    for (auto& w : data().joinProblems)
        ADD_FAILURE() << w;

    // Without a lower limit an empty data set would pass, since loops over its blocks would have
    // nothing to check.
    EXPECT_GT (data().blocks.size(), 50u);
}

TEST (TranslationData, KeysAreUniqueAndWellFormed)
{
    std::map<std::string, std::string> owner;
    size_t words = 0, help = 0, main = 0;
    int lineBreaks = 0;

    for (auto& b : data().blocks)
    {
        if (! inTable (b))
            continue;

        (b.info.table == "words" ? words : b.info.table == "help" ? help : main) += b.keys.size();

        for (auto& key : b.keys)
        {
            // emplace leaves the first entry in place when the key repeats, so the message can
            // name both the earlier block and this one.
            const auto [it, fresh] = owner.emplace (key, b.info.name);
            EXPECT_TRUE (fresh) << "\"" << i18nfiles::escape (key) << "\" stands in " << it->second << " and in " << b.info.name;

            // Lookups are exact, and a key with a space at its end would be missed by the trimmed
            // text.
            EXPECT_EQ (key, juce::String (key).trim().toStdString()) << "space at an end of \"" << key << "\"";

            // Read as unsigned, each byte of a UTF-8 sequence is 0x80 or more and fails here, even
            // where plain char is signed.
            for (unsigned char c : key)
                EXPECT_TRUE ((c >= 0x20 && c < 0x7f) || c == '\t' || c == '\n') << "not printable ASCII: \"" << i18nfiles::escape (key) << "\"";

            lineBreaks += count (key, "\n");
        }
    }

    // The totals are exact on purpose: adding or removing a key fails here until the number is
    // changed with it, so a lost block cannot go unnoticed.
    EXPECT_EQ (words, 337u);
    EXPECT_EQ (help, 79u);
    EXPECT_EQ (main, 3578u);   // the maker's social-media label needs no row: it reads the same everywhere
    EXPECT_EQ (lineBreaks, 1);

    const auto* wordBlock = data().find ("words");
    ASSERT_NE (wordBlock, nullptr);
    EXPECT_EQ (wordBlock->keys.front(), "SCREEN");
    EXPECT_EQ (wordBlock->keys[2], "MEDIA");
    EXPECT_EQ (wordBlock->keys.back(), "AUTO QUALITY: PERFORMANCE - IT WAS RUNNING HEAVY");
}

TEST (TranslationData, EveryFilledCellKeepsTheMarksOfItsKey)
{
    // Starts at language 1 because 0 is the key itself. Fragments and hint words are checked too,
    // not just the blocks of the main table; unfilled cells hold English and are skipped.
    for (auto& b : data().blocks)
        for (size_t k = 0; k < b.keys.size(); ++k)
            for (int lang = 1; lang < i18nfiles::languageCount; ++lang)
                if (const auto& cell = b.cells[k][(size_t) lang]; cell.filled)
                    if (const auto problem = markProblem (b, b.keys[k], cell.text, lang); ! problem.empty())
                        ADD_FAILURE() << where (b, lang, k) << ": " << problem << ": \"" << i18nfiles::escape (cell.text) << "\"";
}

TEST (TranslationData, FinishedFilesHaveEveryCell)
{
    for (auto& entry : data().completeFiles)
    {
        // The last dot parts the block's name from its language code. Without a dot the code is
        // empty, matches no language and is reported below.
        const auto dot = entry.rfind ('.');
        const auto name = entry.substr (0, dot);
        const auto code = dot == std::string::npos ? std::string() : entry.substr (dot + 1);
        const auto* block = data().find (name);
        // The search begins after English, so an entry ending in "en" is refused: the key file is
        // not a translation.
        const auto langIt = std::find_if (i18nfiles::languageCodes.begin() + 1, i18nfiles::languageCodes.end(),
                                           [&] (const char* c) { return code == c; });

        if (block == nullptr || langIt == i18nfiles::languageCodes.end() || block->info.kind == "composed")
        {
            ADD_FAILURE() << "complete.txt: " << entry << " is not a language file of a block";
            continue;
        }

        const int lang = (int) (langIt - i18nfiles::languageCodes.begin());

        // A blank line in a key file is kept as an empty key, which needs no translation.
        for (size_t k = 0; k < block->keys.size(); ++k)
            if (! block->keys[k].empty() && ! block->cells[k][(size_t) lang].filled)
                ADD_FAILURE() << where (*block, lang, k) << ": no translation in a finished file";
    }
}

TEST (TranslationData, FixedWordingsStandUnchanged)
{
    for (auto& row : fixedRows)
    {
        const Block* block = nullptr;
        size_t k = 0;

        // Takes the first block that holds the key, in the order the blocks were loaded, and
        // checks the wording there.
        for (auto& b : data().blocks)
        {
            const auto it = std::find (b.keys.begin(), b.keys.end(), row.key);

            if (it != b.keys.end())
            {
                block = &b;
                k = (size_t) (it - b.keys.begin());
                break;
            }
        }

        if (block == nullptr)
        {
            ADD_FAILURE() << "no block holds \"" << row.key << "\"";
            continue;
        }

        for (int lang = 1; lang < i18nfiles::languageCount; ++lang)
        {
            if (row.cells[lang - 1] == nullptr)
                continue;

            const auto& cell = block->cells[k][(size_t) lang];
            // Checked apart from the text because an unfilled cell falls back to English, and a
            // fixed wording that equals the English would otherwise pass without a translation.
            EXPECT_TRUE (cell.filled) << where (*block, lang, k) << ": missing";
            EXPECT_EQ (cell.text, row.cells[lang - 1]) << where (*block, lang, k);
        }
    }
}

TEST (TranslationData, TheBuiltTableHoldsTheFiles)
{
    const auto& table = translationTable();
    ASSERT_EQ (table.size(), uiWordRows().size() + settingsHelpRows().size() + mainTextRows().size());

    // Counts on across all three tables. It must end at the table's size, which shows that the
    // table has no rows beyond those of the files.
    size_t row = 0;
    const char* const tables[] = { "words", "help", "main" };

    // Table order: the word block, the help texts, then the main texts, each in the order of blocks.txt.
    for (auto* t : tables)
    {
        for (auto& b : data().blocks)
        {
            if (b.info.table != t)
                continue;

            for (size_t k = 0; k < b.keys.size(); ++k, ++row)
            {
                // Stops the test before the table is read past its end, just as the null check
                // below comes before a std::string is made from the cell.
                ASSERT_LT (row, table.size());

                for (int lang = 0; lang < i18nfiles::languageCount; ++lang)
                {
                    ASSERT_NE (table[row].cells[lang], nullptr);
                    EXPECT_EQ (std::string (table[row].cells[lang]), b.cells[k][(size_t) lang].text) << where (b, lang, k);
                }
            }
        }
    }

    EXPECT_EQ (row, table.size());

    const auto* hints = data().find ("hint-words");
    ASSERT_NE (hints, nullptr);
    // Hint words are compared by position, so the sizes must agree before the loop indexes both
    // lists.
    ASSERT_EQ (hintWordTable().size(), hints->keys.size());

    for (size_t k = 0; k < hints->keys.size(); ++k)
        for (int lang = 0; lang < i18nfiles::languageCount; ++lang)
            EXPECT_EQ (std::string (hintWordTable()[k].cells[lang]), hints->cells[k][(size_t) lang].text);
}

TEST (TranslationData, TableKeysAreAllIndexed)
{
    const auto& table = translationTable();
    const auto& index = translationIndex();
    // The index keeps one entry for each key, so a repeated key would make it smaller than the
    // table.
    EXPECT_EQ (index.size(), table.size());   // no key repeats, so every row is reachable

    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ (index.at (table[i].cells[0]), (int) i);
}

TEST (TranslationData, EscapesRoundTrip)
{
    // Each pair gives the form written in the files, then the text it stands for. Both directions
    // are checked, so escaping must give back exactly what was read.
    const std::pair<const char*, const char*> cases[] = {
        { "a\\tb", "a\tb" }, { "line\\nnext", "line\nnext" }, { "back\\\\slash", "back\\slash" }, { "plain", "plain" }
    };

    for (auto& [file, text] : cases)
    {
        std::string out, reason;
        EXPECT_TRUE (i18nfiles::unescape (file, out, reason));
        EXPECT_EQ (out, text);
        EXPECT_EQ (i18nfiles::escape (text), file);
    }

    std::string out, reason;
    // An unknown escape and a lone backslash at the end are refused instead of being passed
    // through as text.
    EXPECT_FALSE (i18nfiles::unescape ("bad \\x escape", out, reason));
    EXPECT_FALSE (i18nfiles::unescape ("ends in \\", out, reason));
}
