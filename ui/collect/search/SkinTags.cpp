/*
 * Turns a skin, given as finish and value, into a set of tag words and decides whether that set
 * satisfies a search. One dictionary numbers the words; TagNumbers looks up the needed numbers
 * once, so that tagging works with bits and needs text only when words are collected.
 * buildSkinTags picks the beast, rolled or classic builder, which fills a SkinTags whose matches
 * method then tests a query. Colours are named by the nearest row of a fixed table, measured in
 * Lab space. The dictionary, the numbers and the colour tables are built on first use and shared
 * afterwards.
 */
#include "ui/collect/search/SkinTags.h"

#include "skins/model/SkinColours.h"
#include "skins/model/SkinNames.h"
#include "ui/look/ThemeTables.h"

#include <cmath>

namespace
{
// Each row holds a name, its red, green and blue, and the name of its family. The row index is
// also the word number of the colour, and buildRolledTags names some rows by number, so inserting
// or moving rows changes meanings elsewhere. Names have to be unique, and every family has to be
// the name of some row.
const std::array<NamedColour, 57> colourRows { {
    { "black", 8, 8, 10, "black" },              { "charcoal", 48, 50, 56, "grey" },
    { "dark grey", 88, 90, 96, "grey" },         { "grey", 128, 128, 132, "grey" },
    { "silver", 188, 190, 196, "grey" },         { "light grey", 215, 216, 220, "grey" },
    { "white", 246, 246, 246, "white" },         { "cream", 250, 243, 215, "white" },
    { "beige", 222, 205, 170, "brown" },         { "tan", 196, 164, 116, "brown" },
    { "brown", 120, 76, 42, "brown" },           { "chocolate", 66, 38, 22, "brown" },
    { "maroon", 108, 18, 30, "red" },            { "crimson", 186, 18, 48, "red" },
    { "red", 222, 32, 32, "red" },               { "coral", 255, 112, 90, "orange" },
    { "salmon", 250, 150, 128, "pink" },         { "orange", 255, 140, 0, "orange" },
    { "burnt orange", 196, 84, 22, "orange" },   { "peach", 255, 204, 164, "orange" },
    { "gold", 212, 175, 55, "yellow" },          { "mustard", 200, 164, 36, "yellow" },
    { "yellow", 250, 226, 30, "yellow" },        { "lemon", 255, 246, 128, "yellow" },
    { "lime", 168, 240, 40, "green" },           { "olive", 112, 116, 42, "green" },
    { "army green", 72, 82, 36, "green" },       { "forest green", 30, 88, 42, "green" },
    { "green", 40, 170, 62, "green" },           { "mint", 164, 240, 196, "green" },
    { "teal", 0, 126, 128, "blue" },             { "turquoise", 60, 218, 200, "blue" },
    { "cyan", 0, 222, 240, "blue" },             { "baby blue", 156, 206, 245, "blue" },
    { "sky blue", 96, 176, 238, "blue" },        { "blue", 30, 92, 232, "blue" },
    { "royal blue", 52, 70, 198, "blue" },       { "navy", 20, 30, 84, "blue" },
    { "midnight blue", 14, 18, 48, "blue" },     { "indigo", 72, 38, 140, "purple" },
    { "purple", 122, 48, 182, "purple" },        { "violet", 152, 82, 232, "purple" },
    { "lavender", 192, 162, 240, "purple" },     { "plum", 108, 38, 88, "purple" },
    { "magenta", 230, 38, 202, "pink" },         { "hot pink", 255, 48, 152, "pink" },
    { "pink", 255, 140, 192, "pink" },           { "baby pink", 250, 196, 216, "pink" },
    { "rose", 200, 80, 112, "pink" },            { "dark purple", 58, 14, 78, "purple" },
    { "dark indigo", 40, 24, 80, "purple" },     { "deep red", 92, 8, 14, "red" },
    { "dark green", 18, 52, 26, "green" },       { "dark teal", 8, 58, 64, "blue" },
    { "dark olive", 58, 62, 26, "green" },       { "deep pink", 122, 18, 72, "pink" },
    { "dark brown", 46, 28, 16, "brown" },
} };

const char* const finishWordList[] = { "matte", "glossy", "metallic", "chrome", "glitter", "clear", "translucent",
                                       "pearl", "holographic", "iridescent", "brushed", "carbon fibre", "rubber",
                                       "worn", "crackle", "fabric", "denim", "suede", "silk", "knit", "canvas",
                                       "leather", "wood", "gold leaf", "diamond", "crystal", "plastic" };

const char* const patternWordList[] = { "solid", "camo", "animal print", "leopard print", "zebra print", "spots",
                                        "scales", "feathers", "fur", "stripes", "dots", "pixel", "marble",
                                        "gradient", "geometric", "organic", "space", "fire", "dragon", "tech",
                                        "checker", "waves", "stickers", "sticker bomb" };

// A word may stand in more than one list: "tech" is also a pattern word, and since patterns are
// added first it keeps its number and category from there.
const char* const styleWordList[] = { "mf1 style", "mf2 style", "y2k", "weirdcore", "retro", "tech", "nature",
                                      "festive", "spooky", "vaporwave", "neon", "luxury", "classic", "cute",
                                      "gamer", "grunge" };

// Entry 0 is the word for the fixed finishes. The tiers of rolled skins start at entry 1, so tier
// 0 is "uncommon" and tier 9 "beast legendary".
const char* const rarityWordList[] = { "classic", "uncommon", "rare", "epic", "exotic", "mythic", "legendary",
                                       "dark matter", "beast", "beast epic", "beast legendary" };

// The index is the finish number, and the columns are material, pattern, style and whether it
// glows. Row 18 also serves finish numbers outside 0 to 20.
const FinishTagWords finishTable[21] = {
    { "matte", "solid", "mf2 style", false },              // 0 JET BLACK
    { "matte", "solid", "classic", false },                // 1 SLATE
    { "matte", "solid", "classic", false },                // 2 MIDNIGHT
    { "translucent", "tech", "tech", false },              // 3 SMOKE
    { "carbon fibre", "geometric", "tech", false },        // 4 CARBON
    { "matte", "waves", "vaporwave", false },              // 5 DEEP WAVE
    { "glossy", "solid", "mf1 style", false },             // 6 SUPER WHITE
    { "glossy", "solid", "mf2 style", false },             // 7 SUPER BLACK
    { "matte", "camo", "gamer", false },                   // 8 CAMO
    { "glitter", "space", "weirdcore", false },            // 9 GALAXY
    { "matte", "animal print", "retro", false },           // 10 TIGER
    { "matte", "checker", "retro", false },                // 11 CHECKER
    { "holographic", "gradient", "y2k", false },           // 12 HOLOGRAM
    { "matte", "fire", "grunge", true },                   // 13 LAVA
    { "matte", "pixel", "weirdcore", true },               // 14 MATRIX
    { "brushed", "solid", "luxury", false },               // 15 GOLD
    { "glitter", "solid", "cute", false },                 // 16 PINK
    { "leather", "solid", "retro", false },                // 17 GAME BALL
    { "plastic", "solid", "classic", false },              // 18 a rolled skin
    { "matte", "tech", "tech", true },                     // 19 ALIEN TECH
    { "glossy", "dragon", "luxury", true },                // 20 ORVEK
};

// Fills the dictionary in a fixed order. The order decides the word numbers, and for a word that
// occurs twice also its category, because a later add of a known word changes nothing.
TagDictionary buildDictionary()
{
    TagDictionary d;
    const auto addLower = [&d] (const juce::String& word, int category) { d.add (word.toLowerCase(), category); };

    // The colour names must come first: this makes word numbers 0 to 56 equal to the rows of
    // colourRows, which addColour, matches and the alternatives rely on.
    for (const auto& c : colourRows)
        d.add (c.name, TagDictionary::colour);
    // Each family is already in as a colour name, so this adds no new numbers and the accents
    // begin at 57.
    for (const auto& c : colourRows)
        d.add (c.family, TagDictionary::colour);
    for (const auto& c : colourRows)
        d.add (juce::String (c.name) + " accent", TagDictionary::accent);
    for (auto* w : finishWordList)
        d.add (w, TagDictionary::finish);
    // Only patterns 0 to 26 and 40 to 49 put their names in. The numbers between them are not
    // added here, so buildNumbers looks pattern names up without insisting on a hit.
    for (int p = 0; p <= 26; ++p)
        addLower (patternName (p), TagDictionary::pattern);
    for (int p = 40; p <= 49; ++p)
        addLower (patternName (p), TagDictionary::pattern);
    for (auto* w : patternWordList)
        d.add (w, TagDictionary::pattern);
    for (auto* w : styleWordList)
        d.add (w, TagDictionary::style);
    for (int p = -3; p <= 13; ++p)
        addLower (juce::String (paletteName (p)) + " palette", TagDictionary::style);
    for (auto* w : rarityWordList)
        d.add (w, TagDictionary::rarity);
    d.add ("creature", TagDictionary::pattern);
    for (int f = 0; f <= 5; ++f)
        addLower (creatureFamilyName (f), TagDictionary::pattern);
    for (int e = 0; e <= 7; ++e)
        addLower (creatureElementName (e), TagDictionary::style);
    d.add ("glow", TagDictionary::glow);
    d.add ("no glow", TagDictionary::glow);

    // A word number is a bit position in TagBits, so the dictionary may not outgrow its capacity.
    // This is checked in debug builds only; adding words can require a larger capacity.
    jassert (d.size() <= TagBits::capacity);
    return d;
}

/** Word numbers of everything buildSkinTags adds, looked up once so that the search thread tests millions of
    skins without touching text. */
struct TagNumbers
{
    // A short list of word numbers without heap memory. A fifth word is dropped silently; patterns
    // 40 and 45 already use all four places with animal print, nature, spots and leopard print.
    struct Words
    {
        std::array<int, 4> n { -1, -1, -1, -1 };
        int count = 0;
        void add (int number) { if (count < (int) n.size()) n[(size_t) count++] = number; }
    };

