/*
 * Drives the overlay's skin locker through rolls, with a harness clock in place of real time, and
 * compares what it leaves in settings, on disk, in the banner text and in the log of host calls. A
 * reveal is started by roll() or directly by beginReveal(), then ticked until revealTime turns
 * negative, the sign that none is running. What follows depends on room in the locker: the skin
 * joins the list or stays behind as unsavedRoll, and its extras are claimed either way. The logs
 * and particle lists accumulate, so the tests clear them just before the step they measure.
 */
#include <gtest/gtest.h>

#include "LockerRig.h"
#include "skins/locker/SkinRef.h"
#include "skins/model/SkinColours.h"
#include "support/LockerSamples.h"

#include <cmath>

// Rolls in the locker, through the real overlay: the spin and its end, the banner and jingle, the hand-over of a
// roll's stickers and button set, and a roll cut short.

using lockertest::refOfTier;
using lockertest::Rig;
using lockertest::sparksOfKind;

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Makes n different refs with consecutive seeds, so entries (3) is 18:100, 18:101, 18:102. Index
// and size checks rely on there being no duplicates.
juce::StringArray entries (int n, int first = 100)
{
    juce::StringArray list;
    for (int i = 0; i < n; ++i)
        list.add ("18:" + juce::String (first + i));
    return list;
}

/** Ticks until the running reveal ends (at most 3 s); false when it did not. */
bool finishReveal (Rig& rig, double stepMs = 16.0)
{
    // The time cap keeps a stuck reveal from hanging the test: at 16 ms it gives up after 188
    // ticks.
    for (double t = 0.0; t < 3000.0 && rig.locker().revealTime >= 0.0f; t += stepMs)
        rig.host.advance (stepMs, stepMs);
    return rig.locker().revealTime < 0.0f;
}

/** A beast seed of a creature row. */
juce::String beastRef (int creature)
{
    // The seed is a signed 32-bit number with its two top bits set, so its decimal text is
    // negative: creature 95 gives 0xC000005F, written 18:-1073741729.
    return "18:" + juce::String ((juce::int32) (0xC0000000u | (juce::uint32) creature));
}
} // namespace

