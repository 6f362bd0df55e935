/*
 * Turns pointer events and pad codes into changes of view, selection and scroll, then hands the
 * real work (roll, equip, save, delete, replace) to methods it calls. Both paths test states in a
 * fixed order: a charging reveal first, then replacement and odds page, then grid, then carousel,
 * and the first match consumes the input. Carousel motion is split in two: input sets
 * carouselTarget, while carouselPos is written directly for drags and jumps. Hover codes and
 * clicks are worked out separately from the same button rectangles. Hiding the component files a
 * pending roll and empties the picture caches.
 */
#include "skins/locker/SkinLocker.h"

#include <cmath>

#include "ui/look/DrawingHelpers.h"
#include "ui/look/LookState.h"

// What the locker does with the mouse, the pad (and the keys the overlay hands it as pad codes), and its own
// visibility and bounds. The mouse deletes at once; the pad asks for a second X within 2 s.

namespace
{
// Halves round away from zero: 2.5 gives 3 and -0.5 gives -1. Negative input is normal here, since
// carousel positions may run below 0.
int nearest (float v)
{
    return (int) std::lround (v);
}

// A product of 1.45 gives factor 1. Doubling it to 2.9 would give 2, which the limit cuts to 1.4.
// Wheel and pad scrolling both use this, so their limits agree.
float oddsTextFactor()
{
    return juce::jlimit (0.85f, 1.4f, LookState::textScale * LookState::textBoost / 1.45f);
}

// The cue callback is optional; calling an empty std::function would throw.
void note (HelpOverlay& o, int n)
{
    if (o.playCue)
        o.playCue (n);
}
} // namespace

//==============================================================================
// Hit codes.

juce::Rectangle<float> HelpOverlay::SkinLocker::gridBinBounds (int slot) const
{
    // A 24 pixel square inside the card's top left corner. It overlaps the card, so callers test
    // the card first and then the bin within it.
    const auto card = gridCardBounds (slot);
    return { card.getX() + 6.0f, card.getY() + 2.0f, 24.0f, 24.0f };
}

// Limits hit tests to the slots the grid has room for, even if settings hold more entries than
// lockerCapacity.
int HelpOverlay::SkinLocker::paintedSlotCount() const
{
    return juce::jmin (owner->settings->locker.size(), lockerCapacity);
}

// Gives the hover code under a point, 0 for nothing. mouseDown does not use these codes but
// repeats the tests in its own order, so a button that moves or is added has to change in both
// places.
int HelpOverlay::SkinLocker::hitCode (juce::Point<float> p)
{
    const auto W = (float) getWidth();
    if (closeButtonBounds().contains (p))
        return 1;
    // At a width of 1000 this spans x 850 to 946, and the roll button below spans 738 to 842.
    // mouseDown holds the same literals.
    if (juce::Rectangle<float> (W - 150.0f, 12.0f, 96.0f, 28.0f).contains (p))
        return 2;
    if (W >= 720.0f && ratesButtonBounds().contains (p))
        return 3;
    if (juce::Rectangle<float> (W - 262.0f, 12.0f, 104.0f, 28.0f).contains (p))
        return 4;

    if (replaceCandidate.isNotEmpty() && replacePick >= 0)
    {
        if (replaceButtonBounds (false).contains (p))
            return 40;
        if (replaceButtonBounds (true).contains (p))
            return 41;
    }
    // The odds page covers grid and carousel, so nothing beneath it may light up.
    if (oddsOpen)
        return 0;

    if (gridMode)
    {
        for (int i = 0; i < 4; ++i)
            if (sortButtonBounds (i).contains (p))
                return 10 + i;
        // Slot 3 gives 103 on the card and 200003 on its bin. These are painted slots, not locker
        // indices; sortedOrder translates between the two.
        for (int i = 0; i < paintedSlotCount(); ++i)
            if (gridCardBounds (i).contains (p))
                return gridBinBounds (i).contains (p) ? 200000 + i : 100 + i;
        return 0;
    }

    for (int i = 0; i < 4; ++i)
        if (heroButtonBounds (i, 4).contains (p))
            return 20 + i;
    for (int i = 0; i < 3; ++i)
        if (heroButtonBounds (i, 3).contains (p))
            return 30 + i;
    return 0;
}

//==============================================================================
// Mouse.

