// What the pad menus draw over the view: the TOGGLE MENU over the SCREEN, the legend of where the pad's focus is
// (stick-well rings, the touchpad lock's glow and focus frame, the knob zone's frame, marks and hold arc), the
// stuck-stick card and the tags beside the stick wells.

#include "ui/editor/QSMainView.h"

#include "input/screens/ButtonNames.h"
#include "input/menus/KnobZonesModel.h"
#include "input/screens/StickHints.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

namespace
{
// Shrinks the distance of each colour channel from 255 to the share keep and leaves alpha alone: 1
// changes nothing, 0 gives white. With keep at 2/3, a channel of 0 becomes 85.
juce::Colour towardWhite (juce::Colour c, float keep)
{
    const auto f = [keep] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) v) * keep); };
    return juce::Colour (f (c.getRed()), f (c.getGreen()), f (c.getBlue()), c.getAlpha());
}

void ring (juce::Graphics& g, juce::Rectangle<float> r, float thickness) { g.drawEllipse (r, thickness); }

void frame (juce::Graphics& g, juce::Rectangle<float> r, float corner, float thickness)
{
    g.drawRoundedRectangle (r, corner, thickness);
}

// createDashedStroke returns the outline of the dashes, already width thick, so the result is
// filled rather than stroked. The colour is the one the caller has set on g.
void dashed (juce::Graphics& g, const juce::Path& shape, float dash, float gap, float width)
{
    juce::Path out;
    const float pattern[2] { dash, gap };
    juce::PathStrokeType (width).createDashedStroke (out, shape, pattern, 2);
    g.fillPath (out);
}

// The stroke is centred on its outline, so pulling the outline in by 0.5 keeps nearly all of it
// inside r: a 1.2 line sticks out by 0.1 instead of 0.6.
void insetFrame (juce::Graphics& g, juce::Rectangle<float> r, float corner, float thickness)
{
    g.drawRoundedRectangle (r.reduced (0.5f), corner, thickness);
}
}

// The order is the stacking order, so the stuck-stick card lies on top. Each part checks for
// itself whether it has anything to show.
void QSMainView::paintPadMenus (juce::Graphics& g)
{
    paintPadLegend (g);
    paintToggleMenu (g);
    paintStickTags (g);
    paintStuckStickHint (g);
}

//==============================================================================

