/*
 * Turns clicks on the main view's buttons, presets and save slots into processor changes, settings
 * changes and feedback. A button group hands its enum value to one handler, which acts on the
 * processor or the settings and then usually posts a screen message, at times with a burst, notes
 * or rumble. Where a handler saves settings, it does so before the view or the window is told to
 * apply them. Recording, the A/B side and slot contents live in the processor; the view mirrors
 * the selected slot, the recording flag and the path on the drag chip. Several handlers read a
 * button's toggle state as the new value, so those buttons must flip themselves before the handler
 * runs.
 */
#include "ui/editor/QSMainView.h"

#include "skins/locker/SkinLocker.h"
#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "engine/SaveSlots.h"
#include "input/PadEngine.h"
#include "input/RumbleOutput.h"
#include "ui/look/ThemeTables.h"

namespace
{
// Slots count from 0 in code and from 1 on screen, so slot 0 reads "1".
juce::String slotNumber (int slot)
{
    return juce::String (slot + 1);
}

bool rightClick()
{
    // Takes the modifier state JUCE holds at the moment of the call, so the handlers need no mouse
    // event passed in.
    return juce::ModifierKeys::getCurrentModifiers().isRightButtonDown();
}
}

// True for a mouse drag on this knob or, while a pad frame is running, for the knob the right
// stick is tuning. Any other source of a change gives false, which keeps knobValueChanged from
// acting on it.
bool QSMainView::isUserTurningKnob (int knob) const
{
    if (knobBeingDragged == knob)
        return true;
    if (! padFrameRunning)
        return false;
    // The pad's right stick tunes the knob picked in the knob zones, or else in the open toggle menu.
    const int mode = playState.zoneMode;
    // Modes 0 and 2 each keep their own pick, in zonePicked[0] and zonePicked[1]. In mode 2 with
    // zonePicked[1] at 5, knob 5 gives true and knob 4 false. Other modes go on to the toggle
    // menu, whose pick counts only while it is open.
    if (mode == 0 || mode == 2)
        return padMenu.zonePicked[mode == 2 ? 1 : 0] == knob;
    return playState.toggleMenuOpen && padMenu.picked == knob;
}

// With MIX at zero a turned knob could not be heard, so the first turn by hand raises MIX to 100%.
// After that mixHintShown holds it back, and a MIX the user takes down again stays down.
void QSMainView::knobValueChanged (int knob)
{
    auto& mix = knobs[7];
    if (mix.getValue() > 0.001 || mixHintShown || ! isUserTurningKnob (knob))
        return;
    // Raised before setValue, because the synchronous notification runs listeners inside that call
    // and a re-entry must find the flag already set.
    mixHintShown = true;
    {
        // One gesture of its own for the host.
        juce::Slider::ScopedDragNotification gesture (mix);
        // Sent synchronously so the new value goes out while the gesture is still open; the
        // gesture ends at the closing brace.
        mix.setValue (1.0, juce::sendNotificationSync);
    }
    showScreenMessage ("MIX UP TO 100% SO YOU HEAR IT");
}

void QSMainView::stickMixChanged (int knob)
{
    // Index 0 is the left stick and 1 the right; anything else would index past the flash array.
    if (! juce::isPositiveAndBelow (knob, 2))
        return;
    // Each change puts the flash back to its full 1.2, and only the area around that one stick is
    // repainted.
    stickMixFlash[(size_t) knob] = 1.2f;
    pad.repaint (stickFlashBounds (knob == 1));
}

void QSMainView::buttonBurst (juce::Component& button)
{
    // The button's bounds are relative to its parent, so the page's own position is added. This
    // holds for buttons placed directly on systemPage; one nested deeper would burst in the wrong
    // place.
    const auto area = button.getBounds().toFloat() + systemPage.getPosition().toFloat();
    fxOverlay.emitBurst (area, lookRecord.skinColour, 0xffffffff, 70);
}