    std::array<int, 57> family {}, accent {};
    // colourEntry holds what a colour of a row counts as, its own word and its family;
    // alternatives holds the words that satisfy a search for that row's word. A match is a bit
    // common to both.
    std::array<TagBits, 57> colourEntry {}, alternatives {};
    std::array<std::array<int, 3>, 21> finishWords {};
    std::array<Words, 21> finishExtras {};
    std::array<Words, 10> skinFinishWords {};
    std::array<Words, 13> materialWords {};
    std::array<int, 50> patternNameNumber {};
    std::array<Words, 50> patternExtras {};
    std::array<int, 17> palette {};
    std::array<int, 10> rarity {};
    std::array<int, 6> creatureFamily {};
    std::array<int, 8> creatureElement {};
    int creature = -1, glow = -1, noGlow = -1, classic = -1, blue = -1, gold = -1, stickers = -1, stickerBomb = -1,
        mf1 = -1, mf2 = -1;
    int y2k = -1, vaporwave = -1, weirdcore = -1, spooky = -1, festive = -1, retro = -1, tech = -1, nature = -1,
        neon = -1, luxury = -1, cute = -1, gamer = -1, grunge = -1;
};

using Words = TagNumbers::Words;

// An unknown word trips the assertion in debug builds. In release builds it is stored as -1, which
// addWordNumber later ignores.
Words wordsOf (const TagDictionary& d, std::initializer_list<const char*> list)
{
    Words w;
    for (auto* s : list)
    {
        jassert (d.indexOf (s) >= 0);
        w.add (d.indexOf (s));
    }
    return w;
}

TagNumbers buildNumbers (const TagDictionary& d)
{
    TagNumbers t;
    // For words that must exist. Some results are used directly as array indices below, so a
    // misspelt word here is more than a missing tag.
    const auto num = [&d] (const juce::String& w)
    {
        const auto n = d.indexOf (w);
        jassert (n >= 0);
        return n;
    };

    for (int i = 0; i < 57; ++i)
    {
        t.family[(size_t) i] = num (colourRows[(size_t) i].family);
        t.accent[(size_t) i] = d.indexOf (juce::String (colourRows[(size_t) i].name) + " accent");
        // A navy colour gets the bits of navy and blue. A search for blue therefore finds it
        // through the family, while a search for navy accepts just navy and not other blues.
        t.colourEntry[(size_t) i].set (i);
        t.colourEntry[(size_t) i].set (t.family[(size_t) i]);
        t.alternatives[(size_t) i].set (i);
    }
    // Lets a search for white accept silver and light grey, whose family is grey. It works one way
    // only: a search for silver does not accept white. num ("white") can index the array because
    // colour rows and word numbers are the same.
    for (auto* w : { "silver", "light grey", "cream" })
        t.alternatives[(size_t) num ("white")].set (num (w));
    for (auto* w : { "charcoal", "dark grey", "midnight blue" })
        t.alternatives[(size_t) num ("black")].set (num (w));

    for (int f = 0; f < 21; ++f)
        t.finishWords[(size_t) f] = { num (finishTable[f].material), num (finishTable[f].pattern),
                                      num (finishTable[f].style) };
    // Extra words beyond the three columns of finishTable; finishes not named here have none.
    t.finishExtras[15] = wordsOf (d, { "metallic", "gold" });
    t.finishExtras[20] = wordsOf (d, { "fire", "scales", "red" });
    t.finishExtras[12] = wordsOf (d, { "iridescent" });
    t.finishExtras[3] = wordsOf (d, { "clear" });
    t.finishExtras[6] = t.finishExtras[7] = wordsOf (d, { "classic" });

    // Indexed by the finish of a rolled skin, 0 to 9, which is a different numbering from the 21
    // finishes of finishTable.
    t.skinFinishWords = { wordsOf (d, { "glossy" }),                  wordsOf (d, { "carbon fibre", "matte" }),
                          wordsOf (d, { "brushed", "metallic" }),     wordsOf (d, { "metallic", "glitter" }),
                          wordsOf (d, { "matte" }),                   wordsOf (d, { "pearl", "glossy" }),
                          wordsOf (d, { "crackle", "worn" }),         wordsOf (d, { "holographic", "iridescent" }),
                          wordsOf (d, { "rubber", "matte" }),         wordsOf (d, { "worn", "matte" }) };

    t.materialWords = { wordsOf (d, { "plastic" }),           wordsOf (d, { "denim", "fabric" }),
                        wordsOf (d, { "diamond", "glitter" }),  wordsOf (d, { "leather" }),
                        wordsOf (d, { "suede", "fabric" }),     wordsOf (d, { "chrome", "metallic", "glossy" }),
                        wordsOf (d, { "gold leaf", "metallic" }), wordsOf (d, { "wood" }),
                        wordsOf (d, { "silk", "fabric" }),      wordsOf (d, { "knit", "fabric" }),
                        wordsOf (d, { "canvas", "fabric" }),    wordsOf (d, { "crystal", "clear", "translucent" }),
                        wordsOf (d, { "fur", "fabric" }) };

    // A pattern whose name is not in the dictionary gets -1, and addWordNumber then adds nothing
    // for it.
    for (int p = 0; p < 50; ++p)
        t.patternNameNumber[(size_t) p] = d.indexOf (juce::String (patternName (p)).toLowerCase());

    // Further words by pattern number. Patterns left out, 18 and 27 to 39, bring no more than
    // their own name.
    auto& x = t.patternExtras;
    x[0] = x[20] = wordsOf (d, { "stripes" });
    x[1] = x[4] = x[22] = wordsOf (d, { "dots" });
    x[2] = x[16] = x[25] = wordsOf (d, { "organic" });
    x[3] = wordsOf (d, { "organic", "waves" });
    x[5] = x[10] = x[14] = x[21] = wordsOf (d, { "geometric" });
    x[6] = wordsOf (d, { "camo", "pixel" });
    x[7] = x[9] = wordsOf (d, { "camo" });
    x[8] = wordsOf (d, { "animal print", "stripes" });
    x[12] = wordsOf (d, { "animal print", "stripes", "zebra print" });
    x[13] = wordsOf (d, { "animal print", "leopard print", "spots" });
    x[11] = x[24] = wordsOf (d, { "dragon" });
    x[15] = wordsOf (d, { "tech" });
    x[17] = wordsOf (d, { "marble" });
    x[19] = wordsOf (d, { "space" });
    x[23] = wordsOf (d, { "fire" });
    x[26] = wordsOf (d, { "camo", "space" });
    // The common pair is assigned first and the loops below append to it; the other way round the
    // assignment would wipe the appended words.
    for (int p = 40; p < 50; ++p)
        x[(size_t) p] = wordsOf (d, { "animal print", "nature" });
    for (int p : { 40, 42, 45, 48 })
        x[(size_t) p].add (num ("spots"));
    for (int p : { 40, 45 })
        x[(size_t) p].add (num ("leopard print"));
    for (int p : { 43, 44 })
        x[(size_t) p].add (num ("scales"));
    for (int p : { 46, 49 })
        x[(size_t) p].add (num ("feathers"));

    // Palettes run from -3 to 13 and are stored at 0 to 16. buildRolledTags adds the same 3 when
    // it reads them.
    for (int p = -3; p <= 13; ++p)
        t.palette[(size_t) (p + 3)] = num ((juce::String (paletteName (p)) + " palette").toLowerCase());
    // Skips "classic" at entry 0, which the classic builder adds by itself.
    for (int r = 0; r < 10; ++r)
        t.rarity[(size_t) r] = num (rarityWordList[r + 1]);
    for (int f = 0; f < 6; ++f)
        t.creatureFamily[(size_t) f] = num (juce::String (creatureFamilyName (f)).toLowerCase());
    for (int e = 0; e < 8; ++e)
        t.creatureElement[(size_t) e] = num (juce::String (creatureElementName (e)).toLowerCase());

    t.creature = num ("creature");      t.glow = num ("glow");          t.noGlow = num ("no glow");
    t.classic = num ("classic");        t.blue = num ("blue");          t.gold = num ("gold");
    t.stickers = num ("stickers");      t.stickerBomb = num ("sticker bomb");
    t.mf1 = num ("mf1 style");          t.mf2 = num ("mf2 style");
    t.y2k = num ("y2k");                t.vaporwave = num ("vaporwave"); t.weirdcore = num ("weirdcore");
    t.spooky = num ("spooky");          t.festive = num ("festive");    t.retro = num ("retro");
    t.tech = num ("tech");              t.nature = num ("nature");      t.neon = num ("neon");
    t.luxury = num ("luxury");          t.cute = num ("cute");          t.gamer = num ("gamer");
    t.grunge = num ("grunge");
    return t;
}

// Built on the first call, which C++ makes safe when several threads arrive at once. buildNumbers
// gets the dictionary as an argument and must not call back into this function, since the object
// is still being made then.
const TagNumbers& tagNumbers()
{
    static const TagNumbers numbers = buildNumbers (tagDictionary());
    return numbers;
}

// The Lab values of colourRows in the same order, so that a colour search converts only the colour
// asked for and not the 57 rows as well.
const std::array<std::array<float, 3>, 57>& colourLabs()
{
    static const auto labs = []
    {
        std::array<std::array<float, 3>, 57> out {};
        for (size_t i = 0; i < colourRows.size(); ++i)
        {
            const auto& c = colourRows[i];
            out[i] = rgbToLab (0xff000000u | ((juce::uint32) c.r << 16) | ((juce::uint32) c.g << 8) | c.b);
        }
        return out;
    }();
    return labs;
}


bool isOneOf (int v, std::initializer_list<int> list)
{
    for (auto x : list)
        if (x == v)
            return true;
    return false;
}

void addWords (SkinTags& tags, const Words& words)
{
    for (int i = 0; i < words.count; ++i)
        tags.addWordNumber (words.n[(size_t) i]);
}

// Names the nearest colour row and adds its accent word: 222, 32, 32 is exactly the red row and
// gives "red accent". An accent does not enter the colours list, so it has no part in a search for
// plain "red".
void addAccent (SkinTags& tags, juce::uint32 argb)
{
    tags.addWordNumber (tagNumbers().accent[(size_t) nearestNamedColour (argb)]);
}

// The tier is held within 0 to 9 so that it always indexes the rarity array.
void addRarity (SkinTags& tags, SkinSeed seed)
{
    tags.addWordNumber (tagNumbers().rarity[(size_t) juce::jlimit (0, 9, (int) skinTier (seed))]);
}

// Tags for creature skins. The base colour goes in first because the first addColour sets
// mainColour. Finish, material and pattern words are left out, and the glow word is added for all
// of them.
void buildBeastTags (SkinTags& tags, SkinSeed seed)
{
    const auto& n = tagNumbers();
    const auto& row = creatureAt (creatureIndexOf (seed));
    tags.addColour (skinBaseColour (seed));
    for (auto c : skinColours (seed))
        tags.addColour (c);
    addAccent (tags, skinStickColour (seed).getARGB());
    tags.addWordNumber (n.creature);
    tags.addWordNumber (n.creatureFamily[(size_t) juce::jlimit (0, 5, (int) row.family)]);
    tags.addWordNumber (n.creatureElement[(size_t) juce::jlimit (0, 7, (int) row.style)]);
    addRarity (tags, seed);
    tags.addWordNumber (n.glow);
}

// Tags for the other rolled skins, taken from the decoded seed. The order of the addColour calls
// matters, since the first becomes mainColour and matches looks at the first four only; the order
// of the word calls affects just the collected text.
void buildRolledTags (SkinTags& tags, SkinSeed seed)
{
    const auto& n = tagNumbers();
    const auto spec = decodeSkin (seed);
    const auto base = skinBaseColour (seed);
    const auto kind = skinClassOf (seed);

    tags.addColour (base);
    // Material 1 is denim. Its base is also added mixed 35 percent towards a blue, so a white base
    // gives about 181, 192, 208. The mix takes the second of the four leading colour places, which
    // leaves two for the skin's own colours.
    if (spec.material == 1)
    {
        tags.addColour (base.interpolatedWith (juce::Colour (0xFF2B4A7Au), 0.35f));
        tags.addWordNumber (n.blue);
    }
    else if (spec.material == 6)
    {
        tags.addWordNumber (n.gold);
    }

    const auto colours = skinColours (seed);
    for (auto c : colours)
        tags.addColour (c);
    // Uses the colours already at hand; skinStickColour would decode the seed again.
    addAccent (tags, stickColourFrom (spec.stickColour, colours).getARGB());

    if (spec.finish >= 0 && spec.finish < (int) n.skinFinishWords.size())
        addWords (tags, n.skinFinishWords[(size_t) spec.finish]);
    if (spec.material >= 0 && spec.material < (int) n.materialWords.size())
        addWords (tags, n.materialWords[(size_t) spec.material]);

    // Pattern and overlay share one numbering. A negative number means none and is skipped, and
    // words that both bring are added once.
    tags.addPatternWords (spec.pattern);
    tags.addPatternWords (spec.overlay);

    if (spec.stickers > 0)
        tags.addWordNumber (kind == SkinClass::legendary ? n.stickerBomb : n.stickers);

    // With the offset of 3, palette -3 reads entry 0 and 13 reads entry 16; values beyond either
    // end take the nearest one.
    tags.addWordNumber (n.palette[(size_t) juce::jlimit (0, 16, spec.palette + 3)]);

    // Only plain plastic in the glossy or matte finish can get one of these two style words,
    // chosen by the colour row nearest to the base. A base nearest to dark grey gets neither. The
    // numbers are rows of colourRows and must follow it if it is reordered.
    if (spec.material == 0 && (spec.finish == 0 || spec.finish == 4))
    {
        const auto row = nearestNamedColour (base.getARGB());
        if (row == 5 || row == 4 || row == 6)       // light grey, silver, white
            tags.addWordNumber (n.mf1);
        else if (row == 0 || row == 1)              // black, charcoal
            tags.addWordNumber (n.mf2);
    }

    // The conditions are independent, so a skin can collect several styles or none. Palette 8
    // gives both y2k and vaporwave, palette 13 both weirdcore and spooky.
    const int pal = spec.palette, pat = spec.pattern, fin = spec.finish, mat = spec.material, ov = spec.overlay;
    const struct { int word; bool when; } styles[] = {
        { n.y2k,       pal == 8 || pal == 9 || fin == 7 || fin == 5 || mat == 5 || mat == 11 },
        { n.vaporwave, pal == 8 },
        { n.weirdcore, pal == 13 || pat == 25 || pat == 26 || ov == 25 },
        { n.spooky,    pal == 13 },
        { n.festive,   pal == 12 },
        { n.retro,     fin == 9 || fin == 6 || isOneOf (pat, { 20, 21, 14 }) },
        { n.tech,      pat == 15 || pat == 10 || fin == 1 },
        { n.nature,    pal == 0 || pat == 7 || pat == 16 || mat == 7 },
        { n.neon,      pal == 2 || pal == 9 },
        { n.luxury,    mat == 2 || mat == 6 || pal == 7 },
        { n.cute,      pal == 6 || pat == 1 },
        { n.gamer,     pat == 6 || pat == 15 },
        { n.grunge,    fin == 9 || fin == 6 || mat == 1 },
    };
    for (const auto& s : styles)
        if (s.when)
            tags.addWordNumber (s.word);

    addRarity (tags, seed);

    // Exactly one of the two glow words is added, so a search for either splits the rolled skins
    // without overlap.
    const bool glows = pal == 2 || pal == 9 || isOneOf (pat, { 11, 15, 18, 19, 23, 24 }) || ov == 18 || ov == 19
                    || kind == SkinClass::legendary || kind == SkinClass::darkMatter;
    tags.addWordNumber (glows ? n.glow : n.noGlow);
}

// Tags for the fixed finishes, which have a single colour. A finish outside 0 to 20 takes the
// words of row 18, gets no extras and counts as not glowing.
void buildClassicTags (SkinTags& tags, int finish, juce::Colour accentColour)
{
    const auto& n = tagNumbers();
    const auto f = (size_t) juce::jlimit (0, 20, finish);
    const bool known = finish >= 0 && finish <= 20;

    tags.addColour (juce::Colour (shellFinishColour (finish)));
    const auto& words = n.finishWords[known ? f : 18];
    for (auto w : words)
        tags.addWordNumber (w);
    if (known)
        addWords (tags, n.finishExtras[f]);
    addAccent (tags, accentColour.getARGB());
    // Added for every fixed finish. Finishes 6 and 7 already have it from their extras, which does
    // no harm because a repeated word is ignored.
    tags.addWordNumber (n.classic);
    tags.addWordNumber (finishTagWords (finish).glow ? n.glow : n.noGlow);
}
} // namespace