void QSMainView::paintToggleMenu (juce::Graphics& g)
{
    // The menu is drawn from playState, padMenu and the sliders' current values; nothing is
    // changed here, so a repaint can happen at any moment.
    if (! playState.toggleMenuOpen)
        return;
    const juce::Colour ink (inkColour());
    const juce::Colour accent = settings.highContrast ? juce::Colour (0xffffe600u) : juce::Colour (lookRecord.skinColour).brighter (0.3f);
    // The pulse runs between 0.2 and 1, which takes the marker's halo below from an alpha of 0.044
    // to 0.22.
    const float p = 0.6f + 0.4f * std::sin (5.0f * lookRecord.time);

    // The picked item on the controller.
    const auto marker = knobMarkerBounds (padMenu.picked);
    g.setColour (accent.withAlpha (0.22f * p));
    ring (g, marker.expanded (4.0f), 6.0f);
    g.setColour (accent.withAlpha (0.95f));
    ring (g, marker, 2.5f);

    // Panel.
    const auto panel = toggleMenuBounds().toFloat();
    g.setColour (juce::Colour (0xff06080du));
    g.fillRoundedRectangle (panel, 10.0f);
    g.setColour (accent.withAlpha (0.55f));
    insetFrame (g, panel, 10.0f, 1.2f);

    // Title, status or idle line, footer.
    const float innerX = panel.getX() + 10.0f, innerW = panel.getWidth() - 20.0f;
    // The title row shrinks with a low panel, leaving the 6 units of margin above and below.
    const float rowH = std::min (panel.getHeight() - 12.0f, 18.0f);
    const float rowY = panel.getY() + 6.0f;
    g.setColour (accent);
    g.setFont (displayFont (9.0f));
    drawFitText (g, "TOGGLE MENU", juce::Rectangle<float> (innerX, rowY, innerW * 0.3f, rowH), juce::Justification::centredLeft);

    // The title takes the left 30 percent and the status box starts at 62 percent, so the two
    // cannot overlap.
    const juce::Rectangle<float> statusBox (innerX + innerW * 0.62f, rowY, innerW * 0.38f, rowH);
    g.setFont (bodyFont (8.5f, true));
    if (padMenu.statusTime > 0.0f && padMenu.status.isNotEmpty())
    {
        // The message stays at full strength until statusTime falls below 0.5, then fades: at 0.25
        // it has half its alpha.
        g.setColour (accent.brighter (0.3f).withMultipliedAlpha (std::min (2.0f * padMenu.statusTime, 1.0f)));
        drawFitTextPlain (g, padMenu.status, statusBox.toNearestInt(), juce::Justification::centredRight);
    }
    else
    {
        g.setColour (ink.withAlpha (0.5f));
        drawFitText (g, "L3 + R3  =  BACK TO THE STICKS", statusBox, juce::Justification::centredRight);
    }

    const float innerBottom = panel.getBottom() - 6.0f;
    // The footer gets at most what the title row leaves. In a panel 40 high the row takes 18, so
    // 40 - 12 - 18 leaves the footer 10 instead of 15.
    const float footH = std::min (innerBottom - (rowY + rowH), 15.0f);
    drawHintLine (g, "D-PAD / L-STICK  MOVE      R-STICK UP / DOWN  TUNE      HOLD A  ON / OFF      B  CLOSE",
                  { innerX, innerBottom - footH, innerW, footH }, juce::Justification::centred, ink.withAlpha (0.92f));

    // Grip headers.
    const auto c0 = toggleMenuCellBounds (0), c1 = toggleMenuCellBounds (1), c4 = toggleMenuCellBounds (4),
               c5 = toggleMenuCellBounds (5), c8 = toggleMenuCellBounds (8), c9 = toggleMenuCellBounds (9);
    const float headerY = ToggleMenuModel::cellArea (panel).getY();
    g.setColour (ink.withAlpha (0.25f));
    g.setFont (bodyFont (7.5f, true));
    drawFitText (g, "LEFT GRIP", juce::Rectangle<float> (c0.getX(), headerY, 80.0f, 14.0f), juce::Justification::centredLeft);
    drawFitText (g, "RIGHT GRIP", juce::Rectangle<float> (c5.getRight() - 80.0f, headerY, 80.0f, 14.0f), juce::Justification::centredRight);

    // Dashed connectors from the grips to their MIX pills.
    g.setColour (ink.withAlpha ((juce::uint8) 0x24));
    juce::Path left, right;
    // The left line runs from the top of cell 1 to the bottom of pill 8, and the right one mirrors
    // it with cell 4 and pill 9. A change to the cell numbering must be carried over here.
    left.startNewSubPath (c1.getRight() - 10.0f, c1.getY());
    left.lineTo (c8.getX() + 12.0f, c8.getBottom());
    right.startNewSubPath (c4.getX() + 10.0f, c4.getY());
    right.lineTo (c9.getRight() - 12.0f, c9.getBottom());
    dashed (g, left, 3.0f, 3.0f, 1.0f);
    dashed (g, right, 3.0f, 3.0f, 1.0f);

    // Cells.
    for (int i = 0; i < 10; ++i)
    {
        const auto cell = toggleMenuCellBounds (i);
        // Items 0 to 7 are knobs and 8 and 9 the MIX pills, which get a one-line layout and have
        // no on/off state.
        const bool picked = i == padMenu.picked, mix = i >= 8;
        g.setColour (picked ? accent.withAlpha ((juce::uint8) 0x29) : ink.withAlpha ((juce::uint8) 0x0a));
        g.fillRoundedRectangle (cell, 7.0f);
        if (picked)
        {
            // The flash is a wash over the picked cell whose strength follows padMenu.flash. It is
            // drawn before the frame and the text, so neither is covered.
            if (padMenu.flash > 0.0f)
            {
                g.setColour (ink.withAlpha (0.28f * padMenu.flash));
                g.fillRoundedRectangle (cell, 7.0f);
            }
            g.setColour (accent.withAlpha (0.55f + 0.45f * p));
            insetFrame (g, cell, 7.0f, 1.6f);
        }

        const auto inner = cell.reduced (mix ? 7.0f : 8.0f, mix ? 4.0f : 6.0f);
        // The mix test comes first, so knobOn is not asked about items 8 and 9.
        const bool off = ! mix && ! knobOn (i);
        auto& slider = menuSlider (i);
        // The slider formats its own value, so the menu shows the same text as the slider would.
        const auto valueText = slider.getTextFromValue (slider.getValue());
        const auto nameColour = picked ? ink : juce::Colour (0xffaab2c4u);
        auto valueColour = picked ? ink : ink.withAlpha ((juce::uint8) 0xcc);
        if (off)
            valueColour = valueColour.withMultipliedAlpha (0.45f);

        // Bar, gap and text share the inner height, and each is limited to what remains, so none
        // goes negative. For a knob with 30 units, the bar takes 5, the gap 3 and the text 22.
        const float barH = std::min (inner.getHeight(), mix ? 4.0f : 5.0f);
        const float rest = inner.getHeight() - barH;
        const float textH = rest - std::min (rest, mix ? 1.0f : 3.0f);
        if (mix)
        {
            g.setColour (nameColour);
            g.setFont (displayFont (7.0f));
            drawFitText (g, menuItemName (i), juce::Rectangle<float> (inner.getX(), inner.getY(), inner.getWidth() * 0.6f, textH),
                         juce::Justification::centredLeft);
            g.setColour (valueColour);
            g.setFont (bodyFont (9.5f, true));
            drawFitTextPlain (g, valueText, juce::Rectangle<float> (inner.getX() + inner.getWidth() * 0.6f, inner.getY(),
                                                                    inner.getWidth() * 0.4f, textH).toNearestInt(),
                              juce::Justification::centredRight);
        }
        else
        {
            // The name takes the upper 42 percent of the text height and the value the rest.
            const float nameH = textH * 0.42f;
            auto nameBox = juce::Rectangle<float> (inner.getX(), inner.getY(), inner.getWidth(), nameH);
            if (off)
            {
                // The 30 units taken from the name are the badge's 26 plus a gap of 4. The lower
                // limit keeps the width from going negative in a very narrow cell.
                nameBox.setWidth (std::max (0.0f, nameBox.getWidth() - 30.0f));
                const juce::Rectangle<float> badge (inner.getRight() - 26.0f, nameBox.getCentreY() - 6.0f, 26.0f, 12.0f);
                g.setColour (juce::Colour (0xff5a1f27u));
                g.fillRoundedRectangle (badge, 6.0f);
                g.setColour (ink.withAlpha ((juce::uint8) 0xd9));
                g.setFont (bodyFont (7.5f, true));
                drawFitText (g, "OFF", badge, juce::Justification::centred);
            }
            g.setColour (nameColour);
            g.setFont (displayFont (7.5f));
            drawFitText (g, menuItemName (i), nameBox, juce::Justification::centredLeft);
            g.setColour (valueColour);
            g.setFont (bodyFont (12.5f, true));
            drawFitTextPlain (g, valueText, juce::Rectangle<float> (inner.getX(), inner.getY() + nameH, inner.getWidth(),
                                                                    textH - nameH).toNearestInt(),
                              juce::Justification::centredLeft);
        }

        const juce::Rectangle<float> bar (inner.getX(), inner.getBottom() - barH, inner.getWidth(), barH);
        // A negative progress means that no hold is to be shown. MIX pills always get -1, since
        // holding has nothing to switch there.
        const float progress = picked && ! mix ? padMenu.holdA.progress() : -1.0f;
        if (progress >= 0.0f)
        {
            // Hold progress replaces the value bar.
            const bool on = knobOn (i);
            g.setColour (juce::Colour (0xff0b0d14u));
            // An opaque base first hides the name and value already drawn, then the tint grows
            // over it from left to right. At a progress of 0.5 half the cell is tinted.
            g.fillRoundedRectangle (cell.reduced (1.0f), 7.0f);
            // The colour tells what the hold will lead to, not the present state: red for a knob
            // that is on and will go off, green for the reverse.
            g.setColour (juce::Colour (on ? 0xffe0404fu : 0xff2a9d6au).withAlpha (0.55f));
            g.fillRoundedRectangle ({ cell.getX() + 1.0f, cell.getY() + 1.0f, (cell.getWidth() - 2.0f) * progress,
                                      cell.getHeight() - 2.0f }, 7.0f);
            g.setColour (ink);
            g.setFont (bodyFont (8.5f, true));
            drawFitText (g, on ? "KEEP HOLDING = OFF" : "KEEP HOLDING = ON", cell, juce::Justification::centred);
            continue;
        }
        g.setColour (ink.withAlpha ((juce::uint8) 0x14));
        g.fillRoundedRectangle (bar, 2.0f);
        g.setColour (accent.withAlpha ((juce::uint8) (picked ? 255 : 153)));
        // The filled part is at least as wide as the bar is high, so a value at the minimum still
        // shows a small mark.
        g.fillRoundedRectangle (bar.withWidth (std::max (bar.getWidth() * menuProportion (i), barH)), 2.0f);
    }
}