void QSMainView::screenButtonClicked (ScreenButton which)
{
    auto& button = screenButtons[(size_t) which];
    switch (which)
    {
        case fourUpButton:
            // The button has flipped itself by now, so its state is the new setting and must not
            // be inverted again.
            settings.quadView = button.getToggleState();
            settings.save();
            showScreenMessage (settings.quadView ? "4-UP VIEW" : "SINGLE VIEW");
            // The split changes the layout, so the bounds are worked out again before the repaint.
            resized();
            repaint();
            break;
        case helpButton:
            // The setting is the source for this switch, not the button's toggle state, so it is
            // inverted directly.
            settings.tipsOn = ! settings.tipsOn;
            settings.save();
            overlay.refreshRows();
            overlay.repaint();
            applySettings();
            showScreenMessage (settings.tipsOn ? "TOOLTIPS ON - HOVER ANYTHING" : "TOOLTIPS OFF");
            break;
        case fullScreenButton:
            toggleBigScreen();
            break;
        case shuffleButton:
            shuffleQuadViews();
            break;
    }
}

void QSMainView::pageButtonClicked (PageButton which)
{
    switch (which)
    {
        case nextViewButton:
            setScreenView ((visuals.currentView() + 1) % screenViewCount, true);
            break;
        case shellButton:
        {
            // Steps through finishes 0 to 20 in a ring. Finish 18 is passed over, since it is the
            // one that needs a skin seed: 17 goes to 19. From 19 the next is 20 if that is owned
            // and 0 if not, and from 20 the remainder gives 0.
            int shell = (settings.shell + 1) % 21;
            if (shell == 18)
                shell = 19;
            if (shell == 20 && ! overlay.isFinishOwned (20)) // the signature finish only once it is earned
                shell = 0;
            settings.shell = shell;
            settings.save();
            applySettings();
            showScreenMessage ("SHELL: " + juce::String (shellFinishName (shell)));
            break;
        }
        case manualButton:
            // Closes whichever overlay page is open, not just the manual.
            if (overlay.isOpen())
                overlay.closeOverlay();
            else
                overlay.openPage (-1);
            break;
        case settingsButton:
            overlay.shownFinish = -1;
            overlay.openPage (17);
            break;
        case presetsButton:
            openPresetScreen();
            break;
        case musicButton:
            toggleMusicPlayer();
            break;
    }
}

void QSMainView::soundButtonClicked (SoundButton which)
{
    auto& button = soundButtons[(size_t) which];
    switch (which)
    {
        case loadScreenButton:
            processor->loadScreenOn.exchange (button.getToggleState());
            break;
        case autoViewButton:
        {
            const int stored = settings.autoCycle;
            // Off stores 0. On keeps a positive value such as 5, turns a negative one into 1 and
            // turns 0 into 2. Since off overwrites the old value, switching off and on again
            // through this button ends at 2.
            settings.autoCycle = ! button.getToggleState() ? 0 : (stored == 1 || stored < 0) ? 1 : stored != 0 ? stored : 2;
            settings.save();
            showScreenMessage (settings.autoCycle > 0 ? "AUTO VIEW ON" : "AUTO VIEW OFF");
            break;
        }
        case rndFxButton:
            processor->randomizeFx();
            buttonBurst (button);
            showScreenMessage ("FX RANDOMIZED");
            break;
        case rndFlipButton:
            processor->randomizeFlips();
            buttonBurst (button);
            showScreenMessage ("FLIPS RANDOMIZED");
            break;
        case rndAllButton:
            // Runs the same two rolls as the buttons above, but with a single burst and message
            // for both.
            processor->randomizeFx();
            processor->randomizeFlips();
            buttonBurst (button);
            showScreenMessage ("EVERYTHING RANDOMIZED");
            break;
        case vibeButton:
            rollVibe();
            break;
        case cleanAbButton:
            processor->cleanAbOn.exchange (button.getToggleState());
            showScreenMessage (button.getToggleState() ? "CLEAN - SAME LOUDNESS, NO FX" : "FX BACK ON");
            break;
        case oversampleButton:
            // A left click steps forward and a right click back. stepChoiceParameter wraps at the
            // ends and posts the message itself.
            stepChoiceParameter (qsParamId::os, rightClick() ? -1 : 1);
            break;
        case aliasButton:
            stepChoiceParameter (qsParamId::alias, rightClick() ? -1 : 1);
            break;
        case autoGainButton:
            // The attachment sends begin, change and end together, so a host sees one finished
            // edit.
            if (autoGainAttachment != nullptr)
                autoGainAttachment->setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
            showScreenMessage (button.getToggleState() ? "AUTO GAIN ON - LOUDNESS MATCHED" : "AUTO GAIN OFF");
            break;
    }
}

