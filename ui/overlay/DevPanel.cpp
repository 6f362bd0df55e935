/*
 * Runs a panel of developer items grouped into sections, with its layout, input, animation and
 * painting. The measured row tops and heights are the shared base: refreshLayout fills them, and
 * painting, hit testing and scrolling derive their rectangles from them. Two kinds of number must
 * not be mixed: a row counts the shown items of the current section, while an item index points
 * into the full list, and visibleRows maps one to the other. Mouse and pad input lead to the
 * items' callbacks through activate, stepChoice or a menu. The regular tick eases the scroll, runs
 * the timers and finishes a close that has begun.
 */
#include "ui/overlay/DevPanel.h"

#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/LookState.h"
#include "ui/overlay/WrappedText.h"

#include <cmath>

namespace
{
using Rect = juce::Rectangle<float>;

const juce::Colour white (0xffffffff), red (0xffe0404f), hintGrey (0xff7d8699);

// A getter that was not set counts as false, so an item without one can still be drawn.
bool getterTrue (const std::function<bool()>& f) { return f && f(); }

/** The widest space-separated word of the text in the font. */
float widestWord (const juce::String& text, const juce::Font& font)
{
    float widest = 0.0f;
    for (const auto& word : juce::StringArray::fromTokens (text, " ", {}))
        widest = juce::jmax (widest, font.getStringWidthFloat (word));
    return widest;
}
}

// The width serves the control's box and also the room left for the label, so a change here
// rewraps the row texts. The arrows of a Choice are drawn at fixed offsets that fit its 190
// pixels.
int devControlWidth (int kind)
{
    switch (kind)
    {
        case DevItemKind::Toggle: return 84;
        case DevItemKind::Choice: return 190;
        case DevItemKind::Confirm: return 124;
        case DevItemKind::Menu: return 230;
        default: return 96;
    }
}

// Row heights build on this value too. The arrows of a Choice, 30 pixels high with a 3 pixel
// inset, fill the 36 exactly, as the 26 pixel knob of a Toggle does the 32.
int devControlHeight (int kind)
{
    return kind == DevItemKind::Choice || kind == DevItemKind::Menu ? 36 : 32;
}

// Rows grow with the text scale but never shrink below 58 pixels, and they stop growing at a
// factor of 1.3, which is 75.4 pixels.
float devRowMinHeight()
{
    return juce::jlimit (1.0f, 1.3f, LookState::textScale * LookState::textBoost) * 58.0f;
}

// Lays the text out from the left and then moves each line for centred or right alignment. With a
// width of 200 and a line of 120 the spare room is 80, so a centred line moves by 40 and a right
// aligned one by 80.
juce::TextLayout layoutWrapped (const juce::String& text, const juce::Font& font, juce::Colour colour, float width,
                                juce::Justification justification)
{
    width = juce::jmax (8.0f, width);
    auto layout = layoutWrappedText (text, fontForText (font, text), colour, width);
    if (! justification.testFlags (juce::Justification::left))
        for (int i = 0; i < layout.getNumLines(); ++i)
        {
            auto& line = layout.getLine (i);
            const auto span = line.getLineBoundsX();
            const float spare = width - span.getLength();
            const float shift = justification.testFlags (juce::Justification::right) ? spare : spare / 2.0f;
            // Subtracting the line's own start makes the shift count from the left edge, wherever
            // the layout had put the line.
            line.lineOrigin.x += shift - span.getStart();
        }
    return layout;
}

