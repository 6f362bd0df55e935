#pragma once

#include "skins/model/SkinModel.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The skin tag index: plain words ("red", "glossy", "camo", "glow") that describe any controller skin, so that
// skins can be searched by description. The tables are built once on first use (from any thread) and are
// read-only afterwards; SkinTags records are plain values. Safe on the skin search thread.

/** A set of dictionary words, one bit per word number (the dictionary holds at most 384 words). */
struct TagBits
{
    static constexpr int capacity = 384;
    std::array<std::uint64_t, 6> words {};

    void set (int number) noexcept
    {
        if (number >= 0 && number < capacity)
            words[(size_t) (number >> 6)] |= std::uint64_t (1) << (number & 63);
    }

    bool test (int number) const noexcept
    {
        return number >= 0 && number < capacity && (words[(size_t) (number >> 6)] >> (number & 63) & 1u) != 0;
    }

    bool isEmpty() const noexcept
    {
        for (auto w : words)
            if (w != 0)
                return false;
        return true;
    }

    /** True when the two sets share at least one word. */
    bool meets (const TagBits& other) const noexcept
    {
        for (size_t i = 0; i < words.size(); ++i)
            if ((words[i] & other.words[i]) != 0)
                return true;
        return false;
    }

    /** True when every word of the other set is in this one. */
    bool containsAll (const TagBits& other) const noexcept
    {
        for (size_t i = 0; i < words.size(); ++i)
            if ((other.words[i] & ~words[i]) != 0)
                return false;
        return true;
    }

    int count() const noexcept;

    TagBits operator& (const TagBits& o) const noexcept
    {
        TagBits r;
        for (size_t i = 0; i < words.size(); ++i)
            r.words[i] = words[i] & o.words[i];
        return r;
    }

    TagBits operator| (const TagBits& o) const noexcept
    {
        TagBits r;
        for (size_t i = 0; i < words.size(); ++i)
            r.words[i] = words[i] | o.words[i];
        return r;
    }

    TagBits withoutAll (const TagBits& o) const noexcept
    {
        TagBits r;
        for (size_t i = 0; i < words.size(); ++i)
            r.words[i] = words[i] & ~o.words[i];
        return r;
    }

    bool operator== (const TagBits& o) const noexcept { return words == o.words; }
    bool operator!= (const TagBits& o) const noexcept { return words != o.words; }
};

//==============================================================================
/** One named colour: lower-case name, sRGB and the broader colour it belongs to (itself a row's name). */
struct NamedColour
{
    const char* name;
    std::uint8_t r, g, b;
    const char* family;
};

/** The 57 named colours, in the order that breaks ties and fixes their word numbers. */
const std::array<NamedColour, 57>& namedColourTable();

/** CIELAB L, a and b of a colour (alpha ignored), in single precision. */
std::array<float, 3> rgbToLab (juce::uint32 argb);

/** The row 0..56 of the named colour nearest to the colour (lightness weighted by 0.45). */
int nearestNamedColour (juce::uint32 argb);

/** The name of the nearest named colour. */
juce::String colourWordOf (juce::uint32 argb);

/** The stick colour of a rolled skin, from which its accent word is taken. Depends on the seed alone. */
juce::Colour skinStickColour (SkinSeed seed);

//==============================================================================
/** Every tag word, lower case; a word's position is its number and its bit in every TagBits. */
struct TagDictionary
{
    enum Category { colour = 0, accent, finish, pattern, style, rarity, glow };

    juce::StringArray words;
    std::vector<int> categories;              ///< parallel to words, 0..6
    std::unordered_map<juce::String, int> index;

    /** The word's number, appended with the category when it is new (only while building). */
    int add (const juce::String& word, int category);

    /** The number of the lower-cased word, or -1. */
    int indexOf (const juce::String& word) const;

    int size() const noexcept { return words.size(); }
};

/** The process-wide dictionary (253 words), built once on first use. */
const TagDictionary& tagDictionary();

/** A set holding only the word's bit; empty when the word is not in the dictionary. */
TagBits wordBits (const juce::String& word);

/** The names and families of all named colours. */
const TagBits& colourWordMask();

/** The word's own bit, widened for "white" (silver, light grey, cream) and "black" (charcoal, dark grey,
    midnight blue). */
TagBits colourAlternatives (int number);

//==============================================================================
/** The fixed words of a classic shell finish. */
struct FinishTagWords
{
    const char* material;
    const char* pattern;
    const char* style;
    bool glow;
};

FinishTagWords finishTagWords (int finish);

/** The tags of one skin. */
struct SkinTags
{
    juce::StringArray words;       ///< the words as text, in the order added; only with collectWords
    TagBits bits;                  ///< every word of the skin
    bool collectWords = false;
    TagBits mainColour;            ///< name and family of the first colour added
    std::vector<TagBits> colours;  ///< name and family of every colour added, in order

    /** Adds a dictionary word (others are ignored), at most once. */
    void addWord (const juce::String& word);

    /** The same by word number (out-of-range numbers are ignored). */
    void addWordNumber (int number);

    /** Adds the name and family of the nearest named colour and appends a colour entry. */
    void addColour (juce::Colour colour);

    /** The words of a pattern index: its name and its kind (stripes, dots, camo ...); negative adds nothing. */
    void addPatternWords (int pattern);

    /** Whether the skin has every word of the query: colour words of the query describe its leading colours
        as a whole, every other word must simply be one of its tags. */
    bool matches (const TagBits& query) const;
};

/** The tags of a skin: finish 0..20 and, for finish 18, the SkinSeed in value. The accent colour gives the
    accent word of a classic finish (not read for finish 18). Words as text only with collectWords. */
SkinTags buildSkinTags (int finish, int value, juce::Colour accentColour, bool collectWords);

/** The dictionary words a typed word stands for, ascending: the word itself, else the words that begin with
    it, else the words that contain it. Empty for an empty text or when nothing fits. */
std::vector<int> matchQueryWord (const juce::String& text);
