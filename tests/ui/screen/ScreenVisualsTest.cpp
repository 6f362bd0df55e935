#include <gtest/gtest.h>

#include "tests/ui/screen/ScreenScenes.h"
#include "ui/look/LookState.h"

#include <cmath>

using namespace screenscenes;

namespace
{
const juce::Colour accent (0xff3d7bffu);

juce::Rectangle<int> visibleArea (const juce::Image& image)
{
    juce::Rectangle<int> area;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });

    return area;
}
} // namespace

TEST (ScreenPalettes, RampsRunFromTheirFirstToTheirLastStop)
{
    struct Case { int id; juce::uint32 low, high; };
    const Case cases[] = {
        { 1, 0xff1a0433, 0xffffffff }, { 2, 0xff06123a, 0xffffffff }, { 3, 0xff2a0a5e, 0xff7ff6ff },
        { 4, 0xff0f380f, 0xff9bbc0f }, { 7, 0xff1a0030, 0xffffffff }, { 8, 0xff1c0626, 0xfffff3c4 },
        { 9, 0xff071a00, 0xffffffff }, { 10, 0xff120000, 0xffffffff }, { 11, 0xff001420, 0xffe8fffb },
        { 6, 0xff333333, 0xffffffff },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (viewPalette (c.id, 0.0f, accent, 0.0f).getARGB(), c.low);
        EXPECT_EQ (viewPalette (c.id, -3.0f, accent, 0.0f).getARGB(), c.low);   // x is clamped first
        EXPECT_EQ (viewPalette (c.id, 1.0f, accent, 0.0f).getARGB(), c.high);
        EXPECT_EQ (viewPalette (c.id, 7.0f, accent, 0.0f).getARGB(), c.high);
        EXPECT_EQ (viewPalette (c.id, std::nanf (""), accent, 0.0f).getARGB(), c.low);
    }

    // Palette 2's third stop sits exactly half way.
    EXPECT_EQ (viewPalette (2, 0.5f, accent, 0.0f).getARGB(), 0xff3d9bffu);
    EXPECT_EQ (paletteRamp (0.5f, std::array<juce::uint32, 2> { 0xff000000u, 0xffffffffu }.data(), 2).getARGB(), 0xff808080u);
}

TEST (ScreenPalettes, DerivedPalettesFollowAccentHueAndTime)
{
    // Accent (0 and any unknown id): the darkened accent at 0, 0.88 of the way from the accent to white at 1.
    for (int id : { 0, 13, -1, 99 })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (viewPalette (id, 0.0f, accent, 0.0f).getARGB(), juce::Colour (0x21, 0x44, 0x8d).getARGB());
        EXPECT_EQ (viewPalette (id, 1.0f, accent, 0.0f).getARGB(), 0xffe8efffu);
    }

    const float savedHue = LookState::visHue;
    LookState::visHue = 0.0f;
    EXPECT_EQ (viewPalette (12, 0.625f, accent, 0.0f).getARGB(), juce::Colour::fromHSV (0.0f, 0.85f, 1.0f, 1.0f).getARGB());
    EXPECT_EQ (viewPalette (12, 0.0f, accent, 0.0f).getARGB(), 0xff861414u);   // (255, 38, 38) x 0.5263158
    EXPECT_EQ (viewPalette (12, 1.0f, accent, 0.0f).getARGB(), 0xffffbebeu);   // 0.7 of the way to white
    LookState::visHue = savedHue;

    // The cycling hue moves with time, the grey palette has no colour in it.
    EXPECT_NE (viewPalette (5, 0.5f, accent, 0.0f).getARGB(), viewPalette (5, 0.5f, accent, 5.0f).getARGB());

    for (float x = 0.0f; x <= 1.0f; x += 0.1f)
    {
        const auto grey = viewPalette (6, x, accent, 0.0f);
        EXPECT_EQ (grey.getRed(), grey.getGreen());
        EXPECT_EQ (grey.getGreen(), grey.getBlue());
    }
}

TEST (ScreenVisuals, ViewChangesStartAShortTransition)
{
    auto v = std::make_unique<ScreenVisuals>();
    EXPECT_EQ (v->currentView(), 5);
    EXPECT_EQ (v->transition, 0.0f);

    v->setView (5);
    EXPECT_EQ (v->transition, 0.0f);   // the view already shown

    v->setView (9);
    EXPECT_EQ (v->currentView(), 9);
    EXPECT_EQ (v->transition, 1.0f);

    auto analyser = std::make_unique<ScreenAnalyser>();
    const ScreenFeed none;
    EXPECT_NEAR (v->advance (*analyser, 0.1f, none, true), 0.75f, 1e-5f);
    v->advance (*analyser, 0.3f, none, true);
    EXPECT_EQ (v->transition, 0.0f);   // gone after 0.4 s
    v->advance (*analyser, 0.3f, none, true);
    EXPECT_EQ (v->transition, 0.0f);
}

