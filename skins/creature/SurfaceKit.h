#pragma once

#include "skins/art/CreaturePrimitives.h"
#include "skins/creature/CreaturePainter.h"
#include "skins/creature/BodyPoints.h"

// The light model and colour reads the body surface, its scales and its markings share.
namespace surfacekit
{
struct Surface
{
    CreaturePaint& paint;
    paintkit::Body b;

    explicit Surface (CreaturePaint& p) : paint (p), b { *p.ribbon, p.count } {}

    juce::Colour body (float t) const noexcept { return rampColour (paint.skin->bodyRamp, t); }
    juce::Colour accent (float t) const noexcept { return rampColour (paint.skin->accentRamp, t); }
    juce::Colour belly (float t) const noexcept { return rampColour (paint.skin->bellyRamp, t); }

    float light0 (float x, int i) const noexcept
    {
        float spec = 0.0f;
        return tubeLight (x, b.nrm (i), spec) * 1.22f + 0.08f;
    }
    float light (float x, int i) const noexcept { return paintkit::clamp01 (std::min (light0 (x, i), 1.0f)); }
    float lightS (float s, float x, int i) const noexcept { return paintkit::clamp01 (s * std::min (light0 (x, i), 1.0f)); }
    bool hidden (juce::Point<float> p) const noexcept { return paint.onScreen (p); }
};
} // namespace surfacekit

/** The across-factor where the family's belly begins. */
float bellyLineFactor (const CreaturePaint& paint) noexcept;

/** W[i] with the index clamped; below 0 gives W[0]. */
float widthAt (const CreaturePaint& paint, int i) noexcept;

/** A closed band across the body between ribbon indices a and b, from factor k1 to k2, overlapping 0.8 along
    the tangent so neighbouring bands leave no seam. */
void bandQuad (juce::Path& path, const BodyPath& ribbon, int a, int b, float k1, float k2, juce::Point<float> tangent);