//==============================================================================
int TagBits::count() const noexcept
{
    int total = 0;
    // v & (v - 1) clears the lowest set bit, so the inner loop runs once per set bit: 12 (binary
    // 1100) becomes 8, then 0, and counts 2.
    for (auto w : words)
        for (auto v = w; v != 0; v &= v - 1)
            ++total;
    return total;
}

const std::array<NamedColour, 57>& namedColourTable() { return colourRows; }

// Converts sRGB to CIE Lab, where distances are closer to seen differences than in RGB. Alpha is
// ignored. White comes out at about L 100 with a and b near 0, black at about L 0.
std::array<float, 3> rgbToLab (juce::uint32 argb)
{
    // The channels are bytes, so their linear values come from a table made with the same formula.
    static const auto linearTable = []
    {
        std::array<float, 256> table {};
        for (size_t i = 0; i < table.size(); ++i)
        {
            const float c = (float) i / 255.0f;
            table[i] = c <= 0.04045f ? c / 12.92f : std::pow ((c + 0.055f) / 1.055f, 2.4f);
        }
        return table;
    }();
    const float r = linearTable[(argb >> 16) & 0xffu], g = linearTable[(argb >> 8) & 0xffu], b = linearTable[argb & 0xffu];
    // x and z are divided by the white point so that greys end up with a and b near 0; y needs no
    // division because its white is 1.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // Near zero the cube root is too steep, so a straight line takes over. Its offset of 16/116 is
    // what brings black to L 0.
    const auto f = [] (float t) { return t > 0.008856f ? std::cbrt (t) : 7.787f * t + 0.13793103f; };
    const float fx = f (x), fy = f (y), fz = f (z);
    return { 116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz) };
}

