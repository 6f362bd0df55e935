/*
 * Shows a scrolling card of control hints built from the static tables below. The constructor
 * copies them into sections, and a row is addressed by one flat index that runs on across the
 * sections; sectionOfRow, firstRowOfSection and rowTop convert it. Pad and mouse input change
 * selected and targetScroll at once, while animate() moves fade and shownScroll towards their
 * goals, and paint and rowAt both read shownScroll, so a click hits the row that is drawn. close()
 * only starts the fade; the component stays visible until animate() has run it down, so it needs
 * regular ticks.
 */
#include "input/screens/ControlsScreen.h"

#include "input/screens/ButtonNames.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
constexpr juce::uint32 accentArgb = 0xff9fc6ff;

juce::Colour accent (float alpha) { return juce::Colour (accentArgb).withAlpha (alpha); }

// One table row as literal text. The key uses the generic button names, which keyLabel swaps for
// those of the current pad when the row is drawn.
struct Entry
{
    const char* key;
    const char* description;
};

// The texts keep their double spaces: they are translation keys.
const Entry modes[] {
    { "STICKS", "normal play: left stick = PERFORM FX, right stick = MOODS" },
    { "LEFT / RIGHT KNOBS", "L1 / R1: the pad drives one grip's knobs (an outline shows which)" },
    { "TOUCHPAD LOCK", "click the touchpad: the SYSTEM page, the whole pad drives the screen" },
    { "TOGGLE MENU", "L3 + R3: the knobs on the screen, the right stick tunes them" },
};
const Entry combos[] {
    { "HOME (MIDDLE)", "FX ON / OFF - every effect fades out / back in" },
    { "HOLD HOME", "CLEAN A/B - no FX, same loudness, while you hold it" },
    { "L1 / R1", "LEFT KNOBS  <-  STICKS  ->  RIGHT KNOBS" },
    { "L2 / R2", "ERA down / up  (MF1 ... MF POCKET)" },
    { "L3 + R3", "open / close the TOGGLE MENU" },
    { "TOUCHPAD CLICK", "the SYSTEM page, locked on / let go (the same in every build)" },
    { "HOLD A  2 s", "(TOGGLE MENU) the picked knob on / off" },
    { "HOLD OPTIONS", "this CONTROLS screen" },
    { "HOLD SHARE", "the button legend" },
    { "HOLD B  3 s", "the next skin" },
    { "HOLD Y  3 s", "AUTO view on / off" },
    { "SHAKE THE CONTROLLER", "wipe the skin's wear + tear" },
};
const Entry filter[] {
    { "L1 + R1", "flip to the FILTER layer and back  (keyboard: M)" },
    { "L2", "LOW-PASS - squeeze to close the beat down" },
    { "R2", "HIGH-PASS - squeeze to thin it out, let go for the drop" },
};
const Entry toggleMenu[] {
    { "D-PAD / LEFT STICK", "move - laid out like the controller" },
    { "UP  from BITS / SPU VERB", "the stick MIX knobs" },
    { "RIGHT STICK", "tune the picked knob (left / right)" },
    { "A", "show its value (a tuned knob stays where you leave it)" },
    { "HOLD A  2 s", "knob on / off (off = grayed out)" },
    { "B  or  L3 + R3", "back to the sticks" },
};
const Entry knobZones[] {
    { "D-PAD / LEFT STICK", "move - laid out like the grip" },
    { "DOWN  off the grip", "its pill: ALL FX (left)  /  VIBE (right)" },
    { "RIGHT STICK", "turn the picked knob (it stays where you leave it)" },
    { "A", "show its value  /  press the pill" },
    { "HOLD A  2 s", "knob on / off" },
    { "X", "back to its default" },
    { "L1 / R1", "the next zone" },
    { "B", "back to the sticks" },
};
const Entry touchpadLock[] {
    { "D-PAD / LEFT STICK", "move one step" },
    { "Y  (SCREEN)", "4-UP on / off  (X shuffles it)" },
    { "HOLD UP / DOWN  3 s", "scrolls by itself, faster and faster" },
    { "L1 / R1", "SCREEN / SYSTEM / MEDIA" },
    { "A", "press" },
    { "TOUCHPAD CLICK", "done - back to where you were" },
};
const Entry menus[] {
    { "UP / DOWN", "the items in a section" },
    { "RIGHT / LEFT", "the next / previous section" },
    { "A  /  B", "select  /  back" },
    { "HOLD UP / DOWN  3 s", "fast scroll" },
    { "MOUSE WHEEL", "scrolls every menu and list" },
};

