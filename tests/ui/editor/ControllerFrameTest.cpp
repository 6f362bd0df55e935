#include <gtest/gtest.h>

#include "input/PadEngineRig.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

#include <map>
#include <vector>

namespace
{
using Counts = std::array<int, PadButton::count>;

juce::uint32 word (int status, int d1, int d2)
{
    return (juce::uint32) status | (juce::uint32) d1 << 8 | (juce::uint32) d2 << 16;
}

/** Takes every word the view posted to the processor's UI MIDI queue. */
std::vector<juce::uint32> drain (NewProjectAudioProcessor& p)
{
    std::vector<juce::uint32> out;
    const auto scope = p.uiMidiQueue.read (p.uiMidiQueue.getNumReady());
    for (int i = 0; i < scope.blockSize1; ++i)
        out.push_back (p.uiMidiWords[(size_t) (scope.startIndex1 + i)]);
    for (int i = 0; i < scope.blockSize2; ++i)
        out.push_back (p.uiMidiWords[(size_t) (scope.startIndex2 + i)]);
    return out;
}

/** Counts the host gestures per parameter id. */
struct GestureCounter : juce::AudioProcessorListener
{
    explicit GestureCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begins[idOf (index)]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ends[idOf (index)]; }

    juce::String idOf (int index) const
    {
        if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
            return p->paramID;
        return {};
    }

    juce::AudioProcessor& processor;
    std::map<juce::String, int> begins, ends;
};

struct ControllerFrame : ::testing::Test
{
    void SetUp() override
    {
        editortest::writeSettings ([] (AppSettings& s) { s.gamepad = true; });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        drain (*processor);
    }

    void frame (const PadState& s, Counts counts = {})
    {
        nowMs += 16.0;
        view->runControllerFrame (s, counts, 0.016f);
    }

    float param (const char* id) const
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor->parameters.getParameter (id));
        return p->convertFrom0to1 (p->getValue());
    }

    static PadState connected()
    {
        PadState s;
        s.connected = true;
        s.source = 3;
        return s;
    }

    double nowMs = 100000.0;
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
};
} // namespace

TEST_F (ControllerFrame, ScriptedFramesPostTheirMidiWords)
{
    // 62.5 is exact in float: a trigger there shows halves rounding to even (62), not up (63).
    const float halfTrigger = 62.5f / 127.0f;
    ASSERT_EQ (halfTrigger * 127.0f, 62.5f);

    struct Step
    {
        const char* what;
        PadState state;
        std::vector<juce::uint32> words;
    };

    auto rest = connected();
    auto aHeld = rest;
    aHeld.buttons = PadButton::south;
    auto leftFull = rest;
    leftFull.leftX = 1.0f;
    auto inDeadZone = rest;
    inDeadZone.leftX = 0.1f;
    inDeadZone.rightY = -0.12f;
    auto triggers = rest;
    triggers.leftTrigger = halfTrigger;
    triggers.rightTrigger = 0.6f;
    auto rightDown = rest;
    rightDown.rightY = -1.0f;
    rightDown.buttons = PadButton::dpadUp | PadButton::touchpad;

    const std::vector<Step> steps {
        { "a pad at rest: the centre and zero once", rest,
          { word (0xB0, 20, 64), word (0xB0, 21, 64), word (0xB0, 22, 64), word (0xB0, 23, 64),
            word (0xB0, 24, 0), word (0xB0, 25, 0) } },
        { "unchanged: nothing", rest, {} },
        { "A pressed: note 48 on", aHeld, { word (0x90, 48, 110) } },
        { "A held: nothing", aHeld, {} },
        { "A let go, stick full right", leftFull, { word (0x80, 48, 0), word (0xB0, 20, 127) } },
        { "inside the dead zone: back to the centre", inDeadZone, { word (0xB0, 20, 64) } },
        { "triggers; R2 past half is a button", triggers,
          { word (0x90, 53, 110), word (0xB0, 24, 62), word (0xB0, 25, 76) } },
        { "d-pad up, touchpad click, right stick down", rightDown,
          { word (0x90, 36, 110), word (0x80, 53, 0), word (0x90, 54, 110), word (0xB0, 23, 0),
            word (0xB0, 24, 0), word (0xB0, 25, 0) } },
        { "all let go", rest, { word (0x80, 36, 0), word (0x80, 54, 0), word (0xB0, 23, 64) } },
    };

    for (const auto& step : steps)
    {
        frame (step.state);
        EXPECT_EQ (drain (*processor), step.words) << step.what;
    }

    // Unplugged, and plugged again: the controllers are only sent when they change.
    frame (PadState {});
    EXPECT_TRUE (drain (*processor).empty());
    EXPECT_EQ (view->padBannerText, "CONTROLLER UNPLUGGED");
    frame (rest);
    EXPECT_TRUE (drain (*processor).empty());
    EXPECT_GT (view->drawState.padBannerTime, 0.0f);
}

