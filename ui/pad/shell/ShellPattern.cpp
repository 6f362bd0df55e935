/*
 * Paints one shell pattern, chosen by number, over an area about 1320 units wide and 1000 tall.
 * paintShellPattern picks the painter, and the painters share one context that carries the
 * graphics target, the four-colour palette and the random generator. Sizes, positions and colour
 * jitter come from that generator, so the order and number of draws are part of the picture: one
 * draw added, dropped or moved changes everything drawn after it. Painters that need spaced marks
 * take them from a scatter that rejects points lying too near earlier ones, and small path helpers
 * build the blobs, strands, tongues and cracks.
 */
#include "ui/pad/shell/ShellPattern.h"
#include "ui/pad/shell/ShellPatternKinds.h"

#include <algorithm>
#include <cmath>

using namespace shellpattern;
using Pt = juce::Point<float>;

// Returns a version of tone that stands out from base: lightened on a dark base, darkened on a
// light one. The three weights add up to 1, so black measures 0 and white 1. Pure blue gives
// sqrt(0.068), about 0.26, and takes the light branch; pure red gives about 0.49 and takes the
// dark one.
juce::Colour contrastInk (juce::Colour base, juce::Colour tone, float alpha)
{
    const auto r = base.getFloatRed(), g = base.getFloatGreen(), b = base.getFloatBlue();
    const auto lightness = std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);

    juce::Colour c;
    if (lightness < 0.4f)
    {
        c = tone.brighter (0.2f);
        // Saturation comes from the untouched tone, not from the brightened copy, so brighter()
        // cannot wash the ink out further. A grey tone has saturation 0 and stays grey.
        c = juce::Colour::fromHSV (c.getHue(), 0.6f * tone.getSaturation(), c.getBrightness(), c.getFloatAlpha());
        // The final brightness is the tone's own with a floor of 0.75, so a dark tone still shows
        // on a dark base.
        c = juce::Colour::fromHSV (c.getHue(), c.getSaturation(), std::max (tone.getBrightness(), 0.75f), c.getFloatAlpha());
    }
    else
    {
        // One factor, about 1 / 2.1, scales all three channels and so nearly keeps the hue. The
        // cast truncates: 200 becomes 95.
        c = juce::Colour ((juce::uint8) ((float) tone.getRed() * 0.4761905f), (juce::uint8) ((float) tone.getGreen() * 0.4761905f),
                          (juce::uint8) ((float) tone.getBlue() * 0.4761905f), tone.getAlpha());
    }
    return at (c, alpha);
}

namespace
{
// Compares squared lengths to avoid a square root. The test is strict, so a point exactly at the
// minimum distance is kept, and a minimum of 0 rejects nothing, not even a duplicate.
bool tooClose (Pt a, float x, float y, float minSquared) noexcept
{
    const auto dx = a.x - x, dy = a.y - y;
    return dx * dx + dy * dy < minSquared;
}
} // namespace

// Throws random candidates and keeps those far enough from every point kept so far, checking the
// whole list each time. It makes the same draws and the same test as operator(), so from the same
// generator state both return the same points; a change to one has to be made in the other.
std::vector<Pt> ScatterPoints::plain (int count, float minDistance, float yLow, float yHigh) const
{
    std::vector<Pt> points;
    if (count <= 0)
        return points;

    const auto minSquared = minDistance > 0.0f ? minDistance * minDistance : 0.0f;
    // Caps the tries at 30 per wanted point, so a crowded area ends the loop with fewer points
    // than asked for. Callers must use the returned size. The product is 64-bit because 30 * count
    // can pass the range of int.
    const auto attempts = 30 * (long long) count;
    for (long long k = 0; k < attempts && (int) points.size() < count; ++k)
    {
        // y is drawn before x, and both draws are spent even when the candidate is rejected.
        const auto y = yLow + (yHigh - yLow) * rng.nextFloat();
        const auto x = 1320.0f * rng.nextFloat();
        const auto rejected = std::any_of (points.begin(), points.end(), [&] (Pt p) { return tooClose (p, x, y, minSquared); });
        if (! rejected)
            points.push_back ({ x, y });
    }
    return points;
}

