/*
 * Paints stickers that lie on, peel from or fall off a curved shell. paintPlacedSticker works out
 * a sticker's lighting once, then shows a kept picture or goes to paintOnShell, which draws the
 * flat face or passes a lifted sticker to paintPeel. Light, shading and squash all derive from one
 * height function over the shell's outline. Kept pictures are matched by exact key and dropped by
 * least recent use, so whatever changes a flat sticker's pixels must be in the key.
 * paintTumblingSticker sends a changed copy through the same face painting.
 */
#include "ui/collect/stickers/PlacedSticker.h"
#include "skins/model/SkinColours.h"
#include "ui/collect/stickers/StickerArt.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Stickers on the shell: a sticker lying on the curved shell (lit by its slope, with a drop shadow, the white
// die-cut paper, a shine and a bevelled edge), one being peeled (the stuck part, the flap folded back over it,
// the crease, the bare shell with glue and fibres) and one tumbling through the air.

namespace
{
constexpr juce::uint32 fibreColour = 0xffeeebe2;

/** The colour with its alpha replaced by a fraction, rounded and limited to 0..255. */
juce::Colour withAlphaOf (juce::uint32 argb, float alpha)
{
    // The limit comes before the cast because a byte wraps: an alpha of 1.2 gives 306, which would
    // become 50 instead of 255.
    return juce::Colour (argb).withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f)));
}

juce::Colour white (float alpha) { return withAlphaOf (0xffffffff, alpha); }
juce::Colour black (float alpha) { return withAlphaOf (0xff000000, alpha); }

juce::Path transformed (juce::Path p, const juce::AffineTransform& t)
{
    p.applyTransform (t);
    return p;
}

/** a + b x + c y + ... in 32-bit wrap-around. */
std::int32_t wrapped (std::int64_t v) noexcept
{
    // The unsigned steps keep just the low 32 bits, so a sum past the int range wraps instead of
    // overflowing: 2147483648 becomes -2147483648.
    return (std::int32_t) (std::uint32_t) (std::uint64_t) v;
}

//==============================================================================
/** The controller outline cut into the straight pieces its containment test (tolerance 1) and its nearest-point
    search (tolerance 0.6) walk: the same pieces every time, so they are cut once. */
class ShellOutline
{
public:
    ShellOutline()
        : bounds (controllerOutline().getBounds()),
          nonZero (controllerOutline().isUsingNonZeroWinding()),
          containPieces (cut (controllerOutline(), 1.0f)),
          nearPieces (cut (controllerOutline(), 0.6f))
    {
    }

    // Casts a ray to the left from the point and counts the pieces it crosses, separately for
    // those running down and up the y axis. Points on the bounding box itself count as outside.
    bool contains (float x, float y) const noexcept
    {
        if (x <= bounds.getX() || x >= bounds.getRight() || y <= bounds.getY() || y >= bounds.getBottom())
            return false;
        int positive = 0, negative = 0;
        for (const auto& l : containPieces)
        {
            const float y1 = l.getStartY(), y2 = l.getEndY();
            // One end is included and the other is not, so a corner shared by two pieces counts
            // once: at y = 10, a piece from 0 to 10 is skipped and the next, from 10 to 20, is
            // taken. Level pieces never pass, which keeps the division below from being by zero.
            if ((y1 <= y && y2 > y) || (y2 <= y && y1 > y))
            {
                const float x1 = l.getStartX(), x2 = l.getEndX();
                if (x1 + (x2 - x1) * (y - y1) / (y2 - y1) <= x)
                    (y1 < y2 ? positive : negative)++;
            }
        }
        // The winding rule asks whether the two directions fail to cancel; the even-odd rule asks
        // whether the total is odd.
        return nonZero ? negative != positive : ((negative + positive) & 1) != 0;
    }

