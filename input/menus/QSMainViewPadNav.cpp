/*
 * Turns pad sticks and d-pad bits into single menu or list steps, keeping the direction and timers
 * of each input in padNav between frames. toggleMenuNavigate sends its steps and tuning to either
 * the zone or the toggle menu handlers, chosen by menuNavForZones, while the three repeat
 * functions pass a direction to a callback. Countdowns subtract dt, so each function expects one
 * call per frame with dt in seconds, including the frames at rest, since those are what end a
 * hold.
 */
#include "ui/editor/QSMainView.h"

#include "input/RumbleOutput.h"
#include "input/menus/PadNavigation.h"

#include <cmath>

// Walking the pad menus and the pad-driven lists: d-pad chords into diagonals, eight stick directions with
// hysteresis, and repeats that speed up the longer a direction is held.

namespace
{
constexpr juce::uint32 dpadMask = PadButton::dpadUp | PadButton::dpadDown | PadButton::dpadLeft | PadButton::dpadRight;

// Opposite bits cancel to 0 on their axis, and up is negative y: up with right gives (1, -1), left
// with right gives (0, 0), which the step lambda ignores.
juce::Point<int> dpadStep (juce::uint32 bits) noexcept
{
    const auto on = [bits] (juce::uint32 b) { return (bits & b) != 0 ? 1 : 0; };
    return { on (PadButton::dpadRight) - on (PadButton::dpadLeft), on (PadButton::dpadDown) - on (PadButton::dpadUp) };
}

/** The next wait of a held list repeat: 0.16 s after the first step, then faster the longer it is held. */
float listRepeatWait (float held) noexcept
{
    // Held for 0.16 s the wait is 0.071 s; from 1.8 s on it stays at the 0.03 s floor.
    return juce::jmax (0.075f - 0.025f * held, 0.03f);
}
} // namespace

// With menuStickDir at -1, a stick that is still pushed counts as a new direction and steps on the
// next frame. Without withRepeats, a held d-pad keeps its running repeat; with it, the 0.16 s wait
// starts again.
void QSMainView::resetMenuNavigation (bool withRepeats)
{
    padNav.menuStickDir = -1;
    padNav.menuStickRepeat = 0.0f;
    padNav.dpadChordBits = 0;
    padNav.dpadChordTime = 0.0f;
    if (withRepeats)
        padNav.dpadRepeatBits = 0;
}

void QSMainView::menuStepBump()
{
    // The flag is true only while toggleMenuNavigate runs a repeated step, so first steps pulse
    // and held repeats stay quiet.
    if (! padNav.menuRepeatStep)
        rumblePulse (0.12f, 25);
}

void QSMainView::toggleMenuNavigate (juce::uint32 held, juce::uint32 pressed, float leftX, float leftY, float rightX,
                                     float rightY, float dt)
{
    auto& n = padNav;
    const auto step = [this] (juce::Point<int> d, bool repeat)
    {
        if (d.x == 0 && d.y == 0)
            return;
        padNav.menuRepeatStep = repeat;
        if (padNav.menuNavForZones)
            zoneMove (d.x, d.y);
        else
            toggleMenuMove (d.x, d.y);
        padNav.menuRepeatStep = false;
    };

    // Two d-pad presses within 0.07 s make one diagonal step; opposite ones cancel.
    if ((pressed & dpadMask) != 0)
    {
        // Only the first press starts the window; later presses join it without extending it.
        if (n.dpadChordBits == 0)
            n.dpadChordTime = 0.07f;
        n.dpadChordBits |= pressed & dpadMask;
    }
    if (n.dpadChordBits != 0)
    {
        // A direction that was already down joins the new press: holding up and then pressing
        // right steps diagonally. Bits are not removed during the window, so a tap shorter than
        // 0.07 s still gives its step.
        n.dpadChordBits |= held & dpadMask;
        n.dpadChordTime -= dt;
        if (n.dpadChordTime <= 0.0f)
        {
            const auto bits = n.dpadChordBits;
            n.dpadChordBits = 0;
            step (dpadStep (bits), false);
        }
    }

    // The left stick in eight directions.
    const auto dir = padStickDirection (leftX, leftY, n.menuStickDir);
    if (dir < 0)
    {
        n.menuStickDir = -1;
        n.menuStickRepeat = 0.0f;
    }
    else if (dir != n.menuStickDir)
    {
        // A new direction steps at once and restarts both timers, so rolling the stick around does
        // not wait for the repeat.
        n.menuStickDir = dir;
        n.menuStickRepeat = 0.16f;
        n.menuStickHeld = 0.0f;
        step (padDirectionStep (dir), false);
    }
    else
    {
        n.menuStickHeld += dt;
        n.menuStickRepeat -= dt;
        if (n.menuStickRepeat <= 0.0f)
        {
            // After 1 s held the wait is 0.08 s, and from 2.5 s it stays at 0.05 s. The timer is
            // set afresh rather than added to, so a long frame gives one step, not several.
            n.menuStickRepeat = juce::jmax (0.1f - 0.02f * n.menuStickHeld, 0.05f);
            step (padDirectionStep (dir), true);
        }
    }

    // Held d-pad directions repeat; the press itself stepped through the chord window.
    const auto heldDpad = held & dpadMask;
    // The repeat stays disarmed while the chord window is open. When it closes, the directions
    // still held arm a 0.16 s wait in the same frame. Letting go of one of two held directions
    // also starts a new wait, without a step of its own.
    if (heldDpad == 0 || n.dpadChordBits != 0)
        n.dpadRepeatBits = 0;
    else if (heldDpad == n.dpadRepeatBits)
    {
        n.dpadRepeatHeld += dt;
        n.dpadRepeatTime -= dt;
        if (n.dpadRepeatTime <= 0.0f)
        {
            n.dpadRepeatTime = juce::jmax (0.1f - 0.02f * n.dpadRepeatHeld, 0.05f);
            step (dpadStep (heldDpad), true);
        }
    }
    else
    {
        n.dpadRepeatBits = heldDpad;
        n.dpadRepeatTime = 0.16f;
        n.dpadRepeatHeld = 0.0f;
    }

    // The right stick tunes on its dominant axis: a full push crosses the whole range in about 1.8 s.
    const auto v = std::abs (rightX) > std::abs (rightY) ? rightX : rightY;
    // Any value other than exactly zero tunes, so a dead zone has to be applied before the values
    // arrive. When both axes are equally strong, y is used.
    if (v != 0.0f)
    {
        const auto delta = v * dt * 0.55f;
        if (n.menuNavForZones)
            zoneTune (delta);
        else
            toggleMenuTune (delta);
    }
}

