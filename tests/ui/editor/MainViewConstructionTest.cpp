/*
 * Builds a QSMainView on a test processor and checks the state its constructor leaves behind:
 * child order and visibility, timers, parameter bindings, clamped settings and bound callbacks,
 * plus a few static geometry helpers. The settings are written before the processor and the view
 * are made, because the view takes its start values from them while it is built. The parameterised
 * tests run once as plugin and once as standalone program, which differ in the SYSTEM page buttons
 * and the boot intro. Some results land in globals such as LookState and saidLines(), which
 * outlive the view.
 */
#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "mascot/SaidLines.h"
#include "skins/model/SkinColours.h"
#include "ui/editor/QSMainView.h"
#include "ui/pad/PadGeometry.h"
#include "ui/editor/EditorTestSupport.h"

namespace
{
// The direct children in z-order (back to front) and whether each is visible when construction ends.
std::vector<std::pair<const juce::Component*, bool>> expectedChildren (const QSMainView& v)
{
    // The order of the calls below is the expected z-order, so a child added to the view needs its
    // line here at the matching place. Visibility is the component's own flag, not whether it can
    // be seen on a desktop.
    std::vector<std::pair<const juce::Component*, bool>> list;
    auto add = [&list] (const juce::Component& c, bool visible) { list.emplace_back (&c, visible); };
    // These hidden components lie behind the pad. They are opened later, so here only their place
    // in the stack counts.
    for (const juce::Component* c : std::initializer_list<const juce::Component*> {
             &v.stickerBook, &v.bubble, &v.padMapPanel, &v.controlsScreen, &v.mouseCatcher, &v.tour, &v.profilePanel,
             &v.updateCard, &v.chatCard, &v.feedbackCard, &v.skinSearchPanel, &v.challengesPanel, &v.langPick,
             &v.peelLayer })
        add (*c, false);
    add (v.pad, true);
    for (auto& k : v.knobs)
        add (k, true);
    for (auto& k : v.stickMixKnobs)
        add (k, true);
    add (v.screenView, true);
    for (auto& u : v.underBigScreen)
        add (u, false);
    add (v.pageTabs, true);
    // The corner buttons sit over the SCREEN and the tab strip; SHUFFLE shows only with the 4-UP view on.
    for (auto& b : v.screenButtons)
        add (b, &b != &v.screenButtons[QSMainView::shuffleButton] || v.settings.quadView);
    add (v.flipPage, false);
    // Only the first eight power buttons are direct children. Number 8 belongs to flipPage, which
    // the construction test checks separately.
    for (int i = 0; i < 8; ++i)
        add (v.powerButtons[(size_t) i], true);
    add (v.sizeGrip, false);
    add (v.takeControlButton, false);
    add (v.mediaButton, true);
    for (auto& chip : v.hintChips)
        add (chip, false);
    for (const juce::Component* c : std::initializer_list<const juce::Component*> {
             &v.buttonsPanel, &v.systemPage, &v.presetScreen, &v.dragChip })
        add (*c, false);
    add (v.screenOverlay, true);
    // The two developer overlays are not neighbours: number 1 lies under pageFx and number 0 above
    // it, so a loop over the array would give the wrong order.
    for (const juce::Component* c : std::initializer_list<const juce::Component*> {
             &v.devButton, &v.devPanel, &v.devOverlays[1], &v.pageFx, &v.devOverlays[0], &v.mediaPage })
        add (*c, false);
    add (v.player, true);
    add (v.overlay, true);
    add (v.fxOverlay, true);
    // A second view on a plugin processor has no boot screen, and the list is then one entry
    // shorter. When present it is the frontmost child.
    if (v.bootScreen != nullptr)
        add (*v.bootScreen, true);
    return list;
}

// Turns a child pointer into its place in the expected list, so that a failure tells which
// component was found in the wrong place. It runs only when an expectation fails, because
// googletest evaluates the streamed text only then.
juce::String nameOf (const QSMainView& v, const juce::Component* c)
{
    const auto list = expectedChildren (v);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first == c)
            return "expected child " + juce::String ((int) i);
    return "a child not in the list";
}

// The bool parameter chooses the kind of processor: true makes the standalone one, false the
// plugin.
class MainViewConstruction : public ::testing::TestWithParam<bool>
{
protected:
    bool standalone() const { return GetParam(); }
};

