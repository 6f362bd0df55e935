/*
 * Checks the effect overlay and the boot screen by stepping their clocks by hand, so no test waits
 * for real time. The overlay tests share a fixture: they change its settings object, emit bursts
 * or sparks, advance with tick, then read the particles, streaks, ripples and flash back. What
 * gets drawn is judged by painting into a transparent image and looking at alpha. The boot screen
 * tests move its clock with tick and skipTo, then check the chime, status line, click area and
 * fade.
 */
#include <gtest/gtest.h>

#include "settings/AppSettings.h"
#include "ui/screen/BootScreen.h"
#include "ui/screen/FXOverlay.h"

namespace
{
struct OverlayFixture : ::testing::Test
{
    // Both must stay declared before fx, because members are initialised in declaration order and
    // fx is built from them.
    LookRecord look;
    AppSettings settings;
    FXOverlay fx { &look, settings };

    void SetUp() override
    {
        // Pinned here so the results do not hang on the defaults; with grain off, painted pixels
        // come from emitted effects.
        settings.animations = true;
        settings.performanceMode = false;
        settings.grain = false;
        fx.setBounds (0, 0, 1320, 990);
    }

    juce::Image render()
    {
        juce::Image img (juce::Image::ARGB, fx.getWidth(), fx.getHeight(), true);
        juce::Graphics g (img);
        fx.paintEntireComponent (g, false);
        return img;
    }
};

// Counts pixels with any alpha above 0, however faint. The area must lie inside the image, since
// BitmapData does not clip coordinates.
int opaquePixels (const juce::Image& img, juce::Rectangle<int> area)
{
    int n = 0;
    const juce::Image::BitmapData data (img, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += data.getPixelColour (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}
} // namespace

TEST_F (OverlayFixture, BurstCountsFollowTheDensity)
{
    // Pairs of density setting and particle count for a requested 70: 0 gives 70 x 0.4 = 28, 2
    // gives 70 x 1.8 = 126, and the out-of-range 7 counts like 1.
    for (auto [density, want] : { std::pair { 0, 28 }, { 1, 70 }, { 2, 126 }, { 7, 70 } })
    {
        // Without this the particles and streaks of the previous density would add to the counts.
        fx.clear();
        settings.fxDensity = density;
        fx.emitBurst (juce::Rectangle<float> (500, 400, 120, 40), 0xff3d7bffu, 0xffffffffu, 70);
        EXPECT_EQ (fx.getParticles().size(), (size_t) want) << "density " << density;
        EXPECT_EQ (fx.getStreaks().size(), 14u) << "streaks are never scaled";
        EXPECT_EQ (fx.getFlash(), 1.0f);
        for (const auto& p : fx.getParticles())
        {
            // New particles sit exactly on the rectangle's border (x 500 to 620, y 400 to 440), so
            // exact float comparison works as long as no tick has moved them.
            const bool onEdge = ((p.y == 400.0f || p.y == 440.0f) && p.x >= 500.0f && p.x <= 620.0f)
                                || ((p.x == 500.0f || p.x == 620.0f) && p.y >= 400.0f && p.y <= 440.0f);
            ASSERT_TRUE (onEdge) << p.x << ", " << p.y;
            ASSERT_TRUE (p.size == 2.0f || p.size == 4.0f || p.size == 6.0f);
            ASSERT_TRUE (p.life >= 0.5f && p.life <= 1.3f);
            ASSERT_TRUE (p.colour == 0xff3d7bffu || p.colour == 0xffffffffu);
        }
    }
}

TEST_F (OverlayFixture, SparksAndRipple)
{
    // The strength scales both results: 0.45 s x 0.35 = 0.1575 s for the ripple and 8 x 0.35 = 2.8
    // sparks.
    fx.emitSparks ({ 100, 120 }, 0xffff0000u, 0.35f);
    ASSERT_EQ (fx.getRipples().size(), 1u);
    EXPECT_FLOAT_EQ (fx.getRipples()[0].duration, 0.1575f);
    EXPECT_EQ (fx.getParticles().size(), 3u) << "2.8 sparks round to 3";
    for (const auto& p : fx.getParticles())
    {
        EXPECT_TRUE (p.colour == 0xffff0000u || p.colour == 0xffffffffu);
        // Sparks start with an extra upward 40 in vy; adding it back leaves the radial speed, 60
        // to 220 with a little room for rounding.
        const float speed = std::hypot (p.vx, p.vy + 40.0f);
        EXPECT_GE (speed, 59.9f);
        EXPECT_LE (speed, 220.1f);
    }
    fx.clear();
    fx.emitSparks ({ 100, 120 }, 0xffff0000u, 1.0f);
    EXPECT_EQ (fx.getParticles().size(), 8u);
}

TEST_F (OverlayFixture, NothingWithoutAnimationsOrInPerformanceMode)
{
    settings.animations = false;
    fx.emitBurst (juce::Rectangle<float> (0, 0, 10, 10), 0xffffffffu, 0xffffffffu, 70);
    fx.emitSparks ({ 5, 5 }, 0xffffffffu, 1.0f);
    // Animations go back on so that performance mode alone has to stop the second burst.
    settings.animations = true;
    settings.performanceMode = true;
    fx.emitBurst (juce::Rectangle<float> (0, 0, 10, 10), 0xffffffffu, 0xffffffffu, 70);
    EXPECT_TRUE (fx.getParticles().empty());
    EXPECT_TRUE (fx.getRipples().empty());
    EXPECT_TRUE (fx.getStreaks().empty());
    EXPECT_EQ (fx.getFlash(), 0.0f);
}

TEST_F (OverlayFixture, EmptyColourListStillFlashes)
{
    fx.emitBurst (juce::Rectangle<float> (10, 10, 50, 50), std::vector<juce::uint32> {}, 10);
    EXPECT_EQ (fx.getFlash(), 1.0f);
    // Colour 0 is fully transparent, so the particles cannot account for the pixels counted below.
    for (const auto& p : fx.getParticles())
        EXPECT_EQ (p.colour, 0u);
    EXPECT_GT (opaquePixels (render(), fx.getLocalBounds()), 0) << "the glitch bars still show";
}

TEST_F (OverlayFixture, TickMovesDampsAndEndsEverything)
{
    fx.emitBurst (juce::Rectangle<float> (600, 400, 100, 100), 0xff3d7bffu, 0xffffffffu, 70);
    fx.emitSparks ({ 200, 200 }, 0xffffffffu, 1.0f);
    // A copy, because tick changes the particles in place.
    const auto before = fx.getParticles();
    // A zero step separates the damping, applied once per tick, from the motion that depends on
    // time.
    fx.tick (0.0f);
    EXPECT_EQ (fx.getFrameCount(), 1);
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_FLOAT_EQ (fx.getParticles()[i].vx, before[i].vx * 0.985f) << "damped even with dt 0";
        EXPECT_FLOAT_EQ (fx.getParticles()[i].vy, before[i].vy);
    }
    fx.tick (0.1f);
    EXPECT_FLOAT_EQ (fx.getParticles()[0].vy, before[0].vy + 42.0f) << "gravity 420 per second";
    // The flash fades over 0.25 s: 1 - 0.1 / 0.25 = 0.6.
    EXPECT_FLOAT_EQ (fx.getFlash(), 0.6f);
    EXPECT_EQ (fx.coveredArea(), fx.getLocalBounds().toFloat()) << "the whole view while it flashes";
    // Now at 0.3 s: past the flash, but short of the ripple's 0.45 s. The next tick reaches 0.5 s.
    fx.tick (0.2f);
    EXPECT_EQ (fx.getFlash(), 0.0f) << "the flash is over after 0.25 s";
    EXPECT_EQ (fx.getRipples().size(), 1u);
    fx.tick (0.2f);
    EXPECT_TRUE (fx.getRipples().empty()) << "a 0.45 s ripple ended";
    EXPECT_LT (fx.coveredArea().getWidth(), 1320.0f);
    EXPECT_FALSE (fx.coveredArea().isEmpty());
    for (int i = 0; i < 20; ++i)
        fx.tick (0.1f);
    EXPECT_TRUE (fx.getParticles().empty());
    EXPECT_TRUE (fx.getStreaks().empty());
    EXPECT_TRUE (fx.coveredArea().isEmpty());
}

TEST_F (OverlayFixture, ParticlesDrawOnATwoPixelGridAndGrainCoversTheView)
{
    fx.emitSparks ({ 401, 301 }, 0xffffffffu, 1.0f);
    auto img = render();
    EXPECT_GT (opaquePixels (img, { 380, 280, 50, 50 }), 0);
    EXPECT_EQ (opaquePixels (img, { 0, 0, 300, 200 }), 0) << "nothing drawn far from the sparks without grain";

    fx.clear();
    settings.grain = true;
    settings.grainAmount = 0.05f;
    img = render();
    EXPECT_GT (opaquePixels (img, { 0, 0, 300, 200 }), 1000) << "the faint grain lies over everything";
    // Grain is still switched on here, so this shows that performance mode overrides it.
    settings.performanceMode = true;
    EXPECT_EQ (opaquePixels (render(), { 0, 0, 300, 200 }), 0);
}

TEST (BootScreen, ClockChimeSkipAndFade)
{
    LookRecord look;
    BootScreen boot (&look);
    int chimes = 0;
    boot.onChime = [&chimes] { ++chimes; };
    boot.tick (0.05f);
    EXPECT_EQ (chimes, 1);
    for (int i = 0; i < 10; ++i)
        boot.tick (0.05f);
    EXPECT_EQ (chimes, 1) << "the chime is asked for once";

    boot.skipTo (1.0f);
    boot.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &boot,
                      &boot, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false });
    // The click moved the clock to skipTarget, and this tick adds 0.016 s to it.
    boot.tick (0.016f);
    EXPECT_FLOAT_EQ (boot.getClock(), 2.2159998f);
    EXPECT_STREQ (BootScreen::statusFor (juce::jlimit (0.0f, 1.0f, boot.getClock() / BootScreen::skipTarget)), "ready");
    EXPECT_EQ (BootScreen::opacityAt (boot.getClock()), 1.0f) << "no fade yet";
    EXPECT_FALSE (boot.isDone());

    boot.skipTo (BootScreen::skipTarget);
    EXPECT_FLOAT_EQ (boot.getClock(), 2.2159998f) << "a later click changes nothing";
    // Steps of 0.01 from 2.216 leave the loop near 2.796, still not done; the 0.02 after it
    // crosses the end at 2.8.
    while (boot.getClock() < 2.79f)
    {
        EXPECT_FALSE (boot.isDone());
        boot.tick (0.01f);
    }
    boot.tick (0.02f);
    EXPECT_TRUE (boot.isDone());

    // The fade runs from 2.35 to 2.8 s, so 2.575 is its midpoint.
    EXPECT_NEAR (BootScreen::opacityAt (2.575f), 0.5f, 1.0e-5f);
    EXPECT_EQ (BootScreen::opacityAt (2.35f), 1.0f);
    EXPECT_EQ (BootScreen::opacityAt (2.9f), 0.0f);

    // A click before the chime's moment means it never plays.
    BootScreen early (&look);
    // Shares the counter with the first screen, so a total still at 1 means this one stayed
    // silent.
    early.onChime = [&chimes] { ++chimes; };
    early.skipTo (BootScreen::skipTarget);
    early.tick (0.016f);
    EXPECT_EQ (chimes, 1);
}

