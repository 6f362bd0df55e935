/*
 * Turns mouse, wheel, key and pad events into a shared set of verbs: move the cursor row, step or
 * press its controls, change tab or page, scroll. Pages 0 to 16 are the guide and page 17 is the
 * settings page, and the verbs branch on that. They share cursorRow, the row that keys and pad act
 * on, counted within the tab; selectedRow, the row that has preview room below it, or -1; and
 * buttonIndex, the control picked inside the cursor row. Row moves set scrollTarget and leave
 * scroll alone, while a tab change or a scrollbar drag sets both and lays the page out again.
 */
#include "ui/overlay/HelpOverlay.h"

#include <cmath>

#include "skins/locker/SkinLocker.h"

// The overlay's own mouse, wheel, key and pad handling. Presses on row controls go to the controls themselves and
// to the row click watcher; only presses on the overlay's background arrive here.

namespace
{
// Verbs bound to bare keys test this first, so Shift+Up, for one, does not move the cursor.
bool plainKey (const juce::KeyPress& key)
{
    const auto m = key.getModifiers();
    return ! (m.isShiftDown() || m.isCtrlDown() || m.isAltDown());
}

/** Reaches a button's own click handling, which the framework keeps for its subclasses. */
struct ClickThrough : juce::Button
{
    static void click (juce::Button& b)
    {
        // What a plain left click does, at once rather than from the message queue.
        (b.*(&ClickThrough::internalClickCallback)) (juce::ModifierKeys());
    }
};

// Does nothing for null, for a component that is not a button and for a disabled button, so
// callers pass controls unchecked. The click has run by the time this returns, so a repaint after
// it shows the new state.
void clickNow (juce::Component* c)
{
    if (auto* b = dynamic_cast<juce::Button*> (c))
        if (b->isEnabled())
            ClickThrough::click (*b);
}

// Tells a button that holds an on/off state from one that just performs an action; stepping treats
// a row of the first sort as a choice and the second as buttons to pick from.
bool togglesItself (const juce::Component* c)
{
    const auto* b = dynamic_cast<const juce::Button*> (c);
    return b != nullptr && b->getClickingTogglesState();
}

juce::String textOf (const juce::Component* c)
{
    const auto* b = dynamic_cast<const juce::Button*> (c);
    return b != nullptr ? b->getButtonText() : juce::String();
}

/** The first control reads "<" and the last ">": Left and Right press those two. */
bool hasArrowEnds (const SettingsRow& row)
{
    // The size test has to come first, because front() and back() are undefined on an empty row.
    return row.controls.size() >= 2 && textOf (row.controls.front()) == "<" && textOf (row.controls.back()) == ">";
}
} // namespace

bool HelpOverlay::hitTest (int, int)
{
    // While the overlay is almost faded out, clicks pass through to whatever lies beneath it.
    return fade > 0.05f;
}

void HelpOverlay::mouseMove (const juce::MouseEvent&)
{
    repaintHover();
}

void HelpOverlay::mouseExit (const juce::MouseEvent&)
{
    repaintHover();
}

