/*
 * Renders meshes through the relief renderer and judges the pictures by their pixels: coverage,
 * colour, size and edges. The locker tests use the real body with a colour ramp, while flat
 * synthetic sheets isolate one rule at a time, such as which side is drawn, which triangle wins or
 * how the back is shaded. Several tests pass one scratch object through many renders, which also
 * shows that buffers left by an earlier picture do not leak into the next. The last two tests feed
 * broken and edge-crossing triangles to check that drawing stays inside the buffers and rows.
 */
#include <gtest/gtest.h>

#include "ui/look/LookTestSupport.h"
#include "ui/pad/relief/ReliefRenderer.h"

#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace
{
const qs3d::Mesh& bareMesh()
{
    static const auto mesh = qs3d::buildReliefMesh ({});
    return *mesh;
}

/** A skin with a left-to-right colour ramp, made into the texture as the locker does. */
const FlatPadPicture& rampTexture()
{
    // The lambda runs once, on first use. 528 x 396 is the 1320 x 990 design area at the scale 0.4
    // passed on below.
    static const auto texture = []
    {
        juce::Image skin (juce::Image::ARGB, 528, 396, true);
        juce::Graphics g (skin);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd04030), 0.0f, 0.0f, juce::Colour (0xff3060e0), 528.0f, 0.0f, false));
        g.fillAll();
        return renderFlatPadPicture (skin, 0.4f);
    }();
    return texture;
}

// Pixel statistics of one picture. Pixels with alpha 0 count only in the alpha set, so drawn
// equals opaque plus partial.
struct Coverage
{
    int drawn = 0, opaque = 0, partial = 0;
    bool premultiplied = true;
    std::set<int> alphas;
    double centreX = 0.0;
};

// Reads the raw pixels in one pass. The picture must be in ARGB format, because each pixel is read
// as a PixelARGB without conversion.
Coverage coverageOf (const juce::Image& image)
{
    Coverage c;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto* p = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            const auto a = p->getAlpha();
            c.alphas.insert (a);
            // In premultiplied form no colour channel can exceed alpha. One offending pixel turns
            // the flag false for the rest of the scan.
            c.premultiplied &= p->getRed() <= a && p->getGreen() <= a && p->getBlue() <= a;

            if (a == 0)
                continue;

            ++c.drawn;
            // Holds the sum of the x positions until the division after the loop makes it their
            // mean. An empty picture skips that division and keeps 0.
            c.centreX += x;
            (a == 255 ? c.opaque : c.partial) += 1;
        }
    }

    if (c.drawn > 0)
        c.centreX /= c.drawn;

    return c;
}

using looktest::samePixels;

// Fills all eight stripe slots whatever the stripe count is, so two views that differ only in the
// count share the same offsets and slopes. The offsets run from -0.3 to -0.3 + 7 x 0.22 = 1.24.
qs3d::View lockerView (float yaw, float pitch, float rim, float sheen, int stripes, float stripeWidth)
{
    qs3d::View v;
    v.yaw = yaw;
    v.pitch = pitch;
    v.rimColour = 0xff7df9ff;
    v.sheenColour = 0xff7df9ff;
    v.rimStrength = rim;
    v.sheenStrength = sheen;
    v.stripeCount = stripes;
    v.stripeWidth = stripeWidth;

    for (int i = 0; i < 8; ++i)
    {
        v.stripeOffset[(size_t) i] = -0.3f + 0.22f * (float) i;
        v.stripeSlope[(size_t) i] = 0.35f;
    }

    return v;
}

