/*
 * Counts progress toward a fixed table of challenges and pays out hats or free skin rolls, with
 * all state held in the AppSettings passed in. Progress raises a counter, and rows whose target is
 * reached have their index stored in chDone. Hats are never stored as a payout: isHatAvailable
 * derives them from chDone and chKeptHats. Free rolls are added to freeRolls, and a full bank
 * leaves a row open until grantSatisfiedFreeRolls runs after a roll is spent.
 */
#include "ui/collect/challenges/Challenges.h"
#include "ui/collect/challenges/WornHat.h"

#include <algorithm>

// Completion is saved by row index, so reordering rows would hand old completions to other
// challenges. Hat rows must stay in front, since challengeOfHat searches no further than row 9.
// Two rows may share a counter: 8 finishes row 13 at 60 and row 8 at 120.
const Challenge challengeTable[challengeCount] = {
    { "WARM UP", "Switch the FX on / off 5 times (the middle button)", 0, 5, 0, 7 },
    { "TIME TRAVELER", "Switch ERA 10 times (L2 / R2)", 1, 10, 0, 4 },
    { "CHANNEL SURFER", "Change the screen view 25 times", 2, 25, 0, 15 },
    { "STICKER HANDS", "Stick 5 stickers on the controller", 3, 5, 1, 9 },
    { "PEELER", "Peel 15 stickers off", 4, 15, 1, 13 },
    { "ON AIR", "Record 5 takes", 5, 5, 1, 5 },
    { "GOOD VIBES", "Roll VIBE 30 times", 6, 30, 1, 12 },
    { "COLLECTOR", "Save 10 skins to the SKIN LOCKER", 7, 10, 2, 8 },
    { "SESSION PLAYER", "Spend 2 hours making sounds", 8, 120, 2, 16 },
    { "HIGH ROLLER", "Roll 50 RANDOM SKINS", 9, 50, 2, 2 },
    { "PAD PLAYER", "Open the TOGGLE MENU 3 times (L3 + R3)", 10, 3, 0, -1 },
    { "TOUCH TYPIST", "Lock the TOUCHPAD 5 times (click it)", 11, 5, 0, -1 },
    { "PRESET HOPPER", "Load 20 presets", 12, 20, 1, -1 },
    { "FIRST HOUR", "Spend an hour making sounds", 8, 60, 1, -1 },
    { "SKIN HUNTER", "Roll 20 RANDOM SKINS", 9, 20, 1, -1 },
};

const Challenge& challengeAt (int index) noexcept
{
    return challengeTable[std::clamp (index, 0, challengeCount - 1)];
}

bool isChallengeDone (const AppSettings& settings, int index)
{
    return settings.chDone.contains (juce::String (index));
}

std::vector<int> addChallengeProgress (AppSettings& settings, int counter, int amount)
{
    std::vector<int> done;
    if (counter < 0 || counter >= challengeCounterCount)
        return done;
    auto& value = settings.chStats[(size_t) counter];
    // In 64 bits: a counter read from the file may sit anywhere up to INT_MAX.
    value = (int) std::clamp<long long> ((long long) value + amount, 0, challengeCounterCap);
    for (int i = 0; i < challengeCount; ++i)
    {
        const auto& row = challengeTable[i];
        if (row.counter != counter || isChallengeDone (settings, i) || value < row.target)
            continue;
        // The counter has already risen, so a row skipped here loses nothing and stays open to be
        // paid later.
        if (row.rewardHat < 0 && settings.freeRolls >= freeRollBankLimit)
            continue;
        settings.chDone.add (juce::String (i));
        if (row.rewardHat < 0)
            ++settings.freeRolls;
        done.push_back (i);
    }
    return done;
}

std::vector<int> grantSatisfiedFreeRolls (AppSettings& settings)
{
    std::vector<int> paid;
    for (int i = 0; i < challengeCount && settings.freeRolls < freeRollBankLimit; ++i)
    {
        const auto& row = challengeTable[i];
        const auto counter = settings.chStats[(size_t) std::clamp (row.counter, 0, challengeCounterCount - 1)];
        if (row.rewardHat >= 0 || isChallengeDone (settings, i) || counter < row.target)
            continue;
        settings.chDone.add (juce::String (i));
        ++settings.freeRolls;
        paid.push_back (i);
    }
    return paid;
}

namespace
{
/** The hat challenge (rows 0..9) that rewards the hat, or -1. */
int challengeOfHat (int hat) noexcept
{
    for (int i = 0; i < firstFreeRollChallenge; ++i)
        if (challengeTable[i].rewardHat == hat)
            return i;
    return -1;
}
} // namespace

bool isHatAvailable (const AppSettings& settings, int hat)
{
    const int owner = challengeOfHat (hat);
    return owner < 0 || isChallengeDone (settings, owner) || settings.chKeptHats.contains (juce::String (hat));
}

void keepWornHat (AppSettings& settings)
{
    const auto hat = juce::String (settings.starzyHat);
    if (challengeOfHat (settings.starzyHat) < 0 || settings.chKeptHats.contains (hat))
        return;
    // A locked hat is kept only while counter 8 is zero and no challenge is done; after either
    // changes, wearing one no longer earns it a place in chKeptHats.
    if (settings.chStats[8] == 0 && settings.chDone.isEmpty())
        settings.chKeptHats.add (hat);
}
