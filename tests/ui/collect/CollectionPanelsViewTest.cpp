/*
 * Drives the two panels and the meter the way a user would, through click callbacks, pad presses
 * and stick movement, and reads the result from the panel, the pad's preview state and the
 * settings. Each test seeds the settings file through CollectionView::start, which builds the view
 * and lets the pad connect. Opening a panel, previewing, wearing and deleting are then checked as
 * one sequence, so later steps depend on the selection earlier ones left. The last test calls the
 * view's actions directly and compares the challenge counters before and after.
 */
#include <gtest/gtest.h>

#include "engine/ParameterIds.h"
#include "settings/DataFolder.h"
#include "skins/model/SkinNames.h"
#include "support/GalleryFiles.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/pictures/SkinPictures.h"

// The main view's side of the challenges panel, the button-set locker and the star dust meter: the real view with
// a fake pad, its clock stepping 10 ms per frame.

namespace
{
struct CollectionView : editortest::PadFedView
{
    CollectionView() { nowMs = 500000.0; }

    // Writes the common settings, then applies the test's own change, which may therefore override
    // them. Calling it again within one test starts over with a new set of settings.
    void start (std::function<void (AppSettings&)> change = {})
    {
        startView (true, [&change] (AppSettings& s)
        {
            s.bootIntro = false;
            s.gamepad = true;
            s.tourDone = true;
            if (change)
                change (s);
        });
        tick (2);   // the pad shows up
    }

    // Reads the settings file afresh, so a check on it proves that the change reached the disk.
    static AppSettings saved()
    {
        AppSettings s;
        s.load();
        return s;
    }

};

TEST_F (CollectionView, TheMeterShowsTheDustTowardTheNextRollAndOpensTheChallenges)
{
    start();
    auto& meter = view->starDustMeter;
    ASSERT_TRUE (meter.percent && meter.freeRolls && meter.onClick);
    // The percentage is the dust plus the share of the current minute: 40 + 30/60 = 40.5. The
    // seconds count for one minute at most, so 200 s gives 41, and negative ones count as nothing.
    // The sum stops at 100, and a full bank of five rolls shows 100 whatever the dust.
    const struct { int dust; float seconds; int rolls; float percent; } rows[] = {
        { 40, 30.0f, 0, 40.5f }, { 40, 0.0f, 2, 40.0f }, { 40, 200.0f, 0, 41.0f }, { 99, 45.0f, 4, 99.75f },
        { 100, 30.0f, 4, 100.0f }, { 10, 0.0f, 5, 100.0f }, { 0, -3.0f, 0, 0.0f },
    };
    for (const auto& row : rows)
    {
        view->settings.starDust = row.dust;
        view->settings.freeRolls = row.rolls;
        view->starDustSeconds = row.seconds;
        EXPECT_FLOAT_EQ (meter.percent(), row.percent) << row.dust << " % and " << row.seconds << " s, " << row.rolls << " rolls";
        EXPECT_EQ (meter.freeRolls(), row.rolls);
    }

    auto& panel = view->challengesPanel;
    // Both are moved off their starting values to show that opening the panel resets them.
    panel.scroll = 300.0f;
    panel.selected = 7;
    meter.onClick();
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), view->getLocalBounds());
    EXPECT_EQ (panel.accentColour, view->lookRecord.skinColour);
    EXPECT_EQ (panel.selected, 0);
    EXPECT_FLOAT_EQ (panel.scroll, 0.0f);
    EXPECT_TRUE (panel.isTimerRunning());
}

TEST_F (CollectionView, ThePadMovesAndClosesTheChallenges)
{
    start();
    using namespace PadButton;
    auto& panel = view->challengesPanel;
    view->openChallenges();
    // From row 0 the cursor goes to 1, 2 and back to 1.
    press (dpadDown);
    press (dpadDown);
    press (dpadUp);
    EXPECT_EQ (panel.selected, 1);
    press (east);
    EXPECT_FALSE (panel.isVisible());

    view->openChallenges();
    // The qualifier is needed: inside a fixture test the plain name start finds the member
    // function CollectionView::start before the button.
    press (PadButton::start);
    EXPECT_FALSE (panel.isVisible());
}