void QSMainView::resetGameButtonClicked (ResetGameButton which)
{
    if (which == resetUiButton)
    {
        resetUi();
        return;
    }
    if (which == gyroGlideButton || which == starzyButton)
    {
        which == gyroGlideButton ? toggleGyroGlide() : toggleStarzy();
        return;
    }
    if (which == rollSkinButton)
    {
        // The locker's ROLL button always rolls anew: nothing is left to clear before it.
        overlay.openLockerWithMessage ("ROLL A NEW SKIN");
        if (overlay.skinLocker != nullptr)
            overlay.skinLocker->repaint();
        // The callback is tested first, as calling an empty one would throw.
        if (onWindowShapeChanged)
            onWindowShapeChanged();
        return;
    }
    if (which != resetKnobsButton)
        return;

    // The parameters go back to their defaults before the feedback starts; the bursts, notes and
    // rumble below change no sound settings.
    processor->resetAllParameters();
    for (auto& knob : knobs)
        fxOverlay.emitBurst (knob.getBounds().toFloat(), lookRecord.skinColour, 0xffffffff, 14);
    for (auto& knob : stickMixKnobs)
        fxOverlay.emitBurst (knob.getBounds().toFloat(), lookRecord.skinColour, 0xffffffff, 8);
    // A falling line in steps of five semitones, stopping before it would drop below note 70.
    float delay = 0.0f;
    // Queues notes 84, 79 and 74 with delays of 0, 0.06 and 0.12. The next would be 69, which ends
    // the loop.
    for (int note = 84; note >= 70; note -= 5, delay += 0.06f)
        queueUiNote (delay, note, 0.3f, 0.25f);
    rumblePulse (0.35f, 90);
    showScreenMessage ("ALL KNOBS RESET");
}