void QSMainView::repeatStickFourWay (float x, float y, float dt, const std::function<void (int)>& onCode)
{
    auto& n = padNav;
    const auto m = juce::jmax (std::abs (x), std::abs (y));
    // A push starts above 0.45 but is kept down to 0.3, so a stick trembling around 0.4 neither
    // starts a new hold nor breaks a running one.
    if (! (m > 0.45f || (m > 0.3f && n.stick4Dir >= 0)))
    {
        n.stick4Dir = -1;
        return;
    }

    // The codes are 0 for positive y, 1 for negative y, 2 for negative x and 3 for positive x; a
    // tie goes to y. For example (0.6, 0.5) gives 3.
    const int dir = std::abs (x) > std::abs (y) ? (x > 0.0f ? 3 : 2) : (y > 0.0f ? 0 : 1);
    if (dir != n.stick4Dir)
    {
        n.stick4Dir = dir;
        n.stick4Held = 0.0f;
        n.stick4Repeat = 0.16f;
        onCode (dir);
        return;
    }
    n.stick4Held += dt;
    n.stick4Repeat -= dt;
    if (n.stick4Repeat <= 0.0f)
    {
        onCode (dir);
        n.stick4Repeat = listRepeatWait (n.stick4Held);
    }
}

void QSMainView::repeatStickVertical (float y, float dt, const std::function<void (int)>& onStep)
{
    auto& n = padNav;
    int dir = y > 0.45f ? -1 : (y < -0.45f ? 1 : 0);
    // Between 0.3 and 0.45 the old direction is kept only if y still has its sign, where -1
    // belongs to positive y. Falling from 0.5 to 0.4 continues the hold; jumping to -0.4 ends it.
    if (dir == 0 && std::abs (y) > 0.3f && n.stickVDir != 0 && (y > 0.0f) == (n.stickVDir < 0))
        dir = n.stickVDir;
    if (dir == 0)
    {
        n.stickVDir = 0;
        return;
    }

    if (dir != n.stickVDir)
    {
        n.stickVDir = dir;
        n.stickVHeld = 0.0f;
        n.stickVRepeat = 0.16f;
        onStep (dir);
        return;
    }
    n.stickVHeld += dt;
    n.stickVRepeat -= dt;
    if (n.stickVRepeat <= 0.0f)
    {
        onStep (dir);
        n.stickVRepeat = listRepeatWait (n.stickVHeld);
    }
}

void QSMainView::repeatDpadVertical (const PadState& state, float dt, const std::function<void (int)>& onStep)
{
    auto& n = padNav;
    const bool up = (state.buttons & PadButton::dpadUp) != 0, down = (state.buttons & PadButton::dpadDown) != 0;
    if (up == down)
    {
        // A negative dpadVHeld marks that nothing is held; both directions together count as none.
        n.dpadVHeld = -1.0f;
        return;
    }
    if (n.dpadVHeld < 0.0f)
    {
        // The first frame only arms the timer. The press itself gives no step here, so onStep
        // first runs about 0.16 s later.
        n.dpadVHeld = 0.0f;
        n.dpadVRepeat = 0.16f;
        return;
    }
    n.dpadVHeld += dt;
    n.dpadVRepeat -= dt;
    if (n.dpadVRepeat <= 0.0f)
    {
        // The direction is read at the moment of the repeat: going from up to down without a
        // neutral frame keeps the timer and its speed.
        onStep (up ? -1 : 1);
        n.dpadVRepeat = listRepeatWait (n.dpadVHeld);
    }
}
