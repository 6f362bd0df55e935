#include <gtest/gtest.h>

#include "input/PadEngine.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/screen/mainview/ViewEffects.h"
#include "ui/screen/mainview/paint/PaintRules.h"
#include "ui/i18n/Translate.h"
#include "ui/pad/PadGeometry.h"

namespace
{
// A view whose clock the test moves by hand.
struct TickFixture : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    double nowMs = 100000.0;
    juce::AudioBuffer<float> block { 2, 800 };
    juce::MidiBuffer midi;
    double soundTime = 0.0;

    void make (int quality)
    {
        soundTime = 0.0;
        view.reset();
        editortest::writeSettings ([quality] (AppSettings& s) { s.quality2 = quality; });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        view->lastTickMs = nowMs;
    }

    void TearDown() override { view.reset(); }

    // One 800-sample block through the processor (a 220 Hz tone, or silence), then the view's tick 1/60 s later.
    void playAndTick (bool sound = true)
    {
        for (int s = 0; s < 800; ++s, soundTime += 1.0 / 48000.0)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, s, sound ? 0.3f * (float) std::sin (6.283185307 * 220.0 * soundTime) : 0.0f);
        processor->processBlock (block, midi);
        nowMs += 1000.0 / 60.0;
        view->tick();
    }

    int queuedSounds() const { return processor->uiSoundQueue.getNumReady(); }

    void click (juce::Component& target)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, &target, &target, juce::Time::getCurrentTime(), {},
                                  juce::Time::getCurrentTime(), 1, false);
        view->viewClicked (e);
    }
};
} // namespace

TEST (StallGuard, ThresholdIsTheLargerOf40msAndTwoAndAHalfPeriods)
{
    struct Row { double period, gap; bool late; };
    for (const Row row : { Row { 16, 40.0, false }, Row { 16, 40.01, true }, Row { 33, 82.5, false },
                           Row { 33, 82.6, true }, Row { 50, 125.0, false }, Row { 50, 125.1, true } })
        EXPECT_EQ (QSMainView::isTickLate (1000.0 + row.gap, 1000.0, row.period), row.late)
            << row.period << " ms, gap " << row.gap;
}

TEST_F (TickFixture, GuardRunsOneTickAfterAStallAt60HzButNotAt30)
{
    make (0);
    nowMs += 45.0;
    view->stallGuard();
    EXPECT_EQ (view->lastTickMs, nowMs) << "a guard tick ran";
    const double ticked = view->lastTickMs;
    nowMs += 5.0;
    view->stallGuard();
    EXPECT_EQ (view->lastTickMs, ticked) << "the guard tick reset the guard";

    make (1);
    const double start = view->lastTickMs;
    nowMs += 60.0;
    view->stallGuard();
    EXPECT_EQ (view->lastTickMs, start);
}

TEST_F (TickFixture, MessageLivesFor120TicksFadingOverTheLast20AndIsTranslatedWhenDrawn)
{
    make (0);
    view->showingNow = [] { return true; };

    view->showScreenMessage ("first");
    view->showScreenMessage ("OUTPUT BACK: SPEAKERS");
    EXPECT_EQ (view->screenMessage, "OUTPUT BACK: SPEAKERS") << "stored in English";
    EXPECT_EQ (view->screenMessageLife, 120);
    EXPECT_EQ (view->screenMessageShown(), ::translate ("OUTPUT BACK: SPEAKERS"));

    auto tickFor = [this] (int n)
    {
        for (int i = 0; i < n; ++i)
        {
            nowMs += 16.0;
            view->tick();
        }
    };
    tickFor (100);
    EXPECT_EQ (view->screenMessageLife, 20);
    EXPECT_FLOAT_EQ (view->screenMessageAlpha(), 1.0f);
    tickFor (10);
    EXPECT_FLOAT_EQ (view->screenMessageAlpha(), 0.5f);
    tickFor (10);
    EXPECT_EQ (view->screenMessageLife, 0);
    EXPECT_TRUE (view->screenMessageShown().isEmpty());

    // A hidden view does not count its message down.
    view->showScreenMessage ("again");
    view->showingNow = [] { return false; };
    tickFor (30);
    EXPECT_EQ (view->screenMessageLife, 120);
}

