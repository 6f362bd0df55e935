// The pad menus of the main view: the TOGGLE MENU over the SCREEN, the knob zones on the drawn controller and the
// touchpad lock that makes the pad a remote for the pages. Their rules live in the *Model files beside this one;
// this file applies them to the view's knobs, buttons, pages and messages.

#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "input/menus/KnobZonesModel.h"
#include "input/screens/ButtonNames.h"
#include "input/screens/StickHints.h"
#include "input/RumbleOutput.h"
#include "input/menus/TouchpadLockModel.h"
#include "ui/pad/PadGeometry.h"
#include "ui/i18n/Translate.h"

namespace
{
// Pattern and name are translated separately and joined afterwards, so a translated pattern can
// put %1 wherever its language needs it.
juce::String withName (const juce::String& englishPattern, const juce::String& englishName)
{
    return ::translate (englishPattern).replace ("%1", ::translate (englishName));
}
}

//==============================================================================
// Items shared by the toggle menu and the zones.

juce::Slider& QSMainView::menuSlider (int item)
{
    // Items 0 to 7 are the knobs, 8 and 9 the two stick mixes. The clamp keeps the index in range:
    // -1 gives the first knob, 12 the second mix.
    item = juce::jlimit (0, 9, item);
    return item < 8 ? knobs[(size_t) item] : stickMixKnobs[(size_t) (item - 8)];
}

float QSMainView::menuProportion (int item)
{
    auto& s = menuSlider (item);
    return (float) juce::jlimit (0.0, 1.0, s.valueToProportionOfLength (s.getValue()));
}

void QSMainView::setMenuProportion (int item, float proportion)
{
    auto& s = menuSlider (item);
    s.setValue (s.proportionOfLengthToValue (juce::jlimit (0.0, 1.0, (double) proportion)), juce::sendNotificationSync);
}

bool QSMainView::knobOn (int knob) const
{
    // The range check comes first because the mixes, items 8 and 9, have no power button; they
    // read as off.
    return knob >= 0 && knob < 8 && powerButtons[(size_t) knob].getToggleState();
}

juce::String QSMainView::menuItemName (int item) const
{
    item = juce::jlimit (0, 9, item);
    if (item == 8)
        return "PERFORM MIX";
    if (item == 9)
        return "MOOD MIX";
    return knobNames[item];
}

juce::Rectangle<float> QSMainView::knobMarkerBounds (int item) const
{
    item = juce::jlimit (0, 9, item);
    if (item >= 8)
    {
        const auto b = stickMixKnobs[(size_t) (item - 8)].getBounds().toFloat();
        return b.withSizeKeepingCentre (b.getWidth() + 8.0f, b.getWidth() + 8.0f);
    }
    const auto b = knobs[(size_t) item].getBounds().toFloat();
    // The lowest 26 px do not count as dial. A knob 60 wide and 86 high has a dial of 60, so its
    // marker is a 68 px square centred 30 px below the top; the max keeps a very low knob from
    // giving a negative size.
    const float dial = std::max (0.0f, b.getHeight() - 26.0f);
    const float side = std::min (b.getWidth(), dial) + 8.0f;
    return juce::Rectangle<float> (side, side).withCentre ({ b.getCentreX(), b.getY() + dial / 2.0f });
}

// Releases the sticks the pad is pushing so that a menu can take over; a negative which means
// both. A stuck stick keeps its position, while a free one is centred together with its
// parameters.
void QSMainView::letGoPadSticks (int which)
{
    for (int i = 0; i < 2; ++i)
    {
        const auto s = (size_t) i;
        if ((which >= 0 && which != i) || ! padStickActive[s])
            continue;
        padStickActive[s] = false;
        if (! pad.stickStuck[s])
        {
            pad.stickGesture (i, true);   // the centring belongs to a gesture too
            pad.setStick (i, 0.0f, 0.0f);
            setStickParameters (i, 0.0f, 0.0f);
        }
        if (! pad.isStickHeld (i))   // a mouse holding the stick closes its own gesture
            pad.stickGesture (i, false);
    }
}

//==============================================================================
// The toggle menu.

juce::Rectangle<float> QSMainView::toggleMenuCellBounds (int item) const
{
    return ToggleMenuModel::cellBounds (item, ToggleMenuModel::cellArea (toggleMenuBounds().toFloat()));
}

