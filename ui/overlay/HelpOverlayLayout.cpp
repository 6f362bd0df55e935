/*
 * Computes the overlay's rectangles from its current size, measures the settings rows, limits
 * scrolling and puts the child components in place. Row heights depend on wrapped text, so they
 * are measured once into rowGeometry and reused until tab, size, language or text settings change.
 * The scroll limits and row tests read that cache, so it must be rebuilt before they are asked
 * about a new tab. Painted and clicked rectangles have scroll taken off, while child controls sit
 * on a content component that is moved as a whole.
 */
#include "ui/overlay/HelpOverlay.h"

#include <cmath>

#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"
#include "ui/overlay/WrappedText.h"

// Where everything on the overlay sits. All numbers are pixels of the overlay, which covers the main view.

namespace
{
float floored (float v) noexcept { return juce::jmax (0.0f, v); }
}

// Margins are 48 px at the sides, 40 above and 36 below: an overlay of 1000 by 700 gives 904 by
// 624, with its bottom at 664.
juce::Rectangle<float> HelpOverlay::contentArea() const
{
    return { 48.0f, 40.0f, floored ((float) getWidth() - 96.0f), floored ((float) getHeight() - 76.0f) };
}

// Ends 104 px above the content's bottom, which leaves 12 px before the buttons in the bottom
// line. At an overlay height of 700 it runs from 192 to 560.
juce::Rectangle<float> HelpOverlay::listArea() const
{
    const auto c = contentArea();
    // Not floored: a very low overlay has a list of negative height that shows nothing.
    return { 48.0f, 192.0f, c.getWidth(), c.getBottom() - 296.0f };
}

juce::Rectangle<float> HelpOverlay::searchBoxArea() const
{
    const auto c = contentArea();
    const float w = juce::jmin (0.34f * c.getWidth(), 420.0f);
    // Ends 8 px left of the search button, which starts 202 px from the content's right edge.
    return { c.getRight() - 210.0f - w, 62.0f, w, 38.0f };
}

juce::Rectangle<float> HelpOverlay::nextButtonArea() const
{
    const auto c = contentArea();
    return { c.getRight() - 120.0f, c.getBottom() - 34.0f, 120.0f, 32.0f };
}

juce::Rectangle<float> HelpOverlay::tabArea (int i) const
{
    // Seven tabs with six gaps of 10 px: a content width of 904 gives (904 - 60) / 7, about 120.6
    // each.
    const float tabW = (contentArea().getWidth() - 60.0f) / 7.0f;
    return { 48.0f + (float) i * (tabW + 10.0f), 132.0f, floored (tabW), 48.0f };
}

// The row's place on the overlay at the current scroll, without its heading. Rows start 4 px below
// the list's top at 192, and 16 px on the right stay free for the scrollbar. An index with no
// geometry gets evenly spaced rows instead.
juce::Rectangle<float> HelpOverlay::rowArea (int i) const
{
    const float rowW = floored (contentArea().getWidth() - 16.0f);
    if (juce::isPositiveAndBelow (i, (int) rowGeometry.size()))
    {
        const auto& g = rowGeometry[(size_t) i];
        return { 48.0f, 196.0f + g.y + g.headingHeight - scroll, rowW, g.height };
    }
    return { 48.0f, 196.0f + (float) i * rowPitch - scroll, rowW, rowPitch - 6.0f };
}

juce::Rectangle<float> HelpOverlay::labelArea (int i) const
{
    const auto row = rowArea (i);
    // Labels take 40 % of the row, at most 400 px, and the controls start here.
    // layoutSettingsPage() works out the same x, and the width returned below equals textW in
    // rebuildRowGeometry(); change all three together or text will not fit its column.
    const float valueX = 48.0f + juce::jmin (0.4f * row.getWidth(), 400.0f);
    const float x = juce::jmin (valueX - 16.0f, 48.0f) + 10.0f;
    return { x, row.getY(), floored (valueX - 84.0f), row.getHeight() };
}

