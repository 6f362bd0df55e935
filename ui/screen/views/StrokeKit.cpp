#include "ui/screen/views/StrokeKit.h"

#include <cmath>

namespace screenviews
{
namespace
{
using Pt = juce::Point<float>;

inline float squaredDistanceToSegment (Pt p, Pt a, Pt b) noexcept
{
    const auto ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float u = len2 > 0.0f ? juce::jlimit (0.0f, 1.0f, (ap.x * ab.x + ap.y * ab.y) / len2) : 0.0f;
    const auto d = ap - ab * u;
    return d.x * d.x + d.y * d.y;
}

inline float cross (Pt a, Pt b) noexcept { return a.x * b.y - a.y * b.x; }
inline float dot (Pt a, Pt b) noexcept { return a.x * b.x + a.y * b.y; }

/** One side of a stroke as one closed sub-path: the closed line through at (0) .. at (count - 1) offset to the
    left of its direction (x right, y down: a quarter turn clockwise on screen). `step` is the largest arc step
    in radians. */
template <typename PointAt>
void addSide (int count, PointAt at, float half, float step, juce::Path& out)
{
    const int n = count;

    bool started = false;
    auto add = [&] (Pt p) {
        if (started)
            out.lineTo (p);
        else
            out.startNewSubPath (p);
        started = true;
    };

    for (int j = 0; j < n; ++j)
    {
        const Pt q = at (j), prev = at ((j + n - 1) % n), next = at ((j + 1) % n);
        const Pt inV = q - prev, outV = next - q;
        const float lenIn = std::sqrt (dot (inV, inV)), lenOut = std::sqrt (dot (outV, outV));

        if (! (lenIn > 0.0f && lenOut > 0.0f))
        {
            add (q);
            continue;
        }

        const Pt a = inV / lenIn, b = outV / lenOut;
        const Pt na (-a.y, a.x), nb (-b.y, b.x);
        const Pt from = q + na * half, to = q + nb * half;
        const float c = cross (a, b), d = dot (a, b);

        // A line that turns right back (an open line's end) counts as bending away from this side.
        if (c > 1.0e-6f || (c >= -1.0e-6f && d > 0.0f))
        {
            // This side is on the inside of the bend (or the line runs straight on): where both offset edges
            // reach their meeting point, that point; else the bend goes through the line itself, which keeps
            // the winding of every piece the same.
            const float tanHalf = c / (1.0f + d);

            if (1.0f + d > 1.0e-6f && half * tanHalf <= 0.5f * std::min (lenIn, lenOut))
            {
                add (q + (na + nb) * (half / (1.0f + d)));
            }
            else
            {
                add (from);
                add (q);
                add (to);
            }
        }
        else
        {
            // The outside of the bend: an arc about the point, turning clockwise on screen from one offset to the
            // other; a reversal goes round the front.
            add (from);
            const float turn = std::atan2 (std::max (0.0f, -c), d);
            const int pieces = (int) std::ceil (turn / step);

            if (pieces > 1)
            {
                const float s = turn / (float) pieces;
                const float cs = std::cos (s), sn = std::sin (s);
                Pt r = na * half;

                for (int k = 1; k < pieces; ++k)
                {
                    // Rotates r by -s (towards the outgoing normal).
                    r = { r.x * cs + r.y * sn, r.y * cs - r.x * sn };
                    add (q + r);
                }
            }

            add (to);
        }
    }

    out.closeSubPath();
}

void simplify (const std::vector<Pt>& points, float tolerance, bool closed, std::vector<Pt>& kept)
{
    kept.clear();
    const int n = (int) points.size();

    if (n == 0)
        return;

    // Greedy: from each kept point, reach as far along as every point passed lies within the tolerance of the
    // chord. Runs are capped so that the check stays cheap where the line runs straight for long.
    constexpr int longestRun = 24;
    const float tol2 = tolerance * tolerance;
    const int last = closed ? n : n - 1;   // a closed line ends where it began
    kept.push_back (points[0]);
    int anchor = 0;

    while (anchor < last)
    {
        int reach = anchor + 1;

        for (int end = anchor + 2; end <= last && end - anchor <= longestRun; ++end)
        {
            const auto a = points[(size_t) anchor], b = points[(size_t) (end % n)];
            bool within = true;

            for (int k = anchor + 1; k < end && within; ++k)
                within = squaredDistanceToSegment (points[(size_t) k], a, b) <= tol2;

            if (! within)
                break;

            reach = end;
        }

        // A point on top of the last one kept adds no segment.
        if (points[(size_t) (reach % n)] != kept.back())
            kept.push_back (points[(size_t) (reach % n)]);

        anchor = reach;
    }

    if (closed && kept.size() > 1 && kept.back() == kept.front())
        kept.pop_back();
}

// Empties the stroke; false when the line has nothing to draw.
bool startStroke (int pointCount, float half, juce::Path& stroke)
{
    stroke.clear();
    stroke.setUsingNonZeroWinding (true);
    return pointCount >= 2 && half > 0.0f;
}

float arcStep (float half, float tolerance)
{
    // The arc step whose chord strays from the circle by the tolerance; a width below the tolerance needs none.
    const float step = tolerance < half ? 2.0f * std::acos (1.0f - tolerance / half) : juce::MathConstants<float>::pi;
    return std::min (step, juce::MathConstants<float>::halfPi);
}
} // namespace

void simplifyClosedLine (const std::vector<Pt>& points, float tolerance, std::vector<Pt>& kept)
{
    simplify (points, tolerance, true, kept);
}

void simplifyOpenLine (const std::vector<Pt>& points, float tolerance, std::vector<Pt>& kept)
{
    simplify (points, tolerance, false, kept);
}

void flattenLine (const juce::Path& path, float tolerance, std::vector<Pt>& points)
{
    points.clear();

    for (juce::PathFlatteningIterator it (path, {}, tolerance); it.next();)
    {
        if (points.empty())
            points.emplace_back (it.x1, it.y1);

        if (Pt (it.x2, it.y2) != points.back())
            points.emplace_back (it.x2, it.y2);
    }
}

void strokeClosedLine (const std::vector<Pt>& points, float width, float tolerance, juce::Path& stroke)
{
    const float half = 0.5f * width;
    const int n = (int) points.size();

    if (! startStroke (n, half, stroke))
        return;

    const float step = arcStep (half, tolerance);
    stroke.preallocateSpace (16 * n + 16);
    addSide (n, [&] (int i) { return points[(size_t) i]; }, half, step, stroke);
    addSide (n, [&] (int i) { return points[(size_t) (n - 1 - i)]; }, half, step, stroke);
}

void strokeOpenLine (const std::vector<Pt>& points, float width, float tolerance, juce::Path& stroke)
{
    const float half = 0.5f * width;
    const int n = (int) points.size();

    if (! startStroke (n, half, stroke))
        return;

    // The line out and back again is closed; its left side is both sides of the open line, and the two turns
    // right back are its round ends.
    addSide (2 * n - 2, [&] (int i) { return points[(size_t) (i < n ? i : 2 * n - 2 - i)]; }, half,
             arcStep (half, tolerance), stroke);
}

void strokeSmoothOpenPath (juce::Graphics& g, const juce::Path& path, float width)
{
    // Message thread only: the storage is reused by every call.
    static std::vector<Pt> flat, line;
    static juce::Path stroke;

    const float scale = std::max (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0e-3f);
    flattenLine (path, juce::Path::defaultToleranceForMeasurement / scale, flat);
    simplifyOpenLine (flat, 0.04f / scale, line);
    strokeOpenLine (line, width, 0.05f / scale, stroke);

    if (! stroke.isEmpty())
        g.fillPath (stroke);
}
} // namespace screenviews
