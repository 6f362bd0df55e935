#include "ui/overlay/HelpOverlay.h"

#include <cmath>

#include "mascot/HatNames.h"
#include "ui/collect/Challenges.h"
#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/ThemeTables.h"

// The look of the overlay around its controls: backdrop, card, page frame, tab strip, the row panels with their
// labels, help lines and values, the list's scrollbar and the footer. The controls paint themselves (QSLook).

namespace
{
const char* const tabNames[7] { "LOOK", "SCREEN", "SOUND", "FEEL", "RUMBLE", "PAD", "GUIDE" };
const char* const tabLines[7] { "language, skin, starzy", "speed, window, visuals", "volumes, ui sounds",
                                "controller, glide, knobs", "feel the music", "live readings", "how it all works" };
const char* const paletteNames[13] { "LED", "HEAT", "ICE", "VAPOR", "POCKET", "RAINBOW", "MONO",
                                     "NEON", "SUNSET", "TOXIC", "BLOOD", "OCEAN", "CUSTOM" };

bool cjkLanguage() { return currentLanguage.load() == 6 || currentLanguage.load() == 7; }

// The translated text in the box on up to maxLines lines, squeezed down to minScale, in a font that has its glyphs.
void drawFitted (juce::Graphics& g, juce::Font font, const juce::String& english, juce::Rectangle<float> box,
                 juce::Justification justification, int maxLines, float minScale)
{
    const auto text = ::translate (english);
    g.setFont (fontForText (font, text));
    g.drawFittedText (text, box.toNearestInt(), justification, maxLines, minScale);
}

bool hovered (juce::Point<int> mouse, juce::Rectangle<float> box)
{
    const auto p = mouse.toFloat();
    return p.x >= box.getX() && p.x < box.getRight() && p.y >= box.getY() && p.y < box.getBottom();
}
}

void HelpOverlay::paint (juce::Graphics& g)
{
    if (fade < 0.003f)
        return;

    const float w = (float) getWidth(), h = (float) getHeight();
    const float e = 1.0f - std::pow (1.0f - fade, 3.0f);
    const juce::Colour skin (look->skinColour);

    g.fillAll (juce::Colours::black.withAlpha (0.72f * e));
    g.beginTransparencyLayer (e);

    const juce::Rectangle<float> card (24.0f, 20.0f + (1.0f - e) * 40.0f, juce::jmax (0.0f, w - 48.0f), juce::jmax (0.0f, h - 40.0f));
    g.setColour (juce::Colour (0xff0c0e14));
    g.fillRoundedRectangle (card, 14.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 0x73));
    g.drawRoundedRectangle (card, 14.0f, 1.2f);

    const float p = 1.0f - std::pow (1.0f - pageAnim, 3.0f);
    const float slide = (1.0f - p) * 30.0f * slideDir;
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (juce::Rectangle<float> (38.0f, 40.0f, w - 76.0f, h - 76.0f).toNearestInt());
        g.beginTransparencyLayer (p);
        paintPageFrame (g, { 48.0f + slide, 40.0f, w - 96.0f, h - 76.0f });
        g.endTransparencyLayer();
    }
    paintTabStrip (g);

    const float x0 = w - 64.0f;
    g.setColour (hovered (getMouseXYRelative(), { x0, 32.0f, 28.0f, 28.0f }) ? skin : juce::Colour (0xff8a91a2));
    g.drawLine (x0 + 7.0f, 39.0f, x0 + 21.0f, 53.0f, 2.0f);
    g.drawLine (x0 + 21.0f, 39.0f, x0 + 7.0f, 53.0f, 2.0f);

    g.endTransparencyLayer();
}

void HelpOverlay::paintPageFrame (juce::Graphics& g, juce::Rectangle<float> c)
{
    const juce::Colour skin (look->skinColour);
    const bool settingsPage = page == 17;

    g.setColour (skin);
    g.setFont (bodyFont (11.0f, true));
    drawFitText (g, settingsPage ? juce::String ("SETTINGS")
                                 : "GUIDE  -  PAGE " + juce::String (page + 1).paddedLeft ('0', 2) + " / 17",
                 juce::Rectangle<float> (c.getX(), c.getY(), c.getWidth(), 16.0f), juce::Justification::centredLeft);

    auto title = bodyFont (28.0f, true);
    if (title.getHeight() > 36.0f)
        title.setHeight (36.0f);
    g.setColour (juce::Colours::white);
    drawFitted (g, title, settingsPage ? "SETTINGS" : "GUIDE", { c.getX(), c.getY() + 18.0f, juce::jmax (0.0f, c.getWidth() - 40.0f), 38.0f },
                juce::Justification::centredLeft, 1, 0.7f);

    if (settingsPage)
    {
        auto subtitle = bodyFontPlain (14.0f, false);
        if (subtitle.getHeight() > 21.0f)
            subtitle.setHeight (21.0f);
        g.setFont (subtitle);
        g.setColour (juce::Colour (0xff8a91a2));
        drawFitText (g, "make it yours", juce::Rectangle<float> (c.getX(), c.getY() + 58.0f, c.getWidth(), 20.0f),
                     juce::Justification::centredLeft);
        paintSettingsList (g, c);
    }
}

