/*
 * Checks how skins become tag bits and how typed words find them again, using GoogleTest. The
 * cases build from the bottom up: a colour resolves to a named row, the dictionary gives each word
 * a number, buildSkinTags sets those numbers as bits, and SkinTags::matches compares the bits with
 * a query. The helpers go through the same tagDictionary(), so the tests mostly speak in words and
 * pin just a few numbers. Rolled looks are picked by seed, with the expected words following from
 * the decoded spec or from the seed's class. Each test stands alone and needs no order.
 */
#include <gtest/gtest.h>

#include "skins/model/SkinColours.h"
#include "skins/model/SkinNames.h"
#include "ui/collect/search/SkinTags.h"
#include "ui/look/ThemeTables.h"

#include <set>

// The tag index: named colours, the dictionary, the tags of every kind of skin, query words and matching.

namespace
{
// A word the dictionary lacks comes back as -1, so query() and has() must be given real dictionary
// words, since they use the result as a bit number unchecked.
int number (const char* word) { return tagDictionary().indexOf (word); }

TagBits query (std::initializer_list<const char*> words)
{
    TagBits q;
    for (auto* w : words)
        q.set (number (w));
    return q;
}

// Turns numbers back into words so that a failure prints readable text. Each number must be a
// valid index, as the lookup is not guarded here.
std::vector<juce::String> wordsOf (const std::vector<int>& numbers)
{
    std::vector<juce::String> out;
    for (auto n : numbers)
        out.push_back (tagDictionary().words[n]);
    return out;
}

// Copies into a std::vector because the expected lists are vectors, which compare by both content
// and order.
std::vector<juce::String> listOf (const juce::StringArray& words) { return { words.begin(), words.end() }; }

/** A skin whose colour entries are exactly these (name and family words), with no other tag. */
SkinTags skinOfColours (std::initializer_list<juce::uint32> colours)
{
    SkinTags tags;
    for (auto c : colours)
        tags.addColour (juce::Colour (c));
    return tags;
}

/** The first ordinary seed (outside the classic set) whose look passes the test. */
template <typename Test>
SkinSeed firstOrdinary (Test test)
{
    // The walk has no upper limit, so the test must describe a look that some low seed really has.
    // Starting at 1 keeps it in the ordinary class as long as a match turns up before 0x40000000,
    // where the fixed legendary look begins.
    for (SkinSeed s = 1;; ++s)
        if (! classicSeeds().contains (s) && test (decodeSkin (s)))
            return s;
}

// Reads the bits and not the word list, so it works the same whether or not the tags were built
// with word collection on.
bool has (const SkinTags& tags, const char* word) { return tags.bits.test (number (word)); }
} // namespace

TEST (SkinTagIndex, NearestNamedColours)
{
    struct Row { juce::uint32 argb; int row; const char* name; };
    // Pure blue 0xff0000ff lands on violet, not blue, so a colour for a new test should be chosen
    // by the row it resolves to. The matching test uses 0xff1e5ce8 where it needs blue.
    const Row rows[] = {
        { 0xffffffff, 6, "white" },  { 0xff000000, 0, "black" },   { 0xffff0000, 14, "red" },
        { 0xff00ff00, 24, "lime" },  { 0xff0000ff, 41, "violet" }, { 0x00ff0000, 14, "red" },   // alpha plays no part
        { 0xff7a30b6, 40, "purple" }, { 0xff17181c, 0, "black" },  { 0xffc4a474, 9, "tan" },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (juce::String::toHexString ((int) r.argb));
        EXPECT_EQ (nearestNamedColour (r.argb), r.row);
        EXPECT_EQ (colourWordOf (r.argb), r.name);
    }

    // Every row is its own nearest colour, and every family is a row.
    const auto& table = namedColourTable();
    ASSERT_EQ (table.size(), 57u);
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& c = table[i];
        // Rebuilds an opaque ARGB value from the row's own bytes. Two rows with the same colour
        // would fail here, because the lookup can return only one of them.
        EXPECT_EQ (nearestNamedColour (0xff000000u | ((juce::uint32) c.r << 16) | ((juce::uint32) c.g << 8) | c.b), (int) i) << c.name;
        // Colour words hold numbers 0 to 56, so this range proves that a family is itself a plain
        // colour word, not an accent or some other tag.
        EXPECT_GE (number (c.family), 0) << c.family;
        EXPECT_LT (number (c.family), 57) << c.family;
    }

    // CIELAB of white is L 100, a and b about 0; black is L 0.
    const auto white = rgbToLab (0xffffffff);
    EXPECT_NEAR (white[0], 100.0f, 0.01f);
    EXPECT_NEAR (white[1], 0.0f, 0.01f);
    EXPECT_NEAR (white[2], 0.0f, 0.02f);
    EXPECT_NEAR (rgbToLab (0xff000000)[0], 0.0f, 1.0e-4f);
}