TEST_F (ControllerFrame, CountedPressesBecomeOneEdgeEach)
{
    FakePadEngineRig rig;
    rig.noEvents = "1";   // presses counted from the polls
    FakeSdlPad fake;
    rig.sdl.pads.push_back (fake);
    ASSERT_TRUE (rig.start());
    ASSERT_TRUE (rig.passUntilOpen());

    const auto engineFrame = [&]
    {
        Counts counts {};
        for (int i = 0; i < PadButton::count; ++i)
            counts[(size_t) i] = rig.engine->takePressCount (i);
        frame (rig.read(), counts);
        return drain (*processor);
    };
    engineFrame();

    // Two taps of B between two frames: two press edges, with a release between them.
    for (int tap = 0; tap < 2; ++tap)
    {
        rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_B] = 1;
        rig.pass (3);
        rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_B] = 0;
        rig.pass (3);
    }
    const auto on = word (0x90, 49, 110), off = word (0x80, 49, 0);
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { on });
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { off });
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { on });
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { off });
    EXPECT_TRUE (engineFrame().empty());

    // A button held across many polls and frames is one press.
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = 1;
    rig.pass (40);
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { word (0x90, 48, 110) });
    rig.pass (40);
    EXPECT_TRUE (engineFrame().empty());
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = 0;
    rig.pass (3);
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { word (0x80, 48, 0) });
    EXPECT_TRUE (engineFrame().empty());
}

TEST_F (ControllerFrame, SticksMoveTheDrawnPadInsideBalancedGestures)
{
    GestureCounter gestures (*processor);
    auto s = connected();
    frame (s);
    ASSERT_TRUE (view->isPlayScreenClear());

    // The left stick: pushed for a few frames, then let go; it springs back to the centre.
    for (int i = 0; i < 4; ++i)
    {
        s.leftX = 0.5f + 0.1f * (float) i;
        s.leftY = 1.0f;
        frame (s);
    }
    EXPECT_NEAR (param ("perf_y"), 1.0f, 1.0e-3f);
    EXPECT_GT (param ("perf_x"), 0.6f);
    EXPECT_NEAR (view->pad.getStick (0).y, 1.0f, 1.0e-3f);
    EXPECT_EQ (gestures.begins["perf_x"], 1);
    EXPECT_EQ (gestures.ends["perf_x"], 0);
    EXPECT_EQ (processor->stickState.directMask.load() & 1, 1) << "the pad drives stick 0";

    s.leftX = s.leftY = 0.0f;
    frame (s);
    EXPECT_NEAR (param ("perf_x"), 0.0f, 1.0e-3f);
    EXPECT_NEAR (param ("perf_y"), 0.0f, 1.0e-3f);
    for (auto* id : { "perf_x", "perf_y" })
    {
        EXPECT_EQ (gestures.begins[id], 1) << id;
        EXPECT_EQ (gestures.ends[id], 1) << id;
    }

    // The right stick is STUCK: let go, it keeps its values; its gesture still closes.
    s.rightX = 0.9f;
    frame (s);
    const auto held = param ("mood_x");
    EXPECT_GT (held, 0.8f);
    s.rightX = 0.0f;
    frame (s);
    EXPECT_FLOAT_EQ (param ("mood_x"), held);
    EXPECT_EQ (gestures.begins["mood_x"], 1);
    EXPECT_EQ (gestures.ends["mood_x"], 1);

    // A pad pulled out mid-push closes the gesture it had opened.
    s.leftX = 1.0f;
    frame (s);
    frame (PadState {});
    EXPECT_EQ (gestures.begins["perf_x"], 2);
    EXPECT_EQ (gestures.ends["perf_x"], 2);
    EXPECT_NEAR (param ("perf_x"), 0.0f, 1.0e-3f);
    EXPECT_EQ (processor->stickState.directMask.load(), 0);
}

