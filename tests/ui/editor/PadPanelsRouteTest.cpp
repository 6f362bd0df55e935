#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/TestXWindows.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/editor/platform/QSWindow.h"

#include <vector>

// The real main view with a fake pad: the on-screen keyboard, the profile panel and the pad map panel driven
// through the view's tick, with the view's clock stepping 10 ms per frame.

namespace
{
struct PadPanelsRoute : editortest::PadFedView
{
    void SetUp() override
    {
        startView (false, [] (AppSettings& s)
        {
            s.gamepad = true;
            s.uiClicks = true;
        });
        tick();   // the pad shows up
        tick();
        keyboardNotes();
    }

    /** The UI notes played with the keyboard's sound values since the last call. */
    std::vector<int> keyboardNotes()
    {
        std::vector<int> notes;
        auto& q = processor->uiSoundQueue;
        const auto scope = q.read (q.getNumReady());
        const auto take = [&] (int start, int n)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto& e = processor->uiSoundEvents[(size_t) (start + i)];
                if (e.kind == 0 && e.gain == 0.1f && e.shape == 0.2f)
                    notes.push_back (e.note);
            }
        };
        take (scope.startIndex1, scope.blockSize1);
        take (scope.startIndex2, scope.blockSize2);
        return notes;
    }

};
} // namespace

TEST_F (PadPanelsRoute, EachCallerOpensTheKeyboardWithItsLimitAndHint)
{
    auto& kb = view->keyboard;
    view->showKeyboard ("SEARCH", "HI", {}, {});
    EXPECT_TRUE (kb.isVisible());
    EXPECT_EQ (kb.getParentComponent(), view.get());
    EXPECT_EQ (kb.getBounds(), juce::Rectangle<int> (350, 710, 620, 262));
    EXPECT_TRUE (kb.isBlinking());
    EXPECT_TRUE (kb.padMode) << "a pad is connected";
    EXPECT_EQ (kb.title, "SEARCH");
    EXPECT_EQ (kb.text, "HI");
    EXPECT_EQ (kb.maxLength, 40);
    EXPECT_EQ (kb.placeholder, "type to search...");
    EXPECT_EQ (juce::Point<int> (kb.cursorRow, kb.cursorCol), juce::Point<int> (1, 0));
    EXPECT_EQ (kb.openProgress, 0.0f);

    kb.cursorRow = 4;
    view->chatKeyboard();
    EXPECT_EQ (kb.title, "REPLY");
    EXPECT_EQ (kb.maxLength, 500);
    EXPECT_EQ (kb.placeholder, "type a reply...");
    EXPECT_EQ (kb.cursorRow, 1) << "every opening starts on Q";

    view->feedbackKeyboard();
    EXPECT_EQ (kb.title, "NOTE");
    EXPECT_EQ (kb.maxLength, 140);
    EXPECT_EQ (kb.placeholder, "something else? tell us");

    // Without a pad the mouse hint shows, until a pad frame reaches the keyboard.
    kb.cancel();
    testenv::pumpMessages (20);
    EXPECT_FALSE (kb.isVisible());
    reading.connected = false;
    tick();
    view->showKeyboard ("SEARCH", "", {}, {});
    EXPECT_FALSE (kb.padMode);
    reading.connected = true;
    tick (60);
    EXPECT_TRUE (kb.padMode);
}

