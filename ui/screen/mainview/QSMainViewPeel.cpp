/*
 * Runs the mode from entry to exit over the pad's placed stickers. enterPeelMode selects the
 * leftmost sticker, peelModeInput then takes the buttons, stick and dt of each tick, and
 * exitPeelMode clears the state. peelSelection is an index into pad.placedStickers, not into the
 * sorted list from peelableStickers, so the code converts between the two when it steps.
 * peelGrabbed splits the input in two: choosing while it is false, pulling while it is true.
 */
#include "input/PadState.h"
#include "input/RumbleOutput.h"
#include "ui/editor/QSMainView.h"
#include "ui/look/Fonts.h"
#include "ui/look/FitText.h"

#include <algorithm>
#include <cmath>

// Peel mode: a game pad picks one stuck sticker at a time, A grabs it and the left stick pulls it off the way it
// is pushed; a full push held for a moment, or a quick flick, tears it off.

namespace
{
/** The item ahead of the current one in a direction: ahead more than 4 units, no more than 2.2 times as far
    sideways, the lowest 2.5 x sideways + ahead; -1 when none. */
int pickAhead (int current, juce::Point<float> direction, const std::vector<juce::Rectangle<float>>& items)
{
    // A zero direction has to leave here, since the next step divides by its length.
    if (current < 0 || current >= (int) items.size() || direction.getDistanceFromOrigin() <= 0.0f)
        return -1;
    const auto d = direction / direction.getDistanceFromOrigin();
    const auto from = items[(size_t) current].getCentre();
    int best = -1;
    float bestScore = 0.0f;
    for (int i = 0; i < (int) items.size(); ++i)
    {
        if (i == current)
            continue;
        const auto v = items[(size_t) i].getCentre() - from;
        const float ahead = v.getDotProduct (d);
        const float side = std::abs (v.x * d.y - v.y * d.x);
        if (ahead <= 4.0f || side > 2.2f * ahead)
            continue;
        // Sideways distance costs more than distance ahead. Going right, an item 50 ahead and 20
        // aside scores 100 and loses to one 90 ahead in a straight line, which scores 90. On a tie
        // the earlier item stays.
        const float score = 2.5f * side + ahead;
        if (best < 0 || score < bestScore)
        {
            best = i;
            bestScore = score;
        }
    }
    return best;
}
} // namespace

// Indices of the stickers still on the pad and not falling, from left to right. The stable sort
// keeps stickers with equal x in their placed order, so stepping through them doesn't jump about
// between calls.
std::vector<int> QSMainView::peelableStickers() const
{
    std::vector<int> list;
    const auto& placed = pad.placedStickers;
    for (int i = 0; i < (int) placed.size(); ++i)
        if (! placed[(size_t) i].peeledOff && placed[(size_t) i].fallTime < 0.0f)
            list.push_back (i);
    std::stable_sort (list.begin(), list.end(), [&placed] (int a, int b) { return placed[(size_t) a].x < placed[(size_t) b].x; });
    return list;
}

void QSMainView::stickerPeelMode()
{
    enterPeelMode();
}

void QSMainView::enterPeelMode()
{
    // Runs before the list is made, because the list is sorted by the stickers' x.
    pad.layoutStickers();
    const auto list = peelableStickers();
    if (list.empty())
    {
        showScreenMessage ("NO STICKERS TO PEEL - STICK SOME ON FIRST");
        return;
    }
    if (stickerBook.isVisible())
        stickerBook.close();
    peelMode = true;
    peelGrabbed = false;
    peelFullHold = 0.0f;
    peelSelection = list.front();
    showScreenMessage ("PEEL MODE");
    rumblePulse (0.2f, 50);
    peelLayer.setBounds (getLocalBounds());
    peelLayer.setVisible (true);
    // The false leaves keyboard focus where it is. raiseOverlays comes after, so what it raises
    // ends up above the peel layer.
    peelLayer.toFront (false);
    raiseOverlays();
    peelLayer.repaint();
}

// A sticker still in hand is released without tearing it off, which has to happen while
// peelGrabbed is still set. The flags are cleared before the overlay visibility is worked out
// again and before the book opens.
void QSMainView::exitPeelMode (bool backToBook)
{
    if (peelGrabbed)
        pad.peelSticker (false);
    peelMode = peelGrabbed = false;
    peelSelection = -1;
    updateOverlayLayerVisibility();
    peelLayer.repaint();
    if (backToBook)
        openStickerBook();
}

