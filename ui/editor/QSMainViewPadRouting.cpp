/*
 * Routes one frame of controller input to whichever part of the view owns it: chords, toggle menu,
 * knob zones, touchpad lock, trigger mixes or the settings overlay. Functions that take pressed by
 * reference remove the buttons they used, so what runs after them in the frame sees only the rest.
 * padHolds.byUsed marks B (0) and Y (1) as spent, so that their release does not act as well.
 * Repeats and holds keep their timers in members between frames and advance by dt. Shake detection
 * and the hiding of the mouse pointer live here too.
 */
#include "ui/editor/QSMainView.h"

#include "engine/ParameterIds.h"
#include "input/RumbleOutput.h"
#include "skins/locker/SkinLocker.h"
#include "skins/model/SkinColours.h"
#include "ui/look/DrawingHelpers.h"

#include <cmath>

// The receivers of a pad frame besides the play screen's own holds: the chords, the pad menus, the touchpad lock,
// the FILTER moments, the trigger mixes and the open settings overlay.

namespace
{
constexpr juce::uint32 dpadMask = PadButton::dpadUp | PadButton::dpadDown | PadButton::dpadLeft | PadButton::dpadRight;
constexpr juce::uint32 shoulders = PadButton::leftShoulder | PadButton::rightShoulder;
constexpr juce::uint32 stickClicks = PadButton::leftStick | PadButton::rightStick;

/** The next wait of a held repeat after its first repeat. */
float repeatWait (float held) noexcept
{
    // Speeds up the longer the direction is held: 0.071 s after 0.16 s, 0.05 s after 1 s, and
    // never below 0.03 s, which is reached at 1.8 s.
    return juce::jmax (0.075f - 0.025f * held, 0.03f);
}
} // namespace

//==============================================================================
// Chords.

bool QSMainView::routePadChords (juce::uint32 held, juce::uint32& pressed, juce::uint32& clicksDue, float dt)
{
    using namespace PadButton;
    // Returns true when a chord has taken the whole frame, and the caller should route nothing
    // more. Otherwise pressed may have lost bits, and clicksDue receives stick clicks whose wait
    // has run out.
    auto& h = padHolds;
    const bool covered = padMapPanel.isVisible() || tour.isVisible() || profilePanel.isVisible();

    // START and BACK together do nothing, and neither acts on its release.
    const auto startBack = start | back;
    // Needs both held and at least one newly pressed, so the latch starts once per chord and not
    // from buttons that were already down.
    if (! covered && (held & startBack) == startBack && (pressed & startBack) != 0)
        h.chordLatch = true;
    if (h.chordLatch)
    {
        // The latch holds until both buttons are up. Letting go of only one keeps marking START
        // and BACK as used, so the button released second does not act either.
        if ((held & startBack) != 0)
        {
            h.startDown = false;
            h.startFired = true;
            h.backUsed = true;
            h.backTime = -1000.0f;
            return true;
        }
        h.chordLatch = false;
    }

    // L3 + R3 together open or close the toggle menu; neither click acts on its own then.
    if ((held & stickClicks) == stickClicks && (pressed & stickClicks) != 0 && ! devPanel.isVisible() && ! covered)
    {
        // Forgets the first click of the pair; otherwise it would come due 0.15 s later, on top of
        // the menu change.
        h.deferredStickClicks = 0;
        if (playState.toggleMenuOpen)
            closeToggleMenu();
        else
        {
            // Opening the menu by hand gives up a pending return to the touchpad lock, which
            // keepTouchpadLock() would otherwise carry out once the menu closes.
            reenterTouchpadLock = false;
            openToggleMenu();
        }
        return true;
    }

    // A single stick click waits 0.15 s for the other one.
    if ((pressed & stickClicks) != 0)
    {
        // A second click within the wait joins the first and restarts the timer. Counting down
        // begins in the next frame without a new click.
        h.deferredStickClicks |= pressed & stickClicks;
        h.deferredStickTime = 0.15f;
    }
    else if (h.deferredStickClicks != 0)
    {
        h.deferredStickTime -= dt;
        if (h.deferredStickTime <= 0.0f)
        {
            clicksDue = h.deferredStickClicks;
            h.deferredStickClicks = 0;
        }
    }
    // From here a click reaches the view only through clicksDue. Under a covering panel the bits
    // stay in pressed, so the panel gets them at once.
    if (! covered)
        pressed &= ~stickClicks;

    // L1 + R1 switch the FILTER layer; a shoulder pressed up to 0.08 s before the other has its zone step undone.
    if (h.pendingShoulder >= 0)
    {
        h.pendingShoulderTime -= dt;
        if (h.pendingShoulderTime <= 0.0f)
            h.pendingShoulder = -1;
    }
    if (! covered && playState.zoneMode != 1 && ! overlay.isOpen() && ! devPanel.isVisible()
        && ! controlsScreen.isVisible())
    {
        const auto now = pressed & shoulders;
        if ((held & shoulders) == shoulders && now != 0)
        {
            // Names the shoulder that must already be down: 9 if the left one is new, 8 if the
            // right one is. Both in the same frame give -1, since no zone step has happened yet.
            const int other = now == leftShoulder ? 9 : (now == rightShoulder ? 8 : -1);
            if (other >= 0 && h.pendingShoulder == other)
            {
                // Steps the opposite way to cancel the first shoulder's step: L1 moved a zone
                // left, R1 follows 0.05 s later, so one step right restores the zone. Other mapped
                // actions are not undone.
                if (h.pendingShoulderCode == PadActions::zoneLeft)
                    cycleKnobZone (1);
                else if (h.pendingShoulderCode == PadActions::zoneRight)
                    cycleKnobZone (-1);
            }
            h.pendingShoulder = -1;
            setFilterLayer (! filterLayerOn, false);
            // Taken out of pressed so that the second shoulder does not step a zone of its own.
            pressed &= ~(shoulders | stickClicks);
        }
        else if (now != 0)
        {
            h.pendingShoulder = (now & leftShoulder) != 0 ? 8 : 9;
            h.pendingShoulderTime = 0.08f;
            const bool inZones = playState.zoneMode == 0 || playState.zoneMode == 2;
            // Inside the zones the shoulders always step zones, as routeKnobZones() does;
            // elsewhere the user's button map decides. The action is noted now so that the undo
            // matches what this press did.
            h.pendingShoulderCode = inZones ? (h.pendingShoulder == 8 ? PadActions::zoneLeft : PadActions::zoneRight)
                                            : padButtonMap.actionFor (h.pendingShoulder);
        }
    }
    return false;
}

