/*
 * Draws stickers into small software pictures and checks the result by geometry and by pixel. The
 * outline tests compare bounding boxes and single points, then hold each traced path against the
 * figure that paintSticker draws. The painter tests go through painted, which centres a sticker in
 * a 200 pixel picture, and compare whole pictures or chosen pixels. stickerClock,
 * stickerFigureOnly and stickerTintOverride are shared state that outlives a test, so a test that
 * changes one must put it back for those that follow.
 */
#include <gtest/gtest.h>

#include "support/SamePixels.h"
#include "ui/collect/stickers/StickerArt.h"

#include <cmath>

namespace
{
constexpr juce::Point<float> centre { 100.0f, 100.0f };

juce::Image picture (int side = 200)
{
    return juce::Image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
}

// With the default centre, an offset of 1.3 sizes at size 40 is 52 pixels, so the corner tests
// read pixel 152 of a 200 pixel picture and stay inside it.
juce::Image painted (StickerId id, float size, juce::Point<float> at = centre)
{
    auto image = picture();
    juce::Graphics g (image);
    paintSticker (g, id, at, size);
    return image;
}

// Over the first picture's area, whatever the size of the second.
const testenv::PixelMatch samePixels { testenv::SizeCheck::firstPictureOnly };

juce::Rectangle<float> circleBox (float r)
{
    return { centre.x - r, centre.y - r, 2.0f * r, 2.0f * r };
}

void expectBoxNear (juce::Rectangle<float> actual, juce::Rectangle<float> wanted, const juce::String& what)
{
    EXPECT_NEAR (actual.getX(), wanted.getX(), 0.05f) << what;
    EXPECT_NEAR (actual.getY(), wanted.getY(), 0.05f) << what;
    EXPECT_NEAR (actual.getRight(), wanted.getRight(), 0.05f) << what;
    EXPECT_NEAR (actual.getBottom(), wanted.getBottom(), 0.05f) << what;
}

/** A cache whose tracer counts its calls and paints a figure of a few pixels for every design. */
struct TinyFigureCache
{
    // The tracer captures this to reach the counter, so a TinyFigureCache must stay where it was
    // built: a copy's tracer would go on counting in the first object.
    int calls = 0;
    StickerOutlineCache cache { [this] (int)
    {
        ++calls;
        auto image = picture();
        juce::Graphics g (image);
        g.setColour (juce::Colours::black);
        g.fillRect (98, 98, 5, 5);
        return traceFigureOutline (image);
    } };
};
} // namespace

// Remix ids count up from 40 in blocks of 25 per design, so 40 + 25 * 11 is the first remix of
// design 11 and must get that design's text box. Text designs, remixes and generated ids all take
// computed shapes, which is why the tracer count has to stay at 0.
TEST (StickerOutline, ShapeByKindOfId)
{
    constexpr float size = 40.0f;
    // A text outline is wider than the sticker size: at size 40 it spans x 50 to 150 and y 75.2 to
    // 124.8.
    const juce::Rectangle<float> textBox (centre.x - 1.25f * size, centre.y - 0.62f * size, 2.5f * size, 1.24f * size);
    struct Row { StickerId id; juce::Rectangle<float> box; const char* what; };
    const Row rows[] = {
        { 11, textBox, "MAKE ART" },
        { 12, textBox, "STAY WEIRD" },
        { 13, textBox, "STARS MUST BURN" },
        { 14, textBox, "NO PLAN B" },
        { 40 + 25 * 11, textBox, "a remix of a text design" },
        { 40, circleBox (size), "remix 40: shape 0, the circle" },
        { 41, circleBox (0.9f * size), "remix 41: shape 1, the rounded square" },
        { 1040, circleBox (0.95f * size), "generated 1040: shape 18, the squircle" },
    };
    TinyFigureCache counting;
    for (const auto& row : rows)
    {
        const auto outline = counting.cache.outline (row.id, centre, size);
        expectBoxNear (outline.getBounds(), row.box, row.what);
        EXPECT_TRUE (outline.contains (centre)) << row.what;
    }
    EXPECT_EQ (counting.calls, 0) << "none of these is traced";

    // The rounded square has its corners cut, the squircle bulges past a circle's diagonal.
    EXPECT_FALSE (stickerOutline (41, centre, size).contains (centre + juce::Point<float> (0.89f, 0.89f) * size));
    // At 30 units on both axes the point is about 42.4 from the centre. That is beyond the
    // circle's radius of 40, yet the squircle, whose box reaches just 38, still holds it.
    EXPECT_TRUE (stickerOutline (1040, centre, size).contains (centre + juce::Point<float> (0.75f, 0.75f) * size));
    EXPECT_FALSE (stickerOutline (40, centre, size).contains (centre + juce::Point<float> (0.75f, 0.75f) * size));
}

