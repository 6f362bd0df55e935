// Writes pictures of the guide for review:  xvfb-run -a guide_gallery <folder> [language 0..7]
// picker.png: the first-run language picker; tour-01.png .. tour-11.png: every tour step with its picture and
// target, tour-10-done.png the FILTER step's praise, tour-03-typing.png a line half typed;
// hint.png: a feature hint in the mascot's bubble; tip.png: a screen tip in the bubble; stick-demo.png: the
// "now you try" line after the stick demo paused a loop; bubble-short.png, bubble-typing.png and bubble-long.png:
// the bubble with a short line, a long one half typed and the long one in full; bubble-contrast.png in high contrast;
// world-1-*.png: the test world event "say, dim and rumble" at 0.1, 0.7, 2.5, 3.4 s and after its end;
// scene-<channel>.png: each of the nine world scene channels alone at full level, scene-city.png and scene-party.png
// several together, scene-room-fading.png the room and crowd half faded in; gag-<name>.png: each world gag from
// injected state (the deleting dialog at 2.0 and 5.2 s, the giant STARZY at the event's start and from 9 s);
// world-6-*.png: the test event "gags" (caption, crash, delete, advert) at 0.5, 1.5, 2.6, 4.0 and 10.9 s;
// world-4-*.png: the test event "virus" through its five phases; virus-long-line.png a line past 350 px at the
// right edge.

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "support/WorldEventFixtures.h"
#include "engine/PluginProcessor.h"
#include "mascot/SaidLines.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/screen/ScreenTips.h"

#include <cstdio>