TEST (SkinTagIndex, DictionaryWordsAndCategories)
{
    const auto& d = tagDictionary();
    // Stops the test here if the size is wrong, since the loops below index words and categories
    // by it.
    ASSERT_EQ (d.size(), 253);
    ASSERT_EQ ((int) d.categories.size(), 253);
    // A set drops repeats, so a size of 253 means no word has two numbers.
    EXPECT_EQ (std::set<juce::String> (d.words.begin(), d.words.end()).size(), 253u);

    for (int i = 0; i < d.size(); ++i)
    {
        EXPECT_EQ (d.words[i], d.words[i].toLowerCase());
        EXPECT_EQ (d.indexOf (d.words[i]), i);
    }

    // Counts per category follow the fill order with repeated words kept at their first place.
    int perCategory[7] {};
    // The clamp keeps a stray category from writing outside the array. It would be counted in an
    // end bucket instead and upset the totals below.
    for (auto c : d.categories)
        ++perCategory[juce::jlimit (0, 6, c)];
    // The totals add up to 253 and give the block starts pinned below: 57 + 57 = 114 for "matte",
    // + 27 = 141 for "stripes", and 253 - 2 = 251 for "glow". Adding a word means changing its
    // count here and each pinned number after it.
    const int expected[7] = { 57, 57, 27, 63, 37, 10, 2 };
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ (perCategory[c], expected[c]) << "category " << c;

    // A number of -1 means that the place is not pinned: the word must exist and have the right
    // category. Accent words sit 57 after their colour, as with "black" 0 and 57, or "dark brown"
    // 56 and 113.
    struct Row { const char* word; int number; int category; };
    const Row rows[] = {
        { "black", 0, 0 },          { "dark brown", 56, 0 },     { "black accent", 57, 1 },
        { "dark brown accent", 113, 1 }, { "matte", 114, 2 },    { "plastic", 140, 2 },
        { "stripes", 141, 3 },      { "dark matter camo", 167, 3 }, { "cheetah", 168, 3 },
        { "tech", -1, 3 },          { "classic", -1, 4 },        { "gold", 20, 0 },
        { "fire", -1, 3 },          { "neon", -1, 4 },           { "waves", -1, 3 },
        { "feathers", -1, 3 },      { "marble", -1, 3 },         { "dragon", -1, 3 },
        { "ice palette", -1, 4 },   { "analog palette", -1, 4 }, { "beast legendary", -1, 5 },
        { "creature", -1, 3 },      { "tentacled", -1, 3 },      { "venom", -1, 4 },
        { "glow", 251, 6 },         { "no glow", 252, 6 },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.word);
        const auto n = d.indexOf (r.word);
        // Must stop the test on a missing word, because -1 cast to size_t would index far outside
        // categories.
        ASSERT_GE (n, 0);
        if (r.number >= 0)
            EXPECT_EQ (n, r.number);
        EXPECT_EQ (d.categories[(size_t) n], r.category);
    }

    // Lookup ignores case but does not trim: the trailing space in "magenta accent " makes it
    // miss. Query text is more forgiving, as matchQueryWord finds "glossy" in "  Glossy  ".
    EXPECT_EQ (d.indexOf ("Hot Pink"), d.indexOf ("hot pink"));
    EXPECT_EQ (d.indexOf ("magenta accent "), -1);
    EXPECT_TRUE (wordBits ("nothing such").isEmpty());
    EXPECT_EQ (wordBits ("GLOW").count(), 1);

    // Accent words are left out of the mask, which lets a query for "red accent" be treated as an
    // ordinary tag and not as a demand on the shell's colours.
    const auto& mask = colourWordMask();
    EXPECT_EQ (mask.count(), 57);
    EXPECT_TRUE (mask.test (number ("grey")));
    EXPECT_FALSE (mask.test (number ("red accent")));

    // White and black widen to near shades, while red stands for itself. A word that is no colour
    // also comes back alone, so the result is not empty for it.
    EXPECT_EQ (colourAlternatives (number ("white")), query ({ "white", "silver", "light grey", "cream" }));
    EXPECT_EQ (colourAlternatives (number ("black")), query ({ "black", "charcoal", "dark grey", "midnight blue" }));
    EXPECT_EQ (colourAlternatives (number ("red")), query ({ "red" }));
    EXPECT_EQ (colourAlternatives (number ("glossy")), query ({ "glossy" }));
}

