/*
 * Checks how a skin reference, a finish number with an optional value after a colon, becomes a
 * picture, a duotone or a tint. The render test sets the look and the global seed, renders through
 * the pad, then compares sizes, pixels and the restored state. The duotone and tint tests call
 * free functions with known results. The last two tests drive the pad's caches, where later
 * expectations count on entries left by earlier calls.
 */
#include <gtest/gtest.h>

#include "ui/look/LookState.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/QSPad.h"
#include "ui/pad/pictures/SkinPictures.h"
#include "skins/model/SkinColours.h"

namespace
{
struct PicturesFixture : ::testing::Test
{
    // Declared before the pad, which takes its address, so the record is built first and destroyed
    // last.
    LookRecord look;
    QSPad pad { &look };
};

juce::Image greyRamp()
{
    juce::Image image (juce::Image::ARGB, 256, 4, true);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 4; ++y)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) x, (juce::uint8) x, (juce::uint8) x));
    return image;
}
} // namespace

TEST_F (PicturesFixture, RenderSizesAndRestoredLook)
{
    struct Row { float scale; int w, h; };
    // The scale multiplies 1320 by 990, so 0.6 gives 792 by 594. At 0.005 that would be 6.6 by
    // 4.95, so both sides are held at 8 pixels.
    for (const auto& row : { Row { 1.0f, 1320, 990 }, Row { 0.5f, 660, 495 }, Row { 0.6f, 792, 594 }, Row { 0.005f, 8, 8 }, Row { 0.0f, 8, 8 } })
    {
        // Finish and seed differ from the arguments passed below, so a render that left its own
        // behind would fail the checks.
        look.finish = 4;
        activeSkinSeed = 77;
        pad.lowDetail = false;
        const auto picture = pad.renderSkinPicture (18, -1073741824, row.scale, true);
        EXPECT_EQ (picture.getWidth(), row.w) << row.scale;
        EXPECT_EQ (picture.getHeight(), row.h) << row.scale;
        EXPECT_EQ (picture.getFormat(), juce::Image::ARGB);
        EXPECT_EQ (look.finish, 4);
        EXPECT_EQ (activeSkinSeed, 77);
        EXPECT_FALSE (pad.lowDetail);
    }
    // The seed is a global, so 77 would otherwise stay set for later tests in this process.
    activeSkinSeed = 0;

    // The same reference gives the same pixels, also after other renders, for each class of rolled seed.
    for (const int value : { 12345, 0x40001234, (int) 0x80004321u, (int) 0xc0000105u })
    {
        const auto a = pad.renderSkinPicture (18, value, 0.25f, false);
        pad.renderSkinPicture (9, 0, 0.25f, false);
        const auto b = pad.renderSkinPicture (18, value, 0.25f, false);
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
        EXPECT_EQ (0, std::memcmp (da.data, db.data, (size_t) da.lineStride * (size_t) da.height)) << value;
    }
}

TEST (Duotone, RampContrastAndEdgeCases)
{
    // For a tint channel of 128, 128 / 2.1 is 60.95, cut to 60, and 255 - 127 / 1.9 is 188.16, cut
    // to 188.
    const auto grey = duotonePicture (greyRamp(), 0xff808080);
    EXPECT_EQ (grey.getPixelAt (0, 0), juce::Colour (60, 60, 60)) << "the dark end: the tint divided by 2.1";
    EXPECT_EQ (grey.getPixelAt (255, 1), juce::Colour (188, 188, 188)) << "the light end: distance to white divided by 1.9";
    EXPECT_EQ (grey.getPixelAt (128, 0).getRed(), 128);

    juce::Image flat (juce::Image::ARGB, 40, 30, true);
    flat.clear (flat.getBounds(), juce::Colour (0xff336699));
    const auto tinted = duotonePicture (flat, 0xffd04020);
    EXPECT_EQ (tinted.getPixelAt (17, 11), juce::Colour (0xffd04020)) << "one brightness becomes the tint itself";
    // Copies of a juce::Image share their pixels, so drawing into a plain copy would change this
    // one too.
    EXPECT_EQ (flat.getPixelAt (17, 11), juce::Colour (0xff336699)) << "the input stays";

    juce::Image clear (juce::Image::ARGB, 20, 20, true);
    clear.setPixelAt (3, 3, juce::Colour (0x40ffffff));
    const auto same = duotonePicture (clear, 0xffd04020);
    EXPECT_EQ (same.getPixelAt (0, 0).getARGB(), 0u);
    EXPECT_EQ (same.getPixelAt (3, 3).getAlpha(), clear.getPixelAt (3, 3).getAlpha()) << "alpha is kept";
}

