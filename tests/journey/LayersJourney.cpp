#include <gtest/gtest.h>

#include "journey/Journey.h"
#include "support/WaitUntil.h"

// The layers over the controller as a user sees them: what covers the whole view covers them too.
namespace
{
using journey::Journey;

/** Pixels of the toast card's rim (red while no pad is connected) in its box. */
int toastRimPixels (Journey& j)
{
    const auto image = j.picture (j.view().toastCardBounds().expanded (3.0f));
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getRed() > 100 && c.getRed() > c.getGreen() + 45 && c.getRed() > c.getBlue() + 30)
                ++n;
        }
    return n;
}

/** The version label's box in the top right corner, under the DEV button. */
juce::Rectangle<float> versionLabel (Journey& j)
{
    return { 1130.0f, (float) j.view().devButton.getBottom() + 2.0f, 178.0f, 14.0f };
}
}

// The first start tells the user that the program tuned itself for the machine, on a toast card over the SCREEN.
// The intro, the language picker, the controls card and the settings page each cover it (the intro the SCREEN, the
// others the whole view; the picker and the card dim the version label like the rest, the settings page wears it on
// its top bar); with nothing over the view both show.
TEST (LayersJourney, TheToastAndTheVersionLabelStayUnderWhatCoversTheView)
{
    struct Row
    {
        const char* cover;
        bool firstRun, intro;
        std::function<void (Journey&)> open;
        bool toastShows, labelShows;
    };
    const Row rows[] {
        { "nothing", false, false, [] (Journey&) {}, true, true },
        { "the intro", false, true, [] (Journey&) {}, false, true },
        { "the language picker", true, false, [] (Journey& j)
          {
              j.wait (40);
              ASSERT_TRUE (j.view().langPick.isShowing());
              // The picker fades in over a few frames.
              for (int frames = 0; frames < 600 && j.view().langPick.fade < 1.0f; ++frames)
                  j.wait();
          },
          false, false },
        { "the controls card (F1)", false, false, [] (Journey& j)
          {
              j.wait (30);
              j.press (juce::KeyPress::F1Key);
              j.wait (30);
              ASSERT_TRUE (j.view().controlsScreen.isShowing());
          },
          false, false },
        { "the settings page", false, false, [] (Journey& j)
          {
              j.wait (30);
              j.click ({ 978.0f, 140.0f });   // the gear by the SCREEN
              j.wait (40);
              ASSERT_TRUE (j.view().overlay.isOpen());
          },
          false, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.cover);
        journey::Start start;
        start.firstRun = row.firstRun;
        const bool intro = row.intro;
        start.settings = [intro] (AppSettings& s) { s.bootIntro = intro; };
        Journey j (start);
        auto& v = j.view();
        ASSERT_TRUE (v.toastText.startsWith ("TUNED FOR THIS PC")) << "a first start on this machine tunes itself";
        row.open (j);
        const float underCover = v.toastTime;
        // The card shows once 3.5 seconds of its life are left; under a cover its time does not run.
        for (int frames = 0; v.toastTime > 3.3f && frames < 120; ++frames)
            j.wait();
        ASSERT_GT (v.toastTime, 2.0f);
        if (! row.toastShows)
            EXPECT_EQ (v.toastTime, underCover) << "the note waits for the view to be seen";
        if (row.intro)
            ASSERT_NE (v.bootScreen, nullptr) << "the intro still runs";
        j.keepPicture (juce::String ("layers_") + row.cover);

        const int rim = toastRimPixels (j);
        if (row.toastShows)
            EXPECT_GT (rim, 100) << "the toast's rim shows";
        else
            EXPECT_LT (rim, 10) << "the toast shows through";
        const int label = j.brightnessRange (versionLabel (j));
        if (row.labelShows)
            EXPECT_GT (label, 60) << "the version label shows";
        else
            EXPECT_LT (label, 60) << "the version label stays bright";
    }
}

// STARZY's hint bubble over the SCREEN: even a long line at the largest text leaves the SCREEN's upper half free, and
// a card opened over the view (the controls card, F1) covers the bubble instead of the other way round.
TEST (LayersJourney, TheHintBubbleLeavesTheScreenAndAnOpenCardInView)
{
    journey::Start start;
    start.settings = [] (AppSettings& s) { s.textSize = 2; };
    Journey j (start);
    auto& v = j.view();
    j.wait (5);
    v.bubble.show ("tap L3 and R3 together to pull up every knob at once, and press A on the song that's playing to "
                   "pause it; in the app, F11 flips full screen on and off",
                   2);
    j.wait (200);
    ASSERT_TRUE (v.bubble.isShowing());
    const auto screen = QSMainView::screenArea();
    const auto bubble = j.designBounds (v.bubble);
    EXPECT_GT (bubble.getHeight(), 160.0f) << "a long line at HUGE text makes a tall bubble";
    const auto covered = bubble.getIntersection (screen);
    EXPECT_LE (covered.getWidth() * covered.getHeight(), 0.5f * screen.getWidth() * screen.getHeight());
    EXPECT_GE (bubble.getY(), screen.getY() + 0.5f * screen.getHeight() - 1.0f);

    j.press (juce::KeyPress::F1Key);
    j.wait (30);
    ASSERT_TRUE (v.controlsScreen.isShowing());
    EXPECT_FALSE (j.canBeClicked (v.bubble)) << "the bubble stays under the card";
    j.keepPicture ("bubble_under_card");
}

