/*
 * Exercises the sticker layer of the pad, from stored text entries through layout, lifting,
 * peeling and falling to the painted result. layoutStickers turns the user's list and the rolled
 * skin's stickers into placedStickers; pullSticker and peelSticker act on those records, and
 * tickStickers moves springs, falls and fading marks forward. The layout is kept until its inputs
 * change or layoutSeed is set to -1, and many tests depend on that step. The last fixture runs the
 * whole main view, to check that refitted and peeled stickers reach the saved settings.
 */
#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "ui/screen/shell/StickerPlacement.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "skins/model/SkinColours.h"
#include "ui/look/LookState.h"
#include "ui/pad/PadGeometry.h"

#include <limits>

namespace
{
// A bare pad without its main view. It works on the fixture's own lists through pointers, so a
// peel can be checked by reading custom or peeled afterwards.
struct PadWithStickers : ::testing::Test
{
    LookRecord look;
    std::unique_ptr<QSPad> pad;
    juce::StringArray custom, peeled;
    // The sticker's id, and whether it came from the user's list (true) or from the skin (false).
    std::vector<std::pair<std::int32_t, bool>> peelCalls;

    void SetUp() override
    {
        pad = std::make_unique<QSPad> (&look);
        // Stored positions are in this same 1320 x 990 space, so entries at the far corner are
        // still valid.
        pad->setBounds (0, 0, 1320, 990);
        pad->customList = &custom;
        pad->peeledList = &peeled;
        pad->onStickerPeeled = [this] (std::int32_t id, bool user) { peelCalls.push_back ({ id, user }); };
    }
};

// An entry reads id:x:y:rotation:size. Fewer than five fields, or a position that is no number or
// lies outside the pad, drops the entry; extra fields are ignored. A rotation or size out of range
// is replaced instead: 9 and 500 become 0 and 30.
TEST_F (PadWithStickers, StoredEntriesBecomeStickersOrAreSkipped)
{
    struct Row { const char* entry; bool shown; float x, rotation, size; };
    const Row rows[] = {
        { "x", false, 0, 0, 0 },
        { "", false, 0, 0, 0 },
        { "7:100:200", false, 0, 0, 0 },
        { "7:100:200:0.1", false, 0, 0, 0 },
        { "7:100.0:200.0:0.100:38.0:extra", true, 100, 0.1f, 38 },
        { "7:1320:990:0:30", true, 1320, 0, 30 },
        { "7:1320.5:200:0:30", false, 0, 0, 0 },
        { "7:abc:200:0:30", false, 0, 0, 0 },
        { "7:100:-1:0:30", false, 0, 0, 0 },
        { "7: 100 :200:0:30", true, 100, 0, 30 },
        { "7:100:200:9:500", true, 100, 0, 30 },
        { "7:1e3:200:0:24", true, 1000, 0, 24 },
        { "7:nan:200:0:24", false, 0, 0, 0 },
    };
    for (const auto& row : rows)
        custom.add (row.entry);

    pad->layoutStickers();
    // Counts the shown rows only, so it runs behind i once an entry has been skipped.
    size_t next = 0;
    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        const auto& row = rows[i];
        if (! row.shown)
            continue;
        ASSERT_LT (next, pad->placedStickers.size()) << row.entry;
        const auto& s = pad->placedStickers[next++];
        // A peel writes its hole at userIndex in the stored list. An index counted over the shown
        // stickers would hit the wrong entry as soon as a broken one came before it.
        EXPECT_EQ (s.userIndex, i) << row.entry << ": the slot is the entry's place in the stored list";
        EXPECT_FLOAT_EQ (s.x, row.x) << row.entry;
        EXPECT_FLOAT_EQ (s.rotation, row.rotation) << row.entry;
        EXPECT_FLOAT_EQ (s.size, row.size) << row.entry;
    }
    EXPECT_EQ (next, pad->placedStickers.size());

    // Nothing changed: the layout keeps its records (and their peel state).
    pad->placedStickers[0].lift = 0.5f;
    pad->layoutStickers();
    EXPECT_FLOAT_EQ (pad->placedStickers[0].lift, 0.5f);
    pad->layoutSeed = -1;
    pad->layoutStickers();
    EXPECT_FLOAT_EQ (pad->placedStickers[0].lift, 0.0f) << "the owner forces a rebuild";
}

