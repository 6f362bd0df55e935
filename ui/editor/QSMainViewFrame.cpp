/*
 * Once per tick takes one pad reading, cleans it up and gives it to the first screen or panel that
 * wants it. handleControllerFrame chooses the reading and the press counts, runControllerFrame
 * applies the dead zone, forms press and release edges against the previous frame and sends MIDI,
 * and routeControllerFrame tries the receivers in a fixed order that ends at the play screen. Hold
 * timers live in padHolds, where the used marks keep a press spent on one receiver from acting
 * again when it is released on another. padFrameFlags starts each frame at zero, gains a bit for
 * each stick the pad drives and is handed to the processor as the frame ends.
 */
#include "ui/editor/QSMainView.h"

#include "input/screens/ButtonNames.h"
#include "input/FallbackReaders.h"
#include "input/HidTouch.h"
#include "input/PadEngine.h"
#include "input/screens/StickHints.h"
#include "skins/model/SkinColours.h"
#include "input/RumbleOutput.h"

#include <cmath>

// The game-pad frame: once per tick the view reads the pad, turns short presses into edges, sends the pad as
// MIDI and drives the drawn sticks.

namespace
{
constexpr int padMidiChannelStatus = 0;  // channel 1
constexpr int padMidiControllers[6] { 20, 21, 22, 23, 24, 25 };
constexpr int padMidiBaseNote = 36;

// Bends the travel with a power of 1.3, keeping the sign and capping the size at 1. Small pushes
// become finer while a full push still reaches the end: 0.5 gives about 0.41, -0.5 about -0.41,
// and 1 stays 1.
float shapeStick (float v) noexcept
{
    const auto m = std::pow (juce::jmin (std::abs (v), 1.0f), 1.3f);
    return v < 0.0f ? -m : (v > 0.0f ? m : 0.0f);
}

/** A controller value 0..127, halves rounded to even (the default rounding mode). */
int controllerValue (float unit) noexcept
{
    // A centred stick arrives as 0.5, and 63.5 rounds to the even 64, the usual MIDI centre.
    return juce::jlimit (0, 127, (int) std::nearbyint (unit * 127.0f));
}
} // namespace

void QSMainView::updateOwnershipButton()
{
    // Only with two views or more is there a pad to hand between them.
    auto& engine = QSPadEngine::getInstance();
    const bool show = settings.gamepad && engine.isRunning() && engine.getNumClients() >= 2;
    // This runs every frame, so the button and the window callback are touched only when the
    // visibility really changes.
    if (show != takeControlButton.isVisible())
    {
        takeControlButton.setVisible (show);
        if (onWindowShapeChanged)
            onWindowShapeChanged();
    }
    if (! show)
        return;
    // The button's text serves as the memory of the last state shown. The toggle is set without a
    // notification, so that showing who owns the pad is not taken for a click that asks for it.
    const bool owner = engine.isActiveClient (padClientId);
    const juce::String text = owner ? "PAD: THIS ONE" : "TAKE CONTROL";
    if (takeControlButton.getButtonText() != text)
    {
        takeControlButton.setButtonText (text);
        takeControlButton.setToggleState (owner, juce::dontSendNotification);
    }
}

void QSMainView::handleControllerFrame()
{
    const auto dt = tickState.dt;
    auto& sticks = processor->stickState;
    padFrameFlags = 0;

    // Publishes the flags of this frame. The early returns call it too, otherwise the processor
    // would go on using the mask of an earlier frame.
    const auto handOver = [&] { sticks.directMask.exchange (padFrameFlags); };

    // Comes before the gamepad check, so that switching the pad off in the settings also hides the
    // button.
    updateOwnershipButton();

    if (! settings.gamepad)
    {
        if (gyroGlide.glideRunning)
            updateGyroGlide (PadState {}, dt);  // no pad, no motion: the glide lets go
        handOver();
        return;
    }

    // Until a pad shows up, look for one only every 60th frame.
    if (! prevPadState.connected && (idleFrameCount++ % 60) != 0)
    {
        handOver();
        return;
    }

    auto& engine = QSPadEngine::getInstance();
    PadState raw;
    std::array<int, PadButton::count> counts {};
    padNotOwner = false;

    if (padReading)
    {
        raw = padReading(); // its own reading: this view owns it, and no presses are counted
    }
    else
    {
        const bool running = engine.isRunning();
        if (running)
            engine.readState (raw);
        else
        {
            // Without the engine's thread: the fallback readers (none answer on this platform), touchpad merged.
            PadState fallback;
            if (pollFallbackPad (fallback))
                raw = fallback;
            lastXInputState = raw;
            pendingPresses.fill (0);
        }

        // A fallback reading belongs to whoever reads it and counts no presses; the engine's pad to its owner.
        if (running && raw.connected && engine.isActiveClient (padClientId))
        {
            // Counts are taken only by the view that owns the pad; the branches below take none
            // and drop what was still queued.
            for (int i = 0; i < PadButton::count; ++i)
                counts[(size_t) i] = engine.takePressCount (i);
        }
        else if (running && raw.connected)
        {
            // A view that does not own the pad sees it connected but at rest. Buttons it held are
            // then released as normal edges, its sticks let go, and no unplugged banner appears.
            // Clearing the queued presses keeps old taps from firing when ownership comes back.
            PadState idle;
            idle.connected = true;
            idle.source = raw.source;
            raw = idle;
            padNotOwner = true;
            pendingPresses.fill (0);
        }
        else if (running)
        {
            pendingPresses.fill (0);
        }
        if (raw.connected && running)
            mergeTouchpadReport (raw);
    }

    runControllerFrame (raw, counts, dt);
}

