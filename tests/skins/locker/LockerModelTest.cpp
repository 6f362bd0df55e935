/*
 * Drives the skin locker's model through a test rig and compares what it leaves behind: saved
 * entries, wear history, carousel place, message and notes sounded. An entry is a finish and a
 * seed joined by a colon, and the locker and the overlay work on the same settings, so a test may
 * change them directly and then ask the model. Notes gather in the host's call list, which is
 * cleared where only one step's notes matter. Timed flows move on when the rig's clock is advanced
 * or a tick is called. The last test must write the settings file before it builds its rig, which
 * reads it.
 */
#include <gtest/gtest.h>

#include "LockerRig.h"
#include "settings/DataFolder.h"

// The skin locker's model through the real overlay: entries, geometry, sort orders, opening, saving the worn
// skin, the replace flow, equips, deletes and the drop-rates statistics.

using lockertest::refOfTier;
using lockertest::Rig;
using lockertest::sparksOfKind;

namespace
{
// Allows 0.01 on each side because the bounds are sums and quotients of floats. The text names the
// rectangle in a failure, since the line reported is the helper's own whichever call went wrong.
void expectRect (juce::Rectangle<float> r, float x, float y, float w, float h, const char* what)
{
    EXPECT_NEAR (r.getX(), x, 0.01f) << what;
    EXPECT_NEAR (r.getY(), y, 0.01f) << what;
    EXPECT_NEAR (r.getWidth(), w, 0.01f) << what;
    EXPECT_NEAR (r.getHeight(), h, 0.01f) << what;
}
} // namespace

TEST (LockerModel, EntriesWrapAndTheGeometryFollowsTheSize)
{
    Rig rig ({ "3:0", "18:5", "20:0" });
    auto& l = rig.locker();
    ASSERT_EQ (l.getBounds(), juce::Rectangle<int> (14, 54, 1200, 700));

    // Any int must land on an entry, negative ones too: with three entries -4 leaves a remainder
    // of -1, which becomes 2. The smallest int is listed because it cannot be negated; its
    // remainder is -2, so it gives 1.
    for (const auto& [index, entry] : std::initializer_list<std::pair<int, int>> { { -1, 2 }, { 3, 0 }, { 7, 1 }, { -4, 2 },
                                                                                   { std::numeric_limits<int>::min(), 1 } })
    {
        EXPECT_EQ (l.wrapIndex (index), entry) << index;
        EXPECT_EQ (l.lockerRefAt (index), rig.settings().locker[entry]) << index;
    }

    // Five columns 222.4 wide; two rows of 269 fill the 550-pixel list; the grid scroll moves the rows only.
    expectRect (l.gridCardBounds (0), 20.0f, 112.0f, 222.4f, 269.0f, "grid slot 0");
    // Slot 6 is the second column of the second row: 20 + 222.4 + 12 across and 112 + 269 + 12
    // down, with 12 pixels between cards both ways.
    expectRect (l.gridCardBounds (6), 254.4f, 393.0f, 222.4f, 269.0f, "grid slot 6");
    l.gridScroll = 50.0f;
    expectRect (l.gridCardBounds (6), 254.4f, 343.0f, 222.4f, 269.0f, "grid slot 6 scrolled");
    l.gridScroll = 0.0f;

    // The hero card is m x 0.75 m (m = min (0.54 H, 0.38 W) = 378); a card at 1.5 lies halfway between 1 and 2.
    expectRect (l.carouselCardBounds (0.0f), 411.0f, 176.75f, 378.0f, 283.5f, "hero");
    const auto c1 = l.carouselCardBounds (1.0f), c2 = l.carouselCardBounds (2.0f), half = l.carouselCardBounds (1.5f);
    EXPECT_NEAR (half.getCentreX(), (c1.getCentreX() + c2.getCentreX()) / 2.0f, 0.01f);
    EXPECT_NEAR (half.getWidth(), (c1.getWidth() + c2.getWidth()) / 2.0f, 0.01f);
    // Positions left of the hero mirror those to its right, so the centres of -1 and 1 add up to
    // the locker's width.
    EXPECT_NEAR (l.carouselCardBounds (-1.0f).getCentreX(), 1200.0f - c1.getCentreX(), 0.01f);

    // The row of hero buttons stays 500 wide around the middle at 600 and is shared out with gaps
    // of 10: three buttons get (500 - 20) / 3 = 160 each, four get (500 - 30) / 4 = 117.5. Both
    // rows start 108 below the hero card.
    expectRect (l.heroButtonBounds (1, 3), 600.0f - 250.0f + 170.0f, 176.75f + 283.5f + 108.0f, 160.0f, 34.0f, "middle of three");
    expectRect (l.heroButtonBounds (3, 4), 600.0f - 250.0f + 3 * 127.5f, 568.25f, 117.5f, 34.0f, "last of four");
    for (const auto& [i, x, w] : std::initializer_list<std::tuple<int, float, float>> { { 0, 22, 118 }, { 1, 148, 90 }, { 2, 246, 170 }, { 3, 424, 90 } })
        expectRect (l.sortButtonBounds (i), x, 76.0f, w, 26.0f, "sort button");
    expectRect (l.closeButtonBounds(), 1156.0f, 8.0f, 32.0f, 32.0f, "close");
    expectRect (l.ratesButtonBounds(), 826.0f, 12.0f, 104.0f, 28.0f, "rates");
    expectRect (l.oddsPageBounds(), 22.0f, 76.0f, 1156.0f, 614.0f, "odds page");

    // A 300 x 200 locker: a 240 x 140 dialog whose buttons sit 58 above its bottom.
    l.setBounds (0, 0, 300, 200);
    // The two buttons keep their 180 pixels and the 16 between them even when that does not fit:
    // 376 pixels centred on 150 start at -38 and run past the right edge as well.
    expectRect (l.replaceButtonBounds (false), -38.0f, 128.0f, 180.0f, 40.0f, "CONFIRM");
    expectRect (l.replaceButtonBounds (true), 158.0f, 128.0f, 180.0f, 40.0f, "CANCEL");
    for (const auto& size : { juce::Point<int> (1, 1), juce::Point<int> (0, 0) })
    {
        // The margins alone are larger than these sizes, so a plain subtraction would give
        // negative sides. The bounds have to stop at zero for the painting and hit testing that
        // use them.
        l.setSize (size.x, size.y);
        EXPECT_GE (l.gridCardBounds (9).getWidth(), 0.0f);
        EXPECT_GE (l.gridCardBounds (9).getHeight(), 0.0f);
        EXPECT_GE (l.oddsPageBounds().getHeight(), 0.0f);
    }

    rig.settings().locker.clear();
    // With nothing saved there is no count to wrap by, so the index becomes 0 and the reference an
    // empty text; callers can ask without checking for an empty locker first.
    EXPECT_EQ (l.lockerRefAt (5), "");
    EXPECT_EQ (l.wrapIndex (5), 0);
}

