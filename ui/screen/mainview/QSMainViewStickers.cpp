/*
 * Puts stickers on the controller's shell, takes them off again and paints those in motion over
 * the pad. The lasting state is the text list settings.customStickers, while pad.placedStickers
 * holds what is drawn. Drops and refits check against the same shell zones and outline polygon,
 * then save the list, set pad.layoutSeed to -1 and repaint the pad. tickStickerLayer starts the
 * search for open spots, which ends by refitting the stored entries to the current zones. Painting
 * is split by fall time, so a sticker passes from the moving painter to the thrown one.
 */
#include "input/RumbleOutput.h"
#include "skins/model/SkinNames.h"
#include "ui/screen/shell/StickerPlacement.h"
#include "ui/editor/QSMainView.h"
#include "ui/pad/PadGeometry.h"

#include <algorithm>

namespace
{
const OutlinePolygon& shellPolygon()
{
    static const OutlinePolygon polygon (controllerOutline());
    return polygon;
}

float nextRotationDraw()
{
    thread_local juce::Random random;
    return random.nextFloat();
}
} // namespace

int QSMainView::dropSticker (StickerId id, juce::Point<float> point)
{
    // Works on a copy, so a drop that does not stick leaves the stored list untouched; the message
    // is shown either way.
    auto list = settings.customStickers;
    const auto result = dropStickerInto (list, id, point, collectShellZones(), shellPolygon(), pad.placedStickers,
                                         nextRotationDraw());
    if (result.stuck)
    {
        settings.customStickers = list;
        settings.save();
        pad.layoutSeed = -1;
        pad.repaint();
        processor->playUiNote (79, 0.3f, 0.5f);
        rumblePulse (0.3f, 70);
    }
    showScreenMessage (result.message);
    if (result.stuck)
        recordChallengeEvent (3, 1);
    return 0;
}

void QSMainView::findOpenShellSpots()
{
    const auto spots = scanOpenShellSpots (shellPolygon(), collectShellZones());
    pad.stickerSlots.clear();
    for (const auto& s : spots)
        if (s.radius > 0.0f)
            pad.stickerSlots.push_back ({ s.x, s.y, s.radius });
    pad.layoutSeed = -1;
    refitStickers();
    // A dummy slot far off the shell with no radius: tickStickerLayer searches again whenever the
    // list is empty, so without it a full shell would be scanned at every tick.
    if (pad.stickerSlots.empty())
        pad.stickerSlots.push_back ({ -999.0f, -999.0f, 0.0f });
    pad.repaint();
}

void QSMainView::refitStickers()
{
    auto& list = settings.customStickers;
    if (list.isEmpty())
        return;
    const auto zones = collectShellZones();
    bool changed = false;
    for (int i = 0; i < list.size(); ++i)
    {
        juce::StringArray f;
        f.addTokens (list[i], ":", "");
        // Entries with fewer than five fields are left as they are, not moved.
        if (f.size() < 5)
            continue;
        const auto entry = parseStickerEntry (list[i]);
        if (! entry)
        {
            // An entry that cannot be read could never be shown; it goes like one that no longer fits.
            list.set (i, "x");
            changed = true;
            continue;
        }
        const juce::Point<float> p (entry->x, entry->y);
        if (stickerSpotClear (p, entry->size, zones, shellPolygon()))
            continue;
        changed = true;
        if (const auto q = fitSticker (p, entry->size, zones, shellPolygon(), pad.placedStickers, i))
        {
            // Only fields 1 and 2, the position, are rewritten, to one decimal (123.46 becomes
            // 123.5); the other fields survive the join.
            f.set (1, juce::String (q->x, 1));
            f.set (2, juce::String (q->y, 1));
            list.set (i, f.joinIntoString (":"));
        }
        else
        {
            // Marked instead of removed, so i keeps matching the list until the loop ends;
            // removeString then drops the marks together.
            list.set (i, "x");
        }
    }
    if (! changed)
        return;
    list.removeString ("x");
    settings.save();
    pad.layoutSeed = -1;
    pad.repaint();
}

