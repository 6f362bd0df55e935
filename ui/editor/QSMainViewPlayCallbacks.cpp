/*
 * Turns presses, stick moves, clicks and wheel turns on the play view into actions on the
 * processor, the screen and the panels. Numbered controls go through handlePlayInput, where the
 * hidden-era matcher sees them before the filter layer and the main switch do. Stick positions go
 * to setStickParameters, which writes two parameters per stick, while padStickHeld brackets those
 * writes as one gesture for the host. The remaining callbacks step views and palettes, forward
 * window requests to optional handlers, or close what is open.
 */
#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "input/RumbleOutput.h"

namespace
{
constexpr std::array<int, 10> hiddenEraCodes { 3, 1, 4, 0, 5, 2, 2, 0, 1, 4 };

// Indexed by stick, then by axis. Nothing in the table bounds the index, so setStickParameters and
// padStickHeld both check that the stick is 0 or 1 before reading it.
const char* const stickAxisIds[2][2] { { qsParamId::perfX, qsParamId::perfY }, { qsParamId::moodX, qsParamId::moodY } };
}

//==============================================================================
// The hidden era.

bool QSMainView::matchHiddenEraStep (int control)
{

    // The step is the number of codes matched so far. This function leaves it between 0 and 9,
    // because reaching 10 resets it in the same call, so the index stays inside the sequence.
    if (control == hiddenEraCodes[(size_t) hiddenEraStep])
    {
        ++hiddenEraStep;
    }
    else
    {
        // The inputs so far end with the first hiddenEraStep codes followed by this control: the longest
        // beginning of the sequence that is also an ending of them.
        std::vector<int> tail (hiddenEraCodes.begin(), hiddenEraCodes.begin() + hiddenEraStep);
        tail.push_back (control);
        int best = 0;
        // The search starts one short of the whole tail, since the whole tail has just failed to
        // match. After a 3, a second 3 gives the tail 3, 3; its last element equals the first
        // code, so progress stays at 1 instead of dropping to 0. A miss at step 0 leaves a tail of
        // one, the loop does not run and the step stays 0.
        for (int length = (int) tail.size() - 1; length > 0; --length)
            if (std::equal (tail.end() - length, tail.end(), hiddenEraCodes.begin()))
            {
                best = length;
                break;
            }
        hiddenEraStep = best;
    }

    if (hiddenEraStep >= (int) hiddenEraCodes.size())
    {
        hiddenEraStep = 0;
        unlockHiddenEra();
        return true;
    }
    // True makes handlePlayInput drop the control. Codes one to eight still perform their usual
    // action, but the ninth is held back here and the tenth above, so finishing the sequence
    // neither steps the palette nor toggles AUTO VIEW.
    return hiddenEraStep == 9;
}

void QSMainView::unlockHiddenEra()
{
    // The earlier state only picks the message at the end. Entering the sequence again repeats
    // everything else.
    const bool before = settings.secretUnlocked;
    settings.secretUnlocked = true;
    settings.save();
    corruptedButton.setVisible (true);
    resized();

    // Eras count from 0, so 7 is the eighth, the one stepEra includes only once secretUnlocked is
    // set.
    processor->applyEra (7);
    fxOverlay.emitBurst (getLocalBounds().toFloat(), lookRecord.skinColour, 0xffffffff, 400);
    fxOverlay.emitBurst (screenArea().expanded (20.0f), lookRecord.skinColour, 0xffffffff, 200);
    processor->playUiNoise (1.0f);

    static constexpr int degrees[7] { 0, 2, 4, 7, 9, 11, 14 };
    // The delays run from 0.05 to 0.47 in steps of 0.07, so the seven notes follow one another
    // instead of sounding together.
    for (int i = 0; i < 7; ++i)
        queueUiNote (0.05f + 0.07f * (float) i, processor->getScaleNote (degrees[i], 1), 0.7f, 0.125f);

    showScreenMessage (before ? "ERA: MEMORY CORRUPTED" : "SECRET ERA UNLOCKED: MEMORY CORRUPTED");
}

//==============================================================================
// Play input.

