/*
 * Turns a skin seed into English display text and carries that text over into the UI language.
 * Look fields index fixed tables after clamping, so an out-of-range value still gives a word. An
 * ordinary name is drawn from a generator seeded by the seed itself, so it can be rebuilt at any
 * time without being stored; the other classes take a fixed or directly indexed name. Translation
 * sees only the finished English string, not the seed, which is why it has to find the word groups
 * again.
 */
#include "skins/model/SkinNames.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinRandom.h"
#include "ui/i18n/Translate.h"

namespace
{
// The position is the pattern number, so reordering entries renames looks; the description search
// also splits these names into its look words.
const char* const mainPatternNames[27] = {
    "STRIPES", "POLKA", "BLOBS", "WAVES", "CONFETTI", "RINGS", "DIGI CAMO", "WOODLAND", "TIGER",
    "SPLINTER", "HEX", "DRAGON", "ZEBRA", "LEOPARD", "PLAID", "CIRCUIT", "TOPO", "MARBLE",
    "LIGHTNING", "STARFIELD", "CHEVRON", "ARGYLE", "BUBBLES", "FLAMES", "CHINESE DRAGON", "INK FLASH",
    "DARK MATTER CAMO" };

const char* const animalPrintNames[10] = { "CHEETAH", "GIRAFFE", "COW", "SNAKESKIN", "CROC", "JAGUAR",
                                           "PEACOCK", "TORTOISESHELL", "DALMATIAN", "FEATHERS" };

const char* const finishNames[10] = { "GLOSS", "CARBON", "BRUSHED", "METAL FLAKE", "MATTE", "PEARL", "CRACKLE",
                                      "HOLO FOIL", "RUBBER", "BATTLE WORN" };

const char* const stickShapeNames[13] = { "CLASSIC", "HEART", "SKULL", "STAR", "FLAME", "DIAMOND", "SMILEY", "X",
                                          "CROWN", "SPIRAL", "BOLT", "EYE", "7-STAR" };

// The first entry belongs to palette -3, so paletteName adds 3: palette 7 reads entry 10, GOLD.
const char* const paletteNames[17] = { "ANALOG", "CLASH", "TRIAD", "EARTH", "ARCTIC", "NEON", "BLOOD", "DESERT",
                                       "VAPOR", "CANDY", "GOLD", "ICE", "TOXIC", "SUNSET", "MONO", "HOLIDAY", "SPOOKY" };

const char* const materialNames[13] = { "PLASTIC", "DENIM", "DIAMOND", "LEATHER", "SUEDE", "CHROME", "GOLD LEAF",
                                        "WOOD", "SILK", "KNIT", "CANVAS", "CRYSTAL", "FUR" };

// The length must equal the bound 44 used in skinName, and a new order or size gives existing
// seeds other names. The same holds for skinNouns and its 52.
const char* const skinAdjectives[44] = {
    "MIDNIGHT", "NEON", "CHROME", "VAPOR", "PIXEL", "STATIC", "LUNAR", "CYBER", "ANALOG", "VELVET", "FROSTED",
    "BURNT", "GHOST", "CANDY", "TOXIC", "SOLAR", "DIGITAL", "RETRO", "TURBO", "HYPER", "MEGA", "ULTRA", "PLATINUM",
    "BOOTLEG", "HAUNTED", "SUNSET", "ARCTIC", "INFERNO", "COSMIC", "PHANTOM", "ELECTRIC", "VINTAGE", "FOREVER",
    "LATE NIGHT", "BLURRY", "UNDERGROUND", "Y2K", "LOW-FI", "HOLOGRAPHIC", "SUPERSONIC", "WEIRDCORE", "LIMINAL",
    "SLOWED", "OVERDRIVE" };

const char* const skinNouns[52] = {
    "QUILLSTONE", "LOAD SCREEN", "BOSS FIGHT", "SAVE POINT", "HIGH SCORE", "DEMO DISC", "B-SIDE", "MIXTAPE",
    "CHEAT CODE", "SIDE QUEST", "POWER-UP", "CUTSCENE", "MAIN MENU", "DIAL-UP", "TAPE PLAYER", "BURNED CD", "808",
    "FREESTYLE", "REMIX", "BASSLINE", "MOSH PIT", "AFTER HOURS", "VHS TAPE", "LAN PARTY", "ARCADE", "FINAL LEVEL",
    "SECRET ROOM", "GAME OVER", "PLAYER 2", "NEW GAME+", "STAGE SELECT", "COMBO", "RESPAWN", "ENCORE",
    "GOLD RECORD", "RADIO EDIT", "LOST LEVEL", "EASTER EGG", "DISC 2", "START SCREEN", "HIDDEN TRACK",
    "LOADING BAR", "PAUSE MENU", "SKATE PARK", "FLIP PHONE", "PAGER", "BOOMBOX", "LOOP", "HEADPHONES",
    "RINGTONE", "STARFALL", "SUPERNOVA" };

const char* const darkMatterNames[6] = { "EVENT HORIZON", "VOID", "SINGULARITY", "NULL SPACE", "GRAVITY WELL",
                                         "DEEP FIELD" };

const char* const familyNames[6] = { "SERPENT", "FISH", "WINGED", "CLAWED", "ARMOURED", "TENTACLED" };
const char* const elementNames[8] = { "FIRE", "ICE", "STORM", "VENOM", "VOID", "GOLD", "BLOOM", "NEON" };

const juce::String separator ("  /  ");

bool isEditionSuffix (const juce::String& text)
{
    for (auto* suffix : editionSuffixes)
        if (text == suffix)
            return true;

    return false;
}
}

