/*
 * Checks the drawing helpers by rendering into small off-screen images and comparing pixels, sizes
 * and cached objects with fixed expectations. Two kinds of equality are used: == on a juce::Image
 * asks whether both share the same pixel data, while looktest::samePixels is used where separately
 * made pictures should look alike. The sprite cache and the detent callback outlive a single test,
 * so the tests touching them use colours of their own or put the callback back. The wheel test
 * needs no window, because it hands hand-made mouse events straight to the slider.
 */
#include <gtest/gtest.h>

#include "ui/look/DrawingHelpers.h"
#include "ui/look/LayerCache.h"
#include "ui/look/QSWheelSlider.h"
#include "ui/look/ThemeTables.h"
#include "LookTestSupport.h"

TEST (SoftDots, SpriteFallsOffFromTheCentre)
{
    const auto& linear = softDotSprite (0xff336699, 1);
    const auto& quadratic = softDotSprite (0xff336699, 0);
    ASSERT_EQ (linear.getWidth(), 64);
    ASSERT_EQ (linear.getHeight(), 64);

    // With 64 pixels a side the centre falls between pixels 31 and 32, so these four are equally
    // near it, about 0.707 pixels away. That fits the numbers: 255 * (1 - 0.707 / 32) is about
    // 249, and squaring the factor gives about 244.
    for (auto [x, y] : { std::pair { 31, 31 }, { 32, 31 }, { 31, 32 }, { 32, 32 } })
    {
        EXPECT_EQ (linear.getPixelAt (x, y).getAlpha(), 249);
        EXPECT_EQ (quadratic.getPixelAt (x, y).getAlpha(), 244);
    }

    for (auto [x, y] : { std::pair { 0, 0 }, { 63, 0 }, { 0, 63 }, { 63, 63 } })
        EXPECT_EQ (linear.getPixelAt (x, y).getAlpha(), 0);

    const auto centre = linear.getPixelAt (32, 32);
    EXPECT_NEAR (centre.getRed(), 0x33, 1); // stored premultiplied
    EXPECT_NEAR (centre.getBlue(), 0x99, 1);
}

TEST (SoftDots, CacheSharesByRgbAndDropsTheOldestAfter48)
{
    // Distinct colours that no other test uses.
    auto colour = [] (int i) { return 0xff000000u | (0x5a0000u + (juce::uint32) i); };

    const auto* first = &softDotSprite (colour (0), 0);
    EXPECT_EQ (&softDotSprite (colour (0) & 0x40ffffffu, 0), first) << "alpha is not part of the key";
    // This copy shares the cached sprite's pixel data and keeps it alive after the cache lets go,
    // so a sprite built later can't turn up at the same address and compare equal by accident.
    const auto firstPixels = softDotSprite (colour (0), 0);

    // Colours 1 to 47 join colour 0, which makes 48 entries and fills the cache exactly.
    for (int i = 1; i < 48; ++i)
        softDotSprite (colour (i), 0);

    EXPECT_TRUE (softDotSprite (colour (0), 0) == firstPixels) << "still cached after 48 sprites";

    // Colour 0 was looked up just above and is still the one to go, so age counts from when a
    // sprite was made and a hit doesn't renew it.
    softDotSprite (colour (48), 0); // the 49th distinct entry drops the oldest
    EXPECT_FALSE (softDotSprite (colour (0), 0) == firstPixels);
}

TEST (SoftDots, InvisibleDotsDrawNothing)
{
    // Two colours with zero alpha and one opaque colour with a radius too small to see.
    for (auto [radius, colour] : { std::pair { 10.0f, 0x00ffffffu }, { 0.1f, 0xffffffffu }, { 10.0f, 0x00ff00ffu } })
    {
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        drawSoftDot (g, 20.0f, 20.0f, radius, colour, 0);
        g.setColour (juce::Colours::white);
        g.fillRect (0, 0, 1, 1); // opacity must still be 1
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 255);
        // The one visible pixel is the white one filled above, so the dot itself left nothing.
        EXPECT_EQ (looktest::visiblePixels (image), 1);
    }

    const auto dot = looktest::render (40, 40, [] (juce::Graphics& g) { drawSoftDot (g, 20.0f, 20.0f, 10.0f, 0x80ffffff, 1); });
    // Alpha 0x80 is about half of 255, so roughly 120 is expected; the tolerance of 8 leaves room
    // for scaling the sprite.
    EXPECT_NEAR (dot.getPixelAt (20, 20).getAlpha(), 0.5 * 240, 8); // half the sprite's alpha near its centre
    EXPECT_EQ (dot.getPixelAt (2, 2).getAlpha(), 0);
}