// Closes what competes with the menu before raising the flag, since toggleMenuTick shuts the menu
// again while the sticker book or the big screen is up. The sticks are let go as well, so that a
// push from play is not left standing on their parameters.
void QSMainView::openToggleMenu()
{
    if (overlay.isOpen())
        overlay.closeOverlay();
    if (stickerBook.isVisible())
        stickerBook.close();
    leaveZones (false);
    if (playState.bigScreen)
        screenButtonClicked (fullScreenButton);

    letGoPadSticks();
    resetMenuNavigation (false);
    playState.toggleMenuOpen = true;
    challengeEvent (10);

    padMenu.holdA.clear();
    padMenu.wheel = {};
    // Selecting the item picked last time reads its value afresh, as the knob may have moved while
    // the menu was closed.
    toggleMenuSelect (padMenu.picked);
    padMenu.status.clear();
    padMenu.statusTime = 0.0f;

    mouseCatcher.setBounds (toggleMenuBounds());
    mouseCatcher.setVisible (true);
    mouseCatcher.toFront (false);
    raiseOverlays();
    rumblePulse (0.25f, 60);
    updateOverlayLayerVisibility();
    repaint();
}

void QSMainView::closeToggleMenu()
{
    if (! playState.toggleMenuOpen)
        return;
    playState.toggleMenuOpen = false;
    padMenu.holdA.clear();
    mouseCatcher.setVisible (false);
    showScreenMessage ("BACK TO THE STICKS");
    rumblePulse (0.2f, 50);
    updateOverlayLayerVisibility();
    repaint();
}

// Reconciles the open flag with the mouse catcher, whose visibility tells whether openToggleMenu
// has done its work. The menu also ends here when a panel, the sticker book or the big screen
// appears, or when the pad is disconnected or switched off.
void QSMainView::toggleMenuTick (float dt)
{
    if (! playState.toggleMenuOpen)
    {
        if (mouseCatcher.isVisible())
            mouseCatcher.setVisible (false);
        return;
    }
    if (isAnyPanelOpen() || stickerBook.isVisible() || playState.bigScreen || ! padState.connected || ! settings.gamepad)
    {
        closeToggleMenu();
        return;
    }
    if (! mouseCatcher.isVisible())
    {
        // Opened by the frame's chord: the menu's first tick sets it up as an opening does.
        playState.toggleMenuOpen = false;
        openToggleMenu();
    }
    padMenu.flash = std::max (padMenu.flash - 2.5f * dt, 0.0f);
    padMenu.statusTime = std::max (padMenu.statusTime - dt, 0.0f);
    repaint (toggleMenuBounds().expanded (6));
    repaint (knobMarkerBounds (padMenu.picked).expanded (12.0f).getSmallestIntegerContainer());
}

// Repaints the marker before and after the change, because the old and the new knob lie in
// different places. The value read here is the base from which toggleMenuTune goes on.
void QSMainView::toggleMenuSelect (int item)
{
    repaint (knobMarkerBounds (padMenu.picked).expanded (12.0f).getSmallestIntegerContainer());
    padMenu.picked = juce::jlimit (0, 9, item);
    padMenu.value = menuProportion (padMenu.picked);
    repaint (knobMarkerBounds (padMenu.picked).expanded (12.0f).getSmallestIntegerContainer());
}

void QSMainView::toggleMenuMove (int dx, int dy)
{
    const int target = ToggleMenuModel::move (padMenu.picked, dx, dy, ToggleMenuModel::cellArea (toggleMenuBounds().toFloat()));
    if (target >= 0 && target != padMenu.picked)
        toggleMenuSelect (target);
    else
        rumblePulse (0.12f, 25);
}

void QSMainView::toggleMenuShowValue()
{
    auto& s = menuSlider (padMenu.picked);
    padMenu.flash = 1.0f;
    padMenu.status = ::translate ("%1 SET TO %2").replace ("%1", ::translate (menuItemName (padMenu.picked)))
                                                 .replace ("%2", s.getTextFromValue (s.getValue()));
    padMenu.statusTime = 2.5f;
    rumblePulse (0.3f, 60);
}

