/*
 * Finds a seed whose look fits a typed description. The query is cut into upper-case tokens, and
 * fixed cases are tried in order: no tokens, LEGENDARY, a creature's name, a general creature
 * word. Anything else becomes a random search over ordinary seeds, where each candidate is decoded
 * and scored against the matching themes and the single tokens, and the best one wins. Theme and
 * name tables are built once on first use and then only read.
 */
#include "skins/model/SkinSearch.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinNames.h"
#include "ui/collect/stickers/StickerId.h"

#include <cmath>
#include <set>
#include <vector>

namespace
{
// A group of trigger words with the look values that suit them. The words must be upper case,
// because tokens are compared with them exactly.
struct SkinTheme
{
    juce::StringArray words;
    std::vector<int> palettes, patterns, materials, stickers;
    int stickShape = 0;
};

SkinTheme theme (const char* words, std::vector<int> palettes, std::vector<int> patterns, std::vector<int> materials,
                 std::vector<int> stickers, int stickShape)
{
    SkinTheme t;
    t.words.addTokens (words, " ", {});
    t.palettes = std::move (palettes);
    t.patterns = std::move (patterns);
    t.materials = std::move (materials);
    t.stickers = std::move (stickers);
    t.stickShape = stickShape;
    return t;
}

const std::vector<SkinTheme>& skinThemes()
{
    // findSkin keeps pointers to these elements during a search, which is sound because the vector
    // is const and never resized. A repeated sticker id counts twice: the list 20, 20 gives 4
    // points in both score and themeTarget.
    static const std::vector<SkinTheme> themes = {
        theme ("CHRISTMAS XMAS HOLIDAY HOLIDAYS SANTA FESTIVE", { 12 }, { 19, 1, 21 }, { 9 }, { 30, 33, 32, 31, 9 }, 3),
        theme ("HALLOWEEN SPOOKY SCARY HORROR PUMPKIN", { 13, 3 }, { 16, 18, 13 }, { 3 }, { 34, 2, 3, 0, 19 }, 2),
        theme ("VALENTINE LOVE HEART HEARTS CUTE ROMANCE", { 6 }, { 1, 22 }, { 8, 4 }, { 35, 27, 16 }, 1),
        theme ("MUSIC PRODUCER BEAT BEATS STUDIO RAP HIPHOP 808", { 2, 10 }, { 3, 15 }, { 3, 5 }, { 21, 22, 23, 24, 25, 17, 15 }, 0),
        theme ("GAMER GAMING GAMES GAME VIDEO RETRO ARCADE PIXEL CONSOLE", { 2, 5 }, { 6, 10, 15 }, { 0 }, { 26, 28, 29, 27, 10 }, 10),
        theme ("WINTER SNOW ICE COLD FROZEN FROST", { 8, 1 }, { 19, 1 }, { 11, 9 }, { 31, 16 }, 5),
        theme ("SUMMER BEACH SUN SUNNY TROPICAL VACATION", { 10, 6 }, { 3, 22 }, { 10, 8 }, { 16, 39, 38 }, 6),
        theme ("SPACE ALIEN UFO GALAXY COSMIC STARS", { 5, 2 }, { 19, 16 }, { 11, 5 }, { 6, 10, 4 }, 3),
        theme ("MONEY RICH CASH GOLD BALLER BAG", { 7 }, { 20, 10 }, { 6, 5 }, { 7, 38 }, 5),
        theme ("FIRE HOT FLAME FLAMES LIT BURN BURNING", { 10, 3 }, { 23, 18 }, { 3 }, { 37, 13, 36 }, 4),
        theme ("GOTH EMO DARK GRUNGE PUNK EDGY", { 11, 3 }, { 17, 16, 25 }, { 3, 1 }, { 2, 3, 5, 0, 12 }, 2),
        theme ("HURT INJURED BANDAID BANDAGE BRUISED", {}, {}, { 1 }, { 20, 20 }, 0),
        theme ("DRAGON CHINESE LUNAR NEWYEAR", { 3, 7 }, { 24, 11 }, { 8, 6 }, { 37, 36 }, 4),
        theme ("RAVE NEON CLUB PARTY EDM", { 2, 5 }, { 18, 15, 4 }, { 5 }, { 36, 17, 21 }, 10),
        theme ("NATURE FOREST OUTDOORS EARTH WOODS", { 0 }, { 7, 16 }, { 7, 10 }, { 5, 1 }, 0),
        theme ("FOOD PIZZA SNACK CANDY SWEET", { 6 }, { 1, 4 }, { 0 }, { 39, 9, 33 }, 6),
        theme ("SKATE SKATER SKATEBOARD STREET GRAFFITI", { 2, 10 }, { 18, 12 }, { 10, 1 }, { 12, 11, 14, 38 }, 7),
    };
    return themes;
}

void addWordsOf (std::set<juce::String>& words, const juce::String& text)
{
    juce::StringArray parts;
    parts.addTokens (text, " ", {});

    for (const auto& part : parts)
        if (part.isNotEmpty())
            words.insert (part);
}

// Words that already describe a look. creatureFor uses them to keep a query about colours or
// patterns from being taken for a creature's name.
const std::set<juce::String>& lookWords()
{
    static const std::set<juce::String> words = [] {
        std::set<juce::String> w;

        // These are the words that the colour tests in describes know, so a new entry in hueWords
        // belongs here too.
        for (auto* colour : { "BLACK", "WHITE", "DARK", "LIGHT", "GOLD", "RED", "ORANGE", "YELLOW", "GREEN", "CYAN",
                              "TEAL", "BLUE", "PURPLE", "VIOLET", "PINK", "MAGENTA" })
            w.insert (colour);

        for (const auto& t : skinThemes())
            for (const auto& word : t.words)
                w.insert (word);

        // Names of several words enter as single words, METAL FLAKE as METAL and FLAKE, because
        // creature names are compared word by word.
        for (int i = 0; i <= 26; ++i) addWordsOf (w, patternName (i));
        for (int i = 40; i <= 49; ++i) addWordsOf (w, patternName (i));
        for (int i = 0; i <= 12; ++i) addWordsOf (w, materialName (i));
        for (int i = 0; i <= 9; ++i) addWordsOf (w, finishName (i));
        for (int i = -3; i <= 13; ++i) addWordsOf (w, paletteName (i));
        for (int i = 0; i <= 12; ++i) addWordsOf (w, stickShapeName (i));
        return w;
    }();
    return words;
}

struct HueWord { const char* word; float hue; };
// Hues are fractions of the colour circle, the scale of juce::Colour::getHue, so 0 and 1 are the
// same red.
const HueWord hueWords[11] = { { "RED", 0.0f }, { "ORANGE", 0.07f }, { "YELLOW", 0.15f }, { "GREEN", 0.33f },
                               { "CYAN", 0.5f }, { "TEAL", 0.47f }, { "BLUE", 0.62f }, { "PURPLE", 0.76f },
                               { "VIOLET", 0.76f }, { "PINK", 0.9f }, { "MAGENTA", 0.85f } };

// A description box never needs more; a longer text would only make the search crawl.
constexpr int longestQuery = 200;

// Duplicates are kept because each one adds weight later. Neighbouring separators leave empty
// pieces, which are dropped: "red, gold/gold" gives RED, GOLD, GOLD.
juce::StringArray tokensOf (const juce::String& query)
{
    juce::StringArray raw, tokens;
    raw.addTokens (query.substring (0, longestQuery).toUpperCase(), " ,+/-", {});

    for (const auto& token : raw)
        if (token.trim().isNotEmpty())
            tokens.add (token);

    return tokens;
}

bool contains (const std::vector<int>& list, int value)
{
    return std::find (list.begin(), list.end(), value) != list.end();
}

/** The look names as strings, made once, so that scoring a candidate allocates nothing for them. */
struct LookNames
{
    // Array positions are the field values, except that palettes are shifted by 3. Pattern slots
    // 27..39 hold the name that patternName falls back to.
    juce::String patterns[50], materials[13], finishes[10], palettes[17], stickShapes[13];