// A failed trace has to be remembered like a good one. Three rounds of find and outline on design
// 5 reach the tracer once; without the stored failure each repaint would trace the hopeless figure
// again. Ids that are not plain designs are turned away before the tracer is reached.
TEST (StickerOutline, AFigureTooSmallToTraceGetsACircleAndIsTracedOnce)
{
    TinyFigureCache tiny;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (tiny.cache.find (5), nullptr);
        expectBoxNear (tiny.cache.outline (5, centre, 30.0f).getBounds(), circleBox (30.0f), "the fallback circle");
    }
    EXPECT_EQ (tiny.calls, 1);
    EXPECT_EQ (tiny.cache.traceCount(), 1);
    EXPECT_EQ (tiny.cache.find (40), nullptr) << "remixes are never traced";
    EXPECT_EQ (tiny.cache.find (-3), nullptr);
    EXPECT_EQ (tiny.calls, 1);
}

// Walks the 40 designs. Numbers 11 to 14 are text and have no traced path; the others must give a
// path that encloses what paintSticker draws, checked pixel by pixel.
TEST (StickerOutline, EveryDesignIsTracedOnceAroundItsWholeFigure)
{
    for (int design = 0; design < 40; ++design)
    {
        const auto* unit = cachedStickerOutline (design);
        if (design >= 11 && design <= 14)
        {
            EXPECT_EQ (unit, nullptr);
            continue;
        }
        ASSERT_NE (unit, nullptr) << stickerDesignNames[design];
        EXPECT_EQ (cachedStickerOutline (design), unit) << "one path object for the life of the process";

        // The outline at size 80 is the unit outline scaled and moved, and it holds the figure painted at 0.9 x 80.
        const auto outline = stickerOutline (design, centre, 80.0f);
        auto expected = *unit;
        // Scale comes before translation; the other way round the centre would be multiplied by 80
        // as well.
        expected.applyTransform (juce::AffineTransform::scale (80.0f).translated (centre));
        EXPECT_TRUE (outline == expected) << stickerDesignNames[design];
        const auto b = unit->getBounds();
        EXPECT_GT (b.getWidth(), 0.3f) << stickerDesignNames[design];
        // The furthest reach from the origin in unit space. At size 80 a reach of 1.25 is 100
        // pixels, exactly the distance from the centre to the picture's edge, so the pixel check
        // below sees the whole outline.
        EXPECT_LT (std::max ({ -b.getX(), -b.getY(), b.getRight(), b.getBottom() }), 1.25f) << stickerDesignNames[design];

        auto figure = picture();
        {
            juce::Graphics g (figure);
            // The backing has to be left out here, since its pixels would lie outside the outline
            // and count as misses.
            stickerFigureOnly = true;
            paintSticker (g, design, centre, 72.0f);
            stickerFigureOnly = false;
        }
        // Pixels are tested at their centres, hence the added 0.5, and those below alpha 0x5b are
        // ignored so that a soft antialiased fringe does not count as figure.
        int outside = 0, inside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (figure.getPixelAt (x, y).getAlpha() >= 0x5b)
                    (outline.contains ((float) x + 0.5f, (float) y + 0.5f) ? inside : outside)++;
        // Guards the next check: an empty figure would have no pixels outside and pass it for
        // nothing.
        EXPECT_GT (inside, 60) << stickerDesignNames[design];
        EXPECT_EQ (outside, 0) << stickerDesignNames[design];
    }
}