// Processes one reading from start to end. The order matters: queued presses and triggers must be
// in the button mask before the edges are formed, the edges must exist before MIDI and routing,
// and the previous state is replaced only after the receivers have run. A frame without a pad
// leaves early, after closing whatever was still open.
void QSMainView::runControllerFrame (const PadState& raw, const std::array<int, PadButton::count>& counts, float dt)
{
    const juce::ScopedValueSetter<bool> padTurns (padFrameRunning, true);
    auto& sticks = processor->stickState;
    padFrameFlags = 0;
    padPressed = padReleased = 0;
    sticks.deadZone.exchange (settings.stickDeadzone);
    sticks.stuckLeft.exchange (pad.stickStuck[0]);
    sticks.stuckRight.exchange (pad.stickStuck[1]);

    const auto handOver = [&] { sticks.directMask.exchange (padFrameFlags); };

    lastPadState = raw;
    updateGyroGlide (raw, dt);
    // The dead zone is applied to a copy; the gyro glide and lastPadState have already taken the
    // reading as it came.
    auto state = raw;
    const auto dz = settings.stickDeadzone;
    state.leftX = applyStickDeadZone (state.leftX, dz);
    state.leftY = applyStickDeadZone (state.leftY, dz);
    state.rightX = applyStickDeadZone (state.rightX, dz);
    state.rightY = applyStickDeadZone (state.rightY, dz);

    // Presses the engine counted between two frames: each becomes its own edge, one per frame.
    if (state.connected)
    {
        for (int i = 0; i < PadButton::count; ++i)
        {
            const auto bit = 1u << i;
            const bool heldNow = (state.buttons & bit) != 0, heldBefore = (prevPadState.buttons & bit) != 0;
            // Two taps that both fell between frames give n = 2 with the button up. This frame
            // shows one press and queues 1; the next shows the button up, because it was held
            // before; the one after shows the second press. So queued taps come out on every other
            // frame, with a release between them.
            auto n = counts[(size_t) i] + pendingPresses[(size_t) i];
            // A press visible in the reading itself is already among the counted ones and must not
            // be played twice.
            if (heldNow && ! heldBefore)
                --n;
            if (n > 0 && ! heldNow && ! heldBefore)
            {
                state.buttons |= bit;
                --n;
            }
            // A reading that comes without counts takes n to -1 on a new press, which the lower
            // limit turns back into 0. The upper limit keeps a burst from playing on for long
            // after the fingers have stopped.
            pendingPresses[(size_t) i] = juce::jlimit (0, 32, n);
        }
    }

    if (state.connected != prevPadState.connected)
    {
        if (! state.connected)
            padBannerText = "CONTROLLER UNPLUGGED";
        else if (state.source == 3)
        {
            // The generic name would read as "CONNECTED: CONTROLLER", so it gets the plain text
            // instead.
            const auto name = QSPadEngine::getInstance().padDisplayName();
            padBannerText = name == "CONTROLLER" ? juce::String ("CONTROLLER CONNECTED") : "CONNECTED: " + name;
        }
        else
            padBannerText = state.source == 2 ? "TOUCHPAD CONTROLLER CONNECTED" : "CONTROLLER CONNECTED";
        drawState.padBannerTime = 3.5f;
        if (state.connected)
            rumblePulse (0.4f, 160);
        setPadCursorHidden (state.connected);
        repaint();
    }

    if (! state.connected)
    {
        // The CLEAN comparison ends without a word.
        if (padHolds.cleanActive)
        {
            padHolds.cleanActive = padHolds.cleanHeld = false;
            // Goes back to what the on-screen button says rather than simply to off, so a
            // comparison switched on there stays on.
            processor->cleanAbOn.exchange (soundButtons[cleanAbButton].getToggleState());
        }
        for (int t = 0; t < 2; ++t)
            endTriggerMixGesture (t);
        if (pad.heldMask != 0)
        {
            pad.heldMask = 0;
            pad.repaint();
        }
        // A pad pulled out lets go of its sticks, closing their gestures.
        const float zero[2] {};
        handlePadSticks (zero, zero, dt, -1);
        // handlePadSticks has just set the bits of the sticks it handled, but with no pad neither
        // stick is driven.
        padFrameFlags = 0;
        // Forgetting the old state makes the next connection a change again, and makes buttons
        // already held at that moment count as new presses.
        prevPadState = {};
        padState = {};
        handOver();
        return;
    }

    // Summed after the dead zone, so a worn stick that drifts inside it does not keep the pad
    // marked as active. Any real input extends that mark to three seconds from now.
    const auto axisSum = std::abs (state.leftX) + std::abs (state.leftY) + std::abs (state.rightX) + std::abs (state.rightY);
    if (state.buttons != 0 || axisSum > 0.0f || state.leftTrigger > 0.1f || state.rightTrigger > 0.1f || state.touchDown)
        padActiveUntilMs = clock() + 3000.0;

    if (state.motionValid)
        runShakeGesture (state, dt);

    // Past half travel a trigger also counts as a button, so it gets edges, MIDI notes and mapped
    // actions like the others. Its analogue value stays in the state for receivers that want the
    // amount.
    if (state.leftTrigger > 0.5f)
        state.buttons |= PadButton::leftTrigger;
    if (state.rightTrigger > 0.5f)
        state.buttons |= PadButton::rightTrigger;
    // Bits set now but not before are presses, bits set before but not now are releases. With 0110
    // before and 0011 now, pressed is 0001 and released is 0100.
    padPressed = state.buttons & ~prevPadState.buttons;
    padReleased = prevPadState.buttons & ~state.buttons;

    // The drawn controller shows the held buttons.
    int held = 0;
    // Buttons with no drawn control map to a negative number, which must not reach the shift.
    for (int i = 0; i < PadButton::count; ++i)
        if ((state.buttons & (1u << i)) != 0 && shellButtonForPadBit (i) >= 0)
            held |= 1 << shellButtonForPadBit (i);
    // Both copies are compared because unplugging clears only the drawn mask. If the pad comes
    // back with the same buttons held, heldControls alone would show no change and the drawing
    // would stay unlit.
    if (held != heldControls || pad.heldMask != (juce::uint32) held)
    {
        heldControls = held;
        pad.heldMask = (juce::uint32) held;
        pad.repaint();
    }

    // CLEAN lasts while HOME is held, whoever has the frame.
    if (padHolds.cleanActive && (state.buttons & PadButton::guide) == 0)
    {
        padHolds.cleanActive = false;
        processor->cleanAbOn.exchange (soundButtons[cleanAbButton].getToggleState());
        showScreenMessage ("FX BACK ON");
    }

    if (padPressed != 0 || axisSum > 0.8f)
        setPadCursorHidden (true);

    // Sent before the FILTER layer removes the triggers and before routing, so MIDI does not
    // depend on which screen has the frame. The sticks go out with the dead zone applied but
    // without the curve used for the receivers.
    sendPadMidi (state, padPressed, padReleased);

    // The FILTER layer takes L2 and R2 for its filters.
    if (filterLevelsFromPad (state, dt))
    {
        const juce::uint32 triggers = PadButton::leftTrigger | PadButton::rightTrigger;
        state.buttons &= ~triggers;
        padPressed &= ~triggers;
        padReleased &= ~triggers;
    }

    padState = state; // what the painters show (the badge, the hints, the lit legend) and the receivers read
    const float x[2] { shapeStick (state.leftX), shapeStick (state.rightX) };
    const float y[2] { shapeStick (state.leftY), shapeStick (state.rightY) };
    routeControllerFrame (state.buttons, x, y, dt);

    // Stored after routing because receivers such as the tour still read the previous frame. The
    // next edges compare with this edited state, so a queued press shown here gets its release in
    // the next frame.
    prevPadState = state;
    handOver();
}