// Looks for the largest size at which the text fits, first on one line and then wrapped, before it
// goes smaller. A large wrapped text is therefore preferred to a small single line.
void drawFitWrapped (juce::Graphics& g, const juce::String& text, Rect box, juce::Font font, juce::Colour colour,
                     juce::Justification justification, int maxLines)
{
    if (text.isEmpty() || box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;
    font = fontForText (font, text);
    // Up to eleven sizes are tried, each 8 percent smaller than the last. The tenth reduction
    // leaves about 43 percent of the height, so a 20 pixel font ends near 8.7.
    for (int shrink = 0; shrink <= 10; ++shrink)
    {
        if (font.getHeight() <= box.getHeight() + 0.5f && font.getStringWidthFloat (text) <= box.getWidth())
        {
            g.setFont (font);
            g.setColour (colour);
            g.drawText (text, box, justification, false);
            return;
        }
        // A size is passed over while one word alone is wider than the box, because wrapping would
        // then have to split that word.
        if (maxLines > 1 && widestWord (text, font) <= box.getWidth())
        {
            const auto layout = layoutWrapped (text, font, colour, box.getWidth(), justification);
            float widest = 0.0f;
            for (const auto& line : layout)
                widest = juce::jmax (widest, line.getLineBoundsX().getLength());
            // The half pixel of tolerance keeps rounding in the measurements from rejecting a text
            // that just fits.
            if (layout.getNumLines() <= maxLines && layout.getHeight() <= box.getHeight() + 0.5f
                && widest <= box.getWidth() + 0.5f)
            {
                float y = box.getY();
                if (justification.testFlags (juce::Justification::verticallyCentred))
                    y += (box.getHeight() - layout.getHeight()) / 2.0f;
                else if (justification.testFlags (juce::Justification::bottom))
                    y += box.getHeight() - layout.getHeight();
                drawTextLayoutInColour (g, layout, { box.getX(), y }, colour);
                return;
            }
        }
        // Leaving before the next reduction means the fallback uses the last size that was tried.
        if (shrink == 10)
            break;
        font.setHeight (juce::jlimit (0.1f, 10000.0f, 0.92f * font.getHeight()));
    }
    g.setFont (font);
    g.setColour (colour);
    // Nothing fitted, so the framework may squeeze the glyphs to 85 percent of their width and
    // shorten what is still too long. The line count is raised to at least one for it.
    g.drawFittedText (text, box.toNearestInt(), justification, juce::jmax (1, maxLines), 0.85f);
}

//==============================================================================

DevPanel::DevPanel()
{
    setVisible (false);
}

DevPanel::~DevPanel() = default;

// A panel that is fading out is still visible but already counts as closed.
bool DevPanel::isOpen() const { return isVisible() && ! closing; }

// Only starts the fade; tick hides the component once the fade reaches zero, so ticks must go on
// after this call. The callback runs at once, before the fade, and a second call during the fade
// is ignored, so each close reports once.
void DevPanel::close()
{
    if (closing || ! isVisible())
        return;
    closing = true;
    armedConfirm = -1;
    if (onClose)
        onClose();
}

juce::String DevPanel::shownLabel (const Item& item) const
{
    // The live text is joined on before translating, so the translation sees the whole line. It is
    // fetched anew on each call and may differ between two calls.
    return ::translate (item.liveText ? item.label + "   " + item.liveText() : item.label);
}

// Gives the item indices of the current section in list order. The visibility callbacks run on
// each call, so the result can change between calls and callers have to check their row against
// the fresh list.
std::vector<int> DevPanel::visibleRows() const
{
    // With no valid section the name is empty, and then only items without a section name match.
    const juce::String section = juce::isPositiveAndBelow (currentSection, sections.size()) ? sections[currentSection]
                                                                                          : juce::String();
    std::vector<int> rows;
    for (int i = 0; i < (int) items.size(); ++i)
    {
        const auto& item = items[(size_t) i];
        if (item.section == section && (! item.isShown || item.isShown()))
            rows.push_back (i);
    }
    return rows;
}

// Measuring wrapped text is costly and this runs on every tick and paint, so the inputs are
// gathered into a key and the old rows are kept while it stays the same. The key covers the
// section, width, language, text scale and the translated labels.
void DevPanel::refreshLayout()
{
    const auto rows = visibleRows();
    const float W = (float) getWidth();
    juce::String key;
    key << currentSection << "|" << (int) W << "|" << currentLanguage.load() << "|"
        << juce::String (LookState::textScale * LookState::textBoost);
    std::vector<juce::String> labels;
    labels.reserve (rows.size());
    for (int i : rows)
    {
        // The labels are kept for the measuring below, so the key and the heights come from the
        // same live text.
        labels.push_back (shownLabel (items[(size_t) i]));
        key << "|" << labels.back();
    }
    if (key == layoutKey && rowTops.size() == rows.size())
        return;

    layoutKey = key;
    rowTops.clear();
    rowHeights.clear();
    float top = 0.0f;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const auto& item = items[(size_t) rows[r]];
        const int kind = item.kind;
        // This is the room between the text's left edge at 190 and the control, less a gap. For a
        // width of 800 and a Toggle it is 800 - 244 - 84 = 472, so the text ends at 662 and the
        // control starts at 680.
        const float Lw = juce::jmax (90.0f, W - 244.0f - (float) devControlWidth (kind));
        const float labelH = layoutWrapped (labels[r], bodyFont (15.5f, true), white, Lw, juce::Justification::topLeft).getHeight();
        const float hintH = item.hint.isEmpty() ? 0.0f
                                                : layoutWrapped (::translateTip (item.hint), bodyFontPlain (12.0f, false), white, Lw,
                                                                 juce::Justification::topLeft).getHeight();
        // The tallest of three needs wins: the texts with 24 pixels of padding, the control with
        // 20, or the minimum. A label of 19 and a hint of 15 need 19 + 24 + 15 + 3 = 61, which
        // beats both 52 for a Toggle and the unscaled minimum of 58.
        const float h = juce::jmax (labelH + 24.0f + (hintH > 0.0f ? hintH + 3.0f : 0.0f),
                                    (float) devControlHeight (kind) + 20.0f, devRowMinHeight());
        rowTops.push_back (top);
        rowHeights.push_back (h);
        top += h + 8.0f;
    }
}

// Turns a measured row into panel coordinates. The list starts 72 pixels down and moves up by the
// scroll now shown, not by its target, so clicks land on what the eye sees during a glide.
Rect DevPanel::rowBounds (int row) const
{
    const float W = (float) getWidth();
    float top, h;
    if (juce::isPositiveAndBelow (row, (int) rowTops.size()) && row < (int) rowHeights.size())
    {
        top = rowTops[(size_t) row];
        h = rowHeights[(size_t) row];
    }
    else
    {
        // A row that has not been measured gets an estimate, as if it and the rows above it had
        // the minimum height.
        h = devRowMinHeight();
        top = (h + 8.0f) * (float) row;
    }
    return { 172.0f, 72.0f + top - scrollShown, juce::jmax (0.0f, W - 196.0f), h };
}

Rect DevPanel::controlBounds (int row) const
{
    const auto rows = visibleRows();
    // A row outside the list is treated as a plain run button, so the result still has a usable
    // size.
    const int kind = juce::isPositiveAndBelow (row, (int) rows.size()) ? items[(size_t) rows[(size_t) row]].kind : DevItemKind::Run;
    const auto r = rowBounds (row);
    const float cw = (float) devControlWidth (kind), ch = (float) devControlHeight (kind);
    // The control ends 12 pixels inside the row, whose right edge is at the panel's width minus
    // 24.
    const float R = (float) getWidth() - 36.0f;
    return { R - cw, r.getCentreY() - ch / 2.0f, cw, ch };
}

