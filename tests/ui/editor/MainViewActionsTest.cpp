/*
 * Drives QSMainView through its handlers and button callbacks and checks what reaches the
 * processor, the settings, the slot files and the message on screen. The fixture gives every test
 * a fresh processor and view over an emptied slot folder, with a GestureCounter listening to the
 * processor. Tests set parameters directly, act on the view, then read the parameters back. Many
 * clear the counter or the message just before the action, so that the checks see its effect
 * alone. A gesture left open would show as unequal begins and ends.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "engine/SaveSlots.h"
#include "input/PadState.h"
#include "input/StickShaping.h"
#include "support/MessagePump.h"
#include "support/SlotFiles.h"
#include "support/TestEnvironment.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/look/ThemeTables.h"

namespace
{
// Counts the host gestures the processor reports, per parameter index.
struct GestureCounter : juce::AudioProcessorListener
{
    // The parameter index is ignored, so the counters are totals over the whole processor.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
    int begins = 0, ends = 0, changes = 0;
};

// Write access comes back first, because a test may have left the folder read-only and files in it
// could not be deleted then.
void clearSlots()
{
    dataFolder().setReadOnly (false);
    testenv::clearSlotFiles();
}

// The process may ignore file permissions (root): then a read-only folder proves nothing.
bool permissionsHold()
{
    const auto probe = dataFolder().getChildFile ("probe").getFullPathName();
    // Trying to create a file asks the system itself. Reading the mode bits would not do, since
    // root may write in spite of them. A probe that does get created is closed and removed again.
    const int fd = ::open (probe.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return true;
    ::close (fd);
    ::unlink (probe.toRawUTF8());
    return false;
}

// The fixture shared by all tests here. It starts each one without stored slots and cleans up the
// same way, so the tests do not depend on their order.
class MainViewActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests overwrite and delete files in this folder, so it has to lie inside the test's
        // own home folder.
        ASSERT_TRUE (dataFolder().isAChildOf (testenv::homeFolder()));
        // Stored before the view is made, so that the view can open with the intro off.
        editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; });
        clearSlots();
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        // Listening starts only after the view is built, which keeps anything the opening does out
        // of the counts.
        processor->addListener (&gestures);
    }

    void TearDown() override
    {
        // The order matters: the processor must not keep a pointer to the listener, and the view
        // holds on to the processor it was built with, so it has to go before the processor does.
        processor->removeListener (&gestures);
        view.reset();
        processor.reset();
        clearSlots();
    }

    // The raw value is in the parameter's own units, such as 12000, and not the 0 to 1 value that
    // getValue() gives.
    float rate() const { return processor->parameters.getRawParameterValue (qsParamId::rate)->load(); }
    juce::String message() const { return view->screenMessage; }

    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    GestureCounter gestures;
};
}

TEST_F (MainViewActions, SlotSaveLoadClearRoundTrip)
{
    // Slots count from 0 in the code and from 1 on screen and in file names, so index 2 is SLOT 3
    // and slot3.qsl.
    view->slotPicked (2);
    EXPECT_EQ (message(), "SLOT 3 SELECTED");

    view->loadSlotButton.onClick();
    EXPECT_EQ (message(), "SLOT 3 IS EMPTY");

    processor->setParameterValue (qsParamId::rate, 12000.0f);
    // Read back instead of assuming 12000, since the parameter may snap a value to its range.
    const float saved = rate();
    view->saveSlotClicked();
    EXPECT_EQ (message(), "SAVED TO SLOT 3");
    EXPECT_TRUE (slotFile (2).existsAsFile());
    EXPECT_EQ (slotFile (2).getFileName(), "slot3.qsl");

    // Moves the rate away from the saved value. Otherwise a load that did nothing would pass as
    // well.
    processor->setParameterValue (qsParamId::rate, 33000.0f);
    view->loadSlotClicked();
    EXPECT_EQ (message(), "LOADED SLOT 3");
    EXPECT_FLOAT_EQ (rate(), saved);

    view->clearSlotClicked();
    EXPECT_EQ (message(), "SLOT 3 CLEARED");
    EXPECT_FALSE (slotFile (2).exists());
    view->clearSlotClicked();
    EXPECT_EQ (message(), "SLOT 3 CLEARED") << "an empty slot clears all the same";
}

TEST_F (MainViewActions, BadSlotFilesChangeNothing)
{
    processor->setParameterValue (qsParamId::rate, 21000.0f);
    const float before = rate();
    view->slotPicked (0);

    // The first text is no XML at all. The second begins like a real state and breaks off inside
    // an attribute, so it must be refused as a whole and not applied up to the break.
    for (const char* garbage : { "not a state at all", "<?xml version=\"1.0\"?><PARAMS><PARAM id=\"rate\" val" })
    {
        ASSERT_TRUE (slotFile (0).replaceWithText (garbage));
        view->loadSlotClicked();
        EXPECT_EQ (message(), "CORRUPT SAVE DATA") << garbage;
        EXPECT_FLOAT_EQ (rate(), before);
    }
}

TEST_F (MainViewActions, ReadOnlyFolderFailsSaveAndClearAndKeepsTheOldSlot)
{
    view->slotPicked (4);
    view->saveSlotClicked();
    ASSERT_EQ (message(), "SAVED TO SLOT 5");
    juce::MemoryBlock oldBytes;
    slotFile (4).loadFileAsData (oldBytes);

    // Changes the sound after the good save, so that a save which got through would leave
    // different bytes in the slot.
    processor->setParameterValue (qsParamId::rate, 33000.0f);
    ASSERT_TRUE (dataFolder().setReadOnly (true));
    if (! permissionsHold())
    {
        // The skip below leaves the test at once, so the folder is made writable before it.
        dataFolder().setReadOnly (false);
        GTEST_SKIP() << "file permissions do not bind this process";
    }

    view->saveSlotClicked();
    EXPECT_EQ (message(), "SAVE FAILED");
    view->clearSlotClicked();
    EXPECT_EQ (message(), "CLEAR FAILED");
    dataFolder().setReadOnly (false);

    juce::MemoryBlock nowBytes;
    slotFile (4).loadFileAsData (nowBytes);
    // Compares the whole file, which catches a truncated or partly written slot as well as a
    // replaced one.
    EXPECT_EQ (nowBytes, oldBytes) << "never a half-written slot";
}

TEST_F (MainViewActions, AbAndCopy)
{
    // Emptied so that the check below can tell silence from an old message.
    view->screenMessage = {};
    view->abClicked (0);
    EXPECT_EQ (message(), "") << "A while A is heard does nothing";
    EXPECT_EQ (processor->getAbSide(), 0);

    processor->setParameterValue (qsParamId::rate, 12000.0f);
    const float onA = rate();
    view->abButtonB.onClick();
    EXPECT_EQ (message(), "LISTENING TO B");
    EXPECT_EQ (processor->getAbSide(), 1);

    processor->setParameterValue (qsParamId::rate, 30000.0f);
    const float onB = rate();
    view->copyAbClicked();
    EXPECT_EQ (message(), "B COPIED TO A");
    EXPECT_EQ (processor->getAbSide(), 1) << "COPY never switches";
    EXPECT_FLOAT_EQ (rate(), onB);

    // Going back to A must give B's rate, since the copy has overwritten what A held.
    view->abClicked (0);
    EXPECT_EQ (message(), "LISTENING TO A");
    EXPECT_FLOAT_EQ (rate(), onB) << "A now holds the copied sound";
    // Were the two rates equal, the checks on the copied sound would prove nothing.
    EXPECT_NE (onA, onB);
    view->copyAbClicked();
    EXPECT_EQ (message(), "A COPIED TO B");
}

TEST_F (MainViewActions, PresetStepsWrapAndNameTheirCategory)
{
    const int count = (int) factoryPresets().size();
    struct Row { int from, delta, to; };
    // An index of -1 stands for no preset yet: a step back from there goes to the last preset and
    // a step forward to the first. The other rows cover both wraps and one plain step.
    for (const auto& row : { Row { -1, -1, count - 1 }, Row { -1, 1, 0 }, Row { count - 1, 1, 0 }, Row { 0, -1, count - 1 },
                             Row { 3, 1, 4 } })
    {
        // Sets the index only. No preset is applied until stepPreset runs.
        processor->currentPreset.store (row.from);
        view->stepPreset (row.delta);
        EXPECT_EQ (processor->currentPreset.load(), row.to) << row.from << " " << row.delta;
        const auto& p = factoryPresets()[(size_t) row.to];
        EXPECT_EQ (message(), juce::String (p.category) + ": " + p.name);
    }
    EXPECT_EQ (gestures.begins, gestures.ends) << "every preset edit closes its gestures";
    EXPECT_GT (gestures.begins, 0);
}

TEST_F (MainViewActions, SoundOptionsStepWithHintsAndGestures)
{
    processor->setParameterValue (qsParamId::os, 0.0f);
    // Clears whatever setting the parameter above has counted, so that exactly one gesture can be
    // expected from the step.
    gestures = {};
    // One step down from the first choice wraps to the last, 4X.
    view->stepChoiceParameter (qsParamId::os, -1);
    EXPECT_EQ (message(), "OVERSAMPLE: 4X  (cleanest, most CPU)");
    EXPECT_TRUE (view->soundButtons[QSMainView::oversampleButton].getToggleState());
    EXPECT_EQ (view->soundButtons[QSMainView::oversampleButton].getButtonText(), "OVERSAMPLE: 4X");
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    processor->setParameterValue (qsParamId::alias, 0.0f);
    view->stepChoiceParameter (qsParamId::alias, 1);
    EXPECT_EQ (message(), "ALIAS: CLASSIC  (the classic sound)");
    EXPECT_FALSE (view->soundButtons[QSMainView::aliasButton].getToggleState()) << "CLASSIC is the plain state";

    view->screenMessage = {};
    // An unknown parameter id must be ignored without a message.
    view->stepChoiceParameter ("no_such", 1);
    EXPECT_EQ (message(), "");
}

TEST_F (MainViewActions, ResetUiPutsTheViewBack)
{
    // The slot, the colour and the view are all moved away from their defaults first, so each
    // check below shows a real reset.
    view->slotPicked (6);
    view->lookRecord.skinColour = 0xffff0000;
    view->visuals.setView (2);
    view->resetGameButtons[QSMainView::resetUiButton].onClick();

    EXPECT_EQ (message(), "UI RESET");
    EXPECT_EQ (view->currentSlot, 0);
    EXPECT_EQ (view->lookRecord.skinColour, 0xff3d7bffu);
    // The reset view is 5, and it has to reach the stored settings as well as the screen.
    EXPECT_EQ (view->visuals.currentView(), 5);
    EXPECT_EQ (view->settings.lastView, 5);
    EXPECT_TRUE (view->lightBarSwatches[0].getToggleState());
    for (size_t i = 1; i < view->lightBarSwatches.size(); ++i)
        EXPECT_FALSE (view->lightBarSwatches[i].getToggleState());
}

TEST_F (MainViewActions, AutoViewStoresItsCycle)
{
    // Switching on keeps a stored cycle of 1 or 3, turns 0 into 2 and raises -1 to 1. Switching
    // off stores 0.
    struct Row { int stored; bool on; int expected; const char* message; };
    for (const auto& row : { Row { 0, true, 2, "AUTO VIEW ON" }, Row { 3, true, 3, "AUTO VIEW ON" },
                             Row { -1, true, 1, "AUTO VIEW ON" }, Row { 1, true, 1, "AUTO VIEW ON" },
                             Row { 3, false, 0, "AUTO VIEW OFF" } })
    {
        view->settings.autoCycle = row.stored;
        // Calling onClick() does not toggle the button as a real click would, so the new state is
        // set first, without a notification that could run the handler a second time.
        view->soundButtons[QSMainView::autoViewButton].setToggleState (row.on, juce::dontSendNotification);
        view->soundButtons[QSMainView::autoViewButton].onClick();
                EXPECT_EQ (view->settings.autoCycle, row.expected) << row.stored << " " << row.on;
        EXPECT_EQ (message(), row.message);
        // Loading a new copy proves that the value was written to storage and not just changed in
        // memory.
        EXPECT_EQ (AppSettings::createAndLoad().autoCycle, row.expected) << "saved at once";
    }
}

TEST_F (MainViewActions, ShellSkipsTheRolledAndTheUnearnedFinish)
{
    struct Row { int from, to; };
    // Finish 18 is passed over, so 17 goes to 19. Finish 20 is passed over too, so 19 wraps to 0,
    // yet a view that already shows 20 can still step on to 0.
    for (const auto& row : { Row { 0, 1 }, Row { 17, 19 }, Row { 19, 0 }, Row { 20, 0 } })
    {
        view->settings.shell = row.from;
        view->pageButtonClicked (QSMainView::shellButton);
        EXPECT_EQ (view->settings.shell, row.to) << row.from;
        EXPECT_EQ (message(), "SHELL: " + juce::String (shellFinishName (row.to)));
    }
}

TEST_F (MainViewActions, MotionButtonsArmLoopAndClear)
{
    // The mask has one bit per stick: 1 for the left, 2 for the right, and 3 for both.
    struct Row { QSMainView::MotionLoopButton button; int mask; const char* message; };
    for (const auto& row : { Row { QSMainView::recLeftButton, 1, "MOTION REC: MOVE THE LEFT STICK" },
                             Row { QSMainView::recRightButton, 2, "MOTION REC: MOVE THE RIGHT STICK" },
                             Row { QSMainView::recDualButton, 3, "MOTION REC: MOVE BOTH STICKS" } })
    {
        // Starts paused, because arming a recording also has to lift the pause.
        processor->motionPaused.store (true);
        view->motionLoopButtons[(size_t) row.button].onClick();
        EXPECT_EQ (processor->motionRecMask.load(), row.mask);
        EXPECT_EQ (processor->motionState.load(), 1);
        EXPECT_FALSE (processor->motionPaused.load());
        EXPECT_EQ (message(), row.message);
    }
    EXPECT_NE (view->settings.featuresUsed & 0x4, 0);

    auto* bars = dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter (qsParamId::motionBars));
    ASSERT_NE (bars, nullptr);
    // The cycle below is only right from this starting choice: index 1 goes to 2, wraps to 0 and
    // returns to 1.
    ASSERT_EQ (bars->getIndex(), 1); // 2 BARS
    for (int expected : { 2, 0, 1 })
    {
        view->motionLoopClicked (QSMainView::loopBarsButton);
        EXPECT_EQ (bars->getIndex(), expected) << "2 -> 4 -> 1 -> 2 bars";
    }

    // Sets up a loop on both sticks with a value left on perfX. Clearing has to bring that
    // parameter back to zero too, not just the state and the mask.
    processor->motionState.store (3);
    processor->motionMask.store (3);
    processor->setParameterValue (qsParamId::perfX, 0.7f);
    view->motionLoopClicked (QSMainView::clearLoopButton);
    EXPECT_EQ (processor->motionState.load(), 0);
    EXPECT_EQ (processor->motionMask.load(), 0);
    EXPECT_NEAR (processor->parameters.getRawParameterValue (qsParamId::perfX)->load(), 0.0f, 1.0e-3f);
    EXPECT_EQ (message(), "MOTION CLEARED");
}

TEST_F (MainViewActions, ResetKnobsQueuesAFallingLine)
{
    processor->setParameterValue (qsParamId::rate, 12000.0f);
    gestures = {};
    view->resetGameButtons[QSMainView::resetKnobsButton].onClick();

    // Both sides are normalised values, so the check needs no knowledge of the default rate.
    EXPECT_FLOAT_EQ (processor->parameters.getParameter (qsParamId::rate)->getValue(),
                     processor->parameters.getParameter (qsParamId::rate)->getDefaultValue());
    ASSERT_EQ (view->queuedUiNotes.size(), 3u);
    // Each note lies five semitones below the one before, and they start 0, 0.06 and 0.12 after
    // the click.
    const int notes[3] { 84, 79, 74 };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (view->queuedUiNotes[i].note, notes[i]);
        EXPECT_NEAR (view->queuedUiNotes[i].delay, 0.06f * (float) i, 1.0e-6f);
        EXPECT_FLOAT_EQ (view->queuedUiNotes[i].gain, 0.3f);
    }
    EXPECT_EQ (message(), "ALL KNOBS RESET");
    EXPECT_EQ (gestures.begins, gestures.ends);
}

TEST_F (MainViewActions, InputSyncAccuracyAndTheMixRescue)
{
    // The starting state is read instead of assumed. The test then works either way, and the
    // second click must bring it back.
    const bool input = processor->inputOn.load();
    view->systemButtonClicked (QSMainView::inputButton);
    EXPECT_EQ (processor->inputOn.load(), ! input);
    EXPECT_EQ (message(), input ? "INPUT MUTED" : "INPUT ON - USE HEADPHONES");
    view->systemButtonClicked (QSMainView::inputButton);
    EXPECT_EQ (processor->inputOn.load(), input) << "two clicks leave the input as it was";

    view->accuracyButton.setToggleState (! view->accuracyButton.getToggleState(), juce::sendNotificationSync);
    EXPECT_EQ (processor->parameters.getParameter (qsParamId::accurate)->getValue() > 0.5f, view->accuracyButton.getToggleState());
    EXPECT_EQ (message(), view->accuracyButton.getToggleState() ? "ACCURACY MODE: ON" : "ACCURACY MODE: OFF");

    view->motionSyncClicked (0);
    EXPECT_NE (view->settings.featuresUsed & 0x2, 0);

    // The user's own turn, bracketed as the slider brackets a drag, a wheel turn or a double-click.
    auto turn = [this] (juce::Slider& knob, double value)
    {
        // The object reports a drag start when made and a drag end when destroyed, so the value
        // changes in between, as under the user's hand.
        juce::Slider::ScopedDragNotification drag (knob);
        knob.setValue (value, juce::sendNotificationSync);
    };
    auto* mix = processor->parameters.getParameter (qsParamId::mix);
    // Knob 7 is MIX. Set without a drag, it goes to 0, which is the state the rescue watches for.
    view->knobs[7].setValue (0.0, juce::sendNotificationSync);
    view->screenMessage = {};

    // RATE moved by the host, a preset or a restored state is no turn of the user's: MIX stays at 0.
    processor->setParameterValue (qsParamId::rate, 9000.0f);
    // A value change without a drag around it is what the view sees when something other than the
    // user moves a knob.
    view->knobs[1].setValue (view->knobs[1].getValue() * 0.5 + 1.0, juce::sendNotificationSync);
    EXPECT_EQ (mix->getValue(), 0.0f);
    EXPECT_EQ (message(), "");

    gestures = {};
    turn (view->knobs[0], view->knobs[0].getValue() * 0.5 + 1.0);
    EXPECT_EQ (message(), "MIX UP TO 100% SO YOU HEAR IT");
    EXPECT_NEAR (mix->getValue(), 1.0f, 1.0e-4f);
    EXPECT_EQ (gestures.begins, gestures.ends) << "the rescue closes the gesture it opens";

    // The same situation a second time. The view remembers that it has already helped, so MIX is
    // left alone.
    view->knobs[7].setValue (0.0, juce::sendNotificationSync);
    view->screenMessage = {};
    turn (view->knobs[0], view->knobs[0].getValue() * 0.5 + 2.0);
    EXPECT_EQ (message(), "") << "once per opened editor";
}

TEST_F (MainViewActions, HiddenEraSequenceUnlocksTheCorruptedEra)
{
    ASSERT_FALSE (view->settings.secretUnlocked);
    // A false start that shares a beginning with the code must not lose the overlap.
    for (int control : { 3, 1, 3 })
        view->handlePlayInput (control);
    EXPECT_EQ (view->hiddenEraStep, 1);

    const int codes[10] { 3, 1, 4, 0, 5, 2, 2, 0, 1, 4 };
    view->hiddenEraStep = 0;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (view->matchHiddenEraStep (codes[i]), i >= 8) << "input " << i;

    EXPECT_TRUE (view->settings.secretUnlocked);
    EXPECT_TRUE (view->corruptedButton.isVisible());
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue (qsParamId::era)->load()), 8);
    EXPECT_EQ (message(), "SECRET ERA UNLOCKED: MEMORY CORRUPTED");
    EXPECT_EQ (view->queuedUiNotes.size(), 7u);

    // For this to match again, the progress must have started over after the first full entry.
    for (int code : codes)
        view->matchHiddenEraStep (code);
    EXPECT_EQ (message(), "ERA: MEMORY CORRUPTED") << "a second entry only switches";
}

TEST_F (MainViewActions, SticksOpenAndCloseTheirGestures)
{
    gestures = {};
    view->pad.onStickHeld (0, true);
    view->pad.onStickMoved (0, 0.5f, -0.25f);
    view->pad.onStickHeld (0, false);
    // One stick drives two parameters, perfX and perfY, so holding it opens two gestures and
    // letting go closes both.
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
    // The PERFORM stick's axes are turned by 45 degrees.
    EXPECT_NEAR (processor->parameters.getRawParameterValue (qsParamId::perfX)->load(), 0.25f * 0.70710677f, 1.0e-3f);
    EXPECT_NEAR (processor->parameters.getRawParameterValue (qsParamId::perfY)->load(), -0.75f * 0.70710677f, 1.0e-3f);
}

// Two routes must agree: the engine shapes and turns a raw pad reading, while the view is handed
// the shaped position and does the turn itself. Were they to differ, the sound would jump between
// the two sources.
TEST_F (MainViewActions, ThePerformStickWritesWhatThePadEngineWritesForTheSamePosition)
{
    auto param = [this] (const char* id) { return processor->parameters.getRawParameterValue (id)->load(); };
    view->pad.stickStuck[0] = false;   // a spring stick takes every frame as it comes
    const juce::Point<float> pushes[] { { 0.6f, 0.3f }, { -0.5f, 0.8f }, { 1.0f, 0.0f }, { 0.0f, -1.0f }, { -0.7f, -0.2f } };
    for (const auto push : pushes)
    {
        SCOPED_TRACE (push.toString());
        // The pad engine's own values, with which it drives the chain while the pad moves.
        PadStickState engine;
        // A zero dead zone lets the small axis values in the table through.
        engine.deadZone.store (0.0f);
        PadState reading;
        reading.leftX = push.x;
        reading.leftY = push.y;
        StickShaper shaper;
        shaper.shape (reading, 0.0, engine);
        // The shaped position, which is what the drawn stick shows. The raw push would be the
        // wrong input for the view.
        const juce::Point<float> at { StickShaper::shapeAxis (push.x, 0.0f), StickShaper::shapeAxis (push.y, 0.0f) };

        // The drawn stick put there with the mouse.
        view->pad.onStickMoved (0, at.x, at.y);
        EXPECT_NEAR (param (qsParamId::perfX), engine.leftX.load(), 1.0e-3f) << "mouse";
        EXPECT_NEAR (param (qsParamId::perfY), engine.leftY.load(), 1.0e-3f) << "mouse";
        // Redraws the stick from its parameters, which means undoing the 45 degree turn. An error
        // there would make the stick drift away from the mouse.
        view->tickStickDisplay();
        EXPECT_LT (view->pad.getStick (0).getDistanceFrom (at), 2.0e-3f) << "drawn from its parameters, it stays put";

        // The drawn stick moved by a pad.
        view->pad.onStickMoved (0, 0.0f, 0.0f);
        // The arrays are indexed by stick. The second one stays centred.
        const float xs[2] { at.x, 0.0f }, ys[2] { at.y, 0.0f };
        view->handlePadSticks (xs, ys, 0.016f, -1);
        EXPECT_NEAR (param (qsParamId::perfX), engine.leftX.load(), 1.0e-3f) << "pad";
        EXPECT_NEAR (param (qsParamId::perfY), engine.leftY.load(), 1.0e-3f) << "pad";
    }
}

TEST_F (MainViewActions, NavigationBacksOutOneLevelAndNamesTheLiveView)
{
    view->visuals.setView (3);
    view->showLiveView();
    EXPECT_EQ (message(), "LIVE VIEW  -  " + juce::String (screenViewNames[3]));

    view->playState.bigScreen = true;
    // The first call closes the big screen, and the second must do no harm with nothing open.
    view->backOut();
    EXPECT_FALSE (view->playState.bigScreen);
    view->backOut(); // nothing left to close
    EXPECT_FALSE (view->playState.bigScreen);
}

TEST_F (MainViewActions, MotionRateStepsDivisionsAndFreeRates)
{
    // With sync on, the rate button steps through note divisions. With it off, as further down for
    // the second motion, it steps through free rates in Hz.
    view->motionSyncButtons[0].setToggleState (true, juce::sendNotificationSync);
    auto* division = dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter (qsParamId::memDiv));
    ASSERT_NE (division, nullptr);
    processor->setParameterValue (qsParamId::memDiv, 12.0f);
    gestures = {};
    view->motionRateClicked (0);
    EXPECT_EQ (division->getIndex(), 0) << "wraps past the last division";
    EXPECT_EQ (view->motionRateButtons[0].getButtonText(), division->getCurrentValueAsText());
    EXPECT_EQ (view->motionSyncButtons[0].getButtonText(), "MEMORY SYNC");
    EXPECT_EQ (gestures.begins, gestures.ends);

    view->motionSyncButtons[1].setToggleState (false, juce::sendNotificationSync);
    processor->setParameterValue (qsParamId::discHz, 5.0f); // nearest free step 4 (the earlier on a tie)
    // 5 Hz lies midway between the steps 4 and 6. The tie goes to 4, so one click gives 6. Had it
    // gone to 6, the click would have moved beyond it.
    view->motionRateClicked (1);
    EXPECT_NEAR (processor->parameters.getRawParameterValue (qsParamId::discHz)->load(), 6.0f, 1.0e-3f);
    EXPECT_EQ (view->motionRateButtons[1].getButtonText(), "6.00 HZ");
    EXPECT_EQ (view->motionSyncButtons[1].getButtonText(), "DISC FREE");
}

TEST_F (MainViewActions, AutoGainFollowsTheHostSilentlyAndOnlyAClickTellsAndEdits)
{
    auto& button = view->soundButtons[QSMainView::autoGainButton];
    auto* autoGain = processor->parameters.getParameter (qsParamId::autoGain);
    ASSERT_NE (autoGain, nullptr);
    EXPECT_EQ (button.getToggleState(), autoGain->getValue() >= 0.5f);
    EXPECT_FALSE (message().contains ("AUTO GAIN")) << "opening the editor is not a click";

    // The host automates the parameter: the button follows, nothing is said, no gesture is made.
    const bool wasOn = autoGain->getValue() >= 0.5f;
    gestures = {};
    autoGain->setValueNotifyingHost (wasOn ? 0.0f : 1.0f);
    // The button follows through the message loop, so messages have to run before it is checked.
    testenv::pumpMessages (50);
    EXPECT_EQ (button.getToggleState(), ! wasOn);
    EXPECT_EQ (message(), "");
    EXPECT_EQ (gestures.begins, 0);

    // A click toggles the button, edits the parameter in one gesture and tells the result.
    button.setToggleState (wasOn, juce::dontSendNotification);
    button.onClick();
    EXPECT_EQ (autoGain->getValue() >= 0.5f, wasOn);
    EXPECT_EQ (message(), wasOn ? "AUTO GAIN ON - LOUDNESS MATCHED" : "AUTO GAIN OFF");
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}
