// The dark guidance panels at the bottom of the SCREEN, the hint chips over the touchpad hint and their balloon.

#include "ui/editor/QSMainView.h"

#include "input/screens/ButtonNames.h"
#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"

namespace
{
// Painting, band measurement and chip placement all start from this font, so their line counts and
// heights agree. A size changed in just one of them would put the chips or the cached band out of
// step with the drawn text.
juce::Font panelFont (int textSize)
{
    return bodyFont (textSize == 2 ? 10.5f : 9.5f, true);
}

// Row height for hint lines. A panel of n lines is n pitches plus 4 units tall, and the painter,
// the cached band and hintChipTop each apply that same sum.
float linePitch (const juce::Font& font)
{
    return font.getHeight() * 1.3f + 3.0f;
}
}

// Wraps the translated text, sizes the panel from the line count and sets it 4 units above the
// bottom of the SCREEN. The fade level drives both the opacity and a short upward slide.
void QSMainView::paintScreenPanel (juce::Graphics& g, const juce::String& text, juce::uint32 accent, bool accentLine)
{
    const auto area = screenArea();
    auto font = panelFont (settings.textSize);
    // The font is passed by reference and may come back smaller, so the pitch and the drawing
    // below have to use it after this call.
    const auto lines = wrapHintLines (translateHintLines (text), font, area.getWidth() - 40.0f);
    const float p = linePitch (font);
    const float h = (float) lines.size() * p + 4.0f;
    const float level = drawState.screenPanelLevel;
    // Eases out the linear level: 0.5 gives 1 - 0.125 = 0.875, which leaves the panel 0.75 units
    // below its resting place. From 0.999 on it counts as fully shown.
    const float v = level < 0.999f ? 1.0f - std::pow (1.0f - level, 3.0f) : 1.0f;
    const juce::Rectangle<float> panel (area.getX() + 6.0f, area.getBottom() - h - 4.0f + (1.0f - v) * 6.0f,
                                        area.getWidth() - 12.0f, h);

    const juce::Graphics::ScopedSaveState keep (g);
    // Clips to the rounded SCREEN shape, so a panel still sliding up can't spill past the edge or
    // the corners.
    juce::Path clip;
    clip.addRoundedRectangle (area, 16.0f);
    g.reduceClipRegion (clip);
    // The layer fades backing, line and text as one picture. Fading each on its own would let the
    // backing show through the half-transparent letters.
    g.beginTransparencyLayer (v);
    g.setColour (withAlphaFraction (juce::Colours::black, settings.highContrast ? 0.92f : 0.8f));
    g.fillRoundedRectangle (panel, 7.0f);
    if (accentLine && panel.getWidth() - 20.0f > 0.0f)
    {
        g.setColour (juce::Colour (accent).withAlpha ((juce::uint8) (settings.highContrast ? 0xff : 0x8c)));
        // The y is rounded to a whole unit so that the one-unit line isn't smeared over two rows
        // while the panel slides.
        g.fillRect (juce::Rectangle<float> (panel.getX() + 10.0f, (float) juce::roundToInt (panel.getY()),
                                            panel.getWidth() - 20.0f, 1.0f));
    }
    g.setFont (font);
    for (int i = 0; i < lines.size(); ++i)
        drawHintLine (g, lines[i], { panel.getX() + 10.0f, panel.getY() + 2.0f + (float) i * p, panel.getWidth() - 20.0f, p },
                      juce::Justification::centred, juce::Colours::white);
    g.endTransparencyLayer();
}

