/*
 * Drives a pad with made-up mouse events and a clock that moves only when told to, and records
 * what the pad reports back. A test attaches the recorder, sends gestures through the mouse, and
 * reads the recorded lists. Time passes for the pad's tap rules only when a test raises the clock,
 * and its springs move only through its own tick.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"

#include <string>
#include <vector>

namespace padtest
{
/** Records every callback of a pad, in order. */
struct Recorder
{
    struct Held { int stick; bool held; };
    struct Moved { int stick; float x, y; };

    std::vector<int> controls;
    std::vector<Held> held;
    std::vector<Moved> moved;
    int backgroundDowns = 0, backgroundDrags = 0;

    // The callbacks hold a pointer to this recorder, so it must stay in place for as long as the
    // pad may fire them. Callbacks set earlier are replaced.
    void attach (QSPad& pad)
    {
        pad.onControlPressed = [this] (int c) { controls.push_back (c); };
        pad.onStickHeld = [this] (int s, bool h) { held.push_back ({ s, h }); };
        pad.onStickMoved = [this] (int s, float x, float y) { moved.push_back ({ s, x, y }); };
        pad.onBackgroundDown = [this] (const juce::MouseEvent&) { ++backgroundDowns; };
        pad.onBackgroundDrag = [this] (const juce::MouseEvent&) { ++backgroundDrags; };
    }

    int heldCount (int stick, bool value) const
    {
        int n = 0;
        for (auto& h : held)
            n += (h.stick == stick && h.held == value) ? 1 : 0;
        return n;
    }
};

/** Synthetic mouse gestures on a pad in frame units, with a fake millisecond clock. */
struct Mouse
{
    explicit Mouse (QSPad& p) : pad (p)
    {
        pad.millisecondClock = [this] { return now; };
    }

    juce::MouseEvent event (juce::Point<float> pos, juce::ModifierKeys mods, int clicks, bool dragged) const
    {
        // Passes the stored press position and time along with the current ones, so the pad can
        // measure distance and duration from the press.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &pad, &pad, juce::Time ((juce::int64) now), downPos, juce::Time ((juce::int64) downTime),
                                 clicks, dragged);
    }

    void move (juce::Point<float> p) { pad.mouseMove (event (p, {}, 1, false)); }

    void down (juce::Point<float> p, bool shift = false, int clicks = 1)
    {
        // Stored before the event is built, because event() reads both.
        downPos = p;
        downTime = now;
        pad.mouseDown (event (p, mods (shift), clicks, false));
    }

    void drag (juce::Point<float> p, bool shift = false) { pad.mouseDrag (event (p, mods (shift), 1, true)); }
    void up (juce::Point<float> p, bool shift = false) { pad.mouseUp (event (p, shift ? juce::ModifierKeys::shiftModifier : 0, 1, false)); }
    void doubleClick (juce::Point<float> p) { pad.mouseDoubleClick (event (p, {}, 2, false)); }

    /** A press and release at one point after ms milliseconds. */
    void click (juce::Point<float> p, juce::uint32 ms = 50)
    {
        down (p);
        // The clock moves between press and release, so ms is the duration the pad sees.
        now += ms;
        up (p);
    }

    static juce::ModifierKeys mods (bool shift)
    {
        return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | (shift ? juce::ModifierKeys::shiftModifier : 0));
    }

    QSPad& pad;
    juce::uint32 now = 100000;
    juce::Point<float> downPos;
    juce::uint32 downTime = 0;
};

// Gives the cap's place for the current tilt, so a press there hits a stick that is off centre
// too.
inline juce::Point<float> capOf (const QSPad& pad, int stick)
{
    const auto s = pad.getStick (stick);
    return stickCapPosition (stick, s.x, s.y);
}
} // namespace padtest
