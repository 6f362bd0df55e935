/*
 * Turns a seed into colours, stickers and an animation mode, with the same result each time for
 * the same decoded skin. Fixed rows serve the beast and dark matter classes, and other skins use
 * the palette that decodeSkin returns, either from the table or generated. Random values come from
 * generators keyed by the seed and two constants, so the order of draws within one generator is
 * part of a skin's look. Sticker and stick colours build on the four skin colours.
 */
#include "skins/model/SkinColours.h"
#include "skins/model/SkinRandom.h"
#include "ui/look/LookState.h"

#include <cmath>

namespace
{
// Rows 0 to 13 only. The negative palettes -3 to -1 have no row, and their colours are generated
// from the seed.
const juce::uint32 paletteTable[14][4] = {
    { 0xFF4B5320, 0xFF6B5A3A, 0xFF2F3322, 0xFF8A8055 }, { 0xFFDFE5EA, 0xFF9AA4AD, 0xFF5D6770, 0xFFC2CAD1 },
    { 0xFF0D0D12, 0xFF39FF14, 0xFF1F2A1A, 0xFFB000FF }, { 0xFF3A0508, 0xFF8B0000, 0xFF120203, 0xFFC0392B },
    { 0xFFC2A878, 0xFF8F7650, 0xFF5E4B31, 0xFFD9C79C }, { 0xFF2B1B4A, 0xFFFF71CE, 0xFF01CDFE, 0xFFB967FF },
    { 0xFFFFB3C7, 0xFFFFDFBA, 0xFFBAFFC9, 0xFFBAE1FF }, { 0xFF0D0D0D, 0xFFD4AF37, 0xFF3A2F0B, 0xFFF5E6A8 },
    { 0xFFCFEFFF, 0xFF7FDBFF, 0xFF0074D9, 0xFF001F3F }, { 0xFF141614, 0xFFA8FF00, 0xFF4B5D00, 0xFFE5FF7A },
    { 0xFF3B0A45, 0xFFFF5E5B, 0xFFFFB400, 0xFFFF8C42 }, { 0xFF121212, 0xFF5A5A5A, 0xFF9A9A9A, 0xFFEEEEEE },
    { 0xFF14532D, 0xFFD81F2A, 0xFFF4F1EA, 0xFFF2C14E }, { 0xFF1A1024, 0xFFFF7A1A, 0xFF111114, 0xFF8A3AD8 } };

const juce::uint32 darkMatterColours[4] = { 0xFF140C2A, 0xFF7A3CFF, 0xFF3CE8FF, 0xFFC43CFF };
constexpr juce::uint32 darkMatterBase = 0xFF0B0814;
const float stickerHueOffsets[4] = { 0.5f, 0.42f, 0.58f, 0.5f };

float fractionOf (float x) { return x - std::floor (x); }

// Returns the largest sticker count of a tier and writes the smallest, both inclusive. An equal
// pair fixes the count.
int pickCount (int tier, int& minimum)
{
    static const int counts[10][2] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 6 },
                                       { 14, 14 }, { 5, 5 }, { 0, 0 }, { 0, 0 }, { 0, 0 } };
    const auto t = juce::jlimit (0, 9, tier);
    minimum = counts[t][0];
    return counts[t][1];
}
}

float skinWearFraction = 0.0f;

juce::Colour paletteColour (int palette, int i)
{
    // The mask wraps the colour index, so 5 gives colour 1 and -1 gives colour 3.
    return juce::Colour (paletteTable[juce::jlimit (0, 13, palette)][i & 3]);
}

std::array<juce::Colour, 4> skinColours (SkinSeed seed)
{
    std::array<juce::Colour, 4> out;
    const auto kind = skinClassOf (seed);

    // Beasts and dark matter have to be handled before the palette is looked at: they decode to
    // palette -1 and would otherwise get generated colours.
    if (kind == SkinClass::beast)
    {
        const auto& row = creatureAt (creatureIndexOf (seed));
        const int picks[4] = { 0, 1, 4, 5 };
        for (int i = 0; i < 4; ++i)
            out[(size_t) i] = juce::Colour (row.colours[picks[i]]);
        return out;
    }

    if (kind == SkinClass::darkMatter)
    {
        for (int i = 0; i < 4; ++i)
            out[(size_t) i] = juce::Colour (darkMatterColours[i]);
        return out;
    }

    const auto palette = decodeSkin (seed).palette;

    if (palette >= 0)
    {
        for (int i = 0; i < 4; ++i)
            out[(size_t) i] = paletteColour (juce::jmin (palette, 13), i);
        return out;
    }

    auto random = Random48::seeded (seed, 1, 0);
    const float h0 = random.nextFloat();
    // The step spreads the four hues. From h0 0.2, palette -3 gives close neighbours (0.2, 0.28,
    // 0.36, 0.44), -2 alternates between 0.2 and 0.7, and -1 moves on by a third each time.
    const float step = palette == -3 ? 0.08f : (palette == -2 ? 0.5f : 0.333f);

    for (int i = 0; i < 4; ++i)
    {
        const float brightness = 0.45f + 0.5f * random.nextFloat();
        const float saturation = 0.5f + 0.4f * random.nextFloat();
        const float hue = fractionOf ((float) i * step + h0 + 1.0f);
        out[(size_t) i] = juce::Colour::fromHSV (hue, saturation, brightness, 1.0f);
    }

    return out;
}

