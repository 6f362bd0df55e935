/*
 * Follows a settings search from the query to the opened row. runSearch fills a scored and ordered
 * list of results, which takes the place of the rows' controls; keys, pad codes, clicks and the
 * wheel then move through it or open an entry. Opening one ends the search, switches to the row's
 * tab and puts the cursor on the row. Queries, keys and pad codes go straight to the overlay's
 * methods, while pointer input and time go through the host. The language is a global, so the test
 * that changes it also sets it back.
 */
#include <gtest/gtest.h>

#include "support/GalleryFiles.h"
#include "support/OverlayHost.h"
#include "ui/i18n/Translate.h"

// Finding a setting: which rows a query finds and in what order, the result list's keys, pad codes, clicks and
// wheel, opening a result, and the pad's way in through the on-screen keyboard.

namespace
{
using K = juce::KeyPress;

// The labels in the order of the results. A result holds no text, only the row's index in o.rows.
juce::StringArray labelsOf (const HelpOverlay& o)
{
    juce::StringArray labels;
    for (const auto& r : o.searchResults)
        labels.add (o.rows[(size_t) r.rowIndex].label);
    return labels;
}

// True if any row control is visible. The two buttons left out don't count, so they may be visible
// without changing the answer.
bool rowControlsShown (HelpOverlay& o)
{
    for (auto* c : o.allRowControls())
        if (c->isVisible() && c != &o.restoreDefaultsButton && c != &o.openSaveFolderButton)
            return true;
    return false;
}
} // namespace

TEST (OverlaySearch, QueriesFindTheirRowsBestFirst)
{
    const juce::String tenThousand = juce::String::repeatedString ("a", 10000);
    // The count is checked exactly, but first only as far as it goes: two labels check the top two
    // results, and an empty list leaves the order unchecked.
    struct Case { bool standalone; int language; juce::String query; int count; juce::StringArray first; };
    const Case cases[] {
        { true, 0, "grain", 2, { "GRAIN AMOUNT", "FILM GRAIN" } },
        { true, 0, "GRAIN", 2, { "GRAIN AMOUNT", "FILM GRAIN" } },
        { true, 0, "stick dead", 1, { "STICK DEADZONE" } },
        { true, 0, "rumble", 21, { "MUSIC RUMBLE", "RIGHT NOW", "MODE" } },
        { true, 0, "zzqx", 0, {} },
        { true, 0, "   ", 77, { "LANGUAGE", "TEXT SIZE" } },   // empty words are found everywhere
        { false, 0, " ", 76, { "LANGUAGE" } },
        { true, 6, "grain", 2, {} },                           // the English texts still find them
        { true, 0, juce::String::fromUTF8 ("\xe9\x9f\xb3"), 0, {} },
        { true, 0, "\x01\t\x7f", 0, {} },
        { true, 0, tenThousand, 0, {} },
    };
    for (const auto& c : cases)
    {
        overlaytest::OverlayHost host (c.standalone);
        // Set before the page opens and the search runs, so both work in the case's language.
        currentLanguage = c.language;
        auto& o = *host.overlay;
        host.openSettings (5);
        SCOPED_TRACE (c.query.substring (0, 20) + " in language " + juce::String (c.language));

        o.runSearch (c.query);
        EXPECT_EQ ((int) o.searchResults.size(), c.count);
        const auto labels = labelsOf (o);
        // A StringArray gives an empty string for an index out of range, so too few results fail
        // the comparison and don't crash it.
        for (int i = 0; i < c.first.size(); ++i)
            EXPECT_EQ (labels[i], c.first[i]);
        EXPECT_FALSE (rowControlsShown (o)) << "the results take the list's place";
        EXPECT_FALSE (o.getPadReadings().isVisible());
        for (const auto& r : o.searchResults)
        {
            // A result names its row twice: rowIndex counts through all rows, rowInTab only
            // through those of its tab. Both must lead to the same row, or opening a result would
            // land on the wrong one.
            const auto tabRows = o.rowsOfTab (r.tab);
            ASSERT_TRUE (juce::isPositiveAndBelow (r.rowInTab, (int) tabRows.size()));
            EXPECT_EQ (tabRows[(size_t) r.rowInTab], r.rowIndex);
        }
        EXPECT_EQ (o.searchBox.getText(), c.query) << "the box shows the query";
        // Draws the results once for every query, the one of 10000 letters included, and does so
        // before the language is set back.
        testenv::renderComponent (host);
        currentLanguage = 0;
    }

    // "rumble": the label that holds the word (3), the RUMBLE tab's other rows by the tab's name (2), then the two
    // rows that mention it in their help (1).
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    o.runSearch ("rumble");
    ASSERT_EQ (o.searchResults.size(), 21u);
    EXPECT_EQ (o.searchResults.front().score, 3);
    // The 21 results are 1 + 18 + 2, so indices 1 to 18 are the tab's rows. Their order is
    // compared from index 2 on, because result 0 leads by its score and not by its place in the
    // tab.
    for (size_t i = 1; i < 19; ++i)
    {
        EXPECT_EQ (o.searchResults[i].score, 2);
        EXPECT_EQ (o.searchResults[i].tab, 4);
        if (i > 1)
            EXPECT_LT (o.searchResults[i - 1].rowIndex, o.searchResults[i].rowIndex) << "in tab order";
    }
    EXPECT_EQ (labelsOf (o)[19], "BLUETOOTH");
    EXPECT_EQ (labelsOf (o)[20], "VIBRATION");

    // An empty query leaves search mode.
    o.openPage (17);
    // Only a truly empty query ends the search; one made of spaces lists every row, as the cases
    // above show.
    o.runSearch ("");
    EXPECT_TRUE (o.searchText.isEmpty());
    EXPECT_TRUE (o.searchResults.empty());
    EXPECT_TRUE (rowControlsShown (o));
}

