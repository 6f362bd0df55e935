/*
 * Paints stickers into small software images or a recording context, then checks the pixels,
 * layers and kept pictures that result; the shell's shape and the shade colours are checked
 * directly as numbers. The fixture builds a new look and pad for each test and supplies a
 * ready-made sticker, and the free helpers count or compare pixels. State carries over between
 * paints inside one test: the pad keeps pictures, a sticker keeps its lighting, and the look's
 * finish, the pad's capturing flag and the skin seed alter the drawing. The order of steps within
 * a test therefore matters.
 */
#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "support/SamePixels.h"
#include "ui/collect/stickers/PlacedSticker.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"

#include <cmath>

namespace
{
/** A pad to paint with, and one sticker on the flat middle of its shell. */
struct StickerPaint : ::testing::Test
{
    // Declared ahead of the pad, which is given its address, so it is built first and destroyed
    // last. Tests change its finish between paints.
    LookRecord look;
    QSPad pad { &look };
    // The seed is a global that outlives the fixture, so its value is taken at construction and
    // put back in TearDown; otherwise a test that sets it would change the drawing in later ones.
    std::int32_t savedSeed = activeSkinSeed;

    void TearDown() override { activeSkinSeed = savedSeed; }

    static PlacedSticker sticker (StickerId id, float lift = 0.0f)
    {
        PlacedSticker s;
        s.id = id;
        s.userIndex = 0;
        s.x = 660.0f;
        s.y = 600.0f;
        s.size = 40.0f;
        s.rotation = 0.2f;
        s.lift = s.liftTarget = lift;
        // A direction of length 1 (0.36 + 0.64), pointing right and up because y grows downwards.
        s.peelDir = { 0.6f, -0.8f };
        return s;
    }

    /** The 200 x 200 square around the sticker, on a transparent ground. */
    juce::Image render (PlacedSticker s, float alpha = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, 200, 200, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // Moves the sticker's centre to the middle of the image: for (660, 600) the origin becomes
        // (-560, -500), so the centre lands on (100, 100). The casts drop fractions, which costs
        // nothing at whole-number positions.
        g.setOrigin ({ 100 - (int) s.x, 100 - (int) s.y });
        paintPlacedSticker (pad, g, s, alpha);
        return image;
    }

    // A falling sticker moves away from where it was placed, so the caller passes the position
    // from its fall pose and the image is centred on that, rounded to whole pixels.
    juce::Image renderTumbling (const PlacedSticker& s, juce::Point<float> at)
    {
        juce::Image image (juce::Image::ARGB, 240, 240, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setOrigin ({ 120 - juce::roundToInt (at.x), 120 - juce::roundToInt (at.y) });
        paintTumblingSticker (pad, g, s);
        return image;
    }
};

// Over the first picture's area, whatever the size of the second.
const testenv::PixelMatch samePixels { testenv::SizeCheck::firstPictureOnly };

// Counts pixels whose alpha is strictly greater than the threshold, so with the default an alpha
// of 8 is left out. Tests of faint drawings must pass a lower one.
int paintedPixels (const juce::Image& image, int above = 8)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > above ? 1 : 0;
    return n;
}

/** Pixels of strong colour: art, never the paper back. */
int vividPixels (const juce::Image& image, int above = 30, float saturation = 0.5f)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // The brightness floor is needed because nearly black pixels can have full saturation:
            // (40, 0, 0) has saturation 1 but brightness of only about 0.16, and is not counted.
            n += c.getAlpha() > above && c.getSaturation() > saturation && c.getBrightness() > 0.3f ? 1 : 0;
        }
    return n;
}

/** A recording context that also counts transparency layers. */
struct LayerCounter : testsupport::RecordingContext
{
    int layers = 0;
    void beginTransparencyLayer (float opacity) override
    {
        ++layers;
        // Passes the call on so the base class still sees each layer begin; the balance check made
        // afterwards relies on its records.
        RecordingContext::beginTransparencyLayer (opacity);
    }
};

