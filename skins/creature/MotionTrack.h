#pragma once

#include "skins/art/BodyPath.h"

#include <cstdint>

/** Head-frame anchors of a head pattern: A the eye, B the mouth, p the jaw turn, q a painter's own number,
    and the motion kind the controller's skin motion reads. */
struct PatternAnchor
{
    juce::Point<float> anchorA, anchorB;
    float p, q;
    int kind;
};

/** One row per pattern byte 0..9. */
extern const PatternAnchor patternAnchors[10];

/** The track the controller's skin motion runs along: a body, the frame at its end, two anchors near the head
    (design frame), the end direction, the end scale, three colours and the look numbers. */
struct MotionTrack
{
    const BodyPath* ribbon = nullptr;
    juce::AffineTransform frame;
    juce::Point<float> anchorA, anchorB, direction;
    float scale = 1.0f;
    juce::Colour colours[3];
    int style = 0;
    int kind = 0;
    bool hasRibbon = false;
};

/** The track along the body of the creature of a BEAST skin seed. */
MotionTrack creatureMotionTrack (std::uint32_t code);

/** The track along the controller outline (the signature body). */
MotionTrack outlineMotionTrack();