TEST_F (CollectionView, TheButtonsTileOpensTheLockerAndThePadPreviewsWearsAndPutsBack)
{
    start ([] (AppSettings& s) { s.buttonStyles = { "18:1234", "3:0", "18:77" }; s.buttonStylesSeen = true; });
    using namespace PadButton;
    auto& panel = view->buttonsPanel;
    auto& pad = view->pad;
    view->overlay.openPage (0);
    ASSERT_TRUE (view->overlay.isOpen());

    view->collectionButtons[QSMainView::buttonsButton].onClick();
    EXPECT_TRUE (panel.isVisible());
    EXPECT_FALSE (view->overlay.isOpen()) << "the settings overlay closes for the locker";
    EXPECT_EQ (panel.getBounds(), view->getLocalBounds());
    EXPECT_EQ (panel.accentColour, view->lookRecord.skinColour);
    EXPECT_TRUE (panel.snapshot.isValid());
    // Opening the locker alone puts no preview on the controller; moving the selection does.
    EXPECT_FALSE (pad.skinPreviewOn);

    // Cell 0 comes before the saved sets, so cell 1 shows the first of them.
    press (dpadRight);
    EXPECT_EQ (panel.selection, 1);
    EXPECT_TRUE (pad.skinPreviewOn);
    EXPECT_EQ (pad.skinPreviewTint, skinTintColour ("18:1234"));
    // The grid is two cells wide, so one step down goes from 1 to 3, the third saved set.
    press (dpadDown);
    EXPECT_EQ (panel.selection, 3);
    EXPECT_EQ (pad.skinPreviewTint, skinTintColour ("18:77"));

    press (south);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (view->settings.buttonStyle, "18:77");
    EXPECT_EQ (saved().buttonStyle, "18:77");
    EXPECT_TRUE (pad.skinPreviewOn) << "the controller keeps wearing it";

    // Opened again: a preview put back with B restores the worn set.
    view->openButtonsPanel();
    // The locker opens with the worn set selected, here the third one in cell 3.
    EXPECT_EQ (panel.selection, 3);
    press (dpadLeft);
    EXPECT_EQ (pad.skinPreviewTint, skinTintColour ("3:0"));
    press (east);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (pad.skinPreviewTint, skinTintColour ("18:77"));
    EXPECT_EQ (view->settings.buttonStyle, "18:77");

    // X twice deletes the selected set; the stick steps too.
    view->openButtonsPanel();
    // The stick is held for one frame and then centred for another, so it makes a single step and
    // does not disturb the presses that follow.
    reading.leftX = 1.0f;
    tick();
    reading.leftX = 0.0f;
    tick();
    EXPECT_EQ (panel.selection, 4) << "the stick moves the cursor right, onto the first empty cell";
    // Back from the empty cell 4 to the worn set in cell 3. The first press of X arms the deletion
    // and the second carries it out, which also takes the set off the controller.
    press (dpadLeft);
    press (west);
    press (west);
    EXPECT_EQ (view->settings.buttonStyles, (juce::StringArray { "18:1234", "3:0" }));
    EXPECT_TRUE (view->settings.buttonStyle.isEmpty()) << "the worn set was deleted";
    EXPECT_FALSE (pad.skinPreviewOn);
}

TEST_F (CollectionView, TheWornSetIsOnTheButtonsFromTheStart)
{
    // A rolled skin and a plain finish both go on the buttons; an empty entry and one that is no
    // set leave them as they are.
    const struct { const char* worn; bool on; } rows[] = { { "18:1234", true }, { "5:0", true }, { "", false }, { "abc", false } };
    for (const auto& row : rows)
    {
        start ([&row] (AppSettings& s) { s.buttonStyle = row.worn; });
        EXPECT_EQ (view->pad.skinPreviewOn, row.on) << row.worn;
        if (row.on)
            EXPECT_EQ (view->pad.skinPreviewTint, skinTintColour (row.worn)) << row.worn;
    }
}