TEST_F (TickFixture, QueuedNotesPlayInOrderOnceTheirDelayRunsOut)
{
    make (0);
    view->queueUiNote (0.03f, 60, 0.2f, 0.0f);
    view->queueUiNote (0.01f, 64, 0.2f, 0.0f);
    view->queueUiNote (0.5f, 67, 0.2f, 0.0f);
    const int before = queuedSounds();
    view->playQueuedUiNotes (0.016f);
    view->playQueuedUiNotes (0.016f);
    EXPECT_EQ (queuedSounds() - before, 2);
    ASSERT_EQ (view->queuedUiNotes.size(), 1u);
    EXPECT_EQ (view->queuedUiNotes[0].note, 67);
}

TEST_F (TickFixture, ApplySettingsSendsVolumesAndLowCpuToTheProcessor)
{
    make (0);
    view->settings.gameVolume2 = 0.11f;
    view->settings.glitchVolume2 = 0.22f;
    view->settings.bgmVolume = 0.33f;
    view->settings.lowCpu = true;
    view->settings.bgmThruFx = false;
    view->applySettings();
    EXPECT_FLOAT_EQ (processor->gameVolume.load(), 0.11f);
    EXPECT_FLOAT_EQ (processor->glitchVolume.load(), 0.22f);
    EXPECT_FLOAT_EQ (processor->musicVolume.load(), 0.33f);
    EXPECT_TRUE (processor->lowCpu.load());
    EXPECT_FALSE (processor->musicThruFx.load());
    EXPECT_FALSE (view->pad.skinMotionEnabled);
}

TEST_F (TickFixture, HostBeatIsProjectedForwardAtMostAQuarterSecond)
{
    make (0);
    processor->beatSource.store (1);
    processor->beatPosition.store (10.0);
    processor->beatTempo.store (120.0);
    processor->blockBpm.store (90.0); // the block's own tempo is not the beat's
    struct Row { double sinceBlockMs, position; };
    for (const Row row : { Row { 100.0, 10.2 }, Row { 500.0, 10.5 }, Row { -20.0, 10.0 } })
    {
        processor->beatStamp.store ((nowMs - row.sinceBlockMs) / 1000.0);
        view->lookRecord.level = 0.5f;
        view->runBeatClock (0.016f);
        EXPECT_NEAR (sharedBeatPosition, row.position, 1e-9) << row.sinceBlockMs;
        EXPECT_TRUE (sharedBeatValid);
        EXPECT_EQ (sharedBeatBpm, 120.0);
        EXPECT_TRUE (view->pad.beatRunning);
    }

    // Silence with no mascot visit: no beat, and the tracker is not fed.
    view->lookRecord.level = 0.0f;
    const int frames = view->tempoTracker.frameCount;
    const int synced = view->tempoTracker.lastSourceIndex;
    view->runBeatClock (0.016f);
    EXPECT_FALSE (sharedBeatValid);
    EXPECT_FALSE (view->pad.beatRunning);
    EXPECT_EQ (view->tempoTracker.frameCount, frames);
    EXPECT_EQ (view->tempoTracker.lastSourceIndex, synced);
}

TEST_F (TickFixture, ClicksInPanelsSoundOnceButtonsHigherThanTextBoxes)
{
    make (0);
    view->settings.uiClicks = true;
    juce::TextButton button ("B");
    juce::TextEditor text;
    view->pageTabs.addAndMakeVisible (button);
    view->pageTabs.addAndMakeVisible (text);
    ASSERT_TRUE (view->pageTabs.isVisible());

    auto lastNote = [this]
    {
        int start1, size1, start2, size2;
        processor->uiSoundQueue.prepareToRead (processor->uiSoundQueue.getNumReady(), start1, size1, start2, size2);
        const int last = size2 > 0 ? start2 + size2 - 1 : start1 + size1 - 1;
        return processor->uiSoundEvents[(size_t) last].note;
    };

    int before = queuedSounds();
    click (button);
    nowMs += 30.0;
    click (button);
    EXPECT_EQ (queuedSounds() - before, 1) << "two clicks 30 ms apart give one sound";
    EXPECT_EQ (lastNote(), 91);

    nowMs += 50.0;
    click (text);
    EXPECT_EQ (queuedSounds() - before, 2);
    EXPECT_EQ (lastNote(), 86);

    view->settings.uiClicks = false;
    nowMs += 50.0;
    click (button);
    EXPECT_EQ (queuedSounds() - before, 2);
    view->pageTabs.removeAllChildren();
}

