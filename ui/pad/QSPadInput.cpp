/*
 * Turns mouse events into hover state, sticker peeling, stick movement and control presses. A
 * press picks one target in the order sticker, stick, control, shell, although a sticker counts
 * only where no stick or control lies. The choice is kept in peelIndex, dragStick or
 * pressedControl, which mouseDrag and mouseUp then follow. Stick changes go out through
 * onStickMoved between an opening and a closing stickGesture call, and a release may leave the
 * gesture open while the stick springs back.
 */
#include "ui/pad/QSPad.h"

#include "ui/pad/PadGeometry.h"

#include <cmath>

namespace
{
const char* const leftStickTip = "LEFT STICK / PERFORM - up-right = crush, up-left = verb, down-left = tape wobble, "
                                 "down-right = filter. Hold SHIFT to fine-tune. Double-click = centre.";
const char* const rightStickTip = "RIGHT STICK / MOODS - push toward DREAM, DISC, CART, CORRUPT, 8-BIT or TAPE - it clicks "
                                  "into each one, in between blends two. Distance = how much. Hold SHIFT to fine-tune.";

float length (juce::Point<float> v) { return std::sqrt (v.x * v.x + v.y * v.y); }
} // namespace

bool QSPad::hitTest (int x, int y)
{
    const auto p = juce::Point<float> ((float) x, (float) y);

    // Points outside both the shell outline and the control rectangles are refused, so clicks
    // there are not taken by the pad.
    if (controllerOutline().contains (p, 1.0f))
        return true;

    for (auto& r : controlRects)
        if (! r.isEmpty() && p.x >= r.getX() && p.y >= r.getY() && p.x < r.getRight() && p.y < r.getBottom())
            return true;

    return false;
}

int QSPad::controlAt (juce::Point<float> p) const
{
    for (int i = 0; i < numControls; ++i)
    {
        const auto& r = controlRects[(size_t) i];

        // Index 18 and empty rectangles are not reported, so they cannot be hovered or pressed
        // with the mouse.
        if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f || i == 18 || ((i == 21 || i == 22) && ! showWindowButtons))
            continue;

        // Rectangles are widened by 3 units, so neighbours may overlap; the lowest index wins.
        if (r.expanded (3.0f).contains (p))
            return i;
    }

    return -1;
}

int QSPad::stickAt (juce::Point<float> p) const
{
    // Measured from where the cap is now, not from the stick's rest position, so a deflected stick
    // must be grabbed at its cap.
    for (int s = 0; s < 2; ++s)
        if (stickCapPosition (s, sticks[s].x, sticks[s].y).getDistanceFrom (p) < 40.0f)
            return s;

    return -1;
}

juce::String QSPad::getTooltip()
{
    if (hoverControl >= 0 && hoverControl < tooltips.size())
        return tooltips[hoverControl];

    if (hoverStick == 0)
        return leftStickTip;

    if (hoverStick == 1)
        return rightStickTip;

    return {};
}

void QSPad::mouseMove (const juce::MouseEvent& e)
{
    const auto c = controlAt (e.position);
    const auto s = stickAt (e.position);

    if (c == hoverControl && s == hoverStick)
        return;

    // Both the control being left and the one being entered are redrawn, so this must run before
    // hoverControl and hoverStick are overwritten.
    if (hoverControl >= 0)
        queue (controlRects[(size_t) hoverControl].expanded (6.0f));

    if (c >= 0)
        queue (controlRects[(size_t) c].expanded (6.0f));

    if (hoverStick >= 0)
        repaintStick (hoverStick);

    if (s >= 0)
        repaintStick (s);

    hoverControl = c;
    hoverStick = s;
}

void QSPad::mouseExit (const juce::MouseEvent& e)
{
    // Replays the move at a point off the pad, which clears the hover through the normal path and
    // redraws what was lit.
    mouseMove (e.withNewPosition (juce::Point<float> (-100.0f, -100.0f)));
}