// Tests the areas in a fixed order and stops at the first that takes the press: outside the card
// or on the close box, scrollbar, search results, tabs, then the guide page's own buttons.
void HelpOverlay::mouseDown (const juce::MouseEvent& e)
{
    // Cleared before the tests below because maxScroll() adds preview room while a row is
    // selected, and that decides whether the scrollbar strip takes presses.
    selectedRow = -1;
    padDriven = false;

    const auto p = e.position;
    const float w = (float) getWidth(), h = (float) getHeight();
    // The close box is 28 px square and hangs off the card's right edge: at width 1000 the card
    // ends at 976 and the box spans 936 to 964 across and 32 to 60 down.
    const float cardRight = 24.0f + juce::jmax (0.0f, w - 48.0f);
    const juce::Rectangle<float> card (24.0f, 20.0f, juce::jmax (0.0f, w - 48.0f), juce::jmax (0.0f, h - 40.0f));
    if (! card.contains (p) || juce::Rectangle<float> (cardRight - 40.0f, 32.0f, 28.0f, 28.0f).contains (p))
    {
        closeOverlay();
        return;
    }

    const auto content = contentArea();
    const auto list = listArea();
    // The strip is the rightmost 16 px of the content, which rowArea() leaves free of rows. Once
    // the flag is set, mouseDrag() follows the pointer even outside the strip, until the button is
    // released.
    if (page == 17 && searchText.isEmpty() && maxScroll() > 0.0f
        && juce::Rectangle<float> (48.0f + content.getWidth() - 16.0f, 192.0f, 16.0f, list.getHeight()).contains (p))
    {
        scrollbarDragging = true;
        scrollToBarPosition (p.y);
        return;
    }

    // A press inside the list ends here even when it falls between two results; one outside the
    // list still goes on to the tabs.
    if (page == 17 && searchText.isNotEmpty() && list.contains (p))
    {
        for (int i = 0; i < (int) searchResults.size(); ++i)
            if (resultArea (i).contains (p))
            {
                jumpToResult (i);
                break;
            }
        return;
    }

    for (int i = 0; i < 7; ++i)
        if (tabArea (i).contains (p))
        {
            showTab (i);
            return;
        }

    // What follows exists on guide pages only.
    if (page >= 17)
        return;

    if (subItemCount() > 0)
    {
        const auto caption = guidePageLayout (content).captionBox;
        // Centres the 40 px high buttons on the caption: a caption at 400 that is 60 high puts
        // them at 410 to 450. They sit 10 px in from its two sides.
        const float y = caption.getY() + caption.getHeight() / 2.0f - 20.0f;
        if (juce::Rectangle<float> (caption.getX() + 10.0f, y, 118.0f, 40.0f).contains (p))
        {
            stepSubItem (-1);
            return;
        }
        if (juce::Rectangle<float> (caption.getRight() - 128.0f, y, 118.0f, 40.0f).contains (p))
        {
            stepSubItem (1);
            return;
        }
    }

    // Mirror image of nextButtonArea() on the left: same size and height, so move the two
    // together.
    if (juce::Rectangle<float> (48.0f, content.getBottom() - 34.0f, 120.0f, 32.0f).contains (p))
        stepPage (-1);
    else if (nextButtonArea().contains (p))
        stepPage (1);
}

void HelpOverlay::mouseDrag (const juce::MouseEvent& e)
{
    if (scrollbarDragging)
        scrollToBarPosition (e.position.y);
}

void HelpOverlay::mouseUp (const juce::MouseEvent&)
{
    scrollbarDragging = false;
}

// Each page has one use for the wheel: scroll the results or rows, scroll an overflowing body text
// under the pointer, step through sub-items, or turn the page.
void HelpOverlay::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! open)
        return;
    const float f = wheel.isSmooth ? 0.6f : 1.0f;

    if (page == 17)
    {
        if (searchText.isNotEmpty())
        {
            // A wheel step of 0.1 moves the target 42 px, or 25.2 px on a smooth device.
            resultsScrollTarget = juce::jlimit (0.0f, maxResultsScroll(), resultsScrollTarget - wheel.deltaY * 420.0f * f);
        }
        else
        {
            scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget - wheel.deltaY * 420.0f * f);
            // When scrolling carries the cursor row out of view, the cursor moves to the first row
            // in view, so the next key acts on something the user can see. The picked button
            // belonged to the old row and is reset.
            if (! isRowFullyVisible (cursorRow, scrollTarget))
            {
                cursorRow = firstVisibleRow (scrollTarget);
                buttonIndex = 0;
            }
            selectedRow = -1;
        }
        return;
    }

    if (bodyMaxScroll > 0.5f && bodyViewport.contains (e.position))
    {
        bodyScrollTarget = juce::jlimit (0.0f, bodyMaxScroll, bodyScrollTarget - wheel.deltaY * 260.0f);
        // Drops any travel gathered earlier, or leaving the body text could turn the page at once.
        wheelTravel = 0.0f;
        return;
    }
    if (subItemCount() > 0)
    {
        // Small movements add up until they pass the threshold, and the rest is then discarded:
        // three events of 0.05 make 0.15, which gives one step and starts again from zero. Whole
        // pages need more travel, 0.5 instead of 0.12.
        wheelTravel += wheel.deltaY;
        if (wheelTravel > 0.12f)
        {
            stepSubItem (-1);
            wheelTravel = 0.0f;
        }
        else if (wheelTravel < -0.12f)
        {
            stepSubItem (1);
            wheelTravel = 0.0f;
        }
        return;
    }

    wheelTravel += wheel.deltaY;
    if (wheelTravel > 0.5f)
    {
        setPage (page - 1);
        wheelTravel = 0.0f;
    }
    else if (wheelTravel < -0.5f)
    {
        setPage (page + 1);
        wheelTravel = 0.0f;
    }
}