// Button i plays note 36 + i on channel 1, so button 3 is note 39. The four stick axes and two
// triggers go out as controllers 20 to 25, with the axes first moved from -1..1 to 0..1.
void QSMainView::sendPadMidi (const PadState& state, juce::uint32 pressed, juce::uint32 released)
{
    for (int i = 0; i < PadButton::count; ++i)
    {
        const auto bit = 1u << i;
        if ((pressed & bit) != 0)
            processor->postUiMidi (0x90 | padMidiChannelStatus, padMidiBaseNote + i, 110);
        if ((released & bit) != 0)
            processor->postUiMidi (0x80 | padMidiChannelStatus, padMidiBaseNote + i, 0);
    }

    const float units[6] { (state.leftX + 1.0f) * 0.5f, (state.leftY + 1.0f) * 0.5f,
                           (state.rightX + 1.0f) * 0.5f, (state.rightY + 1.0f) * 0.5f,
                           state.leftTrigger, state.rightTrigger };
    for (size_t a = 0; a < 6; ++a)
    {
        // Only a change of the 7-bit value is sent, so a pad at rest does not flood the output. An
        // axis at 0.5 becomes 0.75, then 95.25, and is sent as 95; small jitter around it sends
        // nothing.
        const auto value = controllerValue (units[a]);
        if (value == padMidiLast[a])
            continue;
        padMidiLast[a] = value;
        processor->postUiMidi (0xB0 | padMidiChannelStatus, padMidiControllers[a], value);
    }
}

// Moves the drawn sticks and their parameters from curved positions. A which of 0 or 1 limits the
// work to that stick, -1 takes both. Zeros count as letting go, so callers pass zeros to close
// open gestures.
void QSMainView::handlePadSticks (const float x[2], const float y[2], float dt, int which)
{
    // A ring of the last eight positions; after 7 the index returns to 0. Both sticks are
    // recorded, even one that is passed over below.
    stickHistoryIndex = (stickHistoryIndex + 1) % 8;
    for (size_t i = 0; i < 2; ++i)
        stickHistory[i][(size_t) stickHistoryIndex] = { x[i], y[i] };

    auto& sticks = processor->stickState;

    for (int i = 0; i < 2; ++i)
    {
        if (which >= 0 && which != i)
            continue;
        const auto s = (size_t) i;
        const auto length = std::sqrt (x[s] * x[s] + y[s] * y[s]);

        // A frozen stick that is also latched ignores the pad. Pushing it past half only lights
        // its tag and, if hints are on, explains why nothing moves.
        if (stickFrozen[s] && pad.stickStuck[s])
        {
            if (length > 0.5f)
            {
                stickTagFlash[s] = juce::jmax (stickTagFlash[s], 1.4f);
                if (settings.buttonHints)
                {
                    // The start time is set only when no hint is showing, so pushing on prolongs
                    // the hint without starting it again.
                    if (stuckHintTime <= 0.0f)
                        stuckHintStart = juce::Time::getMillisecondCounterHiRes();
                    stuckHintTime = 2.4f;
                    stuckHintStick = i;
                }
            }
            continue;
        }

        // Getting here means the stick is not both frozen and latched, so an old freeze is
        // dropped. The flag bit, 1 for left and 2 for right, is set even for a stick at rest.
        stickFrozen[s] = false;
        padFrameFlags |= 1 << i;

        const bool moving = std::abs (x[s]) + std::abs (y[s]) > 0.0f;
        if (! moving)
        {
            auto& phase = i == 0 ? sticks.leftPhase : sticks.rightPhase;
            // Only a 2 becomes 0, in one atomic step. Any other value, including one written by
            // another thread just before, is left alone.
            int released = 2;
            phase.compare_exchange_strong (released, 0);
        }

        // A latched stick let go fast springs back through a few frames; those frames are skipped.
        if (moving && pad.stickStuck[s] && padStickActive[s])
        {
            // Held at 0.9 and now at 0.6, the stick has dropped by 0.3 and is under 0.72, so the
            // frame is skipped and the held position stays. padStickLast is not updated meanwhile,
            // so later frames still compare with 0.9. The skipping ends after 0.08 s, about five
            // frames at 60 per second, and a stick still pushed by then is taken as moved on
            // purpose.
            const auto p = padStickLast[s].getDistanceFromOrigin();
            if (p - length > 0.12f && length < 0.8f * p && stickSnapTime[s] < 0.08f)
            {
                stickSnapTime[s] += dt;
                continue;
            }
        }
        stickSnapTime[s] = 0.0f;

        if (moving)
        {
            // Reopens a gesture that a mouse release or a reset closed under the pad's push.
            pad.stickGesture (i, true);
            pad.setStick (i, x[s], y[s]);
            setStickParameters (i, x[s], y[s]);
            padStickLast[s] = { x[s], y[s] };
            padStickActive[s] = true;
        }
        else
            letGoPadSticks (i);
    }
}

