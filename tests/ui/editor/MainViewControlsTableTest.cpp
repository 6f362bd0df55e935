/*
 * Drives the controls of a living QSMainView by calling its handlers directly and checks what each
 * one changes, which message it puts on the screen and whether it leaves a host gesture open. The
 * fixture gives each test a plugin processor, a view without the boot intro and an empty set of
 * save slots. Handlers pass their effects to the settings, the processor's parameters, the sound
 * queue and the child components, and the tests read those back. Several tests run as tables whose
 * rows share one view, so a row may depend on the rows before it.
 */
#include <gtest/gtest.h>

#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "engine/SaveSlots.h"
#include "input/PadEngine.h"
#include "support/SlotFiles.h"
#include "support/TestEnvironment.h"
#include "ui/collect/stickers/StickerId.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

namespace
{
// Listens to the processor as a host would and counts the parameter gestures opened and closed.
// Unequal counts mean that the host still believes a control is held. The value callbacks are
// empty because the tests read values directly from the parameters.
struct GestureCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
    int begins = 0, ends = 0;
};

class MainViewControlsTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The boot intro is turned off before the view is built, so that the tests start with the
        // play screen.
        editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; });
        // Makes the data folder writable again in case an earlier test left it read-only, as the
        // slot tests have to save files there.
        dataFolder().setReadOnly (false);
        testenv::clearSlotFiles();
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        // Registered after the view is built, so gestures made during construction would not enter
        // the counts.
        processor->addListener (&gestures);
    }

    void TearDown() override
    {
        // The order matters: the listener must go while the processor still exists, and the view
        // must go before the processor it was built on.
        processor->removeListener (&gestures);
        view.reset();
        processor.reset();
        testenv::clearSlotFiles();
    }

    // Returns the normalised value from 0 to 1, not the value in the parameter's own unit.
    float param (const char* id) const { return processor->parameters.getParameter (id)->getValue(); }
    juce::String message() const { return view->screenMessage; }
    // The number of sounds waiting in the queue. Tests compare it before and after an action and
    // do not rely on its absolute value.
    int queuedSounds() const { return processor->uiSoundQueue.getNumReady(); }

    /** A mouse click on a button as the user makes it: a toggling button flips first, then its handler runs. */
    static void click (juce::Button& b)
    {
        // The flip sends no notification because that would already run onClick, and the call
        // below would then run it a second time.
        if (b.getClickingTogglesState())
            b.setToggleState (! b.getToggleState(), juce::dontSendNotification);
        // Calling an empty std::function throws, so a missing handler is reported first. The
        // assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE (b.onClick != nullptr);
        b.onClick();
    }

    juce::MouseEvent mouseClick (juce::ModifierKeys mods) const
    {
        // Only the modifiers differ between the clicks used here. The position is the origin, and
        // the event counts as a single click without a drag.
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, {}, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &view->screenView, &view->screenView,
                                 now, {}, now, 1, false);
    }

    // The processor is declared before the view, so plain member destruction would also remove the
    // view first.
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    GestureCounter gestures;
};
}