juce::Colour creatureBaseColour (SkinSeed seed)
{
    return juce::Colour (creatureAt (creatureIndexOf (seed)).colours[0]);
}

juce::Colour skinBaseColour (SkinSeed seed)
{
    switch (skinClassOf (seed))
    {
        case SkinClass::beast:      return creatureBaseColour (seed);
        case SkinClass::darkMatter: return juce::Colour (darkMatterBase);
        case SkinClass::ordinary:
        case SkinClass::legendary:  break;
    }

    const auto palette = decodeSkin (seed).palette;

    if (palette >= 0)
        return paletteColour (palette, 0);

    // The key is the one skinColours uses, but the draws mean other things: the first is
    // brightness here and the starting hue there. The base colour of a generated skin is therefore
    // not simply its colour 0.
    auto random = Random48::seeded (seed, 1, 0);
    const float brightness = 0.18f + 0.62f * random.nextFloat();
    const float saturation = 0.45f + 0.45f * random.nextFloat();
    const float hue = random.nextFloat();
    return juce::Colour::fromHSV (hue, saturation, brightness, 1.0f);
}

juce::Colour stickerColourFor (SkinSeed seed, int slot)
{
    float meanSaturation = 0.0f, meanBrightness = 0.0f;

    for (auto c : skinColours (seed))
    {
        meanSaturation += 0.25f * c.getSaturation();
        meanBrightness += 0.25f * c.getBrightness();
    }

    const float baseHue = skinBaseColour (seed).getHue();
    // The slot is part of the key, so a sticker keeps its colour whichever slots are asked for
    // before it.
    auto random = Random48::seeded (seed, 31, static_cast<std::uint64_t> (static_cast<std::int64_t> (slot)));
    const float offset = stickerHueOffsets[random.nextInt (4)];
    // Lands near the opposite side of the colour wheel, with a jitter of at most 0.025. A base hue
    // of 0.8 with offset 0.5 wraps round to about 0.3.
    const float hue = fractionOf (offset + baseHue + (random.nextFloat() - 0.5f) * 0.05f + 1.0f);
    const float brightness = juce::jlimit (0.45f, 0.95f, meanBrightness + (random.nextFloat() - 0.5f) * 0.1f);
    const float saturation = juce::jlimit (0.35f, 0.95f, meanSaturation + (random.nextFloat() - 0.5f) * 0.1f);
    return juce::Colour::fromHSV (hue, saturation, brightness, 1.0f);
}

juce::Colour stickCapColour (int finish, juce::Colour shellColour)
{
    if (finish != 18)
    {
        const auto v = shellColour.getBrightness();
        // The hue stays, the saturation rises by a fifth and the brightness is lifted to at least
        // 0.85, so a shell at 0.4 gets a cap at 0.85 while one at 0.9 keeps its own.
        return juce::Colour::fromHSV (shellColour.getHue(), juce::jmin (1.0f, 1.2f * shellColour.getSaturation()), v,
                                      shellColour.getFloatAlpha())
            .withBrightness (juce::jmax (v, 0.85f));
    }

    const auto seed = activeSkinSeed;
    return stickColourFrom (decodeSkin (seed).stickColour, skinColours (seed));
}

