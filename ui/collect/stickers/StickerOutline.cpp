/*
 * Turns a sticker id, a centre and a size into the closed path the sticker is cut along.
 * stickerOutline asks one shared StickerOutlineCache, which picks a die-cut shape, a rounded plate
 * for text designs, or a traced unit path that it scales and moves into place. A trace runs from
 * traceStickerOutline, which paints the figure, to traceFigureOutline, which measures distances,
 * fills the grown mask, walks its edge and smooths it. Results and failures are kept under the
 * cache's lock, so a design is traced at most once per cache. Painting for a trace goes through
 * the globals stickerTintOverride and stickerFigureOnly.
 */
#include "ui/collect/stickers/StickerArt.h"

#include "engine/dsp/SeededRandom.h"
#include "ui/look/PaintKit.h"

#include <cmath>
#include <vector>

// Die-cut outlines. A base design's outline follows its artwork: the figure is painted once into a picture,
// its silhouette grown by a margin until it is one piece, and the edge traced and smoothed into a path.

namespace
{
constexpr int side = 200;
constexpr int pixels = side * side;
constexpr int minFigurePixels = 60;
// Upper bound on the walk round the edge, so a trace that does not get back to its start still
// ends.
constexpr int maxTraceSteps = 40000;
// The figure is painted at size 72 but divided by 80, which leaves room for the margin: an edge 72
// pixels out, grown by 7, lands near 79 / 80 = 0.99 of the sticker's size.
constexpr float unitScale = 80.0f;

bool isTextDesign (int design) noexcept
{
    // These designs get a plain rounded plate, so find refuses them and no trace is made.
    return design >= 11 && design <= 14;
}

juce::Path roundedBy (const juce::Path& p, float radius)
{
    return p.createPathWithRoundedCorners (radius);
}

juce::Path star (juce::Point<float> c, int points, float inner, float outer)
{
    juce::Path p;
    p.addStar (c, points, inner, outer, 0.0f);
    return p;
}

juce::Path regularPolygon (juce::Point<float> c, int sides, float radius, float startAngle = 0.0f)
{
    juce::Path p;
    p.addPolygon (c, sides, radius, startAngle);
    return p;
}

using paintkit::circle;
using paintkit::polygon;

//==============================================================================
// The trace of a figure picture.

/** The grown mask at margin m, filled where the outside flood does not reach; true when it is one piece. */
bool filledMaskInOnePiece (const std::vector<float>& distance, float margin, std::vector<std::uint8_t>& filled)
{
    std::vector<std::uint8_t> outside ((size_t) pixels, 0);
    std::vector<int> stack;
    stack.reserve ((size_t) pixels);
    const auto grown = [&] (int i) { return distance[(size_t) i] <= margin; };
    const auto seed = [&] (int x, int y)
    {
        const int i = y * side + x;
        // A pixel is marked before it is pushed, so it enters the stack once at most and the
        // reserved space is enough. Corners are seeded twice without effect.
        if (! grown (i) && ! outside[(size_t) i])
        {
            outside[(size_t) i] = 1;
            stack.push_back (i);
        }
    };
    // The flood starts from the whole border, as the grown mask may touch an edge and cut the
    // background into separate parts.
    for (int k = 0; k < side; ++k)
    {
        seed (k, 0);
        seed (k, side - 1);
        seed (0, k);
        seed (side - 1, k);
    }
    while (! stack.empty())
    {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % side, y = i / side;
        if (x > 0) seed (x - 1, y);
        if (x < side - 1) seed (x + 1, y);
        if (y > 0) seed (x, y - 1);
        if (y < side - 1) seed (x, y + 1);
    }

    filled.assign ((size_t) pixels, 0);
    // Pixels the flood missed are either grown figure or holes enclosed by it. Both count as
    // filled, so a ring-shaped figure gets one outer edge and no inner one.
    for (int i = 0; i < pixels; ++i)
        filled[(size_t) i] = outside[(size_t) i] ? 0 : 1;

    // Count the 4-connected pieces in raster order, stopping at the second.
    std::vector<std::uint8_t> seen ((size_t) pixels, 0);
    int pieces = 0;
    // An empty mask ends with no pieces and fails like a split one. Stopping at the second piece
    // saves work, since the answer is already known.
    for (int start = 0; start < pixels && pieces < 2; ++start)
    {
        if (! filled[(size_t) start] || seen[(size_t) start])
            continue;
        ++pieces;
        seen[(size_t) start] = 1;
        stack.push_back (start);
        while (! stack.empty())
        {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % side, y = i / side;
            const auto visit = [&] (int j)
            {
                if (filled[(size_t) j] && ! seen[(size_t) j])
                {
                    seen[(size_t) j] = 1;
                    stack.push_back (j);
                }
            };
            if (x > 0) visit (i - 1);
            if (x < side - 1) visit (i + 1);
            if (y > 0) visit (i - side);
            if (y < side - 1) visit (i + side);
        }
    }
    return pieces == 1;
}

/** Moore neighbour tracing of the mask's boundary from its first pixel, west first and then clockwise. */
std::vector<juce::Point<float>> traceBoundary (const std::vector<std::uint8_t>& mask)
{
    // Eight steps clockwise on screen, where y grows downwards: 0 is west, 2 north, 4 east, 6
    // south. The search arithmetic depends on this order.
    static constexpr int dx[8] = { -1, -1, 0, 1, 1, 1, 0, -1 };
    static constexpr int dy[8] = { 0, -1, -1, -1, 0, 1, 1, 1 };
    const auto inMask = [&] (int x, int y)
    {
        // Anything beyond the picture counts as empty, so the walk can follow a mask that touches
        // the border.
        return x >= 0 && y >= 0 && x < side && y < side && mask[(size_t) (y * side + x)] != 0;
    };
    const auto directionOf = [] (int ox, int oy)
    {
        for (int m = 0; m < 8; ++m)
            if (dx[m] == ox && dy[m] == oy)
                return m;
        return 0;
    };

    std::vector<juce::Point<float>> points;
    int start = -1;
    for (int i = 0; i < pixels && start < 0; ++i)
        if (mask[(size_t) i])
            start = i;
    if (start < 0)
        return points;

    const int sx = start % side, sy = start / side;
    // In raster order the first filled pixel has nothing filled to its west, so west is a valid
    // empty neighbour to start from.
    int x = sx, y = sy, d = 0;
    for (int step = 0; step < maxTraceSteps; ++step)
    {
        points.push_back ({ (float) x + 0.5f, (float) y + 0.5f });
        int found = -1;
        // The search starts one step past d, which is known to be empty, and tests d itself last.
        for (int i = 1; i <= 8 && found < 0; ++i)
        {
            const int k = (d + i) % 8;
            if (inMask (x + dx[k], y + dy[k]))
                found = k;
        }
        if (found < 0)
            break;
        const int before = (found + 7) % 8;
        const int nx = x + dx[found], ny = y + dy[found];
        // Search on from the neighbour tested just before the one found, seen from the new pixel.
        d = directionOf (x + dx[before] - nx, y + dy[before] - ny);
        x = nx;
        y = ny;
        // Coming back to the first pixel ends the walk once there are at least nine points; an
        // earlier return is walked through. The first point is not added a second time.
        if (x == sx && y == sy && points.size() > 8)
            break;
    }
    return points;
}

//==============================================================================
// The designs' outlines, kept for the life of the process.

juce::Path traceDesign (int design)
{
    return traceStickerOutline (design);
}
} // namespace