// The array length n is deduced, so a row can be added to or taken out of a table without a count
// to update elsewhere.
template <size_t n>
ControlsScreen::Section makeSection (const char* title, const Entry (&entries)[n])
{
    ControlsScreen::Section s;
    s.title = title;
    for (const auto& e : entries)
        s.rows.push_back ({ e.key, e.description });
    return s;
}

/** One line of text fitted into a box in the context's font, already translated (no second lookup). */
void drawTranslated (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Justification j)
{
    // Starts from the font already set on g, so the caller must set its font before each call.
    g.setFont (fontForText (g.getCurrentFont(), text));
    drawFitTextPlain (g, text, box, j);
}
}

// Keeps the record as a bare pointer: it may be null, otherwise it must outlive this component,
// since skinColour reads it at each paint. The screen starts hidden, and animate does nothing
// until it is made visible.
ControlsScreen::ControlsScreen (const LookRecord* record) : lookRecord (record)
{
    sections = { makeSection ("MODES", modes),
                 makeSection ("COMBOS", combos),
                 makeSection ("FILTER", filter),
                 makeSection ("TOGGLE MENU", toggleMenu),
                 makeSection ("KNOB ZONES", knobZones),
                 makeSection ("TOUCHPAD LOCK", touchpadLock),
                 makeSection ("MENUS + LISTS", menus) };
    // Counted from the tables, 44 rows at present, and used as the bound of the flat row index.
    for (const auto& s : sections)
        totalRows += (int) s.rows.size();
    setVisible (false);
}

juce::String ControlsScreen::keyLabel (const juce::String& key)
{
    // Translation comes first because the untouched key is what the lookup needs. Renaming then
    // works on the translated words, so a translation has to keep the generic names, such as L1,
    // for them to be replaced.
    return localizeButtonNames (::translate (key));
}

juce::Colour ControlsScreen::skinColour() const
{
    // Without a record a fixed opaque blue stands in.
    return juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : 0xff3d7bffu);
}

// Walks the sections, taking each one's row count off the index until the rest fits. Row 17
// becomes 13 after MODES (4 rows) and 1 after COMBOS (12 rows), which falls inside FILTER, so the
// result is 2.
int ControlsScreen::sectionOfRow (int row) const
{
    // The inner jmax keeps the upper limit from dropping below the lower one if there were no
    // rows.
    row = juce::jlimit (0, juce::jmax (0, totalRows - 1), row);
    for (int s = 0; s < (int) sections.size(); ++s)
    {
        if (row < (int) sections[(size_t) s].rows.size())
            return s;
        row -= (int) sections[(size_t) s].rows.size();
    }
    return (int) sections.size() - 1;
}

// Sums the rows of the sections before this one. An index past the last section gives the total
// row count, which is not a valid row.
int ControlsScreen::firstRowOfSection (int section) const
{
    int first = 0;
    for (int s = 0; s < section && s < (int) sections.size(); ++s)
        first += (int) sections[(size_t) s].rows.size();
    return first;
}

float ControlsScreen::rowTop (int row) const
{
    // Above a row in section s lie s + 1 headers, s gaps and all earlier rows. Row 4, the first of
    // COMBOS, starts at 2 * 24 + 6 + 4 * 26 = 158: row 3 ends at 128, then come the gap and the
    // header.
    const auto s = (float) sectionOfRow (row);
    return (s + 1.0f) * headerHeight + s * sectionGap + (float) row * rowHeight;
}

float ControlsScreen::contentHeight() const
{
    // Counts a gap after the last section too, which leaves 6 pixels free at the end of the list.
    // The 44 rows in 7 sections make 44 * 26 + 7 * 30 = 1354.
    return (float) totalRows * rowHeight + (float) sections.size() * (headerHeight + sectionGap);
}