// Follows three stickers through one pad: the first is released at the threshold and then above
// it, the second checks that its neighbours keep their state, and the third is forced off and
// falls to its end.
TEST_F (PadWithStickers, PeelEndsComeOffAboveFourFifthsOrWhenForced)
{
    custom = { "7:300.0:500.0:0.000:30.0", "9:900.0:500.0:0.000:30.0", "11:600.0:400.0:0.000:24.0" };
    pad->layoutStickers();
    ASSERT_EQ (pad->placedStickers.size(), 3u);

    // Lifted to 0.8 exactly and let go: it stays lifted.
    pad->pullSticker (0, { 1.0f, 0.0f }, 0.8f);
    EXPECT_EQ (pad->peelIndex, 0);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].peelDir.x, -1.0f) << "it lifts from the edge opposite the pull";
    // Set by hand so that the release meets the exact threshold, which the spring would hardly
    // hit. The comparison is strict: 0.8 stays on, 0.81 comes off.
    pad->placedStickers[0].lift = 0.8f;
    pad->peelSticker (false);
    EXPECT_FALSE (pad->placedStickers[0].peeledOff);
    // The target stays at the lifted height after the release, so the sticker does not sink back
    // by itself.
    EXPECT_FLOAT_EQ (pad->placedStickers[0].liftTarget, 0.8f);
    EXPECT_EQ (pad->peelIndex, -1);

    pad->pullSticker (0, { 1.0f, 0.0f }, 1.0f);
    pad->placedStickers[0].lift = 0.81f;
    pad->placedStickers[1].lift = 0.3f; // another sticker's state survives the peel
    pad->peelSticker (false);
    EXPECT_TRUE (pad->placedStickers[0].peeledOff);
    EXPECT_EQ (custom[0], "x") << "the entry becomes a hole; the other entries keep their places";
    EXPECT_EQ (custom.size(), 3);
    ASSERT_EQ (peelCalls.size(), 1u);
    EXPECT_EQ (peelCalls[0], std::make_pair (7, true));
    pad->layoutStickers();
    EXPECT_FLOAT_EQ (pad->placedStickers[1].lift, 0.3f) << "a peel does not rebuild the layout";
    EXPECT_EQ (pad->peelResidues.size(), 1u);

    // A forced peel takes a flat sticker off; its fall ends after the slide and 3.2 s.
    pad->pullSticker (2, {}, 0.0f);
    pad->peelSticker (true);
    auto& s = pad->placedStickers[2];
    ASSERT_TRUE (s.peeledOff);
    EXPECT_EQ (s.fallTime, 0.0f);
    EXPECT_FALSE (controllerOutline().contains (s.fallExit, 1.0f)) << "it slides just past the edge";
    const float total = s.slideDuration + 3.2f;
    float t = 0.0f;
    // Stops between 0.01 and 0.06 s before the end of the fall, so rounding in the summed steps
    // cannot finish it early; the tick of 0.1 s after the loop then surely passes the end.
    while (t + 0.05f < total - 0.01f)
    {
        EXPECT_TRUE (pad->tickStickers (0.05f));
        t += 0.05f;
    }
    EXPECT_GE (pad->placedStickers[2].fallTime, 0.0f);
    pad->tickStickers (0.1f);
    // -1 means that no fall is running. The record itself remains in the list, marked peeledOff,
    // so the indices of the other stickers do not shift.
    EXPECT_EQ (pad->placedStickers[2].fallTime, -1.0f);

    // Pulls on a peeled sticker or outside the list are ignored.
    pad->pullSticker (2, { 1.0f, 0.0f }, 1.0f);
    pad->pullSticker (7, { 1.0f, 0.0f }, 1.0f);
    EXPECT_EQ (pad->peelIndex, -1);
}

// Sixty ticks make 3 s, long enough for the spring to settle. Lift and velocity must then match
// the target and zero, not merely come near them, because a small remaining motion would keep
// asking for repaints.
TEST_F (PadWithStickers, SpringFollowsTheTargetInSubSteps)
{
    custom = { "7:300.0:500.0:0.000:30.0" };
    pad->layoutStickers();
    pad->pullSticker (0, { 0.0f, 1.0f }, 0.6f);
    for (int i = 0; i < 60; ++i)
        pad->tickStickers (0.05f);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].lift, 0.6f);
    EXPECT_FLOAT_EQ (pad->placedStickers[0].liftVelocity, 0.0f);
    EXPECT_FALSE (pad->tickStickers (0.016f)) << "a resting sticker costs no repaint";
}

/** The spring of a sticker at rest at 0 pulled to 1, run by hand in n even steps of dt. */
float springAfter (float dt, int n)
{
    float lift = 0.0f, velocity = 0.0f;
    // The damping is 2 * sqrt (k), the critical value, at which a spring settles fastest without
    // swinging past its target.
    const float k = 70.0f, c = 2.0f * std::sqrt (k), h = dt / (float) n;
    for (int i = 0; i < n; ++i)
    {
        // Velocity is updated first and the lift then uses the new value. Swapping the two lines
        // would leave the lift at 0 after the first step and no longer match the pad.
        velocity += ((1.0f - lift) * k - velocity * c) * h;
        lift = juce::jlimit (0.0f, 1.0f, lift + velocity * h);
    }
    return lift;
}

TEST_F (PadWithStickers, TheSpringTakesStepsOfAtMostEightMilliseconds)
{
    // The step count is dt / 0.008 rounded up: 0.05 gives 6.25 and so 7 steps, while 0.016 gives
    // exactly 2.
    struct Row { float dt; int steps; };
    for (const auto& row : { Row { 0.05f, 7 }, Row { 0.004f, 1 }, Row { 0.016f, 2 }, Row { 0.008f, 1 } })
    {
        custom = { "7:300.0:500.0:0.000:30.0" };
        // Each round stores the same entry, so without this the layout would be kept and the
        // spring would start from the previous round's lift.
        pad->layoutSeed = -1;
        pad->layoutStickers();
        pad->pullSticker (0, { 0.0f, 1.0f }, 1.0f);
        EXPECT_TRUE (pad->tickStickers (row.dt));
        const float lift = pad->placedStickers[0].lift;
        EXPECT_FLOAT_EQ (lift, springAfter (row.dt, row.steps)) << row.dt;
        // One step more has to give a different lift; otherwise the check above could not tell the
        // step counts apart.
        EXPECT_NE (lift, springAfter (row.dt, row.steps + 1)) << row.dt;
    }

    // No time, or whole seconds at once: nothing breaks, and a long step lands on the target.
    for (const float dt : { 0.0f, 1.0f, 3.0f })
    {
        pad->layoutSeed = -1;
        pad->layoutStickers();
        pad->pullSticker (0, { 0.0f, 1.0f }, 0.7f);
        pad->tickStickers (dt);
        const auto& s = pad->placedStickers[0];
        EXPECT_TRUE (std::isfinite (s.lift) && std::isfinite (s.liftVelocity)) << dt;
        // With dt 0 the sticker has to stay flat; after one second or three it must lie within
        // 0.005 of the target.
        EXPECT_NEAR (s.lift, dt == 0.0f ? 0.0f : 0.7f, 0.005f) << dt;
    }
}