//==============================================================================
// Keys: the overlay takes every key while it is open.

bool HelpOverlay::keyPressed (const juce::KeyPress& key)
{
    if (! open)
        return false;

    const bool plain = plainKey (key);
    const int code = key.getKeyCode();
    const auto character = key.getTextCharacter();

    // A: the search box has the keys.
    if (searchBox.isVisible() && searchBox.hasKeyboardFocus (false))
    {
        if (keyPressed (key, &searchBox))
            return true;
        // A key press can arrive with a key code but no text character. For a letter or digit the
        // code itself is inserted, so code 65 enters "A"; the rest goes to the editor's own
        // handling.
        if (character == 0 && juce::CharacterFunctions::isLetterOrDigit ((juce::juce_wchar) code) && code < 0x80)
            searchBox.insertTextAtCaret (juce::String::charToString ((juce::juce_wchar) code));
        else
            searchBox.keyPressed (key);
        return true;
    }

    // B: the locker takes its keys.
    if (isLockerShowing())
    {
        // If the locker has nothing to go back from, Escape falls through to step C.
        if (plain && code == juce::KeyPress::escapeKey && skinLocker->backPressed())
            return true;
        // The same numbers as handlePadButton() uses for the four directions and confirm. Keys
        // outside this set give -1 and go on to the steps below.
        const int lockerCode = code == juce::KeyPress::upKey ? 0 : code == juce::KeyPress::downKey ? 1
                             : code == juce::KeyPress::leftKey ? 2 : code == juce::KeyPress::rightKey ? 3
                             : (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey) ? 4 : -1;
        if (lockerCode >= 0)
        {
            skinLocker->oddsCursorShown = true;
            skinLocker->handlePadInput (lockerCode);
            return true;
        }
    }

    // C: Escape clears the search first, then closes.
    if (plain && code == juce::KeyPress::escapeKey)
    {
        if (page == 17 && searchText.isNotEmpty())
            clearSearch (true);
        else
            closeOverlay();
        return true;
    }

    // D: the settings page.
    if (page == 17)
    {
        // Results get the key before the table below; otherwise the arrow keys would move the row
        // cursor while results are listed.
        if (searchText.isNotEmpty() && handleResultKey (key))
            return true;

        if (plain)
        {
            using K = juce::KeyPress;
            const std::pair<int, std::function<void()>> verbs[] {
                { K::tabKey, [this] { focusSearchBox(); } },
                { K::pageUpKey, [this] { scrollPage (-1); } },
                { K::pageDownKey, [this] { scrollPage (1); } },
                { K::homeKey, [this] { jumpToEndRow (-1); } },
                { K::endKey, [this] { jumpToEndRow (1); } },
                { K::upKey, [this] { moveCursor (-1); } },
                { K::downKey, [this] { moveCursor (1); } },
                { K::leftKey, [this] { stepSelectedRow (-1); } },
                { K::rightKey, [this] { stepSelectedRow (1); } },
                { K::returnKey, [this] { activateSelectedRow(); } },
                { K::spaceKey, [this] { activateSelectedRow(); } },
            };
            for (const auto& [verbKey, verb] : verbs)
                if (code == verbKey)
                {
                    verb();
                    return true;
                }
        }
        // Compared by character and outside the plain test, because some keyboard layouts need Alt
        // or Ctrl+Alt to type a bracket. showTab() wraps, so "[" on tab 0 asks for -1 and lands on
        // slot 6, the guide.
        if (character == '[' || character == ']')
        {
            showTab (character == '[' ? tab - 1 : tab + 1);
            return true;
        }
        // Typing starts a search without a click: the first letter or digit moves the focus and is
        // then entered, while "/" only moves the focus. Ctrl combinations are left out so that
        // they are not taken as text.
        if (! key.getModifiers().isCtrlDown())
        {
            const auto c = character != 0 ? character : (juce::juce_wchar) code;
            const bool latinLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (latinLetter || (c >= '0' && c <= '9') || c == '/')
            {
                focusSearchBox();
                // Focus may not have been granted, and the character is entered only if it was.
                if (c != '/' && searchBox.hasKeyboardFocus (false))
                    searchBox.insertTextAtCaret (juce::String::charToString (c));
                return true;
            }
        }
    }

    // E: guide pages, and what the settings page left.
    if (plain)
    {
        // Step D has already returned for these keys on the settings page, so in effect this block
        // turns guide pages.
        if (code == juce::KeyPress::upKey)
            moveCursor (-1);
        else if (code == juce::KeyPress::downKey)
            moveCursor (1);
        else if (code == juce::KeyPress::leftKey || code == juce::KeyPress::pageUpKey)
            setPage (page - 1);
        else if (code == juce::KeyPress::rightKey || code == juce::KeyPress::pageDownKey)
            setPage (page + 1);
    }
    return true;
}

