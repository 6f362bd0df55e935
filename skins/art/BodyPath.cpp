/*
 * Builds and measures bodies that are drawn as a centreline with a normal and a width per sample.
 * The signature body goes from control points through a dense curve to samples spaced evenly by
 * length, then gets its normals and widths; the first call of signatureBodyPath does this and
 * later calls share the result. Edges and outlines are derived from the three arrays, which must
 * stay equally long. The ribbon and curve helpers work on plain point lists and keep no state.
 */
#include "skins/art/BodyPath.h"

#include <algorithm>
#include <cmath>

namespace
{
int clampIndex (int index, int count) noexcept { return juce::jlimit (0, std::max (count - 1, 0), index); }

// The floor keeps coincident points from dividing by zero; they give a zero vector instead of a
// unit one.
juce::Point<float> unitOr (juce::Point<float> d, float floor = 0.0001f) noexcept
{
    const auto length = std::max (d.getDistanceFromOrigin(), floor);
    return d / length;
}

constexpr float signatureControl[28][2] = {
    { 1078, 752 }, { 1058, 800 }, { 1072, 868 }, { 1122, 930 }, { 1205, 988 }, { 1296, 948 }, { 1302, 830 },
    { 1284, 660 }, { 1270, 500 }, { 1256, 350 }, { 1230, 218 }, { 1168, 124 }, { 1060, 100 }, { 860, 96 },
    { 660, 94 },   { 460, 96 },   { 260, 100 },  { 152, 124 },  { 90, 218 },   { 64, 350 },   { 50, 500 },
    { 36, 660 },   { 18, 830 },   { 24, 948 },   { 108, 992 },  { 172, 978 },  { 204, 944 },  { 214, 904 }
};
} // namespace

juce::Point<float> BodyPath::edgePoint (int index, float side) const noexcept
{
    if (points.empty())
        return {};
    const auto k = (size_t) clampIndex (index, size());
    return points[k] + normals[k] * (side * 0.5f * widths[k]);
}

float BodyPath::widthAt (int index) const noexcept
{
    return widths.empty() ? 0.0f : widths[(size_t) clampIndex (index, size())];
}

int BodyPath::indexAt (float fraction) const noexcept
{
    return clampIndex ((int) ((float) (size() - 1) * fraction), size());
}

juce::Point<float> BodyPath::tangentAt (int index) const noexcept
{
    const int n = size();
    if (n < 2)
        return { 1.0f, 0.0f };
    const auto i = clampIndex (index, n);
    return unitOr (points[(size_t) std::min (i + 1, n - 1)] - points[(size_t) std::max (i - 1, 0)]);
}

juce::Path BodyPath::outline() const
{
    juce::Path path;
    const int n = size();
    if (n == 0)
        return path;
    // Index 0 contributes its centre point and no edges, which makes the tail a point whatever its
    // width.
    path.startNewSubPath (points[0]);
    for (int i = 1; i < n; ++i)
        path.lineTo (edgePoint (i, -1.0f));
    for (int i = n - 1; i >= 1; --i)
        path.lineTo (edgePoint (i, 1.0f));
    path.closeSubPath();
    return path;
}

std::vector<juce::Point<float>> centralNormals (const std::vector<juce::Point<float>>& points)
{
    const int n = (int) points.size();
    std::vector<juce::Point<float>> normals ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const auto d = points[(size_t) std::min (i + 1, n - 1)] - points[(size_t) std::max (i - 1, 0)];
        const auto length = std::max (d.getDistanceFromOrigin(), 0.0001f);
        normals[(size_t) i] = { -d.y / length, d.x / length };
    }
    return normals;
}

BodyPath buildSignatureBodyPath()
{
    auto control = [] (int i) { return juce::Point<float> (signatureControl[i][0], signatureControl[i][1]); };

    // Uniform Catmull-Rom through the control points: 26 curves of 40 samples, then the last point itself.
    std::vector<juce::Point<float>> raw;
    raw.reserve (26 * 40 + 1);
    for (int i = 0; i < 26; ++i)
    {
        // Curve i runs from control i to i + 1 and needs one neighbour on either side. The first
        // curve reuses control 0 as its missing neighbour; the last, i = 25, reaches for control
        // 27.
        const auto p0 = control (std::max (i - 1, 0)), p1 = control (i), p2 = control (i + 1), p3 = control (i + 2);
        for (int k = 0; k < 40; ++k)
        {
            const float t = (float) k / 40.0f, t2 = t * t, t3 = t2 * t;
            raw.push_back ((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2
                            + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3)
                           * 0.5f);
        }
    }
    // No curve covers the stretch from control 26 to 27, so the body ends in one straight step.
    raw.push_back (control (27));

    // s[j] is the length travelled up to raw[j]. The curve samples are unevenly spaced, so even
    // spacing has to be measured in length.
    std::vector<float> s (raw.size(), 0.0f);
    for (size_t j = 1; j < raw.size(); ++j)
        s[j] = s[j - 1] + raw[j - 1].getDistanceFrom (raw[j]);

    BodyPath body;
    size_t k = 0;
    for (float d = 0.0f; d <= s.back(); d += 6.0f)
    {
        // d only grows, so k moves forward and is not reset. The bound keeps raw[k + 1] valid.
        while (k + 2 < raw.size() && d > s[k + 1])
            ++k;
        // With s[k] = 10, s[k + 1] = 14 and d = 12, f is 0.5 and the sample lies midway.
        const auto f = juce::jlimit (0.0f, 1.0f, (d - s[k]) / std::max (s[k + 1] - s[k], 0.0001f));
        body.points.push_back (raw[k] + (raw[k + 1] - raw[k]) * f);
    }

    body.normals = centralNormals (body.points);

    const int n = body.size();
    body.widths.resize ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const float g = (float) i / (float) std::max (n - 1, 1);
        const float m = juce::jlimit (0.0f, 1.0f, g / 0.2f);
        // The width rises from 5 to 60 over the first fifth, steeply at first, and a ripple scales
        // it by 0.94 to 1. At g = 0.1, m is 0.5 and the width before the ripple is 5 + 55 * 0.75 =
        // 46.25.
        float width = (5.0f + 55.0f * (1.0f - (1.0f - m) * (1.0f - m))) * (0.97f + 0.03f * std::sin (23.0f * g));
        // The last tenth narrows linearly to 0.76 of the width: g = 0.95 gives a factor of 0.88.
        if (g > 0.9f)
            width *= 1.0f - (g - 0.9f) * 0.24f / 0.1f;
        body.widths[(size_t) i] = width;
    }
    return body;
}