void QSMainView::toggleMenuTogglePicked()
{
    const int item = padMenu.picked;
    // The mixes have no entry in powerButtons, so they are turned away before the index is used.
    if (item >= 8)
    {
        padMenu.status = withName ("%1 HAS NO ON / OFF", menuItemName (item));
        padMenu.statusTime = 2.0f;
        rumblePulse (0.15f, 40);
        return;
    }
    auto& b = powerButtons[(size_t) item];
    b.setToggleState (! b.getToggleState(), juce::sendNotificationSync);
    padMenu.status = withName (b.getToggleState() ? "%1 ON" : "%1 OFF", menuItemName (item));
    padMenu.flash = 1.0f;
    padMenu.statusTime = 2.5f;
    rumblePulse (0.55f, 140);
}

// Moves the picked knob by a part of its full travel. padMenu.value keeps the unrounded position
// between steps, so small steps add up even if the slider rounds what it is given.
void QSMainView::toggleMenuTune (float delta)
{
    const int item = padMenu.picked;
    // A knob moved by other means since the last step: go on from where it is now.
    const float now = menuProportion (item);
    // With 0.500 kept and the slider at 0.504, a step of 0.002 gives 0.502; with the slider at
    // 0.600 the gap is over 0.01, so it gives 0.602.
    const float start = std::abs (now - padMenu.value) > 0.01f ? now : padMenu.value;
    const float next = juce::jlimit (0.0f, 1.0f, start + delta);
    padMenu.value = next;
    if (std::abs (next - start) >= 1.0e-7f)
    {
        setMenuProportion (item, next);
        repaint (knobMarkerBounds (item).expanded (12.0f).getSmallestIntegerContainer());
    }
}

void QSMainView::toggleMenuWheel (float deltaY)
{
    // Down the wheel walks forward.
    const int steps = padMenu.wheel.add (-deltaY);
    if (steps != 0)
        toggleMenuSelect (juce::jlimit (0, 9, padMenu.picked + steps));
}

// A click on an unpicked cell picks it, and a click on the picked one shows its value. The right
// button picks first, because toggleMenuTogglePicked works on the picked item.
void QSMainView::toggleMenuClicked (juce::Point<float> position, bool rightButton)
{
    const int item = ToggleMenuModel::cellAt (position, ToggleMenuModel::cellArea (toggleMenuBounds().toFloat()));
    if (item < 0)
        return;
    if (rightButton)
    {
        if (item != padMenu.picked)
            toggleMenuSelect (item);
        toggleMenuTogglePicked();
    }
    else if (item != padMenu.picked)
        toggleMenuSelect (item);
    else
        toggleMenuShowValue();
}

//==============================================================================
// Knob zones.

juce::Rectangle<float> QSMainView::zoneItemBounds (int id) const
{
    // The pill is caught first because knobMarkerBounds clamps its argument to 0..9 and would
    // answer with a knob's place instead.
    if (id == KnobZonesModel::pillId)
        return mediaPillRect (false).expanded (4.0f);
    return knobMarkerBounds (id);
}

bool QSMainView::allFxOn() const
{
    const auto* p = processor->parameters.getParameter (qsParamId::fxAll);
    return p == nullptr || p->getValue() > 0.5f;
}

juce::String QSMainView::zoneItemName (int id) const
{
    if (id == KnobZonesModel::pillId)
        return allFxOn() ? "ALL FX (ON)" : "ALL FX (OFF)";
    return menuItemName (id);
}

// Surrounds four knobs, 4 to 7 for zone 2 and 0 to 3 for any other, with a margin of 12 px at the
// sides and 22 px above and below.
juce::Rectangle<float> QSMainView::zoneFrameBounds (int zone) const
{
    const int first = zone == 2 ? 4 : 0;
    auto u = knobs[(size_t) first].getBounds().toFloat();
    for (int k = first + 1; k < first + 4; ++k)
        u = u.getUnion (knobs[(size_t) k].getBounds().toFloat());
    return { u.getX() - 12.0f, u.getY() - 22.0f, u.getWidth() + 24.0f, u.getHeight() + 44.0f };
}