TEST_F (StickerPaint, TheShellIsFlatInTheMiddleAndSteepAtTheRim)
{
    EXPECT_EQ (shellHeight (-50.0f, 500.0f), 0.0f) << "off the controller";
    EXPECT_EQ (shellHeight (660.0f, 20.0f), 0.0f);
    const float middle = shellHeight (660.0f, 445.5f);
    EXPECT_NEAR (middle, 54.0f, 0.01f) << "90 units in from every edge, at the centre of the sag";
    EXPECT_LT (shellHeight (900.0f, 600.0f), middle) << "it sags away from the middle";

    struct Row { float x, y; float minNz, maxNz; };
    // Two points on the flat part, the second 260 units left of the centre, then one on the top
    // rim and one on the left rim. The nearer nz is to 1, the more squarely the surface faces the
    // viewer.
    const Row rows[] = { { 660.0f, 445.5f, 0.9999f, 1.0f }, { 400.0f, 445.5f, 0.99f, 1.0f }, { 660.0f, 95.0f, 0.6f, 0.85f },
                         { 45.0f, 560.0f, 0.6f, 0.85f } };
    for (const auto& row : rows)
    {
        const auto n = shellNormal (row.x, row.y);
        EXPECT_NEAR (n.nx * n.nx + n.ny * n.ny + n.nz * n.nz, 1.0f, 1.0e-5f) << row.x << "," << row.y;
        EXPECT_GE (n.nz, row.minNz) << row.x << "," << row.y;
        EXPECT_LE (n.nz, row.maxNz) << row.x << "," << row.y;
    }
    EXPECT_LT (shellNormal (660.0f, 95.0f).ny, -0.3f) << "the top rim leans up";
    EXPECT_LT (shellNormal (45.0f, 560.0f).nx, -0.3f) << "the left rim leans left";

    // On the flat middle: no squash, the light of a flat surface, the shine up and to the left.
    const auto flat = stickerLighting ({ 660.0f, 445.5f }, 40.0f);
    EXPECT_NEAR (flat.light, 1.0f, 0.001f);
    EXPECT_NEAR (flat.gradX, 0.0f, 0.004f) << "next to no shade";
    EXPECT_TRUE (stickerSlopeSquash (flat, { 660.0f, 445.5f }).isIdentity());
    // On the rim the sticker is foreshortened across the slope, never below 0.72, and the centre stays put.
    const auto rim = stickerLighting ({ 45.0f, 560.0f }, 40.0f);
    const auto squash = stickerSlopeSquash (rim, { 45.0f, 560.0f });
    // Three points show the squash: the centre, one 40 units down and one 40 units right. The left
    // rim slopes along x, so the downward distance must stay about 40 while the sideways one
    // shrinks to between 28.8 and 36.
    juce::Point<float> c (45.0f, 560.0f), across (45.0f, 600.0f), along (85.0f, 560.0f);
    squash.transformPoints (c.x, c.y, across.x, across.y);
    squash.transformPoint (along.x, along.y);
    EXPECT_NEAR (c.getDistanceFrom ({ 45.0f, 560.0f }), 0.0f, 1.0e-3f);
    EXPECT_NEAR (across.getDistanceFrom (c), 40.0f, 0.5f);
    EXPECT_LT (along.getDistanceFrom (c), 40.0f * 0.9f);
    EXPECT_GE (along.getDistanceFrom (c), 40.0f * 0.72f - 0.01f);
}

