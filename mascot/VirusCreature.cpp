// VARER.EXE, the virus creature: a purple furry ape with glowing slit eyes, fangs, a stitched scar and a circuit
// glowing on its chest. It is rebuilt from paths on every frame and drawn several times per frame by the pop-up
// scene, so the fur uses fixed seeds (it must not shimmer) and nothing here allocates beyond its own paths.

#include "mascot/GagArt.h"

#include <cmath>

namespace
{
// The palette shared by all body parts. Except for the scar these are opaque, and the drawing code
// lowers the alpha where a colour has to blend.
const juce::Colour mainFur (0xff7a3fe0);
const juce::Colour darkFur (0xff3a1580);
const juce::Colour lightFur (0xffa47cf5);
const juce::Colour pale (0xffcdb3fa);
const juce::Colour mid (0xff8e70cf);
const juce::Colour highlight (0xffeee4ff);
const juce::Colour ink (0xff14072a);
const juce::Colour green (0xff5dff8a);
const juce::Colour magenta (0xffff2bd6);
const juce::Colour mouthInside (0xff3a0a2a);
const juce::Colour tongue (0xff8a2050);
const juce::Colour gums (0xffd4608f);
const juce::Colour lowerTeeth (0xffe8e0f0);
// Carries its own alpha, 230 of 255, so a little of the fur colour shows through.
const juce::Colour scar (0xe6ffd6ec);

using P = juce::Point<float>;

/** Each channel moved towards white by dividing its distance from white by k (k < 1 darkens). */
juce::Colour darkened (juce::Colour c, float k)
{
    // The red of mid, 142, with k 0.7407 becomes 255 - 113 / 0.7407, about 102. Dark channels can
    // fall below 0, hence the clamp. k must not be 0.
    const auto ch = [k] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (255.0f - (255.0f - (float) v) / k)); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

juce::Colour spikeFur() { return darkFur.interpolatedWith (mainFur, 0.3f); }

/** The line widths and the fur's drawing operations at one creature size. */
struct Fur
{
    juce::Graphics& g;
    // One hundredth of the creature's size in the current drawing units; nearly every length below
    // is a multiple of it.
    float u;

    // The widths have a floor so that lines don't vanish on a small creature: at u = 0.5 this
    // would be 0.45 but stays 1.
    float outline() const { return std::max (0.9f * u, 1.0f); }
    float thick() const { return std::max (1.35f * u, 1.3f); }
    float thin() const { return std::max (0.4f * u, 0.5f); }