namespace
{
int searchNearestRow (juce::uint32 argb)
{
    const auto lab = rgbToLab (argb);
    const auto& labs = colourLabs();
    float best = 1e9f;
    int bestRow = 0;
    for (size_t i = 0; i < labs.size(); ++i)
    {
        const float dl = lab[0] - labs[i][0], da = lab[1] - labs[i][1], db = lab[2] - labs[i][2];
        // Lightness weighs less than hue: a difference of 10 in L costs 45, the same in a or b
        // costs 100. A shade thus tends to keep its colour name when it is lighter or darker.
        const float d = 0.45f * dl * dl + da * da + db * db;
        // The strict comparison keeps the earlier row when two are equally near, so the row order
        // settles ties.
        if (d < best)
        {
            best = d;
            bestRow = (int) i;
        }
    }
    return bestRow;
}
}

int nearestNamedColour (juce::uint32 argb)
{
    // Skins share their palette colours, so each thread remembers the rows it found (alpha plays no part).
    struct Memo
    {
        std::array<juce::uint32, 4096> keys {};
        std::array<std::uint8_t, 4096> rows {};
    };
    // One memo per thread needs no lock. Two colours that share a slot replace each other, which
    // costs a new search but cannot give a wrong row, as the key is compared. A row fits in a byte
    // because there are just 57.
    thread_local Memo memo;
    // The extra bit above the colour keeps a key from being 0. Without it black would match an
    // unused slot; it would still read row 0, but by luck of the table order.
    const auto key = (argb & 0x00ffffffu) | 0x01000000u;
    // The product wraps at 32 bits, and its top 12 bits pick one of the 4096 slots.
    const auto slot = (size_t) (((argb & 0x00ffffffu) * 2654435761u) >> 20);
    if (memo.keys[slot] != key)
    {
        memo.keys[slot] = key;
        memo.rows[slot] = (std::uint8_t) searchNearestRow (argb);
    }
    return memo.rows[slot];
}