TEST (SkinTagIndex, QueryWords)
{
    struct Row { juce::String text; std::vector<juce::String> words; };
    std::vector<juce::String> ark;
    // Words that begin with the text win over words that merely contain it: "glo" gives "glossy"
    // and "glow" but not "no glow". A full word stands by itself, so "HOT PINK" brings no accent
    // word along. Blank, punctuation-only, non-Latin, overlong and control-character input yields
    // an empty list, not an error.
    const Row rows[] = {
        { "  Glossy  ", { "glossy" } },
        { "glo", { "glossy", "glow" } },
        { "sticker", { "stickers", "sticker bomb" } },
        { "leo", { "leopard", "leopard print" } },
        { "xyz", {} },
        { "", {} },
        { " ,+ ", {} },
        { juce::String::fromUTF8 ("\xe8\xb5\xa4"), {} },            // Japanese "red"
        { juce::String::repeatedString ("a", 10000), {} },
        { juce::String ("\x01red\x02"), {} },
        { "HOT PINK", { "hot pink" } },
    };
    for (const auto& r : rows)
        EXPECT_EQ (wordsOf (matchQueryWord (r.text)), r.words) << r.text.substring (0, 20);

    // No word begins with "ark": the 16 that contain it, in dictionary order.
    const auto words = wordsOf (matchQueryWord ("ark"));
    // Checked with ASSERT because front() and back() need a vector that is not empty.
    ASSERT_EQ (words.size(), 16u);
    EXPECT_EQ (words.front(), "dark grey");
    EXPECT_EQ (words.back(), "dark matter");
    const auto numbers = matchQueryWord ("ark");
    EXPECT_TRUE (std::is_sorted (numbers.begin(), numbers.end()));
}

