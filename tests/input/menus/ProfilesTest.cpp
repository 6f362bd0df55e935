/*
 * Drives a real main view through its player profiles and compares the result with the settings
 * loaded back from disk. The fixture writes a settings file, builds the processor and then the
 * view on it; a test changes the look in the view's settings in memory, calls one view method and
 * loads the file anew. Most profile tests turn on the difference between the current look (shell,
 * skin seed, stick cap, stickers) and the copy stored in each profile. Name cleaning is also
 * checked directly, and the last two tests use the same fixture for the four-view shuffle and the
 * hit test around the sticks.
 */
#include <gtest/gtest.h>

#include <set>

#include "input/menus/ControllerProfiles.h"
#include "support/TestEnvironment.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/screen/ScreenVisuals.h"

namespace
{
// Fills the five fields given and leaves the others, such as the icon, at their defaults.
ControllerProfile makeProfile (const char* name, int shell, int seed, int cap, juce::StringArray stickers)
{
    ControllerProfile p;
    p.name = name;
    p.shell = shell;
    p.seed = seed;
    p.cap = cap;
    p.stickers = std::move (stickers);
    return p;
}

// Two or three players with looks of their own, written before the view starts; every check reads the file again.
class Profiles : public ::testing::Test
{
protected:
    // Needs count from 0 to 3 and, when count is above 0, active below count, because both index
    // the local array unchecked.
    void start (int count, int active = 0)
    {
        editortest::writeSettings ([count, active] (AppSettings& s)
        {
            s.bootIntro = false;
            const ControllerProfile all[] = { makeProfile ("ANNA", 3, 111, 2, { "7:512.5:233.0:-0.118:38.0" }),
                                              makeProfile ("BEN", 5, 222, 4, {}),
                                              makeProfile ("CARL", 7, 333, -1, { "9:600.0:240.0:0.0:30.0" }) };
            for (int i = 0; i < count; ++i)
                s.profiles.push_back (all[i]);
            s.activeProfile = active;
            if (count > 0)
            {
                // The current look starts equal to the active profile's stored one, so a
                // difference seen later comes from the test's own changes.
                s.shell = all[active].shell;
                s.skinSeed = all[active].seed;
                s.stickCap = all[active].cap;
                s.customStickers = all[active].stickers;
            }
        });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
    }

    // The view was built on the processor, so it goes first. Tests also call this by hand to start
    // again with other settings; the second call by the framework then finds null pointers and
    // does nothing.
    void TearDown() override
    {
        view.reset();
        processor.reset();
    }

    /** The current look changed by the player since the last store. */
    void wearOtherLook()
    {
        // Changes the settings in memory and does not save. Seed 999 belongs to none of the three
        // players, so wherever it turns up on disk, this look was stored there.
        view->settings.shell = 12;
        view->settings.skinSeed = 999;
        view->settings.stickCap = 6;
        view->settings.customStickers = { "3:480.0:250.0:0.1:40.0" };
    }

    static AppSettings onDisk() { return AppSettings::createAndLoad(); }

    // Declared before the view so that implicit destruction, which runs in reverse, also ends the
    // view first.
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
};
}

TEST_F (Profiles, StartUpCreatesPlayerOneFromTheCurrentLookOnlyWhenThereIsNone)
{
    editortest::writeSettings ([] (AppSettings& s)
    {
        s.bootIntro = false;
        s.shell = 4;
        s.skinSeed = 4242;
        s.stickCap = 3;
        s.customStickers = { "7:512.5:233.0:-0.118:38.0" };
    });
    processor = editortest::makeProcessor (false);
    view = std::make_unique<QSMainView> (*processor);
    auto disk = onDisk();
    ASSERT_EQ (disk.profiles.size(), 1u);
    EXPECT_EQ (disk.profiles[0], makeProfile ("PLAYER 1", 4, 4242, 3, { "7:512.5:233.0:-0.118:38.0" }));
    EXPECT_EQ (disk.activeProfile, 0);

    // The first view is gone before the second is built, which then starts from a file that
    // already holds one profile.
    view.reset();
    view = std::make_unique<QSMainView> (*processor);
    EXPECT_EQ (onDisk().profiles.size(), 1u) << "a second start adds nothing";
}

