/*
 * Paints the pad into off-screen ARGB pictures and judges the result in two ways: by the render
 * counters of its cached layers, and by the colour or alpha of chosen pixels. A test sets fields
 * of the look record, the pad or a few globals, paints, and compares with an earlier paint or a
 * table of expected values. The counters only grow, so most tests take one before a change and
 * look at the difference after it. Painting goes either through the whole pad, which uses the
 * caches, or through a single painter called directly on a small area.
 */
#include <gtest/gtest.h>

#include "PadTestSupport.h"
#include "ui/look/LookTestSupport.h"
#include "skins/model/SkinModel.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"

#include <cmath>
#include <functional>

namespace
{
using looktest::samePixels;

/** A pad painted into pictures at a fixed scale; animations off so that nothing moves between paints. */
struct LiveLayers : ::testing::Test
{
    // The bounds are the frame's own 1320 x 990, so mouse points, clips and control rectangles can
    // all be given in frame units without conversion.
    LiveLayers()
    {
        look.animate = false;
        pad.setBounds (0, 0, 1320, 990);
    }

    // These three globals outlive the fixture and would leak into the next test. They are set to
    // fixed values, not to what was found at the start, so a test that changes another global has
    // to put it back itself.
    ~LiveLayers() override
    {
        currentLanguage = 0;
        LookState::stickCap = -1;
        activeSkinSeed = 1234;
    }

    /** Paints the whole pad (or only the clip, in frame units) at the scale. */
    juce::Image paint (float scale = 0.5f, juce::Rectangle<int> clip = { 0, 0, 1320, 990 })
    {
        // The picture starts fully transparent, so alpha 0 later means that nothing was painted
        // there. At scale 0.5 it is 660 x 495.
        juce::Image image (juce::Image::ARGB, juce::roundToInt (1320.0f * scale), juce::roundToInt (990.0f * scale), true);
        juce::Graphics g (image);
        // The scale has to be added before the clip is reduced. In the other order the clip would
        // be read in picture pixels instead of frame units.
        g.addTransform (juce::AffineTransform::scale (scale));
        g.reduceClipRegion (clip);
        pad.paintEntireComponent (g, false);
        return image;
    }

    void hover (juce::Point<float> p) { mouse.move (p); }

    /** Render counts of the pills 17, 19 and 20. */
    std::array<int, 3> pillRenders() const
    {
        // The array order, 17 then 19 then 20, is the order of the extraRenders columns that are
        // compared with it.
        return { pad.controlLayers[17].renderCount, pad.controlLayers[19].renderCount, pad.controlLayers[20].renderCount };
    }

    /** Paints one painter into a picture of the frame area at the scale. */
    static juce::Image paintArea (juce::Rectangle<float> area, float scale, const std::function<void (juce::Graphics&)>& painter)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (area.getWidth() * scale), juce::roundToInt (area.getHeight() * scale), true);
        juce::Graphics g (image);
        // Moves the area's corner to (0, 0) first and scales afterwards, so the painter can keep
        // drawing in frame coordinates. With the area at (1140, 100) and scale 4, frame point
        // (1202, 122.5) lands on pixel (248, 90).
        g.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale));
        painter (g);
        return image;
    }

    // Applies the same mapping as paintArea to one point, so area and scale must be the ones the
    // picture was painted with. Rounding down picks the pixel that contains the point.
    static juce::Colour pixelAt (const juce::Image& image, juce::Rectangle<float> area, float scale, juce::Point<float> framePoint)
    {
        return image.getPixelAt ((int) std::floor ((framePoint.x - area.getX()) * scale), (int) std::floor ((framePoint.y - area.getY()) * scale));
    }

    // Alpha up to 8 of 255 counts as empty, so a faint trace does not pass for drawing. The search
    // stops at the first pixel above that.
    static bool anyOpaque (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 8)
                    return true;

        return false;
    }

    // The order of these members matters: the pad is built with the address of look and the mouse
    // with a reference to the pad, and members are built from top to bottom and destroyed in
    // reverse.
    LookRecord look;
    QSPad pad { &look };
    padtest::Mouse mouse { pad };
};
} // namespace

