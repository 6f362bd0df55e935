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
/** Rows below this reward hats, the rest free rolls. */
inline constexpr int firstFreeRollChallenge = 10;

extern const Challenge challengeTable[challengeCount];

/** The row, the index clamped to 0..14. */
const Challenge& challengeAt (int index) noexcept;

bool isChallengeDone (const AppSettings& settings, int index);

/** Adds to a counter (capped) and returns the challenges that this completed, ascending; a free-roll challenge
    completes only while fewer than 5 rolls are banked. A counter outside 0..12 changes nothing. */
std::vector<int> addChallengeProgress (AppSettings& settings, int counter, int amount);

/** Pays the free-roll challenges that are satisfied but were held back by a full bank, lowest first, while fewer
    than 5 rolls are banked. Returns the ones paid, ascending. Called after a banked roll is spent. */
std::vector<int> grantSatisfiedFreeRolls (AppSettings& settings);

/** Whether STARZY may wear a hat: a hat that a challenge rewards is available once that challenge is done or the
    hat was kept; every other hat always is. */
bool isHatAvailable (const AppSettings& settings, int hat);