TEST_F (Profiles, SwitchingStoresTheOldLookAppliesTheNewOneAndSaves)
{
    start (3, 0);
    wearOtherLook();
    view->switchProfile (2);

    auto disk = onDisk();
    EXPECT_EQ (disk.activeProfile, 2);
    EXPECT_EQ (disk.profiles[0], makeProfile ("ANNA", 12, 999, 6, { "3:480.0:250.0:0.1:40.0" })) << "stored on leaving";
    // From here the current look must be CARL's: 7, 333, -1 and his one sticker.
    EXPECT_EQ (disk.shell, 7);
    EXPECT_EQ (disk.skinSeed, 333);
    EXPECT_EQ (disk.stickCap, -1);
    EXPECT_EQ (disk.customStickers, juce::StringArray ({ "9:600.0:240.0:0.0:30.0" }));
    EXPECT_EQ (view->screenMessage, "PROFILE: CARL");
    // Stops the test here if the queue is empty, since back() on an empty container is undefined.
    ASSERT_FALSE (view->queuedUiNotes.empty());
    EXPECT_EQ (view->queuedUiNotes.back().note, 83);
    EXPECT_FLOAT_EQ (view->queuedUiNotes.back().delay, 0.08f);

    // Out-of-range indices change nothing.
    for (int bad : { 3, -1, 100 })
    {
        // Cleared on each round, or the text left by the switch to CARL would hide whether a bad
        // index sets a message. Index 3 is the first one past the three profiles.
        view->screenMessage = {};
        view->switchProfile (bad);
        EXPECT_EQ (onDisk().activeProfile, 2) << bad;
        EXPECT_TRUE (view->screenMessage.isEmpty()) << bad;
    }

    // Re-opening the active profile puts its stored look back: the changes since are dropped.
    wearOtherLook();
    view->switchProfile (2);
    disk = onDisk();
    EXPECT_EQ (disk.shell, 7);
    // Seed 333 and not 999: switching to the profile already active skips the store that leaving a
    // profile does.
    EXPECT_EQ (disk.profiles[2].seed, 333);
}

TEST_F (Profiles, NewProfileStoresTheOldOneAndStopsAtEight)
{
    start (2, 1);
    wearOtherLook();
    view->addProfile();

    auto disk = onDisk();
    ASSERT_EQ (disk.profiles.size(), 3u);
    EXPECT_EQ (disk.activeProfile, 2);
    EXPECT_EQ (disk.profiles[1].seed, 999) << "BEN kept what he wore";
    const auto& fresh = disk.profiles[2];
    EXPECT_EQ (fresh.name, "PLAYER 3");
    EXPECT_EQ (fresh.icon, 2);
    EXPECT_EQ (fresh.shell, profiles::newProfileShell);
    EXPECT_EQ (fresh.cap, -1);
    EXPECT_TRUE (fresh.stickers.isEmpty());
    EXPECT_EQ (disk.shell, profiles::newProfileShell);
    // The new seed has no fixed expected value; the current look just has to carry the same one.
    EXPECT_EQ (disk.skinSeed, fresh.seed);
    EXPECT_EQ (view->screenMessage, "PROFILE: PLAYER 3");

    // Five more calls take the list from three to eight; the call after the loop has to add
    // nothing.
    while (view->settings.profiles.size() < 8)
        view->addProfile();
    view->addProfile();
    disk = onDisk();
    EXPECT_EQ (disk.profiles.size(), 8u);
    EXPECT_EQ (disk.profiles[7].name, "PLAYER 8");
    EXPECT_EQ (disk.profiles[7].icon, 7);
}

TEST_F (Profiles, DeleteSwitchesToTheNeighbourWithoutGivingItTheDeletedLook)
{
    // active is the index deleted and left the index active afterwards. Deleting 0 or 1 keeps the
    // index, as the next player moves into it; deleting 2 leaves no such index, so it falls back
    // to 1, BEN.
    struct Row { int active; int left; const char* names; const char* now; };
    const Row rows[] = {
        { 0, 0, "BEN,CARL", "" },
        { 1, 1, "ANNA,CARL", "" },
        { 2, 1, "ANNA,BEN", "" },
    };
    for (const auto& row : rows)
    {
        TearDown();
        start (3, row.active);
        wearOtherLook(); // the look of the profile being deleted
        view->deleteActiveProfile();
        const auto disk = onDisk();
        juce::StringArray names;
        for (const auto& p : disk.profiles)
            names.add (p.name);
        EXPECT_EQ (names.joinIntoString (","), row.names) << row.active;
        EXPECT_EQ (disk.activeProfile, row.left) << row.active;
        const auto& now = disk.profiles[(size_t) row.left];
        EXPECT_NE (now.seed, 999) << "the neighbour kept its own look";
        EXPECT_EQ (disk.skinSeed, now.seed) << row.active;
        EXPECT_EQ (view->screenMessage, "PROFILE: " + now.name);
    }

    TearDown();
    start (1, 0);
    view->deleteActiveProfile();
    EXPECT_EQ (onDisk().profiles.size(), 1u) << "the last profile stays";
}

TEST_F (Profiles, RenameStoresACleanUpperCaseNameOrKeepsTheOldOne)
{
    start (2, 1);
    struct Row { const char* typed; const char* stored; };
    // Rows run in order on one view, so the last three, with nothing usable typed, expect the name
    // the fifth row left. Names are cut at 16 characters: "player number seventeen" ends at SE,
    // while "fifteen chars  x" has exactly 16 and keeps its inner double space. The literal before
    // "d" is split because \x01d would be read as one hex escape.
    const Row rows[] = {
        { "abc", "ABC" },
        { "  zoe  ", "ZOE" },
        { "a\tb\nc\x01" "d", "ABCD" },
        { "player number seventeen", "PLAYER NUMBER SE" },
        { "fifteen chars  x", "FIFTEEN CHARS  X" },
        { "", "FIFTEEN CHARS  X" },
        { "   ", "FIFTEEN CHARS  X" },
        { "\x1b\x7f", "FIFTEEN CHARS  X" },
    };
    for (const auto& row : rows)
    {
        view->renameActiveProfile (row.typed);
        const auto disk = onDisk();
        EXPECT_EQ (disk.profiles[1].name, row.stored) << row.typed;
        EXPECT_EQ (disk.profiles[0].name, "ANNA");
    }
    // The profile panel's name box goes through the same rule.
    view->profilePanel.onNameChanged (juce::String ("m") + juce::String::charToString (0x2028) + "ix");
    // U+2028, the Unicode line separator, is dropped just as the tab and newline are above.
    EXPECT_EQ (onDisk().profiles[1].name, "MIX");

    // Past the end of the two profiles, so the rename has no target and must leave both names
    // alone.
    view->settings.activeProfile = 5;
    view->renameActiveProfile ("nobody");
    for (const auto& p : onDisk().profiles)
        EXPECT_NE (p.name, "NOBODY");
}