TEST_P (MainViewConstruction, ChildrenStackAndShowAsBuilt)
{
    // The empty callback changes no setting, yet the write must still come before the view is
    // built, so that the view does not start from the settings of an earlier test.
    editortest::writeSettings ([] (AppSettings&) {});
    auto processor = editortest::makeProcessor (standalone());
    // Set before the view exists, so that the check further down can prove that building an editor
    // does not reset a parameter of the session.
    processor->setParameterValue (qsParamId::flipAll, 1.0f);
    QSMainView view (*processor);

    EXPECT_EQ (view.getWidth(), 1320);
    EXPECT_EQ (view.getHeight(), 990);
    ASSERT_NE (view.bootScreen, nullptr) << "the intro runs at the first editor of a processor";

    const auto expected = expectedChildren (view);
    // This has to stop the test on a mismatch, because the loop below uses the view's child count
    // to index the expected list and would read past its end.
    ASSERT_EQ ((size_t) view.getNumChildComponents(), expected.size());
    for (int i = 0; i < view.getNumChildComponents(); ++i)
    {
        const auto* child = view.getChildComponent (i);
        SCOPED_TRACE ("z-order place " + juce::String (i));
        EXPECT_EQ (child, expected[(size_t) i].first) << "found " << nameOf (view, child);
        // isVisible() returns the child's own flag, so the check works although the view is never
        // put on the desktop.
        EXPECT_EQ (child->isVisible(), expected[(size_t) i].second);
    }
    for (const juce::Component* c : std::initializer_list<const juce::Component*> { &view.dimLayer, &view.worldLayer })
        EXPECT_EQ (c->getParentComponent(), nullptr) << "the mascot's world adds these itself";

    // AUDIO SETUP, INPUT and SHAPED WINDOW exist on the SYSTEM page, shown only in the standalone program.
    for (auto& b : view.systemButtons)
    {
        // The buttons are children of the SYSTEM page in both modes, and only their visibility
        // depends on the kind of processor. Code that walks the page's children must not take
        // their presence as a sign of the standalone program.
        EXPECT_EQ (b.getParentComponent(), &view.systemPage);
        EXPECT_EQ (b.isVisible(), standalone());
    }
    // Page contents and what stays without a parent.
    EXPECT_EQ (view.powerButtons[8].getParentComponent(), &view.flipPage);
    EXPECT_EQ (view.flipSteppers[6]->getParentComponent(), &view.flipPage);
    EXPECT_FALSE (view.corruptedButton.isVisible()) << "the secret era is not unlocked";
    EXPECT_FALSE (view.soundButtons[QSMainView::loadScreenButton].isVisible());
    // These three exist and have click handlers, as the bindings test checks, but construction
    // puts them on no page.
    for (auto which : { QSMainView::rndFxButton, QSMainView::rndFlipButton, QSMainView::rndAllButton })
        EXPECT_EQ (view.soundButtons[(size_t) which].getParentComponent(), nullptr);
    EXPECT_EQ (view.presetPrevButton.getParentComponent(), nullptr);

    // Bound to the parameters.
    EXPECT_NE (view.knobAttachments[7], nullptr);
    EXPECT_NE (view.powerAttachments[14], nullptr);
    // getValue() is the normalised value from 0 to 1, so 1.0 means the switch is still fully on.
    EXPECT_EQ (processor->parameters.getParameter (qsParamId::flipAll)->getValue(), 1.0f) << "ALL FLIPS stays as the session had it";

    // Only text boxes and the panels with text boxes take the keyboard focus.
    EXPECT_FALSE (view.pad.getWantsKeyboardFocus());
    EXPECT_TRUE (view.chatCard.getWantsKeyboardFocus());
    EXPECT_TRUE (view.overlay.getWantsKeyboardFocus());
    EXPECT_TRUE (view.getWantsKeyboardFocus());

    // The interval is in milliseconds: 16 gives about 62 ticks a second.
    EXPECT_EQ (view.getTimerInterval(), 16) << "automatic quality starts at level 0";
    EXPECT_TRUE (view.guardTimer.isTimerRunning());
    EXPECT_EQ (view.guardTimer.getTimerInterval(), 16);
}