// Every button of the play screen and the SYSTEM page that acts on the view: what it changes and what it says.
TEST_F (MainViewControlsTable, ButtonsChangeTheirStateAndSayTheirMessage)
{
    auto& v = *view;
    // One step of the table: act runs the control, message is the text expected on the screen, and
    // holds checks the state afterwards.
    struct Row
    {
        const char* name;
        std::function<void()> act;
        juce::String message;
        std::function<bool()> holds;
    };
    // The rows run in order on one view, so an off row needs its on row directly before it. Some
    // rows set a start value that makes the change visible: shownFinish is 7 before SETTINGS puts
    // it to -1, and the view is 15 before NEXT VIEW wraps it to 0. The era buttons count from 0
    // and the era parameter from 1, so button 5 stores 6.
    const std::vector<Row> rows {
        { "TAKE CONTROL", [&] { v.takeControlClicked(); }, "THIS GLIMMERKNOLL HAS THE CONTROLLER",
          [&] { return v.padClientId < 0 || QSPadEngine::getInstance().isActiveClient (v.padClientId); } },
        { "LAYER on", [&] { click (v.layerButton); }, "FILTER  -  L2 LOW-PASS  -  R2 HIGH-PASS", [&] { return v.filterLayerOn; } },
        { "LAYER off", [&] { click (v.layerButton); }, "FX LAYER", [&] { return ! v.filterLayerOn; } },
        { "MUSIC opens big", [&] { click (v.pageButtons[QSMainView::musicButton]); }, "", [&] { return v.player.isBigOpen(); } },
        { "MUSIC closes", [&] { click (v.pageButtons[QSMainView::musicButton]); }, "", [&] { return ! v.player.barOpen && ! v.player.libraryOpen; } },
        { "MEDIA opens", [&] { click (v.mediaButton); }, "", [&] { return v.player.isBigOpen(); } },
        { "MEDIA closes", [&] { click (v.mediaButton); }, "", [&] { return ! v.player.barOpen && ! v.player.libraryOpen; } },
        { "SETTINGS", [&] { v.overlay.shownFinish = 7; click (v.pageButtons[QSMainView::settingsButton]); }, "",
          [&] { return v.overlay.shownFinish == -1; } },
        { "FULL on", [&] { click (v.screenButtons[QSMainView::fullScreenButton]); }, "", [&] { return v.playState.bigScreen; } },
        { "FULL off", [&] { click (v.screenButtons[QSMainView::fullScreenButton]); }, "BACK TO THE CONTROLLER",
          [&] { return ! v.playState.bigScreen; } },
        { "NEXT VIEW", [&] { v.visuals.setView (15); click (v.pageButtons[QSMainView::nextViewButton]); }, "",
          [&] { return v.visuals.currentView() == 0 && v.settings.lastView == 0; } },
        { "era MF PORTABLE", [&] { click (v.eraButtons[5]); }, "ERA: MF PORTABLE",
          [&] { return v.screenGlitch == 0.8f && juce::roundToInt (processor->parameters.getRawParameterValue (qsParamId::era)->load()) == 6; } },
        { "era MF1", [&] { click (v.eraButtons[0]); }, "ERA: MF1", [&] { return v.screenGlitch == 0.35f; } },
        { "VIBE", [&] { click (v.soundButtons[QSMainView::vibeButton]); }, "VIBE: ",
          [&] { return (v.settings.featuresUsed & 0x800) != 0 && v.pad.vibeFlash == 1.2f; } },
        { "PERFORM MIX flash", [&] { v.stickMixKnobs[0].setValue (0.25, juce::sendNotificationSync); }, "",
          [&] { return v.stickMixFlash[0] == 1.2f && v.stickMixFlash[1] == 0.0f; } },
    };

    for (const auto& row : rows)
    {
        // Emptied before each step, so an expected empty message proves that the control said
        // nothing and not that an old text was left.
        v.screenMessage = {};
        row.act();
        // A text ending in a colon and a space is only the fixed beginning. What follows it
        // depends on the vibe that was picked, so only the start is compared.
        if (row.message.endsWith (": "))
            EXPECT_TRUE (message().startsWith (row.message)) << row.name << ": " << message();
        else
            EXPECT_EQ (message(), row.message) << row.name;
        EXPECT_TRUE (row.holds()) << row.name;
    }
    EXPECT_EQ (gestures.begins, gestures.ends) << "no button leaves a host gesture open";
}

TEST_F (MainViewControlsTable, ShellTakesTheSignatureFinishOnlyWhenOwned)
{
    struct Row { int from; juce::StringArray locker; int to; };
    // Finish 17 steps to 19, passing over 18. From 19 the next is 20 only if the locker has an
    // entry that begins with "20:", otherwise the step wraps to 0. "x20:5" and "2O:1", which has a
    // letter O, must not count as owning it.
    for (const auto& row : { Row { 17, {}, 19 }, Row { 19, {}, 0 }, Row { 19, { "20:991" }, 20 }, Row { 19, { "x20:5", "2O:1" }, 0 },
                             Row { 20, {}, 0 } })
    {
        view->settings.shell = row.from;
        view->settings.locker = row.locker;
        view->pageButtonClicked (QSMainView::shellButton);
        EXPECT_EQ (view->settings.shell, row.to) << row.from << " " << row.locker.joinIntoString (",");
    }
}

