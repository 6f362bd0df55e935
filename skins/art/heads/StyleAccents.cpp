/*
 * Paints the small decorations that give a creature's head its style, placed on anchor points
 * supplied by the caller. paintStyleAccents picks one painter from the skin's style value, and
 * that painter works from the anchors, fixed offsets and skin colours. The blossom, leaf, lure and
 * bolt builders at the end are separate functions, so other painters can reuse them without any
 * anchors. Scatter comes from hashing fixed seeds with loop indices rather than from a running
 * generator, so no state passes between calls. Later shapes cover earlier ones, so the order of
 * the drawing calls is part of the look.
 */
#include "skins/art/heads/StyleAccents.h"

#include "skins/art/CreaturePrimitives.h"
#include "skins/art/heads/HeadOperations.h"
#include "skins/creature/BodyPoints.h"

#include <algorithm>
#include <cmath>

namespace
{
using P = juce::Point<float>;

using paintkit::fillCircle;
using paintkit::unit;

/** Mitred joints, rounded ends. */
juce::PathStrokeType mitredRoundStroke (float width)
{
    // Mitred joints keep the corners of bolts and face markings sharp, while round caps soften
    // their open ends.
    return juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
}

void paintFeeler (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& a, bool high)
{
    // Both glows go down first so that the ribbon and dots stay crisp on top of them.
    paintkit::radialGlow (g, a.mouth, 26, skin.colour (16).withAlpha (0.35f));
    paintkit::radialGlow (g, a.snout, 8, skin.colour (16).withAlpha (0.7f));
    const auto s0 = a.snout;
    if (high)
    {
        g.setColour (creatureInkColour (skin).withAlpha (0.28f));
        g.fillPath (bezierRibbonPath (s0, s0 + P (-6, -10), s0 + P (-2, -22), s0 + P (-15, -30), 3.5f, 0.5f, 10));
    }
    for (int i = 0; i < (high ? 5 : 2); ++i)
    {
        // Each dot gets its own seed, and the hashSecond offset gives its height a separate value
        // from its sideways jitter.
        const std::uint32_t s = 0xC60C64E8u + (std::uint32_t) i * hashStep;
        // The steps of 7 across and 6 up are larger than the jitter of 4 and 3, so the dots keep
        // their order along the trail. Dot 0 lies 0 to 4 left of the snout and 9 to 12 above it;
        // dot 4 lies 28 to 32 left and 33 to 36 above.
        const P c (s0.x - 4 - 7 * (float) i + 4 * hashUnit (s), s0.y - 9 - 6 * (float) i - 3 * hashUnit (s + hashSecond));
        if (high)
            paintkit::radialGlow (g, c, 3.5f, skin.colour (16).withAlpha (0.6f));
        fillCircle (g, c, 0.9f, skin.colour (17));
    }
}

void paintSpikeFans (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& a, bool high)
{
    paintkit::radialGlow (g, a.mouth, 22, skin.colour (17).withAlpha (0.22f));
    std::uint32_t fanSeed = 0x9E3779B9u;
    // The seed moves by hashStep for each fan and by hashSecond for each spike within it, so the
    // spike lengths differ both inside a fan and between fans.
    for (int f = 0; f < 3; ++f, fanSeed += hashStep)
    {
        const auto p = a.dorsal[f];
        // Spikes point away from the fixed point (70, -4), so the anchors must be in the same
        // coordinate frame as that constant. An anchor at (70, -34), for example, gives a
        // direction straight up.
        const auto d = unit (p - P (70, -4));
        for (int j = 0; j < (high ? 3 : 2); ++j)
        {
            // Tilts the spike by adding a sideways share of -0.55, 0 or 0.55 to d, about 29
            // degrees either way. At low detail only the first two are drawn, one tilted and one
            // straight.
            const float b = 0.55f * (float) (j - 1);
            // Adding the sideways share makes the vector longer than 1, so it is normalised again;
            // otherwise the outer spikes would come out longer than length says.
            const auto v = unit ({ d.x - b * d.y, d.y + b * d.x });
            const float length = 7 + 5 * hashUnit (fanSeed + (std::uint32_t) j * hashSecond);
            const auto t = p + v * length;
            // Perpendicular to the spike and 1.6 long, used on both sides of p, which makes the
            // base 3.2 wide.
            const auto w = P (v.y, -v.x) * 1.6f;
            juce::Path spike;
            spike.startNewSubPath (p + w);
            spike.lineTo (t);
            spike.lineTo (p - w);
            spike.closeSubPath();
            paintkit::linear (g, spike, skin.colour (16).withAlpha ((juce::uint8) 217), p, skin.colour (17).brighter (0.5f), t);
            if (high)
            {
                g.setColour (skin.colour (17).withAlpha ((juce::uint8) 230));
                g.strokePath (spike, juce::PathStrokeType (0.45f));
            }
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        const std::uint32_t s = 78888544u + (std::uint32_t) i * hashStep;
        // Centres the three barbels on the second chin anchor at -7, 0 and +7. Their roots start 1
        // above the anchor and their tips end 7 to 12 below the roots.
        const float x = a.chin[1].x + 7 * (float) (i - 1), y0 = a.chin[1].y - 1;
        const float length = 7 + 5 * hashUnit (s);
        juce::Path barbel;
        barbel.startNewSubPath (x - 2, y0);
        barbel.lineTo (x + 0.3f, y0 + length);
        barbel.lineTo (x + 2, y0);
        barbel.closeSubPath();
        paintkit::linear (g, barbel, skin.colour (17).brighter (0.4f), { x, y0 },
                          skin.colour (16).withAlpha ((juce::uint8) 153), { x, y0 + length });
    }
}

void paintBoltChain (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& a, int detail)
{
    const auto E = a.eye;
    const float k = a.eyeSize;
    // Consecutive bolts share an anchor, and boltPath keeps its end points exact, so the links
    // join without gaps. The different seeds stop the links from repeating the same zigzag.
    strokeBolt (g, skin, boltPath (a.dorsal[0], a.dorsal[1], 7, 5, 7), 0.9f, detail);
    strokeBolt (g, skin, boltPath (a.dorsal[1], a.dorsal[2], 7, 5, 38), 0.9f, detail);
    // The last link ends one eye size above the eye centre, with fewer segments, a smaller
    // amplitude and a thinner line than the links along the back.
    strokeBolt (g, skin, boltPath (a.dorsal[2], { E.x, E.y - k }, 4, 3, 99), 0.7f, detail);
    paintkit::radialGlow (g, E, 2.4f * k, skin.colour (17).withAlpha (0.3f));
    if (detail >= 2)
        for (const auto& p : a.dorsal)
            paintkit::radialGlow (g, p, 6, skin.colour (17).withAlpha (0.6f));
}

void paintStreamers (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& a)
{
    for (int i = 0; i < 3; ++i)
    {
        const std::uint32_t s = 364264262u + (std::uint32_t) i * hashStep;
        // Each ribbon trails 36 to the left of its anchor. Only the height of its far end is
        // hashed, from 5 above the anchor to 1 below, so the three look related but not identical.
        const auto p = a.dorsal[i];
        const auto ribbon = bezierRibbonPath (p, p + P (-10, -8), p + P (-22, 5), p + P (-36, -5 + 6 * hashUnit (s)),
                                              6, 0.4f, 12);
        g.setColour (creatureInkColour (skin).withAlpha (0.55f));
        g.fillPath (ribbon);
        g.setColour (skin.colour (15).withAlpha ((juce::uint8) 128));
        g.strokePath (ribbon, juce::PathStrokeType (0.7f));
    }
    paintkit::radialGlow (g, a.eye, 3.4f * a.eyeSize, skin.colour (15).withAlpha (0.45f));
}

void paintPearls (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& a, bool high)
{
    for (const auto& p : a.dorsal)
    {
        juce::Path pearl;
        pearl.addEllipse (p.x - 3.2f, p.y - 3.2f, 6.4f, 6.4f);
        // The gradient runs from the upper left to the lower right, which makes the flat disc read
        // as a lit ball; the highlight below sits on the same upper left side.
        paintkit::linear (g, pearl, skin.colour (17).brighter (0.4f), p - P (1.5f, 1.5f), skin.colour (15), p + P (3, 3));
        if (high)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 204));
            g.fillEllipse (p.x - 1.8f, p.y - 1.9f, 1.6f, 1.3f);
        }
    }
    const float k = a.eyeSize;
    // The stone's centre rises with the eye size plus a fixed 3, so it clears larger eyes too.
    // With k = 4 it sits 10.8 above the eye centre and 1.2 to its right.
    const P G (a.eye.x + 0.3f * k, a.eye.y - 1.95f * k - 3);
    if (high)
        paintkit::radialGlow (g, G, 9, skin.colour (16).withAlpha (0.4f));
    g.setColour (skin.colour (15).darker (0.3f));
    // The dark setting must come before the stone: it is 1.1 larger at the sides and 1 larger at
    // top and bottom, and that margin remains visible as a rim.
    g.fillEllipse (G.x - 4.4f, G.y - 3.6f, 8.8f, 7.2f);
    juce::Path stone;
    stone.addEllipse (G.x - 3.3f, G.y - 2.6f, 6.6f, 5.2f);
    paintkit::linear (g, stone, skin.colour (17).brighter (0.3f), G - P (1.5f, 1.5f), skin.colour (16).darker (0.4f),
                      G + P (3, 3));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 217));
    g.fillEllipse (G.x - 1.8f, G.y - 1.9f, 1.8f, 1.2f);
}

