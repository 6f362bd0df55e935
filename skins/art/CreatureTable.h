#pragma once

#include <cstdint>

/** One creature of the BEAST skins. The painters read every field but the name; the skin model reads the
    name, the family, the style and the colours. */
struct Creature
{
    const char* name;       // upper-case words separated by single spaces
    std::uint8_t family;    // body family 0..5: serpent, fish, winged, clawed, armoured, tentacled
    std::uint8_t pattern;   // head pattern 0..9
    std::uint8_t style;     // element 0..7: fire, ice, storm, venom, void, gold, bloom, neon
    std::uint8_t shape;     // spine shape 0..5
    std::uint8_t size;      // 34..78
    std::uint8_t marking;   // 0 none, 1 bands, 2 spots, 3 chevrons, 4 diamonds
    std::uint32_t colours[6]; // opaque ARGB; 0..2 body dark to light, 3..4 accent, 5 glow
    std::uint8_t legendary; // 0, or 1..10 on the ten legendary rows 90..99
};

constexpr int creatureCount = 100;

/** The fixed table, generated at build time from skins/model/creatures.csv. */
extern const Creature creatureTable[creatureCount];

/** The row at the index clamped to 0..99; never null. */
const Creature& creatureAt (int index) noexcept;