void QSPad::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    const auto s = stickAt (p);
    const auto c = controlAt (p);

    // A sticker under the pointer (never over a stick or a control).
    if (s < 0 && c < 0)
    {
        // Runs from the back of the list, so the later of two overlapping stickers is taken.
        for (int i = (int) placedStickers.size(); --i >= 0;)
        {
            auto& st = placedStickers[(size_t) i];

            if (st.peeledOff || st.fallTime >= 0.0f)
                continue;

            const juce::Point<float> centre (st.x, st.y);
            const auto onOutline = stickerOutline (st.id, centre, st.size).contains (p, 1.0f);

            // A lifted sticker can also be caught outside its outline, within 1.3 times its size
            // from the centre.
            if (! onOutline && ! (st.lift > 0.05f && p.getDistanceFrom (centre) < 1.3f * st.size))
                continue;

            grabPoint = p;
            peelIndex = i;

            const auto v = p - centre;
            const auto d = length (v);
            // Direction from the centre to the pointer. Within 2 units that direction is
            // unreliable, and at 0 it would divide by zero, so a fixed diagonal is used.
            const auto g = d > 2.0f ? v / d : juce::Point<float> (0.7f, -0.7f);

            // Grabbing the opposite side of a barely lifted sticker restarts the peel.
            if (st.lift >= 0.02f && st.lift < 0.35f && g.getDotProduct (st.peelDir) < -0.3f)
                st.lift = st.liftTarget = 0.0f;

            st.grabbedAtCentre = false;

            if (st.lift < 0.02f)
            {
                // Close to the centre of a flat sticker there is no clear edge to peel. The old
                // direction stays until dragPeel sees which way the pointer goes. For size 40 this
                // means within 14 units.
                if (d < 0.35f * st.size)
                {
                    st.grabDir = st.peelDir;
                    st.grabbedAtCentre = true;
                    return;
                }

                st.peelDir = g;
            }

            st.grabDir = st.peelDir;
            return;
        }
    }

    // A stick cap.
    if (s >= 0)
    {
        dragStick = s;
        auto& st = sticks[s];
        pressStickPos = { st.x, st.y };
        st.held = true;
        // Cancels a spring-back in progress; left running, it would work against the hand.
        st.returning = false;
        st.vx = st.vy = 0.0f;
        pressTime = millisecondClock ? millisecondClock() : juce::Time::getMillisecondCounter();
        dragMoved = false;

        const auto cap = stickCapPosition (s, st.x, st.y);
        ripples.push_back ({ cap.x, cap.y, 0.0f, look->skinColour });
        stickGesture (s, true);
        repaintStick (s);
        return;
    }

    // A control: the action fires on press.
    if (c >= 0)
    {
        // State and ripple are set before the callback, so the handler sees the press already
        // recorded.
        pressedControl = c;
        pressLevel[(size_t) c] = 1.0f;
        const auto r = controlRects[(size_t) c];
        ripples.push_back ({ r.getCentreX(), r.getCentreY(), 0.0f, rippleColour (c) });
        queue (r.expanded (40.0f));

        if (onControlPressed)
            onControlPressed (c);

        return;
    }

    // The shell itself.
    if (onBackgroundDown)
        onBackgroundDown (e);
}

void QSPad::mouseDrag (const juce::MouseEvent& e)
{
    if (peelIndex >= 0 && peelIndex < (int) placedStickers.size())
    {
        dragPeel (e.position);
        return;
    }

    if (dragStick >= 0)
    {
        const auto s = dragStick;

        // Once set it stays set until the next press, so returning to the start point does not
        // turn a drag back into a tap.
        if (e.getDistanceFromDragStart() > 3)
            dragMoved = true;

        const auto shift = e.mods.isShiftDown();
        // The whole offset since the press is scaled, not the last step, so pressing or releasing
        // SHIFT in mid-drag makes the stick jump to the rescaled position.
        const auto k = (shift ? 0.22f : 1.0f) / stickTravel;
        const auto offset = e.getOffsetFromDragStart();
        auto x = pressStickPos.x + k * (float) offset.x;
        // Screen y grows downwards and stick y upwards, hence the minus.
        auto y = pressStickPos.y - k * (float) offset.y;
        const auto len = std::sqrt (x * x + y * y);

        // Keeps the stick in the unit circle without changing its direction: (1.2, 0.9) has length
        // 1.5 and becomes (0.8, 0.6).
        if (len > 1.0f)
        {
            x /= len;
            y /= len;
        }

        if (s == 1)
        {
            const auto l = std::sqrt (x * x + y * y);

            // Dead zone around the centre, where the angle would be too jumpy to pick a mood.
            if (l < 0.06f)
            {
                x = y = 0.0f;
            }
            else
            {
                const auto a = juce::radiansToDegrees (std::atan2 (y, x));
                int nearest = 0;
                float nearestDistance = 1000.0f;

                for (int j = 0; j < 6; ++j)
                {
                    // Angular distance to mood j, whose directions run clockwise from 90 degrees
                    // in steps of 60. For a = 170 and j = 5 (-210) the difference 380 wraps to 20;
                    // results above 180 are taken the other way round.
                    auto d = std::fmod (std::abs (a - (90.0f - 60.0f * (float) j)), 360.0f);

                    if (d > 180.0f)
                        d = 360.0f - d;

                    if (d < nearestDistance)
                    {
                        nearestDistance = d;
                        nearest = j;
                    }
                }

                // Within 13 degrees the angle locks to the mood and the distance l is kept: 40
                // degrees becomes 30. SHIFT turns the lock off.
                if (nearestDistance < 13.0f && ! shift)
                {
                    const auto sector = juce::degreesToRadians (90.0f - 60.0f * (float) nearest);
                    x = l * std::cos (sector);
                    y = l * std::sin (sector);

                    // The click into a mood.
                    if (nearest != snapSector)
                    {
                        snapSector = nearest;
                        ripples.push_back ({ 850.0f + 68.0f * std::cos (sector), 525.0f - 68.0f * std::sin (sector), 0.0f,
                                             look->skinColour });
                    }
                }
                else
                {
                    snapSector = -1;
                }
            }
        }

        // Called before and after the move so that both the old and the new cap area are redrawn.
        repaintStick (s);
        sticks[s].x = x;
        sticks[s].y = y;
        repaintStick (s);

        if (onStickMoved)
            onStickMoved (s, x, y);

        return;
    }

    if (pressedControl < 0 && onBackgroundDrag)
        onBackgroundDrag (e);
}

