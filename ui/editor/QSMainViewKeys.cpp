#include "ui/editor/QSMainView.h"

namespace
{
using K = juce::KeyPress;

bool isKey (const juce::KeyPress& key, int code) { return key.getKeyCode() == code; }

/** The fixed arrow, Return and Escape codes of the pad-driven screens; -1 for other keys. */
int screenCode (const juce::KeyPress& key, bool withReturn)
{
    const int code = key.getKeyCode();
    if (code == K::upKey) return 0;
    if (code == K::downKey) return 1;
    if (code == K::leftKey) return 2;
    if (code == K::rightKey) return 3;
    if (withReturn && code == K::returnKey) return 4;
    if (code == K::escapeKey) return 5;
    return -1;
}

/** The pad button a key-map slot stands for in peel mode; 0 for the slots peel mode does not use. */
juce::uint32 peelButtonFor (int slot)
{
    using namespace PadButton;
    switch (slot)
    {
        case KeyboardMap::dpadUp:    return dpadUp;
        case KeyboardMap::dpadDown:  return dpadDown;
        case KeyboardMap::dpadLeft:  return dpadLeft;
        case KeyboardMap::dpadRight: return dpadRight;
        case KeyboardMap::buttonA:   return south;
        case KeyboardMap::buttonB:   return east;
        case KeyboardMap::l1:        return leftShoulder;
        case KeyboardMap::r1:        return rightShoulder;
        default:                     return 0;
    }
}

/** The touchpad lock and knob zones take these keys whatever the key map says. */
int zoneCode (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (code == K::upKey) return 0;
    if (code == K::downKey) return 1;
    if (code == K::leftKey) return 2;
    if (code == K::rightKey) return 3;
    if (code == K::returnKey || code == K::spaceKey) return 4;
    if (code == K::escapeKey || code == K::backspaceKey) return 5;
    if (code == K::tabKey) return key.getModifiers().isShiftDown() ? 10 : 11;
    if (key.getTextCharacter() == '[' || code == '[') return 8;
    if (key.getTextCharacter() == ']' || code == ']') return 9;
    return -1;
}
}

bool QSMainView::keyPressed (const juce::KeyPress& key)
{
    return handleKey (key);
}

