#pragma once

#include <array>

/** One of the six moods of the MOODS stick: its direction (degrees, 0 = right, 90 = up) and the knob values it
    pulls toward. */
struct MoodTarget
{
    const char* name;
    float direction;
    float rate, bits, crunch, tone, verb, memory;
};

/** The moods in the order of moodNames. */
inline constexpr std::array<MoodTarget, 6> moodTargets { {
    { "DREAM", 90.0f, 30000.0f, 14.0f, 0.05f, 7000.0f, 0.85f, 0.75f },
    { "DISC", 30.0f, 22050.0f, 12.0f, 0.35f, 11000.0f, 0.5f, 0.2f },
    { "CART", -30.0f, 16000.0f, 10.0f, 0.45f, 6500.0f, 0.35f, 0.15f },
    { "CORRUPT", -90.0f, 11025.0f, 7.0f, 0.45f, 5000.0f, 0.6f, 0.7f },
    { "8-BIT", -150.0f, 11025.0f, 8.0f, 0.2f, 4800.0f, 0.05f, 0.1f },
    { "TAPE", 150.0f, 32000.0f, 13.0f, 0.2f, 8500.0f, 0.25f, 0.8f } } };

/** The eight main knobs of one block, in knob order (Hz, bits, 0..1, Hz, then 0..1). */
struct KnobValues
{
    float rate = 48000.0f, bits = 16.0f, crunch = 0.0f, tone = 20000.0f;
    float verb = 0.0f, memory = 0.0f, disc = 0.0f, mix = 0.0f;
};

/** Stick positions of one block: the PERFORM and MOODS sticks (-1..1) and their mixes (0..1). */
struct StickValues
{
    float perfX = 0.0f, perfY = 0.0f, moodX = 0.0f, moodY = 0.0f, perfMix = 0.0f, moodMix = 0.0f;
};

/** Bends rate, bits, crunch, tone, verb and memory toward the moods and by the PERFORM stick's four corners, and
    returns the block's dry/wet amount (0..1): moving either stick brings the effect in even with "mix" at 0.
    Disc and mix are never bent. */
float applyMoodsAndPerform (KnobValues& knobs, const StickValues& sticks) noexcept;
