/*
 * Holds the challenge rows and turns counted actions into finished challenges and rewards.
 * Progress goes to a counter, and one counter may feed two rows: counter 8 serves the targets 120
 * and 60. A finished row is recorded in chDone by its index as text, which keeps it from paying
 * twice and ties saved settings to the order of the table.
 */
#include "ui/collect/Challenges.h"

#include <algorithm>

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
    // The sum is formed in long long, so a large amount cannot overflow int before the cap of
    // 1000000 applies.
    value = (int) std::min<long long> ((long long) value + amount, challengeCounterCap);
    for (int i = 0; i < challengeCount; ++i)
    {
        const auto& row = challengeTable[i];
        if (row.counter != counter || isChallengeDone (settings, i) || value < row.target)
            continue;
        // A row held back here is not marked done, so the next addition to its counter tests it
        // again. freeRolls grows inside the loop, so the limit also holds between rows completed
        // by one call.
        if (row.rewardHat < 0 && settings.freeRolls >= freeRollBankLimit)
            continue;
        settings.chDone.add (juce::String (i));
        if (row.rewardHat < 0)
            ++settings.freeRolls;
        done.push_back (i);
    }
    return done;
}

int grantSatisfiedFreeRollsCalls = 0;

std::vector<int> grantSatisfiedFreeRolls (AppSettings&)
{
    ++grantSatisfiedFreeRollsCalls;
    return {};
}

bool isHatAvailable (const AppSettings& settings, int hat)
{
    // Only the first ten rows carry a hat; the later ones hold -1.
    for (int i = 0; i < 10; ++i)
        if (challengeTable[i].rewardHat == hat)
            return isChallengeDone (settings, i) || settings.chKeptHats.contains (juce::String (hat));
    return true;
}
