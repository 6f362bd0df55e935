#include <gtest/gtest.h>
#include <set>

#include "journey/Journey.h"
#include "mascot/StarBuddy.h"
#include "ui/editor/TempoTracker.h"
#include "ui/i18n/Translate.h"

// The SYSTEM page as a user meets it: opened with its tab, scrolled with the wheel or a drag, read and clicked.
namespace
{
using journey::Journey;

const juce::Point<float> systemTab { 528.0f, 105.0f };
const juce::Point<float> pageMiddle { 660.0f, 241.0f };

void openSystemPage (Journey& j)
{
    j.click (systemTab);
    j.wait (20);
    ASSERT_TRUE (j.view().systemPage.isShowing()) << "the SYSTEM tab opens the page";
}

std::vector<juce::Button*> pageButtons (Journey& j)
{
    std::vector<juce::Button*> buttons;
    for (auto* child : j.view().systemPage.getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->isVisible())
            buttons.push_back (b);
    return buttons;
}
}

// However the user scrolls, the page's last rows come into reach, and INPUT switches the program's input.
TEST (SystemPageJourney, ScrollingToTheEndReachesInputWhichSwitchesTheInput)
{
    struct Way
    {
        const char* name;
        std::function<void (Journey&)> scroll;
    };
    const Way ways[] {
        { "the wheel", [] (Journey& j)
          {
              for (int i = 0; i < 80; ++i)
              {
                  j.wheel (pageMiddle, 1);
                  j.wait (2);
              }
          } },
        { "the scroll bar, dragged to the bottom", [] (Journey& j)
          {
              const auto box = j.designBounds (j.view().systemPage);
              j.drag ({ box.getRight() - 6.5f, box.getY() + 12.0f }, { box.getRight() - 6.5f, box.getBottom() + 40.0f });
          } },
        { "the page, dragged up a few times", [] (Journey& j)
          {
              // Between the rows' left edge and the page's edge there is bare page to take hold of.
              const auto box = j.designBounds (j.view().systemPage);
              for (int i = 0; i < 12; ++i)
              {
                  j.drag ({ box.getX() + 5.0f, box.getBottom() - 10.0f }, { box.getX() + 5.0f, box.getY() + 10.0f });
                  j.wait (2);
              }
          } },
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        Journey j;
        openSystemPage (j);
        auto* input = j.button ("INPUT");
        ASSERT_NE (input, nullptr);
        EXPECT_FALSE (j.canBeClicked (*input)) << "the last rows start below the fold";

        way.scroll (j);
        j.wait (40);
        ASSERT_TRUE (j.canBeClicked (*input)) << "INPUT comes into reach";
        const auto& page = j.view().systemPage;
        EXPECT_NEAR (page.scrollOffset, page.contentHeight - (float) page.getHeight(), 1.0f) << "at the end";

        EXPECT_EQ (input->getButtonText(), "INPUT: MUTED");
        EXPECT_FALSE (j.processor().inputOn.load());
        j.click (*input);
        EXPECT_TRUE (j.processor().inputOn.load());
        EXPECT_EQ (input->getButtonText(), "INPUT: ON");
        EXPECT_EQ (j.message(), "INPUT ON - USE HEADPHONES");
        j.click (*input);
        EXPECT_FALSE (j.processor().inputOn.load());
        EXPECT_EQ (input->getButtonText(), "INPUT: MUTED");
    }
}

// Every button on the page says what it is, in English and in Japanese: a label, ink where the label is drawn and a
// tooltip (the motion CLEAR and the update button have none); the light bar swatches show their colours.
TEST (SystemPageJourney, EveryButtonShowsItsLabelAndTooltip)
{
    for (int language : { 0, 6 })
    {
        SCOPED_TRACE (language == 0 ? "English" : "Japanese");
        journey::Start start;
        start.settings = [language] (AppSettings& s) { s.language = language; };
        Journey j (start);
        openSystemPage (j);
        auto& v = j.view();

        std::set<juce::Button*> seen;
        for (int pass = 0; pass < 60; ++pass)
        {
            for (auto* b : pageButtons (j))
            {
                if (seen.count (b) != 0 || ! j.canBeClicked (*b) || ! v.systemPage.getLocalBounds().contains (b->getBounds()))
                    continue;
                seen.insert (b);
                const auto name = b->getButtonText();
                const auto area = j.designBounds (*b);
                if (b->getProperties()["swatch"])
                {
                    // Each swatch is filled with its own colour, far from the page's dark grey.
                    const auto wanted = b->findColour (juce::TextButton::buttonColourId);
                    const auto shown = j.meanColour (area.reduced (area.getWidth() * 0.3f, area.getHeight() * 0.3f));
                    EXPECT_LT (std::abs (shown.getHue() - wanted.getHue()), 0.08f) << "swatch " << wanted.toDisplayString (false);
                    EXPECT_GT (shown.getSaturation(), 0.4f);
                    continue;
                }
                EXPECT_TRUE (name.isNotEmpty()) << "a button at " << area.toString() << " has no label";
                EXPECT_TRUE (::translate (name).isNotEmpty()) << name;
                EXPECT_GT (j.brightnessRange (area.reduced (8.0f, 6.0f)), 100) << name << ": no label is drawn";
                const bool noTip = b == &v.motionLoopButtons[QSMainView::clearLoopButton]
                                   || b == &v.onlineButtons[QSMainView::systemUpdateButton];
                EXPECT_EQ (b->getTooltip().isEmpty(), noTip) << name;
            }
            j.wheel (pageMiddle, 2);
            j.wait (15);
        }
        EXPECT_EQ (seen.size(), pageButtons (j).size()) << "every button could be reached";
        EXPECT_EQ (seen.count (&v.soundButtons[QSMainView::vibeButton]), 1u);
    }
}

