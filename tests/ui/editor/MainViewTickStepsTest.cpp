/*
 * Checks the single steps of the main view's tick, one group per test, with a clock that moves
 * only when the test moves it. A test puts a value into the view, its settings or the processor,
 * runs a known number of ticks and reads what the tick made of it. Several tests start a counter
 * just short of its limit instead of ticking all the way there. The processor's atomics serve as
 * the mailbox between the two sides: the tick takes what is pending there and writes back what is
 * in use.
 */
#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "ui/editor/EditorTestSupport.h"
#include "skins/locker/SkinLocker.h"
#include "ui/editor/QSMainView.h"

namespace
{
// The hand-clocked view at quality 0 and without its boot screen. The tour is still to come, as on a first run:
// some of the tick's steps wait for it.
struct TickSteps : editortest::HandClockedView
{
    // The caller's change runs after the defaults and can therefore override them.
    template <typename Change>
    void make (Change&& change)
    {
        // The base's function is named in full because a plain make would pick this template again
        // and never end.
        HandClockedView::make ([&change] (AppSettings& s)
        {
            s.tourDone = false;
            s.quality2 = 0;
            change (s);
        });
        view->bootScreen.reset();
    }
    void make() { make ([] (AppSettings&) {}); }

    // The clock moves before the tick, so the tick sees a gap of exactly ms since the one before.
    void tickAfter (double ms)
    {
        nowMs += ms;
        view->tick();
    }
    void tickFor (int n, double ms = 16.0)
    {
        for (int i = 0; i < n; ++i)
            tickAfter (ms);
    }

    // The view goes while the processor it was built on still exists.
    void TearDown() override { view.reset(); }
};
} // namespace

TEST_F (TickSteps, FrameTimeIsClampedAndTheFirstTickOnlyArmsTheUpdateCheck)
{
    make();
    view->lastTickMs = 0.0;  // as if never ticked: the interval is 0 and dt clamps
    tickAfter (0.0);
    EXPECT_FLOAT_EQ (view->tickState.dt, 0.05f);
    // The first check is set 600000 ms, ten minutes, ahead.
    EXPECT_DOUBLE_EQ (view->nextUpdateCheckMs, nowMs + 600000.0) << "armed, no check";
    EXPECT_FALSE (view->updateChecking);

    // A short gap passes through unchanged: 1 ms gives 0.001 s.
    tickAfter (1.0);
    EXPECT_NEAR (view->tickState.dt, 0.001f, 1.0e-6f);
    tickAfter (2000.0);
    EXPECT_FLOAT_EQ (view->tickState.dt, 0.05f) << "a 2 s gap advances by 0.05 s only";
}

TEST_F (TickSteps, AMinuteOfShowingViewIsOnePercentOfStarDustAndOneMinuteOfPlay)
{
    make();
    const int before = view->settings.starDust;
    const int minutesBefore = view->settings.chStats[8];
    // One tick adds 0.016 s, which leaves the count at 59.966 and short of the 60 that earns a
    // percent.
    view->starDustSeconds = 59.95f;
    tickAfter (16.0);
    EXPECT_EQ (view->settings.starDust, before) << "59.966 s: not yet";
    // Set so that the tick lands on 60.4: 60 is spent on the percent and 0.4 stays. The minute of
    // play is counted at the same crossing.
    view->starDustSeconds = 60.4f - 0.016f;
    tickAfter (16.0);
    EXPECT_EQ (view->settings.starDust, before + 1);
    EXPECT_NEAR (view->starDustSeconds, 0.4f, 1.0e-4f) << "the rest is carried over";
    EXPECT_EQ (view->settings.chStats[8], minutesBefore + 1) << "one minute of play";

    // A hidden view does not count play time.
    view->showingNow = [] { return false; };
    const float held = view->starDustSeconds;
    tickFor (10);
    EXPECT_EQ (view->starDustSeconds, held);
}