TEST_F (LiveLayers, SteadyLayersRenderOnceAndHoverRerendersOnlyItsButton)
{
    // The first paint fills every layer and the second must find all keys unchanged, so a count of
    // 2 below would mean that a key is unstable between equal paints.
    paint();
    paint();

    for (int i : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 19, 20 })
        EXPECT_EQ (pad.controlLayers[(size_t) i].renderCount, 1) << "control " << i;

    EXPECT_EQ (pad.lightBarLayer.renderCount, 1);
    EXPECT_EQ (pad.homeLayer.renderCount, 1);

    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ (pad.stickLayers[(size_t) s].renderCount, 1) << "well " << s;
        EXPECT_EQ (pad.stickCaps[(size_t) s].renderCount, 1) << "cap " << s;
    }

    // The hover changes the key of control 0 once. Of the two paints that follow, the first
    // renders it again and the second reuses it, which gives 2 and not 3.
    hover (pad.controlRects[0].getCentre());
    paint();
    paint();
    EXPECT_EQ (pad.controlLayers[0].renderCount, 2);

    for (int i : { 1, 2, 3, 4, 5, 6, 7, 8, 9 })
        EXPECT_EQ (pad.controlLayers[(size_t) i].renderCount, 1) << "control " << i;

    // A pressed button is painted directly until its spring settles, so the cache is left alone.
    pad.pressRipple (5);
    paint();
    // A tick this short leaves the press still moving, so both paints around it meet an unsettled
    // button and neither may touch the cached layer.
    pad.tick (0.02f);
    paint();
    EXPECT_EQ (pad.controlLayers[5].renderCount, 1);
}

// Applies one change at a time to the same pad and checks how many renders each pill needs for it.
// The changes add up: the effect stays off while the language and the skin colour change.
TEST_F (LiveLayers, EachPillRepaintsOnlyWhenItsOwnKeyChanges)
{
    struct Row
    {
        const char* change;
        std::function<void (LiveLayers&)> apply;
        std::array<int, 3> extraRenders; // pills 17, 19, 20
    };

    // Leaving the hover costs a second render although the pill looks as it did before, because a
    // slot holds one picture and does not keep the earlier one. The language and the skin colour
    // are part of all three keys, the effect only of pill 17's.
    const Row rows[] = {
        { "hover the left stick pill", [] (LiveLayers& t) { t.hover (t.pad.controlRects[19].getCentre()); }, { 0, 1, 0 } },
        { "hover leaves it", [] (LiveLayers& t) { t.hover ({ 20.0f, 960.0f }); }, { 0, 1, 0 } },
        { "right stick mode", [] (LiveLayers& t) { t.pad.stickStuck[1] = ! t.pad.stickStuck[1]; }, { 0, 0, 1 } },
        { "effect off", [] (LiveLayers& t) { t.pad.fxOn = false; }, { 1, 0, 0 } },
        { "language", [] (LiveLayers& t) { currentLanguage = 6; }, { 1, 1, 1 } },
        { "skin colour", [] (LiveLayers& t) { t.look.skinColour = 0xffff8fd1; }, { 1, 1, 1 } },
        { "nothing", [] (LiveLayers&) {}, { 0, 0, 0 } },
    };

    // Fills the slots first, so that the first row measures its own change and not the initial
    // render.
    paint();

    for (auto& row : rows)
    {
        const auto before = pillRenders();
        row.apply (*this);
        paint();
        const auto after = pillRenders();

        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ (after[k] - before[k], row.extraRenders[k]) << row.change << ", pill " << k;
    }

    // A paint whose clip misses the pills leaves their slots as they were, even with a changed key.
    const auto before = pillRenders();
    // The rows left the effect off, so switching it on gives pill 17 a different key. The pills
    // start at y 636, far below the 300 x 300 clip. Both the counter and the stored key must stay,
    // so that the next paint that does reach the pill still sees a difference.
    const auto key = pad.controlLayers[17].key;
    pad.fxOn = true;
    paint (0.5f, { 0, 0, 300, 300 });
    EXPECT_EQ (pillRenders(), before);
    EXPECT_EQ (pad.controlLayers[17].key, key);
}

