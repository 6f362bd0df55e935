#include "CollectionPanelsGallery.h"

#include "support/GalleryFiles.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/editor/QSMainView.h"

namespace
{
/** Runs a panel's timer by hand, then stops it so that the picture holds still. */
void settle (juce::Timer& timer, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        timer.timerCallback();
    timer.stopTimer();
}

/** The rolled sets of the first n locker-like entries: beasts, ordinary seeds and classic finishes. */
juce::StringArray someSets (int n)
{
    juce::StringArray sets;
    for (int i = 0; sets.size() < n; ++i)
    {
        if (i % 4 == 3)
            sets.add (juce::String (i % 21 == 18 ? 5 : i % 21) + ":0");
        else if (i % 4 == 2)
            sets.add ("18:" + juce::String ((juce::int32) (0xC0000000u + (juce::uint32) (i * 7 % 100))));
        else
            sets.add ("18:" + juce::String (1000 + 7919 * i));
    }
    return sets;
}
} // namespace

bool writeCollectionPanelPictures (QSMainView& view, const juce::File& folder, const juce::String& suffix)
{
    bool ok = true;
    const auto shot = [&] (const juce::String& name)
    {
        ok = testenv::writePng (testenv::renderComponent (view), folder.getChildFile (name + suffix + ".png")) && ok;
    };
    // Every picture request of the locker finds the render gap passed.
    const auto keptClock = view.clock;
    double fakeMs = 1.0e6;
    view.clock = [&fakeMs] { return fakeMs += 40.0; };
    auto& s = view.settings;
    const auto kept = s;

    // The challenges: none done, some with progress (a reaction on a done row), all done with a full bank.
    auto& challenges = view.challengesPanel;
    s.chStats.fill (0);
    s.chDone.clear();
    s.freeRolls = 0;
    s.starDust = 0;
    view.openChallenges();
    settle (challenges, 12);
    view.tickPopIns (1.0f);
    shot ("challenges-none");

    s.chStats = { 5, 4, 30, 1, 0, 5, 12, 0, 61, 23, 1, 5, 0, 0, 0, 0 };
    for (const auto* done : { "0", "2", "5", "11", "13", "14" })
        s.chDone.add (done);
    s.freeRolls = 2;
    s.starDust = 40;
    challenges.handlePadInput (1);
    challenges.handlePadInput (1);
    challenges.reaction = 2;
    shot ("challenges-some");
    for (int i = 0; i < 4; ++i)
        challenges.handlePadInput (1);
    challenges.flash = 0.0f;
    shot ("challenges-some-open-row");

    for (int i = 0; i < challengeCount; ++i)
    {
        s.chStats[(size_t) challengeAt (i).counter] = std::max (s.chStats[(size_t) challengeAt (i).counter], challengeAt (i).target + 3);
        s.chDone.addIfNotAlreadyThere (juce::String (i));
    }
    s.freeRolls = 5;
    s.starDust = 100;
    for (int i = 0; i < challengeCount; ++i)
        challenges.handlePadInput (1);
    shot ("challenges-all");
    challenges.close();

    // The locker: nothing saved, then a few sets with the third worn, then full.
    auto& locker = view.buttonsPanel;
    const auto open = [&] (const juce::StringArray& sets, const juce::String& worn)
    {
        s.buttonStyles = sets;
        s.buttonStyle = worn;
        view.previewButtonSet (worn);   // the controller wears it already when the locker opens
        view.openButtonsPanel();
        // The opening, the zoom-out of the snapshot and the thumbnails, one per tick.
        settle (locker, 60);
        view.tickPopIns (1.0f);
    };
    open ({}, {});
    shot ("buttons-empty");

    const auto some = someSets (5);
    open (some, some[2]);
    shot ("buttons-some");

    // A moment into the opening: the snapshot still fills the preview, the card still rises.
    view.openButtonsPanel();
    settle (locker, 9);
    shot ("buttons-opening");

    const auto full = someSets (20);
    open (full, full[7]);
    locker.selectSlot (3);
    settle (locker, 3);   // the live picture follows the selection
    shot ("buttons-full");
    locker.deleteSelected();
    shot ("buttons-delete-armed");
    locker.deleteSelected();
    settle (locker, 12);
    shot ("buttons-deleted-toast");
    for (int i = 0; i < 30; ++i)
        locker.moveSelection (1);
    shot ("buttons-scrolled-end");
    locker.close (false);

    // The meter: banked rolls and progress, as the SYSTEM page shows it, then narrower than its text columns.
    {
        const int width = std::max (view.starDustMeter.getWidth(), 420);
        struct Row { float percent; int rolls; };
        const Row rows[] = { { 0.0f, 0 }, { 40.5f, 0 }, { 99.9f, 1 }, { 62.0f, 2 }, { 150.0f, 4 }, { 100.0f, 5 }, { -3.0f, 0 } };
        const int rowH = 46;
        juce::Image sheet (juce::Image::ARGB, width + 20, rowH * (int) std::size (rows) + 60, true, juce::SoftwareImageType());
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff1a1d26));
        StarDustMeter meter;
        for (size_t i = 0; i < std::size (rows); ++i)
        {
            meter.percent = [p = rows[i].percent] { return p; };
            meter.freeRolls = [n = rows[i].rolls] { return n; };
            meter.phase = 1.7f * (float) i;
            meter.setSize (width, 38);
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (10, 10 + rowH * (int) i);
            meter.paintEntireComponent (g, false);
        }
        meter.percent = [] { return 55.0f; };
        meter.freeRolls = [] { return 3; };
        meter.setSize (230, 38);   // too narrow for the right-hand text
        g.setOrigin (10, 10 + rowH * (int) std::size (rows));
        meter.paintEntireComponent (g, false);
        ok = testenv::writePng (sheet, folder.getChildFile ("meter-sheet" + suffix + ".png")) && ok;
    }

    s = kept;
    view.clock = keptClock;
    return ok;
}