/** A flat mesh of two triangles covering the whole picture, lying at depth 0. */
qs3d::Mesh coverMesh (qs3d::FaceKind kind, qs3d::Facing facing, float shadeFirst, float shadeSecond, juce::Point<float> normal = { 0, 0 },
                      float normalZ = 1.0f)
{
    qs3d::Mesh m;
    // The factors cancel the margins around the mesh: 1.08 x width is 1320 and 1.22 x height is
    // 990. At 132 x 99 one picture pixel therefore covers ten units, and the aspect ratio stays
    // the same.
    m.width = 1320.0f / 1.08f;   // one design unit per picture pixel at 1320 × 990
    m.height = 990.0f / 1.22f;

    const auto add = [&] (float x, float y, float shade)
    {
        qs3d::Vertex v;
        // Positions are relative to the picture's centre at (660, 495), but u and v keep the
        // uncentred values. Texture coordinates thus match picture pixels at full size.
        v.x = x - 660.0f;
        v.y = y - 495.0f;
        v.nx = normal.x;
        v.ny = normal.y;
        v.nz = normalZ;
        v.u = x;
        v.v = y;
        v.shade = shade;
        m.vertices.push_back (v);
        return (std::int32_t) m.vertices.size() - 1;
    };

    // Two complete sheets are stacked at the same depth, the first shade's triangles before the
    // second's. The equal depth test depends on this order; other tests pass the same shade twice.
    for (auto shade : { shadeFirst, shadeSecond })
    {
        // The corners lie 10 units beyond the 1320 x 990 area, so the border pixels are covered
        // too.
        const auto a = add (-10.0f, -10.0f, shade), b = add (1330.0f, -10.0f, shade);
        const auto c = add (1330.0f, 1000.0f, shade), d = add (-10.0f, 1000.0f, shade);
        m.triangles.push_back ({ a, b, c, kind, facing });
        m.triangles.push_back ({ a, c, d, kind, facing });
    }

    return m;
}

// Leaves picture and mask unset, so the average colour is the only colour the texture has to give.
FlatPadPicture plainTexture (juce::uint32 colour)
{
    FlatPadPicture t;
    t.averageColour = juce::Colour (colour);
    t.scale = 1.0f;
    return t;
}
} // namespace

// The locker's relief cards and live hero views, with a real mesh and a real texture.
TEST (ReliefRenderer, LockerParameterRows)
{
    // One way the locker uses the renderer. The quality value is passed on as the supersampling
    // factor.
    struct Row
    {
        const char* use;
        float yaw, pitch, rim, sheen, time;
        int stripes;
        float stripeWidth;
        int width, height, quality;
    };

    const Row rows[] = {
        { "side card lit from the left", 0.5f, 0.2f, 0.3f, 0.25f, 0.0f, 0, 0.03f, 200, 150, 2 },
        { "side card lit from the right", -0.5f, 0.2f, 0.3f, 0.25f, 0.0f, 0, 0.03f, 200, 150, 2 },
        { "grid card", 0.42f, 0.24f, 0.25f, 0.0f, 0.0f, 0, 0.03f, 160, 120, 2 },
        { "live hero with bands", 0.2f, 0.1f, 0.45f, 0.6f, 3.0f, 7, 9.0f / 320.0f, 320, 240, 2 },
        { "live card turned to the back", 3.0f, 0.1f, 0.3f, 0.0f, 0.0f, 0, 0.03f, 160, 120, 1 },
    };

    qs3d::Scratch scratch;

    for (const auto& r : rows)
    {
        const auto view = lockerView (r.yaw, r.pitch, r.rim, r.sheen, r.stripes, r.stripeWidth);
        const auto image = qs3d::renderReliefPicture (scratch, bareMesh(), rampTexture(), r.width, r.height, view, r.quality);
        ASSERT_EQ (image.getWidth(), r.width) << r.use;
        ASSERT_EQ (image.getHeight(), r.height) << r.use;
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB);

        const auto c = coverageOf (image);
        const auto area = r.width * r.height;
        EXPECT_TRUE (c.premultiplied) << r.use;
        // For a 200 x 150 card of 30000 pixels this asks for more than 10000 opaque ones, and the
        // next check for fewer than 27000 drawn.
        EXPECT_GT (c.opaque, area / 3) << r.use << ": the shell fills much of the card";
        EXPECT_LT (c.drawn, area * 9 / 10) << r.use << ": with room around it";
        // Partial alpha comes from averaging several samples, so the row with quality 1 is left
        // out.
        if (r.quality > 1)
            EXPECT_GT (c.partial, 0) << r.use << ": soft edges";
        EXPECT_TRUE (image.getPixelAt (0, 0).isTransparent()) << r.use;
        EXPECT_TRUE (image.getPixelAt (r.width - 1, r.height - 1).isTransparent()) << r.use;
        EXPECT_NEAR (c.centreX, r.width * 0.5, r.width * 0.1) << r.use << ": centred";

        // Scratch buffers are reused: a second render of the same size is identical.
        const auto* depthBefore = scratch.depth.data();
        EXPECT_TRUE (samePixels (image, qs3d::renderReliefPicture (scratch, bareMesh(), rampTexture(), r.width, r.height, view, r.quality))) << r.use;
        EXPECT_EQ (scratch.depth.data(), depthBefore) << r.use;
    }

    // Front views show the texture's ramp: red on the picture's left, blue on its right.
    const auto front = qs3d::renderReliefPicture (scratch, bareMesh(), rampTexture(), 200, 150, lockerView (0, 0, 0, 0, 0, 0.03f), 1);
    // The two sample points lie 60 pixels either side of the middle column, 100.
    const auto left = front.getPixelAt (40, 75), right = front.getPixelAt (160, 75);
    EXPECT_GT (left.getRed(), left.getBlue());
    EXPECT_GT (right.getBlue(), right.getRed());

    // Seen from behind, the texture's ramp is gone: the back shell is the average colour.
    const auto back = qs3d::renderReliefPicture (scratch, bareMesh(), rampTexture(), 200, 150, lockerView (juce::MathConstants<float>::pi, 0, 0, 0, 0, 0.03f), 1);
    const auto b1 = back.getPixelAt (60, 60), b2 = back.getPixelAt (140, 60);
    // Red minus blue cancels any light added equally to both channels. The ramp itself would swing
    // this difference from 208 - 48 = 160 at its left end to 48 - 224 = -176 at its right.
    EXPECT_NEAR (b1.getRed() - b1.getBlue(), b2.getRed() - b2.getBlue(), 6);
}

