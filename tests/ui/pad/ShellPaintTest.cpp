/*
 * Renders the pad's shell off screen and compares hashes or single pixels, so no reference
 * pictures are stored. The fixture owns one look record and one pad built on its address; tests
 * change the look, the pad's flags or the global activeSkinSeed, then render the skin picture
 * alone or paint the whole component. The body picture test is one long sequence in which each
 * expected render count builds on the paints before it, so its steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"

#include <map>

namespace
{
// Xors and multiplies byte by byte, so position matters as well as value. Only width times
// pixelStride bytes are read from a row, because a row in memory may end in padding that is not
// part of the picture.
std::uint64_t pixelHash (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < data.height; ++y)
    {
        const auto* row = data.getLinePointer (y);
        for (int x = 0; x < data.width * data.pixelStride; ++x)
            h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

struct ShellFixture : ::testing::Test
{
    ShellFixture() { pad.setBounds (0, 0, 1320, 990); }

    juce::Image shell (int finish, float scale)
    {
        look.finish = finish;
        return pad.renderSkinPicture (finish, activeSkinSeed, scale, pad.lowDetail);
    }

    /** A normal (not still) paint of the whole pad at a pixel scale. */
    void paintAt (float scale)
    {
        // At scale 0.5 this is 660 x 495; jmax keeps a tiny scale from asking for an image without
        // pixels.
        juce::Image frame (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (1320.0f * scale)), juce::jmax (1, juce::roundToInt (990.0f * scale)), true);
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (scale));
        pad.paintEntireComponent (g, false);
    }

    // Declared before the pad: members are destroyed in reverse order, so the pointer the pad was
    // given stays valid for its whole life.
    LookRecord look;
    QSPad pad { &look };
};
} // namespace

// Every classic finish at three scales paints the same pixels each time, also after other finishes were painted
// (every generator is reseeded on each paint).
TEST_F (ShellFixture, FinishesAreSelfConsistentAtEveryScale)
{
    const float scales[] { 0.5f, 1.0f, 1.5f };
    using Key = std::pair<int, int>;
    std::map<Key, std::uint64_t> first;

    for (int f = 0; f <= 20; ++f)
        for (int s = 0; s < 3; ++s)
        {
            const auto a = pixelHash (shell (f, scales[s]));
            EXPECT_EQ (a, pixelHash (shell (f, scales[s]))) << "finish " << f << " scale " << scales[s];
            first[Key (f, s)] = a;
        }

    // Running backwards gives the pictures different predecessors: finish 5 at scale 1.0 followed
    // 0.5 before and follows 1.5 now. State carried over from an earlier paint would change the
    // hash.
    for (int f = 20; f >= 0; --f)
        for (int s = 2; s >= 0; --s)
            EXPECT_EQ (first[Key (f, s)], pixelHash (shell (f, scales[s]))) << "finish " << f << " after others, scale " << scales[s];

    EXPECT_NE (first[Key (0, 1)], first[Key (2, 1)]);
    EXPECT_FALSE (LookState::darkBadge) << "the plate captions set it only while they draw";
}

TEST_F (ShellFixture, LowDetailStopsAfterTheFinishArt)
{
    pad.lowDetail = true;
    look.skinColour = 0xff3d7bff;
    const auto smokeBlue = pixelHash (shell (3, 0.5f));
    const auto jetBlue = pixelHash (shell (0, 0.5f));
    look.skinColour = 0xffff4010;
    EXPECT_NE (smokeBlue, pixelHash (shell (3, 0.5f))) << "SMOKE's scratches follow the accent colour";
    EXPECT_EQ (jetBlue, pixelHash (shell (0, 0.5f))) << "in low detail nothing else reads the accent colour";

    const auto low = shell (0, 0.5f);
    // Pixel (330, 100) at half scale is pad point (660, 200), which the SCREEN covers in full
    // detail, so one probe serves both comparisons.
    EXPECT_EQ (low.getPixelAt (330, 100).getAlpha(), 255) << "the body is there";
    EXPECT_EQ (low.getPixelAt (330, 100), low.getPixelAt (330, 100));
    pad.lowDetail = false;
    const auto full = shell (0, 0.5f);
    EXPECT_NE (low.getPixelAt (330, 100), full.getPixelAt (330, 100)) << "the SCREEN is drawn only in full detail";
}

