#include <gtest/gtest.h>

#include <cmath>

#include "support/GalleryFiles.h"
#include "support/MessagePump.h"
#include "support/OverlayHost.h"
#include "ui/i18n/Translate.h"

// Driving the settings page without the mouse: Left, Right, A and Return on every shape of row, the cursor, the
// tab ring with the guide at its end, paging, and the mouse and wheel on the page's background.

namespace
{
using K = juce::KeyPress;

struct Step
{
    char input;           // 'L' Left key, 'R' Right key, 'A' the pad's A, 'E' Return key
    const char* expect;   // the key's value in settings.xml afterwards, or "call <line>" for a recorded call
};

struct RowCase
{
    bool standalone;
    const char* label;
    const char* key;      // settings.xml attribute or "rumbleCfg.<field>"; "" when only calls are expected
    std::vector<Step> steps;
};

const RowCase rowCases[] {
    // Toggle: every step flips it.
    { true, "BOLD TEXT", "boldText", { { 'L', "0" }, { 'R', "1" }, { 'A', "0" }, { 'E', "1" } } },
    // Choice: one step along, no wrap at either end.
    { true, "TEXT SIZE", "textSize", { { 'L', "0" }, { 'L', "0" }, { 'R', "1" }, { 'A', "2" }, { 'E', "2" } } },
    // SPEED MODE (AUTO, FULL, BALANCED, PERFORMANCE): BALANCED and PERFORMANCE are reached.
    { true, "SPEED MODE", "quality2", { { 'R', "0" }, { 'R', "1" }, { 'A', "2" }, { 'E', "2" }, { 'L', "1" } } },
    // A choice with none lit starts from the first button.
    { true, "WINDOW SIZE", "zoom2", { { 'R', "0.6" }, { 'L', "0.4" }, { 'L', "0.4" } } },
    { false, "FRAME RATE", "fpsMode3", { { 'L', "1" }, { 'L', "1" }, { 'R', "2" } } },
    // Arrows: Left and Right press the ends; A and Return step forward.
    { true, "ELEMENT COLORS", "visPalette", { { 'L', "12" }, { 'R', "0" }, { 'A', "1" }, { 'E', "2" } } },
    { true, "JOYSTICKS", "stickCap", { { 'L', "12" }, { 'R', "-1" }, { 'A', "12" }, { 'E', "11" } } },
    // BUTTON HINTS: one toggle that keeps its own text.
    { true, "BUTTON HINTS", "buttonHints", { { 'L', "0" }, { 'R', "1" }, { 'A', "0" }, { 'E', "1" } } },
    // BINDS: Left and Right pick a button, A and Return press it.
    { true, "BINDS", "", { { 'L', "" }, { 'A', "call openBinds 0" }, { 'R', "" }, { 'A', "call openBinds 1" },
                           { 'R', "" }, { 'R', "" }, { 'E', "call openBinds 2" } } },
    // LAYERS ON: five toggles of their own; A flips the picked one, from KICK to MIDS.
    { true, "LAYERS ON", "rumbleCfg.o0", { { 'A', "0" }, { 'E', "1" }, { 'L', "1" } } },
    { true, "LAYERS ON", "rumbleCfg.o4", { { 'R', "1" }, { 'R', "1" }, { 'R', "1" }, { 'R', "1" }, { 'R', "1" }, { 'A', "0" } } },
    // One action button: A presses it, Left and Right do nothing.
    { true, "PROFILES", "", { { 'L', "" }, { 'R', "" }, { 'A', "call openProfiles" } } },
    { true, "LANGUAGE", "language", { { 'L', "-1" }, { 'A', "1" }, { 'E', "2" } } },
    // Steppers.
    { true, "CONTROLLER SKIN", "shell", { { 'L', "19" }, { 'R', "0" }, { 'A', "1" }, { 'E', "2" } } },
    { true, "STARZY'S HATS", "starzyHat", { { 'L', "17" }, { 'R', "0" }, { 'A', "1" } } },
    // The colour wheel turns by a 24th and keeps its saturation.
    { true, "STARZY COLOR", "starzyHue", { { 'R', "0.119667" }, { 'A', "0.161333" }, { 'L', "0.119667" } } },
    { true, "STARZY COLOR", "starzySat", { { 'R', "0.88" } } },
    // Sliders move 5 % of their range.
    { true, "MUSIC VOLUME", "bgmVolume", { { 'L', "0.65" }, { 'R', "0.7" }, { 'A', "0.75" }, { 'E', "0.8" } } },
    { true, "TIMING", "rumbleCfg.off", { { 'R', "5" }, { 'A', "10" }, { 'L', "5" } } },
    // The meters take nothing.
    { true, "RIGHT NOW", "", { { 'L', "" }, { 'R', "" }, { 'A', "" }, { 'E', "" } } },
};

bool sameValue (const juce::String& saved, const juce::String& expected)
{
    if (expected.containsOnly ("-0123456789.") && expected.isNotEmpty())
        return std::abs (saved.getDoubleValue() - expected.getDoubleValue()) < 0.001 && saved.isNotEmpty();
    return saved == expected;
}
} // namespace

