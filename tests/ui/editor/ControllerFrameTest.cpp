/*
 * Feeds hand-made pad states and direct handler calls to the main view, then checks the MIDI words
 * it posts, the parameters and host gestures it moves, and the messages, menus and pages it shows.
 * The base fixture builds a processor and a view on a clock that moves 16 ms per frame, so hold
 * times, chord windows and repeats follow from frame counts. A derived fixture maps chosen buttons
 * to one and the same action, which makes the screen's view number a counter of actions that got
 * through. State carries over from frame to frame, so the order of presses and releases inside a
 * test matters.
 */
#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "input/screens/ButtonNames.h"
#include "input/FallbackReaders.h"
#include "input/menus/KnobZonesModel.h"
#include "input/PadEngine.h"
#include "input/PadEngineRig.h"
#include "input/menus/ToggleMenuModel.h"
#include "input/menus/TouchpadLockModel.h"
#include "skins/model/SkinColours.h"
#include "ui/pad/PadTestSupport.h"
#include "support/MessagePump.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace
{
using Counts = std::array<int, PadButton::count>;

// Packs a short MIDI message with the status in the lowest byte and the data bytes above it: word
// (0x90, 48, 110) is 0x6E3090. The arguments are not masked, so each has to fit in a byte or it
// would spill into its neighbour.
juce::uint32 word (int status, int d1, int d2)
{
    return (juce::uint32) status | (juce::uint32) d1 << 8 | (juce::uint32) d2 << 16;
}

/** Takes every word the view posted to the processor's UI MIDI queue. */
std::vector<juce::uint32> drain (NewProjectAudioProcessor& p)
{
    std::vector<juce::uint32> out;
    // The words sit in a ring, so what is ready can wrap past the end and come as two blocks;
    // reading the second after the first keeps the posting order. The scope marks the words as
    // read when it is destroyed, which happens after the copies are made.
    const auto scope = p.uiMidiQueue.read (p.uiMidiQueue.getNumReady());
    for (int i = 0; i < scope.blockSize1; ++i)
        out.push_back (p.uiMidiWords[(size_t) (scope.startIndex1 + i)]);
    for (int i = 0; i < scope.blockSize2; ++i)
        out.push_back (p.uiMidiWords[(size_t) (scope.startIndex2 + i)]);
    return out;
}

using editortest::GestureCounter;

struct ControllerFrame : ::testing::Test
{
    void SetUp() override
    {
        // The settings are written before the processor and the view are made, so that they start
        // with the gamepad switched on.
        editortest::writeSettings ([] (AppSettings& s) { s.gamepad = true; });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        // From here time is the fixture's own: two calls that are not separated by a frame see the
        // same moment.
        view->clock = [this] { return nowMs; };
        // Discards words posted while the view was being set up, so the first drain of a test
        // holds that test's words alone.
        drain (*processor);
    }

    // Advances the clock before the frame runs, and by the same 16 ms that is passed as the
    // frame's length. Without counts the press edges come from the change in the state's button
    // bits; a count adds presses that began and ended between two frames.
    void frame (const PadState& s, Counts counts = {})
    {
        nowMs += 16.0;
        view->runControllerFrame (s, counts, 0.016f);
    }

    // Gives the value in the parameter's own range, not the host's 0 to 1. The id has to name a
    // ranged parameter, since the pointer is used directly.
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
    // Declared before the view so that it is destroyed after it: the view is built on a reference
    // to this processor.
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
};
} // namespace

// Runs the table as one continuous session. Words are posted for changes, so each expected list is
// the difference from the step before it, and reordering steps would change the lists.
TEST_F (ControllerFrame, ScriptedFramesPostTheirMidiWords)
{
    // 62.5 is exact in float: a trigger there shows halves rounding to even (62), not up (63).
    const float halfTrigger = 62.5f / 127.0f;
    // Guards the premise of the rounding check: if dividing and multiplying by 127 did not give
    // exactly 62.5 back, there would be no tie to round and the expected 62 would prove nothing.
    ASSERT_EQ (halfTrigger * 127.0f, 62.5f);

    struct Step
    {
        const char* what;
        PadState state;
        // Compared as an ordered list: notes come first, by rising number, then controllers 20 to
        // 25. A note number is 36 plus the button's index, so A with index 12 gives 48.
        std::vector<juce::uint32> words;
    };

    auto rest = connected();
    auto aHeld = rest;
    aHeld.buttons = PadButton::south;
    auto leftFull = rest;
    leftFull.leftX = 1.0f;
    auto inDeadZone = rest;
    // Both axes are off centre but small. The left one was at full, so it posts a return to 64;
    // the right one was already at 64, so its -0.12 posts nothing.
    inDeadZone.leftX = 0.1f;
    inDeadZone.rightY = -0.12f;
    auto triggers = rest;
    // At about 0.49 this trigger is just under half, so it sends its controller value but no note.
    // The right one at 0.6 sends 76 (0.6 * 127 = 76.2) and also counts as a pressed button, note
    // 53.
    triggers.leftTrigger = halfTrigger;
    triggers.rightTrigger = 0.6f;
    auto rightDown = rest;
    // Full down is controller value 0, while full right was 127 and the centre is 64. The triggers
    // are back at 0 in this state, so the step also has to release note 53.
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
    // The pad was at rest when it went away, so the values for no pad equal the ones last sent and
    // there is nothing to post.
    EXPECT_TRUE (drain (*processor).empty());
    EXPECT_EQ (view->padBannerText, "CONTROLLER UNPLUGGED");
    frame (rest);
    EXPECT_TRUE (drain (*processor).empty());
    EXPECT_GT (view->drawState.padBannerTime, 0.0f);
}

// Covers taps that start and end between two frames: the button state alone would show no change,
// so the presses have to come from the engine's counters.
TEST_F (ControllerFrame, CountedPressesBecomeOneEdgeEach)
{
    FakePadEngineRig rig;
    rig.noEvents = "1";   // presses counted from the polls
    FakeSdlPad fake;
    rig.sdl.pads.push_back (fake);
    // Fatal checks, because the steps below would compare words from a pad that never opened.
    ASSERT_TRUE (rig.start());
    ASSERT_TRUE (rig.passUntilOpen());

    // One frame fed as the engine would feed it: takes each button's press count, reads the
    // current state, runs the frame and returns the words that frame posted.
    const auto engineFrame = [&]
    {
        Counts counts {};
        for (int i = 0; i < PadButton::count; ++i)
            counts[(size_t) i] = rig.engine->takePressCount (i);
        frame (rig.read(), counts);
        return drain (*processor);
    };
    // Uses up the words a newly seen pad posts for its centre and zero values, so the lists below
    // hold notes only.
    engineFrame();

    // Two taps of B between two frames: two press edges, with a release between them.
    for (int tap = 0; tap < 2; ++tap)
    {
        rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_B] = 1;
        // Each half of a tap lasts three passes of the rig, so both the press and the release are
        // polled before the next frame looks.
        rig.pass (3);
        rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_B] = 0;
        rig.pass (3);
    }
    const auto on = word (0x90, 49, 110), off = word (0x80, 49, 0);
    // The two counted presses are played out at one edge per frame: on, off, on, off over four
    // frames, then silence. Sending both presses in one frame would leave no frame with the button
    // up between them.
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { on });
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { off });
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { on });
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { off });
    EXPECT_TRUE (engineFrame().empty());

    // A button held across many polls and frames is one press.
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = 1;
    rig.pass (40);
    // Here the count and the held state describe the same press, and must not be added up to two
    // notes.
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { word (0x90, 48, 110) });
    rig.pass (40);
    EXPECT_TRUE (engineFrame().empty());
    rig.sdl.pads[0].buttons[SDL_CONTROLLER_BUTTON_A] = 0;
    rig.pass (3);
    EXPECT_EQ (engineFrame(), std::vector<juce::uint32> { word (0x80, 48, 0) });
    EXPECT_TRUE (engineFrame().empty());
}