// Places a sticker at a known distance from the shell's edge, so that slide time, exit point and
// pose can be worked out by hand.
TEST_F (PadWithStickers, AStickerSlidesToTheEdgeThenIsThrownAndLeavesAMark)
{
    // The left edge of the shell at y 500, then a sticker 98 units in: its way out measures 100 (a multiple of 4).
    float edge = 0.0f;
    while (! controllerOutline().contains ({ edge, 500.0f }, 1.0f))
        edge += 0.25f;
    const float x = edge + 98.0f;
    custom = { stickerRecord (7, x, 500.0f, 0.0f, 30.0f) };
    pad->layoutStickers();
    auto& s = pad->placedStickers[0];
    pad->pullSticker (0, { -1.0f, 0.0f }, 0.5f); // lifts the right edge, so it falls to the left
    s.lift = 0.5f;
    pad->peelSticker (true);
    ASSERT_EQ (s.fallTime, 0.0f);
    // With size 30 and a way of 100 this is 130 / 1100 + 0.32, about 0.438 s.
    EXPECT_FLOAT_EQ (s.slideDuration, (30.0f + 100.0f) / 1100.0f + 0.32f);
    EXPECT_NEAR (s.slideDuration, 0.438f, 0.001f);
    // The exit lies 18 + 100 = 118 units to the left. The edge is 98 away, so the centre ends 20
    // units beyond it.
    EXPECT_FLOAT_EQ (s.fallExit.x, s.x - (0.6f * 30.0f + 100.0f));
    EXPECT_FLOAT_EQ (s.fallExit.y, 500.0f);

    // The mark holds its own copy of the sticker, so the fall that moves the original leaves it in
    // place.
    ASSERT_EQ (pad->peelResidues.size(), 1u);
    const auto& mark = pad->peelResidues[0];
    EXPECT_EQ (mark.age, 0.0f);
    EXPECT_EQ (mark.sticker.fallTime, -1.0f) << "the mark stays where the sticker was";
    EXPECT_FALSE (mark.sticker.lightingValid);
    EXPECT_FLOAT_EQ (mark.sticker.x, x);

    // It slides out, up to 26 units up and 16 % larger half way, and leaves the edge at slideDuration.
    s.fallTime = 0.5f * s.slideDuration;
    auto pose = fallPose (s);
    EXPECT_FLOAT_EQ (pose.scale, 1.16f);
    EXPECT_NEAR (pose.y, 500.0f - 26.0f, 1.0e-3f);
    EXPECT_EQ (pose.alpha, 1.0f);
    // Half of the 3.2 s throw. At 240 units a second the sticker has gone 384 units past its exit,
    // and the alpha is 0.5 to the power 1.3, about 0.41.
    s.fallTime = s.slideDuration + 1.6f;
    pose = fallPose (s);
    EXPECT_NEAR (pose.x, s.fallExit.x - 240.0f * 1.6f, 0.01f);
    EXPECT_NEAR (pose.alpha, std::pow (0.5f, 1.3f), 1.0e-4f);
}

// The tick adds dt to the age before it decides. The tick that removes a mark still has to report
// a repaint, or the last faint picture of it would stay on the screen.
TEST_F (PadWithStickers, MarksRepaintWhileTheyFadeAndGoAfterFifteenSeconds)
{
    struct Row { float age, dt; bool repaints, kept; };
    const Row rows[] = {
        { 4.98f, 0.01f, false, true },  // 4.99: full strength, no repaint
        { 5.00f, 0.01f, true, true },   // 5.01: fading
        { 14.0f, 0.05f, true, true },
        { 15.10f, 0.01f, true, false }, // 15.11: gone
    };
    PlacedSticker copy;
    copy.x = 400.0f;
    copy.y = 500.0f;
    for (const auto& row : rows)
    {
        // Replaces the whole list, so each row starts with a single mark of known age.
        pad->peelResidues = { { copy, row.age } };
        EXPECT_EQ (pad->tickStickers (row.dt), row.repaints) << row.age;
        EXPECT_EQ (pad->peelResidues.size(), row.kept ? 1u : 0u) << row.age;
    }
}

// The spin comes from the id and the whole part of x: 300.2 and 300.9 both count as 300, whatever
// the y, rotation and size. Sticking a sticker back on the same spot therefore makes it fall the
// same way again.
TEST_F (PadWithStickers, AStickerStuckAgainAtTheSameWholeXSpinsAlike)
{
    const auto spinOf = [this] (const juce::String& entry)
    {
        // Different list contents are enough for a rebuild, so the layout does not have to be
        // forced here.
        custom = { entry };
        pad->layoutStickers();
        pad->pullSticker (0, { 0.3f, 1.0f }, 1.0f);
        pad->peelSticker (true);
        return pad->placedStickers[0].spin;
    };
    const float first = spinOf ("7:300.2:500.0:0.000:30.0");
    EXPECT_GE (std::abs (first), 0.8f);
    EXPECT_LE (std::abs (first), 2.2f);
    EXPECT_EQ (spinOf ("7:300.9:620.0:0.400:38.0"), first) << "only the whole-unit x and the id count";
    EXPECT_NE (spinOf ("7:301.0:500.0:0.000:30.0"), first);
    EXPECT_NE (spinOf ("8:300.2:500.0:0.000:30.0"), first);
    // The largest ids wrap around in 32 bits.
    const float wide = spinOf ("2147483647:1000.0:500.0:0.000:30.0");
    EXPECT_GE (std::abs (wide), 0.8f);
    EXPECT_LE (std::abs (wide), 2.2f);
}

// A rebuild makes new records, so a peel in progress can no longer rely on its index. The pad
// forgets it, and the release that follows must neither report a peel nor punch a hole in the
// list.
TEST_F (PadWithStickers, ARelayoutWhileLiftedDropsThePeel)
{
    custom = { "7:300.0:500.0:0.000:30.0", "9:900.0:500.0:0.000:30.0" };
    pad->layoutStickers();
    pad->pullSticker (1, { 1.0f, 0.0f }, 1.0f);
    pad->placedStickers[1].lift = 0.9f;
    custom.add ("11:600.0:400.0:0.000:24.0"); // the owner drops another one
    pad->layoutSeed = -1;
    pad->layoutStickers();
    EXPECT_EQ (pad->peelIndex, -1);
    EXPECT_EQ (pad->placedStickers[1].lift, 0.0f);
    pad->peelSticker (false); // the release that follows
    EXPECT_TRUE (peelCalls.empty());
    // Still the three entries: the late release removed nothing.
    EXPECT_EQ (custom.size(), 3);
    EXPECT_FALSE (pad->tickStickers (0.016f));
}

