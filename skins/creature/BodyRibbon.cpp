/*
 * Builds the ribbon a body is drawn on: evenly spaced centre-line points from tail to head, each
 * with a normal and a width. bodyRibbon reduces a skin to a cache key and, on a miss, has
 * buildBodyRibbon smooth a control-point table, resample it and assign widths by family. Finished
 * ribbons are shared through one locked cache. The other functions place the head on a ribbon,
 * trace its closed outline, and find body spots clear of the touchpad and inside the shell.
 */
#include "skins/creature/BodyRibbon.h"

#include "skins/creature/CreaturePainter.h"
#include "ui/look/PaintKit.h"
#include "ui/look/ShutdownHooks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace
{
struct SpineTable
{
    const float (*points)[2];
    int count;
};

// Control points as x, y in a frame 1320 wide, listed tail first. The counts in bodyControlPoints
// are typed by hand and must match the table sizes.
constexpr float tableA[28][2] = { { 1078, 752 }, { 1058, 800 }, { 1072, 868 }, { 1122, 930 }, { 1205, 988 },
                                  { 1296, 948 }, { 1302, 830 }, { 1284, 660 }, { 1270, 500 }, { 1256, 350 },
                                  { 1230, 218 }, { 1168, 124 }, { 1060, 100 }, { 860, 96 },   { 660, 94 },
                                  { 460, 96 },   { 260, 100 },  { 152, 124 },  { 90, 218 },   { 64, 350 },
                                  { 50, 500 },   { 36, 660 },   { 18, 830 },   { 24, 948 },   { 108, 992 },
                                  { 172, 978 },  { 204, 944 },  { 214, 904 } };
// tableB and tableC are reflections of each other except for the last three points at the head, so
// shape 2 picks a table instead of mirroring one.
constexpr float tableB[17][2] = { { 20, 760 },   { 24, 660 },   { 36, 520 },   { 50, 400 },  { 64, 300 },  { 90, 210 },
                                  { 152, 124 },  { 260, 100 },  { 460, 96 },   { 660, 94 },  { 860, 96 },  { 1020, 98 },
                                  { 1124, 104 }, { 1190, 120 }, { 1228, 152 }, { 1250, 192 }, { 1258, 248 } };
constexpr float tableC[17][2] = { { 1300, 760 }, { 1296, 660 }, { 1284, 520 }, { 1270, 400 }, { 1256, 300 },
                                  { 1230, 210 }, { 1168, 124 }, { 1060, 100 }, { 860, 96 },   { 660, 94 },
                                  { 460, 96 },   { 300, 98 },   { 196, 104 },  { 130, 120 },  { 96, 152 },
                                  { 80, 192 },   { 76, 240 } };
constexpr float tableD[29][2] = { { 1030, 394 }, { 900, 398 },  { 760, 402 },  { 660, 402 },  { 560, 402 },
                                  { 420, 400 },  { 300, 396 },  { 180, 402 },  { 100, 412 },  { 60, 390 },
                                  { 64, 320 },   { 90, 218 },   { 152, 124 },  { 260, 100 },  { 460, 96 },
                                  { 660, 94 },   { 860, 96 },   { 1060, 100 }, { 1168, 124 }, { 1230, 218 },
                                  { 1256, 350 }, { 1270, 500 }, { 1284, 660 }, { 1302, 830 }, { 1296, 948 },
                                  { 1212, 990 }, { 1148, 976 }, { 1116, 944 }, { 1106, 904 } };
constexpr float tableE[16][2] = { { 232, 100 },  { 460, 96 },   { 660, 94 },   { 860, 96 },   { 1060, 100 },
                                  { 1168, 124 }, { 1230, 218 }, { 1256, 350 }, { 1270, 500 }, { 1284, 660 },
                                  { 1302, 830 }, { 1296, 948 }, { 1212, 990 }, { 1148, 976 }, { 1116, 944 },
                                  { 1106, 904 } };
constexpr float tableF[28][2] = { { 1110, 900 }, { 1140, 958 }, { 1210, 992 }, { 1292, 952 }, { 1310, 840 },
                                  { 1302, 700 }, { 1290, 560 }, { 1270, 440 }, { 1224, 392 }, { 1120, 382 },
                                  { 1010, 388 }, { 900, 396 },  { 760, 402 },  { 660, 402 },  { 560, 402 },
                                  { 420, 398 },  { 300, 388 },  { 200, 380 },  { 96, 392 },   { 56, 440 },
                                  { 48, 540 },   { 36, 660 },   { 18, 830 },   { 24, 948 },   { 108, 992 },
                                  { 172, 978 },  { 204, 944 },  { 214, 904 } };

using paintkit::clamp01;

// Each ribbon sits in its own allocation, so pointers handed out stay valid while others are
// added. Take the lock for any access to the map.
struct RibbonCache
{
    juce::CriticalSection lock;
    std::map<std::uint32_t, std::unique_ptr<const BodyPath>> ribbons;
};

RibbonCache& ribbonCache()
{
    static RibbonCache cache;
    return cache;
}
} // namespace