//==============================================================================
// The toggle menu and the knob zones.

void QSMainView::routeToggleMenu (juce::uint32 held, juce::uint32 pressed, const float sx[2], const float sy[2], float dt)
{
    using namespace PadButton;
    // B closes the menu and ends the frame here. The A hold is fed before that, so its timer sees
    // every frame in which the menu is routed.
    auto& h = padHolds;

    // A: a tap confirms the picked value, held 2 s switches the item on or off.
    if ((pressed & south) != 0)
        padMenu.holdA.press();
    switch (padMenu.holdA.frame ((held & south) != 0, dt))
    {
        case ToggleMenuModel::HoldA::toggle: toggleMenuTogglePicked(); break;
        case ToggleMenuModel::HoldA::confirm: toggleMenuShowValue(); break;
        default: break;
    }

    if ((pressed & east) != 0)
    {
        h.byUsed[0] = true;
        h.byTime[0] = 0.0f;
        closeToggleMenu();
        return;
    }

    // Asked again because confirming or switching an item above may have closed the menu.
    if (playState.toggleMenuOpen)
        toggleMenuNavigate (held, pressed, sx[0], sy[0], sx[1], sy[1], dt);
}

void QSMainView::routeKnobZones (juce::uint32 held, juce::uint32& pressed, const float sx[2], const float sy[2], float dt)
{
    using namespace PadButton;
    // Takes the pad over while knob zones are open, sharing its navigation with the toggle menu.
    auto& h = padHolds;

    if ((pressed & south) != 0)
        padMenu.zoneHoldA.press();
    const auto event = padMenu.zoneHoldA.frame ((held & south) != 0, dt);
    if (padMenu.zoneHoldA.progress() >= 0.0f)
        repaint();   // the hold's progress is drawn
    if (event == ToggleMenuModel::HoldA::toggle)
        zoneTogglePicked();
    else if (event == ToggleMenuModel::HoldA::confirm)
        zonePressPicked();

    // One of these acts per frame, with B first: B together with a shoulder leaves the zones
    // without stepping.
    if ((pressed & east) != 0)
    {
        leaveZones (false);
        h.byUsed[0] = true;
    }
    else if ((pressed & west) != 0)
        resetPickedKnobToDefault();
    else if ((pressed & leftShoulder) != 0)
        cycleKnobZone (-1);
    else if ((pressed & rightShoulder) != 0)
        cycleKnobZone (1);

    // B may just have left the zones, so the mode is tested again. The flag tells the shared
    // navigation that it works for the zones, and it is reset right after the call so that the
    // toggle menu never sees it set.
    if (playState.zoneMode == 0 || playState.zoneMode == 2)
    {
        padNav.menuNavForZones = true;
        toggleMenuNavigate (held, pressed, sx[0], sy[0], sx[1], sy[1], dt);
        padNav.menuNavForZones = false;
    }

    // The zones' buttons are theirs: B and Y do not act on their release either.
    h.byUsed[0] = h.byUsed[0] || (held & east) != 0 || (pressed & east) != 0;
    h.byUsed[1] = h.byUsed[1] || (held & north) != 0;
    // Y is not in this mask: its press stays available to later receivers, and only its release
    // was marked as used.
    pressed &= ~(dpadMask | shoulders | south | east | west);
}