// Renders the whole component and compares a pixel under the sticker with one far from it. The
// list changes without a call to layoutStickers, so painting has to bring the layout up to date by
// itself.
TEST_F (PadWithStickers, StuckStickersArePainted)
{
    const auto render = [this]
    {
        juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        pad->paintEntireComponent (g, true);
        return image;
    };
    const auto bare = render();
    custom = { "7:300.0:500.0:0.000:38.0" };
    const auto stuck = render();
    EXPECT_NE (bare.getPixelAt (300, 500), stuck.getPixelAt (300, 500));
    EXPECT_EQ (bare.getPixelAt (900, 500), stuck.getPixelAt (900, 500));
    pad->hideStickers = true;
    pad->repaint();
    EXPECT_EQ (render().getPixelAt (300, 500), bare.getPixelAt (300, 500));
}

/** Whether the layer under the controls, and the one over them, drew anything of the first sticker. */
struct Drawn
{
    bool under, over;
    bool operator== (const Drawn& o) const { return under == o.under && over == o.over; }
};

// Runs one sticker through each state against its place, the owner's top layer and capturing. When
// onTop is set, lifted and sliding stickers are left to the owner, but a capture takes them back
// because the owner's layer is not part of that picture. A sticker drawn by both layers would show
// twice, so the table names the exact pair.
TEST_F (PadWithStickers, EachStickerIsDrawnByOneLayerOrByTheOwner)
{
    // Control 6 is a round face button, so a small sticker at its centre certainly lies over a
    // control.
    const auto over = pad->controlRects[6].getCentre();
    const auto drawn = [this]
    {
        testsupport::RecordingContext under, above;
        {
            juce::Graphics g (under);
            pad->paintStickers (g);
        }
        {
            juce::Graphics g (above);
            pad->paintStickersOverControls (g);
        }
        return Drawn { under.drawCount() > 0, above.drawCount() > 0 };
    };
    // The order matters: the code below treats every state from sliding on as peeled.
    enum State { flat, lifted, sliding, thrown, gone };
    struct Row { State state; bool overControl, onTop, capturing; Drawn wanted; };
    const Row rows[] = {
        { flat, false, true, false, { true, false } },
        { lifted, false, false, false, { true, false } },
        { lifted, false, true, false, { false, false } },   // the owner's top layer draws it
        { lifted, false, true, true, { true, false } },     // a picture of the pad has it
        { sliding, false, false, false, { true, false } },
        { sliding, false, true, false, { false, false } },
        { sliding, false, true, true, { true, false } },
        { thrown, false, false, false, { false, false } },  // behind the controller, in the owner's paint
        { gone, false, false, false, { false, false } },
        { flat, true, true, false, { false, true } },
        { lifted, true, false, false, { false, true } },
        { lifted, true, true, false, { false, false } },
        { sliding, true, true, true, { true, false } },
    };
    for (const auto& row : rows)
    {
        custom = { row.overControl ? stickerRecord (7, over.x, over.y, 0.0f, 20.0f) : juce::String ("7:660.0:800.0:0.000:30.0") };
        pad->layoutSeed = -1;
        pad->layoutStickers();
        // A mark left from the row before would be drawn by the lower layer and be taken for the
        // sticker.
        pad->peelResidues.clear();
        pad->activeStickersOnTop = row.onTop;
        pad->capturing = row.capturing;
        auto& s = pad->placedStickers[0];
        // The expected layer depends on this flag, so a wrong layout should stop the test here and
        // not show up as a painting error.
        ASSERT_EQ (s.overControl, row.overControl);
        if (row.state == lifted)
            s.lift = s.liftTarget = 0.5f;
        if (row.state >= sliding)
        {
            pad->pullSticker (0, { 0.0f, 1.0f }, 1.0f);
            pad->peelSticker (true);
            // The forced peel has just left a mark of its own, which would count as drawing too.
            pad->peelResidues.clear();
        }
        // Just past the slide the sticker has left the edge, which hands it over to the owner's
        // paint behind the controller.
        if (row.state == thrown)
            s.fallTime = s.slideDuration + 0.1f;
        if (row.state == gone)
            s.fallTime = -1.0f;
        EXPECT_TRUE (drawn() == row.wanted) << "row " << (&row - rows);
    }
    pad->capturing = false;
}

