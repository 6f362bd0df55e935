#include <gtest/gtest.h>

#include <cmath>

#include "LockerRig.h"

// The skin locker's mouse and pad input through the real overlay and its window: deleting, the reveal guarding
// its cards, the carousel's drag, wheel and side cards, the grid's pad cursor and hits, and what hiding keeps.

using lockertest::refOfTier;
using lockertest::Rig;

namespace
{
juce::StringArray entries (int n)
{
    juce::StringArray out;
    for (int i = 0; i < n; ++i)
        out.add ("18:" + juce::String (100 + i));
    return out;
}

/** A point of the locker as the overlay sees it. */
juce::Point<float> onOverlay (HelpOverlay::SkinLocker& l, juce::Point<float> p)
{
    return l.getPosition().toFloat() + p;
}

void clickLocker (Rig& rig, juce::Point<float> p)
{
    rig.host.clickAt (onOverlay (rig.locker(), p));
    rig.host.advance (16.0);
}

float cardStep (const HelpOverlay::SkinLocker& l)
{
    const float S = juce::jmin (0.54f * (float) l.getHeight(), 0.38f * (float) l.getWidth());
    return 0.5f * S + 0.5f * (0.58f * S) + 34.0f;
}
} // namespace

TEST (LockerInput, TheSecondXWithinTwoSecondsDeletesTheMouseDeletesAtOnce)
{
    struct Case
    {
        const char* name;
        bool grid;
        double gapMs;
        bool deleted;
    };
    const Case cases[] {
        { "carousel, 0.5 s", false, 500.0, true },
        { "carousel, 1.9 s", false, 1900.0, true },
        { "carousel, 2.2 s", false, 2200.0, false },
        { "grid, 1 s", true, 1000.0, true },
        { "grid, 3 s", true, 3000.0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig (entries (3));
        auto& l = rig.locker();
        if (c.grid)
        {
            l.handlePadInput (6);
            l.handlePadInput (3);   // slot 1
        }
        else
        {
            l.handlePadInput (3);   // entry 1
            rig.host.advance (600.0);
        }
        rig.host.calls.clear();
        l.handlePadInput (8);
        EXPECT_EQ (l.toastText, "X AGAIN TO DELETE");
        EXPECT_EQ (rig.notes(), std::vector<int> { 60 });
        EXPECT_EQ (rig.settings().locker.size(), 3) << "the first X only asks";
        rig.host.advance (c.gapMs);
        l.handlePadInput (8);
        if (c.deleted)
        {
            EXPECT_EQ (rig.settings().locker, (juce::StringArray { "18:100", "18:102" }));
        }
        else
        {
            EXPECT_EQ (rig.settings().locker.size(), 3);
            EXPECT_EQ (l.toastText, "X AGAIN TO DELETE") << "armed again";
            EXPECT_FLOAT_EQ (l.deleteArmTime, 2.0f);
        }
    }

    // The mouse: one click on the bin, one click on DELETE.
    Rig rig (entries (3));
    auto& l = rig.locker();
    l.handlePadInput (6);
    rig.host.advance (500.0);
    clickLocker (rig, l.gridBinBounds (2).getCentre());
    EXPECT_EQ (rig.settings().locker, (juce::StringArray { "18:100", "18:101" }));
    l.handlePadInput (9);
    rig.host.advance (800.0);
    ASSERT_TRUE (l.showsHeroButtons());
    clickLocker (rig, l.heroButtonBounds (2, 3).getCentre());
    EXPECT_EQ (rig.settings().locker.size(), 1);
}

TEST (LockerInput, AReelGuardsItsCardsButTheCloseBoxStillWorks)
{
    // Spinning: pad codes and carousel clicks do nothing.
    {
        Rig rig (entries (4));
        auto& l = rig.locker();
        l.beginReveal (refOfTier (3));
        rig.host.advance (100.0);
        ASSERT_GE (l.revealTime, 0.0f);
        ASSERT_TRUE (l.reveal.isIdle()) << "still spinning, before the effect";
        for (const int code : { 0, 1, 2, 3, 4, 6, 7, 8, 9 })
            l.handlePadInput (code);
        clickLocker (rig, l.carouselCardBounds (1.0f).getCentre());
        clickLocker (rig, l.heroButtonBounds (0, 3).getCentre());
        clickLocker (rig, { (float) l.getWidth() - 100.0f, 26.0f });   // VIEW ALL
        EXPECT_EQ (rig.settings().locker.size(), 4);
        EXPECT_FLOAT_EQ (l.carouselTarget, 0.0f);
        EXPECT_FALSE (l.oddsOpen);
        EXPECT_FALSE (l.dragging);
        EXPECT_EQ (l.deleteArmTime, 0.0f);
        EXPECT_EQ (rig.settings().shell, 0) << "nothing worn";

        clickLocker (rig, l.closeButtonBounds().getCentre());
        EXPECT_FALSE (l.isVisible());
        EXPECT_LT (l.revealTime, 0.0f);
        ASSERT_EQ (l.recentRolls.size(), 1u) << "the roll is filed, not lost";
    }

    // The effect's charge: a click anywhere but the close box, or any pad code, skips it.
    for (const bool pad : { false, true })
    {
        SCOPED_TRACE (pad ? "pad" : "mouse");
        Rig rig (entries (4));
        auto& l = rig.locker();
        l.reveal.begin (l.makeRevealRequest (refOfTier (5)), l.carouselCardBounds (0.0f));
        ASSERT_TRUE (l.reveal.isCharging());
        if (pad)
            l.handlePadInput (8);
        else
            clickLocker (rig, l.heroButtonBounds (2, 3).getCentre());
        EXPECT_FALSE (l.reveal.isCharging());
        EXPECT_EQ (rig.settings().locker.size(), 4);
        EXPECT_EQ (l.deleteArmTime, 0.0f);
    }
}

TEST (LockerInput, TheCarouselMovesByCardsDragWheelAndSideCards)
{
    // One entry: a click where a side card would be starts a drag and moves nothing.
    {
        Rig rig ({ "18:100" });
        auto& l = rig.locker();
        const auto side = l.carouselCardBounds (1.0f).getCentre();
        rig.host.drag (rig.overlay(), onOverlay (l, side), onOverlay (l, side));
        EXPECT_FLOAT_EQ (l.carouselTarget, 0.0f);
        EXPECT_FALSE (l.dragging);
    }

    Rig rig (entries (11));
    auto& l = rig.locker();

    // A click on the next card moves the target to it.
    clickLocker (rig, l.carouselCardBounds (1.0f).getCentre());
    EXPECT_FLOAT_EQ (l.carouselTarget, 1.0f);
    rig.host.advance (1500.0);

    // A drag of exactly one card step to the left, released, flings 15 % further and snaps to one card.
    const float step = cardStep (l);
    const juce::Point<float> from (l.getWidth() * 0.5f + 0.4f * step, l.carouselCardBounds (0.0f).getY() + 20.0f);
    ASSERT_EQ (l.hitCode (from), 0);
    rig.host.drag (rig.overlay(), onOverlay (l, from), onOverlay (l, from - juce::Point<float> (step, 0.0f)));
    EXPECT_FALSE (l.dragging);
    EXPECT_FLOAT_EQ (l.carouselTarget, 2.0f);

    // The wheel moves three cards a notch and always lands on a whole card.
    rig.host.advance (1500.0);
    const auto centre = onOverlay (l, l.carouselCardBounds (0.0f).getCentre());
    rig.host.wheel (centre, -1.0f);
    EXPECT_FLOAT_EQ (l.carouselTarget, 5.0f);
    rig.host.wheel (centre, 0.3f, true);
    EXPECT_FLOAT_EQ (l.carouselTarget, 4.0f) << "5 - 0.9 snaps to 4";

    // The centre passing entries plays one note per tick in which the nearest entry changes.
    rig.host.advance (2000.0);
    rig.host.calls.clear();
    l.carouselTarget = l.carouselPos + 3.0f;
    l.tick (0.5f);   // eases 4.5 of the 3 entries in one step
    int eightySixes = 0;
    for (const int note : rig.notes())
        eightySixes += note == 86 ? 1 : 0;
    EXPECT_EQ (eightySixes, 1);
}

TEST (LockerInput, TheGridsPadCursorAndItsHitsStayOnPaintedCards)
{
    Rig rig (entries (7));
    auto& l = rig.locker();
    l.handlePadInput (6);
    ASSERT_TRUE (l.gridMode);
    struct Step
    {
        int from, code, to;
    };
    for (const auto& s : { Step { 4, 1, 6 }, Step { 6, 3, 0 }, Step { 0, 2, 6 }, Step { 6, 0, 1 }, Step { 1, 0, 0 }, Step { 2, 1, 6 } })
    {
        l.padCursor = s.from;
        l.handlePadInput (s.code);
        EXPECT_EQ (l.padCursor, s.to) << s.from << " code " << s.code;
    }

    // A is "look at it": back to the carousel on that entry.
    l.padCursor = 5;
    l.handlePadInput (4);
    EXPECT_FALSE (l.gridMode);
    EXPECT_FLOAT_EQ (l.carouselTarget, 5.0f);

    // Eleven entries: ten slots are painted and only those are hit; the bin is hit where it is drawn.
    rig.settings().locker = entries (11);
    l.handlePadInput (7);
    rig.host.advance (500.0);
    const auto tenth = l.gridCardBounds (10);
    EXPECT_EQ (l.hitCode (tenth.getCentre()), 0) << "no eleventh card";
    // The bin is drawn as a 24-pixel circle at (x + 6, y + 2) of the card.
    const auto card = l.gridCardBounds (3);
    EXPECT_EQ (l.hitCode (card.getTopLeft() + juce::Point<float> (18.0f, 3.0f)), 200003) << "the bin's top";
    EXPECT_EQ (l.hitCode (card.getTopLeft() + juce::Point<float> (18.0f, 28.0f)), 103) << "under the bin is the card";
    EXPECT_EQ (l.hitCode (l.gridCardBounds (9).getCentre()), 109);

    // A click on the card behind slot 10's place deletes nothing.
    clickLocker (rig, tenth.getCentre());
    EXPECT_EQ (rig.settings().locker.size(), 11);
    EXPECT_TRUE (l.gridMode);
}

TEST (LockerInput, HidingKeepsTheNeighboursAndTheUnsavedRoll)
{
    Rig rig (entries (9));
    auto& l = rig.locker();
    auto& s = rig.settings();
    l.unsavedRoll = "18:555";
    for (const auto& ref : s.locker)
        l.bakeCardPicture (ref);
    l.bakeCardPicture (l.unsavedRoll);
    l.queuePicture ("18:999");
    l.carouselPos = l.carouselTarget = 8.0f;
    ASSERT_EQ (l.pictureCache.size(), 10u);

    l.setVisible (false);
    juce::StringArray kept;
    for (const auto& [ref, pictures] : l.pictureCache)
        kept.add (ref);
    kept.sort (false);
    juce::StringArray expected { "18:106", "18:107", "18:108", "18:100", "18:101", "18:555" };
    for (const auto& ref : kept)
        EXPECT_TRUE (expected.contains (ref)) << ref;
    EXPECT_LE (kept.size(), 6);
    EXPECT_TRUE (l.pictureQueue.isEmpty());
    EXPECT_FALSE (l.stageStill.isValid());
    EXPECT_TRUE (l.glowSprites.empty());
}