TEST_F (TickFixture, AClickOnThePadClaimsItWithoutASoundWhenTwoViewsShareIt)
{
    make (0);
    auto& engine = QSPadEngine::getInstance();
    const int other = engine.registerPadClient();
    engine.claimPad (other, true);
    const int before = queuedSounds();

    click (view->pad);
    EXPECT_EQ (engine.getActiveClient(), view->padClientId);
    EXPECT_EQ (queuedSounds(), before);

    engine.unregisterPadClient (other);
    click (view->pad);
    EXPECT_EQ (engine.getActiveClient(), view->padClientId);
}

TEST_F (TickFixture, BootChimeAndPlayerMessagesReachTheirTargets)
{
    make (0);
    const int before = queuedSounds();
    view->bootChime();
    ASSERT_EQ (queuedSounds() - before, 1);
    view->playerMessage ("NOW PLAYING");
    EXPECT_EQ (view->screenMessage, "NOW PLAYING");
    EXPECT_EQ (view->screenMessageLife, 120);
}

TEST_F (TickFixture, OverlaysEndOnTopInOrderAndASecondRaiseChangesNothing)
{
    make (0);
    view->devButton.setVisible (true);
    view->bubble.setVisible (true);
    view->pad.toFront (false);
    view->raiseOverlays();
    auto order = [this]
    {
        std::vector<juce::Component*> children;
        for (int i = 0; i < view->getNumChildComponents(); ++i)
            children.push_back (view->getChildComponent (i));
        return children;
    };
    const auto first = order();
    const int bubbleAt = view->getIndexOfChildComponent (&view->bubble);
    EXPECT_EQ (view->getIndexOfChildComponent (&view->devButton), bubbleAt - 1);
    // Above the bubble only what covers the whole view (here the intro) and the always-on-top children.
    ASSERT_NE (view->bootScreen, nullptr);
    EXPECT_EQ (view->getIndexOfChildComponent (view->bootScreen.get()), bubbleAt + 1);
    for (int i = bubbleAt + 2; i < view->getNumChildComponents(); ++i)
        EXPECT_TRUE (view->getChildComponent (i)->isAlwaysOnTop());
    view->raiseOverlays();
    EXPECT_EQ (order(), first);
}

TEST_F (TickFixture, AToastLivesItsTimeAndIsGone)
{
    make (0);
    view->showingNow = [] { return true; };
    view->toastText = "TUNED FOR THIS PC";
    view->toastTime = 0.5f;
    for (int i = 0; i < 20; ++i)
    {
        nowMs += 16.0;
        view->tick();
    }
    EXPECT_GT (view->toastTime, 0.0f);
    EXPECT_LT (view->toastTime, 0.5f);
    for (int i = 0; i < 40; ++i)
    {
        nowMs += 16.0;
        view->tick();
    }
    EXPECT_EQ (view->toastTime, 0.0f) << "counted down to zero, never below";
}

// With no pad to feel it, a view on a prepared processor leaves the rumble analysis stopped; once the view is
// gone the processor keeps it stopped.
TEST_F (TickFixture, NoPadLeavesTheRumbleAnalysisStopped)
{
    make (0);
    processor->prepareToPlay (48000.0, 256);
    view->showingNow = [] { return true; };
    for (int i = 0; i < 10; ++i, nowMs += 16.0)
        view->tick();
    ASSERT_FALSE (QSPadEngine::getInstance().isPadOpen()) << "this test wants no pad plugged in";
    EXPECT_FALSE (processor->rumbleAnalyser.isThreadRunning());

    processor->rumbleAnalyser.setAnalysisWanted (true);
    EXPECT_TRUE (processor->rumbleAnalyser.isThreadRunning());
    view.reset();
    EXPECT_FALSE (processor->rumbleAnalyser.isThreadRunning()) << "the view let go of it";
    processor->releaseResources();
}