//==============================================================================
// Routing: the first receiver that applies takes the frame.

void QSMainView::routeControllerFrame (juce::uint32 held, const float sx[2], const float sy[2], float dt)
{
    using namespace PadButton;
    // Local copies, so that a receiver's bits can be taken out for those after it while the
    // frame's own masks stay whole.
    auto pressed = padPressed;
    auto released = padReleased;

    // Whatever takes the frame from the play screen keeps the sticks: they are let go, their gestures closed.
    const auto elsewhere = [this]
    {
        letGoOfPad();
        padHolds.cleanHeld = false;   // a HOME press there is no tap here
    };

    // A, B, X, Y or START end a world event, its chained wait or the desktop listener before anything else.
    if (constexpr juce::uint32 enders = south | east | west | north | start;
        (pressed & enders) != 0 && (world.catcherOn || worldBusy()))
    {
        // The play screen acts on B and Y when they are released, and clears the used mark only
        // when it sees the press itself. A press spent here must therefore be marked, index 0 for
        // B and 1 for Y, or letting go would also run the mapped action. The same marking recurs
        // in the receivers below.
        padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0;
        padHolds.byUsed[1] = padHolds.byUsed[1] || (pressed & north) != 0;
        // Only these buttons are used up; the rest of the frame goes on to the receivers below.
        pressed &= ~enders;
        endWorldByUser();
    }

    // The button-set locker comes first, unless the on-screen keyboard is up over it.
    if (buttonsPanel.isVisible() && ! keyboard.isVisible())
    {
        // A button's place in this table is the code the panel gets: up 0, down 1, left 2, right
        // 3, A 4, B 5, X 6. The other tables work the same way, so reordering one changes what its
        // buttons do. The loop checks the visibility again each time, since one input may close
        // the panel.
        static constexpr juce::uint32 codes[] { dpadUp, dpadDown, dpadLeft, dpadRight, south, east, west };
        for (int c = 0; c < (int) std::size (codes) && buttonsPanel.isVisible(); ++c)
            if ((pressed & codes[c]) != 0)
                buttonsPanel.handlePadInput (c);
        padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0;
        if (buttonsPanel.isVisible())
        {
            repeatDpadVertical (padState, dt, [this] (int step) { buttonsPanel.handlePadInput (step < 0 ? 0 : 1); });
            repeatStickFourWay (sx[0], sy[0], dt, [this] (int code) { buttonsPanel.handlePadInput (code); });
        }
        elsewhere();
        return;
    }

    if (keyboard.isVisible())
    {
        routeKeyboardPad (pressed, dt);
        // Forgets a START hold that began on the play screen. Left standing, it would look like a
        // tap once the keyboard is gone and START is up, and would run its action.
        padHolds.startDown = false;
        elsewhere();
        return;
    }

    if (feedbackCard.isVisible())
    {
        static constexpr juce::uint32 codes[] { dpadUp, dpadDown, dpadLeft, dpadRight, south, east, west, north, start };
        for (int c = 0; c < (int) std::size (codes); ++c)
            if ((pressed & codes[c]) != 0)
                feedbackCard.handlePadInput (c);
        padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0;
        padHolds.byUsed[1] = padHolds.byUsed[1] || (pressed & north) != 0;
        repeatStickFourWay (sx[0], sy[0], dt, [this] (int code)
        {
            // The stick gives only left and right here; codes 0 and 1, up and down, are dropped
            // and stay with the d-pad.
            if (code >= 2)
                feedbackCard.handlePadInput (code);
        });
        padHolds.startDown = false;
        elsewhere();
        return;
    }

    // Chords are tried after the three receivers above and before the rest, so they also work over
    // the panels that follow. Stick clicks wait there in case they belong to a chord; those whose
    // wait ended come back in this mask, which only the play screen reads.
    juce::uint32 clicksDue = 0;
    if (routePadChords (held, pressed, clicksDue, dt))
    {
        elsewhere();
        return;
    }

    if (devPanel.isOpen())
    {
        static constexpr juce::uint32 codes[] { dpadUp, dpadDown, dpadLeft, dpadRight, south, east, leftShoulder,
                                                rightShoulder };
        for (int c = 0; c < (int) std::size (codes) && devPanel.isOpen(); ++c)
            if ((pressed & codes[c]) != 0)
                devPanel.handlePadInput (c);
        padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0;
        repeatStickFourWay (sx[0], sy[0], dt, [this] (int code) { devPanel.handlePadInput (code); });
        repeatDpadVertical (padState, dt, [this] (int step) { devPanel.handlePadInput (step < 0 ? 0 : 1); });
        // Scaled by dt, so a full push scrolls 900 units a second at any frame rate and a curved
        // value of 0.5 scrolls 450. Below 0.2 nothing moves.
        if (std::abs (sy[1]) > 0.2f)
            devPanel.scrollBy (-sy[1] * 900.0f * dt);
        elsewhere();
        return;
    }

    if (controlsScreen.isVisible())
    {
        static constexpr juce::uint32 codes[] { dpadUp, dpadDown, dpadLeft, dpadRight };
        for (int c = 0; c < 4; ++c)
            if ((pressed & codes[c]) != 0)
                controlsScreen.handlePadInput (c);
        // The repeats run only in the other branch, so a d-pad or stick held while closing does
        // not move the selection once more.
        if ((pressed & (east | start)) != 0)
        {
            padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0;
            controlsScreen.close();
        }
        else
        {
            repeatDpadVertical (padState, dt, [this] (int step) { controlsScreen.handlePadInput (step < 0 ? 0 : 1); });
            repeatStickFourWay (sx[0], sy[0], dt, [this] (int code) { controlsScreen.handlePadInput (code); });
        }
        padHolds.startDown = false;
        elsewhere();
        return;
    }

    if (playState.toggleMenuOpen)
    {
        routeToggleMenu (held, pressed, sx, sy, dt);
        elsewhere();
        return;
    }

    // The profile and pad map panels, unless a receiver that comes before them is open too (the language
    // picker, the challenges, the skin search or the preset screen).
    if (! langPick.isVisible() && ! challengesPanel.isVisible() && ! skinSearchPanel.isVisible()
        && ! presetScreen.isVisible())
    {
        if (profilePanel.isVisible())
        {
            routeProfilePanelPad (pressed, sx, sy, dt);
            elsewhere();
            return;
        }
        if (padMapPanel.isVisible())
        {
            routePadMapPad (held, pressed, sx, sy, dt);
            elsewhere();
            return;
        }
    }

    if (langPick.isVisible())
    {
        static constexpr juce::uint32 codes[] { dpadUp, dpadDown, dpadLeft, dpadRight, south };
        for (int c = 0; c < (int) std::size (codes); ++c)
            if ((pressed & codes[c]) != 0)
            {
                langPick.navigate (c);
                if (c == 4)
                    padHolds.byUsed[0] = true;
            }
        repeatStickFourWay (sx[0], sy[0], dt, [this] (int code) { langPick.navigate (code); });
        elsewhere();
        return;
    }

    if (challengesPanel.isVisible())
    {
        if ((pressed & dpadUp) != 0)
            challengesPanel.handlePadInput (0);
        if ((pressed & dpadDown) != 0)
            challengesPanel.handlePadInput (1);
        if ((pressed & (east | start)) != 0)
        {
            padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0;
            challengesPanel.handlePadInput (5);
        }
        else
        {
            repeatDpadVertical (padState, dt, [this] (int step) { challengesPanel.handlePadInput (step < 0 ? 0 : 1); });
            repeatStickVertical (sy[0], dt, [this] (int step) { challengesPanel.handlePadInput (step < 0 ? 0 : 1); });
        }
        padHolds.startDown = false;
        elsewhere();
        return;
    }

    if (presetScreen.isVisible() && ! challengesPanel.isVisible() && ! skinSearchPanel.isVisible())
    {
        static constexpr juce::uint32 codes[] { dpadUp, dpadDown, dpadLeft, dpadRight, south, east, leftShoulder,
                                                rightShoulder };
        for (int c = 0; c < (int) std::size (codes) && presetScreen.isVisible(); ++c)
            if ((pressed & codes[c]) != 0)
                presetScreen.handlePadInput (c);
        padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0;
        if (presetScreen.isVisible())
        {
            repeatDpadVertical (padState, dt, [this] (int step) { presetScreen.handlePadInput (step < 0 ? 0 : 1); });
            repeatStickFourWay (sx[0], sy[0], dt, [this] (int code) { presetScreen.handlePadInput (code); });
        }
        elsewhere();
        return;
    }

    if (tour.isVisible() && ! profilePanel.isVisible() && ! padMapPanel.isVisible())
    {
        // The tour does not use the common letting go, because a step may teach a stick and needs
        // that one to stay live.
        routeTourPad (held, pressed, sx, sy, dt);
        return;
    }

    // Panels that take no pad input yet still keep it from the play screen under them.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &skinSearchPanel, &presetScreen, &profilePanel,
                                                                       &padMapPanel, &tour, &keyboard })
        if (c->isVisible())
        {
            elsewhere();
            return;
        }

    if (peelMode)
    {
        peelModeInput (pressed, sx[0], sy[0], dt);
        elsewhere();
        return;
    }

    routePlayScreen (held, pressed, released, clicksDue, sx, sy, dt);
}

