/*
 * Paints the whole overlay from paint(): a dimming backdrop, the card, the page frame and the
 * close cross, with two eased animations, one for opening and one for changing page. The frame
 * branches on the page number into either the scrolling settings list or a guide page with its
 * PREV, NEXT and page marks. Typing in the search box swaps the list for results, drawn in the
 * same clipped area. Rows are looked up through index lists, while their heights and wrapped texts
 * come from geometry that must be up to date before the list is painted. Apart from that refresh,
 * painting mostly reads state, but it also sets the alpha of toggle switches and briefly swaps the
 * mascot's shared hat.
 */
#include "ui/overlay/HelpOverlay.h"

#include <cmath>

#include "mascot/StarzyDrawing.h"
#include "mascot/StarzyHats.h"
#include "skins/locker/SkinLocker.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/ThemeTables.h"
#include "ui/overlay/WrappedText.h"

// The look of the overlay around its controls: backdrop, card, page frame, tab strip, the row panels with their
// labels, help lines and values, the search results, the list's scrollbar and the footer. The controls paint
// themselves (QSLook).

namespace
{
// Indexed by tab number 0 to 6 together with tabLines, so the two tables must keep the same order
// and length. The search results also take their breadcrumb from here.
const char* const tabNames[7] { "LOOK", "SCREEN", "SOUND", "FEEL", "RUMBLE", "PAD", "GUIDE" };
const char* const tabLines[7] { "language, skin, starzy", "speed, window, visuals", "volumes, ui sounds",
                                "controller, glide, knobs", "feel the music", "live readings", "how it all works" };
// Indexed by settings->visPalette, which the palette chip clamps to 0..12; a new name means
// changing that clamp as well.
const char* const paletteNames[13] { "LED", "HEAT", "ICE", "VAPOR", "POCKET", "RAINBOW", "MONO",
                                     "NEON", "SUNSET", "TOXIC", "BLOOD", "OCEAN", "CUSTOM" };

// The tab strip uses smaller text when this is true.
bool cjkLanguage() { return currentLanguage.load() == 6 || currentLanguage.load() == 7; }

/** The translated text fitted into the box with the framework's fitting (lines and a least squeeze), in a font
    that has its glyphs. */
void drawFitted (juce::Graphics& g, juce::Font font, const juce::String& english, juce::Rectangle<float> box,
                 juce::Justification justification, int maxLines, float minScale)
{
    // Callers clamp widths to zero in a narrow window and rely on this to draw nothing.
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;
    // Callers pass the English text. The font is picked after translating, because the glyphs
    // needed depend on the translated string.
    const auto text = ::translate (english);
    g.setFont (fontForText (font, text));
    g.drawFittedText (text, box.toNearestInt(), justification, maxLines, minScale);
}

// The right and bottom edges are left out, so two touching boxes cannot both be hovered: a box
// from 48 with width 120 takes x = 167 but not 168.
bool inside (juce::Point<int> mouse, juce::Rectangle<float> box)
{
    const auto p = mouse.toFloat();
    return p.x >= box.getX() && p.x < box.getRight() && p.y >= box.getY() && p.y < box.getBottom();
}

// Replaces the colour's alpha instead of multiplying it: 0.45 gives 115 of 255 whatever the colour
// had before. A caller with a translucent colour has to multiply its own alpha in first.
juce::Colour withAlphaFactor (juce::Colour c, float f)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (f * 255.0f)));
}
} // namespace

