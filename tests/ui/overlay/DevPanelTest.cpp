/*
 * Drives a DevPanel through the three ways it takes input: pad codes, mouse events and ticks that
 * pass time in seconds. PanelHost puts the panel in a parent of fixed size and turns its callbacks
 * into lists and counters, so a test acts and then reads what was called and what the panel's
 * fields hold. Row positions come from the layout, so refreshLayout has to run before a test reads
 * them or aims a click by them. Time moves for the panel only through tick, which is why arming,
 * fading and scrolling are stepped by hand. A last test paints a DevButton unlit and lit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/RecordingContext.h"
#include "ui/look/LookState.h"
#include "ui/overlay/DevButton.h"
#include "ui/overlay/DevPanel.h"

// The developer panel in a small host of its own: sample items with recorders, keys and pad codes as the main view
// forwards them, and mouse events at panel coordinates.

namespace
{
using Kind = int;

// The parent is declared before the panel, so the panel is destroyed first and can leave a parent
// that still exists.
struct PanelHost
{
    juce::Component parent;
    DevPanel panel;
    std::vector<int> notes;
    juce::StringArray calls;
    std::vector<float> scales;
    int moves = 0, scaleDones = 0;
    juce::int64 time = 1000;

    PanelHost()
    {
        parent.setSize (1320, 990);
        // addChildComponent adds the panel without showing it; it becomes visible only at the end,
        // when its size and callbacks are in place.
        parent.addChildComponent (panel);
        // The panel ends at 1306 by 976 in a parent of 1320 by 990. The 14 pixels left on the
        // right and below let the short drags in the tests move it without meeting the edge.
        panel.setBounds (716, 52, 590, 924);
        panel.onSound = [this] (int note) { notes.push_back (note); };
        panel.onMoved = [this] { ++moves; };
        panel.onScale = [this] (float s) { scales.push_back (s); };
        panel.onScaleDone = [this] { ++scaleDones; };
        panel.onClose = [this] { calls.add ("close"); };
        panel.setVisible (true);
    }

    // Returns the stored item, so a test can fill in more callbacks. The tests finish one item
    // before adding the next, so the reference need not outlast a push_back that moves the items.
    DevPanel::Item& add (const juce::String& section, const juce::String& label, Kind kind)
    {
        DevPanel::Item item;
        item.section = section;
        item.label = label;
        item.kind = kind;
        // By default a run is recorded as "run" and the label. Tests of toggles and choices
        // replace or clear this.
        item.onRun = [this, label] { calls.add ("run " + label); };
        panel.items.push_back (item);
        return panel.items.back();
    }

    // Builds a left-button event with both points in panel coordinates. Each event is a
    // millisecond later than the one before, and its press time lies a millisecond back.
    juce::MouseEvent event (juce::Point<float> at, juce::Point<float> down, bool dragged = false)
    {
        ++time;
        return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f,
                 0.0f, 0.0f, &panel, &panel, juce::Time (time), down, juce::Time (time - 1), 1, dragged };
    }

    /** A press at one point, moved to another and released there, in panel coordinates. */
    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        // The drag and the release carry the original press point, since the distance moved is
        // measured from there.
        panel.mouseDown (event (from, from));
        panel.mouseDrag (event (to, from, true));
        panel.mouseUp (event (to, from, true));
    }
    // A click passes through mouseDrag too and has the dragged flag set, so only the distance,
    // here zero, tells it from a drag.
    void click (juce::Point<float> at) { drag (at, at); }

    juce::Point<float> rowCentre (int row)
    {
        // Row bounds are only current after a layout. The x of 300 lies in the list, to the right
        // of the section column and clear of the scrollbar strip.
        panel.refreshLayout();
        return panel.rowBounds (row).getCentre().withX (300.0f);
    }
};
}