// Counts fills in the ridge colour to see when the relief appears, then compares the picture drawn
// part by part with the one the pad keeps. The two must look alike, since switching between them
// would otherwise be visible.
TEST_F (PadWithStickers, AFlatStickerOverAControlShowsItsRidgeAndHidingDrawsNothing)
{
    const auto over = pad->controlRects[6].getCentre();
    custom = { stickerRecord (7, over.x, over.y, 0.0f, 24.0f) };
    const juce::Colour ridge ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 71);
    pad->capturing = true; // drawn part by part, not from the kept picture
    // Sets lift and target by hand after the layout, paints the upper layer into a recorder and
    // returns how many fills used the ridge colour. The ridge is still there at 0.02 and gone at
    // 0.03.
    const auto ridges = [&] (float lift)
    {
        pad->layoutStickers();
        pad->placedStickers[0].lift = pad->placedStickers[0].liftTarget = lift;
        testsupport::RecordingContext context;
        {
            juce::Graphics g (context);
            pad->paintStickersOverControls (g);
        }
        EXPECT_TRUE (context.balanced());
        return context.fillsInColour (ridge);
    };
    EXPECT_GE (ridges (0.0f), 1);
    EXPECT_GE (ridges (0.02f), 1);
    EXPECT_EQ (ridges (0.03f), 0) << "lifted off the control, it shows no ridge";

    // The kept picture of the sticker with its ridge looks as the one drawn part by part.
    const auto render = [&]
    {
        pad->placedStickers[0].lift = pad->placedStickers[0].liftTarget = 0.0f;
        juce::Image image (juce::Image::ARGB, 120, 120, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // Shifts the button's centre to the middle of the 120 pixel picture. The offset is in
        // whole pixels, so both renderings sample the sticker alike.
        g.setOrigin ({ 60 - (int) over.x, 60 - (int) over.y });
        pad->paintStickersOverControls (g);
        return image;
    };
    const auto direct = render();
    // From here on the pad may use its kept picture; the size check after the rendering proves
    // that it did.
    pad->capturing = false;
    const auto kept = render();
    EXPECT_EQ (pad->reliefPictures.size(), 1u);
    int worst = 0, ridged = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
        {
            const auto a = direct.getPixelAt (x, y), b = kept.getPixelAt (x, y);
            // The largest difference over the four channels. Up to 6 of 255 is accepted for the
            // rounding that an intermediate picture brings.
            worst = std::max ({ worst, std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
                                std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) });
            ridged += a.getAlpha() > 0 ? 1 : 0;
        }
    EXPECT_LE (worst, 6);
    // Two empty pictures would also match, so the sticker must really cover some area.
    EXPECT_GT (ridged, 500);

    // Hidden stickers: neither pass draws, and the layout waits.
    pad->hideStickers = true;
    // Adds an entry while the stickers are hidden: a layout made in spite of that would give two
    // records below.
    custom.add ("9:660.0:800.0:0.000:30.0");
    testsupport::RecordingContext context;
    {
        juce::Graphics g (context);
        pad->paintStickers (g);
        pad->paintStickersOverControls (g);
    }
    EXPECT_EQ (context.drawCount(), 0);
    EXPECT_EQ (pad->placedStickers.size(), 1u) << "not laid out again";
    pad->hideStickers = false;
}

// Paints a single hand-made mark at different ages, clips and modes and counts the drawing calls,
// then renders it twice to show that its look does not change from one repaint to the next.
TEST_F (PadWithStickers, MarksAreLeftOutOfPicturesAndOutOfTheClip)
{
    PlacedSticker copy;
    copy.id = 22;
    copy.x = 400.0f;
    copy.y = 500.0f;
    copy.size = 30.0f;
    const auto draws = [&] (float age, juce::Rectangle<int> clip)
    {
        pad->peelResidues = { { copy, age } };
        testsupport::RecordingContext context;
        {
            juce::Graphics g (context);
            g.reduceClipRegion (clip);
            pad->paintStickers (g);
        }
        return context.drawCount();
    };
    // The first clip is centred on the mark at (400, 500); the second is 500 units away and cannot
    // touch it.
    const juce::Rectangle<int> around (380, 480, 40, 40), away (900, 100, 40, 40);
    EXPECT_GT (draws (0.0f, around), 0);
    EXPECT_EQ (draws (0.0f, away), 0) << "a repaint elsewhere builds no path of it";
    EXPECT_GT (draws (14.0f, around), 0);
    // At 14.9 s the mark is still in the list, because it is dropped after 15 s, but it must not
    // cost any drawing.
    EXPECT_EQ (draws (14.9f, around), 0) << "faded to nothing before it is dropped";
    pad->capturing = true;
    EXPECT_EQ (draws (0.0f, around), 0) << "a picture of the pad shows no marks";
    pad->capturing = false;

    // The same mark from the same sticker: the same picture every time.
    const auto render = [&]
    {
        juce::Image image (juce::Image::ARGB, 120, 120, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // Brings the mark at (400, 500) to (60, 60), the middle of the picture.
        g.setOrigin ({ -340, -440 });
        pad->peelResidues = { { copy, 7.0f } };
        pad->paintPeelResidue (g);
        return image;
    };
    const auto a = render(), b = render();
    int differing = 0, painted = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
        {
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
            painted += a.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        }
    EXPECT_EQ (differing, 0);
    // Keeps the comparison honest: two blank pictures would show no difference either.
    EXPECT_GT (painted, 500);
}

// Feeds broken numbers to each field. An id is read as far as its digits go and held within the
// 32-bit range, so 2147483648 becomes the largest id and abc becomes 0. A position that is not
// finite drops the entry (1e39 does not fit a float), while a bad rotation or size falls back to 0
// or 30.
TEST_F (PadWithStickers, BadStoredEntriesAreSkippedOneByOne)
{
    const juce::String longField = juce::String::repeatedString ("7", 10000);
    struct Row { juce::String entry; bool shown; std::int32_t id; float rotation, size; };
    const Row rows[] = {
        { "7:nan:200:0:24", false, 0, 0, 0 },
        { "7:100:inf:0:24", false, 0, 0, 0 },
        { "7:1e39:200:0:24", false, 0, 0, 0 },
        { "7:100:200:nan:1e39", true, 7, 0, 30 },
        { "7:100:200:-inf:" + longField, true, 7, 0, 30 },
        { longField + ":100:200:0.5:40", true, std::numeric_limits<std::int32_t>::max(), 0.5f, 40 },
        { "1234567890123456789012345:100:200:0:30", true, std::numeric_limits<std::int32_t>::max(), 0, 30 },
        { "-1234567890123456789012345:100:200:0:30", true, std::numeric_limits<std::int32_t>::min(), 0, 30 },
        { "2147483648:100:200:0:30", true, std::numeric_limits<std::int32_t>::max(), 0, 30 },
        { "-2147483648:100:200:0:30", true, std::numeric_limits<std::int32_t>::min(), 0, 30 },
        { "  -42abc:100:200:0:30", true, -42, 0, 30 },
        { "+8:100:200:0:30", true, 8, 0, 30 },
        { "abc:100:200:0:30", true, 0, 0, 30 },
        { ":100:200:0:30", true, 0, 0, 30 },
    };
    for (const auto& row : rows)
        custom.add (row.entry);

    pad->layoutStickers();
    size_t next = 0;
    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        const auto& row = rows[i];
        if (! row.shown)
            continue;
        // The message is cut to 40 characters because two of the entries carry a field of ten
        // thousand digits.
        ASSERT_LT (next, pad->placedStickers.size()) << row.entry.substring (0, 40);
        const auto& s = pad->placedStickers[next++];
        EXPECT_EQ (s.userIndex, i);
        EXPECT_EQ (s.id, row.id) << row.entry.substring (0, 40);
        EXPECT_FLOAT_EQ (s.rotation, row.rotation) << row.entry.substring (0, 40);
        EXPECT_FLOAT_EQ (s.size, row.size) << row.entry.substring (0, 40);
    }
    EXPECT_EQ (next, pad->placedStickers.size());

    // A hundred thousand entries, most of them broken, still lay out.
    custom.clearQuick();
    // Every tenth entry is valid, with x below 1300 and so on the pad. That makes 10000 stickers,
    // the last of them at index 99990.
    for (int i = 0; i < 100000; ++i)
        custom.add (i % 10 == 0 ? "3:" + juce::String (i % 1300) + ":400:0:20" : (i % 3 == 0 ? "x" : "::::"));
    pad->layoutSeed = -1;
    pad->layoutStickers();
    EXPECT_EQ (pad->placedStickers.size(), 10000u);
    EXPECT_EQ (pad->placedStickers.back().userIndex, 99990);
}

