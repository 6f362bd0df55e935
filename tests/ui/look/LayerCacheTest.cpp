/*
 * Checks when a cached layer calls its painter again and when it copies the picture it already
 * holds. A layer is rendered into a picture in device pixels, and its key, pixel bounds and scale
 * decide whether that picture still fits. Counters kept by the painters are compared with the
 * counts the caches report. Further tests compare a cached drawing with a direct one at fractional
 * positions, and follow a set of slots as keys push each other out.
 */
#include <gtest/gtest.h>

#include "ui/look/LayerCache.h"

namespace
{
/** Draws a slot into a picture at a scale, counting the painter's calls. */
struct Canvas
{
    explicit Canvas (int w = 200, int h = 200) : picture (juce::Image::ARGB, w, h, true) {}

    void draw (LayerCache& slot, juce::Rectangle<float> area, std::uint64_t key, float scale, float opacity = 1.0f)
    {
        juce::Graphics g (picture);
        // Applies the same floor of 0.25 that the slot uses, so that context and cached picture
        // agree on the scale. The slot itself gets the raw value, which leaves its own floor to be
        // tested.
        g.addTransform (juce::AffineTransform::scale (juce::jmax (scale, 0.25f)));
        g.setOpacity (opacity);
        // The painter runs only when the slot renders, so painted counts renders and not draws. It
        // adds up over all slots drawn on this canvas.
        slot.draw (g, area, key, scale, [this, area] (juce::Graphics& lg)
        {
            ++painted;
            lg.setColour (juce::Colours::red);
            lg.fillRect (area);
        });
    }

    juce::Image picture;
    int painted = 0;
};
} // namespace

TEST (LayerCache, MixKeyStepsAndWidening)
{
    // The expected formula written out again. Its unsigned arithmetic wraps at 64 bits, which is
    // well defined and part of the result.
    const auto step = [] (std::uint64_t k, std::uint64_t v) { return (k ^ (v + 0x9E3779B97F4A7C15ull)) * 0x100000001B3ull; };

    EXPECT_EQ (mixKey (layerKeySeed, 5), step (layerKeySeed, 5));
    EXPECT_EQ (mixKey (layerKeySeed, -1), step (layerKeySeed, ~0ull)) << "signed values are sign-extended";
    // The top bit of this colour is set, so a signed widening would give 0xffffffffff3d7bff and
    // another key.
    EXPECT_EQ (mixKey (layerKeySeed, (juce::uint32) 0xff3d7bffu), step (layerKeySeed, 0xff3d7bffull)) << "colours zero-extended";
    EXPECT_EQ (mixKey (layerKeySeed, true), step (layerKeySeed, 1));
    // Both 64-bit spellings are tried because they can be different types, long long and long, on
    // some platforms.
    EXPECT_EQ (mixKey (layerKeySeed, (juce::int64) -2), step (layerKeySeed, ~1ull));
    EXPECT_EQ (mixKey (layerKeySeed, (std::int64_t) -2), step (layerKeySeed, ~1ull));
    EXPECT_NE (mixKey (mixKey (layerKeySeed, 1), 2), mixKey (mixKey (layerKeySeed, 2), 1)) << "order matters";
    EXPECT_EQ (LayerCache().key, 1469598103934665603ull);
}

TEST (LayerCache, RendersOnlyWhenKeySizeOriginOrScaleChange)
{
    struct Case { const char* what; juce::Rectangle<float> area; std::uint64_t key; float scale; bool renders; };
    // At scale 1 this covers the pixels 10 to 50 across and 10 to 30 down. Moving it by (0.4, 0.3)
    // ends at 49.9 and 29.8, which still round to the same bounds; a full pixel shifts the origin
    // to 11, and a width of 41 ends at 51.
    const juce::Rectangle<float> base (10.0f, 10.0f, 39.5f, 19.5f);

    // Each row is drawn after the slot was drawn with (base, key 7, scale 1).
    const Case cases[] = {
        { "same key, area and scale", base, 7, 1.0f, false },
        { "other key", base, 8, 1.0f, true },
        { "scale +0.0004", base, 7, 1.0004f, false },
        { "scale +0.0006", base, 7, 1.0006f, true },
        { "moved by less than a pixel", base.translated (0.4f, 0.3f), 7, 1.0f, false },
        { "moved by a pixel", base.translated (1.0f, 0.0f), 7, 1.0f, true },
        { "wider", base.withWidth (41.0f), 7, 1.0f, true },
    };

    for (auto& c : cases)
    {
        // A new slot for each case keeps one case's render from satisfying or spoiling the next.
        LayerCache slot;
        Canvas canvas;
        canvas.draw (slot, base, 7, 1.0f);
        ASSERT_EQ (slot.renderCount, 1) << c.what;
        canvas.draw (slot, c.area, c.key, c.scale);
        EXPECT_EQ (slot.renderCount, c.renders ? 2 : 1) << c.what;
        EXPECT_EQ (canvas.painted, slot.renderCount) << c.what;
    }
}

