/*
 * Supplies a fixed four-colour palette for each era and decides whether a skin counts as light by
 * mixing its colours into one and measuring that colour's brightness.
 */
#include "ui/editor/paint/EraColours.h"

#include <cmath>

#include "skins/model/SkinColours.h"

const juce::Array<juce::Colour>& eraColours (int era)
{
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // program.
    static const std::array<juce::Array<juce::Colour>, 8> table = []
    {
        const juce::uint32 rows[8][4] = {
            { 0xffc0c0c0, 0xff7a7a7a, 0xff3d7bff, 0xffff5f6d },  // MF1
            { 0xff0b1a3a, 0xff1e3fbf, 0xff3d7bff, 0xff9fc1ff },  // MF2
            { 0xff111111, 0xff3a3a3a, 0xff4fa3ff, 0xffd0d8e0 },  // MF3
            { 0xff050505, 0xff2b2b2b, 0xff3d7bff, 0xffffffff },  // MF4
            { 0xfff4f4f4, 0xff1c1c1c, 0xff5ab4ff, 0xffc9c9c9 },  // MF5
            { 0xff2b2b2b, 0xff4a4a4a, 0xffff8c1a, 0xffe0e0e0 },  // MF PORTABLE
            { 0xff0f380f, 0xff306230, 0xff8bac0f, 0xff9bbc0f },  // MF POCKET
            { 0xffff2bd6, 0xff00ffe1, 0xff1a0022, 0xfff4f4f4 },  // MEMORY CORRUPTED
        };
        std::array<juce::Array<juce::Colour>, 8> t;
        for (int r = 0; r < 8; ++r)
            for (auto argb : rows[r])
                t[(size_t) r].add (juce::Colour (argb));
        return t;
    }();
    // Out-of-range eras use the nearest row: -1 gives row 0 and 12 gives row 7.
    return table[(size_t) juce::jlimit (0, 7, era)];
}

bool isLightSkin (SkinSeed seed)
{
    const auto base = skinBaseColour (seed);
    const auto colours = skinColours (seed);

    auto channel = [&] (auto get)
    {
        float sum = 0.0f;
        for (const auto& c : colours)
            sum += get (c) / 255.0f;
        // With four skin colours the base counts half and each colour an eighth: a base of 200 and
        // four values of 100 mix to 150.
        const float v = 0.25f * (2.0f * get (base) / 255.0f + 0.5f * sum);
        // The mixed colour is an 8-bit colour before its brightness is taken.
        return (float) juce::roundToInt (juce::jlimit (0.0f, 1.0f, v) * 255.0f) / 255.0f;
    };
    const float r = channel ([] (juce::Colour c) { return (float) c.getRed(); });
    const float g = channel ([] (juce::Colour c) { return (float) c.getGreen(); });
    const float b = channel ([] (juce::Colour c) { return (float) c.getBlue(); });
    // The weights add up to 1, so a grey keeps its own level: 128 is light and 127 is not.
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b) > 0.5f;
}