    void strokeRound (const juce::Path& p, float width) const
    {
        g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void line (P a, P b, juce::Colour c, float width) const
    {
        juce::Path p;
        p.startNewSubPath (a);
        p.lineTo (b);
        // Leaves this colour set in the context, so a caller must set its own again before it
        // draws more.
        g.setColour (c);
        strokeRound (p, width);
    }

    // Fills with a gradient from light at one point to dark at the other, then inks the edge. The
    // points needn't touch the shape: beyond them the end colours simply continue.
    void fillFurPart (const juce::Path& shape, P from, P to) const
    {
        g.setGradientFill (juce::ColourGradient (lightFur, from, darkFur, to, false));
        g.fillPath (shape);
        g.setColour (ink.withAlpha (0.9f));
        strokeRound (shape, outline());
    }

    // Gives a filled shape volume: a light rim towards the top left and a shadow towards the
    // bottom right, both scaled by k. It tints the inner half of an outline already drawn, so
    // parts that want a crisp edge stroke it again afterwards.
    void shadeFurPart (const juce::Path& shape, float k) const
    {
        const auto b = shape.getBounds();
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (shape);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.38f * k), b.getTopLeft(),
                                                 juce::Colours::white.withAlpha (0.0f), b.getCentre(), false));
        // The stroke straddles the edge and the clip cuts off the outer half, so the light rim is
        // 1.6 u wide.
        g.strokePath (shape, juce::PathStrokeType (3.2f * u));
        // Starts clear at the centre of the bounds, so the upper left half keeps its colour.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), b.getCentre(),
                                                 juce::Colours::black.withAlpha (0.36f * k), b.getBottomRight(), false));
        g.fillPath (shape);
    }

    // Scatters short hairs over the bounds. The seed makes every frame draw the same numbers, so
    // the hairs keep their places and scale with the bounds. Count is the number of tries: with an
    // inside path, points that miss it are dropped and not replaced.
    void drawFurTufts (juce::Rectangle<float> bounds, int count, int seed, const juce::Path* inside) const
    {
        juce::Random random (seed);
        const juce::PathStrokeType stroke (std::max (0.45f * u, 0.6f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        juce::Path light, dark;
        for (int i = 0; i < count; ++i)
        {
            // The order of the random calls is part of the look: adding, removing or swapping one
            // rearranges the hairs that follow.
            const float py = bounds.getY() + bounds.getHeight() * random.nextFloat();
            const float px = bounds.getX() + bounds.getWidth() * random.nextFloat();
            const P p (px, py);
            if (inside != nullptr && ! inside->contains (p))
                continue;
            const float angle = 1.2f + 0.8f * random.nextFloat();  // pointing down
            const float length = (2.5f + 3.0f * random.nextFloat()) * u;
            const P d (length * std::cos (angle), length * std::sin (angle));
            // Every third try goes to the light path. Collecting hairs in two paths needs only two
            // strokes, however many hairs there are.
            auto& into = i % 3 == 0 ? light : dark;
            into.startNewSubPath (p);
            // The control point sits one u to the right of the middle, which bends the hair.
            into.quadraticTo (p + d * 0.5f + P (u, 0.0f), p + d);
        }
        g.setColour (lightFur.withAlpha (0.55f));
        g.strokePath (light, stroke);
        g.setColour (darkFur.withAlpha (0.5f));
        g.strokePath (dark, stroke);
    }

    // Hairs may root anywhere in the bounds and are cut at the shape's edge. The inside test of
    // drawFurTufts differs: it checks only the root, so a hair may hang over the edge.
    void drawClippedTufts (const juce::Path& shape, int count, int seed) const
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (shape);
        drawFurTufts (shape.getBounds(), count, seed, nullptr);
    }

    /** Shaggy spikes along the outline above limitY, pointing away from centre. */
    void drawOutlineFur (const juce::Path& shape, P centre, float step, float length, float limitY, int seed) const
    {
        // A step of zero would keep the walk below from ever ending; the negated tests also turn
        // away NaN.
        if (! (step > 0.0f) || ! (length > 0.0f))
            return;
        juce::Random random (seed);
        juce::Path spikes;
        float carry = 0.0f;  // distance still to walk before the next spike
        // Turns the curves into short straight pieces, so spikes can be spaced by distance along
        // the outline.
        for (juce::PathFlatteningIterator it (shape, {}, 0.5f); it.next();)
        {
            const P a (it.x1, it.y1), b (it.x2, it.y2);
            const float segment = a.getDistanceFrom (b);
            // A piece of no length has no direction, and dividing by it would spoil every point
            // after it.
            if (segment <= 0.0f)
                continue;
            const P along = (b - a) / segment;
            float at = carry;
            // With step 4 and a piece 10 long, spikes stand at 0, 4 and 8; at ends on 12, so carry
            // becomes 2 and the next spike is again 4 from the last, even round a corner.
            for (; at < segment; at += step)
            {
                const P p = a + along * at;
                // Skipped places still count as steps but use no random number, so moving limitY
                // changes the lengths of the spikes after it.
                if (p.y >= limitY)
                    continue;
                P out = p - centre;
                const float outLength = out.getDistanceFromOrigin();
                // A point exactly on the centre has no outward direction, so the normal of the
                // outline is used.
                out = outLength > 0.0f ? out / outLength : P (-along.y, along.x);
                // Between 0.6 and 1.4 times the given length, for a ragged edge.
                const float tipLength = (0.6f + 0.8f * random.nextFloat()) * length;
                const P side (-out.y, out.x);
                // Each base reaches 0.7 of a step to both sides, so neighbours overlap and leave
                // no gaps.
                const P half = along * (0.7f * step);
                const P tip = p + out * tipLength + side * (0.3f * tipLength);  // a slight curl
                spikes.startNewSubPath (p - half);
                spikes.quadraticTo (p - half * 0.3f + out * (0.6f * tipLength), tip);
                spikes.quadraticTo (p + half * 0.5f + out * (0.4f * tipLength), p + half);
                spikes.closeSubPath();
            }
            carry = at - segment;
        }
        g.setColour (spikeFur());
        g.fillPath (spikes);
        g.setColour (ink.withAlpha (0.9f));
        // The bases are inked as well; callers draw the body part afterwards, which covers them
        // and leaves the tips.
        strokeRound (spikes, 0.8f * outline());
    }

    // Draws an arm from shoulder s to hand h: upper arm, forearm, then the hand over both. The
    // sign of bend picks the side the elbow leaves the straight line on. With the hand right below
    // the shoulder the normal is (-1, 0), so bend 1 moves the elbow 5 u to the left.
    void drawCreatureArm (P s, P h, float bend, int seed) const
    {
        const P d = h - s;
        // The floor avoids a division by zero when the hand lies on the shoulder; the elbow then
        // falls on the same point.
        const float len = std::max (d.getDistanceFromOrigin(), 0.001f);
        const P normal (-d.y / len, d.x / len);
        const P elbow = (s + h) * 0.5f + normal * (5.0f * u * bend);

        const auto upper = gagArt::limbPath (s, elbow, 15.0f * u, 11.0f * u);
        // Only the upper half of the upper arm gets spikes, and they come first so that the fill
        // hides their roots.
        drawOutlineFur (upper, (s + elbow) * 0.5f, 3.6f * u, 3.4f * u, (s.y + elbow.y) * 0.5f + 2.0f * u, seed);
        fillFurPart (upper, s, elbow);
        shadeFurPart (upper, 0.9f);
        // One arm uses seed, seed + 1 and seed + 2, so the seeds of two arms must lie at least 3
        // apart to give different fur.
        drawClippedTufts (upper, 16, seed + 1);

        // Painted after the upper arm to cover its end; being 12 u wide against 11 u there, it
        // hides the joint.
        const auto fore = gagArt::limbPath (elbow, h, 12.0f * u, 9.0f * u);
        fillFurPart (fore, elbow, h);
        shadeFurPart (fore, 0.9f);
        drawClippedTufts (fore, 12, seed + 2);

        juce::Path hand;
        hand.addRoundedRectangle (h.x - 7.0f * u, h.y - 5.5f * u, 14.0f * u, 11.0f * u, 4.5f * u);
        g.setGradientFill (juce::ColourGradient (pale, h.x - 5.0f * u, h.y - 5.0f * u, mid, h.x + 6.0f * u, h.y + 6.0f * u, false));
        g.fillPath (hand);
        g.setColour (ink);
        strokeRound (hand, outline());
        g.setColour (highlight.withAlpha (0.75f));
        for (int i = 0; i < 4; ++i)
            g.fillEllipse (h.x - 6.3f * u + 3.5f * u * (float) i, h.y - 5.0f * u, 2.6f * u, 1.7f * u);
        for (int i = 1; i <= 3; ++i)
        {
            // Three lines at -3.5, 0 and 3.5 u split the 14 u wide hand into four fingers, one
            // under each highlight.
            const float fx = h.x - 7.0f * u + 3.5f * u * (float) i;
            line ({ fx, h.y - 2.6f * u }, { fx, h.y + 5.0f * u }, ink.withAlpha (0.8f), thin());
        }
        // Placed the same way on both hands, without mirroring.
        juce::Path thumb;
        thumb.addRoundedRectangle (h.x - 5.5f * u, h.y + 0.4f * u, 8.0f * u, 3.4f * u, 1.7f * u);
        g.setColour (mid);
        g.fillPath (thumb);
        g.setColour (ink);
        strokeRound (thumb, 1.4f * thin());
        g.setColour (highlight.withAlpha (0.8f));
        g.fillEllipse (h.x + 0.4f * u, h.y + u, 1.8f * u, 1.2f * u);
    }
};