// Does the work of plain() but looks up only nearby points through a grid of cells, so the cost of
// a candidate does not grow with the whole list.
std::vector<Pt> ScatterPoints::operator() (int count, float minDistance, float yLow, float yHigh) const
{
    std::vector<Pt> points;
    if (count <= 0)
        return points;

    const auto minSquared = minDistance > 0.0f ? minDistance * minDistance : 0.0f;
    // yLow may be larger than yHigh, since the interpolation below works in either direction; the
    // grid needs the smaller one as its origin.
    const auto top = std::min (yLow, yHigh);
    const auto span = std::max (1320.0f, std::abs (yHigh - yLow));

    // Cells a little wider than the distance, so that a point two cells away is always far enough even
    // after rounding; never finer than span / 256, so a tiny distance cannot make a huge grid.
    const auto cell = std::max (std::max (minDistance, 0.0f) * 1.01f + 1.0e-3f, span / 256.0f);
    // With a distance of 72 over y 30 to 1000, a cell is about 72.7 wide, giving 20 columns and 15
    // rows. The span / 256 floor keeps both counts to about 258, so columns * rows stays well
    // inside int.
    const auto columns = (int) (1320.0f / cell) + 2;
    const auto rows = (int) (std::abs (yHigh - yLow) / cell) + 2;
    std::vector<std::vector<int>> grid ((size_t) (columns * rows));

    const auto cellOf = [&] (float x, float y) {
        // Clamping keeps the index valid when rounding puts a coordinate on or just past the outer
        // edge.
        const auto cx = juce::jlimit (0, columns - 1, (int) std::floor (x / cell));
        const auto cy = juce::jlimit (0, rows - 1, (int) std::floor ((y - top) / cell));
        return std::pair<int, int> (cx, cy);
    };

    const auto attempts = 30 * (long long) count;
    for (long long k = 0; k < attempts && (int) points.size() < count; ++k)
    {
        const auto y = yLow + (yHigh - yLow) * rng.nextFloat();
        const auto x = 1320.0f * rng.nextFloat();
        const auto [cx, cy] = cellOf (x, y);

        auto rejected = false;
        // Cells are wider than the minimum distance, so a conflicting point can only be in the
        // candidate's own cell or one of its eight neighbours. With no minimum the search is
        // skipped, as nothing could be rejected.
        if (minSquared > 0.0f)
            for (int gy = std::max (0, cy - 1); gy <= std::min (rows - 1, cy + 1) && ! rejected; ++gy)
                for (int gx = std::max (0, cx - 1); gx <= std::min (columns - 1, cx + 1) && ! rejected; ++gx)
                    for (auto index : grid[(size_t) (gy * columns + gx)])
                        if (tooClose (points[(size_t) index], x, y, minSquared))
                        {
                            // The break leaves only the innermost loop; the flag in the conditions
                            // of the two outer loops stops those.
                            rejected = true;
                            break;
                        }

        if (! rejected)
        {
            // Stores the index the point is about to get, so this has to run before the push_back.
            // A cell holds a list because its diagonal is longer than the minimum distance,
            // leaving room for more than one point.
            grid[(size_t) (cy * columns + cx)].push_back ((int) points.size());
            points.push_back ({ x, y });
        }
    }
    return points;
}

