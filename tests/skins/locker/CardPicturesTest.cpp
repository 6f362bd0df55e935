/*
 * Checks how the skin locker makes, keeps and shows its card pictures, using a real overlay whose
 * picture sources and clock are under the test's control. A queued ref is baked step by step
 * within a time budget, stays in a cache entry, and is then turned into reliefs for the grid, the
 * side cards and the live cards. The host hands out skinPicture, logs requests in calls, and its
 * clock decides both budget and cache age. The hero's worker thread runs in real time instead, so
 * the tests about it wait by sleeping.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "skins/locker/SkinLocker.h"
#include "support/LockerSamples.h"
#include "support/OverlayHost.h"
#include "support/GalleryFiles.h"

namespace
{
const std::array<juce::Colour, 4> colours { juce::Colour (0xff3d7bff), juce::Colour (0xffff5fa8),
                                            juce::Colour (0xff35d39a), juce::Colour (0xffffd24a) };

/** The real overlay in its harness with the locker open over the settings page; the picture sources hand out a
    792 x 594 controller picture. */
struct LockerPictures : ::testing::Test
{
    LockerPictures()
    {
        // The picture is in place before the locker opens, so a request made while opening already
        // finds it. The log is cleared afterwards, so callsOf counts only what the test itself
        // sets off.
        host.skinPicture = lockersample::skinPicture (792, 594, colours);
        host.overlay->openLockerWithMessage ({});
        host.calls.clear();
    }

    HelpOverlay::SkinLocker& locker() { return *host.overlay->skinLocker; }

    // Matches the start of a logged line, so "renderSkinPicture 18 5" would also count a request
    // for 18 50. Tests that rely on a count keep to refs where this cannot happen.
    int callsOf (const juce::String& start) const
    {
        int n = 0;
        for (const auto& line : host.calls)
            n += line.startsWith (start) ? 1 : 0;
        return n;
    }

    /** Bakes a SkinRef's pictures at once, outside the frame budget. */
    void makeReady (const juce::String& ref)
    {
        // bakeCardPicture does one step and returns true while more is left. The limit of ten
        // turns a bake that never ends into a failed check instead of a hanging test.
        for (int i = 0; i < 10 && locker().bakeCardPicture (ref); ++i)
        {
        }
    }

    overlaytest::OverlayHost host { true };
};
} // namespace

TEST_F (LockerPictures, SourcesAreAskedOnceEvenWhenTheyGiveNothing)
{
    struct Case
    {
        const char* name;
        bool compose;
        juce::Image picture;
        int textured; // 1 yes, 0 no, -1 either
    };
    // The two sources are tried with and without a picture. For the two odd sizes it is left open
    // whether a texture results; they only have to end as a ready entry after one request.
    const Case cases[] = {
        { "composed", true, lockersample::skinPicture (792, 594, colours), 1 },
        { "composed from nothing", true, {}, 0 },
        { "rendered", false, lockersample::skinPicture (792, 594, colours), 1 },
        { "rendered nothing", false, {}, 0 },
        { "7 x 7", true, lockersample::skinPicture (7, 7, colours), -1 },
        { "31 x 200", false, lockersample::skinPicture (31, 200, colours), -1 },
    };
    // Kept so that each case can put the composing source back or take it away. With the callback
    // null the locker turns to renderSkinPicture, which the call counts below tell apart.
    const auto compose = host.overlay->renderCustomSkinPicture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both the cache and the log start empty in each case. Otherwise "18:5" would still be
        // ready from the case before and no source would be asked.
        locker().clearPictures();
        host.calls.clear();
        host.skinPicture = c.picture;
        host.overlay->renderCustomSkinPicture = c.compose ? compose : nullptr;

        locker().queuePicture ("18:5");
        // More frames than the work should need. A locker that took an empty picture for "not made
        // yet" would ask again in a later frame, and the count of one below would fail.
        for (int frame = 0; frame < 5; ++frame)
            locker().servicePictures();

        auto* entry = locker().findPictures ("18:5");
        ASSERT_NE (entry, nullptr);
        EXPECT_TRUE (entry->ready);
        if (c.textured >= 0)
            EXPECT_EQ (entry->flat.picture.isValid(), c.textured == 1);
        // Once an entry is ready it no longer holds a body picture, whichever source was used.
        EXPECT_FALSE (entry->bodyPicture.isValid());
        EXPECT_EQ (callsOf (c.compose ? "renderCustomSkinPicture 18 5" : "renderSkinPicture 18 5"), 1);
        EXPECT_EQ (callsOf ("isCurrentLook 18 5"), c.compose ? 1 : 0);
        EXPECT_TRUE (locker().pictureQueue.isEmpty());

        // A relief can be made of whatever came, textured or not.
        EXPECT_TRUE (locker().renderGridRelief ("18:5", 40, 30));
        EXPECT_EQ (entry->gridRelief.getWidth(), 40);
    }
}