void paintBlossoms (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& a, int detail)
{
    const auto E = a.eye;
    const float k = a.eyeSize;
    // The offset from the eye grows with the eye size, but the blossom's radius stays at 8. The
    // leaves below use fixed offsets from the mouth.
    paintBlossom (g, skin, { E.x - 2.8f * k, E.y - 0.9f * k }, 8, 0.3f, detail);
    if (detail >= 2)
        paintBlossom (g, skin, a.dorsal[1], 5.5f, 1.1f, detail);
    paintLeaf (g, skin, { a.mouth.x + 10, a.mouth.y - 4 }, 3.6f, 0.4f);
    paintLeaf (g, skin, { a.mouth.x + 22, a.mouth.y + 5 }, 3.0f, 2.1f);
}

void paintFaceMarking (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& a, bool high)
{
    const auto E = a.eye, s = a.snout;
    const float k = a.eyeSize;
    // These are the line ends that receive a glowing dot. The lower line's starting point is not
    // among them, so it ends in a plain round cap.
    const P ends[3] = { { s.x - 6, s.y - 1 }, { E.x - 1.4f * k, E.y - 2.6f * k }, { E.x + 3.2f * k, E.y + 2.6f * k } };
    juce::Path marking;
    marking.startNewSubPath (ends[0]);
    marking.lineTo (E.x + 2.4f * k, E.y - 1.3f * k);
    marking.lineTo (E.x + 0.2f * k, E.y - 1.3f * k);
    marking.lineTo (ends[1]);
    // The second sub-path keeps the lower line apart from the upper one. The two level stretches
    // pass 1.3 eye sizes above the eye centre and 1.5 below it, which frames the eye.
    marking.startNewSubPath (E.x - 0.8f * k, E.y + 1.5f * k);
    marking.lineTo (E.x + 1.8f * k, E.y + 1.5f * k);
    marking.lineTo (ends[2]);
    if (high)
    {
        // The strokes go from widest to narrowest, 4.5, 1.5 and 0.5, over the same path. In any
        // other order the wider ones would bury the bright core.
        g.setColour (skin.colour (15).withAlpha ((juce::uint8) 89));
        g.strokePath (marking, mitredRoundStroke (4.5f));
    }
    g.setColour (skin.colour (16));
    g.strokePath (marking, mitredRoundStroke (1.5f));
    g.setColour (skin.colour (17).brighter (0.5f));
    g.strokePath (marking, mitredRoundStroke (0.5f));
    for (const auto& e : ends)
    {
        if (high)
        {
            // The radial gradient reaches zero alpha at radius 5, exactly the edge of the ellipse
            // filled with it, so the halo has no visible rim.
            g.setGradientFill (juce::ColourGradient (skin.colour (16).withAlpha ((juce::uint8) 153), e.x, e.y,
                                                     skin.colour (16).withAlpha ((juce::uint8) 0), e.x + 5, e.y, true));
            g.fillEllipse (e.x - 5, e.y - 5, 10, 10);
        }
        fillCircle (g, e, 1.4f, skin.colour (17));
    }
}
} // namespace