float DevPanel::maxScroll() const
{
    // The content includes the 8 pixel gap below the last row. Three rows of 58 end at 132 + 58 +
    // 8 = 198, so a list 150 high can scroll by 48.
    const float content = rowTops.empty() ? 0.0f : rowTops.back() + rowHeights.back() + 8.0f;
    return juce::jmax (0.0f, content - listHeight());
}

int DevPanel::rowAt (juce::Point<float> p) const
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // The strip on the right belongs to the scroll bar, and rows scrolled beyond the list's top or
    // bottom must not catch clicks there.
    if (p.x < 172.0f || p.x >= W - 12.0f || p.y < 72.0f || p.y >= H - 40.0f || p.x >= W - 24.0f)
        return -1;
    // The visible items can change after the last measuring, so the search stays within the
    // shortest of the three lists. A point in the gap between two rows finds none.
    const int n = (int) juce::jmin (rowTops.size(), rowHeights.size(), visibleRows().size());
    for (int t = 0; t < n; ++t)
    {
        const auto r = rowBounds (t);
        if (p.y >= r.getY() && p.y < r.getBottom())
            return t;
    }
    return -1;
}

int DevPanel::sectionAt (juce::Point<float> p) const
{
    // The rectangles repeat those that paint draws: 46 high in steps of 52, so the 6 pixels
    // between two sections hit nothing.
    for (int i = 0; i < sections.size(); ++i)
        if (Rect (12.0f, 72.0f + 52.0f * (float) i, 150.0f, 46.0f).contains (p))
            return i;
    return -1;
}

void DevPanel::scrollBy (float delta)
{
    // Only the target moves; tick lets the shown position follow it.
    scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget + delta);
}

void DevPanel::selectSection (int index)
{
    const int n = juce::jmax (1, sections.size());
    // Wraps around at both ends. With five sections, -1 gives (5 - 1) % 5 = 4 and 5 gives 0. The
    // count is at least one, so an empty list does not divide by zero.
    currentSection = (n + index % n) % n;
    armedConfirm = -1;
    selectedRow = 0;
    // Setting both values makes the new section start at the top at once, without gliding there
    // from the old position.
    scrollShown = scrollTarget = 0.0f;
    refreshLayout();
    sound (81);
    repaint();
}

// Moves the scroll target just far enough to show the selected row. The bottom edge is tested
// last, so for a row taller than the list its lower end wins.
void DevPanel::ensureSelectedVisible()
{
    if (! juce::isPositiveAndBelow (selectedRow, (int) rowTops.size()) || selectedRow >= (int) rowHeights.size())
        return;
    const float top = rowTops[(size_t) selectedRow], h = rowHeights[(size_t) selectedRow];
    const float listH = listHeight();
    if (top < scrollTarget)
        scrollTarget = top;
    if (top + h > listH + scrollTarget)
        scrollTarget = top + h - listH;
    scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget);
}

void DevPanel::handlePadInput (int code)
{
    // Turns on the selection frame, which the next mouse press turns off again.
    padNavigation = true;
    // The rows must be measured before the selection moves, because ensureSelectedVisible reads
    // their tops and heights.
    refreshLayout();
    const int rows = (int) visibleRows().size();
    switch (code)
    {
        case 0:
            selectedRow = juce::jmax (selectedRow - 1, 0);
            ensureSelectedVisible();
            sound (84);
            break;
        case 1:
            // An empty section keeps row 0: there is nothing below to move to.
            selectedRow = juce::jmax (0, juce::jmin (selectedRow + 1, rows - 1));
            ensureSelectedVisible();
            sound (84);
            break;
        case 2: case 6: selectSection (currentSection - 1); break;
        case 3: case 7: selectSection (currentSection + 1); break;
        case 4:
            // The selection can point past the end when items have become hidden, and then nothing
            // is run.
            if (juce::isPositiveAndBelow (selectedRow, rows))
                activate (visibleRows()[(size_t) selectedRow]);
            break;
        case 5: close(); break;
        default: break;
    }
    repaint();
}

void DevPanel::stepChoice (int itemIndex, int direction)
{
    if (! juce::isPositiveAndBelow (itemIndex, (int) items.size()))
        return;
    const auto& item = items[(size_t) itemIndex];
    if (! item.options || ! item.setChoice)
        return;
    const int n = item.options().size();
    if (n == 0)
        return;
    const int cur = item.choiceIndex ? item.choiceIndex() : 0;
    // Wraps in both directions. With four options, stepping back from 0 gives (4 - 1) % 4 = 3, and
    // stepping on from 3 gives 0.
    item.setChoice ((n + (cur + direction) % n) % n);
    sound (direction < 1 ? 81 : 86);
    repaint();
}

// Carries out an item's main action. A Confirm item needs two calls in a row for the same item:
// the first arms it for three seconds, and the second runs it. Activating a different item in
// between disarms it.
void DevPanel::activate (int itemIndex)
{
    if (! juce::isPositiveAndBelow (itemIndex, (int) items.size()))
        return;
    const auto& item = items[(size_t) itemIndex];
    if (item.kind == DevItemKind::Confirm && armedConfirm != itemIndex)
    {
        armedConfirm = itemIndex;
        confirmTime = 3.0f;
        setToast ("PRESS IT AGAIN TO CONFIRM");
        sound (60);
        return;
    }
    // Disarming before the callback means that a third press has to arm the item again.
    armedConfirm = -1;
    // A Menu item with options and no action of its own steps to the next option here, which is
    // how the pad can change it without opening the menu.
    if (item.kind == DevItemKind::Choice || (item.kind == DevItemKind::Menu && item.options && ! item.onRun))
    {
        stepChoice (itemIndex, 1);
        return;
    }
    const bool toggle = item.kind == DevItemKind::Toggle;
    // The state is read before the callback flips it, so the sound tells which way the toggle is
    // going.
    sound (toggle ? (getterTrue (item.isOn) ? 74 : 86) : 79);
    if (item.onRun)
        item.onRun();
    // The item may have changed the list; read it again by index.
    if (toggle && juce::isPositiveAndBelow (itemIndex, (int) items.size()) && items[(size_t) itemIndex].isOn)
    {
        const auto& now = items[(size_t) itemIndex];
        setToast (now.label + ": " + (now.isOn() ? "ON" : "OFF"));
    }
    repaint();
}