TEST (OverlayNavigation, EveryShapeOfRowTakesLeftRightAAndReturn)
{
    for (const auto& c : rowCases)
    {
        overlaytest::OverlayHost host (c.standalone);
        auto& o = *host.overlay;
        int tab = -1, index = -1;
        for (const auto& row : o.rows)
            if (juce::String (row.label) == c.label)
            {
                tab = row.tab;
                const auto tabRows = o.rowsOfTab (tab);
                index = (int) (std::find (tabRows.begin(), tabRows.end(), (int) (&row - &o.rows.front())) - tabRows.begin());
            }
        ASSERT_GE (tab, 0) << c.label;
        host.openSettings (tab);
        host.settings.save();
        o.cursorRow = index;
        ASSERT_TRUE (o.hasKeyboardFocus (false)) << "the overlay has the keys";

        for (size_t s = 0; s < c.steps.size(); ++s)
        {
            const auto& step = c.steps[s];
            SCOPED_TRACE (juce::String (c.label) + " step " + juce::String ((int) s + 1) + " " + juce::String::charToString (step.input));
            host.calls.clear();
            switch (step.input)
            {
                case 'L': EXPECT_TRUE (host.key (K (K::leftKey))); break;
                case 'R': EXPECT_TRUE (host.key (K (K::rightKey))); break;
                case 'A': o.handlePadButton (4); break;
                default: EXPECT_TRUE (host.key (K (K::returnKey))); break;
            }
            o.flushPendingSave();
            EXPECT_EQ (o.cursorRow, index) << "the cursor stays on its row";
            EXPECT_GE (o.buttonIndex, 0);
            const juce::String expect (step.expect);
            if (expect.startsWith ("call "))
                EXPECT_TRUE (host.calls.contains (expect.fromFirstOccurrenceOf ("call ", false, false))) << host.calls.joinIntoString ("|");
            else if (*c.key != 0)
                EXPECT_TRUE (sameValue (host.saved (c.key), expect)) << host.saved (c.key) << " for " << step.expect;
            else
                EXPECT_FALSE (host.calls.joinIntoString ("|").contains ("openBinds")) << "a pick presses nothing";
        }
        currentLanguage = 0;
    }
}

TEST (OverlayNavigation, TheCursorWrapsAndPagesAndJumps)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);
    ASSERT_EQ (o.cursorRow, 0);

    o.buttonIndex = 2;
    host.key (K (K::upKey));
    EXPECT_EQ (o.cursorRow, 16) << "up from the first row lands on the last";
    EXPECT_EQ (o.buttonIndex, 0);
    EXPECT_TRUE (o.isRowFullyVisible (16, o.scrollTarget)) << "and scrolls to it";
    host.key (K (K::downKey));
    EXPECT_EQ (o.cursorRow, 0);
    o.handlePadButton (0);
    EXPECT_EQ (o.cursorRow, 16);
    o.handlePadButton (1);
    EXPECT_EQ (o.cursorRow, 0);

    // SOUND's tops are 0, 161, 292, 423, 554 and 715 in a list 658 high.
    host.openSettings (2);
    struct Jump { int key; int row; };
    for (const auto& j : { Jump { K::pageDownKey, 4 }, Jump { K::pageDownKey, 5 }, Jump { K::pageDownKey, 5 },
                           Jump { K::pageUpKey, 1 }, Jump { K::pageUpKey, 0 }, Jump { K::endKey, 5 }, Jump { K::homeKey, 0 } })
    {
        host.key (K (j.key));
        EXPECT_EQ (o.cursorRow, j.row) << j.key;
    }
    o.handleNavInput (9);
    EXPECT_EQ (o.cursorRow, 4) << "the pad's page down";
    o.selectedRow = 4;
    host.key (K (K::upKey));
    EXPECT_EQ (o.selectedRow, -1) << "leaving the picked row lets it go";
}