// Runs a frame that no other receiver took. Zones come first, then the buttons with a hold (START,
// HOME, BACK, B and Y), then those that act on the press, and last the sticks. Some steps edit
// pressed and released for the steps after them, so moving a block changes what it sees. Whether
// the overlay is open is sampled once near the top, and most branches use that sample even if an
// action opens or closes it meanwhile.
void QSMainView::routePlayScreen (juce::uint32 held, juce::uint32 pressed, juce::uint32 released,
                                  juce::uint32 clicksDue, const float sx[2], const float sy[2], float dt)
{
    using namespace PadButton;
    auto& h = padHolds;
    const auto actionOf = [this] (juce::uint32 bit)
    {
        // Turns a one-bit mask back into its button number, as 8 into 3, because the button map is
        // looked up by number.
        for (int i = 0; i < PadButton::count; ++i)
            if (bit == (1u << i))
                return padButtonMap.actionFor (i);
        return 0;
    };

    // Every press ripples its drawn control and may continue the hidden era's sequence (the overlay has them
    // for itself while it is open).
    const bool overlayOpen = overlay.isOpen();
    for (int bit = 0; bit < PadButton::count && ! overlayOpen; ++bit)
    {
        if ((pressed & (1u << bit)) == 0)
            continue;
        const auto control = shellButtonForPadBit (bit);
        if (control == -1)
        {
            // -1 stands for the touchpad, which flashes instead of rippling; other negative values
            // have nothing drawn at all.
            drawState.touchFlash = 1.0f;
            repaint();
        }
        if (control < 0)
            continue;
        pad.pressRipple (control);
        if (matchHiddenEraStep (control))
        {
            // The press belongs to the sequence, so nothing else may act on it. Emptying pressed
            // stops the actions that run on the press, and both marks stop B and Y, which would
            // otherwise act on the release.
            h.byUsed = { true, true };
            pressed = 0;
            break;
        }
    }

    keepTouchpadLock();

    if (playState.zoneMode == 0 || playState.zoneMode == 2)
    {
        routeKnobZones (held, pressed, sx, sy, dt);
        released &= ~(juce::uint32) (east | north);
    }
    else if (playState.zoneMode == 1)
    {
        routeTouchpadLock (held, pressed, sx, sy, dt);
        released &= ~(juce::uint32) (east | north);
    }
    // Read after the zone handlers, so a zone that closes during this frame already counts as
    // gone. That is why the B and Y releases were removed above: the release that belonged to the
    // zone must not run a mapped action as well.
    const bool noZone = playState.zoneMode < 0;

    // START: held 0.55 s opens the controls screen; a shorter press runs its action. The open overlay takes the
    // press itself (it closes).
    if (overlayOpen)
        h.startDown = false;
    else if ((pressed & start) != 0)
    {
        h.startDown = true;
        h.startFired = false;
        h.startTime = 0.0f;
    }
    if (h.startDown && (held & start) != 0)
    {
        h.startTime += dt;
        // Fires once, while the button is still down. The fired mark also silences the release:
        // letting go at 0.3 s runs the action, letting go at 0.8 s runs nothing more.
        if (! h.startFired && h.startTime >= 0.55f)
        {
            h.startFired = true;
            rumblePulse (0.3f, 60);
            openControlsScreen();
        }
    }
    else if (h.startDown)
    {
        h.startDown = false;
        if (! h.startFired)
            runPadAction (actionOf (start));
    }

    // HOME: held 0.7 s is the CLEAN comparison while held (the frame ends it on the release); a tap switches all
    // effects.
    if (overlayOpen)
    {
        // No CLEAN comparison under the overlay; it ends without a word.
        if (h.cleanActive)
            processor->cleanAbOn.exchange (soundButtons[cleanAbButton].getToggleState());
        h.cleanHeld = h.cleanActive = false;
    }
    else if ((pressed & guide) != 0)
    {
        h.cleanHeld = true;
        h.cleanTime = 0.0f;
    }
    if (h.cleanHeld && (held & guide) != 0)
    {
        h.cleanTime += dt;
        if (! h.cleanActive && h.cleanTime >= 0.7f)
        {
            h.cleanActive = true;
            processor->cleanAbOn.exchange (true);
            rumblePulse (0.2f, 40);
            showScreenMessage ("CLEAN - SAME LOUDNESS, NO FX  (LET GO = FX BACK)");
        }
    }
    else if (h.cleanHeld)
    {
        h.cleanHeld = false;
        // A comparison that ran has at least 0.7 s on its timer, so its release, which
        // runControllerFrame has already handled, does not also switch the effects. A press of 0.3
        // s does.
        if (h.cleanTime < 0.7f)
            runPadAction (PadActions::allFx);
    }

    // BACK: held 0.45 s shows the button legend while held; a shorter press runs its action. On a pad whose
    // SHARE button sits next to a touchpad click (share mode) the hold runs the action and a tap is the click.
    const bool touchpadClick = padHasTouchpadClick ? padHasTouchpadClick() : QSPadEngine::getInstance().hasTouchpad();
    const bool shareMode = padState.connected && touchpadClick && padLabelFamily.load() == 3;
    if ((pressed & back) != 0)
    {
        h.backTime = 0.0f;
        h.backUsed = false;
    }
    if ((held & back) != 0)
    {
        h.backTime += dt;
        // The used mark makes the hold act once and keeps the release below from counting as a
        // tap.
        if (h.backTime > 0.45f && ! h.backUsed)
        {
            h.backUsed = true;
            if (shareMode)
            {
                if (! overlay.isOpen())
                {
                    rumblePulse (0.2f, 40);
                    runPadAction (actionOf (back));
                }
            }
            else
            {
                playState.legendShown = true;
                repaint();
            }
        }
    }
    else
    {
        if (playState.legendShown)
        {
            playState.legendShown = false;
            repaint();
        }
        if ((released & back) != 0 && ! h.backUsed && ! overlay.isOpen())
        {
            // The added bit is picked up by the touchpad step further down in this same frame, so
            // this has to stay above it.
            if (shareMode)
                pressed |= touchpad;
            else
                runPadAction (actionOf (back));
        }
        h.backTime = 0.0f;
    }

    // The trigger mixes; on the FILTER layer the triggers are the moments' (the frame gave them to the filters).
    if (noZone && ! filterLayerOn)
        driveTriggerMixes (pressed);
    else
        for (int t = 0; t < 2; ++t)
            endTriggerMixGesture (t);

    // The JOYSTICKS row's preview takes A and B while it shows.
    routeStickPreview (pressed);

    // B and Y: held 3 s steps the shell (B) or flips AUTO VIEW (Y); a shorter press runs the mapped action.
    const juce::uint32 by[2] { east, north };
    // B let go after 1.2 s runs its mapped action. Held to 3 s it steps the shell once, is marked
    // used, and the release does nothing. Neither happens inside a zone, where both buttons belong
    // to the zone's handler.
    for (size_t k = 0; k < 2 && noZone; ++k)
    {
        if ((pressed & by[k]) != 0)
        {
            h.byTime[k] = 0.0f;
            h.byUsed[k] = false;
        }
        if ((held & by[k]) != 0)
        {
            h.byTime[k] += dt;
            if (! h.byUsed[k] && h.byTime[k] >= 3.0f)
            {
                h.byUsed[k] = true;
                rumblePulse (0.6f, 200);
                if (k == 0)
                    pageButtons[shellButton].triggerClick();
                else
                    runPadAction (PadActions::autoView);
            }
        }
        else if ((released & by[k]) != 0 && ! h.byUsed[k])
        {
            // In the open overlay B and Y go back or search, except on the PAD tab, where they run
            // their mapped actions.
            if (overlayOpen && ! (overlay.page == 17 && overlay.tab == 5))
                overlayBackOrSearch ((int) k);
            else if (! overlayOpen && stickerBook.isVisible())
            {
                // Y does nothing on release here, because its press is handled in the sticker book
                // step below.
                if (k == 0)
                    backOut();
            }
            else
                runPadAction (actionOf (by[k]));
        }
    }

    // Stick clicks whose wait for the toggle menu chord ran out.
    for (auto bit : { (juce::uint32) leftStick, (juce::uint32) rightStick })
        if ((clicksDue & bit) != 0)
        {
            // With the touchpad lock on, a stick click only gives a short buzz and runs no action.
            if (playState.zoneMode == 1)
                rumblePulse (0.12f, 25);
            else if (! overlayOpen)
                runPadAction (actionOf (bit));
            else if (bit == rightStick && overlay.page == 17 && overlay.isWheelRowSelected())
                overlay.setWheelActive (! overlay.wheelActive);
        }

    // On the open sticker book any press but the stick clicks and the touchpad shows the pad's cursor; Y locks
    // its preview on the cursor's cell (or unlocks it).
    if (stickerBook.isVisible())
    {
        if ((pressed & ~(juce::uint32) (leftStick | rightStick | touchpad)) != 0 && ! stickerBook.cursorShown)
        {
            stickerBook.cursorShown = true;
            stickerBook.repaint();
        }
        if ((pressed & north) != 0)
            stickerBook.toggleLockPreview();
    }

    if ((pressed & touchpad) != 0)
    {
        if (overlayOpen)
            overlayTouchpadClick();
        else
            runPadAction (PadActions::focusMode);
    }

    // Every other pressed button: the sticker book's, the media page's, or its mapped action.
    const auto own = (juce::uint32) (start | guide | back | east | north | leftStick | rightStick | touchpad);
    for (int i = 0; i < PadButton::count; ++i)
    {
        const auto bit = 1u << i;
        // The buttons in own were dealt with above and would act twice without this test. START
        // gets through while the overlay is open, since its hold timing is switched off then and
        // nothing above has used the press.
        if ((pressed & bit) == 0 || ((own & bit) != 0 && ! (overlayOpen && bit == start)))
            continue;
        if (overlayOpen)
        {
            // The PAD tab shows what the buttons do; only L1 and R1 leave it.
            if (overlay.page == 17 && overlay.tab == 5 && bit != leftShoulder && bit != rightShoulder)
            {
                if (! (musicPanelTakesPad() && routeMusicPanelButton (bit)) && mediaPage.isVisible())
                    routeMediaPageButton (bit);
                // On the PAD tab a button that neither the music panel nor the media page takes
                // ends here without an action.
                continue;
            }
            routeOverlayButton (bit);
            continue;
        }
        // Each receiver answers false for a button it has no use for, and the next one gets it. R2
        // with no files picked passes all three this way and ends at its mapped action.
        if (stickerBook.isVisible() && routeStickerBookButton (bit))
            continue;
        if (musicPanelTakesPad() && routeMusicPanelButton (bit))
            continue;
        if (mediaPage.isVisible() && routeMediaPageButton (bit))
            continue;
        // JUCE expects a component to be showing when it asks for the keyboard focus, hence the
        // check.
        if (isShowing())
            grabKeyboardFocus();
        runPadAction (padButtonMap.actionFor (i));
    }

    // Repeats a held d-pad in the list that also gets the single presses, with the music panel
    // ahead of the media page as above.
    if (noZone && ! overlayOpen && musicPanelTakesPad())
        repeatDpadVertical (padState, dt, [this] (int step) { player.moveSelection (step); });
    else if (noZone && ! overlayOpen && mediaPage.isVisible())
        repeatDpadVertical (padState, dt, [this] (int step) { mediaPage.moveSelection (step); });

    if (overlayOpen)
        routeOverlaySticks (sx, sy, dt);
    else
        overlayPad = {};

    if (noZone && ! overlayOpen)
        handlePadSticks (sx, sy, dt, -1);
    else
    {
        // Zeros close any gesture the pad still has open. The call sets the two stick bits as it
        // goes, so they are cleared afterwards to show that the pad drives neither stick.
        const float zero[2] {};
        handlePadSticks (zero, zero, dt, -1);
        padFrameFlags &= ~3;
    }
}

