/*
 * Turns a seed into eight look fields and ARGB colours, and holds the shared set of classic seeds.
 * Remainders are taken on the unsigned form of the seed, so negative seeds also give values in
 * range.
 */
#include "skins/SkinModel.h"

std::set<SkinSeed>& classicSeeds()
{
    static std::set<SkinSeed> seeds;
    return seeds;
}

SkinSpec decodeSkin (SkinSeed seed)
{
    SkinSpec spec;
    const auto bits = static_cast<std::uint32_t> (seed);
    for (int i = 0; i < 8; ++i)
        spec.fields[i] = static_cast<int> ((bits >> (i * 4)) & 0xfu);
    // Replaces the third nibble: remainders 0..16 become palettes -3..13. Seed 20 gives fields 4,
    // 1 and 20 % 17 - 3 = 0.
    spec.fields[2] = static_cast<int> (bits % 17u) - 3;
    return spec;
}

juce::uint32 paletteColour (int palette, int index)
{
    static const juce::uint32 table[14][4] = {
        { 0xff2b2d42, 0xff8d99ae, 0xffedf2f4, 0xffef233c }, { 0xff264653, 0xff2a9d8f, 0xffe9c46a, 0xfff4a261 },
        { 0xff3d405b, 0xff81b29a, 0xfff2cc8f, 0xffe07a5f }, { 0xff22223b, 0xff4a4e69, 0xff9a8c98, 0xfff2e9e4 },
        { 0xff003049, 0xffd62828, 0xfff77f00, 0xfffcbf49 }, { 0xff5f0f40, 0xff9a031e, 0xfffb8b24, 0xffe36414 },
        { 0xff0b132b, 0xff1c2541, 0xff3a506b, 0xff5bc0be }, { 0xff606c38, 0xff283618, 0xfffefae0, 0xffdda15e },
        { 0xff10002b, 0xff240046, 0xff5a189a, 0xff9d4edd }, { 0xff012a4a, 0xff2a6f97, 0xff61a5c2, 0xffa9d6e5 },
        { 0xff590d22, 0xffa4133c, 0xffff4d6d, 0xffffb3c1 }, { 0xff1b4332, 0xff40916c, 0xff95d5b2, 0xffd8f3dc },
        { 0xff212529, 0xff495057, 0xffadb5bd, 0xfff8f9fa }, { 0xffff006e, 0xff8338ec, 0xff3a86ff, 0xffffbe0b } };
    // Decoded palettes -3..-1 use row 0.
    const int p = juce::jlimit (0, 13, palette);
    // Adding 4 before the second remainder folds negative indexes back: -1 gives 3.
    return table[p][((index % 4) + 4) % 4];
}

juce::uint32 creatureBaseColour (SkinSeed seed)
{
    return paletteColour (static_cast<int> (static_cast<std::uint32_t> (seed) % 14u), 1);
}