TEST (OverlayNavigation, TheTabRingLeadsBackToTheGuidePageLastOpen)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    o.openPage (4);
    host.advance (300.0);

    // From the guide, R1 enters LOOK and L1 enters PAD.
    o.handlePadButton (7);
    EXPECT_EQ (o.page, 17);
    EXPECT_EQ (o.tab, 0);
    o.handlePadButton (6);
    EXPECT_EQ (o.page, 4) << "L1 on LOOK goes back to the guide page open last";

    o.handlePadButton (6);
    EXPECT_EQ (o.page, 17);
    EXPECT_EQ (o.tab, 5);
    o.handlePadButton (7);
    EXPECT_EQ (o.page, 4) << "R1 on PAD too";

    o.showTab (0);
    host.key (K ('[', {}, '['));
    EXPECT_EQ (o.page, 4);
    o.showTab (5);
    host.key (K (']', {}, ']'));
    EXPECT_EQ (o.page, 4);

    // Re-selecting the tab scrolls it to the top with the cursor on the first row.
    o.showTab (3);
    o.scroll = o.scrollTarget = 500.0f;
    o.cursorRow = 6;
    o.stepPage (-1);
    EXPECT_EQ (o.scroll, 0.0f);
    EXPECT_EQ (o.cursorRow, 0);
    o.scrollTarget = 500.0f;
    o.showTab (1);
    o.showTab (3);
    EXPECT_EQ (o.scroll, 500.0f) << "each tab keeps its scroll";

    // The guide steps by pages; Right on the last page opens the settings page.
    o.openPage (15);
    host.key (K (K::rightKey));
    EXPECT_EQ (o.page, 16);
    host.key (K (K::rightKey));
    EXPECT_EQ (o.page, 17);
    EXPECT_EQ (o.currentGuidePage().title, "SETTINGS");
    EXPECT_EQ (o.currentGuidePage().subtitle, "make it yours");
    o.openPage (16);
    host.key (K (K::pageDownKey));
    EXPECT_EQ (o.page, 17);
    o.openPage (0);
    host.key (K (K::leftKey));
    EXPECT_EQ (o.page, 0);
    o.stepPage (-1);
    EXPECT_EQ (o.page, 0);
    EXPECT_EQ (o.lastGuidePage, 0);
}

TEST (OverlayNavigation, MouseAndWheelOnThePage)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (3);

    // The wheel scrolls 420 px a notch (0.6 of it for a trackpad) and lets the picked row go.
    o.selectedRow = 0;
    host.wheel ({ 600.0f, 500.0f }, -1.0f);
    EXPECT_EQ (o.scrollTarget, 420.0f);
    EXPECT_EQ (o.selectedRow, -1);
    EXPECT_EQ (o.cursorRow, o.firstVisibleRow (420.0f));
    host.wheel ({ 600.0f, 500.0f }, 0.5f, true);
    EXPECT_EQ (o.scrollTarget, 420.0f - 126.0f);
    host.wheel ({ 600.0f, 500.0f }, 20.0f);
    EXPECT_EQ (o.scrollTarget, 0.0f);
    host.advance (1000.0);
    EXPECT_EQ (o.scroll, 0.0f);

    // The scrollbar follows a press and a drag.
    const float barX = 48.0f + 1224.0f - 8.0f;
    host.clickAt ({ barX, 204.0f + 634.0f });
    EXPECT_EQ (o.scroll, o.maxScroll());
    EXPECT_FALSE (o.scrollbarDragging) << "released";

    // A press on the card's background clears the pick; on a tab it shows the tab; outside the card it closes.
    o.selectedRow = 1;
    o.padDriven = true;
    host.keepStarzyAway();
    host.clickAt ({ 300.0f, 110.0f });
    EXPECT_EQ (o.selectedRow, -1);
    EXPECT_FALSE (o.padDriven);
    EXPECT_TRUE (o.isOpen());
    host.clickAt (o.tabArea (4).getCentre());
    EXPECT_EQ (o.tab, 4);
    host.clickAt (o.tabArea (6).getCentre());
    EXPECT_EQ (o.page, 0) << "GUIDE";
    host.clickAt (o.nextButtonArea().getCentre());
    EXPECT_EQ (o.page, 1);
    host.clickAt ({ 100.0f, (float) o.getHeight() - 54.0f });
    EXPECT_EQ (o.page, 0) << "< PREV";

    // On a guide page without sub-items the wheel turns pages once it has travelled half a notch.
    host.wheel ({ 600.0f, 500.0f }, -0.3f);
    EXPECT_EQ (o.page, 0);
    host.wheel ({ 600.0f, 500.0f }, -0.3f);
    EXPECT_EQ (o.page, 1);
    o.openPage (2);   // THE 8 KNOBS steps through its knobs instead
    host.calls.clear();
    host.wheel ({ 600.0f, 500.0f }, -0.2f);
    EXPECT_EQ (o.page, 2);
    EXPECT_EQ (o.subItemIndex, 1);
    EXPECT_EQ (host.calls.joinIntoString ("|"), "playCue 76");

    host.clickAt ({ 10.0f, 10.0f });
    EXPECT_FALSE (o.isOpen());
    EXPECT_FALSE (o.keyPressed (K (K::downKey))) << "closed, the keys go past it";
    host.advance (1000.0);
    EXPECT_FALSE (o.hitTest (600, 500)) << "faded out, the clicks go through";

    o.openPage (17);
    host.advance (500.0);
    host.keepStarzyAway();
    host.clickAt ({ (float) o.getWidth() - 50.0f, 46.0f });
    EXPECT_FALSE (o.isOpen()) << "the close cross";
}