juce::PopupMenu DevPanel::buildMenu (int itemIndex)
{
    juce::PopupMenu menu;
    if (! juce::isPositiveAndBelow (itemIndex, (int) items.size()))
        return menu;
    const auto& item = items[(size_t) itemIndex];
    if (item.fillMenu)
        item.fillMenu (menu);
    else if (item.options)
    {
        const auto opts = item.options();
        const int cur = item.choiceIndex ? item.choiceIndex() : -1;
        // Ids start at 1 because a menu reports 0 when it is dismissed; handleMenuResult takes the
        // 1 off again. Without a getter the current index is -1 and no entry is ticked.
        for (int i = 0; i < opts.size(); ++i)
            menu.addItem (i + 1, ::translate (opts[i]), true, i == cur);
    }
    return menu;
}

void DevPanel::showMenu (int itemIndex, Rect box)
{
    auto menu = buildMenu (itemIndex);
    sound (84);
    const auto screenBox = localAreaToGlobal (box.toNearestInt());
    // The menu answers later, when the panel may be gone, so the callback holds a pointer that
    // turns null. It keeps the item's index instead of a reference because the list may have
    // changed by then.
    juce::Component::SafePointer<DevPanel> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea (screenBox)
                            .withMinimumWidth (screenBox.getWidth()).withMaximumNumColumns (1),
                        [safe, itemIndex] (int result) { handleMenuResult (safe, itemIndex, result); });
}

void DevPanel::handleMenuResult (juce::Component::SafePointer<DevPanel> safe, int itemIndex, int result)
{
    auto* panel = safe.getComponent();
    if (panel == nullptr || result == 0 || ! juce::isPositiveAndBelow (itemIndex, (int) panel->items.size()))
        return;
    const auto& item = panel->items[(size_t) itemIndex];
    if (item.fillMenu)
    {
        // A menu that the item filled itself has its own ids, so the result is passed on
        // unchanged.
        if (item.onMenuPick)
            item.onMenuPick (result);
    }
    else if (item.setChoice)
        item.setChoice (result - 1);
    panel->sound (86);
    panel->repaint();
}

void DevPanel::setToast (const juce::String& text)
{
    toast = text;
    // Counted down by tick. During the last of the four seconds paint uses the remaining time as
    // the opacity, which fades the message out.
    toastTime = 4.0f;
    repaint();
}

//==============================================================================

void DevPanel::tick (float dt)
{
    const float before = fade;
    // Opening takes 1 / 5 = 0.2 seconds and closing about 0.15, whatever the frame rate.
    fade = closing ? juce::jmax (0.0f, fade - 6.5f * dt) : juce::jmin (1.0f, fade + 5.0f * dt);
    if (fade != before)
        applyFade();
    // The end of a close. The opacity and transform go back to neutral while the panel is hidden,
    // so nothing of the fade is left on the component.
    if (closing && fade <= 0.0f)
    {
        closing = false;
        setVisible (false);
        setTransform ({});
        setAlpha (1.0f);
        return;
    }
    updatePlacement();
    refreshLayout();
    // Covers a share of the remaining way that grows with the time step, about 23 percent at 60
    // ticks a second. The cap at 1 keeps a long pause between ticks from overshooting the target.
    scrollShown += juce::jmin (1.0f, 14.0f * dt) * (scrollTarget - scrollShown);
    // The easing alone would approach the target without reaching it, so the last fraction of a
    // pixel is jumped.
    if (std::abs (scrollTarget - scrollShown) < 0.3f)
        scrollShown = scrollTarget;
    if (toastTime > 0.0f)
        toastTime -= dt;
    if (confirmTime > 0.0f)
    {
        confirmTime -= dt;
        // The time for the second press has run out, so the next press arms the item afresh.
        if (confirmTime <= 0.0f)
            armedConfirm = -1;
    }
    clock += dt;
    repaint();
}

void DevPanel::applyFade()
{
    // In a window of its own the panel neither fades nor scales.
    if (ownWindow)
    {
        setAlpha (1.0f);
        setTransform ({});
        return;
    }
    // A cubic curve that starts fast, and the factor 1.15 makes the panel fully opaque early: at
    // half the fade, 1 - 0.125 = 0.875, times 1.15, is already above 1.
    const float a = 1.0f - std::pow (1.0f - fade, 3.0f);
    const float opacity = juce::jlimit (0.0f, 1.0f, 1.15f * a);
    // Opacity is compared in steps of 1 / 255, so changes too small to show do not touch the
    // component.
    if (juce::roundToInt (opacity * 255.0f) != juce::roundToInt (getAlpha() * 255.0f))
        setAlpha (opacity);
}

juce::Point<int> DevPanel::constrainPosition (juce::Point<int> p) const
{
    const auto* parent = getParentComponent();
    if (parent == nullptr)
        return p;
    // The limits use the scaled size, which is what the panel takes up in its parent. If it is
    // larger than the parent, the upper limit becomes 0 and the panel stays at the top left.
    const int w = juce::roundToInt ((float) getWidth() * panelScale), h = juce::roundToInt ((float) getHeight() * panelScale);
    return { juce::jlimit (0, juce::jmax (0, parent->getWidth() - w), p.x),
             juce::jlimit (0, juce::jmax (0, parent->getHeight() - h), p.y) };
}

