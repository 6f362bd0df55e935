/*
 * Tests the challenge counters and the rewards they lead to, first on bare settings and then
 * through the main view. Progress goes into a counter, and each challenge whose target is reached
 * is returned by index and marked done. Hat challenges finish at once, while free-roll challenges
 * wait as long as five rolls are banked. The view tests add what the user gets: star dust, toasts,
 * notes and the saved file. A fresh view is started for each case, because announcements and
 * settings would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <limits>

#include "settings/DataFolder.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/collect/challenges/WornHat.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

namespace
{
TEST (Challenges, ProgressCompletesOnceAndHoldsFreeRollsWhileTheBankIsFull)
{
    AppSettings s;
    // Counters 13 and -1 do not exist, so nothing can be completed through them.
    EXPECT_TRUE (addChallengeProgress (s, 13, 5).empty());
    EXPECT_TRUE (addChallengeProgress (s, -1, 5).empty());
    EXPECT_EQ (s.chStats[13], 0);

    EXPECT_TRUE (addChallengeProgress (s, 0, 4).empty());
    // The target is 5: four steps give nothing and the fifth returns challenge 0.
    EXPECT_EQ (addChallengeProgress (s, 0, 1), std::vector<int> { 0 });
    EXPECT_TRUE (addChallengeProgress (s, 0, 10).empty()) << "a done challenge is never returned again";

    s.chStats[8] = 59;
    s.freeRolls = 5;
    // The counter still moves on to 60; only the completion is held back.
    EXPECT_TRUE (addChallengeProgress (s, 8, 1).empty()) << "FIRST HOUR waits for room in the bank";
    s.freeRolls = 4;
    // One roll fits again, so the next step pays the held challenge, whose index is 13 although
    // its counter is 8.
    EXPECT_EQ (addChallengeProgress (s, 8, 1), std::vector<int> { 13 });
    EXPECT_EQ (s.freeRolls, 5);

    s.chStats[9] = 19;
    s.freeRolls = 2;
    // 19 + 31 is 50, which meets the targets 50 and 20 of two challenges on this counter. They
    // come back in index order.
    EXPECT_EQ (addChallengeProgress (s, 9, 31), (std::vector<int> { 9, 14 }));

    s.chStats[6] = 999999;
    addChallengeProgress (s, 6, 5);
    // 999999 + 5 stops at a million.
    EXPECT_EQ (s.chStats[6], 1000000);
}

TEST (Challenges, HeldFreeRollsArePaidLowestFirstWhileTheBankHasRoom)
{
    struct Row
    {
        const char* name;
        int banked;
        std::vector<std::pair<int, int>> counters;   // (counter, value)
        juce::StringArray done;
        std::vector<int> paid;
        int bankedAfter;
    };
    // Counters 10, 11 and 12 belong to the challenges of the same number, while counter 8 belongs
    // to 13. With 3 banked and three waiting, 10 and 11 fill the bank and 12 goes on waiting.
    const Row rows[] = {
        { "FIRST HOUR waits while 5 are banked", 5, { { 8, 60 } }, {}, {}, 5 },
        { "and is paid once one is spent", 4, { { 8, 60 } }, {}, { 13 }, 5 },
        { "three waiting, room for two", 3, { { 10, 3 }, { 11, 5 }, { 12, 20 } }, {}, { 10, 11 }, 5 },
        { "a done one is not paid again", 3, { { 10, 3 }, { 11, 5 }, { 12, 20 } }, { "10" }, { 11, 12 }, 5 },
        { "hat challenges are never paid here", 0, { { 0, 5 }, { 7, 10 } }, {}, {}, 0 },
        { "a counter short of its target", 0, { { 12, 19 }, { 9, 19 } }, {}, {}, 0 },
        { "counters at the ends of the int range", 0, { { 10, std::numeric_limits<int>::max() }, { 11, std::numeric_limits<int>::min() } }, {}, { 10 }, 1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        AppSettings s;
        s.freeRolls = row.banked;
        s.chDone = row.done;
        for (const auto& [counter, value] : row.counters)
            s.chStats[(size_t) counter] = value;
        EXPECT_EQ (grantSatisfiedFreeRolls (s), row.paid);
        EXPECT_EQ (s.freeRolls, row.bankedAfter);
        // A payment has to mark its challenge done, or the next call would pay it again.
        for (const auto index : row.paid)
            EXPECT_TRUE (isChallengeDone (s, index));
    }

    // Counter 9 reaching 50 while SKIN HUNTER waits with 5 banked finishes HIGH ROLLER only.
    AppSettings s;
    s.freeRolls = 5;
    s.chStats[9] = 19;
    // The full bank holds back 14, a free-roll challenge, but not 9, which gives a hat.
    EXPECT_EQ (addChallengeProgress (s, 9, 31), std::vector<int> { 9 });
    s.freeRolls = 4;
    // With a roll spent, a single further step is enough to pay the waiting one.
    EXPECT_EQ (addChallengeProgress (s, 9, 1), std::vector<int> { 14 });
}

TEST (Challenges, CountersStayBetweenZeroAndAMillionWhateverTheFileOrTheAmount)
{
    // The first two sums do not fit in an int, so the limit has to hold without wrapping to a
    // negative number. Negative results stop at 0.
    const struct { int start, amount, after; } rows[] = {
        { std::numeric_limits<int>::max(), 1, 1000000 },
        { 999999, std::numeric_limits<int>::max(), 1000000 },
        { 3, -5, 0 },
        { 0, std::numeric_limits<int>::min(), 0 },
    };
    for (const auto& row : rows)
    {
        AppSettings s;
        s.chStats[5] = row.start;
        addChallengeProgress (s, 5, row.amount);
        EXPECT_EQ (s.chStats[5], row.after) << row.start << " + " << row.amount;
    }
}

TEST (Challenges, AHatIsAvailableWithoutAChallengeOrOnceItsChallengeIsDoneOrItWasKept)
{
    // Hat 7 needs challenge 0, hat 2 challenge 9 and hat 16 challenge 8; hats 0, 1 and 17 need
    // none. Entries match as exact text, so "00" or " 0" does not stand for 0.
    const struct { int hat; juce::StringArray done, kept; bool available; } rows[] = {
        { 0, {}, {}, true },
        { 1, {}, {}, true },
        { 17, {}, {}, true },
        { 7, {}, {}, false },
        { 7, { "0" }, {}, true },
        { 7, {}, { "7" }, true },
        { 7, { "00", " 0", "0 ", "-0", "x" }, { "07", "7.0", " 7", "-7" }, false },
        { 2, { "9" }, {}, true },
        { 2, { "14" }, {}, false },   // SKIN HUNTER counts the same rolls but gives no crown
        { 16, { "8" }, {}, true },
    };
    for (const auto& row : rows)
    {
        AppSettings s;
        s.chDone = row.done;
        s.chKeptHats = row.kept;
        EXPECT_EQ (isHatAvailable (s, row.hat), row.available)
            << "hat " << row.hat << " done " << row.done.joinIntoString (",") << " kept " << row.kept.joinIntoString (",");
    }
}

TEST (Challenges, TheWornRewardHatIsKeptOnlyForAUserWithoutProgress)
{
    // One minute played or one challenge done counts as progress and stops the keeping. A hat
    // already on the list is not added twice, and hats 0 and 1 need no keeping because they are
    // free for everyone.
    const struct { int hat, minutes; juce::StringArray done, keptBefore, keptAfter; } rows[] = {
        { 2, 0, {}, {}, { "2" } },
        { 2, 1, {}, {}, {} },
        { 2, 0, { "10" }, {}, {} },
        { 2, 0, {}, { "2" }, { "2" } },
        { 2, 0, {}, { "5" }, { "5", "2" } },
        { 1, 0, {}, {}, {} },
        { 0, 0, {}, {}, {} },
    };
    for (const auto& row : rows)
    {
        AppSettings s;
        s.starzyHat = row.hat;
        s.chStats[8] = row.minutes;
        s.chDone = row.done;
        s.chKeptHats = row.keptBefore;
        keepWornHat (s);
        EXPECT_EQ (s.chKeptHats, row.keptAfter) << "hat " << row.hat << ", " << row.minutes << " minutes";
    }
}

TEST (Challenges, AHostileFileReadsAsHarmlessProgress)
{
    // The folder has to exist before the file can be written into it.
    settingsFile().getParentDirectory().createDirectory();
    settingsFile().replaceWithText ("<GLIMMERKNOLL_SETTINGS chStats=\"2147483647,-5,abc,99999999999999,7\" "
                                    "chDone=\"0;0;x;-1;15;99999999999;4\" chKeptHats=\"7;7;;abc;99\" freeRolls=\"3\"/>");
    auto s = AppSettings::createAndLoad();
    EXPECT_TRUE (addChallengeProgress (s, 0, 1).empty()) << "WARM UP is done already";
    // The huge value is cut to the limit even though its challenge is already done.
    EXPECT_EQ (s.chStats[0], 1000000);
    // This counter was not touched after loading, so -5 was already turned into 0 by the load.
    EXPECT_EQ (s.chStats[1], 0);
    // Counter 4 goes from 7 to 15, but the 4 at the end of the done list still counts, despite the
    // bad entries before it.
    EXPECT_EQ (addChallengeProgress (s, 4, 8), std::vector<int> {}) << "PEELER is listed as done";
    EXPECT_TRUE (isHatAvailable (s, 7));
    EXPECT_FALSE (isHatAvailable (s, 4));
    EXPECT_TRUE (grantSatisfiedFreeRolls (s).empty());
}

struct Rewards : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    // May be called several times in one test. The old view goes before its processor is replaced,
    // and the settings are written before the new pair reads them. Toast and notes are cleared
    // last, so nothing from the start-up is counted.
    void start (int dust, int rolls)
    {
        view.reset();
        editortest::writeSettings ([&] (AppSettings& s)
        {
            s.bootIntro = false;
            s.starDust = dust;
            s.freeRolls = rolls;
        });
        processor = editortest::makeProcessor (true);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        view->toastText.clear();
        view->toastTime = 0.0f;
        view->queuedUiNotes.clear();
    }
    void TearDown() override { view.reset(); }
    AppSettings reread() const
    {
        AppSettings s;
        s.load();
        return s;
    }
};

TEST_F (Rewards, StarDustBanksFreeRollsUpToFive)
{
    const juce::String spin ("FREE SPIN UNLOCKED!  GO TO THE SKIN LOCKER TO ROLL NOW");
    struct Row { int dust, rolls, add, dustAfter, rollsAfter; bool announced; };
    // A hundred dust buys a roll: 90 + 25 leaves 15 and one roll, and 250 buys two and leaves 50.
    // With five banked no dust is spent and it stops at 100, so 95 + 10 does not become 105.
    const Row rows[] = {
        { 90, 0, 25, 15, 1, true },
        { 0, 3, 250, 50, 5, true },
        { 95, 5, 10, 100, 5, false },
        { 40, 0, 30, 70, 0, false },
    };
    for (const auto& row : rows)
    {
        start (row.dust, row.rolls);
        view->addStarDust (row.add);
        const auto tag = juce::String (row.dust) + " + " + juce::String (row.add) + " with " + juce::String (row.rolls);
        EXPECT_EQ (view->settings.starDust, row.dustAfter) << tag;
        EXPECT_EQ (view->settings.freeRolls, row.rollsAfter) << tag;
        EXPECT_EQ (reread().starDust, row.dustAfter) << tag << ": saved";
        EXPECT_EQ (view->toastText, row.announced ? spin : juce::String()) << tag;
        // Two rolls bought in one go are announced once, so the second row has five notes as well.
        EXPECT_EQ (view->queuedUiNotes.size(), row.announced ? 5u : 0u) << tag << ": one announcement, five notes";
        if (row.announced)
        {
            EXPECT_FLOAT_EQ (view->toastTime, 5.0f);
            EXPECT_EQ (view->screenMessage, spin);
        }
    }
}

TEST_F (Rewards, ACompletedChallengeIsAnnouncedAndPaysDust)
{
    start (0, 0);
    for (int i = 0; i < 4; ++i)
        view->recordChallengeEvent (0, 1);
    EXPECT_TRUE (view->toastText.isEmpty());
    // The four steps are in memory only; the file still holds 0.
    EXPECT_EQ (reread().chStats[0], 0) << "progress that completes nothing is not saved";

    view->recordChallengeEvent (0, 1);
    const juce::String done ("CHALLENGE DONE: WARM UP  -  HAT UNLOCKED: LOUD HEADPHONES");
    EXPECT_EQ (view->toastText, done);
    EXPECT_FLOAT_EQ (view->toastTime, 4.0f);
    EXPECT_EQ (view->screenMessage, done);
    EXPECT_EQ (view->settings.starDust, 25);
    ASSERT_EQ (view->queuedUiNotes.size(), 4u);
    EXPECT_EQ (view->queuedUiNotes[3].note, 87);
    // The last of the four notes starts 0.21 s after the completion.
    EXPECT_FLOAT_EQ (view->queuedUiNotes[3].delay, 0.21f);
    const auto saved = reread();
    EXPECT_EQ (saved.chDone, juce::StringArray ("0"));
    EXPECT_EQ (saved.starDust, 25);

    // A free-roll challenge says so and still pays its dust.
    view->queuedUiNotes.clear();
    view->settings.chDone.add ("8"); // SESSION PLAYER counts as done here
    view->settings.chStats[8] = 59;
    view->recordChallengeEvent (8, 1);
    EXPECT_EQ (view->toastText, "CHALLENGE DONE: FIRST HOUR  -  FREE ROLL EARNED");
    // The dust stands at 50, below the hundred a roll costs, so this roll comes from the challenge
    // alone.
    EXPECT_EQ (view->settings.freeRolls, 1);
    EXPECT_EQ (view->settings.starDust, 50);

    // A minute that completes nothing still saves the counter.
    view->recordChallengeEvent (8, 1);
    // Unlike counter 0 above, the minute counter reaches the file without a completion.
    EXPECT_EQ (reread().chStats[8], 61);
}

TEST_F (Rewards, TwoCompletionsAtOnceGiveTwoToastsAndFiftyDust)
{
    start (0, 0);
    view->settings.chStats[9] = 19;
    view->recordChallengeEvent (9, 31); // HIGH ROLLER (50) and SKIN HUNTER (20)
    // Challenge 14 is announced after 9, so its text is the one left standing.
    EXPECT_EQ (view->toastText, "CHALLENGE DONE: SKIN HUNTER  -  FREE ROLL EARNED");
    EXPECT_EQ (view->settings.starDust, 50);
    // Four notes for each of the two completions.
    EXPECT_EQ (view->queuedUiNotes.size(), 8u);
}

TEST_F (Rewards, EveryPlayMinuteBringsDustAndCountsForTheMinuteChallenges)
{
    start (0, 0);
    // 1220 steps of 0.05 s are 61 s: enough to pass one minute despite rounding in the sum, and
    // far short of a second.
    for (int i = 0; i < 61 * 20; ++i)
        view->tickCommonSteps (0.05f);
    EXPECT_EQ (view->settings.starDust, 1);
    EXPECT_EQ (view->settings.chStats[8], 1);
    EXPECT_EQ (reread().chStats[8], 1);
}

TEST_F (Rewards, StickingAStickerCountsForStickerHands)
{
    start (0, 0);
    view->overlay.onChallengeEvent (6, 1); // the settings overlay counts through the same notifier
    EXPECT_EQ (view->settings.chStats[6], 1);
    view->findOpenShellSpots();
    // front() needs at least one slot, so this relies on the shell having an open spot.
    const auto& slot = view->pad.stickerSlots.front();
    view->dropSticker (7, { slot.x, slot.y });
    EXPECT_EQ (view->settings.chStats[3], 1);
}
} // namespace