// The shapes are not in the order of controlRects: shape 11 belongs to control 8 and shape 13 to
// control 6, so the two indices must not be mixed up.
TEST_F (PadWithStickers, KeepOutShapesCoverTheControls)
{
    const auto shapes = pad->controlKeepOutShapes();
    ASSERT_EQ (shapes.size(), 18u);
    EXPECT_EQ (QSPad::controlKeepOutShapes (pad->controlRects, true).size(), 19u) << "the capsule over control 18";

    // The star buttons are stars, not boxes: their rectangle's corners stay free.
    const auto& star = shapes[11];
    const auto& r = pad->controlRects[8];
    // The star's middle sits a little below that of its rectangle, by 3 % of the shorter side: 1.2
    // units for a side of 40.
    EXPECT_TRUE (star.contains (r.getCentre() + juce::Point<float> (0.0f, 0.06f * 0.5f * std::min (r.getWidth(), r.getHeight()))));
    EXPECT_FALSE (star.contains (r.getTopLeft() + juce::Point<float> (1.0f, 1.0f)));
    EXPECT_LT (star.getBounds().getWidth(), r.getWidth() + 0.01f);
    // The face buttons are round.
    const auto& face = shapes[13];
    EXPECT_TRUE (face.contains (pad->controlRects[6].getCentre()));
    EXPECT_FALSE (face.contains (pad->controlRects[6].getTopLeft() + juce::Point<float> (1.0f, 1.0f)));

    // A user sticker over a control is marked; one in the open is not.
    const auto over = pad->controlRects[6].getCentre();
    custom = { stickerRecord (7, over.x, over.y, 0.0f, 20.0f), "7:660.0:800.0:0.000:20.0" };
    pad->layoutStickers();
    ASSERT_EQ (pad->placedStickers.size(), 2u);
    EXPECT_TRUE (pad->placedStickers[0].overControl);
    EXPECT_FALSE (pad->placedStickers[1].overControl);
}

/** The pad on a rolled skin, with a list of open spots. */
struct SkinStickers : PadWithStickers
{
    std::int32_t savedSeed = 0;

    void SetUp() override
    {
        PadWithStickers::SetUp();
        savedSeed = activeSkinSeed;
        look.finish = 18;
    }
    void TearDown() override { activeSkinSeed = savedSeed; }

    // Returns the pad's own vector, which the next call refills. A test that compares two layouts
    // must copy the first, as the uses of const auto without a reference do.
    const std::vector<PlacedSticker>& layOut (std::int32_t seed, std::vector<StickerSlot> slots)
    {
        activeSkinSeed = seed;
        pad->stickerSlots = std::move (slots);
        pad->layoutSeed = -1;
        pad->layoutStickers();
        return pad->placedStickers;
    }

    /** Open spots on a grid of the given pitch over the middle of the shell. */
    static std::vector<StickerSlot> grid (float pitch, float radius)
    {
        std::vector<StickerSlot> slots;
        for (float y = 300.0f; y <= 700.0f; y += pitch)
            for (float x = 300.0f; x <= 1020.0f; x += pitch)
                slots.push_back ({ x, y, radius });
        return slots;
    }

    /** The first ordinary or legendary seed from start whose stickers pass the test. */
    static std::int32_t firstSeed (std::int32_t start, const std::function<bool (const std::vector<std::int32_t>&)>& test)
    {
        for (std::int32_t seed = start; seed < start + 20000; ++seed)
            if (test (skinStickers ((SkinSeed) seed)))
                return seed;
        ADD_FAILURE() << "no seed found";
        return start;
    }
};