TEST (OverlaySearch, ResultKeysWrapClampAndOpen)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);
    o.runSearch ("rumble");

    struct Move { int key; int selected; };
    // Each move starts where the one before ended: up from 0 wraps to 20, down wraps back to 0,
    // Page Down goes to 4, Page Up returns to 0 and then stays there. End is not handled, so it
    // returns false and leaves the selection alone.
    for (const auto& m : { Move { K::upKey, 20 }, Move { K::downKey, 0 }, Move { K::pageDownKey, 4 }, Move { K::pageUpKey, 0 },
                           Move { K::pageUpKey, 0 }, Move { K::endKey, 0 } })
    {
        EXPECT_EQ (o.handleResultKey (K (m.key)), m.key != K::endKey) << m.key;
        EXPECT_EQ (o.selectedResult, m.selected) << m.key;
    }
    EXPECT_FALSE (o.handleResultKey (K (K::downKey, juce::ModifierKeys::shiftModifier, 0))) << "modified keys are not taken";
    // Steps of 4 from 0 reach 20 on the fifth press, so the sixth shows that Page Down stops and
    // doesn't wrap.
    for (int i = 0; i < 6; ++i)
        o.handleResultKey (K (K::pageDownKey));
    EXPECT_EQ (o.selectedResult, 20) << "Page Down stops at the last";

    // The selection stays in view as the results glide.
    host.advance (1000.0);
    const auto shown = o.resultArea (o.selectedResult);
    EXPECT_GE (shown.getY(), o.listArea().getY());
    EXPECT_LE (shown.getBottom(), o.listArea().getBottom());

    // Typing again starts from the first result at the top.
    o.runSearch ("rumbl");
    // The scroll position and its target are both reset, so the list jumps to the top and doesn't
    // glide there.
    EXPECT_EQ (o.selectedResult, 0);
    EXPECT_EQ (o.resultsScroll, 0.0f);
    EXPECT_EQ (o.resultsScrollTarget, 0.0f);

    // The pad moves and opens the same way.
    o.handleNavInput (0);
    EXPECT_EQ (o.selectedResult, 20);
    o.handleNavInput (1);
    EXPECT_EQ (o.selectedResult, 0);
    o.handleNavInput (3);
    EXPECT_EQ (o.selectedResult, 0) << "sideways does nothing";
    // Moves on to result 1, which is RIGHT NOW, the first row of tab 4. That is the row the open
    // below must land on.
    o.handleNavInput (1);
    host.calls.clear();
    o.handleNavInput (4);
    EXPECT_TRUE (o.searchText.isEmpty());
    EXPECT_EQ (o.tab, 4);
    EXPECT_EQ (o.cursorRow, 0) << "RIGHT NOW";
    EXPECT_TRUE (host.calls.contains ("playCue 84"));

    // Return opens the selected result, flashing its row for 2.2 s.
    o.runSearch ("save battery");
    ASSERT_EQ (o.searchResults.size(), 1u);
    // Set by hand to a place other than the top, so the check for 0 below proves that opening a
    // result resets the scroll.
    o.scroll = o.scrollTarget = 300.0f;
    EXPECT_TRUE (o.handleResultKey (K (K::returnKey)));
    EXPECT_EQ (o.tab, 4);
    EXPECT_EQ (o.cursorRow, 18);
    EXPECT_EQ (o.scroll, 0.0f) << "the tab shown again starts at its top";
    EXPECT_EQ (o.scrollTarget, o.maxScroll()) << "then glides to the row";
    EXPECT_EQ (o.resultFlash, 2.2f);
    EXPECT_EQ (o.resultFlashRow, 18);
    EXPECT_EQ (o.resultFlashTab, 4);
    EXPECT_TRUE (rowControlsShown (o));
    // The flash counts down in seconds: 1.1 s in, it still runs, and after 1.1 + 1.2 = 2.3 s it is
    // past its 2.2 s and must rest at exactly 0.
    host.advance (1100.0);
    EXPECT_GT (o.resultFlash, 0.0f);
    host.advance (1200.0);
    EXPECT_EQ (o.resultFlash, 0.0f);
    EXPECT_EQ (o.scroll, o.scrollTarget);
}