TEST_F (StickerPaint, ShadeIsBlackBelowFlatLightAndWhiteAbove)
{
    struct Row { float v, alpha; juce::uint32 rgb; int alphaByte; };
    // Shade does not grow in proportion: light 0.5 is five times as far below flat as 0.9, yet
    // alpha goes from 20 to 89, not 100. The second value scales the result, so 89 becomes 45 at
    // half strength. Even light 3.0 gives just 38 at half strength, close to what 1.2 gives at
    // full.
    const Row rows[] = { { 1.0f, 1.0f, 0xffffff, 0 }, { 0.9f, 1.0f, 0x000000, 20 }, { 0.5f, 1.0f, 0x000000, 89 },
                         { 0.5f, 0.5f, 0x000000, 45 }, { 1.2f, 1.0f, 0xffffff, 36 }, { 3.0f, 0.5f, 0xffffff, 38 } };
    for (const auto& row : rows)
    {
        const auto c = stickerShade (row.v, row.alpha);
        EXPECT_EQ (c.getARGB() & 0xffffffu, row.rgb) << row.v;
        EXPECT_EQ ((int) c.getAlpha(), row.alphaByte) << row.v << " at " << row.alpha;
    }
}

TEST_F (StickerPaint, FlatBelowAHundredthThenPeeledTheSameEveryTime)
{
    for (const StickerId id : { 22, 12, 140, 1040 })
    {
        const auto flat = render (sticker (id, 0.0f));
        EXPECT_GT (paintedPixels (flat), 1000) << id;
        EXPECT_TRUE (samePixels (flat, render (sticker (id, 0.009f)))) << id << ": still the flat drawing";
        EXPECT_FALSE (samePixels (flat, render (sticker (id, 0.01f)))) << id << ": the peel drawing starts";

        // Wobble, fibres and glue come from the sticker's own draws: the same picture on every paint.
        const auto half = render (sticker (id, 0.5f));
        EXPECT_TRUE (samePixels (half, render (sticker (id, 0.5f)))) << id;
        // Only the user index differs, so any change in the picture comes from draws that depend
        // on it and not on the design or the lift.
        auto other = sticker (id, 0.5f);
        other.userIndex = 3;
        EXPECT_FALSE (samePixels (half, render (other))) << id << ": another sticker wobbles and frays otherwise";
    }
}

TEST_F (StickerPaint, OnlyATranslucentStickerGoesThroughALayer)
{
    struct Row { float alpha; int layers; };
    // The middle two rows pin the switch: 0.995 still counts as opaque and paints directly, while
    // 0.994 takes exactly one layer.
    for (const auto& row : { Row { 1.0f, 0 }, Row { 0.995f, 0 }, Row { 0.994f, 1 }, Row { 0.5f, 1 } })
    {
        LayerCounter context;
        {
            juce::Graphics g (context);
            auto s = sticker (140);
            paintPlacedSticker (pad, g, s, row.alpha);
        }
        // Checked after the inner scope has destroyed the Graphics, so the context's record is
        // complete.
        EXPECT_EQ (context.layers, row.layers) << row.alpha;
        EXPECT_TRUE (context.balanced()) << row.alpha;
    }
}

TEST_F (StickerPaint, LightingIsWorkedOutOnceAndKept)
{
    auto s = sticker (22);
    s.x = 45.0f;
    s.y = 560.0f;
    // render takes its sticker by value, so the lighting is stored in the copy and the flag here
    // stays false. The paints below pass s itself, which is how the result reaches it.
    render (s); // a copy
    EXPECT_FALSE (s.lightingValid);
    // The sticker's centre at (45, 560) lies far below this small image. That does not matter, as
    // only the lighting written back into s is checked.
    juce::Image image (juce::Image::ARGB, 50, 50, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        paintPlacedSticker (pad, g, s, 1.0f);
    }
    ASSERT_TRUE (s.lightingValid);
    EXPECT_LT (s.lighting.nz, 0.9f);
    // A planted value: the shell's normal at this point has an nz of at least 0.6, so working the
    // lighting out again would not give 0.5.
    s.lighting.nz = 0.5f; // kept: no second look at the shell
    {
        juce::Graphics g (image);
        paintPlacedSticker (pad, g, s, 1.0f);
    }
    EXPECT_EQ (s.lighting.nz, 0.5f);
}

