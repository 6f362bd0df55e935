/*
 * Sends a head pattern byte to its painter through a fixed table whose order is the pattern
 * number.
 */
#include "skins/art/PatternPainters.h"

#include <algorithm>
#include <cstdint>

// The patterns live in skins/art/heads/, the legendary specials in skins/art/legendary/.

const CreaturePatternPainter creaturePatternPainters[10] = {
    paintCreaturePattern0, paintCreaturePattern1, paintCreaturePattern2, paintCreaturePattern3,
    paintCreaturePattern4, paintCreaturePattern5, paintCreaturePattern6, paintCreaturePattern7,
    paintCreaturePattern8, paintCreaturePattern9
};

void paintCreaturePattern (int pattern, juce::Graphics& g, const CreatureSkin& skin, int detail)
{
    // The clamp keeps the table index valid: -1 draws pattern 0 and 12 draws pattern 9.
    creaturePatternPainters[juce::jlimit (0, 9, pattern)](g, skin, detail);
}