juce::String colourWordOf (juce::uint32 argb) { return colourRows[(size_t) nearestNamedColour (argb)].name; }

juce::Colour skinStickColour (SkinSeed seed)
{
    // For styles 1 and 2 the skin's colours are not computed. buildRolledTags passes them for
    // every style, so the two agree only as long as stickColourFrom ignores the colours for 1 and
    // 2.
    const auto style = decodeSkin (seed).stickColour;
    return style == 1 || style == 2 ? stickColourFrom (style, {}) : stickColourFrom (style, skinColours (seed));
}

//==============================================================================
int TagDictionary::add (const juce::String& word, int category)
{
    // A known word keeps its first number and category. The word is stored as given while indexOf
    // looks for lower case, so callers have to pass lower case or the word cannot be found.
    const auto found = index.find (word);
    if (found != index.end())
        return found->second;
    // The new number is the size before adding. words and categories grow together, so a word
    // number indexes both.
    const int number = words.size();
    words.add (word);
    categories.push_back (category);
    index.emplace (word, number);
    return number;
}

int TagDictionary::indexOf (const juce::String& word) const
{
    const auto found = index.find (word.toLowerCase());
    return found == index.end() ? -1 : found->second;
}

const TagDictionary& tagDictionary()
{
    static const TagDictionary dictionary = buildDictionary();
    return dictionary;
}