TEST_P (MainViewConstruction, TimerFollowsTheQualityLevel)
{
    // The pacing rule limits BALANCED and PERFORMANCE alike to 30 a second.
    for (auto [quality, period] : { std::pair { 0, 16 }, { 1, 33 }, { 2, 33 } })
    {
        SCOPED_TRACE ("quality " + juce::String (quality));
        // The capture makes a plain copy under the same name, because older C++ standards do not
        // let a lambda capture a structured binding directly.
        editortest::writeSettings ([quality = quality] (AppSettings& s) { s.quality2 = quality; });
        auto processor = editortest::makeProcessor (standalone());
        QSMainView view (*processor);
        EXPECT_EQ (view.getTimerInterval(), period);
        // The guard timer keeps its 16 ms at each level and does not slow down with the view's own
        // timer.
        EXPECT_EQ (view.guardTimer.getTimerInterval(), 16);
    }
}

TEST_P (MainViewConstruction, BootIntroOncePerProcessorInThePlugin)
{
    editortest::writeSettings ([] (AppSettings&) {});
    auto processor = editortest::makeProcessor (standalone());
    {
        // The block destroys the first editor before the second one is made, as when a user closes
        // the plugin window and opens it again on the same processor.
        QSMainView view (*processor);
        ASSERT_NE (view.bootScreen, nullptr);
        // No window is open in the test, so the view is told that it is showing. The following
        // tick then counts as a real showing of the intro, and the processor remembers it.
        view.showingNow = [] { return true; };
        view.tick();
    }
    EXPECT_TRUE (processor->bootIntroShown.load());
    QSMainView again (*processor);
    // The flag lives in the processor and outlasts the view. In the plugin it keeps the second
    // view free of a boot screen, while the standalone program makes one regardless.
    EXPECT_EQ (again.bootScreen != nullptr, standalone()) << "the program shows it at every start";
}

TEST_P (MainViewConstruction, LookGlobalsFromTheSettings)
{
    editortest::writeSettings ([] (AppSettings& s)
    {
        s.skinWear = 14400.0f;
        s.skinSeed = 4321;
        s.stickCap = 2;
        // Left and right get different values, so that a swap of the two sides would fail the
        // test. Index 0 of stickStuck is the left stick and 1 the right.
        s.stickStuckL = true;
        s.stickStuckR = false;
    });
    auto processor = editortest::makeProcessor (standalone());
    QSMainView view (*processor);
    // A stored wear of 14400 comes out as the fraction 0.5. This value and the next two are
    // globals, not members of the view, so the last view built decides them.
    EXPECT_FLOAT_EQ (skinWearFraction, 0.5f);
    EXPECT_EQ (activeSkinSeed, 4321);
    EXPECT_EQ (LookState::stickCap, 2);
    EXPECT_TRUE (view.pad.stickStuck[0]);
    EXPECT_FALSE (view.pad.stickStuck[1]);
}

TEST_P (MainViewConstruction, RestoredViewIsClamped)
{
    // The views run from 0 to 15. A stored 20 falls to 15, a stored -3 rises to 0, and 7 is inside
    // the range and stays.
    for (auto [stored, shown] : { std::pair { 20, 15 }, { -3, 0 }, { 7, 7 } })
    {
        editortest::writeSettings ([stored = stored] (AppSettings& s) { s.lastView = stored; });
        auto processor = editortest::makeProcessor (standalone());
        QSMainView view (*processor);
        EXPECT_EQ (view.visuals.currentView(), shown) << stored;
    }
}

// Bool() runs each parameterised test twice, and the lambda turns the parameter into a readable
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P (PluginAndStandalone, MainViewConstruction, ::testing::Bool(),
                          [] (const auto& info) { return info.param ? "Standalone" : "Plugin"; });

TEST (MainViewHelpers, DeveloperPanelSizeFollowsDevScale)
{
    // The width stays 590, and the heights match 924 divided by the scale held within 1.0 to 1.4.
    // Scale 1.2 gives 924 / 1.2 = 770, 2.0 counts as 1.4 and gives 660, and 0.5 counts as 1.0 and
    // gives 924.
    for (auto [devScale, height] : { std::pair { 2.0f, 660 }, { 0.5f, 924 }, { 1.2f, 770 }, { 1.0f, 924 } })
        EXPECT_EQ (QSMainView::devPanelSize (devScale), juce::Point<int> (590, height)) << devScale;

    // The stored 2.0 is above the limit, so the built panel must end up with the scale 1.4.
    editortest::writeSettings ([] (AppSettings& s) { s.devScale = 2.0f; });
    auto processor = editortest::makeProcessor (false);
    QSMainView view (*processor);
    // Scaled by 1.4 the panel would reach past the view's right edge, so it moves left to fit.
    EXPECT_EQ (view.devPanel.getBounds(), juce::Rectangle<int> (1320 - 826, 52, 590, 660));
    EXPECT_FLOAT_EQ (view.devPanel.panelScale, 1.4f);
}