TEST_F (TickSteps, TheSkinLockerTickKeepsServicesButNotThePlayScreen)
{
    make();
    tickFor (2);
    view->overlay.openLockerWithMessage ({});
    tickFor (6);  // the locker's opening cue has played
    ASSERT_TRUE (view->overlay.isLockerShowing());
    view->showScreenMessage ("LOCKER");
    // The delay of 0.01 s is shorter than one 16 ms tick, so the note is due within the run below.
    view->queueUiNote (0.01f, 60, 0.2f, 0.0f);
    view->pageFx.setVisible (true);
    view->pageFx.progress = 0.0f;
    // Two things the play tick would use up. Finding them untouched after the run is the proof
    // that it did not run; finding them used up later shows that it came back.
    processor->loadScreenOn.store (true);
    processor->pendingShell.store (5);
    const float wear = view->settings.skinWear;
    const float stars = view->starDustSeconds;
    // The opening cue may still be in the queue, so only the difference is compared.
    const int queued = processor->uiSoundQueue.getNumReady();

    // A message starts with a life of 120 ticks, so 20 ticks leave 100.
    tickFor (20);
    EXPECT_EQ (view->screenMessageLife, 100) << "messages still count down";
    EXPECT_GT (view->starDustSeconds, stars) << "play time still counts";
    EXPECT_FALSE (view->pageFx.isVisible()) << "the page effect still ends";
    EXPECT_EQ (processor->uiSoundQueue.getNumReady() - queued, 1) << "queued notes still play";
    EXPECT_EQ (view->settings.skinWear, wear) << "no skin wear behind the locker";
    EXPECT_TRUE (processor->loadScreenOn.load()) << "play-tick steps do not run";
    EXPECT_EQ (processor->pendingShell.load(), 5);

    view->overlay.skinLocker->setVisible (false);
    tickFor (2);  // the overlay closes with its locker, then the play tick runs again
    ASSERT_FALSE (view->overlay.isOpen());
    EXPECT_FALSE (processor->loadScreenOn.load());
    EXPECT_EQ (processor->pendingShell.load(), -1);
    // The project's shell is taken, which starts its wear afresh; from there the wear counts again.
    EXPECT_EQ (view->lookRecord.finish, 5);
    // Read only after the shell was taken: that reset the wear, so the value from before the
    // locker is no longer a baseline.
    const float fresh = view->settings.skinWear;
    tickFor (2);
    EXPECT_GT (view->settings.skinWear, fresh);
}

TEST (TickStepsLabels, MotionRecordButtonsNameTheirState)
{
    struct Row { int bits, state, target, recorded; const char* text; };
    // ARMED and RECORDING show only on the button whose bits equal the target: while both sides
    // record (3), the left button (1) still reads REC LEFT. RE-REC needs state 3 and all of the
    // button's bits recorded, so DUAL with only the left recorded (1) stays REC DUAL, and a
    // recorded left in state 0 stays REC LEFT.
    for (const Row row : { Row { 1, 0, 0, 0, "REC LEFT" }, Row { 2, 1, 2, 0, "ARMED" }, Row { 3, 2, 3, 0, "RECORDING..." },
                           Row { 1, 2, 3, 0, "REC LEFT" }, Row { 1, 3, 0, 1, "RE-REC LEFT" }, Row { 2, 3, 0, 1, "REC RIGHT" },
                           Row { 3, 3, 0, 1, "REC DUAL" }, Row { 3, 3, 0, 3, "RE-REC DUAL" }, Row { 1, 0, 0, 1, "REC LEFT" } })
        EXPECT_EQ (QSMainView::motionRecordLabel (row.bits, row.state, row.target, row.recorded), row.text)
            << row.bits << " " << row.state << " " << row.target << " " << row.recorded;
}

TEST_F (TickSteps, AProjectsShellIsTakenOnceAndWrittenBackForSaving)
{
    make ([] (AppSettings& s) { s.shell = 2; });
    struct Row { int pending, shell; };
    // The order matters, as each row starts from the shell the row before left. 5 replaces the 2
    // from the settings; 18 and 21 are refused and -1 means nothing is pending, so 5 stays; 0 is a
    // real shell and is taken.
    for (const Row row : { Row { 5, 5 }, Row { 18, 5 }, Row { 21, 5 }, Row { -1, 5 }, Row { 0, 0 } })
    {
        processor->pendingShell.store (row.pending);
        tickAfter (16.0);
        EXPECT_EQ (view->settings.shell, row.shell) << row.pending;
        // A refused value is cleared as well, so that it does not come up again at the next tick.
        EXPECT_EQ (processor->pendingShell.load(), -1) << row.pending;
        EXPECT_EQ (processor->shellFinish.load(), row.shell) << row.pending;
    }
}