// The extern declaration in the header gives this const array external linkage and lets
// isEditionSuffix use it above its definition. FOREVER is also an adjective, so the word alone
// does not prove a suffix; translateSkinName checks its position too.
const char* const editionSuffixes[20] = { "EDITION", "'03", "2K", "DELUXE", "VOL. 2", "REMASTERED", "(PAL)", "X",
                                          "MK II", "PROTO", "(BETA)", "EP", "GREATEST HITS", "DIRECTOR'S CUT",
                                          "LIMITED", "(JP)", "SLOWED + REVERB", "LIVE", "FOREVER", "ZERO" };

const char* patternName (int index)
{
    if (index < 0)
        return mainPatternNames[0];

    // Animal prints start at 40: index 43 reads entry 3, SNAKESKIN, and anything above 49 reads
    // FEATHERS.
    if (index > 39)
        return animalPrintNames[juce::jmin (index - 40, 9)];

    // 27..39 have no names of their own and read as entry 26.
    return mainPatternNames[juce::jmin (index, 26)];
}

const char* finishName (int index)      { return finishNames[juce::jlimit (0, 9, index)]; }
const char* stickShapeName (int index)  { return stickShapeNames[juce::jlimit (0, 12, index)]; }
const char* paletteName (int palette)   { return paletteNames[juce::jlimit (0, 16, palette + 3)]; }
const char* materialName (int index)    { return materialNames[juce::jlimit (0, 12, index)]; }
const char* creatureFamilyName (int family) { return familyNames[juce::jlimit (0, 5, family)]; }
const char* creatureElementName (int style) { return elementNames[juce::jlimit (0, 7, style)]; }

juce::String skinName (SkinSeed seed)
{
    switch (skinClassOf (seed))
    {
        case SkinClass::beast:      return creatureAt (creatureIndexOf (seed)).name;
        // A dark matter seed has its top bit set and is negative as a signed number; the unsigned
        // cast keeps the remainder in 0..5.
        case SkinClass::darkMatter: return juce::String ("DARK MATTER ") + darkMatterNames[static_cast<std::uint32_t> (seed) % 6u];
        case SkinClass::legendary:  return "LEGENDARY";
        case SkinClass::ordinary:   break;
    }

    const auto spec = decodeSkin (seed);
    // The order of the draws below is part of the name: adding, dropping or swapping one changes
    // what the later draws return and renames seeds.
    auto f = Random48::seeded (seed, 97ull, 5ull);
    juce::String name;

    // Material 0 takes its adjective without the 35 percent draw, so PLASTIC never opens a name.
    if (spec.material == 0)
        name = skinAdjectives[f.nextInt (44)];
    else if (f.nextFloat() < 0.35f)
        name = materialName (spec.material);
    else
        name = skinAdjectives[f.nextInt (44)];

    name << " " << skinNouns[f.nextInt (52)];

    if (f.nextFloat() < 0.4f)
        name << " " << editionSuffixes[f.nextInt (20)];

    return name;
}