//==============================================================================
// The touchpad lock.

void QSMainView::keepTouchpadLock()
{
    // Suspends the lock while something covers the screen and restores it afterwards. Opening the
    // settings leaves mode 1 and sets the flag; once they are closed and nothing else is in the
    // way, mode 1 returns with a message.
    const bool covered = isAnyPanelOpen() || stickerBook.isVisible() || playState.bigScreen;
    if (playState.zoneMode == 1 && (covered || player.isOpen()))
    {
        leaveZones (true);
        reenterTouchpadLock = true;
    }
    // Zones 0 and 2 end for good when covered, since no flag is set for them. An open player alone
    // ends only the lock.
    if ((playState.zoneMode == 0 || playState.zoneMode == 2) && covered)
        leaveZones (false);

    if (reenterTouchpadLock && playState.zoneMode < 0 && ! covered && ! player.isOpen() && ! devPanel.isVisible()
        && ! playState.toggleMenuOpen && ! keyboard.isVisible())
    {
        // Cleared before entering, so the return happens once and not again in the next frame.
        reenterTouchpadLock = false;
        enterZones (1);
        showScreenMessage ("BACK ON THE SCREEN");
    }
}

void QSMainView::routeTouchpadLock (juce::uint32 held, juce::uint32& pressed, const float sx[2], const float sy[2], float dt)
{
    using namespace PadButton;
    // The position in this table is the code given to handleTouchpadLockInput(), and the first
    // four are also the direction codes used by the repeats below. Reordering it changes what the
    // buttons do.
    static constexpr juce::uint32 codes[] { dpadUp, dpadDown, dpadLeft, dpadRight, south, east, west, north,
                                            leftShoulder, rightShoulder };
    juce::uint32 mapped = 0;
    for (int c = 0; c < (int) std::size (codes); ++c)
    {
        // Collects all ten buttons whether pressed or not, so the mask below clears them from
        // pressed as a group.
        mapped |= codes[c];
        if ((pressed & codes[c]) != 0)
            handleTouchpadLockInput (c);
    }
    padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0 || (held & east) != 0;
    padHolds.byUsed[1] = padHolds.byUsed[1] || (pressed & north) != 0 || (held & north) != 0;
    pressed &= ~mapped;

    // One of the inputs just handled may have ended the lock; the sticks then no longer belong to
    // it.
    if (playState.zoneMode != 1)
        return;

    // The left stick on its larger axis, engaged from 0.55 and held down to 0.35.
    auto& s = lockStickRepeat;
    const auto length = std::sqrt (sx[0] * sx[0] + sy[0] * sy[0]);
    int dir = -1;
    // Up is positive y, and equal axes count as vertical. A stick at (0.5, 0.4) has length 0.64
    // and goes right, code 3.
    if (length >= 0.55f || (s.dir >= 0 && length >= 0.35f))
        dir = std::abs (sx[0]) > std::abs (sy[0]) ? (sx[0] > 0.0f ? 3 : 2) : (sy[0] > 0.0f ? 0 : 1);

    // A new direction waits 0.16 s before it repeats. stepNow is true for the stick, which has no
    // press event, and false for the d-pad, whose press already made the first step. At most one
    // step is made per frame, however long dt is.
    const auto repeat = [this, dt] (LockRepeat& r, int d, bool stepNow)
    {
        if (d != r.dir)
        {
            r.dir = d;
            r.held = 0.0f;
            r.next = 0.16f;
            if (stepNow)
                handleTouchpadLockInput (d);
            return;
        }
        r.held += dt;
        r.next -= dt;
        if (r.next <= 0.0f)
        {
            handleTouchpadLockInput (d);
            r.next = repeatWait (r.held);
        }
    };

    if (dir >= 0)
    {
        repeat (s, dir, true);
        // The stick wins over the d-pad. Resetting the d-pad makes it wait the full 0.16 s again
        // when the stick is let go.
        lockDpadRepeat.dir = -1;
        return;
    }
    // Marks the stick as released, so the next push counts as a new direction and steps at once.
    s.dir = -1;

    // Exactly one d-pad direction held repeats; its first step came from the press.
    int dpad = -1, count = 0;
    for (int c = 0; c < 4; ++c)
        if ((held & codes[c]) != 0)
        {
            dpad = c;
            ++count;
        }
    if (count == 1)
        repeat (lockDpadRepeat, dpad, false);
    else
        lockDpadRepeat.dir = -1;
}