// Lets the pad turn the tour's steps while the step being shown can still have its own control
// tried out. B is marked used at once, because skipping the tour brings back the play screen,
// where the release would otherwise act.
void QSMainView::routeTourPad (juce::uint32 held, juce::uint32 pressed, const float sx[2], const float sy[2], float dt)
{
    using namespace PadButton;
    constexpr juce::uint32 shoulders = leftShoulder | rightShoulder;
    padHolds.byUsed[0] = padHolds.byUsed[0] || (pressed & east) != 0;

    // On the FILTER step the shoulders switch the layer instead of moving, and a squeezed trigger counts.
    if (tour.isAtMomentsPad())
    {
        // Both shoulders must be down and at least one must be new in this frame, so holding the
        // pair switches the layer once and not on every frame.
        if ((held & shoulders) == shoulders && (pressed & shoulders) != 0)
            setFilterLayer (! filterLayerOn, false);
        pressed &= ~shoulders;
        if (filterLayerOn && juce::jmax (padState.leftTrigger, padState.rightTrigger) > 0.3f)
            tour.noteMomentsPadUsed();
    }

    // On the d-pad step the d-pad does its real work, palettes and screen views, and does not turn
    // the tour; A and the shoulders still do.
    const bool dpadStep = tour.isAtDpad();
    if (dpadStep && (pressed & (dpadUp | dpadDown | dpadLeft | dpadRight)) != 0)
    {
        if ((pressed & dpadUp) != 0)    stepPalette (1);
        if ((pressed & dpadDown) != 0)  stepPalette (-1);
        // Adding the count first keeps the number from going below zero: from view 0 this passes
        // screenViewCount - 1. From later views, as when stepping right from the last one, the
        // number can reach or pass the count, so setScreenView has to accept that.
        if ((pressed & dpadLeft) != 0)  setScreenView (visuals.currentView() + screenViewCount - 1, true);
        if ((pressed & dpadRight) != 0) setScreenView (visuals.currentView() + 1, true);
    }
    else if ((pressed & (south | rightShoulder | (dpadStep ? 0u : (juce::uint32) dpadRight))) != 0)
        tour.step (1);
    else if ((pressed & (leftShoulder | (dpadStep ? 0u : (juce::uint32) dpadLeft))) != 0)
        tour.step (-1);
    else if ((pressed & east) != 0)
        tour.skip();

    // Asked after the step may have changed, so the new step's stick is the one that counts. A
    // negative number means the step teaches no stick, and the left one scrolls the text instead.
    const int stick = tour.targetStickIndex();
    if (tour.isVisible())
    {
        if (! dpadStep && (held & (dpadUp | dpadDown)) != 0)
            tour.scrollText ((held & dpadUp) != 0 ? -4.0f : 4.0f);
        else if (stick < 0 && std::abs (prevPadState.leftY) > 0.4f)
            tour.scrollText (-5.0f * prevPadState.leftY);
    }
    // Only the stick being taught moves. On other steps, or when the tour has just closed in this
    // frame, both are let go.
    if (tour.isVisible() && stick >= 0)
        handlePadSticks (sx, sy, dt, stick);
    else
        letGoOfPad();
    padHolds.cleanHeld = false;
}