// The drawn controller's controls 0..22 through handlePlayInput.
TEST_F (MainViewControlsTable, PlayInputRunsEachControlsAction)
{
    auto& v = *view;
    // 12 is the last palette, so one step up must wrap to 0 and one step down must come back to
    // 12.
    v.settings.visPalette = 12;
    v.handlePlayInput (0);
    EXPECT_EQ (v.settings.visPalette, 0) << "up wraps the 13 palettes";
    v.handlePlayInput (1);
    EXPECT_EQ (v.settings.visPalette, 12);

    // The start value is read and not assumed, so the checks below hold whether the effects are on
    // or off by default.
    const float fxBefore = param (qsParamId::fxAll);
    // Only the two counts are reset. The processor knows the listener by its address, so it stays
    // registered.
    gestures = {};
    v.handlePlayInput (14);
    EXPECT_NE (param (qsParamId::fxAll), fxBefore);
    EXPECT_EQ (message(), fxBefore < 0.5f ? "FX ON" : "FX OFF");
    // One press is one complete gesture, which lets a host record it as a single change.
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    // Control 17 flips the same parameter back but uses its own wording, and allFxShown has to
    // follow the new state.
    v.handlePlayInput (17);
    EXPECT_EQ (param (qsParamId::fxAll), fxBefore);
    EXPECT_EQ (message(), fxBefore < 0.5f ? "ALL FX OFF" : "ALL FX ON");
    EXPECT_EQ (v.allFxShown, fxBefore >= 0.5f);

    const bool moodStuck = v.settings.stickStuckR;
    v.handlePlayInput (16);
    EXPECT_EQ (v.settings.stickStuckR, ! moodStuck);
    // The stuck state is held in the settings and in the pad, and both must change together, or
    // the drawn stick would behave differently from what is stored.
    EXPECT_EQ (v.pad.stickStuck[1], ! moodStuck);
    EXPECT_EQ (message(), moodStuck ? "MOOD STICK: SPRING" : "MOOD STICK: STUCK");

    // A stick tag switched to SPRING while its stick rests off centre sends it home.
    v.settings.stickStuckL = true;
    // The pad's copy is set by hand as well, because writing the setting alone does not reach it.
    // The stick is then moved off centre, so that there is a way home to check.
    v.pad.stickStuck[0] = true;
    v.pad.setStick (0, 0.5f, 0.0f);
    v.handlePlayInput (19);
    EXPECT_FALSE (v.settings.stickStuckL);
    EXPECT_EQ (message(), "LEFT STICK: SPRING");
    EXPECT_TRUE (v.pad.getStickState (0).returning);
    v.handlePlayInput (20);
    EXPECT_EQ (message(), juce::String ("RIGHT STICK: ") + (v.settings.stickStuckR ? "STUCK" : "SPRING"));

    v.handlePlayInput (8);
    EXPECT_TRUE (v.player.isBigOpen());
    v.handlePlayInput (8);
    EXPECT_FALSE (v.player.isOpen());

    v.handlePlayInput (6);
    EXPECT_TRUE (v.playState.bigScreen);
    v.handlePlayInput (6);
    EXPECT_EQ (message(), "BACK TO THE CONTROLLER");

    // L2 with the FILTER layer on belongs to the layer: the era stays.
    processor->applyEra (2);
    v.filterLayerOn = true;
    v.handlePlayInput (11);
    EXPECT_EQ (processor->getEra(), 2);
    v.filterLayerOn = false;
    // getEra() counts from 0, so the step from 2 to 1 arrives at the second era, which the message
    // calls MF2.
    v.handlePlayInput (11);
    EXPECT_EQ (processor->getEra(), 1);
    EXPECT_EQ (message(), "ERA: MF2");

    v.screenMessage = {};
    // One past each end of the range. The message was emptied just before, so any action that
    // speaks would show.
    v.handlePlayInput (23);
    v.handlePlayInput (-1);
    EXPECT_EQ (message(), "") << "an index outside 0..22 does nothing";
}