// A gesture has to begin once when a push starts and end once when it stops, however many frames
// lie between; the counts are checked in the middle of the push as well as after it.
TEST_F (ControllerFrame, SticksMoveTheDrawnPadInsideBalancedGestures)
{
    // Starts listening before the first push, so the counts are totals for this test.
    GestureCounter gestures (*processor);
    auto s = connected();
    frame (s);
    // Sticks reach the parameters only while nothing covers the play screen, so a panel left open
    // would make the checks below fail for another reason.
    ASSERT_TRUE (view->isPlayScreenClear());

    // The left stick: pushed for a few frames, then let go; it springs back to the centre.
    for (int i = 0; i < 4; ++i)
    {
        s.leftX = 0.5f + 0.1f * (float) i;
        s.leftY = 1.0f;
        frame (s);
    }
    // The expected parameters are worked out from the drawn stick rather than from the pushed
    // values, which keeps them right if the input is shaped on its way.
    const auto drawn = view->pad.getStick (0);
    EXPECT_NEAR (drawn.y, 1.0f, 1.0e-3f);
    EXPECT_GT (drawn.x, 0.6f);
    // The PERFORM stick's parameters are its axes turned by 45 degrees.
    EXPECT_NEAR (param (qsParamId::perfX), juce::jmin (1.0f, (drawn.x + drawn.y) * 0.70710677f), 1.0e-3f);
    // For a drawn stick at x 0.8 and y 1.0 the turned axes are 1.8 * 0.7071 = 1.27, limited to 1,
    // and 0.2 * 0.7071 = 0.14, which needs no limit.
    EXPECT_NEAR (param (qsParamId::perfY), (drawn.y - drawn.x) * 0.70710677f, 1.0e-3f);
    EXPECT_EQ (gestures.begins[qsParamId::perfX], 1);
    EXPECT_EQ (gestures.ends[qsParamId::perfX], 0);
    // Bit 0 of the mask stands for the left stick. It is set while the pad drives that stick and
    // has to be clear again once the pad is gone.
    EXPECT_EQ (processor->stickState.directMask.load() & 1, 1) << "the pad drives stick 0";

    s.leftX = s.leftY = 0.0f;
    frame (s);
    EXPECT_NEAR (param (qsParamId::perfX), 0.0f, 1.0e-3f);
    EXPECT_NEAR (param (qsParamId::perfY), 0.0f, 1.0e-3f);
    for (auto* id : { qsParamId::perfX, qsParamId::perfY })
    {
        EXPECT_EQ (gestures.begins[id], 1) << id;
        EXPECT_EQ (gestures.ends[id], 1) << id;
    }

    // The right stick is STUCK: let go, it keeps its values; its gesture still closes.
    s.rightX = 0.9f;
    // A single frame is enough to take the value over and open the gesture.
    frame (s);
    const auto held = param (qsParamId::moodX);
    EXPECT_GT (held, 0.8f);
    s.rightX = 0.0f;
    frame (s);
    EXPECT_FLOAT_EQ (param (qsParamId::moodX), held);
    EXPECT_EQ (gestures.begins[qsParamId::moodX], 1);
    EXPECT_EQ (gestures.ends[qsParamId::moodX], 1);

    // A pad pulled out mid-push closes the gesture it had opened.
    s.leftX = 1.0f;
    frame (s);
    // No frame with a centred stick comes first: losing the pad must by itself end the push,
    // spring the stick back and clear the mask, or the host would be left with an open gesture.
    frame (PadState {});
    EXPECT_EQ (gestures.begins[qsParamId::perfX], 2);
    EXPECT_EQ (gestures.ends[qsParamId::perfX], 2);
    EXPECT_NEAR (param (qsParamId::perfX), 0.0f, 1.0e-3f);
    EXPECT_EQ (processor->stickState.directMask.load(), 0);
}