TEST (DevPanel, SectionsAndRowsNavigateWithinWhatIsThere)
{
    struct Case
    {
        const char* name;
        juce::StringArray sections;
        std::vector<int> codes;
        int section, row, runs;
        std::vector<int> notes;
    };
    // Items: "A" holds two, "B" none, "C" one; two items have no section.
    const Case cases[] {
        { "no sections list the items without one", {}, { 3, 2, 1, 4 }, 0, 1, 1, { 81, 81, 84, 79 } },
        { "previous from the first wraps to the last", { "A", "B", "C" }, { 2 }, 2, 0, 0, { 81 } },
        { "next from the last wraps to the first", { "A", "B", "C" }, { 7, 7, 3 }, 0, 0, 0, { 81, 81, 81 } },
        { "down stops at the last row", { "A", "B", "C" }, { 1, 1, 1, 4 }, 0, 1, 1, { 84, 84, 84, 79 } },
        { "an empty section keeps row 0 and A does nothing", { "A", "B", "C" }, { 3, 1, 4, 0 }, 1, 0, 0, { 81, 84, 84 } },
        { "a section change resets the row", { "A", "B", "C" }, { 1, 6, 6 }, 1, 0, 0, { 84, 81, 81 } },
        { "codes outside the table do nothing", { "A" }, { 8, -1 }, 0, 0, 0, {} },
    };
    for (const auto& c : cases)
    {
        // A new host for each case, so the section, row and recorded notes start from nothing.
        PanelHost host;
        host.panel.sections = c.sections;
        host.add ("A", "FIRST", DevItemKind::Run);
        host.add ("A", "SECOND", DevItemKind::Run);
        host.add ("C", "THIRD", DevItemKind::Run);
        host.add ("", "LOOSE ONE", DevItemKind::Run);
        host.add ("", "LOOSE TWO", DevItemKind::Run);
        for (int code : c.codes)
            host.panel.handlePadInput (code);
        // The section is compared before the row because a row number only has meaning within the
        // current section.
        EXPECT_EQ (host.panel.currentSection, c.section) << c.name;
        EXPECT_EQ (host.panel.selectedRow, c.row) << c.name;
        EXPECT_EQ (host.calls.size(), c.runs) << c.name;
        EXPECT_EQ (host.notes, c.notes) << c.name;
        // Each case sends codes, so pad navigation must be on afterwards, also for 8 and -1, which
        // select nothing and sound no note.
        EXPECT_TRUE (host.panel.padNavigation || c.codes.empty()) << c.name;
    }

    // A hidden item leaves its section's rows, and an empty section paints without reading a row.
    PanelHost host;
    host.panel.sections = { "A", "B" };
    host.add ("A", "SHOWN", DevItemKind::Run);
    host.add ("A", "HIDDEN", DevItemKind::Run).isShown = [] { return false; };
    // The numbers are positions in items, so the hidden item at 1 is missing from the list
    // although it is still stored.
    EXPECT_EQ (host.panel.visibleRows(), std::vector<int> { 0 });
    // Goes to the empty section "B", then tries to move down in it before the tick and the paint,
    // so that each of them meets a selected row 0 with no row behind it.
    host.panel.handlePadInput (3);
    host.panel.handlePadInput (1);
    host.panel.tick (0.016f);
    // The recording context takes the drawing calls, so paint runs in full without a window.
    testsupport::RecordingContext rec;
    juce::Graphics g (rec);
    host.panel.paint (g);
    EXPECT_TRUE (host.panel.rowTops.empty());
    EXPECT_EQ (host.panel.maxScroll(), 0.0f);
}

