/*
 * Feeds the pad readings widget by hand: a test changes a controller state, calls the timer's
 * callback as often as it wants ticks, then looks at the widget's trails and glows or at a
 * recorded paint. No message loop or real timer takes part, so fades can be checked to the exact
 * tick. The text functions are static and are tested without a widget.
 */
#include <gtest/gtest.h>

#include "input/screens/ButtonNames.h"
#include "support/RecordingContext.h"
#include "ui/overlay/QSPadReadings.h"

// The PAD tab's readings fed by a hand-made controller stream, one tick at a time.

namespace
{
using Kind = testsupport::RecordingContext::Kind;

// The widget's sources capture this object's address, so a Readings must stay where it was built
// and not be copied or moved. They read the state at each call, so a test only has to change the
// state between ticks.
struct Readings
{
    QSPadReadings widget;
    PadState state;

    Readings()
    {
        widget.setSize (808, 500);
        state.connected = true;
        widget.stateSource = [this] { return state; };
        widget.shapedStateSource = [this] { return state; };
    }

    // Stands in for the timer: n direct calls are n ticks, however long they take.
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            widget.timerCallback();
    }

    // Calls paint directly on a context that logs each drawing operation, so shapes, colours and
    // bounds can be checked without looking at pixels.
    testsupport::RecordingContext record()
    {
        testsupport::RecordingContext rec;
        juce::Graphics g (rec);
        widget.paint (g);
        return rec;
    }
};

// Leaves glyphs out, so that the panel can be counted apart from its text.
int drawingsOtherThanText (const testsupport::RecordingContext& rec)
{
    return rec.count (Kind::fillPath) + rec.count (Kind::fillRect) + rec.count (Kind::drawLine) + rec.count (Kind::drawImage);
}
}

TEST (PadReadings, TextsOfSticksSwipesAndTheTouchCell)
{
    // The percentage is the stick's distance from the centre, held at 100, while X and Y are shown
    // as they come. For (-0.5, 0.25) the distance is the root of 0.3125, about 0.559, so 56%.
    struct StickCase { int stick; float x, y; const char* text; };
    for (const auto& c : { StickCase { 0, 1.0f, 1.0f, "LEFT  X 1.00  Y 1.00  100%" },
                           StickCase { 1, -0.5f, 0.25f, "RIGHT  X -0.50  Y 0.25  56%" },
                           StickCase { 0, 0.0f, 0.0f, "LEFT  X 0.00  Y 0.00  0%" },
                           StickCase { 1, 1.4f, -1.2f, "RIGHT  X 1.40  Y -1.20  100%" } })
        EXPECT_EQ (QSPadReadings::stickLabel (c.stick, { c.x, c.y }), c.text);

    using Trail = std::vector<juce::Point<float>>;
    // Spaces n points evenly with both ends included. n must be at least 2, as the step divides by
    // n - 1.
    auto line = [] (juce::Point<float> from, juce::Point<float> to, int n)
    {
        Trail t;
        for (int i = 0; i < n; ++i)
            t.push_back (from + (to - from) * ((float) i / (float) (n - 1)));
        return t;
    };
    struct SwipeCase { const char* name; Trail trail; const char* label; };
    // The longer side of the movement picks the axis and its sign the direction, with y growing
    // downwards. The trail below both thresholds moves only 0.14 across and 0.19 down; it has 8
    // points, so its length is not what rejects it.
    const SwipeCase swipes[] {
        { "right", line ({ 0.2f, 0.5f }, { 0.5f, 0.5f }, 6), "SWIPE >" },
        { "left", line ({ 0.8f, 0.4f }, { 0.3f, 0.5f }, 6), "< SWIPE" },
        { "down", line ({ 0.5f, 0.1f }, { 0.55f, 0.6f }, 6), "SWIPE DOWN" },
        { "up", line ({ 0.5f, 0.9f }, { 0.5f, 0.3f }, 6), "SWIPE UP" },
        { "equal sides take the vertical text", line ({ 0.2f, 0.2f }, { 0.5f, 0.5f }, 6), "SWIPE DOWN" },
        { "four points are too few", line ({ 0.1f, 0.5f }, { 0.9f, 0.5f }, 4), "" },
        { "below both thresholds", line ({ 0.4f, 0.4f }, { 0.54f, 0.59f }, 8), "" },
        { "a resting finger", line ({ 0.4f, 0.4f }, { 0.4f, 0.4f }, 36), "" },
    };
    for (const auto& c : swipes)
        EXPECT_EQ (QSPadReadings::swipeLabel (c.trail), c.label) << c.name;

    struct TouchCase { int family, kind; const char* label; };
    for (const auto& c : { TouchCase { 0, 0, "TOUCH" }, TouchCase { 1, 0, "TOUCH" }, TouchCase { 3, 1, "CAPTURE" },
                           TouchCase { 2, 2, "M" }, TouchCase { 2, 3, "VIEW" } })
        EXPECT_EQ (QSPadReadings::touchCellLabel (c.family, c.kind), c.label) << c.family << "/" << c.kind;
}