// Calls the cap's cache directly, without painting the pad, to pin down the picture's size, its
// origin and the inputs that force a new render.
TEST_F (LiveLayers, CapPictureSizeAndKey)
{
    struct Row { float press, scale; int w, h; float origin; };
    // The origin is -(r + 6) in frame units and does not grow with the scale: it is -42 at scale 1
    // and at scale 2. Pressed fully, 2 x 33.48 + 12 = 78.96 becomes 79 pixels wide and 81.96
    // becomes 82 high. At 0.25 the sizes are 84 x 0.25 = 21 and 94 x 0.25 = 23.5, which becomes
    // 24.
    const Row rows[] = {
        { 0.0f, 1.0f, 84, 94, -42.0f },     // (2r + 12) x (2r + t + 12) at r 36, t 10
        { 0.0f, 2.0f, 168, 188, -42.0f },
        { 1.0f, 1.0f, 79, 82, -39.48f },    // r 33.48, t 3
        { 0.0f, 0.1f, 21, 24, -42.0f },     // used as 0.25
    };

    for (auto& r : rows)
    {
        pad.updateStickCapPicture (0, 0xff303030, r.press, false, r.scale);
        const auto& slot = pad.stickCaps[0];
        EXPECT_EQ (slot.picture.getWidth(), r.w) << r.press << " @ " << r.scale;
        EXPECT_EQ (slot.picture.getHeight(), r.h) << r.press << " @ " << r.scale;
        EXPECT_NEAR (slot.originX, r.origin, 1.0e-4f);
        EXPECT_NEAR (slot.originY, r.origin, 1.0e-4f);
    }

    // The same inputs reuse the picture; each key value makes a new one.
    auto& slot = pad.stickCaps[0];
    // The loop above ended on another scale, so this call renders the reference picture. The count
    // is taken only after it.
    pad.updateStickCapPicture (0, 0xff303030, 0.0f, false, 1.0f);
    const auto base = slot.renderCount;
    pad.updateStickCapPicture (0, 0xff303030, 0.0f, false, 1.0f);
    pad.updateStickCapPicture (0, 0xff303030, 0.01f, false, 1.0f);   // rounds to the same 1/32 step
    pad.updateStickCapPicture (0, 0xff303030, 0.0f, false, 1.0004f); // the same scale step
    EXPECT_EQ (slot.renderCount, base);

    // Each entry repeats the values of the one before and changes a single input, so a render can
    // be traced to that input. A press of 0.04 is 1.28 steps of 1/32 and rounds to step 1, unlike
    // 0.01 above, which is 0.32 and rounds to 0. The last two change no argument: they show that
    // the key also reads the skin colour and the cap setting.
    const std::function<void()> changes[] = {
        [this] { pad.updateStickCapPicture (0, 0xff303030, 0.0f, true, 1.0f); },
        [this] { pad.updateStickCapPicture (0, 0xff303031, 0.0f, true, 1.0f); },
        [this] { pad.updateStickCapPicture (0, 0xff303031, 0.04f, true, 1.0f); },
        [this] { pad.updateStickCapPicture (0, 0xff303031, 0.04f, true, 1.002f); },
        [this] { look.skinColour = 0xff3fe0b0; pad.updateStickCapPicture (0, 0xff303031, 0.04f, true, 1.002f); },
        [this] { LookState::stickCap = 5; pad.updateStickCapPicture (0, 0xff303031, 0.04f, true, 1.002f); },
    };

    for (size_t k = 0; k < std::size (changes); ++k)
    {
        const auto before = slot.renderCount;
        changes[k]();
        EXPECT_EQ (slot.renderCount, before + 1) << "change " << k;
    }
}

// Follows one stick from idle to active to far out. Position alone must not cost a render; only
// the change between idle and active does, and only for that stick's cap.
TEST_F (LiveLayers, MovingASticksReusesItsPicturesUntilItTurnsActive)
{
    paint();
    ASSERT_EQ (pad.stickCaps[0].renderCount, 1);

    // |x| + |y| = 0.03 is still idle: the cap only moves.
    pad.setStick (0, 0.03f, 0.0f);
    paint();
    EXPECT_EQ (pad.stickCaps[0].renderCount, 1);
    EXPECT_EQ (pad.stickLayers[0].renderCount, 1);

    // The detour through 0.02 is needed because setStick ignores a change below 0.0005. Going
    // straight from 0.03 to 0.0301 would leave the stick where it was, still idle.
    pad.setStick (0, 0.02f, 0.0f);
    pad.setStick (0, 0.0301f, 0.0f);
    paint();
    EXPECT_EQ (pad.stickCaps[0].renderCount, 2);

    // The stick was active already, so even a long move only places the same cap picture
    // elsewhere. The well and the other stick's cap keep their first picture.
    pad.setStick (0, 0.8f, -0.5f);
    paint();
    EXPECT_EQ (pad.stickCaps[0].renderCount, 2);
    EXPECT_EQ (pad.stickLayers[0].renderCount, 1);
    EXPECT_EQ (pad.stickCaps[1].renderCount, 1);
}