//==============================================================================
// FILTER moments and trigger mixes.

void QSMainView::endTriggerMixGesture (int t)
{
    // An empty id means no gesture is open for this trigger, so a repeated call is harmless and
    // each begin gets one end. The id is cleared even if the parameter is not found.
    auto& id = triggerMixGesture[(size_t) t];
    if (id.isEmpty())
        return;
    if (auto* p = processor->parameters.getParameter (id))
        p->endChangeGesture();
    id = {};
}

void QSMainView::driveTriggerMixes (juce::uint32& pressed)
{
    // Lets a trigger assigned to a mix action write that parameter directly. The host is told of a
    // gesture from the moment the trigger leaves rest until it is back.
    auto& sticks = processor->stickState;
    const float values[2] { padState.leftTrigger, padState.rightTrigger };

    for (int t = 0; t < 2; ++t)
    {
        const auto s = (size_t) t;
        const auto action = padButtonMap.actionFor (16 + t);
        auto& phase = t == 0 ? sticks.leftTriggerPhase : sticks.rightTriggerPhase;
        // A trigger without a mix action gives up its role and any open gesture. The stored value
        // -1 makes the first frame of a later assignment write at once. The range test and the
        // role number need performMix, moodMix and knobMix to be consecutive.
        if (action < PadActions::performMix || action > PadActions::knobMix)
        {
            triggerMixLast[s] = -1.0f;
            sticks.triggerRole[s].exchange (0);
            endTriggerMixGesture (t);
            continue;
        }

        padFrameFlags |= 1 << (2 + t);
        sticks.triggerRole[s].exchange (action - PadActions::performMix + 1);
        const juce::String target = action == PadActions::performMix ? qsParamId::perfMix
                                  : (action == PadActions::moodMix ? qsParamId::moodMix : qsParamId::mix);
        const auto v = values[s];

        // Compared with the last value written, not the last one seen, so slow movement still adds
        // up: from 0.500 a reading of 0.503 is skipped and 0.505 is written.
        if (triggerMixLast[s] < 0.0f || std::abs (triggerMixLast[s] - v) > 0.004f || phase.load() == 2)
        {
            triggerMixLast[s] = v;
            // If the action changed while the trigger was down, the old parameter's gesture ends
            // before one on the new target can begin.
            if (triggerMixGesture[s].isNotEmpty() && triggerMixGesture[s] != target)
                endTriggerMixGesture (t);
            if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor->parameters.getParameter (target)))
            {
                if (v > 0.005f && triggerMixGesture[s].isEmpty())
                {
                    p->beginChangeGesture();
                    triggerMixGesture[s] = target;
                }
                // The trigger value is taken in the parameter's own range and converted, since the
                // host call expects 0 to 1. The gesture closes only after this write, so the final
                // value still belongs to it.
                p->setValueNotifyingHost (p->convertTo0to1 (v));
                if (v <= 0.005f)
                    endTriggerMixGesture (t);
            }
        }
        if (v <= 0.005f)
        {
            // Goes from 2 to 0 only if the phase is still 2, so a value stored by another thread
            // in the meantime is not overwritten.
            int released = 2;
            phase.compare_exchange_strong (released, 0);
        }
        // The trigger is working as an axis, so its press must not also run as a button.
        pressed &= ~(t == 0 ? (juce::uint32) PadButton::leftTrigger : (juce::uint32) PadButton::rightTrigger);
    }
}