TEST (LockerModel, SortOrdersAndWhenTheyAreRebuilt)
{
    const juce::StringArray entries { "3:0", refOfTier (mythicTier, 1), "20:0", refOfTier (rareTier), refOfTier (mythicTier, 2),
                                      refOfTier (darkMatterTier), refOfTier (beastLegendaryTier) };
    Rig rig (entries);
    auto& l = rig.locker();
    auto& s = rig.settings();
    // The history holds a skin that is no longer saved and one skin twice. The first is skipped
    // when sorting by wear and the second counts at its most recent place, so mode 2 begins with
    // 4, 0.
    s.equipHistory = { entries[4], "18:777", entries[0], entries[4] };

    struct Case
    {
        int mode;
        std::vector<int> order;
    };
    const Case cases[] = {
        { 0, { 0, 1, 2, 3, 4, 5, 6 } },
        { 1, { 2, 5, 6, 1, 4, 3, 0 } },   // signature, DARK MATTER, BEAST LEGENDARY, the two MYTHIC in saved order, RARE, classic
        { 2, { 4, 0, 1, 2, 3, 5, 6 } },   // most recently worn first; the never worn after them in saved order
        { 3, { 6, 5, 4, 3, 2, 1, 0 } },
        { 9, { 6, 5, 4, 3, 2, 1, 0 } },   // a mode out of range reads as the nearest
    };
    for (const auto& c : cases)
    {
        s.lockerSort = c.mode;
        EXPECT_EQ (l.sortedOrder(), c.order) << "mode " << c.mode;
    }

    // Built once per change: a marked cache survives a call that finds nothing changed.
    const auto marked = [&l] { l.sortedOrderCache[0] = 99; };
    const auto rebuilt = [&l] { return l.sortedOrder()[0] != 99; };
    s.lockerSort = 0;
    l.sortedOrder();
    marked();
    EXPECT_FALSE (rebuilt());
    // The mark set before the last check is still in the cache here, which is why it is not set
    // again. Only the sort by wear depends on the history, so a change there must not cost the
    // saved order a rebuild.
    s.equipHistory.add ("3:1");
    EXPECT_FALSE (rebuilt()) << "the saved order ignores the history";
    s.locker.set (3, refOfTier (epicTier));
    EXPECT_TRUE (rebuilt()) << "an entry's text changed";
    marked();
    s.lockerSort = 2;
    EXPECT_TRUE (rebuilt()) << "the mode changed";
    marked();
    // The locker and the mode stay the same, so only a cache key that includes the history in this
    // mode can notice the change. Entry 6 was never worn before and must now come first.
    s.equipHistory.insert (0, entries[6]);
    EXPECT_TRUE (rebuilt()) << "worn order changed";
    EXPECT_EQ (l.sortedOrder()[0], 6);

    for (const auto& n : { 1, 0 })
    {
        s.locker = entries;
        // Asks for more than there is, which removes everything from n on: one entry is left in
        // the first round and none in the second, the two sizes where a sort has nothing to
        // compare.
        s.locker.removeRange (n, 10);
        for (int mode = 0; mode < 4; ++mode)
        {
            s.lockerSort = mode;
            EXPECT_EQ (l.sortedOrder().size(), (size_t) n);
        }
    }

    rig.host.calls.clear();
    l.gridScroll = 80.0f;
    // 7 is stored as 3, the nearest mode, so the setting written later is one the locker knows.
    // The scroll returns to the top because the rows now hold other cards, and the save is only
    // scheduled, by a deadline.
    l.setSortMode (7);
    EXPECT_EQ (s.lockerSort, 3);
    EXPECT_EQ (l.gridScroll, 0.0f);
    EXPECT_EQ (rig.notes(), std::vector<int> { 81 });
    EXPECT_GT (rig.overlay().saveDeadlineMs, 0.0);
}

