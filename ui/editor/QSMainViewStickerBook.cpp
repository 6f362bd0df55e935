/*
 * Places stickers from the book on the shell and computes their bonus. stickerStuck scans the
 * shell for open spots, draws from them at random and drops the sticker at the first that fits, or
 * shows a message.
 */
#include "skins/model/SkinNames.h"
#include "ui/screen/shell/StickerPlacement.h"
#include "ui/collect/stickers/StickerId.h"
#include "ui/editor/QSMainView.h"
#include "input/RumbleOutput.h"
#include "ui/pad/PadGeometry.h"

// The sticker book's own actions on the view, and a sticker coming off the shell.

namespace
{
const OutlinePolygon& outlinePolygon()
{
    // Built once on first use and then shared, so repeated placements reuse it.
    static const OutlinePolygon polygon (controllerOutline());
    return polygon;
}

juce::Random& threadRandom()
{
    // juce::Random is not meant to be shared between threads, so each thread has its own.
    thread_local juce::Random random;
    return random;
}
}

void QSMainView::stickerDragCancelled()
{
    overlayState.stickerDrag.active = false;
    repaint();
}

void QSMainView::stickerStuck (std::int32_t sticker)
{
    const auto spots = scanOpenShellSpots (outlinePolygon(), collectShellZones());
    const float size = stickerSizeFor (sticker);
    for (size_t attempt = 0; attempt < spots.size(); ++attempt)
    {
        // The same spot may come up twice: as many draws as spots, not a walk through them.
        const auto& spot = spots[(size_t) threadRandom().nextInt ((int) spots.size())];
        if (spot.radius < 26.0f)
            continue;
        bool crowded = false;
        // Peeled-off stickers no longer take up room.
        for (const auto& placed : pad.placedStickers)
            if (! placed.peeledOff && juce::Point<float> (placed.x, placed.y).getDistanceFrom ({ spot.x, spot.y }) < size + placed.size)
                crowded = true;
        if (crowded || ! stickerSpotClear ({ spot.x, spot.y }, size, collectShellZones(), outlinePolygon()))
            continue;
        dropSticker (sticker, { spot.x, spot.y });
        return;
    }
    showScreenMessage ("NO ROOM LEFT - PEEL ONE OFF FIRST");
}

std::int32_t QSMainView::stickerBonusFor (std::int32_t sticker, int skinSeed)
{
    // Seeding from both values makes the bonus repeatable for the same pair. A stickerDesign of 2
    // gives 90 to 114.
    juce::Random random ((juce::int64) skinSeed * 17 + sticker);
    return random.nextInt (25) + stickerDesign (sticker) * 25 + 40;
}