// The torso outline about the centre line x, from 30 u above yh to 27 u below. The left side
// repeats the right with the signs of x turned, so change both together. It is built more than
// once per frame, and the calls need the same arguments to line up.
juce::Path torsoShape (float x, float yh, float u)
{
    juce::Path p;
    p.startNewSubPath (x, yh - 30.0f * u);
    p.cubicTo (x + 14.0f * u, yh - 30.0f * u, x + 25.0f * u, yh - 27.0f * u, x + 28.0f * u, yh - 17.0f * u);
    p.quadraticTo (x + 30.5f * u, yh - 8.0f * u, x + 30.0f * u, yh + 2.0f * u);
    p.cubicTo (x + 29.0f * u, yh + 17.0f * u, x + 20.0f * u, yh + 27.0f * u, x, yh + 27.0f * u);
    p.cubicTo (x - 20.0f * u, yh + 27.0f * u, x - 29.0f * u, yh + 17.0f * u, x - 30.0f * u, yh + 2.0f * u);
    p.quadraticTo (x - 30.5f * u, yh - 8.0f * u, x - 28.0f * u, yh - 17.0f * u);
    p.cubicTo (x - 25.0f * u, yh - 27.0f * u, x - 14.0f * u, yh - 30.0f * u, x, yh - 30.0f * u);
    p.closeSubPath();
    return p;
}

// The head about (x, Y): 20 u to each side, 26 u up and 22 u down. It runs the same way round as
// the torso, which drawScanLine needs when it joins the two.
juce::Path headShape (float x, float Y, float u)
{
    juce::Path p;
    p.startNewSubPath (x, Y - 26.0f * u);
    p.cubicTo (x + 13.0f * u, Y - 26.0f * u, x + 20.0f * u, Y - 17.0f * u, x + 20.0f * u, Y - 4.0f * u);
    p.cubicTo (x + 20.0f * u, Y + 12.0f * u, x + 12.0f * u, Y + 22.0f * u, x, Y + 22.0f * u);
    p.cubicTo (x - 12.0f * u, Y + 22.0f * u, x - 20.0f * u, Y + 12.0f * u, x - 20.0f * u, Y - 4.0f * u);
    p.cubicTo (x - 20.0f * u, Y - 17.0f * u, x - 13.0f * u, Y - 26.0f * u, x, Y - 26.0f * u);
    p.closeSubPath();
    return p;
}

juce::Path muzzleShape (float x, float Y, float u)
{
    // The pale face: two lobes round the eyes, widening over the cheeks to the chin.
    juce::Path p;
    // Starts in the notch between the lobes; both halves end here, so the first and last points
    // must match.
    p.startNewSubPath (x, Y - 9.0f * u);
    p.quadraticTo (x + 6.0f * u, Y - 14.5f * u, x + 12.0f * u, Y - 11.0f * u);
    p.cubicTo (x + 17.0f * u, Y - 7.0f * u, x + 16.5f * u, Y + 4.0f * u, x + 15.0f * u, Y + 10.0f * u);
    p.cubicTo (x + 13.0f * u, Y + 17.0f * u, x + 7.0f * u, Y + 20.0f * u, x, Y + 20.0f * u);
    p.cubicTo (x - 7.0f * u, Y + 20.0f * u, x - 13.0f * u, Y + 17.0f * u, x - 15.0f * u, Y + 10.0f * u);
    p.cubicTo (x - 16.5f * u, Y + 4.0f * u, x - 17.0f * u, Y - 7.0f * u, x - 12.0f * u, Y - 11.0f * u);
    p.quadraticTo (x - 6.0f * u, Y - 14.5f * u, x, Y - 9.0f * u);
    p.closeSubPath();
    return p;
}

// A closed band: the top edge runs left to right over both eyes, then the lower edge comes back.
// The dip at the centre makes the frown.
juce::Path browShape (float x, float Y, float u)
{
    juce::Path p;
    p.startNewSubPath (x - 13.0f * u, Y - 3.0f * u);
    p.quadraticTo (x - 9.0f * u, Y - 11.5f * u, x - 2.0f * u, Y - 9.0f * u);
    p.quadraticTo (x, Y - 8.4f * u, x + 2.0f * u, Y - 9.0f * u);
    p.quadraticTo (x + 9.0f * u, Y - 11.5f * u, x + 13.0f * u, Y - 3.0f * u);
    p.quadraticTo (x + 11.0f * u, Y - 2.5f * u, x + 9.0f * u, Y - 5.6f * u);
    p.quadraticTo (x + 5.0f * u, Y - 8.0f * u, x + 1.0f * u, Y - 5.5f * u);
    p.quadraticTo (x, Y - 4.6f * u, x - 1.0f * u, Y - 5.5f * u);
    p.quadraticTo (x - 5.0f * u, Y - 8.0f * u, x - 9.0f * u, Y - 5.6f * u);
    p.quadraticTo (x - 11.0f * u, Y - 2.5f * u, x - 13.0f * u, Y - 3.0f * u);
    p.closeSubPath();
    return p;
}

juce::Path mouthShape (float x, float Y, float u)
{
    juce::Path p;
    // Halfway along, such a curve lies midway between the line of its ends and its control point:
    // (8 + 13) / 2 gives 10.5 and (8 + 24) / 2 gives 16.
    p.startNewSubPath (x - 9.0f * u, Y + 8.0f * u);
    p.quadraticTo (x, Y + 13.0f * u, x + 9.0f * u, Y + 8.0f * u);   // upper lip, 10.5 at the middle
    p.quadraticTo (x, Y + 24.0f * u, x - 9.0f * u, Y + 8.0f * u);   // lower lip, through 16
    p.closeSubPath();
    return p;
}

