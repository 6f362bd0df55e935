/*
 * Lets the user drag a sticker over the controller and drop it there. Each move asks fitSticker
 * for a spot and keeps the answer in overlayState.stickerDrag. stickerDropped then ends the drag
 * and hands the last pointer position to dropSticker, which does the placing.
 */
#include "ui/collect/StickerPlacement.h"
#include "ui/editor/QSMainView.h"
#include "ui/pad/PadGeometry.h"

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
    // Placement works on a copy, so a drop that does not stick leaves the stored list as it was.
    auto list = settings.customStickers;
    const auto result = dropStickerInto (list, id, point, collectShellZones(), shellPolygon(), pad.placedStickers,
                                         nextRotationDraw());
    if (result.stuck)
    {
        settings.customStickers = list;
        settings.save();
        pad.repaint();
        processor->playUiNote (79, 0.3f, 0.5f);
    }
    showScreenMessage (result.message);
    return 0;
}

void QSMainView::stickerDragMoved (std::int32_t sticker, juce::Point<float> point)
{
    auto& drag = overlayState.stickerDrag;
    drag.sticker = sticker;
    drag.active = true;
    drag.pointer = point;
    const auto fit = fitSticker (point, stickerSizeFor (sticker), collectShellZones(), shellPolygon(), pad.placedStickers, -2);
    drag.fits = fit.has_value();
    if (fit)
        drag.fitPoint = *fit;
    repaint();
}

void QSMainView::stickerDropped()
{
    auto& drag = overlayState.stickerDrag;
    // A drop with no move before it places nothing.
    if (! drag.active)
        return;
    drag.active = false;
    dropSticker (drag.sticker, drag.pointer);
    repaint();
}