TEST (LayerCache, PixelBoundsScaleFloorAndTinyAreas)
{
    LayerCache slot;
    Canvas canvas;
    canvas.draw (slot, { 10.3f, 20.7f, 30.0f, 10.0f }, 1, 2.0f);
    EXPECT_EQ (slot.originX, 20);
    EXPECT_EQ (slot.originY, 41);
    EXPECT_EQ (slot.picture.getWidth(), 61);   // ceil (80.6) - 20
    EXPECT_EQ (slot.picture.getHeight(), 21);  // ceil (61.4) - 41
    EXPECT_FLOAT_EQ (slot.scale, 2.0f);

    LayerCache small;
    // 100 * 0.25 gives the 25 px below; an unlimited 0.1 would give 10.
    canvas.draw (small, { 40.0f, 40.0f, 100.0f, 100.0f }, 1, 0.1f);
    EXPECT_FLOAT_EQ (small.scale, 0.25f) << "a scale of 0.1 behaves as 0.25";
    EXPECT_EQ (small.picture.getWidth(), 25);
    canvas.draw (small, { 40.0f, 40.0f, 100.0f, 100.0f }, 1, 0.2f);
    EXPECT_EQ (small.renderCount, 1) << "0.2 is 0.25 as well";

    LayerCache tiny;
    // An empty area at a whole position spans 0 pixels, which is raised to 1 in each direction.
    canvas.draw (tiny, { 5.0f, 5.0f, 0.0f, 0.0f }, 1, 1.0f);
    EXPECT_EQ (tiny.picture.getWidth(), 1);
    EXPECT_EQ (tiny.picture.getHeight(), 1);
}

TEST (LayerCache, ReusesItsPicturesAndDrawsOpaque)
{
    LayerCache slot;
    Canvas canvas;
    const juce::Rectangle<float> area (10.0f, 10.0f, 20.0f, 20.0f);
    canvas.draw (slot, area, 1, 1.0f);
    // juce::Image is a shared handle and its == asks whether two handles refer to the same pixel
    // data. So the checks below prove that no new picture was allocated, not that the contents
    // look alike.
    const auto picture = slot.picture;
    const auto scratch = slot.scratch;

    canvas.draw (slot, area, 2, 1.0f);
    EXPECT_EQ (slot.renderCount, 2);
    EXPECT_TRUE (slot.picture == picture) << "same size: the pixels are copied into the existing picture";
    EXPECT_TRUE (slot.scratch == scratch);

    Canvas faded;
    LayerCache other;
    faded.draw (other, area, 1, 1.0f, 0.3f);
    EXPECT_EQ (faded.picture.getPixelAt (20, 20).getAlpha(), 255) << "a layer is drawn opaque whatever the caller's opacity";
    EXPECT_EQ (faded.picture.getPixelAt (20, 20).getRed(), 255);
    // Just outside the area, which ends at 30: the layer must not touch what lies around it.
    EXPECT_TRUE (faded.picture.getPixelAt (35, 20).isTransparent());
}