// Draws the panel through screenPanelCache, repainting the picture when the key or scale changes.
// Whatever alters the text, its font or the contrast has to be mixed into the key, or an old
// picture would stay on show.
void QSMainView::paintScreenPanelCached (juce::Graphics& g, const juce::String& text, juce::uint32 accent)
{
    const auto area = screenArea().expanded (10.0f);
    if (! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;
    auto key = layerKeySeed;
    key = mixKey (key, (long long) text.hashCode64());
    key = mixKey (key, accent);
    key = mixKey (key, overlayState.labelFamily);
    key = mixKey (key, padTouchpadLabelKind.load());
    key = mixKey (key, settings.textSize);
    key = mixKey (key, currentLanguage.load());
    key = mixKey (key, settings.highContrast);
    key = mixKey (key, juce::roundToInt (LookState::textScale * LookState::textBoost * 1000.0f));
    key = mixKey (key, padState.connected);
    // The fade is stored in sixteenths, so a whole fade needs at most 17 pictures. Levels from
    // about 0.97 up share the last step, where the eased strength is already above 0.9999, so a
    // picture made just before the end still looks complete.
    key = mixKey (key, juce::roundToInt (drawState.screenPanelLevel * 16.0f));
    const float scale = std::max (g.getInternalContext().getPhysicalPixelScaleFactor(), 0.25f);

    // The picture covers only the band the panel can take (its height is known once per key), so a frame copies a
    // strip instead of the whole SCREEN.
    if (key != screenPanelBand.key)
    {
        // Has to repeat the font, wrapping width and height sum of paintScreenPanel, or the band
        // would cut off the top line or copy more than it needs.
        auto font = panelFont (settings.textSize);
        const auto lines = wrapHintLines (translateHintLines (text), font, screenArea().getWidth() - 40.0f);
        screenPanelBand = { key, (float) lines.size() * linePitch (font) + 4.0f };
    }
    // Counts up from the bottom: the 4-unit gap under the panel, its height, then 4 spare units,
    // but never above the top of the expanded area.
    const float top = std::max (area.getY(), screenArea().getBottom() - 4.0f - screenPanelBand.height - 4.0f);
    const juce::Rectangle<float> band (area.getX(), top, area.getWidth(), area.getBottom() - top);
    screenPanelCache.draw (g, band, key, scale, [&] (juce::Graphics& lg) { paintScreenPanel (lg, text, accent, false); });
}

// The panel's top once it has finished sliding, matching paintScreenPanel at full strength. Empty
// text still counts as one line.
float QSMainView::hintChipTop() const
{
    auto font = panelFont (settings.textSize);
    const int n = std::max (1, wrapHintLines (translateHintLines (touchpadHintText()), font, screenArea().getWidth() - 40.0f).size());
    return screenArea().getBottom() - ((float) n * linePitch (font) + 4.0f) - 4.0f;
}

// Finds the click area over each of the three groups in the touchpad hint by measuring the text
// before it. All three stay empty unless the hint fits on one line and splits into exactly three
// groups; updateHintChip hides chips with empty rectangles.
std::array<juce::Rectangle<float>, 3> QSMainView::hintChipRects() const
{
    std::array<juce::Rectangle<float>, 3> rects {};
    auto font = panelFont (settings.textSize);
    const auto t = translateHintLines (touchpadHintText());
    // This call may also shrink the font, and the widths measured below need that smaller size.
    if (wrapHintLines (t, font, 472.0f).size() != 1)
        return rects;

    juce::StringArray parts;
    for (auto rest = t;;)
    {
        const int at = rest.indexOf ("   ");
        if (at < 0)
        {
            parts.add (rest);
            break;
        }
        parts.add (rest.substring (0, at));
        // Trimming swallows what is left of a gap longer than three spaces, so it doesn't end up
        // in the next group.
        rest = rest.substring (at + 3).trimStart();
    }
    if (parts.size() != 3)
        return rects;

    const float p = linePitch (font);
    // The line is centred on x = 660: a hint 400 units wide starts at 460.
    const float left = 660.0f - hintLineWidth (font, t) / 2.0f;
    juce::String prefix;
    for (int i = 0; i < 3; ++i)
    {
        // Each chip reaches 4 units past its text on both sides, and its bottom edge is at 359
        // whatever the pitch.
        rects[(size_t) i] = { left + hintLineWidth (font, prefix) - 4.0f, 357.0f - p,
                              std::max (hintLineWidth (font, parts[i]) + 8.0f, 0.0f), std::max (p + 2.0f, 0.0f) };
        prefix << parts[i] << "   ";
    }
    return rects;
}

// Runs on each tick, after the hint flag, prompt time and panel level are updated. It re-measures
// the hint only when its key changes, keeps the balloon above the panel, and shows or hides the
// chips.
void QSMainView::updateHintChip()
{
    auto& o = overlayState;
    const bool clear = isPlayScreenClear();
    const bool show = (o.touchpadHintOn || o.mediaPromptTime > 0.0f) && clear;
    // Stricter than show: the chips take clicks only while the touchpad hint itself is due and its
    // panel is more than half faded in.
    const bool targets = o.touchpadHintOn && clear && o.mediaPromptTime <= 0.0f && o.worldEventIndex < 0
                      && o.crashAmount <= 0.0f && drawState.screenPanelLevel > 0.5f;
    if (show)
    {
        juce::String key;
        key << currentLanguage.load() << "|" << settings.textSize << "|"
            << juce::String (LookState::textScale * LookState::textBoost, 3) << "|" << touchpadHintText()
            << o.labelFamily << padTouchpadLabelKind.load();
        if (key != o.hintChipKey)
        {
            o.hintChipKey = key;
            o.hintChipBounds = hintChipRects();
            o.hintChipPanelTop = hintChipTop();
        }
    }

    // With no hint showing, the limit is a number far below any view, so it holds nothing back.
    const int limit = show ? juce::roundToInt (o.hintChipPanelTop) - 4 : 1048576;
    if (limit != bubble.bottomLimit)
    {
        bubble.bottomLimit = limit;
        if (bubble.isVisible())
            bubble.placeAt (bubble.getHeight());
    }

    for (int i = 0; i < 3; ++i)
    {
        auto& chip = hintChips[(size_t) i];
        const auto r = o.hintChipBounds[(size_t) i];
        if (! targets || r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        {
            if (chip.isVisible())
            {
                chip.setVisible (false);
                if (hoveredHintChip == i)
                {
                    // The callout belongs to the hovered chip, so it has to go too. The repainted
                    // area runs from (400, 88) to (920, 368) and covers the callout's limits of
                    // 410 to 910 and 98 to 358, plus its 6-unit tail.
                    hoveredHintChip = -1;
                    repaint (400, 88, 520, 280);
                }
            }
            continue;
        }
        chip.setBounds (r.toNearestInt());
        if (! chip.isVisible())
        {
            chip.setVisible (true);
            // A newly shown chip comes to the front without taking keyboard focus; an open balloon
            // is then raised above it again.
            chip.toFront (false);
            if (bubble.isVisible())
                bubble.toFront (false);
        }
    }
}

// Draws the explanation above the hovered chip, with a tail pointing down and an outline round the
// chip. The index is checked before it is used on hintChips.
void QSMainView::paintHintCallout (juce::Graphics& g)
{
    const int a = hoveredHintChip;
    if (a < 0 || a > 2 || ! hintChips[(size_t) a].isVisible())
        return;
    const auto c = hintChips[(size_t) a].getBounds().toFloat();
    const auto font = bodyFont (settings.textSize == 2 ? 11.0f : 10.0f, true);

    juce::String english;
    const int family = padLabelFamily.load(), kind = padTouchpadLabelKind.load();
    if (a == 0)
        english = buttonLabelForFamily ("TOUCHPAD", family, kind) != "TOUCHPAD"
                      ? "PRESS TOUCHPAD: THE SYSTEM PAGE - ERA, LOCKER, STICKERS, BUTTONS. (CLICK HERE TOO)"
                      : "CLICK THE TOUCHPAD: THE SYSTEM PAGE - ERA, LOCKER, STICKERS, BUTTONS. (CLICK HERE TOO)";
    else if (a == 1)
        english = padState.connected && overlayState.labelFamily != 0 && kind == 3
                      ? "HOLD SHARE: THE MEDIA PLAYER - GLIMMERKNOLL RADIO + YOUR OWN SONGS. (CLICK HERE TOO)"
                      : "PRESS SHARE: THE MEDIA PLAYER - GLIMMERKNOLL RADIO + YOUR OWN SONGS. (CLICK HERE TOO)";
    else
        english = "PRESS BOTH STICKS IN: ALL 8 KNOBS ON THE SCREEN. AGAIN = BACK TO THE STICKS. (CLICK HERE TOO)";
    // The English sentence is what gets looked up, so button names are swapped only after
    // translation.
    const auto text = localizeButtonNames (::translate (english));
    const auto shownFont = fontForText (font, text);

    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText (shownFont, text, 0.0f, 0.0f, 280.0f, juce::Justification::centred);
    const auto measured = glyphs.getBoundingBox (0, -1, true);
    // At the 300 cap, the 10-unit side margins leave 280, the width the text was wrapped to above.
    const float w = std::min (measured.getWidth() + 22.0f, 300.0f), h = measured.getHeight() + 14.0f;

    const float cx = c.getCentreX();
    // Keeps the box between 410 and 910: at width 300, a chip centred on 450 asks for 300 and gets
    // 410. The max stops the upper limit falling below the lower one.
    const float left = juce::jlimit (410.0f, 410.0f + std::max (500.0f - w, 0.0f), cx - w / 2.0f);
    const float top = juce::jlimit (98.0f, 98.0f + std::max (260.0f - h, 0.0f), c.getY() - h - 8.0f);
    const juce::Rectangle<float> box (left, top, std::min (w, 500.0f), std::min (h, 260.0f));

    const juce::Graphics::ScopedSaveState keep (g);
    const float alpha = settings.highContrast ? 0.95f : 0.86f;
    g.setColour (withAlphaFraction (juce::Colours::black, alpha));
    g.fillRoundedRectangle (box, 8.0f);
    g.setColour (juce::Colour (lookRecord.skinColour).withAlpha ((juce::uint8) 0xb2));
    g.drawRoundedRectangle (box, 8.0f, 1.2f);

    // The tail follows the chip's centre, not the box's, but stays 10 units in from the box ends.
    const float tx = juce::jlimit (left + 10.0f, std::max (left + 10.0f, left + box.getWidth() - 10.0f), cx);
    const float b = top + box.getHeight();
    juce::Path tail;
    // The base starts half a unit inside the box so no gap shows between them.
    tail.addTriangle (tx - 6.0f, b - 0.5f, tx + 6.0f, b - 0.5f, tx, b + 6.0f);
    g.setColour (withAlphaFraction (juce::Colours::black, alpha));
    g.fillPath (tail);

    g.setColour (juce::Colour (lookRecord.skinColour).withAlpha ((juce::uint8) 0x99));
    g.drawRoundedRectangle (c, 5.0f, 1.0f);

    g.setFont (shownFont);
    g.setColour (juce::Colours::white);
    g.drawFittedText (text, juce::Rectangle<float> (left + 10.0f, top + 6.0f, std::max (box.getWidth() - 20.0f, 0.0f),
                                                    std::max (box.getHeight() - 12.0f, 0.0f)).toNearestInt(),
                      juce::Justification::centred, 3, 0.9f);
}