TEST (ScreenVisuals, SavedViewsAreClampedToTheViewList)
{
    struct Case { int saved, view; };
    for (const auto& c : { Case { -1, 0 }, Case { 0, 0 }, Case { 7, 7 }, Case { 15, 15 }, Case { 16, 15 }, Case { 20, 15 } })
        EXPECT_EQ (clampedScreenView (c.saved), c.view) << c.saved;

    EXPECT_STREQ (screenViewNames[0], "SCOPE");
    EXPECT_STREQ (screenViewNames[3], "STEREO FIELD");
    EXPECT_STREQ (screenViewNames[15], "FERRO");
}

TEST (ScreenVisuals, BandHistoryIsARingWithTheNewestRowLast)
{
    Scene scene;

    for (int i = 0; i < 40; ++i)
    {
        scene.analyser->bands.fill ((float) i / 100.0f);
        scene.visuals->advance (*scene.analyser, 1.0f / 60.0f, ScreenFeed(), true);
    }

    EXPECT_EQ (scene.visuals->historyIndex, 40 % 34);
    const int newest = (scene.visuals->historyIndex - 1 + 34) % 34;
    EXPECT_FLOAT_EQ (scene.visuals->bandHistory[(size_t) newest][50], 0.39f);
    EXPECT_FLOAT_EQ (scene.visuals->bandHistory[(size_t) scene.visuals->historyIndex][50], 0.06f);   // the oldest
}

TEST (ScreenVisuals, FeedPeakAndStarsFollowTheirInputs)
{
    Scene scene;
    const ScreenFeed unset;
    scene.visuals->feedPeak = 0.3f;
    scene.visuals->advance (*scene.analyser, 0.016f, unset, true);
    EXPECT_EQ (scene.visuals->feedPeak, 0.3f);   // rings not set: unchanged

    scene.rings->dry.fill (0.0f);
    scene.rings->wet.fill (0.0f);
    scene.rings->wet[77] = -0.7f;
    scene.rings->dry[5] = std::nanf ("");
    scene.visuals->advance (*scene.analyser, 0.016f, scene.rings->feed(), true);
    EXPECT_FLOAT_EQ (scene.visuals->feedPeak, 0.7f);

    // Without animation the stars fly at 0.3 of their speed.
    auto moving = std::make_unique<ScreenVisuals>();
    auto slow = std::make_unique<ScreenVisuals>();
    const float z0 = moving->stars[10].z;
    moving->advance (*scene.analyser, 0.01f, unset, true);
    slow->advance (*scene.analyser, 0.01f, unset, false);
    const float quietSpeed = 0.15f * 0.01f;   // silence: no loudness, no onset
    if (z0 - quietSpeed > 0.02f)
    {
        EXPECT_NEAR (z0 - moving->stars[10].z, quietSpeed, 1e-6f);
        EXPECT_NEAR (z0 - slow->stars[10].z, 0.3f * quietSpeed, 1e-6f);
    }

    // Stars are reborn at the far end.
    for (int i = 0; i < 2000; ++i)
        moving->advance (*scene.analyser, 0.05f, unset, true);

    for (const auto& s : moving->stars)
    {
        EXPECT_GT (s.z, 0.02f);
        EXPECT_LE (s.z, 1.0f);
        EXPECT_GE (s.x, -1.0f);
        EXPECT_LT (s.x, 1.0f);
    }
}

// The persistence trace shrinks to 70 % with the SCREEN dragged down and grows to 130 % dragged up.
TEST (ScreenVisuals, SteeringScalesTheStereoTrace)
{
    struct Case { float steerY; float halfSize; };

    for (const auto& c : { Case { -1.0f, 70.0f * 1.05f }, Case { 0.0f, 100.0f * 1.05f }, Case { 1.0f, 130.0f * 1.05f } })
    {
        SCOPED_TRACE (c.steerY);
        Scene scene;
        scene.rings->write (noise (1.0f), 48000.0, 8192);   // full-scale noise: the trace reaches its clamp
        scene.update();
        scene.analyser->stereoGain = 64.0f;
        scene.visuals->advance (*scene.analyser, 0.016f, scene.rings->feed (0.0f, c.steerY), true);

        const auto area = visibleArea (scene.visuals->updatedTracePicture());
        const float expectedWidth = std::min (2.0f * c.halfSize, 220.0f);
        EXPECT_NEAR ((float) area.getWidth(), expectedWidth, 3.0f);
        EXPECT_NEAR ((float) area.getCentreX(), 110.0f, 2.0f);
    }
}

TEST (ScreenVisuals, TracePictureFadesBetweenUpdates)
{
    Scene scene;
    scene.tick (noise (0.5f), 1);
    const auto& picture = scene.visuals->updatedTracePicture();
    const auto area = visibleArea (picture);
    ASSERT_FALSE (area.isEmpty());

    int strongest = 0;

    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x)
            strongest = std::max (strongest, (int) picture.getPixelAt (x, y).getAlpha());

    EXPECT_LE (strongest, 0xb2);

    scene.tick (silence(), 40);   // silent samples draw at the centre only
    scene.visuals->updatedTracePicture();
    int outside = 0;

    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x)
            if (std::abs (x - 110) > 4 && std::abs (y - 110) > 4 && picture.getPixelAt (x, y).getAlpha() > 0)
                ++outside;

    EXPECT_EQ (outside, 0);
}