bool QSMainView::handleKey (const juce::KeyPress& key)
{
    // Cards and pickers that take keys first.
    if (keyboard.isVisible() && keyboard.keyPressed (key))
        return true;
    if (chatCard.isVisible() && ! chatCard.replyBox.hasKeyboardFocus (true))
        return chatCard.keyPressed (key);
    // The feedback ask takes keys only once it has the focus (the standalone program gives it the focus; in a host
    // it waits for a click), so the play screen and the host keep theirs meanwhile.
    if (feedbackCard.isVisible() && feedbackCard.hasKeyboardFocus (true))
        return feedbackCard.keyPressed (key);
    if (langPick.isVisible())
        return langPick.keyPressed (key);
    // The full-view panels take the keys also where they could not take the focus: a window without it, or a
    // host's frame that hands its keys on to the view.
    if (buttonsPanel.isVisible() && ! buttonsPanel.hasKeyboardFocus (true) && buttonsPanel.keyPressed (key))
        return true;
    if (challengesPanel.isVisible() && ! challengesPanel.hasKeyboardFocus (true))
        return challengesPanel.keyPressed (key);

    // A text box somewhere else keeps its keys.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && focused != this && dynamic_cast<juce::TextEditor*> (focused) != nullptr)
        return false;

    // A world event, its chained wait or the desktop listener end on plain Escape or X.
    if (world.catcherOn || worldBusy())
    {
        const auto m = key.getModifiers();
        const bool plainEscape = isKey (key, K::escapeKey) && ! m.isAnyModifierKeyDown();
        const bool letterX = (isKey (key, 'X') || isKey (key, 'x') || key.getTextCharacter() == 'x'
                              || key.getTextCharacter() == 'X')
                             && ! m.isCtrlDown() && ! m.isAltDown() && ! m.isCommandDown();
        if (plainEscape || letterX)
        {
            endWorldByUser();
            return true;
        }
    }

    // Full screen of the standalone program.
    if (standalone && isKey (key, K::F11Key))
    {
        if (settings.windowMode != 2)
        {
            windowModeBeforeFullScreen = settings.windowMode;
            settings.windowMode = 2;
        }
        else
        {
            settings.windowMode = windowModeBeforeFullScreen;
        }
        settings.save();
        applySettings();
        if (onWindowModeChanged)
            onWindowModeChanged();
        overlay.refreshAndRepaint();
        showScreenMessage (settings.windowMode == 2 ? "FULLSCREEN - F11 TO LEAVE" : "WINDOWED");
        return true;
    }

    // Reserved keys.
    const auto mods = key.getModifiers();
    if (isKey (key, K::F12Key))
        return true;
    if (mods.isCtrlDown() && mods.isShiftDown() && (isKey (key, 'D') || isKey (key, 'd')))
        return true;

    // The controls screen and the developer panel.
    if (isKey (key, K::F1Key))
    {
        if (controlsScreen.isVisible() && ! controlsScreen.isClosing())
            controlsScreen.close();
        else
            openControlsScreen();
        return true;
    }
    if (controlsScreen.isVisible() && ! controlsScreen.isClosing())
        if (const int code = screenCode (key, false); code >= 0)
        {
            controlsScreen.handlePadInput (code);
            return true;
        }
    if (devPanel.isOpen())
        if (const int code = screenCode (key, true); code >= 0)
        {
            devPanel.handlePadInput (code);
            return true;
        }

    // The tour and the pad map panel.
    if (tour.isVisible())
        return tour.keyPressed (key);
    if (padMapPanel.isVisible())
        return padMapPanel.keyPressed (key);

    // Zone modes, then the settings overlay.
    const int slot = [&]
    {
        int s = keyboardMap.indexOfKey (key.getKeyCode());
        if (s < 0 && key.getTextCharacter() == '+')
            s = keyboardMap.indexOfKey ('=');
        return s;
    }();

    // Peel mode takes its own keys; the play screen under it gets none of the key map's.
    if (peelMode)
    {
        if (isKey (key, K::escapeKey))
        {
            exitPeelMode (true);
            return true;
        }
        if (slot < 0)
            return false;
        if (const auto button = peelButtonFor (slot); button != 0)
            peelModeInput (button, 0.0f, 0.0f, 0.0f);
        return true;
    }

    if (playState.zoneMode >= 0)
    {
        if (const int code = zoneCode (key); code >= 0)
        {
            // The pad leaves the lock with its touchpad; a keyboard has only Escape for it.
            if (code == 5 && playState.zoneMode == 1)
            {
                runPadAction (PadActions::focusMode);
                return true;
            }
            handleTouchpadLockInput (code);
            return true;
        }
        if (overlay.isOpen())
            return overlay.keyPressed (key);
    }
    else
    {
        if (slot == KeyboardMap::focusMode)
        {
            if (overlay.isOpen())
                return overlay.keyPressed (key);
            enterZones (1);
            return true;
        }
        if (overlay.isOpen())
            return overlay.keyPressed (key);
    }

    // A key skips the boot intro.
    if (bootScreen != nullptr && ! bootScreen->isDone())
    {
        bootScreen->skipTo (BootScreen::skipTarget);
        return true;
    }

    // Escape backs out of one thing and is always taken.
    if (isKey (key, K::escapeKey))
    {
        if (screenOverlay.isPickerOpen())
            screenOverlay.closePicker();
        else if (stickerBook.isVisible())
            stickerBook.close();
        else if (playState.bigScreen)
            screenButtonClicked (fullScreenButton);
        return true;
    }

    // The key map.
    if (slot < 0)
        return false;

    // The sticker book and the MEDIA page use some slots themselves.
    if (stickerBook.isVisible())
    {
        switch (slot)
        {
            case 0: stickerBook.moveCursor (0, -1); return true;
            case 1: stickerBook.moveCursor (0, 1); return true;
            case 2: stickerBook.moveCursor (-1, 0); return true;
            case 3: stickerBook.moveCursor (1, 0); return true;
            case 4: stickerBook.stickSelected(); return true;
            case 5: stickerBook.close(); return true;
            case 6: if (stickerBook.onPeelMode) stickerBook.onPeelMode(); return true;
            case 7: stickerBook.toggleLockPreview(); return true;
            case 8: stickerBook.turnPage (-1); return true;
            case 9: stickerBook.turnPage (1); return true;
            default: break;
        }
    }
    if (mediaPage.isVisible())
    {
        switch (slot)
        {
            case 0: mediaPage.moveSelection (-1); return true;
            case 1: mediaPage.moveSelection (1); return true;
            case 4: case 10: mediaPage.playSelected(); return true;
            default: break;
        }
    }

    // The FILTER layer.
    if (slot == KeyboardMap::filterLayer)
    {
        setFilterLayer (! filterLayerOn);
        return true;
    }

    runKeySlot (slot);
    return true;
}

