/*
 * Runs the world painters into a recording graphics context and checks the logged draw calls
 * instead of pixels. The fixture starts a view, a test writes world and overlay state by hand, and
 * each call of scene() or gags() paints once into a fresh context whose log and counts can be
 * compared. The tests without the fixture call the clock functions in worldgags directly. State
 * carries over from one block to the next inside a test, so the resets between blocks matter: a
 * count is compared with an earlier one on the understanding that just the named value has
 * changed.
 */
#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "mascot/world/WorldGags.h"

#include <cmath>

// The world's painters on a real view: the scene's fixed geometry, each scene channel and gag from state set by
// hand, and the texts and sizes the gags take from their clocks.

namespace
{
using testsupport::RecordingContext;
using Kind = RecordingContext::Kind;

struct WorldPaint : editortest::PadFedView
{
    void SetUp() override
    {
        // The lambda fixes these three settings as part of starting the view, so the counts do not
        // depend on their defaults.
        startView (false, [] (AppSettings& s)
        {
            s.bootIntro = false;
            s.tourDone = true;
            s.freeStarzy = false;
        });
    }

    RecordingContext scene()
    {
        RecordingContext context;
        {
            // The inner scope ends the Graphics, which refers to the context, before the context
            // is checked and returned.
            juce::Graphics g (context);
            view->paintWorldScene (g);
        }
        // GoogleTest's fatal ASSERT macros need a function returning void, so an unbalanced
        // context is reported here and the record is still returned.
        EXPECT_TRUE (context.balanced());
        return context;
    }

    RecordingContext gags()
    {
        RecordingContext context;
        {
            juce::Graphics g (context);
            view->paintWorldGags (g);
        }
        EXPECT_TRUE (context.balanced());
        return context;
    }