void HelpOverlay::paint (juce::Graphics& g)
{
    // An overlay that is as good as closed costs nothing to paint.
    if (fade < 0.003f)
        return;

    const float w = (float) getWidth(), h = (float) getHeight();
    // A cubic ease-out: at fade 0.5, e is already 0.875, so the card sits only 5 of its 40 px
    // below its resting place.
    const float e = 1.0f - std::pow (1.0f - fade, 3.0f);
    const juce::Colour skin (look->skinColour);

    // Stays outside the layer below because its alpha already contains e; inside, it would be
    // faded twice.
    g.fillAll (juce::Colours::black.withAlpha (0.72f * e));
    // A layer costs a picture of the whole clip: only while fading.
    const bool fading = e < 0.999f;
    // The card and its contents are blended as one picture, so overlapping parts do not show
    // through each other. With the easing, this layer is dropped once fade reaches about 0.9.
    if (fading)
        g.beginTransparencyLayer (e);

    const auto card = restingCard().translated (0.0f, (1.0f - e) * 40.0f);
    g.setColour (juce::Colour (0xff0c0e14));
    g.fillRoundedRectangle (card, 14.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 0x73));
    g.drawRoundedRectangle (card, 14.0f, 1.2f);

    // Opened only to host the locker, the card is the locker's backdrop: its header and close cross would show
    // above the locker's own frame (a second ×).
    const bool hostsOnlyLocker = lockerOnly && isLockerShowing();

    // A page change fades the new page in while it slides 30 px into place.
    const float p = 1.0f - std::pow (1.0f - pageAnim, 3.0f);
    // slideDir gives the side the page comes from. With pageAnim at 0.5, p is 0.875 and 3.75 px of
    // the slide are left.
    const float slide = (1.0f - p) * 30.0f * slideDir;
    if (! hostsOnlyLocker)
    {
        // The saved state confines the clip to this block, so the close cross, which reaches up to
        // y = 39, is not cut by it.
        juce::Graphics::ScopedSaveState state (g);
        // The clip is set before the layer starts, which keeps the layer no larger than the page
        // area.
        g.reduceClipRegion (juce::Rectangle<float> (38.0f, 40.0f, juce::jmax (0.0f, w - 76.0f), juce::jmax (0.0f, h - 76.0f)).toNearestInt());
        const bool sliding = p < 0.999f;
        if (sliding)
            g.beginTransparencyLayer (p);
        // Only what is placed from this rectangle slides. PREV and the row panels use a fixed x
        // and simply fade in with the layer.
        paintPageFrame (g, { 48.0f + slide, 40.0f, w - 96.0f, h - 76.0f });
        if (sliding)
            g.endTransparencyLayer();
    }

    // The cross is painted after the page block, so it neither slides nor fades on a page change.
    // Its strokes run from 7 to 21 px inside a 28 px hover box, which centres them.
    const float x0 = w - 64.0f;
    if (! hostsOnlyLocker)
    {
        g.setColour (inside (getMouseXYRelative(), { x0, 32.0f, 28.0f, 28.0f }) ? skin : juce::Colour (0xff8a91a2));
        g.drawLine (x0 + 7.0f, 39.0f, x0 + 21.0f, 53.0f, 2.0f);
        g.drawLine (x0 + 21.0f, 39.0f, x0 + 7.0f, 53.0f, 2.0f);
    }

    // Every layer begun must be ended in the same paint, so this tests the same constant as the
    // begin above.
    if (fading)
        g.endTransparencyLayer();
}

void HelpOverlay::paintPageFrame (juce::Graphics& g, juce::Rectangle<float> c)
{
    const juce::Colour skin (look->skinColour);
    // Page 17 is the settings page; pages 0 to 16 are the guide, hence the 17 marks below and NEXT
    // stopping at 16.
    const bool settingsPage = page == 17;
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto& entry = currentGuidePage();

    g.setColour (skin);
    g.setFont (bodyFont (11.0f, true));
    drawFitText (g, frameHeader(), juce::Rectangle<float> (c.getX(), c.getY(), c.getWidth(), 16.0f), juce::Justification::centredLeft);

    auto title = bodyFont (28.0f, true);
    // Keeps the title inside its 38 px box even when bodyFont returns a taller face than the size
    // asked for. The subtitle below is capped for the same reason.
    if (title.getHeight() > 36.0f)
        title.setHeight (36.0f);
    g.setColour (juce::Colours::white);
    // The 40 px taken off the width keep the title clear of the close cross: at rest the box ends
    // at w - 88 and the cross's box starts at w - 64.
    drawFitted (g, title, entry.title, { c.getX(), c.getY() + 18.0f, juce::jmax (0.0f, c.getWidth() - 40.0f), 38.0f },
                juce::Justification::centredLeft, 1, 0.7f);

    auto subtitle = bodyFontPlain (14.0f, false);
    if (subtitle.getHeight() > 21.0f)
        subtitle.setHeight (21.0f);
    g.setFont (subtitle);
    g.setColour (juce::Colour (0xff8a91a2));
    drawFitText (g, entry.subtitle, juce::Rectangle<float> (c.getX(), c.getY() + 58.0f, c.getWidth(), 20.0f),
                 juce::Justification::centredLeft);

    paintTabStrip (g);

    // The settings page returns here, because the guide's buttons, marks and key line would land
    // on its own footer area.
    if (settingsPage)
    {
        paintSettingsList (g, c);
        return;
    }
    paintGuidePage (g, c);

    drawFrameButton (g, { 48.0f, h - 70.0f, 120.0f, 32.0f }, "< PREV", page > 0);
    drawFrameButton (g, nextButtonArea(), "NEXT >", page < 16);
    for (int i = 0; i < 17; ++i)
    {
        // Seventeen cells of 13 px make 221 px, so the first starts 110.5 px left of the centre.
        // Each mark fills 8 px of its cell and leaves a 5 px gap; page 8 starts 6.5 px left of the
        // centre.
        g.setColour (i == page ? skin : juce::Colour (0xff2c3242));
        g.fillRect (juce::Rectangle<float> (c.getX() + c.getWidth() / 2.0f - 110.5f + 13.0f * (float) i, c.getY() + c.getHeight() - 20.0f, 8.0f, 4.0f));
    }
    g.setFont (bodyFont (9.5f, true));
    g.setColour (juce::Colour (0xff6c7386));
    // The box runs from 178 to w - 178, which keeps it centred and 10 px clear of PREV, whose
    // right edge is at 168.
    drawFitText (g, "LEFT / RIGHT  PAGES     UP / DOWN  THE LIST     L1 / R1  TABS",
                 juce::Rectangle<float> (178.0f, c.getY() + c.getHeight() - 16.0f, juce::jmax (0.0f, w - 356.0f), 14.0f),
                 juce::Justification::centred);
}