int bodyWidth (const Creature& row) noexcept
{
    int cap = (row.shape == 3 || row.shape == 5) ? 44 : (row.shape == 2 ? 72 : 66);
    if (row.style == 0)
        cap = std::min (cap, 60);
    // The cap comes last and beats the minimum of 56, so shapes 3 and 5 are 44 wide at any size. A
    // size of 56 gives 70, which shape 0 cuts to 66, or to 60 with style 0.
    const int v = std::max (juce::roundToInt ((float) row.size * 1.25f), 56);
    return std::min (v, cap);
}

// Reflecting x about 660 would leave the normals on the opposite side of the body. In each case a
// change of m therefore changes flip too, and a new shape must keep that pairing.
void bodyControlPoints (int shape, bool m, std::vector<juce::Point<float>>& points, bool& flip)
{
    shape = juce::jlimit (0, 5, shape);
    SpineTable table { tableA, 28 };
    bool mirror = false;
    switch (shape)
    {
        case 0: mirror = m; flip = m; break;
        case 1: mirror = ! m; flip = ! m; break;
        case 2: table = m ? SpineTable { tableB, 17 } : SpineTable { tableC, 17 }; flip = m; break;
        case 3: table = { tableD, 29 }; mirror = m; flip = ! m; break;
        case 4: table = { tableE, 16 }; mirror = m; flip = ! m; break;
        default: table = { tableF, 28 }; mirror = m; flip = ! m; break;
    }
    points.clear();
    for (int i = 0; i < table.count; ++i)
        points.push_back ({ mirror ? 1320.0f - table.points[i][0] : table.points[i][0], table.points[i][1] });
}

// Rises fast, then flattens: 0.5 gives 0.75. The clamp lets callers run past the end of their
// range and stay at 1.
float easeOutQuad (float t) noexcept
{
    const float u = 1.0f - clamp01 (t);
    return 1.0f - u * u;
}

// t runs from 0 at the tail to 1 at the head; k is the same position as an index, for the pattern
// that repeats by length.
float bodyWidthAt (int family, float t, int k, float W) noexcept
{
    const float pi = juce::MathConstants<float>::pi;
    float m;
    switch (family)
    {
        case 1:
            m = t < 0.55f ? W * (0.2f + 0.8f * easeOutQuad (t / 0.55f))
                          : W * (1.0f - 0.18f * std::pow ((t - 0.55f) / 0.45f, 1.5f));
            break;
        case 2:
            m = W * (0.45f + 0.55f * easeOutQuad (t / 0.12f)) * (1.0f + 0.06f * std::sin (pi * clamp01 ((t - 0.5f) / 0.42f)));
            break;
        // The pieces meet at 0.34 W for t = 0.2 and at about 0.96 W for 0.3, so the outline has no
        // step there.
        case 3:
            if (t < 0.2f)
                m = W * (0.14f + t);
            else if (t < 0.3f)
                m = W * (0.34f + 0.62f * easeOutQuad ((t - 0.2f) / 0.1f));
            else
                m = W * (0.9f + 0.08f * std::cos (2.0f * pi * (t - 0.35f) / 0.45f));
            break;
        // 6 * k is the length along the body, so one bulge is max (0.55 W, 18) long, the spacing
        // that paintBackSpikes relies on.
        case 4:
            m = W * (0.25f + 0.75f * easeOutQuad (t / 0.12f))
                * (0.86f + 0.14f * std::abs (std::sin (pi * 6.0f * (float) k / std::max (0.55f * W, 18.0f))));
            break;
        case 5:
            m = W * (0.3f + 0.7f * easeOutQuad (t / 0.55f));
            break;
        default:
            m = (0.97f + 0.03f * std::sin (23.0f * t)) * (5.0f + (W - 5.0f) * easeOutQuad (t / 0.2f));
            break;
    }
    if (t > 0.88f)
    {
        // Every body narrows to a neck 46..52 wide that the head sits on.
        const float r = clamp01 ((t - 0.88f) / 0.12f);
        // A width of 66 aims for 50.16; 60 gives 45.6, raised to 46. The lower limit also lifts a
        // body 44 wide to 46.
        const float target = juce::jlimit (46.0f, 52.0f, 0.76f * m);
        m += (3.0f - 2.0f * r) * r * r * (target - m);
    }
    return std::max (m, 3.0f);
}