    // The distance has no sign: a point outside also gets a positive value, so shellHeight asks
    // contains first. With no pieces the result is the largest float.
    float distanceToEdge (juce::Point<float> p) const noexcept
    {
        float best = std::numeric_limits<float>::max();
        juce::Point<float> on;
        for (const auto& l : nearPieces)
            best = std::min (best, l.getDistanceFromPoint (p, on));
        return best;
    }

private:
    static std::vector<juce::Line<float>> cut (const juce::Path& path, float tolerance)
    {
        std::vector<juce::Line<float>> pieces;
        juce::PathFlatteningIterator i (path, {}, tolerance);
        while (i.next())
            pieces.emplace_back (i.x1, i.y1, i.x2, i.y2);
        return pieces;
    }

    juce::Rectangle<float> bounds;
    bool nonZero;
    std::vector<juce::Line<float>> containPieces, nearPieces;
};

const ShellOutline& shellOutline()
{
    // Built on the first call and then shared, since both searches walk the whole outline for
    // every height that is asked for.
    static const ShellOutline outline;
    return outline;
}

//==============================================================================
void paintStickerShadow (juce::Graphics& g, const juce::Path& outline, float alpha)
{
    // The wide faint shadow goes first and the tight dark one over it. stickerPictureArea repeats
    // the larger offset; if it changes here alone, kept pictures can cut the shadow off.
    g.setColour (black (0.12f * alpha));
    g.fillPath (outline, juce::AffineTransform::translation (2.4f, 3.6f));
    g.setColour (black (0.4f * alpha));
    g.fillPath (outline, juce::AffineTransform::translation (0.7f, 1.1f));
}

/** The die-cut face: white paper, the art (a traced design as its bare figure, any other clipped to the inset
    outline), the shade of the shell's slope, the shine and the bevelled edge. */