namespace
{
using testenv::renderComponent;
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("guide_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-guide-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const int language = args.language;
        const auto& folder = args.output;

        {
            AppSettings first;
            first.bootIntro = false;
            first.tourDone = false;
            first.save();
        }
        NewProjectAudioProcessor processor;
        QSMainView view (processor);
        view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        currentLanguage = language;
        view.showingNow = [] { return true; };
        double now = 1000.0;
        view.clock = [&now] { return now; };
        view.lookRecord.animate = false;
        auto tickTimes = [&] (int n)
        {
            for (int i = 0; i < n; ++i)
            {
                now += 16.0;
                view.tick();
            }
        };
        auto shoot = [&] (const char* name) { ok = testenv::writePng (renderComponent (view), folder.getChildFile (name)) && ok; };

        tickTimes (31);
        for (int i = 0; i < 12; ++i)
            view.langPick.timerCallback();
        view.langPick.cursor = juce::jlimit (0, 7, language);
        shoot ("picker.png");

        view.langPick.setVisible (false);
        view.languageChosen (language);
        // Every step with its picture, the line typed out; the line half typed; a control step's praise.
        for (int step = 0; step < (int) tourSteps().size(); ++step)
        {
            view.tour.stepIndex = step;
            view.tour.showStep();
            tickTimes (2);
            view.tour.finishText();
            tickTimes (40);
            shoot (juce::String::formatted ("tour-%02d.png", step + 1).toRawUTF8());
        }
        view.tour.stepIndex = 9;
        view.tour.showStep();
        view.tour.noteMomentsPadUsed();
        view.tour.finishText();
        tickTimes (5);
        shoot ("tour-10-done.png");
        view.tour.stepIndex = 2;
        view.tour.showStep();
        tickTimes (60);
        shoot ("tour-03-typing.png");
        view.tour.skip();
        tickTimes (130);  // the closing message runs out

        view.settings.featuresUsed = 0x7ff;  // only VIBE's hint is left
        view.hintClock = 241.0f;
        view.quietClock = 5.0f;
        tickTimes (1);
        tickTimes (300);
        shoot ("hint.png");

        view.bubble.setVisible (false);
        view.settings.featuresUsed = 0xfff;
        view.settings.tipsSeen = 0x3ff7;
        saidLines().clear();
        view.hintClock = 241.0f;
        view.quietClock = 5.0f;
        tickTimes (1);
        tickTimes (300);
        shoot ("tip.png");

        view.bubble.setVisible (false);
        processor.motionState.store (3);
        processor.motionMask.store (1);
        view.stickDemoDone = false;
        view.stickDemoClock = 9.99f;
        tickTimes (1);
        tickTimes (60);
        shoot ("stick-demo.png");
        processor.motionState.store (0);

        const juce::String longLine = "my mp3 player holds like 64 songs and they're all bangers, and the tape one is even better";
        view.bubble.setVisible (false);
        view.bubble.show ("nice", 1);
        tickTimes (60);
        shoot ("bubble-short.png");
        view.bubble.setVisible (false);
        view.bubble.show (longLine, 6);
        tickTimes (100);
        shoot ("bubble-typing.png");
        tickTimes (200);
        shoot ("bubble-long.png");
        view.settings.highContrast = true;
        view.bubble.repaint();
        tickTimes (2);
        shoot ("bubble-contrast.png");
        view.settings.highContrast = false;

        // A world event from the test catalogue, frame by frame.
        view.bubble.setVisible (false);
        {
            worldfix::SayDimRumble fixture;
            view.startWorldEvent (0);
            struct Frame { float at; const char* name; };
            static const Frame frames[] { { 0.1f, "world-1-0.1s.png" }, { 0.7f, "world-1-0.7s.png" },
                                          { 2.5f, "world-1-2.5s.png" }, { 3.4f, "world-1-3.4s.png" } };
            for (const auto& f : frames)
            {
                while (view.overlayState.worldEventIndex >= 0 && view.world.worldClock < f.at)
                    tickTimes (1);
                shoot (f.name);
            }
            while (view.overlayState.worldEventIndex >= 0)
                tickTimes (1);
            tickTimes (20);
            shoot ("world-1-end.png");
        }

        // The scene channels and the gags, from state set by hand (the painters read nothing else).
        {
            worldfix::CaptionCrashDeleteAd fixture;  // gives index 0 a catalogue entry while a gag is shown
            auto& w = view.world;
            auto clear = [&]
            {
                w.sceneLevel.fill (0.0f);
                w.sceneTarget.fill (0.0f);
                w.redAlarm = w.redAlarmTarget = w.crackAmount = w.clipAmount = w.whiteFlash = 0.0f;
                w.bigStarzy = w.bigStarzyTarget = 0.0f;
                w.adClock = w.deleteClock = -1.0f;
                w.captionText.clear();
                w.captionTyped = 0;
                view.overlayState.crashAmount = 0.0f;
                view.overlayState.worldEventIndex = -1;
                for (auto& like : view.drawState.likePopups)
                    like.born = -100.0f;
                for (auto& row : view.drawState.feedRows)
                    row = FeedRow {};
            };
            auto showScene = [&] (std::initializer_list<int> channels, float level, const char* name)
            {
                clear();
                for (int c : channels)
                    w.sceneLevel[(size_t) c] = w.sceneTarget[(size_t) c] = level;
                w.sceneClock = 3.1f;
                w.spotX = 820.0f;
                w.confettiClock = 1.3f;
                w.confettiOrigin = { 700.0f, 760.0f };
                for (size_t i = 0; i < view.drawState.likePopups.size(); ++i)
                {
                    auto& like = view.drawState.likePopups[i];
                    like.x = 560.0f + 9.0f * (float) i;
                    like.y = 720.0f;
                    like.born = w.sceneClock - 0.11f * (float) i;
                    like.kind = (int) i % 5;
                }
                static const char* const feed[4] { "new follower: lofi_lisa", "your beat hit 10k plays",
                                                   "starzy replied: {nice} one", "" };
                static constexpr float slots[4] { 14.0f, 104.0f, 194.0f, 284.0f };
                for (size_t i = 0; i < 4; ++i)
                {
                    auto& row = view.drawState.feedRows[i];
                    row.text = expandTemplate (feed[i], true);
                    row.age = 1.0f;
                    row.y = slots[i];
                    row.avatar = (int) i;
                }
                w.feedFade = 0.6f;
                w.feedTimer = 100.0f;
                w.likeTimer = 100.0f;
                view.tickWorldScene (0.0f);
                view.repaint();
                shoot (name);
            };
            static const char* const channelNames[sceneCount] { "scene-sky.png", "scene-rain.png", "scene-confetti.png",
                                                                "scene-spotlight.png", "scene-crowd.png", "scene-likes.png",
                                                                "scene-feed.png", "scene-neon-city.png", "scene-room.png" };
            for (int c = 0; c < sceneCount; ++c)
                showScene ({ c }, 1.0f, channelNames[c]);
            showScene ({ sceneSky, sceneNeonCity, sceneRain, sceneSpotlight }, 1.0f, "scene-city.png");
            showScene ({ sceneRoom, sceneCrowd, sceneConfetti, sceneLikes, sceneFeed }, 1.0f, "scene-party.png");
            showScene ({ sceneRoom, sceneCrowd }, 0.5f, "scene-room-fading.png");

            auto showGag = [&] (const char* name, float t, auto&& set)
            {
                clear();
                view.tickWorldScene (0.0f);
                view.overlayState.worldEventIndex = 0;
                w.worldClock = t;
                set();
                view.repaint();
                shoot (name);
            };
            showGag ("gag-alarm.png", 0.2f, [&] { w.redAlarm = 1.0f; });
            showGag ("gag-crack.png", 1.3f, [&] { view.buildCrack(); w.crackAmount = 1.0f; });
            showGag ("gag-clipping.png", 2.05f, [&] { w.clipAmount = 1.0f; });
            showGag ("gag-advert.png", 7.9f, [&] { w.adClock = 7.9f; });
            showGag ("gag-deleting-2.0s.png", 2.0f, [&] { w.deleteClock = 2.0f; });
            showGag ("gag-deleting-5.2s.png", 5.2f, [&] { w.deleteClock = 5.2f; });
            showGag ("gag-crash.png", 1.0f, [&] { view.overlayState.crashAmount = 1.0f; w.crashClock = 0.1f; });
            showGag ("gag-giant-start.png", 0.0f, [&] { w.bigStarzy = 1.0f; });
            showGag ("gag-giant-9s.png", 9.0f, [&]
            {
                w.bigStarzy = 1.0f;
                w.captionText = expandTemplate ("{hello} there, welcome to the big screen", true);
                w.captionTyped = w.captionText.length();
            });
            showGag ("gag-flash.png", 0.5f, [&] { w.whiteFlash = 0.5f; });
            clear();
            view.tickWorldScene (0.0f);

            // The same gags through the view's own tick, from the test catalogue.
            view.world.worldRewards = false;
            view.startWorldEvent (0);
            struct Frame { float at; const char* name; };
            static const Frame frames[] { { 0.5f, "world-6-0.5s.png" }, { 1.5f, "world-6-1.5s.png" },
                                          { 2.6f, "world-6-2.6s.png" }, { 4.0f, "world-6-4.0s.png" },
                                          { 10.9f, "world-6-10.9s.png" } };
            for (const auto& f : frames)
            {
                while (view.overlayState.worldEventIndex >= 0 && view.world.worldClock < f.at)
                    tickTimes (1);
                shoot (f.name);
            }
            view.endWorldEvent (false);
            tickTimes (20);
        }
        {
            worldfix::VirusPhases fixture;
            view.world.worldRewards = false;
            view.startWorldEvent (0);
            struct Frame { float at; const char* name; };
            static const Frame frames[] { { 0.8f, "world-4-0.8s.png" }, { 2.0f, "world-4-2.0s.png" },
                                          { 3.4f, "world-4-3.4s.png" }, { 5.9f, "world-4-5.9s.png" },
                                          { 8.95f, "world-4-8.95s.png" }, { 10.0f, "world-4-10.0s.png" } };
            for (const auto& f : frames)
            {
                while (view.overlayState.worldEventIndex >= 0 && view.world.worldClock < f.at)
                    tickTimes (1);
                shoot (f.name);
            }
            view.world.varerPhase = 2;
            view.world.varerAlpha = 1.0f;
            view.world.varerPos = { 1290.0f, 960.0f };
            view.world.varerSpeech = "i have eaten ur presets and now i am coming for the {kick} drum, say goodbye";
            view.world.varerSpeechStart = view.world.worldClock - 2.5f;
            view.repaint();
            shoot ("virus-long-line.png");
            view.endWorldEvent (false);
            tickTimes (20);
        }
        return ok;
    });
}