void QSMainView::letGoOfPad()
{
    // Feeds centred sticks with no time passed, drops the two lowest frame flags and closes open
    // gestures, so that neither the sound nor the host is left with a half finished movement.
    const float zero[2] {};
    handlePadSticks (zero, zero, 0.0f, -1);
    padFrameFlags &= ~3;
    for (int t = 0; t < 2; ++t)
        endTriggerMixGesture (t);
}

//==============================================================================
// The shake gesture and the hidden cursor.

void QSMainView::runShakeGesture (const PadState& state, float dt)
{
    // The length of the acceleration, whatever way the pad is turned. Energy grows only while the
    // length is more than 0.85 away from 1 g: a steady 3 g gains 2 - 0.55 - 0.3 = 1.15 a second
    // and reaches the trigger point of 1 in about 0.9 s.
    const auto a = std::sqrt (state.accelX * state.accelX + state.accelY * state.accelY + state.accelZ * state.accelZ);
    shakeCooldown = juce::jmax (shakeCooldown - dt, 0.0f);
    // A steady hold reads 1 g; only jolts well past it build energy, and it drains on its own.
    shakeEnergy = juce::jmax (0.0f, shakeEnergy + juce::jmax (0.0f, std::abs (a - 1.0f) - 0.55f) * dt - 0.3f * dt);

    // Energy above is still counted during the cooldown; only the rumble and the effect wait.
    if (shakeCooldown > 0.0f)
        return;

    if (shakeEnergy > 0.35f)
    {
        // One pulse for each tenth of energy crossed, up or down, and not one per frame: 0.42 is
        // step 4 and 0.51 is step 5. The pulse grows with the energy, 0.45 strong at 0.5.
        const auto step = (int) (shakeEnergy * 10.0f);
        if (step != shakeStep)
        {
            shakeStep = step;
            rumblePulse (0.25f + 0.4f * juce::jmin (shakeEnergy, 1.0f), 90);
        }
    }

    if (shakeEnergy >= 1.0f)
    {
        shakeEnergy = 0.0f;
        shakeCooldown = 3.0f;
        shakeStep = 0;
        // Read before the reset below, because it decides which of the two messages is shown.
        const auto wear = skinWearLevel();
        settings.skinWear = 0.0f;
        skinWearFraction = 0.0f;
        pad.repaint();
        rumblePulse (1.0f, 650);

        const juce::String text (wear >= 1 ? "SHOOK OFF THE WEAR - GOOD AS NEW" : "ALREADY FRESH OUT THE BOX");
        padBannerText = text;
        drawState.padBannerTime = 3.0f;
        showScreenMessage (text);
        static constexpr int notes[4] { 72, 76, 80, 84 };
        for (int i = 0; i < 4; ++i)
            queueUiNote (0.06f * (float) i, notes[i], 0.5f, 0.25f);
        repaint();
    }
}

