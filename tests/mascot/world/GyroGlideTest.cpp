#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

#include <cmath>
#include <limits>

// GYRO GLIDE through the real controller frame of a view over a real processor: the pad's accelerometer (in SDL's
// controller frame: X to the right, Y up, Z toward the player; at rest the reading points up) bends "glide" and
// "glide_y", and the host sees every change inside a gesture that closes.

namespace
{
using editortest::GestureCounter;

constexpr float dt = 0.016f;

float radians (float degrees) { return degrees * juce::MathConstants<float>::pi / 180.0f; }

/** A connected pad with motion data at rest, its right side down by side degrees and its far edge down by forward
    degrees: the up direction it reads leans to its left (-X) and towards the player (+Z). */
PadState tilted (float side, float forward = 0.0f)
{
    PadState s;
    s.connected = true;
    s.source = 3;
    s.motionValid = true;
    const float a = std::sin (radians (side)), b = std::sin (radians (forward));
    s.accelX = -a;
    s.accelZ = b;
    s.accelY = std::sqrt (std::max (0.0f, 1.0f - a * a - b * b));
    return s;
}

struct GyroGlide : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    std::unique_ptr<GestureCounter> gestures;
    double nowMs = 300000.0;

    template <typename Change>
    void make (Change&& change)
    {
        gestures.reset();
        view.reset();
        editortest::writeSettings ([&change] (AppSettings& s)
        {
            s.gamepad = true;
            s.bootIntro = false;
            s.tourDone = true;
            s.glideOn = true;
            s.glideReach = 1;
            s.glideRange = 1;
            s.glideLift = false;
            change (s);
        });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        gestures = std::make_unique<GestureCounter> (*processor);
    }

    void SetUp() override { make ([] (AppSettings&) {}); }
    void TearDown() override
    {
        gestures.reset();
        view.reset();
    }

    void frame (const PadState& s, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            nowMs += 16.0;
            view->runControllerFrame (s, {}, dt);
        }
    }

    float value (const char* id) const { return processor->parameters.getRawParameterValue (id)->load(); }
    int begins (const char* id) const { return gestures->begins.count (id) ? gestures->begins.at (id) : 0; }
    int ends (const char* id) const { return gestures->ends.count (id) ? gestures->ends.at (id) : 0; }
    int changes (const char* id) const { return gestures->changes.count (id) ? gestures->changes.at (id) : 0; }
};

TEST_F (GyroGlide, TiltPastTheDeadZoneReachesFullDeflectionAtTheReach)
{
    struct Case { int reach; float side, forward, glide, tone; };
    const Case cases[] {
        { 1, 21.0f, 0.0f, 0.5f, 0.0f },     // (21 - 4) / (38 - 4)
        { 1, 38.0f, 0.0f, 1.0f, 0.0f },
        { 1, 60.0f, 0.0f, 1.0f, 0.0f },     // held at full
        { 1, -21.0f, 0.0f, -0.5f, 0.0f },   // left side down bends down
        { 1, 3.9f, -3.9f, 0.0f, 0.0f },     // inside the dead zone
        { 1, 0.0f, 21.0f, 0.0f, 0.5f },     // forward and back drive the tone
        { 1, 0.0f, -38.0f, 0.0f, -1.0f },
        { 0, 14.5f, 0.0f, 0.5f, 0.0f },     // TIGHT: full at 25
        { 2, 37.0f, 0.0f, 0.5f, 0.0f },     // BIG: full at 70
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "reach " << c.reach << ", side " << c.side << ", forward " << c.forward);
        make ([&c] (AppSettings& s) { s.glideReach = c.reach; });
        frame (tilted (0.0f));  // level: the neutral
        frame (tilted (c.side, c.forward), 3);
        EXPECT_NEAR (value (qsParamId::glide), c.glide, 0.002f);
        EXPECT_NEAR (value (qsParamId::glideY), c.tone, 0.002f);
        // Exactly one gesture on each parameter that moved, still open while the tilt is held.
        EXPECT_EQ (begins (qsParamId::glide), c.glide != 0.0f ? 1 : 0);
        EXPECT_EQ (begins (qsParamId::glideY), c.tone != 0.0f ? 1 : 0);
        EXPECT_EQ (ends (qsParamId::glide) + ends (qsParamId::glideY), 0);
    }
}