TEST_F (PadPanelsRoute, TheReplyAndNoteKeyboardsHandBackCappedAndCleanText)
{
    auto& kb = view->keyboard;

    // A reply longer than the limit (pasted into the box) comes back cut to 500 characters.
    view->chatCard.replyBox.setText (juce::String::repeatedString ("ab", 300), false);
    view->chatKeyboard();
    ASSERT_EQ (kb.text.length(), 600);
    kb.pressKey (1, 0);
    EXPECT_EQ (kb.text.length(), 600) << "typing is refused at the limit";
    kb.finish();
    testenv::pumpMessages (20);
    EXPECT_EQ (view->chatCard.replyBox.getText(), juce::String::repeatedString ("ab", 250));

    // The note follows the keyboard cleaned up, while the keyboard keeps what was typed.
    view->feedbackCard.noteEditor.clear();
    view->feedbackKeyboard();
    for (const auto* typed : { " ", " ", "H", "I", " ", " ", "-", " ", " ", "@", "Y", "O", "U", " " })
        kb.typeText (typed);
    EXPECT_EQ (kb.text, "  HI  -  @YOU ");
    EXPECT_EQ (view->feedbackCard.noteEditor.getText(), "HI - YOU");
    kb.finish();
    testenv::pumpMessages (20);
    EXPECT_EQ (view->feedbackCard.noteEditor.getText(), "HI - YOU");
}

TEST_F (PadPanelsRoute, ThePadTypesDeletesSpacesAndFinishes)
{
    using namespace PadButton;
    auto& kb = view->keyboard;
    juce::StringArray changes, dones;
    view->showKeyboard ("SEARCH", "", [&changes] (const juce::String& t) { changes.add (t); },
                        [&dones] (const juce::String& t) { dones.add (t); });
    const int viewBefore = view->visuals.currentView();

    press (dpadRight);   // W
    press (south);
    press (west);
    press (dpadDown);    // S
    press (south);
    EXPECT_EQ (kb.text, "W S");
    press (east);
    EXPECT_EQ (kb.text, "W ");
    press (dpadUp);
    press (dpadUp);
    press (dpadLeft);    // 1
    press (south);
    EXPECT_EQ (kb.text, "W 1");
    EXPECT_EQ (keyboardNotes(), (std::vector<int> { 84, 79, 79, 84, 79, 60, 84, 84, 84, 79 }));

    press (north);
    EXPECT_EQ (changes.strings.getLast(), "W 1") << "the change callback sees the final text at once";
    EXPECT_TRUE (dones.isEmpty()) << "done comes after the current event";
    testenv::pumpMessages (20);
    EXPECT_EQ (dones, juce::StringArray ("W 1"));
    EXPECT_FALSE (kb.isVisible());
    EXPECT_FALSE (kb.isBlinking());
    EXPECT_EQ (view->visuals.currentView(), viewBefore) << "none of the presses reached the play screen";

    // A done callback may open the keyboard again: the close asked for before stays away from it.
    int reopened = 0;
    view->showKeyboard ("SEARCH", "X", {}, [this, &reopened] (const juce::String&)
    {
        if (reopened++ == 0)
            view->showKeyboard ("SEARCH", "AGAIN", {}, {});
    });
    press (north);
    testenv::pumpMessages (20);
    EXPECT_EQ (reopened, 1);
    EXPECT_TRUE (kb.isVisible());
    EXPECT_EQ (kb.text, "AGAIN");
    kb.cancel();
    testenv::pumpMessages (20);
    EXPECT_FALSE (kb.isVisible());

    // OPTIONS finishes too.
    view->showKeyboard ("SEARCH", "AB", {}, [&dones] (const juce::String& t) { dones.add (t); });
    press (start);
    testenv::pumpMessages (20);
    EXPECT_EQ (dones, juce::StringArray ({ "W 1", "AB" }));

    // B on an empty text closes without done; with the click sounds off nothing plays.
    view->settings.uiClicks = false;
    view->showKeyboard ("SEARCH", "Z", {}, [&dones] (const juce::String& t) { dones.add (t); });
    press (east);
    EXPECT_EQ (kb.text, "");
    EXPECT_TRUE (kb.isVisible());
    press (east);
    testenv::pumpMessages (20);
    EXPECT_FALSE (kb.isVisible());
    EXPECT_EQ (dones.size(), 2);
    EXPECT_TRUE (keyboardNotes().empty());
}