// Compares one layout with fixed numbers. Skins on the user's side are known by their seed alone,
// so a change in the order of random draws would move stickers on existing skins and has to fail
// here. The text sticker shows the size rule: 0.78 * 48 = 37.44.
TEST_F (SkinStickers, PlacementsRepeatForTheSameSeedAndSpots)
{
    // Pinned when the layer still had its own generator: the shared one draws the same numbers.
    const std::int32_t seed = 1278;
    const auto& placed = layOut (seed, grid (40.0f, 48.0f));
    struct Pin { std::int32_t id, skinIndex; float x, y, size, rotation; };
    const Pin pins[] = {
        { -893185471, 0, 460.0f, 460.0f, 39.0021324f, -0.0591353066f },
        { 12, 1, 780.0f, 580.0f, 37.4399986f, -0.0722349286f }, // STAY WEIRD: 0.78 of the spot
        { 61596341, 2, 980.0f, 500.0f, 35.0054359f, 0.0418370254f },
        { 53, 3, 940.0f, 380.0f, 35.0373268f, 0.0203267112f },
    };
    ASSERT_EQ (placed.size(), std::size (pins));
    for (size_t i = 0; i < std::size (pins); ++i)
    {
        EXPECT_EQ (placed[i].id, pins[i].id) << i;
        EXPECT_EQ (placed[i].skinIndex, pins[i].skinIndex) << i;
        // A skin sticker has no entry in the user's list, so its userIndex is -1 and skinIndex
        // identifies it instead.
        EXPECT_EQ (placed[i].userIndex, -1) << i;
        EXPECT_FLOAT_EQ (placed[i].x, pins[i].x) << i;
        EXPECT_FLOAT_EQ (placed[i].y, pins[i].y) << i;
        EXPECT_FLOAT_EQ (placed[i].size, pins[i].size) << i;
        EXPECT_FLOAT_EQ (placed[i].rotation, pins[i].rotation) << i;
    }

    // A copy, because placed refers to the vector that the next layout overwrites.
    const auto first = placed;
    const auto again = layOut (seed, grid (40.0f, 48.0f));
    ASSERT_EQ (again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE (again[i].x == first[i].x && again[i].y == first[i].y && again[i].rotation == first[i].rotation);
    const auto moved = layOut (seed, grid (44.0f, 48.0f));
    ASSERT_FALSE (moved.empty());
    EXPECT_FALSE (moved[0].x == first[0].x && moved[0].y == first[0].y) << "other spots move them";

    // Another finish drops the skin stickers and keeps the user's.
    custom = { "7:300.0:500.0:0.000:30.0" };
    // The finish is one of the inputs of the layout, so changing it causes a rebuild without
    // touching layoutSeed.
    look.finish = 3;
    pad->layoutStickers();
    ASSERT_EQ (pad->placedStickers.size(), 1u);
    EXPECT_EQ (pad->placedStickers[0].userIndex, 0);
}

// A peeled skin sticker still takes its place during layout. If it were removed first, the
// stickers after it would get other spots, and peeling one would make the rest jump.
TEST_F (SkinStickers, PeeledStickersStayInTheListMarkedOff)
{
    const auto seed = firstSeed (1, [] (const std::vector<std::int32_t>& ids) { return ids.size() >= 3; });
    const auto before = layOut (seed, grid (40.0f, 48.0f));
    ASSERT_GE (before.size(), 3u);
    // A record reads seed:skinIndex. The second one names another seed and must not mark anything
    // here.
    peeled = { juce::String (seed) + ":" + juce::String (before[1].skinIndex), "99:0" };
    const auto& after = layOut (seed, grid (40.0f, 48.0f));
    ASSERT_EQ (after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ (after[i].peeledOff, i == 1) << i;
        EXPECT_EQ (after[i].x, before[i].x) << "the others keep their places";
    }
}

// Setting layoutSeed to -1 asks for a rebuild but leaves the old records in use until then. A peel
// in between has to be stored under the seed those records came from; stored under -1 it would
// match no skin, and the sticker would return.
TEST_F (SkinStickers, APeelRemembersTheSeedOfTheLayoutItCameFrom)
{
    const auto seed = firstSeed (1, [] (const std::vector<std::int32_t>& ids) { return ids.size() >= 3; });
    const auto placed = layOut (seed, grid (40.0f, 48.0f));
    ASSERT_GE (placed.size(), 2u);
    // The owner has asked for a new layout (new open spots), but the pad has not painted since.
    pad->layoutSeed = -1;
    pad->pullSticker (1, { 0.0f, 1.0f }, 1.0f);
    pad->peelSticker (true);
    ASSERT_EQ (peeled.size(), 1);
    EXPECT_EQ (peeled[0], juce::String (seed) + ":" + juce::String (placed[1].skinIndex));
    ASSERT_EQ (peelCalls.size(), 1u);
    EXPECT_EQ (peelCalls[0], std::make_pair (placed[1].id, false));

    pad->layoutStickers();
    ASSERT_EQ (pad->placedStickers.size(), placed.size());
    EXPECT_TRUE (pad->placedStickers[1].peeledOff) << "it stays off after the new layout";
    // The rebuild ends a fall that was under way; the sticker simply stays gone.
    EXPECT_EQ (pad->placedStickers[1].fallTime, -1.0f);
}

TEST_F (SkinStickers, SpacingAndSizeRules)
{
    // The smallest ratio of centre distance to the two sizes plus slack over all pairs. A result
    // of 1 means that the closest pair just keeps the rule.
    const auto closest = [] (const std::vector<PlacedSticker>& placed, float slack)
    {
        float worst = 1.0e9f;
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
            {
                const float d = juce::Point<float> (placed[i].x, placed[i].y).getDistanceFrom ({ placed[j].x, placed[j].y });
                worst = std::min (worst, d / (placed[i].size + placed[j].size + slack));
            }
        return worst;
    };
    const auto many = [] (const std::vector<std::int32_t>& ids) { return ids.size() >= 5; };

    // Legendary skins may overlap down to 0.72 of the summed sizes, while ordinary ones keep the
    // full sum plus 8. Two stickers of size 36 may thus come within 51.84 units on the former but
    // need 80 on the latter.
    const auto legendary = firstSeed (0x40000000, many);
    // A pitch of 8 offers far more spots than stickers, so the spacing rule sets the distances and
    // not the grid.
    const auto& packed = layOut (legendary, grid (8.0f, 48.0f));
    ASSERT_GE (packed.size(), 3u);
    EXPECT_GE (closest (packed, 0.0f), 0.72f - 1.0e-4f);
    EXPECT_LT (closest (packed, 8.0f), 1.0f) << "closer than an ordinary skin packs them";
    for (const auto& s : packed)
        EXPECT_TRUE (s.size >= 30.0f && s.size < 44.0f) << s.size;

    const auto ordinary = firstSeed (1, many);
    const auto& spaced = layOut (ordinary, grid (8.0f, 48.0f));
    ASSERT_GE (spaced.size(), 3u);
    EXPECT_GE (closest (spaced, 8.0f), 1.0f - 1.0e-4f);

    // Text designs take at most 0.78 of a spot; spots that give less than 20 take nothing.
    const auto withText = firstSeed (1, [] (const std::vector<std::int32_t>& ids)
    {
        return std::any_of (ids.begin(), ids.end(), [] (std::int32_t id) { const int d = stickerDesign (id); return d >= 11 && d <= 14; });
    });
    for (const auto& s : layOut (withText, grid (120.0f, 40.0f)))
    {
        const int d = stickerDesign (s.id);
        if (d >= 11 && d <= 14)
            EXPECT_FLOAT_EQ (s.size, 31.2f);
        else
            EXPECT_LE (s.size, 40.0f);
    }
    EXPECT_TRUE (layOut (withText, grid (120.0f, 19.0f)).empty());
}

// Runs the real main view on settings written beforehand, so that reading, refitting and saving
// are tested together. knobOffsets outlives the view and is cleared on both sides of a test.
struct ShellRefit : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    // The settings must be written before the processor and view are built, since both start from
    // what is stored. A second call needs the old view reset first: it was built on the processor
    // that gets replaced here.
    void start (juce::StringArray stored)
    {
        knobOffsets.fill ({});
        editortest::writeSettings ([&] (AppSettings& s) { s.customStickers = stored; });
        processor = editortest::makeProcessor (true);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    }
    void TearDown() override
    {
        view.reset();
        knobOffsets.fill ({});
    }
};

