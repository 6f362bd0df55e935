/*
 * Checks three parts of the SCREEN's surface by calling their mouse and paint handlers directly:
 * steering and clicking on the view, choosing pages on the tab strip, and scrolling the page box.
 * The fixture serves the view only; it plays whole gestures and records the steering and clicks
 * that come out, while the other tests build their own component. Scroll clicks run through state
 * shared by all page boxes, a static offset and a global callback, so the test that uses them sets
 * the first and restores the second.
 */
#include <gtest/gtest.h>

#include "ui/look/DrawingHelpers.h"
#include "ui/screen/PageBox.h"
#include "ui/screen/PageTabs.h"
#include "ui/screen/ScreenView.h"
#include "ui/screen/ScreenMouse.h"

#include <vector>

using screenmouse::event;

namespace
{
// A SCREEN at its design size that records what it hands the main view.
struct Surface : ::testing::Test
{
    ScreenView screen;
    // Every onSteer call, including the (0, 0) sent on release, so a drag leaves one entry more
    // than the moves that steered.
    std::vector<juce::Point<float>> steers;
    int clicks = 0;

    void SetUp() override
    {
        screen.setBounds (0, 0, 512, 272);
        screen.onSteer = [this] (float x, float y) { steers.push_back ({ x, y }); };
        screen.onClick = [this] (const juce::MouseEvent&) { ++clicks; };
    }

    /** A press at (200, 100), dragged through the given offsets and released at the last one. */
    void gesture (std::initializer_list<juce::Point<float>> path, int clickCount = 1)
    {
        // Offsets are measured from this point, not from the previous move. An empty path is a
        // press and release on the spot.
        const juce::Point<float> down (200.0f, 100.0f);
        screen.mouseDown (event (screen, down, down, clickCount));
        juce::Point<float> last = down;
        for (auto offset : path)
        {
            last = down + offset;
            screen.mouseDrag (event (screen, last, down, clickCount));
        }
        screen.mouseUp (event (screen, last, down, clickCount));
    }
};
} // namespace

TEST_F (Surface, ShortPressIsAClickAndFivePixelsStartSteering)
{
    // The straight distance counts, not either axis: (3, 4) is 5 px long and steers, though
    // neither part reaches 5.
    struct Row { juce::Point<float> offset; bool drag; };
    for (const Row row : { Row { { 4.0f, 0.0f }, false }, Row { { 3.0f, 3.0f }, false },   // rounds to 4
                           Row { { 5.0f, 0.0f }, true }, Row { { 3.0f, 4.0f }, true }, Row { { 0.0f, -5.0f }, true } })
    {
        steers.clear();
        clicks = 0;
        gesture ({ row.offset });
        if (row.drag)
        {
            // One entry comes from the move and one from the release. The ASSERT also keeps back()
            // from being called on an empty list.
            ASSERT_EQ (steers.size(), 2u) << row.offset.toString();
            EXPECT_EQ (steers.back(), juce::Point<float> ()) << "release centres the steering";
            EXPECT_EQ (clicks, 0) << "a drag is no click";
        }
        else
        {
            EXPECT_TRUE (steers.empty()) << row.offset.toString();
            EXPECT_EQ (clicks, 1);
        }
    }
}

TEST_F (Surface, SteeringScalesBy120And90AndSaturatesWithUpPositive)
{
    // 60 / 120 gives 0.5, and -45 / 90 gives -0.5, which is flipped so that up is positive. The
    // second move would give 2.0 and -3.3 and is held at 1 and -1. Each move replaces the steering
    // instead of adding to it.
    gesture ({ { 60.0f, -45.0f }, { 240.0f, 300.0f }, { -500.0f, -500.0f } });
    ASSERT_EQ (steers.size(), 4u);
    EXPECT_FLOAT_EQ (steers[0].x, 0.5f);
    EXPECT_FLOAT_EQ (steers[0].y, 0.5f) << "dragging up steers up";
    EXPECT_EQ (steers[1], juce::Point<float> (1.0f, -1.0f));
    EXPECT_EQ (steers[2], juce::Point<float> (-1.0f, 1.0f));
    EXPECT_EQ (steers[3], juce::Point<float> ());
}