TagBits wordBits (const juce::String& word)
{
    TagBits bits;
    bits.set (tagDictionary().indexOf (word));
    return bits;
}

// The words that matches judges by colour. Accent words are not among them and are tested like
// other words.
const TagBits& colourWordMask()
{
    static const auto mask = []
    {
        TagBits m;
        for (const auto& c : colourRows)
        {
            m.set (tagDictionary().indexOf (c.name));
            m.set (tagDictionary().indexOf (c.family));
        }
        return m;
    }();
    return mask;
}

// A colour number gives the words that satisfy it, so white also brings silver, light grey and
// cream. Any other word stands only for itself.
TagBits colourAlternatives (int number)
{
    if (number >= 0 && number < 57)
        return tagNumbers().alternatives[(size_t) number];
    TagBits own;
    own.set (number);
    return own;
}

FinishTagWords finishTagWords (int finish)
{
    return finish >= 0 && finish <= 20 ? finishTable[finish] : finishTable[18];
}

//==============================================================================
void SkinTags::addWord (const juce::String& word) { addWordNumber (tagDictionary().indexOf (word)); }

void SkinTags::addWordNumber (int number)
{
    // Drops unknown words (-1) and repeats, so callers need not check. The range test comes before
    // the bit test, which then sees valid numbers only.
    if (number < 0 || number >= tagDictionary().size() || bits.test (number))
        return;
    bits.set (number);
    // The text is gathered only on request, so that a search over many skins does not build
    // strings.
    if (collectWords)
        words.add (tagDictionary().words[number]);
}