//==============================================================================
// Pad codes and the verbs.

void HelpOverlay::handlePadButton (int code)
{
    padDriven = true;
    const bool settingsPage = page == 17;
    switch (code)
    {
        case 0: moveCursor (-1); break;
        case 1: moveCursor (1); break;
        case 2: settingsPage ? stepSelectedRow (-1) : stepPage (-1); break;
        case 3: settingsPage ? stepSelectedRow (1) : stepPage (1); break;
        case 4: settingsPage ? activateSelectedRow() : stepPage (1); break;
        case 5: backPressed(); break;
        // The guide is slot 6 in the ring of seven, so its neighbours are 5 on the left and 7 on
        // the right, which showTab() wraps to 0.
        case 6: showTab (settingsPage ? tab - 1 : 5); break;
        case 7: showTab (settingsPage ? tab + 1 : 7); break;
        default: break;
    }
}

// cursorRow counts within the shown tab, so it goes through rowsOfTab() to reach the index in
// rows. Returns null when the tab has no such row; callers must test for it.
const SettingsRow* HelpOverlay::cursorRowRecord() const
{
    const auto tabRows = rowsOfTab (tab);
    if (! juce::isPositiveAndBelow (cursorRow, (int) tabRows.size()))
        return nullptr;
    return &rows[(size_t) tabRows[(size_t) cursorRow]];
}

// True for rows where confirm presses the button at buttonIndex rather than stepping the value. A
// shape other than byKind overrides what the kind would say.
bool HelpOverlay::picksOneButton (const SettingsRow& row) const
{
    if (row.shape == SettingsRowShape::actions || row.shape == SettingsRowShape::toggles)
        return true;
    return row.kind == SettingsRowKind::buttons && row.shape == SettingsRowShape::byKind && ! row.controls.empty()
           && ! togglesItself (row.controls.front());
}