TEST_F (ControllerFrame, LatchedSticksFilterTheSnapAndFrozenSticksHint)
{
    const float zero[2] {};
    const auto push = [&] (int stick, float x, float y, int which = -1)
    {
        float xs[2] {}, ys[2] {};
        xs[stick] = x;
        ys[stick] = y;
        view->handlePadSticks (xs, ys, 0.025f, which);
    };

    // A STUCK stick let go fast: frames that drop by more than 0.12 to below 80 % are skipped for 0.08 s
    // (frames of 25 ms: four are skipped).
    push (1, 0.9f, 0.0f);
    const auto before = param ("mood_x");
    for (int i = 0; i < 4; ++i)
    {
        push (1, 0.3f, 0.0f);
        EXPECT_FLOAT_EQ (param ("mood_x"), before) << "skipped frame " << i;
    }
    push (1, 0.3f, 0.0f);
    EXPECT_NEAR (param ("mood_x"), 0.3f, 1.0e-3f) << "after 0.08 s the pad's value holds";
    view->handlePadSticks (zero, zero, 0.02f, -1);
    EXPECT_NEAR (param ("mood_x"), 0.3f, 1.0e-3f);

    // A released phase left by the engine goes back to idle; a moving one stays.
    processor->stickState.rightPhase.store (2);
    processor->stickState.leftPhase.store (1);
    view->handlePadSticks (zero, zero, 0.02f, -1);
    EXPECT_EQ (processor->stickState.rightPhase.load(), 0);
    EXPECT_EQ (processor->stickState.leftPhase.load(), 1);

    // Frozen by the latch: the pad moves nothing; a push past 0.5 flashes the tag and shows the hint once.
    view->stickFrozen[1] = true;
    push (1, 0.4f, 0.0f);
    EXPECT_NEAR (param ("mood_x"), 0.3f, 1.0e-3f);
    EXPECT_EQ (view->stuckHintTime, 0.0f);
    push (1, 0.0f, -0.8f);
    EXPECT_NEAR (param ("mood_y"), 0.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (view->stickTagFlash[1], 1.4f);
    EXPECT_FLOAT_EQ (view->stuckHintTime, 2.4f);
    EXPECT_EQ (view->stuckHintStick, 1);
    const auto start = view->stuckHintStart;
    view->stuckHintTime = 1.0f;
    push (1, 0.0f, -0.8f);
    EXPECT_FLOAT_EQ (view->stuckHintTime, 2.4f);
    EXPECT_EQ (view->stuckHintStart, start) << "a showing card is extended, not restarted";

    // Unlatched, the first call hands the stick back to the pad.
    view->pad.stickStuck[1] = false;
    push (1, 0.5f, 0.0f);
    EXPECT_FALSE (view->stickFrozen[1]);
    EXPECT_NEAR (param ("mood_x"), 0.5f, 1.0e-3f);

    // One stick only: the other stays, both histories advance.
    const auto index = view->stickHistoryIndex;
    float xs[2] { 0.7f, 0.2f }, ys[2] {};
    view->handlePadSticks (xs, ys, 0.02f, 1);
    EXPECT_NEAR (param ("mood_x"), 0.2f, 1.0e-3f);
    EXPECT_NEAR (param ("perf_x"), 0.0f, 1.0e-3f);
    EXPECT_EQ (view->stickHistoryIndex, (index + 1) % 8);
    EXPECT_FLOAT_EQ (view->stickHistory[0][(size_t) view->stickHistoryIndex].x, 0.7f);
}

//==============================================================================
// Pad actions.

namespace
{
AppSettings savedSettings()
{
    AppSettings s;
    s.load();
    return s;
}
} // namespace

TEST_F (ControllerFrame, InertCodesChangeAndSaveNothing)
{
    view->screenMessage = {};
    const auto before = settingsFile().loadFileAsString();
    const auto view0 = view->visuals.currentView();
    for (int code : { -1, 0, 24, 25, 26, 35, 36, 38, 1000 })
    {
        view->runPadAction (code);
        EXPECT_TRUE (view->screenMessage.isEmpty()) << code;
    }
    EXPECT_EQ (settingsFile().loadFileAsString(), before);
    EXPECT_EQ (view->visuals.currentView(), view0);
    EXPECT_EQ (view->playState.zoneMode, -1);
}

TEST_F (ControllerFrame, FeatureBitsAreSavedOnce)
{
    const struct { int code, bit; } cases[] { { PadActions::fullScreen, 0x400 }, { PadActions::record, 0x200 },
                                              { PadActions::eraUp, 0x8 }, { PadActions::eraDown, 0x8 },
                                              { PadActions::stickerBook, 0x80 } };
    for (const auto& c : cases)
    {
        view->runPadAction (c.code);
        EXPECT_NE (view->settings.featuresUsed & c.bit, 0) << c.code;
        EXPECT_NE (savedSettings().featuresUsed & c.bit, 0) << "saved at once: " << c.code;
    }

    // Already marked: the sticker book opens again without writing the settings.
    settingsFile().deleteFile();
    view->runPadAction (PadActions::stickerBook);
    EXPECT_FALSE (settingsFile().existsAsFile());
}

TEST_F (ControllerFrame, ScreenActionsAndTheirMessages)
{
    view->visuals.setView (0);
    view->runPadAction (PadActions::previousView);
    EXPECT_EQ (view->visuals.currentView(), QSMainView::screenViewCount - 1) << "wraps";
    view->runPadAction (PadActions::nextView);
    EXPECT_EQ (view->visuals.currentView(), 0);

    const bool autoBefore = view->soundButtons[QSMainView::autoViewButton].getToggleState();
    view->runPadAction (PadActions::autoView);
    EXPECT_NE (view->soundButtons[QSMainView::autoViewButton].getToggleState(), autoBefore);
    EXPECT_EQ (view->screenMessage, autoBefore ? "AUTO VIEW: OFF" : "AUTO VIEW: ON");

    const bool fxBefore = processor->isFxAllOn();
    view->runPadAction (PadActions::allFx);
    EXPECT_NE (processor->isFxAllOn(), fxBefore);
    EXPECT_EQ (view->screenMessage, fxBefore ? "FX OFF" : "FX ON");
    view->runPadAction (PadActions::allFx);
    EXPECT_EQ (processor->isFxAllOn(), fxBefore);

    const bool filterBefore = view->filterLayerOn;
    view->runPadAction (PadActions::filterLayer);
    EXPECT_NE (view->filterLayerOn, filterBefore);
}

TEST_F (ControllerFrame, StickLockTakesThePositionFromSixFramesBack)
{
    view->pad.stickStuck[0] = false;
    float xs[2] {}, ys[2] {};
    for (int k = 1; k <= 8; ++k)
    {
        xs[0] = 0.1f * (float) k;
        view->handlePadSticks (xs, ys, 0.016f, -1);
    }
    EXPECT_NEAR (param ("perf_x"), 0.8f, 1.0e-3f);

    // Locked: the stick goes back to where it was before the click disturbed it, and the pad no longer moves it.
    view->runPadAction (PadActions::lockLeftStick);
    EXPECT_TRUE (view->pad.stickStuck[0]);
    EXPECT_TRUE (savedSettings().stickStuckL);
    EXPECT_EQ (view->screenMessage, "PERFORM STICK: STUCK");
    EXPECT_NEAR (param ("perf_x"), 0.2f, 1.0e-3f);
    xs[0] = 0.9f;
    view->handlePadSticks (xs, ys, 0.016f, -1);
    EXPECT_NEAR (param ("perf_x"), 0.2f, 1.0e-3f);

    // Freed while the pad still moves it: it stays where the pad puts it, not at the centre.
    view->runPadAction (PadActions::lockLeftStick);
    EXPECT_FALSE (view->pad.stickStuck[0]);
    EXPECT_FALSE (savedSettings().stickStuckL);
    EXPECT_EQ (view->screenMessage, "PERFORM STICK: SPRING");
    EXPECT_NEAR (param ("perf_x"), 0.2f, 1.0e-3f);
    view->handlePadSticks (xs, ys, 0.016f, -1);
    EXPECT_NEAR (param ("perf_x"), 0.9f, 1.0e-3f);

    // Freed while nothing moves it: back to the centre.
    view->runPadAction (PadActions::lockRightStick);
    EXPECT_FALSE (view->pad.stickStuck[1]);
    EXPECT_EQ (view->screenMessage, "MOOD STICK: SPRING");
    EXPECT_NEAR (param ("mood_x"), 0.0f, 1.0e-3f);
}

TEST_F (ControllerFrame, FocusModeEntersTheLockAndReturnsToItsPage)
{
    view->showPage (0);
    view->runPadAction (PadActions::focusMode);
    EXPECT_EQ (view->settings.page, 2) << "the SCREEN page hands over to SYSTEM";
    EXPECT_EQ (view->playState.zoneMode, 1);
    EXPECT_EQ (view->touchpadLockReturnPage, 0);

    view->runPadAction (PadActions::focusMode);
    EXPECT_EQ (view->playState.zoneMode, -1);
    EXPECT_EQ (view->settings.page, 0);
    EXPECT_EQ (view->screenMessage, "BACK TO PLAY");

    // From a knob zone: the zone is left and the lock is not entered.
    view->enterZones (0);
    view->runPadAction (PadActions::focusMode);
    EXPECT_EQ (view->playState.zoneMode, -1);
    EXPECT_EQ (view->screenMessage, "ZONE: STICKS");
    EXPECT_EQ (view->settings.page, 0);
}

//==============================================================================
// Routing on the play screen.

namespace
{
struct PadRouting : ControllerFrame
{
    void SetUp() override
    {
        ControllerFrame::SetUp();
        auto& map = view->padButtonMap;
        map.actions.fill (PadActions::nothing);
        map.actions[0] = PadActions::nextView;      // d-pad up
        map.actions[4] = PadActions::nextView;      // START
        map.actions[5] = PadActions::nextView;      // BACK
        map.actions[6] = PadActions::nextView;      // L3
        map.actions[7] = PadActions::nextView;      // R3
        map.actions[13] = PadActions::nextView;     // B
        view->visuals.setView (0);
        frame (connected());
    }

    /** Holds the buttons for the given time in frames of 16 ms, then lets go for one frame. */
    void press (juce::uint32 buttons, float seconds)
    {
        auto s = connected();
        s.buttons = buttons;
        for (float t = 0.0f; t < seconds; t += 0.016f)
            frame (s);
        frame (connected());
    }

    int views() const { return view->visuals.currentView(); }
};
} // namespace

TEST_F (PadRouting, TapsRunTheirActionsAndHoldsTheirOwn)
{
    struct Case
    {
        const char* what;
        juce::uint32 buttons;
        float seconds;
        int viewSteps;
    };
    const Case cases[] {
        { "a mapped d-pad press: once, however long held", PadButton::dpadUp, 1.0f, 1 },
        { "a START tap", PadButton::start, 0.1f, 1 },
        { "a BACK tap", PadButton::back, 0.1f, 1 },
        { "BACK held past 0.45 s: the legend, not the action", PadButton::back, 0.6f, 0 },
        { "a B tap", PadButton::east, 0.1f, 1 },
        { "B held 3 s: the shell, not the action", PadButton::east, 3.1f, 0 },
        { "START and BACK together: neither", PadButton::start | PadButton::back, 0.1f, 0 },
        { "START and BACK together, held: still neither", PadButton::start | PadButton::back, 1.0f, 0 },
        { "START held past 0.55 s: the controls screen, not the action", PadButton::start, 0.7f, 0 },
    };

    for (const auto& c : cases)
    {
        const auto before = views();
        press (c.buttons, c.seconds);
        EXPECT_EQ ((views() - before + QSMainView::screenViewCount) % QSMainView::screenViewCount, c.viewSteps) << c.what;
        EXPECT_FALSE (view->playState.legendShown) << c.what;
    }
    EXPECT_TRUE (view->controlsScreen.isVisible());
}

TEST_F (PadRouting, BackHeldShowsTheLegendUntilReleased)
{
    auto s = connected();
    s.buttons = PadButton::back;
    for (int i = 0; i < 20; ++i)
        frame (s);
    EXPECT_FALSE (view->playState.legendShown);
    for (int i = 0; i < 20; ++i)
        frame (s);
    EXPECT_TRUE (view->playState.legendShown);
    frame (connected());
    EXPECT_FALSE (view->playState.legendShown);
}

TEST_F (PadRouting, HomeHoldIsCleanAndATapSwitchesTheEffects)
{
    const bool fx = processor->isFxAllOn();
    auto s = connected();
    s.buttons = PadButton::guide;
    for (int i = 0; i < 50; ++i)
        frame (s);
    EXPECT_TRUE (processor->cleanAbOn.load());
    EXPECT_EQ (view->screenMessage, "CLEAN - SAME LOUDNESS, NO FX  (LET GO = FX BACK)");
    frame (connected());
    EXPECT_FALSE (processor->cleanAbOn.load());
    EXPECT_EQ (view->screenMessage, "FX BACK ON");
    EXPECT_EQ (processor->isFxAllOn(), fx) << "a long hold does not switch the effects";

    press (PadButton::guide, 0.3f);
    EXPECT_NE (processor->isFxAllOn(), fx);
    EXPECT_FALSE (processor->cleanAbOn.load());
}

TEST_F (PadRouting, StickClicksWaitForTheToggleMenuChord)
{
    // Alone: its action 0.15 s later.
    auto s = connected();
    s.buttons = PadButton::leftStick;
    frame (s);
    frame (connected());
    EXPECT_EQ (views(), 0);
    for (int i = 0; i < 10; ++i)
        frame (connected());
    EXPECT_EQ (views(), 1);

    // L3, then R3 within 0.15 s: the toggle menu, and neither action.
    frame (s);
    s.buttons = PadButton::leftStick | PadButton::rightStick;
    frame (s);
    for (int i = 0; i < 12; ++i)
        frame (connected());
    EXPECT_TRUE (view->playState.toggleMenuOpen);
    EXPECT_EQ (views(), 1);

    // The open menu keeps the sticks: a push moves nothing and no gesture stays open.
    s = connected();
    s.leftX = 1.0f;
    frame (s);
    EXPECT_NEAR (param ("perf_x"), 0.0f, 1.0e-3f);
    EXPECT_FALSE (view->padStickActive[0]);

    s.buttons = PadButton::leftStick | PadButton::rightStick;
    frame (s);
    EXPECT_FALSE (view->playState.toggleMenuOpen);
}

TEST_F (PadRouting, TouchpadClickEntersAndLeavesTheLock)
{
    view->showPage (0);
    press (PadButton::touchpad, 0.05f);
    EXPECT_EQ (view->playState.zoneMode, 1);
    EXPECT_FLOAT_EQ (view->drawState.touchFlash, 1.0f);

    // Inside the lock the mapped buttons and the sticks are the lock's.
    auto s = connected();
    s.leftX = 1.0f;
    s.buttons = PadButton::dpadUp;
    frame (s);
    frame (connected());
    EXPECT_EQ (views(), 0);
    EXPECT_NEAR (param ("perf_x"), 0.0f, 1.0e-3f);

    press (PadButton::touchpad, 0.05f);
    EXPECT_EQ (view->playState.zoneMode, -1);
    EXPECT_EQ (view->settings.page, 0);

    // B only bumps in the lock (the touchpad leaves it), and its release does not also run B's action.
    press (PadButton::touchpad, 0.05f);
    press (PadButton::east, 0.1f);
    EXPECT_EQ (view->playState.zoneMode, 1);
    EXPECT_EQ (views(), 0);
    press (PadButton::touchpad, 0.05f);
    EXPECT_EQ (view->playState.zoneMode, -1);
}