void QSMainView::collectionButtonClicked (CollectionButton which)
{
    if (which == buttonsButton)
    {
        // openButtonsPanel calls onWindowShapeChanged itself, so this branch returns before the
        // shared call at the end.
        openButtonsPanel();
        return;
    }
    if (which == stickerBookButton)
    {
        // The book counts as showing only when it is both visible and open; in any other state a
        // click opens it.
        if (stickerBook.isVisible() && stickerBook.open)
            stickerBook.close();
        else
            openStickerBook();
        return;
    }

    if (which == skinLockerButton)
    {
        if (overlay.isLockerShowing())
        {
            // The locker is hidden and the overlay closed together, so one click takes both away.
            overlay.skinLocker->setVisible (false);
            overlay.closeOverlay();
        }
        else
        {
            overlay.openLockerWithMessage ({});
        }
    }
    else if (which == dropRatesButton)
    {
        overlay.openLockerWithMessage ({});
        // The odds are drawn by the locker object, so the overlay is opened first and the pointer
        // checked after that.
        if (overlay.skinLocker != nullptr)
            overlay.skinLocker->showOdds (true);
    }
    else if (which == saveSkinButton)
    {
        // Brings up the same page as the settings button, on tab 0, before the worn skin is saved.
        overlay.shownFinish = -1;
        overlay.openPage (17);
        overlay.showTab (0);
        overlay.saveCurrentSkinToLocker();
    }
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::systemButtonClicked (SystemButton which)
{
    if (which == audioSetupButton)
    {
        showAudioSetup();
    }
    else if (which == inputButton)
    {
        // The processor's flag decides, not the button: it is read, inverted and written back, and
        // then the label and message follow the new value.
        const bool on = ! processor->inputOn.load();
        processor->inputOn.exchange (on);
        systemButtons[inputButton].setButtonText (on ? "INPUT: ON" : "INPUT: MUTED");
        showScreenMessage (on ? "INPUT ON - USE HEADPHONES" : "INPUT MUTED");
    }
    else if (which == shapedWindowButton)
    {
        settings.shapedWindow2 = systemButtons[shapedWindowButton].getToggleState();
        // Window mode 2 and the shaped window exclude each other, so switching the shape on takes
        // mode 2 back to 0. Switching it off leaves the mode alone.
        if (settings.windowMode == 2 && settings.shapedWindow2)
            settings.windowMode = 0;
        settings.save();
        showScreenMessage (settings.shapedWindow2 ? "SHAPED WINDOW ON - DRAG IT BY THE SHELL" : "NORMAL WINDOW");
        if (onWindowModeChanged)
            onWindowModeChanged();
    }
}

void QSMainView::onlineButtonClicked (OnlineButton which)
{
    switch (which)
    {
        case allowMessagesButton: toggleAllowMessages(); break;
        case usageStatsButton: toggleUsageStats(); break;
        case checkUpdatesButton: checkForUpdates (true); break;
        case systemUpdateButton: downloadOrOpenUpdate(); break;
    }
}

void QSMainView::eraButtonClicked (int era)
{
    // Accepts 0 to 7, which keeps the eraNames lookup below inside its range.
    if (! juce::isPositiveAndBelow (era, 8))
        return;
    processor->applyEra (era);
    eraBurst (era);
    showScreenMessage ("ERA: " + eraNames[era]);
}

void QSMainView::accuracyClicked()
{
    // featuresUsed gathers one bit per feature: 0x1 here, 0x2 for motion sync and 0x4 for motion
    // recording. These three handlers set it in memory without a save of their own.
    settings.featuresUsed |= 0x1;
    showScreenMessage (accuracyButton.getToggleState() ? "ACCURACY MODE: ON" : "ACCURACY MODE: OFF");
}

void QSMainView::motionSyncClicked (int)
{
    // Relabels both bars at once, so the index of the clicked bar is not needed.
    updateMotionBarButtons();
    settings.featuresUsed |= 0x2;
}

void QSMainView::motionRateClicked (int bar)
{
    stepMotionDivision (bar, rightClick() ? -1 : 1);
}

void QSMainView::motionLoopClicked (MotionLoopButton which)
{
    static const char* const recMessages[3] { "MOTION REC: MOVE THE LEFT STICK", "MOTION REC: MOVE THE RIGHT STICK",
                                              "MOTION REC: MOVE BOTH STICKS" };
    switch (which)
    {
        // The enum values 0, 1 and 2 plus one give a mask of sticks: 1 for left, 2 for right, 3
        // for both. The same values index recMessages, so the order of these three must not
        // change.
        case recLeftButton:
        case recRightButton:
        case recDualButton:
            // The mask goes first: the chain reads it once it sees the armed state.
            processor->motionRecMask.exchange ((int) which + 1);
            processor->motionState.exchange (1);
            processor->motionPaused.exchange (false);
            settings.featuresUsed |= 0x4;
            showScreenMessage (recMessages[(int) which]);
            break;
        case loopBarsButton:
            // Goes round three loop lengths: index 0 to 1, 1 to 2 and 2 back to 0.
            // setParameterValue is handed the plain index, not a value from 0 to 1.
            if (auto* bars = dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter (qsParamId::motionBars)))
                processor->setParameterValue (qsParamId::motionBars, (float) ((bars->getIndex() + 1) % 3));
            updateMotionBarButtons();
            break;
        case clearLoopButton:
            // State and mask drop before the playback values are zeroed, so the loop is already
            // marked as stopped when its last values go.
            processor->motionState.exchange (0);
            processor->motionMask.exchange (0);
            for (auto& v : processor->motionPlayback)
                v.exchange (0.0f);
            processor->motionPaused.exchange (false);
            for (int stick = 0; stick < 2; ++stick)
            {
                // A stick the mouse holds or that is latched stays where it is; its parameters still go home.
                const auto at = pad.getStick (stick);
                // The two offsets are added without sign, so a stick at (0.0002, 0.0002) sums to
                // 0.0004, counts as centred and is not moved.
                if (! pad.isStickHeld (stick) && ! pad.stickStuck[(size_t) stick] && std::abs (at.x) + std::abs (at.y) >= 0.0005f)
                {
                    // The first repaint covers the place the stick leaves, the one after setStick
                    // the place where it arrives.
                    pad.repaintStick (stick);
                    pad.setStick (stick, 0.0f, 0.0f);
                    pad.repaintStick (stick);
                }
                setStickParameters (stick, 0.0f, 0.0f);
            }
            showScreenMessage ("MOTION CLEARED");
            break;
    }
}