TEST (DevPanel, SelectingEachKind)
{
    // Confirm: the first A arms it for 3 s, a second A inside that time runs it once.
    for (auto [wait, runs] : { std::pair { 2.9f, 1 }, { 3.1f, 0 } })
    {
        PanelHost host;
        host.add ("", "WIPE", DevItemKind::Confirm);
        host.panel.handlePadInput (4);
        // armedConfirm holds the position of the armed item, with -1 for none.
        EXPECT_EQ (host.panel.armedConfirm, 0);
        EXPECT_EQ (host.panel.toast, "PRESS IT AGAIN TO CONFIRM");
        EXPECT_EQ (host.notes.back(), 60);
        // Passes the time in steps of 0.1 s, and the last step takes only what remains. The 0.001
        // margin keeps float rounding from adding one more tiny step near the end.
        for (float t = 0.0f; t < wait - 0.001f; t += 0.1f)
            host.panel.tick (juce::jmin (0.1f, wait - t));
        host.panel.handlePadInput (4);
        EXPECT_EQ (host.calls.size(), runs) << wait;
        // After a run nothing is armed, so another press would have to arm it again. After the
        // late press the item is armed once more, which makes that press a first one.
        EXPECT_EQ (host.panel.armedConfirm, runs == 1 ? -1 : 0) << "after " << wait << " s the press arms it anew";
    }

    // Toggle: the note tells the old state, the toast the new one.
    {
        PanelHost host;
        bool flag = false;
        auto& item = host.add ("", "GRID", DevItemKind::Toggle);
        // Both callbacks work on the same flag, so the toast shows the new state only if the panel
        // asks isOn again after onRun.
        item.isOn = [&flag] { return flag; };
        item.onRun = [&flag] { flag = ! flag; };
        host.panel.handlePadInput (4);
        EXPECT_TRUE (flag);
        // Turning on from off sounds 86 and turning off sounds 74.
        EXPECT_EQ (host.notes.back(), 86);
        EXPECT_EQ (host.panel.toast, "GRID: ON");
        host.panel.handlePadInput (4);
        EXPECT_EQ (host.notes.back(), 74);
        EXPECT_EQ (host.panel.toast, "GRID: OFF");
    }

    // Choice and Menu values wrap both ways; a click on the left arrow steps back.
    {
        PanelHost host;
        int value = 2;
        // Both items share one value, so the choice and the menu each continue from where the
        // other left it.
        for (Kind kind : { DevItemKind::Choice, DevItemKind::Menu })
        {
            auto& item = host.add ("", kind == DevItemKind::Choice ? "SPEED" : "MODE", kind);
            item.options = [] { return juce::StringArray { "SLOW", "MID", "FAST" }; };
            item.choiceIndex = [&value] { return value; };
            item.setChoice = [&value] (int v) { value = v; };
            // Clears the recorder that add put in, because A steps through the options of a menu
            // only when it has no action of its own.
            item.onRun = nullptr;
        }
        // Goes from 2 to (2 + 1) % 3 = 0.
        host.panel.handlePadInput (4);
        EXPECT_EQ (value, 0) << "A on the last option wraps to the first";
        EXPECT_EQ (host.notes.back(), 86);
        host.panel.refreshLayout();
        // Aims 10 pixels in from the left and 15 down from the top of the row's control, where the
        // left arrow sits. The layout has to be fresh for controlBounds to give a usable place.
        const auto arrow = host.panel.controlBounds (0).getTopLeft() + juce::Point<float> (10.0f, 15.0f);
        host.click (arrow);
        EXPECT_EQ (value, 2) << "the left arrow at 0 wraps to the last";
        EXPECT_EQ (host.notes.back(), 81);
        host.click (host.rowCentre (0));
        EXPECT_EQ (value, 0) << "a click elsewhere on the row steps forward";

        // Moves to the menu row first, as A acts on the selected row.
        host.panel.handlePadInput (1);
        host.panel.handlePadInput (4);
        EXPECT_EQ (value, 1) << "A steps a menu of options without an action";

        // Its menu lists the options with the current one ticked.
        const auto menu = host.panel.buildMenu (1);
        juce::PopupMenu::MenuItemIterator it (menu);
        juce::StringArray texts;
        int ticked = -1;
        // The iterator stands before the first entry, so next has to run before getItem is used.
        while (it.next())
        {
            texts.add (it.getItem().text);
            if (it.getItem().isTicked)
                ticked = it.getItem().itemID;
        }
        EXPECT_EQ (texts, (juce::StringArray { "SLOW", "MID", "FAST" }));
        // Menu ids are the option's position plus one, since JUCE returns 0 for a menu closed
        // without a choice. The value 1 is therefore ticked under id 2.
        EXPECT_EQ (ticked, 2);
    }
}