// A first view without stickers supplies the zones and open spots, which are then used to write
// entries with a known fate. The second view has to reach the same spots and refit the list.
TEST_F (ShellRefit, TheScanFillsTheSpotsAndRefitsStoredStickers)
{
    start ({});
    const auto zones = view->collectShellZones();
    const OutlinePolygon outline (controllerOutline());
    const auto spots = scanOpenShellSpots (outline, zones);
    // A radius of 48 leaves ample room for the size 38 sticker, which therefore must not be moved.
    const auto open = std::find_if (spots.begin(), spots.end(), [] (const ShellSpot& s) { return s.radius >= 48.0f; });
    ASSERT_NE (open, spots.end());
    const auto knob = zoneNamed (zones, "knob:RATE").getCentre();

    view.reset();
    start ({ stickerRecord (7, open->x, open->y, 0.1f, 38.0f), "x", stickerRecord (9, knob.x, knob.y, -0.2f, 30.0f),
             stickerRecord (11, 660.0f, 228.0f, 0.0f, 50.0f), "3:1:2" });
    view->findOpenShellSpots();

    EXPECT_EQ (view->pad.stickerSlots.size(), spots.size());
    const auto& list = view->settings.customStickers;
    // Five entries shrink to three: the hole goes, and so does the sticker that finds no place,
    // while the unreadable short entry is kept as it is.
    ASSERT_EQ (list.size(), 3) << list.joinIntoString (";");
    EXPECT_EQ (list[0], stickerRecord (7, open->x, open->y, 0.1f, 38.0f)) << "a sticker that fits stays";
    const auto moved = parseStickerEntry (list[1]);
    ASSERT_TRUE (moved.has_value());
    EXPECT_EQ (moved->id, 9);
    EXPECT_FLOAT_EQ (moved->rotation, -0.2f);
    EXPECT_TRUE (stickerSpotClear ({ moved->x, moved->y }, 30.0f, zones, outline)) << "moved off the knob";
    EXPECT_LT (juce::Point<float> (moved->x, moved->y).getDistanceFrom (knob), 120.0f);
    EXPECT_EQ (list[2], "3:1:2") << "short entries are left alone; the SCREEN sticker had nowhere to go";

    // Read back from storage, which shows that the refit saved the list and did not just change it
    // in memory.
    AppSettings reread;
    reread.load();
    EXPECT_EQ (reread.customStickers, list);

    // The tick scans again once the nudging emptied the spots.
    view->pad.stickerSlots.clear();
    view->tickStickerLayer (0.016f);
    EXPECT_EQ (view->pad.stickerSlots.size(), spots.size());
}

// Page 3 starts at cell 3 * 40 = 120, so the leftover cursor at 7 has to move. The later clicks
// show that the button follows the open flag and not visibility, since the book is still visible
// while it slides down.
TEST_F (ShellRefit, TheStickerBookButtonOpensTheBookAtItsPageAndClosesIt)
{
    start ({});
    auto& book = view->stickerBook;
    auto& button = view->collectionButtons[QSMainView::stickerBookButton];
    book.page = 3;
    book.cursor = 7;
    book.previewIndex = 7;
    book.cursorShown = true;
    button.onClick();
    EXPECT_TRUE (book.isVisible());
    EXPECT_TRUE (book.open);
    EXPECT_EQ (book.cursor, 120) << "on the first cell of the page it was left on";
    EXPECT_EQ (book.previewIndex, -1);
    EXPECT_FALSE (book.cursorShown);
    for (int i = 0; i < 60; ++i)
        book.tickSlide (1.0f / 60.0f);
    EXPECT_EQ (book.slide, 1.0f);

    button.onClick();
    EXPECT_FALSE (book.open);
    button.onClick(); // while it slides down: up again, from where it is
    EXPECT_TRUE (book.open);
    EXPECT_EQ (book.page, 3);
}

// One peel on the pad must reach the view's settings and their stored copy: the entry becomes a
// hole, and the counter in chStats[4] goes from 0 to 1.
TEST_F (ShellRefit, PeelingAStuckStickerSavesItsHoleAndCountsForTheChallenge)
{
    start ({ "7:300.0:500.0:0.000:30.0" });
    view->pad.layoutStickers();
    ASSERT_EQ (view->pad.placedStickers.size(), 1u);
    view->pad.pullSticker (0, { 1.0f, 0.0f }, 1.0f);
    view->pad.peelSticker (true);
    EXPECT_EQ (view->settings.chStats[4], 1);
    AppSettings reread;
    reread.load();
    EXPECT_EQ (reread.customStickers, juce::StringArray ("x"));
    EXPECT_EQ (reread.chStats[4], 1);
}
} // namespace