TEST (SkinTint, Values)
{
    const juce::Colour white (tintForBaseColour (juce::Colour (0xffffffff)));
    EXPECT_NEAR (white.getSaturation(), 0.06f, 0.005f);
    EXPECT_NEAR (white.getBrightness(), 0.58f, 0.005f);
    const juce::Colour dark (tintForBaseColour (juce::Colour (0x80203040)));
    // The largest channel of the base is 0x40, so 64 / 255 is about 0.25 and the tint ends near
    // 0.51.
    EXPECT_NEAR (dark.getBrightness(), 64.0f / 255.0f + 0.26f, 0.005f) << "a dark base is lifted";
    EXPECT_EQ (dark.getAlpha(), 0x80) << "the base's alpha is kept";
    EXPECT_EQ (skinTintColour ("18:12345"), tintForBaseColour (skinBaseColour (12345)));

    // The value is read as a number here, while the preview cache keys on the raw text.
    EXPECT_EQ (skinTintColour ("18:5"), skinTintColour ("18:05"));
    EXPECT_EQ (skinTintColour ("3"), skinTintColour ("3:0"));
    EXPECT_EQ (skinTintColour ("3:garbage"), skinTintColour ("3:0")) << "the value of a classic finish is ignored";
}

TEST_F (PicturesFixture, PreviewSwitchesAndItsCache)
{
    pad.setSkinPreview ("3:");
    EXPECT_TRUE (pad.skinPreviewOn);
    EXPECT_EQ (pad.skinPreviewGeneration, 1);
    EXPECT_EQ (pad.skinPreviewPicture.getWidth(), 660);
    EXPECT_EQ (pad.skinPreviewPicture.getHeight(), 495);
    EXPECT_EQ (pad.skinPreviewTint, skinTintColour ("3:"));

    for (const auto* off : { "", "18" })
    {
        pad.setSkinPreview (off);
        EXPECT_FALSE (pad.skinPreviewOn) << off;
        EXPECT_TRUE (pad.skinPreviewPicture.isValid()) << "the old picture is kept";
    }
    EXPECT_EQ (pad.skinPreviewGeneration, 1);

    pad.setSkinPreview ("18:5");
    pad.setSkinPreview ("18:05");
    EXPECT_EQ (pad.previewPictures.size(), 3u) << "two texts, two entries";

    // Three entries exist already, so "9:0" to "9:21" bring the cache to 25. The loop ends only
    // because unseen texts add entries.
    for (int i = 0; pad.previewPictures.size() < 25; ++i)
        pad.setSkinPreview ("9:" + juce::String (i));
    pad.setSkinPreview ("9:5");
    EXPECT_EQ (pad.previewPictures.size(), 25u) << "a text seen before is served from the cache";
    pad.setSkinPreview ("10:0");
    EXPECT_EQ (pad.previewPictures.size(), 1u) << "the 26th text empties the cache first";
}

TEST_F (PicturesFixture, ActiveDuotoneIsRebuiltOnlyForAnotherShell)
{
    look.finish = 8;
    // The pointer identifies the shared pixel block, so an equal pointer means the same picture,
    // not an identical one drawn again.
    const auto* first = pad.activeSkinDuotone().getPixelData();
    EXPECT_EQ (pad.activeSkinDuotone().getWidth(), 660);
    look.skinColour = 0xffff0000;
    EXPECT_EQ (pad.activeSkinDuotone().getPixelData(), first) << "other look values keep the picture";
    look.finish = 9;
    EXPECT_NE (pad.activeSkinDuotone().getPixelData(), first);
    // The key joins finish and seed but not the colour, which is why the colour change above kept
    // the picture.
    EXPECT_EQ (pad.activeDuotoneKey, "9:" + juce::String (activeSkinSeed));
}
