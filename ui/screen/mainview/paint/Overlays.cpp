// What the main view draws over its children, and the legend and toast of the peel layer.

#include "ui/editor/QSMainView.h"

#include "ui/screen/shell/StickerPlacement.h"

#include "input/screens/ButtonNames.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"

namespace
{
const char* const legendLine = "hold SHARE / BACK for the button legend";
const char* const filterBanner = "FILTER   L2 LOW-PASS   R2 HIGH-PASS   L1+R1 BACK";

float shownWidth (const juce::Font& font, const juce::String& text)
{
    return fontForText (font, text).getStringWidthFloat (text);
}

// Draws an already translated text in up to maxLines lines, in the font that covers its script.
void drawShownLines (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> box,
                     juce::Justification justification, int maxLines, float minScale)
{
    if (box.isEmpty() || text.isEmpty())
        return;
    g.setFont (fontForText (font, text));
    g.drawFittedText (text, box.toNearestInt(), justification, maxLines, minScale);
}
}

int QSMainView::inputModeBadge() const
{
    if (! settings.gamepad || ! padState.connected)
        return -1;
    if (devPanel.isVisible())
        return 3;
    if (playState.toggleMenuOpen)
        return 2;
    if (playState.zoneMode == 1)
        return 1;
    if (isAnyPanelOpen() || stickerBook.isVisible())
        return 4;
    if (playState.zoneMode == 0)
        return 5;
    return playState.zoneMode == 2 ? 6 : 0;
}

bool QSMainView::isPlayScreenClear() const
{
    // The legend covers the SCREEN too: a hint panel drawn under it would show through.
    return ! isAnyPanelOpen() && ! playState.settingsOverlayOpen && ! playState.toggleMenuOpen && ! tour.isVisible()
        && ! keyboard.isVisible() && ! playState.legendShown;
}

juce::String QSMainView::touchpadHintText() const
{
    if (padState.connected && overlayState.labelFamily != 0 && padTouchpadLabelKind.load() == 3)
        return "TOUCHPAD SYSTEM   HOLD SHARE MEDIA   L3+R3 THE KNOBS";
    return "TOUCHPAD SYSTEM   SHARE MEDIA   L3+R3 THE KNOBS";
}

