#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "support/MessagePump.h"
#include "support/WindowFocus.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

// The real main view with a fake pad and the settings overlay open: every button, stick and the touchpad reach the
// overlay and nothing reaches the play screen under it; the keys go to the overlay while it is open.

namespace
{
struct OverlayPadRoute : editortest::PadFedView
{
    void SetUp() override
    {
        startView (true, [] (AppSettings& s)
        {
            s.gamepad = true;
            s.tourDone = true;
            s.bootIntro = false;
        });
        tick (2);
        view->overlay.openPage (17);
        tick (100);
        ASSERT_TRUE (view->overlay.isFullyShown());
    }

};
} // namespace

TEST_F (OverlayPadRoute, ButtonsWalkTheRowsAndTabsAndChangeSettings)
{
    using namespace PadButton;
    auto& o = view->overlay;
    const int viewBefore = view->visuals.currentView();

    press (dpadDown);
    EXPECT_EQ (o.cursorRow, 1);
    press (south);   // TEXT SIZE: LARGE to HUGE
    EXPECT_EQ (view->settings.textSize, 2);
    press (dpadLeft);
    EXPECT_EQ (view->settings.textSize, 1);
    EXPECT_EQ (view->visuals.currentView(), viewBefore) << "the d-pad did not reach the SCREEN";

    press (rightShoulder);
    EXPECT_EQ (o.tab, 1);
    press (leftShoulder);
    EXPECT_EQ (o.tab, 0);

    // R2 and L2 page the list.
    reading.rightTrigger = 1.0f;
    tick();
    reading.rightTrigger = 0.0f;
    tick();
    EXPECT_GT (o.cursorRow, 2);
    reading.leftTrigger = 1.0f;
    tick();
    reading.leftTrigger = 0.0f;
    tick();
    EXPECT_LE (o.cursorRow, 1);

    // The touchpad click presses the row under the cursor.
    o.cursorRow = 2;   // BOLD TEXT
    const bool bold = view->settings.boldText;
    press (touchpad);
    EXPECT_NE (view->settings.boldText, bold);
    EXPECT_FALSE (o.isLockerShowing());

    // L1 on LOOK goes back to the guide page open before; R1 from there comes back; the d-pad turns pages.
    o.openPage (3);
    press (rightShoulder);
    EXPECT_EQ (o.page, 17);
    press (leftShoulder);
    EXPECT_EQ (o.page, 3);
    press (dpadRight);
    EXPECT_EQ (o.page, 4);

    // START closes the overlay; a closed overlay lets the d-pad reach the SCREEN again.
    press (start);
    EXPECT_FALSE (o.isOpen());
    EXPECT_FALSE (view->controlsScreen.isVisible());
    tick (30);
    press (dpadRight);
    EXPECT_NE (view->visuals.currentView(), viewBefore);
}

TEST_F (OverlayPadRoute, SticksWalkTheListAndStepSideways)
{
    auto& o = view->overlay;
    auto* perfX = processor->parameters.getRawParameterValue (qsParamId::perfX);
    const float perfBefore = perfX->load();

    // The left stick held down walks the rows with the repeat; the play screen's stick stays put.
    reading.leftY = -1.0f;
    tick (30);
    reading.leftY = 0.0f;
    tick();
    EXPECT_GE (o.cursorRow, 3);
    EXPECT_EQ (perfX->load(), perfBefore);

    // Sideways steps the row: a slider rises at once, then again after 0.22 s.
    o.showTab (2);   // MUSIC VOLUME first
    const float volume = view->settings.bgmVolume;
    reading.rightX = 1.0f;
    tick();
    EXPECT_NEAR (view->settings.bgmVolume, volume + 0.05f, 0.001f);
    tick (15);
    EXPECT_NEAR (view->settings.bgmVolume, volume + 0.05f, 0.001f) << "waits 0.22 s";
    tick (10);
    EXPECT_NEAR (view->settings.bgmVolume, volume + 0.1f, 0.001f);
    reading.rightX = 0.0f;
    tick();
}