TEST_F (GyroGlide, RightSideDownBendsUpInSdlsFrame)
{
    frame (tilted (0.0f));
    PadState s = tilted (0.0f);
    s.accelX = -0.34f;  // the pad's right side has gone down: gravity's reaction leans to its left
    s.accelY = 0.94f;
    frame (s, 2);
    EXPECT_GT (value (qsParamId::glide), 0.2f);
    EXPECT_NEAR (value (qsParamId::glideY), 0.0f, 0.002f);
}

TEST_F (GyroGlide, TheAttitudeWhenItStartsIsLevel)
{
    // Switched on while tilted: that tilt is level, and nothing moves until the pad turns 4 degrees further.
    frame (tilted (30.0f, -12.0f));
    frame (tilted (33.5f, -15.5f), 3);
    EXPECT_EQ (changes (qsParamId::glide) + changes (qsParamId::glideY), 0);
    frame (tilted (51.0f, -12.0f), 3);
    EXPECT_NEAR (value (qsParamId::glide), 0.5f, 0.002f);
    EXPECT_NEAR (value (qsParamId::glideY), 0.0f, 0.002f);

    // Switching it off forgets that neutral: switched on again while level, level is level.
    view->toggleGyroGlide();
    frame (tilted (0.0f));
    view->toggleGyroGlide();
    frame (tilted (0.0f));
    frame (tilted (21.0f), 3);
    EXPECT_NEAR (value (qsParamId::glide), 0.5f, 0.002f);
}

TEST_F (GyroGlide, SnapRoundsTheGlideToWholeStepsOfTheRange)
{
    struct Case { float side, glide; };
    // With 5 steps: a glide just over 0.5 is 2.5 steps, which rounds away from zero to 3 (0.6); 0.05 is 0.25 of
    // a step, which is none.
    const Case cases[] { { 21.05f, 0.6f }, { 5.7f, 0.0f }, { -21.05f, -0.6f }, { 38.0f, 1.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "side " << c.side);
        make ([] (AppSettings& s) { s.glideSnap = true; s.glideRange = 1; });
        frame (tilted (0.0f));
        frame (tilted (c.side, 21.0f), 2);
        EXPECT_NEAR (value (qsParamId::glide), c.glide, 0.002f);
        EXPECT_NEAR (value (qsParamId::glideY), 0.5f, 0.002f);  // the tone is never snapped
    }
}

TEST_F (GyroGlide, BackToLevelWritesZeroAtOnceAndEndsTheGestureLater)
{
    frame (tilted (0.0f));
    frame (tilted (21.0f, 21.0f), 30);
    const int written = changes (qsParamId::glide);
    EXPECT_EQ (begins (qsParamId::glide), 1);
    EXPECT_EQ (begins (qsParamId::glideY), 1);

    frame (tilted (0.0f));
    EXPECT_EQ (value (qsParamId::glide), 0.0f);
    EXPECT_EQ (value (qsParamId::glideY), 0.0f);
    EXPECT_EQ (changes (qsParamId::glide), written + 1);
    frame (tilted (0.0f), 30);  // 0.5 s at rest: a wobble back would still be the same gesture
    EXPECT_EQ (ends (qsParamId::glide) + ends (qsParamId::glideY), 0);
    frame (tilted (0.0f), 10);
    EXPECT_EQ (ends (qsParamId::glide), 1);
    EXPECT_EQ (ends (qsParamId::glideY), 1);
    EXPECT_EQ (changes (qsParamId::glide), written + 1);  // resting writes nothing more
}

