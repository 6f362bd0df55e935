#pragma once

#include "settings/AppSettings.h"

#include <vector>

// The fifteen fixed challenges, their thirteen progress counters and their rewards, all kept in AppSettings.

struct Challenge
{
    const char* title;
    const char* text;
    int counter;
    int target;
    int difficulty;
    int rewardHat; ///< hat index, or -1 for one free skin roll
};

inline constexpr int challengeCount = 15;
inline constexpr int challengeCounterCount = 13;
inline constexpr int challengeCounterCap = 1000000;
inline constexpr int freeRollBankLimit = 5;

extern const Challenge challengeTable[challengeCount];

/** The row, the index clamped to 0..14. */
const Challenge& challengeAt (int index) noexcept;

bool isChallengeDone (const AppSettings& settings, int index);

/** Adds to a counter (capped) and returns the challenges that this completed, ascending; a free-roll challenge
    completes only while fewer than 5 rolls are banked. A counter outside 0..12 changes nothing. */
std::vector<int> addChallengeProgress (AppSettings& settings, int counter, int amount);

/** Whether STARZY may wear a hat (0..17). Stand-in until the challenges hand out their hats: every hat may be worn. */
inline bool isHatAvailable (const AppSettings&, int) { return true; }