TEST_F (MainViewControlsTable, StickReadoutsNameCornersAndMoods)
{
    struct Row { float px, py, mx, my; const char* perform; const char* mood; };
    // Deflection is shown in percent, and the sign of each axis picks the name: x 0.4 is CRUSH
    // 40%, while x -0.25 with y -0.5 gives WOBBLE 25% and FILTER 50%. 0.125 reads as 12%, not 13%.
    // A mood deflection of 0.02 still counts as rest and shows the plain title. In the last row an
    // angle of 60 degrees at radius 0.7 blends two moods at 70%.
    for (const auto& row : { Row { 0.0f, 0.0f, 0.0f, 0.0f, "PERFORM", "MOODS" },
                             Row { 0.4f, 0.0f, 0.0f, 1.0f, "CRUSH 40%", "DREAM 100%" },
                             Row { -0.25f, -0.5f, 0.0f, 0.02f, "WOBBLE 25%  FILTER 50%", "MOODS" },
                             // Midway between DREAM (90 degrees) and DISC (30 degrees).
                             Row { 0.0f, 0.125f, 0.7f * std::cos (1.0471976f), 0.7f * std::sin (1.0471976f), "VERB 12%", "DREAM / DISC 70%" } })
    {
        view->pad.setStick (0, row.px, row.py);
        view->pad.setStick (1, row.mx, row.my);
        view->updateStickReadouts();
        EXPECT_EQ (view->performReadout, row.perform);
        // Exactly midway between two moods float rounding decides which one counts as nearer, so
        // either order of the names is accepted.
        EXPECT_TRUE (view->moodReadout == row.mood || view->moodReadout == "DISC / DREAM 70%") << view->moodReadout;
    }
}

TEST_F (MainViewControlsTable, ScreenClicksStepTheViewUnlessFrozen)
{
    struct Row { int from; juce::ModifierKeys mods; bool frozen; int to; };
    const juce::ModifierKeys plain, shift (juce::ModifierKeys::shiftModifier), right (juce::ModifierKeys::rightButtonModifier);
    // A plain click steps forward, and shift or the right button steps back. Both wrap, from 15 to
    // 0 and from 0 to 15. In the last row the screen is frozen and the click leaves view 4 alone.
    for (const auto& row : { Row { 0, plain, false, 1 }, Row { 0, shift, false, 15 }, Row { 0, right, false, 15 },
                             Row { 15, plain, false, 0 }, Row { 4, plain, true, 4 } })
    {
        view->visuals.setView (row.from);
        // Written for each row, so that a frozen row cannot affect the next one.
        processor->loadScreenOn.store (row.frozen);
        view->screenView.onClick (mouseClick (row.mods));
        EXPECT_EQ (view->visuals.currentView(), row.to) << row.from;
    }
    processor->loadScreenOn.store (false);

    view->settings.visPalette = 0;
    // The sign of the wheel movement gives the direction, and each of these small movements is one
    // palette step: down from 0 wraps to 12, and up from 12 wraps to 0.
    view->screenView.onWheel (-0.2f);
    EXPECT_EQ (view->settings.visPalette, 12);
    view->screenView.onWheel (0.2f);
    EXPECT_EQ (view->settings.visPalette, 0);
}

TEST_F (MainViewControlsTable, DetentsSoundAtMostOnceIn45Milliseconds)
{
    double now = 1000.0;
    // Replaces the view's clock with a number in milliseconds that the test moves on by hand, so
    // the result does not depend on how fast the machine runs.
    view->clock = [&] { return now; };
    const int before = queuedSounds();
    detentCallback() (1);
    now += 30.0;
    detentCallback() (-1);
    EXPECT_EQ (queuedSounds(), before + 1) << "two detents 30 ms apart give one sound";
    // Now 46 ms have passed since the first sound but only 16 since the silent detent. The sound
    // returns because the limit counts from the last sound that was played, so a fast turn cannot
    // keep itself silent.
    now += 16.0;
    detentCallback() (-1);
    EXPECT_EQ (queuedSounds(), before + 2);
}