TEST_F (ControllerFrame, LatchedSticksFilterTheSnapAndFrozenSticksHint)
{
    const float zero[2] {};
    // Calls the stick handler directly, with the other stick at the centre and frames of 25 ms. A
    // value of -1 for which applies both sticks, while 0 or 1 applies just that one.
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
    const auto before = param (qsParamId::moodX);
    // From 0.9 to 0.3 is a drop of 0.6, and 0.3 is below 80 % of 0.9 (0.72), so it looks like a
    // stick snapping back. After three skipped frames 0.075 s have passed, still under 0.08, so
    // the fourth is skipped too and the fifth counts.
    for (int i = 0; i < 4; ++i)
    {
        push (1, 0.3f, 0.0f);
        EXPECT_FLOAT_EQ (param (qsParamId::moodX), before) << "skipped frame " << i;
    }
    push (1, 0.3f, 0.0f);
    EXPECT_NEAR (param (qsParamId::moodX), 0.3f, 1.0e-3f) << "after 0.08 s the pad's value holds";
    // The pad now rests at the centre; a STUCK stick keeps its last accepted value of 0.3.
    view->handlePadSticks (zero, zero, 0.02f, -1);
    EXPECT_NEAR (param (qsParamId::moodX), 0.3f, 1.0e-3f);

    // A released phase left by the engine goes back to idle; a moving one stays.
    processor->stickState.rightPhase.store (2);
    processor->stickState.leftPhase.store (1);
    view->handlePadSticks (zero, zero, 0.02f, -1);
    EXPECT_EQ (processor->stickState.rightPhase.load(), 0);
    EXPECT_EQ (processor->stickState.leftPhase.load(), 1);

    // Frozen by the latch: the pad moves nothing; a push past 0.5 flashes the tag and shows the hint once.
    view->stickFrozen[1] = true;
    // Under the 0.5 threshold, so neither the value nor the hint time changes.
    push (1, 0.4f, 0.0f);
    EXPECT_NEAR (param (qsParamId::moodX), 0.3f, 1.0e-3f);
    EXPECT_EQ (view->stuckHintTime, 0.0f);
    // The push is downwards, so the threshold has to look at the size of the push and not at its
    // sign. Both the value and the hint are checked, as a frozen stick must answer with the hint
    // alone.
    push (1, 0.0f, -0.8f);
    EXPECT_NEAR (param (qsParamId::moodY), 0.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (view->stickTagFlash[1], 1.4f);
    EXPECT_FLOAT_EQ (view->stuckHintTime, 2.4f);
    EXPECT_EQ (view->stuckHintStick, 1);
    const auto start = view->stuckHintStart;
    // Stands in for a card that has been up for a while. The second push fills the time up to 2.4
    // s again but leaves the start alone, so an opening animation tied to it would not play twice.
    view->stuckHintTime = 1.0f;
    push (1, 0.0f, -0.8f);
    EXPECT_FLOAT_EQ (view->stuckHintTime, 2.4f);
    EXPECT_EQ (view->stuckHintStart, start) << "a showing card is extended, not restarted";

    // Unlatched, the first call hands the stick back to the pad.
    view->pad.stickStuck[1] = false;
    // The freeze is dropped in the same call that applies the value, so the first push after
    // unlatching is not lost.
    push (1, 0.5f, 0.0f);
    EXPECT_FALSE (view->stickFrozen[1]);
    EXPECT_NEAR (param (qsParamId::moodX), 0.5f, 1.0e-3f);

    // One stick only: the other stays, both histories advance.
    const auto index = view->stickHistoryIndex;
    // Both sticks are given values but only stick 1 is applied, so 0.7 must show up in stick 0's
    // history and not in its parameters. The history is a ring of 8, and its index goes from 7
    // back to 0.
    float xs[2] { 0.7f, 0.2f }, ys[2] {};
    view->handlePadSticks (xs, ys, 0.02f, 1);
    EXPECT_NEAR (param (qsParamId::moodX), 0.2f, 1.0e-3f);
    EXPECT_NEAR (param (qsParamId::perfX), 0.0f, 1.0e-3f);
    EXPECT_EQ (view->stickHistoryIndex, (index + 1) % 8);
    EXPECT_FLOAT_EQ (view->stickHistory[0][(size_t) view->stickHistoryIndex].x, 0.7f);
}

//==============================================================================
// Pad actions.

namespace
{
// Loads a separate object from disk, so a check on it shows what was really saved and not what the
// view holds in memory.
AppSettings savedSettings()
{
    AppSettings s;
    s.load();
    return s;
}
} // namespace

// Runs codes that must have no effect and compares the message, the settings file, the view and
// the zone with what they were before.
TEST_F (ControllerFrame, InertCodesChangeAndSaveNothing)
{
    view->screenMessage = {};
    // The file's text is compared as a whole, so a change to a setting this test does not know
    // about would show up too.
    const auto before = settingsFile().loadFileAsString();
    const auto view0 = view->visuals.currentView();
    // Covers a negative code, zero, a large one and gaps between codes in use. 27 is absent
    // because it does act: another test runs it to leave the touchpad lock.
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
    // Pairs each action with the bit it sets in featuresUsed. Both era directions share one bit,
    // as the mask records the feature and not the direction.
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
    // A save would create the deleted file again, so its absence afterwards shows that nothing was
    // written.
    view->runPadAction (PadActions::stickerBook);
    EXPECT_FALSE (settingsFile().existsAsFile());
}

TEST_F (ControllerFrame, ScreenActionsAndTheirMessages)
{
    // Starts at view 0 so that one step back has to wrap to the last view and one step forward has
    // to wrap to 0 again.
    view->visuals.setView (0);
    view->runPadAction (PadActions::previousView);
    EXPECT_EQ (view->visuals.currentView(), QSMainView::screenViewCount - 1) << "wraps";
    view->runPadAction (PadActions::nextView);
    EXPECT_EQ (view->visuals.currentView(), 0);

    // The starting state is read instead of assumed, and the expected text is chosen from it, so
    // the test holds whichever way the default goes.
    const bool autoBefore = view->soundButtons[QSMainView::autoViewButton].getToggleState();
    view->runPadAction (PadActions::autoView);
    EXPECT_NE (view->soundButtons[QSMainView::autoViewButton].getToggleState(), autoBefore);
    EXPECT_EQ (view->screenMessage, autoBefore ? "AUTO VIEW: OFF" : "AUTO VIEW: ON");

    const bool fxBefore = processor->isFxAllOn();
    view->runPadAction (PadActions::allFx);
    EXPECT_NE (processor->isFxAllOn(), fxBefore);
    EXPECT_EQ (view->screenMessage, fxBefore ? "FX OFF" : "FX ON");
    // Run a second time to show that it toggles rather than sets, which also puts the effects back
    // as they were.
    view->runPadAction (PadActions::allFx);
    EXPECT_EQ (processor->isFxAllOn(), fxBefore);

    const bool filterBefore = view->filterLayerOn;
    view->runPadAction (PadActions::filterLayer);
    EXPECT_NE (view->filterLayerOn, filterBefore);
}

// ALL FX counts toward the WARM UP challenge as the middle button does; the two filter taps each turn their own
// filter on and off again, whether the FILTER layer is up or not.
TEST_F (ControllerFrame, AllFxCountsTheChallengeAndTheFilterTapsToggleTheirFilter)
{
    // The count is expected to rise by 2 after two calls, so switching off counts just as
    // switching on does.
    const int counted = view->settings.chStats[0];
    view->runPadAction (PadActions::allFx);
    view->runPadAction (PadActions::allFx);
    EXPECT_EQ (view->settings.chStats[0], counted + 2);

    const struct { int code; const char* mine; const char* other; } taps[] {
        { PadActions::lowPassTap, qsParamId::moWater, qsParamId::moLoad },
        { PadActions::highPassTap, qsParamId::moLoad, qsParamId::moWater },
    };
    for (const auto& tap : taps)
    {
        SCOPED_TRACE (tap.code);
        // A tap toggles, so the test depends on starting from 0: from a filter already on, the
        // first tap would turn it off.
        ASSERT_EQ (param (tap.mine), 0.0f);
        view->runPadAction (tap.code);
        EXPECT_GT (param (tap.mine), 0.5f);
        EXPECT_EQ (param (tap.other), 0.0f);
        view->runPadAction (tap.code);
        EXPECT_EQ (param (tap.mine), 0.0f);
    }
}

// Pressing a stick to click it tends to shove it, so the lock takes an older position from the
// stick history instead of the newest.
TEST_F (ControllerFrame, StickLockTakesThePositionFromSixFramesBack)
{
    // The stick has to follow the pad first; the action below then latches it instead of freeing
    // it.
    view->pad.stickStuck[0] = false;
    // The stick's x as its parameters hold it (they are its axes turned by 45 degrees).
    const auto stickX = [this] { return (param (qsParamId::perfX) - param (qsParamId::perfY)) * 0.70710677f; };
    float xs[2] {}, ys[2] {};
    // Fills the 8 slots of the history with 0.1 to 0.8, one per frame. Six frames before the
    // newest entry lies 0.8 - 0.6 = 0.2, the value the lock has to restore.
    for (int k = 1; k <= 8; ++k)
    {
        xs[0] = 0.1f * (float) k;
        view->handlePadSticks (xs, ys, 0.016f, -1);
    }
    // With y at 0 the parameters are 0.566 and -0.566; their difference of 1.131 times 0.7071
    // gives back the stick's 0.8.
    EXPECT_NEAR (stickX(), 0.8f, 1.0e-3f);

    // Locked: the stick goes back to where it was before the click disturbed it, and the pad no longer moves it.
    view->runPadAction (PadActions::lockLeftStick);
    EXPECT_TRUE (view->pad.stickStuck[0]);
    EXPECT_TRUE (savedSettings().stickStuckL);
    EXPECT_EQ (view->screenMessage, "PERFORM STICK: STUCK");
    EXPECT_NEAR (stickX(), 0.2f, 1.0e-3f);
    // A new pad position after the lock, which must leave the stick at 0.2.
    xs[0] = 0.9f;
    view->handlePadSticks (xs, ys, 0.016f, -1);
    EXPECT_NEAR (stickX(), 0.2f, 1.0e-3f);

    // Freed while the pad still moves it: it stays where the pad puts it, not at the centre.
    view->runPadAction (PadActions::lockLeftStick);
    EXPECT_FALSE (view->pad.stickStuck[0]);
    EXPECT_FALSE (savedSettings().stickStuckL);
    EXPECT_EQ (view->screenMessage, "PERFORM STICK: SPRING");
    // Freeing does not move the stick by itself. It stays at 0.2 until the next call brings the
    // pad's 0.9, which avoids a jump to the centre and back.
    EXPECT_NEAR (stickX(), 0.2f, 1.0e-3f);
    view->handlePadSticks (xs, ys, 0.016f, -1);
    EXPECT_NEAR (stickX(), 0.9f, 1.0e-3f);

    // Freed while nothing moves it: back to the centre.
    view->runPadAction (PadActions::lockRightStick);
    // This stick starts out STUCK, so the first press of its lock action frees it, unlike the left
    // one above.
    EXPECT_FALSE (view->pad.stickStuck[1]);
    EXPECT_EQ (view->screenMessage, "MOOD STICK: SPRING");
    EXPECT_NEAR (param (qsParamId::moodX), 0.0f, 1.0e-3f);
}

TEST_F (ControllerFrame, FocusModeEntersTheLockAndReturnsToItsPage)
{
    view->showPage (0);
    view->runPadAction (PadActions::focusMode);
    EXPECT_EQ (view->settings.page, 2) << "the SCREEN page hands over to SYSTEM";
    // zoneMode is -1 on the sticks, 0 in the left knobs and 1 in the touchpad lock. The page the
    // user came from is kept separately, because entering the lock has already changed
    // settings.page.
    EXPECT_EQ (view->playState.zoneMode, 1);
    EXPECT_EQ (view->touchpadLockReturnPage, 0);

    view->runPadAction (PadActions::focusMode);
    EXPECT_EQ (view->playState.zoneMode, -1);
    EXPECT_EQ (view->settings.page, 0);
    EXPECT_EQ (view->screenMessage, "BACK TO PLAY");

    // From a knob zone: the zone is left and the lock is not entered.
    view->enterZones (0);
    // The same action has another meaning here: leaving a zone comes before entering the lock, so
    // one press goes back to the sticks and the page stays put.
    view->runPadAction (PadActions::focusMode);
    EXPECT_EQ (view->playState.zoneMode, -1);
    EXPECT_EQ (view->screenMessage, "ZONE: STICKS");
    EXPECT_EQ (view->settings.page, 0);
}

//==============================================================================
// Routing on the play screen.

namespace
{
// Gives several buttons the same visible action, stepping the view. A changed view number means
// that a button's own action ran, and an unchanged one means that something else took the press.
struct PadRouting : ControllerFrame
{
    void SetUp() override
    {
        // The base set-up goes first, because the map below belongs to the view it makes.
        ControllerFrame::SetUp();
        auto& map = view->padButtonMap;
        // Clears the default map, so buttons not listed here cannot run an action and disturb the
        // view count. The index is the button's own index, the same one that picks its note.
        map.actions.fill (PadActions::nothing);
        map.actions[0] = PadActions::nextView;      // d-pad up
        map.actions[4] = PadActions::nextView;      // START
        map.actions[5] = PadActions::nextView;      // BACK
        map.actions[6] = PadActions::nextView;      // L3
        map.actions[7] = PadActions::nextView;      // R3
        map.actions[13] = PadActions::nextView;     // B
        view->visuals.setView (0);
        // Spends the frame in which the pad first appears, so a test's first press is a change on
        // a pad already known.
        frame (connected());
    }

    /** Holds the buttons for the given time in frames of 16 ms, then lets go for one frame. */
    void press (juce::uint32 buttons, float seconds)
    {
        // A press of 0.1 s is 7 held frames (t from 0 to 0.096) and one of 0.05 s is 4. The
        // released frame at the end is part of the press: a button with both a tap and a hold
        // meaning can run its tap action only once it is let go.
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
    // The START hold has to stay last: it leaves the controls screen open, and an open panel takes
    // the pad's input from the cases after it.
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
        // Counts steps around the ring of views: adding the number of views before the remainder
        // makes a step from the last view to 0 count as 1 rather than as a negative number.
        EXPECT_EQ ((views() - before + QSMainView::screenViewCount) % QSMainView::screenViewCount, c.viewSteps) << c.what;
        EXPECT_FALSE (view->playState.legendShown) << c.what;
        EXPECT_FALSE (view->devPanel.isVisible() || view->devButton.isVisible()) << c.what << ": the developer panel stays hidden";
    }
    EXPECT_TRUE (view->controlsScreen.isVisible());
}

TEST_F (PadRouting, BackHeldShowsTheLegendUntilReleased)
{
    auto s = connected();
    s.buttons = PadButton::back;
    // 20 frames are 0.32 s, still short of the 0.45 s hold; the next 20 bring it to 0.64 s. The
    // legend is tied to the button being down, so a single released frame hides it.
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
    // 50 frames are 0.8 s, long enough to count as a hold. Clean lasts as long as the button is
    // down, and it must not touch the effects switch itself, which is compared before and after.
    for (int i = 0; i < 50; ++i)
        frame (s);
    EXPECT_TRUE (processor->cleanAbOn.load());
    EXPECT_EQ (view->screenMessage, "CLEAN - SAME LOUDNESS, NO FX  (LET GO = FX BACK)");
    frame (connected());
    EXPECT_FALSE (processor->cleanAbOn.load());
    EXPECT_EQ (view->screenMessage, "FX BACK ON");
    EXPECT_EQ (processor->isFxAllOn(), fx) << "a long hold does not switch the effects";

    // About 0.3 s is still a tap. It acts on the effects switch and must not leave clean on behind
    // it.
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
    // Ten more frames add 0.16 s, which takes the waiting click past its 0.15 s. Until then it is
    // held back, as R3 could still turn it into the chord.
    for (int i = 0; i < 10; ++i)
        frame (connected());
    EXPECT_EQ (views(), 1);

    // L3, then R3 within 0.15 s: the toggle menu, and neither action.
    frame (s);
    // R3 joins one frame (16 ms) after L3, well inside the window.
    s.buttons = PadButton::leftStick | PadButton::rightStick;
    frame (s);
    // 12 frames are 0.19 s, longer than the chord wait, so an L3 action that had merely been
    // delayed and not cancelled would have run by now.
    for (int i = 0; i < 12; ++i)
        frame (connected());
    EXPECT_TRUE (view->playState.toggleMenuOpen);
    EXPECT_EQ (views(), 1);

    // The open menu keeps the sticks: a push moves nothing and no gesture stays open.
    s = connected();
    s.leftX = 1.0f;
    frame (s);
    EXPECT_NEAR (param (qsParamId::perfX), 0.0f, 1.0e-3f);
    EXPECT_FALSE (view->padStickActive[0]);

    // The same chord closes the menu, here with both clicks arriving in one frame.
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
    // The held state has both a mapped button and a full stick push, so one frame tests both
    // routes into the play screen.
    frame (s);
    frame (connected());
    EXPECT_EQ (views(), 0);
    EXPECT_NEAR (param (qsParamId::perfX), 0.0f, 1.0e-3f);

    // Leaving returns to page 0, where the lock was entered, although the lock itself sits on
    // another page.
    press (PadButton::touchpad, 0.05f);
    EXPECT_EQ (view->playState.zoneMode, -1);
    EXPECT_EQ (view->settings.page, 0);

    // B only bumps in the lock (the touchpad leaves it), and its release does not also run B's action.
    press (PadButton::touchpad, 0.05f);
    // The release is included in this press. Its tap action would show as a changed view if the
    // lock did not take the release along with the press.
    press (PadButton::east, 0.1f);
    EXPECT_EQ (view->playState.zoneMode, 1);
    EXPECT_EQ (views(), 0);
    press (PadButton::touchpad, 0.05f);
    EXPECT_EQ (view->playState.zoneMode, -1);
}

//==============================================================================
// Chords, pad menus and their receivers.

namespace
{
PadState withButtons (juce::uint32 buttons)
{
    auto s = PadRouting::connected();
    s.buttons = buttons;
    return s;
}
} // namespace

// L1 acts at once instead of waiting to see whether R1 follows, so a chord that completes soon
// after has to take the zone step back.
TEST_F (PadRouting, ShouldersTogetherSwitchTheFilterLayerAndUndoAStepJustMade)
{
    using namespace PadButton;
    auto& map = view->padButtonMap;
    map.actions[8] = PadActions::zoneLeft;
    map.actions[9] = PadActions::zoneRight;

    struct Case
    {
        const char* what;
        int zoneBefore;
        int framesBetween;      // -1: both in one frame; 99: R1 never comes
        bool filterAfter;
        int zoneAfter;
    };
    // Further L1 frames follow the first one: with 2 of them R1 comes 3 frames after L1, 0.048 s,
    // inside the 0.08 s window. With 12 it comes after 13 frames, 0.208 s, too late to undo the
    // step but still a chord.
    const Case cases[] {
        { "L1 alone steps the zone ring back (sticks to the left knobs)", -1, 99, false, 0 },
        { "L1 then R1 within 0.08 s: the layer, and the L1 step undone", -1, 2, true, -1 },
        { "both in one frame: the layer only", -1, -1, true, -1 },
        { "R1 0.2 s after L1: the layer, and the zone step stays", -1, 12, true, 0 },
        { "in the left knobs, L1 then R1: the zone where it was", 0, 2, true, 0 },
    };

    for (const auto& c : cases)
    {
        view->setFilterLayer (false);
        // Each case starts on the sticks with the layer off, and the released frame below makes
        // the first shoulder press a new edge.
        view->leaveZones (true);
        if (c.zoneBefore >= 0)
            view->enterZones (c.zoneBefore);
        frame (connected());

        if (c.framesBetween < 0)
            frame (withButtons (leftShoulder | rightShoulder));
        else
        {
            frame (withButtons (leftShoulder));
            for (int i = 0; i < c.framesBetween && c.framesBetween != 99; ++i)
                frame (withButtons (leftShoulder));
            if (c.framesBetween != 99)
                frame (withButtons (leftShoulder | rightShoulder));
        }
        // Lets 0.16 s go by with no buttons held, so a late step or a delayed undo would show
        // before the result is read.
        for (int i = 0; i < 10; ++i)
            frame (connected());

        EXPECT_EQ (view->filterLayerOn, c.filterAfter) << c.what;
        EXPECT_EQ (view->playState.zoneMode, c.zoneAfter) << c.what;
    }
}

TEST_F (PadRouting, ToggleMenuTakesATapAHoldBAndTheSticks)
{
    using namespace PadButton;
    auto& menu = view->padMenu;
    // Uses the cell layout of the menu's real bounds, so the neighbours worked out below are the
    // ones the view should pick.
    const auto area = ToggleMenuModel::cellArea (QSMainView::toggleMenuBounds().toFloat());
    frame (withButtons (leftStick | rightStick));
    frame (connected());
    ASSERT_TRUE (view->playState.toggleMenuOpen);
    view->toggleMenuSelect (0);

    const bool wasOn = view->powerButtons[0].getToggleState();
    // A tap must report the value without switching the item, so both the status text and the
    // power button are checked.
    press (south, 0.2f);
    EXPECT_TRUE (menu.status.contains ("SET TO")) << "a tap confirms";
    EXPECT_EQ (view->powerButtons[0].getToggleState(), wasOn);
    // Longer than the 2 s hold. The switch happens during the hold, so the release has to be
    // swallowed or it would confirm as well.
    press (south, 2.2f);
    EXPECT_NE (view->powerButtons[0].getToggleState(), wasOn) << "held 2 s switches";
    EXPECT_FALSE (menu.status.contains ("SET TO")) << "and does not also confirm";

    // One d-pad press steps once after the chord window; two within it step diagonally.
    const int right = ToggleMenuModel::move (0, 1, 0, area);
    // Makes sure item 0 has a neighbour to the right; a move that stayed put would make the next
    // check pass without a step.
    ASSERT_GE (right, 0);
    ASSERT_NE (right, 0);
    press (dpadRight, 0.1f);
    EXPECT_EQ (menu.picked, right);
    view->toggleMenuSelect (0);
    const int diagonal = ToggleMenuModel::move (0, 1, 1, area);
    ASSERT_NE (diagonal, right);
    // Down joins two frames (32 ms) after right. The first press waits for the chord window, so
    // the pair becomes one diagonal step instead of a step right followed by one down.
    frame (withButtons (dpadRight));
    frame (withButtons (dpadRight));
    frame (withButtons (dpadRight | dpadDown));
    for (int i = 0; i < 5; ++i)
        frame (connected());
    EXPECT_EQ (menu.picked, diagonal);
    const int before = menu.picked;
    press (dpadLeft | dpadRight, 0.1f);
    EXPECT_EQ (menu.picked, before) << "opposite directions cancel";

    // The right stick tunes the picked item on its larger axis only; the sticks move nothing on the controller.
    view->toggleMenuSelect (0);
    // The middle of the range leaves room to rise, so the change is not cut off at the end stop.
    view->setMenuProportion (0, 0.5f);
    const float start = view->menuProportion (0);
    auto s = connected();
    s.rightX = -0.3f;
    s.rightY = 1.0f;
    for (int i = 0; i < 10; ++i)
        frame (s);
    // Ten frames of 16 ms at a full push and 0.55 per second give 0.088. The sideways -0.3 is the
    // smaller axis and must not take anything away from it.
    EXPECT_NEAR (view->menuProportion (0) - start, 10 * 0.016f * 0.55f, 0.02f);
    EXPECT_NEAR (param (qsParamId::moodY), 0.0f, 1.0e-3f);
    frame (connected());

    // B closes, and its release is not B's action.
    const auto viewsBefore = views();
    // The press closes the menu and the release arrives with the menu gone, which is just when B's
    // own tap action could slip through.
    press (east, 0.1f);
    EXPECT_FALSE (view->playState.toggleMenuOpen);
    EXPECT_EQ (view->screenMessage, "BACK TO THE STICKS");
    EXPECT_EQ (views(), viewsBefore);
}

// Collects the time of each step during one long push and checks the gaps: an immediate first
// step, a long first wait, then shorter waits down to a floor.
TEST_F (PadRouting, MenuStickStepsRepeatFasterTheLongerHeld)
{
    view->openToggleMenu();
    auto& menu = view->padMenu;
    // Each step is put back on the first item, so the row never runs out.
    view->toggleMenuSelect (0);
    std::vector<float> stepTimes;
    auto s = connected();
    s.leftX = 1.0f;
    float t = 0.0f;
    // 400 frames are 6.4 s of holding, enough for the repeat to reach its fastest rate.
    for (int i = 0; i < 400; ++i, t += 0.016f)
    {
        frame (s);
        if (menu.picked != 0)
        {
            stepTimes.push_back (t);
            view->toggleMenuSelect (0);
        }
    }
    ASSERT_GE (stepTimes.size(), 10u);
    EXPECT_EQ (stepTimes[0], 0.0f) << "the first step at once";
    EXPECT_NEAR (stepTimes[1], 0.16f, 0.017f);
    EXPECT_NEAR (stepTimes[2] - stepTimes[1], 0.1f, 0.017f);
    // Steps can only fall on frames, so a 0.05 s interval shows up as 3 frames (0.048 s) or 4
    // (0.064 s). That is why the lower limit here is 0.048 and the upper one below is 0.066.
    for (size_t i = 2; i < stepTimes.size(); ++i)
        EXPECT_GE (stepTimes[i] - stepTimes[i - 1], 0.048f) << "never faster than every 0.05 s";
    EXPECT_LT (stepTimes.back() - stepTimes[stepTimes.size() - 2], 0.066f) << "held 6 s it runs at its fastest";

    // Half a push from rest does nothing.
    frame (connected());
    // The released frame before this matters: a stick that is already engaged keeps stepping at a
    // lower push than it takes to start.
    s.leftX = 0.5f;
    for (int i = 0; i < 30; ++i)
        frame (s);
    EXPECT_EQ (menu.picked, 0);
}

// Runs the repeaters directly in steps of 10 ms, finer than a frame, so the intervals can be
// checked closely. Codes are 3 for right, -1 for up and 1 for down.
TEST_F (ControllerFrame, ListRepeatersFollowTheRepeatRule)
{
    struct Case
    {
        const char* what;
        std::function<void (QSMainView&, float dt, std::vector<int>&)> run;
        int firstCode;
        // The stick repeaters give a first code as soon as the stick engages. The d-pad one gives
        // only the repeats, so its first code comes after the initial wait.
        bool stepsOnThePress;
    };
    // Makes a callback that appends to the given list. It keeps a reference, so the list has to
    // outlive the call it is passed to.
    const auto record = [] (std::vector<int>& out) { return [&out] (int code) { out.push_back (code); }; };
    const Case cases[] {
        { "stick four-way, right", [record] (QSMainView& v, float dt, std::vector<int>& out)
          { v.repeatStickFourWay (0.9f, 0.2f, dt, record (out)); }, 3, true },
        { "stick four-way, a tie goes vertical", [record] (QSMainView& v, float dt, std::vector<int>& out)
          { v.repeatStickFourWay (-0.5f, -0.5f, dt, record (out)); }, 1, true },
        { "stick vertical, up", [record] (QSMainView& v, float dt, std::vector<int>& out)
          { v.repeatStickVertical (0.8f, dt, record (out)); }, -1, true },
        { "d-pad vertical, down", [record] (QSMainView& v, float dt, std::vector<int>& out)
          { v.repeatDpadVertical (withButtons (PadButton::dpadDown), dt, record (out)); }, 1, false },
    };

    for (const auto& c : cases)
    {
        std::vector<int> codes;
        std::vector<float> times;
        float t = 0.0f;
        // 300 calls are 3 s, well past the 2 s after which the fastest rate is expected.
        for (int i = 0; i < 300; ++i, t += 0.01f)
        {
            const auto before = codes.size();
            c.run (*view, 0.01f, codes);
            if (codes.size() != before)
                times.push_back (t);
        }
        ASSERT_GE (times.size(), 5u) << c.what;
        EXPECT_EQ (codes[0], c.firstCode) << c.what;
        // The initial wait is measured from the press. For a stick that is the time between its
        // first two codes; for the d-pad it is the time of its first code, as the press was at 0.
        const auto start = c.stepsOnThePress ? times[1] - times[0] : times[0];
        EXPECT_NEAR (start, 0.16f, 0.011f) << c.what << ": the first repeat";
        EXPECT_NEAR (times.back() - times[times.size() - 2], 0.03f, 0.011f) << c.what << ": fastest after 2 s";

        // Let go, so the next case starts from rest.
        view->repeatStickFourWay (0.0f, 0.0f, 0.01f, [] (int) {});
        view->repeatStickVertical (0.0f, 0.01f, [] (int) {});
        view->repeatDpadVertical (connected(), 0.01f, [] (int) {});
    }

    // A stick below 0.45 does not engage; once engaged it holds down to 0.3.
    std::vector<int> codes;
    view->repeatStickFourWay (0.4f, 0.0f, 0.01f, record (codes));
    EXPECT_TRUE (codes.empty());
    view->repeatStickFourWay (0.5f, 0.0f, 0.01f, record (codes));
    // 20 calls are 0.2 s, which holds the repeat at 0.16 s and no further one. At 0.35 the stick
    // is under the 0.45 needed to engage, so the second 3 shows that the lower limit applies while
    // it is held.
    for (int i = 0; i < 20; ++i)
        view->repeatStickFourWay (0.35f, 0.0f, 0.01f, record (codes));
    EXPECT_EQ (codes, (std::vector<int> { 3, 3 }));
}

TEST_F (PadRouting, KnobZonesTakeTheirButtons)
{
    using namespace PadButton;
    auto& menu = view->padMenu;
    view->enterZones (0);
    frame (connected());
    const int knob = menu.zonePicked[0];
    // Keeps the pick inside the power buttons, which are indexed with it below.
    ASSERT_LT (knob, 8);
    // The zones and the toggle menu each keep their own pick; this one is compared at the end to
    // show that the d-pad left it alone.
    const int menuPicked = menu.picked;

    const bool wasOn = view->powerButtons[(size_t) knob].getToggleState();
    press (south, 0.1f);
    EXPECT_TRUE (view->screenMessage.startsWith (view->menuItemName (knob) + ": ")) << "a tap shows the value";
    EXPECT_EQ (view->powerButtons[(size_t) knob].getToggleState(), wasOn);
    press (south, 2.1f);
    EXPECT_NE (view->powerButtons[(size_t) knob].getToggleState(), wasOn) << "held 2 s switches the knob";

    // Moves the knob away from its resting place so that the reset has something to undo. The
    // target is the value a double click on the slider would restore.
    view->setMenuProportion (knob, 0.9f);
    press (west, 0.1f);
    auto& slider = view->menuSlider (knob);
    EXPECT_NEAR (slider.getValue(), slider.getDoubleClickReturnValue(), 1.0e-6) << "X resets the knob";

    // The right stick tunes the picked knob; it does not play.
    view->setMenuProportion (knob, 0.5f);
    const float start = view->menuProportion (knob);
    auto s = connected();
    s.rightY = 1.0f;
    for (int i = 0; i < 10; ++i)
        frame (s);
    frame (connected());
    EXPECT_GT (view->menuProportion (knob), start + 0.02f);
    EXPECT_NEAR (param (qsParamId::moodY), 0.0f, 1.0e-3f) << "the right stick tunes, it does not play";

    // The d-pad steps the zone's pick, not the toggle menu's, and its mapped action does not run.
    const auto step = KnobZonesModel::move (0, knob, 0, -1, [this] (int id) { return view->zoneItemBounds (id); });
    // The expected step comes from the model with the view's real item positions. A bump means
    // there is nothing that way and the pick stays; otherwise the item may lie in the other zone,
    // whose mode 2 is kept in slot 1 of the picks.
    press (dpadUp, 0.1f);
    if (step.kind == KnobZonesModel::Step::bump)
        EXPECT_EQ (menu.zonePicked[0], knob);
    else
        EXPECT_EQ (menu.zonePicked[step.mode == 2 ? 1 : 0], step.item);
    EXPECT_EQ (menu.picked, menuPicked) << "the zones' steps are not the toggle menu's";
    EXPECT_EQ (views(), 0) << "the mapped d-pad action does not run in the zones";

    press (east, 0.1f);
    EXPECT_EQ (view->playState.zoneMode, -1);
    EXPECT_EQ (views(), 0) << "B leaves the zones and its release does nothing more";
}

// The knob that the pad's right stick tunes, in the knob zones or in the toggle menu, is the user's own turn and
// lifts MIX from 0 as a mouse turn does; the host moving that same knob while the menu is open is not.
TEST_F (PadRouting, AKnobTunedByThePadLiftsMixFromZeroAndTheHostsWriteDoesNot)
{
    const struct Row
    {
        const char* name;
        std::function<int (QSMainView&)> open; // gives the picked knob
    } rows[] = {
        { "knob zones", [] (QSMainView& v) { v.enterZones (0); return v.padMenu.zonePicked[0]; } },
        { "toggle menu", [] (QSMainView& v) { v.openToggleMenu(); v.toggleMenuSelect (2); return v.padMenu.picked; } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // The view goes before SetUp replaces the processor it refers to; replacing the processor
        // first would leave the old view pointing at a destroyed one.
        view.reset(); // a fresh view each: the rescue comes once per view
        SetUp();
        // The rescue applies to MIX at exactly 0, so that is the starting point for both ways of
        // choosing a knob.
        processor->setParameterValue (qsParamId::mix, 0.0f);
        const int knob = row.open (*view);
        frame (connected());
        ASSERT_LT (knob, 7) << "one of the knobs before MIX";

        const auto id = paramIds[knob];
        // A write from outside to the very knob that is picked. It changes the value without a
        // turn by the user, so MIX has to stay at 0 and no message may appear.
        processor->setParameterValue (id, param (id.toRawUTF8()) * 0.5f);
        EXPECT_EQ (param (qsParamId::mix), 0.0f);
        EXPECT_NE (view->screenMessage, "MIX UP TO 100% SO YOU HEAR IT");

        auto s = connected();
        s.rightY = 1.0f;
        // The same knob, now turned with the right stick for 0.16 s; this is what has to lift MIX
        // to full.
        for (int i = 0; i < 10; ++i)
            frame (s);
        frame (connected());
        EXPECT_EQ (param (qsParamId::mix), 1.0f);
        EXPECT_EQ (view->screenMessage, "MIX UP TO 100% SO YOU HEAR IT");
    }
}

TEST_F (PadRouting, TouchpadLockStepsAndRepeats)
{
    using namespace PadButton;
    view->showPage (0);
    press (touchpad, 0.05f);
    ASSERT_EQ (view->playState.zoneMode, 1);

    // L1 steps the page back (from SYSTEM, where the lock took the SCREEN page, to SCREEN).
    const int lockPage = view->settings.page;
    // The expected page comes from the lock's own page model, starting from wherever entering the
    // lock has put the page.
    press (leftShoulder, 0.05f);
    EXPECT_EQ (view->settings.page, TouchpadLockModel::stepPage (lockPage, -1));
    view->showPage (0);
    // X and R1 in one frame: both are the lock's (AUTO VIEW switched, the page stepped on).
    ASSERT_FALSE (view->settings.quadView);
    const bool autoView = view->soundButtons[QSMainView::autoViewButton].getToggleState();
    // Two buttons go down in the same frame. Handling one must not end the frame for the other, so
    // both effects are checked.
    press (west | rightShoulder, 0.05f);
    EXPECT_NE (view->soundButtons[QSMainView::autoViewButton].getToggleState(), autoView);
    EXPECT_EQ (view->settings.page, TouchpadLockModel::stepPage (0, 1));
    EXPECT_EQ (view->screenMessage, juce::String ("MENU: ") + TouchpadLockModel::pageName (view->settings.page));
    view->showPage (0);
    ASSERT_EQ (view->playState.zoneMode, 1);

    // The stick: at once, after 0.16 s, then faster; the d-pad: its press, then the same repeats. Right is the
    // next view on the SCREEN page.
    for (const auto& [what, state] :
         { std::pair { "stick right", [] { auto st = connected(); st.leftX = 0.9f; return st; }() },
           std::pair { "d-pad right", withButtons (dpadRight) } })
    {
        // Steps in the wrong direction are counted apart, so a repeat that ran backwards could not
        // pass on its number of steps alone.
        int steps = 0, wrong = 0;
        for (int i = 0; i < 32; ++i)    // 0.5 s, and the release
        {
            const auto before = views();
            frame (i < 31 ? state : connected());
            if (views() != before)
            {
                ++steps;
                if (views() != (before + 1) % QSMainView::screenViewCount)
                    ++wrong;
            }
        }
        // 0.5 s: the first step, one at 0.16 s, then about every 0.07 s.
        EXPECT_GE (steps, 5) << what;
        // The steps at 0 and 0.16 s leave 0.34 s for repeats at about 0.07 s, which makes roughly
        // 6 in all; one more or less is allowed for the rounding to whole frames.
        EXPECT_LE (steps, 7) << what;
        EXPECT_EQ (wrong, 0) << what;
    }
    EXPECT_EQ (view->playState.zoneMode, 1);
    EXPECT_NEAR (param (qsParamId::perfX), 0.0f, 1.0e-3f) << "the lock keeps the sticks";
}

TEST_F (PadRouting, PanelsOnTopTakeTheFrame)
{
    using namespace PadButton;
    // The developer panel: B closes it, and the release does not run B's action.
    view->devPanel.setVisible (true);
    // Closing starts a fade, so right after the press the panel is no longer open but still
    // visible. The release falls into that time and must not reach the play screen.
    press (east, 0.1f);
    EXPECT_FALSE (view->devPanel.isOpen());
    EXPECT_EQ (views(), 0);
    view->devPanel.tick (0.1f);   // the fade-out of the view's ticks
    EXPECT_FALSE (view->devPanel.isVisible());

    // The controls screen: START closes it and does not run START's action.
    view->openControlsScreen();
    press (start, 0.1f);
    EXPECT_TRUE (view->controlsScreen.isClosing());
    EXPECT_EQ (views(), 0);
    view->controlsScreen.animate (0.2f);   // the fade-out of the view's ticks
    EXPECT_FALSE (view->controlsScreen.isVisible());

    // The language picker: the d-pad moves its cursor, the sticks move nothing.
    view->langPick.setVisible (true);
    const auto cursor = view->langPick.cursor;
    auto s = withButtons (dpadRight);
    // A stick is pushed along with the d-pad, so the same frame also shows that the picker keeps
    // the sticks from the parameters.
    s.leftY = 1.0f;
    frame (s);
    frame (connected());
    EXPECT_NE (view->langPick.cursor, cursor);
    EXPECT_EQ (views(), 0);
    EXPECT_NEAR (param (qsParamId::perfY), 0.0f, 1.0e-3f);
    view->langPick.setVisible (false);

    // Panels without pad input of their own still keep it from the play screen.
    view->challengesPanel.setVisible (true);
    press (dpadUp, 0.1f);
    EXPECT_EQ (views(), 0);
    // The same press is repeated with the panel gone and now steps the view, which shows that it
    // was the panel that held it back.
    view->challengesPanel.setVisible (false);
    press (dpadUp, 0.1f);
    EXPECT_EQ (views(), 1);
}

TEST_F (PadRouting, HiddenEraEnteredOnThePadDropsTheRestOfItsFrame)
{
    using namespace PadButton;
    // Drawn controls 3, 1, 4, 0, 5, 2, 2, 0, 1, 4 are d-pad right, down, Y, up, B, left, left, up, down, Y.
    const juce::uint32 sequence[] { dpadRight, dpadDown, north, dpadUp, east, dpadLeft, dpadLeft, dpadUp, dpadDown };
    // Each press ends with a released frame, so the two d-pad lefts in a row count as two entries.
    for (auto b : sequence)
        press (b, 0.05f);
    // Nine of the ten entries must not be enough.
    ASSERT_FALSE (view->settings.secretUnlocked);
    press (north | touchpad, 0.05f);   // Y completes it; the touchpad click of the same frame is dropped
    EXPECT_TRUE (view->settings.secretUnlocked);
    EXPECT_EQ (processor->getEra(), 7);
    // Had the click of that last frame been handled as well, the touchpad lock would be on and
    // this would be 1.
    EXPECT_EQ (view->playState.zoneMode, -1);
}

TEST_F (PadRouting, HeldButtonsShowOnTheDrawnController)
{
    using namespace PadButton;
    frame (withButtons (south | dpadLeft));
    // The mask is numbered by the drawn controls and not by the PadButton indices: A is drawn
    // control 6 although its button index is 12, and d-pad left is 2.
    EXPECT_EQ (view->pad.heldMask, (1u << 6) | (1u << 2));
    frame (connected());
    EXPECT_EQ (view->pad.heldMask, 0u);
}

//==============================================================================
// Triggers: mixes and moments.

TEST_F (ControllerFrame, TriggerMixDrivesItsParameterInOneGesturePerPush)
{
    // The gesture counts run on through the remaps below, so the later checks are totals and not
    // new counts.
    GestureCounter gestures (*processor);
    view->padButtonMap.actions[16] = PadActions::performMix;
    view->padButtonMap.actions[17] = PadActions::nothing;

    auto s = connected();
    // One push from rest to rest, with a repeated 0.9 and a repeated 0 that must neither close nor
    // reopen the gesture. The right trigger is held at 0.7 with no action and must leave the mix
    // alone.
    for (float v : { 0.0f, 0.2f, 0.5f, 0.9f, 0.9f, 0.4f, 0.0f, 0.0f })
    {
        s.leftTrigger = v;
        s.rightTrigger = 0.7f;
        frame (s);
        EXPECT_NEAR (param (qsParamId::perfMix), v, 1.0e-3f);
        EXPECT_EQ (processor->stickState.triggerRole[0].load(), 1);
        EXPECT_EQ (processor->stickState.triggerRole[1].load(), 0);
        // Bit 2 belongs to the left trigger and bit 3 to the right. The left bit is expected even
        // at 0, so it follows from the trigger having a mix role and not from how far it is
        // pressed.
        EXPECT_EQ (processor->stickState.directMask.load() & 0xC, 0x4);
    }
    EXPECT_EQ (gestures.begins[qsParamId::perfMix], 1);
    EXPECT_EQ (gestures.ends[qsParamId::perfMix], 1);

    // Remapped in the middle of a push: its gesture closes.
    s.leftTrigger = 0.6f;
    frame (s);
    // The trigger stays down across the remap. The old parameter's gesture has to end and the new
    // one's begin in the next frame, or the host would hold a gesture that nothing is left to
    // close.
    view->padButtonMap.actions[16] = PadActions::knobMix;
    s.leftTrigger = 0.7f;
    frame (s);
    EXPECT_EQ (gestures.ends[qsParamId::perfMix], 2);
    EXPECT_EQ (gestures.begins[qsParamId::mix], 1);
    EXPECT_NEAR (param (qsParamId::mix), 0.7f, 1.0e-3f);
    view->padButtonMap.actions[16] = PadActions::nothing;
    frame (s);
    EXPECT_EQ (gestures.ends[qsParamId::mix], 1);
    EXPECT_EQ (processor->stickState.triggerRole[0].load(), 0);
}

TEST_F (ControllerFrame, FilterMomentLevelsAt120Bpm)
{
    processor->beatTempo.store (120.0);   // a bar is 2 s
    // Slot 0 is the low-pass and slot 1 the high-pass. It is a reference, so it shows the level
    // after each frame.
    auto& level = view->filter.momentLevel;
    view->padButtonMap.actions[14] = PadActions::lowPassHold;    // X
    view->padButtonMap.actions[1] = PadActions::highPassHold;    // d-pad down

    // Held: the low-pass ramps over a bar from 0.15; the high-pass steps 0.2, 0.6, 1.0 by thirds.
    const auto holdFor = [&] (juce::uint32 buttons, float seconds)
    {
        auto s = connected();
        s.buttons = buttons;
        // The small allowance keeps rounding in the summed time from adding a frame, so 0.016 s is
        // exactly one.
        for (float t = 0.0f; t < seconds - 1.0e-4f; t += 0.016f)
            frame (s);
    };
    struct Case { float seconds, low, high; };
    // The low-pass level is 0.15 plus the share of the bar that has passed: after 1 s of 2 it is
    // 0.65, and after 2.2 s it would be 1.25 and stops at 1. A third of the bar is 0.67 s, so the
    // high-pass is still at 0.2 after 0.5 s, at 0.6 after 1 s and at 1.0 after 1.5 s.
    const Case cases[] { { 0.016f, 0.15f, 0.2f }, { 0.5f, 0.40f, 0.2f }, { 1.0f, 0.65f, 0.6f }, { 1.5f, 0.9f, 1.0f },
                         { 2.2f, 1.0f, 1.0f } };
    for (const auto& c : cases)
    {
        holdFor (PadButton::west | PadButton::dpadDown, c.seconds);
        EXPECT_NEAR (level[0], c.low, 0.02f) << c.seconds;
        EXPECT_NEAR (level[1], c.high, 0.02f) << c.seconds;
        // The released frame also starts the hold time over, so each case is measured from its own
        // press.
        frame (connected());
        EXPECT_EQ (level[0], 0.0f) << "the release sends a 0";
    }

    // On the FILTER layer the triggers are the moments: their values, and no mix.
    view->setFilterLayer (true);
    // The left trigger is given a mix on purpose: with the layer up the moment has to win, so the
    // mix stays put and the trigger's role reads 0.
    view->padButtonMap.actions[16] = PadActions::performMix;
    const auto mixBefore = param (qsParamId::perfMix);
    auto s = connected();
    s.leftTrigger = 0.5f;
    frame (s);
    EXPECT_NEAR (level[0], 0.5f, 1.0e-4f);
    EXPECT_NEAR (param (qsParamId::perfMix), mixBefore, 1.0e-4f);
    EXPECT_EQ (processor->stickState.triggerRole[0].load(), 0);
    s.leftTrigger = 0.02f;
    frame (s);
    EXPECT_EQ (level[0], 0.0f) << "below 0.04 counts as none";
}

//==============================================================================
// Shake, cursor and the unplugged pad.

TEST_F (ControllerFrame, ShakingWipesTheWearAndASteadyHoldNever)
{
    auto s = connected();
    s.motionValid = true;
    // 1 g is a pad lying still. 200 frames of it are 3.2 s, in which no shake energy may build up
    // at all.
    s.accelZ = 1.0f;
    for (int i = 0; i < 200; ++i)
        frame (s);
    EXPECT_EQ (view->shakeEnergy, 0.0f);

    struct Case { float wear; const char* message; };
    for (const auto& c : { Case { 0.6f, "SHOOK OFF THE WEAR - GOOD AS NEW" }, Case { 0.0f, "ALREADY FRESH OUT THE BOX" } })
    {
        // The wear lives both in the shared drawing value and in the settings. Both are set here
        // and both have to be 0 after the shake.
        skinWearFraction = c.wear;
        view->settings.skinWear = c.wear;
        // The first case leaves the cool-down running; without clearing it the second would not
        // build up any energy.
        view->shakeCooldown = 0.0f;
        s.accelZ = 3.0f;   // 2 g past rest: (2 - 0.55 - 0.3) per second
        int frames = 0;
        // The cool-down leaving 0 is the sign that the shake was recognised. The limit of 200
        // frames ends the loop if it never is.
        while (view->shakeCooldown == 0.0f && frames < 200)
        {
            frame (s);
            ++frames;
        }
        // At 1.15 per second the energy reaches 1 after 0.87 s, about 54 frames; the margin is a
        // little over two frames.
        EXPECT_NEAR ((float) frames * 0.016f, 1.0f / 1.15f, 0.04f) << c.message;
        EXPECT_EQ (view->screenMessage, c.message);
        EXPECT_EQ (view->padBannerText, c.message);
        EXPECT_EQ (skinWearFraction, 0.0f);
        EXPECT_EQ (view->settings.skinWear, 0.0f);
    }

    // The cool-down: shaking on at once builds nothing for 3 s.
    for (int i = 0; i < 60; ++i)
        frame (s);
    // 60 frames are 0.96 s, so about 2 s of the 3 are still left although the shaking went on.
    EXPECT_GT (view->shakeCooldown, 0.0f);
}

TEST_F (ControllerFrame, UnpluggingEndsCleanSilentlyAndTheCursorFollowsThePad)
{
    PadState none;
    frame (none);
    EXPECT_FALSE (view->playState.padCursorHidden);
    // Taken while no pad is connected, so it is the cursor that has to come back after unplugging.
    const auto padCursor = view->pad.getMouseCursor();
    frame (connected());
    EXPECT_TRUE (view->playState.padCursorHidden);
    EXPECT_EQ (view->pad.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NoCursor));

    auto s = connected();
    s.buttons = PadButton::guide;
    for (int i = 0; i < 50; ++i)
        frame (s);
    ASSERT_TRUE (processor->cleanAbOn.load());
    // Emptied so that the message of an ordinary release would be noticed. Unplugging has to end
    // clean as well, but with the banner instead of that message.
    view->screenMessage = {};
    frame (none);
    EXPECT_FALSE (processor->cleanAbOn.load());
    EXPECT_EQ (view->padBannerText, "CONTROLLER UNPLUGGED");
    EXPECT_NE (view->screenMessage, "FX BACK ON");
    EXPECT_FALSE (view->playState.padCursorHidden);
    EXPECT_EQ (view->pad.getMouseCursor(), padCursor);
}

//==============================================================================
// Gestures stay balanced whatever mixes pad, mouse, resets and menus.

namespace
{
/** Fails on a begin while open, an end while closed, or a stick value change outside a gesture. */
struct GestureOrder : juce::AudioProcessorListener
{
    // Registers with the processor for its whole lifetime, so it has to be destroyed before the
    // processor; as a local of the test it is.
    explicit GestureOrder (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureOrder() override { processor.removeListener (this); }

    static bool isStick (const juce::String& id) { return id == qsParamId::perfX || id == qsParamId::perfY || id == qsParamId::moodX || id == qsParamId::moodY; }
    // Turns the host's parameter index into the id that the map and the fault texts use.
    juce::String idOf (int index) const
    {
        if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
            return p->paramID;
        return {};
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        const auto id = idOf (index);
        // Looking up an id that has not been seen yet adds it as closed, so a change that arrives
        // before any begin is caught.
        if (isStick (id) && ! open[id])
            faults.add ("change outside a gesture: " + id + " at step " + juce::String (step) + " " + what);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        const auto id = idOf (index);
        if (open[id])
            faults.add ("begin twice: " + id + " at step " + juce::String (step));
        open[id] = true;
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        const auto id = idOf (index);
        if (! open[id])
            faults.add ("end without begin: " + id + " at step " + juce::String (step));
        open[id] = false;
    }

    juce::AudioProcessor& processor;
    std::map<juce::String, bool> open;
    // Faults are collected and not asserted in the callbacks, so one run lists them all with the
    // step that caused each.
    juce::StringArray faults;
    int step = 0;
    juce::String what;
};
} // namespace

// Mixes random pad, mouse, reset, menu and lock events over 1500 ticks. Nothing is asserted about
// values; the listener only checks that gestures open and close in order and that stick parameters
// change inside them.
TEST_F (ControllerFrame, GesturesStayBalancedWithPadMouseResetsAndMenus)
{
    GestureOrder order (*processor);
    padtest::Mouse mouse (view->pad);
    PadState current = connected();
    // Reads the local state by reference, so an edit made below is what the next tick sees.
    view->padReading = [&current] { return current; };
    view->showingNow = [] { return true; };   // the full tick, springs included

    // A fixed seed gives the same sequence each run, so a step number in a fault text can be
    // reached again.
    juce::Random random (3301);
    bool mouseDown = false;
    for (int step = 0; step < 1500; ++step)
    {
        order.step = step;
        const auto stick = random.nextInt (2);
        // Looked up anew at each step, because the cap moves with the stick and the mouse has to
        // land on it.
        const auto cap = padtest::capOf (view->pad, stick);
        const auto kind = random.nextInt (10);
        order.what = juce::String (kind);
        switch (kind)
        {
            case 0: case 1: case 2:   // the pad pushes or lets go
                (stick == 0 ? current.leftX : current.rightX) = random.nextBool() ? random.nextFloat() * 2.0f - 1.0f : 0.0f;
                (stick == 0 ? current.leftY : current.rightY) = random.nextBool() ? random.nextFloat() * 2.0f - 1.0f : 0.0f;
                break;
            case 3:
                // The flag pairs each press with one release, so that an unbalanced gesture cannot
                // come from impossible mouse input.
                if (! mouseDown)
                {
                    mouse.down (cap);
                    mouseDown = true;
                }
                break;
            case 4:
                if (mouseDown)
                    mouse.drag (mouse.downPos + juce::Point<float> (random.nextFloat() * 60.0f - 30.0f,
                                                                    random.nextFloat() * 60.0f - 30.0f));
                break;
            case 5:
                if (mouseDown)
                    mouse.up (mouse.downPos);
                mouseDown = false;
                break;
            case 6: if (random.nextInt (8) == 0) view->resetUi(); break;
            case 7: current.buttons = random.nextInt (6) == 0 ? (PadButton::leftStick | PadButton::rightStick) : 0u; break;
            // One time in six both sticks are clicked, the chord that opens and closes the toggle
            // menu; otherwise all buttons are let go, which makes the next chord a new press.
            case 8: if (random.nextInt (5) == 0) view->togglePadStickLock (stick); break;
            default: break;
        }
        mouse.now += 16;
        // One tick in four or so sees no time pass, as when two ticks fall on the same moment. The
        // mouse's own clock moves on regardless.
        if (random.nextInt (4) != 0)
            nowMs += 16.0;   // else a tick with dt = 0
        view->tick();
    }

    // At rest everything closes.
    if (mouseDown)
        mouse.up (mouse.downPos);
    current = connected();
    // 120 ticks are 1.92 s with the mouse up and the pad at rest, time for springs and waiting
    // releases to finish before the gestures are checked.
    for (int i = 0; i < 120; ++i)
    {
        nowMs += 16.0;
        mouse.now += 16;
        view->tick();
    }
    for (const auto& [id, isOpen] : order.open)
        EXPECT_FALSE (isOpen) << id;
    EXPECT_TRUE (order.faults.isEmpty()) << order.faults.joinIntoString ("\n");
}

TEST_F (PadRouting, OnScreenKeyboardTypesDeletesAndFinishes)
{
    using namespace PadButton;
    juce::String typed;
    view->showKeyboard ("SKIN SEARCH", "AB", [&typed] (const juce::String& t) { typed = t; }, {});
    ASSERT_TRUE (view->keyboard.isVisible());

    // B deletes the last letter, AB to A, and X then adds a space, giving "A " with the blank at
    // the end. The callback keeps the text as it grows, so it can be compared before the keyboard
    // is finished.
    press (east, 0.05f);
    EXPECT_EQ (view->keyboard.getText(), "A");
    press (west, 0.05f);
    EXPECT_EQ (typed, "A ");
    EXPECT_TRUE (view->keyboard.padMode);
    EXPECT_EQ (views(), 0) << "B's own action does not run under the keyboard";

    press (north, 0.05f);
    testenv::pumpMessages (20);   // the keyboard asks to be hidden after the current event
    EXPECT_FALSE (view->keyboard.isVisible());
    EXPECT_EQ (typed, "A ");

    // Empty: B cancels.
    view->showKeyboard ("SKIN SEARCH", "", {}, {});
    press (east, 0.05f);
    // Hiding is asked for and not done on the spot, so the message loop has to run before the
    // keyboard's visibility means anything.
    testenv::pumpMessages (20);
    EXPECT_FALSE (view->keyboard.isVisible());
    EXPECT_EQ (views(), 0);
}

TEST_F (ControllerFrame, WithoutTheEngineThreadTheFallbackReaderFeedsTheFrame)
{
    // The engine's thread stops with its last client.
    auto& engine = QSPadEngine::getInstance();
    engine.unregisterPadClient (view->padClientId);
    // The engine is shared, so a client outside this test would keep its thread alive and the
    // fallback would not be used.
    if (engine.isRunning())
        GTEST_SKIP() << "another client keeps the pad engine running";

    // A backend with a pad at user 0 and none at the other numbers. It accepts calls to setState
    // and ignores them.
    struct OnePad final : XInputBackend
    {
        XInputRaw raw;
        bool getState (int user, XInputRaw& out) override
        {
            if (user != 0)
                return false;
            out = raw;
            return true;
        }
        bool setState (int, uint16_t, uint16_t) override { return true; }
    };
    // Puts the default backend back when the test is left, also if that happens early, so later
    // tests do not read this pad.
    struct Restore { ~Restore() { setXInputBackendForTests (nullptr); } } restore;
    auto backend = std::make_unique<OnePad>();
    backend->raw.buttons = (uint16_t) PadButton::south;
    setXInputBackendForTests (std::move (backend));

    // With no reading function set, the view has to find the pad itself. The frame length is given
    // by hand because the handler is called without the tick that would set it.
    view->padReading = nullptr;
    view->tickState.dt = 0.016f;
    view->handleControllerFrame();

    EXPECT_TRUE (view->padState.connected);
    EXPECT_EQ (view->padState.source, 1);
    EXPECT_EQ (view->padBannerText, "CONTROLLER CONNECTED");
    const auto words = drain (*processor);
    // Searched for instead of compared as a list, since the first frame with a pad also posts its
    // controller values.
    EXPECT_NE (std::find (words.begin(), words.end(), word (0x90, 36 + 12, 110)), words.end()) << "A's note";
    // Gives the view a registered client id again in place of the one dropped at the start of the
    // test.
    view->padClientId = engine.registerPadClient();
}

TEST_F (PadRouting, StickerBookTakesItsButtons)
{
    using namespace PadButton;
    view->openStickerBook();
    auto& book = view->stickerBook;
    const auto page = book.page;

    press (dpadRight, 0.05f);
    press (dpadDown, 0.05f);
    // Right moves one cell and down a row of ten, so from the first cell of a page of 40 the
    // cursor stands 11 cells in.
    EXPECT_EQ (book.cursor, page * 40 + 11);
    EXPECT_TRUE (book.cursorShown);
    press (rightShoulder, 0.05f);
    press (north, 0.05f);
    EXPECT_EQ (book.page, page + 1);
    EXPECT_EQ (book.cursor, (page + 1) * 40) << "a page turn puts the cursor on the page's first cell";
    // Y acts on the cell under the cursor, so after the page turn this is the new page's first
    // cell.
    EXPECT_EQ (book.lockIndex, book.cursor);
    EXPECT_EQ (views(), 0) << "the d-pad's own action does not run on the book";

    int peelModes = 0;
    book.onPeelMode = [&] { ++peelModes; };
    press (west, 0.05f);
    EXPECT_EQ (peelModes, 1) << "X asks for peel mode";

    press (east, 0.05f);
    EXPECT_FALSE (book.open) << "B closes the book";
}

TEST_F (ControllerFrame, TheOwnershipButtonShowsWhileTwoViewsShareThePad)
{
    auto& engine = QSPadEngine::getInstance();
    view->padReading = nullptr;
    view->tickState.dt = 0.016f;
    int shapeChanges = 0;
    view->onWindowShapeChanged = [&] { ++shapeChanges; };

    view->handleControllerFrame();
    if (engine.getNumClients() < 2)
        EXPECT_FALSE (view->takeControlButton.isVisible()) << "one view has nothing to hand over";

    const int other = engine.registerPadClient();
    // Removes the second client on every way out of the test, including the skip and a failed
    // fatal check, as the engine outlives the test.
    struct Unregister { QSPadEngine& e; int id; ~Unregister() { e.unregisterPadClient (id); } } unregister { engine, other };
    if (! engine.isRunning())
    {
        view->handleControllerFrame();
        EXPECT_FALSE (view->takeControlButton.isVisible()) << "no engine thread, no pad to share";
        GTEST_SKIP() << "the pad engine's thread does not run here (no SDL2)";
    }

    engine.claimPad (other, false);
    view->handleControllerFrame();
    ASSERT_TRUE (view->takeControlButton.isVisible());
    // The button adds to the window's shape, so showing and hiding it report one change each.
    // Taking control alters only its text and toggle, which is why the total at the end is 2.
    EXPECT_EQ (shapeChanges, 1);
    EXPECT_EQ (view->takeControlButton.getButtonText(), "TAKE CONTROL");
    EXPECT_FALSE (view->takeControlButton.getToggleState());

    // Pressing the button claims the pad for this view; its text follows on the next controller
    // frame.
    view->takeControlButton.onClick();
    view->handleControllerFrame();
    EXPECT_TRUE (engine.isActiveClient (view->padClientId));
    EXPECT_EQ (view->takeControlButton.getButtonText(), "PAD: THIS ONE");
    EXPECT_TRUE (view->takeControlButton.getToggleState());

    // With the gamepad switched off there is nothing to share, so the button goes although the
    // second client is still registered.
    view->settings.gamepad = false;
    view->handleControllerFrame();
    EXPECT_FALSE (view->takeControlButton.isVisible());
    EXPECT_EQ (shapeChanges, 2);
}

TEST_F (ControllerFrame, TheFilterLayerDrivesTheEffectsOwnParameters)
{
    view->setFilterLayer (true);
    EXPECT_EQ (param (qsParamId::moLayer), 1.0f);
    // Moment 0 drives moWater and moment 1 drives moLoad, without one spilling into the other.
    view->setMomentLevel (0, 0.75f);
    view->setMomentLevel (1, 0.25f);
    EXPECT_NEAR (param (qsParamId::moWater), 0.75f, 1.0e-4f);
    EXPECT_NEAR (param (qsParamId::moLoad), 0.25f, 1.0e-4f);

    view->setFilterLayer (false);
    EXPECT_EQ (param (qsParamId::moLayer), 0.0f);
    EXPECT_EQ (param (qsParamId::moWater), 0.0f) << "leaving the layer lets both filters go";
    EXPECT_EQ (param (qsParamId::moLoad), 0.0f);

    // The host switching the layer moves the view without writing back.
    auto* layer = processor->parameters.getParameter (qsParamId::moLayer);
    layer->setValueNotifyingHost (1.0f);
    // The view learns of a host change by looking at the parameter in its tick, so nothing is
    // expected before this call.
    view->tickLayersAndMoments (0.016f);
    EXPECT_TRUE (view->filterLayerOn);
}

TEST_F (PadRouting, OnAShareButtonPadBackTappedIsTheTouchpadClickAndHeldItsAction)
{
    view->padHasTouchpadClick = [] { return true; };
    const int family = padLabelFamily.load();
    // The label family is shared by the whole program, so it is put back however the test ends.
    struct Restore { int f; ~Restore() { padLabelFamily.store (f); } } restore { family };
    padLabelFamily.store (3);
    frame (connected());

    const auto before = views();
    // The same 0.6 s hold that shows the legend on other pads here runs BACK's mapped action, one
    // view step.
    press (PadButton::back, 0.6f);
    EXPECT_EQ ((views() - before + QSMainView::screenViewCount) % QSMainView::screenViewCount, 1) << "held: BACK's action";
    EXPECT_FALSE (view->playState.legendShown) << "no legend in share mode";
    EXPECT_NE (view->playState.zoneMode, 1);

    press (PadButton::back, 0.1f);
    EXPECT_EQ (view->playState.zoneMode, 1) << "a tap is the touchpad click: the touchpad lock";
    // Still measured from before the hold, so the total stays at 1 if the tap adds no step of its
    // own.
    EXPECT_EQ ((views() - before + QSMainView::screenViewCount) % QSMainView::screenViewCount, 1) << "and not the action";

    // Another family keeps the legend.
    view->runPadAction (27);
    // The touchpad function still answers true, so the switch back to the legend follows from the
    // family alone.
    padLabelFamily.store (1);
    auto s = connected();
    s.buttons = PadButton::back;
    // 40 frames are 0.64 s, past the 0.45 s after which the legend shows.
    for (int i = 0; i < 40; ++i)
        frame (s);
    EXPECT_TRUE (view->playState.legendShown);
    frame (connected());
}