// Measures each row of the tab and stacks them from y = 0. Returns false when the cached result
// still holds and true after a rebuild.
bool HelpOverlay::rebuildRowGeometry()
{
    const float v = listArea().getHeight();
    // Aims at five rows in view but not below 72 px each: a list 368 high gives floor(73.6) = 73.
    rowPitch = juce::jmax (72.0f, std::floor (v / 5.0f));

    const auto tabRows = rowsOfTab (tab);
    const float contentW = contentArea().getWidth();
    // Holds what the measured heights depend on. Anything new that affects text size or width has
    // to be added, or old heights stay in use.
    const juce::String key = juce::String (tab) + "|" + juce::String (juce::roundToInt (contentW)) + "|"
                             + juce::String (juce::roundToInt (v)) + "|" + juce::String (currentLanguage.load()) + "|"
                             + juce::String (juce::roundToInt (1000.0f * LookState::textScale * LookState::textBoost)) + "|"
                             + (LookState::boldText ? "1" : "0");
    if (key == geometryKey && rowGeometry.size() == tabRows.size())
        return false;

    geometryKey = key;
    ++geometryBuilds;
    rowGeometry.clear();
    rowText.clear();
    const float textW = floored (floored (juce::jmin (0.4f * (contentW - 16.0f), 400.0f) - 16.0f) - 20.0f);
    float sum = 0.0f;
    for (const int r : tabRows)
    {
        const auto& row = rows[(size_t) r];
        RowGeometry g;
        RowText text;
        g.headingHeight = row.heading != nullptr ? 30.0f : 0.0f;

        // Each text keeps the font it was fitted to and is laid out once, here.
        const auto fit = [textW] (const char* english, juce::Font font, int maxLines, float minScale, float& fontHeight,
                                  float& height, int& lines, juce::TextLayout& layout)
        {
            const auto shown = ::translate (english);
            const auto fitted = fitTextToWidth (shown, font, textW, maxLines, minScale);
            fontHeight = fitted.fontHeight;
            height = fitted.textHeight;
            lines = juce::jmax (1, fitted.lines);
            // Text that fits on one line is laid out with practically no width limit, so a
            // rounding difference cannot wrap it after all.
            layout = layoutWrappedText (shown, font, juce::Colours::white, lines > 1 ? textW : 1.0e6f);
        };
        fit (row.label, bodyFont (16.0f, true), 2, 0.8f, g.labelFontHeight, g.labelHeight, g.labelLines, text.label);
        fit (row.help, bodyFontPlain (14.5f, false), 9, 0.85f, g.helpFontHeight, g.helpHeight, g.helpLines, text.help);

        // 12 px above the label, 4 between the texts and 12 below: a label of 20 and a help text
        // of 36 need 84.
        float least = g.labelHeight + 12.0f + 4.0f + g.helpHeight + 12.0f;
        if (row.kind == SettingsRowKind::buttons && row.controls.size() >= 5)
            least = juce::jmax (least, 86.0f);
        if (row.kind == SettingsRowKind::colourWheel || row.kind == SettingsRowKind::liveMeters)
            least = juce::jmax (least, 100.0f);
        g.height = juce::jmax (std::ceil (least), rowPitch - 6.0f);
        g.y = sum;
        sum += g.height + g.headingHeight + 6.0f;
        rowGeometry.push_back (g);
        rowText.push_back (std::move (text));
    }
    return true;
}

//==============================================================================
// The scroll model.

float HelpOverlay::maxScroll() const
{
    float contentEnd = 0.0f;
    if (! rowGeometry.empty())
    {
        const auto& last = rowGeometry.back();
        contentEnd = last.y + last.headingHeight + last.height + 6.0f;
    }
    // Room for the preview below a row: 8 + 330 + 6, as in selectRowOf(). Rows ending at 900 in a
    // list of 368 scroll by 532, or by 876 with a preview.
    const float extra = (selectedRow >= 0 || previewRow >= 0) ? 344.0f : 0.0f;
    const float over = std::ceil (contentEnd + extra - listArea().getHeight());
    return over > 0.0f ? over : 0.0f;
}

// Moves scrollTarget by the least that brings the row and its heading into view. The bottom is
// tested last, so for a row taller than the list the lower end shows.
void HelpOverlay::ensureRowVisible (int i)
{
    if (! juce::isPositiveAndBelow (i, (int) rowGeometry.size()))
        return;
    const auto& g = rowGeometry[(size_t) i];
    const float v = listArea().getHeight();
    if (scrollTarget > g.y)
        scrollTarget = g.y;
    const float bottom = g.y + g.headingHeight + g.height + 6.0f;
    if (bottom > scrollTarget + v)
        scrollTarget = bottom - v;
    scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget);
}

bool HelpOverlay::isRowFullyVisible (int i, float s) const
{
    if (! juce::isPositiveAndBelow (i, (int) rowGeometry.size()))
        return false;
    const auto& g = rowGeometry[(size_t) i];
    // Works from the scroll value passed in, so callers can ask about the target before the list
    // gets there. The heading is not counted, and half a pixel of tolerance absorbs rounding.
    const float top = 196.0f + g.y + g.headingHeight - s;
    return top >= 191.5f && top + g.height <= 192.0f + listArea().getHeight() + 0.5f;
}