juce::String skinSpecLine (SkinSeed seed)
{
    switch (skinClassOf (seed))
    {
        case SkinClass::legendary:  return "INK FLASH  /  STICKER BOMB  /  GOLD HOLO  /  SKULL STICKS";
        case SkinClass::darkMatter: return "DARK MATTER CAMO  /  VOID BLACK  /  STAR DUST  /  7-STAR STICKS";
        case SkinClass::beast:
        {
            const auto& row = creatureAt (creatureIndexOf (seed));
            // The creature number has 22 bits, at most 4194303, so seven digits are enough; 42
            // shows as 0000042.
            return juce::String (creatureFamilyName (row.family)) + separator + creatureElementName (row.style)
                 + "  /  No. " + juce::String (creatureNumberOf (seed)).paddedLeft ('0', 7);
        }
        case SkinClass::ordinary:   break;
    }

    const auto spec = decodeSkin (seed);
    juce::String line (patternName (spec.pattern));

    // An overlay of -1 must be skipped here, because patternName would turn it into STRIPES.
    if (spec.overlay >= 0)
        line << " + " << patternName (spec.overlay);

    line << separator << materialName (spec.material) << separator << paletteName (spec.palette) << separator
         << finishName (spec.finish) << separator << stickShapeName (spec.stickShape) << " STICKS";

    // The field is a flag plus a draw, so the number shown comes from the sticker list itself.
    if (spec.stickers > 0)
        line << separator << juce::String ((int) skinStickers (seed).size()) << " STICKERS";

    return line;
}

juce::String translateSkinName (const juce::String& name)
{
    const int language = currentLanguage.load();

    if (language == 0 || name.isEmpty())
        return name;

    // An entry for the whole name wins and is returned before any splitting, so its word order
    // stays as the translation has it.
    if (hasTranslation (name))
        return ::translate (name);

    juce::StringArray words;
    words.addTokens (name, " ", {});

    juce::StringArray groups;
    std::vector<bool> suffix;

    for (int b = 0; b < words.size();)
    {
        int length = 1;

        // Tries the longest run first, up to four words, so HIGH SCORE is looked up before HIGH.
        // Without a hit the group is one word, so the outer loop still advances.
        for (int n = juce::jmin (4, words.size() - b); n >= 1; --n)
        {
            juce::StringArray part;
            for (int i = 0; i < n; ++i)
                part.add (words[b + i]);

            if (hasTranslation (part.joinIntoString (" ")))
            {
                length = n;
                break;
            }
        }

        juce::StringArray part;
        for (int i = 0; i < length; ++i)
            part.add (words[b + i]);

        const auto english = part.joinIntoString (" ");
        groups.add (::translate (english));
        // Only a group that ends the name and does not also start it can be a suffix: in FOREVER
        // LOOP the first word stays an ordinary one.
        suffix.push_back (b > 0 && b + length == words.size() && isEditionSuffix (english));
        b += length;
    }

    if (language == 1 || language == 2 || language == 3 || language == 5)
    {
        // Moves the last group that is not a suffix to the front: MIDNIGHT, HIGH SCORE, DELUXE
        // becomes HIGH SCORE, MIDNIGHT, DELUXE. Index 0 is left out because it is already in
        // front.
        for (int i = groups.size() - 1; i > 0; --i)
        {
            if (! suffix[(size_t) i])
            {
                // A copy is needed, since remove destroys the element before insert uses it.
                const auto moved = groups[i];
                groups.remove (i);
                groups.insert (0, moved);
                break;
            }
        }
    }

    return groups.joinIntoString (" ");
}