TEST_F (LockerPictures, TheCacheKeepsWhatWasJustUsed)
{
    const double start = host.clock.now.load();
    for (int i = 0; i < 25; ++i)
    {
        // Entry i is baked about i ms after start, which gives the entries a clear order of age
        // for the trims below.
        makeReady ("18:" + juce::String (i));
        host.clock.advance (1.0);
    }
    locker().trimPictureCache();
    // Recent use outweighs the size limit: all 25 stay here, although the later trims go down to
    // 20.
    EXPECT_EQ (locker().pictureCache.size(), 25u) << "all used in the last 500 ms";

    host.clock.now = start + 520.0; // entries 0..4 were last used more than 500 ms ago, 5.. not yet
    // The trim works from the oldest entry and stops once 20 are left, so exactly 18:0 to 18:4 go.
    // It is the size that saves 18:5, not its age: it was baked about 515 ms before this moment.
    locker().trimPictureCache();
    EXPECT_EQ (locker().pictureCache.size(), 20u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (locker().findPictures ("18:" + juce::String (i)) != nullptr, i >= 5) << i;

    // Puts the existing 20 entries far outside the 500 ms window. The new one makes 21, so a
    // single entry has to go.
    host.clock.advance (5000.0);
    makeReady ("18:100");
    locker().trimPictureCache();
    EXPECT_EQ (locker().pictureCache.size(), 20u);
    EXPECT_EQ (locker().findPictures ("18:5"), nullptr) << "the least recently used goes first";
    EXPECT_NE (locker().findPictures ("18:100"), nullptr);
}

TEST_F (LockerPictures, TheQueueHoldsEachWantedRefOnce)
{
    locker().queuePicture ("18:7");
    locker().queuePicture ("18:7");
    locker().queuePicture ({});
    EXPECT_EQ (locker().pictureQueue, juce::StringArray { "18:7" });

    // Bakes without using the queue, so "18:7" is still the only ref waiting when the size is
    // checked.
    makeReady ("3:0");
    locker().queuePicture ("3:0");
    EXPECT_EQ (locker().pictureQueue.size(), 1) << "a ready ref is not queued";
}

TEST_F (LockerPictures, SideAndGridPicturesFollowTheirSize)
{
    makeReady ("18:9");
    struct Case
    {
        int width, height;
        bool renders;
    };
    // 8 x 8 is the smallest size that renders, and both sides have to reach it: 8 x 7 fails on its
    // height alone. Zero and negative sizes, as an unlaid-out card could give, are refused the
    // same way.
    for (const auto& c : { Case { 8, 8, true }, Case { 7, 7, false }, Case { 8, 7, false }, Case { 0, 90, false },
                           Case { -5, -5, false } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        // Clears what the case before left in the side slots, so that the result depends on the
        // size asked for and not on a picture already there.
        locker().findPictures ("18:9")->sideRelief = {};
        locker().findPictures ("18:9")->sideReliefWidth = 0;
        EXPECT_EQ (locker().renderSideRelief ("18:9", 1, c.width, c.height), c.renders);
        EXPECT_EQ (locker().renderGridRelief ("18:9", c.width, c.height), c.renders);
    }
    EXPECT_FALSE (locker().renderSideRelief ("18:404", 0, 100, 80)) << "no entry";

    auto& entry = *locker().findPictures ("18:9");
    EXPECT_TRUE (locker().renderSideRelief ("18:9", 0, 100, 80));
    EXPECT_TRUE (locker().renderSideRelief ("18:9", 1, 100, 80));
    EXPECT_FALSE (locker().renderSideRelief ("18:9", 1, 100, 80)) << "already there";
    // The entry keeps one size for both sides, so asking for side 1 at 120 x 90 also drops side
    // 0's 100 x 80 picture. Left and right pictures can therefore never differ in size.
    EXPECT_TRUE (locker().renderSideRelief ("18:9", 1, 120, 90)) << "a new size renders again";
    EXPECT_FALSE (entry.sideRelief[0].isValid()) << "both sides are dropped on a new size";
    EXPECT_EQ (entry.sideRelief[1].getWidth(), 120);
    EXPECT_EQ (entry.sideRelief[1].getHeight(), 90);
    EXPECT_TRUE (locker().renderGridRelief ("18:9", 60, 50));
    EXPECT_FALSE (locker().renderGridRelief ("18:9", 60, 50));
    EXPECT_TRUE (locker().renderGridRelief ("18:9", 61, 50));

    EXPECT_EQ (callsOf ("reliefSpec"), 1) << "one mesh for the locker's life";
}

TEST_F (LockerPictures, WorkStopsAtTheBudgetAndGoesOnNextFrame)
{
    // Each composition takes 3 ms of the overlay's clock: two fit in a frame's 4 ms.
    int composed = 0;
    host.overlay->renderCustomSkinPicture = [this, &composed] (int, int, const juce::Image&)
    {
        ++composed;
        // The stub moves the test's clock itself, so how much fits into a frame does not depend on
        // the speed of the machine.
        host.clock.advance (3.0);
        return host.skinPicture;
    };
    for (int i = 0; i < 5; ++i)
        locker().queuePicture ("18:" + juce::String (i));

    // The budget is looked at between steps, not during one. After the first composition 3 ms are
    // used, so a second may start; it ends at 6 ms, past the 4, and the third has to wait. The
    // return value true says that work is left.
    EXPECT_TRUE (locker().servicePictures());
    EXPECT_EQ (composed, 2);
    EXPECT_TRUE (locker().arePicturesReady ("18:0"));

    // Through the overlay's own frames: the rest follows a little each frame.
    int frames = 0;
    while (! locker().pictureQueue.isEmpty() && frames < 20)
    {
        const int before = composed;
        host.advance (16.0, 16.0);
        // The same limit has to hold when the overlay drives the work: at most two compositions
        // per frame.
        EXPECT_LE (composed - before, 2);
        ++frames;
    }
    EXPECT_EQ (composed, 5);
    // Three compositions are left after the first call, and with at most two a frame they need at
    // least two frames.
    EXPECT_GE (frames, 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE (locker().arePicturesReady ("18:" + juce::String (i))) << i;

    // A source that takes longer than a whole frame still gets one step a frame, and the work ends.
    host.overlay->renderCustomSkinPicture = [this] (int, int, const juce::Image&)
    {
        host.clock.advance (50.0);
        return host.skinPicture;
    };
    locker().queuePicture ("18:77");
    int steps = 0;
    // Each call stands for one frame. At 50 ms a composition is far over the budget, so a locker
    // that refused to start such a step would never empty its queue; the limit of 20 keeps that
    // from hanging the test.
    while (locker().servicePictures() && steps < 20)
        ++steps;
    EXPECT_TRUE (locker().arePicturesReady ("18:77"));
    EXPECT_LE (steps, 6);
}

TEST_F (LockerPictures, TheCarouselWantsItsNeighboursAndTheirSides)
{
    host.settings.locker = { "18:1", "3:0", "18:2", "20:0", "18:3" };
    // Position 1 makes "3:0" the hero, with "18:1" on its left and "18:2" on its right. Setting
    // the target as well keeps the carousel from sliding while the pictures are made.
    locker().carouselPos = locker().carouselTarget = 1.0f;
    testenv::renderComponent (locker()); // the first paint tells the picture size and type

    for (int frame = 0; frame < 10 && locker().servicePictures(); ++frame)
    {
    }
    for (const auto& ref : host.settings.locker)
        EXPECT_TRUE (locker().arePicturesReady (ref)) << ref;

    // The bounds at offset 1 are those of the card next to the hero. Side pictures have to be made
    // at that card's width, not at the hero's.
    const auto side = locker().carouselCardBounds (1.0f);
    const auto& right = *locker().findPictures ("18:2");
    const auto& left = *locker().findPictures ("18:1");
    EXPECT_EQ (right.sideReliefWidth, juce::roundToInt (side.getWidth()));
    EXPECT_TRUE (right.sideRelief[1].isValid()) << "the card right of the hero is lit from the right";
    EXPECT_TRUE (left.sideRelief[0].isValid());
    EXPECT_FALSE (locker().findPictures ("3:0")->sideRelief[0].isValid()) << "the hero has no side picture";

    // The grid wants the cards it shows, at the grid card's picture size.
    locker().gridMode = true;
    for (int frame = 0; frame < 10 && locker().servicePictures(); ++frame)
    {
    }
    const auto card = locker().gridCardBounds (0);
    // The picture takes the card's width and 70 % of its height, each less 12. A 200 x 300 card
    // would get a picture of 188 x 198.
    EXPECT_EQ (left.gridRelief.getWidth(), juce::roundToInt (card.getWidth() - 12.0f));
    EXPECT_EQ (left.gridRelief.getHeight(), juce::roundToInt (0.7f * card.getHeight() - 12.0f));

    // Hidden, the locker does no picture work.
    locker().clearPictures();
    // Queued before hiding, so there is work the locker could do when servicePictures is called.
    locker().queuePicture ("18:1");
    locker().setVisible (false);
    EXPECT_FALSE (locker().servicePictures());
    EXPECT_FALSE (locker().arePicturesReady ("18:1"));
}

TEST_F (LockerPictures, LiveReliefRendersOnlyWhenThePoseMoves)
{
    juce::Image target (juce::Image::ARGB, 1000, 800, true, juce::SoftwareImageType());
    juce::Graphics g (target);
    const juce::Rectangle<float> rect (100.0f, 100.0f, 400.0f, 300.0f);

    // The ref has no baked pictures yet. Drawing then leaves the slot empty and queues the ref, so
    // a later frame can show it.
    locker().drawLiveRelief (g, "18:21", rect, 0.3f, 1.0f, false, 1, 0.2f, 2, 0.0f, 0.0f);
    EXPECT_FALSE (locker().liveRelief[1].picture.isValid()) << "not ready: nothing drawn";
    EXPECT_EQ (locker().pictureQueue, juce::StringArray { "18:21" });
    makeReady ("18:21");

    auto& slot = locker().liveRelief[1];
    // Returns the slot's pixel data object as a mark of identity: the same object means the
    // picture was kept, another one means the relief was rendered again.
    auto draw = [&] (float yaw, bool hero, float roll = 0.0f)
    {
        locker().drawLiveRelief (g, "18:21", rect, yaw, 1.0f, hero, 1, 0.2f, 2, roll, 0.0f);
        return slot.picture.getPixelData();
    };
    const auto first = draw (0.3f, false);
    ASSERT_NE (first, nullptr);
    // 400 x 300 is 120,000 pixels, under the limit named below, so the quality asked for is used
    // unchanged.
    EXPECT_EQ (slot.pixelWidth, 400);
    EXPECT_EQ (slot.pixelHeight, 300);
    EXPECT_EQ (slot.quality, 2) << "below 160,000 pixels at full quality";
    // The step from 0.3 to 0.305 is 0.005 and keeps the picture. The step to 0.33 is 0.03 from the
    // rendered pose and makes a new one.
    EXPECT_EQ (draw (0.305f, false), first) << "moved less than 0.012";
    EXPECT_NE (draw (0.33f, false), first);

    const auto moved = slot.picture.getPixelData();
    locker().heroFrozen = true;
    EXPECT_EQ (draw (1.2f, true), moved) << "a frozen hero keeps its picture";
    locker().heroFrozen = false;

    // Large cards are capped; a rolled card gets room.
    locker().drawLiveRelief (g, "18:21", { 0, 0, 1000, 800 }, 0.0f, 1.0f, false, 2, 0.2f, 2, 0.0f, 0.0f);
    // The width limit of 420 decides: 1000 x 800 shrinks by 0.42 to 420 x 336, which keeps the
    // card's proportions.
    EXPECT_EQ (locker().liveRelief[2].pixelWidth, 420);
    EXPECT_EQ (locker().liveRelief[2].pixelHeight, 336);
    locker().drawLiveRelief (g, "18:21", { 0, 0, 1000, 800 }, 0.0f, 1.0f, true, 0, 0.2f, 2, 0.5f, 0.0f);
    EXPECT_EQ (locker().liveRelief[0].pixelHeight, 620);
    EXPECT_EQ (locker().liveRelief[0].pixelWidth, 596) << "1000 x 1040 fitted into 640 x 620";
    // The fit uses 620 / 1040, about 0.596, for both sides. The resulting 596 x 620 is about
    // 370,000 pixels, well over 160,000, so the requested quality 2 is lowered.
    EXPECT_EQ (locker().liveRelief[0].quality, 1) << "large hero pictures fall back to quality 1";
    locker().drawLiveRelief (g, "18:21", { 0, 0, 2, 2 }, 0.0f, 1.0f, false, 9, 0.2f, 2, 0.0f, 0.0f);
    EXPECT_EQ (locker().liveRelief[2].pixelWidth, 8) << "at least 8 x 8; the workspace is clamped";
}

TEST_F (LockerPictures, APictureFromTheCacheStartsTheReveal)
{
    makeReady ("18:1234");
    auto request = lockersample::request (5, 4, -1, false, 1.0f, locker().findPictures ("18:1234")->flat.picture);
    const auto card = locker().carouselCardBounds (0.0f);
    locker().reveal.begin (request, card);
    EXPECT_EQ (locker().reveal.particleCount, 300 + 110);
    int steps = 0;
    // The step limit makes a reveal that never becomes idle fail the check below instead of
    // running forever.
    while (! locker().reveal.isIdle() && steps++ < 1000)
        locker().reveal.update (0.016f, card);
    EXPECT_LT (steps, 1000);
    // The two references are the request's own and the one in the cache entry. A third would mean
    // that the reveal still holds on to the picture.
    EXPECT_EQ (request.picture.getReferenceCount(), 2) << "the reveal holds no picture once begun";
}

TEST_F (LockerPictures, TheHeroRendersOnItsOwnThreadAndShowsTheLastPictureMeanwhile)
{
    juce::Image target (juce::Image::ARGB, 1000, 800, true, juce::SoftwareImageType());
    juce::Graphics g (target);
    const juce::Rectangle<float> rect (100.0f, 100.0f, 400.0f, 300.0f);
    locker().stageRect = rect;
    // Both skins are baked beforehand, so each draw below goes straight to rendering and none ends
    // with the ref only being queued.
    makeReady ("18:21");
    makeReady ("18:22");
    ASSERT_TRUE (locker().renderHeroOnWorker) << "on in the product";

    auto& slot = locker().liveRelief[0];
    const auto drawHero = [&] (const juce::String& ref, float yaw, int workspace = 0)
    {
        locker().drawLiveRelief (g, ref, rect, yaw, 1.0f, true, workspace, 0.2f, 2, 0.0f, 0.85f);
    };
    // Frames drawn at one pose until the slot holds a picture made for that yaw, waiting a millisecond a frame.
    const auto pumpUntil = [&] (const juce::String& ref, float yaw)
    {
        // Drawing is what collects a finished picture, so the loop has to keep drawing while it
        // waits. The sleep is real time because the render thread does not follow the host's
        // clock. Returns the number of frames waited, which may be 0, or -1 when the picture never
        // came; callers therefore test for 0 or more.
        for (int frame = 0; frame < 5000; ++frame)
        {
            drawHero (ref, yaw);
            if (slot.key == ref && slot.yaw == yaw && ! locker().heroRequestPending)
                return frame;
            juce::Thread::sleep (1);
        }
        return -1;
    };

    // The first picture of a skin is made at once, so the card never shows empty.
    drawHero ("18:21", 0.3f);
    ASSERT_TRUE (slot.picture.isValid());
    EXPECT_EQ (slot.yaw, 0.3f);
    EXPECT_EQ (locker().heroWorker, nullptr) << "nothing asked of the render thread yet";
    const auto first = slot.picture.getPixelData();

    // A turned pose keeps the last picture until the render thread's comes back.
    drawHero ("18:21", 0.4f);
    EXPECT_EQ (slot.picture.getPixelData(), first) << "paint does not render the hero itself";
    EXPECT_TRUE (locker().heroRequestPending);
    EXPECT_GE (pumpUntil ("18:21", 0.4f), 0);
    EXPECT_NE (slot.picture.getPixelData(), first);

    // The thread's picture is the one paint makes.
    locker().renderHeroOnWorker = false;
    // Makes the same pose inside the draw call and in workspace 1, so the thread's picture stays
    // untouched in slot 0 for the comparison.
    drawHero ("18:21", 0.4f, 1);
    locker().renderHeroOnWorker = true;
    const auto& inPaint = locker().liveRelief[1].picture;
    ASSERT_EQ (inPaint.getBounds(), slot.picture.getBounds());
    {
        const juce::Image::BitmapData a (slot.picture, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (inPaint, juce::Image::BitmapData::readOnly);
        bool same = true;
        // Compares line by line and only the bytes that hold pixels: an image line may be longer
        // than width x pixelStride, and the bytes after the last pixel need not match.
        for (int y = 0; y < a.height && same; ++y)
            same = std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (a.width * a.pixelStride)) == 0;
        EXPECT_TRUE (same) << "the thread renders with the pose, sheen, rim, stripes and quality paint would use";
    }

    // Poses asked for in quick succession: the newest wins.
    for (const float yaw : { 0.5f, 0.6f, 0.7f, 0.8f })
        drawHero ("18:21", yaw);
    EXPECT_GE (pumpUntil ("18:21", 0.8f), 0);

    // A card that moved on to another skin gets that skin's picture at once; the late picture is not shown.
    drawHero ("18:21", 1.0f);
    drawHero ("18:22", 1.0f);
    EXPECT_EQ (slot.key, "18:22");
    EXPECT_FALSE (locker().heroRequestPending);
    // Lets the picture asked for "18:21" be finished, so that the next draw is the moment at which
    // it could wrongly replace the new skin's picture.
    while (locker().heroWorker->isBusy())
        juce::Thread::sleep (1);
    drawHero ("18:22", 1.0f);
    EXPECT_EQ (slot.key, "18:22");

    // Hiding drops what was asked for; nothing comes back into the emptied slots.
    drawHero ("18:22", 1.2f);
    locker().setVisible (false);
    EXPECT_FALSE (locker().heroRequestPending);
    while (locker().heroWorker->isBusy())
        juce::Thread::sleep (1);
    // Called directly because a hidden locker is not painted. The render is done by now, so a
    // result that had not been dropped would land in the slot here.
    locker().takeHeroPicture();
    EXPECT_FALSE (slot.picture.isValid());
}

TEST (LockerHeroThread, TheLockerGoesCleanlyWithAPictureBeingMade)
{
    // Destroyed straight after asking, with the render running or still queued; run it a few times so both are met.
    for (int round = 0; round < 4; ++round)
    {
        // A new host each round, because the round ends by destroying its locker.
        overlaytest::OverlayHost host { true };
        host.skinPicture = lockersample::skinPicture (792, 594, colours);
        host.overlay->openLockerWithMessage ({});
        auto& locker = *host.overlay->skinLocker;
        for (int i = 0; i < 10 && locker.bakeCardPicture ("18:5"); ++i)
        {
        }
        juce::Image target (juce::Image::ARGB, 800, 600, true, juce::SoftwareImageType());
        juce::Graphics g (target);
        // At least two frames are needed: the first picture of a skin is made in the draw call,
        // and only the second, with the yaw 0.1 further on, starts the worker. Later rounds ask
        // for more poses, which varies what the thread is doing at the end.
        for (int frame = 0; frame < 2 + round; ++frame)
            locker.drawLiveRelief (g, "18:5", { 50.0f, 50.0f, 400.0f, 300.0f }, 0.1f * (float) frame, 1.0f, true, 0, 0.2f, 2, 0.0f, 0.85f);
        ASSERT_NE (locker.heroWorker, nullptr);
        EXPECT_TRUE (locker.heroWorker->isBusy());
        // Destroys the locker while its worker is still busy; the host lives on until the end of
        // the round. No check follows: the test passes when the destruction returns without a
        // crash or a hang.
        host.overlay->skinLocker.reset();
    }
}