void QSMainView::swatchClicked (int swatch)
{
    // Must stay in the same order as swatchColours in labelControls, which paints the buttons;
    // otherwise a click would give a colour other than the one shown.
    static const juce::uint32 colours[5] { 0xff3d7bff, 0xffff3d5a, 0xff3dff8b, 0xffa45bff, 0xffff9a3d };
    // The swatches form a radio group, so one going on puts another out. The toggle test lets just
    // the swatch that is now lit set the colour.
    if (! juce::isPositiveAndBelow (swatch, 5) || ! lightBarSwatches[(size_t) swatch].getToggleState())
        return;
    lookRecord.skinColour = colours[swatch];
    applyThemeColour();
}

void QSMainView::takeControlClicked()
{
    // The engine zeroes its press counters with the claim, so presses meant for another view never arrive here.
    QSPadEngine::getInstance().claimPad (padClientId, false);
    showScreenMessage ("THIS GLIMMERKNOLL HAS THE CONTROLLER");
    repaint();
}

void QSMainView::layerClicked()
{
    setFilterLayer (! filterLayerOn, false);
}
void QSMainView::landClicked (int which)
{
    static const char* const ids[3] { "mo_q_pause", "mo_q_load", "mo_q_over" };
    if (! juce::isPositiveAndBelow (which, 3))
        return;
    if (auto* p = processor->parameters.getParameter (ids[which]))
    {
        // The three choices sit at 0, 0.5 and 1. A value of 0.5 becomes step 1, moves to step 2
        // and is sent as 1.0; from 1.0 the remainder wraps to 0.
        const int step = juce::roundToInt (p->getValue() * 2.0f);
        setValueAsGesture (*p, (float) ((step + 1) % 3) * 0.5f);
    }
    tickLayersAndMoments (0.0f);
}
void QSMainView::mediaClicked()
{
    player.barOpen = ! player.barOpen;
    // The library follows the bar, so a click opens or closes the two together.
    player.libraryOpen = player.barOpen;
}

void QSMainView::toggleMusicPlayer()
{
    const bool close = player.isBigOpen();
    // Whatever mix of states the two flags were in, both end up with the same value.
    player.barOpen = player.libraryOpen = ! close;
}

void QSMainView::presetDisplayClicked()
{
    showPresetMenu();
}

//==============================================================================
// Factory presets.

void QSMainView::stepPreset (int delta)
{
    const int count = (int) factoryPresets().size();
    if (count <= 0)
        return;

    int current = processor->currentPreset.load();
    // With no preset loaded, start just outside the list so the first step lands on an end: +1
    // from -1 gives 0, and -1 from count gives the last preset.
    if (current < 0)
        current = delta > 0 ? -1 : count;

    // Wraps at both ends: with 30 presets, -1 from 0 gives 29 and +1 from 29 gives 0. A C++
    // remainder can be negative, so count is added again before the second one for larger steps
    // back.
    loadFactoryPreset (((count + current + delta) % count + count) % count);
}