int HelpOverlay::firstVisibleRow (float s) const
{
    for (size_t i = 0; i < rowGeometry.size(); ++i)
        if (196.0f + rowGeometry[i].y + rowGeometry[i].headingHeight - s >= 191.5f)
            return (int) i;
    // With every row above the edge the last one is returned, and 0 when there are none, so
    // callers must still check the index on an empty tab.
    return rowGeometry.empty() ? 0 : (int) rowGeometry.size() - 1;
}

//==============================================================================
// Placing the children.

void HelpOverlay::updateChildVisibility()
{
    const bool onSettings = open && page == 17;
    const bool listMode = onSettings && searchText.isEmpty();

    padReadings.setVisible (listMode && tab == 5);
    // Hides the controls of all tabs first, because those of the tab just left would otherwise
    // stay on screen. Only the shown tab's are then switched on, and only while no search is
    // active.
    for (auto* c : allRowControls())
        c->setVisible (false);
    if (listMode)
        for (const int r : rowsOfTab (tab))
            for (auto* c : rows[(size_t) r].controls)
                c->setVisible (true);
    for (auto* c : std::initializer_list<juce::Component*> { &restoreDefaultsButton, &openSaveFolderButton, &searchBox, &searchButton })
        c->setVisible (onSettings);
    layoutSettingsPage();
}

