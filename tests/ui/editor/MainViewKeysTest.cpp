/*
 * Feeds key presses straight into the main view and checks which ones it takes, what state and
 * message each leaves, and which ones it refuses so that the host can have them. The parameterised
 * fixture builds a processor and a view from freshly written settings, and its tests run once as
 * plug-in and once as standalone program. Where a change must be saved, the settings are loaded
 * again instead of read from the view. The pad tab tests stand apart from the fixture and check
 * preview poses, captions and profile naming.
 */
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/overlay/DevPanel.h"

namespace
{
using K = juce::KeyPress;

// SetUp builds a view with the plain settings. A test that needs other settings calls make again,
// which replaces both the processor and the view.
class MainViewKeys : public ::testing::TestWithParam<bool>   // true: the standalone program
{
protected:
    void SetUp() override { make (GetParam(), [] (AppSettings&) {}); }
    void TearDown() override
    {
        // The view is built on the processor, so it has to go first.
        view.reset();
        processor.reset();
    }

    // Settings are written before the processor and view exist, so that both start from them. The
    // fixed values come before the caller's change, which can therefore override them.
    template <typename Change>
    void make (bool standalone, Change&& change)
    {
        view.reset();
        processor.reset();
        // Stops before anything is written if the data folder is not inside the test's own home,
        // so a run cannot overwrite real settings.
        ASSERT_TRUE (dataFolder().isAChildOf (testenv::homeFolder()));
        editortest::writeSettings ([&change] (AppSettings& s)
        {
            s.bootIntro = false;
            s.textSize = 0;
            change (s);
        });
        processor = editortest::makeProcessor (standalone);
        view = std::make_unique<QSMainView> (*processor);
    }

    // Key code, modifiers and text character are passed separately because a real press of Z has
    // the code 'Z' but the character 'z'. Keys without a character leave the text at 0.
    bool press (int code, juce::ModifierKeys mods = {}, juce::juce_wchar text = 0)
    {
        return view->keyPressed (K (code, mods, text));
    }
    bool type (char c) { return press (c, {}, (juce::juce_wchar) c); }
    juce::String message() const { return view->screenMessage; }

    // Declared before the view, so that the view is also destroyed first when the fixture itself
    // goes away.
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
};
}

TEST_P (MainViewKeys, FixedKeysAndWhatIsLeftToTheHost)
{
    EXPECT_TRUE (press (K::escapeKey)) << "Escape with nothing open is still taken";
    EXPECT_TRUE (press (K::F12Key));
    // Both letter cases are tried with Ctrl+Shift. The press is taken either way, while a plain D
    // further down is refused.
    EXPECT_TRUE (press ('D', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 'D'));
    EXPECT_TRUE (press ('d', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 'd'));
    EXPECT_FALSE (view->devPanel.isVisible() || view->devButton.isVisible()) << "the developer hotkeys show nothing";
    EXPECT_FALSE (press ('Z', {}, 'z')) << "a key the view does not use goes back to the host";
    EXPECT_FALSE (press (K::F5Key));
    EXPECT_FALSE (press ('D', {}, 'd'));

    // F1 opens and closes the controls screen, which then takes the arrows and Escape
    const int viewBefore = view->visuals.currentView();
    EXPECT_TRUE (press (K::F1Key));
    EXPECT_TRUE (view->controlsScreen.isVisible());
    // The arrow is taken but must not step the view behind the controls screen.
    EXPECT_TRUE (press (K::leftKey));
    EXPECT_EQ (view->visuals.currentView(), viewBefore);
    EXPECT_TRUE (press (K::escapeKey));
    // Closing only starts a fade, so the screen reports closing first and turns invisible after an
    // animate step long enough to finish it.
    EXPECT_TRUE (view->controlsScreen.isClosing());
    view->controlsScreen.animate (0.2f);   // the fade-out of the view's ticks
    EXPECT_FALSE (view->controlsScreen.isVisible());
    EXPECT_TRUE (press (K::F1Key));
    EXPECT_TRUE (press (K::F1Key));
    EXPECT_TRUE (view->controlsScreen.isClosing());
    view->controlsScreen.animate (0.2f);
    EXPECT_FALSE (view->controlsScreen.isVisible());

    // without a screen open the arrows step the SCREEN's views
    EXPECT_TRUE (press (K::rightKey));
    // The modulo covers a start on the last view, from which the right arrow wraps round to view
    // 0.
    EXPECT_EQ (view->visuals.currentView(), (viewBefore + 1) % QSMainView::screenViewCount);
}