void HelpOverlay::paintTabStrip (juce::Graphics& g)
{
    const juce::Colour skin (look->skinColour);
    const auto mouse = getMouseXYRelative();
    const bool cjk = cjkLanguage();

    for (int i = 0; i < 7; ++i)
    {
        const auto box = tabArea (i);
        const bool current = i == highlightedTab();
        auto face = current ? skin.darker (0.6f) : juce::Colour (0xff141824);
        if (! current && hovered (mouse, box))
            face = face.brighter (0.18f);
        drawRaisedPanel (g, box, 8.0f, face.getARGB(), current, 1.0f);
        g.setColour (current ? skin : juce::Colour (0xff2c3242));
        g.drawRoundedRectangle (box, 8.0f, current ? 1.6f : 1.0f);

        g.setColour (current ? juce::Colours::white : juce::Colour (0xffb4bacb));
        g.setFont (bodyFont (cjk ? 12.0f : 14.0f, true));
        drawFitText (g, tabNames[i], juce::Rectangle<float> (box.getX(), cjk ? 134.0f : 136.0f, box.getWidth(), 28.0f),
                     juce::Justification::centred);
        g.setColour (current ? skin.brighter (0.5f) : juce::Colour (0xff8a91a2));
        g.setFont (bodyFont (cjk ? 9.0f : 11.5f, false));
        drawFitText (g, tabLines[i], juce::Rectangle<float> (box.getX(), 154.0f, box.getWidth(), 22.0f), juce::Justification::centred);
    }
}