// Feedback comes only after the processor has accepted the preset, so a refused index is never
// used to look up the list below.
void QSMainView::loadFactoryPreset (int index)
{
    if (! processor->applyPreset (index, true))
        return;

    // Tells the host that the current program changed, so it can update what it displays.
    processor->updateHostDisplay (juce::AudioProcessor::ChangeDetails().withProgramChanged (true));

    const auto skin = juce::Colour (lookRecord.skinColour);
    // Keeps 62.5% of each channel's distance to white. A channel at 61 is 194 away, of which 121
    // remain, so it becomes 134.
    auto towardsWhite = [] (juce::uint8 c) { return (juce::uint8) (255 - (int) ((255 - c) * 0.625f)); };
    const auto light = juce::Colour (towardsWhite (skin.getRed()), towardsWhite (skin.getGreen()),
                                     towardsWhite (skin.getBlue()), skin.getAlpha());
    fxOverlay.emitBurst (presetDisplay.getBounds().toFloat(), skin.getARGB(), light.getARGB(), 40);
    presetDisplay.repaint();

    const auto& preset = factoryPresets()[(size_t) index];
    showScreenMessage (juce::String (preset.category) + ": " + preset.name);
    recordChallengeEvent (12, 1);
}

void QSMainView::stepChoiceParameter (const juce::String& parameterId, int delta)
{
    // The cast gives null for an unknown id or a parameter that is not a choice. Nothing is
    // stepped then, but the button texts are still refreshed.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter (parameterId)))
    {
        const int n = choice->choices.size();
        // With three choices, -1 from 0 gives 2 and +1 from 2 gives 0.
        const int next = ((n + choice->getIndex() + delta) % n + n) % n;
        processor->setParameterValue (parameterId, (float) next);

        static const char* const osHints[3] { "  (lightest on CPU)", "  (cleaner crunch)", "  (cleanest, most CPU)" };
        static const char* const aliasHints[3] { "  (raw + gritty)", "  (the classic sound)", "  (clean lofi)" };
        // Any id other than the oversampling one is announced as ALIAS, so another parameter
        // stepped through here would need its own label and hints.
        const bool os = parameterId == qsParamId::os;
        // The name comes from the parameter and the hint from a table of three. The index is
        // capped at 2, so a longer choice list repeats the last hint instead of reading past the
        // table.
        showScreenMessage (juce::String (os ? "OVERSAMPLE: " : "ALIAS: ") + choice->choices[next]
                           + (os ? osHints : aliasHints)[juce::jmin (next, 2)]);
    }
    refreshChoiceButtons();
}

//==============================================================================
// A/B compare.

void QSMainView::abClicked (int side)
{
    // A click on the side already heard ends here, without switch, burst or message.
    if (side == processor->getAbSide())
        return;

    processor->switchAb (side);
    auto& button = side == 0 ? abButtonA : abButtonB;
    fxOverlay.emitBurst (button.getBounds().toFloat(), lookRecord.skinColour, 0xffffffff, 30);
    showScreenMessage (side == 0 ? "LISTENING TO A" : "LISTENING TO B");
}

void QSMainView::copyAbClicked()
{
    // Read before the copy, so the message names the side the sound was taken from.
    const bool heardA = processor->getAbSide() == 0;
    processor->copyAbToOther();
    showScreenMessage (heardA ? "A COPIED TO B" : "B COPIED TO A");
}

//==============================================================================
// Save slots. The processor writes through a temporary file, so a failed save leaves the old slot whole.

void QSMainView::slotPicked (int slot)
{
    // An index out of range lands on the nearest valid slot. The view and the bay each keep the
    // selection and are set together; save, load and clear go by currentSlot.
    currentSlot = memoryBay.selectedSlot = juce::jlimit (0, numSaveSlots - 1, slot);
    showScreenMessage ("SLOT " + slotNumber (currentSlot) + " SELECTED");
}

void QSMainView::saveSlotClicked()
{
    const int s = currentSlot;
    if (processor->saveSlot (s))
    {
        // The second argument picks the kind of flash: 1 for saved, 2 for loaded, 3 for cleared.
        memoryBay.flashSlot (s, 1);
        showScreenMessage ("SAVED TO SLOT " + slotNumber (s));
    }
    else
    {
        showScreenMessage ("SAVE FAILED");
    }
    memoryBay.repaint();
}