TEST_P (MainViewKeys, TextSizeThroughThePlusKeyAndTheMap)
{
    EXPECT_TRUE (press ('+', juce::ModifierKeys::shiftModifier, '+')) << "\"+\" acts as \"=\"";
    EXPECT_EQ (view->settings.textSize, 1);
    EXPECT_EQ (message(), "TEXT: LARGE");
    EXPECT_EQ (AppSettings::createAndLoad().textSize, 1) << "saved at once";
    // The size goes 0, 1, 2 and then stays at 2: the third enlarging press is still taken but
    // changes nothing. The minus key then has to give LARGE at once, which it would not if the
    // value had run on to 3.
    EXPECT_TRUE (type ('='));
    EXPECT_TRUE (type ('='));
    EXPECT_EQ (view->settings.textSize, 2);
    EXPECT_EQ (message(), "TEXT: HUGE");
    EXPECT_TRUE (type ('-'));
    EXPECT_EQ (message(), "TEXT: LARGE");
}

TEST_P (MainViewKeys, F11IsFullScreenInTheProgramAndTheBigScreenInThePlugIn)
{
    // Starts from mode 1, so the second F11 has a known mode to return to.
    make (GetParam(), [] (AppSettings& s) { s.windowMode = 1; });

    EXPECT_TRUE (press (K::F11Key));
    if (GetParam())
    {
        // In the program F11 takes windowMode from 1 to 2 and saves it, and the big screen flag
        // stays off.
        EXPECT_EQ (view->settings.windowMode, 2);
        EXPECT_EQ (message(), "FULLSCREEN - F11 TO LEAVE");
        EXPECT_EQ (AppSettings::createAndLoad().windowMode, 2);
        EXPECT_FALSE (view->playState.bigScreen);
        EXPECT_TRUE (press (K::F11Key));
        EXPECT_EQ (view->settings.windowMode, 1) << "back to the mode before";
        EXPECT_EQ (message(), "WINDOWED");
    }
    else
    {
        // In the plug-in the same key leaves windowMode alone and only raises the big screen flag
        // in the play state.
        EXPECT_EQ (view->settings.windowMode, 1);
        EXPECT_TRUE (view->playState.bigScreen);
        EXPECT_TRUE (press (K::escapeKey));
        EXPECT_FALSE (view->playState.bigScreen) << "Escape leaves the big screen";
    }
}