// Draws one leg: s is -1 for the left and 1 for the right, m moves the foot sideways. The hip
// hangs on the bobbing yh while the foot is placed from the ground y, so the leg stretches and
// shortens as the body moves and the foot doesn't leave the floor.
void drawLeg (const Fur& fur, float x, float y, float yh, float u, float s, float m)
{
    auto& g = fur.g;
    const P hip (x + 10.0f * u * s, yh + 15.0f * u);
    // The knee follows the foot by 0.4 of its movement and the hip not at all, so the leg swings
    // from the hip.
    const P knee (x + 15.0f * u * s + 0.4f * m, yh + 25.0f * u);
    const P foot (x + 13.0f * u * s + m, y - 4.0f * u);

    const auto thigh = gagArt::limbPath (hip, knee, 14.0f * u, 10.0f * u);
    fur.fillFurPart (thigh, hip, knee);
    fur.shadeFurPart (thigh, 0.8f);
    // Seeds 30 and 32, so the two legs don't carry the same hairs.
    fur.drawClippedTufts (thigh, 12, 31 + (int) s);
    const auto shin = gagArt::limbPath (knee, foot, 10.0f * u, 7.0f * u);
    fur.fillFurPart (shin, knee, foot);
    fur.shadeFurPart (shin, 0.8f);

    // The foot points outwards: its middle lies 1.5 u further from the body than the ankle.
    const float k = foot.x + 1.5f * u * s;
    juce::Path sole;
    sole.addRoundedRectangle (k - 7.0f * u, y - 6.0f * u, 14.0f * u, 6.0f * u, 3.0f * u);
    g.setGradientFill (juce::ColourGradient (pale, k - 5.0f * u, y - 6.0f * u, mid, k + 6.0f * u, y, false));
    g.fillPath (sole);
    g.setColour (ink);
    fur.strokeRound (sole, fur.outline());
    for (int i = 0; i < 4; ++i)
    {
        // Four toes of 3.6 u make 14.4 u, slightly wider than the 14 u sole they cover.
        const juce::Rectangle<float> toe (k - 7.2f * u + 3.6f * u * (float) i, y - 3.0f * u, 3.6f * u, 3.3f * u);
        g.setColour (mid);
        g.fillEllipse (toe);
        g.setColour (ink);
        g.drawEllipse (toe, fur.thin());
        g.setColour (highlight.withAlpha (0.85f));
        g.fillEllipse (toe.getX() + 0.9f * u, toe.getY() + 0.5f * u, 1.4f * u, 0.9f * u);
    }
}

// Draws the glowing lines on the chest at brightness m, which is used directly as alpha and should
// stay within 0 to 1. Three traces leave the hub; a fourth, lower down, stands alone.
void drawCircuit (const Fur& fur, float x, float yh, float u, float m)
{
    auto& g = fur.g;
    const P hub (x + 8.0f * u, yh - 11.5f * u);
    const auto at = [&] (float dx, float dy) { return P (x + dx * u, yh + dy * u); };
    juce::Path traces;
    traces.startNewSubPath (hub);
    traces.lineTo (at (12.0f, -16.0f));
    traces.lineTo (at (21.0f, -16.0f));
    traces.startNewSubPath (hub);
    traces.lineTo (at (3.5f, -6.5f));
    traces.lineTo (at (3.5f, 1.0f));
    traces.lineTo (at (-1.5f, 5.0f));
    traces.startNewSubPath (hub);
    traces.lineTo (at (-3.0f, -11.5f));
    traces.lineTo (at (-9.0f, -11.5f));
    traces.lineTo (at (-13.0f, -7.5f));
    traces.startNewSubPath (at (-9.0f, 8.0f));
    traces.lineTo (at (-3.0f, 12.0f));
    traces.lineTo (at (5.0f, 12.0f));

    // The glow: the same lines, wide and faint, beneath the thin bright ones.
    g.setColour (green.withAlpha (0.25f * m));
    fur.strokeRound (traces, 3.0f * u);
    g.setColour (green.withAlpha (0.9f * m));
    fur.strokeRound (traces, std::max (0.7f * u, 0.7f));
    g.setColour (green.withAlpha (m));
    const float dot = 1.4f * u;
    // The outer ends of the three hub traces and both ends of the loose one.
    for (auto end : { at (21.0f, -16.0f), at (-1.5f, 5.0f), at (-13.0f, -7.5f), at (-9.0f, 8.0f), at (5.0f, 12.0f) })
        g.fillEllipse (end.x - dot, end.y - dot, 2.0f * dot, 2.0f * dot);

    g.setColour (green.withAlpha (0.3f * m));
    g.fillEllipse (hub.x - 6.5f * u, hub.y - 6.5f * u, 13.0f * u, 13.0f * u);
    juce::Path hexagon;
    for (int k = 0; k < 6; ++k)
    {
        // Starting at 30 degrees puts one corner straight up and one straight down.
        const float angle = juce::degreesToRadians (30.0f + 60.0f * (float) k);
        const P corner (hub.x + 3.4f * u * std::cos (angle), hub.y + 3.4f * u * std::sin (angle));
        k == 0 ? hexagon.startNewSubPath (corner) : hexagon.lineTo (corner);
    }
    hexagon.closeSubPath();
    g.setColour (ink);
    g.fillPath (hexagon);
    // The hub dims less than the traces: at m = 0.1 its alpha is still 0.64. The dot drawn after
    // it shares this colour.
    g.setColour (green.withAlpha (juce::jlimit (0.0f, 1.0f, 0.6f + 0.4f * m)));
    g.strokePath (hexagon, juce::PathStrokeType (std::max (0.8f * u, 0.7f)));
    g.fillEllipse (hub.x - dot, hub.y - dot, 2.0f * dot, 2.0f * dot);
}