// A menu answers later, when its panel or item may be gone. handleMenuResult therefore gets a
// SafePointer and an item position and checks both before it acts.
TEST (DevPanel, MenuResultsReachOnlyAPanelAndItemThatStillExist)
{
    int chosen = -1, picked = -1;
    // Held by pointer so that the test can destroy the panel part way through and keep the
    // SafePointer.
    auto host = std::make_unique<PanelHost>();
    auto& item = host->add ("", "MODE", DevItemKind::Menu);
    item.options = [] { return juce::StringArray { "ONE", "TWO", "THREE" }; };
    item.setChoice = [&chosen] (int v) { chosen = v; };
    auto& own = host->add ("", "OWN", DevItemKind::Menu);
    // A menu with its own fill gives out its own ids, so 40 has to arrive at onMenuPick as it is,
    // without the subtraction that option menus need.
    own.fillMenu = [] (juce::PopupMenu& m) { m.addItem (40, "FORTY"); };
    own.onMenuPick = [&picked] (int id) { picked = id; };
    juce::Component::SafePointer<DevPanel> safe (&host->panel);

    struct Case
    {
        const char* name;
        int item, result, chosen, picked;
        size_t notes;
    };
    // The cases build on each other: chosen, picked and the number of notes carry over, so their
    // order matters. Result 3 gives option 2, and the rows after it expect that 2 to remain. Item
    // 5 does not exist in a panel of two and changes nothing. Only a pick that is carried out adds
    // a note.
    const Case cases[] {
        { "dismissed", 0, 0, -1, -1, 0 },
        { "the third entry", 0, 3, 2, -1, 1 },
        { "an item gone since", 5, 3, 2, -1, 1 },
        { "an own menu gets the raw id", 1, 40, 2, 40, 2 },
    };
    for (const auto& c : cases)
    {
        DevPanel::handleMenuResult (safe, c.item, c.result);
        EXPECT_EQ (chosen, c.chosen) << c.name;
        EXPECT_EQ (picked, c.picked) << c.name;
        EXPECT_EQ (host->notes.size(), c.notes) << c.name;
        if (! host->notes.empty())
            EXPECT_EQ (host->notes.back(), 86) << c.name;
    }
    // Destroying the panel turns the SafePointer null. Item 0 with result 1 would otherwise have
    // set chosen to 0.
    host.reset();
    DevPanel::handleMenuResult (safe, 0, 1);
    EXPECT_EQ (chosen, 2) << "a result for a panel gone since is dropped";
}