float ControlsScreen::maxScroll() const
{
    // At the full card height of 620 the list is 482 high, so the furthest scroll is 1354 - 482 =
    // 872. It depends on the component's size, which is why the scroll target is clamped again at
    // each change.
    return juce::jmax (0.0f, contentHeight() - listArea().getHeight());
}

// Centres the card with at least 20 pixels around it, up to 740 by 620. In a view of 1280 by 720
// it sits at (270, 50). A view less than 40 pixels wide or high gives a negative size, which paint
// treats as empty and listArea clamps to zero.
juce::Rectangle<float> ControlsScreen::cardBounds() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto cw = juce::jmin (w - 40.0f, 740.0f), ch = juce::jmin (h - 40.0f, 620.0f);
    return { (w - cw) / 2.0f, (h - ch) / 2.0f, cw, ch };
}

juce::Rectangle<float> ControlsScreen::listArea() const
{
    const auto c = cardBounds();
    // The 138 is 92 above the list for the header plus 46 below it for the footer. paint subtracts
    // the same 138 from the growing card, so the two must change together.
    return { c.getX() + 26.0f, c.getY() + 92.0f, juce::jmax (0.0f, c.getWidth() - 52.0f),
             juce::jmax (0.0f, c.getHeight() - 138.0f) };
}

juce::Rectangle<float> ControlsScreen::closeButtonBounds() const
{
    const auto c = cardBounds();
    return { c.getRight() - 50.0f, c.getY() + 20.0f, 30.0f, 30.0f };
}

int ControlsScreen::rowAt (juce::Point<float> p) const
{
    // The area is tested first because rows scrolled out of view still have positions, which may
    // lie under the card's header or footer.
    const auto list = listArea();
    if (! list.contains (p))
        return -1;
    for (int i = 0; i < totalRows; ++i)
    {
        // The inverse of the placing in paint. A point on a section header or in a gap matches no
        // row and falls through to -1.
        const auto top = list.getY() - shownScroll + rowTop (i);
        if (p.y >= top && p.y < top + rowHeight)
            return i;
    }
    return -1;
}

void ControlsScreen::scrollToSelectedHeader()
{
    // Puts the section header at the top of the list. Near the end the clamp wins, and the header
    // stays further down.
    targetScroll = juce::jlimit (0.0f, maxScroll(), rowTop (selected) - headerHeight);
}

// Moves the target by the least amount that shows the row, and leaves it alone when the row
// already fits.
void ControlsScreen::keepSelectionVisible()
{
    const auto c = rowTop (selected);
    const auto view = listArea().getHeight();
    const auto top = selected == firstRowOfSection (sectionOfRow (selected)) ? c - headerHeight : c;
    if (top < targetScroll)
        targetScroll = top;
    // Checked after the top edge, so in a list too low for both header and row, the row's bottom
    // edge wins.
    if (c + rowHeight > targetScroll + view)
        targetScroll = c + rowHeight - view;
    targetScroll = juce::jlimit (0.0f, maxScroll(), targetScroll);
}

void ControlsScreen::handlePadInput (int code)
{
    if (code == 5)
    {
        // Returns early because close() plays its own note.
        close();
        return;
    }
    if (code == 0)
    {
        // The selection stops at the first and last rows and does not wrap round.
        selected = juce::jmax (selected - 1, 0);
    }
    else if (code == 1)
    {
        selected = juce::jmin (selected + 1, totalRows - 1);
    }
    else if (code == 2)
    {
        auto s = sectionOfRow (selected);
        // From the middle of a section the first press goes to that section's own first row; only
        // from there does it step to the previous section.
        if (selected == firstRowOfSection (s) && s > 0)
            --s;
        selected = firstRowOfSection (s);
        scrollToSelectedHeader();
    }
    else if (code == 3)
    {
        const auto s = sectionOfRow (selected);
        // In the last section the selection stays where it is.
        if (s + 1 < (int) sections.size())
            selected = firstRowOfSection (s + 1);
        scrollToSelectedHeader();
    }
    if (onSound)
        onSound (84);
    keepSelectionVisible();
    repaint();
}

