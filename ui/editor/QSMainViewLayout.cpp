/*
 * Places the main view's children, mixing fixed design-space rectangles with ones derived from
 * screenArea(). resized() drives it: it sets up either the big screen or the framed one, places
 * the pages, cards and full-size layers, and hands the dev panel to layoutDevPanel(). The bounds
 * functions only compute rectangles, so a place can be asked for without running a layout. Z-order
 * is touched on later passes only, and the sequence of those calls matters because a later
 * toFront() goes above an earlier one.
 */
#include "ui/editor/QSMainView.h"

#include "ui/pad/PadGeometry.h"

// Scans from the lower right corner leftwards, then upwards in steps of 2, so the first fit is the
// lowest one and, on that row, the rightmost.
juce::Rectangle<int> QSMainView::sizeGripBoundsFor (const juce::Path& outline, juce::Rectangle<float> speakerStrip)
{
    const auto keepOff = speakerStrip.expanded (4.0f);
    if (! outline.isEmpty())
        for (int y = 960; y >= 702; y -= 2)
            for (int x = 1230; x >= 1002; x -= 2)
            {
                // All four corners must lie inside the outline, and so must a point 10 units
                // beyond the lower right corner on both axes (x + 36 against the square's 26),
                // which keeps the grip off the rounded edge.
                const juce::Rectangle<float> square ((float) x, (float) y, 26.0f, 26.0f);
                if (outline.contains (square.getTopLeft()) && outline.contains (square.getTopRight())
                    && outline.contains (square.getBottomLeft()) && outline.contains (square.getBottomRight())
                    && outline.contains ((float) x + 36.0f, (float) y + 36.0f) && ! square.intersects (keepOff))
                    return square.toNearestInt();
            }
    // Reached when the outline is empty or no square in the scanned range fits.
    return { 1180, 900, 26, 26 };
}

juce::Rectangle<int> QSMainView::sizeGripBounds()
{
    // Computed once and shared from then on, so the search never runs again; an outline that
    // changed at run time would not move the grip.
    static const auto bounds = sizeGripBoundsFor (controllerOutline(), speakerStripPath (1, 0).getBounds());
    return bounds;
}

juce::Rectangle<int> QSMainView::toggleMenuBounds()
{
    const auto area = screenArea().toNearestInt();
    // Each subtraction is clamped at zero so that a tiny screen gives an empty menu, not a
    // negative size. A height of 300 leaves a = 254, a title of 18 and a menu 217 high; a height
    // of 60 leaves a = 14, all of it title, and a menu of height 0.
    const int a = juce::jmax (juce::jmax (juce::jmax (area.getHeight() - 26, 0) - 8, 0) - 12, 0);
    const int title = juce::jmin (a, 18);
    const int width = juce::jmax (juce::jmax (area.getWidth() - 12, 0) - 20, 0);
    return { area.getX() + 16, area.getY() + 36 + title, width, (a - title) - juce::jmin (a - title, 19) };
}

juce::Rectangle<int> QSMainView::stickFlashBounds (bool right)
{
    const juce::Point<float> centre (right ? 975.0f : 345.0f, 405.0f);
    return juce::Rectangle<float> (centre.x - 44.0f, centre.y - 51.0f, 88.0f, 27.0f).toNearestInt();
}

juce::Point<int> QSMainView::devPanelSize (float devScale) noexcept
{
    // Only factors above 1 shorten the panel: 1.4 gives a height of 660, while 0.6 and 1.0 both
    // give 924. The width stays at 590.
    const float scale = juce::jlimit (0.6f, 1.4f, devScale);
    return { 590, juce::roundToInt (924.0f / juce::jmax (scale, 1.0f)) };
}

void QSMainView::layoutDevPanel()
{
    if (devPanel.ownWindow)
        return;
    // The scale and the new size are in place before applyScale() and updatePlacement() run, and
    // the repaint comes after them because it uses the final bounds. The panel's own position is
    // kept.
    devPanel.panelScale = juce::jlimit (0.6f, 1.4f, settings.devScale);
    const auto size = devPanelSize (settings.devScale);
    devPanel.setBounds (devPanel.getX(), devPanel.getY(), size.x, size.y);
    devPanel.applyScale();
    devPanel.updatePlacement();
    repaint (devPanel.getBounds());
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}

void QSMainView::layoutShellLabels() {}