TEST (LockerModel, OpeningKeepsTheLockerAndItsRolls)
{
    Rig rig ({ "1:0", "2:0", "3:0", "4:0", "5:0", "6:0" });
    auto& o = rig.overlay();
    auto* first = o.skinLocker.get();
    // The roll not yet saved and the recent rolls live in the locker object and not in the
    // settings, so opening must reuse the object; a new one would lose them.
    first->unsavedRoll = "18:5";
    first->recentRolls.push_back (recentRollOf ("18:5"));
    first->oddsOpen = true;
    first->carouselPos = first->carouselTarget = 2.0f;

    // Position and target are both set to the entry. Moving the target alone would make the
    // carousel slide from 2 to 4 while the locker opens.
    o.openLocker ({}, 4);
    EXPECT_EQ (o.skinLocker.get(), first);
    EXPECT_EQ (first->carouselPos, 4.0f) << "no slide";
    EXPECT_EQ (first->carouselTarget, 4.0f);
    EXPECT_EQ (first->toastTime, 0.0f);
    EXPECT_FALSE (first->oddsOpen);
    // A value no entry can have, so the next comparison with the shown entry differs and the
    // greeting runs even if the same entry is shown again.
    EXPECT_EQ (first->posedIndex, -99999) << "the entry is greeted again";
    EXPECT_EQ (first->unsavedRoll, "18:5");
    EXPECT_EQ (first->recentRolls.size(), 1u);
    EXPECT_EQ (rig.notes(), std::vector<int> { 76 });

    // An index of -1 leaves the carousel where it was, which lets a caller open the locker just to
    // show a message.
    o.openLocker ("ALREADY IN YOUR LOCKER", -1);
    EXPECT_EQ (first->carouselPos, 4.0f);
    EXPECT_EQ (first->toastText, "ALREADY IN YOUR LOCKER");
    // The two steps lie on either side of the 2.2 seconds: 2100 ms leaves the message up, 2300 ms
    // in all has ended it.
    rig.host.advance (2100.0);
    EXPECT_GT (first->toastTime, 0.0f);
    rig.host.advance (200.0);
    EXPECT_EQ (first->toastTime, 0.0f) << "a message stays 2.2 s";
}