TEST (SkinTagIndex, ClassicFinishTags)
{
    const juce::Colour accent (0xff3d7bff);
    // Built through the same colour lookup as the tags, so the expected word follows the table if
    // its rows change.
    const auto accentWord = colourWordOf (accent.getARGB()) + " accent";

    const auto jet = buildSkinTags (0, 0, accent, true);
    EXPECT_EQ (shellFinishColour (0), 0xFF17181Cu);
    // Compares the full list, so the order in which words are added is pinned too: shell colour
    // first, glow state last. Black comes from 0xFF17181C, which resolves to row 0.
    EXPECT_EQ (listOf (jet.words),
               (std::vector<juce::String> { "black", "matte", "solid", "mf2 style", accentWord, "classic", "no glow" }));
    EXPECT_EQ (jet.colours.size(), 1u);
    EXPECT_EQ (jet.mainColour, query ({ "black" }));

    // The finish table's words, the extras and glow, for every classic finish.
    for (int finish = 0; finish <= 20; ++finish)
    {
        // Finish 18 is the rolled one: its tags come from the seed, so the finish table cannot
        // predict them.
        if (finish == 18)
            continue;
        SCOPED_TRACE (finish);
        const auto tags = buildSkinTags (finish, 0, juce::Colour (0xffde2020), true);
        const auto words = finishTagWords (finish);
        EXPECT_TRUE (has (tags, words.material));
        EXPECT_TRUE (has (tags, words.pattern));
        EXPECT_TRUE (has (tags, words.style));
        EXPECT_TRUE (has (tags, "classic"));
        EXPECT_TRUE (has (tags, "red accent"));
        EXPECT_EQ (has (tags, "glow"), words.glow);
        // Comparing the two answers for inequality demands exactly one of "glow" and "no glow";
        // both or neither fails.
        EXPECT_NE (has (tags, "glow"), has (tags, "no glow"));
        // The accent colour becomes a word only. If it were stored as a colour entry as well, it
        // would take part in colour matching.
        EXPECT_EQ (tags.colours.size(), 1u);
        EXPECT_EQ (tags.words[0], colourWordOf (shellFinishColour (finish)));
    }

    const auto gold = buildSkinTags (15, 0, accent, true);
    EXPECT_TRUE (has (gold, "metallic") && has (gold, "gold") && has (gold, "luxury") && has (gold, "brushed"));
    const auto orvek = buildSkinTags (20, 0, accent, true);
    EXPECT_TRUE (has (orvek, "fire") && has (orvek, "scales") && has (orvek, "red") && has (orvek, "glow"));
    EXPECT_TRUE (has (buildSkinTags (12, 0, accent, false), "iridescent"));
    EXPECT_TRUE (has (buildSkinTags (3, 0, accent, false), "clear"));

    // A finish outside the table reads as a plain plastic shell; the value is never read.
    const auto unknown = buildSkinTags (31, 0, accent, false);
    EXPECT_TRUE (has (unknown, "plastic") && has (unknown, "solid") && has (unknown, "classic"));
    EXPECT_EQ (buildSkinTags (4, 12345, accent, false).bits, buildSkinTags (4, 0, accent, false).bits);
}