// Checks which emblem number wins between the user's setting, the finish and the rolled seed, and
// then what the painted cap looks like for some numbers.
TEST_F (LiveLayers, CapStyleInEffect)
{
    // A rolled seed with an emblem (shape 1..12).
    std::int32_t rolled = 0;
    // Takes the first seed whose skin has an emblem. The scan starts at 1, so 0 can stand for none
    // found, and the assertion then ends the test before the table is used.
    for (std::int32_t s = 1; s < 4000 && rolled == 0; ++s)
        if (decodeSkin (s).stickShape != 0)
            rolled = s;
    ASSERT_NE (rolled, 0);
    const auto rolledShape = decodeSkin (rolled).stickShape;

    struct Row { int setting, finish; int expected; };
    // A setting of -1 means automatic; anything from 0 up is returned unchanged. In automatic mode
    // the seed's shape counts with finish 18 but not with finish 0, although the same seed is
    // active in every row.
    const Row rows[] = {
        { -1, 0, 0 },              // automatic on a classic shell: no emblem
        { -1, 18, rolledShape },   // automatic on a rolled shell: its shape
        { 0, 18, 0 },              // the setting overrides the rolled shape
        { 7, 0, 7 },
        { 13, 18, 13 },            // out of range passes through; the cap draws no emblem for it
    };

    activeSkinSeed = rolled;

    for (auto& r : rows)
    {
        LookState::stickCap = r.setting;
        look.finish = r.finish;
        EXPECT_EQ (pad.effectiveCapStyle(), r.expected) << r.setting << " on " << r.finish;
    }

    // Style 13 and more paints the plain cap, an emblem style paints something else.
    look.finish = 0;
    // The cap is painted around (0, 0) with radius 36 and thickness 10, so this area holds it with
    // room on every side.
    const auto area = juce::Rectangle<float> (-45.0f, -45.0f, 90.0f, 100.0f);
    const auto capWith = [&] (int style)
    {
        LookState::stickCap = style;
        return paintArea (area, 2.0f, [&] (juce::Graphics& g) { pad.paintStickCap (g, {}, 36.0f, 10.0f, 0xff303440, false, false, {}); });
    };
    const auto plain = capWith (0);
    EXPECT_TRUE (samePixels (plain, capWith (13)));
    EXPECT_FALSE (samePixels (plain, capWith (2)));
    EXPECT_FALSE (samePixels (plain, capWith (3)));
}

// Borrowing the left stick for another drawing must not disturb a gesture in progress, so the
// whole stick state is compared before and after.
TEST_F (LiveLayers, CloseUpPaintsTheLeftStickAndPutsItBack)
{
    paint (0.5f); // gives the pad a body picture

    // The pointer holds the left stick away from the centre.
    const auto cap = padtest::capOf (pad, 0);
    // Pressing on the cap and dragging leaves the stick held with its gesture open. This is the
    // state that is easiest to damage.
    mouse.down (cap);
    mouse.drag (cap + juce::Point<float> (12.0f, -8.0f));
    const auto before = pad.getStickState (0);
    ASSERT_TRUE (before.held);
    const auto clickBefore = pad.stickClick[0];

    juce::Image image (juce::Image::ARGB, 400, 200, true);
    {
        juce::Graphics g (image);
        // The position asked for, -0.7 and 0.4, is far from the held one, which is near 0.57 and
        // 0.38 (12 and 8 units of 21). If it stayed behind in the stick, the comparison below
        // would show it.
        pad.paintSticksCloseUp (g, { 0.0f, 0.0f, 400.0f, 200.0f }, -0.7f, 0.4f, 1.0f);
    }

    const auto after = pad.getStickState (0);
    EXPECT_EQ (after.x, before.x);
    EXPECT_EQ (after.y, before.y);
    EXPECT_EQ (after.held, before.held);
    EXPECT_EQ (after.returning, before.returning);
    EXPECT_EQ (pad.stickClick[0], clickBefore);
    EXPECT_TRUE (pad.isGestureOpen (0));
    // A box of 20 x 20 pixels around the middle of the 400 x 200 picture.
    EXPECT_TRUE (anyOpaque (image, { 190, 90, 20, 20 }));

    // A zero-height area draws nothing and still leaves the stick alone.
    juce::Image empty (juce::Image::ARGB, 200, 200, true);
    {
        juce::Graphics g (empty);
        pad.paintSticksCloseUp (g, { 0.0f, 50.0f, 200.0f, 0.0f }, 0.5f, 0.5f, 0.0f);
    }
    EXPECT_FALSE (anyOpaque (empty, empty.getBounds()));
    EXPECT_EQ (pad.getStickState (0).x, before.x);
}