TEST_F (GyroGlide, JitterBelowTheWriteStepWritesNothing)
{
    frame (tilted (0.0f));
    frame (tilted (21.0f));
    const int written = changes (qsParamId::glide);
    for (int i = 0; i < 20; ++i)
        frame (tilted (21.0f + (i % 2 == 0 ? 0.03f : -0.03f)));  // 0.001 of deflection either way
    EXPECT_EQ (changes (qsParamId::glide), written);
}

TEST_F (GyroGlide, LosingTheMotionReleasesBothAndForgetsTheNeutral)
{
    const auto noMotion = [] { auto s = tilted (21.0f, 21.0f); s.motionValid = false; return s; };
    const auto notANumber = [] { auto s = tilted (21.0f, 21.0f); s.accelY = std::numeric_limits<float>::quiet_NaN(); return s; };
    const auto unplugged = [] { return PadState {}; };
    struct Case { const char* name; std::function<PadState()> reading; bool switchOff; bool padSupportOff; };
    const Case cases[] {
        { "motion data lost", noMotion, false, false },
        { "acceleration not a number", notANumber, false, false },
        { "controller unplugged", unplugged, false, false },
        { "GYRO GLIDE switched off", [] { return tilted (21.0f, 21.0f); }, true, false },
        { "game-pad support switched off", [] { return tilted (21.0f, 21.0f); }, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        make ([] (AppSettings&) {});
        frame (tilted (0.0f));
        frame (tilted (21.0f, 21.0f), 5);
        ASSERT_NEAR (value (qsParamId::glide), 0.5f, 0.002f);

        if (c.switchOff)
            view->toggleGyroGlide();
        if (c.padSupportOff)
        {
            // The frame then reads no pad at all.
            view->settings.gamepad = false;
            view->padReading = [&c] { return c.reading(); };
            view->handleControllerFrame();
        }
        else
            frame (c.reading());
        EXPECT_EQ (value (qsParamId::glide), 0.0f);
        EXPECT_EQ (value (qsParamId::glideY), 0.0f);
        EXPECT_EQ (begins (qsParamId::glide), 1);
        EXPECT_EQ (ends (qsParamId::glide), 1);
        EXPECT_EQ (begins (qsParamId::glideY), 1);
        EXPECT_EQ (ends (qsParamId::glideY), 1);

        // Released once: further frames write nothing.
        const int written = changes (qsParamId::glide) + changes (qsParamId::glideY);
        frame (c.reading(), 5);
        EXPECT_EQ (changes (qsParamId::glide) + changes (qsParamId::glideY), written);
        EXPECT_TRUE (std::isfinite (value (qsParamId::glide)));

        // The neutral was forgotten: coming back tilted by 21 degrees, that is level.
        if (c.switchOff)
            view->toggleGyroGlide();
        view->settings.gamepad = true;
        frame (tilted (21.0f, 21.0f), 3);
        EXPECT_EQ (value (qsParamId::glide), 0.0f);
        EXPECT_EQ (changes (qsParamId::glide) + changes (qsParamId::glideY), written);
    }
}

TEST_F (GyroGlide, ClosingTheViewLevelsTheGlideAndClosesTheGestures)
{
    frame (tilted (0.0f));
    frame (tilted (21.0f, -21.0f), 5);
    ASSERT_EQ (begins (qsParamId::glide) + begins (qsParamId::glideY), 2);
    view.reset();
    EXPECT_EQ (value (qsParamId::glide), 0.0f);
    EXPECT_EQ (value (qsParamId::glideY), 0.0f);
    EXPECT_EQ (ends (qsParamId::glide), 1);
    EXPECT_EQ (ends (qsParamId::glideY), 1);
}

TEST_F (GyroGlide, LiftingThePadRaisesToneAndGlide)
{
    make ([] (AppSettings& s) { s.glideLift = true; });
    frame (tilted (0.0f), 10);
    EXPECT_EQ (changes (qsParamId::glide) + changes (qsParamId::glideY), 0);  // held still: no lift

    // Up quickly: 1.5 g more than gravity for a third of a second, then braking; the pad ends over 35 cm higher.
    auto up = tilted (0.0f);
    up.accelY = 2.5f;
    auto brake = tilted (0.0f);
    brake.accelY = -0.5f;
    float highestTone = 0.0f, highestGlide = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        frame (i < 20 ? up : brake);
        highestTone = std::max (highestTone, value (qsParamId::glideY));
        highestGlide = std::max (highestGlide, value (qsParamId::glide));
    }
    EXPECT_NEAR (highestTone, 1.0f, 0.002f);   // full effect at 35 cm
    EXPECT_NEAR (highestGlide, 0.6f, 0.002f);  // the glide gets 0.6 of it

    // Held still, the height leaks away.
    frame (tilted (0.0f), 500);
    EXPECT_LT (std::abs (value (qsParamId::glideY)), 0.05f);
}