// Starts a knob zone (mode 0 or 2) or the touchpad lock (mode 1). Nothing changes while one of the
// panels checked below is open, so a caller cannot take it for granted that the zone was entered.
void QSMainView::enterZones (int mode)
{
    mode = juce::jlimit (0, 2, mode);
    if (playState.settingsOverlayOpen || overlay.isOpen() || tour.isVisible() || padMapPanel.isVisible() || profilePanel.isVisible())
        return;
    if (playState.bigScreen)
        screenButtonClicked (fullScreenButton);

    playState.zoneMode = mode;
    // The keys now move the highlight: a control that held the focus (the EQ curve) must not take the arrows.
    if (isShowing())
        grabKeyboardFocus();
    if (mode == 1)
        challengeEvent (11);
    padMenu.flashLevel = 1.0f;
    letGoPadSticks();
    resetMenuNavigation (true);
    padMenu.zoneHoldA.clear();

    if (mode == 1)
        showScreenMessage ("TOUCHPAD LOCK");
    else
    {
        // Each knob zone remembers its own pick: slot 0 for mode 0, slot 1 for mode 2. Ids from 10
        // up have no slider, so there is no value to load.
        const int picked = padMenu.zonePicked[mode == 2 ? 1 : 0];
        if (picked < 10)
            padMenu.zoneValue = menuProportion (picked);
        showScreenMessage (juce::String (KnobZonesModel::zoneName (mode)) + "  -  " + zoneItemName (picked));
    }
    rumblePulse (0.25f, 60);

    if (mode == 1)
    {
        processor->playUiNote (79, 0.25f, 0.25f);
        // The page may show fewer buttons than last time. The inner max keeps the upper limit at 0
        // for an empty list, where size - 1 would be -1.
        if (settings.page == 2)
            padMenu.systemFocus = juce::jlimit (0, std::max (0, (int) systemFocusList().size() - 1), padMenu.systemFocus);
    }
    updateOverlayLayerVisibility();
    repaint();
}

// Ends whichever zone is active and does nothing outside one, so callers such as openToggleMenu
// need not ask first. silent leaves out the message and the closing note, not the change itself.
void QSMainView::leaveZones (bool silent)
{
    const auto mode = playState.zoneMode;
    if (mode < 0)
        return;
    playState.zoneMode = -1;
    padMenu.zoneHoldA.clear();
    if (! silent)
    {
        showScreenMessage (mode == 1 ? "BACK TO PLAY" : "ZONE: STICKS");
        if (mode == 1)
            processor->playUiNote (67, 0.2f, 0.25f);
    }
    updateOverlayLayerVisibility();
    repaint();
}

// Moves on to the next zone in the given direction. The call is ignored while the touchpad lock, a
// panel, the toggle menu or the sticker book is up.
void QSMainView::cycleKnobZone (int direction)
{
    if (playState.settingsOverlayOpen || isAnyPanelOpen() || playState.toggleMenuOpen || stickerBook.isVisible()
        || playState.zoneMode == 1)
        return;
    if (playState.bigScreen)
        screenButtonClicked (fullScreenButton);

    const int next = KnobZonesModel::cycle (playState.zoneMode, direction);
    // A negative mode stands for no zone and must go through leaveZones; enterZones would clamp it
    // to 0.
    if (next < 0)
        leaveZones (false);
    else
        enterZones (next);
    rumblePulse (0.2f, 40);
}

// The model works out the step from the items' bounds and gives one of three results: a bump
// leaves the pick alone, a cross goes over to another zone, and anything else picks within this
// one.
void QSMainView::zoneMove (int dx, int dy)
{
    const int mode = playState.zoneMode;
    if (mode != 0 && mode != 2)
        return;
    auto& picked = padMenu.zonePicked[mode == 2 ? 1 : 0];
    const auto step = KnobZonesModel::move (mode, picked, dx, dy, [this] (int id) { return zoneItemBounds (id); });

    using S = KnobZonesModel::Step;
    if (step.kind == S::bump)
    {
        rumblePulse (0.12f, 25);
        return;
    }
    if (step.kind == S::cross)
    {
        // The pick goes into the slot of the zone entered, and the zone being left keeps its own
        // for a return. The mode is set directly, so crossing brings none of the messages or stick
        // releases of enterZones.
        padMenu.zonePicked[step.mode == 2 ? 1 : 0] = step.item;
        playState.zoneMode = step.mode;
        padMenu.flashLevel = 0.4f;
    }
    else
        picked = step.item;
    // Loads the new knob's position; without it the next zoneTune could start from the previous
    // knob's value.
    if (step.item < 10)
        padMenu.zoneValue = menuProportion (step.item);
    updateOverlayLayerVisibility();
    repaint();
}