TEST (DevPanel, MouseClicksDragsGripAndWheel)
{
    // A press that moves 5 px or less is a click; further, it drags the panel and clicks nothing.
    for (auto [move, clicked] : { std::pair { 5.0f, true }, { 6.0f, false } })
    {
        PanelHost host;
        host.add ("", "GO", DevItemKind::Run);
        const auto at = host.rowCentre (0);
        // The row's centre is taken before the press, and the movement is purely vertical, so 6
        // pixels show up as y 58 with x unchanged.
        host.drag (at, at + juce::Point<float> (0.0f, move));
        EXPECT_EQ (host.calls.contains ("run GO"), clicked) << move;
        EXPECT_EQ (host.moves, clicked ? 0 : 1) << move;
        EXPECT_EQ (host.panel.getPosition(), clicked ? juce::Point<int> (716, 52) : juce::Point<int> (716, 58)) << move;
    }

    // The grip: 100 px right and 100 down at scale 1 on a 590-wide panel, then far beyond either end.
    struct GripCase { float d; float scale; };
    for (const auto& c : { GripCase { 100.0f, 1.0f + 200.0f * 0.5f / 590.0f }, GripCase { 2000.0f, 1.4f }, GripCase { -2000.0f, 0.6f } })
    {
        PanelHost host;
        // The press lies 10 pixels in from the right and bottom edges of the 590 by 924 panel, on
        // the grip.
        host.drag ({ 580.0f, 914.0f }, { 580.0f + c.d, 914.0f + c.d });
        // One mouseDrag must report one scale, and the end is reported separately on release. The
        // assertion is fatal because the next line reads the first entry.
        ASSERT_EQ (host.scales.size(), 1u);
        EXPECT_NEAR (host.scales[0], c.scale, 1.0e-4f) << c.d;
        EXPECT_EQ (host.scaleDones, 1);
        EXPECT_EQ (host.panel.getPosition(), juce::Point<int> (716, 52)) << "the grip does not move the panel";
    }

    // A drag never leaves the panel outside its parent, at its scaled size.
    {
        PanelHost host;
        host.panel.panelScale = 1.4f;
        host.drag ({ 300.0f, 30.0f }, { 900.0f, 30.0f });
        // At 1.4 the panel is 590 * 1.4 = 826 pixels wide on screen, so its left edge may not go
        // beyond 1320 - 826 = 494. Using the unscaled width would let it reach 730 and hang out of
        // the parent.
        EXPECT_EQ (host.panel.getX(), 1320 - 826);
        host.drag ({ 300.0f, 30.0f }, { -900.0f, -300.0f });
        EXPECT_EQ (host.panel.getPosition(), juce::Point<int> (0, 0));
    }

    // The close button starts the fade-out; the panel hides itself once it has faded.
    {
        PanelHost host;
        host.panel.tick (1.0f);
        // The close button lies 35 pixels in from the right edge and 30 down.
        host.click ({ 590.0f - 35.0f, 30.0f });
        // The panel counts as closed at once although it is still visible while fading, so isOpen
        // and isVisible differ for a short time.
        EXPECT_FALSE (host.panel.isOpen());
        EXPECT_EQ (host.calls, juce::StringArray { "close" });
        host.panel.close();
        EXPECT_EQ (host.calls.size(), 1) << "close runs once";
        // After 0.1 s the fade is still running, and after 0.2 s in total the panel is hidden with
        // its alpha at full again.
        host.panel.tick (0.1f);
        EXPECT_TRUE (host.panel.isVisible());
        host.panel.tick (0.1f);
        EXPECT_FALSE (host.panel.isVisible());
        EXPECT_EQ (host.panel.getAlpha(), 1.0f);
    }

    // The wheel over the section column changes the section (down = next); elsewhere it scrolls, slower when smooth.
    {
        PanelHost host;
        host.panel.sections = { "A", "B" };
        for (int i = 0; i < 30; ++i)
            host.add ("A", "ITEM " + juce::String (i), DevItemKind::Run);
        host.panel.refreshLayout();
        // The two wheel moves need 336 pixels of travel together, so the list has to be longer
        // than that or the limit would hide the step sizes.
        ASSERT_GT (host.panel.maxScroll(), 500.0f);
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = -0.5f;
        host.panel.mouseWheelMove (host.event ({ 300.0f, 400.0f }, { 300.0f, 400.0f }), wheel);
        // Half a unit of wheel gives 210 pixels, so a full unit is 420. A smooth wheel gives 126
        // for the same amount, which is 0.6 of it.
        EXPECT_FLOAT_EQ (host.panel.scrollTarget, 210.0f);
        wheel.isSmooth = true;
        host.panel.mouseWheelMove (host.event ({ 300.0f, 400.0f }, { 300.0f, 400.0f }), wheel);
        EXPECT_FLOAT_EQ (host.panel.scrollTarget, 210.0f + 126.0f);
        // An x of 80 lies over the section column, so the same wheel movement steps from section 0
        // to 1 and leaves the list alone.
        host.panel.mouseWheelMove (host.event ({ 80.0f, 100.0f }, { 80.0f, 100.0f }), wheel);
        EXPECT_EQ (host.panel.currentSection, 1);
        EXPECT_EQ (host.panel.scrollTarget, 0.0f) << "a section change scrolls to the top";
    }
}

