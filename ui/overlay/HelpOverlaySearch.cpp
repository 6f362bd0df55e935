/*
 * Turns a query into a ranked list of rows and takes the user to the chosen one. Text comes from
 * the search box or from the keyboard opened by showKeyboard, and both end in runSearch, which
 * rebuilds searchResults and resets selection and scroll. handleResultKey moves the selection, and
 * jumpToResult clears the search before it shows the row on its tab. Box changes made by the code
 * itself send no notification, so they do not start another search.
 */
#include "ui/overlay/HelpOverlay.h"

#include <cmath>

#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

// Finding a setting: the query is matched against every row of every tab, the hits replace the list, best first,
// and opening one shows its row on its tab with a flash.

namespace
{
// Used both as keys for translate and as English search text; the order must match the tab numbers
// in the rows.
const char* const englishTabNames[7] { "LOOK", "SCREEN", "SOUND", "FEEL", "RUMBLE", "PAD", "GUIDE" };

const char* tabName (int t) noexcept
{
    return englishTabNames[juce::jlimit (0, 6, t)];
}

/** The query's words: split at every space, so that two spaces in a row give an empty word (found everywhere). */
juce::StringArray wordsOf (const juce::String& query)
{
    juce::StringArray words;
    // No words means no results. A single empty word would instead match every row.
    if (query.isEmpty())
        return words;
    juce::String word;
    for (auto p = query.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == ' ')
        {
            words.add (word);
            word.clear();
        }
        else
        {
            word += c;
        }
    }
    // The last word has no space after it and is added here; "vol " therefore gives "vol" and an
    // empty word.
    words.add (word);
    return words;
}

bool plainKey (const juce::KeyPress& key)
{
    const auto m = key.getModifiers();
    return ! (m.isShiftDown() || m.isCtrlDown() || m.isAltDown());
}
} // namespace

void HelpOverlay::startSearch()
{
    if (! showKeyboard)
    {
        focusSearchBox();
        return;
    }
    // The callbacks may run after the overlay is gone; the safe pointer is then null and they do
    // nothing.
    const juce::Component::SafePointer<HelpOverlay> safe (this);
    showKeyboard ("FIND A SETTING", searchText,
                  [safe] (juce::String text)
                  {
                      if (safe != nullptr)
                          safe->runSearch (text);
                  },
                  [safe] (juce::String text)
                  {
                      if (safe == nullptr)
                          return;
                      safe->runSearch (text);
                      // This callback ends the typing: unlike the first, it hands control back to
                      // the pad and the focus to the overlay.
                      safe->padDriven = true;
                      if (safe->isShowing())
                          safe->grabKeyboardFocus();
                      safe->repaint();
                  });
}

void HelpOverlay::focusSearchBox()
{
    if (! searchBox.isVisible())
        return;
    // With padDriven off, queueReaction goes by the last topic instead of the row under the
    // cursor.
    padDriven = false;
    if (searchBox.isShowing())
        searchBox.grabKeyboardFocus();
    repaint();
}

void HelpOverlay::runSearch (const juce::String& query)
{
    // While the user types, the text is already equal; leaving the box alone keeps the caret where
    // it is.
    if (searchBox.getText() != query)
        searchBox.setText (query, juce::dontSendNotification);
    styleSearchBox();

    searchText = query;
    searchResults.clear();
    selectedResult = 0;
    resultsScroll = resultsScrollTarget = 0.0f;

    const auto words = wordsOf (query.toLowerCase());
    if (! words.isEmpty())
    {
        std::array<int, 7> inTab {};
        for (size_t r = 0; r < rows.size(); ++r)
        {
            const auto& row = rows[r];
            const int t = juce::jlimit (0, 6, row.tab);
            // Counted for every row, hit or not, because it must be the row's place in its tab, as
            // rowsOfTab would give it.
            const int rowInTab = inTab[(size_t) t]++;

            const auto label = ::translate (row.label).toLowerCase();
            const auto heading = row.heading != nullptr ? ::translate (row.heading).toLowerCase() : juce::String();
            const auto tabText = ::translate (tabName (t)).toLowerCase();
            const auto help = ::translate (row.help).toLowerCase();
            // Lets English words find a row in any language, at the lowest score.
            const auto english = (juce::String (row.label) + " " + row.help + " " + tabName (t)).toLowerCase();

            int score = 0;
            // Every word has to be found somewhere. For "sound vol", a row labelled VOLUME on the
            // SOUND tab gets 2 for the tab and 5 for the start of the label, 7 in all, with
            // English texts. An empty word adds 5 to every row and so leaves the order alone.
            bool all = true;
            for (const auto& word : words)
            {
                if (label.contains (word))
                    score += label.startsWith (word) ? 5 : 3;
                else if (heading.contains (word) || tabText.contains (word))
                    score += 2;
                else if (help.contains (word) || english.contains (word))
                    score += 1;
                else
                {
                    all = false;
                    break;
                }
            }
            if (all)
                searchResults.push_back ({ (int) r, t, rowInTab, score });
        }
        // Stable, so rows with equal scores keep the order they have in rows.
        std::stable_sort (searchResults.begin(), searchResults.end(),
                          [] (const SearchResult& a, const SearchResult& b) { return a.score > b.score; });
    }

    updateChildVisibility();
    repaint();
}

void HelpOverlay::clearSearch (bool refocus)
{
    if (searchText.isNotEmpty() || searchBox.getText().isNotEmpty())
    {
        // The selection and scroll are left as they are; the next runSearch resets them.
        searchText.clear();
        searchBox.setText ({}, juce::dontSendNotification);
        searchResults.clear();
        styleSearchBox();
        updateChildVisibility();
    }
    if (refocus && isShowing())
        grabKeyboardFocus();
    repaint();
}

