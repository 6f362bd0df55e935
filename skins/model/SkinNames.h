#pragma once

#include "skins/model/SkinModel.h"

// Names of the look fields, skin names and the one-line description of a skin (all English, upper case).

const char* patternName (int index);
const char* finishName (int index);
const char* stickShapeName (int index);
const char* paletteName (int palette);
const char* materialName (int index);

/** Body family word (0..5, above 5 as 5) and element word (0..7, above 7 as 7) of a creature. */
const char* creatureFamilyName (int family);
const char* creatureElementName (int style);

/** The 20 edition suffixes, in order. */
extern const char* const editionSuffixes[20];

/** The display name of a seed, in English. Callers show translateSkinName (skinName (seed)). */
juce::String skinName (SkinSeed seed);

/** The one-line description of a seed's look, parts joined by "  /  ". */
juce::String skinSpecLine (SkinSeed seed);

/** A generated name in the current UI language, group by group (Romance languages move the noun group first). */
juce::String translateSkinName (const juce::String& name);