// A view scaled by 0.7 puts its children a fraction of a pixel off the grid: the cached picture still lands on
// the same pixels as drawing in place (no resampling blur), and a new fraction renders it anew.
TEST (LayerCache, OffGridOriginsMatchDrawingInPlace)
{
    const auto paintShape = [] (juce::Graphics& lg)
    {
        lg.setColour (juce::Colours::orange);
        lg.fillEllipse (12.3f, 14.1f, 40.0f, 22.0f);
        lg.setColour (juce::Colours::white.withAlpha (0.8f));
        lg.drawLine (10.0f, 40.0f, 60.0f, 12.0f, 1.3f);
    };
    const juce::Rectangle<float> area (8.0f, 8.0f, 60.0f, 40.0f);

    struct Case { float dx, dy; };
    // One slot and one key serve all four draws, so only the fraction in the view's transform can
    // cause a render. This differs from moving the area itself by less than a pixel, which keeps
    // the picture.
    LayerCache slot;
    int renders = 0;
    for (auto c : { Case { 0.0f, 0.0f }, Case { 10.3f, 5.6f }, Case { 10.3f, 5.6f }, Case { 3.71f, 9.05f } })
    {
        const auto place = juce::AffineTransform::scale (0.7f).translated (c.dx, c.dy);
        // The software image type is asked for in both pictures, so the same renderer draws them
        // and their edge smoothing is comparable.
        juce::Image direct (juce::Image::ARGB, 80, 60, true, juce::SoftwareImageType());
        juce::Image cached (juce::Image::ARGB, 80, 60, true, juce::SoftwareImageType());
        {
            juce::Graphics g (direct);
            g.addTransform (place);
            paintShape (g);
        }
        {
            juce::Graphics g (cached);
            g.addTransform (place);
            slot.draw (g, area, 1, 0.7f, [&] (juce::Graphics& lg) { ++renders; paintShape (lg); });
        }
        int worst = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
            {
                // Premultiplied, as stored: a nearly clear pixel's colour says little.
                const auto a = direct.getPixelAt (x, y), b = cached.getPixelAt (x, y);
                // Weights a channel by its alpha: 200 at an alpha of 10 counts as 7, so a large
                // colour difference in a faint pixel stays small.
                const auto pre = [] (juce::Colour c, int v) { return v * c.getAlpha() / 255; };
                for (auto d : { pre (a, a.getRed()) - pre (b, b.getRed()), pre (a, a.getGreen()) - pre (b, b.getGreen()),
                                pre (a, a.getBlue()) - pre (b, b.getBlue()), a.getAlpha() - b.getAlpha() })
                    worst = juce::jmax (worst, std::abs (d));
            }
        EXPECT_LE (worst, 2) << "offset " << c.dx << ", " << c.dy;
    }
    EXPECT_EQ (renders, 3) << "the same offset reuses the picture; each new fraction renders it";
}

// A set renders each content key once while it keeps it: keys that come back are copied, and with more keys than
// slots the least recently drawn one is the one rendered over. Each key keeps its own picture.
TEST (LayerCacheSet, RendersEachKeptKeyOnceAndDropsTheLeastRecentlyDrawn)
{
    LayerCacheSet set (3);
    juce::Image picture (juce::Image::ARGB, 100, 100, true);
    int painted = 0;
    const auto draw = [&] (std::uint64_t key)
    {
        // Cleared before each draw, so the pixel returned comes from this draw and not from an
        // earlier key.
        picture.clear (picture.getBounds());
        juce::Graphics g (picture);
        set.draw (g, { 10, 10, 40, 40 }, key, 1.0f, [&painted, key] (juce::Graphics& lg)
        {
            ++painted;
            // The colour is computed from the key, which shows whose picture was copied. For the
            // keys 1 to 4 the product fits in 24 bits, so each gets its own opaque colour.
            lg.setColour (juce::Colour ((juce::uint32) (0xff000000u | (key * 0x3f2a1bu))));
            lg.fillRect (10, 10, 40, 40);
        });
        return picture.getPixelAt (30, 30);
    };

    const auto one = draw (1), two = draw (2), three = draw (3);
    EXPECT_EQ (painted, 3);
    EXPECT_NE (one, two);
    EXPECT_EQ (draw (1), one);
    EXPECT_EQ (draw (2), two);
    EXPECT_EQ (draw (3), three);
    EXPECT_EQ (painted, 3) << "kept keys are copied";

    // Draws count as use even when they only copy. After this one the order from oldest is 2, 3,
    // 1, so the new key 4 takes over the slot of 2. Drawing 1 and 3 then leaves 4 as the oldest,
    // and the return of 2 renders over it.
    draw (1);
    draw (4);   // takes the slot of 2, drawn least recently
    EXPECT_EQ (painted, 4);
    EXPECT_EQ (draw (1), one);
    EXPECT_EQ (draw (3), three);
    EXPECT_EQ (painted, 4);
    EXPECT_EQ (draw (2), two);
    EXPECT_EQ (painted, 5) << "2 was dropped";
    EXPECT_EQ (set.renderCount(), 5);
}