TEST_F (Surface, BackInsideTheDeadZoneSendsNothingButTheReleaseStillCentres)
{
    // The second offset is only about 2.2 px long, so it sends nothing, but the gesture has
    // already become a drag and its release does not count as a click.
    gesture ({ { 30.0f, 0.0f }, { 2.0f, 1.0f } });
    ASSERT_EQ (steers.size(), 2u);
    EXPECT_FLOAT_EQ (steers[0].x, 0.25f);
    EXPECT_EQ (steers[1], juce::Point<float> ());
    EXPECT_EQ (clicks, 0);
}

TEST_F (Surface, DoubleClickGivesOneClick)
{
    int doubles = 0;
    screen.onDoubleClick = [&doubles] (const juce::MouseEvent&) { ++doubles; };
    // The order JUCE uses for a double click: press and release with count 1, again with count 2,
    // then mouseDoubleClick. The release with count 2 must not add a second click.
    gesture ({}, 1);
    gesture ({}, 2);
    screen.mouseDoubleClick (event (screen, { 200.0f, 100.0f }, { 200.0f, 100.0f }, 2));
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (doubles, 1);
}

TEST_F (Surface, HitPathLimitsTheSurfaceWithATolerance)
{
    EXPECT_TRUE (screen.hitTest (0, 0)) << "an empty path covers the rectangle";
    EXPECT_TRUE (screen.hitTest (511, 271));
    // The ellipse has its centre at (150, 150) and a radius of 50, so (150, 97) is 3 px above its
    // top, more than the tolerance may reach.
    screen.hitPath.addEllipse (100.0f, 100.0f, 100.0f, 100.0f);
    EXPECT_TRUE (screen.hitTest (150, 150));
    EXPECT_FALSE (screen.hitTest (5, 5)) << "outside the outline falls through";
    EXPECT_FALSE (screen.hitTest (150, 97));
}

TEST (PageTabs, TabsAre76WideAtAn80PitchAndGapsChooseNothing)
{
    PageTabs tabs (nullptr);
    tabs.setBounds (0, 0, 512, 26);
    std::vector<int> chosen;
    tabs.onPageChosen = [&chosen] (int page) { chosen.push_back (page); };

    // Tabs start at x = 6, 86 and 166 and choose pages 0, 2 and 3; there is no tab for page 1.
    // Shoulder hints move them all 28 px right, so the last one ends at 270 instead of 242. As
    // with the cards, the left and top edges belong to a tab and the right and bottom ones do not.
    struct Row { float x, y; bool shoulders; int page; };
    for (const Row row : { Row { 6.0f, 3.0f, false, 0 }, Row { 81.9f, 12.0f, false, 0 }, Row { 82.0f, 12.0f, false, -1 },
                           Row { 85.9f, 12.0f, false, -1 }, Row { 86.0f, 12.0f, false, 2 }, Row { 166.0f, 22.9f, false, 3 },
                           Row { 166.0f, 23.0f, false, -1 }, Row { 5.9f, 12.0f, false, -1 }, Row { 242.0f, 12.0f, false, -1 },
                           Row { 20.0f, 12.0f, true, -1 }, Row { 34.0f, 12.0f, true, 0 }, Row { 269.9f, 12.0f, true, 3 }, Row { 270.0f, 12.0f, true, -1 } })
    {
        chosen.clear();
        tabs.shoulderHints = row.shoulders;
        tabs.mouseDown (screenmouse::at (tabs, { row.x, row.y }));
        if (row.page < 0)
            EXPECT_TRUE (chosen.empty()) << row.x << ", " << row.y;
        else
            EXPECT_EQ (chosen, std::vector<int> { row.page }) << row.x << ", " << row.y;
    }
}

