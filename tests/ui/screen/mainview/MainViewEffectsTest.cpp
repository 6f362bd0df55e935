/*
 * Drives the main view with a fake clock, written settings and fake hardware to check behaviour
 * over time: tick source, AUTO quality steps, first-run tuning, boot intro and effect bursts. A
 * test calls make() to store settings and build a processor and view on them, then advances nowMs
 * and calls tick() by hand, so no real waiting is needed. Stored settings and the hardware source
 * outlive a single view, so TearDown puts the balanced machine back and the tuning test can build
 * a second view on what the first saved.
 */
#include <gtest/gtest.h>

#include "support/FixedHardware.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

namespace
{
struct ViewFixture : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    double nowMs = 100000.0;

    template <typename Change>
    void make (bool standalone, Change&& change)
    {
        // The old view goes first because it refers to the processor that is replaced below.
        view.reset();
        editortest::writeSettings ([&change] (AppSettings& s)
        {
            // Set before change runs, so a test can still overwrite it; the new-machine test
            // clears it to get a tuning run.
            s.hwSig = testenv::balancedSignature();
            change (s);
        });
        processor = editortest::makeProcessor (standalone);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        view->showingNow = [] { return true; };
        // Puts the last tick on the fake clock, so the first tick measures just the time a test
        // adds to nowMs.
        view->lastTickMs = nowMs;
    }

    void TearDown() override
    {
        view.reset();
        // The source is global: a machine installed by one test would otherwise reach the next.
        qsPlatform::setHardwareSource (testenv::balancedMachine());
    }
};
} // namespace

TEST_F (ViewFixture, TickSourceFollowsTheSettings)
{
    make (true, [] (AppSettings& s) { s.fpsMode3 = 0; s.quality2 = 0; });
    EXPECT_NE (view->vblankAttachment, nullptr) << "standalone AUTO runs on the vertical blank";
    EXPECT_FALSE (view->isTimerRunning()) << "and the timer is stopped, so nothing ticks twice";

    view->settings.fpsMode3 = 7;
    view->applySettings();
    EXPECT_EQ (view->vblankAttachment, nullptr);
    EXPECT_EQ (view->getTimerInterval(), 1);

    // fpsMode3 is still 7 here, so 33 ms shows that lowCpu overrides the chosen rate.
    view->settings.lowCpu = true;
    view->applySettings();
    EXPECT_EQ (view->getTimerInterval(), 33);

    make (false, [] (AppSettings& s) { s.fpsMode3 = 0; s.quality2 = 0; });
    EXPECT_EQ (view->vblankAttachment, nullptr);
    EXPECT_EQ (view->getTimerInterval(), 16) << "the plug-in uses a 16 ms timer for AUTO";
}

TEST_F (ViewFixture, HeavyFramesStepAutoQualityDownWithItsMessages)
{
    make (false, [] (AppSettings& s) { s.quality2 = 3; s.bootIntro = false; });
    ASSERT_EQ (view->settings.autoLevel, 0) << "the BALANCED test machine without a battery starts at level 0";
    std::vector<std::pair<double, juce::String>> steps;
    const double start = nowMs;
    int level = view->settings.autoLevel;
    for (int i = 0; i < 1000; ++i)
    {
        // A 40 ms tick would stay under that 59.4 ms limit at level 1 and bring no second step,
        // hence 70 ms.
        nowMs += level == 0 ? 40.0 : 70.0;  // at level 1 the tick runs at 30 a second: 59.4 ms is heavy
        view->tick();
        if (view->settings.autoLevel != level)
        {
            level = view->settings.autoLevel;
            steps.push_back ({ (nowMs - start) / 1000.0, view->screenMessage });
        }
    }
    ASSERT_EQ (steps.size(), 2u);
    // 251 ticks of 40 ms make 10.04 s; the tolerance of 0.1 s allows two ticks either way.
    EXPECT_NEAR (steps[0].first, 10.04, 0.1);
    EXPECT_EQ (steps[0].second, "AUTO QUALITY: BALANCED - IT WAS RUNNING HEAVY");
    EXPECT_GE (steps[1].first - steps[0].first, 8.0);
    EXPECT_EQ (steps[1].second, "AUTO QUALITY: PERFORMANCE - IT WAS RUNNING HEAVY");
    EXPECT_EQ (view->getTimerInterval(), 33) << "the lower level ticks slower";
    EXPECT_EQ (AppSettings::createAndLoad().autoLevel, 2) << "saved";
}