TEST_F (LiveLayers, WindowButtonGlyphsTakeTheirHoverColours)
{
    look.skinColour = 0xff3fe0b0;
    const auto area = juce::Rectangle<float> (1140.0f, 100.0f, 90.0f, 56.0f);
    // One point on each glyph: the first is 5.5 above the centre of control 21, the second 3 below
    // the centre of control 22. At scale 4 they fall on pixels (248, 90) and (104, 124).
    const juce::Point<float> powerBar (1202.0f, 122.5f), minimiseBar (1166.0f, 131.0f);

    struct Row { int hovered; juce::uint32 power, minimise; };
    // Both glyphs share one idle grey. Hovering 21 gives it a fixed red, while 22 takes the skin
    // colour set above, and the glyph that is not hovered must stay grey.
    const Row rows[] = { { -1, 0xff9aa0b0, 0xff9aa0b0 }, { 21, 0xffff5f6d, 0xff9aa0b0 }, { 22, 0xff9aa0b0, 0xff3fe0b0 } };

    // Has to come before the hovers, since controls 21 and 22 are inactive without it and could
    // not be hit.
    pad.showWindowButtons = true;

    for (auto& r : rows)
    {
        hover (r.hovered < 0 ? juce::Point<float> (20.0f, 960.0f) : pad.controlRects[(size_t) r.hovered].getCentre());
        // Confirms that the pointer really reached the wanted control. Without this a wrong
        // rectangle would look like a wrong colour.
        ASSERT_EQ (pad.getHoverControl(), r.hovered);
        const auto image = paintArea (area, 4.0f, [this] (juce::Graphics& g) { pad.paintWindowButtons (g); });
        EXPECT_EQ (pixelAt (image, area, 4.0f, powerBar).getARGB(), r.power) << "hover " << r.hovered;
        EXPECT_EQ (pixelAt (image, area, 4.0f, minimiseBar).getARGB(), r.minimise) << "hover " << r.hovered;
    }

    // Without the flag the pad draws neither button and they cannot be hovered.
    pad.showWindowButtons = false;
    hover (pad.controlRects[21].getCentre());
    EXPECT_EQ (pad.getHoverControl(), -1);
}

// The level is written straight into the pad and no tick runs, so this tests the painter's own
// mapping from level to columns. Values outside 0 to 1 behave like the nearest end, and 0.005 is
// still too quiet for a dot.
TEST_F (LiveLayers, LevelDotColumns)
{
    struct Row { float level; int columns; };
    const Row rows[] = { { 0.0f, 0 }, { 0.005f, 0 }, { 0.1f, 1 }, { 0.3f, 2 }, { 0.5f, 4 }, { 0.65f, 5 }, { 2.0f, 5 }, { -0.5f, 0 } };
    const auto area = juce::Rectangle<float> (630.0f, 590.0f, 60.0f, 40.0f);

    for (auto& r : rows)
    {
        pad.level = r.level;
        const auto image = paintArea (area, 4.0f, [this] (juce::Graphics& g) { pad.paintLevelDots (g); });
        int lit = 0;

        // Samples one dot per column, 7.8 units apart. For k = 0 the point (645.6, 599.6) becomes
        // pixel (62, 38). The alpha limit of 100 keeps a weakly drawn dot from counting as lit.
        // Only the number of lit columns is compared.
        for (int k = 0; k < 5; ++k)
            lit += pixelAt (image, area, 4.0f, { 644.0f + 7.8f * (float) k + 1.6f, 599.6f }).getAlpha() > 100 ? 1 : 0;

        EXPECT_EQ (lit, r.columns) << "level " << r.level;
    }
}