// Answers true when the book has used the button, which stops the caller from trying the next
// receiver. B and Y do not come through here; the play screen handles them itself.
bool QSMainView::routeStickerBookButton (juce::uint32 bit)
{
    using namespace PadButton;
    auto& book = stickerBook;
    switch (bit)
    {
        case dpadUp: book.moveCursor (0, -1); break;
        case dpadDown: book.moveCursor (0, 1); break;
        case dpadLeft: book.moveCursor (-1, 0); break;
        case dpadRight: book.moveCursor (1, 0); break;
        case leftShoulder: book.turnPage (-1); break;
        case rightShoulder: book.turnPage (1); break;
        case south: book.stickSelected(); break;
        case west:
            // X counts as used even with no callback set, so it does not fall through to its
            // mapped action.
            if (book.onPeelMode)
                book.onPeelMode();
            break;
        default: return false;
    }
    return true;
}

bool QSMainView::routeMediaPageButton (juce::uint32 bit)
{
    using namespace PadButton;
    switch (bit)
    {
        case dpadUp: mediaPage.moveSelection (-1); break;
        case dpadDown: mediaPage.moveSelection (1); break;
        case dpadLeft: mediaPage.jumpSection (-1); break;
        case dpadRight: mediaPage.jumpSection (1); break;
        case south: mediaPage.playSelected(); break;
        // This changes the player and not the page, so the page is repainted here to show the new
        // state.
        case west: player.pressPlayPause(); mediaPage.repaint(); break;
        default: return false;
    }
    return true;
}

