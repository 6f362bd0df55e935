#pragma once

// Reads the program's sources as they stand and finds every text literal handed to a function that translates
// it: the translate family, the functions whose text parameter is named english..., and the button text and
// tooltip setters (the look translates both when it draws them).

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace sourcewalk
{
/** Stands for a value the walk cannot know: a number or a name the caller fills in. */
const std::string unknown = "\x01";

/** A function that shows its argument translated, and which argument that is. */
struct Shower
{
    std::string name;
    size_t argument;
};

struct Source
{
    juce::String path;
    std::string text;
};

/** One text a call can show, with the file and line of the call and the function called. */
struct Shown
{
    std::string text;
    std::string where;
    std::string call;
};

/** The program's .cpp and .h files (tests and tools left out), comments blanked. */
std::vector<Source> programSources();

/** The translate family, and every function declared with a text parameter named english... */
std::vector<Shower> showers (const std::vector<Source>& sources);

/** Every text the sources hand to a shower. */
std::vector<Shown> shownTexts (const std::vector<Source>& sources, const std::vector<Shower>& list);

/** Every text an expression can make from its literals (a ternary gives each branch, a concatenation its parts,
    any other value `unknown`); literals inside other calls are collected in nested. */
std::vector<std::string> textsOf (std::string expression, std::vector<std::string>& nested, int depth = 0);

/** The text literals in the body of a function defined in a source file ("mascot/BuddyTour.cpp",
    "BuddyTour::bottomLine"), in order: the texts a function returns for its caller to draw. */
std::vector<std::string> literalsOfFunction (const std::vector<Source>& sources, const juce::String& path, const std::string& name);

/** True when every word of the text may show untranslated (glyphs, product names, units, versions). */
bool needsNoRow (const juce::String& piece);

/** The text with its numbers as "#", as the lookup makes its templates. */
juce::String numberTemplate (const juce::String& text);

/** True when a key without "%1" fits the text with each unknown value standing for any text. */
bool someKeyFits (const juce::String& text);

/** The first piece of the text that has no row, as the lookup takes it apart; empty when every piece has one. */
juce::String pieceWithoutRow (const juce::String& english, int depth = 0);

/** Why the text would reach the reader in English; empty when it is translated. */
std::string untranslated (const std::string& english);
} // namespace sourcewalk