TEST (LockerModel, SavingTheWornSkinAppendsOnceAndReplacesWhenFull)
{
    Rig rig;
    auto& o = rig.overlay();
    auto& s = rig.settings();
    // The seed plays no part in the look of a classic finish for sorting or ownership, yet the
    // entry must carry it unchanged, sign included, or equipping it later would alter the worn
    // seed.
    s.shell = 3;
    s.skinSeed = -77;

    o.saveCurrentSkinToLocker();
    EXPECT_EQ (s.locker, juce::StringArray { "3:-77" }) << "a classic finish keeps the worn seed";
    EXPECT_EQ (o.skinLocker->toastText, "SAVED TO YOUR LOCKER");
    EXPECT_EQ (rig.callsOf ("onChallengeEvent 7 1"), 1);
    EXPECT_EQ (rig.notes(), (std::vector<int> { 79, 76 }));

    // Clearing the calls makes the next count that of the second save alone. The challenge event
    // must go out only when an entry was really added, or saving the same skin repeatedly would
    // count each time.
    rig.host.calls.clear();
    o.saveCurrentSkinToLocker();
    EXPECT_EQ (s.locker.size(), 1);
    EXPECT_EQ (o.skinLocker->toastText, "ALREADY IN YOUR LOCKER");
    EXPECT_EQ (rig.callsOf ("onChallengeEvent 7 1"), 0);

    // Nine more beside the classic one make ten, the full locker. The worn skin set next is not
    // among them, so saving it can neither append nor find a copy and has to start the replace
    // flow.
    for (int i = 1; i < 10; ++i)
        s.locker.add ("18:" + juce::String (i));
    s.shell = 18;
    s.skinSeed = 4242;
    o.saveCurrentSkinToLocker();
    auto& l = *o.skinLocker;
    EXPECT_EQ (s.locker.size(), 10) << "nothing saved yet";
    EXPECT_EQ (l.replaceCandidate, "18:4242");
    EXPECT_TRUE (l.gridMode);
    EXPECT_EQ (l.replacePick, -1);
    EXPECT_EQ (l.toastTime, 0.0f) << "the pick banner says it all";

    // The dice is owned by the finish worn or saved; a lenient read of bad entries never owns the signature.
    s.shell = 3;
    for (const auto& [entry, owns20] : std::initializer_list<std::pair<const char*, bool>> {
             { "20:0", true }, { "20", true }, { " 20:9", true }, { "x:20", false }, { "120:0", false }, { "", false } })
    {
        // Each round replaces the whole locker, so ownership rests on this one text. A missing
        // seed or a leading blank still reads as finish 20, while a 20 after the colon is a seed
        // and 120 is another number.
        s.locker = { entry };
        EXPECT_EQ (o.isFinishOwned (20), owns20) << entry;
    }
}

