#pragma once

#include "skins/model/SkinModel.h"
#include "skins/model/SkinRandom.h"

/** A seed for a typed description (any text) and a label that says how it was found ("87% MATCH", a
    creature's name, "CREATURE", "LEGENDARY"). Never fails. Callable from any thread; the random branches
    draw from that thread's skinSystemRandom(), the searches from a freshly seeded generator. */
SkinSeed findSkinForQuery (const juce::String& query, juce::String& label);

/** The same with every draw taken from the given generator, for repeatable results. */
SkinSeed findSkinForQuery (const juce::String& query, juce::String& label, Random48& generator);