void QSMainView::stepEra (int delta)
{
    rumblePulse (0.25f, 60);
    const int count = settings.secretUnlocked ? 8 : 7;
    const int current = juce::jlimit (-1, count - 1, processor->getEra());
    // With no era chosen (-1), a forward step lands on the first era and a backward step on the
    // last. Otherwise count is added before the second remainder because C++ keeps the sign: from
    // 0 with delta -1 and count 7, -1 % 7 is -1, plus 7 is 6, the last era.
    const int next = current < 0 ? (delta > 0 ? 0 : count - 1) : ((current + delta) % count + count) % count;
    // Only a step counts toward its challenge, not a click on an era button; the era's name stays on the SCREEN.
    processor->applyEra (next);
    eraBurst (next);
    recordChallengeEvent (1, 1);
    showScreenMessage ("ERA: " + eraNames[next]);
}

void QSMainView::handlePlayInput (int control)
{
    if (isShowing())
        grabKeyboardFocus();
    if (matchHiddenEraStep (control))
        return;

    // While the FILTER layer is on, L2 and R2 start its moments.
    if ((control == 11 || control == 13) && filterLayerOn)
    {
        // Returning here keeps the same press from also stepping the era, which is what 11 and 13
        // do while the layer is off.
        startMoment (control == 11 ? 1 : 2);
        return;
    }

    switch (control)
    {
        case 0: stepPalette (1); break;
        case 1: stepPalette (-1); break;
        case 2: setScreenView ((visuals.currentView() + screenViewCount - 1) % screenViewCount, true); break;
        case 3: setScreenView ((visuals.currentView() + 1) % screenViewCount, true); break;
        case 4:
            // The notification runs the button's own handler.
            soundButtons[autoViewButton].setToggleState (! soundButtons[autoViewButton].getToggleState(), juce::sendNotificationSync);
            break;
        case 5: pageButtonClicked (shellButton); break;
        case 6: toggleBigScreen(); break;
        case 7: toggleRecording(); break;
        case 8: toggleMusicPlayer(); break;
        case 9:
            if (overlay.isOpen())
                overlay.closeOverlay();
            else
                overlay.openPage (17);
            break;
        case 10: case 11: stepEra (-1); break;
        case 12: case 13: stepEra (1); break;
        case 14: toggleBoolParameter (qsParamId::fxAll, "FX"); break;
        case 15: case 17: toggleBoolParameter (qsParamId::fxAll, "ALL FX"); break;
        case 16:
        {
            const bool stuck = ! pad.stickStuck[1];
            // The pad's copy and the saved setting change together, so the stick behaves the same
            // after the settings are loaded again.
            pad.stickStuck[1] = settings.stickStuckR = stuck;
            settings.save();
            showScreenMessage (stuck ? "MOOD STICK: STUCK" : "MOOD STICK: SPRING");
            pad.repaint();
            break;
        }
        case 18: rollVibe(); break;
        case 19: case 20: toggleStickTag (control - 19); break;
        case 21: if (onQuitRequest) onQuitRequest(); break;
        case 22: if (onMinimiseRequest) onMinimiseRequest(); break;
        default: break;
    }
}

void QSMainView::setStickParameters (int stick, float x, float y)
{
    if (! juce::isPositiveAndBelow (stick, 2))
        return;
    // The tour step counts as done only for the stick it points at and only past a radius of 0.35,
    // so a slight touch does not complete it: (0.2, 0.2) has length 0.28 and is ignored.
    if (tour.isVisible() && tour.targetStickIndex() == stick && ! tour.actionDone && std::hypot (x, y) > 0.35f)
    {
        tour.actionDone = true;
        tour.repaint();
    }
    // The PERFORM stick is drawn turned by 45 degrees: its parameters are the turned axes, as the pad engine
    // writes them when it drives the chain itself.
    const float values[2] { stick == 0 ? (x + y) * 0.70710677f : x, stick == 0 ? (y - x) * 0.70710677f : y };
    // Turning can push an axis past the range, so values are clamped before conversion to the 0 to
    // 1 scale that the host call expects. For stick 0, (0.8, 0.8) becomes (1.13, 0) and is written
    // as (1, 0). A parameter that is absent or of another type is skipped.
    for (int axis = 0; axis < 2; ++axis)
        if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor->parameters.getParameter (stickAxisIds[stick][axis])))
            p->setValueNotifyingHost (p->convertTo0to1 (juce::jlimit (-1.0f, 1.0f, values[axis])));
    updateStickReadouts();
}

//==============================================================================
// The play screen's children.