TEST (PadReadings, GlowsAndTrailsFadeTickByTick)
{
    Readings r;
    // Glows are indexed by bit number: 0x1000 is bit 12 and 0x10000 is bit 16.
    r.state.buttons = 0x1000u | 0x10000u;   // A, and L2's digital bit that no cell shows
    r.ticks (1);
    EXPECT_EQ (r.widget.buttonGlow[12], 1.0f);
    EXPECT_EQ (r.widget.buttonGlow[16], 1.0f);
    r.state.buttons = 0;
    // The counts add up from the release: 7, 8, 25 and 26 ticks. If a tick multiplies the glow by
    // a constant, only about 0.855 to 0.860 meets all four limits, so even a small change of the
    // fade shows up here.
    r.ticks (7);
    EXPECT_GT (r.widget.buttonGlow[12], 0.3f) << "still white after 7 ticks";
    r.ticks (1);
    EXPECT_LT (r.widget.buttonGlow[12], 0.3f) << "grey after 8";
    r.ticks (17);
    EXPECT_GT (r.widget.buttonGlow[12], 0.02f);
    r.ticks (1);
    EXPECT_LT (r.widget.buttonGlow[12], 0.02f) << "no fill after 26";

    // A stick held still renews its whole trail in 40 ticks and keeps 40 points.
    r.state.leftX = 0.7f;
    // The earlier ticks left 27 points at the centre. After 39 more the 40 points kept still begin
    // with the last of those, and one further tick pushes it out.
    r.ticks (39);
    EXPECT_NE (r.widget.stickTrails[0].front().x, 0.7f);
    r.ticks (1);
    ASSERT_EQ (r.widget.stickTrails[0].size(), 40u);
    EXPECT_EQ (r.widget.stickTrails[0].front(), juce::Point<float> (0.7f, 0.0f));
    r.ticks (10);
    EXPECT_EQ (r.widget.stickTrails[0].size(), 40u);

    // A finger: at most 36 points while down, three fewer a tick once lifted.
    r.state.touchDown = true;
    for (int i = 0; i < 50; ++i)
    {
        // A different x on each tick tells the points apart. Of the steps 0 to 49 the last 36 are
        // kept, so the trail begins at step 14, x 0.14.
        r.state.touchX = 0.01f * (float) i;
        r.ticks (1);
    }
    EXPECT_EQ (r.widget.touchTrail.size(), 36u);
    EXPECT_FLOAT_EQ (r.widget.touchTrail.front().x, 0.14f);
    r.state.touchDown = false;
    // 11 ticks take 33 of the 36 points away, and the twelfth takes the last 3.
    r.ticks (11);
    EXPECT_EQ (r.widget.touchTrail.size(), 3u);
    r.ticks (1);
    EXPECT_TRUE (r.widget.touchTrail.empty());

    // Without a raw source a tick only repaints.
    r.widget.stateSource = nullptr;
    // A value between the extremes, set by hand, shows that the tick neither fades nor refreshes
    // it.
    r.widget.buttonGlow[3] = 0.5f;
    r.ticks (3);
    EXPECT_EQ (r.widget.buttonGlow[3], 0.5f);
}

