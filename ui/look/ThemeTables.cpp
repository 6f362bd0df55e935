/*
 * Holds the fixed colour and name tables and the small colour sums used with them. Lookups clamp
 * their index instead of failing, so a setting out of range still gives a usable entry. Two
 * results are not constant: one finish follows the active skin seed and one background follows the
 * current hue, so callers should not keep them across changes to either.
 */
#include "ui/look/ThemeTables.h"
#include "ui/look/LookState.h"
#include "skins/model/SkinColours.h"

#include <cmath>

namespace
{
struct FinishRow
{
    const char* name;
    juce::uint32 colour;
};

constexpr int rolledFinish = 18;

// The position in the table is the finish index. Adding or moving rows also means changing
// rolledFinish and the limit of 20 in both lookups below.
const FinishRow finishes[21] = {
    { "JET BLACK", 0xff17181c },   { "SLATE", 0xff1f222b },     { "MIDNIGHT", 0xff111a33 },
    { "SMOKE", 0xff15171d },       { "CARBON", 0xff1b1b1c },    { "DEEP WAVE", 0xff1b1430 },
    { "SUPER WHITE", 0xffe9ebf0 }, { "SUPER BLACK", 0xff060607 }, { "CAMO", 0xff2e3624 },
    { "GALAXY", 0xff140c2a },      { "TIGER", 0xffc9731d },     { "CHECKER", 0xff1c1c20 },
    { "HOLOGRAM", 0xff2b3048 },    { "LAVA", 0xff2a0d09 },      { "MATRIX", 0xff06140b },
    { "GOLD", 0xffb48c3c },        { "PINK", 0xffff8cc6 },      { "GAME BALL", 0xffd4621c },
    { "RANDOM", 0 },               { "ALIEN TECH", 0xff0b100d }, { "ORVEK", 0xff160607 }
};

const char* const textColourNames[6] = { "WHITE", "SILVER", "ICE", "MINT", "PINK", "AMBER" };
const juce::uint32 textColours[6] = { 0xffe4e8f0, 0xffb4bccb, 0xff9cc3ff, 0xff8ff0c8, 0xffff9fd6, 0xffffc670 };

juce::uint8 channel (juce::uint32 argb, int shift) noexcept
{
    return static_cast<juce::uint8> ((argb >> shift) & 0xffu);
}

// The new channels must already lie in 0..255, as a larger value would spill into its neighbour.
juce::uint32 withChannels (juce::uint32 argb, juce::uint32 r, juce::uint32 g, juce::uint32 b) noexcept
{
    return (argb & 0xff000000u) | (r << 16) | (g << 8) | b;
}
}

const char* shellFinishName (int index)
{
    return finishes[juce::jlimit (0, 20, index)].name;
}

juce::uint32 shellFinishColour (int index)
{
    // The row for this finish has 0 as its colour, so it must be caught before the table is read.
    if (index == rolledFinish)
        return skinBaseColour (activeSkinSeed).getARGB();

    return finishes[juce::jlimit (0, 20, index)].colour;
}

float perceivedBrightness (juce::uint32 argb)
{
    const auto r = channel (argb, 16) / 255.0f;
    const auto g = channel (argb, 8) / 255.0f;
    const auto b = channel (argb, 0) / 255.0f;
    // The weights add up to 1, so white gives 1 and black 0. For 0xffc9731d the sum is about 0.29
    // and the root 0.54, which isBrightFinish counts as bright.
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

bool isBrightFinish (int index)
{
    return perceivedBrightness (shellFinishColour (index)) > 0.45f;
}

const char* textColourName (int index)
{
    return textColourNames[juce::jlimit (0, 5, index)];
}

juce::uint32 textColour (int index)
{
    return textColours[juce::jlimit (0, 5, index)];
}

float textSizeFactor (int textSize)
{
    if (textSize <= 0)
        return 1.2f;

    return textSize == 1 ? 1.45f : 1.7f;
}

std::pair<juce::uint32, juce::uint32> backgroundColours (int type)
{
    switch (type)
    {
        case 1: return { 0xff0a1638, 0xff030712 };
        case 2: return { 0xff1c0b36, 0xff07030f };
        case 3: return { 0xff2e0716, 0xff0c0206 };
        case 4: return { 0xff062417, 0xff020a06 };
        case 5: return { 0xff1c2230, 0xff0a0c12 };
        case 6: return { 0xff3a0f2e, 0xff0c0610 };
        case 7:
        {
            const auto top = juce::Colour::fromHSV (LookState::bgHue, 0.8f, 0.28f, 1.0f).getARGB();
            // The lower colour is the upper one darkened: a channel of 71 becomes 39.
            return { top, scaleChannels (top, 0.5555556f) };
        }
        default: return { 0xff04060c, 0xff04060c };
    }
}

juce::uint32 scaleChannels (juce::uint32 argb, float factor)
{
    // Clamping comes before the cast because a negative float has no defined unsigned value: 200
    // times 1.5 is 300 and ends as 255.
    auto scale = [factor] (juce::uint8 c) { return static_cast<juce::uint32> (juce::jlimit (0.0f, 255.0f, c * factor)); };
    return withChannels (argb, scale (channel (argb, 16)), scale (channel (argb, 8)), scale (channel (argb, 0)));
}

juce::uint32 liftChannels (juce::uint32 argb, float factor)
{
    auto lift = [factor] (juce::uint8 c)
    {
        // Scales the distance to white: 155 with a factor of 0.5 becomes 205, a factor of 1
        // changes nothing and 0 gives white.
        return static_cast<juce::uint32> (juce::jlimit (0.0f, 255.0f, 255.0f - (255.0f - c) * factor));
    };
    return withChannels (argb, lift (channel (argb, 16)), lift (channel (argb, 8)), lift (channel (argb, 0)));
}