void HelpOverlay::moveCursor (int dir)
{
    buttonIndex = 0;
    if (page == 17)
    {
        const int n = rowCountInTab();
        if (n > 0)
        {
            // Wraps at both ends, and the extra n keeps the remainder positive: with 5 rows, row 4
            // plus 1 gives 10 % 5 = 0, and row 0 minus 1 gives 4.
            cursorRow = ((n + dir + cursorRow) % n + n) % n;
            // Has to come before ensureRowVisible(), whose scroll limit includes preview room as
            // long as a row is selected.
            if (selectedRow >= 0 && selectedRow != cursorRow)
                selectedRow = -1;
            ensureRowVisible (cursorRow);
        }
    }
    else if (subItemCount() > 0)
    {
        stepSubItem (dir);
    }
    else
    {
        stepPage (dir);
    }
    repaint();
}

// Left and Right on the cursor row. The row's shape decides first and byKind hands over to its
// kind; the outcome is a click on an end button, a click on the neighbour of the lit button, a
// move of buttonIndex without any click, or a direct change of value.
void HelpOverlay::stepSelectedRow (int dir)
{
    if (page != 17)
    {
        stepPage (dir);
        return;
    }
    const auto* row = cursorRowRecord();
    if (row == nullptr || row->controls.empty())
        return;
    const auto& controls = row->controls;
    const int n = (int) controls.size();

    const auto pickNext = [&]
    {
        buttonIndex = juce::jlimit (0, n - 1, buttonIndex + dir);
    };
    const auto pressEnd = [&]
    {
        clickNow (dir < 0 ? controls.front() : controls.back());
    };
    const auto stepChoice = [&]
    {
        // With no button lit, the first counts as the current one, so Right clicks the second. At
        // either end next equals on, and nothing is clicked again.
        int on = 0;
        for (int i = 0; i < n; ++i)
            if (auto* b = dynamic_cast<juce::Button*> (controls[(size_t) i]); b != nullptr && b->getToggleState())
                on = i;
        const int next = juce::jlimit (0, n - 1, on + dir);
        if (next != on)
            clickNow (controls[(size_t) next]);
    };

    switch (row->shape)
    {
        case SettingsRowShape::arrows: pressEnd(); break;
        case SettingsRowShape::toggleText: clickNow (controls.front()); break;
        case SettingsRowShape::choice: stepChoice(); break;
        case SettingsRowShape::actions:
        case SettingsRowShape::toggles: pickNext(); break;
        case SettingsRowShape::byKind:
            switch (row->kind)
            {
                case SettingsRowKind::toggle: clickNow (controls.front()); break;
                case SettingsRowKind::buttons:
                    if (togglesItself (controls.front()))
                        stepChoice();
                    else if (hasArrowEnds (*row))
                        pressEnd();
                    else
                        pickNext();
                    break;
                case SettingsRowKind::slider:
                    // One step is 5 % of the range: 0.5 on a slider from 0 to 10. The synchronous
                    // notification lets listeners run before the repaint below.
                    if (auto* s = dynamic_cast<juce::Slider*> (controls.front()))
                        s->setValue (s->getValue() + (s->getMaximum() - s->getMinimum()) * dir * 0.05, juce::sendNotificationSync);
                    break;
                case SettingsRowKind::colourWheel:
                    if (starzyWheel.getHue && starzyWheel.getSat && starzyWheel.onPick)
                    {
                        // One step is 1/24 of the circle, 15 degrees. Adding 1 before fmod keeps
                        // the result positive: 0.02 stepped left gives 0.978, not a negative hue.
                        const float hue = std::fmod (starzyWheel.getHue() + (float) dir / 24.0f + 1.0f, 1.0f);
                        // Saturation is raised to at least 0.35, because on a grey a change of hue
                        // would not be seen.
                        starzyWheel.onPick (hue, juce::jmax (starzyWheel.getSat(), 0.35f));
                    }
                    break;
                case SettingsRowKind::liveMeters: break;
                case SettingsRowKind::custom:
                case SettingsRowKind::skinStepper:
                case SettingsRowKind::hatStepper:
                    // Control 0 steps back and control 1 forward, which are the left and right
                    // ends in layoutSettingsPage(). A row with a single control has it clicked
                    // both ways.
                    clickNow (controls[dir < 0 ? 0 : (size_t) juce::jmin (1, n - 1)]);
                    break;
            }
            break;
    }
    repaint();
}