TEST_F (LiveLayers, RumbleArcsFollowEachGripAlone)
{
    struct Row { float left, right; bool leftDrawn, rightDrawn; };
    // The value 0.009 lies below the drawing threshold. The third row pairs it with a strong left
    // side, so a grip that borrowed its neighbour's level would fail.
    const Row rows[] = { { 0.8f, 0.0f, true, false }, { 0.0f, 0.8f, false, true }, { 0.5f, 0.009f, true, false }, { 0.009f, 0.009f, false, false } };
    const auto leftStrip = speakerStripPath (0, 0).getBounds(), rightStrip = speakerStripPath (1, 0).getBounds();
    // The two areas mirror each other: each starts 2 units from the inner edge of its speaker
    // strip, is 96 wide and reaches 90 above and below the strip's middle.
    const auto leftArea = juce::Rectangle<float> (leftStrip.getRight() + 2.0f, leftStrip.getCentreY() - 90.0f, 96.0f, 180.0f);
    const auto rightArea = juce::Rectangle<float> (rightStrip.getX() - 98.0f, rightStrip.getCentreY() - 90.0f, 96.0f, 180.0f);
    pad.rumbleTime = 0.3f;

    for (auto& r : rows)
    {
        pad.rumbleLevel[0] = r.left;
        pad.rumbleLevel[1] = r.right;
        const auto image = paintArea ({ 0.0f, 0.0f, 1320.0f, 990.0f }, 0.5f, [this] (juce::Graphics& g) { pad.paintGripRumble (g); });
        // The factor must equal the scale given to paintArea just above. Rounding outwards keeps
        // arcs on the border inside the searched box.
        const auto inPixels = [] (juce::Rectangle<float> a) { return (a * 0.5f).getSmallestIntegerContainer(); };
        EXPECT_EQ (anyOpaque (image, inPixels (leftArea)), r.leftDrawn) << r.left << " / " << r.right;
        EXPECT_EQ (anyOpaque (image, inPixels (rightArea)), r.rightDrawn) << r.left << " / " << r.right;
    }
}

TEST_F (LiveLayers, SpeakerMeterLightsFromTheBottomRow)
{
    const auto strip = speakerStripPath (0, 0).getBounds();
    // Repeats the dot grid's row count: a strip 110 high gives (110 - 10) / 9.5 = 10.5, so 10
    // rows. More than 4 are required so that lit and dark rows can be told apart below.
    const auto rows = juce::jmax (1, (int) ((strip.getHeight() - 10.0f) / 9.5f));
    ASSERT_GT (rows, 4);

    // Dots of a row in the middle of the strip, away from its clipped ends.
    const auto rowLit = [&] (const juce::Image& image, int i)
    {
        const auto y = strip.getY() + 6.0f + 9.5f * (float) i;
        int lit = 0;

        // Walks the dots of one row, 11 units apart. Odd rows start half a step, 5.5, further
        // right. Coordinates are doubled because the picture covers the whole frame at scale 2.
        for (auto x = strip.getX() + 4.0f + ((i & 1) != 0 ? 5.5f : 0.0f); x < strip.getRight() - 2.0f; x += 11.0f)
            lit += image.getPixelAt ((int) std::floor (x * 2.0f), (int) std::floor (y * 2.0f)).getAlpha() > 100 ? 1 : 0;

        return lit > 0;
    };

    struct Row { float glow; int litRows; };
    // Half the glow lights half the rows, rounded down, and 0.009 is too weak to light one.
    const Row table[] = { { 0.0f, 0 }, { 0.5f, rows / 2 }, { 0.009f, 0 } };

    for (auto& r : table)
    {
        pad.speakerGlow = r.glow;
        const auto image = paintArea ({ 0.0f, 0.0f, 1320.0f, 990.0f }, 2.0f, [this] (juce::Graphics& g) { pad.paintSpeakerGlow (g, 0); });
        // Rows count from the top. With 10 rows and 5 lit, rows 9 to 5 are lit and firstDark is 4.
        // Row 3 is the one tested as dark, which leaves the row right at the edge open.
        const auto bottomRow = rows - 1, firstDark = rows - 1 - r.litRows;

        if (r.litRows > 0)
        {
            EXPECT_TRUE (rowLit (image, bottomRow)) << r.glow;
            EXPECT_TRUE (rowLit (image, rows - r.litRows)) << r.glow;
        }

        // Keeps firstDark - 1 from becoming a negative row number.
        if (firstDark >= 1)
        {
            EXPECT_FALSE (rowLit (image, firstDark - 1)) << r.glow;
            EXPECT_FALSE (rowLit (image, 1)) << r.glow;
        }
    }
}

