#include "ui/editor/QSMainView.h"

#include "mascot/StarBuddy.h"

// A still picture of the drawn controller for the skin pictures: the view's children painted back to front,
// without what floats over the controller, on a transparent ground with the outline glow.

bool QSMainView::leftOutOfControllerPicture (const juce::Component* child) const
{
    if (child == nullptr)
        return true;
    for (const juce::Component* c : std::initializer_list<const juce::Component*> {
             &overlay, &fxOverlay, bootScreen.get(), &devButton, &devPanel, &devOverlays[0], &devOverlays[1], &peelLayer,
             &stickerBook, &profilePanel, &padMapPanel, &tour, &bubble, &skinSearchPanel, &controlsScreen,
             &challengesPanel, &buttonsPanel,
             overlay.roamingBuddy.get(), &overlay.lockerShield })
        if (child == c)
            return true;
    return dynamic_cast<const juce::TooltipWindow*> (child) != nullptr;
}

juce::Image QSMainView::renderControllerImage (float scale)
{
    const int w = std::max (1, juce::roundToInt (1320.0f * scale));
    const int h = std::max (1, juce::roundToInt (990.0f * scale));
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paintOutlineGlow (g, 1.2f);

    // Children are laid out in design units inside the view's own transform.
    const bool wasStill = pad.stillPicture, wasCapturing = pad.capturing;
    pad.stillPicture = true;
    pad.capturing = true;
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = getChildComponent (i);
        if (! child->isVisible() || leftOutOfControllerPicture (child))
            continue;
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (child->getPosition());
        g.reduceClipRegion (child->getLocalBounds());
        child->paintEntireComponent (g, true);
    }
    pad.stillPicture = wasStill;
    pad.capturing = wasCapturing;
    return image;
}