TEST (Detents, FollowInWholeStepsAndReportOnce)
{
    std::vector<int> reported;
    // The callback is shared by the whole program and this lambda refers to a local vector, so it
    // must be cleared before the test returns.
    detentCallback() = [&] (int direction) { reported.push_back (direction); };

    struct Row { float shown, target, step, expected; std::vector<int> detents; };
    // From 0 towards 35 in steps of 10, three whole steps fit: the value stops at 30 and reports
    // one +1, not three. A gap below one step moves nothing, and the very large gaps of 1000 and
    // 901 land on the target without a report. Steps count from the shown value, not from
    // multiples of the step, so 5 reaches 15.
    const Row rows[] = { { 0.0f, 35.0f, 10.0f, 30.0f, { 1 } }, { 0.0f, 1000.0f, 10.0f, 1000.0f, {} },
                         { 0.0f, 9.0f, 10.0f, 0.0f, {} }, { 50.0f, 12.0f, 10.0f, 20.0f, { -1 } },
                         { 0.0f, -901.0f, 10.0f, -901.0f, {} }, { 5.0f, 15.0f, 10.0f, 15.0f, { 1 } } };

    for (auto& row : rows)
    {
        reported.clear();
        auto shown = row.shown;
        followWithDetents (shown, row.target, row.step);
        EXPECT_FLOAT_EQ (shown, row.expected) << row.shown << " -> " << row.target;
        EXPECT_EQ (reported, row.detents) << row.shown << " -> " << row.target;
    }

    detentCallback() = nullptr;
    auto shown = 0.0f;
    followWithDetents (shown, 35.0f, 10.0f); // no callback: still moves
    EXPECT_FLOAT_EQ (shown, 30.0f);
}

TEST (LevelRamp, StopsAndLimits)
{
    const juce::uint32 base = 0xff3d7bff;
    // The ramp's stops are 0 (darkened base), 0.55 (base), 0.78 (lifted base) and 1 (white);
    // levels outside 0 to 1 are clamped.
    EXPECT_EQ (levelRampColour (0.0f, base), scaleChannels (base, 0.5714286f));
    EXPECT_EQ (levelRampColour (-1.0f, base), levelRampColour (0.0f, base));
    EXPECT_EQ (levelRampColour (0.55f, base), base);
    EXPECT_EQ (levelRampColour (0.78f, base), liftChannels (base, 0.6451613f));
    EXPECT_EQ (levelRampColour (1.0f, base), 0xffffffffu);
    EXPECT_EQ (levelRampColour (2.0f, base), 0xffffffffu);

    // Half way through the first segment is half way between dark and base.
    const juce::Colour mid (levelRampColour (0.275f, base)), dark (scaleChannels (base, 0.5714286f)), b (base);
    EXPECT_NEAR (mid.getRed(), (dark.getRed() + b.getRed()) / 2.0, 1.0);
    EXPECT_NEAR (mid.getBlue(), (dark.getBlue() + b.getBlue()) / 2.0, 1.0);
}

TEST (Stars, PathPointsUpAndFlameStarDraws)
{
    const auto star = starPath (50.0f, 50.0f, 20.0f, 8.0f, 0.0f);
    const auto bounds = star.getBounds();
    // The tip lies one outer radius above the centre: 50 - 20 = 30.
    EXPECT_NEAR (bounds.getY(), 30.0f, 1e-3f);
    EXPECT_NEAR (bounds.getCentreX(), 50.0f, 1e-3f);
    EXPECT_TRUE (star.contains (50.0f, 50.0f));
    // This point is 19 below the centre, inside the outer radius of 20, so only the notch between
    // the tips can leave it empty.
    EXPECT_FALSE (star.contains (50.0f, 69.0f)); // between the two lower tips

    auto flame = [] (float time) {
        return looktest::render (80, 80, [time] (juce::Graphics& g) { drawFlameStar (g, { 40.0f, 44.0f }, 14.0f, time, 0xff3d7bff); });
    };
    EXPECT_GT (looktest::visiblePixels (flame (0.0f)), 300);
    // Equal times must give equal pictures: the drawing may depend on its arguments but not on a
    // clock or on earlier calls.
    EXPECT_TRUE (looktest::samePixels (flame (0.5f), flame (0.5f)));
    EXPECT_FALSE (looktest::samePixels (flame (0.0f), flame (0.5f)));
}