juce::Colour stickColourFrom (int style, const std::array<juce::Colour, 4>& colours)
{
    if (style == 1)
        return juce::Colour (0xFFF2F4F8);
    if (style == 2)
        return juce::Colour (0xFF0B0B0E);

    auto pick = colours[0];
    float best = -1.0f;
    for (auto c : colours)
    {
        // Saturation weighs more than brightness: a grey at brightness 0.9 scores 0.45, a colour
        // with saturation 0.8 and brightness 0.5 scores 0.81. On a tie the earlier colour stays.
        const auto score = 0.7f * c.getSaturation() + 0.5f * c.getBrightness();
        if (score > best)
        {
            best = score;
            pick = c;
        }
    }

    const auto v = pick.getBrightness();
    return juce::Colour::fromHSV (pick.getHue(), juce::jmin (1.0f, 1.3f * pick.getSaturation() + 0.1f), v,
                                  pick.getFloatAlpha())
        .withBrightness (juce::jmax (v, 0.8f));
}

std::vector<std::int32_t> skinStickers (SkinSeed seed)
{
    std::vector<std::int32_t> list;

    if (skinClassOf (seed) == SkinClass::beast)
        return list;

    const int tier = juce::jlimit (0, 9, (int) skinTier (seed));
    int minimum = 0;
    const int maximum = pickCount (tier, minimum);

    auto random = Random48::seeded (seed, 131, 7);
    // The upper bound of nextInt is exclusive, hence the + 1. Tier 4 gives 4 + 0..2 stickers, and
    // tier 5 always 14.
    const int count = minimum + random.nextInt (maximum - minimum + 1);

    std::vector<std::int32_t> pool;
    // Ids 0 to 39 are drawn without putting them back, so each appears at most once in a list.
    for (int i = 0; i < 40; ++i)
        pool.push_back (i);

    // Runs from 0.2 at tier 0 to 0.6 from tier 5 on. At tier 0 a draw below 0.2 makes a generated
    // id, one below 0.45 an id from 40 to 1039, and the rest come from the pool.
    const float generatedChance = (float) juce::jmin (tier, 5) * 0.08f + 0.2f;
    const auto hashed = static_cast<std::uint32_t> (static_cast<std::uint64_t> (static_cast<std::uint32_t> (seed)) * 2654435761ull);

    for (int k = 0; k < count; ++k)
    {
        const float e = random.nextFloat();

        if (e < generatedChance)
        {
            auto v = hashed ^ random.next32();
            // Ids up to 1039 belong to the other two branches, so a generated value that falls
            // there is inverted. A 5 becomes 4294967290, stored as -6, which means generated ids
            // can be negative.
            if (v <= 1039u)
                v = ~v;
            list.push_back (static_cast<std::int32_t> (v));
        }
        else if (e < generatedChance + 0.25f)
        {
            list.push_back (40 + random.nextInt (1000));
        }
        else if (! pool.empty())
        {
            const auto j = (size_t) random.nextInt ((int) pool.size());
            list.push_back (pool[j]);
            pool.erase (pool.begin() + (std::ptrdiff_t) j);
        }
    }

    return list;
}

int skinMotionMode (int finish, SkinSeed seed)
{
    if (finish == 20)
        return 10;

    if (finish != 18)
        return finish % 3 == 0 ? 4 : 0;

    switch (skinClassOf (seed))
    {
        case SkinClass::beast:      return 10;
        case SkinClass::darkMatter: return 8;
        case SkinClass::legendary:  return 9;
        case SkinClass::ordinary:   break;
    }

    return ordinarySkinMotion (seed);
}

int ordinarySkinMotion (SkinSeed seed)
{
    const auto spec = decodeSkin (seed);
    // Tested before the pattern, so palette 12 gives mode 7 whatever the pattern is.
    if (spec.palette == 12)
        return 7;
    switch (spec.pattern)
    {
        case 0: case 10: case 15: case 18: return 4;
        case 1: case 2: case 3: case 22:   return 3;
        case 4: case 20: case 21:          return 5;
        case 5: case 16: case 17:          return 6;
        case 11: case 23: case 24:         return 2;
        case 19:                           return 1;
        // Patterns 40 to 49 end here with mode 0, because decodeSkinLook clears their overlay.
        // Overlay 19 gives the same mode as pattern 19.
        default:                           return spec.overlay == 19 ? 1 : 0;
    }
}

int animalPrintVariant (SkinSeed seed)
{
    return Random48::seeded (seed, 31337, 11).nextInt (20);
}

int skinWearLevel()
{
    // NaN is replaced first because the clamp would let it through to the int conversion. In the
    // default rounding mode a wear of 0.25 gives 2 and 0.75 gives 8.
    const auto wear = juce::jlimit (0.0f, 1.0f, std::isnan (skinWearFraction) ? 0.0f : skinWearFraction);
    return (int) std::nearbyint (wear * 10.0f);
}