// Plays one full roll at three frame lengths, because the settling angle, the tick notes and the
// beats must come out right however coarsely time advances.
TEST (LockerRoll, ARollSpinsSettlesOnAWholeTurnAndIsSaved)
{
    for (const double stepMs : { 1000.0 / 60.0, 1000.0 / 30.0, 50.0 })
    {
        SCOPED_TRACE (stepMs);
        Rig rig (entries (2));
        auto& l = rig.locker();
        auto& s = rig.settings();
        // The generator is shared by the whole process, so it is reset in each pass to start the
        // three frame lengths from the same state.
        skinSystemRandom() = Random48 (4711);
        // Emptied so that finding the ref here at the end proves this roll put it there.
        s.buttonStyles.clear();

        l.roll();
        ASSERT_GE (l.revealTime, 0.0f);
        const auto ref = l.revealRef;
        EXPECT_TRUE (ref.startsWith ("18:"));
        EXPECT_EQ (l.revealFromRef, "18:100") << "the card shows the current entry first";
        EXPECT_EQ (rig.callsOf ("onChallengeEvent 9 1"), 1);
        EXPECT_EQ (rig.notes(), std::vector<int> { 67 });
        // Read before any time has advanced, so the write must have happened inside roll() itself.
        EXPECT_EQ (rig.host.saved ("lastRoll"), juce::String (rig.wall)) << "the roll is on disk before the spin";

        // These start values fail the checks below if the spin never settles: 0 - (-1) is 1, well
        // short of a full turn of 6.28.
        float settleFrom = -1.0f, settleTo = 0.0f;
        bool swapped = false, effectRan = false;
        std::vector<int> ticks, beats;
        int beatSet = -1;
        rig.host.calls.clear();
        for (double t = 0.0; t < 3000.0 && l.revealTime >= 0.0f; t += stepMs)
        {
            // Cleared before each tick so that notes() returns just what this tick played.
            rig.host.calls.clear();
            // Sampled before the tick as well as after it, so the ticks in which the effect starts
            // or ends also count as the effect's and their notes stay out of the spin's list.
            const bool effectBefore = ! l.reveal.isIdle();
            rig.host.advance (stepMs, stepMs);
            // Once the effect runs, its charge beats and burst speak instead of the spin.
            if (effectBefore || ! l.reveal.isIdle())
            {
                beatSet = l.reveal.preset.beatSounds;
                for (const int note : rig.notes())
                    beats.push_back (note);
            }
            else if (l.revealTime >= 0.0f)
            {
                // The revealTime check above leaves out the tick that ends the reveal, whose notes
                // are not spin ticks.
                for (const int note : rig.notes())
                    ticks.push_back (note);
            }
            // Copied while the settling runs, as a negative spinSettleFrom means there is no valid
            // pair to read.
            if (l.spinSettleFrom >= 0.0f)
                std::tie (settleFrom, settleTo) = std::make_pair (l.spinSettleFrom, l.spinSettleTo);
            // Both flags latch, since the states they watch may last just a few ticks.
            swapped = swapped || l.revealFromRef == ref;
            effectRan = effectRan || ! l.reveal.isIdle();
        }
        // Tells a reveal that ended from a loop that ran into its 3 s cap; the checks below need
        // the former.
        ASSERT_LT (l.revealTime, 0.0f);
        EXPECT_TRUE (swapped);
        EXPECT_TRUE (effectRan);
        EXPECT_EQ (sparksOfKind (l, 0) + sparksOfKind (l, 2), 0) << "the effect's burst, not the locker's own";

        // The slow-down ends on a whole turn, more than one and at most two turns on.
        const float turns = settleTo / twoPi;
        EXPECT_NEAR (turns, std::round (turns), 1.0e-4f);
        // With the next check this leaves one possible end for a given start. From 10.0 rad, two
        // turns (12.57) is too near and four (25.13) too far, so it must be three, at 18.85.
        EXPECT_GT (settleTo - settleFrom, twoPi);
        EXPECT_LE (settleTo - settleFrom, 2.0f * twoPi + 1.0e-3f);

        // The spin's ticks fall in pitch, from 86 down to 72.
        ASSERT_GE (ticks.size(), 4u);
        EXPECT_EQ (ticks.front(), 86);
        EXPECT_GE (ticks.back(), 72);
        // Sorted when read backwards means never rising when read forwards; repeated notes are
        // allowed.
        EXPECT_TRUE (std::is_sorted (ticks.rbegin(), ticks.rend()));

        // The effect's three charge beats of its sound set come first, in order (the jingle follows).
        beats.resize (juce::jmin<size_t> (beats.size(), 3));
        // The list was cut to at most three and is not padded, so a missing beat shows up here as
        // a mismatch.
        EXPECT_EQ (beats, (std::vector<int> { revealBeatSound (beatSet, 1), revealBeatSound (beatSet, 2),
                                                  revealBeatSound (beatSet, 3) }));

        // Saved to the locker with its extras, on the new entry.
        EXPECT_EQ (s.locker, (juce::StringArray { "18:100", "18:101", ref }));
        // The new ref was appended behind two entries, so its index is 2.
        EXPECT_EQ (l.carouselPos, 2.0f);
        EXPECT_EQ (l.unsavedRoll, "");
        ASSERT_EQ (l.recentRolls.size(), 1u);
        EXPECT_STREQ (l.recentRolls[0].label, recentRollOf (ref).label);
        EXPECT_TRUE (l.toastText.contains ("  -  SAVED")) << l.toastText;
        EXPECT_TRUE (s.buttonStyles.contains (ref));
        int value = 0, finish = 0;
        // Fills finish and value by reference; value, the number after the colon, is the seed that
        // decides the stickers.
        parseSkinString (ref, finish, value);
        for (const auto id : skinStickers (value))
            EXPECT_TRUE (s.stickersOwned.contains (juce::String (id)));
        // The locker list is read back after a wait, which gives a delayed settings write time to
        // come due.
        rig.host.advance (450.0);
        // Split into whole refs, because a plain text search would also find 18:10 inside 18:100.
        EXPECT_TRUE (juce::StringArray::fromTokens (rig.host.saved ("locker"), ";", "").contains (ref));
    }
}