TEST_F (LiveLayers, EffectOffHomeAndQuietLightBar)
{
    // With the effect off the ring is grey at 0.35 and there is no glow around it.
    pad.fxOn = false;
    const auto area = juce::Rectangle<float> (600.0f, 488.0f, 120.0f, 120.0f);
    const auto ring = paintArea (area, 4.0f, [this] (juce::Graphics& g) { pad.paintHomeRing (g); });
    // This point is 31.9 above the ring's centre at (660, 548). The alpha follows from 0.35 x 255
    // = 89.25. The colours get a tolerance of 3 because an ARGB picture stores them multiplied by
    // alpha, and at alpha 89 one stored step is worth almost 3.
    const auto top = pixelAt (ring, area, 4.0f, { 660.0f, 516.1f });
    EXPECT_NEAR (top.getRed(), 0x5a, 3);
    EXPECT_NEAR (top.getGreen(), 0x5f, 3);
    EXPECT_NEAR (top.getBlue(), 0x6a, 3);
    EXPECT_NEAR (top.getAlpha(), 89, 1);
    EXPECT_EQ (pixelAt (ring, area, 4.0f, { 660.0f, 548.0f }).getAlpha(), 0);

    // A flash of exactly 0.02 draws nothing; just above it spans the bar; a full one is a 92-unit core.
    const auto barArea = juce::Rectangle<float> (400.0f, 59.0f, 520.0f, 34.0f);
    // Samples the bar at one height, so only x and the flash strength vary.
    const auto barPixel = [&] (float flash, float x)
    {
        pad.beatFlash = flash;
        const auto image = paintArea (barArea, 1.0f, [this] (juce::Graphics& g) { pad.paintLightBar (g); });
        return pixelAt (image, barArea, 1.0f, { x, 75.5f }).getARGB();
    };

    struct Row { float flash, x; bool changed; };
    // The core of 92 units is centred on x 660 and so runs from 614 to 706. Thus 620.5 and 700.5
    // change, while 600.5 and 720.5 do not. At 0.03 even 450.5 changes, so a weak flash reaches
    // further out than a full one.
    const Row rows[] = { { 0.02f, 450.5f, false }, { 0.03f, 450.5f, true }, { 1.0f, 450.5f, false },
                         { 1.0f, 600.5f, false }, { 1.0f, 620.5f, true }, { 1.0f, 700.5f, true }, { 1.0f, 720.5f, false } };

    // Compares with a paint at flash 0 for the same x, so whatever the bar shows without a flash
    // cancels out.
    for (auto& r : rows)
        EXPECT_EQ (barPixel (r.flash, r.x) != barPixel (0.0f, r.x), r.changed) << r.flash << " at " << r.x;

    // The sweep needs animations.
    const auto sweep = paintArea (barArea, 1.0f, [this] (juce::Graphics& g) { pad.paintLightBarSweep (g); });
    EXPECT_FALSE (anyOpaque (sweep, sweep.getBounds()));
    look.animate = true;
    // Nothing ticks the pad here, so the sweep's clock is set by hand.
    pad.animTime = 1.0f;
    const auto moving = paintArea (barArea, 1.0f, [this] (juce::Graphics& g) { pad.paintLightBarSweep (g); });
    EXPECT_TRUE (anyOpaque (moving, moving.getBounds()));
}

TEST_F (LiveLayers, ShineOnlyWhileAnimating)
{
    struct Row { bool animate; float time; int control; int bucket; };
    // A bucket is a numbered step of the shine and -1 means that there is none. Control 3 is 8
    // steps ahead of control 0 at the same time, control 4 has no shine, and after 4 seconds
    // control 0's has passed.
    const Row rows[] = { { false, 0.0f, 0, -1 }, { true, 0.0f, 0, 0 }, { true, 0.0f, 3, 8 }, { true, 0.0f, 4, -1 },
                         { true, 0.5f, 0, 9 }, { true, 4.0f, 0, -1 } };

    for (auto& r : rows)
    {
        look.animate = r.animate;
        look.time = r.time;
        EXPECT_EQ (pad.shineBucket (r.control), r.bucket) << r.animate << " " << r.time << " " << r.control;
    }

    // While it shows the d-pad arm is painted again per step, and not while animations are off.
    look.animate = false;
    paint();
    const auto before = pad.controlLayers[0].renderCount;
    // Moving the clock with animations off must leave the bucket at -1 and with it the layer's
    // key. Only switching them on at the same time value brings a new render.
    look.time = 0.2f;
    paint();
    EXPECT_EQ (pad.controlLayers[0].renderCount, before);
    look.animate = true;
    paint();
    EXPECT_EQ (pad.controlLayers[0].renderCount, before + 1);
}

