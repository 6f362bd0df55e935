#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

// Stand-in: the localisation issue replaces these in place with the translation table.
// Call them as ::translate and ::translateArgs: argument lookup also finds juce::translate.

/** Process-wide UI language index 0..7 (en, es, pt, fr, de, it, ja, ko); read from any thread. */
extern std::atomic<int> currentLanguage;

/** The English UI text in the current language (unchanged until the table exists). */
juce::String translate (const juce::String& english);

/** translate(), then "%1" and "%2" replaced by the arguments. */
juce::String translateArgs (const juce::String& english, const juce::String& arg1, const juce::String& arg2 = {});

/** True when the text is a key of the translation table. */
bool hasTranslation (const juce::String& english);
