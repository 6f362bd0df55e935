/*
 * Serves the button-set panel with its opening steps, a preview on the pad, sounds, names and
 * pictures. A set travels as a string, which parseSkinString splits into a finish and a value;
 * name and picture both follow from those two numbers. The live picture comes from the pad itself,
 * under flags that are changed for the shot and then put back.
 */
#include "ui/editor/QSMainView.h"

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinNames.h"
#include "ui/editor/ButtonPictureCache.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/pictures/SkinPictures.h"

// The main view's side of the button-set locker (the BUTTONS tile): opening it, the live preview on the drawn
// controller, and the pictures and names it shows.

void QSMainView::openButtonsPanel()
{
    // Other panels close first, and this one is sized and refreshed before the overlays are
    // raised.
    if (overlay.isOpen())
        overlay.closeOverlay();
    if (stickerBook.isVisible())
        stickerBook.close();
    buttonsPanel.accentColour = lookRecord.skinColour;
    buttonsPanel.setBounds (getLocalBounds());
    buttonsPanel.refresh();
    raiseOverlays();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::previewButtonSet (const juce::String& set)
{
    pad.setSkinPreview (set);
    pad.repaint();
}

void QSMainView::buttonsPanelClosed() { giveFocusBack(); }
void QSMainView::buttonsSound (int note) { processor->playUiNote (note, 0.12f, 0.25f); }

juce::Image QSMainView::buttonsLivePicture()
{
    // The two button clusters of the controller as close-ups, side by side, without the stickers over them. As a
    // still picture: the pad's cached body and layers, made for the view's own scale, stay as they are.
    const bool hid = pad.hideStickers, wasStill = pad.stillPicture;
    pad.hideStickers = true;
    pad.stillPicture = true;
    const auto shotAround = [this] (juce::Point<int> centre)
    {
        // A square of 236 pixels, clipped to the pad; at scale 1.3 a full one comes out about 307
        // pixels wide.
        const auto area = juce::Rectangle<int> (236, 236).withCentre (centre).getIntersection (pad.getLocalBounds());
        return area.isEmpty() ? juce::Image() : pad.createComponentSnapshot (area, true, 1.3f);
    };
    const auto left = shotAround ({ 215, 250 }), right = shotAround ({ 1105, 250 });
    // Restored to the earlier values rather than to false, in case the pad was already in that
    // state.
    pad.hideStickers = hid;
    pad.stillPicture = wasStill;

    const int w1 = left.getWidth(), h1 = left.getHeight(), w2 = right.getWidth(), h2 = right.getHeight();
    const int height = std::max (h1, h2);
    // Gives up only when both shots are empty; a single valid one is still drawn. The picture
    // leaves a gap of 8 pixels and centres the lower shot.
    if (w1 + w2 <= 0 || height <= 0)
        return {};
    juce::Image picture (juce::Image::ARGB, w1 + w2 + 8, height, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    if (left.isValid())
        g.drawImageAt (left, 0, (height - h1) / 2);
    if (right.isValid())
        g.drawImageAt (right, w1 + 8, (height - h2) / 2);
    return picture;
}

juce::Image QSMainView::buttonsSnapshot()
{
    constexpr float scale = 0.6f;
    const auto outline = controllerOutline().getBounds();
    // The bottom edge is held at 10 or more, so the rectangle cannot turn upside down.
    const auto area = juce::Rectangle<float>::leftTopRightBottom (outline.getX(), 10.0f, outline.getRight(),
                                                                  std::max (outline.getBottom(), 10.0f))
                          .getIntersection (getLocalBounds().toFloat());
    const auto whole = renderControllerImage (scale);
    // The area is in view units and the image is scaled, so it is multiplied first. Rounding
    // outwards may pass the edge, hence the second intersection.
    const auto cut = (area * scale).getSmallestIntegerContainer().getIntersection (whole.getBounds());
    // A clipped image shares its source's pixels; the copy lets the full picture go.
    return cut.isEmpty() ? juce::Image() : whole.getClippedImage (cut).createCopy();
}

juce::String QSMainView::buttonSetName (const juce::String& set) const
{
    int finish = 0, value = 0;
    parseSkinString (set, finish, value);
    // Finish 18 is named after its seed, the others after the finish, clamped to 0 to 20.
    if (finish == 18)
        return translateSkinName (skinName ((SkinSeed) value));
    return shellFinishName (juce::jlimit (0, 20, finish));
}

juce::Image QSMainView::buttonSetPicture (const juce::String& set)
{
    int finish = 0, value = 0;
    parseSkinString (set, finish, value);
    return ButtonPictureCache::shared().pictureFor (set, clock(), [this, finish, value]
    {
        return pad.renderSkinPicture (finish, value, 0.22f, true);
    });
}