    // Clears every scene level and then raises one. A negative channel leaves them all at 0, which
    // is how a test asks for an empty scene; the upper end is not checked, so a channel has to be
    // below the size of sceneLevel.
    void only (int channel, float level = 1.0f)
    {
        view->world.sceneLevel.fill (0.0f);
        if (channel >= 0)
            view->world.sceneLevel[(size_t) channel] = level;
    }
};

// Bounds alone would accept two different shapes in the same box, so the text form of the paths is
// compared as well.
bool sameSubPaths (const juce::Path& a, const juce::Path& b)
{
    return a.getBounds() == b.getBounds() && a.toString() == b.toString();
}

TEST_F (WorldPaint, SceneryIsTheSameOnEveryRunAndKeepsToItsExtents)
{
    view->buildWorldScenery();
    // This has to be a copy: the second build writes into the same scenery object.
    const auto first = view->world.scenery;
    ASSERT_TRUE (view->world.sceneryBuilt);
    // Emptying the stars shows that the second call really builds, since a call that did nothing
    // would leave 0 stars. The other lists stay filled, so a build that appended would show as 480
    // rain streaks instead of 240.
    view->world.scenery.stars.clear();
    view->buildWorldScenery();
    const auto& s = view->world.scenery;

    ASSERT_EQ (s.stars.size(), 110u);
    ASSERT_EQ (s.rainStreaks.size(), 240u);
    ASSERT_EQ (s.confettiPieces.size(), 160u);
    ASSERT_EQ (s.crowd.size(), 29u);
    for (size_t i = 0; i < s.stars.size(); ++i)
    {
        EXPECT_EQ (s.stars[i].x, first.stars[i].x);
        EXPECT_EQ (s.stars[i].radius, first.stars[i].radius);
        EXPECT_TRUE (s.stars[i].x >= 0.0f && s.stars[i].x < 1320.0f);
        // With a frame 990 px high, 60 % is 594 px, and the margin of 8 px on top gives the limit
        // of 602.
        EXPECT_TRUE (s.stars[i].y >= 8.0f && s.stars[i].y <= 602.0f) << "the upper 60 % of the frame";
        // Every ninth star, starting with index 0, is larger: star 9 may have a radius from 1.33
        // to 3.23, star 10 from 0.7 to 1.7.
        const float factor = i % 9 == 0 ? 1.9f : 1.0f;
        EXPECT_TRUE (s.stars[i].radius >= 0.7f * factor && s.stars[i].radius <= 1.7f * factor) << i;
        EXPECT_TRUE (s.stars[i].twinkle >= 0.6f && s.stars[i].twinkle <= 3.0f);
    }
    for (size_t i = 0; i < s.confettiPieces.size(); ++i)
    {
        const auto& p = s.confettiPieces[i];
        EXPECT_EQ (p.vx, first.confettiPieces[i].vx);
        // The speed is worked back from its two components, so the limits below leave a margin of
        // 1 for rounding.
        const float speed = std::hypot (p.vx, p.vy);
        EXPECT_TRUE (speed >= 799.0f && speed <= 1901.0f);
        // Screen y grows downwards, so straight up is an angle of minus half pi, and adding half
        // pi gives the deviation from it. A piece with vx 1000 and vy -1000 gives -0.785 + 1.571 =
        // 0.785, which is within the radian.
        EXPECT_LT (std::abs (std::atan2 (p.vy, p.vx) + juce::MathConstants<float>::halfPi), 1.0001f) << "upwards within a radian";
        EXPECT_TRUE (std::abs (p.spin) >= 3.0f && std::abs (p.spin) <= 10.0f);
    }
    int negativeSpins = 0;
    for (const auto& p : s.confettiPieces)
        negativeSpins += p.spin < 0.0f ? 1 : 0;
    // An even split of the 160 pieces would be 80, so these limits catch a one-sided spread
    // without asking for an exact number.
    EXPECT_TRUE (negativeSpins > 40 && negativeSpins < 120) << "spins turn both ways";
    for (size_t i = 0; i < s.rainStreaks.size(); ++i)
        EXPECT_EQ (s.rainStreaks[i].y0, first.rainStreaks[i].y0);

    int rows[2] {};
    for (size_t i = 0; i < s.crowd.size(); ++i)
    {
        const auto& m = s.crowd[i];
        // The row is used as an index into an array of two, so it has to be 0 for the back row or
        // 1 for the front row.
        ++rows[m.row];
        EXPECT_EQ (m.x, first.crowd[i].x);
        EXPECT_TRUE (sameSubPaths (m.shape, first.crowd[i].shape));
        // The two ranges do not overlap: the largest figure at the back, 0.92, is still smaller
        // than the smallest in front, 1.02.
        EXPECT_TRUE (m.scale >= (m.row == 0 ? 0.78f : 1.02f) && m.scale <= (m.row == 0 ? 0.92f : 1.22f));
        // The body reaches the bottom of the frame: the back row stands 28 px up, the front row 10 px past it.
        EXPECT_NEAR (m.shape.getBounds().getBottom(), m.row == 0 ? 962.0f + 50.0f * m.scale : 1000.0f + 50.0f * m.scale, 0.01f);
        EXPECT_TRUE (m.kind >= 0 && m.kind <= 3);
    }
    EXPECT_EQ (rows[0], 17);
    EXPECT_EQ (rows[1], 12);

    EXPECT_TRUE (sameSubPaths (s.nearSkyline, first.nearSkyline));
    EXPECT_TRUE (sameSubPaths (s.farWindows, first.farWindows));
    for (size_t k = 0; k < 3; ++k)
        EXPECT_TRUE (sameSubPaths (s.windowSets[k], first.windowSets[k]));
    ASSERT_EQ (s.signs.size(), first.signs.size());
    ASSERT_FALSE (s.signs.empty());
    for (const auto& sign : s.signs)
        EXPECT_EQ (sign.getWidth(), 74.0f);
    EXPECT_GT (s.windowSets[0].getBounds().getWidth(), 1000.0f) << "the near city's windows run across the frame";

    // The room keeps to its places.
    EXPECT_TRUE (juce::Rectangle<float> (92.0f, 712.0f, 436.0f, 176.0f).contains (s.sofa.getBounds()));
    EXPECT_TRUE (juce::Rectangle<float> (598.0f, 832.0f, 72.0f, 72.0f).contains (s.plantPot.getBounds()));
    // The pot's place runs from x 598 to 670, so 634 is its middle, and its top edge at 832 is
    // where the leaves have to end, give or take 12 px.
    EXPECT_NEAR (s.plantLeaves.getBounds().getCentreX(), 634.0f, 0.5f) << "the leaves fan out evenly from the pot";
    EXPECT_NEAR (s.plantLeaves.getBounds().getBottom(), 832.0f, 12.0f);
    EXPECT_EQ (s.desk.getBounds().getX(), 770.0f);
    EXPECT_EQ (s.monitors.getBounds().getTopLeft(), juce::Point<float> (800.0f, 640.0f));
    EXPECT_NEAR (s.starPillow.getBounds().getCentreX(), 196.0f, 6.0f);
}

TEST_F (WorldPaint, EachChannelDrawsWhileItsLevelIsAbove0)
{
    auto& w = view->world;
    w.sceneClock = 2.3f;
    w.spotX = 700.0f;
    w.confettiClock = 1.2f;
    w.confettiOrigin = { 660.0f, 930.0f };
    // Scene clock 2.3 less birth 1.8 makes this like 0.5 s old, so the likes channel has something
    // to draw in the loop below.
    view->drawState.likePopups[0].born = 1.8f;
    view->drawState.likePopups[0].x = 640.0f;
    view->drawState.likePopups[0].y = 700.0f;
    view->drawState.feedRows[0].age = 1.0f;
    view->drawState.feedRows[0].y = 14.0f;
    view->drawState.feedRows[0].text = "hello";
    only (-1);
    // The likes, the feed row and the confetti burst are already set up here, so a count of 0
    // shows that the levels alone hold them back.
    EXPECT_EQ (scene().drawCount(), 0) << "no channel, nothing drawn";

    for (int c = 0; c < sceneCount; ++c)
        for (const float level : { 1.0f, 0.4f })
        {
            only (c, level);
            EXPECT_GT (scene().drawCount(), 0) << "channel " << c << " at " << level;
        }
    only (sceneConfetti);
    w.confettiClock = -1.0f;
    EXPECT_EQ (scene().drawCount(), 0) << "no burst yet, no confetti";
    w.confettiClock = 0.5f;
    // The scenery holds 160 confetti pieces, so an exact count of six fails as soon as pieces are
    // filled one by one.
    const int burst = scene().drawCount();
    EXPECT_EQ (burst, 6) << "all pieces cost six fills";
}

TEST_F (WorldPaint, LikesShowFromBirthTo2_4SecondsAndFeedRowsOnlyWhenInUse)
{
    auto& w = view->world;
    w.sceneClock = 10.0f;
    only (sceneLikes);
    // A birth at -100 with the clock at 10 is an age of 110 s, long past the end of a like, so
    // every slot is out of the way before the cases use one.
    for (auto& like : view->drawState.likePopups)
        like.born = -100.0f;
    EXPECT_EQ (scene().drawCount(), 0);

    struct Case { float age; int kind; bool shown; };
    // The ages lie close to both ends: -0.1 is not born yet and 0.05 is, 2.39 still shows and 2.41
    // does not. Each kind from 0 to 4 appears at least once with an age that shows.
    static const Case cases[] { { -0.1f, 0, false }, { 0.05f, 0, true }, { 1.0f, 1, true }, { 2.39f, 2, true },
                                { 2.41f, 0, false }, { 0.5f, 3, true }, { 0.5f, 4, true }, { 12.0f, 0, false } };
    for (const auto& c : cases)
    {
        auto& like = view->drawState.likePopups[7];
        // The slot is reset for each case so that no field is left from the case before. The birth
        // is then worked back from the clock: age 2.39 gives 10 - 2.39 = 7.61.
        like = LikePopup {};
        like.x = 600.0f;
        like.y = 700.0f;
        like.born = w.sceneClock - c.age;
        like.kind = c.kind;
        const auto drawn = scene();
        EXPECT_EQ (drawn.drawCount() > 0, c.shown) << "age " << c.age << " kind " << c.kind;
        if (c.kind == 3)
            EXPECT_GT (drawn.count (Kind::drawGlyph), 0) << "the +1 badge";
    }
    view->drawState.likePopups[7].born = -100.0f;

    only (sceneFeed);
    auto& rows = view->drawState.feedRows;
    for (auto& row : rows)
        row = FeedRow {};
    EXPECT_EQ (scene().drawCount(), 0) << "free rows are not drawn";
    rows[1].age = 0.5f;
    rows[1].y = 104.0f;
    rows[1].text = "hello";
    const int oneRow = scene().drawCount();
    EXPECT_GT (oneRow, 0);
    // Row 3 becomes an exact copy of row 1, so a second visible row has to raise the count. At a
    // feedFade of 0 the count stays at that of one row, and at 0.5 both rows add to it.
    rows[3] = rows[1];
    w.feedFade = 0.0f;
    EXPECT_EQ (scene().drawCount(), oneRow) << "the outgoing row is gone once its fade has run out";
    w.feedFade = 0.5f;
    EXPECT_GT (scene().drawCount(), oneRow);
    // The ages stay as they are, so this also shows that a missing text is not what marks a row as
    // free.
    rows[1].text.clear();
    rows[3].text.clear();
    EXPECT_GT (scene().drawCount(), 0) << "an empty text still draws its card";
}

TEST_F (WorldPaint, StickerLayerFadesUnderTheCoveringChannels)
{
    auto& w = view->world;
    int painted = 0, depth = -1;
    RecordingContext* current = nullptr;
    // The painter holds references to locals of this test and stays set on the view, so it is only
    // valid until the test body ends.
    w.stickerPainter = [&] (juce::Graphics& g)
    {
        ++painted;
        // This fill exists to leave an entry in the log. Its depth tells whether the painter was
        // called directly, at 0, or inside a layer, above 0.
        g.fillRect (0, 0, 1, 1);
        depth = current->log.back().depth;
    };
    struct Case { int channel; float level; bool drawn; bool layered; };
    // A full room hides the stickers, so their painter is not called at all, while a room at 0.5
    // paints them inside a layer. Sky and neon city keep them in a layer even at full level, and
    // rain leaves them untouched, as if no channel were on.
    static const Case cases[] { { -1, 0.0f, true, false }, { sceneSky, 1.0f, true, true },
                                { sceneRoom, 1.0f, false, false }, { sceneNeonCity, 1.0f, true, true },
                                { sceneRain, 1.0f, true, false }, { sceneRoom, 0.5f, true, true } };
    for (const auto& c : cases)
    {
        only (c.channel, c.level);
        painted = 0;
        depth = -1;
        RecordingContext context;
        // The painter reads the log through this pointer, so it has to be set before
        // fadeUnderWorld runs.
        current = &context;
        {
            juce::Graphics g (context);
            view->fadeUnderWorld (g);
        }
        EXPECT_EQ (painted == 1, c.drawn) << c.channel;
        if (c.drawn)
            EXPECT_EQ (depth > 0, c.layered) << c.channel;
    }
}

TEST (WorldGagTexts, FollowTheirClocks)
{
    using namespace worldgags;
    struct Deleting { float d; const char* percent; const char* name; };
    // Progress stands still at 47 % from 2.34 to 3.12 s, then climbs again to 100 % at 5.2 s and
    // stays there, as the 60 s case shows.
    static const Deleting deleting[] { { 0.0f, "0%", "beat_idea_42" }, { 2.0f, "40%", "that one song ur mom liked" },
                                       { 2.34f, "47%", "vocals_DO_NOT_DELETE" }, { 3.12f, "47%", "vocals_DO_NOT_DELETE" },
                                       { 4.16f, "74%", "the good 808" }, { 5.2f, "100%", "ALL OF IT" },
                                       { 60.0f, "100%", "ALL OF IT" } };
    for (const auto& c : deleting)
    {
        // Both texts are made from the progress and not from the clock, so the file name stands
        // still together with the percentage.
        const float p = deletingProgress (c.d);
        EXPECT_EQ (deletingPercent (p), c.percent) << c.d;
        EXPECT_EQ (deletingName (p), c.name) << c.d;
    }
    EXPECT_NEAR (deletingProgress (2.0f), 0.4038f, 1.0e-4f);
    EXPECT_EQ (deletingProgress (0.0f), 0.0f);

    struct Advert { float a; const char* badge; const char* skip; };
    // The badge takes the whole seconds passed from 11: at 7.9 s that is 11 - 7 = 4, at 8.0 s it
    // is 3, and it stops at 1. The skip counter falls from 5 to 1 during the first 8 s, then jumps
    // to 99 and stays.
    static const Advert adverts[] { { 0.0f, "AD  0:11", "SKIP AD IN 5" }, { 1.7f, "AD  0:10", "SKIP AD IN 4" },
                                    { 7.9f, "AD  0:04", "SKIP AD IN 1" }, { 8.0f, "AD  0:03", "SKIP AD IN 99" },
                                    { 10.5f, "AD  0:01", "SKIP AD IN 99" }, { 30.0f, "AD  0:01", "SKIP AD IN 99" } };
    for (const auto& c : adverts)
    {
        EXPECT_EQ (advertBadge (c.a), c.badge) << c.a;
        EXPECT_EQ (advertSkip (c.a), c.skip) << c.a;
    }

    // The count rises by 37 a second, so 2.68 s gives 99.16, shown as 99, which is also the
    // ceiling. At 1.0e9 s the product is far beyond the range of an int, and the result still has
    // to be 99.
    EXPECT_EQ (crashDumpCount (0.0f), 0);
    EXPECT_EQ (crashDumpCount (1.0f), 37);
    EXPECT_EQ (crashDumpCount (2.68f), 99);
    EXPECT_EQ (crashDumpCount (1.0e9f), 99);
    for (float t = 0.0f; t < 3.0f; t += 0.037f)
    {
        const auto level = clippingLevel (t);
        // This stops at the first malformed text, because the number below is read out of it:
        // substring drops the plus sign and the parsing ends at the unit.
        ASSERT_TRUE (level.startsWith ("+") && level.endsWith (" dB")) << level;
        const float db = level.substring (1).getFloatValue();
        EXPECT_TRUE (db >= 6.0f && db <= 9.0f) << level;
    }

    // The box starts at 82 % of its full width, 0.82 * 560 = 459.2, and has reached 560 by 9 s.
    // Its centre is the middle of the 1320 px wide view.
    EXPECT_NEAR (giantStarzyBox (1.0f, 0.0f).getWidth(), 459.2f, 1.0e-3f);
    for (const float t : { 9.0f, 20.0f })
    {
        const auto box = giantStarzyBox (1.0f, t);
        EXPECT_NEAR (box.getWidth(), 560.0f, 1.0e-3f);
        EXPECT_NEAR (box.getCentreX(), 660.0f, 1.0e-3f);
        EXPECT_NEAR (box.getCentreY(), 435.6f, 1.0e-3f);
    }
    // Half the opacity gives 0.8 of the width, 448 px, not half of it.
    EXPECT_NEAR (giantStarzyBox (0.5f, 9.0f).getWidth(), 0.8f * 560.0f, 1.0e-3f) << "it scales with its opacity";
}

TEST_F (WorldPaint, GagsDrawOnlyWhatTheirStateHolds)
{
    auto& w = view->world;
    auto& o = view->overlayState;
    // The counts below rely on no event running, so the test stops here if the view starts with
    // one.
    ASSERT_LT (o.worldEventIndex, 0);
    // Clocks at 0 and a full clipping amount are set on purpose: without an event they must not
    // draw. They go back to idle values before the crack is counted.
    w.adClock = 0.0f;
    w.deleteClock = 0.0f;
    w.clipAmount = 1.0f;
    EXPECT_EQ (gags().drawCount(), 0) << "with no event and every amount at 0 nothing is drawn";
    w.adClock = w.deleteClock = -1.0f;
    w.clipAmount = 0.0f;

    // The crack: nothing without its path, and a branch of fewer than two points draws nothing.
    view->buildCrack();
    const auto path = w.crackPath;
    w.crackPath.clear();
    w.crackAmount = 1.0f;
    EXPECT_EQ (gags().drawCount(), 0);
    // With the path back and no branches, this count is the baseline that the branch checks add
    // to. No event is running, so the crack does not need one.
    w.crackPath = path;
    w.crackBranches.clear();
    const int plain = gags().drawCount();
    EXPECT_GT (plain, 0);
    w.crackBranches = { {}, { { 600.0f, 200.0f } } };
    EXPECT_EQ (gags().drawCount(), plain);
    w.crackBranches = { { { 600.0f, 200.0f }, { 620.0f, 210.0f }, { 640.0f, 230.0f } } };
    EXPECT_EQ (gags().drawCount(), plain + 2 * 4) << "two segments, each shadow, two fringes and a core";
    // The path and the branches stay in place, so something is still drawn while the other lists
    // are empty.
    w.crackShards.clear();
    w.crackDust.clear();
    w.crackBlocks.clear();
    w.crackColumns.clear();
    w.crackOutline.clear();
    w.crackCrater.clear();
    EXPECT_GT (gags().drawCount(), 0) << "empty lists draw nothing and harm nothing";
    w.crackAmount = 0.0f;

    // The giant mascot: no caption text while the caption is empty or nothing is typed yet.
    w.bigStarzy = 1.0f;
    w.captionText.clear();
    w.captionTyped = 0;
    const auto bare = gags();
    EXPECT_GT (bare.drawCount(), 0);
    EXPECT_EQ (bare.count (Kind::drawGlyph), 0);
    w.captionText = "hi there";
    EXPECT_EQ (gags().count (Kind::drawGlyph), 0) << "nothing typed yet";
    w.captionTyped = 2;
    const int two = gags().count (Kind::drawGlyph);
    EXPECT_EQ (two, 2 * 2) << "two letters, shadow and text";
    // The count typed may run past the text, here 999 for 8 characters; the caption then shows
    // more than two letters and nothing fails.
    w.captionTyped = 999;
    EXPECT_GT (gags().count (Kind::drawGlyph), two);
    w.bigStarzy = 0.0f;

    // The clipping banner and the top segments blink together; the tearing streaks stop 0.4 s after the crash.
    o.worldEventIndex = 0;
    w.clipAmount = 1.0f;
    // The two times, 0.05 and 0.15 s, fall in opposite halves of the blink.
    w.worldClock = 0.05f;
    const auto on = gags();
    w.worldClock = 0.15f;
    const auto off = gags();
    EXPECT_GT (on.count (Kind::drawGlyph), 0);
    EXPECT_EQ (off.count (Kind::drawGlyph), 0);
    w.clipAmount = 0.0f;
    o.crashAmount = 1.0f;
    // The world clock is held still so that nothing blinking changes between the two counts. Only
    // crashClock moves across 0.4 s, so the 14 missing draws are the streaks.
    w.worldClock = 1.0f;
    w.crashClock = 0.39f;
    const int tearing = gags().drawCount();
    w.crashClock = 0.41f;
    EXPECT_EQ (gags().drawCount(), tearing - 14);
    o.crashAmount = 0.0f;

    // Every gag at once paints and leaves the context as it found it.
    w.redAlarm = w.crackAmount = w.clipAmount = w.bigStarzy = o.crashAmount = 1.0f;
    w.whiteFlash = 0.3f;
    w.adClock = 3.0f;
    w.deleteClock = 3.0f;
    // captionTyped is still 999 from above, so this caption is typed out in full.
    w.captionText = "{a}";
    // gags() itself checks that the context is balanced, so this call covers that for all the gags
    // together.
    const auto all = gags();
    EXPECT_GT (all.drawCount(), plain);
    o.worldEventIndex = -1;
}

TEST (VirusSceneTimes, FollowThePhaseClock)
{
    using namespace worldgags;
    struct Case { int phase; float clock; float lid; float pop; bool shown; float size; };
    // In phase 4 the lid opens over 0.4 s, so 0.2 s gives 0.5, while the creature shrinks from 150
    // to 30 by 2.2 s and is hidden just after. In phase 5 the pop runs from 0.75 to 1.3 s: at
    // 0.9425 s it is 0.1925 / 0.55 = 0.35.
    static const Case cases[] { { 1, 0.5f, 0.0f, 0.0f, true, 150.0f }, { 4, 0.2f, 0.5f, 0.0f, true, 150.0f },
                                { 4, 0.4f, 1.0f, 0.0f, true, 150.0f }, { 4, 2.2f, 1.0f, 0.0f, true, 30.0f },
                                { 4, 2.21f, 1.0f, 0.0f, false, 30.0f }, { 4, 2.3f, 1.0f, 0.0f, false, 30.0f },
                                { 4, 2.55f, 0.0f, 0.0f, false, 30.0f }, { 5, 0.75f, 0.0f, 0.0f, false, 150.0f },
                                { 5, 0.9425f, 0.0f, 0.35f, false, 150.0f }, { 5, 1.3f, 0.0f, 1.0f, false, 150.0f },
                                { 0, 1.0f, 0.0f, 0.0f, false, 150.0f } };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (trashLid (c.phase, c.clock), c.lid, 1.0e-4f) << c.phase << " at " << c.clock;
        EXPECT_NEAR (trashPop (c.phase, c.clock), c.pop, 1.0e-4f) << c.phase << " at " << c.clock;
        EXPECT_EQ (virusShown (c.phase, c.clock), c.shown) << c.phase << " at " << c.clock;
        EXPECT_NEAR (virusSize (c.phase, c.clock), c.size, 1.0e-3f) << c.phase << " at " << c.clock;
    }
    // The notice is at half opacity after 0.125 s, full in the middle, and down to 0.3 with 0.1 s
    // of its 3 s left.
    EXPECT_NEAR (virusNoticeOpacity (0.125f), 0.5f, 1.0e-5f);
    EXPECT_NEAR (virusNoticeOpacity (2.9f), 0.3f, 1.0e-4f);
    EXPECT_EQ (virusNoticeOpacity (1.5f), 1.0f);