void QSMainView::setPadCursorHidden (bool hide)
{
    // Besides saving work, this protects the saved list: hiding twice would record the hidden
    // cursor as each component's own.
    if (hide == playState.padCursorHidden)
        return;
    playState.padCursorHidden = hide;

    if (hide)
    {
        // The reference point from which checkPadCursor() measures real mouse movement.
        playState.padCursorMouse = getMouseXYRelative();
        // Each component's own cursor is kept to be given back.
        hiddenCursors.clear();
        // A std::function so that it can call itself for the children. Each cursor is recorded
        // before it is replaced.
        std::function<void (juce::Component&)> hideIn = [&] (juce::Component& c)
        {
            hiddenCursors.push_back ({ &c, c.getMouseCursor() });
            c.setMouseCursor (juce::MouseCursor::NoCursor);
            for (auto* child : c.getChildren())
                hideIn (*child);
        };
        hideIn (*this);
    }
    else
    {
        for (auto& [component, own] : hiddenCursors)
            if (component != nullptr)
                component->setMouseCursor (own);
        hiddenCursors.clear();
        applyCursorLook();
    }
    // The pointer would otherwise change only at the next mouse movement.
    juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
}

void QSMainView::applyCursorLook()
{
    // Every child draws with the view's look, so the look's plain pointer reaches all of them, panels built
    // later included; while the pad hides the pointer the hidden one stays.
    lookCursor = makeCursor (settings.cursorStyle, lookRecord.skinColour);
    look.plainPointer = lookCursor;
    if (! playState.padCursorHidden)
        juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
}

void QSMainView::checkPadCursor()
{
    // Movement of up to 4 units is ignored, so a knocked desk does not bring the pointer back
    // while the pad is in use.
    if (playState.padCursorHidden && getMouseXYRelative().getDistanceFrom (playState.padCursorMouse) > 4)
        setPadCursorHidden (false);
}

//==============================================================================
// The open settings overlay.

void QSMainView::routeStickPreview (juce::uint32& pressed)
{
    using namespace PadButton;
    // Leaving the preview always ends live mode, so it opens with the demo next time.
    if (! overlay.isStickPreviewShowing())
    {
        stickPreviewLive = false;
        return;
    }
    // A is consumed even when the preview is already live, so it cannot activate a row behind it.
    // B is consumed only while live; in the demo it passes on and works as the overlay's back
    // button.
    if ((pressed & south) != 0)
    {
        if (! stickPreviewLive)
        {
            stickPreviewLive = true;
            showScreenMessage ("STICK PREVIEW: LIVE");
        }
        pressed &= ~(juce::uint32) south;
    }
    if ((pressed & east) != 0 && stickPreviewLive)
    {
        stickPreviewLive = false;
        showScreenMessage ("STICK PREVIEW: DEMO");
        pressed &= ~(juce::uint32) east;
        padHolds.byUsed[0] = true;
    }
}

void QSMainView::overlayBackOrSearch (int k)
{
    if (k == 0)
    {
        // B while the right stick aims the colour wheel only ends the aiming.
        if (overlay.wheelActive)
            overlay.setWheelActive (false);
        else if (! overlay.backPressed())
            backOut();
        return;
    }
    // The locker has first claim on the button. padDriven is set before the search starts, so the
    // search already knows that a pad opened it.
    if (overlay.isLockerShowing())
        overlay.skinLocker->handlePadInput (9);
    else if (overlay.page == 17 && overlay.tab != 5)
    {
        overlay.padDriven = true;
        overlay.startSearch();
    }
    else
        showLiveView();
}

void QSMainView::overlayTouchpadClick()
{
    // The most specific target comes first: the locker, then the selected search result, then the
    // selected row. On pages other than 17 the click moves to the next page.
    if (overlay.isLockerShowing())
        overlay.skinLocker->handlePadInput (4);
    else if (overlay.page == 17 && overlay.searchText.isNotEmpty())
        overlay.jumpToResult (overlay.selectedResult);
    else
    {
        overlay.padDriven = true;
        if (overlay.page == 17)
            overlay.activateSelectedRow();
        else
            overlay.stepPage (1);
    }
}