// A stored name is upper case in every script that has capitals, whatever the C library's locale.
TEST (ProfileNames, EveryLetterWithACapitalTakesIt)
{
    struct Row { const char* typed; const char* stored; };
    const Row rows[] = {
        { u8"Zo\u00eb", u8"ZO\u00cb" },
        { u8"\u00e9lodie \u00e7a", u8"\u00c9LODIE \u00c7A" },
        { u8"\u0142\u00f3d\u017a", u8"\u0141\u00d3D\u0179" },
        { u8"\u00ff\u0101\u0133", u8"\u0178\u0100\u0132" },
        { u8"Nguy\u1ec5n", u8"NGUY\u1ec4N" },
        { u8"\u03c3\u03bf\u03c6\u03af\u03b1\u03c2", u8"\u03a3\u039f\u03a6\u038a\u0391\u03a3" },
        { u8"\u043d\u0430\u0442\u0430\u0448\u0430 \u0451\u0436", u8"\u041d\u0410\u0422\u0410\u0428\u0410 \u0401\u0416" },
        { u8"\uff5a\uff4f\uff45", u8"\uff3a\uff2f\uff25" },
        { u8"stra\u00dfe", u8"STRA\u00dfE" },                    // no single capital: kept
        { u8"\u3055\u304f\u3089 2 \u00f7 r2-d2!", u8"\u3055\u304f\u3089 2 \u00f7 R2-D2!" },
    };
    for (const auto& row : rows)
    {
        // Decoded explicitly as UTF-8, because a juce::String made from a plain char pointer
        // expects ASCII.
        const auto typed = juce::String (juce::CharPointer_UTF8 (row.typed));
        EXPECT_EQ (profiles::cleanName (typed), juce::String (juce::CharPointer_UTF8 (row.stored))) << row.typed;
    }
}

TEST_F (Profiles, ShufflePicksFourDifferentViewsAndNamesTheFirst)
{
    start (1);
    // Repeated because one shuffle could give four different views by chance.
    for (int round = 0; round < 20; ++round)
    {
        view->shuffleQuadViews();
        const auto disk = onDisk();
        // A set drops duplicates, so a size of 4 means four distinct views.
        std::set<int> seen (disk.quadViews.begin(), disk.quadViews.end());
        EXPECT_EQ (seen.size(), 4u);
        for (int v : disk.quadViews)
            EXPECT_TRUE (v >= 0 && v < screenViewCount);
        EXPECT_EQ (view->screenMessage, "4-UP: " + juce::String (screenViewNames[disk.quadViews[0]]) + " + 3 MORE");
        EXPECT_FLOAT_EQ (view->screenGlitch, 0.3f);
    }
}

TEST_F (Profiles, PadControlsAreHitWithinSeventyEightPixelsOfAStick)
{
    start (1);
    view->setBounds (0, 0, 1320, 990);
    // Takes a point in view coordinates and converts it to those of the component the event is
    // sent to, since a mouse event's position is relative to its component.
    auto eventAt = [this] (juce::Component* on, juce::Point<float> viewPoint)
    {
        const auto local = on->getLocalPoint (view.get(), viewPoint);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, on, on, juce::Time::getCurrentTime(), local, juce::Time::getCurrentTime(), 1,
                                 false);
    };
    const juce::Point<float> below (0.0f, 1.0f);
    for (const auto& centre : { juce::Point<float> (470.0f, 525.0f), juce::Point<float> (850.0f, 525.0f) })
    {
        // The limit is exclusive: 77 px below a stick's centre hits, 78 px misses.
        EXPECT_TRUE (view->hitsPadControl (eventAt (&view->pad, centre + below * 77.0f)));
        EXPECT_FALSE (view->hitsPadControl (eventAt (&view->pad, centre + below * 78.0f)));
    }
    const auto knob = view->knobs[0].getBounds().toFloat();
    // A knob also reacts slightly outside its bounds, here 5 px to the left.
    EXPECT_TRUE (view->hitsPadControl (eventAt (&view->pad, { knob.getX() - 5.0f, knob.getCentreY() })));
    EXPECT_FALSE (view->hitsPadControl (eventAt (view.get(), { 470.0f, 525.0f }))) << "the view itself does not count";
}