    // The bubble: short lines fit their text, long ones take two lines up to 390 wide, always 8 px inside the view.
    struct Bubble { float w; float feetX; float x; float width; float height; };
    static const Bubble bubbles[] { { 300.0f, 660.0f, 492.0f, 336.0f, 50.0f }, { 600.0f, 660.0f, 471.0f, 378.0f, 76.0f },
                                    { 900.0f, 660.0f, 465.0f, 390.0f, 76.0f }, { 600.0f, 1300.0f, 934.0f, 378.0f, 76.0f },
                                    { 600.0f, 0.0f, 8.0f, 378.0f, 76.0f }, { 0.0f, 20.0f, 8.0f, 36.0f, 50.0f } };
    for (const auto& b : bubbles)
    {
        const auto r = virusBubble (b.w, { b.feetX, 900.0f }, 150.0f);
        EXPECT_NEAR (r.getX(), b.x, 1.0e-3f) << b.w << " at " << b.feetX;
        EXPECT_NEAR (r.getWidth(), b.width, 1.0e-3f);
        EXPECT_NEAR (r.getHeight(), b.height, 1.0e-3f);
        // The creature's top is at 900 - 150 = 750. One line is centred at 714 and ends at 739,
        // two lines are centred at 702 and end at 740, so the gap to the creature stays about 10
        // px at either height.
        EXPECT_NEAR (r.getCentreY(), 900.0f - 150.0f - (b.height > 60.0f ? 48.0f : 36.0f), 1.0e-3f);
    }
}