bool QSMainView::keyHiddenEraStep (int control)
{
    const int before = hiddenEraStep;
    const bool taken = matchHiddenEraStep (control);
    const bool continued = hiddenEraStep == before + 1 || (taken && hiddenEraStep == 0);
    if (! continued)
    {
        hiddenEraStep = 0;
        return false;
    }
    return taken;
}

void QSMainView::runKeySlot (int slot)
{
    const auto play = [this] (int control)
    {
        pad.pressRipple (control);
        handlePlayInput (control);
    };
    const auto direct = [this] (int control)
    {
        pad.pressRipple (control);
        if (isShowing())
            grabKeyboardFocus();
        return ! keyHiddenEraStep (control);
    };

    switch (slot)
    {
        case 0: case 1: case 2: case 3: play (slot); break;
        case 4: play (6); break;
        case 5: if (direct (5)) pageButtonClicked (shellButton); break;
        case 6: if (direct (7)) toggleRecording(); break;
        case 7:
            if (direct (4))
                soundButtons[autoViewButton].setToggleState (! soundButtons[autoViewButton].getToggleState(),
                                                             juce::sendNotificationSync);
            break;
        case 8: play (10); break;
        case 9: play (12); break;
        case 10: play (9); break;
        case 11: play (8); break;
        case 12: play (17); break;
        case 13:
            if (stickerBook.isVisible() && stickerBook.open)
                stickerBook.close();
            else
                openStickerBook();
            break;
        case 14:
            overlay.openLockerWithMessage ({});
            if (onWindowShapeChanged)
                onWindowShapeChanged();
            break;
        case 15:
            if (screenOverlay.isPickerOpen())
                screenOverlay.closePicker();
            else
                screenOverlay.openPicker();
            break;
        case 16: showPage (0); break;
        case 17: showPage (2); break;
        case 18: showPage (3); break;
        case 19: stepPreset (-1); break;
        case 20: stepPreset (1); break;
        case 21: case 22:
        {
            settings.textSize = juce::jlimit (0, 2, settings.textSize + (slot == 21 ? 1 : -1));
            settings.save();
            applySettings();
            static const char* const names[3] { "TEXT: NORMAL", "TEXT: LARGE", "TEXT: HUGE" };
            showScreenMessage (names[settings.textSize]);
            break;
        }
        case 23: enterZones (1); break;
        case 24: overlay.openPage (17); break;
        case 25: screenButtonClicked (fullScreenButton); break;
        case 26: soundButtonClicked (vibeButton); break;
        case 27:
            soundButtons[cleanAbButton].setToggleState (! soundButtons[cleanAbButton].getToggleState(),
                                                        juce::sendNotificationSync);
            break;
        default: break;
    }
}