TEST (SkinTagIndex, RolledSkinTags)
{
    // BEAST: creature 0 (an ember serpent), its five colours, "creature", family, element, tier and glow.
    const auto beast = buildSkinTags (18, (SkinSeed) 0xC0000000u, juce::Colour(), true);
    const auto& row = creatureAt (0);
    EXPECT_EQ (beast.colours.size(), 5u);
    EXPECT_TRUE (has (beast, "creature"));
    // The raw pointer belongs to a temporary string that lives until the end of the full
    // expression, so it may be passed straight to has() but must not be stored.
    EXPECT_TRUE (has (beast, juce::String (creatureFamilyName (row.family)).toLowerCase().toRawUTF8()));
    EXPECT_TRUE (has (beast, juce::String (creatureElementName (row.style)).toLowerCase().toRawUTF8()));
    EXPECT_TRUE (has (beast, "beast"));
    EXPECT_TRUE (has (beast, "glow"));
    EXPECT_FALSE (has (beast, "no glow"));
    EXPECT_EQ (beast.words[0], colourWordOf (skinBaseColour ((SkinSeed) 0xC0000000u).getARGB()));
    EXPECT_TRUE (has (buildSkinTags (18, (SkinSeed) 0xC0000063u, {}, false), "beast legendary"));
    EXPECT_TRUE (has (buildSkinTags (18, (SkinSeed) 0xC000003Cu, {}, false), "beast epic"));
    // Creature rows fold at 100: low bits 127 are creature 27.
    EXPECT_EQ (buildSkinTags (18, (SkinSeed) 0xC000007Fu, {}, false).bits,
               buildSkinTags (18, (SkinSeed) 0xC000001Bu, {}, false).bits);

    // LEGENDARY and DARK MATTER have fixed looks: every seed of the class gives the same words.
    const auto legendary = buildSkinTags (18, 0x40000000, {}, true);
    EXPECT_EQ (legendary.bits, buildSkinTags (18, 0x7FFFFFFF, {}, false).bits);
    for (auto* w : { "legendary", "glow", "ink flash", "organic", "weirdcore" })
        EXPECT_TRUE (has (legendary, w)) << w;
    // A legendary look reports its stickers as "sticker bomb", and only when the decoded spec has
    // some. The plain "stickers" word must stay absent either way.
    EXPECT_EQ (has (legendary, "sticker bomb"), decodeSkin (0x40000000).stickers > 0);
    EXPECT_FALSE (has (legendary, "stickers"));

    const auto darkMatter = buildSkinTags (18, (SkinSeed) 0x80000000u, {}, true);
    EXPECT_EQ (darkMatter.bits, buildSkinTags (18, (SkinSeed) 0xBFFFFFFFu, {}, false).bits);
    for (auto* w : { "dark matter", "glow", "dark matter camo", "camo", "space", "weirdcore" })
        EXPECT_TRUE (has (darkMatter, w)) << w;

    // Ordinary skins: the material's extra colour and word, stickers, palette, tier and glow.
    const auto denim = firstOrdinary ([] (const SkinSpec& s) { return s.material == 1; });
    const auto denimTags = buildSkinTags (18, denim, {}, true);
    // Five entries come with a rolled skin and denim adds a sixth for its blue. Gold leaf below
    // stays at five.
    EXPECT_EQ (denimTags.colours.size(), 6u);
    EXPECT_TRUE (has (denimTags, "blue") && has (denimTags, "denim") && has (denimTags, "fabric")
                 && has (denimTags, "grunge"));

    const auto goldLeaf = firstOrdinary ([] (const SkinSpec& s) { return s.material == 6; });
    const auto goldTags = buildSkinTags (18, goldLeaf, {}, false);
    EXPECT_EQ (goldTags.colours.size(), 5u);
    EXPECT_TRUE (has (goldTags, "gold") && has (goldTags, "gold leaf") && has (goldTags, "luxury"));

    const auto plain = firstOrdinary ([] (const SkinSpec& s)
                                      { return s.material == 0 && s.finish == 4 && s.palette == 11; });
    // SkinSpec::finish belongs to the rolled look and is separate from the finish argument, which
    // is 18 for all rolled skins. Here spec finish 4 gives "matte".
    const auto plainTags = buildSkinTags (18, plain, {}, false);
    EXPECT_TRUE (has (plainTags, "plastic") && has (plainTags, "matte") && has (plainTags, "mono palette"));
    EXPECT_TRUE (has (plainTags, "mf2 style"));   // the MONO palette's base colour is near black

    const auto withStickers = firstOrdinary ([] (const SkinSpec& s) { return s.stickers > 0; });
    const auto without = firstOrdinary ([] (const SkinSpec& s) { return s.stickers == 0; });
    EXPECT_TRUE (has (buildSkinTags (18, withStickers, {}, false), "stickers"));
    EXPECT_FALSE (has (buildSkinTags (18, without, {}, false), "stickers"));

    const auto glowing = firstOrdinary ([] (const SkinSpec& s) { return s.palette == 2 && s.pattern == 0; });
    const auto glowTags = buildSkinTags (18, glowing, {}, false);
    EXPECT_TRUE (has (glowTags, "glow") && has (glowTags, "neon") && has (glowTags, "stripes"));

    // These 400 seeds all have 00 as their top bits, so none falls in a fixed-look or beast class.
    for (SkinSeed seed = 1000; seed < 1400; ++seed)
    {
        const auto tags = buildSkinTags (18, seed, {}, false);
        EXPECT_NE (has (tags, "glow"), has (tags, "no glow")) << seed;
        const auto tier = juce::jlimit (0, 9, (int) skinTier (seed));
        static const char* const rarityWords[] = { "uncommon", "rare", "epic", "exotic", "mythic" };
        // Tiers 0 to 4 index rarityWords directly, so its order must follow the tier numbers.
        // Higher tiers are not checked here, which also keeps the index inside the array.
        if (tier < 5)
            EXPECT_TRUE (has (tags, rarityWords[tier])) << seed;
        EXPECT_GE (tags.colours.size(), 5u);
        EXPECT_EQ (tags.mainColour, tags.colours[0]);
    }
}