// Draws the torso from back to front: spikes, fill, shading, hairs, then belly and chest plates
// over the fur. The heavy torso outline isn't drawn here; drawVirusCreature adds it after the
// circuit.
void drawBody (const Fur& fur, float x, float yh, float u)
{
    auto& g = fur.g;
    const auto torso = torsoShape (x, yh, u);
    // Spikes point away from a spot 4 u below the middle and stop 2 u above yh, leaving the lower
    // body smooth.
    fur.drawOutlineFur (torso, { x, yh + 4.0f * u }, 4.2f * u, 4.6f * u, yh - 2.0f * u, 11);
    fur.fillFurPart (torso, { x - 12.0f * u, yh - 22.0f * u }, { x + 14.0f * u, yh + 24.0f * u });
    fur.shadeFurPart (torso, 1.0f);
    // Passed as an inside test, not a clip, so hairs near the edge may hang over it.
    fur.drawFurTufts (torso.getBounds(), 90, 11, &torso);

    g.setGradientFill (juce::ColourGradient (pale, x - 6.0f * u, yh - 4.0f * u, mid, x + 8.0f * u, yh + 16.0f * u, false));
    g.fillEllipse (x - 10.0f * u, yh - 6.0f * u, 20.0f * u, 22.0f * u);

    // Two plates, each 15 u wide, that meet on the centre line.
    for (float left : { x - 15.0f * u, x })
    {
        const juce::Rectangle<float> plate (left, yh - 17.0f * u, 15.0f * u, 12.0f * u);
        g.setGradientFill (juce::ColourGradient (highlight, plate.getX() + 3.0f * u, plate.getY(), mid,
                                                 plate.getRight() - 2.0f * u, plate.getBottom(), false));
        g.fillEllipse (plate);
        g.setColour (darkened (mid, 0.7407f).withAlpha (0.85f));
        g.drawEllipse (plate, std::max (0.6f * u, 0.6f));
        juce::Path crease;
        // Angles run clockwise from 12 o'clock, so 2.0 to 4.2 passes through the bottom and gives
        // the lower edge of the plate.
        crease.addCentredArc (left + 7.5f * u, plate.getCentreY() + u, 6.3f * u, 5.04f * u, 0.0f, 2.0f, 4.2f, true);
        g.setColour (ink.withAlpha (0.35f));
        fur.strokeRound (crease, std::max (0.9f * u, 0.7f));
    }

    for (int k = 0; k < 3; ++k)
        for (float left : { x - 8.2f * u, x + 0.6f * u })
        {
            // Rows start at -4.2, 1.4 and 7.0 u; with plates 5 u high, 0.6 u stays free between
            // them. The columns leave 1.2 u at the centre.
            const juce::Rectangle<float> plate (left, yh + (5.6f * (float) k - 4.2f) * u, 7.6f * u, 5.0f * u);
            g.setGradientFill (juce::ColourGradient (highlight.withAlpha (0.9f), plate.getTopLeft(), mid, plate.getBottomRight(), false));
            g.fillRoundedRectangle (plate, 2.0f * u);
            g.setColour (darkened (mid, 0.7143f).withAlpha (0.8f));
            g.drawRoundedRectangle (plate, 2.0f * u, fur.thin());
        }

    g.setColour (ink.withAlpha (0.65f));
    g.fillEllipse (x - u, yh + 13.2f * u, 2.0f * u, 2.4f * u);
    // Five lines that fan out downwards: the outer ones go from 1.8 u to 4.2 u off the centre.
    for (int j = -2; j <= 2; ++j)
        fur.line ({ x + 0.9f * u * (float) j, yh - 18.5f * u }, { x + 2.1f * u * (float) j, yh - 14.5f * u },
                  darkFur.withAlpha (0.8f), fur.thin());
}

// Draws both ears, with s as the mirror sign. It must run before the head is filled: an ear
// reaches from 13.5 to 24.5 u off the centre and the head covers up to 20 u.
void drawEars (const Fur& fur, float x, float Y, float u)
{
    auto& g = fur.g;
    for (float s : { -1.0f, 1.0f })
    {
        const P c (x + 19.0f * u * s, Y + u);
        g.setColour (darkFur);
        g.fillEllipse (c.x - 5.5f * u, c.y - 6.0f * u, 11.0f * u, 12.0f * u);
        g.setColour (ink);
        g.drawEllipse (c.x - 5.5f * u, c.y - 6.0f * u, 11.0f * u, 12.0f * u, fur.outline());
        g.setColour (mid);
        g.fillEllipse (c.x - 3.0f * u, c.y - 3.5f * u, 6.0f * u, 7.0f * u);
        juce::Path fold;
        // Multiplying the angles by s sweeps the arc the other way on the left ear, which mirrors
        // it.
        fold.addCentredArc (x + 19.5f * u * s, Y + u, 1.8f * u, 2.4f * u, 0.0f, 0.3f * s, 2.9f * s, true);
        g.setColour (darkened (mid, 0.6897f));
        fur.strokeRound (fold, 1.3f * fur.thin());
    }
}

// Five overlapping spikes on the crown, the middle one tallest: tips at 30.5, 28.1 and 25.7 u
// above Y going outwards. Their bases lie 19 u above Y, inside the head, so the head drawn later
// hides them.
void drawHair (const Fur& fur, float x, float Y, float u)
{
    juce::Path spikes;
    for (int l = -2; l <= 2; ++l)
    {
        const float fl = (float) l;
        const P left (x + (3.4f * fl - 2.6f) * u, Y - 19.0f * u);
        const P right (x + (3.4f * fl + 2.6f) * u, Y - 19.0f * u);
        const P tip (x + 5.0f * fl * u, Y + (2.4f * std::abs (fl) - 30.5f) * u);
        spikes.startNewSubPath (left);
        spikes.quadraticTo ((left + tip) * 0.5f + P (-1.6f * u, 0.0f), tip);
        spikes.quadraticTo ((right + tip) * 0.5f + P (1.2f * u, 0.5f * u), right);
        spikes.closeSubPath();
    }
    fur.g.setColour (spikeFur());
    fur.g.fillPath (spikes);
    fur.g.setColour (ink);
    fur.strokeRound (spikes, fur.outline());
}

// Draws both eyes in layers: dark socket, green glow, bright iris, slit, highlights and lower lid.
// The time t drives a pulse and a short glitch, and facing shifts only the slit.
void drawEyes (const Fur& fur, float x, float Y, float u, float t, float facing)
{
    auto& g = fur.g;
    // Runs from 0.4 to 1.0, so the glow's alpha lies between 0.16 and 0.4.
    const float q = 0.7f + 0.3f * std::sin (11.0f * t);
    // A cycle lasts 1 / 1.7 s, about 0.59 s, and the bar shows for the first 8 percent of it,
    // roughly 0.05 s.
    const bool glitch = std::fmod (1.7f * t, 1.0f) < 0.08f;
    for (float s : { -1.0f, 1.0f })
    {
        const P e (x + 6.0f * u * s, Y - 3.5f * u);
        // Sizes and offsets are in u from the centre of this eye. Offsets aren't mirrored, so the
        // slit and the highlights move to the same side in both eyes.
        const auto oval = [&] (float w, float h, float dx = 0.0f, float dy = 0.0f)
        { return juce::Rectangle<float> (w * u, h * u).withCentre (e + P (dx * u, dy * u)); };
        g.setColour (ink);
        g.fillEllipse (oval (8.4f, 6.0f));
        g.setColour (green.withAlpha (0.4f * q));
        g.fillEllipse (oval (11.0f, 9.0f));
        g.setColour (green);
        g.fillEllipse (oval (6.0f, 4.4f));
        g.setColour (ink);
        g.fillEllipse (oval (1.4f, 4.0f, 0.8f * facing));
        g.setColour (juce::Colours::white.withAlpha (0.85f));
        g.fillEllipse (oval (1.3f, 1.1f, -1.4f, -1.0f));
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        g.fillEllipse (oval (0.8f, 0.7f, 1.5f, 1.0f));
        juce::Path lid;
        lid.addCentredArc (e.x, e.y + 1.2f * u, 3.8f * u, 3.0f * u, 0.0f, 2.1f, 4.2f, true);
        g.setColour (darkened (mid, 0.7692f).withAlpha (0.8f));
        fur.strokeRound (lid, fur.thin());
        if (glitch)
        {
            g.setColour (magenta.withAlpha (0.8f));
            g.fillRect (e.x - 5.0f * u, e.y - 0.6f * u, 10.0f * u, 1.2f * u);
        }
    }
}