TEST (LockerModel, TheSkinRowStepsOverTheFinishesItMayWear)
{
    struct Case
    {
        const char* name;
        // A shownFinish of -1 means the row shows the worn skin, so the step starts from shell;
        // any other value is where the step starts. Finish 20 is stepped over unless it is worn or
        // saved, and the row wraps: 19 up gives 0 and 0 down gives 19.
        int shell, shownFinish, direction;
        juce::StringArray locker;
        int worn;
        std::vector<int> notes;
    };
    const Case cases[] = {
        { "up past the signature not owned", 19, -1, 1, {}, 0, { 76, 83 } },
        { "down past the signature not owned", 0, -1, -1, {}, 19, { 72, 79 } },
        { "up to the signature in the locker", 19, -1, 1, { "3:0", "20:5" }, 20, { 76, 83 } },
        { "down to the signature worn", 20, 0, -1, {}, 20, { 72, 79 } },
        { "from the worn rolled skin", 18, -1, 1, {}, 19, { 76, 83 } },
        { "from the finish shown, not the worn one", 18, 5, -1, {}, 4, { 72, 79 } },
        { "a saved entry read leniently", 19, -1, 1, { " 20" }, 20, { 76, 83 } },
        { "not a finish", 19, -1, 1, { "x:20", "120:0" }, 0, { 76, 83 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig (c.locker);
        auto& o = rig.overlay();
        // Set after the rig is built and before the step, since wearing finish 20 also counts as
        // owning it: in the fourth case that alone lets a step down from 0 stop at 20.
        rig.settings().shell = c.shell;
        o.shownFinish = c.shownFinish;
        o.stepControllerSkin (c.direction);
        EXPECT_EQ (rig.settings().shell, c.worn);
        EXPECT_EQ (o.shownFinish, c.worn);
        EXPECT_EQ (rig.notes(), c.notes);
    }
}

TEST (LockerModel, ReplaceFlowAndTheBackButton)
{
    juce::StringArray ten;
    for (int i = 0; i < 10; ++i)
        ten.add ("18:" + juce::String (100 + i));

    // B in each state.
    struct Case
    {
        const char* name;
        std::function<void (HelpOverlay::SkinLocker&)> setUp;
        // What backPressed has to return: true when the press was taken by something inside the
        // locker. False tells the caller that nothing was open, so the press may be used for
        // something else.
        bool used;
        std::function<void (HelpOverlay::SkinLocker&)> check;
    };
    const Case cases[] = {
        { "nothing open", [] (auto&) {}, false, [] (auto& l) { EXPECT_FALSE (l.gridMode); } },
        { "picking", [] (auto& l) { l.startReplace ("18:9"); }, true, [] (auto& l)
          {
              EXPECT_EQ (l.replaceCandidate, "");
              EXPECT_EQ (l.toastText, "NOT SAVED");
              // Shorter than the 2.2 seconds of an ordinary message.
              EXPECT_FLOAT_EQ (l.toastTime, 1.2f);
          } },
        { "confirming", [] (auto& l) { l.startReplace ("18:9"); l.pickReplaceTarget (3); }, true, [] (auto& l)
          {
              EXPECT_EQ (l.replaceCandidate, "18:9");
              EXPECT_EQ (l.replacePick, -1) << "back to picking";
          } },
        { "replacing", [] (auto& l) { l.startReplace ("18:9"); l.pickReplaceTarget (3); l.confirmReplace(); l.tickReplace (0.2f); }, true,
          [] (auto& l)
          {
              // Once confirmed, the press is taken but changes nothing. Passing it on would let
              // the caller act on it in the middle of the swap.
              EXPECT_EQ (l.replacePick, 3);
              EXPECT_FLOAT_EQ (l.replaceTime, 0.2f);
          } },
        { "odds page over the grid", [] (auto& l) { l.gridMode = true; l.showOdds (true); }, true, [] (auto& l)
          {
              EXPECT_FALSE (l.oddsOpen);
              EXPECT_TRUE (l.gridMode);
              EXPECT_EQ (l.gridTime, 1.0f) << "no grid opening animation";
          } },
        { "odds page over the carousel", [] (auto& l) { l.showOdds (true); }, true, [] (auto& l)
          {
              EXPECT_FALSE (l.oddsOpen);
              EXPECT_FALSE (l.gridMode);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig (ten);
        auto& l = rig.locker();
        c.setUp (l);
        EXPECT_EQ (l.backPressed(), c.used);
        c.check (l);
    }

    // The entry is overwritten once, at the first tick at or after 0.6 s, at any frame rate; the dialog ends at 1.5 s.
    for (const double stepMs : { 16.0, 100.0, 250.0, 590.0 })
    {
        SCOPED_TRACE (stepMs);
        Rig rig (ten);
        auto& l = rig.locker();
        auto& locker = rig.settings().locker;
        // Marks a picture for the entry to be replaced as made, so that its removal can be seen;
        // without it the lookup would find nothing before the swap either.
        l.pictureCache["18:104"].ready = true;
        l.unsavedRoll = "18:9";
        l.startReplace ("18:9");
        l.pickReplaceTarget (-5);
        // The pick is stored as given, without a range check, and cancelling drops it again. That
        // leaves the flow with a candidate but no pick, which confirming must ignore.
        EXPECT_EQ (l.replacePick, -5);
        l.cancelReplacePick();
        l.confirmReplace();
        EXPECT_LT (l.replaceTime, 0.0f) << "nothing picked, nothing to confirm";
        l.pickReplaceTarget (4);
        rig.host.calls.clear();
        l.confirmReplace();
        EXPECT_EQ (rig.notes(), (std::vector<int> { 67, 74 }));
        // From the confirm on, the pick decides which entry is overwritten at 0.6 s, so neither a
        // new pick nor a cancel may move it during that wait.
        l.pickReplaceTarget (2);
        l.cancelReplacePick();
        EXPECT_EQ (l.replacePick, 4) << "a confirmed replace cannot be cancelled";

        double elapsed = 0.0;
        // A negative replaceTime means no dialog is running. The limit of 3000 ms ends the loop if
        // the flow never does, and the checks after it then fail instead of the test hanging.
        while (l.replaceTime >= 0.0f && elapsed < 3000.0)
        {
            const bool before = locker[4] == "18:104";
            // The same number for the span and the step makes this one frame of that length. With
            // 250 ms the overwrite is seen at 750, with 590 at 1180.
            rig.host.advance (stepMs, stepMs);
            elapsed += stepMs;
            if (before && locker[4] != "18:104")
            {
                EXPECT_GE (elapsed, 600.0 - 1.0e-6);
                EXPECT_LT (elapsed, 600.0 + stepMs);
                EXPECT_EQ (l.toastText, "REPLACED - SAVED TO YOUR LOCKER");
                EXPECT_EQ (rig.callsOf ("requestRumble 0.7 220"), 1);
                EXPECT_EQ (l.findPictures ("18:104"), nullptr) << "the old pictures go";
                EXPECT_EQ (l.unsavedRoll, "") << "the unsaved roll found its slot";
                // Puts in a third skin, neither the old one nor the candidate. If a later tick
                // wrote again, 18:9 would be back in the slot when the loop is done.
                locker.set (4, "18:555");   // a second overwrite would show
            }
        }
        EXPECT_EQ (locker[4], "18:555");
        EXPECT_EQ (locker.size(), 10);
        EXPECT_GE (elapsed, 1500.0 - 1.0e-6);
        EXPECT_FALSE (l.gridMode);
        EXPECT_EQ (l.carouselPos, 4.0f);
        EXPECT_EQ (l.replaceCandidate, "");
        EXPECT_EQ (l.replacePick, -1);
    }

    // A picked entry that went away meanwhile is not written, and the flow still ends.
    Rig rig (ten);
    auto& l = rig.locker();
    l.startReplace ("18:9");
    l.pickReplaceTarget (9);
    l.confirmReplace();
    // Takes out the picked entry between the confirm and the write. Index 9 no longer exists then,
    // and the candidate must not be appended in its place either.
    rig.settings().locker.remove (9);
    rig.host.advance (1600.0);
    EXPECT_EQ (rig.settings().locker.size(), 9);
    EXPECT_FALSE (rig.settings().locker.contains ("18:9"));
    EXPECT_EQ (l.replaceCandidate, "");
}

TEST (LockerModel, SaveEquipAndDelete)
{
    // SAVE: the tenth fits, an eleventh opens the replace pick, a saved skin is never saved twice.
    {
        juce::StringArray nine;
        for (int i = 0; i < 9; ++i)
            nine.add ("18:" + juce::String (i));
        Rig rig (nine);
        auto& l = rig.locker();
        auto& locker = rig.settings().locker;
        // No roll is waiting, so this must not add an empty entry.
        l.saveUnsavedRoll();
        EXPECT_EQ (locker.size(), 9) << "nothing to save";

        l.unsavedRoll = "18:50";
        l.saveUnsavedRoll();
        EXPECT_EQ (locker.size(), 10);
        EXPECT_EQ (locker[9], "18:50");
        EXPECT_EQ (l.unsavedRoll, "");
        EXPECT_EQ (l.carouselPos, 9.0f);
        EXPECT_EQ (l.toastText, "SAVED TO YOUR LOCKER");
        EXPECT_EQ (rig.notes(), std::vector<int> { 79 });

        // The fourth of the nine first entries is the same skin, so the roll is dropped and the
        // carousel heads for index 3. The locker is full at this point: the search for a copy has
        // to come before the check for room, or a replace would start.
        l.unsavedRoll = "18:3";
        l.saveUnsavedRoll();
        EXPECT_EQ (locker.size(), 10);
        EXPECT_EQ (l.toastText, "ALREADY IN YOUR LOCKER");
        EXPECT_EQ (l.carouselTarget, 3.0f);
        EXPECT_EQ (l.unsavedRoll, "");

        l.unsavedRoll = "18:51";
        l.saveUnsavedRoll();
        EXPECT_EQ (l.replaceCandidate, "18:51");
        EXPECT_EQ (l.unsavedRoll, "18:51") << "kept until the replace commits";
    }

    // EQUIP: one copy at the front, 60 kept, worn at once, the locker hides 0.9 s later.
    {
        Rig rig ({ "18:7" });
        auto& l = rig.locker();
        auto& s = rig.settings();
        // Starts with two copies of the skin about to be worn, so the equip has to take out every
        // old copy, not just the first, before it puts the new one in front.
        s.equipHistory = { "3:0", "18:7", "18:7", "5:0" };
        l.equip ("18:7");
        l.equip ("18:7");
        EXPECT_EQ (s.equipHistory, (juce::StringArray { "18:7", "3:0", "5:0" }));
        EXPECT_EQ (s.shell, 18);
        EXPECT_EQ (s.skinSeed, 7);
        EXPECT_EQ (rig.notes(), (std::vector<int> { 72, 79, 84, 72, 79, 84 }));
        // Two bursts of 70 glow dots in the skin colour, each a random step towards white.
        EXPECT_EQ (sparksOfKind (l, 0), 140);
        EXPECT_EQ ((int) l.sparks.size(), 140);
        const auto skin = juce::Colour (rig.host.look.skinColour);
        for (const auto& p : l.sparks)
        {
            // Mixing with white can only raise a channel, so no dot may be darker than the skin
            // colour in any of them. The amount is random, which is why a range is checked and not
            // a value.
            const auto c = juce::Colour (p.colour);
            EXPECT_GE (c.getRed(), skin.getRed());
            EXPECT_GE (c.getGreen(), skin.getGreen());
            EXPECT_GE (c.getBlue(), skin.getBlue());
            EXPECT_EQ (c.getAlpha(), skin.getAlpha());
        }
        EXPECT_EQ (l.ringColour, juce::Colours::white);
        EXPECT_FLOAT_EQ (l.ringLength, 0.8f);

        // Seventy different skins, 1000 to 1069, push the three older ones out. The newest is in
        // front, so the sixty kept end at 1069 - 59 = 1010.
        for (int i = 0; i < 70; ++i)
            l.equip ("18:" + juce::String (1000 + i));
        EXPECT_EQ (s.equipHistory.size(), 60);
        EXPECT_EQ (s.equipHistory[0], "18:1069");
        EXPECT_EQ (s.equipHistory[59], "18:1010");

        rig.host.advance (880.0);
        EXPECT_TRUE (l.isVisible());
        rig.host.advance (40.0);
        EXPECT_FALSE (l.isVisible()) << "hidden 0.9 s after the last equip";
        EXPECT_EQ (s.locker, juce::StringArray { "18:7" }) << "equipping never changes the locker";
    }

    // DELETE: the carousel stays on the next entry, or the new last one.
    struct Case
    {
        int entries, index, left;
        // Where the carousel ends after starting at 1. Deleting the last of ten moves it to 8,
        // deleting index 3 leaves it on what was entry 4, and an empty locker puts it at 0. An
        // index outside the locker deletes nothing and leaves it at 1.
        float carousel;
    };
    const Case cases[] = { { 10, 9, 9, 8.0f }, { 10, 3, 9, 3.0f }, { 1, 0, 0, 0.0f }, { 3, 5, 3, 1.0f }, { 3, -1, 3, 1.0f } };
    for (const auto& c : cases)
    {
        juce::StringArray entries;
        for (int i = 0; i < c.entries; ++i)
            entries.add ("18:" + juce::String (i));
        Rig rig (entries);
        auto& l = rig.locker();
        l.carouselPos = l.carouselTarget = 1.0f;
        l.deleteAt (c.index);
        EXPECT_EQ (rig.settings().locker.size(), c.left) << c.index << " of " << c.entries;
        EXPECT_EQ (l.carouselPos, c.carousel) << c.index << " of " << c.entries;
        EXPECT_EQ (l.carouselTarget, c.carousel);
        const bool deleted = c.left < c.entries;
        EXPECT_EQ (l.toastText, deleted ? "DELETED" : "");
        EXPECT_EQ (rig.notes(), deleted ? std::vector<int> { 60 } : std::vector<int> {});
        if (deleted)
            EXPECT_FALSE (rig.settings().locker.contains ("18:" + juce::String (c.index)));
    }
}

TEST (LockerModel, DropRatesCountWhatTheFileHolds)
{
    // A hand-edited file: numbers that overflow, missing parts, blanks, repeats and more than ten entries.
    const auto mythic = refOfTier (mythicTier, 3), rare = refOfTier (rareTier, 4);
    dataFolder().deleteRecursively (false);
    dataFolder().createDirectory();
    juce::XmlElement root ("GLIMMERKNOLL_SETTINGS");
    const juce::StringArray locker { mythic, "18:99999999999", "x:5", "20", mythic, rare, "3:0", "18:-99999999999", "18:", "7:1", "20:0", rare };
    root.setAttribute ("locker", locker.joinIntoString (";") + ";;");
    // Three numbers survive: 7, 65 and 95, one for each beast tier. 100 and -1 lie outside the
    // creatures, the long one does not fit an int, and the letter must not be read as creature 0.
    root.setAttribute ("beastsFound", "7;7;x;100;-1;99999999999;65;95;007;");
    root.setAttribute ("pityBeast", "8");
    root.setAttribute ("pityTop", "41");
    juce::StringArray history;
    // More than the sixty the history keeps, and made of the same twelve texts over and over, so
    // the load meets both too many entries and repeats.
    for (int i = 0; i < 70; ++i)
        history.add (locker[i % locker.size()]);
    root.setAttribute ("equipHistory", history.joinIntoString (";"));
    ASSERT_TRUE (root.writeTo (settingsFile()));

    // The file has to exist by now, as the rig loads it while it is built. The empty list passed
    // here does not replace the loaded entries: twelve are there, and the blanks behind the last
    // semicolons made none.
    Rig rig ({}, true);
    auto& l = rig.locker();
    auto& s = rig.settings();
    ASSERT_EQ (s.locker.size(), 12);

    l.showOdds (true);
    const auto& stats = l.collectionStats;
    ASSERT_EQ (stats.rows.size(), 10u);
    // Looks a row up by its tier's name, so the checks below do not depend on the order of the
    // table.
    const auto rowOf = [&stats] (int tier) { return stats.rows[(size_t) (std::find_if (stats.rows.begin(), stats.rows.end(),
                                                                                     [tier] (const OddsRow& r) { return r.name == rarityName (tier); })
                                                                        - stats.rows.begin())]; };
    EXPECT_EQ (stats.rows[0].name, "DARK MATTER");
    EXPECT_EQ (stats.rows[9].name, "UNCOMMON");
    int weights = 0;
    // The weights are parts of 10000, so one part is 0.01 %. They have to add up exactly, or the
    // rates shown would not cover every roll.
    for (const auto& row : stats.rows)
        weights += row.weight;
    EXPECT_EQ (weights, 10000);
    // Saved skins count per entry, so the same mythic saved twice counts as two; creatures count
    // once per number however often they are listed.
    EXPECT_EQ (rowOf (mythicTier).found, 2);
    EXPECT_EQ (rowOf (rareTier).found, 2);
    EXPECT_EQ (rowOf (beastTier).found, 1) << "7 once, whatever its spelling";
    EXPECT_EQ (rowOf (beastTier).total, 60);
    EXPECT_EQ (rowOf (beastEpicTier).found, 1);
    EXPECT_EQ (rowOf (beastLegendaryTier).found, 1);
    EXPECT_EQ (rowOf (beastLegendaryTier).kinds, 10);
    EXPECT_EQ (rowOf (epicTier).kinds, -1);
    EXPECT_EQ (stats.creaturesFound, 3);
    EXPECT_EQ (stats.pityBeast, 8);
    EXPECT_EQ (stats.pityTop, 41);
    EXPECT_FALSE (l.statsDirty);

    // Every entry sorts, shows, wears and deletes without harm; the eleventh and twelfth still count.
    for (int mode = 0; mode < 4; ++mode)
    {
        s.lockerSort = mode;
        // Works on a copy, so sorting it here does not disturb the cached order. Once sorted it
        // must be 0 to 11: no sort mode may lose or repeat an entry it cannot read.
        auto order = l.sortedOrder();
        std::sort (order.begin(), order.end());
        EXPECT_EQ (order, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    }
    for (const auto& entry : s.locker)
        l.equip (entry);
    // Copies are matched by text: the mythic and the rare entry each occur twice, which takes two
    // from twelve, while 20 and 20:0 stay separate.
    EXPECT_EQ (s.equipHistory.size(), 10) << "the twelve entries hold ten skins";
    EXPECT_EQ (s.equipHistory[0], rare);
    EXPECT_EQ (s.equipHistory.indexOf (rare, false, 1), -1) << "one copy";
    // Index 11 goes first so that it still means the last entry. Deleting index 1 then moves x:5
    // down from 2 to 1.
    l.deleteAt (11);
    l.deleteAt (1);
    EXPECT_EQ (s.locker.size(), 10);
    EXPECT_EQ (s.locker[1], "x:5");
}