// The SCREEN repaints at every tick while there is sound, and at every second tick while only its slow drift moves
// (silence, nothing steered or changed); the big screen's comets still run a step per tick.
TEST_F (TickFixture, TheScreenRepaintsEveryTickWithSoundAndEverySecondTickInSilence)
{
    // Counts the ticks that asked for a repaint (the big screen asks for several areas in one).
    struct Counter : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { asked = true; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { asked = true; return true; }
        void releaseResources() override {}
        void endTick() { count += asked ? 1 : 0; asked = false; }
        int count = 0;
        bool asked = false;
    };
    make (0);
    processor->prepareToPlay (48000.0, 800);
    view->showingNow = [] { return true; };
    auto* counter = new Counter();
    view->screenView.setCachedComponentImage (counter);
    const auto run = [&] (bool sound, int ticks)
    {
        counter->count = 0;
        for (int i = 0; i < ticks; ++i)
        {
            playAndTick (sound);
            counter->endTick();
        }
        return counter->count;
    };

    ASSERT_TRUE (view->screenView.isVisible());
    EXPECT_EQ (run (true, 60), 60) << "with sound";
    run (false, 240);   // the sound dies away
    EXPECT_EQ (run (false, 60), 30) << "in silence";
    view->visuals.setView ((view->visuals.currentView() + 1) % screenViewCount);
    EXPECT_GT (run (false, 10), 5) << "while the view changes";

    view->toggleBigScreen();
    run (false, 60);
    const float phase = view->outlineTrailPhase;
    EXPECT_EQ (run (false, 60), 30);
    EXPECT_NEAR (view->outlineTrailPhase - phase, 60 * 0.004f, 1.0e-4f) << "the comets move a step per tick";
    view->screenView.setCachedComponentImage (nullptr);
    processor->releaseResources();
}

// Nothing of the big screen is drawn outside the controller's outline: its ticks repaint what the outline covers,
// and leave out the strip above it and the gap between the grips.
TEST_F (TickFixture, TheBigScreenRepaintsWhatTheOutlineCoversAndNotTheGapBetweenTheGrips)
{
    struct Areas : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { whole = true; return true; }
        bool invalidate (const juce::Rectangle<int>& r) override { areas.add (r); return true; }
        void releaseResources() override {}
        juce::RectangleList<int> areas;
        bool whole = false;
    };
    make (0);
    processor->prepareToPlay (48000.0, 800);
    view->showingNow = [] { return true; };
    view->toggleBigScreen();
    ASSERT_TRUE (view->playState.bigScreen);
    auto* dirty = new Areas();
    view->screenView.setCachedComponentImage (dirty);
    // The switch itself repaints everything; the ticks after it with sound are what is looked at.
    for (int i = 0; i < 34; ++i)
    {
        if (i == 30)
        {
            dirty->areas.clear();
            dirty->whole = false;
        }
        playAndTick();
    }
    EXPECT_FALSE (dirty->whole);
    ASSERT_FALSE (dirty->areas.isEmpty());

    const auto& outline = controllerOutline();
    int inside = 0;
    for (int y = 0; y < 990; y += 3)
        for (int x = 0; x < 1320; x += 3)
            if (outline.contains ((float) x + 0.5f, (float) y + 0.5f))
            {
                ++inside;
                EXPECT_TRUE (dirty->areas.containsPoint ({ x, y })) << x << ", " << y << " lies inside the outline";
            }
    EXPECT_GT (inside, 50000);
    juce::PathFlatteningIterator edge (outline, juce::AffineTransform(), 0.5f);
    while (edge.next())
        EXPECT_TRUE (dirty->areas.containsPoint (juce::Point<float> (edge.x2, edge.y2).toInt())) << "the outline's edge";
    for (const auto p : { juce::Point<int> (660, 900), juce::Point<int> (660, 30), juce::Point<int> (660, 985) })
        EXPECT_FALSE (dirty->areas.containsPoint (p)) << p.toString() << [&] { juce::String a; for (auto r : dirty->areas) a << r.toString() << " / "; return a; }();
    view->screenView.setCachedComponentImage (nullptr);
    processor->releaseResources();
}