TEST_F (PadPanelsRoute, TheLeftStickStepsAtOnceThenAfter032ThenEvery009)
{
    auto& kb = view->keyboard;
    view->showKeyboard ("SEARCH", "", {}, {});
    const auto moves = [&kb] { return kb.cursorCol; };   // row 1 has ten keys; fewer than ten moves here

    // Inside 0.6 (after the dead zone) nothing moves.
    reading.leftX = 0.5f;
    tick (50);
    EXPECT_EQ (moves(), 0);

    reading.leftX = 1.0f;
    tick();
    EXPECT_EQ (moves(), 1) << "the first step at once";
    tick (31);   // 0.32 s held
    EXPECT_EQ (moves(), 1);
    tick (2);    // 0.34 s
    EXPECT_EQ (moves(), 2);
    tick (7);    // 0.41 s
    EXPECT_EQ (moves(), 2);
    tick (4);    // 0.45 s
    EXPECT_EQ (moves(), 3);
    tick (9);    // 0.54 s
    EXPECT_EQ (moves(), 4);

    // Back inside 0.6 both times reset: the next push steps at once and waits 0.32 s again.
    reading.leftX = 0.0f;
    tick();
    reading.leftX = 1.0f;
    tick();
    EXPECT_EQ (moves(), 5);
    tick (20);
    EXPECT_EQ (moves(), 5);

    // Up is y above 0.6: from Q's row to the digits.
    reading.leftX = 0.0f;
    tick();
    reading.leftY = 1.0f;
    tick();
    EXPECT_EQ (kb.cursorRow, 0);
    reading.leftY = -1.0f;
    tick();
    EXPECT_EQ (kb.cursorRow, 0) << "a new direction without passing the centre keeps the running wait";
    tick (32);
    EXPECT_EQ (kb.cursorRow, 1);
}

TEST_F (PadPanelsRoute, TheProfilePanelTakesItsCodesAndTheStick)
{
    using namespace PadButton;
    auto& panel = view->profilePanel;
    view->overlay.openProfiles();
    ASSERT_TRUE (panel.isVisible());
    ASSERT_EQ (view->settings.profiles.size(), 1u);
    const int viewBefore = view->visuals.currentView();
    const int icon = view->settings.profiles[0].icon;

    press (dpadRight);
    EXPECT_EQ (panel.selected, 1) << "the NEW card";
    press (dpadLeft);
    EXPECT_EQ (panel.selected, 0);
    press (dpadUp);
    EXPECT_EQ (view->settings.profiles[0].icon, (icon + 19) % 20) << "up steps the picture back";
    press (dpadDown);
    EXPECT_EQ (view->settings.profiles[0].icon, icon);

    // The left stick repeats the card cursor.
    reading.leftX = 1.0f;
    tick();
    EXPECT_EQ (panel.selected, 1);
    reading.leftX = 0.0f;
    tick();

    press (south);   // NEW PROFILE
    EXPECT_EQ (view->settings.profiles.size(), 2u);
    EXPECT_TRUE (panel.isVisible());

    press (east);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (view->visuals.currentView(), viewBefore) << "B closed the panel and did nothing else";
}