TEST_F (MainViewControlsTable, SlotFlashesAndSteppingThroughSavedSlots)
{
    auto& bay = view->memoryBay;
    // With no slot saved the search must end with a message and not go round for ever.
    view->loadNextSavedSlot (1);
    EXPECT_EQ (message(), "NO SAVED SLOTS YET - SAVE ONE FIRST");

    // Slots count from 0 in the code and from 1 in the messages, so index 2 is called SLOT 3.
    view->slotPicked (2);
    EXPECT_EQ (message(), "SLOT 3 SELECTED");
    view->saveSlotClicked();
    EXPECT_EQ (message(), "SAVED TO SLOT 3");
    // The flash value tells what happened to the slot: 1 for saved, 2 for loaded and 3 for
    // cleared.
    EXPECT_EQ (bay.slotFlash[2], 1);

    // Even starts step forward and odd starts step back, and each must end on slot 2, the only
    // saved one. The start at 2 goes all the way round and finds itself again.
    for (int from : { 0, 2, 5, 7 })
    {
        view->slotPicked (from);
        // Clears the flash of the previous round, so that the 2 checked below comes from this
        // load.
        bay.slotFlash = {};
        view->loadNextSavedSlot (from % 2 == 0 ? 1 : -1);
        EXPECT_EQ (view->currentSlot, 2) << from;
        EXPECT_EQ (bay.selectedSlot, 2);
        EXPECT_EQ (bay.slotFlash[2], 2);
        EXPECT_EQ (view->screenOverlay.profileNumber, 3);
        EXPECT_FLOAT_EQ (view->screenOverlay.profileToastTime, 1.8f);
    }

    view->clearSlotClicked();
    EXPECT_EQ (message(), "SLOT 3 CLEARED");
    EXPECT_EQ (bay.slotFlash[2], 3);
    bay.slotFlash = {};
    view->clearSlotClicked();
    EXPECT_EQ (message(), "SLOT 3 CLEARED") << "an empty slot says the same";
    EXPECT_EQ (bay.slotFlash[2], 0) << "but does not flash";

    view->loadSlotClicked();
    EXPECT_EQ (message(), "SLOT 3 IS EMPTY");
    EXPECT_EQ (bay.slotFlash[2], 0);

    // The file exists but cannot be read as a slot, which must give another message than a missing
    // file. The write is asserted, because without the file the next load would only test an empty
    // slot.
    ASSERT_TRUE (slotFile (2).replaceWithText ("garbage"));
    view->loadSlotClicked();
    EXPECT_EQ (message(), "CORRUPT SAVE DATA");
    EXPECT_EQ (bay.slotFlash[2], 0) << "a corrupt slot does not flash";

    // A save made from the screen's own picker must also move the view's current slot, or the next
    // save or load would go to the old one.
    view->screenOverlay.onSaved (7, true);
    EXPECT_EQ (message(), "OVERWROTE PROFILE 8");
    EXPECT_EQ (view->currentSlot, 7);
    EXPECT_EQ (bay.slotFlash[7], 1);
}

TEST_F (MainViewControlsTable, PresetMenuResultsAndTheBrowsersCallbacks)
{
    processor->setParameterValue (qsParamId::rate, 21000.0f);
    view->screenMessage = {};
    // A popup menu reports 0 when it is closed without a choice, which is why the preset ids start
    // at 1.
    view->presetMenuResult (0);
    EXPECT_EQ (message(), "") << "a dismissed menu does nothing";

    // The id is the preset's index plus 1, so 5 loads index 4. Ids 1000 and 1001 are INIT and the
    // vibe, apart from the presets.
    view->presetMenuResult (5);
    const auto& p = factoryPresets()[4];
    EXPECT_EQ (processor->currentPreset.load(), 4);
    EXPECT_EQ (message(), juce::String (p.category) + ": " + p.name);
    EXPECT_EQ (view->presetScreen.currentPresetIndex(), 4);

    view->presetMenuResult (1001);
    EXPECT_TRUE (message().startsWith ("VIBE: "));

    view->presetMenuResult (1000);
    EXPECT_EQ (message(), "INIT");
    auto* rate = processor->parameters.getParameter (qsParamId::rate);
    EXPECT_FLOAT_EQ (rate->getValue(), rate->getDefaultValue());

    // -1 means that no preset is loaded. The browser passes the index itself, without the menu's
    // offset of 1, so 29 stays 29.
    processor->currentPreset.store (-1);
    view->presetScreen.onLoadPreset (29);
    EXPECT_EQ (processor->currentPreset.load(), 29);
    view->presetScreen.onInit();
    EXPECT_EQ (message(), "INIT");

    const int before = queuedSounds();
    view->presetScreen.onSound (76);
    EXPECT_EQ (queuedSounds(), before + 1);

    // The dice of the menu and the browser, and a preset id past the table, change no preset.
    processor->currentPreset.store (3);
    // The ids run from 1 to the size of the table, so this is the first one past it and would
    // index one element beyond the end.
    view->presetMenuResult ((int) factoryPresets().size() + 1);
    EXPECT_EQ (processor->currentPreset.load(), 3);
    EXPECT_EQ (gestures.begins, gestures.ends);

    view->pageButtonClicked (QSMainView::presetsButton);
    EXPECT_TRUE (view->presetScreen.isVisible());
    // The browser is centred across the view: 404 + 512 / 2 = 660, half of 1320.
    EXPECT_EQ (view->presetScreen.getBounds(), juce::Rectangle<int> (404, 92, 512, 272));
    view->backOut();
    EXPECT_FALSE (view->presetScreen.isVisible());
}