void paintStickerFace (QSPad& pad, juce::Graphics& g, const PlacedSticker& s, const juce::Path& outline,
                       const juce::Path& inset, const juce::AffineTransform& turn, float alpha)
{
    const juce::Point<float> c (s.x, s.y);
    const float size = s.size;
    g.setColour (white (alpha));
    g.fillPath (outline);

    const bool traced = cachedStickerOutline (s.id) != nullptr;
    {
        juce::Graphics::ScopedSaveState art (g);
        // The clip is set before the turn is added because both outlines are already turned; the
        // other order would turn them twice.
        g.reduceClipRegion (traced ? outline : inset);
        g.addTransform (turn);
        // A fading sticker's art is drawn opaque into a layer and faded as a whole, otherwise
        // overlapping parts of the design would show through each other.
        const bool layered = alpha < 0.995f;
        if (layered)
            g.beginTransparencyLayer (alpha);
        // These values are shared by all sticker painters, so they are set just for this paint and
        // reset below; an early return in between would leak them into the next sticker.
        stickerFigureOnly = traced;
        // stickerPictureKey repeats this test and colour. The two must stay the same, or a kept
        // picture could be shown with an outdated tint.
        if (pad.getLook().finish == 18 && s.userIndex == -1)
            stickerTintOverride = stickerColourFor ((SkinSeed) activeSkinSeed, wrapped (3 * (std::int64_t) s.id + s.skinIndex)).getARGB();
        // A traced outline comes from a figure painted at size 72 and divided by 80, hence 0.9 of
        // the size here. The others shrink by a fixed 3 to leave a paper border.
        paintSticker (g, s.id, c, traced ? 0.9f * size : size - 3.0f);
        stickerTintOverride = 0;
        stickerFigureOnly = false;
        if (layered)
            g.endTransparencyLayer();
    }

    const auto& l = s.lighting;
    {
        juce::Graphics::ScopedSaveState light (g);
        g.reduceClipRegion (outline);
        const float slope = std::hypot (l.gradX, l.gradY);
        const auto box = outline.getBounds().expanded (2.0f);
        // gradX and gradY are the change of light over one sticker size, so the gradient's ends,
        // one size either way, get light - slope and light + slope. With light 1 and slope 0.1
        // that is black at 0.08 and white at 0.07. Below the threshold there is no direction to
        // divide out, and one shade serves.
        if (slope > 0.004f)
        {
            const juce::Point<float> w (l.gradX / slope, l.gradY / slope);
            g.setGradientFill (juce::ColourGradient (stickerShade (l.light - slope, alpha), c - w * size,
                                                     stickerShade (l.light + slope, alpha), c + w * size, false));
        }
        else
        {
            g.setColour (stickerShade (l.light, alpha));
        }
        g.fillRect (box);

        // The shine sits up and left, pushed further by the slope, but never more than 0.75 S from the centre.
        juce::Point<float> spot (c.x + (-0.25f - 1.4f * l.nx) * size, c.y + (-0.35f - 1.4f * l.ny) * size);
        const float away = spot.getDistanceFrom (c);
        if (away > 0.75f * size)
            spot = c + (spot - c) * (0.75f * size / away);
        g.setGradientFill (juce::ColourGradient (white (0.3f * alpha), spot, white (0.0f),
                                                 spot + juce::Point<float> (0.75f * size, 0.0f), true));
        g.fillEllipse (spot.x - 0.75f * size, spot.y - 0.6f * size, 1.5f * size, 1.2f * size);
    }

    // One diagonal gradient along the stroke gives the bevel: light at the top left, dark at the
    // bottom right.
    g.setGradientFill (juce::ColourGradient (white (0.55f * alpha), c.x - size, c.y - size,
                                             black (0.3f * alpha), c.x + size, c.y + size, false));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

/** v rotated by an angle in radians. */
juce::Point<float> turned (juce::Point<float> v, float angle)
{
    const float cs = std::cos (angle), sn = std::sin (angle);
    return { cs * v.x - sn * v.y, sn * v.x + cs * v.y };
}

/** p -> p - k ((p - c) . d) d, as a transform. */
juce::AffineTransform alongDirection (juce::Point<float> c, juce::Point<float> d, float k)
{
    // d must have unit length. k = 2 mirrors over the line through c at right angles to d, k = 1
    // flattens onto it, and values between 0 and 1 squash toward it. With d = (0, 1), c.y = 10 and
    // k = 2, y = 13 goes to 7.
    const float a = 1.0f - k * d.x * d.x, b = -k * d.x * d.y, e = 1.0f - k * d.y * d.y;
    return { a, b, c.x - a * c.x - b * c.y, b, e, c.y - b * c.x - e * c.y };
}

// Declared early because the calls form a ring: paintOnShell calls paintPeel, which calls
// drawFlatPicture, which may call paintOnShell again.
void paintOnShell (QSPad& pad, juce::Graphics& g, PlacedSticker& s, float alpha);

/** Draws the kept picture of a sticker lying flat and opaque (undoing the transform in force), making it on
    first use; false for one that is not kept. */
bool drawFlatPicture (QSPad& pad, juce::Graphics& g, const PlacedSticker& s, const juce::AffineTransform& inForce)
{
    if (! keepsStickerPicture (pad, s))
        return false;
    return pad.stickerPictures.draw (g, stickerPictureKey (pad, s), [&s] { return stickerPictureArea (s); },
                                     [&pad, &s] (juce::Graphics& pg)
                                     {
                                         // The key holds no lift, so the picture must be painted
                                         // flat whatever the sticker's state. Zero lift on the
                                         // copy also ends the ring of calls, as paintOnShell then
                                         // never reaches paintPeel.
                                         auto flat = s;
                                         flat.lift = 0.0f;
                                         paintOnShell (pad, pg, flat, 1.0f);
                                     },
                                     inForce);
}

/** A sticker part way off: its stuck part, the flap folded back over it along a wobbly fold line, and the bare
    shell where it came up. */
void paintPeel (QSPad& pad, juce::Graphics& g, const PlacedSticker& s, const juce::Path& outline,
                const juce::Path& inset, const juce::AffineTransform& turn, const juce::AffineTransform& squash, float alpha)
{
    const float p = std::min (s.lift, 1.0f);
    const float size = s.size;
    const juce::Point<float> c (s.x, s.y);

    // The seed depends on the sticker's indices and id alone, so each frame repeats the same tear.
    // Fold, fibres and smudges draw from this one generator in turn; an added or moved draw
    // changes all that follow.
    auto random = Random48::seeded (stickerPeelSeed (s), 1, 0);
    const float j = 0.25f + 0.75f * random.nextFloat();
    const float wander = (random.nextFloat() - 0.5f) * 0.7f;
    const float f0 = 0.55f + 0.4f * random.nextFloat();
    float wobble[17];
    for (auto& w : wobble)
        w = random.nextFloat();

    // A direction without length cannot say which edge comes up first; it peels from the bottom, as it falls.
    const auto dir = s.peelDir.getDistanceFromOrigin() > 0.01f ? s.peelDir : juce::Point<float> (0.0f, 1.0f);
    // The peel starts along dir and drifts by up to 0.35 radians as it proceeds. dir is used at
    // its given length, and the mirroring below relies on that being 1.
    const auto d = turned (dir, p * wander);
    const juce::Point<float> n (-d.y, d.x);
    // The fold crosses the sticker against d: 1.3 sizes ahead of the centre at p = 0, through the
    // centre at p = 0.5, and 1.3 sizes behind it at p = 1.
    const auto fold = c + d * (size * (1.3f - 2.6f * p));
    juce::Point<float> points[17];
    // The points span 1.6 sizes to either side of the fold's middle. Their wobble grows from
    // nothing over the first quarter of the peel, so the fold does not start out jagged.
    for (int i = 0; i < 17; ++i)
        points[i] = fold + n * ((0.2f * (float) i - 1.6f) * size)
                    + d * ((wobble[i] - 0.5f) * j * size * 0.16f * std::min (4.0f * p, 1.0f));

    // Builds the region on one side of the fold, reaching far past the sticker. The points run
    // from 16 down to 0 because point 16 lies on the +n side, where the path starts; the other
    // order would make it cross itself. Both halves share this edge and so meet without a gap.
    const auto side = [&] (float towards)
    {
        juce::Path half;
        half.startNewSubPath (fold + n * 2000.0f);
        for (int i = 16; i >= 0; --i)
            half.lineTo (points[i]);
        half.lineTo (fold - n * 2000.0f);
        half.lineTo (fold - n * 2000.0f + d * (2000.0f * towards));
        half.lineTo (fold + n * 2000.0f + d * (2000.0f * towards));
        half.closeSubPath();
        return half;
    };
    const auto stuck = side (-1.0f), lifted = side (1.0f);
    juce::Path crease;
    crease.startNewSubPath (points[0]);
    for (int i = 1; i < 17; ++i)
        crease.lineTo (points[i]);

    // The bare shell: a faint glue haze and paper fibres. A falling sticker has left the shell already.
    if (s.fallTime < 0.0f)
    {
        juce::Graphics::ScopedSaveState bare (g);
        g.reduceClipRegion (outline);
        g.reduceClipRegion (lifted);
        g.setColour (white (0.07f * alpha));
        g.fillPath (outline);
        g.setColour (black (0.06f * alpha));
        g.strokePath (outline, juce::PathStrokeType (1.2f));
        paintStickerFibres (g, random, j, c, size, alpha);
    }

    {
        // The stuck part is the flat sticker cut along the fold: its kept picture serves when it has one.
        juce::Graphics::ScopedSaveState onShell (g);
        g.reduceClipRegion (stuck);
        // Kept pictures are opaque, so a fading sticker is drawn in parts. The squash is passed
        // along because it is already in force on g and also part of the picture; without undoing
        // it, it would apply twice.
        if (alpha != 1.0f || ! drawFlatPicture (pad, g, s, squash))
        {
            paintStickerShadow (g, outline, alpha);
            paintStickerFace (pad, g, s, outline, inset, turn, alpha);
        }
        // The crease runs beyond the sticker, so it is cut to the outline; it fades in over the
        // first fifth of the peel.
        g.reduceClipRegion (outline);
        g.setColour (white (0.55f * alpha * std::min (5.0f * p, 1.0f)));
        g.strokePath (crease, juce::PathStrokeType (1.0f + 1.2f * j));
    }

    // The flap: the lifted part mirrored over the fold line and squashed toward it, as it stands up.
    const float f = 1.0f - (1.0f - f0) * p;
    // The mirror comes first, then the squash: at f = 0.8, a point 10 beyond the fold lands 8
    // before it, on the stuck side.
    const auto flipOver = alongDirection (fold, d, 2.0f).followedBy (alongDirection (fold, d, 1.0f - f));
    const auto flap = transformed (outline, flipOver);

    juce::Graphics::ScopedSaveState overStuck (g);
    // This clip holds for the rest of the method: the flap, its shadow and its smudges show on the
    // stuck side alone, and what has not yet been lifted far enough to fold over stays hidden.
    g.reduceClipRegion (stuck);
    g.setColour (black (0.35f * alpha));
    g.fillPath (flap, juce::AffineTransform::translation (2.0f - 5.0f * d.x, 4.0f - 5.0f * d.y));
    g.setGradientFill (juce::ColourGradient (withAlphaOf (0xffc9c6bd, alpha), fold,
                                             withAlphaOf (0xfff7f5ef, alpha), fold - d * (size * f), false));
    g.fillPath (flap);
    {
        juce::Graphics::ScopedSaveState highlight (g);
        g.reduceClipRegion (flap);
        // The highlight is a band along the fold, strongest about 0.1 sizes from it (0.45 of 0.22)
        // and gone at both ends.
        juce::ColourGradient shine (white (0.0f), fold, white (0.0f), fold - d * (0.22f * size), false);
        shine.addColour (0.45, white (0.55f * alpha));
        g.setGradientFill (shine);
        g.fillPath (flap);
    }
    g.setColour (withAlphaOf (0xff8a8578, 0.12f * alpha * j));
    for (int i = 0; i < 3; ++i)
    {
        // Each number gets its own statement because C++ leaves the evaluation order of function
        // arguments open, and a different order would move the smudges.
        const float ga = random.nextFloat();
        const float gb = random.nextFloat();
        const float gr = random.nextFloat();
        const auto spot = fold - d * ((0.3f + 0.6f * ga) * f * size) + n * ((gb - 0.5f) * size);
        const float q = 2.0f + 4.0f * gr;
        g.fillEllipse (spot.x - q, spot.y - 0.6f * q, 2.0f * q, 1.2f * q);
    }
    g.setColour (black (0.15f * alpha));
    g.strokePath (flap, juce::PathStrokeType (1.0f));
}
/** A sticker lying on the shell, drawn part by part. */
void paintOnShell (QSPad& pad, juce::Graphics& g, PlacedSticker& s, float alpha)
{
    const juce::Point<float> c (s.x, s.y);
    juce::Graphics::ScopedSaveState save (g);
    // Needs s.lighting to be filled in already. The squash goes on the context while the turn goes
    // into the paths, so a sticker is turned first and then foreshortened along the shell's slope.
    const auto squash = stickerSlopeSquash (s.lighting, c);
    g.addTransform (squash);
    const auto turn = juce::AffineTransform::rotation (s.rotation, c.x, c.y);
    const auto outline = transformed (stickerOutline (s.id, c, s.size), turn);
    // The paper border is 9% of the size but at least 3: size 50 gives an inset outline of 45.5,
    // size 20 one of 17.
    const auto inset = transformed (stickerOutline (s.id, c, s.size - std::max (0.09f * s.size, 3.0f)), turn);
    if (s.lift < 0.01f)
    {
        paintStickerShadow (g, outline, alpha);
        paintStickerFace (pad, g, s, outline, inset, turn, alpha);
        return;
    }
    paintPeel (pad, g, s, outline, inset, turn, squash, alpha);
}
} // namespace