//==============================================================================

void QSMainView::paintPadLegend (juce::Graphics& g)
{
    // What gets drawn depends on zoneMode: below 0 at most the stick-well rings, at 1 the touchpad
    // lock, otherwise a knob zone. The first two cases return early, so code added at the end runs
    // for knob zones only.
    const bool contrast = settings.highContrast;
    const juce::Colour skin (lookRecord.skinColour);
    const juce::Colour yellow (0xffffe600u);
    // This pulse runs between 0.3 and 1, so the marks that follow it dim but do not vanish.
    const float m = 0.65f + 0.35f * std::sin (5.0f * lookRecord.time);
    const auto legend = contrast ? yellow : towardWhite (skin, 2.0f / 3.0f);
    const auto well = contrast ? yellow : towardWhite (skin, 0.7142857f);
    // The centres of the two stick wells in the view's coordinates. The knob zone's dashed
    // outlines further down use them too, with the same radius of 67.
    const juce::Point<float> centres[2] { { 470.0f, 525.0f }, { 850.0f, 525.0f } };

    // The stick wells while the sticks play.
    if (inputModeBadge() == 0 && ! playState.bigScreen)
        for (auto c : centres)
        {
            // The faint ring covers radii 67 to 71 and the thin bright one is centred on 67, so it
            // marks the inner edge of the glow.
            g.setColour (well.withAlpha ((juce::uint8) 0x29));
            ring (g, { c.x - 69.0f, c.y - 69.0f, 138.0f, 138.0f }, 4.0f);
            g.setColour (well.withAlpha ((juce::uint8) 0x8c));
            ring (g, { c.x - 67.0f, c.y - 67.0f, 134.0f, 134.0f }, 1.4f);
        }

    const int mode = playState.zoneMode;
    if (mode < 0)
        return;
    const float flash = padMenu.flashLevel;

    if (mode == 1)
    {
        const auto lock = contrast ? yellow : juce::Colour (accentColour());
        const auto r = screenArea().expanded (12.0f).expanded (8.0f);
        // The glow is made of four frames, 3 thick and 3 apart, so their edges meet without
        // overlapping. The corner radius grows by the same 3 per step, which keeps the corners
        // concentric with the main frame at 18.
        for (int n = 4; n >= 1; --n)
        {
            g.setColour (lock.withAlpha ((0.05f + 0.05f * flash) * m));
            frame (g, r.expanded (3.0f * (float) n), 18.0f + 3.0f * (float) n, 3.0f);
        }
        g.setColour (lock.withAlpha (0.9f * m));
        frame (g, r, 18.0f, 3.0f);

        const int page = settings.page;
        if (page == 2 && systemPage.isVisible())
        {
            const auto list = systemFocusList();
            const int i = padMenu.systemFocus;
            // The focus index is kept apart from the list, which is fetched anew on each paint, so
            // it is checked against the current size before use.
            if (i >= 0 && i < (int) list.size())
            {
                // A component's bounds are relative to its parent; adding the page's position
                // brings them into this view's coordinates.
                const auto b = list[(size_t) i]->getBounds().toFloat() + systemPage.getPosition().toFloat();
                // The frame is cut to the page plus 4 units, and a control entirely outside that
                // area gets none.
                const auto shown = b.getIntersection (systemPage.getBounds().toFloat().expanded (4.0f));
                if (! shown.isEmpty())
                {
                    g.setColour (legend);
                    frame (g, shown.expanded (3.0f), 8.0f, 2.5f);
                }
            }
        }

        juce::String text;
        if (page == 2)
        {
            // An edit target changes what the directions do, so the help follows it: 0 to 5 are
            // the EQ bands, shown as 1 to 6, then 6 the compressor and 7 the limiter. Other values
            // give the general help of the page.
            const int e = eqEditTarget;
            if (e == 7) text = "LIMITER CEILING: LEFT / RIGHT   A DONE";
            else if (e == 6) text = "COMP AMOUNT: LEFT / RIGHT   A DONE";
            else if (e >= 0 && e <= 5)
                text = "EQ BAND " + juce::String (e + 1) + ":  LEFT / RIGHT FREQ   UP / DOWN GAIN   X / Y WIDTH   A DONE";
            else text = "D-PAD MOVE   A PRESS   L1 / R1 PAGES   TOUCHPAD EXIT";
        }
        else if (page == 3)
            text = "UP / DOWN SONGS   A PLAY / PAUSE   L1 / R1 PAGES   TOUCHPAD EXIT";
        else
            text = "LEFT / RIGHT VIEWS   UP / DOWN COLORS   A FULL   Y 4-UP   TOUCHPAD EXIT";
        paintScreenPanel (g, text, legend.getARGB(), page != 2 && page != 3);
        return;
    }

    // A knob zone.
    const int other = mode == 0 ? 2 : 0;
    const auto zone = zoneFrameBounds (mode);
    // At the height of a flash and pulse the fill reaches 0.2 + 0.1 = 0.3; the clamp keeps the
    // alpha valid if the flash level goes beyond 1.
    g.setColour (legend.withAlpha (juce::jlimit (0.0f, 1.0f, 0.2f * flash + 0.1f * m)));
    g.fillRoundedRectangle (zone, 18.0f);
    g.setColour (legend.withAlpha (0.9f * m));
    frame (g, zone, 18.0f, 3.0f);

    g.setColour (juce::Colour (inkColour()).withAlpha ((juce::uint8) 0x29));
    {
        juce::Path p;
        // The zone that is not in use and both stick wells go into one path and are dashed
        // faintly, as places the focus can go to next.
        p.addRoundedRectangle (zoneFrameBounds (other), 18.0f);
        for (auto c : centres)
            p.addEllipse (c.x - 67.0f, c.y - 67.0f, 134.0f, 134.0f);
        dashed (g, p, 6.0f, 6.0f, 1.2f);
    }

    // Each zone keeps its own pick, index 0 for the left and 1 for the right, so a change of zone
    // does not lose the other one's place.
    const int picked = padMenu.zonePicked[mode == 2 ? 1 : 0];
    const int mixItem = mode == 0 ? 8 : 9;
    g.setColour (legend.withAlpha ((juce::uint8) 0x59));
    // The zone's MIX knob gets a thin ring only while it is not picked, because the pick is marked
    // more strongly below. The pill is treated the same way, in the left zone alone.
    if (picked != mixItem)
        ring (g, knobMarkerBounds (mixItem), 1.2f);
    const auto pill = mediaPillRect (false).expanded (4.0f);
    if (mode == 0 && picked != KnobZonesModel::pillId)
        frame (g, pill, pill.getHeight() / 2.0f, 1.2f);

    if (picked == KnobZonesModel::pillId)
    {
        g.setColour (legend.withAlpha (0.22f * m));
        // A corner radius of half the height gives the pill round ends. The halo is 3 units larger
        // on every side, so its radius grows by 3 as well.
        frame (g, pill.expanded (3.0f), pill.getHeight() / 2.0f + 3.0f, 5.0f);
        g.setColour (legend);
        frame (g, pill, pill.getHeight() / 2.0f, 2.5f);
    }
    else
    {
        // The picked knob wears the same halo and ring sizes as the picked item of the toggle
        // menu.
        const auto mk = knobMarkerBounds (picked);
        g.setColour (legend.withAlpha (0.22f * m));
        ring (g, mk.expanded (4.0f), 6.0f);
        g.setColour (legend);
        ring (g, mk, 2.5f);

        const float progress = padMenu.zoneHoldA.progress();
        // Holding switches knobs 0 to 7 only, and a negative progress means there is no hold to
        // draw.
        if (progress >= 0.0f && picked < 8)
        {
            juce::Path arc;
            const float radius = mk.getWidth() / 2.0f + 7.0f;
            // JUCE measures these angles clockwise from the top, so a progress of 0.25 draws the
            // arc from twelve to three o'clock. The radius lies 7 units outside the marker to keep
            // the arc clear of its ring.
            arc.addCentredArc (mk.getCentreX(), mk.getCentreY(), radius, radius, 0.0f, 0.0f,
                               juce::MathConstants<float>::twoPi * progress, true);
            g.setColour (juce::Colour (knobOn (picked) ? 0xe6e0404fu : 0xe62a9d6au));
            g.strokePath (arc, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }

    juce::String first, help;
    if (picked == KnobZonesModel::pillId)
    {
        first = zoneItemName (picked);
        help = "A PRESS   L-STICK / D-PAD PICK   L1 / R1 ZONES   B STICKS";
    }
    else
    {
        // The pill was handled above because it has no slider to ask for a value; the items that
        // arrive here are knobs or MIX items.
        auto& s = menuSlider (picked);
        first = ::translate (menuItemName (picked)) + "  " + s.getTextFromValue (s.getValue());
        help = "L-STICK / D-PAD PICK   R-STICK UP / DOWN TURN   X DEFAULT   HOLD A ON / OFF   L1 / R1 ZONES   B STICKS";
    }
    // The line break separates the pick and its value from the button help.
    paintScreenPanel (g, first + "\n" + help, legend.getARGB(), false);
}

//==============================================================================

void QSMainView::paintStuckStickHint (juce::Graphics& g)
{
    // Written as a negated comparison, the time test also rejects NaN. The hint further needs
    // button hints switched on and a clear play screen, without the big screen or an open panel.
    if (! (stuckHintTime > 0.0f) || ! settings.buttonHints || ! isPlayScreenClear() || playState.bigScreen || isAnyPanelOpen())
        return;
    const auto card = stuckHintBounds();
    // Leaves early when the area being repainted does not touch the card, sparing the transparency
    // layer. The 4 extra units allow for drawing at the card's edge.
    if (! g.clipRegionIntersects (card.expanded (4.0f).getSmallestIntegerContainer()))
        return;
    const int stick = juce::jlimit (0, 1, stuckHintStick);
    // A negative result means that no button toggles this stick, so there would be nothing to tell
    // the user to click.
    const int bit = buttonForStickToggle (stick);
    if (bit < 0)
        return;

    const double now = juce::Time::getMillisecondCounterHiRes();
    // Two fades are multiplied: in over 180 ms from stuckHintStart, out while stuckHintTime is
    // below 0.5. Either 90 ms after the start with plenty of time left, or long after it with 0.25
    // left, the opacity is 0.5.
    const float opacity = juce::jlimit (0.0f, 1.0f, (float) ((now - stuckHintStart) / 180.0)) * std::min (2.0f * stuckHintTime, 1.0f);
    if (opacity <= 0.0f)
        return;

    juce::Graphics::ScopedSaveState save (g);
    juce::Path clip;
    clip.addRoundedRectangle (screenArea(), 16.0f);
    g.reduceClipRegion (clip);
    // The layer fades the card as one picture; separate alphas would let overlapping shapes show
    // through each other. The early returns all lie above this point, so the layer is always
    // closed by the matching call at the end.
    g.beginTransparencyLayer (opacity);

    const juce::Colour first (LookState::themeLight), second (LookState::themeDark), skin (lookRecord.skinColour);
    const float x = card.getX(), y = card.getY(), w = card.getWidth();
    g.setColour (second.withAlpha ((juce::uint8) 0x6b));
    g.fillRoundedRectangle (card, 12.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 0x59));
    g.drawRoundedRectangle (card, 12.0f, 1.0f);

    // The stick icon: clicked in and let out 1.25 times a second, with a ring at the end of each press.
    const float t = lookRecord.time;
    // s goes from 0, stick out, to 1, fully pressed, and back in each cycle; the cosine makes it
    // slow down at both ends.
    const float s = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * 1.25f * t);
    const juce::Point<float> c (x + 48.0f, y + 50.0f);
    g.setColour (second.withAlpha (0.8f));
    g.fillEllipse (c.x - 30.0f, c.y - 30.0f, 60.0f, 60.0f);
    g.setColour (first.withAlpha (0.35f));
    g.drawEllipse (c.x - 30.0f, c.y - 30.0f, 60.0f, 60.0f, 1.5f);
    const float phase = std::fmod (1.25f * t, 1.0f);
    if (phase > 0.82f)
    {
        // k runs from 0 to 1 over the last 18 percent of the cycle, while the ring widens and
        // fades. At phase 0.91, k is 0.5, the radius 29 and the alpha 0.3.
        const float k = (phase - 0.82f) / 0.18f;
        g.setColour (skin.withAlpha (0.6f * (1.0f - k)));
        const float r = 22.0f + 14.0f * k;
        g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, 2.0f);
    }
    const float capR = 20.0f - 3.0f * s;
    g.setColour (first.withAlpha (0.9f));
    // Pressing shrinks the cap from radius 20 to 17 and moves its centre from 4 above to 5 below
    // the middle of the well. The inner circle must use the same shift to stay on the cap.
    g.fillEllipse (c.x - capR, c.y - capR + 9.0f * s - 4.0f, 2.0f * capR, 2.0f * capR);
    g.setColour (second.withAlpha (0.6f));
    g.drawEllipse (c.x - capR * 0.6f, c.y - capR * 0.6f + 9.0f * s - 4.0f, capR * 1.2f, capR * 1.2f, 1.5f);

    g.setColour (first.withAlpha ((juce::uint8) 0xf2));
    g.setFont (bodyFont (13.0f, true));
    drawFitText (g, stick == 0 ? "LEFT STICK IS STUCK" : "RIGHT STICK IS STUCK",
                 juce::Rectangle<float> (x + 106.0f, y + 12.0f, w - 116.0f, 22.0f), juce::Justification::centredLeft);
    g.setFont (bodyFont (12.0f, true));
    // The button name is put in after translation, so the look-up sees the fixed phrase with its
    // placeholder. A %2 in the translated text is removed.
    const auto line = ::translate ("CLICK %1 TO UNSTICK IT").replace ("%1", StickHints::genericButtonName (bit)).replace ("%2", {});
    drawHintTokens (g, localizeButtonNames (line), { x + 106.0f, y + 34.0f, w - 116.0f, 24.0f }, juce::Justification::centredLeft, first);
    g.setColour (first.withAlpha ((juce::uint8) 0x99));
    g.setFont (bodyFont (10.0f, true));
    drawFitText (g, "TIP: STUCK HOLDS YOUR SPOT, SPRING SNAPS BACK TO THE MIDDLE",
                 juce::Rectangle<float> (x + 106.0f, y + 62.0f, w - 116.0f, 18.0f), juce::Justification::centredLeft);
    // The layer has to end before the saved graphics state is restored, which happens when save
    // goes out of scope.
    g.endTransparencyLayer();
}