TEST (Grain, FourFixedTextures)
{
    // The index wraps round the four textures, for negative numbers too: 5 gives 1 and -4 gives 0.
    EXPECT_TRUE (grainTexture (5) == grainTexture (1));
    EXPECT_TRUE (grainTexture (-4) == grainTexture (0));
    EXPECT_FALSE (grainTexture (0) == grainTexture (1));

    const auto& first = grainTexture (0);
    ASSERT_EQ (first.getWidth(), 192);
    ASSERT_EQ (first.getHeight(), 192);
    EXPECT_EQ (first.getPixelAt (0, 0).getAlpha(), 93);
    // At alpha 93 one stored step is worth about 255 / 93 = 2.7 once read back straight, hence the
    // tolerance of 3.
    EXPECT_NEAR (first.getPixelAt (0, 0).getRed(), 2, 3); // stored premultiplied, read back straight

    // A second set is built from scratch, so matching pixels show that the grain comes out the
    // same each time.
    const auto again = makeGrainTextures();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (looktest::samePixels (again[(size_t) i], grainTexture (i))) << i;
    EXPECT_FALSE (looktest::samePixels (again[1], again[2]));
}

TEST (Cursors, StylesAndPictures)
{
    // These two styles have no picture; makeCursor answers them with system cursors, as the end of
    // this test checks.
    EXPECT_FALSE (cursorImage (-4, 0xff3d7bff).isValid());
    EXPECT_FALSE (cursorImage (1, 0xff3d7bff).isValid());

    for (int style : { 2, 3, 4, 9 })
    {
        const auto picture = cursorImage (style, 0xff3d7bff);
        ASSERT_TRUE (picture.isValid());
        EXPECT_EQ (picture.getWidth(), 32);
        EXPECT_EQ (picture.getHeight(), 32);
        EXPECT_GT (looktest::visiblePixels (picture), 40) << style;
    }

    // Style 9 is drawn just like style 4.
    EXPECT_TRUE (looktest::samePixels (cursorImage (9, 0xff3d7bff), cursorImage (4, 0xff3d7bff)));

    // Pixel arrow: black border cells and brightened inner cells, drawn in 2 x 2 blocks.
    const auto arrow = cursorImage (3, 0xff3d7bff);
    // Pixels (0, 0) and (1, 1) lie in the same block, cell (0, 0). Pixel (2, 4) is cell (1, 2),
    // inside the arrow, and (2, 0) is cell (1, 0), outside it.
    EXPECT_EQ (arrow.getPixelAt (0, 0).getARGB(), 0xff000000u);
    EXPECT_EQ (arrow.getPixelAt (1, 1).getARGB(), 0xff000000u);
    EXPECT_EQ (arrow.getPixelAt (2, 4).getARGB(), liftChannels (0xff3d7bff, 0.7142857f));
    EXPECT_EQ (arrow.getPixelAt (2, 0).getAlpha(), 0);

    const auto dot = cursorImage (4, 0xff3d7bff);
    EXPECT_EQ (dot.getPixelAt (16, 16).getARGB(), 0xffffffffu);

    EXPECT_TRUE (makeCursor (-4, 0) == juce::MouseCursor (juce::MouseCursor::NormalCursor));
    EXPECT_TRUE (makeCursor (1, 0) == juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
}

TEST (RaisedPanel, PressedHasNoDropShadowNorHighlight)
{
    const juce::Rectangle<float> box (10.0f, 10.0f, 80.0f, 30.0f);
    auto panel = [&] (bool pressed, float depth) {
        return looktest::render (100, 60, [&] (juce::Graphics& g) { drawRaisedPanel (g, box, 6.0f, 0xff2b3048, pressed, depth); });
    };

    const auto raised = panel (false, 2.0f), pressed = panel (true, 2.0f), flat = panel (false, 0.0f);
    // The box ends at y = 40, so row 43 can only be coloured by the shadow; a pressed panel or a
    // depth of 0 leaves it clear.
    EXPECT_GT (raised.getPixelAt (50, 43).getAlpha(), 0) << "shadow below the face";
    EXPECT_EQ (pressed.getPixelAt (50, 43).getAlpha(), 0);
    EXPECT_EQ (flat.getPixelAt (50, 43).getAlpha(), 0);

    // Pressed faces are darker at the top than at the bottom; raised ones lighter.
    EXPECT_GT (raised.getPixelAt (50, 14).getBrightness(), raised.getPixelAt (50, 37).getBrightness());
    EXPECT_LT (pressed.getPixelAt (50, 14).getBrightness(), pressed.getPixelAt (50, 37).getBrightness());
}

TEST (NativeImageCache, ConvertsOncePerPictureObject)
{
    NativeImageCache cache;
    juce::Image source (juce::Image::ARGB, 8, 8, true, juce::SoftwareImageType());
    source.setPixelAt (1, 1, juce::Colours::red);

    const auto first = cache.get (source);
    EXPECT_EQ (first.getPixelAt (1, 1), juce::Colours::red);

    source.setPixelAt (2, 2, juce::Colours::blue); // same object: the copy is kept as it was
    // A picture is recognised by its pixel data object, not by its content, so painting into a
    // picture already cached doesn't show. A changed picture has to arrive as a new object, like
    // the copy below.
    EXPECT_TRUE (cache.get (source) == first);
    EXPECT_NE (cache.get (source).getPixelAt (2, 2), juce::Colours::blue);

    const auto other = source.createCopy();
    EXPECT_FALSE (cache.get (other) == first);
    EXPECT_EQ (cache.get (other).getPixelAt (2, 2), juce::Colours::blue);
    EXPECT_FALSE (cache.get (juce::Image()).isValid());
}

TEST (LayerCache, StorePixelsCopiesTheOverlap)
{
    LayerCache slot;
    slot.picture = juce::Image (juce::Image::ARGB, 10, 6, true);
    slot.renderCount = 3;
    // Shares the slot's pixel data, so the comparison below fails if storePixels swaps the picture
    // instead of writing into it.
    const auto before = slot.picture;

    juce::Image rendered (juce::Image::ARGB, 8, 12, false);
    // The image was created without clearing, so each pixel has to be set before it is read.
    rendered.clear (rendered.getBounds(), juce::Colours::green);
    slot.storePixels (rendered);

    EXPECT_TRUE (slot.picture == before) << "the slot keeps its own picture";
    // The overlap of 10 x 6 and 8 x 12 is 8 x 6: (7, 5) is its last pixel, and column 8 is the
    // first left untouched.
    EXPECT_EQ (slot.picture.getPixelAt (7, 5), juce::Colours::green);
    EXPECT_EQ (slot.picture.getPixelAt (8, 0).getAlpha(), 0);
    EXPECT_EQ (slot.renderCount, 3);
}

TEST (QSWheelSlider, PlainWheelScrollsThePageModifiersMoveTheSlider)
{
    struct Page : juce::Component
    {
        int wheels = 0;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    } page;

    QSWheelSlider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5);
    page.setBounds (0, 0, 200, 100);
    slider.setBounds (0, 0, 200, 30);
    // The page becomes the slider's parent but doesn't own it. The slider is declared later and so
    // is destroyed first, while its parent still exists.
    page.addAndMakeVisible (slider);

    juce::int64 clock = 1000;
    auto wheelWith = [&] (juce::ModifierKeys mods, float dx, float dy)
    {
        const juce::Time when (clock += 100); // the slider ignores a second wheel event of the same time
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f }, mods,
                                      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, when, { 10.0f, 10.0f }, when, 1, false);
        juce::MouseWheelDetails wheel { dx, dy, false, false, false };
        slider.mouseWheelMove (event, wheel);
    };

    wheelWith ({}, 0.0f, 0.5f);
    EXPECT_EQ (page.wheels, 1);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5);

    wheelWith (juce::ModifierKeys::shiftModifier, 0.0f, 0.5f);
    EXPECT_GT (slider.getValue(), 0.5);
    const auto afterShift = slider.getValue();

    wheelWith (juce::ModifierKeys::ctrlModifier, -0.5f, 0.0f); // horizontal counts when vertical is still
    // Only a change is asserted here, not its direction.
    EXPECT_NE (slider.getValue(), afterShift);
    // Still 1: wheel events that move the slider don't reach the page as well.
    EXPECT_EQ (page.wheels, 1);

    slider.setEnabled (false);
    wheelWith (juce::ModifierKeys::altModifier, 0.0f, 0.5f);
    EXPECT_EQ (page.wheels, 2) << "a disabled slider hands the wheel on";
}