TEST (MainViewHelpers, GeometryAndChoices)
{
    // The menu is centred across the 1320 wide view: 420 + 480 / 2 = 660.
    EXPECT_EQ (QSMainView::toggleMenuBounds(), juce::Rectangle<int> (420, 146, 480, 189));
    // True asks for the right stick. The two boxes mirror each other about the middle at x 660,
    // with their centres at 975 and 345, each 315 away.
    EXPECT_EQ (QSMainView::stickFlashBounds (true), juce::Rectangle<int> (931, 354, 88, 27));
    EXPECT_EQ (QSMainView::stickFlashBounds (false), juce::Rectangle<int> (301, 354, 88, 27));
    // With an empty outline no place can be on the shell, so a fixed fallback comes back instead
    // of an empty rectangle.
    EXPECT_EQ (QSMainView::sizeGripBoundsFor ({}, {}), juce::Rectangle<int> (1180, 900, 26, 26));
    // On the real shell the grip sits inside the outline, in the lower right corner.
    const auto grip = QSMainView::sizeGripBounds();
    EXPECT_GE (grip.getX(), 1002);
    EXPECT_GE (grip.getY(), 702);
    EXPECT_TRUE (controllerOutline().contains (grip.getCentre().toFloat()));

    // A shell that covers the whole corner: the grip takes the lowest, rightmost square clear of the speaker.
    juce::Path shell;
    shell.addRectangle (0.0f, 0.0f, 1320.0f, 990.0f);
    // This speaker strip ends at y 900 and the grip starts at 952, so the strip does not push the
    // grip aside here.
    EXPECT_EQ (QSMainView::sizeGripBoundsFor (shell, { 1240.0f, 600.0f, 56.0f, 300.0f }),
               juce::Rectangle<int> (1230, 952, 26, 26)) << "the point 36 further in must lie on the shell too";
    // Now the strip reaches down beside the grip, with its left edge at x 1200. Leaving 4 clear
    // and taking off the grip's own 26 gives x 1170.
    EXPECT_EQ (QSMainView::sizeGripBoundsFor (shell, { 1200.0f, 900.0f, 56.0f, 90.0f }),
               juce::Rectangle<int> (1170, 952, 26, 26)) << "4 clear of the speaker strip";

    // A drag of 132 by 99 is a tenth of 1320 by 990 and raises the zoom by 0.1. The result is
    // compared with a tolerance as it comes from float arithmetic.
    EXPECT_NEAR (QSMainView::SizeGrip::zoomForDrag (0.7f, 132.0f, 99.0f), 0.8f, 1.0e-6f);
    // Drags far past either end stop exactly at the limits 0.3 and 1.5.
    EXPECT_EQ (QSMainView::SizeGrip::zoomForDrag (0.7f, -5000.0f, -5000.0f), 0.3f);
    EXPECT_EQ (QSMainView::SizeGrip::zoomForDrag (0.7f, 5000.0f, 5000.0f), 1.5f);

    editortest::writeSettings ([] (AppSettings&) {});
    auto processor = editortest::makeProcessor (false);
    QSMainView view (*processor);
    // Each pair holds the stored views and the views shown. In the second pair the first 3 stays,
    // while the repeated 3, the 20 and the -1 are replaced by 0, 1 and 2, so that the four
    // quarters show four different valid views.
    const std::pair<std::array<int, 4>, std::array<int, 4>> quads[] { { { 0, 5, 9, 12 }, { 0, 5, 9, 12 } },
                                                                      { { 3, 3, 20, -1 }, { 3, 0, 1, 2 } },
                                                                      { { 0, 1, 2, 3 }, { 0, 1, 2, 3 } } };
    for (const auto& [stored, shown] : quads)
    {
        // fourUpView() reads the settings at each call, so the stored list can be changed on a
        // living view without building it again.
        view.settings.quadViews = stored;
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ (view.fourUpView (q), shown[(size_t) q]) << "quarter " << q;
    }
    EXPECT_FALSE (view.isAnyPanelOpen());
    // Making one panel visible is enough to count as open. No separate flag has to be kept in step
    // with it.
    view.langPick.setVisible (true);
    EXPECT_TRUE (view.isAnyPanelOpen());
}