BodyPath buildBodyRibbon (int shape, bool mirrored, int family, float W)
{
    std::vector<juce::Point<float>> c;
    bool flip = false;
    bodyControlPoints (shape, mirrored, c, flip);
    const int n = (int) c.size();

    std::vector<juce::Point<float>> samples;
    samples.reserve ((size_t) (40 * (n - 1) + 1));
    // A Catmull-Rom spline passes through its control points; the end points stand in for absent
    // neighbours. u stops at 39/40 because the next segment starts with the point at 1, so the
    // last control point is added after the loop.
    for (int i = 0; i < n - 1; ++i)
    {
        const auto p0 = c[(size_t) std::max (i - 1, 0)], p1 = c[(size_t) i], p2 = c[(size_t) std::min (i + 1, n - 1)],
                   p3 = c[(size_t) std::min (i + 2, n - 1)];
        for (int j = 0; j < 40; ++j)
        {
            const float u = (float) j / 40.0f, u2 = u * u, u3 = u2 * u;
            samples.push_back ((p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2
                                + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3)
                               * 0.5f);
        }
    }
    samples.push_back (c[(size_t) n - 1]);

    const auto M = samples.size();
    std::vector<float> L (M, 0.0f);
    for (size_t j = 1; j < M; ++j)
        L[j] = L[j - 1] + samples[j - 1].getDistanceFrom (samples[j]);

    BodyPath ribbon;
    size_t j = 0;
    // Spline samples are unevenly spaced, so step by length instead; j only moves forward as s
    // grows, and j + 2 < M keeps j + 1 in range. A length of 100 yields 17 points, 0 to 96, so the
    // ribbon can end just short of the curve.
    for (float s = 0.0f; s <= L[M - 1]; s += 6.0f)
    {
        while (j + 2 < M && s > L[j + 1])
            ++j;
        const float u = clamp01 ((s - L[j]) / std::max (L[j + 1] - L[j], 0.0001f));
        ribbon.points.push_back (samples[j] + (samples[j + 1] - samples[j]) * u);
    }

    ribbon.normals = centralNormals (ribbon.points);
    if (flip)
        for (auto& normal : ribbon.normals)
            normal = -normal;

    const int N = ribbon.size();
    ribbon.widths.resize ((size_t) N);
    for (int k = 0; k < N; ++k)
        ribbon.widths[(size_t) k] = bodyWidthAt (family, (float) k / (float) std::max (N - 1, 1), k, W);

    // Shape 2 gets a slimmer neck, at most 44 at the last point. The blend starts from about zero
    // weight, so no step shows.
    if (juce::jlimit (0, 5, shape) == 2)
        for (int k = (int) ((float) N * 0.88f); k < N; ++k)
        {
            const float r = clamp01 (((float) k / (float) std::max (N - 1, 1) - 0.88f) / 0.12f);
            auto& w = ribbon.widths[(size_t) k];
            w += (std::min (w, 44.0f) - w) * r;
        }
    return ribbon;
}

// The cache owns the result, which is valid until the shutdown hook clears it; callers must not
// delete it.
const BodyPath* bodyRibbon (const CreatureSkin& skin)
{
    static const bool hooked = []
    {
        addShutdownHook ([]
                         {
                             auto& cache = ribbonCache();
                             const juce::ScopedLock sl (cache.lock);
                             cache.ribbons.clear();
                         });
        return true;
    }();
    juce::ignoreUnused (hooked);

    const auto& row = skin.creature();
    const int W = juce::jlimit (20, 120, bodyWidth (row));
    const int family = std::min<int> (row.family, 5);
    const int shape = std::min<int> (row.shape, 5);
    const int m = skin.mirrored != 0 ? 1 : 0;
    // Each input of the build has its own bits: shape 0..2, mirroring 3, family from 4, width from
    // 8. Width 60, family 4, mirrored, shape 2 gives 15360 + 64 + 8 + 2 = 15434. Anything new that
    // alters the ribbon must join the key.
    const auto key = (std::uint32_t) ((W << 8) | (family << 4) | (m << 3) | shape);

    auto& cache = ribbonCache();
    const juce::ScopedLock sl (cache.lock);
    auto& slot = cache.ribbons[key];
    // Building under the lock makes a second thread wait for the ribbon instead of building it
    // again.
    if (slot == nullptr)
        slot = std::make_unique<const BodyPath> (buildBodyRibbon (shape, m != 0, family, (float) W));
    return slot.get();
}