void HelpOverlay::paintSettingsList (juce::Graphics& g, juce::Rectangle<float> c)
{
    rebuildRowGeometry();
    const juce::Colour skin (look->skinColour);
    const auto list = listArea();
    const auto mouse = getMouseXYRelative().toFloat();

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (list.toNearestInt());

        const float rowW = juce::jmax (0.0f, (float) getWidth() - 112.0f);
        const float valueX = 48.0f + juce::jmin (0.4f * rowW, 400.0f);
        const float controlsW = juce::jmax (0.0f, 48.0f + rowW - valueX);
        const auto tabRows = rowsOfTab (tab);

        for (size_t r = 0; r < tabRows.size() && tab < 5; ++r)
        {
            const auto& row = rows[(size_t) tabRows[r]];
            const auto area = rowArea ((int) r);
            const float top = area.getY(), height = area.getHeight();
            if (area.getBottom() < list.getY() - 60.0f || top > list.getBottom() + 60.0f)
                continue;

            const float inset = juce::jmax ((height - 44.0f) / 2.0f, 10.0f);
            const juce::Rectangle<float> band (valueX, top + inset, controlsW, juce::jmax (0.0f, height - 2.0f * inset));
            const juce::Rectangle<float> panel (48.0f, top, rowW, height);

            drawRaisedPanel (g, panel, 6.0f, 0xff121620, false, 0.6f);
            if ((int) r == cursorRow)
            {
                g.setColour (skin.withAlpha (0.12f));
                g.fillRoundedRectangle (panel, 6.0f);
                g.setColour (skin.withAlpha (0.8f));
                g.drawRoundedRectangle (panel, 6.0f, 1.5f);
                g.fillRect (juce::Rectangle<float> (48.0f, top + 8.0f, 3.0f, juce::jmax (0.0f, height - 16.0f)));
            }
            else if (panel.contains (mouse))
            {
                g.setColour (juce::Colours::white.withAlpha (0.03f));
                g.fillRoundedRectangle (panel, 6.0f);
            }

            if (row.heading != nullptr && r < rowGeometry.size() && rowGeometry[r].headingHeight > 0.0f)
                paintSectionHeading (g, { area.getX(), top - rowGeometry[r].headingHeight, area.getWidth(), rowGeometry[r].headingHeight },
                                     row.heading, list);

            // A switched-off toggle row is dimmed with its switch.
            float f = 1.0f;
            if (row.kind == SettingsRowKind::toggle)
            {
                const bool on = static_cast<juce::Button*> (row.controls.front())->getToggleState();
                row.controls.front()->setAlpha (on ? 1.0f : 0.45f);
                f = on ? 1.0f : (settings->highContrast ? 0.7f : 0.45f);
            }

            const auto text = labelArea ((int) r);
            const float labelH = bodyFont (16.0f, true).getHeight();
            const float helpH = juce::jmin (3.0f * bodyFontPlain (14.5f, false).getHeight(), juce::jmax (0.0f, height - labelH - 20.0f));
            const float labelY = juce::jmax (top + height / 2.0f - (labelH + 4.0f + helpH) / 2.0f, top + 6.0f);
            const auto ink = settings->highContrast ? juce::Colours::white : juce::Colour (inkColour());
            g.setColour (ink.withMultipliedAlpha (f));
            g.setFont (bodyFont (16.0f, true));
            drawFitText (g, row.label, juce::Rectangle<float> (text.getX(), labelY, text.getWidth(), labelH), juce::Justification::centredLeft);
            g.setColour (juce::Colour (settings->highContrast ? 0xffe8ecf4u : 0xff9aa1b2u).withMultipliedAlpha (f));
            drawFitted (g, bodyFontPlain (14.5f, false), row.help, { text.getX(), labelY + labelH + 4.0f, text.getWidth(), helpH },
                        juce::Justification::topLeft, 3, 0.85f);

            paintRowValue (g, row, band);

            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0d));
            g.fillRect (juce::Rectangle<float> (48.0f, std::floor (top + height) + 3.0f, rowW, 1.0f));
        }

        const float most = maxScroll();
        if (most > 0.0f && ! rowGeometry.empty())
        {
            const auto& last = rowGeometry.back();
            const float contentH = last.y + last.height + last.headingHeight + 6.0f;
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
            g.fillRoundedRectangle ({ list.getRight() - 7.0f, list.getY() + 4.0f, 6.0f, list.getHeight() - 8.0f }, 3.0f);
            const float length = juce::jmax (24.0f, (list.getHeight() - 8.0f) * list.getHeight() / contentH);
            const float thumbTop = list.getY() + 4.0f + scroll / most * (list.getHeight() - 8.0f - length);
            g.setColour (skin.brighter (0.2f));
            g.fillRoundedRectangle ({ list.getRight() - 7.0f, thumbTop, 6.0f, length }, 2.0f);
        }
    }

    const float y = list.getBottom() + 1.0f;
    const int n = rowCountInTab();
    if (maxScroll() > 0.0f && searchText.isEmpty() && n > 0)
    {
        g.setColour (skin.brighter (0.4f));
        if (scroll < maxScroll() - 1.0f)
        {
            g.setFont (bodyFont (11.0f, true));
            drawFitText (g, "SCROLL FOR MORE", juce::Rectangle<float> (list.getX(), y, list.getWidth(), 14.0f), juce::Justification::centred);
        }
        g.setFont (bodyFont (10.5f, true));
        drawFitText (g, juce::String (juce::jlimit (0, n - 1, cursorRow) + 1) + " / " + juce::String (n),
                     juce::Rectangle<float> (list.getX(), y, juce::jmax (0.0f, list.getWidth() - 4.0f), 14.0f),
                     juce::Justification::centredRight);
    }

    const juce::Rectangle<float> footer (c.getX() + 466.0f, c.getBottom() - 92.0f, juce::jmax (0.0f, c.getWidth() - 466.0f), 38.0f);
    if (lastSaveFailed)
    {
        g.setColour (juce::Colour (0xffff6b6b));
        drawFitted (g, bodyFont (13.0f, true), "SAVE FAILED", footer, juce::Justification::centredLeft, 1, 0.85f);
    }
    else
    {
        g.setColour (juce::Colour (0xff8a91a2));
        drawFitted (g, bodyFontPlain (13.0f, false), "Everything saves the moment you change it.  Stuck? RESET UI on the SYSTEM page.",
                    footer, juce::Justification::centredLeft, 2, 0.85f);
    }
}

