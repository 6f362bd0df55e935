/*
 * Drives the panel through its own handlers (pad codes, mouse, wheel, keys, timer ticks, paint)
 * and checks the fields and callbacks that change in response. The tests write progress straight
 * into the settings object the panel was built on, and the header and bars must follow it at the
 * next call. Painting goes into a recording context, so the checks look at the logged draw calls
 * instead of pixels. The fixture is built anew for each test, but the worn hat is static state and
 * has to be put back by hand.
 */
#include <gtest/gtest.h>

#include "settings/DataFolder.h"
#include "support/RecordingContext.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/collect/challenges/ChallengesPanel.h"
#include "ui/look/LookState.h"
#include "ui/screen/ScreenMouse.h"

#include <cmath>

// The challenges panel on its own, at the main view's size, over an AppSettings in memory.

namespace
{
struct Panel : ::testing::Test
{
    // Declared before the panel, which is constructed from it: members are built in order and
    // destroyed in reverse, so the settings outlive the panel.
    AppSettings settings;
    ChallengesPanel panel { settings };
    std::vector<int> notes;
    int closes = 0;

    void SetUp() override
    {
        // The pixel figures below depend on this size, among them the content height of 1148, the
        // 90 wide bar track and the point (10, 10) lying outside the card.
        panel.setBounds (0, 0, 1320, 990);
        panel.onSound = [this] (int note) { notes.push_back (note); };
        panel.onClose = [this] { ++closes; };
        panel.setVisible (true);
    }