void HelpOverlay::SkinLocker::mouseMove (const juce::MouseEvent& e)
{
    inputThisFrame = true;
    mousePos = e.position;
    const int code = hitCode (e.position);
    if (code != hoverCode)
    {
        hoverCode = code;
        // The pad's odds cursor stays visible while the mouse crosses empty space and goes once it
        // reaches something with a code.
        if (code != 0)
            oddsCursorShown = false;
    }
}

void HelpOverlay::SkinLocker::mouseExit (const juce::MouseEvent&)
{
    inputThisFrame = true;
    // A point far outside all bounds, so no later test against mousePos can match.
    mousePos = { -1.0e6f, -1.0e6f };
    if (hoverCode != 0)
        hoverCode = 0;
}

void HelpOverlay::SkinLocker::mouseDown (const juce::MouseEvent& e)
{
    inputThisFrame = true;
    oddsCursorShown = false;
    const auto p = e.position;
    mousePos = p;
    const auto W = (float) getWidth();
    const bool onClose = closeButtonBounds().contains (p);

    // A click in the effect's charge skips it rather than acting on what lies under it.
    if (reveal.isCharging())
    {
        if (onClose)
            setVisible (false);
        else
            skipReveal();
        return;
    }

    // Choosing an entry to replace is modal: whatever is hit, the block ends in a return, so roll,
    // view and delete buttons stay out of reach.
    if (replaceCandidate.isNotEmpty() && gridMode)
    {
        if (replacePick < 0)
        {
            if (onClose)
            {
                // backPressed gets the first chance to deal with the close button; the locker
                // hides only when it returns false.
                if (! backPressed())
                    setVisible (false);
                return;
            }
            for (int i = 0; i < 4; ++i)
                if (sortButtonBounds (i).contains (p))
                {
                    setSortMode (i);
                    return;
                }
            const auto& order = sortedOrder();
            for (int i = 0; i < paintedSlotCount() && i < (int) order.size(); ++i)
                if (gridCardBounds (i).contains (p))
                {
                    pickReplaceTarget (order[(size_t) i]);
                    return;
                }
        }
        else if (replaceTime < 0.0f)
        {
            if (replaceButtonBounds (false).contains (p))
                confirmReplace();
            else if (replaceButtonBounds (true).contains (p))
                cancelReplacePick();
        }
        return;
    }

    if (onClose)
    {
        setVisible (false);
        return;
    }
    if (W >= 720.0f && ratesButtonBounds().contains (p))
    {
        // The button still swallows the click during a reveal, but the page does not open until
        // revealTime is negative again.
        if (revealTime < 0.0f)
            showOdds (! oddsOpen);
        return;
    }
    if (juce::Rectangle<float> (W - 150.0f, 12.0f, 96.0f, 28.0f).contains (p))
    {
        oddsOpen = false;
        gridMode = ! gridMode;
        gridTime = 0.0f;
        settleTime = 0.0f;
        // Switching views discards a roll that has not been saved.
        unsavedRoll.clear();
        note (*owner, gridMode ? 79 : 74);
        return;
    }
    if (juce::Rectangle<float> (W - 262.0f, 12.0f, 104.0f, 28.0f).contains (p))
    {
        if (revealTime < 0.0f)
        {
            gridMode = false;
            roll();
        }
        return;
    }

    if (oddsOpen)
    {
        const int item = oddsItemAt (oddsPageBounds(), collectionStats, oddsScroll, p);
        if (item >= 0)
        {
            oddsCursorShown = true;
            // Clicking the item that is already selected shows the cursor again but plays no cue.
            if (item != oddsCursor)
            {
                oddsCursor = item;
                note (*owner, 84);
            }
        }
        return;
    }

    if (gridMode)
    {
        for (int i = 0; i < 4; ++i)
            if (sortButtonBounds (i).contains (p))
            {
                setSortMode (i);
                return;
            }
        const auto order = sortedOrder();
        for (int i = 0; i < paintedSlotCount() && i < (int) order.size(); ++i)
        {
            if (! gridCardBounds (i).contains (p))
                continue;
            // The painted slot becomes a locker index before anything is deleted, because deleteAt
            // works on the locker and not on the sorted view.
            const int index = order[(size_t) i];
            if (gridBinBounds (i).contains (p))
            {
                deleteAt (index);
            }
            else
            {
                gridMode = false;
                unsavedRoll.clear();
                // Setting position and target together puts the chosen entry in the centre at
                // once, with no travel from the previous card.
                carouselTarget = carouselPos = (float) index;
                centredIndex = index;
                settleTime = 0.0f;
                note (*owner, 81);
            }
            return;
        }
        return;
    }

    if (revealTime >= 0.0f)
        return;

    if (showsHeroButtons())
    {
        // An unsaved roll has four buttons (save, equip, roll again, discard); a stored entry has
        // three (equip, next, delete). The count also goes into heroButtonBounds, since it affects
        // the layout.
        if (unsavedRoll.isNotEmpty())
        {
            for (int i = 0; i < 4; ++i)
            {
                if (! heroButtonBounds (i, 4).contains (p))
                    continue;
                if (i == 0)
                    saveUnsavedRoll();
                else if (i == 1)
                    equip (unsavedRoll);
                else if (i == 2)
                    roll();
                else
                {
                    unsavedRoll.clear();
                    settleTime = 0.0f;
                }
                return;
            }
        }
        else
        {
            const int entry = currentEntry();
            for (int i = 0; i < 3; ++i)
            {
                if (! heroButtonBounds (i, 3).contains (p))
                    continue;
                if (i == 0)
                    equip (lockerRefAt (entry));
                else if (i == 1)
                    carouselTarget = carouselPos + 1.0f;
                else
                    deleteAt (entry);
                return;
            }
        }
    }

    if (unsavedRoll.isNotEmpty())
        return;

    if (owner->settings->locker.size() > 1)
    {
        const int r = nearest (carouselPos);
        // Offsets are relative to the moving position: at 2.3, r is 2 and the right neighbour lies
        // at 0.7. Clicking it sets target 3. The centre card is left out, so a press there starts
        // a drag. The target may leave the index range.
        for (const int k : { -2, -1, 1, 2 })
            if (carouselCardBounds ((float) r - carouselPos + (float) k).contains (p))
            {
                carouselTarget = (float) (r + k);
                return;
            }
    }
    dragging = true;
    dragStartX = p.x;
    dragStartPos = carouselPos;
}

