#include <gtest/gtest.h>

#include "mascot/GagArt.h"

#include <cmath>
#include <functional>
#include <limits>

// The virus gag's art drawn into pictures: where it lands and what it leaves out, not its colours.

namespace
{
/** The box of pixels that something drew into a clear picture, empty when nothing was drawn. */
juce::Rectangle<int> drawnBounds (int width, int height, const std::function<void (juce::Graphics&)>& draw, int minAlpha = 24)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        draw (g);
    }
    int left = width, top = height, right = -1, bottom = -1;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (data.getPixelColour (x, y).getAlpha() >= minAlpha)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST (VirusCreature, StandsOnItsFeetAtEverySize)
{
    // Carried (pose 3) draws no shadow, so the figure alone shows where the feet and the hair tips are.
    struct Case { float size; };
    for (const Case c : { Case { 150.0f }, Case { 30.0f }, Case { 300.0f } })
    {
        SCOPED_TRACE (c.size);
        const juce::Point<float> feet (200.0f, 380.0f);
        const auto b = drawnBounds (400, 400, [&] (juce::Graphics& g) { drawVirusCreature (g, feet, c.size, 0.0f, 3, 1.0f, 0.0f); });
        ASSERT_FALSE (b.isEmpty());
        EXPECT_NEAR ((float) b.getBottom(), feet.y, 0.03f * c.size + 2.0f);            // on the floor
        EXPECT_NEAR (feet.y - (float) b.getY(), 1.07f * c.size, 0.05f * c.size + 2.0f);  // the hair ~1.07 × size up
        EXPECT_NEAR ((float) b.getCentreX(), feet.x, 0.05f * c.size + 2.0f);            // centred on the feet
    }
}

TEST (VirusCreature, ThePunchGoesToTheSideItFaces)
{
    const juce::Point<float> feet (250.0f, 230.0f);
    const auto right = drawnBounds (500, 260, [&] (juce::Graphics& g) { drawVirusCreature (g, feet, 150.0f, 0.0f, 2, 1.0f, 0.0f); });
    const auto left = drawnBounds (500, 260, [&] (juce::Graphics& g) { drawVirusCreature (g, feet, 150.0f, 0.0f, 2, -1.0f, 0.0f); });
    // The punching hand reaches 52 u out, its hand 7 u wider: well past the body's 44 u shadow on that side.
    EXPECT_GT ((float) right.getRight(), feet.x + 0.55f * 150.0f);
    EXPECT_GT ((float) left.getX(), 0.0f);
    EXPECT_LT ((float) left.getX(), feet.x - 0.55f * 150.0f);
    EXPECT_NEAR ((float) (right.getRight() - feet.x), (float) (feet.x - left.getX()), 3.0f);  // a mirror image
}

TEST (GagArt, DegenerateInputsDrawNothingAndReturn)
{
    struct Case { const char* name; std::function<void (juce::Graphics&)> draw; };
    const Case cases[] {
        { "creature of size 0", [] (juce::Graphics& g) { drawVirusCreature (g, { 100, 100 }, 0.0f, 1.0f, 0, 1.0f, 0.0f); } },
        { "creature of negative size", [] (juce::Graphics& g) { drawVirusCreature (g, { 100, 100 }, -50.0f, 1.0f, 1, 1.0f, 0.0f); } },
        { "creature of NaN size", [] (juce::Graphics& g) { drawVirusCreature (g, { 100, 100 }, nan, 1.0f, 2, 1.0f, 0.0f); } },
        { "creature at a NaN point", [] (juce::Graphics& g) { drawVirusCreature (g, { nan, 100 }, 80.0f, 1.0f, 0, 1.0f, 0.0f); } },
        { "can in an empty box", [] (juce::Graphics& g) { drawTrashCan (g, { 50, 50, 0, 80 }, 0.5f, 0.0f); } },
        { "can in a NaN box", [] (juce::Graphics& g) { drawTrashCan (g, { 50, 50, nan, 80 }, 0.5f, 0.0f); } },
        { "pointer of scale 0", [] (juce::Graphics& g) { drawArrowCursor (g, { 100, 100 }, 0.0f, true); } },
        { "pointer at a NaN tip", [] (juce::Graphics& g) { drawArrowCursor (g, { 100, nan }, 2.0f, true); } },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (drawnBounds (200, 200, c.draw, 1).isEmpty()) << c.name;

    // Out-of-range poses, facings, lids and tilts still draw a whole figure.
    const auto odd = drawnBounds (300, 300, [] (juce::Graphics& g)
    {
        drawVirusCreature (g, { 150, 250 }, 100.0f, 2.0f, 9, 0.0f, nan);
        drawTrashCan (g, { 20, 20, 60, 80 }, nan, nan);
    }, 1);
    EXPECT_GT (odd.getHeight(), 100);
}

TEST (GagArt, AnEndToEndLimbIsStillAPath)
{
    const auto limb = gagArt::limbPath ({ 10, 10 }, { 10, 10 }, 8.0f, 6.0f);
    const auto b = limb.getBounds();
    EXPECT_TRUE (b.isFinite());
    EXPECT_NEAR (b.getWidth(), 8.0f, 1.5f);  // a blob about as wide as the limb
}

TEST (TrashCan, TheLidSwingsUpOnItsLeftEnd)
{
    const juce::Rectangle<float> box (100.0f, 120.0f, 100.0f, 130.0f);
    const auto at = [&box] (float lid)
    { return drawnBounds (320, 300, [&] (juce::Graphics& g) { drawTrashCan (g, box, lid, 0.0f); }); };
    const auto shut = at (0.0f), open = at (1.0f);
    // Shut, the handle is the top: 5 % of the height into the box; the shadow reaches 4 % under its foot.
    EXPECT_NEAR ((float) shut.getY(), box.getY() + 0.05f * box.getHeight(), 2.0f);
    EXPECT_NEAR ((float) shut.getBottom(), box.getBottom() + 0.04f * box.getHeight(), 2.0f);
    EXPECT_NEAR ((float) shut.getRight(), box.getRight(), 2.0f);
    // Open 63 degrees about its left end: the lid's far end stands about 0.9 of the width above the rim.
    EXPECT_LT ((float) open.getY(), box.getY() + 0.17f * box.getHeight() - 0.8f * box.getWidth());
    EXPECT_LT (open.getRight(), shut.getRight());
}

TEST (ArrowCursor, TheTipIsThePointAndOnlyGrabbingRingsIt)
{
    const juce::Point<float> tip (60.0f, 60.0f);
    const auto plain = drawnBounds (160, 160, [&] (juce::Graphics& g) { drawArrowCursor (g, tip, 3.0f, false); });
    const auto grabbing = drawnBounds (160, 160, [&] (juce::Graphics& g) { drawArrowCursor (g, tip, 3.0f, true); });
    // The mitred outline stands a little past the sharp tip.
    EXPECT_NEAR ((float) plain.getX(), tip.x, 2.5f);
    EXPECT_NEAR ((float) plain.getY(), tip.y, 2.5f);
    EXPECT_NEAR ((float) plain.getBottom(), tip.y + 19.5f * 3.0f + 2.0f, 2.5f);  // the shadow below the tail
    EXPECT_NEAR ((float) grabbing.getX(), tip.x - 10.0f, 1.5f);                 // the ring round the tip
    EXPECT_NEAR ((float) grabbing.getY(), tip.y - 10.0f, 1.5f);
}
} // namespace
