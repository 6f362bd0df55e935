/*
 * Carries out pad actions on the main view. runPadAction maps an action code to a change of view,
 * sound, page or saved state; some actions add a rumble pulse and record their first use through
 * markFeatureUsed. togglePadStickLock holds a stick in place or releases it, keeping the drawn
 * pad, the stick parameters, the saved settings and the host gesture in step.
 */
#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "input/RumbleOutput.h"

// What a pad button (or a key or screen button bound like one) does to the view: one code, one change.

void QSMainView::markFeatureUsed (int bit)
{
    // The settings are written only when the bit is new: 0x200 plus 0x8 is saved as 0x208, and the
    // next era step returns here.
    if ((settings.featuresUsed & bit) != 0)
        return;
    settings.featuresUsed |= bit;
    settings.save();
}

// stick is 0 or 1, as it indexes the per-stick arrays directly.
void QSMainView::togglePadStickLock (int stick)
{
    const auto s = (size_t) stick;
    const bool latched = ! pad.stickStuck[s];
    pad.stickStuck[s] = latched;
    (stick == 0 ? settings.stickStuckL : settings.stickStuckR) = latched;
    settings.save();

    showScreenMessage (juce::String (stick == 0 ? "PERFORM STICK: " : "MOOD STICK: ") + (latched ? "STUCK" : "SPRING"));
    rumblePulse (0.3f, 70);

    // The move to the locked (or centred) place is one host gesture, unless one is open already (then the pad's
    // push ends here: a frozen stick no longer closes it).
    const bool wasOpen = pad.isGestureOpen (stick);
    // The gesture is opened before the parameters change, so that the host sees the move inside
    // it. It is closed again if it was opened here, or if the pad was pushing the stick and no
    // mouse holds it.
    const auto moveTo = [&] (float x, float y)
    {
        pad.stickGesture (stick, true);
        pad.setStick (stick, x, y);
        setStickParameters (stick, x, y);
        if (! wasOpen || (padStickActive[s] && ! pad.isStickHeld (stick)))
            pad.stickGesture (stick, false);
    };

    if (latched)
    {
        // Six frames back: the click of the stick itself must not move the locked position.
        const auto p = stickHistory[s][(size_t) ((stickHistoryIndex + 2) % 8)];
        // In the ring of 8, index + 2 is the same slot as index - 6: index 7 reads slot 1.
        moveTo (p.x, p.y);
        stickFrozen[s] = true;
    }
    else
    {
        stickFrozen[s] = false;
        // A stick the pad is still pushing is not centred; one at rest goes back to the middle.
        if (! padStickActive[s])
            moveTo (0.0f, 0.0f);
    }
    pad.repaint();
}

void QSMainView::runPadAction (int code)
{
    namespace A = PadActions;

    switch (code)
    {
        case A::colorsUp: stepPalette (1); break;
        case A::colorsDown: stepPalette (-1); break;
        case A::previousView:
        case A::nextView:
            // Going back adds the count less one, so the modulo never sees a negative number: from
            // view 0 it lands on the last view.
            setScreenView ((visuals.currentView() + (code == A::nextView ? 1 : screenViewCount - 1)) % screenViewCount, true);
            break;
        case A::liveView: showLiveView(); break;
        case A::back: backOut(); break;
        case A::fullScreen:
            screenButtonClicked (fullScreenButton);
            markFeatureUsed (0x400);
            break;
        case A::record:
            toggleRecording();
            rumblePulse (0.5f, 150);
            markFeatureUsed (0x200);
            break;
        case A::autoView:
        {
            auto& b = soundButtons[autoViewButton];
            // The synchronous notification runs the button's listeners before the message reads
            // the state back.
            b.setToggleState (! b.getToggleState(), juce::sendNotificationSync);
            showScreenMessage (b.getToggleState() ? "AUTO VIEW: ON" : "AUTO VIEW: OFF");
            break;
        }
        case A::nextSkin: pageButtons[shellButton].triggerClick(); break;
        case A::eraDown:
        case A::eraUp:
            stepEra (code == A::eraUp ? 1 : -1);
            rumblePulse (0.25f, 60);
            markFeatureUsed (0x8);
            break;
        case A::slotDown: loadNextSavedSlot (-1); break;
        case A::slotUp: loadNextSavedSlot (1); break;
        case A::allFx: toggleBoolParameter (qsParamId::fxAll, "FX"); break;
        case A::mediaPlayer:
            toggleMusicPlayer();
            markFeatureUsed (0x100);
            break;
        case A::playPause: player.togglePlayPause(); break;
        case A::settings:
            if (overlay.isOpen())
            {
                overlay.closeOverlay();
            }
            else
            {
                overlay.shownFinish = -1;   // the skin row shows the worn shell, not one looked at before
                overlay.openPage (17);
            }
            break;
        case A::stickerBook:
            openStickerBook();
            markFeatureUsed (0x80);
            break;
        case A::lockLeftStick: togglePadStickLock (0); break;
        case A::lockRightStick: togglePadStickLock (1); break;
        case A::saveCards: saveSlotButton.triggerClick(); break;
        case A::vibeOld:
        case A::vibe:
            soundButtonClicked (vibeButton);
            rumblePulse (0.35f, 90);
            break;
        case A::focusMode:
            // Outside any zone this enters the touchpad lock (mode 1), first remembering the page
            // and turning page 0 to page 2. Otherwise it leaves and goes back to the remembered
            // page, unless that is negative or already shown.
            if (playState.zoneMode < 0)
            {
                touchpadLockReturnPage = settings.page;
                if (settings.page == 0)
                    showPage (2);
                enterZones (1);
            }
            else
            {
                reenterTouchpadLock = false;
                const auto returnPage = touchpadLockReturnPage;
                leaveZones (false);
                if (returnPage >= 0 && returnPage != settings.page)
                    showPage (returnPage);
            }
            break;
        case A::presetDown: stepPreset (-1); break;
        case A::presetUp: stepPreset (1); break;
        case A::filterLayer: setFilterLayer (! filterLayerOn, false); break;
        case A::lowPassTap: startMoment (1); break;
        case A::highPassTap: startMoment (2); break;
        case A::zoneLeft: cycleKnobZone (-1); break;
        case A::zoneRight: cycleKnobZone (1); break;
        default: break;   // nothing, and the analog and held codes the dispatcher handles itself
    }
}
