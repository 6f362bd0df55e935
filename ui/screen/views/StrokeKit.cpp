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

/** One side of the stroke: the line offset to the left of its direction (x right, y down: rotated a quarter turn
    clockwise on screen), as one closed sub-path. `step` is the largest arc step in radians. */
void addSide (const std::vector<Pt>& pts, bool backwards, float half, float step, juce::Path& out)
{
    const int n = (int) pts.size();
    auto at = [&] (int i) { i = ((i % n) + n) % n; return pts[(size_t) (backwards ? n - 1 - i : i)]; };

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
        const Pt q = at (j), prev = at (j - 1), next = at (j + 1);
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

        if (c > 0.0f || (c == 0.0f && d > 0.0f))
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
} // namespace

void simplifyClosedLine (const std::vector<Pt>& points, float tolerance, std::vector<Pt>& kept)
{
    kept.clear();
    const int n = (int) points.size();

    if (n == 0)
        return;

    // Greedy: from each kept point, reach as far along as every point passed lies within the tolerance of the
    // chord. Runs are capped so that the check stays cheap where the line runs straight for long.
    constexpr int longestRun = 24;
    const float tol2 = tolerance * tolerance;
    kept.push_back (points[0]);
    int anchor = 0;

    while (anchor < n)
    {
        int reach = anchor + 1;

        for (int end = anchor + 2; end <= n && end - anchor <= longestRun; ++end)
        {
            const auto a = points[(size_t) anchor], b = points[(size_t) (end % n)];
            bool within = true;

            for (int k = anchor + 1; k < end && within; ++k)
                within = squaredDistanceToSegment (points[(size_t) k], a, b) <= tol2;

            if (! within)
                break;

            reach = end;
        }

        if (reach >= n)
            break;

        // A point on top of the last one kept adds no segment.
        if (points[(size_t) reach] != kept.back())
            kept.push_back (points[(size_t) reach]);

        anchor = reach;
    }

    if (kept.size() > 1 && kept.back() == kept.front())
        kept.pop_back();
}

void strokeClosedLine (const std::vector<Pt>& points, float width, float tolerance, juce::Path& stroke)
{
    stroke.clear();
    stroke.setUsingNonZeroWinding (true);
    const float half = 0.5f * width;

    if (points.size() < 2 || ! (half > 0.0f))
        return;

    // The arc step whose chord strays from the circle by the tolerance; a width below the tolerance needs none.
    const float step = tolerance < half ? 2.0f * std::acos (1.0f - tolerance / half) : juce::MathConstants<float>::pi;
    stroke.preallocateSpace ((int) (8 * points.size()) + 16);
    addSide (points, false, half, std::min (step, juce::MathConstants<float>::halfPi), stroke);
    addSide (points, true, half, std::min (step, juce::MathConstants<float>::halfPi), stroke);
}
} // namespace screenviews
