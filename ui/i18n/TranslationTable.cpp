/*
 * Joins the row blocks into one table and indexes it by English text. Everything is built on first
 * use in function statics: asking for the index builds the table, which in turn asks for the
 * blocks. A row's number is its position in the joined table, so index and table must keep the
 * same order. Rows and index keys point at the texts without copying them, so the text pool has to
 * outlive both.
 */
#include "ui/i18n/TranslationTable.h"

const char* const languageCodes[translationLanguageCount] = { "en", "es", "pt", "fr", "de", "it", "ja", "ko" };

// The offsets run row by row, eight to a row: row 2, language 6 reads offsets[22]. The array must
// hold rowCount times eight entries.
std::vector<TranslationRow> makeTranslationRows (const char* pool, const unsigned int* offsets, size_t rowCount)
{
    std::vector<TranslationRow> rows (rowCount);

    for (size_t r = 0; r < rowCount; ++r)
        for (int lang = 0; lang < translationLanguageCount; ++lang)
            rows[r].cells[lang] = pool + offsets[r * translationLanguageCount + (size_t) lang];

    return rows;
}

const std::vector<TranslationRow>& translationTable()
{
    static const std::vector<TranslationRow> table = []
    {
        const auto& words = uiWordRows();
        const auto& help = settingsHelpRows();
        const auto& main = mainTextRows();

        std::vector<TranslationRow> rows;
        rows.reserve (words.size() + help.size() + main.size());
        rows.insert (rows.end(), words.begin(), words.end());
        rows.insert (rows.end(), help.begin(), help.end());
        rows.insert (rows.end(), main.begin(), main.end());
        return rows;
    }();

    return table;
}

const std::map<std::string_view, int>& translationIndex()
{
    static const std::map<std::string_view, int> index = []
    {
        std::map<std::string_view, int> map;
        const auto& table = translationTable();

        for (size_t i = 0; i < table.size(); ++i)
        {
            // A string_view must not be built from a null pointer, so a missing key is filed under
            // the empty text.
            const char* key = table[i].cells[0];
            map.emplace (key != nullptr ? std::string_view (key) : std::string_view(), (int) i);   // the first row keeps a key
        }

        return map;
    }();

    return index;
}

juce::String translationCell (int row, int language)
{
    const auto& table = translationTable();

    // Also catches the -1 that a failed lookup yields.
    if (row < 0 || (size_t) row >= table.size())
        return {};

    const char* text = table[(size_t) row].cells[juce::jlimit (0, translationLanguageCount - 1, language)];
    return text != nullptr ? juce::String::fromUTF8 (text) : juce::String();
}

juce::String languageName (int language)
{
    // One name is split into two literals because a hex escape takes in every hex digit that
    // follows, and the "A" would count as one.
    static const char* const names[translationLanguageCount] = {
        "ENGLISH",
        "ESPA\xc3\x91OL",
        "PORTUGU\xc3\x8aS",
        "FRAN\xc3\x87" "AIS",
        "DEUTSCH",
        "ITALIANO",
        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
        "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4",
    };

    return juce::String::fromUTF8 (names[juce::jlimit (0, translationLanguageCount - 1, language)]);
}
