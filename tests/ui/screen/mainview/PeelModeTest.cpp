/*
 * Checks how stickers are picked, pulled and torn off with a pad in the main view. The fixture
 * writes the sticker list to the settings, builds a processor and a view on top of it, and stops
 * the timers so that the state moves only when a test asks. Most cases feed presses and stick
 * values straight to peelModeInput, while the last one goes through a pad reading and
 * handleControllerFrame. Results are read from the placed stickers, the stored sticker strings and
 * the screen message.
 */
#include <gtest/gtest.h>

#include "input/PadState.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

namespace
{
using namespace PadButton;

struct PeelMode : ::testing::Test
{
    // Declared before the view because the view is built on a reference to it. Members die in
    // reverse order, so the view would go first even without TearDown.
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    // Can be called more than once in a test. The old view goes before its processor is replaced,
    // and the settings are written before the new pair is built, so that both start from the given
    // stickers.
    void start (juce::StringArray stored)
    {
        view.reset();
        editortest::writeSettings ([&] (AppSettings& s)
        {
            s.bootIntro = false;
            s.customStickers = stored;
        });
        processor = editortest::makeProcessor (true);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        // With both timers stopped, no tick can slip in between two frames and change lift or
        // timing.
        view->stopTimer();
        view->guardTimer.stopTimer();
        view->pad.layoutStickers();
    }
    void TearDown() override { view.reset(); }