// Adds the scar, nose and cheek lines on top of the finished face; called earlier, they would
// vanish under the muzzle.
void drawFaceDetails (const Fur& fur, float x, float Y, float u)
{
    auto& g = fur.g;
    const auto at = [&] (float dx, float dy) { return P (x + dx * u, Y + dy * u); };

    // The scar, each cut crossed by two stitches.
    for (auto cut : { std::pair<P, P> { at (-10.5f, -13.0f), at (-7.8f, -7.6f) }, std::pair<P, P> { at (-5.6f, 0.4f), at (-4.4f, 4.4f) } })
    {
        fur.line (cut.first, cut.second, scar, std::max (0.8f * u, 0.8f));
        const P d = cut.second - cut.first;
        const float len = std::max (d.getDistanceFromOrigin(), 0.001f);
        // A stitch reaches 1.3 u to each side of the cut, at a right angle to it.
        const P across (-d.y / len * 1.3f * u, d.x / len * 1.3f * u);
        for (float f : { 0.3f, 0.72f })
        {
            const P c = cut.first + d * f;
            fur.line (c - across, c + across, ink.withAlpha (0.8f), fur.thin());
        }
    }

    fur.line (at (0.0f, -1.6f), at (0.0f, 1.8f), highlight.withAlpha (0.7f), fur.thin());
    for (float s : { -1.0f, 1.0f })
    {
        const P pivot = at (2.6f * s, 3.5f);
        juce::Path nostril;
        nostril.addEllipse (juce::Rectangle<float> (3.2f * u, 2.2f * u).withCentre (at (2.6f * s, 3.6f)));
        // Each nostril turns about a point near its own middle, in opposite directions on the two
        // sides, so the pair stays symmetrical.
        nostril.applyTransform (juce::AffineTransform::rotation (0.31f * s, pivot.x, pivot.y));
        g.setColour (ink);
        g.fillPath (nostril);
        g.setColour (highlight.withAlpha (0.6f));
        g.fillEllipse (juce::Rectangle<float> (1.0f * u, 0.6f * u).withCentre (at (2.6f * s - 0.5f * s, 2.9f)));
        fur.line (at (5.0f * s, 1.5f), at (7.5f * s, 7.0f), darkened (mid, 0.8333f), fur.thin());
        juce::Path tuft;
        tuft.startNewSubPath (at (10.0f * s, 6.0f));
        tuft.quadraticTo (at (11.8f * s, 9.6f), at (10.4f * s, 13.6f));
        g.setColour (darkened (mid, 0.8f).withAlpha (0.8f));
        fur.strokeRound (tuft, fur.thin());
    }
}

// Fills the mouth, draws tongue, gums and teeth clipped to it, then the fangs without the clip,
// and inks the lips last. Chin line and hairs come on top.
void drawMouth (const Fur& fur, float x, float Y, float u)
{
    auto& g = fur.g;
    const auto mouth = mouthShape (x, Y, u);
    g.setColour (mouthInside);
    g.fillPath (mouth);
    {
        juce::Graphics::ScopedSaveState save (g);
        // The rows of teeth are wider than the mouth at their height near the corners, so the clip
        // trims them to the lips.
        g.reduceClipRegion (mouth);
        g.setColour (tongue);
        g.fillEllipse (x - 5.0f * u, Y + 12.5f * u, 10.0f * u, 5.0f * u);
        g.setColour (gums);
        // A plain band across the top; the upper teeth are drawn over its lower part.
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (x - 10.0f * u, Y + 7.0f * u, x + 10.0f * u, Y + 9.8f * u));
        g.setColour (juce::Colours::white);
        for (int i = 0; i < 6; ++i)
            g.fillRoundedRectangle (x + (2.6f * (float) i - 7.5f) * u, Y + 8.6f * u, 2.1f * u, 2.3f * u, 0.5f * u);
        g.setColour (lowerTeeth);
        for (int i = 0; i < 5; ++i)
            g.fillRoundedRectangle (x + (2.4f * (float) i - 5.9f) * u, Y + 13.6f * u, 1.9f * u, 2.2f * u, 0.5f * u);
    }
    // Outside the clipped block, so the fangs aren't cut off at the lower lip.
    for (float s : { -1.0f, 1.0f })
    {
        const float cx = x + 6.5f * u * s;
        juce::Path fang;
        fang.addTriangle (cx - 1.3f * u, Y + 8.6f * u, cx + 1.3f * u, Y + 8.6f * u, cx, Y + 13.0f * u);
        g.setColour (juce::Colours::white);
        g.fillPath (fang);
        g.setColour (ink);
        g.strokePath (fang, juce::PathStrokeType (fur.thin(), juce::PathStrokeType::curved));
    }
    g.setColour (ink);
    fur.strokeRound (mouth, fur.thick());

    juce::Path chin;
    chin.startNewSubPath (x - 4.5f * u, Y + 16.8f * u);
    chin.quadraticTo (x, Y + 18.4f * u, x + 4.5f * u, Y + 16.8f * u);
    g.setColour (highlight.withAlpha (0.7f));
    fur.strokeRound (chin, fur.thin());

    // Cheek and chin hairs share one path, so a single stroke draws them all.
    juce::Path hairs;
    for (float s : { -1.0f, 1.0f })
        for (int k = 0; k < 4; ++k)
        {
            const P from (x + s * (14.0f + 0.6f * (float) k) * u, Y + (2.0f + 3.0f * (float) k) * u);
            hairs.startNewSubPath (from);
            hairs.lineTo (from + P (3.5f * u * s, 1.5f * u));
        }
    for (int j = -1; j <= 1; ++j)
    {
        const P from (x + 1.8f * u * (float) j, Y + 18.4f * u);
        hairs.startNewSubPath (from);
        hairs.lineTo (from + P (0.8f * u * (float) j, 3.2f * u));
    }
    g.setColour (darkFur);
    fur.strokeRound (hairs, fur.thin());
}