void HelpOverlay::activateSelectedRow()
{
    if (page != 17)
        return;
    const auto* row = cursorRowRecord();
    if (row == nullptr || row->controls.empty())
        return;

    if (row->kind == SettingsRowKind::skinStepper)
    {
        // shownFinish counts when it is not negative, otherwise settings->shell does. At 18
        // confirm rolls instead of stepping to the next one.
        if ((shownFinish >= 0 ? shownFinish : settings->shell) == 18)
            rollFromSettingsRow();
        else
            stepSelectedRow (1);
        return;
    }
    if (picksOneButton (*row))
    {
        // buttonIndex may be left over from a longer row, for instance after a scrollbar drag
        // moved the cursor, so it is limited to this row's controls.
        clickNow (row->controls[(size_t) juce::jlimit (0, (int) row->controls.size() - 1, buttonIndex)]);
        repaint();
        return;
    }
    stepSelectedRow (1);
}

// Guide pages stop at 0 and 16 instead of wrapping. From the settings page, forward opens the
// guide and back shows the current tab again from its top.
void HelpOverlay::stepPage (int dir)
{
    if (page == 17)
    {
        showTab (dir > 0 ? 6 : tab);
        return;
    }
    const int target = juce::jlimit (0, 16, page + dir);
    if (target != page)
        setPage (target);
    lastGuidePage = page;
    repaint();
}

// Slots 0 to 5 are the settings tabs and 6 is the guide; other numbers wrap, so -1 means 6 and 7
// means 0. Choosing the tab already shown scrolls it to the top, while coming from another tab or
// from the guide restores where that tab was left.
void HelpOverlay::showTab (int t)
{
    t = ((t % 7) + 7) % 7;

    if (t == 6)
    {
        if (page == 17)
            setPage (juce::jlimit (0, 16, lastGuidePage));
        repaint();
        return;
    }

    float newScroll = 0.0f;
    // Saved while tab still names the old tab; after the assignment below, the position would be
    // stored under the wrong one.
    if (page == 17)
        tabScroll[(size_t) juce::jlimit (0, 5, tab)] = scrollTarget;
    clearSearch (false);
    if (page == 17 && tab == t)
    {
        selectedRow = -1;
        buttonIndex = 0;
        updateChildVisibility();
    }
    else
    {
        tab = t;
        selectedRow = -1;
        buttonIndex = 0;
        if (page != 17)
        {
            lastGuidePage = page;
            setPage (17);
        }
        // Rebuilds the row geometry for the new tab, which maxScroll() on the next line reads. In
        // the other order the saved position would be limited by the old tab's length.
        updateChildVisibility();
        newScroll = juce::jlimit (0.0f, maxScroll(), tabScroll[(size_t) t]);
    }

    // Both are set, so the new tab appears in place instead of gliding there; the layout call then
    // moves the list content to match.
    scroll = scrollTarget = newScroll;
    cursorRow = firstVisibleRow (newScroll);
    layoutSettingsPage();
    repaint();
}

void HelpOverlay::scrollPage (int dir)
{
    if (page != 17)
    {
        stepPage (dir);
        return;
    }
    const int n = (int) rowGeometry.size();
    if (n == 0)
        return;
    const int c = juce::jlimit (0, n - 1, cursorRow);
    // Goes to the farthest row whose top is within one list height, and by at least one row. With
    // tops at 0, 80, 160 and 240 and a list 200 high, Page Down from row 0 lands on row 2.
    const float target = rowGeometry[(size_t) c].y + (float) dir * listArea().getHeight();
    int found = -1;
    if (dir > 0)
    {
        for (int j = c + 1; j < n && rowGeometry[(size_t) j].y <= target; ++j)
            found = j;
        cursorRow = found >= 0 ? found : juce::jmin (c + 1, n - 1);
    }
    else
    {
        for (int j = c - 1; j >= 0 && rowGeometry[(size_t) j].y >= target; --j)
            found = j;
        cursorRow = found >= 0 ? found : juce::jmax (c - 1, 0);
    }
    buttonIndex = 0;
    ensureRowVisible (cursorRow);
    repaint();
}