// With animations off the reveal effect stays idle for the whole spin, so the glow, streaks,
// confetti, flash, ring and rumble must come from the locker itself.
TEST (LockerRoll, WithAnimationsOffTheLockerMakesTheShowItself)
{
    Rig rig (entries (1));
    auto& l = rig.locker();
    rig.settings().animations = false;
    l.beginReveal (refOfTier (mythicTier));
    // Drops what beginReveal() logged, leaving the rumble count to the spin and its end.
    rig.host.calls.clear();
    bool effectRan = false;
    for (int i = 0; i < 200 && l.revealTime >= 0.0f; ++i)
    {
        rig.host.advance (16.0);
        effectRan = effectRan || ! l.reveal.isIdle();
    }
    EXPECT_FALSE (effectRan);
    EXPECT_GT (sparksOfKind (l, 0), 0);
    EXPECT_GT (sparksOfKind (l, 1), 0);
    EXPECT_GT (sparksOfKind (l, 2), 0);
    EXPECT_GT (l.flash, 0.0f);
    EXPECT_GE (l.ringTime, 0.0f);
    // The same strength and length as the MYTHIC row of the banner test.
    EXPECT_EQ (rig.callsOf ("requestRumble 0.85 700"), 1);
}

// Runs the same reveal against lockers with room, full, over-full and already holding the skin.
// Ten entries is the limit; a locker of eleven is neither trimmed nor added to.
TEST (LockerRoll, TheRevealEndsWhereTheSkinCanGo)
{
    const auto rare = refOfTier (rareTier), dark = refOfTier (darkMatterTier);
    struct Case
    {
        const char* name;
        juce::StringArray locker;
        juce::String ref;
        const char* toast;
        int size;
        juce::String unsaved;
        float carouselTarget;
    };
    // Inserted at index 1, the skin is found there again: the carousel goes to 1 and the size
    // stays at 4.
    auto withRare = entries (3);
    withRare.insert (1, rare);
    auto fullWithRare = entries (9);
    fullWithRare.insert (4, rare);
    const Case cases[] = {
        { "room", entries (3), rare, "RARE SKIN  -  SAVED", 4, {}, 3.0f },
        { "full", entries (10), rare, "RARE SKIN  -  LOCKER FULL - SAVE TO SWAP", 10, rare, 0.0f },
        { "eleven entries", entries (11), dark, "DARK MATTER  -  LOCKER FULL - SAVE TO SWAP", 11, dark, 0.0f },
        { "already there, with room", withRare, rare, "RARE SKIN  -  ALREADY IN YOUR LOCKER", 4, {}, 1.0f },
        { "already there, full", fullWithRare, rare, "RARE SKIN  -  ALREADY IN YOUR LOCKER", 10, {}, 4.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig (c.locker);
        auto& l = rig.locker();
        l.unsavedRoll = "18:1";   // an earlier unsaved roll gives way to the new one
        l.beginReveal (c.ref);
        // An unsaved roll comes before the locker's entries as the skin the card starts from.
        EXPECT_EQ (l.revealFromRef, "18:1");
        ASSERT_TRUE (finishReveal (rig));
        EXPECT_TRUE (l.toastText.startsWith (c.toast)) << l.toastText;
        EXPECT_TRUE (l.toastText.endsWith ("+ ITS BUTTONS")) << "its buttons were handed over";
        EXPECT_EQ (rig.settings().locker.size(), c.size);
        // Searches again from just behind the first hit. If the ref is absent, the first search
        // gives -1, the second starts at 0 and also finds nothing, so the full lockers pass too.
        EXPECT_EQ (rig.settings().locker.indexOf (c.ref, false, rig.settings().locker.indexOf (c.ref) + 1), -1) << "one copy";
        // Without room the new ref replaces 18:1 here; in the other cases the field ends up empty,
        // so the earlier roll is gone.
        EXPECT_EQ (l.unsavedRoll, c.unsaved);
        EXPECT_EQ (l.carouselTarget, c.carouselTarget);
        EXPECT_EQ (l.recentRolls.size(), 1u);
        EXPECT_TRUE (rig.settings().buttonStyles.contains (c.ref));
    }

    // A guaranteed BEAST LEGENDARY: no stickers, so only the buttons follow the status.
    Rig rig (entries (2));
    auto& l = rig.locker();
    l.beginReveal (beastRef (95));
    // Set by hand because beginReveal() was called without roll(). The end of the reveal uses it
    // for the banner's prefix and resets it, so the next reveal does not inherit it.
    l.revealGuaranteed = true;
    ASSERT_TRUE (finishReveal (rig));
    EXPECT_EQ (l.toastText, "GUARANTEE HIT  -  BEAST LEGENDARY  -  SAVED  + ITS BUTTONS");
    EXPECT_FALSE (l.revealGuaranteed);

    // LAST ROLLS keeps the six newest.
    for (int i = 0; i < 6; ++i)
    {
        // With the beast this makes seven reveals: beast, 500 to 504, dark. Newest first, dark
        // lands at 0 and 500 at 5. The locker grows to nine entries, so there is room throughout.
        l.beginReveal (i == 5 ? dark : "18:" + juce::String (500 + i));
        ASSERT_TRUE (finishReveal (rig, 50.0));
    }
    ASSERT_EQ (l.recentRolls.size(), 6u);
    EXPECT_STREQ (l.recentRolls[0].label, "DARK MATTER");
    EXPECT_STREQ (l.recentRolls[5].label, recentRollOf ("18:500").label) << "the beast went out";
}

// Calls announceRarity() directly with hand-made entries. The toast is the label, with SKIN added
// for CLASSIC, RARE and EXOTIC, and the jingle is one note played at once plus a number of queued
// ones.
TEST (LockerRoll, TheBannerAndJingleOfEachClass)
{
    struct Case
    {
        RecentRoll entry;
        bool dark, legendary;
        const char* toast;
        float seconds;
        int firstNote, queued, lastNote;
        std::vector<int> burstCounts;
        const char* rumble;
    };
    const juce::Colour c (0xff3366cc);
    // The legendary flag is passed separately from the label: it is set for DARK MATTER but not
    // for BEAST LEGENDARY. MYTHIC has 7 queued notes, so 8 in all, from 72 to 91.
    const Case cases[] = {
        { { "CLASSIC", c }, false, false, "CLASSIC SKIN", 1.7f, 72, 2, 79, { 68 }, "requestRumble 0.45 260" },
        { { "RARE", c }, false, false, "RARE SKIN", 2.0f, 72, 3, 84, { 86, 36 }, "requestRumble 0.55 370" },
        { { "EXOTIC", c }, false, false, "EXOTIC SKIN", 2.6f, 69, 5, 88, { 122, 52, 80 }, "requestRumble 0.75 590" },
        { { "MYTHIC", c }, false, false, "MYTHIC", 2.9f, 72, 7, 91, { 140, 60, 90 }, "requestRumble 0.85 700" },
        { { "LEGENDARY", c }, false, true, "LEGENDARY", 3.2f, 67, 6, 91, { 158, 68, 100, 160 }, "requestRumble 0.95 810" },
        { { "DARK MATTER", c }, true, true, "DARK MATTER", 3.5f, 48, 6, 36, { 176, 76, 110, 160 }, "requestRumble 1 920" },
        { { "BEAST", c }, false, false, "BEAST", 2.75f, 40, 5, 76, { 131, 56, 85 }, "requestRumble 0.8 645" },
        { { "BEAST EPIC", c }, false, false, "BEAST EPIC", 3.05f, 36, 7, 79, { 149, 64, 95 }, "requestRumble 0.9 755" },
        { { "BEAST LEGENDARY", c }, false, false, "BEAST LEGENDARY", 3.14f, 36, 10, 93, { 154, 66, 98, 120 }, "requestRumble 0.93 788" },
        { { "SIGNATURE", c }, false, false, "SIGNATURE", 3.5f, 62, 7, 93, { 176, 76, 110, 160 }, "requestRumble 1 920" },
    };
    Rig rig;
    auto& l = rig.locker();
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.toast);
        rig.host.calls.clear();
        // The particle count below is a total, so leftovers from the previous row would spoil it.
        l.sparks.clear();
        l.announceRarity (k.entry, k.dark, k.legendary);
        EXPECT_EQ (l.toastText, k.toast);
        EXPECT_NEAR (l.toastTime, k.seconds, 1.0e-4f);
        EXPECT_EQ (rig.notes(), std::vector<int> { k.firstNote });
        juce::StringArray queued;
        for (const auto& call : rig.host.calls)
            if (call.startsWith ("queueCue "))
                queued.add (call);
        EXPECT_EQ (queued.size(), k.queued);
        // The note is the last field of the logged call; the leading space makes the whole number
        // match, not just its final digits.
        EXPECT_TRUE (queued[queued.size() - 1].endsWith (" " + juce::String (k.lastNote))) << queued[queued.size() - 1];
        int emitted = 0;
        for (const int n : k.burstCounts)
            emitted += n;
        // The bursts add up, for example 86 + 36 = 122 particles for RARE.
        EXPECT_EQ ((int) l.sparks.size(), emitted);
        EXPECT_EQ (rig.callsOf (k.rumble), 1) << rig.host.calls.joinIntoString (", ");
        EXPECT_EQ (l.ringColour, c);
    }
    // The log still holds just the last row, SIGNATURE. It shares its duration, bursts and rumble
    // with DARK MATTER, so this shows that the closing note is not shared.
    EXPECT_EQ (rig.callsOf ("queueCue 0.6 36"), 0);
    rig.host.calls.clear();
    l.announceRarity ({ "DARK MATTER", c }, true, true);
    EXPECT_EQ (rig.callsOf ("queueCue 0.6 36"), 1) << "DARK MATTER ends on 36";

    // While the effect charges, its own burst takes the place of the locker's.
    l.sparks.clear();
    l.reveal.begin (l.makeRevealRequest (refOfTier (epicTier)), l.carouselCardBounds (0.0f));
    ASSERT_TRUE (l.reveal.isCharging());
    l.announceRarity ({ "EPIC", c }, false, false);
    // announceRarity() pushes a charging effect on to phase 3 or later, which is its burst.
    EXPECT_GE (l.reveal.phase, 3);
    EXPECT_TRUE (l.sparks.empty());
}