void QSMainView::zoneTune (float delta)
{
    const int mode = playState.zoneMode;
    if (mode != 0 && mode != 2)
        return;
    const int id = padMenu.zonePicked[mode == 2 ? 1 : 0];
    if (id >= 10)
        return;
    // A knob moved by other means since the last step: go on from where it is now.
    const float now = menuProportion (id);
    const float start = std::abs (now - padMenu.zoneValue) > 0.01f ? now : padMenu.zoneValue;
    const float next = juce::jlimit (0.0f, 1.0f, start + delta);
    padMenu.zoneValue = next;
    if (std::abs (next - start) >= 1.0e-7f)
    {
        setMenuProportion (id, next);
        repaint (zoneItemBounds (id).expanded (60.0f).getSmallestIntegerContainer());
    }
}

void QSMainView::zonePressPicked()
{
    const int mode = playState.zoneMode;
    const int id = padMenu.zonePicked[mode == 2 ? 1 : 0];
    if (id == KnobZonesModel::pillId)
    {
        if (auto* p = processor->parameters.getParameter (qsParamId::fxAll))
        {
            // The new state is the opposite of the present one: 0.2 becomes 1, 0.8 becomes 0. It
            // goes straight to the parameter, as menuSlider has no slider for the pill.
            const bool on = p->getValue() < 0.5f;
            setValueAsGesture (*p, on ? 1.0f : 0.0f);
            showScreenMessage (withName (on ? "%1 ON" : "%1 OFF", "ALL FX"));
        }
        rumblePulse (0.55f, 130);
        repaint();
        return;
    }
    auto& s = menuSlider (id);
    showScreenMessage (menuItemName (id) + ": " + s.getTextFromValue (s.getValue()));
}

void QSMainView::zoneTogglePicked()
{
    const int id = padMenu.zonePicked[playState.zoneMode == 2 ? 1 : 0];
    if (id >= 8)
    {
        showScreenMessage (withName ("%1 HAS NO ON / OFF", zoneItemName (id)));
        rumblePulse (0.15f, 40);
        return;
    }
    auto& b = powerButtons[(size_t) id];
    b.setToggleState (! b.getToggleState(), juce::sendNotificationSync);
    showScreenMessage (withName (b.getToggleState() ? "%1 ON" : "%1 OFF", menuItemName (id)));
    rumblePulse (0.55f, 140);
    repaint();
}

void QSMainView::resetPickedKnobToDefault()
{
    const int id = padMenu.zonePicked[playState.zoneMode == 2 ? 1 : 0];
    if (id >= 10)
        return;
    auto& s = menuSlider (id);
    s.setValue (s.getDoubleClickReturnValue(), juce::sendNotificationSync);
    // Read back so that the next zoneTune goes on from the default and not from the old position.
    padMenu.zoneValue = menuProportion (id);
    showScreenMessage (menuItemName (id) + ": BACK TO DEFAULT");
}

//==============================================================================
// The touchpad lock.

std::vector<juce::Button*> QSMainView::systemFocusList()
{
    std::vector<juce::Button*> buttons;
    for (auto* child : systemPage.getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (child))
            if (b->isVisible() && b->isEnabled())
                buttons.push_back (b);

    std::vector<juce::Rectangle<int>> boxes;
    for (auto* b : buttons)
        boxes.push_back (b->getBounds());
    std::vector<juce::Button*> ordered;
    for (int i : TouchpadLockModel::readingOrder (boxes))
        ordered.push_back (buttons[(size_t) i]);
    return ordered;
}

void QSMainView::systemFocusMove (int direction)
{
    const auto list = systemFocusList();
    if (list.empty())
        return;
    // Buttons may have gone since the index was stored, so it is clamped before use.
    padMenu.systemFocus = juce::jlimit (0, (int) list.size() - 1, padMenu.systemFocus);
    std::vector<juce::Rectangle<int>> boxes;
    for (auto* b : list)
        boxes.push_back (b->getBounds());
    const int next = TouchpadLockModel::focusMove (boxes, padMenu.systemFocus, direction);
    if (next < 0)
        return;
    padMenu.systemFocus = next;

    const auto box = boxes[(size_t) next];
    const int offset = juce::roundToInt (systemPage.scrollOffset);
    const int scrolled = TouchpadLockModel::scrollToShow (offset, box.getY(), box.getBottom(), systemPage.getHeight(),
                                                          juce::roundToInt (systemPage.contentHeight));
    if (scrolled != offset)
    {
        // Offset and target are set together, so that no difference between them is left to scroll
        // through.
        systemPage.scrollOffset = systemPage.scrollTarget = (float) scrolled;
        layoutSettingsPage();
    }
    processor->playUiNote (86, 0.12f, 0.25f);
}

