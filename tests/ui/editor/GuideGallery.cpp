// Writes pictures of the guide for review:  xvfb-run -a guide_gallery <folder> [language 0..7]
// picker.png: the first-run language picker; tour-01.png .. tour-11.png: every tour step with its picture and
// target, tour-10-done.png the FILTER step's praise, tour-03-typing.png a line half typed;
// hint.png: a feature hint in the mascot's bubble; tip.png: a screen tip in the bubble; stick-demo.png: the
// "now you try" line after the stick demo paused a loop; bubble-short.png, bubble-typing.png and bubble-long.png:
// the bubble with a short line, a long one half typed and the long one in full; bubble-contrast.png in high contrast;
// world-1-*.png: the test world event "say, dim and rumble" at 0.1, 0.7, 2.5, 3.4 s and after its end.

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/GalleryFiles.h"
#include "support/PrivateHome.h"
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
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: guide_gallery <folder> [language 0..7]\n");
        return 2;
    }
    const auto home = testenv::usePrivateHome ("glimmerknoll-guide-gallery");
    bool ok = true;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const int language = argc > 2 ? juce::String (argv[2]).getIntValue() : 0;
        const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
        folder.createDirectory();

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
    }
    return ok ? 0 : 1;
}
