#include <gtest/gtest.h>

#include "ui/look/PaintKit.h"
#include "ui/screen/views/StrokeKit.h"

#include <cmath>

using namespace screenviews;

namespace
{
using Pt = juce::Point<float>;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

/** A FERRO-like outline: a wobbling disc with sharp spikes (their tips are corners that turn almost all the way
    back), 540 even angles plus every spike's own, about (cx, cy). */
std::vector<Pt> spikyOutline (float cx, float cy, float radius, int spikes, float spikeHeight, juce::Random& random)
{
    struct Spike { float angle, inverseWidth, height; };
    std::vector<Spike> list;
    std::vector<float> angles;

    for (int k = 0; k < 540; ++k)
        angles.push_back ((float) k / 540.0f * twoPi);

    for (int i = 0; i < spikes; ++i)
    {
        list.push_back ({ random.nextFloat() * twoPi, 1.0f / (0.05f + 0.2f * random.nextFloat()),
                          spikeHeight * (0.2f + 0.8f * random.nextFloat()) });
        angles.push_back (list.back().angle);
    }

    std::sort (angles.begin(), angles.end());
    const float phase = random.nextFloat() * twoPi;
    std::vector<Pt> points;

    for (float a : angles)
    {
        float spike = 0.0f;

        for (const auto& s : list)
        {
            float d = std::abs (a - s.angle);
            d = std::min (d, twoPi - d);
            const float du = d * s.inverseWidth;
            if (du < 1.0f)
                spike = std::max (spike, (1.0f - du) * (1.0f - du) * (1.0f - du) * s.height);
        }

        const float r = radius * (1.0f + 0.035f * std::sin (3.0f * a + phase) + 0.025f * std::sin (5.0f * a)) + spike;
        points.emplace_back (cx + r * std::cos (a), cy + r * std::sin (a));
    }

    return points;
}

juce::Path closedPath (const std::vector<Pt>& points)
{
    juce::Path p;
    p.startNewSubPath (points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        p.lineTo (points[i]);
    p.closeSubPath();
    return p;
}

/** The coverage of a path filled white, drawn at the scale (device pixels per unit). */
juce::Image coverage (const juce::Path& path, int w, int h, float scale)
{
    juce::Image image (juce::Image::SingleChannel, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setColour (juce::Colours::white);
    g.fillPath (path);
    return image;
}

int alphaAt (const juce::Image& image, int x, int y)
{
    return x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight() ? 0 : (int) image.getPixelAt (x, y).getAlpha();
}

/** Whether some pixel within one of (x, y) in the image is touched at all. */
bool touchedNear (const juce::Image& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (alphaAt (image, x + dx, y + dy) > 0)
                return true;
    return false;
}

struct Comparison
{
    int strayPixels = 0;    ///< pixels half covered in one picture with nothing within a pixel in the other
    int touched = 0;        ///< pixels touched in either
    int largeSteps = 0;     ///< pixels whose coverage differs by more than an eighth
    int largestStep = 0;    ///< the largest difference of coverage at one pixel
    double coverageRatio = 1.0;
};

Comparison compare (const juce::Image& a, const juce::Image& b)
{
    Comparison c;
    double sumA = 0.0, sumB = 0.0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const int va = alphaAt (a, x, y), vb = alphaAt (b, x, y);
            sumA += va;
            sumB += vb;
            c.largestStep = std::max (c.largestStep, std::abs (va - vb));
            c.touched += va > 0 || vb > 0 ? 1 : 0;
            c.largeSteps += std::abs (va - vb) > 32 ? 1 : 0;
            if ((va >= 128 && ! touchedNear (b, x, y)) || (vb >= 128 && ! touchedNear (a, x, y)))
                ++c.strayPixels;
        }

    c.coverageRatio = sumB / std::max (sumA, 1.0);
    return c;
}
} // namespace

// The outline's strokes go through fewer points and their own round joints: at the SCREEN's sizes and scales,
// over many spiky outlines and every width FERRO strokes with, they cover what the framework's smooth stroke of
// the whole outline covers, within a pixel and a few levels of coverage.
TEST (StrokeKit, SimplifiedSmoothStrokeCoversWhatThePathStrokeCovers)
{
    juce::Random random (91);
    const float scales[] { 0.7f, 1.0f, 2.0f };
    const float widths[] { 0.4f, 1.3f, 2.1f, 3.3f, 6.6f };

    for (float scale : scales)
        for (int round = 0; round < 4; ++round)
        {
            const float radius = 12.0f + 30.0f * random.nextFloat();
            const auto points = spikyOutline (80.0f, 70.0f, radius, 10 + random.nextInt (62), 0.6f * radius, random);
            const float unitsPerPixel = 1.0f / scale;
            std::vector<Pt> line;
            simplifyClosedLine (points, 0.04f * unitsPerPixel, line);
            ASSERT_LT (line.size(), points.size());

            for (float width : widths)
            {
                SCOPED_TRACE ("scale " + juce::String (scale) + " radius " + juce::String (radius) + " width " + juce::String (width));
                juce::Path framework, fast;
                paintkit::roundStroke (width).createStrokedPath (framework, closedPath (points), {}, scale);
                strokeClosedLine (line, width, 0.05f * unitsPerPixel, fast);

                const int w = (int) std::ceil (170.0f * scale), h = (int) std::ceil (150.0f * scale);
                const auto c = compare (coverage (framework, w, h, scale), coverage (fast, w, h, scale));
                EXPECT_EQ (c.strayPixels, 0);
                EXPECT_LE (c.largeSteps, 2 + c.touched / 50);
                EXPECT_NEAR (c.coverageRatio, 1.0, 0.02);
            }
        }
}

// The kept line never strays from a point left out by more than the tolerance, keeps the first point, and holds
// no point twice in a row (a repeated point would be a segment without a direction for the stroke).
TEST (StrokeKit, SimplifiedLineStaysWithinTheToleranceOfEveryPoint)
{
    juce::Random random (7);
    const float tolerance = 0.05f;
    auto points = spikyOutline (0.0f, 0.0f, 30.0f, 40, 20.0f, random);
    points.insert (points.begin() + 100, points[100]);   // a point twice, as two spikes at one angle give

    std::vector<Pt> line;
    simplifyClosedLine (points, tolerance, line);
    ASSERT_GE (line.size(), 3u);
    EXPECT_EQ (line.front(), points.front());

    auto distanceToLine = [&line] (Pt p) {
        float best = std::numeric_limits<float>::max();
        Pt nearest;
        for (size_t i = 0; i < line.size(); ++i)
            best = std::min (best, juce::Line<float> (line[i], line[(i + 1) % line.size()]).getDistanceFromPoint (p, nearest));
        return best;
    };

    for (const auto& p : points)
        EXPECT_LE (distanceToLine (p), tolerance + 1.0e-4f);

    for (size_t i = 0; i < line.size(); ++i)
        EXPECT_NE (line[i], line[(i + 1) % line.size()]);
}

// Lines that turn right back on themselves, run straight on, or are thinner than the tolerance still stroke to
// what the framework's smooth stroke covers; a zero width strokes nothing.
TEST (StrokeKit, EdgeShapesStrokeLikeThePathStroke)
{
    struct Case { const char* name; std::vector<Pt> points; float width; };
    const Case cases[] {
        { "needle", { { 10, 40 }, { 70, 40 }, { 10, 41 } }, 3.0f },
        { "straight runs", { { 10, 10 }, { 40, 10 }, { 70, 10 }, { 70, 60 }, { 10, 60 } }, 2.0f },
        { "square, thin", { { 10, 10 }, { 70, 10 }, { 70, 60 }, { 10, 60 } }, 0.03f },
        { "zigzag", { { 10, 10 }, { 20, 60 }, { 30, 10 }, { 40, 60 }, { 50, 10 }, { 60, 60 }, { 70, 10 }, { 40, 30 } }, 4.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Path framework, fast;
        paintkit::roundStroke (c.width).createStrokedPath (framework, closedPath (c.points), {}, 1.0f);
        strokeClosedLine (c.points, c.width, 0.05f, fast);
        const auto r = compare (coverage (framework, 80, 80, 1.0f), coverage (fast, 80, 80, 1.0f));
        EXPECT_EQ (r.strayPixels, 0);
        EXPECT_LE (r.largeSteps, 2 + r.touched / 50);
        EXPECT_NEAR (r.coverageRatio, 1.0, 0.02);
    }

    juce::Path none;
    strokeClosedLine (cases[0].points, 0.0f, 0.05f, none);
    EXPECT_TRUE (none.isEmpty());
}

// Open lines (SPECTRUM's curve of quadratic pieces, a single segment, a line that doubles back) stroke through
// the graphics context with round ends to what Graphics::strokePath covers with a smooth stroke.
TEST (StrokeKit, SmoothOpenPathStrokesLikeThePathStroke)
{
    juce::Random random (14);
    juce::Path curve;
    juce::Point<float> previous;

    for (int i = 0; i < 96; ++i)
    {
        const juce::Point<float> p (5.0f + 1.6f * (float) i, 20.0f + 90.0f * random.nextFloat() * random.nextFloat());
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.quadraticTo (previous, (previous + p) * 0.5f);
        previous = p;
    }

    juce::Path segment, hairpin;
    segment.startNewSubPath (20.0f, 30.0f);
    segment.lineTo (140.0f, 90.0f);
    hairpin.startNewSubPath (20.0f, 60.0f);
    hairpin.lineTo (140.0f, 60.0f);
    hairpin.lineTo (30.0f, 64.0f);

    auto draw = [] (const juce::Path& path, float width, float scale, bool fast) {
        juce::Image image (juce::Image::SingleChannel, (int) std::ceil (160.0f * scale), (int) std::ceil (130.0f * scale), true,
                           juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.setColour (juce::Colours::white);
        if (fast)
            strokeSmoothOpenPath (g, path, width);
        else
            g.strokePath (path, paintkit::roundStroke (width));
        return image;
    };

    for (const auto* path : { &curve, &segment, &hairpin })
        for (float scale : { 0.7f, 1.0f, 2.0f })
            for (float width : { 1.2f, 6.0f })
            {
                SCOPED_TRACE ("path " + juce::String (path == &curve ? "curve" : path == &segment ? "segment" : "hairpin")
                              + " scale " + juce::String (scale) + " width " + juce::String (width));
                const auto c = compare (draw (*path, width, scale, false), draw (*path, width, scale, true));
                EXPECT_EQ (c.strayPixels, 0);
                EXPECT_LE (c.largeSteps, 2 + c.touched / 50);
                EXPECT_NEAR (c.coverageRatio, 1.0, 0.02);
            }
}