namespace
{
// Distance in pixels between the centre card and its neighbour: half of each card, the neighbour
// being 0.58 of the size, plus a gap of 34. For 1000 by 600, S is 324 and the step about 290. The
// lower bound keeps the divisor in mouseDrag and mouseUp positive.
float carouselStep (float W, float H)
{
    const float S = juce::jmin (0.54f * H, 0.38f * W);
    return juce::jmax (1.0f, 0.5f * S + 0.5f * (0.58f * S) + 34.0f);
}
} // namespace

void HelpOverlay::SkinLocker::mouseDrag (const juce::MouseEvent& e)
{
    inputThisFrame = true;
    mousePos = e.position;
    // Dragging right lowers the position, as the cards follow the pointer. Writing the target too
    // leaves nothing pulling against the hand.
    if (dragging)
        carouselPos = carouselTarget = dragStartPos - (e.position.x - dragStartX) / carouselStep ((float) getWidth(), (float) getHeight());
}

void HelpOverlay::SkinLocker::mouseUp (const juce::MouseEvent& e)
{
    inputThisFrame = true;
    // Presses that hit a button or card did not set dragging, so their release must not move the
    // carousel.
    if (! dragging)
        return;
    dragging = false;
    // The release flings 15 % further than the drag and snaps to a card.
    const float dx = (float) e.getDistanceFromDragStartX();
    // With a step of 290, dragging 130 left from card 2 gives 2.52 and snaps to 3; without the
    // extra 15 % it would be 2.45 and fall back to 2.
    carouselTarget = (float) nearest (dragStartPos - 1.15f * dx / carouselStep ((float) getWidth(), (float) getHeight()));
}