void QSMainView::paintStickTags (juce::Graphics& g)
{
    // Draws a chip with the button's name and a word beside it for each stick, and makes the tag
    // of a stuck stick bounce while its flash lasts.
    if (! canShowStuckHint())
        return;
    const juce::Colour first (LookState::themeLight), second (LookState::themeDark), skin (lookRecord.skinColour);
    const float t = lookRecord.time;
    const float bounce = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * 1.7f * t);

    for (int stick = 0; stick < 2; ++stick)
    {
        const int bit = buttonForStickToggle (stick);
        const bool right = stick == 1;
        const auto tag = stickTagBounds (right);
        // Skips this stick alone, so the other tag is still drawn when one has no button or lies
        // outside the repaint area.
        if (bit < 0 || ! g.clipRegionIntersects (tag.expanded (6.0f, 4.0f).getSmallestIntegerContainer()))
            continue;
        const bool stuck = pad.stickStuck[(size_t) stick];
        const float flash = stickTagFlash[(size_t) stick];
        // The highlight needs both a running flash and a stuck stick. It is full from a flash of
        // 0.4 upwards and falls with it below that: 0.2 gives 0.5.
        const float hi = flash > 0.0f && stuck ? std::min (flash / 0.4f, 1.0f) : 0.0f;
        const auto word = ::translate (hi > 0.0f ? "TO UNSTICK" : (stuck ? "UNSTICK" : "STICK"));
        const auto name = buttonLabelForFamily (StickHints::genericButtonName (bit), padLabelFamily.load(), padTouchpadLabelKind.load());

        const auto base = bodyFont (10.0f, true);
        // The widths are measured at height 10, and fitTag answers with the tag's width and a font
        // height on that same scale.
        const auto fit = StickHints::fitTag (fontForText (base, name).getStringWidthFloat (name),
                                             fontForText (base, word).getStringWidthFloat (word));
        const auto font = base.withHeight (base.getHeight() * fit.fontHeight / 10.0f);
        // The name is measured again because the font may have been scaled since; the chip's width
        // has to match the final size.
        const float nameW = fontForText (font, name).getStringWidthFloat (name);
        // When the width is fitted, the right tag keeps its left edge and the left tag its right
        // edge.
        const auto box = right ? tag.withWidth (fit.width) : tag.withLeft (tag.getRight() - fit.width);
        const float F = hi > 0.0f ? bounce : 0.0f;

        if (hi > 0.0f)
        {
            g.setColour (skin.withAlpha (0.28f * hi));
            g.fillRoundedRectangle (box.expanded (2.0f, 1.0f), 10.0f);
        }
        const float J = std::max (11.0f, 1.3f * font.getHeight());
        // The chip is the name's width plus 5 units on either side and sits 1 unit above the
        // middle; the bounce lifts it by up to 2 more.
        const juce::Rectangle<float> chip (box.getX() + 4.0f, box.getCentreY() - 1.0f - J / 2.0f - 2.0f * F, nameW + 10.0f, J);
        if (hi > 0.0f)
        {
            g.setColour (second.withAlpha (0.45f * hi));
            g.fillRoundedRectangle (chip.expanded (2.0f), J / 2.0f + 2.0f);
        }
        // An idle chip has an alpha of 0.55 and a fully highlighted one 0.95, which dips to about
        // 0.78 at the top of the bounce.
        g.setColour (first.withAlpha ((1.0f - 0.18f * F) * (0.55f + 0.4f * hi)));
        g.fillRoundedRectangle (chip, J / 2.0f);
        g.setColour (juce::Colour (0xff101420u));
        g.setFont (fontForText (font, name));
        g.drawText (name, chip, juce::Justification::centred, false);

        g.setColour (first.withAlpha (0.55f + 0.45f * hi));
        g.setFont (fontForText (font, word));
        // The word gets what is left of the box 8 units past the chip, with zero as the lower
        // limit in case the name fills the tag.
        g.drawText (word, juce::Rectangle<float> (chip.getRight() + 8.0f, box.getY(), std::max (0.0f, box.getRight() - chip.getRight() - 8.0f), box.getHeight()),
                    juce::Justification::centredLeft, false);
    }
}