// Adds the colour's own word and its family to the words, and the same pair as one entry to
// colours. Words are added once, but colours keeps repeats, so two equal colours use up two of the
// four places that matches looks at.
void SkinTags::addColour (juce::Colour colour)
{
    const auto row = (size_t) nearestNamedColour (colour.getARGB());
    const auto& n = tagNumbers();
    addWordNumber ((int) row);
    addWordNumber (n.family[row]);
    if (colours.empty())
        mainColour = n.colourEntry[row];
    colours.push_back (n.colourEntry[row]);
}

void SkinTags::addPatternWords (int pattern)
{
    if (pattern < 0)
        return;
    const auto& n = tagNumbers();
    // Numbers above 49 are treated as pattern 49, the last entry of the tables.
    const auto p = (size_t) juce::jmin (pattern, 49);
    addWordNumber (n.patternNameNumber[p]);
    addWords (*this, n.patternExtras[p]);
}

// Other words must all be present. Colour words are judged from the colours list instead: each
// leading colour has to fit some asked word, and each asked word needs a leading colour. For red
// and white, a skin of crimson and silver matches, since crimson is of the red family and silver
// is an alternative to white; a navy among its leading colours would rule it out.
bool SkinTags::matches (const TagBits& query) const
{
    const auto& mask = colourWordMask();
    const auto colourPart = query & mask;
    if (! bits.containsAll (query.withoutAll (mask)))
        return false;
    if (colourPart.isEmpty())
        return true;

    const auto& n = tagNumbers();
    // The union of what is accepted for any asked colour, used to reject skins that show a colour
    // nobody asked for.
    TagBits all;
    for (int j = 0; j < 57; ++j)
        if (colourPart.test (j))
            all = all | n.alternatives[(size_t) j];

    if (! mainColour.meets (all))
        return false;

    // Only the first four colours count, in the order the builders added them; a fifth can neither
    // help nor spoil a match.
    const size_t leading = juce::jmin (colours.size(), (size_t) 4);
    for (size_t i = 0; i < leading; ++i)
        if (! colours[i].meets (all))
            return false;

    // The other direction: each asked colour must be found. One colour may serve several words, so
    // a single navy satisfies both "navy" and "blue".
    for (int j = 0; j < 57; ++j)
    {
        if (! colourPart.test (j))
            continue;
        bool found = false;
        for (size_t i = 0; i < leading && ! found; ++i)
            found = colours[i].meets (n.alternatives[(size_t) j]);
        if (! found)
            return false;
    }
    return true;
}