void HelpOverlay::jumpToEndRow (int dir)
{
    const int n = rowCountInTab();
    if (page != 17 || n == 0)
        return;
    cursorRow = dir < 0 ? 0 : n - 1;
    buttonIndex = 0;
    ensureRowVisible (cursorRow);
    repaint();
}

void HelpOverlay::scrollToBarPosition (float y)
{
    // The usable track starts 12 px below the list's top at 192 and ends 12 px above its bottom.
    // In a list 424 high the track is 400, so y = 404 gives 0.5, half of maxScroll(). The lower
    // limit of 1 avoids dividing by zero.
    const float track = juce::jmax (1.0f, listArea().getHeight() - 24.0f);
    const float f = juce::jlimit (0.0f, 1.0f, (y - 204.0f) / track);
    scroll = scrollTarget = (float) juce::roundToInt (maxScroll() * f);
    if (! isRowFullyVisible (cursorRow, scroll))
        cursorRow = firstVisibleRow (scroll);
    selectedRow = -1;
    layoutSettingsPage();
    repaint();
}

// Finds the row that owns a control, or that owns a parent of it, selects it and scrolls so that
// row and preview fit. A control that is not in the shown tab changes nothing.
void HelpOverlay::selectRowOf (const juce::Component* control)
{
    const auto tabRows = rowsOfTab (tab);
    int index = -1;
    for (size_t i = 0; i < tabRows.size() && index < 0; ++i)
        for (auto* c : rows[(size_t) tabRows[i]].controls)
            if (c == control || (control != nullptr && c->isParentOf (control)))
            {
                index = (int) i;
                break;
            }
    if (index < 0)
        return;

    selectedRow = index;
    previewScreen = tab == 1;
    previewController = control == &stickButtons[0] || control == &stickButtons[1] || control == &stickButtons[2];
    snapshotPending = true;
    previewFlash = 1.0f;

    if (juce::isPositiveAndBelow (index, (int) rowGeometry.size()))
    {
        const auto& g = rowGeometry[(size_t) index];
        const float v = listArea().getHeight();
        // The 8 + 330 + 6 px below the row are the 344 that maxScroll() adds for a selected row;
        // change both together. A row at 400 that is 80 high ends at 824, so a list 500 high
        // scrolls to 324. The top is tested last, so it wins when both do not fit.
        const float bottom = g.y + g.headingHeight + g.height + 8.0f + 330.0f + 6.0f;
        if (bottom > scrollTarget + v)
            scrollTarget = bottom - v;
        if (g.y < scrollTarget)
            scrollTarget = g.y;
        scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget);
    }
}

bool HelpOverlay::holdsPadFocus() const
{
    return open && (selectedRow >= 0 || pageTakesStickInput());
}

bool HelpOverlay::pageTakesStickInput() const
{
    // The page test guards the lookup, since the settings page is not a guide page.
    return page < 17 && currentGuidePage().figure == 14;
}

// Goes by the cursor row, not by selectedRow, so no click on the wheel is needed first.
bool HelpOverlay::isWheelRowSelected() const
{
    if (! (open && page == 17))
        return false;
    const auto* row = cursorRowRecord();
    return row != nullptr && row->kind == SettingsRowKind::colourWheel;
}

bool HelpOverlay::isStickPreviewShowing() const
{
    return open && page == 17 && selectedRow >= 0 && previewController;
}

void HelpOverlay::setWheelActive (bool on)
{
    if (on == wheelActive)
        return;
    // Switching on takes effect only while the cursor is on the colour wheel row; switching off
    // has no condition.
    wheelActive = on && isWheelRowSelected();
    if (playCue)
        playCue (wheelActive ? 88 : 76);
    starzyWheel.aiming = wheelActive;
    starzyWheel.repaint();
}