// Paints only; it handles no clicks. Hover counts only while the button is enabled, so a disabled
// one stays dark under the mouse.
void HelpOverlay::drawFrameButton (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& text, bool enabled)
{
    const juce::Colour skin (look->skinColour);
    const bool hovered = enabled && inside (getMouseXYRelative(), box);
    g.setColour (hovered ? skin.withAlpha ((juce::uint8) 0x40) : juce::Colour (0xff141824));
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (! enabled ? juce::Colour (0xff1a1e28) : hovered ? skin : juce::Colour (0xff2c3242));
    g.drawRoundedRectangle (box, 6.0f, 1.0f);
    g.setColour (enabled ? juce::Colours::white : juce::Colour (0xff3a4050));
    g.setFont (bodyFont (11.0f, true));
    drawFitText (g, text, box, juce::Justification::centred);
}

void HelpOverlay::paintTabStrip (juce::Graphics& g)
{
    const juce::Colour skin (look->skinColour);
    const auto mouse = getMouseXYRelative();
    const bool cjk = cjkLanguage();

    for (int i = 0; i < 7; ++i)
    {
        // Only x and width of the two texts follow tabArea(). Their y positions are fixed numbers,
        // so moving the strip up or down means changing them too.
        const auto box = tabArea (i);
        const bool current = i == highlightedTab();
        auto face = current ? skin.darker (0.6f) : juce::Colour (0xff141824);
        // The current tab already has its own face colour and ignores hover.
        if (! current && inside (mouse, box))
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

//==============================================================================
// The settings page's body.

void HelpOverlay::paintSettingsList (juce::Graphics& g, juce::Rectangle<float> c)
{
    // The tick measures first; a change it has not seen yet (the text style changed in between) moves the
    // controls with the rows.
    if (rebuildRowGeometry())
        layoutSettingsPage();
    const juce::Colour skin (look->skinColour);
    const auto list = listArea();
    const auto mouse = getMouseXYRelative();
    const float most = maxScroll();
    const bool searching = searchText.isNotEmpty();
    const int n = rowCountInTab();
    // Painted before the clip is set, since the search box lies above the list and would be cut
    // away.
    paintSearchAdornment (g);

    {
        // Rows scrolled halfway out are cut at the list's edges. The block closes before the line
        // under the list is drawn, as that starts 1 px below this clip.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (list.toNearestInt());

        if (searching)
        {
            paintSearchResults (g);
        }
        else
        {
            // The label column takes 40 percent of the row, at most 400 px, and the controls get
            // the rest. At a width of 1000, rowW is 888, vx is 403.2, the controls get 532.8 and
            // the text gets 319.2 starting at x = 58.
            const float rowW = juce::jmax (0.0f, (float) getWidth() - 112.0f);
            const float vx = 48.0f + juce::jmin (0.4f * rowW, 400.0f);
            const float controlsW = juce::jmax (0.0f, 48.0f + rowW - vx);
            const float textX = juce::jmin (vx - 16.0f, 48.0f) + 10.0f, textW = juce::jmax (0.0f, vx - 84.0f);
            const auto ink = settings->highContrast ? juce::Colours::white : juce::Colour (inkOnDarkPanel());
            const auto helpInk = juce::Colour (settings->highContrast ? 0xffe8ecf4u : 0xff9aa1b2u);
            const auto tabRows = rowsOfTab (tab);

            for (size_t r = 0; r < tabRows.size(); ++r)
            {
                // tabRows holds indices into rows, while r counts within the tab. rowGeometry,
                // rowText, cursorRow and resultFlashRow all go by r, so the two must not be mixed.
                const auto& row = rows[(size_t) tabRows[r]];
                // Without a measurement the row still gets its panel and value, but no heading and
                // no label or help text.
                const bool measured = r < rowGeometry.size();
                const auto area = rowArea ((int) r);
                const float top = area.getY(), height = area.getHeight();
                // The 60 px margin keeps rows just below the list in the loop, because a section
                // heading sits above its row and may already be visible when the row is not.
                if (area.getBottom() < list.getY() - 60.0f || top > list.getBottom() + 60.0f)
                    continue;

                // Centres a 44 px band for the controls in rows taller than 64 px and otherwise
                // leaves 10 px above and below: a 100 px row gets an inset of 28, a 60 px row a
                // band of 40.
                const float inset = juce::jmax ((height - 44.0f) / 2.0f, 10.0f);
                const juce::Rectangle<float> band (vx, top + inset, controlsW, juce::jmax (0.0f, height - 2.0f * inset));
                const juce::Rectangle<float> panel (48.0f, top, rowW, height);

                if (area.getBottom() > list.getY() && top < list.getBottom())
                    drawRaisedPanel (g, panel, 6.0f, 0xff121620, false, 0.6f);

                if ((int) r == cursorRow)
                {
                    g.setColour (skin.withAlpha (0.12f));
                    g.fillRoundedRectangle (panel, 6.0f);
                    g.setColour (skin.withAlpha (0.8f));
                    g.drawRoundedRectangle (panel, 6.0f, 1.5f);
                    g.fillRect (juce::Rectangle<float> (48.0f, top + 8.0f, 3.0f, juce::jmax (0.0f, height - 16.0f)));
                    // With a pad there is no pointer to show which of several buttons will be
                    // pressed, so the chosen one gets a white ring.
                    if (padDriven && row.controls.size() >= 2 && picksOneButton (row))
                    {
                        // buttonIndex is clamped because this row may have fewer buttons than the
                        // index allows for.
                        auto* focused = row.controls[(size_t) juce::jlimit (0, (int) row.controls.size() - 1, buttonIndex)];
                        g.setColour (juce::Colours::white);
                        // A component's bounds are relative to its parent, so they are converted
                        // into the overlay's coordinates before drawing.
                        g.drawRoundedRectangle (getLocalArea (focused->getParentComponent(), focused->getBounds()).toFloat().expanded (3.0f), 7.0f, 2.0f);
                    }
                }
                else if (inside (mouse, panel))
                {
                    g.setColour (juce::Colours::white.withAlpha (0.03f));
                    g.fillRoundedRectangle (panel, 6.0f);
                }

                if (row.heading != nullptr)
                {
                    // The heading lies above the row's area and is not part of its height. A
                    // height of zero passes an empty rectangle, for which paintSectionHeading
                    // draws nothing.
                    const float headingH = measured ? rowGeometry[r].headingHeight : 0.0f;
                    paintSectionHeading (g, headingH > 0.0f ? juce::Rectangle<float> (area.getX(), top - headingH, area.getWidth(), headingH)
                                                            : juce::Rectangle<float>(),
                                         row.heading, list);
                }

                // A switched-off toggle row is dimmed with its switch.
                float f = 1.0f;
                if (row.kind == SettingsRowKind::toggle)
                {
                    // The cast is unchecked: a toggle row must have a juce::Button as its first
                    // control.
                    const bool on = static_cast<juce::Button*> (row.controls.front())->getToggleState();
                    row.controls.front()->setAlpha (on ? 1.0f : 0.45f);
                    // High contrast dims the text less, to 0.7, so it stays readable; the switch
                    // itself still goes to 0.45.
                    f = on ? 1.0f : (settings->highContrast ? 0.7f : 0.45f);
                }

                if (measured && textW > 0.0f)
                {
                    // The check above covers rowGeometry only, so rowText must always be filled to
                    // the same length.
                    const auto& geo = rowGeometry[r];
                    const auto& text = rowText[r];
                    const float lh = geo.labelHeight, hh = geo.helpHeight;
                    // Label and help are centred as one block with 4 px between them, but start at
                    // least 6 px below the top. With heights 20 and 30 the block is 54: a 70 px
                    // row starts it at 8, while a 60 px row would give 3 and is held at 6.
                    const float block = lh + (hh > 0.0f ? hh + 4.0f : 0.0f);
                    const float labelY = juce::jmax (top + height / 2.0f - block / 2.0f, top + 6.0f);
                    // The ink's own alpha is multiplied in here because withAlphaFactor overwrites
                    // it. The help ink is opaque, so f alone is enough there.
                    if (lh > 0.0f && *row.label != 0)
                        drawTextLayoutInColour (g, text.label, { textX, labelY }, withAlphaFactor (ink, f * ink.getFloatAlpha()));
                    if (hh > 0.0f && *row.help != 0)
                        drawTextLayoutInColour (g, text.help, { textX, labelY + lh + 4.0f }, withAlphaFactor (helpInk, f));
                }

                // The tab is compared too, since the same row number exists in other tabs.
                if ((int) r == resultFlashRow && tab == resultFlashTab && resultFlash > 0.0f)
                {
                    const float t = resultFlash;
                    // The sine swings the alpha between 0.10 and 1.0, and the second factor scales
                    // it down below 2.2: at t = 1.1 the pulse has half its strength, and it
                    // reaches nothing at zero.
                    g.setColour (skin.brighter (0.6f).withAlpha ((0.55f + 0.45f * std::sin (14.0f * t)) * juce::jlimit (0.0f, 1.0f, t / 2.2f)));
                    g.drawRoundedRectangle ({ 46.0f, top - 2.0f, rowW + 4.0f, height + 4.0f }, 8.0f, 2.5f);
                }

                paintRowValue (g, row, band);

                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0d));
                // Rounding down keeps the 1 px divider from smearing over two pixel rows when the
                // scroll position is fractional.
                g.fillRect (juce::Rectangle<float> (48.0f, std::floor (top + height) + 3.0f, rowW, 1.0f));
            }

            if (most > 0.0f)
            {
                float contentH = 0.0f;
                if (! rowGeometry.empty())
                {
                    const auto& last = rowGeometry.back();
                    // The last row's heading height is added separately because y does not include
                    // it.
                    contentH = last.y + last.height + last.headingHeight + 6.0f;
                }
                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
                g.fillRoundedRectangle ({ list.getRight() - 7.0f, list.getY() + 4.0f, 6.0f, list.getHeight() - 8.0f }, 3.0f);
                // The thumb takes the share of the track that the list shows of the content: a 400
                // px list over 1000 px gives 392 * 400 / 1000 = 156.8 px. It is at least 24 px,
                // also when nothing has been measured.
                const float length = juce::jmax (24.0f, contentH > 0.0f ? (list.getHeight() - 8.0f) * list.getHeight() / contentH : 0.0f);
                // The travel is the track minus the thumb, so at full scroll the thumb ends
                // exactly at the track's end. The division is covered by the check that most is
                // above zero.
                const float thumbTop = list.getY() + 4.0f + scroll / most * (list.getHeight() - 8.0f - length);
                g.setColour (skin.brighter (0.2f));
                g.fillRoundedRectangle ({ list.getRight() - 7.0f, thumbTop, 6.0f, length }, 2.0f);
            }
            // The edge fades show that rows continue there. The 1 px of slack stops a tiny
            // leftover scroll from keeping them on, and both gradient ends share one RGB so that
            // only the alpha changes.
            if (scroll > 1.0f)
            {
                g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0b0e16), 0.0f, list.getY(),
                                                         juce::Colour (0x000b0e16), 0.0f, list.getY() + 22.0f, false));
                g.fillRect (juce::Rectangle<float> (list.getX(), list.getY(), list.getWidth(), 22.0f));
            }
            if (scroll < most - 1.0f)
            {
                g.setGradientFill (juce::ColourGradient (juce::Colour (0x000b0e16), 0.0f, list.getBottom() - 26.0f,
                                                         juce::Colour (0xff0b0e16), 0.0f, list.getBottom(), false));
                g.fillRect (juce::Rectangle<float> (list.getX(), list.getBottom() - 26.0f, list.getWidth(), 26.0f));
            }
        }
    }

    // The line under the list.
    const float y = list.getBottom() + 1.0f;
    if (! searching && most > 0.0f)
    {
        g.setColour (skin.brighter (0.4f));
        // The hint goes away at the end of the list, while the position stays: cursorRow 2 of 12
        // rows reads "3 / 12".
        if (scroll < most - 1.0f)
        {
            g.setFont (bodyFont (11.0f, true));
            drawFitText (g, "SCROLL FOR MORE", juce::Rectangle<float> (list.getX(), y, list.getWidth(), 14.0f), juce::Justification::centred);
        }
        g.setFont (bodyFont (10.5f, true));
        drawFitText (g, juce::String (juce::jlimit (0, juce::jmax (0, n - 1), cursorRow) + 1) + " / " + juce::String (n),
                     juce::Rectangle<float> (list.getX(), y, juce::jmax (0.0f, list.getWidth() - 4.0f), 14.0f),
                     juce::Justification::centredRight);
    }
    else if (searching && ! searchResults.empty())
    {
        g.setFont (bodyFont (9.5f, true));
        drawHintLine (g, padDriven ? "D-PAD SELECT   A GO   B CLEAR" : "UP / DOWN SELECT   ENTER GO   ESC CLEAR",
                      { list.getX(), y, list.getWidth(), 14.0f }, juce::Justification::centred, juce::Colours::white.withAlpha (0.55f));
    }

    const juce::Rectangle<float> footer (c.getX() + 466.0f, c.getBottom() - 92.0f, juce::jmax (0.0f, c.getWidth() - 466.0f), 38.0f);
    // A failed save replaces the line about automatic saving, which would be untrue at that
    // moment.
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