void DevPanel::updatePlacement()
{
    // During a drag mouseDrag sets the position itself, and in its own window the panel has no
    // place to keep inside a parent.
    if (ownWindow || (pressed && dragging))
        return;
    const auto p = constrainPosition (getPosition());
    if (p != getPosition())
        setTopLeftPosition (p);
    applyScale();
}

void DevPanel::applyScale()
{
    if (ownWindow || std::abs (panelScale - 1.0f) < 0.001f)
    {
        setTransform ({});
        return;
    }
    // Scaling around the panel's own top left corner keeps that corner where the position says.
    // The pivot is in parent coordinates, so this has to run again after each move.
    setTransform (juce::AffineTransform::scale (panelScale, panelScale, (float) getX(), (float) getY()));
}

//==============================================================================

void DevPanel::mouseMove (const juce::MouseEvent& e)
{
    pointer = e.position;
    pointerInside = true;
    hoverSection = sectionAt (e.position);
    repaint();
}

void DevPanel::mouseExit (const juce::MouseEvent&)
{
    pointerInside = false;
    hoverSection = -1;
    repaint();
}

void DevPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    pointer = p;
    const float W = (float) getWidth(), H = (float) getHeight();
    // Clears whatever an earlier press left behind, so that at most one gesture is active. The
    // tests below go from the small targets to the large: close box, size grip, scroll bar, then
    // the rest of the panel.
    padNavigation = pressedOnRow = dragging = pressed = draggingScrollbar = resizing = false;
    refreshLayout();
    if (p.x >= W - 56.0f && p.x < W - 14.0f && p.y >= 12.0f && p.y < 54.0f)
        close();
    else if (! ownWindow && p.x >= W - 30.0f && p.x < W - 2.0f && p.y >= H - 30.0f && p.y < H - 2.0f)
    {
        scaleAtPress = panelScale;
        resizing = true;
    }
    else if (p.x >= W - 24.0f && p.x < W - 12.0f && p.y >= 72.0f && p.y < H - 40.0f && maxScroll() > 0.0f)
    {
        scrollAtPress = scrollTarget;
        draggingScrollbar = true;
    }
    else
    {
        // What this press means is still open: it becomes a move if the pointer travels far
        // enough, otherwise a click on a section or row. mouseUp decides, so nothing runs on the
        // press itself.
        pressed = true;
        positionAtPress = getPosition();
        pressedSection = sectionAt (p);
        const bool inList = p.x >= 172.0f && p.x < W - 12.0f && p.y >= 72.0f && p.y < H - 40.0f;
        pressedRow = inList ? rowAt (p) : -1;
        pressedOnRow = pressedRow >= 0;
    }
    repaint();
}

void DevPanel::mouseDrag (const juce::MouseEvent& e)
{
    pointer = e.position;
    const auto offset = e.position - e.mouseDownPosition;
    const int dx = juce::roundToInt (offset.x), dy = juce::roundToInt (offset.y);
    const float W = (float) getWidth();
    if (resizing && ! ownWindow)
    {
        const float s0 = scaleAtPress;
        // The average of both directions, relative to the panel's width, scales the size at the
        // press. With a width of 600 and a scale of 1, dragging 60 right and 60 down gives 1 + 60
        // / 600 = 1.1. The new value is only reported here; the panel's own scale is not set.
        const float s = juce::jlimit (0.6f, 1.4f, s0 * (1.0f + (float) (dx + dy) * 0.5f * s0 / juce::jmax (W * s0, 100.0f)));
        if (onScale)
            onScale (s);
        return;
    }
    if (draggingScrollbar)
    {
        const float listH = listHeight(), ms = maxScroll();
        const float thumb = juce::jmax (30.0f, listH * listH / (listH + ms));
        // Maps the thumb's free travel onto the scroll range. With a list of 400 and a range of
        // 400 the thumb is 200 long and can travel 200, so one pixel scrolls two. Setting the
        // shown position too keeps the list under the pointer without easing.
        scrollTarget = scrollShown = juce::jlimit (0.0f, ms, scrollAtPress + (float) dy * ms / juce::jmax (1.0f, listH - thumb));
        repaint();
        return;
    }
    if (ownWindow || ! pressed)
        return;
    // Small jitters stay a click. Once the limit is passed the flag holds until release, so coming
    // back to the start does not turn a move into a click.
    if (juce::roundToInt (std::hypot ((float) dx, (float) dy)) > 5)
        dragging = true;
    if (dragging)
    {
        // The offset is in the panel's unscaled units, while its position is in the parent's,
        // hence the factor. Starting from the position at the press avoids adding up rounding
        // errors.
        const auto p = constrainPosition (positionAtPress + juce::Point<int> (juce::roundToInt ((float) dx * panelScale),
                                                                             juce::roundToInt ((float) dy * panelScale)));
        setTopLeftPosition (p);
        applyScale();
        moved = true;
    }
}