namespace
{
float frac (juce::Random& r) { return r.nextFloat(); }

// Turns a path by an angle in radians about (x, y). The path is taken by value, so the caller's
// copy keeps its position.
juce::Path rotated (juce::Path p, float angle, float x, float y)
{
    p.applyTransform (juce::AffineTransform::rotation (angle, x, y));
    return p;
}

// Builds an irregular rounded blob from ten vertices, each at 0.75 to 1.1 of the radii, then turns
// it about its centre. It takes ten draws from the generator.
juce::Path blobPath (juce::Random& r, Pt centre, float rx, float ry, float rotation)
{
    juce::Path p;
    for (int k = 0; k < 10; ++k)
    {
        // Dividing by 9 puts the first and last vertex on the same ray, usually at different
        // radii, so the outline has nine 40-degree steps and a short radial seam.
        const auto theta = (float) k / 9.0f * juce::MathConstants<float>::twoPi;
        const auto s = 0.75f + 0.35f * frac (r);
        const Pt point (centre.x + std::cos (theta) * rx * s, centre.y + std::sin (theta) * ry * s);
        if (k == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }
    p.closeSubPath();
    return rotated (p.createPathWithRoundedCorners (0.5f * rx), rotation, centre.x, centre.y);
}

// Fills a tapering, curved strand from p along d. The outline runs up one side and back down the
// other, and the half width reaches 0 at t = 1, so both sides meet in a point. d should have
// length 1, because it scales both the length and the width.
void strandPath (juce::Graphics& g, juce::Random& r, Pt p, Pt d, float len, float w, juce::Colour colour)
{
    // The tip swings sideways by up to a quarter of len. The offset grows with t squared, so the
    // strand leaves its root in the direction of d.
    const auto bend = (frac (r) - 0.5f) * len * 0.5f;
    const Pt s (-d.y, d.x);
    juce::Path path;
    for (int k = 0; k <= 14; ++k)
    {
        const auto t = (float) k / 14.0f;
        // The sine ripples the width between 0.6 and 1.0 of the straight taper. The return loop
        // repeats this formula, and the two must stay equal or the strand is no longer symmetric
        // about its centre line.
        const auto half = (1.0f - t) * w * (0.8f + 0.2f * std::sin (9.0f * t)) * 0.5f;
        const auto point = p + d * (t * len) + s * (bend * t * t + half);
        if (k == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    for (int k = 14; k >= 0; --k)
    {
        const auto t = (float) k / 14.0f;
        const auto half = (1.0f - t) * w * (0.8f + 0.2f * std::sin (9.0f * t)) * 0.5f;
        path.lineTo (p + d * (t * len) + s * (bend * t * t - half));
    }
    path.closeSubPath();
    g.setColour (colour);
    g.fillPath (path);
}

// Fills one flame from a foot 2 * w wide at baseY up to a tip shifted sideways by lean. y grows
// downwards, so tipY has to be the smaller value for the flame to point up.
void flameTongue (juce::Graphics& g, float x, float baseY, float tipY, float w, float lean, juce::Colour colour, float alpha)
{
    const auto h = baseY - tipY;
    juce::Path p;
    p.startNewSubPath (x - w, baseY);
    p.cubicTo (x - 1.1f * w, baseY - 0.35f * h, x + 0.4f * lean - 0.3f * w, baseY - 0.6f * h, x + lean, tipY);
    p.cubicTo (x + 0.5f * lean + 0.5f * w, baseY - 0.55f * h, x + 1.2f * w, baseY - 0.3f * h, x + w, baseY);
    p.closeSubPath();
    // Callers pass multiples such as 2.2 * a, which can exceed 1. Capping first keeps the tip at
    // 15 percent of the opacity actually used at the foot.
    const auto a = std::min (alpha, 1.0f);
    g.setGradientFill (juce::ColourGradient (at (colour, a), x, baseY, at (colour, 0.15f * a), x, tipY, false));
    g.fillPath (p);
}

// Scales a vector to length 1; a zero vector is returned unchanged, which avoids dividing by zero.
Pt normalised (Pt v)
{
    const auto l = v.getDistanceFromOrigin();
    return l > 0.0f ? v / l : v;
}

// Turns a position into a palette index from 0 to 3. Masking also works for negative x, where %
// would give a negative index: -13 & 3 is 3.
int lowTwoBits (float x, float step)
{
    return ((int) (x / step)) & 3;
}

// Draws parallel bars with gaps of their own width, all turned by one angle about the middle of
// the area. With w = 50 the first bar at -1400 gives -14 & 3 = 2 and the next gives 3, so
// neighbours step through the palette.
void stripes (ShellPatternContext& c, float a)
{
    const auto w = 20.0f + 50.0f * frac (c.rng);
    const auto angle = 1.2f * frac (c.rng) - 0.6f;
    // At the steepest angle, 0.6 radians, the area reaches about 830 units to either side of its
    // middle. The bars run more than 2000 each way, so the sides stay filled after the turn.
    for (auto x = -1400.0f; x < 2800.0f; x += 2.0f * w)
    {
        juce::Path p;
        p.addRectangle (x, -200.0f, w, 1500.0f);
        c.g.setColour (at (c.palette[(size_t) lowTwoBits (x, 2.0f * w)], a));
        c.g.fillPath (rotated (p, angle, 660.0f, 500.0f));
    }
}

// Lays shaded dots in a triangular grid: rows are 0.866 * d apart, about half the square root of
// 3, and odd rows shift by half a step, so a dot is about d from each neighbour.
void polka (ShellPatternContext& c, float a)
{
    const auto d = 44.0f + 40.0f * frac (c.rng);
    const auto r = d * (0.2f + 0.12f * frac (c.rng));
    int e = 0;
    for (auto y = 40.0f; y < 1010.0f; y += 0.866f * d, ++e)
    {
        juce::Graphics::ScopedSaveState band (c.g);
        // The band must hold everything the row draws. The shadow reaches lowest, to y + r + 2.5,
        // so a larger shadow offset needs a larger margin here.
        clipToBand (c.g, y - r - 3.0f, y + r + 5.0f);
        for (auto x = (float) (e % 2) * 0.5f * d - d; x < 1360.0f; x += d)
        {
            // Adding half the row number moves the accent dots one column every two rows, which
            // lines them up in diagonals. The remainder test also holds for the negative column at
            // the left edge.
            const auto m = e / 2 + (int) (x / d);
            const auto colour = m % 5 == 0 ? c.palette[2] : c.palette[1];
            c.g.setColour (at (black, 0.25f * a));
            c.g.fillEllipse (x - r + 1.5f, y - r + 2.5f, 2.0f * r, 2.0f * r);
            c.g.setGradientFill (juce::ColourGradient (at (colour.brighter (0.35f), 1.4f * a), x - 0.4f * r, y - 0.5f * r,
                                                       at (colour.darker (0.25f), 1.4f * a), x + 0.6f * r, y + 0.7f * r, true));
            c.g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r);
            c.g.setColour (at (white, 0.35f * a));
            c.g.fillEllipse (x - 0.55f * r, y - 0.62f * r, 0.55f * r, 0.34f * r);
        }
    }
}

void blobs (ShellPatternContext& c, float a)
{
    for (int i = 0; i < 18; ++i)
    {
        const auto cx = 1320.0f * frac (c.rng);
        const auto cy = 60.0f + 930.0f * frac (c.rng);
        const auto r = 60.0f + 180.0f * frac (c.rng);
        const auto colour = c.palette[(size_t) (i % 4)];
        // The radial gradient reaches zero opacity exactly at the ellipse's edge, so the blobs
        // have no visible rim.
        c.g.setGradientFill (juce::ColourGradient (at (colour, a), cx, cy, at (colour, 0.0f), cx + r, cy, true));
        c.g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    }
}

void waves (ShellPatternContext& c, float a)
{
    for (int i = 0; i < 14; ++i)
    {
        // Baselines run from 80 to 964. Adding i to the sine's phase keeps neighbouring waves from
        // moving in step.
        const auto y0 = 80.0f + 68.0f * (float) i;
        const auto amplitude = 10.0f + 30.0f * frac (c.rng);
        const auto f = 0.004f + 0.012f * frac (c.rng);
        juce::Path p;
        for (int x = 0; x <= 1320; x += 12)
        {
            const Pt point ((float) x, y0 + amplitude * std::sin (f * (float) x + (float) i));
            if (x == 0)
                p.startNewSubPath (point);
            else
                p.lineTo (point);
        }
        c.g.setColour (at (c.palette[(size_t) (i % 4)], a));
        const auto width = 6.0f + 14.0f * frac (c.rng);
        c.g.strokePath (p, juce::PathStrokeType (width));
    }
}

void confetti (ShellPatternContext& c, float a)
{
    for (int i = 0; i < 140; ++i)
    {
        const auto cx = 1320.0f * frac (c.rng);
        const auto cy = 60.0f + 930.0f * frac (c.rng);
        const auto s = 8.0f + 22.0f * frac (c.rng);
        juce::Path p;
        p.addTriangle (cx, cy - s, cx + s, cy + 0.7f * s, cx - s, cy + 0.7f * s);
        // 6.3 is just over a full turn in radians, so a triangle can point in any direction.
        const auto angle = 6.3f * frac (c.rng);
        c.g.setColour (at (c.palette[(size_t) (i % 4)], a));
        c.g.fillPath (rotated (p, angle, cx, cy));
    }
}

// Draws groups of slightly flattened rings that fade outwards. The loop runs over the centres
// actually returned, which can be fewer than six.
void rings (ShellPatternContext& c, float a)
{
    const auto centres = c.scatter (6, 300.0f, 60.0f, 990.0f);
    for (size_t i = 0; i < centres.size(); ++i)
    {
        const auto [cx, cy] = std::pair<float, float> (centres[i].x, centres[i].y);
        const auto step = 26.0f + 14.0f * frac (c.rng);
        const auto count = 6 + c.rng.nextInt (4);
        const auto colour = c.palette[1 + i % 3];
        for (int j = 1; j <= count; ++j)
        {
            const auto r = (float) j * step;
            // Dividing by count + 1 keeps the outermost ring visible: with 6 rings the fade goes
            // from 6/7 down to 1/7.
            const auto fade = 1.0f - (float) j / (float) (count + 1);
            const auto t = 5.0f + 5.0f * fade;
            c.g.setColour (at (colour, 0.55f * a * fade));
            c.g.drawEllipse (cx - r, cy - 0.9f * r, 2.0f * r, 1.8f * r, t);
            // A thin second outline, shifted up and left and running from white to black, gives
            // each ring a raised edge.
            c.g.setGradientFill (juce::ColourGradient (at (white, 0.5f * a * fade), cx - r, cy - r,
                                                       at (black, 0.35f * a * fade), cx + r, cy + r, false));
            c.g.drawEllipse (cx - r - 0.3f * t, cy - 0.9f * r - 0.3f * t, 2.0f * r, 1.8f * r, 1.2f);
        }
    }
}

// Builds blocky camouflage from short random walks on a grid of 10, 14 or 18 units. Palette
// entries 1 to 3 are laid in turn, so later colours cover earlier ones.
void digiCamo (ShellPatternContext& c, float a)
{
    const auto cell = (float) (10 + 4 * c.rng.nextInt (3));
    const auto opacity = std::min (1.0f, 1.6f * a);
    for (size_t k = 1; k <= 3; ++k)
        for (int walk = 0; walk < 90; ++walk)
        {
            // Snapping the start to a multiple of cell, with steps and sizes in whole cells, makes
            // the blocks of different walks line up.
            auto x = std::floor (1320.0f * frac (c.rng) / cell) * cell;
            auto y = std::floor ((60.0f + 930.0f * frac (c.rng)) / cell) * cell;
            c.g.setColour (at (c.palette[k], opacity));
            for (int s = 0; s < 9; ++s)
            {
                const auto h = (float) (c.rng.nextInt (2) + 1) * cell;
                const auto w = (float) (c.rng.nextInt (2) + 1) * cell;
                c.g.fillRect (x, y, w, h);
                // A step is -1, 0 or 1 cell on each axis and a block is at least one cell wide and
                // high, so successive blocks touch or overlap and the walk reads as one patch.
                x += (float) (c.rng.nextInt (3) - 1) * cell;
                y += (float) (c.rng.nextInt (3) - 1) * cell;
            }
        }
}

// The rounded counterpart of digiCamo: lumpy outlines, half as wide again as their height factor,
// laid colour by colour in the same order.
void woodland (ShellPatternContext& c, float a)
{
    const auto opacity = std::min (1.0f, 1.6f * a);
    for (size_t k = 1; k <= 3; ++k)
        for (int blob = 0; blob < 26; ++blob)
        {
            const auto cx = 1320.0f * frac (c.rng);
            const auto cy = 60.0f + 930.0f * frac (c.rng);
            const auto big = 40.0f + 70.0f * frac (c.rng);
            juce::Path p;
            for (int q = 0; q < 10; ++q)
            {
                const auto theta = (float) q / 9.0f * juce::MathConstants<float>::twoPi;
                const auto rho = big * (0.55f + 0.7f * frac (c.rng));
                const Pt point (cx + std::cos (theta) * rho * 1.5f, cy + std::sin (theta) * rho);
                if (q == 0)
                    p.startNewSubPath (point);
                else
                    p.lineTo (point);
            }
            p.closeSubPath();
            c.g.setColour (at (c.palette[k], opacity));
            c.g.fillPath (p.createPathWithRoundedCorners (30.0f));
        }
}

// Hangs tapering strands from the top edge and raises others from the bottom, moving right by 58
// to 94 units at a time. The sign in edge picks both the starting side and the vertical direction.
void tiger (ShellPatternContext& c, float a)
{
    const auto ink = c.ink (c.palette[0], c.palette[2], 2.2f * a);
    auto x = 40.0f * frac (c.rng) - 20.0f;
    while (x < 1340.0f)
    {
        for (const auto edge : { 1.0f, -1.0f })
        {
            const Pt start (x, edge > 0.0f ? 40.0f : 1000.0f);
            // About a quarter of the strands are left out to break the rhythm. The continue skips
            // this edge only, and a skipped strand spends just this one draw.
            if (frac (c.rng) < 0.25f)
                continue;
            const auto len = 160.0f + 300.0f * frac (c.rng);
            const auto w = 16.0f + 20.0f * frac (c.rng);
            const auto d = normalised ({ (frac (c.rng) - 0.5f) * 0.7f, edge });
            strandPath (c.g, c.rng, start, d, len, w, ink);
            if (frac (c.rng) < 0.45f)
            {
                // The branch starts 25 to 50 percent along the straight line of its parent. The
                // parent's own bend there is at most a sixteenth of len, so the branch still grows
                // close to its middle.
                const auto p = start + d * (len * (0.25f + 0.25f * frac (c.rng)));
                const auto bend = c.rng.nextBool() ? 0.6f : -0.6f;
                const auto d2 = normalised (d + Pt (bend, 0.0f));
                strandPath (c.g, c.rng, p, d2, 0.45f * len, 0.6f * w, ink);
            }
        }
        x += 58.0f + 36.0f * frac (c.rng);
    }
}

void splinter (ShellPatternContext& c, float a)
{
    for (int i = 0; i < 70; ++i)
    {
        const auto x = 1320.0f * frac (c.rng);
        const auto y = 60.0f + 930.0f * frac (c.rng);
        const auto s = 40.0f + 120.0f * frac (c.rng);
        // The angle lies between -0.5 and -0.2 radians, so the shards share one lean instead of
        // scattering in all directions.
        const auto angle = 0.3f * frac (c.rng) - 0.5f;
        juce::Path p;
        p.startNewSubPath (x, y);
        p.lineTo (x + s, y + 0.2f * s);
        p.lineTo (x + 0.7f * s, y + 0.45f * s);
        p.lineTo (x - 0.2f * s, y + 0.3f * s);
        p.closeSubPath();
        c.g.setColour (at (c.palette[(size_t) (1 + i % 3)], std::min (1.0f, 1.6f * a)));
        c.g.fillPath (rotated (p, angle, x, y));
    }
}

// Tiles the area with hexagons standing on a corner: rows are 1.5 radii apart, columns the square
// root of 3 times the radius, and odd rows shift by half a column.
void hex (ShellPatternContext& c, float a)
{
    const auto big = 22.0f + 18.0f * frac (c.rng);
    const auto q = std::sqrt (3.0f) * big;
    for (int r = 0; (float) r * 1.5f * big < 1000.0f; ++r)
    {
        const auto cy = (float) r * 1.5f * big + 60.0f;
        for (auto x = (float) (r % 2) * 0.5f * q; x < 1340.0f; x += q)
        {
            juce::Path p;
            for (int k = 0; k < 6; ++k)
            {
                const auto angle = (float) k * juce::MathConstants<float>::pi / 3.0f + juce::MathConstants<float>::pi / 6.0f;
                // Taking 2 off the drawn radius, but not off the spacing, leaves a gap of about
                // 3.5 units between facing sides.
                const Pt point (x + std::cos (angle) * (big - 2.0f), cy + std::sin (angle) * (big - 2.0f));
                if (k == 0)
                    p.startNewSubPath (point);
                else
                    p.lineTo (point);
            }
            p.closeSubPath();
            const auto index = c.rng.nextInt (4);
            const auto opacity = a * (0.4f + 0.6f * frac (c.rng));
            c.g.setColour (at (c.palette[(size_t) index], opacity));
            c.g.fillPath (p);
        }
    }
}

// Lays rows of shaded scales from top to bottom. A scale is 0.78 * w tall but rows are only 0.5 *
// w apart, so each row overlaps the points of the row above; drawing upwards would reverse the
// overlap.
void dragonScales (ShellPatternContext& c, float a)
{
    const auto w = 60.0f + 28.0f * frac (c.rng);
    const auto h = 0.5f * w;
    const auto phase = 6.0f * frac (c.rng);
    const auto colourA = c.palette[1], colourB = c.palette[2], edge = c.palette[3].darker (0.8f);
    int r = 0;
    for (auto y = 10.0f; y < 1010.0f; y += h, ++r)
    {
        juce::Graphics::ScopedSaveState band (c.g);
        clipToBand (c.g, y - 3.0f, y + 0.78f * w + 3.0f);
        for (auto x = (float) (r % 2) * 0.5f * w - w; x < 1360.0f; x += w)
        {
            // A slow wave over x and y blends the two colours, so neighbouring scales look
            // related; the separate brightness factor of 0.9 to 1.1 then sets single scales apart.
            const auto t = 0.5f + 0.5f * std::sin (0.004f * x + 0.006f * y + phase);
            const auto colour = colourA.interpolatedWith (colourB, t).withMultipliedBrightness (0.9f + 0.2f * frac (c.rng));
            juce::Path scale;
            scale.startNewSubPath (x - h, y);
            scale.cubicTo (x - h, y + 0.42f * w, x - 0.35f * h, y + 0.66f * w, x, y + 0.78f * w);
            scale.cubicTo (x + 0.35f * h, y + 0.66f * w, x + h, y + 0.42f * w, x + h, y);
            scale.closeSubPath();
            c.g.setGradientFill (juce::ColourGradient (at (colour.brighter (0.45f), 1.5f * a), x - 0.3f * h, y,
                                                       at (colour.darker (0.55f), 1.5f * a), x + 0.2f * h, y + 0.78f * w, false));
            c.g.fillPath (scale);
            c.g.setColour (at (edge, 1.1f * a));
            c.g.strokePath (scale, juce::PathStrokeType (1.4f));
            juce::Path sheen;
            sheen.startNewSubPath (x - 0.62f * h, y + 0.2f * w);
            sheen.quadraticTo (x - 0.5f * h, y + 0.52f * w, x - 0.08f * h, y + 0.68f * w);
            c.g.setColour (at (white, 0.28f * a));
            c.g.strokePath (sheen, roundStroke (1.6f));
        }
    }
}

// Draws 26 wavy vertical stripes, some with a curved spur. Centre line and width are functions of
// y, so the way down and the way back up follow the same curve.
void zebra (ShellPatternContext& c, float a)
{
    const auto ink = c.ink (c.palette[0], c.palette[2], 2.0f * a);
    for (int i = 0; i < 26; ++i)
    {
        const auto x0 = 54.0f * (float) i - 60.0f + 20.0f * frac (c.rng);
        const auto w = 14.0f + 16.0f * frac (c.rng);
        const auto f1 = 0.005f + 0.004f * frac (c.rng);
        const auto f2 = 0.012f + 0.01f * frac (c.rng);
        const auto phase = 6.0f * frac (c.rng);
        const auto centre = [&] (float y) { return x0 + 38.0f * std::sin (f1 * y + phase) + 14.0f * std::sin (f2 * y + 2.0f * phase); };
        // The width swings between 0.3 and 1.0 of w, so a stripe thins but never closes.
        const auto width = [&] (float y) { return w * (0.3f + 0.7f * std::abs (std::sin (0.009f * y + phase + (float) i))); };

        juce::Path stripe;
        for (int y = 20; y <= 1010; y += 14)
        {
            const Pt point (centre ((float) y) - 0.5f * width ((float) y), (float) y);
            if (y == 20)
                stripe.startNewSubPath (point);
            else
                stripe.lineTo (point);
        }
        for (int y = 1010; y >= 20; y -= 14)
            stripe.lineTo (centre ((float) y) + 0.5f * width ((float) y), (float) y);
        stripe.closeSubPath();
        c.g.setColour (ink);
        c.g.fillPath (stripe);

        // Roughly a third of the stripes get a spur, starting on the centre line and sweeping down
        // to one side. It relies on the ink colour still being set from the stripe.
        if (frac (c.rng) < 0.35f)
        {
            const auto y0 = 200.0f + 600.0f * frac (c.rng);
            const auto s = c.rng.nextBool() ? 1.0f : -1.0f;
            const auto c0 = centre (y0);
            juce::Path spike;
            spike.startNewSubPath (c0 - 4.0f, y0);
            spike.quadraticTo (c0 + 40.0f * s, y0 + 60.0f, c0 + 60.0f * s, y0 + 170.0f);
            spike.quadraticTo (c0 + 30.0f * s, y0 + 70.0f, c0 + 4.0f, y0 + 20.0f);
            spike.closeSubPath();
            c.g.fillPath (spike);
        }
    }
}

// Draws rosettes, a filled blob inside a broken ring of arcs, then small solid specks. The specks
// come from a second scatter that knows nothing of the first, so they may land on rosettes.
void leopard (ShellPatternContext& c, float a)
{
    const auto ink = c.ink (c.palette[0], c.palette[2], 2.4f * a);
    const auto fill = at (c.palette[1].brighter (0.1f), std::min (1.0f, 1.6f * a));
    for (auto centre : c.scatter (90, 72.0f, 30.0f, 1000.0f))
    {
        const auto big = 17.0f + 12.0f * frac (c.rng);
        const auto rho = 3.1f * frac (c.rng);
        c.g.setColour (fill);
        c.g.fillPath (blobPath (c.rng, centre, 0.8f * big, 0.62f * big, rho));
        const auto arcs = 3 + c.rng.nextInt (3);
        auto start = 6.28f * frac (c.rng);
        const auto step = juce::MathConstants<float>::twoPi / (float) arcs;
        c.g.setColour (ink);
        for (int k = 0; k < arcs; ++k)
        {
            // An arc fills 55 to 85 percent of its share of the turn, which leaves the gaps. With
            // 4 arcs the share is 90 degrees and the arc spans about 50 to 76. The blob and its
            // arcs use the same rho, so they tilt together.
            const auto sweep = step * (0.55f + 0.3f * frac (c.rng));
            const auto rx = big * (1.0f + 0.12f * frac (c.rng));
            juce::Path arc;
            arc.addCentredArc (centre.x, centre.y, rx, 0.82f * big, rho, start, start + sweep, true);
            const auto width = big * (0.28f + 0.12f * frac (c.rng));
            c.g.strokePath (arc, roundStroke (width));
            start += step;
        }
    }
    c.g.setColour (ink);
    for (auto centre : c.scatter (60, 40.0f, 30.0f, 1000.0f))
    {
        // Drawing into locals first fixes the order of the draws; inside one argument list C++
        // leaves that order open.
        const auto rotation = 3.0f * frac (c.rng);
        const auto ry = 3.0f + 3.0f * frac (c.rng);
        const auto rx = 3.5f + 4.0f * frac (c.rng);
        c.g.fillPath (blobPath (c.rng, centre, rx, ry, rotation));
    }
}

void plaid (ShellPatternContext& c, float a)
{
    const auto s = 90.0f + 60.0f * frac (c.rng);
    for (auto pos = -s; pos < 1400.0f; pos += s)
    {
        c.g.setColour (at (c.palette[1], 0.55f * a));
        c.g.fillRect (pos, 0.0f, 0.36f * s, 1000.0f);
        c.g.setColour (at (c.palette[3], 0.8f * a));
        c.g.fillRect (pos + 0.6f * s, 0.0f, 4.0f, 1000.0f);
    }
    for (auto pos = -s; pos < 1400.0f; pos += s)
    {
        c.g.setColour (at (c.palette[2], 0.55f * a));
        c.g.fillRect (0.0f, pos, 1320.0f, 0.36f * s);
        c.g.setColour (at (c.palette[3], 0.8f * a));
        c.g.fillRect (0.0f, pos + 0.6f * s, 1320.0f, 4.0f);
    }
}

// Draws traces of five segments on a 20-unit grid and ends each with a round pad. Starts fall on x
// 0 to 1300 and y 60 to 960.
void circuit (ShellPatternContext& c, float a)
{
    const auto opacity = std::min (1.0f, 1.5f * a);
    for (int i = 0; i < 90; ++i)
    {
        auto x = std::floor (66.0f * frac (c.rng)) * 20.0f;
        auto y = std::floor (46.0f * frac (c.rng)) * 20.0f + 60.0f;
        juce::Path trace;
        trace.startNewSubPath (x, y);
        for (int s = 0; s < 5; ++s)
        {
            // A segment moves along one axis only, by up to 60 units either way, so corners are
            // square. A move of 0 is possible and adds no length.
            if (c.rng.nextBool())
                x += (float) (c.rng.nextInt (7) - 3) * 20.0f;
            else
                y += (float) (c.rng.nextInt (7) - 3) * 20.0f;
            trace.lineTo (x, y);
        }
        c.g.setColour (at (c.palette[(size_t) (1 + i % 3)].brighter (0.3f), opacity));
        c.g.strokePath (trace, juce::PathStrokeType (3.0f));
        c.g.fillEllipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f);
    }
}

// Draws five groups of 13 nested contour rings, with mean radii from 26 to 338 before the widening
// in x.
void topo (ShellPatternContext& c, float a)
{
    for (int k = 1; k <= 5; ++k)
    {
        const auto cx = 1320.0f * frac (c.rng);
        const auto cy = 60.0f + 930.0f * frac (c.rng);
        const auto phase = 6.0f * frac (c.rng);
        for (int j = 1; j <= 13; ++j)
        {
            const auto big = 26.0f * (float) j;
            juce::Path ring;
            for (int m = 0; m <= 48; ++m)
            {
                const auto theta = (float) m / 48.0f * juce::MathConstants<float>::twoPi;
                // Three whole waves fit in a turn, so the point at m = 48 falls back on the first
                // and the ring closes without closeSubPath. The 0.3 * j term twists each ring a
                // little against the one inside it.
                const auto rho = big * (1.0f + 0.18f * std::sin (3.0f * theta + phase + 0.3f * (float) j));
                const Pt point (cx + std::cos (theta) * rho * 1.3f, cy + std::sin (theta) * rho);
                if (m == 0)
                    ring.startNewSubPath (point);
                else
                    ring.lineTo (point);
            }
            c.g.setColour (at (c.palette[(size_t) ((k + j - 1) % 4)], 0.9f * a));
            c.g.strokePath (ring, juce::PathStrokeType (2.2f));
        }
    }
}

// Walks a jagged line from y = 40 down past 1000, stepping sideways by up to half of sideways each
// time. stepBase must be positive to guarantee an end: at 20 there are at most about 48 segments.
// x is not limited and may leave the area.
juce::Path crackPath (juce::Random& r, float sideways, float stepBase, float stepRange)
{
    auto x = 1320.0f * r.nextFloat();
    auto y = 40.0f;
    juce::Path p;
    p.startNewSubPath (x, y);
    do
    {
        x += (r.nextFloat() - 0.5f) * sideways;
        y += stepBase + stepRange * r.nextFloat();
        p.lineTo (x, y);
    } while (y < 1000.0f);
    return p;
}

void marble (ShellPatternContext& c, float a)
{
    for (int i = 0; i < 26; ++i)
    {
        // Rounding the corners turns the jagged walk into a vein; the wide faint stroke goes first
        // so that the thin bright one sits on top.
        const auto vein = crackPath (c.rng, 60.0f, 20.0f, 30.0f).createPathWithRoundedCorners (20.0f);
        c.g.setColour (at (c.palette[3], 0.35f * a));
        c.g.strokePath (vein, juce::PathStrokeType (9.0f));
        c.g.setColour (at (c.palette[2].brighter (0.4f), a));
        c.g.strokePath (vein, juce::PathStrokeType (1.6f));
    }
}

// Uses the same walk as marble but keeps its corners sharp, with a broad coloured glow under a
// thin white core.
void lightning (ShellPatternContext& c, float a)
{
    for (int i = 0; i < 16; ++i)
    {
        const auto bolt = crackPath (c.rng, 90.0f, 30.0f, 40.0f);
        c.g.setColour (at (c.palette[1].brighter (0.5f), 0.4f * a));
        c.g.strokePath (bolt, juce::PathStrokeType (10.0f));
        c.g.setColour (at (white, a));
        c.g.strokePath (bolt, juce::PathStrokeType (2.2f));
    }
}

void starfield (ShellPatternContext& c, float a)
{
    for (int i = 0; i < 220; ++i)
    {
        const auto x = 1320.0f * frac (c.rng);
        const auto y = 60.0f + 930.0f * frac (c.rng);
        const auto sparkle = i % 12 == 0;
        // Every twelfth star has four points and a larger possible radius, 18 instead of 7. Both
        // branches take one draw, so the choice does not shift the later stars.
        const auto radius = sparkle ? 2.0f + 16.0f * frac (c.rng) : 2.0f + 5.0f * frac (c.rng);
        juce::Path star;
        star.addStar ({ x, y }, sparkle ? 4 : 5, 0.4f * radius, radius, 0.0f);
        c.g.setColour (at (c.palette[(size_t) (1 + i % 3)].brighter (0.5f), a));
        c.g.fillPath (star);
    }
}

void chevron (ShellPatternContext& c, float a)
{
    const auto h = 50.0f + 40.0f * frac (c.rng);
    const auto w = 1.4f * h;
    // The peaks rise half a row above y, so rows continue to 1100 to fill the bottom of the area.
    for (int r = 0; (float) r * h < 1100.0f; ++r)
    {
        const auto y = (float) r * h;
        juce::Path p;
        p.startNewSubPath (-w, y);
        for (auto x = -w; x < 1400.0f;)
        {
            // x advances between the two points: first the peak half a period along, then the
            // valley at the end of it, which is also where the next round starts.
            p.lineTo (x + 0.5f * w, y - 0.5f * h);
            x += w;
            p.lineTo (x, y);
        }
        c.g.setColour (at (c.palette[(size_t) (r % 4)], a));
        c.g.strokePath (p, juce::PathStrokeType (0.42f * h));
    }
}

// Tiles diamonds s wide and s high, with rows half of s apart and odd rows shifted by half, so
// they meet edge to edge. Thin lines at 45 degrees, in both directions, go over them last.
void argyle (ShellPatternContext& c, float a)
{
    const auto s = 70.0f + 50.0f * frac (c.rng);
    for (int r = 0; 0.5f * (float) r * s < 1100.0f; ++r)
    {
        const auto y = 0.5f * (float) r * s;
        for (auto x = (float) (r % 2) * 0.5f * s; x < 1400.0f; x += s)
        {
            juce::Path diamond;
            diamond.startNewSubPath (x, y - 0.5f * s);
            diamond.lineTo (x + 0.5f * s, y);
            diamond.lineTo (x, y + 0.5f * s);
            diamond.lineTo (x - 0.5f * s, y);
            diamond.closeSubPath();
            // Column plus row, modulo 3, steps through palette entries 1 to 3, so colours repeat
            // along the diagonals.
            c.g.setColour (at (c.palette[(size_t) (1 + ((int) (x / s) + r) % 3)], 0.8f * a));
            c.g.fillPath (diamond);
        }
    }
    c.g.setColour (at (c.palette[3].brighter (0.4f), 0.7f * a));
    for (auto x = -1400.0f; x < 1400.0f; x += s)
    {
        c.g.drawLine (x, 0.0f, x + 1000.0f, 1000.0f, 1.2f);
        c.g.drawLine (x + 1000.0f, 0.0f, x, 1000.0f, 1.2f);
    }
}

// Builds each bubble from a faint body, a brighter rim and a small highlight at the upper left, in
// that order so the highlight stays on top.
void bubbles (ShellPatternContext& c, float a)
{
    for (int i = 0; i < 90; ++i)
    {
        const auto x = 1320.0f * frac (c.rng);
        const auto y = 60.0f + 930.0f * frac (c.rng);
        const auto r = 8.0f + 46.0f * frac (c.rng);
        const auto colour = c.palette[(size_t) (1 + i % 3)];
        c.g.setColour (at (colour, 0.35f * a));
        c.g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r);
        c.g.setColour (at (colour.brighter (0.5f), a));
        c.g.drawEllipse (x - r, y - r, 2.0f * r, 2.0f * r, 2.0f);
        c.g.setColour (at (white, 0.7f * a));
        c.g.fillEllipse (x - 0.55f * r, y - 0.6f * r, 0.35f * r, 0.25f * r);
    }
}

// Takes the most vivid of palette entries 1 to 3, by saturation times brightness, as the fire
// colour; on a tie the earlier entry wins.
void flames (ShellPatternContext& c, float a)
{
    auto hot = c.palette[1];
    for (size_t k = 2; k <= 3; ++k)
        if (c.palette[k].getSaturation() * c.palette[k].getBrightness() > hot.getSaturation() * hot.getBrightness())
            hot = c.palette[k];
    // A colour this close to grey would not read as fire even after the boost below, so a fixed
    // orange replaces it.
    if (hot.getSaturation() < 0.35f)
        hot = juce::Colour (0xffff6a1f);
    const auto base = hot.withSaturation (std::min (1.0f, hot.getSaturation() + 0.3f)).withBrightness (std::max (0.85f, hot.getBrightness()));
    const auto mid = base.brighter (0.5f).withHue (base.getHue() + 0.06f);
    const juce::Colour tip (0xfffff3d0);

    auto x = 40.0f * frac (c.rng) - 30.0f;
    while (x < 1350.0f)
    {
        const auto tipY = 330.0f + 380.0f * frac (c.rng);
        const auto w = 36.0f + 30.0f * frac (c.rng);
        const auto lean = (frac (c.rng) - 0.5f) * 120.0f;
        // Three tongues share a foot line at 1010 and go from large to small, so the hotter inner
        // ones stay visible. With tipY = 410 the tips lie at 410, 578 and 740.
        flameTongue (c.g, x, 1010.0f, tipY, w, lean, base, 2.2f * a);
        flameTongue (c.g, x + 0.1f * lean, 1010.0f, tipY + 0.28f * (1010.0f - tipY), 0.62f * w, 0.7f * lean, mid, 2.0f * a);
        flameTongue (c.g, x + 0.15f * lean, 1010.0f, tipY + 0.55f * (1010.0f - tipY), 0.3f * w, 0.45f * lean, tip, 1.8f * a);
        x += 70.0f + 50.0f * frac (c.rng);
    }
}
} // namespace

// Runs the painter for a kind: 0 to 23 from the table, 24 to 26 and 40 to 49 through their own
// functions. Any other number, negative ones included, falls back to rings, the same painter as
// kind 5. Kinds 25 and 26 are not given the strength a.
void paintShellPattern (ShellPatternContext& c, int kind, float a)
{
    using Painter = void (*) (ShellPatternContext&, float);
    // The position in this table is the kind number, so inserting or reordering entries changes
    // what existing numbers draw. The upper bound of 23 below has to match the 24 entries.
    static const Painter named[] = { stripes, polka,  blobs,      waves,     confetti,  rings,   digiCamo, woodland,
                                     tiger,   splinter, hex,      dragonScales, zebra,  leopard, plaid,    circuit,
                                     topo,    marble, lightning,  starfield, chevron,   argyle,  bubbles,  flames };

    if (kind >= 0 && kind <= 23)
        named[kind](c, a);
    else if (kind == 24)
        paintChineseDragon (c, a);
    else if (kind == 25)
        paintInkFlash (c);
    else if (kind == 26)
        paintDarkMatterCamo (c);
    else if (kind >= 40 && kind <= 49)
        paintAnimalPrint (c, kind);
    else
        rings (c, a);
}