// A refused roll must leave everything but the toast and one note untouched, and a roll during a
// reveal must not cost anything.
TEST (LockerRoll, RefusedRollsAndRollsDuringAReveal)
{
    Rig rig (entries (10));
    auto& l = rig.locker();
    auto& s = rig.settings();
    // One second into a wait of 30 minutes: 1800 - 1 = 1799 s, shown as 29:59.
    s.lastRoll = rig.wall - 1000;
    // A free roll would get past the wait, as the second half of this test shows.
    s.freeRolls = 0;
    l.unsavedRoll = "18:1";

    l.roll();
    EXPECT_EQ (l.toastText, "NEXT ROLL IN 29:59");
    EXPECT_FLOAT_EQ (l.toastTime, 1.6f);
    EXPECT_EQ (rig.notes(), std::vector<int> { 60 });
    EXPECT_EQ (l.unsavedRoll, "18:1") << "the unsaved roll and its buttons stay";
    EXPECT_LT (l.revealTime, 0.0f);
    EXPECT_EQ (rig.callsOf ("onChallengeEvent 9 1"), 0);

    s.freeRolls = 2;
    l.roll();
    ASSERT_GE (l.revealTime, 0.0f);
    EXPECT_EQ (l.revealFromRef, "18:1");
    l.roll();
    EXPECT_EQ (s.freeRolls, 1) << "a second roll while one is revealed spends nothing";
    EXPECT_EQ (rig.callsOf ("onChallengeEvent 9 1"), 1);
}

