#include <gtest/gtest.h>

#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

// The standalone program's way out while frames keep its message loop busy: an interrupt or a terminate request
// that the framework would see only between runs of its queue is passed on by the frame, and once the quit is
// under way no more frames are made, so that the queue can run dry.
namespace
{
struct ViewQuit : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    double nowMs = 100000.0;
    int interrupts = 0, asked = 0, quitRequests = 0;
    int terminates = 0, terminateAsked = 0, terminateRequests = 0;
    bool pending = false;

    void make (bool standalone)
    {
        editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; s.quality2 = 0; });
        processor = editortest::makeProcessor (standalone);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        view->showingNow = [] { return true; };
        view->lastTickMs = nowMs;
        view->bootScreen.reset();
        view->takeInterrupt = [this] { ++asked; return interrupts > 0 && interrupts-- > 0; };
        view->quitPending = [this] { return pending; };
        view->onQuitRequest = [this] { ++quitRequests; pending = true; };
        view->takeTerminateRequest = [this] { ++terminateAsked; return terminates > 0 && terminates-- > 0; };
        view->onTerminateRequest = [this] { ++terminateRequests; pending = true; };
    }

    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
        {
            nowMs += 16.0;
            view->tick();
        }
    }

    void TearDown() override { view.reset(); }
};
} // namespace

TEST_F (ViewQuit, AnInterruptAsksTheProgramToQuitOnceAndThenNoFrameIsMade)
{
    make (true);
    ticks (3);
    const auto before = view->tickState.tickCount;
    EXPECT_EQ (quitRequests, 0);
    EXPECT_EQ (before, 3);

    interrupts = 1;
    ticks (5);
    EXPECT_EQ (quitRequests, 1);
    EXPECT_EQ (view->tickState.tickCount, before) << "no frame on the way out";

    view->showScreenMessage ("STILL HERE");
    const auto life = view->screenMessageLife;
    ticks (4);
    EXPECT_EQ (view->screenMessageLife, life) << "the frame's services stand still too";
}

TEST_F (ViewQuit, ATerminateRequestTakesTheDesktopsQuitOnceAndThenNoFrameIsMade)
{
    make (true);
    ticks (2);
    terminates = 1;
    ticks (5);
    EXPECT_EQ (terminateRequests, 1);
    EXPECT_EQ (quitRequests, 0) << "a terminate request takes the desktop's way out, not the plain quit";
    EXPECT_EQ (view->tickState.tickCount, 2) << "no frame on the way out";
}

TEST_F (ViewQuit, AQuitFromElsewhereStopsTheFramesToo)
{
    make (true);
    ticks (2);
    pending = true;   // the window's close button, the menu's QUIT or the desktop
    ticks (6);
    EXPECT_EQ (view->tickState.tickCount, 2);
    EXPECT_EQ (quitRequests, 0);
}

TEST_F (ViewQuit, ThePlugInLeavesInterruptsAndQuittingToItsHost)
{
    make (false);
    interrupts = 1;
    terminates = 1;
    pending = true;
    ticks (4);
    EXPECT_EQ (asked, 0);
    EXPECT_EQ (terminateAsked, 0);
    EXPECT_EQ (quitRequests, 0);
    EXPECT_EQ (terminateRequests, 0);
    EXPECT_EQ (view->tickState.tickCount, 4);
}