void HelpOverlay::SkinLocker::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    inputThisFrame = true;
    const auto W = (float) getWidth(), H = (float) getHeight();
    if (oddsOpen)
    {
        const float visible = juce::jmax (0.0f, juce::jmax (0.0f, H - 76.0f) - 10.0f);
        const auto layout = oddsLayout (juce::jmax (0.0f, W - 44.0f), collectionStats);
        // The heading's 26 scaled pixels count as content here, while handlePadInput subtracts
        // them from the visible height. Both give the same limit.
        const float limit = juce::jmax (0.0f, 26.0f * oddsTextFactor() + layout.totalHeight - visible);
        oddsScroll = juce::jlimit (0.0f, limit, oddsScroll - 200.0f * wheel.deltaY);
        return;
    }
    if (gridMode)
    {
        const float vh = juce::jmax (0.0f, H - 150.0f);
        const float ch = gridCardBounds (0).getHeight();
        // Content is two card rows with a gap of 12. With cards 250 high in a window of 600 the
        // limit is 512 - 450 = 62; if everything fits it is 0.
        const float limit = juce::jmax (0.0f, (ch + 12.0f) + ch - vh);
        gridScroll = juce::jlimit (0.0f, limit, gridScroll - 200.0f * wheel.deltaY);
        static float detentShown = 0.0f;
        followWithDetents (detentShown, gridScroll, 36.0f);
        return;
    }
    // Counts from the target rather than the position, so quick wheel steps add up. From target 2
    // a delta of 0.25 gives 1.25, which rounds to card 1.
    if (! owner->settings->locker.isEmpty() && unsavedRoll.isEmpty() && revealTime < 0.0f)
        carouselTarget = (float) nearest (carouselTarget - 3.0f * (wheel.deltaY + wheel.deltaX));
}

//==============================================================================
// Pad codes.

void HelpOverlay::SkinLocker::handlePadInput (int code)
{
    inputThisFrame = true;
    if (reveal.isCharging())
    {
        skipReveal();
        return;
    }
    if (revealTime >= 0.0f || replaceTime >= 0.0f)
        return;

    auto& s = *owner->settings;
    const int n = s.locker.size();

    if (oddsOpen)
    {
        if (code == 0 || code == 1)
        {
            const auto layout = oddsLayout (juce::jmax (0.0f, (float) getWidth() - 44.0f), collectionStats);
            const int rows = layout.rowCount;
            const int before = oddsCursor;
            // The cursor runs through the rows and then four cards: with 12 rows, 12 to 15 stand
            // for cards 0 to 3.
            oddsCursor = juce::jlimit (0, rows + 3, oddsCursor + (code == 0 ? -1 : 1));

            const float k = oddsTextFactor();
            const float visible = juce::jmax (0.0f, juce::jmax (0.0f, (float) getHeight() - 76.0f) - 10.0f) - 26.0f * k;
            const float limit = juce::jmax (0.0f, layout.totalHeight - visible);
            const auto item = oddsCursor < rows ? layout.rowBox (oddsCursor)
                                                : layout.cards[(size_t) juce::jmin (3, oddsCursor - rows)];
            const float m = 10.0f * layout.scale;
            float scroll = juce::jlimit (0.0f, limit, oddsScroll);
            if (oddsCursor == 0)
                scroll = 0.0f;
            else if (item.getY() - m < scroll)
                scroll = item.getY() - m;
            else if (2.0f * m + item.getHeight() <= visible && item.getBottom() + m > visible + scroll)
                scroll = item.getBottom() + m - visible;
            oddsScroll = juce::jlimit (0.0f, limit, scroll);
            if (oddsCursor != before)
                note (*owner, 84);
        }
        else if (code == 9)
        {
            roll();
        }
        else if (code == 6 || code == 7)
        {
            oddsOpen = false;
            gridMode = true;
            gridTime = 0.0f;
            padCursor = juce::jlimit (0, juce::jmax (0, n - 1), currentEntry());
        }
        return;
    }

    if (replaceCandidate.isNotEmpty() && replacePick >= 0)
    {
        if (code == 4)
            confirmReplace();
        else if (code == 8)
            cancelReplacePick();
        return;
    }

    // The second X within the window deletes; the first only asks.
    const auto armOrDelete = [this] (int index)
    {
        if (deleteArmTime <= 0.0f)
        {
            deleteArmTime = 2.0f;
            showMessage ("X AGAIN TO DELETE", 1.6f);
            note (*owner, 60);
            return false;
        }
        deleteArmTime = 0.0f;
        deleteAt (index);
        return true;
    };

    if (gridMode)
    {
        const int last = juce::jmax (0, n - 1);
        const auto& order = sortedOrder();
        if (code == 9 && replaceCandidate.isEmpty())
        {
            gridMode = false;
            unsavedRoll.clear();
            settleTime = 0.0f;
            return;
        }
        if (code == 4 && replaceCandidate.isNotEmpty())
        {
            if (n > 0)
                pickReplaceTarget (order[(size_t) juce::jmin (padCursor, last)]);
            return;
        }
        // Left and right wrap: with 7 entries, left from 0 gives 6. The lower bound of 1 avoids a
        // remainder by zero in an empty locker. Up and down move a row of five and stop at the
        // ends.
        if (code == 2 || code == 3)
            padCursor = (padCursor + (code == 3 ? 1 : n - 1)) % juce::jmax (1, n);
        else if (code == 0 || code == 1)
            padCursor = juce::jlimit (0, last, padCursor + (code == 0 ? -5 : 5));
        // Clamped again because the locker may have shrunk since the cursor was last set. The 0
        // for an empty locker is a placeholder; the uses below check n first.
        const int e = n > 0 ? order[(size_t) juce::jlimit (0, last, padCursor)] : 0;

        if (code == 4)
        {
            if (n > 0)
            {
                gridMode = false;
                unsavedRoll.clear();
                carouselTarget = carouselPos = (float) e;
                centredIndex = e;
                settleTime = 0.0f;
                note (*owner, 84);
            }
        }
        else if (code == 8)
        {
            if (n > 0 && armOrDelete (e))
                note (*owner, 84);
        }
        else if (code == 6 || code == 7)
        {
            // C++ remainders keep the sign, hence the added 4: from sort 0, code 6 gives -1 and
            // ends at 3.
            setSortMode (((s.lockerSort + (code == 6 ? -1 : 1)) % 4 + 4) % 4);
        }
        else
        {
            note (*owner, 84);
        }
        return;
    }

    switch (code)
    {
        case 0: showOdds (true); break;
        case 1:
            if (unsavedRoll.isNotEmpty())
                equip (unsavedRoll);
            break;
        case 2:
        case 3:
            // An unsaved roll holds the centre, so the carousel stays put until it is saved or
            // discarded.
            if (unsavedRoll.isEmpty())
                carouselTarget = (float) (nearest (carouselTarget) + (code == 3 ? 1 : -1));
            break;
        case 9: roll(); break;
        case 6:
        case 7:
            gridMode = true;
            gridTime = 0.0f;
            padCursor = juce::jlimit (0, juce::jmax (0, n - 1), currentEntry());
            break;
        case 4:
            if (unsavedRoll.isNotEmpty())
                saveUnsavedRoll();
            else if (n > 0)
                equip (lockerRefAt (currentEntry()));
            break;
        case 8:
            // Discarding an unsaved roll takes one press; the second X is for stored entries.
            if (unsavedRoll.isNotEmpty())
            {
                gridMode = false;
                unsavedRoll.clear();
                settleTime = 0.0f;
            }
            else if (n > 0)
            {
                armOrDelete (currentEntry());
            }
            break;
        default: break;
    }
}