TEST (PadReadings, WhatThePaintShows)
{
    // Not connected, or no source at all: the panel and its one line of text, nothing else.
    for (bool source : { true, false })
    {
        Readings r;
        r.state.connected = false;
        if (! source)
            r.widget.stateSource = nullptr;
        const auto rec = r.record();
        // Both cases draw the same two shapes, so a missing source looks just like a controller
        // that is not connected.
        EXPECT_EQ (drawingsOtherThanText (rec), 2) << source;
        EXPECT_GT (rec.count (Kind::drawGlyph), 20) << source;
    }

    // The dead-zone ring, clamped to 0.9 of the well's radius and left out below 0; 0.16 without a source.
    Readings r;
    // Repeats the widget's layout for its 808 x 500 size. The smaller of 315 and 0.62 * 444 - 26 =
    // 249.28 wins, so the radius is 120.64, and a dead zone of 0.5 gives a ring 120.64 wide.
    const float S = juce::jmin ((768.0f - 138.0f) / 2.0f, 0.62f * (468.0f - 18.0f - 6.0f) - 26.0f);
    const float radius = S / 2.0f - 4.0f;
    const juce::Colour ring = juce::Colour (0xffffc670).withAlpha (0.55f);
    struct RingCase { bool bound; float deadZone, diameter; };
    for (const auto& c : { RingCase { true, 0.5f, radius }, RingCase { true, 0.95f, 1.8f * radius }, RingCase { true, 0.9f, 1.8f * radius },
                           RingCase { true, -0.2f, 0.0f }, RingCase { false, 0.0f, 0.32f * radius } })
    {
        if (c.bound)
            r.widget.deadZoneSource = [dz = c.deadZone] { return dz; };
        else
            r.widget.deadZoneSource = nullptr;
        const auto rec = r.record();
        // The rings are found by their exact colour among the filled paths, one for each stick.
        int rings = 0;
        for (const auto& e : rec.log)
            if (e.kind == Kind::fillPath && e.fill.colour == ring)
            {
                ++rings;
                // The recorded bounds take in the ring's 1.2 pixel line, half of it on either
                // side.
                EXPECT_NEAR (e.bounds.getWidth(), c.diameter + 1.2f, 1.0f) << c.deadZone;
            }
        EXPECT_EQ (rings, c.diameter > 0.0f ? 2 : 0) << c.deadZone;
    }

    // A widget far smaller than its layout still paints, with nothing negative in its way.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (30, 20), juce::Point<int> (200, 60) })
    {
        r.widget.setSize (size.x, size.y);
        // With a finger down and motion data present the paint has more parts to fit into the
        // small size.
        r.state.touchDown = true;
        r.state.motionValid = true;
        const auto rec = r.record();
        for (const auto& e : rec.log)
            EXPECT_TRUE (e.bounds.getWidth() >= 0.0f && e.bounds.getHeight() >= 0.0f) << size.toString();
    }
}

TEST (PadReadings, TheTimerRunsOnlyWhileShown)
{
    juce::Component parent;
    QSPadReadings widget;
    // Adds the widget hidden; addAndMakeVisible would start the timer before the first check.
    parent.addChildComponent (widget);
    EXPECT_FALSE (widget.isTimerRunning());
    widget.setVisible (true);
    EXPECT_TRUE (widget.isTimerRunning());
    EXPECT_EQ (widget.getTimerInterval(), 16);
    widget.setVisible (false);
    EXPECT_FALSE (widget.isTimerRunning());
    // Both start as true, so the final check can only pass if the widget's own settings cleared
    // them.
    bool self = true, children = true;
    widget.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
}
