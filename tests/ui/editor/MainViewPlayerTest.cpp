/*
 * Runs the main view without a window and calls its entry points directly: pad actions, page and
 * library button routes, touchpad lock codes and the player's callbacks. Each test then reads the
 * effect back from the player, the processor, the message on the screen or the reloaded settings.
 * The view is built on the processor and owns the player, so all three are looked at as one chain
 * from button to sound. Steps within a test build on each other: a row selected or a song started
 * by one press is what the next press acts on.
 */
#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include "engine/MediaTestSupport.h"
#include "support/MessagePump.h"
#include "support/TestEnvironment.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

// The main view's part of the music player: its callbacks, pad actions, and the pad on the MEDIA page and in the
// open library, in both deliverables.
namespace
{
class MainViewPlayer : public ::testing::TestWithParam<bool>   // true: the standalone program
{
protected:
    void SetUp() override
    {
        editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; });
        processor = editortest::makeProcessor (GetParam());
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        folder = mediatest::freshFolder ("main-view-player");
    }

    // The view holds on to the processor it was built on, so it has to go first; playback is
    // stopped while both still exist.
    void TearDown() override
    {
        processor->setMediaPlaying (false);
        view.reset();
        processor.reset();
    }

    // Returns the path even if writing fails, since gtest's ASSERT macros cannot be used in a
    // function that returns a value; the failure is still reported.
    juce::String wav (const juce::String& name)
    {
        const auto file = folder.getChildFile (name);
        juce::WavAudioFormat format;
        EXPECT_TRUE (mediatest::writeToneFile (file, format, 8000.0, 1, 16, 0.25));
        return file.getFullPathName();
    }

    MusicPlayer& player() { return view->player; }

    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    juce::File folder;
};
}

TEST_P (MainViewPlayer, PadActionsOpenThePlayerAndPlay)
{
    namespace A = PadActions;
    // The same action opens and closes: the first call opens the big player, the second shuts both
    // bar and library.
    view->runPadAction (A::mediaPlayer);
    EXPECT_TRUE (player().isBigOpen());
    EXPECT_NE (AppSettings::createAndLoad().featuresUsed & 0x100, 0) << "the feature bit is saved";
    view->runPadAction (A::mediaPlayer);
    EXPECT_FALSE (player().barOpen);
    EXPECT_FALSE (player().libraryOpen);

    // The player is closed by now, so this also shows that playing does not need it open. With
    // nothing chosen before, playing starts at entry 0.
    view->runPadAction (A::playPause);
    EXPECT_EQ (player().currentIndex, 0);
    EXPECT_TRUE (processor->isMediaPlaying());
    view->runPadAction (A::playPause);
    EXPECT_FALSE (processor->isMediaPlaying());
}

TEST_P (MainViewPlayer, ImportsAreSavedAndTheSearchComesFromTheKeyboard)
{
    const auto path = wav ("Kessa - Neon Harbour.wav");
    player().importAudioFiles ({ path }, true);
    EXPECT_EQ (view->screenMessage, "ADDED 1 FILES");
    EXPECT_EQ (AppSettings::createAndLoad().tracks, juce::StringArray (path)) << "saved at once";

    // Scroll and selection are moved off their resting values first, otherwise the zeros and the
    // -1 below would prove nothing.
    player().scrollShown = player().scrollTarget = 40.0f;
    player().selectedIndex = 3;
    ASSERT_TRUE (player().onSearchRequested);
    player().onSearchRequested();
    EXPECT_EQ (view->keyboard.title, "SEARCH");
    ASSERT_TRUE (view->keyboard.onDone);
    // The spaces around the word must be gone from the stored search text.
    view->keyboard.onDone ("  harbour ");
    testenv::pumpMessages (50);
    EXPECT_EQ (player().searchText, "harbour");
    EXPECT_EQ (player().selectedIndex, -1);
    EXPECT_EQ (player().scrollTarget, 0.0f);
    EXPECT_EQ (player().scrollShown, 0.0f);
}