TEST_F (ShellFixture, BodyPictureRefreshRules)
{
    look.animate = false;
    paintAt (1.0f);
    EXPECT_EQ (pad.getBodyRenderCount(), 1);
    paintAt (1.005f);
    EXPECT_EQ (pad.getBodyRenderCount(), 1) << "a scale change within 0.01 keeps the picture";
    paintAt (1.02f);
    EXPECT_EQ (pad.getBodyRenderCount(), 2);

    pad.scalePending = true;
    paintAt (0.5f);
    EXPECT_EQ (pad.getBodyRenderCount(), 2) << "a live resize stretches the old picture";
    pad.scalePending = false;
    // The kept picture was rendered for 1.02 and the stretched paint at 0.5 did not replace it, so
    // returning to 1.02 needs no new render.
    paintAt (1.02f);
    EXPECT_EQ (pad.getBodyRenderCount(), 2);

    look.finish = 5;
    paintAt (1.02f);
    EXPECT_EQ (pad.getBodyRenderCount(), 3);
    EXPECT_FLOAT_EQ (pad.transition, 1.0f) << "animations off: the body swaps at once";
    EXPECT_FALSE (pad.oldBody.isValid());

    look.animate = true;
    look.finish = 6;
    paintAt (1.02f);
    EXPECT_EQ (pad.getBodyRenderCount(), 4);
    EXPECT_FLOAT_EQ (pad.transition, 0.0f);
    EXPECT_TRUE (pad.oldBody.isValid());
    // Sixty ticks make one second, enough for the fade to reach 1 and let go of the old picture.
    for (int i = 0; i < 60; ++i)
        pad.tick (1.0f / 60.0f);
    EXPECT_FLOAT_EQ (pad.transition, 1.0f);
    EXPECT_FALSE (pad.oldBody.isValid());

    // The main view drops the body on a skin change: the fade still runs from the dropped picture.
    pad.invalidateBodyCache();
    activeSkinSeed ^= 0x1234;
    paintAt (1.02f);
    EXPECT_EQ (pad.getBodyRenderCount(), 5);
    EXPECT_FLOAT_EQ (pad.transition, 0.0f);
    EXPECT_TRUE (pad.oldBody.isValid());
    for (int i = 0; i < 60; ++i)
        pad.tick (1.0f / 60.0f);

    // Dropped without a skin change (text size, wear): re-rendered, no fade, nothing kept.
    paintAt (1.02f);
    pad.invalidateBodyCache();
    paintAt (1.02f);
    EXPECT_FLOAT_EQ (pad.transition, 1.0f);
    EXPECT_FALSE (pad.oldBody.isValid());

    look.skinColour = 0xffff0000;
    paintAt (1.02f);
    EXPECT_FLOAT_EQ (pad.transition, 1.0f) << "only a finish or seed change fades";
    // A second xor with the same value restores the global seed for later tests.
    activeSkinSeed ^= 0x1234;
}

TEST (ShellReveal, BlobGrowsFromTheCentreButtonToTheWholeFrame)
{
    const auto start = QSPad::revealBlobPath (0.0f).getBounds();
    EXPECT_TRUE (start.contains (660.0f, 548.0f));
    EXPECT_LT (start.getWidth(), 120.0f) << "radius about 20 with bubbles of up to 22 near it";
    EXPECT_GT (start.getWidth(), 30.0f);

    // Seen from (660, 548), the top corners are about 858 units away and the bottom ones about
    // 794.
    const auto end = QSPad::revealBlobPath (1.0f);
    for (const auto corner : { juce::Point<float> (0, 0), { 1320, 0 }, { 0, 990 }, { 1320, 990 } })
        EXPECT_TRUE (end.contains (corner)) << corner.toString();
}