TEST_F (TickSteps, ControlsFollowTheProcessorEveryTick)
{
    make();
    // An off stage dims its knob; switching it back on restores it.
    view->powerButtons[2].setToggleState (false, juce::sendNotificationSync);
    tickAfter (16.0);
    EXPECT_TRUE ((bool) view->knobs[2].getProperties()["off"]);
    EXPECT_NEAR (view->knobs[2].getAlpha(), 0.45f, 0.01f);
    // Bit n of the mask stands for knob n.
    EXPECT_NE (view->knobOffMask & (1u << 2), 0u);
    view->powerButtons[2].setToggleState (true, juce::sendNotificationSync);
    tickAfter (16.0);
    EXPECT_FLOAT_EQ (view->knobs[2].getAlpha(), 1.0f);
    EXPECT_EQ (view->knobOffMask & (1u << 2), 0u);

    // A knob pulse dies away.
    view->knobs[0].getProperties().set ("pulse", 1.0f);
    // Each tick keeps nine tenths of the pulse: 0.9 x 0.9 x 0.9 = 0.729.
    tickFor (3);
    EXPECT_NEAR ((float) view->knobs[0].getProperties()["pulse"], 0.729f, 1.0e-4f);

    // Era buttons and the remembered era follow the processor.
    if (auto* era = processor->parameters.getParameter (qsParamId::era))
        era->setValueNotifyingHost (era->convertTo0to1 (4.0f));
    tickAfter (16.0);
    // The expected era is read back from the processor, so the check is that the buttons agree
    // with it, not that it is a certain number.
    const int shown = processor->getEra();
    EXPECT_EQ (processor->rememberedEra.load(), shown);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (view->eraButtons[(size_t) i].getToggleState(), i == shown) << i;

    // A recorded loop plays on the drawn PERFORM stick unless the user holds it.
    processor->motionMask.store (1);
    // State 3 with mask 1 is a finished loop on the left stick; playback values 0 and 1 are that
    // stick's x and y.
    processor->motionState.store (3);
    processor->motionPlayback[0].store (0.5f);
    processor->motionPlayback[1].store (-0.25f);
    tickAfter (16.0);
    EXPECT_FLOAT_EQ (view->pad.getStick (0).x, 0.5f);
    EXPECT_FLOAT_EQ (view->pad.getStick (0).y, -0.25f);
    EXPECT_EQ (view->motionLoopButtons[QSMainView::recLeftButton].getButtonText(), "RE-REC LEFT");
    EXPECT_FALSE (processor->motionUserHolds[0].load());

    // The A/B buttons and the INPUT text (every 15 ticks).
    processor->abSide.store (1);
    processor->inputOn.store (true);
    // Any 15 ticks in a row include one at which the text is refreshed, whatever the count stood
    // at.
    tickFor (15);
    EXPECT_TRUE (view->abButtonB.getToggleState());
    EXPECT_FALSE (view->abButtonA.getToggleState());
    EXPECT_EQ (view->systemButtons[QSMainView::inputButton].getButtonText(), "INPUT: ON");
}

TEST_F (TickSteps, AutoViewStepsAtItsPeriodAndFiveCountsAsThree)
{
    struct Row { int cycle; float seconds; };
    for (const Row row : { Row { 1, 4.0f }, Row { 2, 8.0f }, Row { 5, 16.0f } })
    {
        make ([&row] (AppSettings& s) { s.autoCycle = row.cycle; });
        const int start = view->visuals.currentView();
        // 4 s is 250 ticks of 16 ms. The first run ends a few ticks short of the period and the
        // four ticks after it cross it, so a step that comes too early or too late is caught
        // without relying on float rounding at the exact tick.
        const int before = (int) std::floor (row.seconds / 0.016f) - 2;
        tickFor (before);
        EXPECT_EQ (view->visuals.currentView(), start) << row.cycle;
        tickFor (4);
        EXPECT_EQ (view->visuals.currentView(), (start + 1) % QSMainView::screenViewCount) << row.cycle;
        EXPECT_EQ (view->settings.lastView, view->visuals.currentView());
        // At most four ticks, 0.064 s, can have passed since the step.
        EXPECT_LT (view->autoViewTimer, 0.1f) << "the timer restarts";
        EXPECT_EQ (view->settings.chStats[2], 0) << "not the user's choice";
    }
}