TEST_F (GyroGlide, TheButtonSaysWhetherItIsOn)
{
    auto& button = view->resetGameButtons[QSMainView::gyroGlideButton];
    EXPECT_EQ (button.getButtonText(), "GYRO GLIDE: ON");
    view->toggleGyroGlide();
    EXPECT_EQ (button.getButtonText(), "GYRO GLIDE: OFF");
    EXPECT_FALSE (button.getToggleState());
    view->toggleGyroGlide();
    EXPECT_EQ (button.getButtonText(), "GYRO GLIDE: ON");
    EXPECT_TRUE (button.getToggleState());
}

TEST (GyroGlideDial, ShowsTheGlideInStepsAndTheToneInPercent)
{
    struct Case { float glide; int steps; const char* text; };
    const Case glides[] { { 0.5f, 5, "+2.5" }, { -0.5f, 5, "-2.5" }, { 0.0f, 5, "0.0" }, { 0.009f, 5, "0.0" },
                          { -0.009f, 5, "0.0" }, { 0.02f, 5, "+0.1" }, { 1.0f, 36, "+36.0" } };
    for (const auto& c : glides)
        EXPECT_EQ (QSMainView::glideValueText (c.glide, c.steps), c.text) << c.glide << " x " << c.steps;

    struct ToneCase { float tone; const char* text; };
    const ToneCase tones[] { { -0.35f, "+35%" }, { 0.2f, "-20%" }, { 0.0f, "0%" }, { -1.0f, "+100%" } };
    for (const auto& c : tones)
        EXPECT_EQ (QSMainView::toneValueText (c.tone), c.text) << c.tone;
}

TEST_F (GyroGlide, TheDialShowsWhileOnAndGivesWayToAWorldEventAndThePlugPrompt)
{
    view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    processor->glideDisplay.store (0.5f);
    processor->tiltDisplay.store (-0.35f);
    const auto box = QSMainView::glideOverlayBounds().getSmallestIntegerContainer();
    const auto dial = [this, box]
    {
        juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setOrigin (-box.getPosition());
        view->paintGlideOverlay (g);
        int opaque = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                opaque += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return opaque;
    };
    EXPECT_GT (dial(), box.getWidth() * box.getHeight() / 2);
    view->overlayState.worldEventIndex = 0;
    EXPECT_EQ (dial(), 0);
    view->overlayState.worldEventIndex = -1;
    // With no pad the controller prompt has that place, and the dial would have nothing to show.
    view->overlayState.plugPromptOn = true;
    EXPECT_EQ (dial(), 0);
    view->overlayState.plugPromptOn = false;
    EXPECT_GT (dial(), 0);
    view->toggleGyroGlide();
    EXPECT_EQ (dial(), 0);
}
} // namespace