// Chooses the builder. The value is read as a seed only for finish 18, so the class test must
// follow the finish test. accentColour is used for the fixed finishes alone, as rolled skins take
// theirs from the seed.
SkinTags buildSkinTags (int finish, int value, juce::Colour accentColour, bool collectWords)
{
    SkinTags tags;
    tags.collectWords = collectWords;
    tags.colours.reserve (6);

    if (finish == 18 && skinClassOf (value) == SkinClass::beast)
        buildBeastTags (tags, value);
    else if (finish == 18)
        buildRolledTags (tags, value);
    else
        buildClassicTags (tags, finish, accentColour);

    return tags;
}

// Turns typed text into word numbers, in dictionary order. An exact word wins alone, so "navy"
// does not also return "navy accent". Otherwise words that start with the text are taken, and only
// if there are none, words that contain it. Blank or unmatched text gives an empty list.
std::vector<int> matchQueryWord (const juce::String& text)
{
    const auto t = text.trim().toLowerCase();
    if (t.isEmpty())
        return {};

    const auto& d = tagDictionary();
    const auto exact = d.indexOf (t);
    if (exact >= 0)
        return { exact };

    std::vector<int> list;
    for (int i = 0; i < d.size(); ++i)
        if (d.words[i].startsWith (t))
            list.push_back (i);
    if (list.empty())
        for (int i = 0; i < d.size(); ++i)
            if (d.words[i].contains (t))
                list.push_back (i);
    return list;
}