void QSMainView::paintOverlayLayers (juce::Graphics& g)
{
    ++drawState.paintCount;
    const auto& o = overlayState;
    const bool connected = padState.connected;
    const juce::Colour skin (lookRecord.skinColour);

    if (o.filterLayerOn && settings.buttonHints && ! isAnyPanelOpen() && ! playState.bigScreen && ! o.overlayFullyShown
        && ! stickerBook.isVisible() && ! playState.toggleMenuOpen && isPlayScreenClear())
        paintScreenPanelCached (g, filterBanner, 0xff7df9ff);

    if (o.plugPromptOn && g.clipRegionIntersects ({ 486, 720, 348, 34 }))
    {
        const float p = std::sin (lookRecord.time * 2.5f) * 0.3f + 0.7f;
        const auto strip = statusStripBounds();
        g.setColour (juce::Colour (0x8c000000u));
        g.fillRoundedRectangle (strip, 13.0f);
        g.setColour (withAlphaFraction (skin, p * 0.5f));
        g.drawRoundedRectangle (strip, 13.0f, 1.0f);
        g.setColour (withAlphaFraction (juce::Colours::white, p * 0.8f));
        g.fillRoundedRectangle ({ 500.0f, 732.0f, 18.0f, 10.0f }, 4.0f);
        g.setFont (bodyFont (11.0f, true));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
        drawFitText (g, "PLUG IN A CONTROLLER FOR THE FULL EXPERIENCE", juce::Rectangle<int> (528, 724, 298, 26),
                     juce::Justification::centred);
    }

    {
        const juce::Rectangle<int> box (1130, devButton.getBottom() + 2, 178, 14);
        if (g.clipRegionIntersects (box))
        {
            // Drawn over every child, so under a panel or card it takes the dimming the panel gives the view.
            g.setFont (bodyFont (8.5f, true));
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (isViewCovered() ? 0x1c : 0x73)));
            drawFitText (g, "GLIMMERKNOLL  v3.08", box, juce::Justification::centredRight);
        }
    }

    const auto& fullButton = screenButtons[(size_t) fullScreenButton];
    if (playState.bigScreen && fullButton.isVisible() && connected && settings.buttonHints)
    {
        g.setFont (bodyFont (15.0f, true));
        const auto b = fullButton.getBounds().toFloat();
        drawHintLine (g, "B", { b.getX() - 40.0f, b.getY(), 34.0f, b.getHeight() }, juce::Justification::centred,
                      juce::Colours::white);
    }

    if (o.worldEventIndex < 0 && ! (o.crashAmount > 0.0f))
    {
        if (o.mediaPromptTime > 0.0f && isPlayScreenClear() && settings.buttonHints)
            paintScreenPanelCached (g, connected ? "PRESS SHARE TO OPEN YOUR MEDIA PLAYER AND GET STARTED"
                                                 : "PRESS M (OR CLICK MEDIA) TO OPEN YOUR MEDIA PLAYER AND GET STARTED",
                                    lookRecord.skinColour);
        else if (o.touchpadHintOn && isPlayScreenClear())
        {
            paintScreenPanelCached (g, touchpadHintText(), lookRecord.skinColour);
            paintHintCallout (g);
        }
    }

    if (const int m = inputModeBadge(); m >= 0)
    {
        const auto r = inputModeBadgeBounds (m);
        if (g.clipRegionIntersects (r.expanded (2.0f).getSmallestIntegerContainer()))
        {
            const auto accent = inputModeAccent (m, lookRecord.skinColour);
            const float corner = r.getHeight() / 2.0f;
            g.setColour (withAlphaFraction (juce::Colour (0xff10131bu), settings.highContrast ? 0.9f : 0.42f));
            g.fillRoundedRectangle (r, corner);
            g.setColour (accent.withAlpha ((juce::uint8) 0x66));
            g.drawRoundedRectangle ({ r.getX() + 0.5f, r.getY() + 0.5f, std::max (0.0f, r.getWidth() - 1.0f),
                                      std::max (0.0f, r.getHeight() - 1.0f) }, corner, 1.0f);
            g.setColour (accent.withAlpha ((juce::uint8) 0xf2));
            g.fillEllipse (r.getX() + 9.0f, r.getY() + r.getHeight() / 2.0f - 3.0f, 6.0f, 6.0f);
            g.setFont (bodyFont (8.5f, true));
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (settings.highContrast ? 0xff : 0xb8)));
            const juce::Rectangle<float> text (r.getX() + 21.0f, r.getY(),
                                               std::max (std::max (r.getWidth() - 21.0f, 0.0f) - 8.0f, 0.0f), r.getHeight());
            drawFitText (g, inputModeName (m), text.toNearestInt(), juce::Justification::centredLeft);
        }
    }

    if (stickerBook.isVisible() && stickerBook.previewSticker() != StickerBook::noSticker && ! o.stickerDrag.active)
        paintStickerPreviewCard (g);

    paintGlideOverlay (g);
    paintWorldGags (g);

    // The drag preview: the sticker where it would land, or faint with a "no" sign where it cannot.
    if (const auto& d = o.stickerDrag; d.active)
    {
        PlacedSticker preview;
        preview.id = d.sticker;
        preview.userIndex = 0;
        preview.size = stickerSizeFor (d.sticker);
        preview.x = d.fits ? d.fitPoint.x : d.pointer.x;
        preview.y = d.fits ? d.fitPoint.y : d.pointer.y;
        if (d.fits)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x80));
            g.drawEllipse (d.fitPoint.x - 34.0f, d.fitPoint.y - 34.0f, 68.0f, 68.0f, 1.5f);
            paintPlacedSticker (pad, g, preview, 0.92f);
        }
        else
        {
            paintPlacedSticker (pad, g, preview, 0.5f);
            const auto p = d.pointer;
            g.setColour (juce::Colour (0xffff4d5eu));
            g.drawEllipse (p.x - 34.0f, p.y - 34.0f, 68.0f, 68.0f, 2.5f);
            g.drawLine (p.x - 22.0f, p.y + 22.0f, p.x + 22.0f, p.y - 22.0f, 2.5f);
        }
    }
}

juce::Rectangle<float> QSMainView::toastCardBounds() const
{
    const auto title = ::translate (toastText);
    const auto line = ::translate (legendLine);
    return toastCardFor (shownWidth (bodyFont (12.0f, true), title), shownWidth (bodyFont (9.5f, false), line));
}

void QSMainView::paintToastCard (juce::Graphics& g)
{
    const float c = toastStrength (toastTime);
    if (c <= 0.0f)
        return;
    const bool connected = padState.connected;
    const auto card = toastCardBounds().translated (0.0f, -(1.0f - c) * 20.0f);
    const float x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();

    g.setColour (settings.highContrast ? withAlphaFraction (juce::Colours::black, 0.92f * c)
                                       : withAlphaFraction (juce::Colour (0xff10131bu), 0.62f * c));
    g.fillRoundedRectangle (card, 14.0f);
    g.setColour (withAlphaFraction (juce::Colour (connected ? 0xff3fe0b0u : 0xffff5f7au), 0.7f * c));
    g.drawRoundedRectangle (card, 14.0f, 1.4f);

    g.setColour (withAlphaFraction (juce::Colours::white, 0.85f * c));
    g.fillRoundedRectangle ({ x + 16.0f, y + h / 2.0f - 9.0f, 32.0f, 18.0f }, 8.0f);
    g.setColour (withAlphaFraction (juce::Colour (0xff181b24u), c));
    g.fillEllipse (x + 22.0f, y + h / 2.0f - 3.0f, 6.0f, 6.0f);
    g.fillEllipse (x + 36.0f, y + h / 2.0f - 3.0f, 6.0f, 6.0f);

    const float textW = std::max (0.0f, w - 74.0f), textH = std::max (0.0f, h - 10.0f);
    g.setColour (withAlphaFraction (juce::Colours::white, c));
    drawShownLines (g, ::translate (toastText), bodyFont (12.0f, true),
                    { x + 60.0f, y + 5.0f, textW, std::max (0.0f, textH - (connected ? 16.0f : 0.0f)) },
                    juce::Justification::centredLeft, 2, 0.85f);
    if (connected)
    {
        g.setColour (withAlphaFraction (juce::Colours::white, 0.6f * c));
        drawShownLines (g, ::translate (legendLine), bodyFont (9.5f, false), { x + 60.0f, y + 5.0f + textH - 15.0f, textW, 15.0f },
                        juce::Justification::centredLeft, 1, 0.8f);
    }
}

