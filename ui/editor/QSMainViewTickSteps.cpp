/*
 * Advances the view by one frame in small steps that the tick calls in a fixed order, most of them
 * taking the frame time dt in seconds. tickCommonSteps comes first; then either tickLocker or the
 * play steps run, and both ways end in finishTick. Slower work is spaced out with
 * tickState.tickCount, so its pace follows the timer rate. Many steps compare the processor's or a
 * panel's state with what was last shown, and repaint or report a new window shape only on a
 * difference.
 */
#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "input/PadEngine.h"
#include "mascot/StarBuddy.h"
#include "skins/model/SkinColours.h"
#include "ui/i18n/Translate.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

// The tick's own steps: the work every showing tick does before it branches, the skin locker's short tick, and
// the play tick's follow-ups that keep the view's controls in line with the processor.

namespace
{
void setTextIfChanged (juce::Button& b, const juce::String& text)
{
    if (b.getButtonText() != text)
        b.setButtonText (text);
}

// Without a notification the button's listeners stay quiet, so copying the processor's state onto
// a button does not act like a click by the user.
void setToggleIfChanged (juce::Button& b, bool on)
{
    if (b.getToggleState() != on)
        b.setToggleState (on, juce::dontSendNotification);
}
} // namespace

// The masks use 1 for the left stick, 2 for the right and 3 for both. ARMED and RECORDING need
// target to equal bits exactly, so during a dual take (target 3) only the DUAL button shows them.
// With recorded 1 and state 3, bits 1 gives RE-REC LEFT, but bits 3 gives REC DUAL, because 1 & 3
// is not 3.
juce::String QSMainView::motionRecordLabel (int bits, int state, int target, int recorded)
{
    const juce::String name = bits == 1 ? "LEFT" : (bits == 2 ? "RIGHT" : "DUAL");
    if ((state == 1 || state == 2) && target == bits)
        return state == 1 ? "ARMED" : "RECORDING...";
    if ((recorded & bits) == bits && state == 3)
        return "RE-REC " + name;
    return "REC " + name;
}