// The first start: the machine tuning's note waits under the intro, the language picker and the tour, then shows for
// its 4.5 s. The standalone program's tour loads the SAVE SCREEN preset and plays SAVE ROOM through the effect for
// this run, leaving the MUSIC THRU FX setting as it was; the plug-in's tour leaves the project's sound alone.
TEST (LayersJourney, TheFirstStartTourPlaysSaveRoomAndTheTuningNoteWaitsForIt)
{
    for (bool standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        journey::Start start;
        start.standalone = standalone;
        start.firstRun = true;
        start.settings = [] (AppSettings& s) { s.bootIntro = true; s.bgmThruFx = false; };
        Journey j (start);
        auto& v = j.view();
        ASSERT_TRUE (v.toastText.startsWith ("TUNED FOR THIS PC"));
        for (int frames = 0; frames < 900 && v.bootScreen != nullptr; ++frames)
            j.wait();
        for (int tries = 0; tries < 600 && ! v.langPick.isShowing(); ++tries)
        {
            j.wait (2);
        }
        ASSERT_TRUE (v.langPick.isShowing());
        EXPECT_GT (v.toastTime, 4.45f) << "the note waits under the intro and the picker";
        const float waited = v.toastTime;

        j.click (v.getLocalArea (&v.langPick, v.langPick.cellBounds (0)).getCentre());
        for (int tries = 0; tries < 600 && ! v.tour.isShowing(); ++tries)
        {
            j.wait (2);
        }
        ASSERT_TRUE (v.tour.isShowing());
        j.wait (30);
        EXPECT_EQ (v.toastTime, waited) << "and under the tour";

        if (standalone)
        {
            EXPECT_TRUE (j.processor().isMediaPlaying());
            ASSERT_GE (v.player.currentIndex, 0);
            EXPECT_EQ (v.player.entries[(size_t) v.player.currentIndex].title, "SAVE ROOM");
            EXPECT_TRUE (j.processor().musicThruFx.load()) << "the song runs through the effect";
            EXPECT_TRUE (j.processor().getProgramName (j.processor().getCurrentProgram()).endsWith ("SAVE SCREEN"));
        }
        else
        {
            EXPECT_FALSE (j.processor().isMediaPlaying());
        }
        EXPECT_EQ (j.savedSetting ("bgmThruFx"), "0");

        j.press (juce::KeyPress::escapeKey);
        j.wait (40);
        ASSERT_FALSE (v.tour.isShowing());
        const float left = v.toastTime;
        EXPECT_GT (left, 3.5f) << "its time was not spent under the covers";
        // The card fades in over its first second.
        j.waitSeconds (1.0);
        j.keepPicture (juce::String ("first_start_note_") + (standalone ? "standalone" : "plugin"));
        EXPECT_GT (toastRimPixels (j), 100) << "the note shows once nothing covers the view";
        j.waitSeconds (left - 1.0 - 0.2);
        EXPECT_GT (v.toastTime, 0.0f);
        j.waitSeconds (0.4);
        EXPECT_EQ (v.toastTime, 0.0f) << "for its 4.5 s";
    }
}

// In the plug-in the on-screen keyboard sits inside the view: opened from the big music player's search box it
// stands above the player, clear of its library and reachable by the pointer, and drops back to the bottom edge once
// the player closes.
TEST (LayersJourney, TheKeyboardStandsAboveTheBigMusicPlayer)
{
    journey::Start start;
    start.standalone = false;
    Journey j (start);
    auto& v = j.view();
    j.click ({ 660.0f, 800.0f });
    j.wait (10);
    auto* media = j.button ("MEDIA");
    ASSERT_NE (media, nullptr);
    j.click (*media);
    j.waitSeconds (1.0);
    ASSERT_TRUE (v.player.isBigOpen());

    const auto player = j.designBounds (v.player);
    j.snapshot();   // the library's painter places its search box
    ASSERT_FALSE (v.player.searchBox.isEmpty());
    j.click (v.player.searchBox.getCentre() + player.getPosition());
    j.wait (10);
    ASSERT_TRUE (v.keyboard.isVisible());
    ASSERT_EQ (v.keyboard.getParentComponent(), &v);
    // The keyboard opens on its own timer, in real time.
    ASSERT_TRUE (testenv::waitUntil ([&] { j.wait(); return v.keyboard.openProgress >= 1.0f; }));
    j.wait (2);
    j.keepPicture ("keyboard_over_player");
    const auto keys = j.designBounds (v.keyboard);
    const float libraryTop = player.getY() + v.player.libraryArea().getY();
    EXPECT_LE (keys.getBottom(), libraryTop - 9.0f) << "clear of the library";
    EXPECT_TRUE (j.canBeClicked (v.keyboard)) << "above the player";

    // The bar's hide button, right of the keyboard.
    j.click (v.player.computeLayout().hide.getCentre() + player.getPosition());
    j.waitSeconds (1.0);
    ASSERT_TRUE (v.keyboard.isVisible());
    EXPECT_FALSE (v.player.isOpen());
    EXPECT_EQ (j.designBounds (v.keyboard).getBottom(), 972.0f) << "back at the bottom edge";
}