void ControlsScreen::close()
{
    // The guard makes repeated calls harmless: the note and onClose happen once per closing.
    if (! isVisible() || closing)
        return;
    // Set before the callbacks run, so a call back into close() from one of them returns at once.
    closing = true;
    if (onSound)
        onSound (67);
    if (onClose)
        onClose();
}

void ControlsScreen::animate (float dt)
{
    if (! isVisible())
        return;
    if (closing)
    {
        // Fading out takes about 1/7 s and fading in about 1/6 s, whatever the frame rate.
        fade = juce::jmax (fade - 7.0f * dt, 0.0f);
        if (fade <= 0.0f)
        {
            // Cleared before hiding, so that the next showing fades in and can be closed again.
            closing = false;
            setVisible (false);
            return;
        }
    }
    else
    {
        fade = juce::jmin (fade + 6.0f * dt, 1.0f);
    }
    time += dt;
    // Covers a share of the remaining distance each tick, about 23 per cent at 60 ticks a second.
    // The cap at 1 stops a long frame from overshooting the target.
    shownScroll += juce::jmin (14.0f * dt, 1.0f) * (targetScroll - shownScroll);
    // Repainted at each tick while visible, as the blinking arrow depends on time even when
    // nothing moves.
    repaint();
}

void ControlsScreen::mouseMove (const juce::MouseEvent& e)
{
    mouse = e.position;
    const auto row = rowAt (e.position);
    // Hovering selects the row but leaves targetScroll alone; scrolling here would slide the list
    // under the pointer and select yet another row. Over a header or gap the last selection stays.
    if (row >= 0 && row != selected)
        selected = row;
    repaint();
}

void ControlsScreen::mouseExit (const juce::MouseEvent&)
{
    // A point far outside the view, so the close button loses its hover colour. The selection is
    // kept.
    mouse = { -1.0e6f, -1.0e6f };
    repaint();
}

void ControlsScreen::mouseDown (const juce::MouseEvent& e)
{
    mouse = e.position;
    // A press on the dimmed surround closes just like the button. The test uses the full card,
    // even while a smaller one is still being drawn.
    if (closeButtonBounds().contains (e.position) || ! cardBounds().contains (e.position))
    {
        close();
        return;
    }
    const auto row = rowAt (e.position);
    if (row >= 0)
        selected = row;
    if (onSound)
        onSound (84);
    repaint();
}

void ControlsScreen::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A positive deltaY, wheel up, moves towards the top. Smooth devices send many small steps and
    // get 180 pixels per unit instead of 300. The selection may scroll out of sight; the next pad
    // move brings it back through keepSelectionVisible.
    targetScroll = juce::jlimit (0.0f, maxScroll(),
                                 targetScroll - wheel.deltaY * 300.0f * (wheel.isSmooth ? 0.6f : 1.0f));
    repaint();
}

