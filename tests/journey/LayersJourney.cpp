#include <gtest/gtest.h>

#include "journey/Journey.h"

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
        // The card shows once 3.5 seconds of its life are left.
        for (int frames = 0; v.toastTime > 3.3f && frames < 600; ++frames)
            j.wait();
        ASSERT_GT (v.toastTime, 2.0f);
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