TEST_F (OverlayPadRoute, TheColourWheelAimsWithTheRightStick)
{
    using namespace PadButton;
    auto& o = view->overlay;
    o.cursorRow = 11;   // STARZY COLOR
    o.ensureRowVisible (11);
    tick (40);

    press (south);
    ASSERT_TRUE (o.wheelActive) << "A on the wheel row starts the aiming";
    reading.rightY = -1.0f;   // straight down: a quarter turn from 3 o'clock
    tick (2);
    reading.rightY = 0.0f;
    tick();
    EXPECT_NEAR (view->settings.starzyHue, 0.25f, 0.01f);
    EXPECT_NEAR (view->settings.starzySat, 1.0f, 0.01f);
    EXPECT_EQ (o.cursorRow, 11) << "the aiming stick does not walk the rows";

    press (east);
    EXPECT_FALSE (o.wheelActive) << "B ends the aiming";
    EXPECT_TRUE (o.isOpen());

    // R3 switches it too, once its wait for the other stick has run out.
    press (rightStick);
    tick (20);
    EXPECT_TRUE (o.wheelActive);
    press (east);
    press (east);
    EXPECT_FALSE (o.isOpen()) << "B without aiming goes back";
}

TEST_F (OverlayPadRoute, TheStickPreviewTakesAAndBAndYSearches)
{
    using namespace PadButton;
    auto& o = view->overlay;
    o.cursorRow = 5;   // JOYSTICKS
    press (dpadRight);
    ASSERT_TRUE (o.isStickPreviewShowing());

    press (south);
    EXPECT_TRUE (view->stickPreviewLive);
    EXPECT_EQ (view->screenMessage, "STICK PREVIEW: LIVE");
    EXPECT_EQ (view->settings.stickCap, 0) << "A went to the preview, not to the row";
    press (east);
    EXPECT_FALSE (view->stickPreviewLive);
    EXPECT_EQ (view->screenMessage, "STICK PREVIEW: DEMO");
    EXPECT_TRUE (o.isStickPreviewShowing()) << "that B was the preview's";
    press (east);
    EXPECT_FALSE (o.isStickPreviewShowing()) << "the next B lets the row go";
    EXPECT_TRUE (o.isOpen());

    // Y starts the search on the on-screen keyboard.
    press (north);
    EXPECT_TRUE (view->keyboard.isVisible());
    EXPECT_EQ (view->keyboard.title, "FIND A SETTING");
    EXPECT_TRUE (o.padDriven);
}

TEST_F (OverlayPadRoute, KeysGoToTheOpenOverlayOnly)
{
    auto& o = view->overlay;
    using K = juce::KeyPress;
    // On screen, so that the keys arrive as a window delivers them: to the focused component, then its parents.
    view->addToDesktop (0);
    view->setVisible (true);
    auto* peer = view->getPeer();
    ASSERT_NE (peer, nullptr);

    const int viewBefore = view->visuals.currentView();
    EXPECT_TRUE (testenv::pressInWindow (*peer, K (K::downKey)));
    EXPECT_EQ (o.cursorRow, 1);
    EXPECT_TRUE (testenv::pressInWindow (*peer, K (K::rightKey)));
    EXPECT_EQ (view->settings.textSize, 2) << "Right stepped the row";
    EXPECT_EQ (view->visuals.currentView(), viewBefore) << "and not the SCREEN";
    EXPECT_TRUE (testenv::pressInWindow (*peer, K ('r', {}, 'r')));
    testenv::pumpMessages (20);
    EXPECT_EQ (o.searchText, "r") << "a letter starts the search";
    EXPECT_FALSE (processor->isRecording()) << "R did not reach the recorder";

    EXPECT_TRUE (testenv::pressInWindow (*peer, K (K::escapeKey)));
    EXPECT_TRUE (o.searchText.isEmpty());
    EXPECT_TRUE (testenv::pressInWindow (*peer, K (K::escapeKey)));
    EXPECT_FALSE (o.isOpen());

    // Closed, it takes no key even while it keeps the focus: Right changes the SCREEN view again.
    EXPECT_FALSE (o.keyPressed (K (K::rightKey)));
    tick (30);
    EXPECT_TRUE (testenv::pressInWindow (*peer, K (K::rightKey)));
    EXPECT_NE (view->visuals.currentView(), viewBefore);
}