TEST (ReliefRenderer, SizesAndSupersampling)
{
    struct Case
    {
        int width, height, supersample, expectWidth, expectHeight, expectFactor;
    };

    // Width and height are raised to at least 8, and the factor is held between 1 and 3. The
    // buffers grow by that factor in both directions: 40 x -3 at 2 becomes 80 x 16 = 1280 samples.
    const Case cases[] = {
        { 5, 40, 1, 8, 40, 1 }, { 40, -3, 2, 40, 8, 2 }, { 40, 30, 0, 40, 30, 1 },
        { 40, 30, -2, 40, 30, 1 }, { 40, 30, 4, 40, 30, 3 }, { 0, 0, 3, 8, 8, 3 },
    };

    qs3d::Scratch scratch;

    for (const auto& c : cases)
    {
        const auto image = qs3d::renderReliefPicture (scratch, bareMesh(), rampTexture(), c.width, c.height, lockerView (0.3f, 0.1f, 0.3f, 0, 0, 0.03f), c.supersample);
        EXPECT_EQ (image.getWidth(), c.expectWidth);
        EXPECT_EQ (image.getHeight(), c.expectHeight);
        EXPECT_EQ (scratch.depth.size(), (size_t) (c.expectWidth * c.expectFactor * c.expectHeight * c.expectFactor))
            << c.width << " × " << c.height << " at " << c.supersample;
        // The sizes must match exactly after each case, also when a smaller picture follows a
        // larger one in the same scratch.
        EXPECT_EQ (scratch.colour.size(), scratch.depth.size());
        EXPECT_EQ (scratch.projected.size(), bareMesh().vertices.size());
    }

    // With four samples per pixel, coverage comes in quarters.
    const auto image = qs3d::renderReliefPicture (scratch, bareMesh(), rampTexture(), 120, 90, lockerView (0.4f, 0.2f, 0.3f, 0.25f, 0, 0.03f), 2);
    const auto c = coverageOf (image);
    // One to four covered samples of 255 give 63.75, 127.5, 191.25 and 255, cut to whole numbers.
    for (auto a : c.alphas)
        EXPECT_TRUE (a == 0 || a == 63 || a == 127 || a == 191 || a == 255) << a;
    EXPECT_GE (c.alphas.size(), 4u);

    // Nothing to draw gives a clear picture.
    const auto empty = qs3d::renderReliefPicture (scratch, qs3d::Mesh {}, rampTexture(), 30, 20, {}, 2);
    EXPECT_EQ (coverageOf (empty).drawn, 0);
}