// Hiding the locker in mid-spin must file the roll just as a finished reveal would, including the
// unsaved slot when there is no room, but without banner, jingle or particles.
TEST (LockerRoll, ACutShortRollIsFiledWithoutItsShow)
{
    const auto rare = refOfTier (rareTier);
    auto withRare = entries (10);
    // Replaces an entry instead of inserting one, so the locker stays at ten and the skin is found
    // at index 6.
    withRare.set (6, rare);
    struct Case
    {
        const char* name;
        juce::StringArray locker;
        int size;
        juce::String unsaved;
        float carouselTarget;
    };
    const Case cases[] = {
        { "room", entries (4), 5, {}, 4.0f },
        { "full", entries (10), 10, rare, 0.0f },
        { "eleven", entries (11), 11, rare, 0.0f },
        { "already there", withRare, 10, {}, 6.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig (c.locker);
        auto& l = rig.locker();
        // A marker text: if it is still there afterwards, no banner was set.
        l.toastText = "BEFORE";
        l.beginReveal (rare);
        rig.host.advance (800.0);
        ASSERT_GE (l.revealTime, 0.0f);
        rig.host.calls.clear();
        l.sparks.clear();   // the carousel's own greeting dots may still fly

        l.setVisible (false);   // the close box, B, or the overlay closing
        EXPECT_LT (l.revealTime, 0.0f);
        EXPECT_EQ (l.revealRef, "");
        EXPECT_TRUE (l.reveal.isIdle());
        EXPECT_EQ (l.toastText, "BEFORE") << "no banner";
        EXPECT_TRUE (rig.notes().empty()) << "no jingle";
        EXPECT_EQ (sparksOfKind (l, 0) + sparksOfKind (l, 2), 0);
        ASSERT_EQ (l.recentRolls.size(), 1u);
        EXPECT_STREQ (l.recentRolls[0].label, "RARE");
        EXPECT_EQ (rig.settings().locker.size(), c.size);
        EXPECT_EQ (l.unsavedRoll, c.unsaved);
        EXPECT_EQ (l.carouselTarget, c.carouselTarget);
        EXPECT_TRUE (rig.settings().buttonStyles.contains (rare));
        // A deadline of 0 means no delayed write is pending, and the next check reads the file
        // without letting any time pass.
        EXPECT_EQ (rig.overlay().saveDeadlineMs, 0.0) << "saved at once";
        EXPECT_TRUE (rig.host.saved ("buttonStyles").contains (rare));
    }

    // Silent (the main view closing, which saves right after): only the lists change.
    {
        Rig rig (entries (2));
        auto& l = rig.locker();
        rig.settings().buttonStyles.clear();
        l.beginReveal (rare);
        rig.host.advance (300.0);
        rig.host.calls.clear();
        // Records the writes made so far, so the later comparison counts just those caused by
        // keepPendingRoll().
        rig.host.noteWrites();
        const auto writes = rig.host.writeTimes.size();
        l.keepPendingRoll (true);
        EXPECT_EQ (rig.settings().locker[2], rare);
        EXPECT_TRUE (rig.settings().buttonStyles.contains (rare));
        EXPECT_EQ (rig.callsOf ("onSettingsChanged"), 0);
        rig.host.noteWrites();
        EXPECT_EQ (rig.host.writeTimes.size(), writes);
        // The first call ended the reveal, so a second one must not file the same roll twice.
        l.keepPendingRoll (false);
        EXPECT_EQ (rig.settings().locker.size(), 3) << "nothing runs: nothing to file";
    }

    // A picture that never becomes ready holds the reveal at 60 %; hiding then files the roll.
    {
        Rig rig (entries (2));
        auto& l = rig.locker();
        l.beginReveal (rare);
        // Calls the reveal's update alone, without the overlay's tick around it. The 300 steps add
        // up to 4.8 s, so stopping at 1.14 is a hold and not a lack of time.
        for (int i = 0; i < 300; ++i)
            l.updateRollReveal (0.016f);
        EXPECT_FLOAT_EQ (l.revealTime, 1.14f);
        EXPECT_NE (l.revealFromRef, rare);
        EXPECT_TRUE (l.reveal.isIdle()) << "the effect waits for the new skin on the card";
        l.setVisible (false);
        EXPECT_EQ (rig.settings().locker[2], rare);
    }
}

// A skip depends on what is showing: it does not jump ahead while the old skin is on the card,
// jumps to just before the end once the new one is, and pushes a charging effect to its burst.
TEST (LockerRoll, SkippingEndsTheChargeOrTheSpin)
{
    Rig rig (entries (2));
    auto& l = rig.locker();
    const auto ref = refOfTier (legendaryTier);
    l.beginReveal (ref);
    l.skipReveal();
    EXPECT_LT (l.revealTime, 1.0f) << "the old skin still shows: the spin goes on";

    rig.host.advance (900.0);
    ASSERT_EQ (l.revealFromRef, ref);
    l.skipReveal();
    // Just short of the spin's end at 1.9 s (1.14 is 60 % of it), so the next tick of 16 ms passes
    // it and the normal ending still runs, with its banner and saving.
    EXPECT_NEAR (l.revealTime, 1.899f, 1.0e-4f);
    rig.host.advance (16.0);
    EXPECT_LT (l.revealTime, 0.0f);
    EXPECT_TRUE (l.toastText.startsWith ("LEGENDARY  -  SAVED"));

    // The effect is started by hand with no reveal running, so this skip has just the charge to
    // act on.
    l.reveal.begin (l.makeRevealRequest (ref), l.carouselCardBounds (0.0f));
    ASSERT_TRUE (l.reveal.isCharging());
    l.skipReveal();
    EXPECT_GE (l.reveal.phase, 3);
}

// Calls claimSkinExtras() directly and checks both its summary text and the two lists it fills.
TEST (LockerRoll, StickersAndButtonsOfARoll)
{
    // A rolled skin with at least two stickers.
    juce::String withStickers;
    juce::StringArray stickers;
    // Tries generator states from 1 upwards until a skin has two different stickers; the size
    // starts at 0, so at least one skin is made.
    for (std::uint64_t state = 1; stickers.size() < 2; ++state)
    {
        withStickers = refOfTier (mythicTier, state);
        // Without this, the stickers of several skins would add up and the last ref might not own
        // two itself.
        stickers.clear();
        for (const auto id : skinStickers (withStickers.fromFirstOccurrenceOf (":", false, false).getIntValue()))
            stickers.addIfNotAlreadyThere (juce::String (id));
    }
    auto allButOne = stickers;
    // Leaves exactly one sticker of the skin unowned, for the singular +1 STICKER.
    allButOne.remove (0);
    // Twenty entries fill the button list. The new set is then refused and the list stays at 20,
    // while the sticker is still handed over.
    juce::StringArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty.add ("18:" + juce::String (i));

    struct Case
    {
        const char* name;
        juce::String ref;
        juce::StringArray owned, buttons;
        juce::String summary;
        int newStickers;
        bool buttonAdded;
    };
    const Case cases[] = {
        { "classic", "3:0", {}, {}, "+ ITS BUTTONS", 0, true },
        { "classic, its buttons kept", "3:0", {}, { "3:0" }, "", 0, false },
        { "one new sticker", withStickers, allButOne, {}, "+1 STICKER  + ITS BUTTONS", 1, true },
        { "all new", withStickers, {}, {}, "+" + juce::String (stickers.size()) + " STICKERS  + ITS BUTTONS", stickers.size(), true },
        { "buttons full", withStickers, allButOne, twenty, "+1 STICKER  BUTTONS FULL (DELETE ONE IN BUTTONS)", 1, false },
        { "a beast", beastRef (7), {}, {}, "+ ITS BUTTONS", 0, true },
    };
    Rig rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& s = rig.settings();
        // Both lists are replaced for each case, which is why a single rig can serve them.
        s.stickersOwned = c.owned;
        s.buttonStyles = c.buttons;
        rig.host.calls.clear();
        EXPECT_EQ (rig.overlay().claimSkinExtras (c.ref), c.summary);
        EXPECT_EQ (s.stickersOwned.size(), c.owned.size() + c.newStickers);
        EXPECT_EQ (s.buttonStyles.size(), c.buttons.size() + (c.buttonAdded ? 1 : 0));
        // The callback comes once per claim, even for the case in which neither list changes.
        EXPECT_EQ (rig.callsOf ("onSettingsChanged"), 1);
    }
}

