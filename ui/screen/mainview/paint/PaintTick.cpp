// The tick's painting duties: the prompts' verdicts, the panel fade, the badge, the hint chips, the MIX pills'
// reveal, the legend and toast layer and the frames-drawn figure. Each repaints only what it changed.

#include "ui/editor/QSMainView.h"

void QSMainView::tickPaintLayers (float dt)
{
    auto& o = overlayState;
    const auto strip = statusStripBounds();
    o.overlayFullyShown = overlay.isFullyShown();

    const bool connected = padState.connected;
    const int zone = playState.zoneMode;
    const bool clear = isPlayScreenClear();
    // The music player's bar and library lie over the status strip where the prompt and the hint line go.
    const bool playerOpen = mediaPage.isVisible() || player.isOpen();
    const bool basicsClosed = ! playerOpen && ! playState.settingsOverlayOpen && ! devPanel.isVisible()
                           && ! controlsScreen.isVisible() && ! stickerBook.isVisible() && ! tour.isVisible()
                           && ! padMapPanel.isVisible() && ! profilePanel.isVisible() && zone == -1
                           && ! playState.toggleMenuOpen && ! playState.bigScreen;

    const bool hint = settings.gamepad && settings.buttonHints && ! o.filterLayerOn && connected && settings.page == 0
                   && basicsClosed && ! skinSearchPanel.isVisible() && ! challengesPanel.isVisible() && clear;
    if (hint != o.touchpadHintOn)
    {
        o.touchpadHintOn = hint;
        repaint (strip.expanded (160.0f, 6.0f).getSmallestIntegerContainer());
    }

    const bool plug = settings.gamepad && ! connected && basicsClosed && ! isAnyPanelOpen();
    if (plug != o.plugPromptOn)
    {
        o.plugPromptOn = plug;
        repaint (strip.expanded (4.0f).getSmallestIntegerContainer());
    }
    if (o.plugPromptOn && lookRecord.animate)
        repaint (strip.expanded (4.0f).getSmallestIntegerContainer());  // the pulse

    // Playing the sticks with no sound for a while offers the media player, at most once every 90 s.
    bool moved = false;
    for (int s = 0; s < 2; ++s)
    {
        const auto p = pad.getStick (s);
        moved = moved || p.getDistanceFrom (o.lastSticks[(size_t) s]) > 0.004f;
        o.lastSticks[(size_t) s] = p;
    }
    o.stickActivity = moved ? 0.35f : std::max (0.0f, o.stickActivity - dt);
    if (o.stickActivity > 0.0f && ! playerOpen && ! processor->isMediaPlaying() && lookRecord.level < 0.02f && clear)
        o.quietPlay += dt;
    else
        o.quietPlay = std::max (0.0f, o.quietPlay - 2.0f * dt);
    const double nowMs = clock();
    if (o.quietPlay > 4.0f && o.mediaPromptTime <= 0.0f && nowMs - o.lastMediaPromptMs > 90000.0)
    {
        o.mediaPromptTime = 5.0f;
        o.lastMediaPromptMs = nowMs;
        repaint (strip.expanded (160.0f, 6.0f).getSmallestIntegerContainer());
    }
    else if (o.mediaPromptTime > 0.0f)
    {
        o.mediaPromptTime = playerOpen ? 0.0f : std::max (0.0f, o.mediaPromptTime - dt);
        repaint (strip.expanded (160.0f, 6.0f).getSmallestIntegerContainer());
    }

    const bool panelDue = o.touchpadHintOn || zone != -1 || (o.filterLayerOn && settings.buttonHints) || o.mediaPromptTime > 0.0f;
    const float target = panelDue ? 1.0f : 0.0f;
    auto& level = drawState.screenPanelLevel;
    if (std::abs (level - target) > 0.001f)
    {
        level = juce::jlimit (0.0f, 1.0f, level + (target > level ? 5.0f * dt : -8.0f * dt));
        repaint (strip.expanded (180.0f, 20.0f).getSmallestIntegerContainer());
        repaint (screenArea().expanded (10.0f).getSmallestIntegerContainer());
    }

    // The glide dial follows the glide and tone the audio applies; it repaints only when they move.
    {
        auto& glide = gyroGlide;
        const bool shown = glideDialShown();
        const float G = shown ? processor->glideDisplay.load() : 0.0f;
        const float T = shown ? processor->tiltDisplay.load() : 0.0f;
        if (shown != glide.shown || G != glide.shownGlide || T != glide.shownTone)
        {
            glide.shown = shown;
            glide.shownGlide = G;
            glide.shownTone = T;
            repaint (glideOverlayBounds().expanded (2.0f).getSmallestIntegerContainer());
        }
    }

    const int badge = inputModeBadge();
    if (badge != drawState.inputModeBadge)
    {
        for (int m : { badge, drawState.inputModeBadge })
            if (m >= 0)
                repaint (inputModeBadgeBounds (m).expanded (4.0f).getSmallestIntegerContainer());
        drawState.inputModeBadge = badge;
    }

    updateHintChip();

    // A moved MIX knob shows its value for a while; hovering keeps it up.
    for (int s = 0; s < 2; ++s)
    {
        auto& reveal = o.stickMixReveal[(size_t) s];
        const auto& knob = stickMixKnobs[(size_t) s];
        const float before = reveal;
        const double value = knob.getValue();
        if (o.lastStickMix[(size_t) s] >= 0.0 && value != o.lastStickMix[(size_t) s])
            reveal = 1.2f;
        else
            reveal = std::max (0.0f, reveal - dt);
        o.lastStickMix[(size_t) s] = value;
        if (knob.isMouseOverOrDragging())
            reveal = std::max (reveal, 0.4f);
        if (reveal > 0.0f || before > 0.0f)
            repaint ((s == 0 ? 345 : 975) - 54, 405 - 58, 108, 46);
    }

    // The legend and the toast live on the peel layer, over the play screen.
    const bool toastDue = toastTime > 0.0f && ! challengesPanel.isVisible();
    const bool layerDue = playState.legendShown || toastDue || peelMode || hasMovingStickers();
    if (layerDue)
    {
        if (peelLayer.getBounds() != getLocalBounds())
            peelLayer.setBounds (getLocalBounds());
        if (! peelLayer.isVisible())
            peelLayer.setVisible (true);
        if (toastDue)
            peelLayer.repaint (toastCardBounds().expanded (4.0f, 24.0f).getSmallestIntegerContainer());
    }
    if (layerDue != o.peelShown)
    {
        o.peelShown = layerDue;
        if (! layerDue)
            peelLayer.setVisible (false);
        peelLayer.repaint (340, 185, 640, 440);
    }

    const double now = clock();
    if (o.paintCountStartMs < 0.0)
        o.paintCountStartMs = now;
    else if (now - o.paintCountStartMs >= 1000.0)
    {
        o.framesPerSecond = (float) (drawState.paintCount * 1000.0 / (now - o.paintCountStartMs));
        drawState.paintCount = 0;
        o.paintCountStartMs = now;
    }
}