TEST (ReliefRenderer, SidesFollowTheTurn)
{
    // Tells whether a sheet with the given facing leaves at least one pixel at this yaw. Wall
    // triangles keep the front texture and the back pattern out of the question.
    const auto draws = [] (qs3d::Facing facing, float yaw)
    {
        qs3d::Scratch scratch;
        const auto mesh = coverMesh (qs3d::FaceKind::wall, facing, 1.0f, 1.0f);
        qs3d::View view;
        view.yaw = yaw;
        return coverageOf (qs3d::renderReliefPicture (scratch, mesh, plainTexture (0xff808080), 66, 50, view, 1)).drawn > 0;
    };

    struct Case
    {
        qs3d::Facing facing;
        float yaw;
        bool drawn;
    };

    // A yaw of 1.5 is just short of the quarter turn at about 1.571, so the sheet is nearly
    // edge-on. Both one-sided kinds must still be drawn there; dropping a side exactly by the sign
    // of the turn would lose the back one.
    const Case cases[] = {
        { qs3d::Facing::frontOnly, juce::MathConstants<float>::pi, false }, { qs3d::Facing::frontOnly, 0.0f, true },
        { qs3d::Facing::backOnly, 0.0f, false },                              { qs3d::Facing::backOnly, juce::MathConstants<float>::pi, true },
        { qs3d::Facing::frontOnly, 1.5f, true },                              { qs3d::Facing::backOnly, 1.5f, true },
        { qs3d::Facing::both, juce::MathConstants<float>::pi, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (draws (c.facing, c.yaw), c.drawn) << (int) c.facing << " at yaw " << c.yaw;
}

TEST (ReliefRenderer, EqualDepthKeepsTheFirstTriangle)
{
    qs3d::Scratch scratch;
    // Renders two coinciding sheets with these shades, in this order, and reads the middle pixel.
    const auto colourAt = [&] (float first, float second)
    {
        const auto mesh = coverMesh (qs3d::FaceKind::wall, qs3d::Facing::both, first, second);
        return qs3d::renderReliefPicture (scratch, mesh, plainTexture (0xffc0c0c0), 132, 99, {}, 1).getPixelAt (66, 50);
    };

    const auto bright = colourAt (1.0f, 0.4f), dim = colourAt (0.4f, 1.0f);
    EXPECT_GT (bright.getRed(), dim.getRed() + 40) << "the later triangle at the same depth must not win";
    // Exact equality shows that the hidden second sheet has no share in the colour, not merely a
    // small one.
    EXPECT_EQ (bright, colourAt (1.0f, 1.0f));
}

// The back shell's pattern, read where the light adds nothing: out = 0.32 × factor × base.
TEST (ReliefRenderer, BackShellPattern)
{
    // The normal is (0.45, 0.62, -0.64) divided by its length of about 0.998. The z part is passed
    // separately below and must use the same divisor for the normal to have unit length.
    const auto away = juce::Point<float> (0.45f, 0.62f) / std::sqrt (0.45f * 0.45f + 0.62f * 0.62f + 0.64f * 0.64f);
    const auto mesh = coverMesh (qs3d::FaceKind::back, qs3d::Facing::both, 1.0f, 1.0f, away, -0.64f / std::sqrt (0.45f * 0.45f + 0.62f * 0.62f + 0.64f * 0.64f));
    qs3d::Scratch scratch;
    // At 1320 x 990 a picture pixel equals a texture unit, so the points below serve as pattern
    // positions and as pixel positions. The white base leaves the factor as the only unknown.
    const auto image = qs3d::renderReliefPicture (scratch, mesh, plainTexture (0xffffffff), 1320, 990, {}, 1);

    struct Point
    {
        int u, v;
        float factor;
        const char* where;
    };

    const Point points[] = {
        { 660, 430, 0.85f * 0.8f, "oval centre" },   { 660, 545, 0.85f * 0.72f, "oval ring" },
        { 430, 560, 0.85f * 0.45f, "left hole" },    { 890, 560, 0.85f * 0.45f, "right hole" },
        { 100, 300, 0.85f, "outside the oval" },
    };

    for (const auto& p : points)
    {
        const auto c = image.getPixelAt (p.u, p.v);
        // The oval centre gives 0.32 x 0.85 x 0.8 x 255 = 55.5 and the holes 31.2. The tolerance
        // allows one colour level for rounding and a little for float error.
        EXPECT_NEAR (c.getRed(), 0.32f * p.factor * 255.0f, 1.01f) << p.where;
        EXPECT_EQ (c.getAlpha(), 255) << p.where;
    }

    // The grips' ridges vary along the diagonal, the plain shell does not.
    std::set<int> ridge;
    // The set keeps distinct reds only, so a flat stretch would leave a single entry.
    for (int u = 100; u < 130; ++u)
        ridge.insert (image.getPixelAt (u, 800).getRed());
    EXPECT_GE (ridge.size(), 3u);
}

TEST (ReliefRenderer, SheenShimmerAndStripes)
{
    qs3d::Scratch scratch;
    // Only sheen, stripe count and time vary between the pictures, so a difference between two of
    // them comes from these three.
    const auto render = [&] (float sheen, int stripes, float time)
    {
        auto view = lockerView (0.2f, 0.1f, 0.3f, sheen, stripes, 0.05f);
        view.time = time;
        return qs3d::renderReliefPicture (scratch, bareMesh(), rampTexture(), 160, 120, view, 1);
    };

    EXPECT_TRUE (samePixels (render (0.0f, 7, 0.0f), render (0.0f, 0, 0.0f))) << "no sheen: stripes do nothing";
    EXPECT_TRUE (samePixels (render (0.0f, 0, 0.0f), render (0.0f, 0, 2.0f))) << "no sheen: no shimmer";
    EXPECT_FALSE (samePixels (render (0.6f, 0, 0.0f), render (0.6f, 0, 2.0f))) << "the shimmer ripples with time";
    EXPECT_TRUE (samePixels (render (0.6f, 7, 0.0f), render (0.6f, 7, 2.0f))) << "stripes stand still";
    // Shows that sheen with stripes is visible at all; without this, the check that stripes stand
    // still could pass on pictures that show no sheen.
    EXPECT_FALSE (samePixels (render (0.6f, 7, 0.0f), render (0.0f, 0, 0.0f)));
}

TEST (ReliefRenderer, TransparentTextureWithoutMaskLeavesFrontPixels)
{
    FlatPadPicture texture;
    texture.picture = juce::Image (juce::Image::ARGB, 132, 99, true);
    {
        juce::Graphics g (texture.picture);
        g.setColour (juce::Colours::orange);
        g.fillRect (0, 0, 66, 99);  // left half opaque, right half clear
    }
    // Texture units times 0.1 give texture pixels. With the sheet's mapping, picture pixel 20
    // reads u of about 200 and so texture column 20, in the opaque half.
    texture.scale = 0.1f;

    const auto mesh = coverMesh (qs3d::FaceKind::front, qs3d::Facing::both, 1.0f, 1.0f);
    qs3d::Scratch scratch;
    const auto image = qs3d::renderReliefPicture (scratch, mesh, texture, 132, 99, {}, 1);
    EXPECT_EQ (image.getPixelAt (20, 50).getAlpha(), 255);
    EXPECT_GT (image.getPixelAt (20, 50).getRed(), image.getPixelAt (20, 50).getBlue());
    EXPECT_TRUE (image.getPixelAt (110, 50).isTransparent());

    // With a usable mask, the mask decides instead of the picture's alpha.
    texture.mask = juce::Image (juce::Image::SingleChannel, 132, 99, true);
    {
        juce::Graphics g (texture.mask);
        g.setColour (juce::Colours::white);
        // Only the rows 0 to 49 are inside the mask. The two pixels read below are chosen so that
        // mask and picture alpha disagree: (110, 20) is clear in the picture but inside the mask,
        // (20, 80) is orange but outside it.
        g.fillRect (0, 0, 132, 50);
    }
    const auto masked = qs3d::renderReliefPicture (scratch, mesh, texture, 132, 99, {}, 1);
    EXPECT_EQ (masked.getPixelAt (110, 20).getAlpha(), 255) << "inside the mask, shown in the base colour";
    EXPECT_TRUE (masked.getPixelAt (20, 80).isTransparent()) << "outside the mask";
}

// Random, degenerate, huge, non-finite and off-screen meshes at odd sizes and supersampling.
TEST (ReliefRenderer, FuzzedMeshesStayInBounds)
{
    // The fixed seed repeats the same meshes on each run with the same standard library. All
    // helpers draw from this one generator, so an added or removed draw changes everything after
    // it.
    std::mt19937 random (20260117u);
    const auto uniform = [&] (float lo, float hi) { return std::uniform_real_distribution<float> (lo, hi) (random); };
    const auto pick = [&] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    const auto nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    // Half of the values are ordinary ones within the typical range; the other half is split
    // evenly between NaN, infinity, huge, far away and zero.
    const auto wild = [&] (float typical)
    {
        switch (pick (0, 9))
        {
            case 0: return nan;
            case 1: return pick (0, 1) ? inf : -inf;
            case 2: return uniform (-1.0e30f, 1.0e30f);
            case 3: return uniform (-3.0e3f, 3.0e3f) * 40.0f;  // off-screen or behind the camera
            case 4: return 0.0f;
            default: return uniform (-typical, typical);
        }
    };

    // Covers the texture states: no picture, a single pixel, a tiny picture with an empty mask, a
    // normal one, and one whose mask does not match the picture's size.
    std::vector<FlatPadPicture> textures (5);
    textures[1].picture = juce::Image (juce::Image::ARGB, 1, 1, true);
    textures[1].picture.setPixelAt (0, 0, juce::Colours::green);
    textures[2].picture = juce::Image (juce::Image::ARGB, 2, 3, true);
    textures[2].mask = juce::Image (juce::Image::SingleChannel, 2, 3, true);
    textures[3] = rampTexture();
    textures[4] = rampTexture();
    textures[4].mask = juce::Image (juce::Image::SingleChannel, 7, 7, true);  // unusable: wrong size

    // Shared by all 400 rounds, so sizes shrink and grow over data left by earlier meshes.
    qs3d::Scratch scratch;

    for (int round = 0; round < 400; ++round)
    {
        qs3d::Mesh mesh;
        const auto vertexCount = pick (0, 40);

        for (int i = 0; i < vertexCount; ++i)
        {
            qs3d::Vertex v;
            v.x = wild (800.0f); v.y = wild (600.0f); v.z = wild (100.0f);
            v.nx = wild (1.0f); v.ny = wild (1.0f); v.nz = wild (1.0f);
            v.u = wild (1400.0f); v.v = wild (1000.0f); v.shade = wild (1.5f);
            mesh.vertices.push_back (v);
        }

        const auto triangleCount = pick (0, 60);
        for (int i = 0; i < triangleCount; ++i)
        {
            // About one index in 13 is drawn from a range reaching 5 beyond both ends of the
            // vertex list. The maximum keeps the range valid for an empty list, where even index 0
            // points at nothing.
            const auto index = [&] { return pick (0, 12) == 0 ? pick (-5, vertexCount + 5) : pick (0, std::max (0, vertexCount - 1)); };
            qs3d::Triangle t { index(), index(), index(), (qs3d::FaceKind) pick (0, 5), (qs3d::Facing) pick (0, 3) };
            if (pick (0, 8) == 0)
                t.b = t.a;  // degenerate
            mesh.triangles.push_back (t);
        }

        mesh.width = pick (0, 5) == 0 ? wild (10.0f) : uniform (1.0f, 2000.0f);
        mesh.height = pick (0, 5) == 0 ? wild (10.0f) : uniform (1.0f, 2000.0f);

        qs3d::View view;
        view.yaw = pick (0, 9) == 0 ? wild (1.0f) : uniform (-7.0f, 7.0f);
        view.pitch = uniform (-2.0f, 2.0f);
        view.roll = uniform (-4.0f, 4.0f);
        view.zoom = pick (0, 9) == 0 ? wild (3.0f) : uniform (0.2f, 3.0f);
        view.rimStrength = uniform (-1.0f, 2.0f);
        view.sheenStrength = pick (0, 2) == 0 ? 0.0f : uniform (0.0f, 2.0f);
        view.time = uniform (0.0f, 100.0f);
        view.stripeCount = pick (-2, 12);
        view.stripeWidth = pick (0, 4) == 0 ? wild (0.1f) : uniform (0.0f, 0.2f);
        // Eight slots are filled while the stripe count runs from -2 to 12, so negative counts and
        // counts above eight are tried too.
        for (int i = 0; i < 8; ++i)
        {
            view.stripeOffset[(size_t) i] = uniform (-1.0f, 2.0f);
            view.stripeSlope[(size_t) i] = uniform (-2.0f, 2.0f);
        }

        // A copy, so that the wild scale below stays in this round and does not alter the shared
        // texture list.
        auto texture = textures[(size_t) pick (0, 4)];
        if (pick (0, 6) == 0)
            texture.scale = wild (2.0f);

        const auto width = pick (-4, 35), height = pick (-4, 35), supersample = pick (-1, 4);
        const auto image = qs3d::renderReliefPicture (scratch, mesh, texture, width, height, view, supersample);

        ASSERT_EQ (image.getWidth(), std::max (width, 8)) << "round " << round;
        ASSERT_EQ (image.getHeight(), std::max (height, 8)) << "round " << round;
        EXPECT_TRUE (coverageOf (image).premultiplied) << "round " << round;

        for (auto d : scratch.depth)
            ASSERT_TRUE (std::isfinite (d) && d >= 0.0f) << "round " << round;
        // A sample is either untouched or fully opaque. Partial alpha may arise only when samples
        // are averaged into picture pixels, never in this buffer.
        for (auto c : scratch.colour)
            ASSERT_TRUE (c == 0 || c >= 0xff000000u) << "round " << round;
    }
}

// Triangles that cross the picture's edges are cut at the row's ends: nothing spills into the next row.
TEST (ReliefRenderer, EdgeCrossingTrianglesStayInTheirRows)
{
    struct Case
    {
        const char* name;
        float x0, y0, x1, y1, x2, y2;  ///< picture pixels of a 132 x 99 picture
        bool leftClear, rightClear;
    };

    // A span running past the right edge would reappear at the left end of the next row, and one
    // past the left edge at the right end of the row before. The flags name the column that must
    // stay clear; the wide triangle reaches both edges and has none.
    const Case cases[] = {
        { "past the right edge", 100, 20, 400, 40, 110, 60, true, false },
        { "past the left edge", 30, 20, -300, 40, 20, 60, false, true },
        { "wider than the picture", -500, 30, 700, 35, 100, 70, false, false },
    };

    for (const auto& c : cases)
    {
        qs3d::Mesh m;
        m.width = 1320.0f / 1.08f;
        m.height = 990.0f / 1.22f;

        for (auto [x, y] : { std::pair { c.x0, c.y0 }, { c.x1, c.y1 }, { c.x2, c.y2 } })
        {
            qs3d::Vertex v;
            // Picture column 100 becomes 100 x 10 - 660 = 340 units right of the centre.
            v.x = x * 10.0f - 660.0f;  // 10 design units per pixel at 132 x 99
            v.y = y * 10.0f - 495.0f;
            m.vertices.push_back (v);
        }
        m.triangles.push_back ({ 0, 1, 2, qs3d::FaceKind::wall, qs3d::Facing::both });

        qs3d::Scratch scratch;
        const auto image = qs3d::renderReliefPicture (scratch, m, plainTexture (0xffc0c0c0), 132, 99, {}, 1);
        // The rows the triangle may touch. With corners from 20 to 60, one row of slack at each
        // end leaves rows 0 to 18 and 62 to 98 that must be empty.
        const auto top = (int) std::min ({ c.y0, c.y1, c.y2 }), bottom = (int) std::ceil (std::max ({ c.y0, c.y1, c.y2 }));

        for (int y = 0; y < 99; ++y)
        {
            int drawn = 0;
            for (int x = 0; x < 132; ++x)
                drawn += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
            if (y < top - 1 || y > bottom + 1)
                EXPECT_EQ (drawn, 0) << c.name << ", row " << y;
        }

        // Keeps the clear checks from passing just because the triangle was dropped as a whole.
        EXPECT_GT (coverageOf (image).drawn, 200) << c.name;

        // Only the triangle's own span in each row: the far side of a right-edge triangle stays clear.
        if (c.leftClear)
            for (int y = 0; y < 99; ++y)
                EXPECT_EQ (image.getPixelAt (0, y).getAlpha(), 0) << c.name << ", row " << y;
        if (c.rightClear)
            for (int y = 0; y < 99; ++y)
                EXPECT_EQ (image.getPixelAt (131, y).getAlpha(), 0) << c.name << ", row " << y;
    }
}