void DevPanel::mouseUp (const juce::MouseEvent& e)
{
    const auto p = e.position;
    if (resizing)
    {
        resizing = false;
        if (onScaleDone)
            onScaleDone();
        return;
    }
    if (draggingScrollbar)
    {
        draggingScrollbar = false;
        return;
    }
    if (! pressed)
        return;
    pressed = false;
    if (dragging)
    {
        dragging = false;
        // Reported once at the end of a move, not for each step.
        if (moved && onMoved)
            onMoved();
        moved = false;
        return;
    }
    // A click counts only when it is released on the same section it was pressed on; the rows
    // below follow the same rule, so sliding off cancels.
    if (pressedSection >= 0 && sectionAt (p) == pressedSection)
    {
        selectSection (pressedSection);
        return;
    }
    const auto rows = visibleRows();
    if (! pressedOnRow || rowAt (p) != pressedRow || ! juce::isPositiveAndBelow (pressedRow, (int) rows.size()))
        return;
    // The clicked row becomes the selection, so pad navigation goes on from there.
    selectedRow = pressedRow;
    const int index = rows[(size_t) pressedRow];
    const auto box = controlBounds (pressedRow);
    switch (items[(size_t) index].kind)
    {
        case DevItemKind::Choice:
            // Only the left arrow steps back; a click anywhere else on the row steps forward. The
            // rectangle has to match the left arrow drawn in paintControl.
            stepChoice (index, Rect (box.getX() + 3.0f, box.getY() + 3.0f, 24.0f, 30.0f).contains (p) ? -1 : 1);
            break;
        case DevItemKind::Menu: showMenu (index, box); break;
        default: activate (index); break;
    }
}

void DevPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto p = e.position;
    // Over the section column the wheel switches sections, downwards to the next one; elsewhere it
    // scrolls the list.
    if (p.x >= 12.0f && p.x < 162.0f && p.y >= 72.0f && p.y < (float) getHeight() - 40.0f)
        selectSection (currentSection + (wheel.deltaY < 0.0f ? 1 : -1));
    else
        scrollBy (-wheel.deltaY * 420.0f * (wheel.isSmooth ? 0.6f : 1.0f));
}

//==============================================================================

void DevPanel::paint (juce::Graphics& g)
{
    static float detentShown = 0.0f;
    followWithDetents (detentShown, scrollShown, 36.0f);
    // A paint can come before the next tick, for example after a change of size, so the rows are
    // brought up to date here as well.
    refreshLayout();

    const float W = (float) getWidth(), H = (float) getHeight();
    const bool on = pointerInside;

    g.setColour (juce::Colours::black.withAlpha (0.22f));
    g.fillRoundedRectangle (2.0f, 8.0f, W - 4.0f, H - 4.0f, 18.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff141926).withAlpha (0.8f), 0.0f, 0.0f,
                                             juce::Colour (0xff0a0c13).withAlpha (0.8f), 0.0f, H, false));
    g.fillRoundedRectangle (2.0f, 2.0f, W - 4.0f, H - 4.0f, 18.0f);
    g.setColour (accent.withAlpha (0.8f));
    g.drawRoundedRectangle (2.5f, 2.5f, W - 5.0f, H - 5.0f, 18.0f, 2.0f);

    if (! ownWindow)
    {
        const bool onGrip = on && Rect (W - 30.0f, H - 30.0f, 28.0f, 28.0f).contains (pointer);
        g.setColour (white.withAlpha (onGrip || resizing ? 0.9f : 0.45f));
        for (float k : { 6.0f, 12.0f, 18.0f })
            g.drawLine (W - 2.0f - k, H - 6.0f, W - 6.0f, H - 2.0f - k, 1.6f);
    }

    g.setColour (white.withAlpha (0.04f));
    g.fillRoundedRectangle (6.0f, 4.0f, W - 12.0f, 60.0f, 12.0f);

    g.setFont (bodyFont (9.5f, true));
    g.setColour (white.withAlpha (0.45f));
    drawFitText (g, juce::String ("GLIMMERKNOLL") + "  DEV " + "v3.08",
                 Rect (230.0f, 8.0f, juce::jmax (0.0f, juce::jmax (0.0f, W - 230.0f) - 70.0f), 32.0f),
                 juce::Justification::centredRight);

    {
        // A running message takes the place of the usage line and gives it back when its time is
        // up.
        const bool showToast = toastTime > 0.0f;
        const juce::String text = showToast ? toast
                                            : juce::String (ownWindow ? "my own window: drag the title bar to move, the corner to size"
                                                                      : "grab me anywhere to move me  -  corner = size");
        const auto colour = showToast ? juce::Colour (0xff3fe0b0).withAlpha (juce::jmin (toastTime, 1.0f)) : hintGrey;
        drawFitWrapped (g, ::translate (text), Rect (22.0f, 40.0f, juce::jmax (0.0f, W - 82.0f), 22.0f), bodyFont (12.5f, true),
                        colour, juce::Justification::centredLeft, 1);
    }

    const Rect closeBox (W - 56.0f, 12.0f, 42.0f, 42.0f);
    g.setColour (on && closeBox.contains (pointer) ? red : white.withAlpha (0.08f));
    g.fillRoundedRectangle (closeBox, 10.0f);
    g.setColour (white);
    g.drawLine (W - 43.0f, 25.0f, W - 27.0f, 41.0f, 2.6f);
    g.drawLine (W - 27.0f, 25.0f, W - 43.0f, 41.0f, 2.6f);

    for (int i = 0; i < sections.size(); ++i)
    {
        const float y = 72.0f + 52.0f * (float) i;
        const bool current = i == currentSection;
        const auto face = current ? accent.darker (0.55f)
                                  : (i == hoverSection ? juce::Colour (0xff1a1f2c).brighter (0.15f) : juce::Colour (0xff1a1f2c));
        drawRaisedPanel (g, { 12.0f, y, 150.0f, 46.0f }, 10.0f, face.getARGB(), current, 0.8f);
        if (current)
        {
            g.setColour (accent);
            g.fillRoundedRectangle (12.0f, y + 8.0f, 5.0f, 30.0f, 2.5f);
        }
        int n = 0;
        // Uses the same test as visibleRows, so the number agrees with the rows that the section
        // will show.
        for (const auto& item : items)
            n += item.section == sections[i] && (! item.isShown || item.isShown()) ? 1 : 0;
        // The name gives up 30 pixels for a count of one digit and 38 for more, so the two do not
        // overlap.
        drawFitWrapped (g, ::translate (sections[i]), { 28.0f, y + 3.0f, 134.0f - (n < 10 ? 30.0f : 38.0f), 40.0f },
                        bodyFont (14.0f, true), current ? white : juce::Colour (0xffaab2c4),
                        juce::Justification::centredLeft, 2);
        g.setFont (bodyFont (11.0f, true));
        g.setColour (white.withAlpha (0.35f));
        drawFitTextPlain (g, juce::String (n), juce::Rectangle<int> (12, (int) y, 140, 46), juce::Justification::centredRight);
    }

    {
        // Restores the clip at the end of the block, so that the scroll bar and the hint line are
        // not cut off with the rows.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (Rect (172.0f, 72.0f, juce::jmax (0.0f, W - 184.0f), juce::jmax (0.0f, H - 112.0f)).getSmallestIntegerContainer());
        const auto rows = visibleRows();
        // A visibility callback may answer differently than when the rows were measured, so the
        // loop stays within the shortest list.
        const int n = (int) juce::jmin (rows.size(), rowTops.size(), rowHeights.size());
        for (int t = 0; t < n; ++t)
        {
            const auto r = rowBounds (t);
            if (r.getBottom() < 72.0f || r.getY() > H - 40.0f)
                continue;
            paintRow (g, t, rows[(size_t) t]);
        }
    }

    if (const float ms = maxScroll(); ms > 0.0f)
    {
        const float listH = listHeight();
        g.setColour (white.withAlpha ((juce::uint8) 20));
        g.fillRoundedRectangle (W - 18.0f, 72.0f, 4.0f, listH, 2.0f);
        // The same thumb length as in mouseDrag; if the two differed, the thumb would drift away
        // from the pointer. With a list and range of 400 each and a scroll of 100, it sits 100 /
        // 400 * 200 = 50 pixels down its track.
        const float thumb = juce::jmax (30.0f, listH * listH / (listH + ms));
        g.setColour (accent.withAlpha (0.8f));
        g.fillRoundedRectangle (W - 18.0f, 72.0f + scrollShown / ms * (listH - thumb), 4.0f, thumb, 2.0f);
    }

    g.setFont (bodyFont (11.5f, true));
    drawHintLine (g, "UP / DOWN items   RIGHT / LEFT sections   A select   B close   WHEEL scrolls   SHARE + OPTIONS / F12",
                  { 14.0f, H - 40.0f, W - 58.0f, 34.0f }, juce::Justification::centred, hintGrey);
}