// Shape 20 is the one that takes its form from the id. Two different ids must therefore give equal
// paths for the other 21 shapes and unequal ones for 20, while the same id has to repeat its blob
// exactly.
TEST (StickerOutline, DieCutShapesDependOnTheIdOnlyForTheBlob)
{
    for (int shape = 0; shape < 22; ++shape)
    {
        const auto a = dieCutShape (shape, 1041, centre, 30.0f), b = dieCutShape (shape, 777777, centre, 30.0f);
        EXPECT_FALSE (a.isEmpty()) << shape;
        EXPECT_TRUE (a.contains (centre)) << shape;
        EXPECT_LE (a.getBounds().getWidth(), 2.8f * 30.0f) << "inside the square of the backing: " << shape;
        EXPECT_EQ (a == b, shape != 20) << shape;
    }
    EXPECT_TRUE (dieCutShape (20, 5000, centre, 30.0f) == dieCutShape (20, 5000, centre, 30.0f));
}

//==============================================================================
TEST (StickerPainters, RemixAndGeneratedLooks)
{
    constexpr float s = 40.0f;
    // Takes offsets in units of the sticker size, so (0, -0.86) at size 40 reads column 100, row
    // 65.
    const auto at = [] (const juce::Image& image, float ux, float uy)
    { return image.getPixelAt ((int) std::floor (centre.x + ux * s), (int) std::floor (centre.y + uy * s)); };

    // NEON X SKULL: a magenta backing between its stripes, unchanged by the clock.
    stickerClock = 0.0f;
    const auto neon = painted (40, s);
    const auto gap = at (neon, 1.0f, -0.85f);
    EXPECT_NEAR (gap.getHue(), 0.83f, 0.05f);
    EXPECT_NEAR (gap.getSaturation(), 0.9f, 0.03f);
    stickerClock = 1.3f;
    EXPECT_TRUE (samePixels (neon, painted (40, s))) << "not iridescent";

    // CHROME X SKULL: the sheen moves with the clock.
    const auto chrome = painted (41, s);
    stickerClock = 0.0f;
    EXPECT_FALSE (samePixels (chrome, painted (41, s)));

    // LUCKY PIZZA: a checker backing and a dark label under the figure.
    const auto lucky = painted (1039, s);
    EXPECT_EQ (at (lucky, -0.45f, 0.5f), juce::Colour (0xff0c0c0eu)) << "the label's corner";
    // The two points are 0.35 sizes apart, 14 pixels, which crosses into a neighbouring checker
    // cell; the pair in the next check is 28 pixels apart and lands on the same colour again.
    EXPECT_NE (at (lucky, -1.3f, -0.95f), at (lucky, -1.3f, -1.3f)) << "odd and even checker cells";
    EXPECT_EQ (at (lucky, -1.3f, -1.3f), at (lucky, -0.6f, -1.3f)) << "two even cells";

    // PAPER PASTEL INDIGO SPEAKER: a white ring over the pastel backing.
    const auto paper = painted (1040, s);
    const auto ring = at (paper, 0.0f, -0.86f), corner = at (paper, 1.3f, 1.3f);
    // Taking the smallest channel demands a near-white pixel, since one strong channel alone would
    // not pass.
    EXPECT_GE (std::min ({ ring.getRed(), ring.getGreen(), ring.getBlue() }), 215);
    EXPECT_LT (corner.getRed(), 200);
    // Hue 60/91 is the value decodeSticker gives for id 1040, so the backing is tied to the
    // decoded look.
    EXPECT_NEAR (corner.getHue(), 60.0f / 91.0f, 0.06f);
}

