/*
 * Builds the data that skin motion runs along, either for a creature code or for the controller
 * outline. Anchors are given in head units and moved into the design frame by the head transform,
 * so they follow the end of the body and its scale. The track points at its ribbon without owning
 * it, but copies the colours.
 */
#include "skins/creature/MotionTrack.h"

#include "skins/creature/BodyRibbon.h"
#include "skins/creature/CreatureSkin.h"

#include <algorithm>

// The pattern number is the row index, so the order of rows must stay as it is.
const PatternAnchor patternAnchors[10] = {
    { { 63, -21 }, { 130, 17 }, 0.36f, 157, 0 }, { { 70, -13 }, { 100, 24 }, 0.62f, 122, 1 },
    { { 58, -18 }, { 128, 16 }, 0.32f, 149, 1 }, { { 64, -20 }, { 104, 22 }, 0.36f, 120, 0 },
    { { 46, -14 }, { 106, 12 }, 0.3f, 124, 2 },  { { 76, -8 }, { 108, 26 }, 0.42f, 163, 1 },
    { { 58, -8 }, { 125, 4 }, 0.0f, 126, 3 },    { { 60, -8 }, { 140, 10 }, 0.26f, 158, 2 },
    { { 44, -6 }, { 88, 31 }, 0.0f, 164, 1 },    { { 56, -16 }, { 130, 16 }, 0.34f, 156, 0 }
};

MotionTrack creatureMotionTrack (std::uint32_t code)
{
    const auto skin = makeCreatureSkin (code);
    const auto& row = skin.creature();

    MotionTrack track;
    track.ribbon = bodyRibbon (skin);
    const auto& ribbon = *track.ribbon;
    const int n = ribbon.size();
    track.frame = headFrame (ribbon);
    // With a last width of 50 the scale is 1.25, so an anchor at (70, -13) lands 87.5 forward of
    // the head end and 16.25 to the side.
    track.scale = n >= 1 ? ribbon.widths.back() / 40.0f : 1.0f;

    const auto& anchors = patternAnchors[std::min<int> (row.pattern, 9)];
    track.anchorA = anchors.anchorA.transformedBy (track.frame);
    track.anchorB = anchors.anchorB.transformedBy (track.frame);

    if (n >= 2)
    {
        const auto d = ribbon.points[(size_t) n - 1] - ribbon.points[(size_t) std::max (n - 2, 0)];
        // The floor on the length turns two coinciding end points into a zero direction instead of
        // a division by zero.
        track.direction = d / std::max (d.getDistanceFromOrigin(), 0.0001f);
    }
    else
        track.direction = { 1.0f, 0.0f };

    for (int i = 0; i < 3; ++i)
        track.colours[i] = skin.glow[i];
    track.style = row.style;
    track.kind = anchors.kind;
    track.hasRibbon = n > 1;
    return track;
}

MotionTrack outlineMotionTrack()
{
    MotionTrack track;
    const auto& outline = signatureBodyPath();
    track.ribbon = &outline;
    track.frame = signatureHeadTransform();
    track.anchorA = juce::Point<float> (62.0f, -21.0f).transformedBy (track.frame);
    track.anchorB = juce::Point<float> (132.0f, 12.0f).transformedBy (track.frame);
    const auto n = outline.normals.back();
    // A quarter turn of the end normal gives the forward direction: normal (0, 1) becomes (1, 0).
    track.direction = { n.y, -n.x };
    track.scale = outline.widths.back() / 40.0f;
    track.colours[0] = juce::Colour (0xFFE8261A);
    track.colours[1] = juce::Colour (0xFFFF8A1E);
    track.colours[2] = juce::Colour (0xFFFFF0B0);
    track.style = 0;
    track.kind = 0;
    track.hasRibbon = true;
    return track;
}