void HelpOverlay::paintRowValue (juce::Graphics& g, const SettingsRow& row, juce::Rectangle<float> band)
{
    const juce::Colour skin (look->skinColour);
    const float vx = band.getX(), ct = band.getY(), cwd = band.getWidth(), ch = band.getHeight();

    if (row.kind == SettingsRowKind::slider && row.value != nullptr)
    {
        if (row.value == &settings->visHue || row.value == &settings->bgHue)
        {
            const juce::Rectangle<float> swatch (vx + cwd - 52.0f, ct + (ch - 30.0f) / 2.0f, 48.0f, 30.0f);
            const auto colour = row.value == &settings->visHue ? juce::Colour::fromHSV (settings->visHue, 0.85f, 1.0f, 1.0f)
                                                               : juce::Colour (backgroundColours (7).first).withAlpha (1.0f).brighter (0.6f);
            g.setColour (colour);
            g.fillRoundedRectangle (swatch, 7.0f);
            g.setColour (juce::Colours::white.withAlpha (0.5f));
            g.drawRoundedRectangle (swatch, 7.0f, 1.2f);
            return;
        }

        juce::String text;
        if (row.value == &timingValue)
        {
            const int ms = std::isfinite (settings->rumbleCfg.off) ? juce::roundToInt (settings->rumbleCfg.off) : 0;
            text = (ms > 0 ? "+" : "") + juce::String (ms) + " ms";
        }
        else if (row.max > 0.0f && std::isfinite (*row.value))
        {
            text = juce::String (juce::roundToInt (*row.value / row.max * 100.0f)) + "%";
        }
        g.setColour (skin.brighter (0.3f));
        g.setFont (bodyFont (13.0f, true));
        drawFitText (g, text, juce::Rectangle<float> (vx + cwd - 62.0f, ct, 62.0f, ch), juce::Justification::centredRight);
        return;
    }

    const juce::Rectangle<float> chip (vx + 48.0f, ct, juce::jmax (0.0f, cwd - 96.0f), ch);
    if (row.paletteChip)
    {
        drawValueChip (g, chip, paletteNames[juce::jlimit (0, 12, settings->visPalette)]);
    }
    else if (row.kind == SettingsRowKind::skinStepper)
    {
        const int finish = shownFinish >= 0 ? shownFinish : settings->shell;
        const juce::Rectangle<float> well (vx + 59.0f, ct + 5.0f, juce::jmax (0.0f, ch - 10.0f), juce::jmax (0.0f, ch - 10.0f));
        if (finish == 18)
        {
            const auto seconds = (msUntilNextRoll() + 999) / 1000;
            drawValueChip (g, { vx + 48.0f + ch, ct, juce::jmax (0.0f, cwd - 96.0f - ch), ch },
                           seconds > 0 ? ::translate ("NEXT ROLL IN " + juce::String (seconds / 60) + ":" + juce::String (seconds % 60).paddedLeft ('0', 2))
                                       : ::translate ("ROLL A SKIN"));
            g.setColour (juce::Colour (0xff05080f));
            g.fillRect (juce::Rectangle<float> (vx + 53.0f, ct + 1.0f, ch, juce::jmax (0.0f, ch - 2.0f)));
            paintDice (g, well);
        }
        else
        {
            const int f = juce::jlimit (0, 20, finish);
            drawValueChip (g, chip, juce::String (f + 1) + " / 21   " + ::translate (shellFinishName (f)));
            g.setColour (juce::Colour (shellFinishColour (f)));
            g.fillEllipse (well);
            g.setColour (juce::Colours::white.withAlpha (0.4f));
            g.drawEllipse (well, 1.0f);
        }
    }
    else if (row.kind == SettingsRowKind::hatStepper)
    {
        const int hat = juce::jlimit (0, 17, hatPreview >= 0 ? hatPreview : settings->starzyHat);
        juce::String text = ::translate (hatName (hat));
        if (! isHatAvailable (*settings, hat))
            text << "  " << ::translate ("- LOCKED");
        drawValueChip (g, chip, text);
    }
}

void HelpOverlay::drawValueChip (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& text)
{
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;
    const juce::Colour skin (look->skinColour);
    g.setColour (juce::Colour (0xff05080f));
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 0x66));
    g.drawRoundedRectangle (box, 5.0f, 1.0f);
    g.setColour (skin.brighter (0.5f));
    g.setFont (bodyFont (13.0f, true));
    drawFitText (g, text, box.toNearestInt(), juce::Justification::centred);
}

void HelpOverlay::paintSectionHeading (juce::Graphics& g, juce::Rectangle<float> band, const char* heading, juce::Rectangle<float> clip)
{
    if (band.getWidth() <= 0.0f || band.getHeight() <= 0.0f || band.getBottom() < clip.getY() || band.getY() > clip.getBottom())
        return;
    const juce::Colour skin (look->skinColour);
    const float x = band.getX() + 4.0f, y = band.getY() + 7.0f;
    const float height = juce::jmax (0.0f, juce::jmax (0.0f, band.getBottom() - y) - 3.0f);
    const float available = juce::jmax (0.0f, band.getRight() - x);
    const auto font = bodyFont (11.0f, true);
    const auto text = ::translate (heading);
    const float w = juce::jmin (fontForText (font, text).getStringWidthFloat (text) + 2.0f, 0.6f * available);

    g.setFont (font);
    g.setColour (skin.brighter (0.35f));
    drawFitText (g, heading, juce::Rectangle<float> (x, y, juce::jmax (0.0f, w), height), juce::Justification::centredLeft);
    g.setColour (skin.withAlpha ((juce::uint8) 0x40));
    g.fillRect (juce::Rectangle<float> (x + w + 10.0f, std::floor (y + height / 2.0f), juce::jmax (0.0f, available - w - 10.0f), 1.0f));
}