TEST (OverlayNavigation, TypingStartsTheSearchAndEscapeLeavesInSteps)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);

    host.key (K ('a', juce::ModifierKeys::ctrlModifier, 'a'));
    EXPECT_TRUE (o.searchText.isEmpty()) << "Ctrl with a letter does nothing";
    host.key (K ('/', {}, '/'));
    EXPECT_TRUE (o.searchBox.hasKeyboardFocus (false));
    EXPECT_TRUE (o.searchText.isEmpty()) << "a slash only focuses the box";

    host.key (K (K::tabKey));
    EXPECT_TRUE (o.hasKeyboardFocus (false)) << "Tab leaves the box";
    host.key (K ('g', {}, 'g'));
    EXPECT_TRUE (o.searchBox.hasKeyboardFocus (false));
    for (const char c : juce::String ("rain"))
        host.key (K (c, {}, (juce::juce_wchar) c));
    testenv::pumpMessages (20);   // the box tells of its edits from the message queue
    EXPECT_EQ (o.searchText, "grain");
    EXPECT_EQ (o.searchResults.size(), 2u);

    host.key (K (K::escapeKey));
    EXPECT_TRUE (o.searchText.isEmpty());
    EXPECT_TRUE (o.isOpen());
    EXPECT_TRUE (o.hasKeyboardFocus (false)) << "the overlay has the keys again";
    host.key (K (K::escapeKey));
    EXPECT_FALSE (o.isOpen());
}

TEST (OverlayNavigation, WheelAimingNeedsTheWheelRow)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (0);

    o.cursorRow = 2;
    o.setWheelActive (true);
    EXPECT_FALSE (o.wheelActive);
    EXPECT_EQ (host.calls.joinIntoString ("|").fromLastOccurrenceOf ("|", false, false), "playCue 76");

    o.cursorRow = 11;   // STARZY COLOR
    ASSERT_TRUE (o.isWheelRowSelected());
    o.setWheelActive (true);
    EXPECT_TRUE (o.wheelActive);
    EXPECT_EQ (host.calls.strings.getLast(), "playCue 88");
    host.advance (20.0);
    EXPECT_TRUE (o.starzyWheel.aiming);

    o.moveCursor (1);
    host.advance (20.0);
    EXPECT_FALSE (o.wheelActive) << "the aiming ends with its row";
    EXPECT_FALSE (o.starzyWheel.aiming);
}

TEST (OverlayNavigation, ThePickedBindsButtonWearsTheFocusRing)
{
    overlaytest::OverlayHost host (true);
    auto& o = *host.overlay;
    host.openSettings (3);
    o.cursorRow = 6;   // BINDS
    o.ensureRowVisible (6);
    o.scroll = o.scrollTarget;
    o.layoutSettingsPage();
    host.advance (20.0);

    const auto ringAt = [&] (int button)
    {
        auto& b = o.bindsButtons[(size_t) button];
        const auto box = o.getLocalArea (b.getParentComponent(), b.getBounds());
        const auto picture = testenv::renderComponent (host);
        return picture.getPixelAt (box.getX() - 3, box.getCentreY()).getBrightness();
    };
    o.padDriven = false;
    const float plain = ringAt (1);
    o.handlePadButton (3);   // the pad picks KEYBOARD
    EXPECT_EQ (o.buttonIndex, 1);
    ASSERT_TRUE (o.padDriven);
    EXPECT_GT (ringAt (1), 0.9f) << "white ring round the picked button";
    EXPECT_LT (plain, 0.5f);
    EXPECT_LT (ringAt (0), 0.5f) << "not round the others";
}