// Under SPEED MODE AUTO a SCREEN whose frames cost more than their budget repaints on every second tick, and on
// every tick again once the cost is well under it or while someone steers the SCREEN; a cost just under the budget
// keeps the halved rate. FULL repaints at every tick whatever the cost.
TEST_F (TickFixture, UnderAutoAHeavyScreenRepaintsEverySecondTickUnlessSteered)
{
    struct Counter : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
        void releaseResources() override {}
        int count = 0;
    };
    for (const int quality : { 3, 0 })
    {
        SCOPED_TRACE (quality == 3 ? "AUTO" : "FULL");
        make (quality);
        // The machine's own tier is not part of this: AUTO at its top level, which analyses every tick.
        view->settings.autoLevel = 0;
        view->applySettings();
        ASSERT_FALSE (view->settings.performanceMode);
        processor->prepareToPlay (48000.0, 800);
        view->showingNow = [] { return true; };
        auto* counter = new Counter();
        view->screenView.setCachedComponentImage (counter);
        double cost = 1.0;
        view->screenFrameCost = [&cost] { return cost; };
        // Ticks with sound, so that the SCREEN has something new at every one; returns the repaints of the last 60.
        const auto run = [&] (double frameMs)
        {
            cost = frameMs;
            for (int i = 0; i < 90; ++i)
            {
                if (i == 30)
                    counter->count = 0;
                playAndTick();
            }
            return counter->count;
        };

        const int heavy = quality == 3 ? 30 : 60;
        EXPECT_EQ (run (2.0), 60) << "under budget";
        EXPECT_EQ (run (9.0), heavy) << "over budget";
        EXPECT_EQ (run (4.5), heavy) << "just under the budget again";
        view->screenSteered (0.4f, 0.0f);
        EXPECT_EQ (run (9.0), 60) << "steered";
        view->screenSteered (0.0f, 0.0f);
        EXPECT_EQ (run (9.0), heavy) << "let go";
        view->screenView.dragged = true;
        EXPECT_EQ (run (9.0), 60) << "dragged";
        view->screenView.dragged = false;
        EXPECT_EQ (run (1.0), 60) << "well under budget";

        view->screenView.setCachedComponentImage (nullptr);
        processor->releaseResources();
    }
}

// A view that is not on screen (no window, a hidden window, a hidden parent) runs no frame and asks for no repaint;
// shown in a window it does.
TEST_F (TickFixture, NothingRepaintsWhileTheViewIsNotOnScreen)
{
    struct Counter : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
        void releaseResources() override {}
        int count = 0;
    };
    make (0);
    view->showingNow = [this] { return view->showsOnScreen(); };
    auto* counter = new Counter();
    view->setCachedComponentImage (counter);
    const auto run = [&] (int ticks)
    {
        counter->count = 0;
        const auto before = view->tickState.tickCount;
        for (int i = 0; i < ticks; ++i)
        {
            nowMs += 1000.0 / 60.0;
            view->tick();
        }
        return std::make_pair ((int) (view->tickState.tickCount - before), counter->count);
    };

    EXPECT_EQ (run (20), std::make_pair (0, 0)) << "no window";

    juce::Component window;
    window.setBounds (0, 0, QSMainView::designWidth / 2, QSMainView::designHeight / 2);
    window.addAndMakeVisible (*view);
    view->setTransform (juce::AffineTransform::scale (0.5f));
    window.addToDesktop (0);
    window.setVisible (true);
    const auto shown = run (20);
    EXPECT_EQ (shown.first, 20) << "in a window on screen";
    EXPECT_GT (shown.second, 0);

    view->setVisible (false);
    EXPECT_EQ (run (20), std::make_pair (0, 0)) << "the view hidden";
    view->setVisible (true);
    window.setVisible (false);
    EXPECT_EQ (run (20), std::make_pair (0, 0)) << "the window hidden";

    window.removeChildComponent (view.get());
    view->setCachedComponentImage (nullptr);
}