//==============================================================================
float shellHeight (float x, float y)
{
    const auto& outline = shellOutline();
    if (! outline.contains (x, y))
        return 0.0f;
    // The rim rises over the first 90 units from the edge and levels off smoothly, while a shallow
    // bowl shape lowers points far from the middle. Halfway up the rim (t = 0.5, rise 0.75) and
    // 200 from the middle, the height is 40.5 - 2.4 = 38.1.
    const float t = juce::jlimit (0.0f, 1.0f, outline.distanceToEdge ({ x, y }) / 90.0f);
    const float rise = 1.0f - (1.0f - t) * (1.0f - t);
    const float dx = x - 660.0f, dy = y - 445.5f;
    return 54.000004f * rise - 0.00006f * (dx * dx + dy * dy);
}

ShellNormal shellNormal (float x, float y)
{
    // Slopes come from heights 5 units to either side, divided by the 10 between them. The length
    // is at least 1, so the division is defined even on level ground, where the normal is (0, 0,
    // 1).
    const float a = (shellHeight (x + 5.0f, y) - shellHeight (x - 5.0f, y)) / 10.0f;
    const float b = (shellHeight (x, y + 5.0f) - shellHeight (x, y - 5.0f)) / 10.0f;
    const float len = std::sqrt (a * a + b * b + 1.0f);
    return { -a / len, -b / len, 1.0f / len };
}