TEST (SkinTagIndex, WordsOnlyWhenCollected)
{
    // Takes two classic finishes, a low seed, a legendary and a beast, so that both settings are
    // compared on different tagging paths.
    for (const auto& [finish, value] : std::vector<std::pair<int, int>> { { 0, 0 }, { 9, 0 }, { 18, 7 },
                                                                            { 18, 0x40000000 }, { 18, (int) 0xC0000005u } })
    {
        const auto with = buildSkinTags (finish, value, juce::Colour (0xff3d7bff), true);
        const auto without = buildSkinTags (finish, value, juce::Colour (0xff3d7bff), false);
        EXPECT_TRUE (without.words.isEmpty());
        EXPECT_FALSE (without.collectWords);
        EXPECT_EQ (with.bits, without.bits);
        // Holds only if each new bit records exactly one word and a repeated word records none.
        EXPECT_EQ (with.words.size(), with.bits.count());
        EXPECT_EQ (with.colours.size(), without.colours.size());
    }

    // A word enters once; colour entries are kept for every colour, also a repeated one.
    SkinTags tags;
    tags.collectWords = true;
    tags.addWord ("Glossy");
    tags.addWord ("glossy");
    // Text outside the dictionary is dropped silently, as is pattern -1 below. The two colours
    // both resolve to red, which leaves one word but two colour entries.
    tags.addWord ("not a tag");
    tags.addColour (juce::Colour (0xffde2020));
    tags.addColour (juce::Colour (0xffde2121));
    tags.addPatternWords (-1);
    tags.addPatternWords (13);
    EXPECT_EQ (listOf (tags.words),
               (std::vector<juce::String> { "glossy", "red", "leopard", "animal print", "leopard print", "spots" }));
    EXPECT_EQ (tags.colours.size(), 2u);
}

TEST (SkinTagIndex, MatchingColoursAsAWhole)
{
    struct Row
    {
        const char* what;
        SkinTags skin;
        TagBits query;
        bool matches;
    };
    const auto redBlue = skinOfColours ({ 0xffde2020, 0xff1e5ce8 });
    // The entries resolve to silver, cream and silver again, shades that a query for white
    // accepts.
    const auto silverCream = skinOfColours ({ 0xffbcbec4, 0xfffaf3d7, 0xffbcbec4 });
    const auto redWhite = skinOfColours ({ 0xffde2020, 0xfff6f6f6 });
    // The shell is blue and red is present only as an accent word, which separates the two
    // meanings of red in the rows below.
    auto redAccent = skinOfColours ({ 0xff1e5ce8 });
    redAccent.addWord ("red accent");
    redAccent.addWord ("glossy");
    // Only the first four colour entries take part.
    const auto fifthBlue = skinOfColours ({ 0xffde2020, 0xffde2020, 0xffde2020, 0xffde2020, 0xff1e5ce8 });

    // Colours must agree both ways: each colour asked for needs an entry, and each of the first
    // four entries needs a colour that was asked for. So "red" fails on red and blue because blue
    // is left over, and adding "crimson" fails because no entry has it. "grey" covers silver
    // through its family but leaves cream over. With no colour word in the query the entries are
    // not checked, and the other words need only be present.
    const Row rows[] = {
        { "red on a red and blue skin", redBlue, query ({ "red" }), false },
        { "red and blue", redBlue, query ({ "red", "blue" }), true },
        { "families: red and blue", redBlue, query ({ "red", "blue" }) | query ({ "crimson" }), false },
        { "white widened to silver and cream", silverCream, query ({ "white" }), true },
        { "grey family takes silver, not cream", silverCream, query ({ "grey" }), false },
        { "red and white", redWhite, query ({ "red", "white" }), true },
        { "red alone on red and white", redWhite, query ({ "red" }), false },
        { "white alone on red and white", redWhite, query ({ "white" }), false },
        { "red, white and blue needs blue too", redWhite, query ({ "red", "white", "blue" }), false },
        { "the accent word is no colour", redAccent, query ({ "red accent" }), true },
        { "accent and finish", redAccent, query ({ "red accent", "glossy" }), true },
        { "accent on a red skin", redBlue, query ({ "red accent" }), false },
        { "red is not red accent", redAccent, query ({ "red" }), false },
        { "fifth colour is ignored", fifthBlue, query ({ "red" }), true },
        { "empty query", redBlue, TagBits(), true },
        { "no colours at all", SkinTags(), query ({ "red" }), false },
    };
    for (const auto& r : rows)
        EXPECT_EQ (r.skin.matches (r.query), r.matches) << r.what;
}
