#pragma once

#include <cstdint>
#include <vector>

#include "engine/dsp/SeededRandom.h"

/** Where a bar lies in a song's arrangement; kind 0 past the end. */
struct SectionInfo
{
    int32_t kind = 0;
    int32_t barInSection = 0;
    int32_t sectionBars = 1;
    int32_t nextKind = 0; // 0 when no section follows
};

struct RadioPhraseNote
{
    int32_t step;   // 0..15 within a bar
    int32_t degree; // scale degrees above the chord root
    int32_t length; // steps
};

/** One bar of lead melody. */
struct RadioPhrase
{
    RadioPhraseNote notes[10] {};
    int32_t count = 0;
};

/** The 48-bit linear congruential generator the phrases are drawn from. */
struct PhraseRandom
{
    uint64_t state;

    void advance() noexcept { state = Random48::step (state); }
    double nextFloat() noexcept
    {
        advance();
        const double r = (double) (uint32_t) (state >> 16) / 4294967296.0;
        return r < 0.9999999 ? r : 0.9999999;
    }
    int nextFive() noexcept
    {
        advance();
        return (int) (((state >> 16) * 5ULL) >> 32);
    }
    int nextSign() noexcept
    {
        advance();
        return (state >> 46) & 1ULL ? 1 : -1;
    }
};

/** The generator state a song's phrases start from. */
inline uint64_t phraseSeedOf (int songIndex) noexcept
{
    return (uint64_t) ((int64_t) songIndex * 7919 + 24301);
}

/** MIDI note (0..127) of a scale degree; degrees wrap into octaves, below 0 downwards. An empty scale counts as
    one note per octave. */
int scaleNote (const std::vector<int>& scale, int root, int degree, int octave) noexcept;

/** Fills one phrase from the generator; runningDegree carries the melody from one phrase to the next. */
void generatePhrase (PhraseRandom& random, RadioPhrase& phrase, float density, bool finalPhrase,
                     int& runningDegree) noexcept;

/** The chance in [0, 1) of one decision of one step: a hash of song, step and the decision's salt. */
float radioStepRandom (int songIndex, int stepIndex, uint32_t salt) noexcept;