TEST (DevPanel, RowsGrowWithTheirTextAndScrollToTheSelection)
{
    PanelHost host;
    host.add ("", "SHORT", DevItemKind::Run);
    host.add ("", "A LABEL LONG ENOUGH THAT IT NEEDS A SECOND LINE AND MAYBE A THIRD ONE TOO", DevItemKind::Menu)
        .hint = "and a hint under it";
    for (int i = 0; i < 20; ++i)
        host.add ("", "ROW " + juce::String (i), DevItemKind::Toggle);
    host.panel.refreshLayout();
    // Fatal, since the indexes below would otherwise read past the end.
    ASSERT_EQ (host.panel.rowTops.size(), 22u);
    EXPECT_FLOAT_EQ (host.panel.rowHeights[0], devRowMinHeight());
    EXPECT_GT (host.panel.rowHeights[1], host.panel.rowHeights[0]);
    // Rows follow each other with a gap of 8 pixels, so a taller row pushes down those after it.
    for (size_t i = 1; i < host.panel.rowTops.size(); ++i)
        EXPECT_FLOAT_EQ (host.panel.rowTops[i], host.panel.rowTops[i - 1] + host.panel.rowHeights[i - 1] + 8.0f);

    // 21 moves lead from row 0 to the last of the 22 rows.
    for (int i = 0; i < 21; ++i)
        host.panel.handlePadInput (1);
    const float listH = host.panel.listHeight();
    // The target puts the bottom of the last row on the bottom edge of the list and goes no
    // further. The full range is 8 pixels longer, because the gap is counted after the last row as
    // well.
    EXPECT_FLOAT_EQ (host.panel.scrollTarget, host.panel.rowTops.back() + host.panel.rowHeights.back() - listH);
    EXPECT_FLOAT_EQ (host.panel.scrollTarget, host.panel.maxScroll() - 8.0f);
    // About 0.96 s of ticks. The shown position must then equal the target to float precision, so
    // the movement has to arrive and not merely come close.
    for (int i = 0; i < 60; ++i)
        host.panel.tick (0.016f);
    EXPECT_FLOAT_EQ (host.panel.scrollShown, host.panel.scrollTarget);
    EXPECT_EQ (host.panel.rowAt (host.panel.rowBounds (21).getCentre().withX (300.0f)), 21);
    // 20 pixels in from the right edge belongs to the scrollbar, so no row may answer there even
    // at the height of one.
    EXPECT_EQ (host.panel.rowAt ({ 590.0f - 20.0f, host.panel.rowBounds (21).getCentreY() }), -1) << "the scrollbar strip";

    // Only the layout key (section, width, language, text size, shown labels) rebuilds the rows.
    const auto key = host.panel.layoutKey;
    host.panel.refreshLayout();
    EXPECT_EQ (host.panel.layoutKey, key);
    // The text scale is shared by the whole program, so it is kept and put back for the tests
    // after this one.
    const float before = LookState::textScale;
    LookState::textScale = 1.7f;
    host.panel.refreshLayout();
    EXPECT_NE (host.panel.layoutKey, key);
    // At a text scale of 1.7 the row is 75.4 pixels high, 1.3 times 58, and not the 98.6 that 1.7
    // would give: the height follows the text only up to a limit.
    EXPECT_FLOAT_EQ (host.panel.rowHeights[0], 58.0f * 1.3f);
    LookState::textScale = before;
}

// The button starts with its name and an empty onClick, so whoever places it has to supply the
// action.
TEST (DevButton, IsADevBadgeWithoutAnAction)
{
    DevButton button;
    EXPECT_EQ (button.getName(), "DEV");
    EXPECT_FALSE (button.onClick);
    button.setSize (100, 40);
    juce::Image dark (juce::Image::ARGB, 100, 40, true), lit (juce::Image::ARGB, 100, 40, true);
    {
        juce::Graphics g (dark);
        button.paintButton (g, false, false);
    }
    // The only change between the two paintings; hover and press stay off in both, so a differing
    // pixel comes from the lit state.
    button.lit = true;
    {
        juce::Graphics g (lit);
        button.paintButton (g, false, false);
    }
    EXPECT_NE (dark.getPixelAt (8, 30), lit.getPixelAt (8, 30)) << "the lit face is the accent";
}