// Steps that show, hide or move parts of the view call this so the window can follow the new
// outline. With no callback set it does nothing.
void QSMainView::shapeChanged()
{
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

//==============================================================================
// Before the branch.

void QSMainView::keepKeyboardFocus()
{
    if (bootScreen != nullptr)
        return;
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Focus on this view or one of its children is left alone, so typing in a child component is
    // not interrupted.
    if (focused != nullptr && (focused == this || isParentOf (focused)))
        return;
    // Focus is taken only while this window already has it, so another window or program does not
    // lose the keyboard.
    if (auto* peer = getPeer())
        if (peer->isFocused())
            grabKeyboardFocus();
}

void QSMainView::tickCommonSteps (float dt)
{
    const auto tickCount = tickState.tickCount;

    // The roaming STARZY comes out by itself once, after the tour, when the user chose to have it free.
    if (! buddyAutoShown && tickCount > 90 && settings.tourDone && ! isAnyPanelOpen())
    {
        // Set whether or not he comes out, so this happens at most once per view, and sending him
        // home later is not undone here.
        buddyAutoShown = true;
        if (settings.freeStarzy && ! overlay.isStarBuddyOnView())
        {
            overlay.setStarBuddyOnView (this, true);
            raiseOverlays();
            shapeChanged();
        }
    }
    if (resetGameButtons[starzyButton].getToggleState() != overlay.isStarBuddyOnView())
        refreshStarzyToggle();

    // Pad editing of the EQ page stays only while the touchpad lock holds the SYSTEM page.
    if (! (playState.zoneMode == 1 && settings.page == 2))
        eqEditTarget = -1;
    if (systemPage.isVisible())
    {
        // The page eases toward where the wheel or a drag sent it.
        const float gap = systemPage.scrollTarget - systemPage.scrollOffset;
        // At 60 frames a second each frame closes 14/60, about 23 %, of the remaining gap. The
        // factor stops at 1 so a long frame cannot overshoot, and a gap of 0.3 or less is left
        // alone, which ends the movement.
        if (std::abs (gap) > 0.3f)
            systemPage.scrollOffset += gap * juce::jmin (1.0f, 14.0f * dt);
        // The layout is redone only when the rounded offset differs from systemLaidOutScroll:
        // going from 10.2 to 10.4 costs nothing, going on to 10.6 does.
        if (juce::roundToInt (systemPage.scrollOffset) != systemLaidOutScroll)
            layoutSettingsPage();
        if (tickCount % 6 == 0)
            refreshEqPage();
    }

    // The sticker book gives way to the settings overlay and the big media player.
    if (stickerBook.isVisible())
    {
        if (stickerBook.open && (overlay.isOpen() || player.isBigOpen()))
            stickerBook.close();
        else if (stickerBook.previewSticker() != StickerBook::noSticker && tickCount % 2 == 0)
            repaint (stickerPopupBounds().expanded (12.0f).getSmallestIntegerContainer());
    }

    // One minute of showing view is one percent of star dust and one unit of the play-time challenge.
    starDustSeconds += dt;
    if (starDustSeconds >= 60.0f)
    {
        // Subtracting keeps the remainder, so 60.02 s leaves 0.02 s for the next minute. dt is at
        // most 0.05 s, so one tick cannot complete two minutes.
        starDustSeconds -= 60.0f;
        addStarDust (1);
        recordChallengeEvent (8, 1);
    }

    tickEffects (dt);

    // A page change slides the old page's picture away in 0.24 s.
    if (pageFx.isVisible())
    {
        // The cap makes progress land on exactly 1, and the same tick then hides the effect and
        // lets the old picture go.
        pageFx.progress = juce::jmin (1.0f, pageFx.progress + dt / 0.24f);
        pageFx.repaint();
        if (pageFx.progress >= 1.0f)
        {
            pageFx.setVisible (false);
            pageSnapshot = {};
        }
    }

    // Counted in ticks and not in seconds: 60 units last 1 s at a 60 Hz timer and 3 s at 20 Hz.
    if (screenMessageLife > 0)
        --screenMessageLife;
}

//==============================================================================
// The skin locker covers the play screen: only what must keep running is advanced.

void QSMainView::tickLocker (float dt)
{
    auto& o = overlayState;
    const auto strip = statusStripBounds();
    // tickHints does not run while the locker shows, so both prompts are put out here. Testing the
    // flag first limits the repaint to the tick that clears it.
    if (o.plugPromptOn)
    {
        o.plugPromptOn = false;
        repaint (strip.expanded (4.0f).getSmallestIntegerContainer());
    }
    if (o.touchpadHintOn)
    {
        o.touchpadHintOn = false;
        repaint (strip.expanded (160.0f, 6.0f).getSmallestIntegerContainer());
    }

    // The intro has to go on under the locker too: until bootScreen is reset, tickUpdates shows no
    // card and keepKeyboardFocus takes no focus.
    if (bootScreen != nullptr)
    {
        bootScreen->tick (dt);
        if (bootScreen->isDone())
        {
            removeChildComponent (bootScreen.get());
            bootScreen.reset();
        }
    }

    handleControllerFrame();
    overlay.tick (dt);
    placeCardOccluder();
    player.tick (dt);

    playQueuedUiNotes (dt);
    // Keeps the beat clock, the developer panel and the roaming STARZY running while the locker is
    // open.
    finishTick (dt);
}

//==============================================================================
// The play tick's follow-ups.

void QSMainView::tickPlayStart (float dt)
{
    stickerClock += dt;

    if (stickerBook.isVisible() && tickState.tickCount % 3 == 0)
        stickerBook.repaint();
    // Visibility is read before the slide advances, so a new shape is reported only on the tick
    // where the slide itself shows or hides the book.
    const bool bookShown = stickerBook.isVisible();
    stickerBook.tickSlide (dt);
    if (bookShown != stickerBook.isVisible())
        shapeChanged();

    if (! shapedWindowOn() && settings.animationsActive() && tickState.tickCount % 3 == 0)
        repaint (0, 0, designWidth, 90);
}

void QSMainView::tickSkinWear (float dt)
{
    settings.skinWear += dt;
    // Wear grows with play ticks only, as the locker and a hidden view do not get here. 7200 s
    // give 0.25 and 28800 s give 1; the fraction is not capped here. The pad is redrawn only when
    // the level derived from it changes.
    skinWearFraction = settings.skinWear / 28800.0f;
    const int level = skinWearLevel();
    if (level != lastWearLevel)
    {
        lastWearLevel = level;
        pad.repaint();
    }
}

void QSMainView::tickBootScreen (float dt)
{
    if (bootScreen == nullptr)
    {
        // A settings file too big to read, or one that does not parse, says so once, when nothing covers the
        // SCREEN any more (the intro, then on a fresh start the language picker and the tour).
        if (settings.tooBigFile != AppSettings::TooBigFile::none && isPlayScreenClear())
        {
            showScreenMessage (settings.tooBigFile == AppSettings::TooBigFile::keptAside
                                   ? "SETTINGS FILE TOO BIG - KEPT ASIDE, STARTING FRESH"
                                   : "SETTINGS FILE TOO BIG - NOTHING GETS SAVED");
            // Reset so the next tick does not repeat the notice. If both notices are due, the
            // unreadable one waits for a later tick, as it sits in the else branch.
            settings.tooBigFile = AppSettings::TooBigFile::none;
        }
        else if (settings.unreadableFile != AppSettings::UnreadableFile::none && isPlayScreenClear())
        {
            showScreenMessage (settings.unreadableFile == AppSettings::UnreadableFile::keptAside
                                   ? "SETTINGS FILE UNREADABLE - KEPT ASIDE, STARTING FRESH"
                                   : "SETTINGS FILE UNREADABLE - NOTHING GETS SAVED");
            settings.unreadableFile = AppSettings::UnreadableFile::none;
        }
        return;
    }
    // The processor remembers the intro, so a reopened plug-in editor does not play it again.
    bootScreen->tick (dt);
    processor->bootIntroShown.store (true);
    if (bootScreen->isDone())
    {
        removeChildComponent (bootScreen.get());
        bootScreen.reset();
        // The tick calls keepKeyboardFocus only in the standalone program, so a plug-in editor
        // gets the keyboard here once the intro is over.
        if (showingNow())
            grabKeyboardFocus();
    }
}

void QSMainView::tickAutoView (float dt)
{
    const bool screenActive = (screenView.isVisible() && ! overlay.isOpen()) || overlay.holdsPadFocus();
    if (settings.autoCycle <= 0 || processor->loadScreenOn.load() || ! screenActive)
        return;
    static constexpr float periods[4] { 0.0f, 4.0f, 8.0f, 16.0f };
    // The timer stands still, without being cleared, while the screen is covered or the cycle is
    // off. An autoCycle of 2 waits 8 s; values above 3 are clamped to the 16 s entry. Entry 0 is
    // not reached because of the return above.
    autoViewTimer += dt;
    if (autoViewTimer >= periods[juce::jlimit (0, 3, settings.autoCycle)])
        setScreenView ((visuals.currentView() + 1) % screenViewCount, false);
}

void QSMainView::tickLightBar (float dt)
{
    auto& engine = QSPadEngine::getInstance();
    if (! settings.gamepad || ! engine.isPadOpen())
        return;
    const float level = juce::jlimit (0.0f, 1.0f, lookRecord.level);
    ledLevel += (level - ledLevel) * juce::jmin (1.0f, 10.0f * dt);
    // With sound the smoothed level maps to 0.35 up to 1, so a level of 0.5 gives 0.675; in near
    // silence a slow wave takes over. Switching the pad's effects off leaves 30 % of either, here
    // about 0.2.
    float brightness = level > 0.01f ? ledLevel * 0.65f + 0.35f : lookRecord.wave (0.25f, 0.0f) * 0.14f + 0.28f;
    if (! pad.fxOn)
        brightness *= 0.3f;
    const auto colour = juce::Colour (pad.lightBarColour);
    const auto shown = colour.withBrightness (colour.getBrightness() * juce::jlimit (0.05f, 1.0f, brightness));
    // The mask drops the alpha byte, leaving red, green and blue as 0xRRGGBB.
    engine.setLedColour (shown.getARGB() & 0xffffffu);
}

void QSMainView::tickProjectHandOver()
{
    auto& p = *processor;
    // exchange takes the request and clears it in one step, so a request stored by another thread
    // cannot be wiped between a read and a reset. A number refused by the test below is therefore
    // dropped, not retried.
    const int shell = p.pendingShell.exchange (-1);
    if (shell >= 0 && shell <= 20 && shell != 18 && shell != settings.shell)
    {
        settings.shell = shell;
        settings.save();
        applySettings();
    }
    // Checked after the hand-over, so a shell just taken from the processor is reported back in
    // the same tick, as is one the user picked.
    if (settings.shell != lastShellSent)
    {
        lastShellSent = settings.shell;
        p.shellFinish.store (settings.shell);
    }
}

void QSMainView::tickStickDisplay()
{
    static const char* const ids[2][2] { { qsParamId::perfX, qsParamId::perfY },
                                         { qsParamId::moodX, qsParamId::moodY } };
    auto& params = processor->parameters;
    for (int j = 0; j < 2; ++j)
    {
        // While the user holds a stick, its drawing follows the hand and not the parameters.
        // tickEraAndMotion runs later in the tick, so a playing motion loop overrides what is set
        // here.
        if (pad.isStickHeld (j))
            continue;
        auto* px = params.getParameter (ids[j][0]);
        auto* py = params.getParameter (ids[j][1]);
        if (px == nullptr || py == nullptr)
            continue;
        const float x = px->convertFrom0to1 (px->getValue());
        const float y = py->convertFrom0to1 (py->getValue());
        // The PERFORM stick is drawn turned by 45 degrees.
        const juce::Point<float> shown = j == 0 ? juce::Point<float> ((x - y) * 0.70710677f, (x + y) * 0.70710677f)
                                                : juce::Point<float> (x, y);
        const auto now = pad.getStick (j);
        if (std::abs (shown.x - now.x) + std::abs (shown.y - now.y) > 0.001f)
            pad.setStick (j, shown.x, shown.y);
    }
}

void QSMainView::tickFrameStats (float dt)
{
    // A dt of zero would divide by zero. Each frame moves the average by 5 %, so one 30 fps frame
    // takes 60 to 58.5; since dt is capped at 0.05 s, no sample is below 20.
    if (dt > 0.0f)
        fpsAverage += (1.0f / dt - fpsAverage) * 0.05f;

    const int wantedTop = overlay.isOpen() && ! overlay.isLockerShowing() ? 58 : 6;
    if (devButton.getY() != wantedTop)
    {
        // This area spans both top positions, 6 and 58, so the place the button leaves is redrawn
        // along with the new one.
        repaint (1120, 0, 200, 130);
        devButton.setTopLeftPosition (1208, wantedTop);
        shapeChanged();
    }
}

void QSMainView::tickStages()
{
    // Bit k stands for control k in both masks: 0 to 7 are the knobs, 8 to 14 the flip sliders.
    // powerButtons uses the same numbering.
    juce::uint32 off = 0, hover = 0;
    for (int k = 0; k < 15; ++k)
    {
        juce::Slider& control = k < 8 ? knobs[(size_t) k] : flipSliders[(size_t) (k - 8)];
        const bool isOff = ! powerButtons[(size_t) k].getToggleState();
        // A missing property reads as false, the same as a control that is on. The contains test
        // makes the first pass write the property anyway.
        if ((bool) control.getProperties()["off"] != isOff || ! control.getProperties().contains ("off"))
        {
            control.getProperties().set ("off", isOff);
            if (k < 8)
                control.setAlpha (isOff ? 0.45f : 1.0f);
            control.repaint();
        }
        if (isOff)
            off |= 1u << k;
        if (control.isMouseOver (true))
            hover |= 1u << k;
    }
    // XOR leaves just the bits that differ from the last tick. If knob 2 goes off, bit 2 is set
    // and the two pad areas are redrawn; a change in bit 9 redraws the flip page instead.
    const auto changed = (off ^ knobOffMask) | (hover ^ knobHoverMask);
    if ((changed & 0xffu) != 0)
    {
        pad.repaint (0, 360, 380, 260);
        pad.repaint (940, 360, 380, 260);
    }
    if ((changed & ~0xffu) != 0)
        flipPage.repaint();
    knobOffMask = off;
    knobHoverMask = hover;

    // Knob pulses die away.
    auto fade = [] (juce::Component& c)
    {
        const float pulse = (float) c.getProperties().getWithDefault ("pulse", 0.0f);
        if (pulse > 0.001f)
        {
            // Fades by a tenth per tick and snaps to 0 below 0.02, which ends the repaints. A
            // pulse of 1 is gone after 39 ticks, about 0.65 s at 60 Hz.
            c.getProperties().set ("pulse", pulse < 0.02f ? 0.0f : pulse * 0.9f);
            c.repaint();
        }
    };
    for (auto& k : knobs)
        fade (k);
    for (auto& k : flipSliders)
        fade (k);
    for (auto& k : stickMixKnobs)
        fade (k);
}

void QSMainView::tickEraAndMotion()
{
    auto& p = *processor;
    const int era = p.getEra();
    p.rememberedEra.store (era);
    for (int i = 0; i < (int) eraButtons.size(); ++i)
        setToggleIfChanged (eraButtons[(size_t) i], era == i);
    setToggleIfChanged (corruptedButton, era == 7);

    // A recorded motion loop plays on the drawn sticks unless the user holds them.
    const int state = p.motionState.load();
    const int target = p.motionRecMask.load();
    const int recorded = p.motionMask.load();
    for (int m = 0; m < 2; ++m)
    {
        const int bit = m == 0 ? 1 : 2;
        const bool userMoves = pad.isStickHeld (m) || padStickActive[(size_t) m];
        p.motionUserHolds[m].store (userMoves);
        // Only the stick being armed or recorded is kept from playback. With recorded 1, target 2
        // and state 2, the left stick still plays its loop while the right one follows the new
        // take.
        const bool beingRecorded = (state == 1 || state == 2) && (target & bit) != 0;
        if ((recorded & bit) != 0 && ! beingRecorded && state != 0 && ! p.motionPaused.load() && ! userMoves)
            pad.setStick (m, p.motionPlayback[m * 2].load(), p.motionPlayback[m * 2 + 1].load());
    }

    setTextIfChanged (motionLoopButtons[recLeftButton], motionRecordLabel (1, state, target, recorded));
    setTextIfChanged (motionLoopButtons[recRightButton], motionRecordLabel (2, state, target, recorded));
    setTextIfChanged (motionLoopButtons[recDualButton], motionRecordLabel (3, state, target, recorded));
    if (tickState.tickCount % 30 == 0 && systemPage.isVisible())
        updateMotionBarButtons();

    // The load screen has no control that keeps it on.
    if (p.loadScreenOn.load())
        p.loadScreenOn.store (false);
}

void QSMainView::tickButtonStates (float dt)
{
    auto& p = *processor;
    const auto tickCount = tickState.tickCount;

    const bool playerOpen = player.isOpen();
    setToggleIfChanged (pageButtons[musicButton], playerOpen);
    setTextIfChanged (mediaButton, playerOpen ? "HIDE MEDIA" : "MEDIA");
    setToggleIfChanged (mediaButton, playerOpen);

    const bool moving = isShellExtrasMoving();
    // The remembered flag adds one more report on the tick after the movement ends, so the window
    // also gets the final shape.
    if (moving || shellExtrasMovingShown)
    {
        shellExtrasMovingShown = moving;
        shapeChanged();
    }

    setToggleIfChanged (abButtonA, p.abSide.load() == 0);
    setToggleIfChanged (abButtonB, p.abSide.load() == 1);

    if (tickCount % 15 == 0)
    {
        setTextIfChanged (pageButtons[nextViewButton], "VIEW " + juce::String (visuals.currentView() + 1));
        refreshChoiceButtons();

        const int era = p.getEra();
        const juce::String eraText = era < 0 ? juce::String()
                                             : ::translate (eraNames[juce::jlimit (0, eraNames.size() - 1, era)])
                                                   + (p.isAccurateMode() ? " " + ::translate ("ACC") : juce::String());
        if (eraText != presetDisplay.eraText)
        {
            presetDisplay.eraText = eraText;
            presetDisplay.repaint();
        }

        if (standalone)
        {
            // makeOutputKeeper returns without a keeper when there is no holder yet, so it is
            // tried again every 15 ticks until it succeeds.
            if (outputKeeper == nullptr)
                makeOutputKeeper();
            // The program's own INPUT toggle decides, not the holder's mute-input switch.
            if (auto* holder = juce::StandalonePluginHolder::getInstance())
                if ((bool) holder->getMuteInputValue().getValue())
                {
                    // The program's own input goes off before the holder's mute is lifted, so one
                    // of the two is in force throughout.
                    p.inputOn.store (false);
                    holder->getMuteInputValue().setValue (false);
                }
        }
        setTextIfChanged (systemButtons[inputButton], p.inputOn.load() ? "INPUT: ON" : "INPUT: MUTED");
    }

    if (tickCount % 10 == 0)
    {
        const int preset = p.currentPreset.load();
        // A negative preset number means there is nothing to compare with, so it does not count as
        // changed.
        const bool changed = preset >= 0 && ! p.matchesPreset (preset);
        if (changed != slotChangedShown || tickCount % 30 == 0)
        {
            slotChangedShown = changed;
            presetDisplay.presetChanged = changed;
            presetDisplay.repaint();
        }
    }
    if (presetDisplay.flashLevel > 0.0f)
    {
        // A flash of 1 fades out in 0.4 s, whatever the frame rate.
        presetDisplay.flashLevel = juce::jmax (0.0f, presetDisplay.flashLevel - 2.5f * dt);
        presetDisplay.repaint();
    }
}

void QSMainView::tickPanels (float dt)
{
    fxOverlay.tick (dt);
    overlay.tick (dt);
    placeCardOccluder();
    player.tick (dt);
    // Compared after player.tick, so an opening or closing that happens during that call reaches
    // the window in the same tick.
    if (player.isOpen() != mediaOpenShown)
    {
        mediaOpenShown = player.isOpen();
        shapeChanged();
    }
    if (tickState.tickCount % 20 == 0 && mediaPage.isVisible() && ! overlay.isFullyShown())
        mediaPage.repaint();
    if (tickState.tickCount % 60 == 0)
        memoryBay.repaint();
}

void QSMainView::finishTick (float dt)
{
    // Runs before roamer->update so a visiting mascot finds this frame's beat.
    runBeatClock (dt);

    if (devPanel.isVisible())
        devPanel.tick (dt);

    // The roaming STARZY lives on this view: it covers all of it, visits for as long as he is out, and goes once
    // he is sent home and his walk-off is over.
    if (auto& roamer = overlay.roamingBuddy; roamer != nullptr)
    {
        if (auto* parent = roamer->getParentComponent(); parent != nullptr && roamer->getBounds() != parent->getLocalBounds())
            roamer->setBounds (parent->getLocalBounds());
        if (overlay.isStarBuddyOnView() && ! roamer->visiting)
            roamer->startVisit();
        roamer->update (dt);
        if (! overlay.isStarBuddyOnView() && ! roamer->visiting)
            roamer.reset();
    }

    // Repeated each showing tick, so a component brought forward during the frame does not stay
    // above the overlays.
    raiseOverlays();

    if (devButton.lit != devPanel.isOpen())
    {
        devButton.lit = devPanel.isOpen();
        devButton.repaint();
    }
}