// Also called for size, tab and scroll changes, so it must give the same result when run twice.
// Geometry comes first because the placement below reads it.
void HelpOverlay::layoutSettingsPage()
{
    rebuildRowGeometry();

    const auto list = listArea();
    padReadings.setBounds (list.toNearestInt());
    searchBox.setBounds (searchBoxArea().toNearestInt());
    styleSearchBox();
    const auto content = contentArea();
    searchButton.setBounds (juce::Rectangle<float> (content.getRight() - 202.0f, 62.0f, 118.0f, 38.0f).toNearestInt());

    const bool listMode = open && page == 17 && searchText.isEmpty();
    const float rowW = floored (content.getWidth() - 16.0f);
    const float valueX = 48.0f + juce::jmin (0.4f * rowW, 400.0f);
    const float colW = floored (48.0f + rowW - valueX);

    auto place = [] (juce::Component* c, juce::Rectangle<float> onOverlay)
    {
        // The row controls are children of the list content, which starts 4 px below the viewport's top.
        c->setBounds (onOverlay.translated (-48.0f, -192.0f).toNearestInt());
    };

    const auto tabRows = rowsOfTab (tab);
    std::vector<juce::TextButton*> tabButtons;
    for (size_t r = 0; r < tabRows.size(); ++r)
    {
        const auto& row = rows[(size_t) tabRows[r]];
        // These tops do not include scroll: listContent is moved by it further down, and taking it
        // off here too would shift the controls twice.
        float top = 196.0f + (float) r * rowPitch, h = rowPitch - 6.0f;
        if (r < rowGeometry.size())
        {
            top = 196.0f + rowGeometry[r].y + rowGeometry[r].headingHeight;
            h = rowGeometry[r].height;
        }
        // Centres controls 44 px high, with at least 10 px above and below: a row of 67 gives 11.5
        // and 44, a row of 50 gives 10 and 30.
        const float t = juce::jmax (10.0f, (h - 44.0f) / 2.0f);
        const float bh = floored (h - 2.0f * t);
        const auto n = row.controls.size();

        for (auto* c : row.controls)
        {
            c->setVisible (listMode);
            if (auto* b = dynamic_cast<juce::TextButton*> (c))
                tabButtons.push_back (b);
        }

        auto oneLine = [&]
        {
            // Equal widths with 6 px gaps: three buttons in a 500 px column get (500 - 12) / 3,
            // about 162.7 each.
            const float w = floored ((colW - 6.0f * (float) (n - 1)) / (float) n);
            for (size_t i = 0; i < n; ++i)
                place (row.controls[i], { valueX + (float) i * (w + 6.0f), top + t, w, bh });
        };

        switch (row.kind)
        {
            case SettingsRowKind::toggle:
                // Covers the whole row, label included, so a click anywhere on it reaches the
                // toggle. Like the other kinds that use front(), the row must have at least one
                // control.
                place (row.controls.front(), { 48.0f, top, rowW, h });
                break;

            case SettingsRowKind::buttons:
                if (n >= 5)
                {
                    const float areaH = floored (h - 12.0f);
                    // Rounds up, so the first line gets the odd button: 5 buttons make 3 columns,
                    // and the button with index 3 starts the second line.
                    const size_t columns = (n + 1) / 2;
                    const float w = floored ((colW - 6.0f * (float) (columns - 1)) / (float) columns);
                    const float lineH = floored ((areaH - 6.0f) / 2.0f);
                    for (size_t i = 0; i < n; ++i)
                        place (row.controls[i], { valueX + (float) (i % columns) * (w + 6.0f),
                                                  top + 6.0f + (float) (i / columns) * (lineH + 6.0f), w, lineH });
                }
                else
                {
                    oneLine();
                }
                break;

            case SettingsRowKind::slider:
                // The two hue sliders are recognised by the address of the setting they edit. They
                // start 10 px further in and are 12 px taller than other sliders.
                if (row.value == &settings->visHue || row.value == &settings->bgHue)
                    place (row.controls.front(), { valueX + 10.0f, top + t - 6.0f, floored (floored (colW - 80.0f) - 10.0f), bh + 12.0f });
                else
                    place (row.controls.front(), { valueX, top + t, floored (colW - 70.0f), bh });
                break;

            case SettingsRowKind::colourWheel:
            case SettingsRowKind::liveMeters:
                place (row.controls.front(), { valueX, top + 3.0f, colW, floored (h - 6.0f) });
                break;

            case SettingsRowKind::custom:
            case SettingsRowKind::skinStepper:
            case SettingsRowKind::hatStepper:
                if (row.shape == SettingsRowShape::toggleText)
                    place (row.controls.front(), { valueX, top + t, colW, bh });
                else if (row.shape == SettingsRowShape::choice || row.shape == SettingsRowShape::actions)
                    oneLine();
                else
                {
                    // The order in controls is not the order on screen: 0 is the left end, 1 the
                    // right end and 2 fills the middle with 8 px gaps. stepSelectedRow() relies on
                    // 0 and 1 being back and forward.
                    place (row.controls[0], { valueX, top + t, 40.0f, bh });
                    if (n > 1)
                        place (row.controls[1], { valueX + colW - 40.0f, top + t, 40.0f, bh });
                    if (n > 2)
                        place (row.controls[2], { valueX + 48.0f, top + t, floored (colW - 96.0f), bh });
                }
                break;
        }
    }

    listViewport.setBounds (list.toNearestInt());
    listViewport.setVisible (listMode);
    float contentEnd = 0.0f;
    if (! rowGeometry.empty())
        contentEnd = rowGeometry.back().y + rowGeometry.back().headingHeight + rowGeometry.back().height + 6.0f;
    // This offset is what scrolls the row controls, so a change of scroll shows on them only after
    // this has run.
    listContent.setBounds (0, -juce::roundToInt (scroll), listViewport.getWidth(), juce::roundToInt (contentEnd + rowPitch));

    // One text height for every button of the tab, so that a row of short words matches a row of long ones.
    float fontH = 1000.0f;
    const float factor = LookState::textScale * LookState::textBoost;
    for (auto* b : tabButtons)
    {
        // Uses the bounds set above, so this loop has to follow the placement.
        const float bh = (float) b->getHeight(), bw = (float) b->getWidth();
        const float size = juce::jmin (15.0f, 0.5f * bh);
        auto font = juce::Font (bodyTypeface (true)).withHeight (juce::jlimit (0.1f, 10000.0f, factor * 1.12f * size));
        font.setHorizontalScale (1.06f);
        font.setExtraKerningFactor (0.03f);
        float l = juce::jlimit (0.1f, 10000.0f, juce::jmin (0.62f * bh, font.getHeight()));
        const auto text = ::translate (b->getButtonText());
        const float width = fontForText (font.withHeight (l), text).getStringWidthFloat (text);
        // Long text shrinks to fit with 6 px free on each side, but to no less than 80 %: text 120
        // wide in a 100 px button wants 88 / 120 = 0.73 and gets 0.8.
        if (width > bw - 12.0f && width > 0.0f)
            l *= juce::jmax (0.8f, (bw - 12.0f) / width);
        fontH = juce::jmin (fontH, l);
    }
    for (auto& row : rows)
        for (auto* c : row.controls)
            if (auto* b = dynamic_cast<juce::TextButton*> (c))
            {
                if (row.tab == tab && fontH < 999.0f)
                    b->getProperties().set ("fontH", fontH);
                else
                    b->getProperties().remove ("fontH");
            }

    const auto bottom = content.getBottom();
    restoreDefaultsButton.setBounds (juce::Rectangle<float> (48.0f, bottom - 92.0f, 220.0f, 38.0f).toNearestInt());
    openSaveFolderButton.setBounds (juce::Rectangle<float> (280.0f, bottom - 92.0f, 220.0f, 38.0f).toNearestInt());
}

void HelpOverlay::resized()
{
    layoutSettingsPage();
}
