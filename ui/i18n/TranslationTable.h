#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string_view>
#include <vector>

// The translation table: English UI texts and their wording in the seven other UI languages.
// The row blocks are generated at build time from ui/i18n/data; everything here is built once, on first use,
// from any thread, and never changes afterwards.

/** UI languages in column order: en, es, pt, fr, de, it, ja, ko. */
constexpr int translationLanguageCount = 8;

/** The two-letter codes of the UI languages, in column order. */
extern const char* const languageCodes[translationLanguageCount];

/** One row: a UTF-8 text per language (nullptr = no text in that language). Cell 0, the English text, is the key. */
struct TranslationRow
{
    const char* cells[translationLanguageCount];
};

/** The row blocks, each built on first use: short UI words, settings help texts, the main text table, and
    the words of controller hint lines (not part of the table). */
const std::vector<TranslationRow>& uiWordRows();
const std::vector<TranslationRow>& settingsHelpRows();
const std::vector<TranslationRow>& mainTextRows();
const std::vector<TranslationRow>& hintWordTable();

/** The three blocks in order: words, help texts, main texts. A row's number is its position here. */
const std::vector<TranslationRow>& translationTable();

/** English text (byte-wise ordered) to the number of the first row that holds it. */
const std::map<std::string_view, int>& translationIndex();

/** The text of a row in a language (clamped to 0..7); empty for an absent cell or a row out of range. */
juce::String translationCell (int row, int language);

/** The display name of a language in its own script; the index is clamped to 0..7. */
juce::String languageName (int language);

/** For the generated blocks: one row per eight offsets into the text pool. */
std::vector<TranslationRow> makeTranslationRows (const char* pool, const unsigned int* offsets, size_t rowCount);