// Sliders show their value at the right end of the band, and palette, skin and hat rows show a
// chip in the middle. Rows of other kinds get nothing here.
void HelpOverlay::paintRowValue (juce::Graphics& g, const SettingsRow& row, juce::Rectangle<float> band)
{
    const juce::Colour skin (look->skinColour);
    const float vx = band.getX(), ct = band.getY(), cwd = band.getWidth(), ch = band.getHeight();

    if (row.kind == SettingsRowKind::slider)
    {
        if (row.value == nullptr)
            return;
        // The setting is recognised by its address, so rows must point into this same settings
        // object. A percentage says little about a hue, so these two show a colour swatch instead.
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
            // The number comes from the rumble offset, not from the slider's own value. Rounding a
            // NaN or infinity to an int is undefined, so those read as 0. Results look like "+12
            // ms", "-8 ms" and "0 ms".
            const int ms = std::isfinite (settings->rumbleCfg.off) ? juce::roundToInt (settings->rumbleCfg.off) : 0;
            text = (ms > 0 ? "+" : "") + juce::String (ms) + " ms";
        }
        else if (row.max > 0.0f && std::isfinite (*row.value))
        {
            // The percentage is of the maximum: 0.5 with a max of 2 reads "25%". A max of zero or
            // a non-finite value leaves the text empty.
            text = juce::String (juce::roundToInt (*row.value / row.max * 100.0f)) + "%";
        }
        g.setColour (skin.brighter (0.3f));
        g.setFont (bodyFont (13.0f, true));
        drawFitText (g, text, juce::Rectangle<float> (vx + cwd - 62.0f, ct, 62.0f, ch), juce::Justification::centredRight);
        return;
    }

    // Leaves 48 px free at each end of the band.
    const juce::Rectangle<float> chip (vx + 48.0f, ct, juce::jmax (0.0f, cwd - 96.0f), ch);
    if (row.paletteChip)
    {
        drawValueChip (g, chip, paletteNames[juce::jlimit (0, 12, settings->visPalette)]);
    }
    else if (row.kind == SettingsRowKind::skinStepper)
    {
        // A shownFinish of zero or more takes precedence over the saved finish; a negative one
        // means there is none to show.
        const int finish = shownFinish >= 0 ? shownFinish : settings->shell;
        const juce::Rectangle<float> well (vx + 59.0f, ct + 5.0f, juce::jmax (0.0f, ch - 10.0f), juce::jmax (0.0f, ch - 10.0f));
        // Finish 18 is painted as a dice instead of a colour. Its chip starts ch further right,
        // and the dark square is painted after the chip and before the dice, so it covers the
        // chip's left end.
        if (finish == 18)
        {
            // A banked free roll rolls at once, so the dice offers a roll then too.
            const auto wait = msUntilNextRoll();
            drawValueChip (g, { vx + 48.0f + ch, ct, juce::jmax (0.0f, cwd - 96.0f - ch), ch },
                           wait > 0 && settings->freeRolls <= 0 ? "NEXT ROLL IN " + formatMinutesSeconds (wait) : juce::String ("ROLL A SKIN"));
            g.setColour (juce::Colour (0xff05080f));
            g.fillRect (juce::Rectangle<float> (vx + 53.0f, ct + 1.0f, ch, juce::jmax (0.0f, ch - 2.0f)));
            paintDice (g, well);
        }
        else
        {
            const int f = juce::jlimit (0, 20, finish);
            // The count shown starts at 1, so finish 4 reads "5 / 21".
            drawValueChip (g, chip, juce::String (f + 1) + " / 21   " + ::translate (shellFinishName (f)));
            g.setColour (juce::Colour (shellFinishColour (f)));
            g.fillEllipse (well);
            g.setColour (juce::Colours::white.withAlpha (0.4f));
            g.drawEllipse (well, 1.0f);
        }
    }
    else if (row.kind == SettingsRowKind::hatStepper)
    {
        paintHatValue (g, band);
    }
}

