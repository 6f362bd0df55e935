/*
 * Checks the logo, the app icon and the window backgrounds by painting into off-screen images and
 * reading the pixels back. Two kinds of equality matter here: samePixels compares content, while
 * == on juce::Image asks whether both handles share one block of pixel data, which is how a cache
 * hit is told from a picture made again. The last test runs the shutdown hooks and then expects
 * the logo, a scaled copy and a dot sprite to be made anew on demand.
 */
#include <gtest/gtest.h>

#include "ui/look/DarkWindowLook.h"
#include "ui/look/InvisibleWindowLook.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/Logo.h"
#include "ui/look/ShutdownHooks.h"
#include "LookTestSupport.h"

namespace
{
// A context that reports a physical pixel scale, like a 2x display.
juce::Image drawLogoAtScale (float scale, juce::Rectangle<float> area, float opacity, int width, int height)
{
    // The image is measured in physical pixels but the area in units before scaling, so at scale 2
    // an area 280 wide covers 560 pixels.
    return looktest::render (width, height, [&] (juce::Graphics& g) {
        g.addTransform (juce::AffineTransform::scale (scale));
        drawLogo (g, area, opacity);
    });
}
}

TEST (Logo, DecodesTheEmbeddedPicture)
{
    const auto& logo = logoImage();
    ASSERT_TRUE (logo.isValid());
    EXPECT_EQ (logo.getWidth(), 560);
    EXPECT_EQ (logo.getHeight(), 302);
    EXPECT_TRUE (logo.hasAlphaChannel());
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0) << "transparent background";
    EXPECT_GT (looktest::visiblePixels (logo, 200), 20000);
    EXPECT_TRUE (logoImage() == logo) << "decoded once";
}

TEST (Logo, ScaledCopiesAreExactAndCached)
{
    // Sizes below one are raised to one, so the pair 0 and -3 must give a 1 x 1 picture.
    for (auto [w, h] : { std::pair { 100, 50 }, { 280, 151 }, { 560, 302 }, { 1, 1 }, { 0, -3 } })
    {
        const auto copy = logoImageScaled (w, h);
        EXPECT_EQ (copy.getWidth(), juce::jmax (1, w));
        EXPECT_EQ (copy.getHeight(), juce::jmax (1, h));
    }

    // Holding this copy keeps its pixel data alive, so a copy made later cannot land at the same
    // address and pass for this one.
    const auto first = logoImageScaled (123, 45);
    EXPECT_TRUE (logoImageScaled (123, 45) == first) << "a hit returns the cached copy";

    // Widths 200 to 212 are 13 new sizes, enough to push 123 x 45 out of the cache.
    for (int i = 0; i < 13; ++i)
        logoImageScaled (200 + i, 100);

    EXPECT_FALSE (logoImageScaled (123, 45) == first) << "the oldest of 14 sizes was dropped";

    // The 12 newest stay; the one just made again is among the 13 too.
    const auto kept = logoImageScaled (212, 100);
    EXPECT_TRUE (logoImageScaled (212, 100) == kept);
}

TEST (Logo, DrawsFittedCentredAndCrisp)
{
    // An area without width has no room for a logo, and an opacity below zero counts as invisible;
    // neither may leave a pixel.
    EXPECT_EQ (looktest::visiblePixels (drawLogoAtScale (1.0f, { 0.0f, 0.0f, 0.0f, 100.0f }, 1.0f, 300, 320)), 0);
    EXPECT_EQ (looktest::visiblePixels (drawLogoAtScale (1.0f, { 0.0f, 0.0f, 280.0f, 302.0f }, -1.0f, 300, 320)), 0);

    // A 280 x 302 area: the logo is 280 x 151, centred vertically, drawn from a 280 x 151 copy.
    const auto oneX = drawLogoAtScale (1.0f, { 0.0f, 0.0f, 280.0f, 302.0f }, 3.0f, 300, 320);
    const auto bounds = looktest::inkBounds (oneX);
    // (302 - 151) / 2 is 75.5, so the top edge falls inside row 75 and the bottom edge, at 226.5,
    // inside row 226.
    EXPECT_GE (bounds.getY(), 75);
    EXPECT_LE (bounds.getBottom(), 302 - 75);
    EXPECT_EQ (bounds.getWidth(), 280 - 2 * bounds.getX()) << "centred horizontally";

    // On whole pixels the drawn logo is exactly its 280 x 151 copy.
    const auto aligned = drawLogoAtScale (1.0f, { 0.0f, 0.0f, 280.0f, 303.0f }, 1.0f, 300, 320);
    // One more row of height gives (303 - 151) / 2 = 76, a whole pixel, so no blending at the
    // edges disturbs the exact comparison.
    EXPECT_TRUE (looktest::samePixels (aligned, looktest::render (300, 320, [] (juce::Graphics& g) {
        g.drawImageAt (logoImageScaled (280, 151), 0, 76);
    })));
    EXPECT_EQ (looktest::maxAlpha (oneX), 255) << "opacity 3 counts as 1";

    // On a 2x display the copy has twice the pixels: the drawn picture is the full-size logo.
    const auto twoX = drawLogoAtScale (2.0f, { 0.0f, 0.0f, 280.0f, 303.0f }, 1.0f, 560, 606);
    // The offset of 76 and the size of 280 x 151 both double, to 152 and 560 x 302.
    EXPECT_TRUE (looktest::samePixels (twoX, looktest::render (560, 606, [] (juce::Graphics& g) {
        g.drawImageAt (logoImageScaled (560, 302), 0, 152);
    })));
}