    LookNames()
    {
        for (int i = 0; i < 50; ++i) patterns[i] = patternName (i);
        for (int i = 0; i < 13; ++i) materials[i] = materialName (i);
        for (int i = 0; i < 10; ++i) finishes[i] = finishName (i);
        for (int i = 0; i < 17; ++i) palettes[i] = paletteName (i - 3);
        for (int i = 0; i < 13; ++i) stickShapes[i] = stickShapeName (i);
    }

    const juce::String& pattern (int i) const { return patterns[juce::jlimit (0, 49, i)]; }
};

const LookNames& lookNames()
{
    static const LookNames names;
    return names;
}

struct Candidate
{
    SkinSpec spec;
    juce::Colour colour;
    std::vector<std::int32_t> stickers;
    mutable juce::StringArray stickerNames; // made on first need

    const juce::StringArray& namesOfStickers() const
    {
        // The size comparison serves as the "already made" test, so stickers must not change once
        // the names exist. With no stickers both sizes are 0 and nothing is built.
        if (stickerNames.size() != (int) stickers.size())
            for (auto id : stickers)
                stickerNames.add (stickerName (id));

        return stickerNames;
    }
};

// True when the token is part of one of the candidate's look or sticker names, or when its base
// colour passes the test for a colour word. A failed name match goes on to the colour tests.
bool describes (const juce::String& token, const Candidate& c)
{
    // Names are matched by substring, so one or two letters would hit far too many of them.
    if (token.length() >= 3)
    {
        const auto& names = lookNames();
        auto has = [&token] (const juce::String& name) { return name.containsIgnoreCase (token); };

        // The guards matter: an overlay of -1 would be clamped to STRIPES, and stick shape 0 would
        // make CLASSIC match every skin with default sticks.
        if (has (names.pattern (c.spec.pattern)) || (c.spec.overlay != -1 && has (names.pattern (c.spec.overlay)))
            || has (names.materials[juce::jlimit (0, 12, c.spec.material)])
            || has (names.finishes[juce::jlimit (0, 9, c.spec.finish)])
            || has (names.palettes[juce::jlimit (0, 16, c.spec.palette + 3)])
            || (c.spec.stickShape != 0 && has (names.stickShapes[juce::jlimit (0, 12, c.spec.stickShape)])))
            return true;

        // Stickers come last because their names are built on first need; a hit above saves that
        // work.
        for (const auto& name : c.namesOfStickers())
            if (name.containsIgnoreCase (token))
                return true;
    }

    const float hue = c.colour.getHue(), saturation = c.colour.getSaturation(), brightness = c.colour.getBrightness();

    if (token == "BLACK" || token == "DARK")
        return brightness < 0.25f;

    if (token == "WHITE" || token == "LIGHT")
        return brightness > 0.8f && saturation < 0.25f;

    if (token == "GOLD")
        return c.spec.material == 6 || c.spec.palette == 7;

    for (const auto& h : hueWords)
    {
        if (token == h.word)
        {
            const float d = std::abs (hue - h.hue);
            // Hue distance is taken the short way round: 0.97 against RED at 0 gives 0.03, a
            // match. The saturation and brightness limits keep out greys and near-blacks, whose
            // hue says little.
            return juce::jmin (d, 1.0f - d) < 0.06f && saturation > 0.35f && brightness > 0.25f;
        }
    }

    return false;
}

// The most that score can give for one theme, so the weights here and there must change together.
// The Christmas theme gives 6 + 3 + 1.5 + 1.5 + 1 = 13.
float themeTarget (const SkinTheme& t)
{
    return 2.0f * (float) juce::jmin ((int) t.stickers.size(), 3) + (t.palettes.empty() ? 0.0f : 3.0f)
         + (t.patterns.empty() ? 0.0f : 1.5f) + (t.materials.empty() ? 0.0f : 1.5f) + 1.0f;
}

/** A token with the number of times the query holds it: each counts, but is tested once per candidate. */
struct CountedToken { juce::String text; int count; };

// The counts add up to the number of tokens, so the target in findSkin, one point per token, stays
// within reach after merging.
std::vector<CountedToken> countTokens (const juce::StringArray& tokens)
{
    std::vector<CountedToken> counted;

    for (const auto& token : tokens)
    {
        auto same = std::find_if (counted.begin(), counted.end(), [&token] (const CountedToken& t) { return t.text == token; });

        if (same != counted.end())
            ++same->count;
        else
            counted.push_back ({ token, 1 });
    }

    return counted;
}

float score (const Candidate& c, const std::vector<const SkinTheme*>& themes, const std::vector<CountedToken>& tokens)
{
    float total = 0.0f;

    for (const auto* t : themes)
    {
        if (contains (t->palettes, c.spec.palette))
            total += 3.0f;

        int n = 0;
        for (auto id : t->stickers)
            if (std::find (c.stickers.begin(), c.stickers.end(), id) != c.stickers.end())
                ++n;

        // Three matching stickers earn the full 6 points; further ones add nothing, as in
        // themeTarget.
        total += 2.0f * (float) juce::jmin (n, 3);

        if (contains (t->patterns, c.spec.pattern))
            total += 1.5f;

        if (contains (t->materials, c.spec.material))
            total += 1.5f;

        if (c.spec.stickShape == t->stickShape)
            total += 1.0f;
    }

    for (const auto& token : tokens)
        if (describes (token.text, c))
            total += (float) token.count;

    return total;
}

/** The best creature row for the tokens, or -1. */
int creatureFor (const juce::StringArray& tokens)
{
    // A row qualifies if a matched word is not a look word, or if its whole name was matched.
    // DRAGON is a pattern and theme word, so alone it leads only to a row with exactly that name.
    // On equal counts the earlier row stays.
    const auto& look = lookWords();
    int best = -1, bestMatched = 0;

    for (int row = 0; row < creatureCount; ++row)
    {
        juce::StringArray words;
        words.addTokens (creatureAt (row).name, " ", {});
        int matched = 0;
        bool distinctive = false;

        for (const auto& word : words)
        {
            if (tokens.contains (word))
            {
                ++matched;
                distinctive = distinctive || look.count (word) == 0;
            }
        }

        if (matched >= 1 && (distinctive || matched == words.size()) && matched > bestMatched)
        {
            best = row;
            bestMatched = matched;
        }
    }

    return best;
}

// The first two cases draw from system, the later ones from fresh. The overload with a generator
// passes one object as both, so no path may step system between fresh and keepFresh, or that step
// would be overwritten.
SkinSeed findSkin (const juce::String& query, juce::String& label, Random48& system, Random48* fixedFresh)
{
    const auto tokens = tokensOf (query);
    // Returns a copy to work on; keepFresh writes the advanced state back, without which a given
    // generator would repeat the same draws on the next call. With no fixed generator, a newly
    // seeded one is used and dropped.
    auto fresh = [fixedFresh] { return fixedFresh != nullptr ? *fixedFresh : Random48 ((std::uint64_t) juce::Random().nextInt64()); };
    auto keepFresh = [fixedFresh] (const Random48& used) { if (fixedFresh != nullptr) *fixedFresh = used; };

    // The label is left as the caller passed it.
    if (tokens.isEmpty())
        return static_cast<SkinSeed> (system.next32() >> 2);

    if (tokens.contains ("LEGENDARY"))
    {
        label = "LEGENDARY";
        return static_cast<SkinSeed> (0x40000000u | (system.next32() >> 2));
    }

    const auto row = creatureFor (tokens);

    if (row >= 0)
    {
        label = creatureAt (row).name;
        // The variant bits stay 0, so the same name gives the same seed each time; creatureIndexOf
        // reads the row back for 0..99.
        return static_cast<SkinSeed> (0xC0000000u | (std::uint32_t) row);
    }

    for (auto* word : { "BEAST", "BEASTS", "CREATURE", "CREATURES" })
    {
        if (tokens.contains (word))
        {
            label = "CREATURE";
            auto random = fresh();
            // Same bit layout as in makeSeedForTier, but the row is drawn evenly from 0..99
            // instead of by tier weight.
            const auto variant = random.next32() >> 9;
            const auto index = (std::uint32_t) random.nextInt (100);
            keepFresh (random);
            return static_cast<SkinSeed> (0xC0000000u | (variant << 7) | index);
        }
    }

    std::vector<const SkinTheme*> matched;
    // The target is one point per token plus the full score of each matched theme: XMAS alone
    // gives 1 + 13 = 14.
    float target = (float) tokens.size();

    for (const auto& t : skinThemes())
    {
        for (const auto& word : t.words)
        {
            if (tokens.contains (word))
            {
                matched.push_back (&t);
                target += themeTarget (t);
                // One hit is enough; without the break a theme with two matching words would be
                // entered and scored twice.
                break;
            }
        }
    }

    const auto counted = countTokens (tokens);
    auto random = fresh();
    // This value is discarded, but it is part of the sequence: dropping the call changes which
    // seeds a given generator state tries.
    random.next32();
    // Starts below the lowest possible score of 0, so the first candidate is accepted and bestSeed
    // is a seed that was really tried.
    float best = -1.0f;
    SkinSeed bestSeed = 0;

    for (int i = 0; i < 150000; ++i)
    {
        // The shift clears the two class bits, so the search yields only ordinary seeds.
        const auto seed = static_cast<SkinSeed> (random.next32() >> 2);
        Candidate c { decodeSkin (seed), skinBaseColour (seed), skinStickers (seed), {} };
        const auto s = score (c, matched, counted);

        // The strict comparison keeps the earliest of equal candidates. Reaching the target ends
        // the search, since no later seed could score higher.
        if (s > best)
        {
            best = s;
            bestSeed = seed;

            if (s >= target)
                break;
        }
    }

    keepFresh (random);
    // Share of the target reached: a best score of 7 against a target of 14 shows as 50% MATCH.
    const auto percent = (int) std::nearbyint (juce::jmax (best, 0.0f) * 100.0f / juce::jmax (target, 1.0f));
    label = juce::String (percent) + "% MATCH";
    return bestSeed;
}
}

SkinSeed findSkinForQuery (const juce::String& query, juce::String& label)
{
    return findSkin (query, label, skinSystemRandom(), nullptr);
}

SkinSeed findSkinForQuery (const juce::String& query, juce::String& label, Random48& generator)
{
    // Passing the generator in both roles makes the draws depend on its state alone and leaves it
    // advanced for the next call.
    return findSkin (query, label, generator, &generator);
}