void paintStyleAccents (juce::Graphics& g, const CreatureSkin& skin, const AccentAnchors& anchors, int detail)
{
    // The explicit int lets the stored style be compared with the literal 7 whatever its own type.
    // After the clamp, 7 is the value that reaches the default branch, so a stored 12 also gets
    // the face marking.
    const int style = skin.row != nullptr ? std::min<int> (skin.row->style, 7) : 0;
    const bool high = detail >= 2;
    switch (style)
    {
        case 0: paintFeeler (g, skin, anchors, high); break;
        case 1: paintSpikeFans (g, skin, anchors, high); break;
        case 2: paintBoltChain (g, skin, anchors, detail); break;
        case 3:
            paintkit::radialGlow (g, anchors.mouth, 18, skin.colour (16).withAlpha (0.22f));
            // Direction (0, 1) is downward in JUCE's coordinates, so both lures hang from the
            // chin, the second one smaller.
            paintLure (g, skin, anchors.chin[0], 3.2f, { 0, 1 });
            paintLure (g, skin, anchors.chin[1], 2.4f, { 0, 1 });
            break;
        case 4: paintStreamers (g, skin, anchors); break;
        case 5: paintPearls (g, skin, anchors, high); break;
        case 6: paintBlossoms (g, skin, anchors, detail); break;
        default: paintFaceMarking (g, skin, anchors, high); break;
    }
}