// One tick of the mode. Leaving is tested first, so B works in the middle of a pull as well. While
// nothing is grabbed the method returns before the pull code, so a grab starts to pull on the next
// tick.
void QSMainView::peelModeInput (juce::uint32 pressed, float sx, float sy, float dt)
{
    using namespace PadButton;
    auto list = peelableStickers();
    const auto listed = [&list] (int i) { return std::find (list.begin(), list.end(), i) != list.end(); };

    if (list.empty() && ! peelGrabbed)
    {
        exitPeelMode (true);
        return;
    }
    if ((pressed & east) != 0)
    {
        exitPeelMode (true);
        return;
    }
    // The selected sticker may have gone since the last tick; the leftmost one takes its place,
    // which also keeps the searches below from missing.
    if (! listed (peelSelection) && ! peelGrabbed)
        peelSelection = list.front();

    const float g = std::sqrt (sx * sx + sy * sy);
    auto& placed = pad.placedStickers;

    if (! peelGrabbed)
    {
        // Opposite directions pressed together cancel out. Down is positive, as in screen
        // coordinates.
        const int dx = ((pressed & dpadRight) != 0 ? 1 : 0) - ((pressed & dpadLeft) != 0 ? 1 : 0);
        const int dy = ((pressed & dpadDown) != 0 ? 1 : 0) - ((pressed & dpadUp) != 0 ? 1 : 0);
        if (dx != 0 || dy != 0)
        {
            std::vector<juce::Rectangle<float>> items;
            for (const auto i : list)
            {
                const auto& s = placed[(size_t) i];
                items.push_back ({ s.x - s.size, s.y - s.size, 2.0f * s.size, 2.0f * s.size });
            }
            // items runs parallel to list, so pickAhead gets and returns positions in list, and
            // the result is turned back into a sticker index.
            const auto at = (int) (std::find (list.begin(), list.end(), peelSelection) - list.begin());
            const auto next = pickAhead (at, { (float) dx, (float) dy }, items);
            if (next < 0)
                rumblePulse (0.1f, 20);
            else
            {
                peelSelection = list[(size_t) next];
                processor->playUiNote (84, 0.12f, 0.25f);
            }
        }
        if ((pressed & (leftShoulder | rightShoulder)) != 0)
        {
            const int count = (int) list.size();
            const auto found = std::find (list.begin(), list.end(), peelSelection);
            const int k = found == list.end() ? -1 : (int) (found - list.begin());
            // Adding count before the remainder wraps the step: from the first of 5, L1 gives (5 +
            // 0 - 1) % 5 = 4, the last. With both shoulders pressed L1 wins.
            if ((pressed & leftShoulder) != 0)
                peelSelection = list[(size_t) ((count + k - 1) % count)];
            else
                peelSelection = list[(size_t) ((count + k + 1) % count)];
            processor->playUiNote (84, 0.12f, 0.25f);
        }
        if ((pressed & south) != 0 && listed (peelSelection))
        {
            peelGrabbed = true;
            peelEngaged = false;
            peelFullHold = 0.0f;
            peelFlickTime = 0.0f;
            // Starts from the stick's present push, so a stick already past 0.9 at the grab isn't
            // taken for a flick.
            peelLastStick = g;
            processor->playUiNote (79, 0.15f, 0.3f);
            rumblePulse (0.15f, 40);
        }
        peelLayer.repaint();
        return;
    }

    // The sticker left the pad while in hand. The grab is dropped and the next tick selects
    // another.
    if (! listed (peelSelection))
    {
        peelGrabbed = false;
        return;
    }

    if ((pressed & south) != 0)
    {
        // Lay it flat again.
        pad.pullSticker (peelSelection, {}, 0.0f);
        pad.peelSticker (false);
        peelGrabbed = false;
        processor->playUiNote (67, 0.15f, 0.3f);
        peelLayer.repaint();
        return;
    }

    if (peelLastStick < 0.35f && g > 0.35f)
        peelFlickTime = 0.0f;
    if (g > 0.35f)
        peelFlickTime += dt;
    // A flick gets from 0.35 to above 0.9 in under 0.09 s. At 60 ticks a second the crossing tick
    // counts as the first 0.017, so the fifth (0.083) still qualifies and the sixth (0.1) is too
    // late.
    const bool flick = g > 0.9f && peelLastStick <= 0.9f && peelFlickTime < 0.09f;
    peelLastStick = g;

    auto& s = placed[(size_t) peelSelection];
    if (g >= 0.12f)
    {
        peelEngaged = true;
        // Maps the push to a lift from 0.16 to 1: 0.12 gives 0.16, 0.545 gives about 0.55, and
        // 0.97 or more gives 1.
        const float p = std::pow (juce::jlimit (0.0f, 1.0f, (g - 0.12f) / 0.85f), 1.1f) * 0.84f + 0.16f;
        pad.pullSticker (peelSelection, { sx, -sy }, flick ? 1.0f : p);
        // Read after pullSticker, so rumble and note follow the lift the sticker really has, not
        // the one asked for.
        const auto progress = s.lift;
        if (tickState.tickCount % 4 == 0)
            rumblePulse (progress * 0.4f + 0.06f, 45);
        if (tickState.tickCount % 7 == 0 && progress > 0.05f)
            processor->playUiNote (juce::roundToInt (progress * 20.0f) + 40, 0.05f, 0.12f);
    }
    else if (peelEngaged)
    {
        // Let go: the sticker stays as far up as it came.
        pad.pullSticker (peelSelection, {}, s.lift);
    }

    // Any dip to 0.92 or below starts the hold again. At 60 ticks a second the ninth full tick
    // (0.15) passes the 0.14 needed.
    peelFullHold = g > 0.92f ? peelFullHold + dt : 0.0f;

    if (peelFullHold > 0.14f || flick)
    {
        // Copied before the sticker is torn off, because the choice of the next one still needs
        // its old place.
        const float x = s.x;
        pad.peelSticker (true);
        peelGrabbed = false;
        peelFullHold = 0.0f;
        rumblePulse (flick ? 0.8f : 0.55f, flick ? 160 : 120);
        processor->playUiNote (flick ? 91 : 86, 0.3f, 0.35f);
        // Read again, since the earlier list still holds the torn sticker. It is sorted by x, so
        // the first match is the nearest to the right; past the last one the selection goes back
        // to the leftmost.
        list = peelableStickers();
        if (list.empty())
        {
            showScreenMessage ("ALL PEELED - BACK TO THE BOOK");
            exitPeelMode (true);
            return;
        }
        const auto right = std::find_if (list.begin(), list.end(), [&] (int i) { return placed[(size_t) i].x > x; });
        peelSelection = right != list.end() ? *right : list.front();
    }
    peelLayer.repaint();
}