TEST (OverlaySearch, NoMatchesSwallowsTheKeysAndLeavesTheCursorToThePad)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);
    o.runSearch ("zzqx");
    // The keys count as handled even though there is nothing to select or open.
    for (const int key : { (int) K::upKey, (int) K::downKey, (int) K::pageUpKey, (int) K::pageDownKey, (int) K::returnKey })
        EXPECT_TRUE (o.handleResultKey (K (key))) << key;
    EXPECT_EQ (o.searchText, "zzqx") << "Return opens nothing";

    // The pad's up and down move the row cursor under the results.
    o.handleNavInput (1);
    EXPECT_EQ (o.cursorRow, 1);

    // B and a tab change leave the search; so does closing.
    o.backPressed();
    EXPECT_TRUE (o.searchText.isEmpty());
    EXPECT_TRUE (o.isOpen());
    o.runSearch ("grain");
    o.showTab (2);
    EXPECT_TRUE (o.searchText.isEmpty());
    EXPECT_TRUE (o.searchBox.getText().isEmpty());
    o.runSearch ("grain");
    o.closeOverlay();
    EXPECT_TRUE (o.searchText.isEmpty());
}

TEST (OverlaySearch, ClicksAndTheWheelOnTheResults)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);
    o.runSearch ("rumble");

    // One notch down moves the target by 420 px, or less if the list ends sooner. The position
    // itself follows over time, hence the wait before it is checked.
    host.wheel ({ 600.0f, 400.0f }, -1.0f);
    EXPECT_EQ (o.resultsScrollTarget, juce::jmin (420.0f, o.maxResultsScroll()));
    EXPECT_EQ (o.scrollTarget, 0.0f) << "the rows' own scroll stays";
    host.advance (1000.0);

    // A click in the gap between two results opens nothing; a click on one opens it.
    ASSERT_EQ (o.resultsScroll, 420.0f);
    // Taken after the glide has ended, because where a result lies depends on the scroll position.
    const auto tenth = o.resultArea (10), eighth = o.resultArea (8);
    host.clickAt ({ 600.0f, tenth.getBottom() + 3.0f });
    EXPECT_EQ (o.searchText, "rumble");
    // Read before the click, since opening the result ends the search and its list of results.
    const auto eighthLabel = juce::String (o.rows[(size_t) o.searchResults[8].rowIndex].label);
    host.clickAt (eighth.getCentre());
    EXPECT_TRUE (o.searchText.isEmpty());
    // After opening, cursorRow counts within the tab, so the label has to be looked up through the
    // tab's rows.
    const auto tabRows = o.rowsOfTab (o.tab);
    EXPECT_EQ (juce::String (o.rows[(size_t) tabRows[(size_t) o.cursorRow]].label), eighthLabel);

    o.runSearch ("zzqx");
    host.clickAt ({ 600.0f, 400.0f });
    EXPECT_EQ (o.searchText, "zzqx") << "a click on no result does nothing";
}

TEST (OverlaySearch, ThePadSearchesThroughTheOnScreenKeyboard)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);

    juce::String title, text;
    std::function<void (juce::String)> onEdit, onClose;
    // Stands in for the on-screen keyboard: it keeps the title, the starting text and both
    // callbacks, so the test can type and close by hand.
    o.showKeyboard = [&] (juce::String t, juce::String start, std::function<void (juce::String)> edit, std::function<void (juce::String)> close)
    {
        title = t;
        text = start;
        onEdit = std::move (edit);
        onClose = std::move (close);
    };
    o.runSearch ("gr");
    o.startSearch();
    EXPECT_EQ (title, "FIND A SETTING");
    EXPECT_EQ (text, "gr");
    // An edit searches while the keyboard is still up and leaves padDriven alone. Closing searches
    // with the final text, sets padDriven and gives the keyboard focus to the overlay itself; the
    // false means that focus on a child would not count.
    onEdit ("grain");
    EXPECT_EQ (o.searchResults.size(), 2u);
    EXPECT_FALSE (o.padDriven);
    onClose ("stick dead");
    EXPECT_EQ (o.searchResults.size(), 1u);
    EXPECT_TRUE (o.padDriven);
    EXPECT_TRUE (o.hasKeyboardFocus (false));

    // The keyboard may answer after the overlay is gone.
    host.overlay.reset();
    onEdit ("grain");
    onClose ("grain");

    // Without a keyboard the box takes the keys.
    overlaytest::OverlayHost plain (true);
    plain.openSettings (0);
    plain.overlay->showKeyboard = nullptr;
    plain.overlay->startSearch();
    EXPECT_TRUE (plain.overlay->searchBox.hasKeyboardFocus (false));
}