// With nothing playing, touched or changed, the ticks repaint only what moves by itself (the SCREEN's drift, the
// sky, the status strip's pulse, small hints), each piece no bigger than the SCREEN and all of them together a
// small share of the view; never the whole view for a small animation. The film grain's frames, twelve a second,
// are the one change that covers the whole view. The skin's motion has tests of its own and stays off here.
TEST_F (TickFixture, AnIdleTickRepaintsOnlySmallAnimatedRegions)
{
    struct Areas : juce::CachedComponentImage
    {
        explicit Areas (juce::Component& c) : owner (c) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return invalidate (owner.getLocalBounds()); }
        bool invalidate (const juce::Rectangle<int>& r) override
        {
            const auto cut = r.getIntersection (owner.getLocalBounds());
            if (cut == owner.getLocalBounds())
                ++whole;
            else if (isGrainBand (cut))
                grainFrames += cut == grainBands.getRectangle (0) ? 1 : 0;
            else
                largest = juce::jmax (largest, (double) cut.getWidth() * cut.getHeight());
            tickAreas.add (cut);
            return true;
        }
        void releaseResources() override {}

        juce::Component& owner;
        // A grain frame repaints the bands that hold the controller's outline, and nothing outside its bounds.
        const juce::RectangleList<int>& grainBands = viewfx::grainRepaintArea();
        bool isGrainBand (juce::Rectangle<int> r) const
        {
            const auto controller = controllerOutline().getBounds().getSmallestIntegerContainer().expanded (3);
            for (const auto& b : grainBands)
                if (b == r)
                    return controller.contains (r);
            return false;
        }
        juce::RectangleList<int> tickAreas;
        double largest = 0.0;
        int whole = 0, grainFrames = 0;
    };

    for (const bool grain : { false, true })
    {
        SCOPED_TRACE (grain ? "grain" : "no grain");
        make (0);
        view->showingNow = [] { return true; };
        view->settings.grain = grain;
        view->settings.skinMotion = false;
        view->applySettings();
        view->setVisible (true);
        auto* seam = new Areas (*view);
        view->setCachedComponentImage (seam);
        const auto run = [&] (int ticks)
        {
            double covered = 0.0;
            for (int i = 0; i < ticks; ++i)
            {
                seam->tickAreas.clear();
                nowMs += 1000.0 / 60.0;
                view->tick();
                for (const auto& r : seam->tickAreas)
                    covered += (double) r.getWidth() * r.getHeight();
            }
            return covered / ticks;
        };
        run (540);   // the start's own changes settle, and the machine's tuning toast (which waits out the intro) is gone
        seam->whole = seam->grainFrames = 0;
        seam->largest = 0.0;
        const double perTick = run (120);
        const double viewArea = (double) view->getWidth() * view->getHeight();
        const auto screen = view->screenView.getBounds();

        EXPECT_EQ (seam->whole, 0) << "whole-view repaints";
        EXPECT_EQ (seam->grainFrames, grain ? 24 : 0) << "the grain's frames in 2 s, each over the controller only";
        EXPECT_LE (seam->largest, (double) screen.getWidth() * screen.getHeight()) << "the largest piece";
        if (! grain)
            EXPECT_LT (perTick / viewArea, 0.2) << "the share of the view repainted per tick";
        view->setCachedComponentImage (nullptr);
    }
}