// The on/off rows say their state, switch it, keep it in the settings file and say so on the SCREEN.
TEST (SystemPageJourney, TogglesShowAndKeepTheirState)
{
    struct Row
    {
        const char* label;     // as the page shows it first
        const char* switched;  // after one click
        const char* attribute;
        const char* message;
    };
    const Row rows[] {
        { "USAGE STATS: ON", "USAGE STATS: OFF", "shareStats", "USAGE STATS: OFF - NOTHING GETS SENT" },
        { "ALLOW MESSAGES: ON", "ALLOW MESSAGES: OFF", "allowMessages", "ALLOW MESSAGES: OFF - NONE GET SHOWN" },
        { "GYRO GLIDE: OFF", "GYRO GLIDE: ON", "glideOn", "GYRO GLIDE: ON - TILT TO BEND THE MELODY" },
        { "STARZY: OFF", "STARZY: ON", "freeStarzy", "STARZY: ON - GRAB HIM, THROW HIM, PLAY HIM A SONG" },
    };
    Journey j;
    openSystemPage (j);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        auto* b = j.button (row.label);
        ASSERT_NE (b, nullptr) << "the row shows its state";
        ASSERT_TRUE (j.wheelUntilClickable (*b, pageMiddle));
        const auto before = j.savedSetting (row.attribute);
        j.click (*b);
        j.wait (3);
        EXPECT_EQ (b->getButtonText(), row.switched);
        EXPECT_EQ (b->getToggleState(), juce::String (row.switched).endsWith ("ON"));
        EXPECT_EQ (j.message(), row.message);
        EXPECT_NE (j.savedSetting (row.attribute), before) << "saved at once";
        j.wait (30);
        EXPECT_EQ (b->getButtonText(), row.switched) << "and it stays";
    }
    EXPECT_TRUE (j.view().overlay.isStarBuddyOnView()) << "STARZY came out";
}

// The STARZY button lets him out over the whole view: he walks in, is grabbed and thrown, lands and carries on;
// pressed again, he walks off and is gone.
TEST (SystemPageJourney, StarzyComesOutIsThrownAndGoesHome)
{
    Journey j;
    openSystemPage (j);
    auto* button = j.button ("STARZY: OFF");
    ASSERT_NE (button, nullptr);
    ASSERT_TRUE (j.wheelUntilClickable (*button, pageMiddle));
    j.click (*button);
    j.wait (3);
    auto& v = j.view();
    ASSERT_NE (v.overlay.roamingBuddy, nullptr);
    auto* buddy = v.overlay.roamingBuddy.get();
    EXPECT_EQ (buddy->getParentComponent(), &v);
    EXPECT_EQ (buddy->getBounds(), v.getLocalBounds());
    EXPECT_FLOAT_EQ (buddy->scale, 1.65f);
    EXPECT_TRUE (buddy->roaming);
    j.waitSeconds (4.0);
    ASSERT_TRUE (buddy->visiting);
    EXPECT_GT (buddy->x, 0.0f);
    EXPECT_LT (buddy->x, (float) v.getWidth()) << "he walked in";

    const auto at = buddy->bodyCentre();
    ASSERT_EQ (j.componentAt (at), buddy) << "he takes a click on his body";
    j.drag (at, at + juce::Point<float> (160.0f, -260.0f), 6);
    EXPECT_TRUE (buddy->flying) << "let go, he flies";
    j.waitSeconds (4.0);
    EXPECT_FALSE (buddy->flying);
    EXPECT_TRUE (buddy->visiting) << "he lands and carries on";

    buddy->x = 80.0f;
    ASSERT_TRUE (j.wheelUntilClickable (*button, pageMiddle));
    j.click (*button);
    j.wait (3);
    EXPECT_FALSE (v.overlay.isStarBuddyOnView());
    EXPECT_EQ (button->getButtonText(), "STARZY: OFF");
    j.waitSeconds (3.0);
    EXPECT_EQ (v.overlay.roamingBuddy, nullptr) << "he walked off and is gone";
}

