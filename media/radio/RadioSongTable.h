#pragma once

#include <cstdint>

/** One part of a song's arrangement: a section kind (1..8, 0 ends the list) and its length in bars. */
struct RadioSection
{
    int32_t kind;
    int32_t bars;
};

/** One built-in song: tempo, harmony, instrument choices and levels, and the arrangement. */
struct RadioSong
{
    const char* title;
    const char* style;
    float tempo;
    float swing;
    int32_t chordsA[8];
    int32_t chordsB[8];
    int32_t barsPerChord;
    int32_t voicing;
    float padLevel, pluckLevel, bassLevel, bellLevel, leadLevel, drumLevel;
    int32_t arpDivision;
    int32_t drumKit;
    int32_t bassKind;
    int32_t leadKind;
    float melodyDensity;
    float cutoffHz;
    float wowDepth;
    float outputGain;
    RadioSection sections[12];
};

/** How strongly each part of the band plays in a section of one kind. */
struct SectionProfile
{
    float pad, pluck, bass, bellChance, lead, kick, snare, hat, cutoffScale;
};

constexpr int radioSongCount = 56;

/** The 56 built-in songs; read-only, so any thread may read it. */
extern const RadioSong songTable[radioSongCount];

/** Section profiles indexed by section kind 0..8 (0: past the end of the song). */
extern const SectionProfile sectionProfiles[9];

/** The song row for an index clamped to 0..55. */
const RadioSong& radioSongAt (int index) noexcept;

/** The profile of a section kind clamped to 0..8. */
const SectionProfile& sectionProfileOf (int kind) noexcept;

/** Bars of the song's arrangement up to its first empty section. */
int songTotalBars (const RadioSong& song) noexcept;

/** Length in seconds of built-in song index (clamped to 0..55): the arrangement plus two seconds of tail. */
double songLengthSeconds (int song);