// Builds the head from back to front. Ears and hair come first so that the skull covers their
// roots; muzzle, brow and features follow, each over the part before. Changing this order hides
// parts.
void drawHead (const Fur& fur, float x, float Y, float u, float t, float facing)
{
    auto& g = fur.g;
    drawEars (fur, x, Y, u);
    drawHair (fur, x, Y, u);

    const auto head = headShape (x, Y, u);
    // Spikes stop 5 u below Y, which keeps the jaw smooth.
    fur.drawOutlineFur (head, { x, Y }, 3.8f * u, 4.0f * u, Y + 5.0f * u, 23);
    fur.fillFurPart (head, { x - 6.0f * u, Y - 18.0f * u }, { x + 10.0f * u, Y + 16.0f * u });
    fur.shadeFurPart (head, 0.85f);
    const auto b = head.getBounds();
    // Hairs root only in the upper 55 percent, from 26 u above Y to just below it.
    fur.drawFurTufts (b.withHeight (b.getHeight() * 0.55f), 38, 23, &head);
    g.setColour (ink);
    fur.strokeRound (head, fur.thick());

    for (int m = 0; m < 2; ++m)
    {
        // Two forehead creases; the upper one is shorter, 3.6 u to each side instead of 5.
        const float half = (5.0f - 1.4f * (float) m) * u, cy = Y - (14.5f + 2.6f * (float) m) * u;
        juce::Path crease;
        crease.startNewSubPath (x - half, cy);
        crease.quadraticTo (x, cy - 2.8f * u, x + half, cy);
        g.setColour (ink.withAlpha (0.4f));
        fur.strokeRound (crease, 1.4f * fur.thin());
    }

    const auto muzzle = muzzleShape (x, Y, u);
    g.setGradientFill (juce::ColourGradient (pale, x - 4.0f * u, Y - 8.0f * u, mid, x + 6.0f * u, Y + 16.0f * u, false));
    g.fillPath (muzzle);
    // The shading dulls the edge, so the outline is stroked after it; the brow below is treated
    // the same way.
    fur.shadeFurPart (muzzle, 0.5f);
    g.setColour (ink);
    fur.strokeRound (muzzle, fur.outline());

    const auto brow = browShape (x, Y, u);
    g.setColour (darkFur);
    g.fillPath (brow);
    fur.shadeFurPart (brow, 0.6f);
    g.setColour (ink);
    fur.strokeRound (brow, fur.outline());

    juce::Path brows;
    for (int i = 0; i < 7; ++i)
    {
        // Seven hairs from -11.5 to 11.3 u. The middle one falls at -0.1, so it leans left with
        // the left half.
        const float gx = -11.5f + 3.8f * (float) i;
        const float out = gx < 0.0f ? -1.0f : 1.0f;
        // The hair nearest the centre is set 3 u lower, about 6.6 u above Y, to root in the dip of
        // the brow.
        const P from (x + gx * u, Y + (0.08f * std::abs (gx) - 9.6f + (std::abs (gx) < 3.0f ? 3.0f : 0.0f)) * u);
        brows.startNewSubPath (from);
        brows.lineTo (from + P (1.6f * u * out, -1.8f * u));
    }
    g.setColour (lightFur.withAlpha (0.7f));
    fur.strokeRound (brows, std::max (0.55f * u, 0.6f));

    drawEyes (fur, x, Y, u, t, facing);
    drawFaceDetails (fur, x, Y, u);
    drawMouth (fur, x, Y, u);
}

// Sweeps a green line from the top of the head to the bottom of the torso. It is clipped to these
// two shapes, so arms, legs and ears don't light up.
void drawScanLine (juce::Graphics& g, const juce::Path& torso, const juce::Path& head, float t, float u)
{
    // A round lasts 2.6 s, of which the sweep takes 1.1 s: at t = 0.55 the line is halfway down,
    // and from 1.1 to 2.6 nothing is drawn.
    const float p = std::fmod (t, 2.6f) / 1.1f;
    if (! (p >= 0.0f && p < 1.0f))
        return;
    juce::Path both (torso);
    // Both outlines run the same way round, so their overlap at the neck counts as inside and
    // isn't left out of the clip.
    both.addPath (head);
    const auto b = both.getBounds();
    const float y = b.getY() + p * b.getHeight();
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (both);
    const float band = 10.0f * u;
    // Both ends share the same x, so the fade is vertical: clear at the band's edges and strongest
    // on the line.
    juce::ColourGradient fade (green.withAlpha (0.0f), 0.0f, y - band / 2.0f, green.withAlpha (0.0f), 0.0f, y + band / 2.0f, false);
    fade.addColour (0.5, green.withAlpha (0.32f));
    g.setGradientFill (fade);
    g.fillRect (b.getX(), y - band / 2.0f, b.getWidth(), band);
    const float lineHeight = std::max (0.8f * u, 1.0f);
    g.setColour (green.withAlpha (0.6f));
    g.fillRect (b.getX(), y - lineHeight / 2.0f, b.getWidth(), lineHeight);
}

// Flickers eight small squares around the body. The places are fixed offsets in u from (x, yh),
// and t alone decides which are lit, so no state is kept between frames.
void drawLoosePixels (juce::Graphics& g, float x, float yh, float u, float t)
{
    static constexpr float offsets[8][2] { { -16, -4 }, { 14, 6 }, { -6, -24 }, { 20, -20 }, { -22, -18 }, { 4, 18 }, { -10, -50 }, { 11, -56 } };
    for (int i = 0; i < 8; ++i)
    {
        const float fi = (float) i;
        // Each square has its own speed and start, so they don't blink together. The first runs
        // 1.1 cycles a second and is lit for 0.3 of each, about 0.27 s.
        const float phase = std::fmod ((0.23f * fi + 1.1f) * t + 0.37f * fi, 1.0f);
        if (phase > 0.3f || phase < 0.0f)
            continue;
        // Sides of 1.8, 2.8 and 3.8 u in turn.
        const float side = ((float) (i % 3) + 1.8f) * u;
        const float px = x + offsets[i][0] * u, py = yh + offsets[i][1] * u;
        const bool odd = i % 2 == 1;
        g.setColour ((odd ? green : magenta).withAlpha (0.85f));
        g.fillRect (px, py, side, side);
        g.setColour ((odd ? magenta : green).withAlpha (0.6f));
        g.fillRect (px + side, py + side / 2.0f, 0.6f * side, 0.6f * side);
    }
}
} // namespace