TEST_F (MainViewControlsTable, BackOutClosesOneLevelAtATime)
{
    // Opens four levels at once: the sticker book, the big screen, the player and the save picker.
    // Each backOut() below must close exactly one of them, the picker first and the player last,
    // and leave the rest open.
    view->openStickerBook();
    view->toggleBigScreen();
    view->player.barOpen = view->player.libraryOpen = true;
    view->screenOverlay.isOpen = true;

    view->backOut();
    EXPECT_FALSE (view->screenOverlay.isPickerOpen());
    EXPECT_TRUE (view->stickerBook.isVisible());
    view->backOut();
    // Checks the open flag and not isVisible(), since the book may still be on the screen while it
    // slides away.
    EXPECT_FALSE (view->stickerBook.open) << "the book slides away";
    EXPECT_TRUE (view->playState.bigScreen);
    view->backOut();
    EXPECT_FALSE (view->playState.bigScreen);
    EXPECT_TRUE (view->player.isOpen());
    view->backOut();
    EXPECT_FALSE (view->player.isOpen());

    // Starts from another page and a view other than 0, to show that going live changes the page
    // but keeps the chosen view.
    view->showPage (2);
    view->visuals.setView (7);
    view->showLiveView();
    EXPECT_EQ (view->settings.page, 0);
    EXPECT_EQ (message(), "LIVE VIEW  -  " + juce::String (screenViewNames[7]));
}

TEST_F (MainViewControlsTable, PeeledShellStickersUnlockThemselvesAndASeededBonus)
{
    // The generator the bonus must come from: 48 bits, multiplier 0x5DEECE66D, addend 11.
    auto bonusFor = [] (std::int32_t id, int skinSeed)
    {
        // The widening to 64 bits comes before the multiplication, so a large skin seed cannot
        // overflow. For seed 4321 and sticker 77 the start value is 4321 * 17 + 77 = 73534. The
        // mask keeps the low 48 bits, also for a negative sum.
        std::uint64_t seed = (std::uint64_t) ((std::int64_t) skinSeed * 17 + id) & 0xffffffffffffull;
        seed = (seed * 0x5DEECE66Dull + 11) & 0xffffffffffffull;
        // Takes the upper 32 of the 48 bits. Multiplying by 25 and shifting right by 32 maps them
        // evenly to 0..24, so a design d gives a bonus between 40 + 25d and 64 + 25d. For d = 1
        // that is 65 to 89.
        const auto out = (std::uint32_t) (seed >> 16);
        return (std::int32_t) (((std::uint64_t) out * 25) >> 32) + stickerDesign (id) * 25 + 40;
    };

    auto& s = view->settings;
    s.skinSeed = 4321;
    // Owned stickers are stored as text. One unrelated sticker is owned already, so that the
    // unlock has to add to a list that is not empty.
    s.stickersOwned = { "10" };
    s.featuresUsed = 0;
    const std::int32_t id = 77;
    const auto bonus = bonusFor (id, s.skinSeed);
    // Compares the view's function with the separate calculation above. The bonus must stay the
    // same for a given sticker and skin seed, so a change to either formula fails here.
    EXPECT_EQ (QSMainView::stickerBonusFor (id, s.skinSeed), bonus);

    view->stickerPeeled (id, false);
    EXPECT_TRUE (s.stickersOwned.contains ("77"));
    EXPECT_TRUE (s.stickersOwned.contains (juce::String (bonus)));
    EXPECT_TRUE (message().startsWith ("STICKER UNLOCKED: ")) << message();
    EXPECT_TRUE (message().contains (" + "));
    EXPECT_NE (s.featuresUsed & 0x80, 0);
    EXPECT_EQ (view->queuedUiNotes.size(), 1u);

    // Owned already, or put on by the user: nothing more, and no message.
    for (bool byUser : { false, true })
    {
        view->screenMessage = {};
        const auto owned = s.stickersOwned;
        // The first round peels the sticker that was just unlocked, and the second one a sticker
        // that is not owned but was put on by the user. Both must leave the list of owned stickers
        // alone.
        view->stickerPeeled (byUser ? 5 : id, byUser);
        EXPECT_EQ (s.stickersOwned, owned);
        EXPECT_EQ (message(), "");
    }
}