StickerLighting stickerLighting (juce::Point<float> centre, float size)
{
    // The light vector's squared length: 0.36² + 0.52² + 0.77² = 0.9929.
    static const float lightLength = std::sqrt (0.9929f);
    const auto light = [] (float x, float y)
    {
        const auto n = shellNormal (x, y);
        const float v = (-0.36f * n.nx - 0.52f * n.ny + 0.77f * n.nz) / lightLength;
        // Divided by the light on level ground, so 1 means no shading at all; the floor keeps
        // steep slopes facing away from going fully dark.
        return std::max (0.15f, v) / (0.77f / lightLength);
    };
    StickerLighting l;
    const auto n = shellNormal (centre.x, centre.y);
    l.nx = n.nx;
    l.ny = n.ny;
    l.nz = n.nz;
    l.light = light (centre.x, centre.y);
    // Half the difference over two sizes is the change over one, as paintStickerFace expects. The
    // whole method asks for 24 heights, each a walk along the outline, which is why the result is
    // kept on the sticker.
    l.gradX = (light (centre.x + size, centre.y) - light (centre.x - size, centre.y)) / 2.0f;
    l.gradY = (light (centre.x, centre.y + size) - light (centre.x, centre.y - size)) / 2.0f;
    return l;
}

juce::Colour stickerShade (float v, float alpha)
{
    // Both branches meet at zero alpha when v is 1, so there is no step between shade and shine. v
    // = 0.75 gives black at 0.2; the cap of 0.35 is reached at about 0.56.
    if (v < 1.0f)
        return black (std::min ((1.0f - v) * 0.8f, 0.35f) * alpha);
    return white (std::min ((v - 1.0f) * 0.7f, 0.3f) * alpha);
}