TEST_F (CollectionView, SetNamesAndSetsThatNameNoSkin)
{
    start ([] (AppSettings& s)
    {
        // Broken entries of several kinds: no colon, a finish past the last one, a negative finish
        // with a seed that is no number, a missing seed, a seed too large for 32 bits, and a
        // repeated set.
        s.buttonStyles = { "abc", "99:5", "-3:x", "18:", "18:99999999999", "3:0", "18:7", "18:7" };
        s.buttonStylesSeen = true;
        s.buttonStyle = "99:5";
    });
    // After 18 the second number is a seed and the skin's name is used. Otherwise the finish is
    // named, held within 0 to 20: 99 becomes 20 and -3 becomes 0, and text without a number reads
    // as 0.
    const struct { const char* set; juce::String name; } rows[] = {
        { "18:7", translateSkinName (skinName (7)) },
        { "3:0", shellFinishName (3) },
        { "99:5", shellFinishName (20) },
        { "-3:x", shellFinishName (0) },
        { "abc", shellFinishName (0) },
    };
    for (const auto& row : rows)
        EXPECT_EQ (view->buttonSetName (row.set), row.name) << row.set;

    // Every thumbnail is asked for, one render per 35 ms; the locker paints them all without harm.
    auto& panel = view->buttonsPanel;
    view->openButtonsPanel();
    // The first slot is no saved set, so eight slots for eight entries mean that one entry gets
    // none of its own; 18:7 is listed twice.
    EXPECT_EQ (panel.slots.size(), 8);
    for (int i = 0; i < 20; ++i)
    {
        // 40 ms per round exceeds the render gap, so each tick by hand may render again, and 20
        // rounds are more than the slots need.
        nowMs += 40.0;
        panel.timerCallback();
    }
    panel.stopTimer();
    const auto picture = testenv::renderComponent (*view);
    EXPECT_TRUE (picture.isValid());
    for (int i = 1; i < panel.slots.size(); ++i)
        EXPECT_FALSE (view->buttonSetPicture (panel.slots[i]).isNull()) << panel.slots[i];
    EXPECT_GE (panel.cellPictures.size(), 6u);
    panel.close (false);
}

TEST_F (CollectionView, EachCountedActionFeedsItsOwnCounter)
{
    start();
    auto& v = *view;
    // Counter -1 matches no index, so those rows demand that all 16 counters stay put. Stepping
    // the era counts in both directions while its button does not, and of the two switches just
    // ALL FX counts.
    const struct { const char* action; std::function<void()> run; int counter; } rows[] = {
        { "FX switch", [&v] { v.toggleBoolParameter (qsParamId::fxAll, "ALL FX"); }, 0 },
        { "era step", [&v] { v.stepEra (1); }, 1 },
        { "era step back", [&v] { v.stepEra (-1); }, 1 },
        { "recording started", [&v] { v.toggleRecording(); }, 5 },
        { "VIBE", [&v] { v.rollVibe(); }, 6 },
        { "factory preset", [&v] { v.loadFactoryPreset (0); }, 12 },
        { "era button", [&v] { v.eraButtonClicked (2); }, -1 },
        { "another switch", [&v] { v.toggleBoolParameter (qsParamId::accurate, "ACCURACY"); }, -1 },
    };
    for (const auto& row : rows)
    {
        // A copy and not a reference, since the action changes the array it is compared with.
        const auto before = v.settings.chStats;
        row.run();
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ (v.settings.chStats[(size_t) c], before[(size_t) c] + (c == row.counter ? 1 : 0))
                << row.action << ", counter " << c;
    }

    // Five switches in all finish WARM UP and announce its hat.
    for (int i = 0; i < 4; ++i)
        v.toggleBoolParameter (qsParamId::fxAll, "ALL FX");
    // The table's first row already counted one switch, so four more reach the target of five;
    // switching off counts as well as switching on.
    EXPECT_TRUE (isChallengeDone (v.settings, 0));
    EXPECT_TRUE (v.toastText.startsWith ("CHALLENGE DONE: WARM UP")) << v.toastText;
    EXPECT_EQ (saved().chDone, juce::StringArray ("0"));
}
} // namespace