void HelpOverlay::paintHatValue (juce::Graphics& g, juce::Rectangle<float> band)
{
    const float vx = band.getX(), ct = band.getY(), cwd = band.getWidth(), ch = band.getHeight();
    // As with the skin, a preview of zero or more goes before the saved hat. The clamp keeps the
    // index within the 18 hats, 0 to 17.
    const int hat = juce::jlimit (0, 17, hatPreview >= 0 ? hatPreview : settings->starzyHat);
    const bool locked = ! isHatAvailable (*settings, hat);
    const float chipW = juce::jmax (0.0f, cwd - 96.0f);
    drawValueChip (g, { vx + 48.0f, ct, chipW, ch }, ::translate (starzyHatName (hat)) + (locked ? "  " + ::translate ("- LOCKED") : juce::String()));

    // Ticks are taken as 60 per second, so 90 ticks are 1.5 seconds of animation.
    const float time = (float) tickCount / 60.0f;
    if (hat > 0)
    {
        const juce::Rectangle<float> hb (vx + 48.0f + chipW - 52.0f, ct + 3.0f, 40.0f, juce::jmax (0.0f, ch - 6.0f));
        // A layer dims the hat as a whole, since dimming its shapes one by one would let them show
        // through each other. It ends before the padlock is drawn, which keeps the lock at full
        // strength.
        if (locked)
            g.beginTransparencyLayer (0.55f);
        drawStarzyHatFitted (g, hb, hat, time);
        if (locked)
        {
            g.endTransparencyLayer();
            const juce::Colour gold (0xffffd24a);
            g.setColour (gold);
            g.fillRoundedRectangle ({ hb.getRight() - 14.0f, hb.getBottom() - 11.0f, 14.0f, 7.0f }, 2.0f);
            juce::Path shackle;
            // The angles run a quarter turn to each side of the top, so only the upper half of the
            // ring is stroked, standing on the lock's body.
            shackle.addCentredArc (hb.getRight() - 7.0f, hb.getBottom() - 11.0f, 4.0f, 4.5f, 0.0f, -1.57f, 1.57f, true);
            g.strokePath (shackle, juce::PathStrokeType (1.6f));
            g.setColour (juce::Colours::black);
            g.fillEllipse (hb.getRight() - 8.3f - 1.3f, hb.getBottom() - 8.5f - 1.3f, 2.6f, 2.6f);
        }
    }

    // The mascot tries the hat on, and reacts to the last step.
    int mood = 0, flair = 0;
    bool talking = false;
    const float t = hatPreviewTimer;
    // With no reaction running, mood 2 appears for the last 1.4 seconds of every 6.
    if (t <= 0.0f)
        mood = std::fmod (time, 6.0f) > 4.6f ? 2 : 0;
    else
        switch (hatMood)
        {
            // For most reactions talking holds only while the timer is above 1.0; case 4 talks
            // throughout and case 6 needs more than 1.4. Values without a case, such as 5, take
            // the default.
            case 0: mood = 0; talking = t > 1.0f; flair = 1; break;
            case 1: mood = 1; talking = t > 1.0f; break;
            case 2: mood = 7; talking = t > 1.0f; break;
            case 3: mood = 4; talking = t > 1.0f; flair = 2; break;
            case 4: mood = 0; talking = true; break;
            case 6: mood = 0; talking = t > 1.4f; flair = 3; break;
            default: mood = 3; talking = t > 1.0f; break;
        }
    // drawStarzyMood has no hat parameter, so the previewed hat is put into the shared LookState
    // for this one call. It must be put back straight after, or the preview would stay on as the
    // worn hat.
    const int worn = LookState::starzyHat;
    LookState::starzyHat = hat;
    // The mascot's box is 24 px larger than the band is high, so it stands out 12 px above and
    // below: a 44 px band gives a 68 px square.
    drawStarzyMood (g, { vx + 42.0f, ct - 12.0f, ch + 24.0f, ch + 24.0f }, mood, time, talking, flair);
    LookState::starzyHat = worn;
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
    // Also catches the empty rectangle passed for rows without a measured heading, and headings
    // scrolled out of the list.
    if (band.getWidth() <= 0.0f || band.getHeight() <= 0.0f || band.getBottom() < clip.getY() || band.getY() > clip.getBottom())
        return;
    const juce::Colour skin (look->skinColour);
    const float x = band.getX() + 4.0f, y = band.getY() + 7.0f;
    // Leaves 7 px above the text and 3 px below, so the text is 10 px lower than the band.
    const float height = juce::jmax (0.0f, juce::jmax (0.0f, band.getBottom() - y) - 3.0f);
    const float available = juce::jmax (0.0f, band.getRight() - x);
    const auto font = bodyFont (11.0f, true);
    const auto text = ::translate (heading);
    // The translated width is measured so the rule can start 10 px after the text. The text is
    // held to 60 percent of the space: with 500 px it gets at most 300, leaving at least 190 for
    // the rule.
    const float w = juce::jmin (fontForText (font, text).getStringWidthFloat (text) + 2.0f, 0.6f * available);

    g.setFont (font);
    g.setColour (skin.brighter (0.35f));
    drawFitText (g, heading, juce::Rectangle<float> (x, y, juce::jmax (0.0f, w), height), juce::Justification::centredLeft);
    g.setColour (skin.withAlpha ((juce::uint8) 0x40));
    g.fillRect (juce::Rectangle<float> (x + w + 10.0f, std::floor (y + height / 2.0f), juce::jmax (0.0f, available - w - 10.0f), 1.0f));
}