// At rest what moves by itself shows, each at its own pace, the picture a whole repaint of its area would draw: the
// sky band every third tick, the SCREEN every second, the status strip's prompt every tick. Yet the band and the
// SCREEN repaint only the parts that move (stars, comet, sign; the WATERFALL's sky, the sheen, the mood line).
// Drawn at the standalone's default size, through the comet, the skin's sheen sweep and the prompt's pulse.
TEST_F (TickFixture, AtRestMovingAreasShowAFreshPictureThoughOnlyTheirMovingPartsRepaint)
{
    struct Areas : juce::CachedComponentImage
    {
        explicit Areas (juce::RectangleList<int>& list) : areas (list) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { whole = whole || armed; return true; }
        bool invalidate (const juce::Rectangle<int>& r) override { areas.add (r); return true; }
        void releaseResources() override {}
        juce::RectangleList<int>& areas;
        bool whole = false, armed = false;   // installing the seam repaints the view once
    };
    view.reset();
    editortest::writeSettings ([] (AppSettings& s)
    {
        s.bootIntro = false;
        s.tourDone = true;
        // The film grain's frames change under every repaint without asking for one: a picture of its own.
        s.grain = false;
    });
    processor = editortest::makeProcessor (true);
    view = std::make_unique<QSMainView> (*processor);
    view->clock = [this] { return nowMs; };
    view->lastTickMs = nowMs;
    view->showingNow = [] { return true; };
    view->setVisible (true);
    ASSERT_TRUE (view->settings.gamepad) << "the prompt to plug in a pad shows";

    constexpr float scale = 0.7f;
    const auto picture = [&] { return view->createComponentSnapshot (view->getLocalBounds(), true, scale); };
    const auto tickOnce = [&] (juce::RectangleList<int>& areas)
    {
        auto* seam = new Areas (areas);
        view->setCachedComponentImage (seam);
        seam->armed = true;
        nowMs += 1000.0 / 60.0;
        view->tick();
        const bool whole = seam->whole;
        view->setCachedComponentImage (nullptr);
        return whole;
    };
    juce::RectangleList<int> ignored;
    for (int i = 0; i < 540; ++i)
        tickOnce (ignored);

    // What the screen shows: the fresh picture inside each tick's repainted areas, the old one elsewhere.
    auto shown = picture();
    {
        const auto again = picture();
        juce::Image::BitmapData a (shown, juce::Image::BitmapData::readOnly), b (again, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < shown.getHeight(); ++y)
            ASSERT_EQ (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) a.lineStride), 0) << "the same state draws the same";
    }

    int strays = 0, checkedTicks = 0, wholeScreens = 0, screenTicks = 0, bandTicks = 0;
    double bandCovered = 0.0;
    bool sweepSeen = false, cometSeen = false, promptSeen = false;
    for (int i = 0; i < 12 * 60 && strays < 20; ++i)
    {
        juce::RectangleList<int> areas;
        const bool whole = tickOnce (areas);
        sweepSeen = sweepSeen || view->pad.skinMotion.sweepPainted;
        cometSeen = cometSeen || std::fmod (view->lookRecord.time, 7.0f) < 0.9f;
        promptSeen = promptSeen || view->overlayState.plugPromptOn;
        const auto fresh = picture();
        if (whole)
        {
            shown = fresh;
            continue;
        }
        {
            juce::Graphics g (shown);
            for (const auto& r : areas)
            {
                const auto d = (r.toFloat() * scale).getSmallestIntegerContainer();
                g.drawImage (fresh.getClippedImage (d), d.toFloat());
            }
        }
        // Each area that moves by itself, at its own pace: the sky every third tick, the SCREEN's drift every
        // second, the prompt's pulse every tick.
        juce::RectangleList<int> due ((statusStripBounds().expanded (4.0f) * scale).getSmallestIntegerContainer());
        const auto tickCount = view->tickState.tickCount;
        if (tickCount % 3 == 0)
            due.add ((juce::Rectangle<float> (0.0f, 0.0f, (float) QSMainView::designWidth, 90.0f) * scale).getSmallestIntegerContainer());
        if (tickCount % 2 == 0)
            due.add ((view->screenView.getBounds().toFloat() * scale).getSmallestIntegerContainer());
        ++checkedTicks;
        const auto covered = [&areas] (juce::Rectangle<int> r)
        {
            auto cut = areas;
            cut.clipTo (r);
            double sum = 0.0;
            for (const auto& c : cut)
                sum += (double) c.getWidth() * c.getHeight();
            return sum / ((double) r.getWidth() * r.getHeight());
        };
        if (tickCount % 3 == 0)
        {
            ++bandTicks;
            bandCovered += covered ({ 0, 0, QSMainView::designWidth, 90 });
        }
        if (tickCount % 2 == 0)
        {
            ++screenTicks;
            wholeScreens += covered (view->screenView.getBounds()) > 0.99 ? 1 : 0;
        }
        juce::Image::BitmapData a (shown, juce::Image::BitmapData::readOnly), b (fresh, juce::Image::BitmapData::readOnly);
        for (const auto& r : due)
            for (int y = r.getY(); y < r.getBottom(); ++y)
            {
                const auto* pa = reinterpret_cast<const juce::uint32*> (a.getLinePointer (y));
                const auto* pb = reinterpret_cast<const juce::uint32*> (b.getLinePointer (y));
                for (int x = r.getX(); x < r.getRight(); ++x)
                    if (pa[x] != pb[x] && ++strays <= 20)
                        ADD_FAILURE() << "tick " << i << ": pixel " << x << ", " << y << " (design " << juce::roundToInt ((float) x / scale)
                                      << ", " << juce::roundToInt ((float) y / scale) << ") shows an old picture";
            }
    }
    EXPECT_GE (checkedTicks, 700);
    // The SCREEN's own glitch flickers now and then, and is drawn whole meanwhile.
    EXPECT_LT (wholeScreens, screenTicks / 3) << "of " << screenTicks;
    EXPECT_TRUE (sweepSeen && cometSeen && promptSeen) << sweepSeen << cometSeen << promptSeen;
}