void DevPanel::paintRow (juce::Graphics& g, int row, int itemIndex)
{
    const auto& item = items[(size_t) itemIndex];
    const auto r = rowBounds (row);
    const float W = (float) getWidth(), H = (float) getHeight();
    const bool inList = pointer.x >= 172.0f && pointer.x < W - 12.0f && pointer.y >= 72.0f && pointer.y < H - 40.0f;
    const bool hover = pointerInside && inList && r.contains (pointer);
    // The selection is framed only while the pad is in use; with the mouse the hover takes that
    // part.
    const bool sel = row == selectedRow && padNavigation;
    const bool armed = item.kind == DevItemKind::Confirm && itemIndex == armedConfirm;

    auto face = juce::Colour (armed ? 0xff3a1c24 : 0xff171b26);
    if (hover || sel)
        face = face.brighter (0.2f);
    drawRaisedPanel (g, r, 12.0f, face.getARGB(), false, 0.9f);
    if (hover || sel || armed)
    {
        const auto frame = armed ? red : accent;
        // The sine is brought into 0 to 1, so the frame's opacity swings between 0.4 and 0.7,
        // about once in 1.3 seconds.
        g.setColour (frame.withAlpha (0.4f + 0.3f * (0.5f + 0.5f * std::sin (5.0f * clock))));
        g.drawRoundedRectangle (172.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f), juce::jmax (0.0f, r.getHeight() - 1.0f),
                                12.0f, 1.8f);
    }

    paintControl (g, item, itemIndex, controlBounds (row), hover || sel);

    // This width and the fonts must equal those in refreshLayout, or the text could wrap into more
    // lines than the row has room for.
    const float Lw = juce::jmax (90.0f, W - 244.0f - (float) devControlWidth (item.kind));
    const auto label = layoutWrapped (shownLabel (item), bodyFont (15.5f, true), white, Lw, juce::Justification::topLeft);
    juce::TextLayout hint;
    if (item.hint.isNotEmpty())
        hint = layoutWrapped (::translateTip (item.hint), bodyFontPlain (12.0f, false), white, Lw, juce::Justification::topLeft);
    // Label and hint are centred as one block. With 19 and 15 pixels and the gap of 3 the block is
    // 37 high, which leaves 12 above and below in a row of 61.
    const float block = label.getHeight() + (item.hint.isNotEmpty() ? hint.getHeight() + 3.0f : 0.0f);
    const float top = r.getCentreY() - block / 2.0f;
    drawTextLayoutInColour (g, label, { 190.0f, top }, juce::Colour (item.kind == DevItemKind::Confirm ? 0xffff8a95 : 0xffffffff));
    if (item.hint.isNotEmpty())
        drawTextLayoutInColour (g, hint, { 190.0f, top + label.getHeight() + 3.0f }, juce::Colour (0xff8f98ab));
}