TEST_P (MainViewPlayer, ThePadOnTheMediaPageAndInTheLibrary)
{
    // The two files land behind the built-in entries, at radioCount and radioCount + 1.
    player().importAudioFiles ({ wav ("one.wav"), wav ("two.wav") }, false);
    view->showPage (3);
    ASSERT_TRUE (view->mediaPage.isVisible());
    using namespace PadButton;

    // The play screen's buttons.
    view->mediaPage.selectedRow = 10;
    // Right jumps from anywhere among the built-in entries to the first of the user's files, and
    // left jumps back to the top; neither moves by a single row.
    EXPECT_TRUE (view->routeMediaPageButton (dpadRight));
    EXPECT_EQ (view->mediaPage.selectedRow, MusicPlayer::radioCount);
    EXPECT_TRUE (view->routeMediaPageButton (dpadLeft));
    EXPECT_EQ (view->mediaPage.selectedRow, 0);
    EXPECT_TRUE (view->routeMediaPageButton (west));
    EXPECT_TRUE (processor->isMediaPlaying()) << "X plays or pauses";
    EXPECT_EQ (view->screenMessage, "PLAYING: SAVE ROOM");

    // The touchpad lock's codes: 2 / 3 jump, 6 (X) plays or pauses.
    view->enterZones (1);
    view->handleTouchpadLockInput (3);
    EXPECT_EQ (view->mediaPage.selectedRow, MusicPlayer::radioCount);
    view->handleTouchpadLockInput (6);
    EXPECT_FALSE (processor->isMediaPlaying());
    EXPECT_EQ (view->screenMessage, "PAUSED");
    // Code 3 has only moved the selection; playing moves to that row with this press.
    view->handleTouchpadLockInput (4);
    EXPECT_EQ (player().currentIndex, MusicPlayer::radioCount) << "A plays the selected row";
    view->leaveZones (true);

    // The open library takes the pad first.
    EXPECT_FALSE (view->musicPanelTakesPad());
    // The flags are set by hand, so the player is given 100 x 0.05 = 5 s of its own time to finish
    // opening before it is asked about the pad.
    player().barOpen = player().libraryOpen = true;
    for (int i = 0; i < 100; ++i)
        player().tick (0.05f);
    ASSERT_TRUE (view->musicPanelTakesPad());
    player().selectedIndex = 3;
    // Entry 3 is built in and cannot be picked, yet the route returns true: the press is used up
    // by the refusal.
    EXPECT_TRUE (view->routeMusicPanelButton (west));
    EXPECT_EQ (view->screenMessage, "ONLY YOUR FILES CAN BE PICKED");
    EXPECT_TRUE (view->routeMusicPanelButton (dpadRight));
    EXPECT_EQ (player().selectedIndex, MusicPlayer::radioCount);
    EXPECT_TRUE (view->routeMusicPanelButton (dpadDown));
    EXPECT_EQ (player().selectedIndex, MusicPlayer::radioCount + 1);
    EXPECT_FALSE (view->routeMusicPanelButton (rightTrigger)) << "nothing picked: R2 goes on";
    EXPECT_TRUE (view->routeMusicPanelButton (west));
    EXPECT_EQ (player().pickedPaths.size(), 1);
    // Removing takes two presses: the first only asks, the second removes. The list goes from
    // radioCount + 2 entries to radioCount + 1.
    EXPECT_TRUE (view->routeMusicPanelButton (rightTrigger));
    EXPECT_EQ (view->screenMessage, "AGAIN TO REMOVE 1 FROM THE LIBRARY");
    EXPECT_TRUE (view->routeMusicPanelButton (rightTrigger));
    EXPECT_EQ (view->screenMessage, "REMOVED 1 SONG");
    EXPECT_EQ (player().entries.size(), (size_t) MusicPlayer::radioCount + 1);

    // A built-in entry, in front of the user's files, so the removal has not shifted it.
    player().selectedIndex = 5;
    EXPECT_TRUE (view->routeMusicPanelButton (south));
    EXPECT_EQ (player().currentIndex, 5);
    EXPECT_TRUE (processor->isMediaPlaying());
    EXPECT_TRUE (view->routeMusicPanelButton (south)) << "A on the playing entry pauses it";
    EXPECT_FALSE (processor->isMediaPlaying());
}

// The suffix becomes part of the test's name, where gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P (Deliverables, MainViewPlayer, ::testing::Values (false, true),
                          [] (const auto& info) { return info.param ? "Standalone" : "PlugIn"; });