TEST_F (WorldPaint, VirusSceneDrawsOnlyWhatItsStateHolds)
{
    auto& w = view->world;
    view->overlayState.worldEventIndex = 0;
    w.worldClock = 2.0f;
    w.varerPhase = 2;
    w.varerPos = { 1250.0f, 960.0f };
    EXPECT_EQ (gags().drawCount(), 0) << "an invisible creature and no notice";
    w.varerAlpha = 1.0f;
    // This is the creature alone, the baseline for a speech line or a hit word that must add
    // nothing.
    const int bare = gags().drawCount();

    // An empty line draws no bubble, an empty hit word nothing at all.
    w.varerSpeech.clear();
    w.hitWord.clear();
    // The clock and place are set as for a visible word, so the empty text is all that keeps it
    // from drawing.
    w.hitWordClock = 0.3f;
    w.hitWordPos = { 600.0f, 700.0f };
    EXPECT_EQ (gags().drawCount(), bare);
    w.hitWord = "POW";
    EXPECT_GT (gags().count (Kind::drawGlyph), 0);
    // A clock of 0 hides the word although its text is still POW, so the glyphs counted below
    // belong to the speech.
    w.hitWordClock = 0.0f;

    // A long line wraps to two lines, and the bubble and its text stay inside the view at its right edge.
    w.varerSpeech = "i have eaten every preset you ever made and now i am coming for the kick drum too";
    // The line is 2 s old here, inside the 3.2 s that it shows.
    w.varerSpeechStart = w.worldClock - 2.0f;
    const auto talking = gags();
    // Collects one top position for each line of text. Glyphs on one line differ in height, so
    // tops less than 8 px apart count as the same line.
    std::vector<float> rows;
    for (const auto& e : talking.log)
        if (e.kind == Kind::drawGlyph)
        {
            EXPECT_TRUE (juce::Rectangle<float> (8.0f, 0.0f, 1304.0f, 990.0f).contains (e.bounds.getCentre())) << e.bounds.toString();
            bool known = false;
            for (float r : rows)
                known = known || std::abs (r - e.bounds.getY()) < 8.0f;
            if (! known)
                rows.push_back (e.bounds.getY());
        }
    EXPECT_EQ (rows.size(), 2u) << "two lines";
    w.varerSpeechStart = w.worldClock - 3.3f;
    EXPECT_EQ (gags().drawCount(), bare) << "the line has gone after 3.2 s";

    // The POOF has the same shape in every frame; the notice shows between 0 and 3 s.
    w.varerPhase = 5;
    w.varerClock = 1.0f;
    w.varerAlpha = 0.0f;
    w.varerToastClock = 1.0f;
    w.trashPos = { 900.0f, 950.0f };
    // Both paints see the same state, so a shape drawn from fresh random numbers would give
    // different bounds. The sizes are asserted first because the loop indexes the second log by
    // the length of the first.
    const auto first = gags(), second = gags();
    ASSERT_EQ (first.log.size(), second.log.size());
    ASSERT_GT (first.drawCount(), 0);
    for (size_t i = 0; i < first.log.size(); ++i)
        EXPECT_EQ (first.log[i].bounds, second.log[i].bounds) << i;
    // The pop reaches 1 at 1.3 s in phase 5, which leaves the notice as the part that is still
    // drawn.
    w.varerClock = 1.3f;
    const int noticeOnly = gags().drawCount();
    EXPECT_LT (noticeOnly, first.drawCount()) << "the POOF is gone at 1.3 s";
    w.varerToastClock = 3.0f;
    w.varerAlpha = 0.001f;
    EXPECT_LT (gags().drawCount(), noticeOnly) << "the notice has gone at 3 s";
    view->overlayState.worldEventIndex = -1;
}
} // namespace