    // One step of 0.05 s; three such steps make 0.15 s, just over the 0.14 s hold that tears a
    // sticker off.
    void frame (juce::uint32 pressed, float sx = 0.0f, float sy = 0.0f) { view->peelModeInput (pressed, sx, sy, 0.05f); }
    /** The stored x of the selected sticker. */
    float selectedX() const { return view->pad.placedStickers[(size_t) view->peelSelection].x; }
};

// Three stickers, stored right to left, so the list order differs from the picking order.
const juce::StringArray three { "7:900.0:500.0:0.000:30.0", "9:300.0:500.0:0.000:30.0", "11:600.0:420.0:0.000:24.0" };

TEST_F (PeelMode, EnteringNeedsAStickerAndStartsOnTheLeftmost)
{
    start ({});
    view->enterPeelMode();
    EXPECT_FALSE (view->peelMode);
    EXPECT_EQ (view->screenMessage, "NO STICKERS TO PEEL - STICK SOME ON FIRST");

    start (three);
    view->stickerBook.setVisible (true);
    view->stickerBook.open = true;
    view->stickerBook.onPeelMode();
    EXPECT_TRUE (view->peelMode);
    EXPECT_FALSE (view->stickerBook.open);
    EXPECT_EQ (view->screenMessage, "PEEL MODE");
    EXPECT_FLOAT_EQ (selectedX(), 300.0f);
    EXPECT_TRUE (view->peelLayer.isVisible());
}

TEST_F (PeelMode, ShouldersWrapAndTheDpadPicksAhead)
{
    start (three);
    view->enterPeelMode();
    frame (leftShoulder);
    EXPECT_FLOAT_EQ (selectedX(), 900.0f) << "L1 from the leftmost wraps to the rightmost";
    frame (rightShoulder);
    EXPECT_FLOAT_EQ (selectedX(), 300.0f) << "R1 from the rightmost wraps to the leftmost";
    // Unlike the shoulders, the d-pad does not wrap: at x 300 a press to the left keeps the
    // selection.
    frame (dpadLeft);
    EXPECT_FLOAT_EQ (selectedX(), 300.0f) << "nothing to the left";
    frame (dpadRight);
    EXPECT_FLOAT_EQ (selectedX(), 600.0f);
    frame (dpadRight);
    EXPECT_FLOAT_EQ (selectedX(), 900.0f);
    // The selected sticker is at y 500 and the others at 500 and 420, so none lies further down.
    frame (dpadDown);
    EXPECT_FLOAT_EQ (selectedX(), 900.0f);
}

TEST_F (PeelMode, PullingLettingGoHoldingAndFlicking)
{
    start (three);
    view->enterPeelMode();
    const auto first = view->peelSelection;
    frame (south);
    ASSERT_TRUE (view->peelGrabbed);

    frame (0, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ (view->pad.placedStickers[(size_t) first].liftTarget, 0.0f) << "below 0.12 never pulls";
    frame (0, 0.0f, 0.5f);
    auto& s = view->pad.placedStickers[(size_t) first];
    EXPECT_GT (s.liftTarget, 0.16f);
    EXPECT_NEAR (s.peelDir.y, 1.0f, 1e-4f) << "pushed up, the lower edge lifts first";
    // Set by hand to give the release a known height: the target must then stop at 0.4 instead of
    // falling back to 0.
    s.lift = 0.4f;
    frame (0);
    EXPECT_FLOAT_EQ (s.liftTarget, 0.4f) << "let go: it stays half peeled";
    EXPECT_FALSE (s.peeledOff);

    // A steady push all the way, held for more than 0.14 s, tears it off.
    frame (0, 0.0f, 0.5f);
    // The stick climbs through 0.5 and 0.6 before reaching 1.0, so this is no flick. Two full
    // frames make 0.10 s and leave it on; the third makes 0.15 s.
    frame (0, 0.0f, 0.6f);
    frame (0, 0.0f, 1.0f);
    frame (0, 0.0f, 1.0f);
    EXPECT_FALSE (view->pad.placedStickers[(size_t) first].peeledOff);
    frame (0, 0.0f, 1.0f);
    EXPECT_TRUE (view->pad.placedStickers[(size_t) first].peeledOff);
    EXPECT_FALSE (view->peelGrabbed);
    EXPECT_FLOAT_EQ (selectedX(), 600.0f) << "the next sticker to the right";
    // The leftmost sticker, x 300, is entry 1 of the stored list. Its entry is marked in place, so
    // the other indices do not shift.
    EXPECT_EQ (view->settings.customStickers[1], "x");

    // A flick: from rest to past 0.9 in one frame.
    frame (south);
    frame (0, 0.95f, 0.0f);
    EXPECT_FALSE (view->peelGrabbed);
    EXPECT_FLOAT_EQ (selectedX(), 900.0f);

    // The last one: the book opens again.
    frame (south);
    frame (0, -1.0f, 0.0f);
    EXPECT_FALSE (view->peelMode);
    EXPECT_EQ (view->screenMessage, "ALL PEELED - BACK TO THE BOOK");
    EXPECT_TRUE (view->stickerBook.isVisible());
    // One count for each of the three stickers torn off above.
    EXPECT_EQ (view->settings.chStats[4], 3);
}

TEST_F (PeelMode, BWhileHoldingReleasesAndGoesBackToTheBook)
{
    start (three);
    view->enterPeelMode();
    const auto held = view->peelSelection;
    frame (south);
    frame (0, 0.0f, 0.7f);
    view->pad.placedStickers[(size_t) held].lift = 0.5f;
    frame (east);
    EXPECT_FALSE (view->peelMode);
    EXPECT_TRUE (view->stickerBook.isVisible());
    EXPECT_FALSE (view->pad.placedStickers[(size_t) held].peeledOff) << "at 0.5 it springs back instead of coming off";

    // A covering panel ends peel mode without the book.
    view->enterPeelMode();
    // The released sticker is still on the pad, so peel mode can be entered again.
    ASSERT_TRUE (view->peelMode);
    view->challengesPanel.setVisible (true);
    view->tickStickerLayer (0.016f);
    EXPECT_FALSE (view->peelMode);
    EXPECT_FALSE (view->stickerBook.open);
}

TEST_F (PeelMode, APadPeelsAStickerThroughTheControllerFrame)
{
    start ({ "7:300.0:500.0:0.000:30.0" });
    PadState reading;
    reading.connected = true;
    view->padReading = [&reading] { return reading; };
    view->tickState.dt = 0.05f;
    // A first frame with no buttons, so that the south press below arrives as a change.
    view->handleControllerFrame();

    view->enterPeelMode();
    const auto step = [&] (juce::uint32 buttons, float y)
    {
        reading.buttons = buttons;
        reading.leftY = y;
        view->handleControllerFrame();
    };
    step (south, 0.0f);
    // Lets go of the button with the stick at rest, so that the next step jumps from 0 to 1.0 in
    // one frame.
    step (0, 0.0f);
    EXPECT_TRUE (view->peelGrabbed);
    step (0, 1.0f); // a flick
    EXPECT_EQ (view->settings.customStickers[0], "x");
    EXPECT_FALSE (view->peelMode) << "that was the only sticker";
}
} // namespace