TEST_F (ViewFixture, NoSamplesWhileHiddenOrOutsideAuto)
{
    make (false, [] (AppSettings& s) { s.quality2 = 0; });
    // 500 ticks of 60 ms are 30 s of slow frames, about three times what AUTO needs for its first
    // step.
    for (int i = 0; i < 500; ++i)
    {
        nowMs += 60.0;
        view->tick();
    }
    EXPECT_EQ (view->autoMeter.elapsedSeconds, 0.0) << "a fixed quality is never sampled";

    make (false, [] (AppSettings& s) { s.quality2 = 3; });
    view->showingNow = [] { return false; };
    nowMs += 40.0;
    view->tick();
    view->showingNow = [] { return true; };
    nowMs += 5000.0;
    view->tick();
    EXPECT_EQ (view->autoMeter.averageFrameMs, 0.0) << "the first interval after showing again is skipped";
}

TEST_F (ViewFixture, NewMachineTunesOnceWithItsToastAndSetsTheTierOnce)
{
    auto laptop = std::make_shared<testenv::FakeHardware> (*testenv::balancedMachine());
    laptop->files["/proc/cpuinfo"] = testenv::cpuinfoText (2, 2, "2400.000");
    laptop->folders["/sys/class/power_supply/"] = juce::StringArray { "AC", "BAT0" };
    laptop->files["/sys/class/power_supply/AC/online"] = "0";
    laptop->files["/sys/class/power_supply/BAT0/type"] = "Battery";
    laptop->files["/sys/class/power_supply/BAT0/status"] = "Discharging";
    // Must come before make(), because the view tunes itself while it is being built.
    qsPlatform::setHardwareSource (laptop);

    make (true, [] (AppSettings& s) { s.quality2 = 3; s.lowCpu = false; s.hwSig = {}; });
    EXPECT_EQ (view->toastText, "TUNED FOR THIS PC: 4 THREADS  /  16 GB  /  60 HZ  ->  LITE");
    EXPECT_FLOAT_EQ (view->toastTime, 4.5f);
    EXPECT_TRUE (view->settings.lowCpu) << "LITE switches LOW CPU on";
    EXPECT_EQ (view->getTimerInterval(), 33);
    EXPECT_EQ (view->settings.autoLevel, 2) << "a weak laptop on battery starts at PERFORMANCE";
    EXPECT_EQ (view->settings.autoOsCap, 0);
    EXPECT_EQ (view->settings.autoSig, "4c2p24m16gL");

    // Second view on the same machine: the user's changes stay and no toast shows.
    view->settings.lowCpu = false;
    view->settings.autoLevel = 0;
    view->settings.save();
    view.reset();
    processor = editortest::makeProcessor (true);
    // Built directly, since make() would write fresh settings over the ones just saved.
    view = std::make_unique<QSMainView> (*processor);
    EXPECT_TRUE (view->toastText.isEmpty());
    EXPECT_FALSE (view->settings.lowCpu);
    EXPECT_EQ (view->settings.autoLevel, 0) << "the tier is set once per machine";
}

TEST_F (ViewFixture, BootIntroRunsItsClockAndLeaves)
{
    make (false, [] (AppSettings& s) { s.bootIntro = true; s.quality2 = 3; });
    ASSERT_NE (view->bootScreen, nullptr);
    int chimes = 0;
    view->bootScreen->onChime = [&chimes] { ++chimes; };
    // 200 ticks of 20 ms give 4 s at most. The pointer is tested on each turn because a tick
    // destroys the boot screen.
    for (int i = 0; i < 200 && view->bootScreen != nullptr; ++i)
    {
        nowMs += 20.0;
        view->tick();
    }
    EXPECT_EQ (view->bootScreen, nullptr) << "removed once its 2.8 s are over";
    EXPECT_EQ (chimes, 1);
    EXPECT_LE (view->autoMeter.elapsedSeconds, 0.021) << "no AUTO samples while the intro ran (only the last tick)";
    EXPECT_TRUE (processor->bootIntroShown.load());
}

TEST_F (ViewFixture, BurstsFromTheControlsReachTheOverlay)
{
    make (false, [] (AppSettings& s) { s.bootIntro = false; s.quality2 = 0; s.animations = true; });
    // 1 minus the current side picks the other one, so the click is a real A/B change.
    view->abClicked (1 - processor->getAbSide());
    EXPECT_EQ (view->fxOverlay.getParticles().size(), 30u);
    EXPECT_EQ (view->fxOverlay.getStreaks().size(), 14u);

    view->settings.animations = false;
    view->applySettings();
    EXPECT_TRUE (view->fxOverlay.getParticles().empty()) << "switching animations off clears the effects";
}
