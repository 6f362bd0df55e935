#include "ui/overlay/HelpOverlay.h"

#include "skins/locker/SkinLocker.h"

// The overlay's own mouse, wheel, key and pad handling. Presses on row controls go to the controls themselves and
// to the row click watcher; only presses on the overlay's background arrive here.

bool HelpOverlay::hitTest (int, int)
{
    return fade > 0.05f;
}

void HelpOverlay::mouseMove (const juce::MouseEvent&)
{
    repaint();
}

void HelpOverlay::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void HelpOverlay::mouseDown (const juce::MouseEvent& e)
{
    selectedRow = -1;
    padDriven = false;

    const auto p = e.position;
    const float cardRight = 24.0f + juce::jmax (0.0f, (float) getWidth() - 48.0f);
    const juce::Rectangle<float> card (24.0f, 20.0f, cardRight - 24.0f, juce::jmax (0.0f, (float) getHeight() - 40.0f));
    const juce::Rectangle<float> cross (cardRight - 40.0f, 32.0f, 28.0f, 28.0f);
    if (! card.contains (p) || cross.contains (p))
    {
        closeOverlay();
        return;
    }

    for (int i = 0; i < 7; ++i)
        if (tabArea (i).contains (p))
        {
            showTab (i);
            return;
        }
}

void HelpOverlay::mouseDrag (const juce::MouseEvent&) {}

void HelpOverlay::mouseUp (const juce::MouseEvent&)
{
    scrollbarDragging = false;
}

void HelpOverlay::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! open || page != 17 || searchText.isNotEmpty())
        return;
    const float f = wheel.isSmooth ? 0.6f : 1.0f;
    scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget - wheel.deltaY * 420.0f * f);
    if (! isRowFullyVisible (cursorRow, scrollTarget))
    {
        cursorRow = firstVisibleRow (scrollTarget);
        buttonIndex = 0;
    }
    selectedRow = -1;
}

bool HelpOverlay::keyPressed (const juce::KeyPress& key)
{
    if (! open)
        return false;

    const auto plain = ! (key.getModifiers().isShiftDown() || key.getModifiers().isCtrlDown() || key.getModifiers().isAltDown());
    const int code = key.getKeyCode();

    if (isLockerShowing())
    {
        if (plain && code == juce::KeyPress::escapeKey && skinLocker->backPressed())
            return true;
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

    if (plain && code == juce::KeyPress::escapeKey)
    {
        if (page == 17 && searchText.isNotEmpty())
            clearSearch (true);
        else
            closeOverlay();
    }
    // Every other key is swallowed while the overlay is open.
    return true;
}

bool HelpOverlay::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return false;
}

void HelpOverlay::textEditorTextChanged (juce::TextEditor&) {}
void HelpOverlay::textEditorReturnKeyPressed (juce::TextEditor&) {}

void HelpOverlay::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    clearSearch (true);
}

//==============================================================================
// Pad codes and the tab ring.

void HelpOverlay::handlePadButton (int code)
{
    switch (code)
    {
        case 5: backPressed(); break;
        case 6: showTab (page == 17 ? tab - 1 : 5); break;
        case 7: showTab (page == 17 ? tab + 1 : 7); break;
        default: break;
    }
}

void HelpOverlay::showTab (int t)
{
    t = ((t % 7) + 7) % 7;
    float newScroll = 0.0f;

    if (t == 6)
    {
        if (page == 17)
            setPage (juce::jlimit (0, 16, lastGuidePage));
        repaint();
        return;
    }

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
        updateChildVisibility();
        newScroll = juce::jlimit (0.0f, maxScroll(), tabScroll[(size_t) t]);
    }

    scroll = scrollTarget = newScroll;
    cursorRow = firstVisibleRow (newScroll);
    layoutSettingsPage();
    repaint();
}

void HelpOverlay::scrollPage (int dir)
{
    const int n = (int) rowGeometry.size();
    if (page != 17 || n == 0)
        return;
    const int c = juce::jlimit (0, n - 1, cursorRow);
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
    // The guide's live SCREEN page comes with the guide pages.
    return false;
}

bool HelpOverlay::isWheelRowSelected() const
{
    if (! (open && page == 17))
        return false;
    const auto tabRows = rowsOfTab (tab);
    return juce::isPositiveAndBelow (cursorRow, (int) tabRows.size())
           && rows[(size_t) tabRows[(size_t) cursorRow]].kind == SettingsRowKind::colourWheel;
}

void HelpOverlay::setWheelActive (bool on)
{
    if (on == wheelActive)
        return;
    wheelActive = on && isWheelRowSelected();
    if (playCue)
        playCue (wheelActive ? 88 : 76);
    starzyWheel.aiming = wheelActive;
    starzyWheel.repaint();
}

//==============================================================================
// Search: the box and the on-screen keyboard. Finding rows comes with the search itself.

void HelpOverlay::startSearch()
{
    if (! showKeyboard)
    {
        focusSearchBox();
        return;
    }
    const juce::Component::SafePointer<HelpOverlay> safe (this);
    showKeyboard ("FIND A SETTING", searchText,
                  [safe] (juce::String text) { if (safe != nullptr) safe->runSearch (text); },
                  [safe] (juce::String text)
                  {
                      if (safe == nullptr)
                          return;
                      safe->runSearch (text);
                      safe->padDriven = true;
                      if (safe->isShowing())
                          safe->grabKeyboardFocus();
                      safe->repaint();
                  });
}

void HelpOverlay::focusSearchBox()
{
    if (! searchBox.isShowing())
        return;
    padDriven = false;
    searchBox.grabKeyboardFocus();
    repaint();
}

void HelpOverlay::runSearch (const juce::String&) {}

void HelpOverlay::clearSearch (bool refocus)
{
    searchBox.setText ({}, juce::dontSendNotification);
    searchText.clear();
    searchResults.clear();
    selectedResult = 0;
    if (refocus && isShowing())
        grabKeyboardFocus();
}