bool QSMainView::musicPanelTakesPad() const
{
    // The library must be more than half out; at exactly 0.5 the pad still goes to the other
    // receivers.
    return player.isBigOpen() && player.libraryAmount > 0.5f;
}

bool QSMainView::routeMusicPanelButton (juce::uint32 bit)
{
    using namespace PadButton;
    auto& p = player;
    const int selected = p.selectedIndex;
    const int count = (int) p.entries.size();

    switch (bit)
    {
        case dpadUp: p.moveSelection (-1); break;
        case dpadDown: p.moveSelection (1); break;
        case dpadLeft:
        case dpadRight:
            // With an empty list there is no section to jump to, but the press still counts as
            // used.
            if (count > 0)
                p.jumpToSection (bit == dpadLeft ? 0 : 1);
            break;
        case south:
            // A on another valid row plays that row. On the current row, or with no valid row
            // selected, it pauses or resumes, so pressing A twice on a row starts it and then
            // pauses it.
            if (selected >= 0 && selected < count && selected != p.currentIndex)
                p.playEntry (selected);
            else
                p.pressPlayPause();
            break;
        case west:
            // The first radioCount entries are radio stations, not files, so they cannot be picked
            // and a message says so if a listener is set.
            if (selected >= 0 && selected < MusicPlayer::radioCount)
            {
                if (p.onMessage)
                    p.onMessage ("ONLY YOUR FILES CAN BE PICKED");
            }
            else
                p.togglePick (selected);
            break;
        case rightTrigger:
            // The picked files go once REMOVE is armed; otherwise R2 goes on to the MEDIA page.
            if (! p.pickMode || p.pickedPaths.isEmpty())
                return false;
            p.removePicked();
            break;
        default: return false;
    }
    // Reached only by buttons the panel used; those it declines return earlier, without a repaint.
    p.repaint();
    return true;
}