void QSMainView::knobDetent (int direction)
{
    const double now = clock();
    // Fast turning is thinned to one tick per 45 on the clock's scale. Dropped detents leave the
    // time stamp alone, so a steady stream still ticks instead of silencing itself.
    if (now - lastDetentMs < 45.0)
        return;
    lastDetentMs = now;
    processor->playUiNote (direction <= 0 ? 93 : 91, 0.07f, 0.2f);
}

void QSMainView::padControlPressed (int control)
{
    handlePlayInput (control);
}

void QSMainView::padStickMoved (int stick, float x, float y)
{
    setStickParameters (stick, x, y);
}

void QSMainView::padStickHeld (int stick, bool held)
{
    if (! juce::isPositiveAndBelow (stick, 2))
        return;
    // Begin and end must come in pairs for both axes, because the host treats the changes between
    // them as one edit, for example when recording automation.
    for (auto* id : stickAxisIds[stick])
        if (auto* p = processor->parameters.getParameter (id))
            held ? p->beginChangeGesture() : p->endChangeGesture();
}

void QSMainView::padBackgroundDown (const juce::MouseEvent& e)
{
    if (onShellDragStart)
        onShellDragStart (e);
}

void QSMainView::padBackgroundDrag (const juce::MouseEvent& e)
{
    if (onShellDrag)
        onShellDrag (e);
}

void QSMainView::screenClicked (const juce::MouseEvent& e)
{
    if (isShowing())
        grabKeyboardFocus();
    // The check follows the focus grab, so a click on the frozen screen still brings the keyboard
    // back to the view.
    if (processor->loadScreenOn.load())
        return; // the SCREEN is frozen
    const int step = e.mods.isShiftDown() || e.mods.isRightButtonDown() ? -1 : 1;
    setScreenView ((visuals.currentView() + step + screenViewCount) % screenViewCount, true);
}

void QSMainView::screenSteered (float x, float y)
{
    screenFeed.steerX = x;
    screenFeed.steerY = y;
}

void QSMainView::screenWheel (float deltaY)
{
    stepPalette (deltaY > 0.0f ? 1 : -1);
}

void QSMainView::pageChosen (int page)
{
    showPage (page);
}

void QSMainView::hintChipClicked (int chip)
{
    if (chip == 0)
    {
        runPadAction (27);
    }
    else if (chip == 1)
    {
        mediaClicked();
    }
    else if (chip == 2)
    {
        // The lock must not come back over the toggle menu.
        reenterTouchpadLock = false;
        openToggleMenu();
    }
}

void QSMainView::hintChipHovered (int chip, bool hovered)
{
    // A leave clears the highlight only if that chip still holds it. If the pointer enters chip 2
    // before chip 1 reports its leave, chip 2 stays highlighted.
    if (hovered)
        hoveredHintChip = chip;
    else if (hoveredHintChip == chip)
        hoveredHintChip = -1;
    repaint (screenArea().expanded (4.0f).toNearestInt());
}

void QSMainView::sizeGripZoomed (float zoom)
{
    if (onZoomRequest)
        onZoomRequest (zoom);
}

//==============================================================================
// Navigation.

void QSMainView::backOut()
{
    // Each call closes one layer, the first match in this chain, so the order decides what a back
    // press reaches. With the big screen up over settings page 2, the first press leaves the big
    // screen and the second returns to page 0.
    if (presetScreen.isVisible())
    {
        presetScreen.close();
    }
    else if (screenOverlay.isPickerOpen())
    {
        screenOverlay.isOpen = false;
    }
    else if (stickerBook.isVisible() && stickerBook.open)
    {
        stickerBook.close();
    }
    else if (playState.bigScreen)
    {
        toggleBigScreen();
    }
    else if (player.isOpen())
    {
        player.barOpen = player.libraryOpen = false;
    }
    else if (settings.page != 0)
    {
        showPage (0);
    }
}

void QSMainView::showLiveView()
{
    // Unlike backOut, these checks are independent, so one call closes all of the listed layers
    // that are up.
    if (overlay.isOpen())
        overlay.closeOverlay();
    if (screenOverlay.isPickerOpen())
        screenOverlay.isOpen = false;
    if (stickerBook.isVisible())
        stickerBook.close();
    if (settings.page != 0)
        showPage (0);
    pad.pressRipple (4);
    showScreenMessage ("LIVE VIEW  -  " + juce::String (screenViewNames[juce::jlimit (0, screenViewCount - 1, visuals.currentView())]));
}