void QSMainView::loadSlotClicked()
{
    const int s = currentSlot;
    // Empty slots are sorted out first, so a load that fails after this point is reported as
    // damaged data.
    if (! processor->isSlotUsed (s))
    {
        showScreenMessage ("SLOT " + slotNumber (s) + " IS EMPTY");
        return;
    }
    if (processor->loadSlot (s))
    {
        memoryBay.flashSlot (s, 2);
        showScreenMessage ("LOADED SLOT " + slotNumber (s));
    }
    else
    {
        showScreenMessage ("CORRUPT SAVE DATA");
    }
    memoryBay.repaint();
}

void QSMainView::clearSlotClicked()
{
    const int s = currentSlot;
    // Asked before the delete, so clearing a slot that was already empty reports success but does
    // not flash.
    const bool used = processor->isSlotUsed (s);
    processor->deleteSlot (s);
    // A file that would not go away is reported, not passed off as cleared, and gets no flash.
    if (processor->isSlotUsed (s))
    {
        showScreenMessage ("CLEAR FAILED");
    }
    else
    {
        if (used)
            memoryBay.flashSlot (s, 3);
        showScreenMessage ("SLOT " + slotNumber (s) + " CLEARED");
    }
    memoryBay.repaint();
}

//==============================================================================
// RESET UI.

void QSMainView::resetUi()
{
    // A running take is finished and written out rather than dropped, and the chip gets its path
    // only if the file exists.
    if (processor->isRecording())
    {
        const auto file = processor->saveRecording();
        if (file != juce::File() && file.existsAsFile())
            dragChip.filePath = file.getFullPathName();
    }
    recording = false;
    processor->loadScreenOn.exchange (false);
    fxOverlay.clear();

    for (int i = 0; i < 2; ++i)
    {
        pad.resetStick (i);   // centres the stick and its parameters inside one gesture
        const juce::Point<int> centre { i == 0 ? 470 : 850, 525 };
        // Covers 300 by 270 pixels around each stick. For the left one that is x from 320 to 620
        // and y from 375 to 645.
        pad.repaint (centre.x - 150, centre.y - 150, 300, 270);
    }
    screenFeed.steerX = 0.0f;
    screenFeed.steerY = 0.0f;
    playState.bigScreen = false;

    lookRecord.time = 0.0f;
    lookRecord.level = 0.0f;
    // The colour of the first swatch, which the loop below lights, so light bar and buttons agree.
    lookRecord.skinColour = 0xff3d7bff;

    // Set without notification, so swatchClicked does not run; applyThemeColour further down
    // applies the colour once.
    for (size_t i = 0; i < lightBarSwatches.size(); ++i)
        lightBarSwatches[i].setToggleState (i == 0, juce::dontSendNotification);
    currentSlot = memoryBay.selectedSlot = 0;
    overlay.closeOverlay();
    player.barOpen = player.libraryOpen = false;
    bootScreen.reset();
    queuedUiNotes.clear();
    screenGlitch = 0.0f;

    if (visuals.currentView() != 5)
        visuals.setView (5);
    settings.lastView = 5;

    // Page, layout and theme are rebuilt after the state above has been reset, so they start from
    // the new values.
    showPage (0);
    resized();
    applyThemeColour();
    grabKeyboardFocus();
    showScreenMessage ("UI RESET");
}

void QSMainView::toggleRecording()
{
    rumblePulse (0.5f, 150);
    // The processor knows whether a take is running. The view's recording flag is a copy, brought
    // into line in both branches.
    if (processor->isRecording())
    {
        // The chip offers the take only once saveRecording has written the whole file.
        const auto file = processor->saveRecording();
        recording = false;
        // An empty path and a path without a file both mean there is no take to offer, and the
        // chip keeps the path it had.
        if (file == juce::File() || ! file.existsAsFile())
        {
            showScreenMessage ("NOTHING RECORDED");
        }
        else
        {
            dragChip.filePath = file.getFullPathName();
            showScreenMessage ("SAVED - DRAG IT INTO YOUR DAW");
        }
    }
    else
    {
        processor->startRecording();
        recording = true;
        recordChallengeEvent (5, 1);
        showScreenMessage ("RECORDING...");
    }
    dragChip.repaint();
}