// Paints each id with and without stickerFigureOnly and compares a corner pixel 52 pixels from the
// centre on both axes, where the full sticker shows opaque backing. The limit of 0x40 rather than
// 0 leaves room for the film of the paper finish.
TEST (StickerPainters, FigureOnlyLeavesOutTheBackingWhereItShould)
{
    struct Row { StickerId id; bool cornerWithoutBacking; };
    const Row rows[] = {
        { 11, false },   // MAKE ART draws only its text
        { 24, false },   // VINYL without its cream
        { 1040, false }, // generated: no backing, only the paper finish's faint film
        { 40, true },    // a remix always draws its backing
        { 1041, false },
    };
    for (const auto& row : rows)
    {
        const auto full = painted (row.id, 40.0f);
        stickerFigureOnly = true;
        const auto figure = painted (row.id, 40.0f);
        stickerFigureOnly = false;
        EXPECT_EQ (full.getPixelAt (152, 152).getAlpha(), 255) << row.id;
        if (row.cornerWithoutBacking)
            EXPECT_EQ (figure.getPixelAt (152, 152), full.getPixelAt (152, 152)) << row.id;
        else
            EXPECT_LT (figure.getPixelAt (152, 152).getAlpha(), 0x40) << row.id;
    }
    // The figure itself stays: the vinyl's red label beside its hole.
    stickerFigureOnly = true;
    EXPECT_EQ (painted (24, 40.0f).getPixelAt (105, 100), juce::Colour (0xffd81f2au));
    stickerFigureOnly = false;
}

TEST (StickerPainters, TintOverridesTheBackingOnlyWhenItHasAlpha)
{
    // Sets the override just for one painting and clears it at once, so no later picture inherits
    // the tint.
    const auto corner = [] (StickerId id, juce::uint32 tint)
    {
        stickerTintOverride = tint;
        const auto image = painted (id, 40.0f);
        stickerTintOverride = 0;
        return image.getPixelAt (152, 52);
    };
    EXPECT_EQ (corner (24, 0x00ffffffu), juce::Colour (0xfff4f1eau)) << "alpha 0 keeps the design's own backing";
    const auto half = corner (24, 0x80ff0000u);
    // Alpha 0x80 in the result shows that the tint replaces the cream backing; laid over it, the
    // pixel would have stayed opaque.
    EXPECT_EQ (half.getAlpha(), 0x80);
    // JUCE keeps ARGB pixels premultiplied, so a half-transparent red can lose a few steps when it
    // is read back.
    EXPECT_GE (half.getRed(), 250);
    EXPECT_EQ (half.getGreen(), 0);

    // A tinted chrome remix shades the tint (the sheen over it is the same in both); the holo look keeps its
    // own gradient.
    const auto blueChrome = corner (41, 0xff2040c0u), redChrome = corner (41, 0xffc04020u);
    EXPECT_GT (blueChrome.getBlue() - redChrome.getBlue(), 40);
    EXPECT_GT (redChrome.getRed() - blueChrome.getRed(), 40);
    EXPECT_EQ (corner (45, 0xff2040c0u), corner (45, 0));
}

TEST (StickerPainters, SameIdAndClockGiveTheSamePicture)
{
    // Covers plain designs, remixes, generated ids and a negative one. Ids 41, 45, 316 and -1 are
    // iridescent, so the clock is held at one value for both paintings.
    for (const StickerId id : { 0, 8, 13, 27, 33, 39, 40, 41, 45, 316, 1039, 1040, 1041, -1, 123456789 })
    {
        stickerClock = 0.75f;
        const auto first = painted (id, 36.0f);
        EXPECT_TRUE (samePixels (first, painted (id, 36.0f))) << id;
    }
    stickerClock = 0.0f;
}

// The painters' own unit is a fortieth of the sticker size, so at size 40 a design's radii can be
// read off in pixels. Pixel 117 has its centre 17.5 off on both axes, about 24.7 from the middle
// and on the ring; pixel 112 is about 17.7 out, in the gap.
TEST (StickerPainters, OneUnitIsOnePixelAtSizeForty)
{
    const auto crosshair = painted (8, 40.0f);
    EXPECT_EQ (crosshair.getPixelAt (117, 117), juce::Colour (0xffd81f2au)) << "the outer ring, radius 24";
    EXPECT_EQ (crosshair.getPixelAt (112, 112), juce::Colour (0xfffdf6f0u)) << "between the rings";
    EXPECT_EQ (crosshair.getPixelAt (100, 100), juce::Colour (0xffd81f2au)) << "the centre dot";
}