// In the program and in a host, STARZY out on the view dances to the beat the host plays: he plans dances, each
// on the beat, with a note per beat.
TEST (SystemPageJourney, RoamingStarzyDancesToTheHostsBeat)
{
    for (bool standalone : { true, false })
    {
        SCOPED_TRACE (standalone ? "standalone" : "plug-in");
        journey::Start start;
        start.standalone = standalone;
        // Without his chat box he has no rap, his other act on a beat, which can fill the whole half minute.
        start.settings = [] (AppSettings& s) { s.starzyChat = false; };
        Journey j (start);
        openSystemPage (j);
        auto* button = j.button ("STARZY: OFF");
        ASSERT_NE (button, nullptr);
        ASSERT_TRUE (j.wheelUntilClickable (*button, pageMiddle));
        j.click (*button);
        auto& v = j.view();
        ASSERT_NE (v.overlay.roamingBuddy, nullptr);
        auto& buddy = *v.overlay.roamingBuddy;
        buddy.random.setSeed (7);

        // The host plays at 120 BPM: what the audio thread would publish at every block.
        auto& p = j.processor();
        const double startMs = v.clock();
        int danceFrames = 0;
        size_t mostNotes = 0;
        for (int frame = 0; frame < 60 * 30 && danceFrames < 240; ++frame)
        {
            const double nowMs = v.clock();
            p.beatSource.store (1);
            p.beatTempo.store (120.0);
            p.beatPosition.store ((nowMs - startMs) / 500.0);
            p.beatStamp.store (nowMs / 1000.0);
            j.wait (1);
            ASSERT_TRUE (sharedBeatValid);
            if (buddy.visiting && buddy.stepIndex < buddy.steps.size() && buddy.steps[buddy.stepIndex].kind == 12)
            {
                ++danceFrames;
                mostNotes = std::max (mostNotes, buddy.notes.size());
            }
        }
        EXPECT_GE (danceFrames, 240) << "he dances";
        EXPECT_GE (mostNotes, 2u) << "a note on every beat";
        v.overlay.setStarBuddyOnView (&v, false);
        p.beatSource.store (0);
    }
}

// A first start: the language picker, then the tour, whose SYSTEM steps open the page and bring their row into view
// inside the tour's frame.
TEST (SystemPageJourney, TourStepsBringTheirRowIntoView)
{
    journey::Start start;
    start.firstRun = true;
    Journey j (start);
    auto& v = j.view();
    j.wait (40);
    ASSERT_TRUE (v.langPick.isShowing()) << "a first start asks for the language";
    // The picker fades in, and after the choice out, over a few frames.
    for (int frames = 0; frames < 600 && v.langPick.fade < 1.0f; ++frames)
        j.wait();
    j.click (v.getLocalArea (&v.langPick, v.langPick.cellBounds (0)).getCentre());
    for (int frames = 0; frames < 600 && ! v.tour.isShowing(); ++frames)
        j.wait();
    ASSERT_TRUE (v.tour.isShowing()) << "then the tour starts";

    struct Step
    {
        int index;
        const char* target;
        juce::Component* row;
    };
    const Step steps[] {
        { 5, "sys:vibe", &v.soundButtons[QSMainView::vibeButton] },
        { 6, "sys:era", &v.eraButtons[0] },
        { 7, "sys:roll", &v.resetGameButtons[QSMainView::rollSkinButton] },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.target);
        while (v.tour.stepIndex < step.index)
        {
            j.press (juce::KeyPress::returnKey);
            j.wait (2);
        }
        ASSERT_EQ (v.tour.targetName(), step.target);
        j.wait (40);
        ASSERT_TRUE (v.systemPage.isShowing()) << "the step opens the SYSTEM page";
        const auto page = j.designBounds (v.systemPage);
        const auto row = j.designBounds (*step.row);
        EXPECT_TRUE (page.contains (row)) << "the row is in view: " << row.toString() << " in " << page.toString();
        const auto frame = v.tour.targetBounds (step.target).toFloat();
        EXPECT_TRUE (frame.contains (row.getCentre())) << "the tour frames the row: " << frame.toString();
        EXPECT_TRUE (page.contains (frame)) << "and nothing outside the page";
    }
}