void QSMainView::paintButtonLegend (juce::Graphics& g)
{
    // Forty texts are too many to lay out every frame: the panel is a picture, redrawn when what it shows changes.
    auto key = layerKeySeed;
    key = mixKey (key, currentLanguage.load());
    key = mixKey (key, juce::roundToInt (LookState::textScale * LookState::textBoost * 1000.0f));
    key = mixKey (key, LookState::boldText);
    key = mixKey (key, settings.highContrast);
    key = mixKey (key, settings.textSize);
    key = mixKey (key, lookRecord.skinColour);
    key = mixKey (key, (unsigned int) padState.buttons);
    key = mixKey (key, padLabelFamily.load());
    key = mixKey (key, padTouchpadLabelKind.load());
    for (auto code : padButtonMap.actions)
        key = mixKey (key, (int) code);
    const float scale = std::max (0.25f, g.getInternalContext().getPhysicalPixelScaleFactor());
    legendCache.draw (g, { 338.0f, 183.0f, 644.0f, 444.0f }, key, scale, [this] (juce::Graphics& lg) { paintButtonLegendPanel (lg); });
}

void QSMainView::paintButtonLegendPanel (juce::Graphics& g)
{
    const bool contrast = settings.highContrast;
    const juce::Colour skin (lookRecord.skinColour);
    const juce::Rectangle<float> panel (340.0f, 185.0f, 640.0f, 440.0f);
    g.setColour (contrast ? juce::Colours::black : juce::Colour (0xfa181b24u));
    g.fillRoundedRectangle (panel, 16.0f);
    g.setColour (contrast ? juce::Colour (0xffffe600u) : skin.withAlpha (0.7f));
    g.drawRoundedRectangle (panel, 16.0f, 2.0f);

    g.setFont (bodyFont (16.0f, true));
    g.setColour (juce::Colours::white);
    drawFitTextPlain (g, "BUTTON LEGEND", juce::Rectangle<int> (340, 193, 640, 36), juce::Justification::centred);

    const float size = settings.textSize <= 0 ? 11.0f : (settings.textSize == 1 ? 12.0f : 13.5f);
    const auto held = padState.buttons;
    const auto nameColour = contrast ? juce::Colour (0xffffe600u) : skin.brighter (0.4f);
    const auto actionColour = juce::Colours::white.withAlpha ((juce::uint8) (contrast ? 255 : 217));
    const auto& rows = legendRows();
    for (int n = 0; n < (int) rows.size(); ++n)
    {
        const auto& row = rows[(size_t) n];
        const bool lit = row.bit >= 0 ? (held & (1u << row.bit)) != 0
                                      : (held & PadButton::leftStick) != 0 && (held & PadButton::rightStick) != 0;
        const auto cell = legendCellBounds (n);
        g.setColour (juce::Colours::white.withAlpha (lit ? 0.2f : 0.06f));
        g.fillRoundedRectangle (cell, 7.0f);

        const auto name = localizeButtonNames (row.bit >= 0 ? ::translate (row.name) : juce::String (row.name));
        const auto action = row.bit >= 0 ? ::translate (padActionName (padButtonMap.actions[(size_t) row.bit]))
                                               + translateKeepingSpaces (row.suffix)
                                         : ::translate ("THE KNOBS (TOGGLE MENU)");
        const int x = (int) cell.getX(), y = (int) cell.getY();
        g.setFont (bodyFont (size, true));
        g.setColour (nameColour);
        drawFitTextPlain (g, name, juce::Rectangle<int> (x + 8, y, 276, 16), juce::Justification::centredLeft);
        g.setFont (bodyFont (size - 1.0f, LookState::boldText));
        g.setColour (actionColour);
        drawFitTextPlain (g, action, juce::Rectangle<int> (x + 8, y + 15, 276, 17), juce::Justification::centredLeft);
    }

    g.setFont (bodyFont (10.0f, false));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 153));
    drawFitTextPlain (g, "sticks: PERFORM (left) + MOOD (right)   -   change any of this in SETTINGS > FEEL > BINDS",
                      juce::Rectangle<int> (356, 599, 608, 26), juce::Justification::centred);  // clear of the rim
}