// Acts on the focused button as a click would, except where the press chooses what is edited.
// eqEditTarget is 0 to 5 for a band, 6 for the compressor amount and 7 for the limiter ceiling.
void QSMainView::activateSystemFocus()
{
    const auto list = systemFocusList();
    const int i = padMenu.systemFocus;
    if (i < 0 || i >= (int) list.size())
        return;
    auto* b = list[(size_t) i];
    for (int band = 0; band < 6; ++band)
        if (b == &eqBandButtons[(size_t) band])
        {
            eqView.selectBand (band);
            eqEditTarget = band;
            showScreenMessage ("EQ BAND " + juce::String (band + 1) + ": EDITING");
            return;
        }
    // A mode that is off falls through to the click at the end; pressed while it is on, it hands
    // over its amount for editing. The limiter button below works the same way.
    for (auto& mode : compModeButtons)
        if (b == &mode && mode.getToggleState())
        {
            eqEditTarget = 6;
            showScreenMessage ("COMP AMOUNT: EDITING");
            return;
        }
    if (b == &eqSectionButtons[limiterOnButton] && b->getToggleState())
    {
        eqEditTarget = 7;
        showScreenMessage ("LIMITER CEILING: EDITING");
        return;
    }
    b->triggerClick();
}

// Offers one key code to the active zone. It returns false only when there is no zone; inside one,
// even a code that does nothing counts as handled.
bool QSMainView::handleTouchpadLockInput (int code)
{
    const int mode = playState.zoneMode;
    if (mode < 0)
        return false;

    if (mode != 1)
    {
        // Keys in a knob zone.
        switch (code)
        {
            case 0: zoneMove (0, -1); break;
            case 1: zoneMove (0, 1); break;
            case 2: zoneMove (-1, 0); break;
            case 3: zoneMove (1, 0); break;
            case 4: zonePressPicked(); break;
            case 5: leaveZones (false); break;
            case 8: case 10: cycleKnobZone (-1); break;
            case 9: case 11: cycleKnobZone (1); break;
            default: break;
        }
        repaint();
        return true;
    }

    padMenu.flashLevel = 0.6f;
    // In a knob zone these codes leave or change the zone, but the lock answers them with a bump
    // and stays on.
    if (code == 5 || code == 10 || code == 11)
    {
        rumblePulse (0.12f, 25);
        return true;
    }
    const int page = settings.page;
    // The EQ input has first call on page 2, ahead even of the page steps 8 and 9; what it
    // declines goes on below.
    if (page == 2 && handleEqPadInput (code))
    {
        repaint();
        return true;
    }
    if (code == 8 || code == 9)
    {
        const int next = TouchpadLockModel::stepPage (page, code == 9 ? 1 : -1);
        showPage (next);
        padMenu.systemFocus = 0;
        showScreenMessage (juce::String ("MENU: ") + TouchpadLockModel::pageName (next));
        processor->playUiNote (81, 0.15f, 0.25f);
        return true;
    }

    namespace A = PadActions;
    if (page == 2)
    {
        if (code <= 3)
            systemFocusMove (code);
        else if (code == 4)
            activateSystemFocus();
        repaint();
    }
    else if (page == 3)
    {
        switch (code)
        {
            case 0: mediaPage.moveSelection (-1); break;
            case 1: mediaPage.moveSelection (1); break;
            case 2: mediaPage.jumpSection (-1); break;
            case 3: mediaPage.jumpSection (1); break;
            case 4: mediaPage.playSelected(); break;
            case 6: player.pressPlayPause(); mediaPage.repaint(); break;
            default: break;
        }
    }
    else
    {
        switch (code)
        {
            case 0: stepPalette (1); break;
            case 1: stepPalette (-1); break;
            case 2: runPadAction (A::previousView); break;
            case 3: runPadAction (A::nextView); break;
            case 4:
                // The lock is left before the full-screen button is pressed, and silently, because
                // this is not a return to play. The flag raised next is cleared by the focusMode
                // action when it leaves a zone.
                leaveZones (true);
                reenterTouchpadLock = true;
                screenButtonClicked (fullScreenButton);
                break;
            case 6:
                if (settings.quadView)
                    screenButtons[shuffleButton].triggerClick();
                else
                    soundButtons[autoViewButton].setToggleState (! soundButtons[autoViewButton].getToggleState(),
                                                                  juce::sendNotificationSync);
                break;
            case 7: screenButtons[fourUpButton].triggerClick(); break;
            default: break;
        }
    }
    return true;
}