// Paints the same stick from the caches and from vectors and limits how far the two may differ,
// then proves that the measure would notice a misplaced cap.
TEST_F (LiveLayers, CachedSticksMatchTheVectorSticks)
{
    // Mean difference of the left stick's box between a live paint and a still (vector) paint.
    const auto box = juce::Rectangle<int> (370, 425, 200, 205);
    // The flag stillPicture selects the vector path. Dividing by three channels and the pixel
    // count gives the mean error per channel on the 0 to 255 scale. The scale is 1, so the box
    // holds for both frame units and pixels.
    const auto difference = [&] ()
    {
        pad.stillPicture = false;
        const auto live = paint (1.0f, box);
        pad.stillPicture = true;
        const auto still = paint (1.0f, box);
        pad.stillPicture = false;
        double sum = 0.0;

        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
            {
                const auto a = live.getPixelAt (x, y), b = still.getPixelAt (x, y);
                sum += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
            }

        return sum / (3.0 * box.getWidth() * box.getHeight());
    };

    struct Row { const char* state; float x, y, click; double limit; };
    // At rest the cap lands on whole pixels and matches; pushed in it sits half a pixel off its
    // vector place (it is copied at whole pixels), tilted it is resampled.
    const Row rows[] = { { "resting", 0.0f, 0.0f, 0.0f, 0.05 }, { "pushed in", 0.0f, 0.0f, 1.0f, 0.8 }, { "tilted", 0.7f, -0.5f, 0.0f, 0.8 } };

    for (auto& r : rows)
    {
        // The reset comes first so that no row inherits the tilt of the one before. The click
        // depth is then written directly, because no tick runs to move it.
        pad.resetStick (0);
        pad.setStick (0, r.x, r.y);
        pad.stickClick[0] = r.click;
        EXPECT_LT (difference(), r.limit) << r.state;
    }

    // A cap drawn a few units off would be far from the vector one.
    pad.resetStick (0);
    pad.stickClick[0] = 0.0f;
    pad.stillPicture = false;
    const auto live = paint (1.0f, box);
    // A tilt of 0.15 moves the cap 0.15 x 21 = 3.15 units. The mean difference in red must then
    // exceed 2.0, well above the limit of 0.8, which shows that the limits are tight enough to
    // matter.
    pad.setStick (0, 0.15f, 0.0f);
    pad.stillPicture = true;
    const auto moved = paint (1.0f, box);
    pad.stillPicture = false;
    double sum = 0.0;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            sum += std::abs (live.getPixelAt (x, y).getRed() - moved.getPixelAt (x, y).getRed());
    EXPECT_GT (sum / (box.getWidth() * box.getHeight()), 2.0);
}

TEST_F (LiveLayers, OnlyQualifyingRolledSkinsPrintIntoTheCaps)
{
    // Seeds by what decides the print: a plain pattern 7, pattern 8, a material, a BEAST.
    const auto findSeed = [] (auto&& wanted)
    {
        // Returns the first matching seed. A result of 0 means none was found, and the assertions
        // below stop the test in that case.
        for (std::int32_t s = 1; s < 200000; ++s)
            if (wanted (decodeSkin (s)))
                return s;
        return (std::int32_t) 0;
    };
    const auto plain7 = findSeed ([] (const SkinSpec& k) { return k.pattern == 7 && k.material == 0; });
    const auto plain8 = findSeed ([] (const SkinSpec& k) { return k.pattern == 8 && k.material == 0; });
    const auto material = findSeed ([] (const SkinSpec& k) { return k.pattern == 7 && k.material != 0; });
    ASSERT_NE (plain7, 0);
    ASSERT_NE (plain8, 0);
    ASSERT_NE (material, 0);

    struct Row { const char* name; std::int32_t seed; bool preview; bool printed; };
    // The cast turns 0xC0000105 into a negative number, which the search over 1 to 199999 cannot
    // reach. The last row uses the same seed as the one before it, so only the preview flag can
    // account for the missing print.
    const Row rows[] = { { "pattern 7", plain7, false, false }, { "pattern 8", plain8, false, true },
                         { "material", material, false, true }, { "BEAST", (std::int32_t) 0xC0000105u, false, true },
                         { "preview without a picture", (std::int32_t) 0xC0000105u, true, false } };

    look.finish = 18;
    const auto area = pad.controlRects[0].expanded (14.0f);

    for (auto& r : rows)
    {
        activeSkinSeed = r.seed;
        pad.skinPreviewOn = r.preview;
        pad.skinPreviewTint = 0xff808890;
        pad.skinPreviewPicture = {};
        // The order matters: this paint builds the body picture, the arm is then drawn with it,
        // the picture is dropped and the arm is drawn again. Any difference between the two arms
        // is the print, since nothing else changed.
        paint (0.25f); // the body picture the print needs
        const auto withBody = paintArea (area, 2.0f, [this] (juce::Graphics& g) { pad.paintDpadArrow (g, 0); });
        pad.invalidateBodyCache();
        const auto withoutBody = paintArea (area, 2.0f, [this] (juce::Graphics& g) { pad.paintDpadArrow (g, 0); });
        EXPECT_EQ (! samePixels (withBody, withoutBody), r.printed) << r.name;
    }
}
