// Review pictures of the whole skin locker as it paints itself, written by `skins_gallery <folder> <language> states`:
// locker-<language>-<state>.png for 0, 1, 2 and 10 saved skins, the grid (hovered card, pad cursor), the drop-rates
// page, the replace pick and dialog, a new roll with its four buttons, the middle of a reveal, pad mode, and the
// locker below 720 x 420 and at 924 x 693 and 1600 x 900.

#include "LockerGallery.h"

#include "engine/PluginProcessor.h"
#include "skins/locker/SkinLocker.h"
#include "skins/model/SkinRoll.h"
#include "support/GalleryFiles.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"

#include <cstdio>

namespace
{
// Written and named on the console as every gallery's pictures are.
constexpr auto& save = testenv::writePng;

struct StatesRig
{
    StatesRig() : editor (processor), view (editor.getView())
    {
        view.overlay.wallClock = [] { return (juce::int64) 1700000000000; };
        view.overlay.openLockerWithMessage ({});
        // Exact pictures: the hero renders in paint.
        locker().renderHeroOnWorker = false;
    }

    HelpOverlay::SkinLocker& locker() { return *view.overlay.skinLocker; }
    AppSettings& settings() { return *view.overlay.settings; }

    /** A fresh start for a state: entries, size, view, every picture made, the carousel at rest. */
    void reset (juce::StringArray entries, int w, int h)
    {
        auto& l = locker();
        settings().locker = std::move (entries);
        settings().freeRolls = 0;
        settings().starDust = 42;
        settings().lastRoll = 1700000000000 - 600000;
        l.setBounds (0, 0, w, h);
        l.gridMode = l.oddsOpen = false;
        l.replaceCandidate.clear();
        l.replacePick = -1;
        l.unsavedRoll.clear();
        l.revealTime = -1.0f;
        l.reveal.reset();
        l.carouselPos = l.carouselTarget = 0.0f;
        l.toastTime = 0.0f;
        l.sparks.clear();
        l.mousePos = { -1.0e6f, -1.0e6f };
        view.overlay.padDriven = false;
        // The same poses and effect on every run, so two builds' pictures can be compared.
        l.poseRandom.setSeed (11);
        l.reveal.random = Random48 (5);
        for (const auto& ref : settings().locker)
            ready (ref);
        settle (1.5f);
    }

    void ready (const juce::String& ref)
    {
        for (int i = 0; i < 8 && locker().bakeCardPicture (ref); ++i)
        {
        }
    }

    void settle (float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            locker().tick (1.0f / 60.0f);
        // Side and grid pictures are made at the painted size, one budgeted step a frame.
        for (int i = 0; i < 200 && locker().servicePictures(); ++i)
        {
        }
    }

    juce::Image shot() { return locker().createComponentSnapshot (locker().getLocalBounds(), true, 1.0f); }

    NewProjectAudioProcessor processor;
    NewProjectAudioProcessorEditor editor;
    QSMainView& view;
};

juce::StringArray entries (int n)
{
    juce::StringArray out;
    Random48 random (99);
    const int tiers[] { 0, 3, 6, 7, 8, 2, 4, 9, 1, 5, 1 };
    for (int i = 0; i < n; ++i)
        out.add (i == 3 ? juce::String ("20:0") : i == 6 ? juce::String ("5:0") : "18:" + juce::String (makeSeedForTier (tiers[i % 11], random)));
    return out;
}
} // namespace

void writeLockerStates (const juce::File& folder)
{
    const int wanted = currentLanguage.load();
    StatesRig rig;
    currentLanguage = wanted;
    const auto language = juce::String (currentLanguage.load());
    const auto file = [&] (const juce::String& state) { return folder.getChildFile ("locker-" + language + "-" + state + ".png"); };
    auto& l = rig.locker();
    Random48 seedRandom5 (5), seedRandom8 (8);

    for (const int n : { 0, 1, 2, 10 })
    {
        rig.reset (entries (n), 1200, 700);
        save (rig.shot(), file ("carousel-" + juce::String (n)));
    }

    rig.reset (entries (10), 1200, 700);
    l.deleteArmTime = 1.0f;
    rig.view.overlay.padDriven = true;
    rig.settle (0.1f);
    save (rig.shot(), file ("carousel-pad"));

    rig.reset (entries (7), 1200, 700);
    rig.settings().freeRolls = 2;
    l.unsavedRoll = "18:" + juce::String (makeSeedForTier (5, seedRandom5));
    rig.ready (l.unsavedRoll);
    l.toastText = "LOCKER FULL - SAVE TO SWAP";
    l.toastTime = 2.0f;
    rig.settle (0.6f);
    save (rig.shot(), file ("unsaved-roll"));

    rig.reset (entries (7), 1200, 700);
    l.gridMode = true;
    rig.settings().shell = 5;
    rig.settle (1.0f);
    l.mousePos = l.gridCardBounds (1).getCentre();
    rig.settle (0.1f);
    save (rig.shot(), file ("grid"));
    l.mousePos = l.gridBinBounds (1).getCentre();
    rig.settle (0.05f);
    save (rig.shot(), file ("grid-bin"));
    rig.view.overlay.padDriven = true;
    l.padCursor = 4;
    l.mousePos = { -1.0e6f, -1.0e6f };
    rig.settle (0.05f);
    save (rig.shot(), file ("grid-pad"));

    rig.reset (entries (10), 1200, 700);
    l.startReplace ("18:" + juce::String (makeSeedForTier (6, seedRandom8)));
    rig.settle (1.0f);
    l.mousePos = l.gridCardBounds (2).getCentre();
    rig.settle (0.05f);
    save (rig.shot(), file ("replace-pick"));
    l.pickReplaceTarget (2);
    rig.settle (0.3f);
    save (rig.shot(), file ("replace-dialog"));

    rig.reset (entries (10), 1200, 700);
    l.showOdds (true);
    rig.settle (1.0f);
    save (rig.shot(), file ("odds"));

    rig.reset (entries (3), 1200, 700);
    rig.settings().lastRoll = 0;
    l.roll();
    for (int i = 0; i < 40; ++i)
        l.tick (1.0f / 60.0f);
    save (rig.shot(), file ("reveal-spin"));
    for (int i = 0; i < 400 && l.reveal.isIdle() && l.revealTime >= 0.0f; ++i)
        l.tick (1.0f / 60.0f);
    for (int i = 0; i < 12; ++i)
        l.tick (1.0f / 60.0f);
    save (rig.shot(), file ("reveal-effect"));
    for (int i = 0; i < 400 && l.revealTime >= 0.0f; ++i)
        l.tick (1.0f / 60.0f);
    l.tick (1.0f / 60.0f);
    save (rig.shot(), file ("reveal-end"));

    for (const auto size : { juce::Point<int> (700, 400), juce::Point<int> (896, 539), juce::Point<int> (1600, 900) })
    {
        rig.reset (entries (4), size.x, size.y);
        save (rig.shot(), file ("size-" + juce::String (size.x) + "x" + juce::String (size.y)));
    }
    rig.reset (entries (4), 700, 400);
    l.gridMode = true;
    rig.settle (1.0f);
    save (rig.shot(), file ("size-700x400-grid"));
}