juce::AffineTransform stickerSlopeSquash (const StickerLighting& l, juce::Point<float> centre)
{
    const float slope = std::hypot (l.nx, l.ny);
    if (slope <= 0.02f)
        return {};
    // The sticker shrinks to nz of its length along the slope, as a tilted surface looks from
    // above, but never below 0.72. An nz of 0.9 leaves 90%.
    return alongDirection (centre, { l.nx / slope, l.ny / slope }, 1.0f - std::max (l.nz, 0.72f));
}

std::int32_t stickerPeelSeed (const PlacedSticker& s)
{
    // Position is left out, so a moved sticker keeps its tear. Skin 2, user -1, id 5 gives 15838 -
    // 613 + 655 + 17 = 15897.
    return wrapped ((std::int64_t) s.skinIndex * 7919 + (std::int64_t) s.userIndex * 613 + (std::int64_t) s.id * 131 + 17);
}

void paintStickerFibres (juce::Graphics& g, Random48& random, float j, juce::Point<float> centre, float size,
                         float alpha)
{
    g.setColour (withAlphaOf (fibreColour, 0.8f * alpha));
    // For the peel's j of 0.25 to 1 this makes 1 to 5 flecks. Each takes seven numbers from the
    // caller's generator: three for place and size, four for the corners.
    const int count = (int) (5.0f * j);
    for (int k = 0; k < count; ++k)
    {
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        const float r3 = random.nextFloat();
        const juce::Point<float> at (centre.x + (r2 - 0.5f) * size * 1.8f, centre.y + (r1 - 0.5f) * size * 1.8f);
        const float q = (0.05f + 0.1f * r3) * size;
        juce::Path fleck;
        fleck.startNewSubPath (at + juce::Point<float> (q, 0.0f));
        for (int e = 1; e <= 4; ++e)
        {
            const float a = juce::MathConstants<float>::twoPi * (float) e / 5.0f;
            fleck.lineTo (at + juce::Point<float> (std::cos (a), std::sin (a)) * ((0.5f + 0.7f * random.nextFloat()) * q));
        }
        fleck.closeSubPath();
        g.fillPath (fleck);
    }
}

