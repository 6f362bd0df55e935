/*
 * Checks how counted actions turn into rewards, first in the progress function on bare settings
 * and then through the main view. addChallengeProgress raises a counter and returns the indices of
 * the challenges this completes; recordChallengeEvent announces them with a toast and notes and
 * pays star dust, and addStarDust turns each full 100 into a free roll while the bank has room.
 * The Rewards tests seed the settings file, build a processor and a view, act on the view, and
 * compare its live settings with a fresh load.
 */
#include <gtest/gtest.h>

#include "ui/collect/Challenges.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

namespace
{
TEST (Challenges, ProgressCompletesOnceAndHoldsFreeRollsWhileTheBankIsFull)
{
    AppSettings s;
    // chStats has a slot 13, yet progress for it is refused just like progress for a negative
    // index.
    EXPECT_TRUE (addChallengeProgress (s, 13, 5).empty());
    EXPECT_TRUE (addChallengeProgress (s, -1, 5).empty());
    EXPECT_EQ (s.chStats[13], 0);

    EXPECT_TRUE (addChallengeProgress (s, 0, 4).empty());
    EXPECT_EQ (addChallengeProgress (s, 0, 1), std::vector<int> { 0 });
    EXPECT_TRUE (addChallengeProgress (s, 0, 10).empty()) << "a done challenge is never returned again";

    // 59 + 1 reaches the target of 60, but this challenge pays a free roll and the bank holds
    // five, so it stays open. With four banked, the next event completes it and the same call adds
    // the fifth roll.
    s.chStats[8] = 59;
    s.freeRolls = 5;
    EXPECT_TRUE (addChallengeProgress (s, 8, 1).empty()) << "FIRST HOUR waits for room in the bank";
    s.freeRolls = 4;
    EXPECT_EQ (addChallengeProgress (s, 8, 1), std::vector<int> { 13 });
    EXPECT_EQ (s.freeRolls, 5);

    // 19 + 31 = 50 passes the target of 20 and meets the one of 50 in a single call; the indices
    // come back in ascending order.
    s.chStats[9] = 19;
    s.freeRolls = 2;
    EXPECT_EQ (addChallengeProgress (s, 9, 31), (std::vector<int> { 9, 14 }));

    // 999999 + 5 would be 1000004, so the counter stops at its cap of 1000000.
    s.chStats[6] = 999999;
    addChallengeProgress (s, 6, 5);
    EXPECT_EQ (s.chStats[6], 1000000);
}

struct Rewards : ::testing::Test
{
    // Declared before the view, which is built on a reference to it, so that the view is destroyed
    // first.
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;

    void start (int dust, int rolls)
    {
        // The old view goes first: a closing view saves its settings, which would overwrite the
        // ones written next, and it still refers to the processor replaced below.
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
        // Whatever building the view announced is dropped, so the tests see just the toasts and
        // notes of their own actions.
        view->toastText.clear();
        view->toastTime = 0.0f;
        view->queuedUiNotes.clear();
    }
    void TearDown() override { view.reset(); }
    // Loads the settings from disk, which shows whether a change was saved and not just made in
    // memory.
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
    // 90 + 25 = 115 gives one roll and leaves 15. 250 gives two rolls at once, taking the bank
    // from 3 to 5 with 50 left. With a full bank 95 + 10 stops at 100 and announces nothing.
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
    EXPECT_EQ (reread().chStats[0], 0) << "progress that completes nothing is not saved";

    view->recordChallengeEvent (0, 1);
    const juce::String done ("CHALLENGE DONE: WARM UP  -  HAT UNLOCKED: LOUD HEADPHONES");
    EXPECT_EQ (view->toastText, done);
    EXPECT_FLOAT_EQ (view->toastTime, 4.0f);
    EXPECT_EQ (view->screenMessage, done);
    EXPECT_EQ (view->settings.starDust, 25);
    ASSERT_EQ (view->queuedUiNotes.size(), 4u);
    EXPECT_EQ (view->queuedUiNotes[3].note, 87);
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
    EXPECT_EQ (view->settings.freeRolls, 1);
    EXPECT_EQ (view->settings.starDust, 50);

    // A minute that completes nothing still saves the counter.
    view->recordChallengeEvent (8, 1);
    EXPECT_EQ (reread().chStats[8], 61);
}

TEST_F (Rewards, TwoCompletionsAtOnceGiveTwoToastsAndFiftyDust)
{
    // One event completes both: 2 x 25 dust and 2 x 4 notes, while the toast text keeps the later
    // of the two.
    start (0, 0);
    view->settings.chStats[9] = 19;
    view->recordChallengeEvent (9, 31); // HIGH ROLLER (50) and SKIN HUNTER (20)
    EXPECT_EQ (view->toastText, "CHALLENGE DONE: SKIN HUNTER  -  FREE ROLL EARNED");
    EXPECT_EQ (view->settings.starDust, 50);
    EXPECT_EQ (view->queuedUiNotes.size(), 8u);
}

TEST_F (Rewards, EveryPlayMinuteBringsDustAndCountsForTheMinuteChallenges)
{
    start (0, 0);
    // 1220 steps of 0.05 s make 61 s; the spare second keeps rounding in the summed floats from
    // missing the minute, and a second minute is still far off.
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
    // front() needs at least one slot, so the scan above has to find open room on the shell first.
    const auto& slot = view->pad.stickerSlots.front();
    view->dropSticker (7, { slot.x, slot.y });
    EXPECT_EQ (view->settings.chStats[3], 1);
}
} // namespace