void QSMainView::resized()
{
    const auto area = screenArea().toNearestInt();
    const int sx = area.getX(), sy = area.getY(), sw = area.getWidth(), sh = area.getHeight();
    const int w = getWidth(), h = getHeight();
    const bool big = playState.bigScreen;
    // The first layout keeps the order the constructor built; later ones (big screen on or off) restack.
    const bool restack = layoutDone;
    // Set only after restack has read the old value, otherwise the first layout would restack too.
    layoutDone = true;

    pad.setBounds (0, 0, designWidth, designHeight);
    layoutMainKnobs();
    nudgeKnobsClear();

    if (big)
    {
        screenView.hitPath = controllerOutline();
        screenView.setBounds (0, 0, designWidth, designHeight);
        screenView.setVisible (true);
        if (restack)
        {
            // Each toFront() lands above the one before, so this list runs from the lowest layer
            // to the highest. The false argument leaves the keyboard focus where it is.
            screenView.toFront (false);
            screenButtons[fullScreenButton].toFront (false);
            player.toFront (false);
            overlay.toFront (false);
            fxOverlay.toFront (false);
            if (bootScreen != nullptr)
                bootScreen->toFront (false);
        }
    }
    else
    {
        screenView.hitPath.clear();
        screenView.setBounds (area);
        screenView.setVisible (settings.page == 0);
        if (restack)
        {
            screenView.toBehind (&pageTabs);
            // Every button goes directly behind flipPage, so a later button ends up above an
            // earlier one.
            for (auto& b : screenButtons)
                b.toBehind (&flipPage);
        }
    }

    // Rectangles inside the controller's outline, clear of its edge by three units, where the big screen's backdrop
    // covers every pixel: the grips' tops, the body, the top band.
    static constexpr int under[6][4] { { 50, 200, 1270, 666 }, { 140, 85, 1180, 200 }, { 38, 276, 258, 882 },
                                       { 1062, 276, 1282, 882 }, { 19, 498, 315, 754 }, { 1005, 498, 1301, 754 } };
    for (size_t i = 0; i < underBigScreen.size(); ++i)
    {
        auto& u = underBigScreen[i];
        // The table holds left, top, right and bottom, not width and height: the first row becomes
        // 1220 by 466. It needs a row for each entry of underBigScreen.
        u.setBounds (juce::Rectangle<int>::leftTopRightBottom (under[i][0], under[i][1], under[i][2], under[i][3]));
        u.setVisible (big);
        if (big)
            u.toBehind (&screenView);
    }
    // The big screen's two full-size pictures are tens of megabytes at a large window: not kept once it is left.
    if (! big)
    {
        bigBackdropCache = {};
        bigScanlineCache = {};
    }

    pageTabs.setBounds (sx, sy, sw, 26);
    updateScreenButtons();
    pageTabs.setVisible (! big);

    for (auto* page : std::initializer_list<juce::Component*> { &flipPage, &systemPage, &mediaPage })
        page->setBounds (sx, sy + 26, sw, sh - 26);

    dragChip.setBounds (sx + 42, sy + sh - 30, sw - 54, 26);
    screenOverlay.setBounds (area);
    if (restack)
        screenOverlay.toFront (false);

    // Seven columns at a pitch of 73 with sliders 69 wide, so neighbours are 4 units apart. The
    // power buttons of these columns are entries 8 to 14 of powerButtons.
    for (int i = 0; i < 7; ++i)
    {
        const int x = 4 + 73 * i;
        powerButtons[(size_t) (8 + i)].setBounds (x + 2, 6, 13, 13);
        flipSliders[(size_t) i].setBounds (x, 22, 69, 68);
    }
    // The first five line up with slider columns 0, 2, 3, 4 and 6, inset by one unit on each side;
    // the last two form a second row.
    static const juce::Rectangle<int> stepperBounds[7] { { 5, 94, 67, 40 }, { 151, 94, 67, 40 }, { 224, 94, 67, 40 },
                                                         { 297, 94, 67, 40 }, { 443, 94, 67, 40 }, { 6, 144, 76, 44 },
                                                         { 88, 144, 90, 44 } };
    // The steppers are held by pointer and used without a check, so all seven must exist before
    // the first layout.
    for (int i = 0; i < 7; ++i)
        flipSteppers[(size_t) i]->setBounds (stepperBounds[i]);
    flipTimeline.setBounds (6, 204, sw - 12, 36);

    layoutSettingsPage();

    player.setBounds (300, 684, 720, 292);
    mediaButton.setBounds (mediaPillBounds());
    stickerBook.setBounds (300, 684, 720, 292);
    sizeGrip.setBounds (sizeGripBounds());
    if (restack)
    {
        sizeGrip.toFront (false);
        mediaButton.toFront (false);
        // Runs after the other raises, so the player ends directly behind the overlay in either
        // screen mode.
        player.toBehind (&overlay);
    }

    overlay.setBounds (0, 0, w, h);
    for (auto* c : std::initializer_list<juce::Component*> { &tour, &peelLayer, &profilePanel, &updateCard, &chatCard,
                                                             &feedbackCard, &skinSearchPanel, &challengesPanel, &langPick,
                                                             &padMapPanel, &controlsScreen })
        c->setBounds (0, 0, w, h);

    bubble.anchorX = 660;
    bubble.anchorY = 310;
    // A long line makes the bubble taller downwards, so it never covers more than the SCREEN's lower half.
    bubble.topLimit = juce::roundToInt (screenArea().getCentreY());
    // A visible bubble keeps the height its text gave it; a hidden one goes back to 104. The
    // anchor and limit are set first so that placeAt() works with current values.
    bubble.setBounds (bubble.getX(), bubble.getY(), 470, bubble.isVisible() ? bubble.getHeight() : 104);
    bubble.placeAt (bubble.getHeight());

    devButton.setBounds (1208, 6, 100, 40);
    takeControlButton.setBounds (8, 34, 148, 24);
    if (restack)
        devButton.toFront (false);

    // Width 0 means the panel was never placed. Later layouts skip this, so a panel that was moved
    // keeps its position.
    if (devPanel.getWidth() == 0)
        devPanel.setBounds (716, 52, 590, 924);
    layoutDevPanel();

    for (auto& layer : devOverlays)
        layer.setBounds (0, 0, w, h);
    fxOverlay.setBounds (0, 0, w, h);

    // Raised last, so that none of the raises above can put a child over the boot screen.
    if (bootScreen != nullptr)
    {
        bootScreen->setBounds (area);
        if (restack)
            bootScreen->toFront (false);
    }

    layoutShellLabels();
}

juce::Rectangle<int> QSMainView::mediaPillBounds()
{
    return mediaPillRect (true).toNearestInt();
}