// An empty path means failure: a picture that is not 200 by 200, too few figure pixels, parts that
// the widest margin does not join, or an edge of fewer than 12 points. The cache takes an empty
// path as a failed trace.
juce::Path traceFigureOutline (const juce::Image& picture)
{
    juce::Path result;
    if (picture.getWidth() != side || picture.getHeight() != side)
        return result;

    // A large number stands for not yet reached. The two passes below replace it everywhere, as
    // there is at least one figure pixel by then.
    std::vector<float> distance ((size_t) pixels, 1.0e6f);
    int figure = 0;
    {
        const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
        // Pixels count as figure from alpha 91 of 255, so faint antialiased edges and soft shadows
        // stay out of the silhouette.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (data.getPixelColour (x, y).getAlpha() >= 0x5b)
                {
                    distance[(size_t) (y * side + x)] = 0.0f;
                    ++figure;
                }
    }
    if (figure < minFigurePixels)
        return result;

    // Two-pass chamfer distance, edge steps 1 and diagonal steps 1.4142.
    constexpr float diagonal = 1.4142f;
    const auto relax = [&] (int i, int x, int y, int ox, int oy, float cost)
    {
        const int nx = x + ox, ny = y + oy;
        if (nx < 0 || ny < 0 || nx >= side || ny >= side)
            return;
        const float v = distance[(size_t) (ny * side + nx)] + cost;
        if (v < distance[(size_t) i])
            distance[(size_t) i] = v;
    };
    // The forward pass reads the left neighbour and the three above, which are already done in
    // this scan order. Writing in place depends on that order.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const int i = y * side + x;
            relax (i, x, y, -1, 0, 1.0f);
            relax (i, x, y, -1, -1, diagonal);
            relax (i, x, y, 0, -1, 1.0f);
            relax (i, x, y, 1, -1, diagonal);
        }
    // The backward pass reads the other four neighbours in the opposite order. After both, a pixel
    // 3 across and 2 down from the figure holds 2 * 1.4142 + 1 = 3.83.
    for (int y = side - 1; y >= 0; --y)
        for (int x = side - 1; x >= 0; --x)
        {
            const int i = y * side + x;
            relax (i, x, y, 1, 0, 1.0f);
            relax (i, x, y, 1, 1, diagonal);
            relax (i, x, y, 0, 1, 1.0f);
            relax (i, x, y, -1, 1, diagonal);
        }

    std::vector<std::uint8_t> filled;
    bool onePiece = false;
    // The smallest margin that joins the parts wins, so the cut stays close to the artwork. Two
    // parts 20 empty pixels apart have distances up to 10 between them: 7 leaves them split and 11
    // joins them.
    for (const float margin : { 7.0f, 11.0f, 16.0f, 22.0f })
        if ((onePiece = filledMaskInOnePiece (distance, margin, filled)))
            break;
    if (! onePiece)
        return result;

    const auto boundary = traceBoundary (filled);
    const int n = (int) boundary.size();
    if (n < 12)
        return result;

    std::vector<juce::Point<float>> smooth ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        juce::Point<float> sum;
        // Each point becomes the mean of nine neighbours on the closed loop, which softens the
        // pixel steps. The added n keeps the index positive: i 0, k -4 and n 100 give 96.
        for (int k = -4; k <= 4; ++k)
            sum += boundary[(size_t) (((i + k) % n + n) % n)];
        smooth[(size_t) i] = sum / 9.0f;
    }
    const auto toUnit = [] (juce::Point<float> p) { return (p - juce::Point<float> (100.0f, 100.0f)) / unitScale; };
    result.startNewSubPath (toUnit (smooth[0]));
    // Every second smoothed point is enough for the path and halves its length.
    for (int i = 2; i < n; i += 2)
        result.lineTo (toUnit (smooth[(size_t) i]));
    result.closeSubPath();
    return result;
}