//==============================================================================
// Search.

void HelpOverlay::paintSearchAdornment (juce::Graphics& g)
{
    const float x0 = searchBoxArea().getX();
    // A pad user gets the button that opens the search in place of the magnifier.
    if (padDriven)
    {
        g.setFont (bodyFont (10.0f, true));
        drawHintLine (g, "Y", { x0 - 38.0f, 62.0f, 34.0f, 38.0f }, juce::Justification::centred, juce::Colours::white.withAlpha ((juce::uint8) 0xbf));
        return;
    }
    g.setColour (juce::Colour (0xff8a91a2));
    g.drawEllipse ({ x0 - 30.0f, 72.0f, 12.0f, 12.0f }, 2.0f);
    // The handle starts 4.5 px right of and below the lens's centre, which is about on its rim.
    g.drawLine (x0 - 19.5f, 82.5f, x0 - 12.0f, 90.0f, 2.5f);
}

// Sets no clip of its own and relies on the one paintSettingsList has set. The number 192 stands
// for the list's top, so it has to agree with listArea().
void HelpOverlay::paintSearchResults (juce::Graphics& g)
{
    const auto list = listArea();
    const float v = list.getHeight(), contentW = contentArea().getWidth();
    const juce::Colour skin (look->skinColour);

    if (searchResults.empty())
    {
        g.setFont (bodyFont (18.0f, true));
        g.setColour (juce::Colour (0xff8a91a2));
        drawFitText (g, "NO MATCHES", juce::Rectangle<float> (48.0f, 222.0f, contentW, 60.0f), juce::Justification::centred);
        return;
    }

    const auto mouse = getMouseXYRelative();
    const auto labelFont = bodyFont (15.0f, true);
    const auto helpFont = bodyFontPlain (13.0f, false);
    const float lineH = labelFont.getHeight();
    const auto ink = settings->highContrast ? juce::Colours::white : juce::Colour (inkOnDarkPanel());
    const auto helpInk = juce::Colour (settings->highContrast ? 0xffe8ecf4u : 0xff9aa1b2u);

    for (int i = 0; i < (int) searchResults.size(); ++i)
    {
        const auto box = resultArea (i);
        // Results outside the visible strip are skipped; those partly inside are drawn and cut by
        // the clip.
        if (box.getBottom() <= 192.0f || box.getY() >= 192.0f + v)
            continue;
        const float y = box.getY(), w = box.getWidth(), h = box.getHeight();
        // rowIndex points straight into rows, because results come from all tabs and not just the
        // open one.
        const auto& row = rows[(size_t) searchResults[(size_t) i].rowIndex];

        drawRaisedPanel (g, box, 6.0f, 0xff121620, false, 0.6f);
        if (i == selectedResult)
        {
            g.setColour (skin.withAlpha (0.12f));
            g.fillRoundedRectangle (box, 6.0f);
            g.setColour (skin.withAlpha (0.8f));
            g.drawRoundedRectangle (box, 6.0f, 1.5f);
            g.fillRect (juce::Rectangle<float> (48.0f, y + 8.0f, 3.0f, juce::jmax (0.0f, h - 16.0f)));
        }
        else if (inside (mouse, box))
        {
            g.setColour (juce::Colours::white.withAlpha (0.03f));
            g.fillRoundedRectangle (box, 6.0f);
        }

        // Takes 14 px of padding off each side, matching the text's start at 62, which is 48 + 14.
        const float d = juce::jmax (0.0f, w - 28.0f);
        const auto crumb = ::translate (tabNames[juce::jlimit (0, 6, searchResults[(size_t) i].tab)]) + "  >  ";
        const auto crumbFont = fontForText (labelFont, crumb);
        // The crumb is measured so that the label can follow it directly: with d = 600 and a crumb
        // of 90, the label starts at 152 and has 510 px. A crumb as wide as d leaves the label no
        // room.
        const float crumbW = juce::jmin (d, crumbFont.getStringWidthFloat (crumb));
        g.setFont (crumbFont);
        g.setColour (skin.brighter (0.4f));
        g.drawText (crumb, juce::Rectangle<float> (62.0f, y + 6.0f, crumbW, lineH), juce::Justification::centredLeft, false);

        g.setFont (labelFont);
        g.setColour (ink);
        drawFitTextPlain (g, row.label, juce::Rectangle<float> (62.0f + crumbW, y + 6.0f, juce::jmax (0.0f, d - crumbW), lineH),
                          juce::Justification::centredLeft);

        const float helpY = y + 6.0f + lineH + 4.0f;
        g.setFont (helpFont);
        g.setColour (helpInk);
        // The help gets what is left above the 6 px bottom padding: with h = 60 and a line height
        // of 20 it starts 30 px down and is 24 px high.
        drawFitTextPlain (g, row.help, juce::Rectangle<float> (62.0f, helpY, d, juce::jmax (0.0f, y + 6.0f + juce::jmax (0.0f, h - 12.0f) - helpY)),
                          juce::Justification::centredLeft);
    }

    const float most = maxResultsScroll();
    if (most > 0.0f)
    {
        // Each result takes its height plus a 6 px gap, with 8 px added for the whole list. Twenty
        // results of 54 px make 1208, so in a 400 px list the thumb is 400 * 392 / 1208, about 130
        // px.
        const float total = (searchResultHeight() + 6.0f) * (float) searchResults.size() + 8.0f;
        const float right = 48.0f + contentW;
        g.setColour (juce::Colours::white.withAlpha (20.0f / 255.0f));
        g.fillRoundedRectangle ({ right - 7.0f, 196.0f, 6.0f, v - 8.0f }, 3.0f);
        const float thumb = juce::jmax (24.0f, v * (v - 8.0f) / total);
        g.setColour (skin.brighter (0.2f));
        g.fillRoundedRectangle ({ right - 7.0f, 196.0f + resultsScroll / most * ((v - 8.0f) - thumb), 6.0f, thumb }, 3.0f);
    }
}