// The trace picture is only brought up to date by the paints that show it. Shown again after any number of
// ticks away, it and the view show what they would had it been faded and drawn on every tick (PHOSPHOR's paints
// set its colour, which moves with palette 5).
TEST (ScreenVisuals, TraceShownAgainLooksAsIfDrawnOnEveryTick)
{
    Scene always, sometimes;
    const auto music = chordWithDrums();

    for (int gap : { 1, 1, 2, 3, 5, 20, 21, 22, 40, 41, 1, 1, 90, 2 })
    {
        for (int t = 0; t < gap; ++t)
        {
            always.tick (music);
            always.visuals->updatedTracePicture();
            sometimes.tick (music);
        }

        const auto shownAlways = renderView (always, 12, 160, 72, true, 5);
        const auto shownAgain = renderView (sometimes, 12, 160, 72, true, 5);
        int differingTrace = 0, differingView = 0;

        for (int y = 0; y < ScreenVisuals::traceSize; ++y)
            for (int x = 0; x < ScreenVisuals::traceSize; ++x)
                differingTrace += always.visuals->tracePicture.getPixelAt (x, y)
                                      != sometimes.visuals->tracePicture.getPixelAt (x, y) ? 1 : 0;

        for (int y = 0; y < shownAlways.getHeight(); ++y)
            for (int x = 0; x < shownAlways.getWidth(); ++x)
                differingView += shownAlways.getPixelAt (x, y) != shownAgain.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differingTrace, 0) << "shown again after " << gap << " ticks";
        EXPECT_EQ (differingView, 0) << "shown again after " << gap << " ticks";
    }
}

// FERRO: spikes too short add nothing, spikes at one angle do not add up, onsets spawn droplets one
// update at a time up to six, and the droplet sequence repeats for the same updates.
TEST (FerroView, SpikesBuildTheOutlineByTheHighestOne)
{
    auto v = std::make_unique<ScreenVisuals>();
    for (auto& s : v->innerSpikes) s.length = 0.0f;
    for (auto& s : v->outerSpikes) s.length = 0.0f;

    v->innerSpikes[0].length = 0.003f;
    v->buildFerroSpikes();
    EXPECT_TRUE (v->spikeList.isEmpty());

    v->innerSpikes[0].length = 0.5f;
    v->innerSpikes[1].length = 0.2f;
    v->innerSpikes[1].angle = v->innerSpikes[0].angle;
    v->buildFerroSpikes();
    ASSERT_EQ (v->spikeList.size(), 2);
    EXPECT_FLOAT_EQ (v->spikeList[0].height, 0.18f);
    EXPECT_FLOAT_EQ (v->spikeList[1].height, 0.072f);
    EXPECT_GE (v->spikeList[0].angle, 0.0f);
    EXPECT_LT (v->spikeList[0].angle, juce::MathConstants<float>::twoPi);

    // Painting both and only the higher one gives the same picture.
    auto analyser = std::make_unique<ScreenAnalyser>();
    auto paint = [&] (ScreenVisuals& visuals) {
        juce::Image image (juce::Image::ARGB, 300, 200, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        visuals.paintFerro (g, { 0, 0, 300, 200 }, *analyser, ScreenFeed(), 2, accent);
        return image;
    };

    const auto both = paint (*v);
    v->innerSpikes[1].length = 0.0f;
    const auto single = paint (*v);
    int different = 0;

    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            different += both.getPixelAt (x, y) != single.getPixelAt (x, y) ? 1 : 0;

    EXPECT_LT (different, 40);   // only the rim light's glint of the lower spike may differ
}

TEST (FerroView, OnsetsSpawnOneDropletPerUpdateAndNeverASeventh)
{
    auto analyser = std::make_unique<ScreenAnalyser>();
    auto v = std::make_unique<ScreenVisuals>();
    analyser->onset = 1.0f;

    auto active = [&] {
        int n = 0;
        for (const auto& d : v->droplets) n += d.state != 0 ? 1 : 0;
        return n;
    };

    v->updateFerro (*analyser, 0.01f, 0.5f);
    EXPECT_EQ (active(), 1);
    EXPECT_FLOAT_EQ (v->dropletCooldown, 0.35f);

    v->updateFerro (*analyser, 0.01f, 0.5f);
    EXPECT_EQ (active(), 1);   // cooling down

    for (int i = 0; i < 400; ++i)
    {
        v->updateFerro (*analyser, 0.4f, 0.5f);
        EXPECT_LE (active(), 6);
    }

    // Droplets are born near the bottom of the blob.
    for (const auto& d : v->droplets)
        if (d.state != 0)
            EXPECT_NEAR (d.angle, juce::MathConstants<float>::halfPi, 0.86f);
}

TEST (FerroView, DropletsRepeatForTheSameUpdates)
{
    auto run = [] {
        Scene scene;
        scene.tick (chordWithDrums(), 240);
        std::vector<float> trace;
        for (const auto& d : scene.visuals->droplets)
            trace.insert (trace.end(), { (float) d.state, d.angle, d.progress, d.height });
        return trace;
    };

    EXPECT_EQ (run(), run());
}