juce::Path traceStickerOutline (int design)
{
    // The picture starts fully transparent, so alpha alone tells figure from background. A
    // software image keeps its pixels in ordinary memory for the reads that follow.
    juce::Image picture (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
    {
        juce::Graphics g (picture);
        // A circle of radius 77.6 about the centre. Grown by the widest margin, 22, it reaches
        // about 99.6, just inside the picture's half width of 100.
        g.reduceClipRegion (juce::Path ([] { juce::Path p; p.addEllipse (22.4f, 22.4f, 155.2f, 155.2f); return p; }()));
        // The tint override is set aside for the trace and put back after it, since the outline is
        // kept per design and must not depend on the tint in force.
        const juce::uint32 tint = stickerTintOverride;
        stickerTintOverride = 0;
        stickerFigureOnly = true;
        paintSticker (g, (StickerId) design, { 100.0f, 100.0f }, 72.0f);
        stickerFigureOnly = false;
        stickerTintOverride = tint;
    }
    return traceFigureOutline (picture);
}

//==============================================================================
StickerOutlineCache::StickerOutlineCache (Tracer tracerToUse) : tracer (std::move (tracerToUse)) {}

// Returns the unit path of a base design, or null for text designs, ids outside 0 to 39 and
// designs whose trace failed. The cache owns the path; each sits in its own allocation, so adding
// others to the map does not move it.
const juce::Path* StickerOutlineCache::find (StickerId id)
{
    if (id < 0 || id > 39 || isTextDesign (id))
        return nullptr;
    // Held through the trace as well, so two threads that ask for the same design cannot both
    // trace it.
    const juce::ScopedLock hold (lock);
    if (const auto known = paths.find (id); known != paths.end())
        return known->second.get();
    if (failed.count (id) != 0)
        return nullptr;
    // Counts attempts, including those that fail.
    ++traces;
    auto traced = tracer ? tracer (id) : juce::Path();
    // A path made of nothing but moves and closes has no edge to cut along, so it counts as a
    // failure.
    bool hasSegment = false;
    for (juce::Path::Iterator it (traced); it.next();)
        if (it.elementType == juce::Path::Iterator::lineTo || it.elementType == juce::Path::Iterator::quadraticTo
            || it.elementType == juce::Path::Iterator::cubicTo)
            hasSegment = true;
    if (! hasSegment)
    {
        // Remembering the failure spares a new painting and trace each time the outline is asked
        // for.
        failed.insert (id);
        return nullptr;
    }
    auto& slot = paths[id];
    slot = std::make_unique<const juce::Path> (std::move (traced));
    return slot.get();
}

int StickerOutlineCache::traceCount() const
{
    const juce::ScopedLock hold (lock);
    return traces;
}

juce::Path StickerOutlineCache::outline (StickerId id, juce::Point<float> centre, float size)
{
    // The unsigned view sorts ids into base designs up to 39, remixes from 40 to 1039 and
    // generated ones from 1040. A negative id becomes a very large number and takes the generated
    // branch.
    const auto u = (std::uint32_t) id;
    if (u >= 1040u)
        return dieCutShape (decodeSticker (id).cutShape, id, centre, size);
    const int design = stickerDesign (id);
    // Tested before the remix branch, so a remix of a text design keeps the wide plate, 2.5 by
    // 1.24 sizes.
    if (isTextDesign (design))
    {
        juce::Path p;
        p.addRoundedRectangle (centre.x - 1.25f * size, centre.y - 0.62f * size, 2.5f * size, 1.24f * size, 0.2f * size);
        return p;
    }
    if (u >= 40u)
        return dieCutShape ((stickerVariant (id) + design) % 22, id, centre, size);
    if (const auto* unit = find (id))
    {
        // Works on a copy, as the kept unit path is shared by all sizes and positions.
        auto p = *unit;
        p.applyTransform (juce::AffineTransform::scale (size).translated (centre));
        return p;
    }
    // A base design without a usable trace is cut as a circle.
    return circle (centre, size);
}

StickerOutlineCache& stickerOutlineCache()
{
    // Built on first use; the language makes that first construction safe across threads.
    static StickerOutlineCache cache (traceDesign);
    return cache;
}

const juce::Path* cachedStickerOutline (StickerId id)
{
    return stickerOutlineCache().find (id);
}

juce::Path stickerOutline (StickerId id, juce::Point<float> centre, float size)
{
    return stickerOutlineCache().outline (id, centre, size);
}

//==============================================================================
juce::Path dieCutShape (int shape, StickerId id, juce::Point<float> c, float r)
{
    const float cx = c.x, cy = c.y;
    const auto at = [&] (float ux, float uy) { return juce::Point<float> (cx + ux * r, cy + uy * r); };
    juce::Path p;
    // An index outside 0 to 21 is clamped to the nearest end: -1 gives the circle and 30 gives the
    // last shape. The radius r is nominal, and several shapes reach a little past it.
    switch (juce::jlimit (0, 21, shape))
    {
        case 0:
            return circle (c, r);
        case 1:
            p.addRoundedRectangle (cx - 0.9f * r, cy - 0.9f * r, 1.8f * r, 1.8f * r, 0.32f * r);
            return p;
        case 2:
            return roundedBy (star (c, 14, 0.88f * r, r), 0.06f * r);
        case 3:
            return roundedBy (regularPolygon (c, 6, r), 0.15f * r);
        case 4:
            return roundedBy (star (c, 5, 0.55f * r, 1.05f * r), 0.18f * r);
        case 5:
            // Starts at the lower tip, curves up the left side to the notch at -0.45 and comes
            // back down the right, which makes a heart.
            p.startNewSubPath (at (0.0f, 0.95f));
            p.cubicTo (at (-1.35f, 0.05f), at (-0.85f, -1.05f), at (0.0f, -0.45f));
            p.cubicTo (at (0.85f, -1.05f), at (1.35f, 0.05f), at (0.0f, 0.95f));
            p.closeSubPath();
            return p;
        case 6:
            p.startNewSubPath (at (-0.85f, -0.8f));
            p.quadraticTo (at (0.0f, -1.05f), at (0.85f, -0.8f));
            p.lineTo (at (0.85f, 0.0f));
            p.quadraticTo (at (0.7f, 0.75f), at (0.0f, 1.02f));
            p.quadraticTo (at (-0.7f, 0.75f), at (-0.85f, 0.0f));
            p.closeSubPath();
            return roundedBy (p, 0.1f * r);
        case 7:
            // Six discs of radius 0.52 r sit 0.5 r from the centre, so the shape reaches 1.02 r.
            // They overlap, and the path's winding fill shows them as one flower.
            for (int i = 0; i < 6; ++i)
            {
                const float a = (float) i * juce::MathConstants<float>::twoPi / 6.0f;
                const float d = 1.04f * r;
                p.addEllipse (cx + 0.5f * r * std::cos (a) - d / 2.0f, cy + 0.5f * r * std::sin (a) - d / 2.0f, d, d);
            }
            p.addEllipse (cx - 0.6f * r, cy - 0.6f * r, 1.2f * r, 1.2f * r);
            return p;
        case 8:
            // The turn of an eighth of pi gives the octagon a flat top; unturned it would stand on
            // a corner.
            return roundedBy (regularPolygon (c, 8, 1.02f * r, juce::MathConstants<float>::pi / 8.0f), 0.12f * r);
        case 9:
            return roundedBy (regularPolygon (c, 5, 1.05f * r), 0.2f * r);
        case 10:
            return roundedBy (star (c, 6, 0.62f * r, 1.05f * r), 0.14f * r);
        case 11:
            return roundedBy (polygon ({ at (-1.05f, 0.0f), at (-0.55f, -0.72f), at (1.0f, -0.72f), at (1.0f, 0.72f),
                                               at (-0.55f, 0.72f) }),
                              0.14f * r);
        case 12:
            p.addEllipse (cx - 0.95f * r, cy - 0.2f * r, 0.9f * r, 0.9f * r);
            p.addEllipse (cx - 0.5f * r, cy - 0.75f * r, 1.1f * r, 1.1f * r);
            p.addEllipse (cx + 0.1f * r, cy - 0.45f * r, 0.9f * r, 0.9f * r);
            p.addRoundedRectangle (cx - 0.95f * r, cy, 1.9f * r, 0.7f * r, 0.35f * r);
            return p;
        case 13:
            return star (c, 20, 0.84f * r, 1.02f * r);
        case 14:
            return roundedBy (polygon ({ at (0.0f, -1.05f), at (0.9f, 0.0f), at (0.0f, 1.05f), at (-0.9f, 0.0f) }), 0.16f * r);
        case 15:
            p.addRoundedRectangle (cx - r, cy - 0.8f * r, 2.0f * r, 1.4f * r, 0.3f * r);
            p.addTriangle (at (-0.45f, 0.5f), at (-0.05f, 0.5f), at (-0.6f, 1.0f));
            return p;
        case 16:
            p.addRoundedRectangle (cx - 1.12f * r, cy - 0.66f * r, 2.24f * r, 1.32f * r, 0.66f * r);
            return p;
        case 17:
            return roundedBy (polygon ({ at (0.0f, -1.05f), at (1.08f, 0.82f), at (-1.08f, 0.82f) }), 0.22f * r);
        case 18:
            // The signed square roots push the circle out towards a square: at 45 degrees each
            // axis is 0.95 * 0.84 = 0.80 r, against 0.67 r on a circle. Step 48 comes back to the
            // start.
            for (int i = 0; i <= 48; ++i)
            {
                const float a = (float) i * juce::MathConstants<float>::twoPi / 48.0f;
                const float ca = std::cos (a), sa = std::sin (a);
                const juce::Point<float> q (cx + 0.95f * r * (ca < 0.0f ? -1.0f : (ca > 0.0f ? 1.0f : 0.0f)) * std::sqrt (std::abs (ca)),
                                            cy + 0.95f * r * (sa < 0.0f ? -1.0f : (sa > 0.0f ? 1.0f : 0.0f)) * std::sqrt (std::abs (sa)));
                if (i == 0)
                    p.startNewSubPath (q);
                else
                    p.lineTo (q);
            }
            p.closeSubPath();
            return p;
        case 19:
            p.startNewSubPath (at (-0.85f, 1.0f));
            p.lineTo (at (-0.85f, -0.15f));
            // JUCE measures arc angles clockwise from the top, so this runs from the left side
            // over the top to the right. It begins where the line before it ended, and false keeps
            // it in the same subpath.
            p.addCentredArc (cx, cy - 0.15f * r, 0.85f * r, 0.85f * r, 0.0f, -juce::MathConstants<float>::halfPi,
                             juce::MathConstants<float>::halfPi, false);
            p.lineTo (at (0.85f, 1.0f));
            p.closeSubPath();
            return roundedBy (p, 0.12f * r);
        case 20:
        {
            // Seeded from the id in 64-bit arithmetic, so an id has the same blob at each size and
            // on each call.
            Random48 random ((std::uint64_t) (31 * (std::int64_t) id + 7));
            float radii[9];
            for (auto& radius : radii)
                radius = (0.82f + 0.22f * random.nextFloat()) * r;
            // The tenth point uses radii[0] again and closes the ring. The nine radii lie between
            // 0.82 r and 1.04 r, and the wide corner rounding turns the polygon into a soft blob.
            for (int j = 0; j <= 9; ++j)
            {
                const float a = (float) j * juce::MathConstants<float>::twoPi / 9.0f;
                const float radius = radii[j % 9];
                const juce::Point<float> q (cx + radius * std::cos (a), cy + radius * std::sin (a));
                if (j == 0)
                    p.startNewSubPath (q);
                else
                    p.lineTo (q);
            }
            p.closeSubPath();
            return roundedBy (p, 0.5f * r);
        }
        default:
            // The disc of 0.84 r covers the star's inner corners at 0.82 r, so just the ten tips
            // stand out as a scalloped seal.
            p = roundedBy (star (c, 10, 0.82f * r, 1.02f * r), 0.08f * r);
            p.addEllipse (cx - 0.84f * r, cy - 0.84f * r, 1.68f * r, 1.68f * r);
            return p;
    }
}