// Builds each petal in its own frame, d pointing outward and n sideways, and collects all five in
// one path, so that a single radial gradient colours the whole flower. Detail 2 adds the outline
// and the five stamens.
void paintBlossom (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> c, float R, float turn, int detail)
{
    juce::Path petals;
    for (int i = 0; i < 5; ++i)
    {
        const float t = turn + (float) i * juce::MathConstants<float>::twoPi / 5.0f;
        const P d (std::cos (t), std::sin (t)), n (-std::sin (t), std::cos (t));
        petals.startNewSubPath (c);
        petals.cubicTo (c + d * (0.35f * R) + n * (0.5f * R), c + d * (0.95f * R) + n * (0.42f * R), c + d * R + n * (0.14f * R));
        // Pulls the petal's tip inward between two points at full radius, which cuts the notch.
        // With R = 8 it is about 1.3 deep and 2.2 wide.
        petals.lineTo (c + d * (0.84f * R));
        petals.lineTo (c + d * R - n * (0.14f * R));
        petals.cubicTo (c + d * (0.95f * R) - n * (0.42f * R), c + d * (0.35f * R) - n * (0.5f * R), c);
        petals.closeSubPath();
    }
    g.setGradientFill (juce::ColourGradient (skin.colour (9), c.x, c.y, skin.colour (16), c.x + R, c.y, true));
    g.fillPath (petals);
    if (detail >= 2)
    {
        g.setColour (skin.colour (15).withAlpha ((juce::uint8) 140));
        g.strokePath (petals, juce::PathStrokeType (0.5f));
    }
    fillCircle (g, c, 0.16f * R, skin.colour (17));
    if (detail >= 2)
        for (int j = 0; j < 5; ++j)
        {
            // An extra 0.6 radians is close to half the 72 degree petal spacing, so the stamens
            // fall between the petals.
            const float a = turn + 0.6f + (float) j * juce::MathConstants<float>::twoPi / 5.0f;
            const auto s = c + P (std::cos (a), std::sin (a)) * (0.36f * R);
            g.setColour (skin.colour (15).withAlpha ((juce::uint8) 204));
            g.drawLine ({ c, s }, 0.5f);
            fillCircle (g, s, 0.8f, skin.colour (17).brighter (0.4f));
        }
}

