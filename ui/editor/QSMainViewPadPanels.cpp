#include "ui/editor/QSMainView.h"

#include <cmath>

// The pad on the on-screen keyboard, the profile panel and the pad map panel: which presses become which codes.

namespace
{
/** The stick shaping of the frame (|v|^1.3, sign kept), for last frame's dead-zoned value. */
float shaped (float v) noexcept
{
    const auto m = std::pow (juce::jmin (std::abs (v), 1.0f), 1.3f);
    return v < 0.0f ? -m : m;
}
} // namespace

void QSMainView::routeKeyboardPad (juce::uint32 pressed, float dt)
{
    using namespace PadButton;
    if (! keyboard.padMode)
    {
        keyboard.padMode = true;
        keyboard.repaint();
    }

    // A finish or a cancel stops the keyboard's timer; the rest of the frame then leaves it alone.
    const auto open = [this] { return keyboard.isVisible() && keyboard.isBlinking(); };
    const auto on = [pressed] (juce::uint32 bit) { return (pressed & bit) != 0; };

    if (on (dpadUp))
        keyboard.moveCursor (0, -1);
    if (on (dpadDown))
        keyboard.moveCursor (0, 1);
    if (on (dpadLeft))
        keyboard.moveCursor (-1, 0);
    if (on (dpadRight))
        keyboard.moveCursor (1, 0);
    if (on (south) && open())
        keyboard.pressKey (keyboard.cursorRow, keyboard.cursorCol);
    if (on (east) && open())
    {
        padHolds.byUsed[0] = true;
        if (! keyboard.deleteLast (true))
            keyboard.cancel();
    }
    if (on (west) && open())
        keyboard.typeText (" ");
    if (on (north | start) && open())
    {
        padHolds.byUsed[1] = padHolds.byUsed[1] || on (north);
        keyboard.finish();
    }
    if (! open())
        return;

    // The left stick (dead-zoned, y up): the first step at once, the second 0.32 s later, then every 0.09 s.
    const float x = padState.leftX, y = padState.leftY;
    const int dx = x > 0.6f ? 1 : (x < -0.6f ? -1 : 0);
    const int dy = y > 0.6f ? -1 : (y < -0.6f ? 1 : 0);
    auto& s = panelPad;
    if (dx == 0 && dy == 0)
    {
        s.keyboardStickHeld = s.keyboardStickNext = 0.0f;
        return;
    }
    s.keyboardStickHeld += dt;
    if (s.keyboardStickHeld >= s.keyboardStickNext)
    {
        keyboard.moveCursor (dx, dy);
        s.keyboardStickNext = s.keyboardStickHeld + (s.keyboardStickHeld < 0.05f ? 0.32f : 0.09f);
    }
}

void QSMainView::routeProfilePanelPad (juce::uint32 pressed, const float sx[2], const float sy[2], float dt)
{
    using namespace PadButton;
    static constexpr juce::uint32 codes[] { dpadUp, dpadDown, dpadLeft, dpadRight, south, east };
    for (int c = 0; c < (int) std::size (codes) && profilePanel.isVisible(); ++c)
        if ((pressed & codes[c]) != 0)
        {
            if (c == 5)
                padHolds.byUsed[0] = true;
            profilePanel.handlePadInput (c);
        }
    if (profilePanel.isVisible())
        repeatStickFourWay (sx[0], sy[0], dt, [this] (int code) { profilePanel.handlePadInput (code); });
}

void QSMainView::routePadMapPad (juce::uint32 held, juce::uint32 pressed, const float sx[2], const float sy[2], float dt)
{
    auto& panel = padMapPanel;
    panel.heldMask = (int) held;

    for (int bit = 0; bit < PadButton::count; ++bit)
    {
        if ((pressed & (1u << bit)) == 0)
            continue;
        if (bit < 4)
            panel.handlePadInput (bit);
        else if ((1u << bit) == PadButton::east)
        {
            // B ends a capture, else closes; nothing after it in this frame.
            padHolds.byUsed[0] = true;
            if (panel.capturing)
                panel.capturing = false;
            else
                panel.close();
            break;
        }
        else if (panel.page == 1)
        {
            if ((1u << bit) == PadButton::south)
                panel.handlePadInput (4);
            else if ((1u << bit) == PadButton::leftShoulder || (1u << bit) == PadButton::rightShoulder)
                panel.handlePadInput (6);
        }
        else
            panel.findButton (bit);   // takes 4..17 but 11: pressing a button finds its row
    }
    if (! panel.isVisible())
    {
        panelPad.padMapSideWait = 0.0f;
        return;
    }

    // The right stick flicked sideways picks the page; the left stick walks rows and steps the action.
    const float before = shaped (prevPadState.rightX);
    if (sx[1] > 0.6f && before <= 0.6f && panel.page != 1)
        panel.setPage (1);
    else if (sx[1] < -0.6f && before >= -0.6f && panel.page != 0)
        panel.setPage (0);

    repeatStickVertical (sy[0], dt, [&panel] (int step) { panel.handlePadInput (step < 0 ? 0 : 1); });
    repeatDpadVertical (padState, dt, [&panel] (int step) { panel.handlePadInput (step < 0 ? 0 : 1); });

    auto& wait = panelPad.padMapSideWait;
    if (std::abs (sx[0]) > 0.5f)
    {
        if (wait <= 0.0f)
        {
            panel.handlePadInput (sx[0] > 0.0f ? 3 : 2);
            wait = 0.3f;
        }
        wait -= dt;
    }
    else
        wait = 0.0f;
    panel.repaint();
}
