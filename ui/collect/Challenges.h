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

/** Pays the free-roll challenges that are satisfied but were held back by a full bank. Stand-in until the
    challenges are built: pays nothing and counts its calls in grantSatisfiedFreeRollsCalls. */
std::vector<int> grantSatisfiedFreeRolls (AppSettings& settings);
/** The calls of the grantSatisfiedFreeRolls stand-in. Message thread only. */
extern int grantSatisfiedFreeRollsCalls;

/** Whether STARZY may wear a hat: the reward hat of one of the first ten challenges waits for that challenge to be
    done, unless the hat was kept (a progress reset keeps earned hats); every other hat may always be worn. */
bool isHatAvailable (const AppSettings& settings, int hat);