TEST_F (StickerPaint, AFlatStickerIsKeptAsAPictureThatLooksTheSame)
{
    // At a window's scale the kept picture lies on the pixel grid: it matches the sticker drawn part by part.
    const auto renderAt = [this] (const PlacedSticker& s, float scale)
    {
        juce::Image image (juce::Image::ARGB, 140, 140, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // Puts the sticker's centre on pixel (70, 70) at every scale. At 0.7, x = 660 is first
        // moved to 100 and then scaled to 70.
        g.addTransform (juce::AffineTransform::translation (70.0f / scale - s.x, 70.0f / scale - s.y).scaled (scale));
        auto copy = s;
        paintPlacedSticker (pad, g, copy, 1.0f);
        return image;
    };
    for (const float scale : { 1.0f, 0.7f, 1.5f })
        for (const StickerId id : { 22, 12, 1040 })
        {
            const auto s = sticker (id);
            pad.capturing = true; // a picture of the pad is drawn part by part
            const auto direct = renderAt (s, scale);
            pad.capturing = false;
            const auto kept = renderAt (s, scale);
            int worst = 0;
            for (int y = 0; y < 140; ++y)
                for (int x = 0; x < 140; ++x)
                {
                    const auto a = direct.getPixelAt (x, y), b = kept.getPixelAt (x, y);
                    // Keeps the largest difference found in any channel of any pixel, so one badly
                    // wrong pixel fails the test even when the rest match.
                    worst = std::max ({ worst, std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
                                        std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) });
                }
            EXPECT_LE (worst, 6) << id << " at " << scale;
        }

    // What is kept: one picture per look; a sheen that moves, a lift, a translucent or a pad picture is drawn live.
    pad.stickerPictures.clear();
    auto s = sticker (22);
    // Paints a copy of the sticker and returns how many pictures the pad then holds. The counts
    // build on one another, so adding or moving a call shifts the numbers after it.
    const auto kept = [&] (PlacedSticker t, float alpha = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, 20, 20, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        paintPlacedSticker (pad, g, t, alpha);
        return pad.stickerPictures.size();
    };
    EXPECT_EQ (kept (s), 1u);
    EXPECT_EQ (kept (s), 1u) << "found again";
    s.rotation = 0.3f;
    EXPECT_EQ (kept (s), 2u) << "turned, it is another picture";
    EXPECT_EQ (kept (sticker (41)), 2u) << "chrome: its sheen moves";
    // Nothing is stored for the translucent paint, which is why the lifted sticker of the same id
    // below still adds a picture and brings the count to 3.
    EXPECT_EQ (kept (sticker (12), 0.5f), 2u);
    auto lifted = sticker (12, 0.5f);
    EXPECT_EQ (kept (lifted), 3u) << "a peel draws its stuck part from the flat picture";
    // Same id and rotation as the first picture kept, which is still held. The count can reach 4
    // only if the tinted version is stored as a separate picture.
    auto skin = sticker (22);
    skin.userIndex = -1;
    look.finish = 18;
    EXPECT_EQ (kept (skin), 4u) << "tinted to the rolled skin";
    look.finish = 3;
    pad.capturing = true;
    EXPECT_EQ (kept (sticker (1040)), 4u);
    pad.capturing = false;

    // A full cache lets its least recently used picture go.
    StickerPictureCache cache;
    const juce::Image one (juce::Image::ARGB, 1, 1, true, juce::SoftwareImageType());
    StickerPictureCache::Key first;
    first.id = 0;
    cache.store (first, one, {});
    // Ids 1 to capacity - 1 join id 0, which fills the cache exactly without pushing anything out.
    // The keys differ only in their id.
    for (int i = 1; i < (int) StickerPictureCache::capacity; ++i)
    {
        StickerPictureCache::Key key;
        key.id = i;
        cache.store (key, one, {});
    }
    juce::Point<float> origin;
    ASSERT_NE (cache.find (first, origin), nullptr); // used again: now the newest
    StickerPictureCache::Key extra;
    // Has to differ from the ids already stored, so that storing it needs a new place. Id 0 has
    // just been used again, which leaves id 1 as the least recently used.
    extra.id = 5000;
    cache.store (extra, one, {});
    EXPECT_EQ (cache.size(), StickerPictureCache::capacity);
    EXPECT_NE (cache.find (first, origin), nullptr);
    StickerPictureCache::Key second;
    second.id = 1;
    EXPECT_EQ (cache.find (second, origin), nullptr) << "the oldest one went";
}