TEST (PageTabs, BadgeLeavesOutWhenTheStripIsTooNarrow)
{
    PageTabs tabs (nullptr);
    tabs.badgeText = "MF PORTABLE ACC";
    // Paints the strip at the given width and counts bluish pixels along the single row y = 13,
    // starting at 260, clear of the last tab's end at 242.
    auto lit = [&tabs] (int width)
    {
        tabs.setBounds (0, 0, width, 26);
        juce::Image image (juce::Image::ARGB, width, 26, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        tabs.paint (g);
        // The badge is the only coloured thing right of the tabs (the strip's own shade is black).
        int pixels = 0;
        for (int x = 260; x < width; ++x)
            pixels += image.getPixelAt (x, 13).getBlue() > 40 ? 1 : 0;
        return pixels;
    };
    EXPECT_GT (lit (512), 0);
    EXPECT_EQ (lit (340), 0) << "254 .. 270 holds no badge";
}

TEST (PageBox, WheelScrollsOnlyWithinTheContent)
{
    PageBox box (nullptr);
    box.setBounds (0, 0, 512, 246);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -1.0f;
    const auto e = screenmouse::at (box, { 10.0f, 10.0f });

    box.contentHeight = 200.0f;
    box.mouseWheelMove (e, wheel);
    EXPECT_EQ (box.scrollTarget, 0.0f) << "content that fits does not scroll";

    // The furthest scroll is 500 - 246 = 254. One notch moves 140, so the second would reach 280
    // and is held at 254; the large turn back stops at 0.
    box.contentHeight = 500.0f;
    box.mouseWheelMove (e, wheel);
    EXPECT_EQ (box.scrollTarget, 140.0f);
    box.mouseWheelMove (e, wheel);
    EXPECT_EQ (box.scrollTarget, 254.0f) << "stops at content minus box";
    wheel.deltaY = 5.0f;
    box.mouseWheelMove (e, wheel);
    EXPECT_EQ (box.scrollTarget, 0.0f);
}

TEST (PageBox, PaintClicksOneDetentPerScrolledStretch)
{
    PageBox box (nullptr);
    box.setBounds (0, 0, 100, 60);
    std::vector<int> detents;
    // The replacement callback refers to the local list, so the old one must be back before this
    // test returns. The checks in the loop are EXPECTs, which let the test run on to that line
    // after a failure.
    auto saved = detentCallback();
    detentCallback() = [&detents] (int d) { detents.push_back (d); };
    bool painted = false;
    box.onPaint = [&painted] (juce::Graphics&) { painted = true; };
    juce::Image image (juce::Image::ARGB, 100, 60, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    // Static and shared by all boxes, so it is set here to make the first row independent of
    // earlier paints.
    PageBox::lastDetentOffset = 0.0f;
    struct Row { float offset; std::vector<int> clicks; float last; };
    // Each row starts from the offset the row before left behind, so their order matters. The
    // numbers fit a stretch of 36: 20 is too short to click; 100 passes two stretches, clicks once
    // and stores 72; going back to 20 passes one and stores 36; the jump to 2000 is silent and
    // stores 2000 itself.
    for (const Row& row : { Row { 20.0f, {}, 0.0f }, Row { 100.0f, { 1 }, 100.0f - 28.0f }, Row { 20.0f, { -1 }, 20.0f + 16.0f },
                            Row { 2000.0f, {}, 2000.0f } })
    {
        detents.clear();
        box.scrollOffset = row.offset;
        box.paint (g);
        EXPECT_EQ (detents, row.clicks) << row.offset;
        EXPECT_NEAR (PageBox::lastDetentOffset, row.last, 0.001f) << row.offset;
    }
    EXPECT_TRUE (painted);
    EXPECT_GT (image.getPixelAt (50, 30).getAlpha(), 0) << "the backdrop fills the box";
    detentCallback() = saved;
}