TEST_F (PadPanelsRoute, ThePadMapPanelFindsButtonsSwitchesPagesAndCaptures)
{
    using namespace PadButton;
    auto& panel = view->padMapPanel;
    view->overlay.openBinds (1);
    ASSERT_TRUE (panel.isVisible());
    ASSERT_EQ (panel.page, 0);

    // Holding Y lights it and finds its row without changing a thing.
    const auto before = view->padButtonMap.toString();
    reading.buttons = north;
    tick();
    EXPECT_EQ (panel.heldMask, (int) north);
    EXPECT_EQ (panel.selectedRow, 14) << "Y (TOP)";
    reading.buttons = 0;
    tick();
    EXPECT_EQ (panel.heldMask, 0);
    EXPECT_EQ (view->padButtonMap.toString(), before);

    press (dpadDown);
    EXPECT_EQ (panel.selectedRow, 15);

    // The left stick sideways steps the action at once and then every 0.3 s.
    const int bit = PadMapPanel::bitForRow (panel.selectedRow);
    const int a0 = view->padButtonMap.actions[(size_t) bit];
    reading.leftX = 1.0f;
    tick();
    const int a1 = view->padButtonMap.actions[(size_t) bit];
    EXPECT_NE (a1, a0);
    tick (25);
    EXPECT_EQ (view->padButtonMap.actions[(size_t) bit], a1);
    tick (10);
    EXPECT_NE (view->padButtonMap.actions[(size_t) bit], a1);
    reading.leftX = 0.0f;
    tick();

    // A right-stick flick picks KEYBOARD once; held there it does not flick again.
    reading.rightX = 1.0f;
    tick();
    EXPECT_EQ (panel.page, 1);
    press (dpadDown);
    tick (5);
    EXPECT_EQ (panel.selectedRow, 1) << "still held: no new page pick";
    reading.rightX = 0.0f;
    tick();

    // On KEYBOARD, A starts a capture and B ends it; L1 goes back to CONTROLLER.
    press (south);
    EXPECT_TRUE (panel.capturing);
    press (east);
    EXPECT_FALSE (panel.capturing);
    EXPECT_TRUE (panel.isVisible());
    press (leftShoulder);
    EXPECT_EQ (panel.page, 0);

    press (east);
    EXPECT_FALSE (panel.isVisible());
}

TEST (KeyboardWindow, TheStandaloneProgramShowsItAsItsOwnWindowUnlessFullScreen)
{
    editortest::writeSettings ([] (AppSettings& s) { s.gamepad = true; });
    auto processor = editortest::makeProcessor (true);
    auto view = std::make_unique<QSMainView> (*processor);
    view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    auto& kb = view->keyboard;

    view->showKeyboard ("SEARCH", "", {}, {});
    ASSERT_TRUE (kb.isOnDesktop());
    EXPECT_NE (kb.getPeer(), nullptr);
    EXPECT_EQ (kb.getParentComponent(), nullptr);
    EXPECT_EQ (kb.getWidth(), 620);
    EXPECT_EQ (kb.getHeight(), 262);
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (view->getScreenBounds());
    ASSERT_NE (display, nullptr);
    const auto area = display->userArea;
    if (area.getWidth() >= 620)
        EXPECT_TRUE (kb.getX() >= area.getX() && kb.getRight() <= area.getRight()) << kb.getBounds().toString();

    // Cut to the rounded panel: the corners are not part of the window.
    if (qsWin::hasShapeExtension())
    {
        testenv::TestX x;
        ASSERT_TRUE (x.ok());
        const auto shape = x.shapeOf (qsWin::handleOf (&kb));
        EXPECT_TRUE (shape.shaped);
        const auto window = qsWin::windowRect (qsWin::handleOf (&kb));
        ASSERT_TRUE (window.has_value());
        const float scale = (float) window->width / 620.0f;
        const auto at = [scale] (int px) { return juce::roundToInt ((float) px * scale); };
        EXPECT_FALSE (shape.contains (at (1), at (1)));
        EXPECT_FALSE (shape.contains (at (617), at (259)));
        EXPECT_TRUE (shape.contains (at (310), at (4)));
        EXPECT_TRUE (shape.contains (at (22), at (22)));
    }

    kb.typeText ("A");
    kb.cancel();
    testenv::pumpMessages (20);
    EXPECT_FALSE (kb.isOnDesktop());
    EXPECT_FALSE (kb.isVisible());

    // Full screen: inside the view.
    view->settings.windowMode = 2;
    view->showKeyboard ("SEARCH", "", {}, {});
    EXPECT_FALSE (kb.isOnDesktop());
    EXPECT_EQ (kb.getParentComponent(), view.get());
    EXPECT_EQ (kb.getBounds(), juce::Rectangle<int> (350, 710, 620, 262));
    view->closeKeyboard();
}