void QSMainView::routeOverlayButton (juce::uint32 bit)
{
    using namespace PadButton;
    // On the wheel row A starts or ends aiming in place of activating the row, so it has to be
    // caught before the general mapping.
    if (overlay.page == 17 && bit == south && overlay.isWheelRowSelected())
    {
        overlay.setWheelActive (! overlay.wheelActive);
        return;
    }
    // Expects one button at a time; a mask with two bits set would match no case.
    switch (bit)
    {
        case dpadUp: overlay.handleNavInput (0); break;
        case dpadDown: overlay.handleNavInput (1); break;
        case dpadLeft: overlay.handleNavInput (2); break;
        case dpadRight: overlay.handleNavInput (3); break;
        case south: overlay.handleNavInput (4); break;
        case leftShoulder: overlay.handleNavInput (6); break;
        case rightShoulder: overlay.handleNavInput (7); break;
        case leftTrigger: overlay.handleNavInput (8); break;
        case rightTrigger: overlay.handleNavInput (9); break;
        case west:
            if (overlay.isLockerShowing())
                overlay.skinLocker->handlePadInput (8);
            break;
        case start: overlay.closeOverlay(); break;
        default: break;   // HOME and the rest have no use here
    }
}

void QSMainView::routeOverlaySticks (const float sx[2], const float sy[2], float dt)
{
    auto& o = overlayPad;
    // The sticks belong to the preview or to that tab here. Clearing the repeat state makes the
    // next sideways push step at once.
    if (stickPreviewLive || (overlay.page == 17 && overlay.tab == 5))
    {
        o = {};
        return;
    }

    if (overlay.wheelActive && overlay.starzyWheel.isVisible())
    {
        // Two thresholds keep a resting stick from picking a colour: the summed axes must exceed
        // 0.2 and the length must reach 0.18.
        const float m = std::sqrt (sx[1] * sx[1] + sy[1] * sy[1]);
        if (std::abs (sx[1]) + std::abs (sy[1]) > 0.2f && m >= 0.18f && overlay.starzyWheel.onPick)
        {
            // y is negated because the stick counts up as positive and the screen down. Right
            // gives 0, down 0.25, and up -0.25, which wraps to 0.75.
            auto turn = std::atan2 (-sy[1], sx[1]) / juce::MathConstants<float>::twoPi;
            if (turn < 0.0f)
                turn += 1.0f;
            // Distance past the dead zone becomes the second value: a length of 0.58 gives 0.5,
            // and 0.98 or more gives 1.
            overlay.starzyWheel.onPick (turn, juce::jlimit (0.0f, 1.0f, (m - 0.18f) / 0.8f));
        }
        // Returns even with a centred stick, so aiming never moves the selection.
        return;
    }

    const bool locker = overlay.isLockerShowing();
    const bool sideways = std::abs (sx[0]) > 1.15f * std::abs (sy[0]);
    // A mostly sideways stick is passed on as 0, so the vertical repeat treats it as released. In
    // the locker the steps are dropped, while the repeat itself keeps running.
    repeatStickVertical (sideways ? 0.0f : sy[0], dt, [this, locker] (int step)
    {
        if (! locker)
            overlay.handleNavInput (step < 0 ? 0 : 1);
    });
    repeatDpadVertical (padState, dt, [this] (int step) { overlay.handleNavInput (step < 0 ? 0 : 1); });

    // Sideways: the right stick, or the left one when it leans further and mostly sideways.
    float h = sx[1];
    // The left stick replaces the right one when it leans at least as far. Outside the locker it
    // must also be mostly sideways: left at (0.5, 0.6) with the right at 0.2 gives 0, and so no
    // sideways step.
    if (std::abs (sx[0]) >= std::abs (sx[1]))
        h = (sideways || locker) ? sx[0] : 0.0f;
    if (std::abs (h) <= 0.35f)
    {
        o = {};
        return;
    }
    o.sideHeld += dt;
    o.sideWait -= dt;
    if (o.sideWait > 0.0f)
        return;
    const int code = h > 0.0f ? 3 : 2;
    if (locker)
        overlay.skinLocker->handlePadInput (code);
    else if (overlay.searchText.isEmpty())
        overlay.handlePadButton (code);
    // A harder push repeats faster. The first step is followed by 0.22 s in frames shorter than
    // 0.05 s. After that a half push (0.65) held for 1 s waits 0.06 s, and a full push (0.95 or
    // more) reaches the floor of 0.02 s after half a second.
    const float push = juce::jlimit (0.0f, 1.0f, (std::abs (h) - 0.35f) / 0.6f);
    o.sideWait = o.sideHeld < 0.05f ? 0.22f : juce::jmax (0.16f - push * 0.12f - o.sideHeld * 0.04f, 0.02f);
}
