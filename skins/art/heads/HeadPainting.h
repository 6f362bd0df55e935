/*
 * Gathers what a painter needs while it draws one head. A Head binds the graphics context, skin,
 * detail level and the jaw row of one pattern; PathBuilder and the small path functions supply the
 * shapes. Painters write shapes in unturned coordinates, pass lower-jaw points through jaw, and
 * hand the paths to the Head's drawing members. These forward to the shared operations and paint
 * at once, so the order of calls decides what covers what.
 */
#pragma once

// The vocabulary the head painters share while drawing one head; internal to the head painters.

#include <juce_graphics/juce_graphics.h>

#include "skins/art/BodyPath.h"
#include "skins/art/CreaturePrimitives.h"
#include "skins/art/heads/CreatureEye.h"
#include "skins/art/heads/HeadOperations.h"
#include "skins/art/heads/StyleAccents.h"
#include "skins/creature/MotionTrack.h"
#include "skins/creature/SpikeRows.h"

#include <vector>

namespace heads
{
using P = juce::Point<float>;

/** Chained path building: M, L, Q, C, Z as in a path string. */
struct PathBuilder
{
    // Grows with each chained call. Z and open return copies, so a path built on a temporary
    // builder outlives it, and open can be called repeatedly on a builder that is kept.
    juce::Path path;
    PathBuilder& M (P p) { path.startNewSubPath (p); return *this; }
    PathBuilder& L (P p) { path.lineTo (p); return *this; }
    PathBuilder& Q (P c, P p) { path.quadraticTo (c, p); return *this; }
    PathBuilder& C (P c1, P c2, P p) { path.cubicTo (c1, c2, p); return *this; }
    juce::Path Z() { path.closeSubPath(); return path; }
    juce::Path open() const { return path; }
};

// Takes the path by value, so the caller's own path stays open for outlining.
inline juce::Path closedCopy (juce::Path p)
{
    p.closeSubPath();
    return p;
}

// x and y are the top left corner of the bounding box, not the centre.
inline juce::Path ellipsePath (float x, float y, float w, float h)
{
    juce::Path p;
    p.addEllipse (x, y, w, h);
    return p;
}

/** One head being drawn: the skin's colours, the jaw turn of the pattern and the shared fills. */
struct Head
{
    // g, skin and row are references; a Head must not outlive the objects behind them.
    juce::Graphics& g;
    const CreatureSkin& skin;
    int detail;
    // True from detail 2 upwards; painters use it to choose counts and to add the costlier steps.
    bool high;
    P hinge;
    const PatternAnchor& row;

    // pattern indexes patternAnchors directly and has to be valid for it.
    Head (juce::Graphics& graphics, const CreatureSkin& s, int level, int pattern, P jawHinge)
        : g (graphics), skin (s), detail (level), high (level >= 2), hinge (jawHinge), row (patternAnchors[pattern]) {}

    juce::Colour r0 (float t) const { return rampColour (skin.bodyRamp, t); }
    juce::Colour r1 (float t) const { return rampColour (skin.accentRamp, t); }
    juce::Colour r2 (float t) const { return rampColour (skin.bellyRamp, t); }
    juce::Colour c (int n) const { return skin.colour (n); }
    juce::Colour ink() const { return creatureInkColour (skin); }
    P jaw (P p) const { return openJawPoint (hinge, row, p); }
    // The same hinge and angle as jaw uses, packed for the spike rows, which turn their points
    // themselves.
    SpikeTurn turn() const { return { hinge, row.p }; }

    void shadow (const juce::Path& p, float a, float dx, float dy) { paintkit::shadow (g, p, a, dx, dy); }
    void outline (const juce::Path& p, float w, float a) { strokeInkOutline (g, skin, p, w, a); }
    void linear (const juce::Path& p, juce::Colour c1, P p1, juce::Colour c2, P p2)
    {
        paintkit::linear (g, p, c1, p1, c2, p2);
    }
    void sheen (const juce::Path& p, float top, float bottom, float x, float aTop, float aBottom)
    {
        fillPathSheen (g, p, top, bottom, x, aTop, aBottom);
    }
    void belly (const juce::Path& p, P p1, P p2) { fillPathBelly (g, skin, p, p1, p2); }
    void fill (const juce::Path& p, juce::Colour colour) { paintkit::fill (g, p, colour); }
    void stroke (const juce::Path& p, float w, juce::Colour colour, bool rounded = false,
                 juce::AffineTransform t = {})
    {
        paintkit::stroke (g, p, w, colour, rounded, t);
    }
    // Sets the context's colour and leaves it set, so later direct drawing on g has to choose its
    // own.
    void line (P a, P b, float w, juce::Colour colour)
    {
        g.setColour (colour);
        g.drawLine ({ a, b }, w);
    }
    void tube (P p0, P c1, P c2, P p3, int n, float w0, float w1, float shade)
    {
        paintTube (g, skin, sampleCubic (p0, c1, c2, p3, n), w0, w1, shade, detail);
    }
    void eye (P centre, float rx, float ry, float turnBy, EyeKind kind)
    {
        paintCreatureEye (g, skin, centre, rx, ry, turnBy, kind, detail);
    }
    // Takes the points in a fixed order and sorts them into the named anchors. They are passed on
    // as given, so a point that should follow the jaw must already have gone through jaw.
    void accents (P d0, P d1, P d2, P snout, P mouth, P chin0, P chin1, P eyeCentre, float eyeSize)
    {
        AccentAnchors a;
        a.dorsal[0] = d0;
        a.dorsal[1] = d1;
        a.dorsal[2] = d2;
        a.snout = snout;
        a.mouth = mouth;
        a.chin[0] = chin0;
        a.chin[1] = chin1;
        a.eye = eyeCentre;
        a.eyeSize = eyeSize;
        paintStyleAccents (g, skin, a, detail);
    }
};
} // namespace heads