TEST (BootScreen, StatusLinesAndHitPath)
{
    struct Row { float p; const char* line; };
    // Values just either side of a threshold pin where the line changes: 0.2003 keeps the first,
    // 0.2005 shows the second.
    for (const Row r : { Row { 0.0f, "reading disc..." }, { 0.2003f, "reading disc..." }, { 0.2005f, "loading eras..." },
                         { 0.4009f, "warming up the sticks..." }, { 0.6013f, "tuning the screen..." },
                         { 0.8015f, "tuning the screen..." }, { 0.8017f, "ready" }, { 1.0f, "ready" } })
        EXPECT_STREQ (BootScreen::statusFor (r.p), r.line) << r.p;

    LookRecord look;
    BootScreen boot (&look);
    boot.setBounds (0, 0, 200, 100);
    EXPECT_TRUE (boot.hitTest (150, 90)) << "an empty path takes every click";
    boot.hitPath.addEllipse (0, 0, 100, 100);
    EXPECT_TRUE (boot.hitTest (50, 50));
    // Inside the 200 x 100 bounds but outside the circle, so the path decides, not the bounds.
    EXPECT_FALSE (boot.hitTest (190, 5));
}

TEST (BootScreen, HalfOpacityAt2575)
{
    // The backdrop is opaque; through the fade layer its alpha is the screen's opacity.
    LookRecord look;
    BootScreen boot (&look);
    boot.setBounds (0, 0, 512, 272);
    // One screen serves all the calls and skipTo does not turn the clock back, so the times must
    // be asked for in ascending order.
    auto alphaAt = [&boot] (float t)
    {
        boot.skipTo (t);
        juce::Image img (juce::Image::ARGB, 512, 272, true);
        juce::Graphics g (img);
        boot.paintEntireComponent (g, false);
        return img.getPixelAt (10, 100).getAlpha();  // a row between the scan lines
    };
    EXPECT_EQ (alphaAt (1.0f), 255);
    EXPECT_NEAR (alphaAt (2.575f), 128, 2);
    EXPECT_EQ (alphaAt (2.8f), 0);
}