//==============================================================================
// The stuck-stick hint and the stick tags.

int QSMainView::buttonForStickToggle (int stick) const
{
    return StickHints::buttonForStickToggle (padButtonMap, stick);
}

bool QSMainView::canShowStuckHint() const
{
    return settings.buttonHints && settings.gamepad && padState.connected && inputModeBadge() == 0 && isPlayScreenClear()
        && ! filterLayerOn && ! tour.isVisible() && ! padMapPanel.isVisible() && ! controlsScreen.isVisible()
        && overlayState.worldEventIndex < 0;
}

juce::Rectangle<float> QSMainView::stuckHintBounds() const
{
    return StickHints::stuckHintBounds (screenArea());
}

juce::Rectangle<float> QSMainView::stickTagBounds (bool right) const
{
    // stickWellRect is relative to the pad, so the pad's own position is added to reach the view's
    // coordinates.
    return StickHints::stickTagBounds (right, pad.stickWellRect (right ? 1 : 0).translated ((float) pad.getX(), (float) pad.getY()));
}

void QSMainView::tickStickHints (float dt)
{
    // Noted before the countdown, so that the tick which brings the time to 0 still repaints and
    // wipes the hint off.
    const bool showing = stuckHintTime > 0.0f;
    for (auto& f : stickTagFlash)
        f = std::max (0.0f, f - dt);
    stuckHintTime = std::max (0.0f, stuckHintTime - dt);
    if (showing)
        repaint (stuckHintBounds().expanded (4.0f).getSmallestIntegerContainer());

    // The key sums up what the tags show, and they are repainted when it changes. It is empty when
    // the hints cannot be shown, so their going away counts as a change too. During a flash it
    // includes the time in thirtieths of a second: 2.52 gives 75 and 2.54 gives 76, so the tags
    // repaint up to 30 times a second.
    juce::String key;
    if (canShowStuckHint())
        for (int s = 0; s < 2; ++s)
        {
            key << buttonForStickToggle (s) << (pad.stickStuck[(size_t) s] ? "u" : "s");
            if (stickTagFlash[(size_t) s] > 0.0f)
                key << (int) (lookRecord.time * 30.0f);
            key << padLabelFamily.load() << "|";
        }
    if (key != padMenu.stickTagKey)
    {
        padMenu.stickTagKey = key;
        for (bool right : { false, true })
            repaint (stickTagBounds (right).expanded (40.0f, 8.0f).getSmallestIntegerContainer());
    }
}

// Advances the menus, layers and hints by one frame of dt seconds. The pulsing parts are repainted
// only while a zone is active and animation is on.
void QSMainView::tickPadMenus (float dt)
{
    toggleMenuTick (dt);
    tickLayersAndMoments (dt);
    tickStickHints (dt);
    // The legend pulses: the lock's glow around the SCREEN, or the zone's frame and marks.
    if (playState.zoneMode >= 0 && lookRecord.animate)
    {
        repaint (screenArea().expanded (40.0f).getSmallestIntegerContainer());
        if (playState.zoneMode != 1)
        {
            repaint (zoneFrameBounds (playState.zoneMode).expanded (6.0f).getSmallestIntegerContainer());
            // Zone 0 goes with the first mix, item 8, and zone 2 with the second, item 9.
            repaint (knobMarkerBounds (playState.zoneMode == 0 ? 8 : 9).expanded (12.0f).getSmallestIntegerContainer());
            repaint (mediaPillRect (false).expanded (12.0f).getSmallestIntegerContainer());
        }
    }
}