void QSMainView::stickerPeeled (std::int32_t id, bool placedByUser)
{
    recordChallengeEvent (4, 1);
    processor->playUiNote (91, 0.25f, 0.4f);
    rumblePulse (0.35f, 90);
    // Only a sticker the user did not place, and does not own yet, unlocks itself and a bonus.
    if (! placedByUser && ! settings.stickersOwned.contains (juce::String (id)))
    {
        settings.stickersOwned.add (juce::String (id));
        const auto bonus = stickerBonusFor (id, settings.skinSeed);
        settings.stickersOwned.addIfNotAlreadyThere (juce::String (bonus));
        showScreenMessage ("STICKER UNLOCKED: " + translateSkinName (stickerName (id)) + " + "
                           + translateSkinName (stickerName (bonus)));
        processor->playUiNote (84, 0.3f, 0.5f);
        queueUiNote (0.08f, 91, 0.3f, 0.5f);
        settings.featuresUsed |= 0x80;
    }
    settings.save();
}

void QSMainView::tickStickerLayer (float dt)
{
    // Peel mode ends when something else takes the play screen.
    if (peelMode && (isAnyPanelOpen() || player.isBigOpen() || overlay.isOpen() || stickerBook.open))
        exitPeelMode (false);

    if (! overlay.isOpen())
    {
        pad.tickStickers (dt);
        if (pad.stickerSlots.empty())
            findOpenShellSpots();
    }
}

void QSMainView::stickerDragMoved (std::int32_t sticker, juce::Point<float> point)
{
    auto& drag = overlayState.stickerDrag;
    drag.sticker = sticker;
    drag.active = true;
    drag.pointer = point;
    // The -2 can match no list index, unlike the i passed when refitting. Without a fit, fitPoint
    // keeps its last value, so read it only when fits is true.
    const auto fit = fitSticker (point, stickerSizeFor (sticker), collectShellZones(), shellPolygon(), pad.placedStickers, -2);
    drag.fits = fit.has_value();
    if (fit)
        drag.fitPoint = *fit;
    repaint();
}

void QSMainView::stickerDropped (std::int32_t sticker, juce::Point<float> point)
{
    overlayState.stickerDrag.active = false;
    dropSticker (sticker, point);
    repaint();
}

// Uses the same two conditions as paintMovingStickers, apart from the clip test; change them
// together.
bool QSMainView::hasMovingStickers() const
{
    if (! pad.activeStickersOnTop)
        return false;
    return std::any_of (pad.placedStickers.begin(), pad.placedStickers.end(), [] (const PlacedSticker& s)
    {
        return (s.fallTime >= 0.0f && s.fallTime < s.slideDuration) || (! s.peeledOff && s.lift >= 0.01f);
    });
}

void QSMainView::paintMovingStickers (juce::Graphics& g)
{
    if (! pad.activeStickersOnTop)
        return;
    juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (pad.getPosition());
    for (auto& s : pad.placedStickers)
    {
        // With a slideDuration of 0.5, a fallTime of 0.2 is painted here and 0.5 by
        // paintThrownStickers; a negative one is not falling.
        const bool sliding = s.fallTime >= 0.0f && s.fallTime < s.slideDuration;
        const bool lifted = ! s.peeledOff && s.lift >= 0.01f;
        if ((! sliding && ! lifted) || ! QSPad::stickerInClip (g, s))
            continue;
        // Sliding wins when a sticker is also lifted.
        if (sliding)
            paintTumblingSticker (pad, g, s);
        else
            paintPlacedSticker (pad, g, s, 1.0f);
    }
}

void QSMainView::paintThrownStickers (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (pad.getPosition());
    for (const auto& s : pad.placedStickers)
        if (s.fallTime >= 0.0f && s.fallTime >= s.slideDuration && QSPad::stickerInClip (g, s))
            paintTumblingSticker (pad, g, s);
}