void QSPad::mouseUp (const juce::MouseEvent&)
{
    if (peelIndex >= 0)
    {
        peelSticker (false);
        return;
    }

    if (dragStick >= 0)
    {
        const auto s = dragStick;
        auto& st = sticks[s];
        st.held = false;
        st.returning = false; // a spring asked for during the hold is decided here

        const auto now = millisecondClock ? millisecondClock() : juce::Time::getMillisecondCounter();
        // The unsigned difference stays right when the millisecond counter wraps: from 0xffffff00
        // to 0x32 is 306 ms, still a tap.
        const auto tap = ! dragMoved && (juce::uint32) (now - pressTime) < 350u;

        if (tap)
        {
            // A drag of up to 3 pixels has already moved the stick, so a tap puts it back and
            // reports that before the gesture closes.
            st.x = pressStickPos.x;
            st.y = pressStickPos.y;

            if (onStickMoved)
                onStickMoved (s, st.x, st.y);

            stickGesture (s, false);
            pressRipple (15 + s);

            if (onControlPressed)
                onControlPressed (15 + s);

            // The spring after a tap runs in a gesture of its own.
            if (! stickStuck[s] && std::abs (st.x) + std::abs (st.y) > 0.0f)
                startSpringBack (s);
        }
        else if (stickStuck[s] || std::abs (st.x) + std::abs (st.y) <= 0.001f)
        {
            stickGesture (s, false);
        }
        else
        {
            // The gesture is not closed here, because the stick still has to travel back to the
            // centre.
            st.returning = true;
        }

        repaintStick (s);
    }

    dragStick = -1;
    snapSector = -1;
    pressedControl = -1;
}

void QSPad::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto s = stickAt (e.position);

    if (s < 0)
        return;

    // Resets the whole stick state, not just its position, so a hold or spring in progress ends as
    // well.
    sticks[s] = {};

    // Lets go of the stick, or further drag events would move it away from the centre again.
    if (dragStick == s)
    {
        dragStick = -1;
        snapSector = -1;
    }

    // One undoable gesture.
    stickGesture (s, true);

    if (onStickMoved)
        onStickMoved (s, 0.0f, 0.0f);

    stickGesture (s, false);
    repaintStick (s);
}

void QSPad::dragPeel (juce::Point<float> p)
{
    if (peelIndex < 0 || peelIndex >= (int) placedStickers.size())
        return;

    auto& st = placedStickers[(size_t) peelIndex];
    const auto v = p - grabPoint;
    const auto d = length (v);

    if (d > 6.0f)
    {
        // The peel direction points from the centre to the lifted edge, so it is opposite to the
        // pull. Shorter drags than 6 units are too small to give a direction.
        const auto u = -v / d;

        if (st.grabbedAtCentre)
        {
            st.grabDir = st.peelDir = u;
            st.grabbedAtCentre = false;
        }
        else
        {
            // Follows the pull unless it has turned more than about 96 degrees from the grabbed
            // edge; then the edge eases back to grabDir. Each drag event closes a fifth of the
            // gap.
            const auto w = u.getDotProduct (st.grabDir) > -0.1f ? u : st.grabDir;
            st.peelDir += (w - st.peelDir) * 0.2f;
            const auto l = length (st.peelDir);

            // The blend of two directions is shorter than 1 and must be brought back to unit
            // length; a near-zero result is left alone.
            if (l > 0.01f)
                st.peelDir /= l;
        }
    }

    repaint();

    if (st.grabbedAtCentre)
        return;

    const auto floor = st.lift < 0.02f ? 0.0f : 0.02f;
    // For size 40, pulling 48 units straight across the sticker gives 48 / 96 = 0.5, and sideways
    // 0.6 * 48 / 96 = 0.3. Once lifted, the target does not go below 0.02 during the drag. Only
    // the target is set here, not lift itself.
    st.liftTarget = juce::jlimit (floor, 1.0f, juce::jmax (0.6f * d, -v.getDotProduct (st.peelDir)) / (2.4f * st.size));
}