void ControlsScreen::paint (juce::Graphics& g)
{
    // Eases out: a fade of 0.5 already gives 1 - 0.125 = 0.875. It drives both the strength of the
    // dim and the height of the card.
    const auto e = 1.0f - std::pow (1.0f - juce::jlimit (0.0f, 1.0f, fade), 3.0f);
    const auto skin = skinColour();

    // The dim over the whole view.
    g.setColour (juce::Colours::black.withAlpha (0.55f * e));
    g.fillRect (getLocalBounds());

    // The card grows with the fade.
    const auto full = cardBounds();
    if (full.isEmpty())
        return;
    // Only the height grows, from 90 to 100 per cent about the centre, so horizontal positions
    // equal those of the full card throughout.
    const auto card = full.withSizeKeepingCentre (full.getWidth(), (0.9f + 0.1f * e) * full.getHeight());
    const auto cx = card.getX(), cy = card.getY(), cw = card.getWidth();
    {
        juce::Path shape;
        shape.addRoundedRectangle (card, 6.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0d1c3d).withAlpha (0.94f), 0.0f, card.getY(),
                                                 juce::Colour (0xff04070f).withAlpha (0.96f), 0.0f, card.getBottom(), false));
        g.fillPath (shape);

        // The clip keeps the stripes and the glow inside the rounded corners. It ends with this
        // block, because the outline drawn next straddles the card's edge and would lose its outer
        // half.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (shape);
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        // Dark lines one pixel high, every third pixel.
        for (float y = card.getY(); y < card.getBottom(); y += 3.0f)
            g.fillRect (card.getX(), y, cw, 1.0f);
        g.setGradientFill (juce::ColourGradient (accent (0.12f), 0.0f, cy, accent (0.0f), 0.0f, cy + 90.0f, false));
        g.fillRect (card.withHeight (juce::jmin (90.0f, card.getHeight())));
    }
    g.setColour (accent (0.75f));
    g.drawRoundedRectangle (card, 6.0f, 1.2f);
    g.setColour (accent (0.22f));
    g.drawRoundedRectangle (card.reduced (5.0f), 4.0f, 1.0f);

    // The header.
    g.setFont (bodyFont (10.0f, true));
    g.setColour (accent (0.8f));
    drawFitText (g, "PAUSE", juce::Rectangle<float> (cx + 26.0f, cy + 14.0f, cw - 52.0f, 16.0f),
                 juce::Justification::centredLeft);
    const juce::Rectangle<float> titleBox (cx + 26.0f, cy + 30.0f, cw - 52.0f, 34.0f);
    g.setFont (displayFont (22.0f));
    g.setColour (skin.brighter (0.6f).withAlpha (0.35f));
    // The tinted copy 1.5 pixels lower goes first, so the white title covers it and leaves a
    // coloured lower edge.
    drawFitText (g, "CONTROLS", titleBox.translated (0.0f, 1.5f), juce::Justification::centredLeft);
    g.setColour (juce::Colours::white);
    drawFitText (g, "CONTROLS", titleBox, juce::Justification::centredLeft);
    g.setColour (accent (0.35f));
    g.fillRect (cx + 26.0f, cy + 70.0f, cw - 52.0f, 1.0f);

    // The close button (at its place on the full card, where the mouse finds it).
    const auto closeBox = closeButtonBounds().translated (0.0f, cy - full.getY());
    const bool overClose = closeButtonBounds().contains (mouse);
    g.setColour (overClose ? juce::Colour (0xffe0404f) : juce::Colours::white.withAlpha (0.07f));
    g.fillRoundedRectangle (closeBox, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    const auto x = closeBox.reduced (9.0f);
    g.drawLine (x.getX(), x.getY(), x.getRight(), x.getBottom(), 1.6f);
    g.drawLine (x.getRight(), x.getY(), x.getX(), x.getBottom(), 1.6f);

    // The list, clipped and shifted by the shown scroll.
    const auto list = listArea().translated (0.0f, cy - full.getY())
                          .withHeight (juce::jmax (0.0f, card.getHeight() - 138.0f));
    // Leaves 10 pixels on the right, where the scroll bar takes the last 3.
    const auto rw = list.getWidth() - 10.0f;
    const int selectedSection = sectionOfRow (selected);
    {
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (list.toNearestInt());
        const auto originY = list.getY() - shownScroll;
        // The flat index of the next row, carried across sections to match selected and rowTop.
        int flat = 0;
        for (int s = 0; s < (int) sections.size(); ++s)
        {
            const auto& section = sections[(size_t) s];
            const bool holdsSelection = s == selectedSection;
            // Here flat is still the section's first row, and the header lies directly above it.
            const auto headerTop = originY + rowTop (flat) - headerHeight;
            if (headerTop < list.getBottom() && headerTop + headerHeight > list.getY())
            {
                const auto title = ::translate (section.title);
                auto font = displayFont (9.5f);
                font.setExtraKerningFactor (0.06f);
                // The font must be final before the title is measured, since the rule beside it
                // starts where the measured width ends.
                font = fontForText (font, title);
                g.setFont (font);
                g.setColour (holdsSelection ? skin.brighter (0.5f) : accent (0.55f));
                const auto titleWidth = juce::jmin (list.getWidth() * 0.6f, font.getStringWidthFloat (title) + 2.0f);
                const juce::Rectangle<float> box (list.getX() + 4.0f, headerTop, titleWidth, headerHeight);
                drawFitTextPlain (g, title, box, juce::Justification::centredLeft);
                g.setColour (accent (holdsSelection ? 0.35f : 0.15f));
                const auto ruleX = box.getRight() + 8.0f;
                if (ruleX < list.getRight())
                    g.fillRect (ruleX, headerTop + headerHeight * 0.5f, list.getRight() - ruleX, 1.0f);
            }

            for (const auto& row : section.rows)
            {
                const auto top = originY + rowTop (flat);
                const bool isSelected = flat == selected;
                // Advanced before the skip below; otherwise the rows after a hidden one would be
                // drawn in the wrong place.
                ++flat;
                if (top >= list.getBottom() || top + rowHeight <= list.getY())
                    continue;
                if (isSelected)
                {
                    const juce::Rectangle<float> box (list.getX(), top + 2.0f, rw, 22.0f);
                    // The byte casts select the 0 to 255 form of withAlpha rather than the 0 to 1
                    // form: 0x8c is 140, about 55 per cent, fading to 5 per cent at the right.
                    g.setGradientFill (juce::ColourGradient (skin.withAlpha ((juce::uint8) 0x8c), box.getX(), 0.0f,
                                                             skin.withAlpha ((juce::uint8) 0x0d), box.getRight(), 0.0f, false));
                    g.fillRoundedRectangle (box, 4.0f);
                    g.setColour (juce::Colour (0x999fc6ffu));
                    g.drawRoundedRectangle (box, 4.0f, 1.0f);
                    // The arrow shows for 0.6 s of every 0.9 s.
                    if (std::fmod (time, 0.9f) < 0.6f)
                    {
                        juce::Path arrow;
                        const auto ax = list.getX() + 8.0f, ay = top + rowHeight * 0.5f;
                        arrow.addTriangle (ax, ay - 4.0f, ax, ay + 4.0f, ax + 6.0f, ay);
                        g.setColour (juce::Colours::white);
                        g.fillPath (arrow);
                    }
                }

                g.setFont (bodyFont (11.5f, true));
                g.setColour (isSelected ? juce::Colours::white : juce::Colour (0xffafcfff));
                drawTranslated (g, keyLabel (row.key),
                                { list.getX() + 22.0f, top, 0.4f * rw, rowHeight }, juce::Justification::centredLeft);

                g.setFont (bodyFont (11.3f, false));
                g.setColour (juce::Colours::white.withAlpha (isSelected ? 0.95f : 0.7f));
                // The key column takes 40 per cent of the row width and the description starts at
                // 42, so a gap always separates them.
                const auto descX = list.getX() + 22.0f + 0.42f * rw;
                drawTranslated (g, ::translate (row.description),
                                { descX, top, juce::jmax (0.0f, list.getX() + rw - 6.0f - descX), rowHeight },
                                juce::Justification::centredLeft);
            }
        }
    }

    // The scroll bar.
    const auto greatest = maxScroll();
    // Nothing to scroll means no bar, and the test also keeps the division by greatest below from
    // meeting zero.
    if (greatest > 0.0f && list.getHeight() > 0.0f)
    {
        const juce::Rectangle<float> track (list.getRight() - 3.0f, list.getY(), 3.0f, list.getHeight());
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (track);
        const auto lh = list.getHeight();
        // The thumb is to the list as the list is to its content: 482 * 482 / 1354, about 172
        // pixels on the full card. It is kept to at least 24 so it stays visible, but never longer
        // than the track.
        const auto thumb = juce::jmin (lh, juce::jmax (lh * lh / (greatest + lh), 24.0f));
        const auto at = juce::jlimit (0.0f, 1.0f, shownScroll / greatest);
        g.setColour (accent (0.8f));
        // The thumb travels only lh - thumb, so at the furthest scroll it ends flush with the
        // track.
        g.fillRect (track.getX(), track.getY() + (lh - thumb) * at, 3.0f, thumb);
    }

    // The footer.
    g.setColour (accent (0.2f));
    g.fillRect (cx + 26.0f, card.getBottom() - 38.0f, cw - 52.0f, 1.0f);
    g.setFont (bodyFont (9.5f, true));
    g.setColour (juce::Colours::white.withAlpha (0.65f));
    drawFitText (g, "UP / DOWN  items      RIGHT / LEFT  sections      WHEEL  scroll      B  back",
                 juce::Rectangle<float> (cx, card.getBottom() - 34.0f, cw, 26.0f), juce::Justification::centred);
}