TEST (MainViewHelpers, TextScaleFollowsSizeAndZoom)
{
    editortest::writeSettings ([] (AppSettings&) {});
    auto processor = editortest::makeProcessor (false);
    QSMainView view (*processor);
    const struct { int textSize; float zoom, scale, boost; } rows[] { { 1, 0.5f, 1.45f, 1.385f }, { 0, 1.2f, 1.2f, 1.0f },
                                                                      { 2, 0.3f, 1.7f, 1.4f } };
    for (const auto& row : rows)
    {
        // The size is a plain field and changes nothing by itself. setUiScale() must follow it, as
        // that call brings the global text scale and boost up to date.
        view.settings.textSize = row.textSize;
        view.setUiScale (row.zoom); // the view is not on screen: at once
        EXPECT_FLOAT_EQ (LookState::textScale, row.scale);
        EXPECT_NEAR (LookState::textBoost, row.boost, 1.0e-3f);
    }
}
}

namespace
{
// Checks that the handlers are set, without calling them. An empty std::function converts to
// false, so a child whose callback was forgotten shows up here by name and not as a control that
// silently does nothing.
TEST (MainViewConstructionBindings, EveryChildCallbackReachesTheView)
{
    editortest::writeSettings ([] (AppSettings&) {});
    auto processor = editortest::makeProcessor (false);
    QSMainView v (*processor);
    // The flags are taken once, while the array is filled. The boot screen row tests the pointer
    // first, since the view may have no boot screen.
    const std::pair<const char*, bool> bound[] {
        { "pad.onControlPressed", (bool) v.pad.onControlPressed }, { "pad.onStickMoved", (bool) v.pad.onStickMoved },
        { "pad.onStickHeld", (bool) v.pad.onStickHeld }, { "pad.paintOverlay", (bool) v.pad.paintOverlay },
        { "pad.onBackgroundDown", (bool) v.pad.onBackgroundDown }, { "pad.onBackgroundDrag", (bool) v.pad.onBackgroundDrag },
        { "screenView.onPaint", (bool) v.screenView.onPaint }, { "screenView.onClick", (bool) v.screenView.onClick },
        { "screenView.onSteer", (bool) v.screenView.onSteer }, { "screenView.onWheel", (bool) v.screenView.onWheel },
        { "pageTabs.onPageChosen", (bool) v.pageTabs.onPageChosen }, { "flipPage.onPaint", (bool) v.flipPage.onPaint },
        { "systemPage.onPaint", (bool) v.systemPage.onPaint }, { "peelLayer.onPaint", (bool) v.peelLayer.onPaint },
        { "mouseCatcher.onWheel", (bool) v.mouseCatcher.onWheel }, { "mouseCatcher.onClick", (bool) v.mouseCatcher.onClick },
        { "sizeGrip.getZoom", (bool) v.sizeGrip.getZoom }, { "sizeGrip.onZoom", (bool) v.sizeGrip.onZoom },
        { "hintChips[2].onClick", (bool) v.hintChips[2].onClick }, { "hintChips[2].onHover", (bool) v.hintChips[2].onHover },
        { "devOverlays[0].onPaint", (bool) v.devOverlays[0].onPaint }, { "devOverlays[1].onPaint", (bool) v.devOverlays[1].onPaint },
        { "langPick.onChosen", (bool) v.langPick.onChosen }, { "langPick.onSound", (bool) v.langPick.onSound },
        { "controlsScreen.onClose", (bool) v.controlsScreen.onClose }, { "chatCard.onSend", (bool) v.chatCard.onSend },
        { "chatCard.onSeen", (bool) v.chatCard.onSeen }, { "feedbackCard.onClose", (bool) v.feedbackCard.onClose },
        { "challengesPanel.onClose", (bool) v.challengesPanel.onClose }, { "overlay.onOpenChallenges", (bool) v.overlay.onOpenChallenges },
        { "skinSearchPanel.onPicture", (bool) v.skinSearchPanel.onPicture }, { "profilePanel.onDelete", (bool) v.profilePanel.onDelete },
        { "tour.targetBounds", (bool) v.tour.targetBounds }, { "tour.onFinished", (bool) v.tour.onFinished },
        { "bubble.onChar", (bool) v.bubble.onChar }, { "padMapPanel.onChange", (bool) v.padMapPanel.onChange },
        { "stickerBook.onDragMove", (bool) v.stickerBook.onDragMove }, { "stickerBook.onCursorChanged", (bool) v.stickerBook.onCursorChanged },
        { "starDustMeter.onClick", (bool) v.starDustMeter.onClick }, { "presetDisplay.onClick", (bool) v.presetDisplay.onClick },
        { "memoryBay.onSlotSelected", (bool) v.memoryBay.onSlotSelected }, { "presetScreen.onLoadPreset", (bool) v.presetScreen.onLoadPreset },
        { "presetScreen.currentPresetIndex", (bool) v.presetScreen.currentPresetIndex }, { "presetScreen.onClose", (bool) v.presetScreen.onClose },
        { "screenOverlay.onSaved", (bool) v.screenOverlay.onSaved }, { "screenOverlay.onSaveFailed", (bool) v.screenOverlay.onSaveFailed },
        { "devPanel.onClose", (bool) v.devPanel.onClose }, { "devPanel.onScale", (bool) v.devPanel.onScale },
        { "devPanel.onScaleDone", (bool) v.devPanel.onScaleDone }, { "devPanel.onMoved", (bool) v.devPanel.onMoved },
        { "player.onMessage", (bool) v.player.onMessage }, { "player.onSearchRequested", (bool) v.player.onSearchRequested },
        { "player.onListChanged", (bool) v.player.onListChanged }, { "player.onSettingsChanged", (bool) v.player.onSettingsChanged },
        { "updateCard.onUpdate", (bool) v.updateCard.onUpdate }, { "updateCard.onSound", (bool) v.updateCard.onSound },
        { "showWatcher.onShown", (bool) v.showWatcher.onShown }, { "clickSounder.onMouseDown", (bool) v.clickSounder.onMouseDown },
        { "guardTimer.onTick", (bool) v.guardTimer.onTick }, { "bootScreen.onChime", v.bootScreen != nullptr && v.bootScreen->onChime },
    };
    for (const auto& [name, isBound] : bound)
        EXPECT_TRUE (isBound) << name;

    // The host's callbacks wait for the editor.
    EXPECT_FALSE (v.onZoomRequest);
    EXPECT_FALSE (v.onWindowModeChanged);
    EXPECT_FALSE (v.onPopOutMoved);
    EXPECT_FALSE (v.devButton.onClick) << "the DEV button has no action";

    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE (v.knobs[(size_t) i].onValueChange) << "knob " << i;
    // The knob still moves its parameter through its attachment, whose presence the construction
    // test checks for index 7.
    EXPECT_FALSE (v.knobs[7].onValueChange) << "MIX has no value action";
    for (auto& b : v.systemButtons)
        EXPECT_TRUE (b.onClick);
    // The array includes the buttons that construction leaves without a parent, and they need
    // their handlers too.
    for (auto& b : v.soundButtons)
        EXPECT_TRUE (b.onClick);
}

TEST (MainViewConstructionSaid, AStoredListOfSaidLinesFillsAtMost80DistinctLines)
{
    // A settings file may hold any number of lines, with repeats; the view starts with the newest 80, each once.
    juce::StringArray stored;
    // 13 and 300 share no factor, so the text repeats only after 300 lines and the newest 80 are
    // all different. The last one, i = 4999, gives 64987 % 300 = 187.
    for (int i = 0; i < 5000; ++i)
        stored.add ("line " + juce::String ((i * 13) % 300));
    editortest::writeSettings ([&] (AppSettings& s) { s.starzySaid = stored.joinIntoString ("\n"); });
    // Takes a copy, because saidLines() is one list shared by the whole process. It is emptied so
    // that what the view puts there can come only from the settings.
    const auto before = saidLines();
    saidLines().clear();
    auto processor = editortest::makeProcessor (true);
    {
        QSMainView view (*processor);
        ASSERT_EQ (saidLines().size(), 80);
        // The newest line is last, so cutting the list to 80 has to drop lines from the front.
        EXPECT_EQ (saidLines()[79], stored[4999]);
        // Works on a copy, since removeDuplicates() changes the list it is called on. False makes
        // the comparison respect upper and lower case.
        auto distinct = saidLines();
        distinct.removeDuplicates (false);
        EXPECT_EQ (distinct.size(), 80);
    }
    // Gives the shared list back only after the view is gone, so that later tests find what was
    // there before.
    saidLines() = before;
}
}