TEST_P (MainViewKeys, TabEntersTheTouchpadLockWhichKeepsItsKeys)
{
    const int viewBefore = view->visuals.currentView();
    EXPECT_TRUE (press (K::tabKey));
    EXPECT_EQ (view->playState.zoneMode, 1);
    // The casts give the list a single type, since a braced list that mixes int and char cannot be
    // deduced in a range for.
    for (int code : { K::leftKey, K::rightKey, K::upKey, K::spaceKey, (int) '[', (int) ']' })
        EXPECT_TRUE (press (code));
    // Shift+Tab is taken inside the lock too and does not leave it; only Escape brings zoneMode to
    // -1 here.
    EXPECT_TRUE (press (K::tabKey, juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (view->visuals.currentView(), viewBefore) << "the arrows stay in the lock";
    EXPECT_EQ (view->playState.zoneMode, 1);
    EXPECT_TRUE (press (K::escapeKey));
    EXPECT_EQ (view->playState.zoneMode, -1);
}

TEST_P (MainViewKeys, ARemappedKeyActsAsItsNewBinding)
{
    auto& map = view->keyboardMap;
    // The bindings are changed directly in the view's map, so the next key press already has to
    // follow them. Z and F5 are refused under the default map, as the fixed keys test shows.
    map.setKeyCode (KeyboardMap::textBigger, 'Z');
    map.setKeyCode (KeyboardMap::systemPage, K::F1Key);
    map.setKeyCode (KeyboardMap::mediaPage, K::F5Key);

    EXPECT_FALSE (type ('=')) << "the old key is free";
    EXPECT_TRUE (press ('Z', {}, 'z'));
    EXPECT_EQ (view->settings.textSize, 1);

    EXPECT_TRUE (press (K::F1Key));
    EXPECT_TRUE (view->controlsScreen.isVisible()) << "F1 still opens the controls screen";
    // The map now ties F1 to the system page as well, but the fixed meaning of F1 wins and the
    // page must not become 2.
    EXPECT_NE (view->settings.page, 2);
    // Closes the controls screen again before the page keys are tried.
    press (K::F1Key);

    EXPECT_TRUE (press (K::F5Key));
    EXPECT_EQ (view->settings.page, 3);

    // the MEDIA page then takes up and down
    const int viewBefore = view->visuals.currentView();
    EXPECT_TRUE (press (K::downKey));
    EXPECT_EQ (view->mediaPage.selectedRow, 0) << "the first move lands on the first song";
    EXPECT_EQ (view->visuals.currentView(), viewBefore);
    EXPECT_TRUE (type ('1'));
    EXPECT_EQ (view->settings.page, 0);
}

TEST_P (MainViewKeys, DirectSlotsAndOpenThings)
{
    EXPECT_TRUE (type ('m'));
    EXPECT_TRUE (view->filterLayerOn);
    EXPECT_TRUE (type ('M'));
    EXPECT_FALSE (view->filterLayerOn);

    // The starting state is read, not assumed. After the key, the button and the processor's flag
    // must both hold its opposite, so the two cannot drift apart.
    const bool clean = view->soundButtons[QSMainView::cleanAbButton].getToggleState();
    EXPECT_TRUE (type ('b'));
    EXPECT_NE (view->soundButtons[QSMainView::cleanAbButton].getToggleState(), clean);
    EXPECT_EQ (processor->cleanAbOn.load(), ! clean);

    EXPECT_TRUE (type ('k'));
    ASSERT_TRUE (view->stickerBook.isVisible());
    EXPECT_TRUE (press (K::rightKey));
    EXPECT_EQ (view->stickerBook.cursor, 1);
    // The bracket key moves page and cursor together: from 1 the cursor goes to 40.
    EXPECT_TRUE (type (']'));
    EXPECT_EQ (view->stickerBook.page, 1);
    EXPECT_EQ (view->stickerBook.cursor, 40);
    EXPECT_TRUE (press (K::escapeKey));
    EXPECT_FALSE (view->stickerBook.open);

    // a card in front takes the keys first
    view->chatCard.setVisible (true);
    // The return value is left open; what counts is that the text size stays 0, where the same
    // press would otherwise make it 1.
    press ('+', juce::ModifierKeys::shiftModifier, '+');
    EXPECT_EQ (view->settings.textSize, 0);
    // The card is hidden again so that the language picker is tested alone.
    view->chatCard.setVisible (false);
    view->langPick.setVisible (true);
    press ('+', juce::ModifierKeys::shiftModifier, '+');
    EXPECT_EQ (view->settings.textSize, 0);
}

// Bool() yields false and true, and the lambda turns them into readable test name endings.
INSTANTIATE_TEST_SUITE_P (Deliverables, MainViewKeys, ::testing::Bool(),
                          [] (const auto& info) { return info.param ? "Standalone" : "PlugIn"; });

TEST (MainViewPadTab, StickPreviewDemonstrationAndStatusLine)
{
    struct Row { double t; float x, y, press; };
    // The last two rows lie on a circle of radius 0.85 at an angle of 2.1 times t, so t = 6 gives
    // 12.6 radians. The sweep rows expect a straight ramp: 3.125 gives 0.5, where a sine rising
    // from 3.0 to its peak at 3.25 would give about 0.71. The casts are needed because braces do
    // not allow narrowing from double to float.
    const Row rows[] {
        { 3.25, 1.0f, 0.0f, 0.0f }, { 3.75, -1.0f, 0.0f, 0.0f }, { 3.125, 0.5f, 0.0f, 0.0f },
        { 5.0, 0.0f, 0.0f, 0.0f }, { 4.09, 0.36f, 0.0f, 1.0f }, { 6.0, 0.85f * (float) std::cos (12.6), 0.85f * (float) std::sin (12.6), 0.0f }, { 2.18, (float) (0.85 * std::cos (2.1 * 2.18)), (float) (0.85 * std::sin (2.1 * 2.18)), 0.0f },
    };
    for (auto& r : rows)
    {
        const auto pose = QSMainView::stickPreviewDemo (r.t);
        EXPECT_NEAR (pose.x, r.x, 1.0e-4f) << r.t;
        EXPECT_NEAR (pose.y, r.y, 1.0e-4f) << r.t;
        EXPECT_NEAR (pose.press, r.press, 1.0e-4f) << r.t;
    }

    const juce::String hint ("     L1 / R1: OTHER TABS  (EVERY OTHER BUTTON IS JUST TESTED HERE)");
    // With no controller connected, the name and both rates are passed in but must not appear in
    // the line.
    EXPECT_EQ (QSMainView::padStatusLineFor (false, "PS5", 0, 1000, 250), "CONTROLLER" + hint);
    EXPECT_EQ (QSMainView::padStatusLineFor (false, "PS5", 2, 1000, 250), "CONTROLLER  -  BLUETOOTH" + hint);
    EXPECT_EQ (QSMainView::padStatusLineFor (true, "ARCADE STICK", 1, 1000, 250),
               "ARCADE STICK  -  USB  -  READ 1000 TIMES A SECOND, IT SENDS 250" + hint);
}

TEST (MainViewPadTab, CaptionsAndProfileName)
{
    editortest::writeSettings ([] (AppSettings& s)
    {
        s.bootIntro = false;
        s.stickCap = -1;
        // Two profiles make index 1 the last valid one; index 5 further down is out of range.
        s.profiles.assign (2, ControllerProfile {});
        s.activeProfile = 1;
    });
    auto processor = editortest::makeProcessor (false);
    auto view = std::make_unique<QSMainView> (*processor);

    EXPECT_EQ (view->stickPreviewCaption(), "DEMO  -  AUTO STICKS");
    // The caption moves on step by step: no controller shows the demonstration, a connected one
    // shows the prompt, and the live flag shows the exit hint.
    view->lastPadState.connected = true;
    EXPECT_EQ (view->stickPreviewCaption(), "PRESS A ON YOUR CONTROLLER TO TRY IT LIVE");
    view->stickPreviewLive = true;
    EXPECT_EQ (view->stickPreviewCaption(), "LIVE  -  YOUR CONTROLLER   (B TO EXIT)");
    view->settings.gamepad = false;
    EXPECT_FALSE (view->isStickPreviewLive()) << "the gamepad setting off keeps the demonstration";

    juce::Image image (juce::Image::ARGB, 300, 18, true);
    juce::Graphics g (image);
    // Nothing is compared here; the call just has to get through a box only 18 pixels high.
    view->paintStickPreview (g, image.getBounds());   // a box lower than the caption strip

    ASSERT_TRUE (view->profilePanel.onNameChanged != nullptr);
    // The name is stored in capitals in the active profile and reaches the file at once.
    view->profilePanel.onNameChanged ("Ace");
    EXPECT_EQ (AppSettings::createAndLoad().profiles.at (1).name, "ACE");
    view->settings.activeProfile = 5;
    view->profilePanel.onNameChanged ("Zed");
    EXPECT_EQ (AppSettings::createAndLoad().profiles.at (1).name, "ACE") << "no valid active profile: nothing";
}

TEST_P (MainViewKeys, TheHiddenEraSequenceThroughTheKeys)
{
    const bool autoViewBefore = view->soundButtons[QSMainView::autoViewButton].getToggleState();
    // 3 1 4 0 5 2 2 0 1 4: right, down, T (AUTO VIEW), up, backspace (SHELL), left, left, up, down, T
    const int keys[] { K::rightKey, K::downKey, 'T', K::upKey, K::backspaceKey, K::leftKey, K::leftKey, K::upKey, K::downKey, 'T' };
    // Each key has to be taken while the sequence advances. Only T carries a text character.
    for (int code : keys)
        EXPECT_TRUE (press (code, {}, code == 'T' ? 't' : 0));

    EXPECT_TRUE (view->settings.secretUnlocked);
    EXPECT_EQ (message(), "SECRET ERA UNLOCKED: MEMORY CORRUPTED");
    // If both T presses had toggled AUTO VIEW, the button would be back where it started, so a
    // changed state proves that just one did.
    EXPECT_NE (view->soundButtons[QSMainView::autoViewButton].getToggleState(), autoViewBefore)
        << "the first T ran AUTO VIEW, the last one only finished the sequence";
    EXPECT_EQ (view->hiddenEraStep, 0);
}

// Once an owner gives the panel items and shows it, the view forwards its keys, mirrors its toasts, plays its notes
// and keeps its scale; closing it darkens the button.
TEST_P (MainViewKeys, AShownDeveloperPanelTakesTheKeysAndTheViewsToasts)
{
    auto& panel = view->devPanel;
    int runs = 0;
    DevPanel::Item item;
    item.label = "GO";
    item.onRun = [&runs] { ++runs; };
    panel.items = { item, item };
    panel.setVisible (true);
    view->finishTick (0.3f);
    EXPECT_TRUE (view->devButton.lit);

    auto& q = processor->uiSoundQueue;
    // The returned scope is dropped at once, which marks the waiting events as read, so only notes
    // from the presses below are counted.
    q.read (q.getNumReady());
    EXPECT_TRUE (press (K::downKey));
    EXPECT_EQ (panel.selectedRow, 1);
    EXPECT_TRUE (press (K::returnKey));
    EXPECT_EQ (runs, 1);
    std::vector<std::pair<int, float>> notes;
    {
        // The scope stays alive while the events are copied, because its end hands the slots back
        // to the writer. A ring buffer read can wrap, so it comes in two blocks: 4 events from
        // index 6 of 8 slots are 6, 7 and then 0, 1.
        const auto scope = q.read (q.getNumReady());
        const auto take = [&] (int start, int n)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto& e = processor->uiSoundEvents[(size_t) (start + i)];
                notes.emplace_back (e.note, e.gain);
            }
        };
        take (scope.startIndex1, scope.blockSize1);
        take (scope.startIndex2, scope.blockSize2);
    }
    // The order matters: 84 belongs to the down key, 79 to the return key.
    EXPECT_EQ (notes, (std::vector<std::pair<int, float>> { { 84, 0.3f }, { 79, 0.3f } }));

    view->showScreenMessage ("SAVED TO PROFILE 2");
    EXPECT_EQ (panel.toast, "SAVED TO PROFILE 2");
    EXPECT_FLOAT_EQ (panel.toastTime, 4.0f);

    panel.onScale (1.3f);
    EXPECT_FLOAT_EQ (view->settings.devScale, 1.3f);
    EXPECT_FLOAT_EQ (panel.panelScale, 1.3f);
    // The height shrinks as the scale grows: 924 / 1.3 is 710.77, rounded to 711.
    EXPECT_EQ (panel.getHeight(), juce::roundToInt (924.0f / 1.3f));

    EXPECT_TRUE (press (K::escapeKey));
    EXPECT_FALSE (panel.isOpen());
    EXPECT_FALSE (view->devButton.lit);
    // The return value is not checked, since only the panel's row matters here.
    press (K::upKey);
    EXPECT_EQ (panel.selectedRow, 1) << "a closing panel takes no keys";
    // Escape ended the open state but the panel stays visible until the view's ticks have finished
    // the fade.
    view->finishTick (0.5f);
    EXPECT_FALSE (panel.isVisible());
}