// Maps x along the tangent and y along the normal, with the origin on the last point. 40 units
// span the end width, so a neck of 50 scales by 1.25. Fewer than two points give the identity.
juce::AffineTransform headFrame (const BodyPath& ribbon) noexcept
{
    const int n = ribbon.size();
    if (n < 2)
        return {};
    const auto T = ribbon.tangentAt (n - 1);
    const auto Q = ribbon.normals.back();
    const auto P = ribbon.points.back();
    const float s = ribbon.widths.back() / 40.0f;
    return { s * T.x, s * Q.x, P.x, s * T.y, s * Q.y, P.y };
}

juce::Path bodyOutline (const BodyPath& ribbon, int step)
{
    juce::Path path;
    const int n = ribbon.size();
    if (n == 0)
        return path;
    step = std::max (step, 1);
    path.startNewSubPath (ribbon.points[0]);
    for (int i = 1; i < n; i += step)
        path.lineTo (ribbon.edgePoint (i, -1.0f));
    // The stride can jump over the last point, so add it explicitly. With 10 points and a step of
    // 3, the minus edge takes 1, 4, 7, then 9; the plus edge takes 9, 6, 3, then 1.
    path.lineTo (ribbon.edgePoint (n - 1, -1.0f));
    path.lineTo (ribbon.edgePoint (n - 1, 1.0f));
    // Back along the plus edge from the head end, by the same step, down to point 1.
    for (int i = n - 1 - step; i >= 1; i -= step)
        path.lineTo (ribbon.edgePoint (i, 1.0f));
    path.lineTo (ribbon.edgePoint (std::min (1, n - 1), 1.0f));
    path.closeSubPath();
    return path;
}

bool insideShell (juce::Point<float> p) noexcept
{
    float x = p.x;
    const float y = p.y;
    if (y < 76.0f || y > 968.0f || x < 20.0f || x > 1300.0f)
        return false;
    // Fold the right half onto the left, since the tests below describe only the left side.
    if (x >= 660.0f)
        x = 1320.0f - x;
    // The corner is a quarter ellipse around (200, 210). The point (50, 80) gives about 0.89 +
    // 0.90, more than 1, so it is outside.
    if (x < 200.0f && y < 210.0f)
    {
        const float a = (y - 210.0f) / 138.0f, b = (x - 200.0f) / 158.0f;
        if (a * a + b * b > 1.0f)
            return false;
    }
    // Below 670 only the two sides remain and the middle is outside. At y = 743 the limit is 375,
    // so x = 400 and its reflection 920 both fail.
    if (y > 670.0f)
    {
        const float limit = y < 816.0f ? 460.0f - (y - 670.0f) / 146.0f * 170.0f : 290.0f - (y - 816.0f) / 159.0f * 135.0f;
        if (x > limit)
            return false;
    }
    return true;
}

// Searches outward from the index at fraction and returns that start index if nothing passes
// within 20 percent of the count, so a result is not proof of a clear spot.
int findClearIndex (const CreaturePaint& paint, float fraction, int back, int forward, float offset)
{
    const auto& ribbon = *paint.ribbon;
    const int e = paint.count - 1;
    const int g = juce::jlimit (0, std::max (e, 0), (int) ((float) e * fraction));
    const int limit = (int) ((float) paint.count * 0.2f);
    if (limit < 0 || e < 0)
        return g;

    const auto& t = paint.touchpad;
    const juce::Rectangle<float> box (t.getX() - 8.0f, t.getY() - 8.0f, std::max (t.getWidth() + 16.0f, 0.0f),
                                      std::max (t.getHeight() + 16.0f, 0.0f));
    auto clear = [&] (juce::Point<float> p) { return ! box.contains (p) && insideShell (p); };

    // The range test must come first, because the reads below are not clamped. Every third point
    // is sampled, 18 units apart.
    auto passes = [&] (int c)
    {
        if (c - back < 0 || c + forward > e)
            return false;
        for (int k = c - back; k <= c + forward; k += 3)
            if (! clear (ribbon.points[(size_t) k]))
                return false;
        // offset is in body widths along the normal, 0.5 being the edge. This point is tested
        // against the shell only, not the touchpad box.
        if (offset > 0.0f
            && ! insideShell (ribbon.points[(size_t) c] + ribbon.normals[(size_t) c] * (offset * ribbon.widths[(size_t) c])))
            return false;
        return true;
    };

    // From g = 99 the order is 99, 97, 101, 95, 103 and so on; at equal distance the index nearer
    // the tail wins.
    for (int i = g, j = g;; i += 2, j -= 2)
    {
        if (i - g > limit)
            return g;
        if (passes (j))
            return j;
        if (passes (i))
            return i;
    }
}