TEST (AppIcon, RendersTheDrawingOnce)
{
    const auto icon = appIconImage();
    ASSERT_TRUE (icon.isValid());
    EXPECT_EQ (icon.getWidth(), 256);
    EXPECT_EQ (icon.getHeight(), 256);
    EXPECT_TRUE (appIconImage() == icon);

    EXPECT_EQ (icon.getPixelAt (1, 1).getAlpha(), 0) << "rounded corner";
    EXPECT_EQ (icon.getPixelAt (128, 20).getAlpha(), 255);
    EXPECT_GT (looktest::visiblePixels (icon, 255), 256 * 256 * 3 / 4);

    // The blue face button "A" sits right of the middle, under the red and teal ones.
    int blue = 0;
    for (int y = 128; y < 200; ++y)
        for (int x = 128; x < 256; ++x)
            if (const auto p = icon.getPixelAt (x, y); p.getBlue() > 200 && p.getRed() > 90 && p.getRed() < 150)
                ++blue;
    EXPECT_GT (blue, 10);
}

TEST (WindowLooks, BackgroundsAndHook)
{
    juce::ResizableWindow window ("w", false);
    const juce::BorderSize<int> border;

    auto background = [&] (InvisibleWindowLook& look)
    {
        return looktest::render (20, 10, [&] (juce::Graphics& g) { look.fillResizableWindowBackground (g, 20, 10, border, window); });
    };

    InvisibleWindowLook look;
    EXPECT_EQ (background (look).getPixelAt (5, 5).getARGB(), 0xff040508u);

    int calls = 0;
    // A hook that returns false leaves the background to the look, so its own fill must still
    // appear.
    look.backgroundHook = [&] (juce::Graphics&, int w, int h) { ++calls; EXPECT_EQ (w, 20); EXPECT_EQ (h, 10); return false; };
    EXPECT_EQ (background (look).getPixelAt (5, 5).getARGB(), 0xff040508u);

    // A hook that returns true has painted the background itself; a fill by the look afterwards
    // would hide the red.
    look.backgroundHook = [&] (juce::Graphics& g, int, int) { ++calls; g.fillAll (juce::Colours::red); return true; };
    EXPECT_EQ (background (look).getPixelAt (5, 5).getARGB(), 0xffff0000u);
    EXPECT_EQ (calls, 2);

    const auto frame = looktest::render (20, 10, [&] (juce::Graphics& g) { look.drawResizableWindowBorder (g, 20, 10, juce::BorderSize<int> (2), window); });
    EXPECT_EQ (looktest::visiblePixels (frame), 0);

    DarkWindowLook dark;
    EXPECT_EQ (dark.findColour (juce::ResizableWindow::backgroundColourId).getARGB(), 0xff040508u);
}

TEST (Logo, CachesEmptyWhenTheLastInstanceGoes)
{
    // These handles keep the old pixels alive past the hooks, for the identity checks and for
    // comparing content with the new pictures.
    const auto decoded = logoImage();
    const auto scaled = logoImageScaled (77, 41);
    const auto sprite = softDotSprite (0xff10e0a0, 1);

    runShutdownHooks();

    EXPECT_FALSE (logoImage() == decoded) << "decoded again";
    EXPECT_TRUE (looktest::samePixels (logoImage(), decoded));
    EXPECT_FALSE (logoImageScaled (77, 41) == scaled) << "made anew";
    EXPECT_FALSE (softDotSprite (0xff10e0a0, 1) == sprite) << "sprite made anew";
    EXPECT_TRUE (looktest::samePixels (softDotSprite (0xff10e0a0, 1), sprite));
}