void HelpOverlay::jumpToResult (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) searchResults.size()))
        return;
    // Must be a copy: clearSearch empties searchResults on the next line.
    const auto r = searchResults[(size_t) index];
    clearSearch (false);
    showTab (r.tab);
    // Set after showTab, since the position counts within the tab now shown.
    cursorRow = r.rowInTab;
    buttonIndex = 0;
    ensureRowVisible (r.rowInTab);
    resultFlash = 2.2f;
    resultFlashRow = r.rowInTab;
    resultFlashTab = r.tab;
    if (isShowing())
        grabKeyboardFocus();
    if (playCue)
        playCue (84);
    repaint();
}

bool HelpOverlay::handleResultKey (const juce::KeyPress& key)
{
    if (! plainKey (key))
        return false;
    const int n = (int) searchResults.size();
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        if (n > 0)
        {
            // Wraps at both ends; adding n keeps the sum from going negative. With 5 results, up
            // from 0 gives (0 + 5 - 1) % 5 = 4.
            selectedResult = (selectedResult + n + (code == juce::KeyPress::upKey ? -1 : 1)) % n;
            scrollResultsToSelection();
            repaint();
        }
        // The key counts as handled even with no results, so it does nothing else.
        return true;
    }
    if (code == juce::KeyPress::pageUpKey || code == juce::KeyPress::pageDownKey)
    {
        if (n > 0)
        {
            // Paging stops at the ends instead of wrapping: with 6 results, page down from 3 gives
            // 5.
            selectedResult = juce::jlimit (0, n - 1, selectedResult + (code == juce::KeyPress::pageUpKey ? -4 : 4));
            scrollResultsToSelection();
            repaint();
        }
        return true;
    }
    if (code == juce::KeyPress::returnKey)
    {
        // With no results the index is out of range, and jumpToResult returns at once.
        jumpToResult (selectedResult);
        return true;
    }
    return false;
}

void HelpOverlay::scrollResultsToSelection()
{
    const float itemH = searchResultHeight(), v = listArea().getHeight();
    // The pitch is the item height plus a 6 px gap, the same as in resultArea. With items 60 high,
    // a view of 300 and no scroll, result 5 starts at 330 and needs 398, so the target becomes 98.
    const float y = (itemH + 6.0f) * (float) selectedResult;
    if (y < resultsScrollTarget)
        resultsScrollTarget = y;
    if (y + itemH + 8.0f > resultsScrollTarget + v)
        resultsScrollTarget = y + itemH + 8.0f - v;
    resultsScrollTarget = juce::jlimit (0.0f, maxResultsScroll(), resultsScrollTarget);
}

float HelpOverlay::searchResultHeight() const
{
    return std::ceil (bodyFont (15.0f, true).getHeight() + bodyFontPlain (13.0f, false).getHeight() + 22.0f);
}

juce::Rectangle<float> HelpOverlay::resultArea (int i) const
{
    const float itemH = searchResultHeight();
    // Uses the current scroll, not the target, so an area may lie partly or wholly outside the
    // list.
    return { 48.0f, 196.0f + (itemH + 6.0f) * (float) i - resultsScroll, juce::jmax (0.0f, contentArea().getWidth() - 16.0f), itemH };
}

float HelpOverlay::maxResultsScroll() const
{
    // The extra 8 px match the margin in scrollResultsToSelection, so the last result can be
    // brought fully into view. A short list gives 0.
    return juce::jmax (0.0f, (searchResultHeight() + 6.0f) * (float) searchResults.size() + 8.0f - listArea().getHeight());
}

void HelpOverlay::styleSearchBox()
{
    const float factor = LookState::textScale * LookState::textBoost;
    const auto prompt = ::translate ("FIND A SETTING");
    // The box draws its text and its prompt in one font: one that has the glyphs of both.
    const auto font = fontForText (bodyFont (14.0f, true), prompt + searchBox.getText());
    // runSearch comes here on every edit, so the font is applied again only if the text scale or
    // the typeface has changed.
    const bool fontChanged = std::abs (factor - searchFontScale) > 0.001f
                             || font.getTypefacePtr() != searchBox.getFont().getTypefacePtr();
    if (fontChanged)
    {
        searchFontScale = factor;
        searchBox.setFont (font);
        searchBox.applyFontToAllText (font);
    }
    if (searchBox.getTextToShowWhenEmpty() != prompt)
        searchBox.setTextToShowWhenEmpty (prompt, juce::Colours::white.withAlpha (0.35f));
    const juce::Colour skin (look->skinColour);
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, skin);
    searchBox.setColour (juce::CaretComponent::caretColourId, skin.brighter (0.4f));
}

//==============================================================================
// The box's keys and edits.

bool HelpOverlay::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (plainKey (key) && key.isKeyCode (juce::KeyPress::tabKey))
    {
        // Tab leaves the box but keeps the query and its results.
        if (isShowing())
            grabKeyboardFocus();
        repaint();
        return true;
    }
    if (plainKey (key) && key.isKeyCode (juce::KeyPress::escapeKey))
    {
        clearSearch (true);
        return true;
    }
    // False lets other keys go on, so letters and the left and right arrows still edit the text.
    return handleResultKey (key);
}

void HelpOverlay::textEditorTextChanged (juce::TextEditor& editor)
{
    runSearch (editor.getText());
}

void HelpOverlay::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Opens the selected result, which is the best match unless the selection was moved.
    if (! searchResults.empty())
        jumpToResult (selectedResult);
}

void HelpOverlay::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    clearSearch (true);
}