// The outline runs from the pointed base B along one side to the tip T and back along the other,
// with p halfway between. L is half the length, so L = 4 gives a leaf 8 long, and the tip is
// notched by 0.22 L.
void paintLeaf (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> p, float L, float angle)
{
    const P d (std::cos (angle), std::sin (angle)), n (-std::sin (angle), std::cos (angle));
    const auto B = p - d * L, T = p + d * L;
    juce::Path leaf;
    leaf.startNewSubPath (B);
    leaf.cubicTo (p - d * (0.4f * L) + n * (0.75f * L), p + d * (0.8f * L) + n * (0.5f * L), T + n * (0.12f * L));
    leaf.lineTo (p + d * (0.78f * L));
    leaf.lineTo (T - n * (0.12f * L));
    leaf.cubicTo (p + d * (0.8f * L) - n * (0.5f * L), p - d * (0.4f * L) - n * (0.75f * L), B);
    leaf.closeSubPath();
    paintkit::linear (g, leaf, skin.colour (9), B, skin.colour (16), T);
}

void paintLure (juce::Graphics& g, const CreatureSkin& skin, juce::Point<float> base, float x, juce::Point<float> direction)
{
    // Only the heading of direction matters, since it is normalised here; the lure's proportions
    // all come from x.
    const auto d = unit (direction);
    const P n (-d.y, d.x);
    const auto e = base + d * (2.2f * x);
    g.setColour (skin.colour (16).withAlpha ((juce::uint8) 178));
    // The stalk runs past the bulb's pointed start, and the bulb painted later hides the join.
    // With x = 3.2 the stalk ends 5.12 from the base while the bulb begins at 2.24. The width
    // floor of 0.6 keeps small stalks visible.
    g.drawLine ({ base, e - d * (0.6f * x) }, std::max (0.25f * x, 0.6f));
    const auto S = e - d * (1.5f * x);
    juce::Path bulb;
    bulb.startNewSubPath (S);
    bulb.cubicTo (e - d * (0.6f * x) + n * (0.5f * x), e + n * x, e + d * x);
    bulb.cubicTo (e - n * x, e - d * (0.6f * x) - n * (0.5f * x), S);
    bulb.closeSubPath();
    paintkit::radialGlow (g, e, 2.6f * x, skin.colour (16).withAlpha (0.35f));
    paintkit::linear (g, bulb, skin.colour (17), e - d * (0.3f * x) - n * (0.4f * x), skin.colour (15), e + d * x + n * x);
    fillCircle (g, e - n * (0.35f * x), 0.18f * x, juce::Colours::white.withAlpha ((juce::uint8) 204));
}

juce::Path boltPath (juce::Point<float> a, juce::Point<float> b, int segments, float amplitude, int seed)
{
    juce::Path path;
    path.startNewSubPath (a);
    // Unsigned arithmetic wraps around, so any int seed is valid and the same seed gives the same
    // bolt.
    std::uint32_t m = (std::uint32_t) seed * hashSecond - 1265770134u;
    const auto delta = b - a;
    // The lower bound avoids a division by zero when a and b coincide; side then becomes zero and
    // every point falls on a.
    const float length = std::max (delta.getDistanceFromOrigin(), 0.0001f);
    const P side (-delta.y / length, delta.x / length);
    for (int i = 1; i < segments; ++i, m += hashStep)
    {
        // Maps the hash from 0..1 to -amplitude..amplitude. A hash of 0.25 with amplitude 5 moves
        // the point by -2.5 along side. Only inner points are shifted, so 7 segments give six
        // kinks.
        const float v = (2 * hashUnit (m) - 1) * amplitude;
        path.lineTo (a + delta * ((float) i / (float) segments) + side * v);
    }
    path.lineTo (b);
    return path;
}

void strokeBolt (juce::Graphics& g, const CreatureSkin& skin, const juce::Path& path, float w, int detail)
{
    // All three widths are multiples of w, so a bolt keeps its proportions at any size: w = 0.9
    // gives strokes of 3.6, 1.44 and 0.54.
    if (detail >= 2)
    {
        g.setColour (skin.colour (15).withAlpha ((juce::uint8) 76));
        g.strokePath (path, mitredRoundStroke (4 * w));
    }
    g.setColour (skin.colour (16).withAlpha ((juce::uint8) 217));
    g.strokePath (path, mitredRoundStroke (1.6f * w));
    g.setColour (skin.colour (17).brighter (0.5f));
    g.strokePath (path, mitredRoundStroke (0.6f * w));
}