// Checks the request's fields for fixed refs, then for the quality settings, then with a cached
// picture.
TEST (LockerRoll, WhatTheRevealEffectIsGiven)
{
    Rig rig;
    auto& l = rig.locker();
    auto& s = rig.settings();
    struct Case
    {
        juce::String ref;
        int row, motif, creatureStyle;
        juce::Colour rarity;
    };
    // A ref that cannot be read, x:5, is treated like 3:0. Creature 120 wraps round to 20 for its
    // style, while its rarity still comes from the full seed, 0xC0000078. A creatureStyle of -1
    // means there is no creature.
    const Case cases[] = {
        { "4:0", 0, 0, -1, juce::Colour (0xff4f8a8b) },
        { "3:0", 0, 4, -1, juce::Colour (0xff4f8a8b) },
        { "x:5", 0, 4, -1, juce::Colour (0xff4f8a8b) },
        { "20:0", 11, 10, -1, juce::Colour (0xffe8282e) },
        { refOfTier (darkMatterTier), 7, 8, -1, rarityColour (darkMatterTier) },
        { refOfTier (legendaryTier), 6, 9, -1, rarityColour (legendaryTier) },
        { beastRef (5), 8, 10, creatureAt (5).style, rarityColour (skinTier ((juce::int32) 0xC0000005u)) },
        { beastRef (120), 8, 10, creatureAt (20).style, rarityColour (skinTier ((juce::int32) 0xC0000078u)) },
        { beastRef (70), 9, 10, creatureAt (70).style, rarityColour (skinTier ((juce::int32) 0xC0000046u)) },
        { beastRef (95), 10, 10, creatureAt (95).style, rarityColour (skinTier ((juce::int32) 0xC000005Fu)) },
    };
    for (const auto& c : cases)
    {
        const auto r = l.makeRevealRequest (c.ref);
        EXPECT_EQ (r.presetRow, c.row) << c.ref;
        EXPECT_EQ (r.effectStyle, c.motif) << c.ref;
        EXPECT_EQ (r.creatureStyle, c.creatureStyle) << c.ref;
        EXPECT_EQ (r.rarity, c.rarity) << c.ref;
        EXPECT_FALSE (r.picture.isValid()) << "nothing cached yet";
    }
    // Between these tiers the motif varies with the skin, so just its range 0 to 7 is checked;
    // legendary and dark matter have fixed ones, 9 and 8, in the table above.
    for (int tier = uncommonTier; tier <= mythicTier; ++tier)
    {
        const auto r = l.makeRevealRequest (refOfTier (tier));
        EXPECT_EQ (r.presetRow, tier + 1);
        EXPECT_GE (r.effectStyle, 0);
        EXPECT_LE (r.effectStyle, 7);
    }
    const auto classic = l.makeRevealRequest ("4:0");
    // Even a rotation by 0 converts the colour to hue and back, which may round, so the expected
    // value takes the same route.
    EXPECT_EQ (classic.skinColours[0], juce::Colour (rig.host.look.skinColour).withRotatedHue (0.0f));
    EXPECT_EQ (classic.skinColours[2], juce::Colour (rig.host.look.skinColour).withRotatedHue (0.16f));

    struct Quality
    {
        int quality2, autoLevel, fxDensity;
        bool performance, lowCpu, animations;
        float intensity;
        bool reduced;
    };
    // In the fourth row 0.525 is 0.7 x 0.75, so reductions multiply. A density of 9 counts as
    // full. Performance mode lowers the intensity and sets reduced, while low CPU and disabled
    // animations set reduced alone.
    const Quality qualities[] = {
        { 0, 0, 2, false, false, true, 1.0f, false },
        { 1, 0, 2, false, false, true, 0.7f, false },
        { 3, 0, 2, false, false, true, 1.0f, false },
        { 3, 2, 1, false, false, true, 0.525f, false },
        { 0, 0, 0, false, false, true, 0.5f, false },
        { 0, 0, 9, false, false, true, 1.0f, false },
        { 0, 0, 2, true, false, true, 0.7f, true },
        { 0, 0, 2, false, true, true, 1.0f, true },
        { 0, 0, 2, false, false, false, 1.0f, true },
    };
    for (const auto& q : qualities)
    {
        // Each row sets all six settings, so nothing carries over from the row before.
        s.quality2 = q.quality2;
        s.autoLevel = q.autoLevel;
        s.fxDensity = q.fxDensity;
        s.performanceMode = q.performance;
        s.lowCpu = q.lowCpu;
        s.animations = q.animations;
        const auto r = l.makeRevealRequest ("18:5");
        EXPECT_NEAR (r.intensity, q.intensity, 1.0e-5f) << q.quality2 << " " << q.autoLevel << " " << q.fxDensity;
        EXPECT_EQ (r.reduced, q.reduced);
    }

    // A cached card picture goes with the request.
    rig.host.skinPicture = lockersample::skinPicture (792, 594, { juce::Colours::red, juce::Colours::green, juce::Colours::blue, juce::Colours::white });
    // The work is in the condition: baking repeats until it reports nothing more to do, at most
    // eight times. The check after the loop tells whether the picture is really ready.
    for (int i = 0; i < 8 && l.bakeCardPicture ("18:5"); ++i)
    {
    }
    ASSERT_TRUE (l.arePicturesReady ("18:5"));
    EXPECT_TRUE (l.makeRevealRequest ("18:5").picture.isValid());
}