const BodyPath& signatureBodyPath()
{
    static const BodyPath body = buildSignatureBodyPath();
    return body;
}

int nearestSignatureBodyIndex (juce::Point<float> p)
{
    const auto& body = signatureBodyPath();
    int best = 0;
    float bestDistance = 1.0e12f;
    for (int i = 0; i < body.size(); ++i)
    {
        const auto d = body.points[(size_t) i] - p;
        const auto squared = d.x * d.x + d.y * d.y;
        if (squared < bestDistance)
        {
            bestDistance = squared;
            best = i;
        }
    }
    return best;
}

juce::AffineTransform signatureHeadTransform()
{
    const auto& body = signatureBodyPath();
    const auto last = (size_t) std::max (body.size() - 1, 0);
    const auto p = body.points[last];
    const auto n = body.normals[last];
    const float a = body.widths[last] / 40.0f;
    // The normal is (-t.y, t.x), so (n.y, -n.x) is the tangent and becomes the x axis. Local (0,
    // 20) lands at p + n * width / 2, the plus edge of the body end.
    return { a * n.y, a * n.x, p.x, -a * n.x, a * n.y, p.y };
}

float tubeLight (float side, juce::Point<float> normal, float& specularOut) noexcept
{
    const float s = juce::jlimit (-1.0f, 1.0f, side);
    const float c = std::sqrt (std::max (0.0f, 1.0f - s * s));
    const float nx = normal.x * s, ny = normal.y * s, nz = c;
    // The negative part is cut before the power because the even exponent would turn it into a
    // highlight on the far side.
    specularOut = std::pow (std::max (0.0f, -0.2386f * nx - 0.409f * ny + 0.8807f * nz), 22.0f);
    return 0.1f + 0.78f * std::max (0.0f, -0.42f * nx - 0.72f * ny + 0.55f * nz);
}

juce::Path ribbonPath (const std::vector<juce::Point<float>>& points, float startWidth, float endWidth)
{
    juce::Path path;
    const int n = (int) points.size();
    if (n < 2)
        return path;

    std::vector<juce::Point<float>> left ((size_t) n), right ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const auto d = points[(size_t) std::min (i + 1, n - 1)] - points[(size_t) std::max (i - 1, 0)];
        const auto length = std::max (d.getDistanceFromOrigin(), 0.0001f);
        const juce::Point<float> u (-d.y / length, d.x / length);
        // Widths 10 to 4 over four points give half widths 5, 4, 3 and 2; the check for two points
        // keeps the divisor positive.
        const float h = (startWidth + (endWidth - startWidth) * (float) i / (float) (n - 1)) / 2.0f;
        left[(size_t) i] = points[(size_t) i] + u * h;
        right[(size_t) i] = points[(size_t) i] - u * h;
    }

    path.startNewSubPath (left[0]);
    for (int i = 1; i < n; ++i)
        path.lineTo (left[(size_t) i]);
    for (int i = n - 1; i >= 0; --i)
        path.lineTo (right[(size_t) i]);
    path.closeSubPath();
    return path;
}

std::vector<juce::Point<float>> sampleCubic (juce::Point<float> p0, juce::Point<float> c1, juce::Point<float> c2,
                                             juce::Point<float> p3, int segments)
{
    segments = std::max (segments, 1);
    std::vector<juce::Point<float>> out ((size_t) segments + 1);
    for (int i = 0; i <= segments; ++i)
    {
        const float t = (float) i / (float) segments, u = 1.0f - t;
        // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, which add up to 1.
        out[(size_t) i] = p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p3 * (t * t * t);
    }
    // The ends are the given points themselves, free of rounding.
    out.front() = p0;
    out.back() = p3;
    return out;
}