void QSMainView::paintPeelModeLayer (juce::Graphics& g)
{
    if (! peelMode)
        return;
    const auto& placed = pad.placedStickers;
    if (peelSelection >= 0 && peelSelection < (int) placed.size())
    {
        const auto& s = placed[(size_t) peelSelection];
        // Swings between 0.05 and 0.25 about once a second; the outline below uses 3.2 times that,
        // 0.16 to 0.8.
        const float pulse = (0.6f + 0.4f * std::sin (6.0f * lookRecord.time)) * 0.25f;
        // Sticker positions are relative to the pad, while this layer covers the whole view, so
        // the pad's corner is added.
        const auto centre = pad.getBounds().toFloat().getTopLeft() + juce::Point<float> (s.x, s.y);
        const float r = s.size + 8.0f;
        const juce::Colour ring (lookRecord.skinColour);
        g.setColour (ring.withAlpha (pulse));
        g.fillEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
        g.setColour (ring.withAlpha (juce::jmin (1.0f, pulse * 3.2f)));
        g.drawEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r, 2.5f);
    }

    const juce::String hint = peelGrabbed
        ? "PEEL  -  LEFT STICK PULLS THE WAY YOU PUSH   ALL THE WAY OR FLICK = OFF   LET GO = STAYS   A = LAY FLAT"
        : "PEEL  -  D-PAD / L1 R1 PICK   A GRAB   B BACK TO THE BOOK";
    const juce::Rectangle<float> strip (230.0f, 932.0f, 860.0f, 30.0f);
    g.setColour (juce::Colour (0xd00a0c14));
    g.fillRoundedRectangle (strip, 15.0f);
    g.setColour (juce::Colour (lookRecord.skinColour).withAlpha (0.8f));
    g.drawRoundedRectangle (strip.reduced (0.5f), 15.0f, 1.2f);
    g.setColour (juce::Colours::white);
    g.setFont (bodyFont (12.0f, true));
    drawFitText (g, hint, strip.reduced (16.0f, 2.0f), juce::Justification::centred);
}