TEST_F (StickerPaint, ARolledSkinTintsOnlyItsOwnStickers)
{
    activeSkinSeed = 1393;
    for (const StickerId id : { 140, 1040 })
    {
        auto skinSticker = sticker (id);
        // A user index of -1 marks a sticker as belonging to the skin; the user sticker below
        // keeps index 0.
        skinSticker.userIndex = -1;
        skinSticker.skinIndex = 1;
        const auto userSticker = sticker (id);

        look.finish = 3;
        // These are painted under finish 3 and compared with paints under finish 18 on the same
        // pad. Reusing a skin picture kept from the first finish would make the skin comparison
        // fail.
        const auto skinPlain = render (skinSticker), userPlain = render (userSticker);
        look.finish = 18;
        EXPECT_FALSE (samePixels (render (skinSticker), skinPlain)) << id << ": a skin sticker matches the rolled skin";
        EXPECT_TRUE (samePixels (render (userSticker), userPlain)) << id << ": a user sticker keeps its own colours";
        EXPECT_EQ ((juce::uint32) stickerTintOverride, 0u) << "the tint is put back";
        EXPECT_FALSE (stickerFigureOnly);
    }
}

TEST_F (StickerPaint, ATumblingStickerShowsItsBackWhileTurnedAwayAndFadesToNothing)
{
    auto s = sticker (140);
    s.peeledOff = true;
    pad.startStickerFall (s);
    // Read after the fall has started, since the times in the rows below are measured from the
    // slide duration the sticker then holds.
    const float d = s.slideDuration;
    ASSERT_GT (d, 0.32f);

    struct Row { float t; bool face; };
    // The phase runs 2.2 c over the slide, then on by 1.3 a second: cos < 0 between pi / 2 and 3 pi / 2.
    // Late in the throw the face is small, thin and faint.
    const Row rows[] = { { 0.0f, true }, { 0.6f * d, true }, { 0.8f * d, false }, { d + 1.0f, false }, { d + 2.3f, true } };
    for (const auto& row : rows)
    {
        s.fallTime = row.t;
        const auto pose = fallPose (s);
        ASSERT_EQ (std::cos (pose.phase) >= 0.0f, row.face) << row.t;
        const auto image = renderTumbling (s, { pose.x, pose.y });
        EXPECT_GT (paintedPixels (image, 4), 50) << row.t;
        if (row.face)
            EXPECT_GT (vividPixels (image, 12, 0.25f), 10) << row.t << ": the art shows";
        else
            EXPECT_EQ (vividPixels (image, 12, 0.25f), 0) << row.t << ": plain paper";
    }

    // The throw fades as (1 - a / 3.2)^1.3; at 0.003 or less nothing is drawn at all.
    s.fallTime = d + 3.0f;
    EXPECT_GT (fallPose (s).alpha, 0.003f);
    EXPECT_GT (paintedPixels (renderTumbling (s, { fallPose (s).x, fallPose (s).y }), 0), 0);
    // Here alpha is about 0.0094^1.3, or 0.0023, just under the cut-off. The recording context
    // shows that no draw call is made, which blank pixels alone could not prove.
    s.fallTime = d + 3.17f;
    ASSERT_LE (fallPose (s).alpha, 0.003f);
    LayerCounter context;
    {
        juce::Graphics g (context);
        paintTumblingSticker (pad, g, s);
    }
    EXPECT_EQ (context.drawCount(), 0);
}
} // namespace
