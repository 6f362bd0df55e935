/*
 * Checks a meter that shows a percentage as text and as a bar, counts banked rolls, takes clicks
 * and animates while visible. The percentage comes from a callback that the meter asks when it
 * makes its text or paints, so the tests swap the callback and read both again. The bar is
 * measured from recorded draw calls, and the timer callback is called directly, so no message loop
 * has to run.
 */
#include <gtest/gtest.h>

#include "skins/locker/StarDustMeter.h"
#include "support/RecordingContext.h"
#include "ui/screen/ScreenMouse.h"

#include <cmath>
#include <limits>

namespace
{
using testsupport::RecordingContext;

/** The width of the fill bar as painted: the first gradient fill after the two ground fills. */
float barWidth (StarDustMeter& meter)
{
    RecordingContext context;
    juce::Graphics g (context);
    meter.paint (g);
    // The first path filled with a gradient is taken as the bar, so painting another one before it
    // would change what is measured. -1 means none was found.
    for (const auto& e : context.log)
        if (e.kind == RecordingContext::Kind::fillPath && e.fill.isGradient())
            return e.bounds.getWidth();
    return -1.0f;
}

TEST (StarDustMeter, ShowsTheWholePercentWithinRangeAndABarNeverShorterThanItsHeight)
{
    StarDustMeter meter;
    meter.setSize (400, 38);   // pill 398 x 36, bar 30 high, 392 long when full
    EXPECT_EQ (meter.dustText(), "STAR DUST  0%") << "unbound";
    EXPECT_NEAR (barWidth (meter), 30.0f, 0.01f);

    // The text drops the fraction but the bar keeps it: 99.9 shows 99% and is 0.999 x 392 =
    // 391.608 long. At 1 the bar would be 3.92, so it is raised to its height of 30. NaN counts as
    // 0.
    const struct { float value; const char* text; float bar; } rows[] = {
        { 0.0f, "STAR DUST  0%", 30.0f },
        { 1.0f, "STAR DUST  1%", 30.0f },
        { 50.0f, "STAR DUST  50%", 196.0f },
        { 99.9f, "STAR DUST  99%", 391.608f },
        { 100.0f, "STAR DUST  100%", 392.0f },
        { 150.0f, "STAR DUST  100%", 392.0f },
        { -5.0f, "STAR DUST  0%", 30.0f },
        { std::numeric_limits<float>::quiet_NaN(), "STAR DUST  0%", 30.0f },
        { std::numeric_limits<float>::infinity(), "STAR DUST  100%", 392.0f },
        { -std::numeric_limits<float>::infinity(), "STAR DUST  0%", 30.0f },
    };
    for (const auto& row : rows)
    {
        meter.percent = [v = row.value] { return v; };
        EXPECT_EQ (meter.dustText(), row.text) << row.value;
        EXPECT_NEAR (barWidth (meter), row.bar, 0.01f) << row.value;
    }

    meter.setSize (0, 0);   // no room at all
    RecordingContext context;
    juce::Graphics g (context);
    meter.paint (g);
    EXPECT_TRUE (context.balanced());
}

TEST (StarDustMeter, TheRightHandTextCountsTheBankedRolls)
{
    // Rolls are limited to 0 to 5 for the text, so -2 reads like 0 and 9 reads like 5.
    const struct { int rolls; const char* text; } rows[] = {
        { -2, "100% = A FREE SPIN" },
        { 0, "100% = A FREE SPIN" },
        { 1, "1 FREE ROLL READY  -  100% = ONE MORE" },
        { 2, "2 FREE ROLLS READY  -  100% = ONE MORE" },
        { 4, "4 FREE ROLLS READY  -  100% = ONE MORE" },
        { 5, "5 / 5 FREE ROLLS - USE ONE (ROLL BELOW)" },
        { 9, "5 / 5 FREE ROLLS - USE ONE (ROLL BELOW)" },
    };
    for (const auto& row : rows)
        EXPECT_EQ (StarDustMeter::freeRollText (row.rolls), row.text) << row.rolls;
}

TEST (StarDustMeter, OnlyAReleaseInsideClicks)
{
    // The release point counts in whole pixels, as the event rounds it.
    StarDustMeter meter;
    meter.setSize (300, 38);
    meter.mouseUp (screenmouse::at (meter, { 10.0f, 10.0f }));   // unbound: nothing happens

    int clicks = 0;
    meter.onClick = [&clicks] { ++clicks; };
    // Rounding moves the edges by half a pixel: 299.4 becomes 299 and is inside the width of 300,
    // 299.6 becomes 300 and is outside, and -0.4 becomes 0 and still clicks.
    const struct { juce::Point<float> at; bool clicks; } rows[] = {
        { { 0.0f, 0.0f }, true }, { { 299.4f, 37.4f }, true }, { { 299.6f, 10.0f }, false }, { { 300.0f, 10.0f }, false },
        { { 10.0f, 38.0f }, false }, { { -0.4f, 10.0f }, true }, { { -0.6f, 10.0f }, false }, { { 150.0f, -20.0f }, false },
    };
    for (const auto& row : rows)
    {
        const int before = clicks;
        meter.mouseUp (screenmouse::event (meter, row.at, { 150.0f, 19.0f }));
        EXPECT_EQ (clicks - before, row.clicks ? 1 : 0) << row.at.toString();
    }
}

TEST (StarDustMeter, TheAnimationRunsOnlyWhileVisible)
{
    StarDustMeter meter;
    meter.setVisible (true);
    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 100);
    meter.timerCallback();
    meter.timerCallback();
    // Each callback adds 0.1 to the phase, so two give 0.2.
    EXPECT_NEAR (meter.phase, 0.2f, 1.0e-6f);
    meter.setVisible (false);
    EXPECT_FALSE (meter.isTimerRunning());
}
} // namespace
