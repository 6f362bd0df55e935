#pragma once

#include "skins/art/BodyPath.h"
#include "skins/creature/CreatureSkin.h"

/** Everything one creature painting hands its drawers; lives for one paintCreature call. */
struct CreaturePaint
{
    juce::Graphics& g;
    const CreatureSkin* skin = nullptr;
    const Creature* row = nullptr;
    const BodyPath* ribbon = nullptr; // owned by the body ribbon cache
    int count = 0;
    int level = 1;  // 2 full detail, 1 low detail
    int family = 0; // 0..5
    float fullWidth = 20.0f;
    juce::Rectangle<float> screenArea; // the SCREEN: no mark is anchored there
    juce::Colour outlineInk, highlight;
    juce::Rectangle<float> touchpad;

    /** Whether a mark anchored at p falls on the SCREEN (left and top edges inclusive). */
    bool onScreen (juce::Point<float> p) const noexcept { return screenArea.contains (p); }
};

/** Builds the paint context of a skin over a touchpad rectangle at a detail (2 and above full, else low). */
CreaturePaint makeCreaturePaint (juce::Graphics& g, const CreatureSkin& skin, juce::Rectangle<float> touchpad,
                                 int detail);

/** Paints a whole creature shell in the 1320 x 990 design frame: the backdrop always, and the body, its extras,
    the head pattern and the legendary special when the body has at least 4 points. Restores the context. */
void paintCreature (juce::Graphics& g, const CreatureSkin& skin, juce::Rectangle<float> touchpad, int detail);
