#include "skins/art/PatternPainters.h"

#include <algorithm>
#include <cstdint>

// Patterns 0..6 live in skins/art/heads/.

void paintCreaturePattern7 (juce::Graphics&, const CreatureSkin&, int) {}
void paintCreaturePattern8 (juce::Graphics&, const CreatureSkin&, int) {}
void paintCreaturePattern9 (juce::Graphics&, const CreatureSkin&, int) {}

const CreaturePatternPainter creaturePatternPainters[10] = {
    paintCreaturePattern0, paintCreaturePattern1, paintCreaturePattern2, paintCreaturePattern3,
    paintCreaturePattern4, paintCreaturePattern5, paintCreaturePattern6, paintCreaturePattern7,
    paintCreaturePattern8, paintCreaturePattern9
};

void paintCreaturePattern (int pattern, juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    creaturePatternPainters[juce::jlimit (0, 9, pattern)](g, skin, detail);
}

namespace
{
using LegendaryPainter = void (*) (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t*);

void paintNoSpecial (juce::Graphics&, const CreatureSkin&, const BodyPath&, int, std::uint64_t*) {}

// Types 1..10; the specials land with the legendary art.
const LegendaryPainter legendaryPainters[10] = { paintNoSpecial, paintNoSpecial, paintNoSpecial, paintNoSpecial,
                                                 paintNoSpecial, paintNoSpecial, paintNoSpecial, paintNoSpecial,
                                                 paintNoSpecial, paintNoSpecial };
} // namespace

void paintLegendary (juce::Graphics& g, const CreatureSkin& skin, const BodyPath& body, int detail)
{
    if (skin.row == nullptr || skin.row->legendary == 0 || body.size() < 16)
        return;
    const int type = skin.row->legendary;
    if (type < 1 || type > 10)
        return;

    juce::Graphics::ScopedSaveState state (g);
    auto seed = (std::uint64_t) ((std::int64_t) skin.index * 7919) + (std::uint64_t) (std::uint32_t) skin.variant * 131u
                + (std::uint64_t) type;
    legendaryPainters[type - 1](g, skin, body, detail, &seed);
}