//==============================================================================
// Component events.

void HelpOverlay::SkinLocker::visibilityChanged()
{
    owner->placeLocker();
    fullRepaint = true;

    if (isVisible())
    {
        // Card pictures were made for one look; another shell colour needs new ones.
        const auto key = owner->skinBaker.thumbsVersionFolder() + "_"
                         + juce::String::toHexString ((juce::int64) owner->look->skinColour);
        if (key != pictureSetKey)
        {
            pictureSetKey = key;
            clearPictures();
        }
        return;
    }

    // A roll whose reveal is still running is filed rather than lost.
    keepPendingRoll (false);

    // Only the neighbourhood of the carousel and the unsaved roll keep their pictures.
    juce::StringArray kept;
    if (! owner->settings->locker.isEmpty())
    {
        const int r = nearest (carouselPos);
        // The position can lie outside the index range, so it is wrapped. In a small locker
        // several offsets land on the same entry, hence the check for duplicates.
        for (int k = -2; k <= 2; ++k)
            kept.addIfNotAlreadyThere (owner->settings->locker[wrapIndex (r + k)]);
    }
    if (unsavedRoll.isNotEmpty())
        kept.addIfNotAlreadyThere (unsavedRoll);
    clearPictures (kept);

    // The stage layers, sprites and text widths are only caches; emptying them frees memory while
    // hidden, and they are built again when needed.
    stageStill = {};
    stageMotion = {};
    stageComposite = {};
    stageOpaque = {};
    stageMotionStamp = -1.0f;
    glowSprites.clear();
    textWidths.clear();
    caption = {};
    panelSprites.clear();
    reveal.reset();
}

void HelpOverlay::SkinLocker::resized()
{
    owner->placeLocker();
    fullRepaint = true;
}

void HelpOverlay::SkinLocker::moved()
{
    owner->placeLocker();
}