// Draws the control by the item's kind inside the box from controlBounds, and asks the item's
// getters for its present state on each paint. The active flag affects only the run button; the
// other kinds look at the pointer or their own state.
void DevPanel::paintControl (juce::Graphics& g, const Item& item, int itemIndex, Rect box, bool active)
{
    const float x = box.getX(), c = box.getY(), cw = box.getWidth(), ch = box.getHeight();
    const float R = x + cw, cy = box.getCentreY();
    const bool onBox = pointerInside && box.contains (pointer);
    auto optionText = [&item] (bool dashOutside)
    {
        if (! item.options)
            return juce::String();
        const auto opts = item.options();
        const int cur = item.choiceIndex ? item.choiceIndex() : 0;
        // The index comes from the item and may lie outside its options, in which case a dash
        // stands in for the text.
        return juce::isPositiveAndBelow (cur, opts.size()) ? opts[cur] : juce::String (dashOutside ? "-" : "");
    };

    switch (item.kind)
    {
        case DevItemKind::Toggle:
        {
            const bool isOn = getterTrue (item.isOn);
            drawRaisedPanel (g, box, ch / 2.0f, isOn ? 0xff2a9d6a : 0xff2a2f3d, true, 1.0f);
            // The knob keeps 3 pixels from either end: when on, it starts at the right edge minus
            // 29 and is 26 wide. The word goes into the half that the knob leaves free.
            const Rect knob (isOn ? R - ch + 3.0f : x + 3.0f, c + 3.0f, 26.0f, 26.0f);
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillEllipse (knob.translated (0.0f, 1.6f));
            g.setGradientFill (juce::ColourGradient (white, knob.getX() + 7.8f, knob.getY() + 5.2f, juce::Colour (0xffc3cad8),
                                                     knob.getX() + 26.0f, knob.getY() + 26.0f, true));
            g.fillEllipse (knob);
            drawFitWrapped (g, ::translate (isOn ? "ON" : "OFF"),
                            { isOn ? x + 3.0f : x + ch + 3.0f, c + 2.0f, cw - ch - 6.0f, ch - 4.0f }, bodyFont (11.0f, true),
                            white.withAlpha (0.9f), juce::Justification::centred, 1);
            break;
        }
        case DevItemKind::Choice:
        {
            g.setColour (juce::Colour (0xff1c2130));
            g.fillRoundedRectangle (box, 10.0f);
            g.setColour (accent.withAlpha (0.6f));
            g.drawRoundedRectangle (box, 10.0f, 1.2f);
            for (int side = 0; side < 2; ++side)
            {
                // The right arrow starts at 163 and is 24 wide, so it ends 3 pixels before the
                // control's 190, mirroring the left one.
                const Rect arrow (side == 0 ? x + 3.0f : x + 163.0f, c + 3.0f, 24.0f, 30.0f);
                g.setColour (pointerInside && arrow.contains (pointer) ? accent : white.withAlpha (0.12f));
                g.fillRoundedRectangle (arrow, 8.0f);
                const float bx = arrow.getCentreX(), by = arrow.getCentreY();
                juce::Path tri;
                if (side == 0)
                    tri.addTriangle (bx + 4.0f, by - 6.0f, bx + 4.0f, by + 6.0f, bx - 5.0f, by);
                else
                    tri.addTriangle (bx - 4.0f, by - 6.0f, bx - 4.0f, by + 6.0f, bx + 5.0f, by);
                g.setColour (white);
                g.fillPath (tri);
            }
            drawFitWrapped (g, ::translate (optionText (true)), { x + 34.0f, c + 2.0f, cw - 68.0f, ch - 4.0f }, bodyFont (13.0f, true),
                            white, juce::Justification::centred, 2);
            break;
        }
        case DevItemKind::Confirm:
        {
            const bool armed = itemIndex == armedConfirm;
            g.setColour (juce::Colour (armed ? 0xffe0404f : 0xff5a1f27));
            g.fillRoundedRectangle (box, ch / 2.0f);
            drawFitWrapped (g, ::translate (armed ? "AGAIN = YES" : "RESET"), { x + 8.0f, c + 2.0f, cw - 16.0f, ch - 4.0f },
                            bodyFont (12.0f, true), white, juce::Justification::centred, 2);
            break;
        }
        case DevItemKind::Menu:
        {
            g.setColour (juce::Colour (onBox ? 0xff252c3f : 0xff1c2130));
            g.fillRoundedRectangle (box, 10.0f);
            g.setColour (accent.withAlpha (onBox ? 1.0f : 0.6f));
            g.drawRoundedRectangle (box, 10.0f, 1.2f);
            // The item's own text comes first, and the chosen option fills in when that is absent
            // or empty.
            juce::String text = item.valueText ? item.valueText() : juce::String();
            if (text.isEmpty())
                text = optionText (true);
            drawFitWrapped (g, ::translate (text), { x + 12.0f, c + 2.0f, cw - 42.0f, ch - 4.0f }, bodyFont (13.0f, true), white,
                            juce::Justification::centredLeft, 2);
            juce::Path tri;
            tri.addTriangle (R - 23.0f, cy - 3.0f, R - 11.0f, cy - 3.0f, R - 17.0f, cy + 4.0f);
            g.setColour (white.withAlpha (0.85f));
            g.fillPath (tri);
            break;
        }
        default:
        {
            g.setColour (active ? accent : juce::Colour (0xff232a3b));
            g.fillRoundedRectangle (box, ch / 2.0f);
            // The box is narrower than the button by more than its margins need, which keeps the
            // word clear of the chevron on the right.
            drawFitWrapped (g, ::translate ("RUN"), { x + 8.0f, c + 2.0f, cw - 32.0f, ch - 4.0f }, bodyFont (12.0f, true), white,
                            juce::Justification::centred, 1);
            juce::Path chevron;
            chevron.startNewSubPath (R - 19.0f, cy - 5.0f);
            chevron.lineTo (R - 14.0f, cy);
            chevron.lineTo (R - 19.0f, cy + 5.0f);
            g.setColour (white);
            g.strokePath (chevron, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            break;
        }
    }
}