bool StickerPictureCache::Key::operator== (const Key& o) const noexcept
{
    const auto& a = lighting;
    const auto& b = o.lighting;
    // The comparison is exact on purpose of reuse: any change of place, size, turn, light, tint or
    // scale calls for a new picture.
    return id == o.id && x == o.x && y == o.y && size == o.size && rotation == o.rotation && tint == o.tint
           && scale == o.scale && a.nx == b.nx && a.ny == b.ny && a.nz == b.nz && a.light == b.light
           && a.gradX == b.gradX && a.gradY == b.gradY;
}

const juce::Image* StickerPictureCache::find (const Key& key, juce::Point<float>& origin)
{
    for (auto& e : entries)
        if (e.key == key)
        {
            // Marks the entry as recently used so that store evicts others first. The returned
            // pointer should be used before the next store, which may remove the entry. On a miss,
            // origin is left alone.
            e.lastUse = ++clock;
            origin = e.origin;
            return &e.picture;
        }
    return nullptr;
}

const juce::Image* StickerPictureCache::make (const Key& key, juce::Rectangle<float> box, juce::Point<float>& origin,
                                              const std::function<void (juce::Graphics&)>& paint)
{
    const float scale = key.scale;
    // The origin is rounded down to a whole pixel of the scaled picture. At scale 2, a box from
    // 10.3 to 20.2 starts at 10 and is ceil (20.4) + 1 = 22 pixels wide, the extra one being a
    // margin.
    origin = { std::floor (box.getX() * scale) / scale, std::floor (box.getY() * scale) / scale };
    const int w = (int) std::ceil ((box.getRight() - origin.x) * scale) + 1;
    const int h = (int) std::ceil ((box.getBottom() - origin.y) * scale) + 1;
    // An empty or oversized picture is refused and nothing is stored; the caller gets null, though
    // origin has been set by then.
    if (w <= 0 || h <= 0 || w > 2048 || h > 2048)
        return nullptr;
    juce::Image picture (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    {
        // The inner scope ends the drawing context before the picture is stored.
        juce::Graphics pg (picture);
        pg.addTransform (juce::AffineTransform::translation (-origin.x, -origin.y).scaled (scale));
        paint (pg);
    }
    store (key, picture, origin);
    return &entries.back().picture;
}

void StickerPictureCache::store (const Key& key, const juce::Image& picture, juce::Point<float> origin)
{
    // Makes room first, so the new entry is always the last one, which make relies on. Equal keys
    // are not looked for here.
    if (entries.size() >= capacity)
    {
        const auto oldest = std::min_element (entries.begin(), entries.end(),
                                              [] (const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        entries.erase (oldest);
    }
    entries.push_back ({ key, picture, origin, ++clock });
}


bool keepsStickerPicture (const QSPad& pad, const PlacedSticker& s)
{
    // Iridescent stickers move with stickerClock, so a kept picture would freeze them. With more
    // stickers than places, painting them in turn would evict each picture before its next use.
    return ! pad.capturing && ! isIridescentSticker (s.id) && pad.placedStickers.size() <= StickerPictureCache::capacity;
}

StickerPictureCache::Key stickerPictureKey (const QSPad& pad, const PlacedSticker& s)
{
    // The scale is not filled in here, and the lift is left out because kept pictures are flat.
    StickerPictureCache::Key key;
    key.id = s.id;
    key.x = s.x;
    key.y = s.y;
    key.size = s.size;
    key.rotation = s.rotation;
    key.lighting = s.lighting;
    if (pad.getLook().finish == 18 && s.userIndex == -1)
        key.tint = stickerColourFor ((SkinSeed) activeSkinSeed, wrapped (3 * (std::int64_t) s.id + s.skinIndex)).getARGB();
    return key;
}

juce::Rectangle<float> stickerPictureArea (const PlacedSticker& s)
{
    const juce::Point<float> c (s.x, s.y);
    auto outline = transformed (stickerOutline (s.id, c, s.size), juce::AffineTransform::rotation (s.rotation, c.x, c.y));
    outline.applyTransform (stickerSlopeSquash (s.lighting, c));
    const auto bounds = outline.getBounds();
    // Covers the outline and its farthest shadow, with 2 units to spare for the edge stroke and
    // soft pixels.
    return bounds.getUnion (bounds.translated (2.4f, 3.6f)).expanded (2.0f);
}

void paintPlacedSticker (QSPad& pad, juce::Graphics& g, PlacedSticker& s, float alpha)
{
    // Whoever moves or resizes a sticker must clear lightingValid, or it keeps the light and
    // squash of its old place.
    if (! s.lightingValid)
    {
        s.lighting = stickerLighting ({ s.x, s.y }, s.size);
        s.lightingValid = true;
    }
    // The empty transform says that nothing has been added to g yet, unlike in paintPeel. If no
    // picture can be shown, the sticker is drawn in parts below.
    if (s.lift < 0.01f && alpha == 1.0f && drawFlatPicture (pad, g, s, {}))
        return;
    paintOnShell (pad, g, s, alpha);
}

void paintTumblingSticker (QSPad& pad, juce::Graphics& g, const PlacedSticker& s)
{
    const auto pose = fallPose (s);
    if (pose.alpha <= 0.003f)
        return;

    // Works on a copy so that the fall leaves the real sticker as it is. Zero lift selects the
    // flat face, and the lighting of the old place is dropped.
    auto copy = s;
    copy.x = pose.x;
    copy.y = pose.y;
    copy.rotation = pose.angle;
    copy.lift = 0.0f;
    copy.peeledOff = false;
    copy.fallTime = -1.0f;
    copy.lighting = {};
    copy.lightingValid = true;

    const float cosine = std::cos (pose.phase);
    juce::Graphics::ScopedSaveState save (g);
    // The width follows the cosine of the tumble but keeps at least 8%, so a sticker seen edge-on
    // stays a sliver: a cosine of 0.5 gives 0.54. The narrowing comes before the rotation, so the
    // tumbling axis leans with the spin.
    g.addTransform (juce::AffineTransform::scale ((std::abs (cosine) * 0.92f + 0.08f) * pose.scale, pose.scale, pose.x, pose.y)
                        .rotated (0.3f * s.spin, pose.x, pose.y));
    // The width uses the cosine's size alone; its sign decides which side faces the viewer.
    if (cosine >= 0.0f)
    {
        // Drawn part by part: it is somewhere else on every frame, so a kept picture would never be seen again.
        paintOnShell (pad, g, copy, pose.alpha);
        return;
    }

    // The back: plain paper, no art.
    const float size = s.size;
    const auto back = transformed (stickerOutline (s.id, { pose.x, pose.y }, size),
                                   juce::AffineTransform::rotation (pose.angle, pose.x, pose.y));
    g.setColour (black (0.25f * pose.alpha));
    g.fillPath (back, juce::AffineTransform::translation (1.0f, 2.0f));
    g.setGradientFill (juce::ColourGradient (withAlphaOf (0xfff4f1e8, pose.alpha), pose.x - size, pose.y - size,
                                             withAlphaOf (0xffcfcabd, pose.alpha), pose.x + size, pose.y + size, false));
    g.fillPath (back);
    g.setColour (black (0.12f * pose.alpha));
    g.strokePath (back, juce::PathStrokeType (1.0f));
}
