/*
 * Turns a typed search that names a character or brand into a hint with tag words of a similar
 * look. The text is trimmed and lower-cased, the tag words inside it are located, and the rows are
 * then tried in table order. The first row with a hit outside those tag words supplies the
 * suggestion. Nothing is kept between calls.
 */
#include "ui/collect/search/BlockedSearchWords.h"

#include "ui/collect/search/SkinTags.h"
#include "ui/i18n/Translate.h"

#include <utility>
#include <vector>

namespace
{
// Order decides when a text holds several names: "zelda link" gets the hint of the zelda row,
// which stands before the link row.
const std::array<BlockedSearchWord, 50> rows { {
    { "batman", "black + yellow + spooky (a bat look)" },
    { "joker", "purple + green + weirdcore" },
    { "spider", "red + blue + geometric (a web look)" },
    { "superman", "blue + red + classic" },
    { "hulk", "green + purple" },
    { "iron man", "red + gold leaf + metallic" },
    { "ironman", "red + gold leaf + metallic" },
    { "captain america", "blue + red + white + stars" },
    { "deadpool", "red + black + grunge" },
    { "venom", "black + white + organic" },
    { "pikachu", "yellow + lightning + cute" },
    { "pokemon", "red + white + cute" },
    { "mario", "red + blue + retro" },
    { "luigi", "green + blue + retro" },
    { "sonic", "blue + retro + y2k" },
    { "zelda", "green + gold + nature" },
    { "link", "green + nature" },
    { "kirby", "pink + cute" },
    { "minecraft", "pixel + green + brown" },
    { "fortnite", "camo + neon" },
    { "roblox", "pixel + red" },
    { "among us", "red + cute" },
    { "hello kitty", "pink + white + cute" },
    { "sanrio", "pink + cute" },
    { "barbie", "hot pink + glitter" },
    { "disney", "cute + festive" },
    { "star wars", "space + black + chrome" },
    { "harry potter", "maroon + gold + spooky" },
    { "naruto", "orange + black" },
    { "goku", "orange + blue" },
    { "dragon ball", "orange + dragon" },
    { "one piece", "red + retro" },
    { "spongebob", "yellow + dots" },
    { "simpsons", "yellow + retro" },
    { "marvel", "red + metallic" },
    { "dc", "black + blue" },
    { "nike", "black + white + matte" },
    { "adidas", "black + white + stripes" },
    { "gucci", "gold + luxury" },
    { "", "" },
    { "supreme", "red + white" },
    { "bape", "camo + green" },
    { "playstation", "mf1 style + mf2 style" },
    { "xbox", "green + black + tech" },
    { "nintendo", "red + retro" },
    { "sega", "blue + retro" },
    { "coca cola", "red + white" },
    { "pepsi", "blue + red" },
    { "mcdonald", "red + yellow" },
    { "lego", "red + yellow + blue" },
} };

/** The runs of letters and digits of the text that are tag words, as [start, end) character ranges. */
std::vector<std::pair<int, int>> tagWordPieces (const juce::String& t)
{
    std::vector<std::pair<int, int>> pieces;
    const int length = t.length();
    int start = -1;
    // Runs one step past the last character, where inside is false, so a run that reaches the end
    // of the text is closed too.
    for (int i = 0; i <= length; ++i)
    {
        const bool inside = i < length && juce::CharacterFunctions::isLetterOrDigit (t[i]);
        if (inside && start < 0)
            start = i;
        if (! inside && start >= 0)
        {
            if (tagDictionary().indexOf (t.substring (start, i)) >= 0)
                pieces.emplace_back (start, i);
            start = -1;
        }
    }
    return pieces;
}

bool occursOutsideTagWords (const juce::String& t, const juce::String& word,
                            const std::vector<std::pair<int, int>>& tagPieces)
{
    const int length = word.length();
    // The search resumes one character after each hit. In "weirdcore dc" the tag word covers [0,
    // 9), so the hit at 4 is passed over and the one at 10 counts.
    for (int at = t.indexOf (word); at >= 0; at = t.indexOf (at + 1, word))
    {
        bool insideTag = false;
        for (const auto& p : tagPieces)
            insideTag = insideTag || (p.first <= at && at + length <= p.second);
        if (! insideTag)
            return true;
    }
    return false;
}
} // namespace

const std::array<BlockedSearchWord, 50>& blockedSearchWords() { return rows; }

juce::String blockedSearchHint (const juce::String& text)
{
    const auto t = text.trim().toLowerCase();
    // A text that is a tag word as a whole gets no hint, even if a row's word occurs in it.
    if (t.length() < 2 || tagDictionary().indexOf (t) >= 0)
        return {};

    const auto tagPieces = tagWordPieces (t);
    for (const auto& row : rows)
    {
        // JUCE finds an empty text at position 0, which could pass for a hit, so a row without a
        // word is skipped first.
        if (*row.word == 0)
            continue;
        if (occursOutsideTagWords (t, row.word, tagPieces))
            return ::translateArgs ("Characters + brands can't be searched (copyright). Try \"%1\"", row.suggestion, {});
    }
    return {};
}
