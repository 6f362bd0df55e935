#include "ui/screen/mainview/paint/EraColours.h"

#include "skins/model/SkinColours.h"
#include "ui/screen/mainview/paint/PaintRules.h"

const juce::Array<juce::Colour>& eraColours (int era)
{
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
    return table[(size_t) juce::jlimit (0, 7, era)];
}

bool isLightSkin (SkinSeed seed)
{
    return isLightSkinMix (skinBaseColour (seed), skinColours (seed));
}