// A host that moves a parameter while the view holds a gesture open must not leave the gesture open.
TEST_F (MainViewControlsTable, HostChangesDuringAGestureLeaveNoGestureOpen)
{
    auto* perfX = processor->parameters.getParameter (qsParamId::perfX);
    // Starts the counts from zero, so the numbers below belong to this one hold.
    gestures = {};
    view->pad.onStickHeld (0, true);
    perfX->setValueNotifyingHost (0.9f); // the host's automation arrives mid-drag
    view->pad.onStickMoved (0, 0.2f, 0.1f);
    view->pad.onStickHeld (0, false);
    // Over the whole hold two gestures are opened and both are closed, although the host's value
    // arrived between the press and the release.
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);

    // Host automation of the buttons' parameters moves them without a gesture or a message of their own.
    view->screenMessage = {};
    // setValueNotifyingHost() opens no gesture by itself, so a view that answered it with one of
    // its own would show in the counts.
    processor->parameters.getParameter (qsParamId::autoGain)->setValueNotifyingHost (1.0f);
    // The moment parameters are not in this engine: WHEN IT LANDS skips them and changes nothing.
    for (int which : { 0, 1, 2, 3, -1 })
        view->landClicked (which);
    EXPECT_EQ (gestures.begins, gestures.ends);
    EXPECT_EQ (message(), "");
}

TEST_F (MainViewControlsTable, StickerBookPlacesOnAnOpenSpotAndCancelsADrag)
{
    // The number of stickers at the start is read and not assumed, and only the difference is
    // checked.
    const auto before = view->settings.customStickers.size();
    // The book gives only the sticker's id here and no position, so the view has to find the spot
    // itself.
    view->stickerBook.onStick (7);
    EXPECT_TRUE (message().startsWith ("STUCK IT ON: ")) << message();
    EXPECT_EQ (view->settings.customStickers.size(), before + 1);

    // The first move already makes the drag active, with no separate call to start it. Cancelling
    // must end it without placing the sticker.
    view->stickerBook.onDragMove (7, { 600.0f, 700.0f });
    EXPECT_TRUE (view->overlayState.stickerDrag.active);
    view->stickerBook.onDragCancel();
    EXPECT_FALSE (view->overlayState.stickerDrag.active);
    EXPECT_EQ (view->settings.customStickers.size(), before + 1) << "a cancelled drag sticks nothing";
}

TEST_F (MainViewControlsTable, PresetBrowserStepsTheTouchpadLockAsideAndTheTourDemoIsStandaloneOnly)
{
    view->enterZones (1);
    view->toggleBigScreen();
    // Cleared by hand just before the call, so that the true found below can only come from
    // openPresetScreen().
    view->reenterTouchpadLock = false;
    view->openPresetScreen();
    EXPECT_FALSE (view->playState.bigScreen);
    // -1 means that no zone mode is active.
    EXPECT_EQ (view->playState.zoneMode, -1);
    EXPECT_TRUE (view->reenterTouchpadLock) << "the lock comes back once the screen is clear";

    // No preset and a volume of 0.9 are start values that the tour demo would visibly change.
    processor->currentPreset.store (-1);
    view->settings.bgmVolume = 0.9f;
    view->startTour (true);
    EXPECT_EQ (processor->currentPreset.load(), -1) << "a project's sound in a host is never replaced";
    EXPECT_FLOAT_EQ (view->settings.bgmVolume, 0.9f);

    // The fixture's processor is a plugin one, so the standalone half needs its own processor and
    // view.
    auto standaloneProcessor = editortest::makeProcessor (true);
    QSMainView standaloneView (*standaloneProcessor);
    standaloneView.settings.bgmVolume = 0.9f;
    standaloneView.startTour (true);
    // Stops the test if no preset was loaded, because -1 cast to size_t would index far outside
    // the preset table.
    ASSERT_GE (standaloneProcessor->currentPreset.load(), 0);
    EXPECT_STREQ (factoryPresets()[(size_t) standaloneProcessor->currentPreset.load()].name, "SAVE SCREEN");
    EXPECT_FLOAT_EQ (standaloneView.settings.bgmVolume, 0.5f);
    // The lowered volume must reach the processor too, since the setting alone does not change
    // what the processor holds.
    EXPECT_FLOAT_EQ (standaloneProcessor->musicVolume.load(), 0.5f);
}