// A tapered, closed limb from a to b, with wa and wb as full widths at the ends. Both ends are
// rounded beyond the points, so limbs that share a joint overlap there.
juce::Path gagArt::limbPath (juce::Point<float> a, juce::Point<float> b, float wa, float wb)
{
    const P d = b - a;
    const float len = d.getDistanceFromOrigin();
    // A limb of no length is a round blob of its width, hanging down.
    const P e = len > 0.001f ? d / len : P (0.0f, 1.0f), n (-e.y, e.x);
    juce::Path p;
    p.startNewSubPath (a + n * (wa / 2.0f));
    // This side bulges more than the other, 0.62 against 0.52 of wa, so swapping a and b changes
    // which side looks fuller.
    p.quadraticTo (a + d * 0.45f + n * (0.62f * wa), b + n * (wb / 2.0f));
    // The control point lies 0.75 wb past b, and the curve goes half as far, 0.375 wb.
    p.quadraticTo (b + e * (0.75f * wb), b - n * (wb / 2.0f));
    p.quadraticTo (a + d * 0.5f - n * (0.52f * wa), a - n * (wa / 2.0f));
    p.quadraticTo (a - e * (0.7f * wa), a + n * (wa / 2.0f));
    p.closeSubPath();
    return p;
}

// Draws the whole creature standing on feet. It works out a pose from t, then paints from back to
// front: shadow, legs, arms, torso, circuit, head and effects. Nothing is remembered between
// calls, so the same arguments give the same picture.
void drawVirusCreature (juce::Graphics& g, juce::Point<float> feet, float size, float t, int pose, float facing, float tilt)
{
    // Bad numbers would spread into every path, so nothing is drawn; a bad tilt alone is only
    // replaced by 0.
    if (! (size > 0.0f) || ! std::isfinite (size) || ! feet.isFinite() || ! std::isfinite (t))
        return;
    pose = juce::jlimit (0, 3, pose);
    // Reduced to exactly -1 or 1, because it is used as a factor for distances below.
    facing = facing < 0.0f ? -1.0f : 1.0f;
    if (! std::isfinite (tilt))
        tilt = 0.0f;

    const float x = feet.x, y = feet.y, u = size / 100.0f;
    const bool carried = pose == 3;
    // The body rises and falls by 1.5 u, faster in pose 1. In pose 3 it stays level and the feet
    // kick instead, 6 u to each side.
    const float bob = carried ? 0.0f : 1.5f * u * std::sin (t * (pose == 1 ? 9.0f : 4.0f));
    // Size 200 gives u = 2, so without the bob the body centre is 76 above the feet and the head
    // centre 152.
    const float yh = y - 38.0f * u + bob;
    const float Y = yh - 38.0f * u;
    const float a = carried ? std::sin (20.0f * t) * 6.0f * u : 0.0f;

    juce::Graphics::ScopedSaveState save (g);
    if (! carried)
    {
        // The squash must end with this block, or the whole creature would be flattened. The
        // shadow also comes before the tilt, so it stays level on the ground.
        juce::Graphics::ScopedSaveState squash (g);
        g.addTransform (juce::AffineTransform::scale (1.0f, 0.16f, x, y));
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.5f), x, y,
                                                 juce::Colours::black.withAlpha (0.0f), x + 44.0f * u, y, true));
        g.fillEllipse (x - 44.0f * u, y - 44.0f * u, 88.0f * u, 88.0f * u);
    }
    // Turns about a point half the size above the feet; everything from here on leans with it, the
    // loose pixels too.
    g.addTransform (juce::AffineTransform::rotation (tilt, x, y - size / 2.0f));

    const Fur fur { g, u };
    drawLeg (fur, x, y, yh, u, -1.0f, a);
    // The opposite sign makes the feet swing against each other.
    drawLeg (fur, x, y, yh, u, 1.0f, -a);

    // In multiples of u, from -4 to 4. It enters the two hands' heights with opposite signs, so
    // one rises while the other sinks.
    const float w = 4.0f * std::sin (6.0f * t);
    P left, right;
    switch (pose)
    {
        case 1:  left = { x - 34.0f * u, yh + (w - 42.0f) * u }; right = { x + 34.0f * u, yh - (42.0f + w) * u }; break;
        case 2:
        {
            // The hand on the side he faces goes 52 u out and the other hangs back; the two lines
            // below assign them to left and right.
            const P punch (x + 52.0f * u * facing, yh - 14.0f * u), other (x - 26.0f * u * facing, yh + 14.0f * u);
            left = facing < 0.0f ? punch : other;
            right = facing < 0.0f ? other : punch;
            break;
        }
        case 3:  left = { x - 34.0f * u, yh + (2.0f * w - 38.0f) * u }; right = { x + 34.0f * u, yh - (38.0f + 2.0f * w) * u }; break;
        default: left = { x - 29.0f * u, yh + (22.0f + w) * u }; right = { x + 29.0f * u, yh + (22.0f - w) * u }; break;
    }
    // The arms are drawn before the body, so the torso covers the shoulders.
    fur.drawCreatureArm ({ x - 21.0f * u, yh - 12.0f * u }, left, -1.0f, 41);
    fur.drawCreatureArm ({ x + 21.0f * u, yh - 12.0f * u }, right, 1.0f, 47);

    drawBody (fur, x, yh, u);
    drawCircuit (fur, x, yh, u, 0.55f + 0.45f * std::sin (7.0f * t));
    const auto torso = torsoShape (x, yh, u);
    g.setColour (ink);
    // Inked after the circuit and before the head, which overlaps the top of the torso and must
    // hide this line at the neck.
    fur.strokeRound (torso, fur.thick());

    drawHead (fur, x, Y, u, t, facing);
    // The head shape is built again with the same x, Y and u as in drawHead, so the clip matches
    // what was painted.
    drawScanLine (g, torso, headShape (x, Y, u), t, u);
    drawLoosePixels (g, x, yh, u, t);
}
