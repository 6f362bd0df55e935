#pragma once

#include "skins/model/SkinModel.h"
#include "skins/model/SkinRandom.h"

#include <array>

// The roll: fixed odds per 10,000, two pity guarantees and seeds drawn for a tier.

/** Weight per 10,000 of each RarityTier; they add up to 10,000. */
extern const std::array<int, 10> rollWeights;

/** 0 open (every tier), 1 creature guarantee (7, 8, 9), 2 top guarantee (5, 6, 9). */
enum RollPool : int { openPool = 0, creaturePool = 1, topPool = 2 };

/** The rolls in a row without a creature, and without a top tier, after which one is guaranteed. */
constexpr int creaturePityLimit = 10;
constexpr int topPityLimit = 50;

int rollPoolWeight (int pool);

/** True when the tier belongs to the pool. */
bool tierInPool (int tier, int pool);

SkinSeed drawSeedFromPool (Random48& generator, int pool);

/** A seed of the tier (below 0 as 0; 10 and up as MYTHIC), advancing the generator. */
SkinSeed makeSeedForTier (int tier, Random48& generator);

/** One roll from this thread's skinSystemRandom(); updates the counters and the creatures found. */
SkinSeed rollSkinSeed (int& pityBeast, int& pityTop, juce::StringArray& beastsFound, bool& guaranteed);

/** The same from the given generator. */
SkinSeed rollSkinSeed (Random48& generator, int& pityBeast, int& pityTop, juce::StringArray& beastsFound,
                       bool& guaranteed);
