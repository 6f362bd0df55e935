#pragma once

#include "ui/i18n/TranslationTable.h"

#include <atomic>

// Every UI text is written in English where it is used and translated when it is shown.
// Call these as ::translate and ::translateArgs: argument lookup also finds juce::translate.
// All of them may run on any thread.

/** Process-wide UI language index 0..7 (en, es, pt, fr, de, it, ja, ko); written on the message thread,
    read from any thread. */
extern std::atomic<int> currentLanguage;

/** The English text in the current language: the row's cell when the text is a key, else a translation
    composed from its pieces (remembered per text for the current language). English and empty texts come
    back unchanged, and so does a text that nothing translates. */
juce::String translate (const juce::String& english);

/** translate(), then every "%1" replaced by arg1 and then every "%2" by arg2. */
juce::String translateArgs (const juce::String& english, const juce::String& arg1, const juce::String& arg2 = {});

/** True when the text is a key of the translation table. */
bool hasTranslation (const juce::String& english);

/** The fallback for a text without a row: number templates ("SLOT 3" through "SLOT #"), known lead-ins
    ("PAGE ", "MENU: " ...), the pieces between separators (" - ", ": ", " / " ...) and a parenthesised text.
    Returns the text itself when no rule applies. */
juce::String translateComposite (const juce::String& text, int language);

/** translate() of the piece with its leading and trailing white space kept. */
juce::String translateKeepingSpaces (const juce::String& piece);

/** Like translate(), but a text that starts with a tip lead-in ("try this: ", "psst, " ...) and whose rest is a
    key becomes the lead-in's translation followed by the rest's cell. */
juce::String translateTip (const juce::String& text);

/** A tooltip: translateTip(), or else title and explanation apart, split at the first " - " (else ": ") when
    it starts within the first 30 characters. */
juce::String translateTooltip (const juce::String& text);

/** A controller hint line: its own row, or else word by word (single spaces, so gaps survive) through the
    button words and the hint-word table; glyph words and other words stay as they are. */
juce::String translateHintLine (const juce::String& text);

/** The tip lead-ins in every language, in the order they are tried. */
extern const TranslationRow tipPrefixTable[8];

/** The word for "page" with its trailing space, per language. */
extern const char* const pageWordTable[translationLanguageCount];

/** How many composed texts are remembered now (for tests of the memory's bound). */
int compositeCacheSize();