    void click (juce::Point<float> p) { panel.mouseDown (screenmouse::at (panel, p)); }
    void wheel (float dy)
    {
        juce::MouseWheelDetails w {};
        w.deltaY = dy;
        // Sent to the middle of the panel, over the list.
        panel.mouseWheelMove (screenmouse::at (panel, { 660.0f, 500.0f }), w);
    }
    bool key (int code, juce::ModifierKeys mods = {}) { return panel.keyPressed (juce::KeyPress (code, mods, 0)); }
};

TEST_F (Panel, MovingPastEitherEndKeepsTheRowButReactsAndSounds)
{
    // Code 0 is up and 1 is down. Row 0 has nothing above it, so this press shows the refused
    // move: same row, but flash and note as usual.
    panel.handlePadInput (0);
    EXPECT_EQ (panel.selected, 0);
    EXPECT_FLOAT_EQ (panel.flash, 2.2f);
    EXPECT_EQ (notes, std::vector<int> { 84 });

    // Twenty presses against 15 rows: 14 of them move and 6 are refused at the end. Each one
    // sounds, which with the first press makes the 21 notes.
    for (int i = 0; i < 20; ++i)
        panel.handlePadInput (1);
    EXPECT_EQ (panel.selected, 14);
    EXPECT_EQ (notes.size(), 21u);
    const auto list = panel.listArea();
    const auto last = panel.rowBounds (14);
    EXPECT_LE (last.getBottom(), list.getBottom()) << "the last row is scrolled fully into view";
    EXPECT_GE (last.getY(), list.getY());
    EXPECT_LE (panel.scroll, panel.maxScroll());

    for (int i = 0; i < 20; ++i)
        panel.handlePadInput (0);
    EXPECT_EQ (panel.selected, 0);
    EXPECT_FLOAT_EQ (panel.scroll, 0.0f) << "the first row sits under its section title again";

    // The reaction runs out with the timer.
    for (int i = 0; i < 70; ++i)
        panel.timerCallback();
    EXPECT_FLOAT_EQ (panel.flash, 0.0f);
}

TEST_F (Panel, TheWheelScrollsWithinTheList)
{
    const float largest = panel.maxScroll();
    ASSERT_GT (largest, 0.0f);
    EXPECT_FLOAT_EQ (largest, 1148.0f - panel.listArea().getHeight());
    // The steps build on each other, so their order matters. One unit of wheel is 220 pixels: -0.5
    // goes down 110 from the top, and 0.25 comes back 55 from the bottom. The large deltas are
    // clamped at either end.
    const struct { float delta, scroll; } steps[] = {
        { 1.0f, 0.0f }, { -0.5f, 110.0f }, { -10.0f, largest }, { -1.0f, largest }, { 0.25f, largest - 55.0f }, { 20.0f, 0.0f },
    };
    for (const auto& step : steps)
    {
        wheel (step.delta);
        EXPECT_FLOAT_EQ (panel.scroll, step.scroll) << "wheel " << step.delta;
    }
}

TEST_F (Panel, TheHeaderCountsDoneChallengesAndTheBank)
{
    // In the second row "0" counts once although it is listed twice, "14" is the last valid row,
    // and "15", "x" and "-1" add nothing, which gives 2. The full bank in the third row adds the
    // extra text.
    const struct { juce::StringArray done; int rolls, dust; const char* header; } rows[] = {
        { {}, 0, 0, "0 / 15 DONE     FREE ROLLS: 0 / 5     STAR DUST: 0%" },
        { { "0", "0", "14", "15", "x", "-1" }, 4, 40, "2 / 15 DONE     FREE ROLLS: 4 / 5     STAR DUST: 40%" },
        { { "3" }, 5, 100, "1 / 15 DONE     FREE ROLLS: 5 / 5  (FULL - ROLL ONE)     STAR DUST: 100%" },
    };
    for (const auto& row : rows)
    {
        settings.chDone = row.done;
        settings.freeRolls = row.rolls;
        settings.starDust = row.dust;
        EXPECT_EQ (panel.headerText(), row.header);
    }
}

TEST_F (Panel, ClicksSelectRowsCloseOutsideAndDoNothingBetweenRows)
{
    const auto row3 = panel.rowBounds (3);
    click (row3.getCentre());
    EXPECT_EQ (panel.selected, 3);
    EXPECT_FLOAT_EQ (panel.flash, 2.2f);
    EXPECT_TRUE (notes.empty()) << "a click selects without a sound";

    // Cleared so that any reaction to the click in the gap would show.
    panel.flash = 0.0f;
    const auto gap = juce::Point<float> (row3.getCentreX(), row3.getBottom() + 4.0f);
    // Guards the test itself: were the rows closer together, the point would hit row 4 and prove
    // nothing about gaps.
    ASSERT_FALSE (panel.rowBounds (4).contains (gap));
    click (gap);
    EXPECT_EQ (panel.selected, 3);
    EXPECT_FLOAT_EQ (panel.flash, 0.0f);

    click (panel.cardBounds().getTopLeft() + juce::Point<float> (300.0f, 40.0f));   // the header
    EXPECT_EQ (panel.selected, 3);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (closes, 0);

    // With the timer running beforehand, the check below shows that closing stops it.
    panel.startTimer (33);
    click ({ 10.0f, 10.0f });
    EXPECT_FALSE (panel.isVisible());
    EXPECT_FALSE (panel.isTimerRunning());
    EXPECT_EQ (closes, 1);
}

TEST_F (Panel, KeysAreAllConsumedButOnlyTheFourActOnTheirOwn)
{
    // The selection carries over from row to row. Shift with down therefore expects 1, the row
    // already reached, where a plain press would have gone on to 2. Escape and backspace close
    // only without a modifier.
    const struct { int code; juce::ModifierKeys mods; int selected; bool closes; } rows[] = {
        { juce::KeyPress::downKey, {}, 1, false },
        { juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 1, false },
        { juce::KeyPress::upKey, {}, 0, false },
        { 'a', {}, 0, false },
        { juce::KeyPress::returnKey, {}, 0, false },
        { juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0, false },
        { juce::KeyPress::backspaceKey, juce::ModifierKeys::altModifier, 0, false },
        { juce::KeyPress::backspaceKey, {}, 0, true },
        { juce::KeyPress::escapeKey, {}, 0, true },
    };
    for (const auto& row : rows)
    {
        // A closing row hides the panel, so each row shows it again and counts its closes from
        // zero.
        panel.setVisible (true);
        closes = 0;
        EXPECT_TRUE (key (row.code, row.mods)) << row.code;
        EXPECT_EQ (panel.selected, row.selected) << row.code;
        EXPECT_EQ (closes, row.closes ? 1 : 0) << row.code;
        EXPECT_EQ (panel.isVisible(), ! row.closes) << row.code;
    }
}

TEST_F (Panel, StarzyTriesTheRewardHatOnOnlyWhileHeIsDrawn)
{
    // Any hostile counters and lists paint, and the worn hat is back afterwards.
    settings.chStats = { std::numeric_limits<int>::max(), -4, 0, 99, 0, 5, 0, 0, 61, 0, 3, 0, 0, 0, 0, 0 };
    settings.chDone = { "0", "5", "10", "abc", "-3" };
    // A hat other than the 0 set at the end, so that one left behind by paint can be told from the
    // worn one.
    LookState::starzyHat = 11;
    // Rows 0 and 10 are in the done list above, 1 and 13 are not, so both kinds are painted at
    // each flash level.
    for (const int row : { 0, 1, 10, 13 })
    {
        panel.selected = row;
        for (const float flash : { 0.0f, 1.0f, 2.0f })
        {
            panel.flash = flash;
            testsupport::RecordingContext context;
            juce::Graphics g (context);
            panel.paint (g);
            EXPECT_TRUE (context.balanced());
            EXPECT_GT (context.drawCount(), 100);
            EXPECT_EQ (LookState::starzyHat, 11);
        }
    }
    LookState::starzyHat = 0;
}

TEST_F (Panel, AProgressBarIsNeverShorterThanEightNorLongerThanItsTrack)
{
    // A done row draws its bar in the done green, on a track 90 wide at this size.
    const juce::Colour green (0xff3fe0b0);
    // The width is the counter's share of the target times the track: 2 of 5 gives 36. Zero and
    // negative counters get the minimum of 8, and anything past the target stops at 90.
    const struct { int stat; float width; } rows[] = { { 0, 8.0f }, { -7, 8.0f }, { 2, 36.0f }, { 5, 90.0f }, { 1000000, 90.0f } };
    for (const auto& row : rows)
    {
        settings.chStats.fill (0);
        settings.chStats[0] = row.stat;   // WARM UP, target 5
        settings.chDone = { "0" };
        panel.selected = 14;
        testsupport::RecordingContext context;
        juce::Graphics g (context);
        panel.paint (g);

        const auto box = panel.rowBounds (0);
        // Works out at 100 left of the row's right edge, so the 90 wide track ends 10 short of it.
        const float trackLeft = box.getX() + box.getWidth() - 160.0f + 10.0f + 50.0f;
        // Stays 0 when no fill matches, which fails even the shortest expected bar. The position
        // and height limits keep other green shapes out.
        float widest = 0.0f;
        for (const auto& e : context.log)
            if (e.kind == testsupport::RecordingContext::Kind::fillPath && e.fill.colour == green
                && std::abs (e.bounds.getX() - trackLeft) < 1.0f && e.bounds.getHeight() < 10.0f)
                widest = std::max (widest, e.bounds.getWidth());
        EXPECT_NEAR (widest, row.width, 1.0f) << "counter " << row.stat;
    }
}
} // namespace
